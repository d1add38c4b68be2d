/*
 * Fills the texts of one member's controls by finding the member's id through the object's class
 * definition, then reading its value at index 0 and its hint and caption messages in the given
 * language.
 */
#include "storage/MemberControlTexts.h"

#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCObject.h"

namespace {
constexpr int kCaptionMessage = 1;
constexpr int kHintMessage = 2;
}  // namespace

TMemberControlTexts MemberControlTexts(TAbstractCObject& object, const std::string& memberTag,
                                       const std::string& lang)
{
    TMemberControlTexts texts;
    TAbstractCClassDefinition* definition = object.GetClassDefinition();
    // Id 0 means no such member, and also stands in when the object has no class definition, so
    // the early return leaves all three texts empty.
    const int memberId = definition ? definition->GetMemberId(memberTag) : 0;
    if (memberId == 0)
        return texts;
    texts.Value = object.GetStringById(memberId, lang, 0);
    texts.Hint = definition->GetMessage(memberId, kHintMessage, lang);
    texts.Caption = definition->GetMessage(memberId, kCaptionMessage, lang);
    return texts;
}
