/*
 * Holds a class definition that a test declares in memory and answers the catalog-definition
 * interface from it. Members are kept in the order Member adds them, and every lookup by id is a
 * linear scan through Find. An unknown id yields 0, an empty string, -1 (by index) or the shared
 * empty none_ vector. List values and messages are stored as "key=text" lines. LineValue answers
 * them by returning the text after the first '=' of the first line whose key matches.
 */
#include "support/FixtureClass.h"

#include "common/AsciiText.h"
#include "storage/CatalogTables.h"

#include <algorithm>
#include <cstdio>

TFixtureClass::TFixtureClass(int classId, std::string classXmlTag) : classId_(classId), tag_(std::move(classXmlTag)) {}

TFixtureClass& TFixtureClass::Member(int memberId, const std::string& tag, int type, std::uint8_t flags,
                                     const std::string& initValue, const std::string& additionalText)
{
    TMember member;
    member.id = memberId;
    member.tag = tag;
    member.type = type;
    member.flags = flags;
    member.initValue = initValue;
    member.additionalText = additionalText;
    members_.push_back(std::move(member));
    return *this;
}

TFixtureClass& TFixtureClass::ListValue(int memberId, const std::string& code, const std::string& lang,
                                        const std::string& text, const std::string& addText)
{
    // Every member with this id gets the value. A value for an id not yet added by Member is
    // silently dropped, so ListValue must follow the Member call.
    for (TMember& member : members_)
        if (member.id == memberId) {
            // ListValue(3, "S", "en", "Small") stores "S-en=Small".
            member.listValues.push_back(code + "-" + lang + "=" + text);
            // The additional text is stored only when non-empty, so addListValues can hold fewer
            // lines than listValues.
            if (!addText.empty())
                member.addListValues.push_back(code + "-" + lang + "=" + addText);
        }
    return *this;
}

TFixtureClass& TFixtureClass::Message(int memberId, int messageType, const std::string& lang,
                                     const std::string& text)
{
    // Message(1, 2, "en", "Hint") stores "1-en-2=Hint". GetMessage rebuilds the same key and has
    // no language fallback.
    messages_.push_back(std::to_string(memberId) + "-" + lang + "-" + std::to_string(messageType) + "=" + text);
    return *this;
}

std::string TFixtureClass::GetMessage(int memberId, int messageType, const std::string& lang)
{
    return LineValue(messages_, std::to_string(memberId) + "-" + lang + "-" + std::to_string(messageType));
}

// Returns the first member with the id. The pointer stays valid only until members_ grows.
const TFixtureClass::TMember* TFixtureClass::Find(int memberId) const
{
    for (const TMember& member : members_)
        if (member.id == memberId)
            return &member;
    return nullptr;
}

// Both bounds are inclusive.
bool TFixtureClass::HasType(int low, int high) const
{
    return std::any_of(members_.begin(), members_.end(),
                       [&](const TMember& m) { return m.type >= low && m.type <= high; });
}

int TFixtureClass::GetMemberType(int memberId) const
{
    const TMember* member = Find(memberId);
    return member ? member->type : 0;
}

std::uint8_t TFixtureClass::GetMemberFlags(int memberId) const
{
    const TMember* member = Find(memberId);
    return member ? member->flags : 0;
}

int TFixtureClass::GetMemberId(const std::string& name) const
{
    int number = 0;
    // A numeric name counts only if it round-trips exactly. "12" gives 12, even when no member 12
    // exists. "012", "12a" and " 12" fail the to_string comparison and fall through to the tag
    // search, as does "0".
    if (std::sscanf(name.c_str(), "%d", &number) == 1 && number != 0 && std::to_string(number) == name)
        return number;
    for (const TMember& member : members_)
        if (member.tag == name)
            return member.id;
    return 0;
}

int TFixtureClass::GetMemberIdByIndex(int index) const
{
    // Out of range gives -1, unlike the 0 that the id lookups return.
    return index >= 0 && index < GetMemberCount() ? members_[static_cast<std::size_t>(index)].id : -1;
}

std::string TFixtureClass::GetMemberXmlTag(int memberId) const
{
    const TMember* member = Find(memberId);
    return member ? member->tag : std::string();
}

std::string TFixtureClass::GetAdditionalText(int memberId) const
{
    const TMember* member = Find(memberId);
    return member ? member->additionalText : std::string();
}

std::string TFixtureClass::GetInitValue(int memberId) const
{
    const TMember* member = Find(memberId);
    return member ? member->initValue : std::string();
}

void TFixtureClass::FillListChoices(int memberId, const std::string& lang, std::vector<std::string>& list)
{
    list.clear();
    const TMember* member = Find(memberId);
    if (!member || !(member->flags & mfIsList))
        return;
    // Multi-language members match the requested language; all others match only lines stored with
    // kNoLanguageCode.
    const std::string wanted = (member->flags & mfIsMultiLang) ? lang : kNoLanguageCode;
    for (const std::string& line : member->listValues) {
        // Takes the last '-' before the '=', so codes may contain dashes but languages may not.
        // "A-B-en=Text" gives the language "en".
        const std::size_t dash = line.rfind('-', line.find('='));
        // A matching line is returned without its language: "A-B-en=Text" becomes "A-B=Text".
        if (line.substr(dash + 1, line.find('=') - dash - 1) == wanted)
            list.push_back(line.substr(0, dash) + line.substr(line.find('=')));
    }
}

std::string TFixtureClass::LineValue(const std::vector<std::string>& lines, const std::string& name)
{
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        // Keys compare ASCII case-insensitively. The text is everything after the first '=', so it
        // may itself contain '='.
        if (ascii_text::SameText(line.substr(0, equals), name))
            return line.substr(equals + 1);
    }
    return {};
}

std::string TFixtureClass::GetListText(int memberId, const std::string& lang, const std::string& code)
{
    const TMember* member = Find(memberId);
    if (!member)
        return {};
    const std::string text = LineValue(member->listValues, code + "-" + lang);
    // The no-language line is also used when the language-specific text exists but is empty.
    return text.empty() ? LineValue(member->listValues, code + "-" + kNoLanguageCode) : text;
}

const std::vector<std::string>& TFixtureClass::GetListValues(int memberId)
{
    const TMember* member = Find(memberId);
    // none_ is returned by reference and stays empty, so callers can hold the reference for an
    // unknown member.
    return member ? member->listValues : none_;
}

std::string TFixtureClass::GetAddListText(int memberId, const std::string& lang, const std::string& code)
{
    const TMember* member = Find(memberId);
    if (!member)
        return {};
    const std::string text = LineValue(member->addListValues, code + "-" + lang);
    return text.empty() ? LineValue(member->addListValues, code + "-" + kNoLanguageCode) : text;
}

const std::vector<std::string>& TFixtureClass::GetAddListValues(int memberId)
{
    const TMember* member = Find(memberId);
    return member ? member->addListValues : none_;
}
