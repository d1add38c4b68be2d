#pragma once
// Texts of the windows: the translation service's translation of an English
// text (the English text while there is no service, TTranslation::OrEnglish),
// as a QString; and the two ways between the program's UTF-8 std::string and
// QString.
#include <QString>

#include <string>

namespace UiText {

QString Tr(const std::string& text);
// Translated only when Translate is set.
QString TrIf(const std::string& text, bool translate);
inline QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string S(const QString& text) { return text.toUtf8().toStdString(); }
// Text that may hold an item's name, at most MaxLength characters: the
// rest replaced by "…".
QString Shortened(const std::string& text, qsizetype maxLength);
// A window title that may hold an item's name: at most a hundred characters.
QString Title(const std::string& text);
// A control's caption as plain text, for a message or a header: the
// mnemonic marks gone ("&Number of employees:" gives "Number of employees:")
// and a doubled ampersand, which a caption writes for one, single
// ("Rooms && Rates" gives "Rooms & Rates"). Every place where a caption
// becomes text goes through it.
QString PlainCaption(const QString& caption);
std::string PlainCaption(const std::string& caption);
// An editor's caption shown as a header or a window title: an item manager
// doubles the ampersands of a name it puts into the caption ("Rooms &&
// Rates"); shown as plain text, a doubled one is one. A single ampersand is
// part of a name ("B&B") and stays.
QString HeaderText(const std::string& caption);
// A name shown as a menu entry or a button's caption as it is written: each
// ampersand doubled, so that none becomes a mnemonic ("My Saws & Co" stays
// that, not "My Saws _Co").
QString MenuCaption(const QString& name);

}  // namespace UiText
