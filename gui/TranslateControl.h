#pragma once
// Localising a window: its captions, hints and texts pass through the
// translation service and its controls get the user-interface font. The
// English source of every text is kept on the control, so a window can be
// localised again after the language changed.
//
// Control tags (the dynamic property "tolvexTag"): exactly 0x800000 keeps a
// control and everything below it untranslated; bit 0x400000 keeps its
// font size.
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TAbstractCObject;
class TTranslation;

inline constexpr int kTagUntranslated = 0x800000;
inline constexpr int kTagKeepFontSize = 0x400000;
inline constexpr const char* kTagProperty = "tolvexTag";

// FontName empty or FontSize 0: the font is left as it is.
void TranslateControl(QWidget* control, const TTranslation& translation, const std::string& fontName, int fontSize);

// Fills an edit box and its label from a member of a catalog object: the
// edit box shows the member's text in Lang (index 0) with the member's hint,
// the label takes the member's caption in Lang when the class defines one
// (keeping the shortcut and the colon of the label's own text) and the same
// hint; without a caption the label shows its own text. Either widget may
// be null.
void SetupMemberControls(TAbstractCObject& object, const std::string& memberTag, const std::string& lang,
                         QLineEdit* edit, QLabel* label);
// The same for a text of several lines.
void SetupMemberControls(TAbstractCObject& object, const std::string& memberTag, const std::string& lang,
                         QPlainTextEdit* memo, QLabel* label);
