#pragma once
// What an edit box and its label show for one member of a catalog object:
// the member's text value in a language (index 0), its caption (message
// type 1) and its hint (message type 2) from the class definition. The
// widgets are filled by SetupMemberControls (gui/TranslateControl.h).
#include <string>

class TAbstractCObject;

struct TMemberControlTexts {
    std::string Value;
    // Empty when the class defines no caption: the label keeps its own.
    std::string Caption;
    // The hint of the edit box and of the label.
    std::string Hint;
};

// A member tag the class lacks, or an object without a class definition,
// gives empty texts.
TMemberControlTexts MemberControlTexts(TAbstractCObject& object, const std::string& memberTag,
                                       const std::string& lang);
