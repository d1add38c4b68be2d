/*
 * Keeps one object class's members, owned in the order they were added, and finds them by id
 * through an array for ids below kDenseIds and a hash map for the rest. AddMember also raises a
 * flag for the kind of value each member type stores. Messages and value lists are read from the
 * databases on first use, under the lock shared by all definitions, and kept. Each cache has a
 * flag that is read through atomic_ref: once it is true, readers skip the lock. WriteXml instead
 * reads the value lists afresh for every list member.
 */
#include "storage/TolvexClassDefinition.h"

#include "common/AsciiText.h"
#include "common/ClassMember.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/MemberTypes.h"
#include "storage/CatalogTables.h"
#include "storage/DatabaseResolver.h"
#include "storage/NameValueLines.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <libxml/tree.h>

#include <atomic>
#include <charconv>

namespace {

// A static empty list, so that GetListValues and GetAddListValues can return a reference for a
// missing member; the reference stays valid for the whole program.
const std::vector<std::string>& NoLines()
{
    static const std::vector<std::string> empty;
    return empty;
}

// The element is made in the parent's document, with no namespace and no content.
xmlNode* AppendElement(xmlNode* parent, const std::string& name)
{
    xmlNode* element = xmlNewDocNode(parent->doc, nullptr, BAD_CAST name.c_str(), nullptr);
    return xmlAddChild(parent, element);
}

// xmlSetProp replaces an attribute of the same name that is already there.
void SetAttribute(xmlNode* element, const char* name, const std::string& value)
{
    xmlSetProp(element, BAD_CAST name, BAD_CAST value.c_str());
}

// The value of the line Code-Lang, else of Code-XXX.
std::string ListText(const std::vector<std::string>& lines, const std::string& lang, const std::string& code)
{
    // An empty value counts as missing: with lang "DE" and code "A1", the line "A1-DE" is tried
    // first and "A1-XXX" only when that one is absent or empty.
    std::string text = ValueOfName(lines, code + "-" + lang);
    return text.empty() ? ValueOfName(lines, code + "-" + kNoLanguageCode) : text;
}

// A member's statement: the database prefix before the first colon, the
// statement after it; without a colon the whole text, on the open catalog.
void SplitSqlText(const std::string& sqlText, std::string& prefix, std::string& statement)
{
    // Only the first colon splits, so colons inside the statement are kept: "db:SELECT a:b" gives
    // the prefix "db" and the statement "SELECT a:b". Without any colon the prefix comes out
    // empty.
    std::size_t colon = sqlText.find(':');
    prefix = colon == std::string::npos ? std::string() : sqlText.substr(0, colon);
    statement = colon == std::string::npos ? sqlText : sqlText.substr(colon + 1);
}

}  // namespace

TTolvexClassDefinition::TTolvexClassDefinition(int classId, std::string classXmlTag, TDatabaseResolver* databases)
    : classId_(classId), classXmlTag_(std::move(classXmlTag)), databases_(databases)
{
}

TTolvexClassDefinition::~TTolvexClassDefinition() = default;

// Only the reads of messages and value lists need the databases; a definition made without them
// throws here rather than dereferencing null.
TDatabaseResolver& TTolvexClassDefinition::Databases() const
{
    if (!databases_)
        throw EDeveloperTolvexException("The class definition has no databases");
    return *databases_;
}

// ---- members ----------------------------------------------------------------------

void TTolvexClassDefinition::AddMember(std::unique_ptr<TClassMember> member)
{
    // This relies on the type constants being ordered: strings, then texts, floats, dates and
    // binary. A type above kLastBinaryMemberType raises no flag.
    const int type = member->MemberType;
    if (type <= kLastStringMemberType)
        hasStrings_ = true;
    else if (type <= kLastTextMemberType)
        hasTexts_ = true;
    else if (type <= kLastFloatMemberType)
        hasNumbers_ = true;
    else if (type <= kLastDateMemberType)
        hasDates_ = true;
    else if (type <= kLastBinaryMemberType)
        hasBinary_ = true;
    const int id = member->MemberId;
    // Only the first member with a given id is indexed, here and in the map (try_emplace keeps the
    // first one). A duplicate still counts in GetMemberCount and is written to XML, but it is
    // never found by id. Negative ids go to the map.
    if (id >= 0 && id < kDenseIds) {
        // The array grows to the highest dense id seen, with null in the gaps: ids 1 and 10 give
        // 11 slots.
        if (membersByDenseId_.size() <= static_cast<std::size_t>(id))
            membersByDenseId_.resize(static_cast<std::size_t>(id) + 1, nullptr);
        if (!membersByDenseId_[static_cast<std::size_t>(id)])
            membersByDenseId_[static_cast<std::size_t>(id)] = member.get();
    } else {
        membersById_.try_emplace(id, member.get());
    }
    members_.push_back(std::move(member));
}

TClassMember* TTolvexClassDefinition::Member(int memberId) const
{
    // Id 0 means "no member", which is what GetMemberId returns for an unknown name. A member
    // added with id 0 is therefore never found by id.
    if (memberId == 0)
        return nullptr;
    if (memberId >= 0 && memberId < kDenseIds)
        return static_cast<std::size_t>(memberId) < membersByDenseId_.size()
                   ? membersByDenseId_[static_cast<std::size_t>(memberId)]
                   : nullptr;
    const auto found = membersById_.find(memberId);
    return found == membersById_.end() ? nullptr : found->second;
}

const TClassMember* TTolvexClassDefinition::FindMember(int memberId) const
{
    return Member(memberId);
}

int TTolvexClassDefinition::GetMemberType(int memberId) const
{
    const TClassMember* member = Member(memberId);
    return member ? member->MemberType : 0;
}

std::uint8_t TTolvexClassDefinition::GetMemberFlags(int memberId) const
{
    const TClassMember* member = Member(memberId);
    return member ? member->Flags : 0;
}

int TTolvexClassDefinition::GetMemberId(const std::string& name) const
{
    int number = 0;
    // A name that is wholly a nonzero integer is taken as the id itself, without checking that the
    // class has it: "12" gives 12, "-5" gives -5. "0" and "12a" fall through to the tag search,
    // which compares tags exactly and returns the first match, or 0 when none matches.
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size() && number != 0)
        return number;
    for (const auto& member : members_)
        if (member->MemberXmlTag == name)
            return member->MemberId;
    return 0;
}

int TTolvexClassDefinition::GetMemberIdByIndex(int index) const
{
    // An index out of range gives -1, unlike the 0 the lookups by id return.
    if (index < 0 || index >= GetMemberCount())
        return -1;
    return members_[static_cast<std::size_t>(index)]->MemberId;
}

std::string TTolvexClassDefinition::GetMemberXmlTag(int memberId) const
{
    const TClassMember* member = Member(memberId);
    return member ? member->MemberXmlTag : std::string();
}

std::string TTolvexClassDefinition::GetAdditionalText(int memberId) const
{
    const TClassMember* member = Member(memberId);
    return member ? member->AdditionalText : std::string();
}

std::string TTolvexClassDefinition::GetInitValue(int memberId) const
{
    const TClassMember* member = Member(memberId);
    return member ? member->InitValue : std::string();
}

std::recursive_mutex& TTolvexClassDefinition::ReadLock()
{
    // One lock for every definition. It is recursive so that a thread already holding it can call
    // into another locked path.
    static std::recursive_mutex lock;
    return lock;
}

// ---- messages -----------------------------------------------------------------------

void TTolvexClassDefinition::LoadMessages()
{
    // The flag is checked again under the lock, because another thread may have loaded the
    // messages while this one waited.
    std::lock_guard<std::recursive_mutex> hold(ReadLock());
    if (std::atomic_ref<bool>(messagesLoaded_).load(std::memory_order_acquire))
        return;
    TQueryGuard query(Databases().ConnectionFor(kCatalogsPrefix));
    // Each row becomes one line: MemberId 5, LangCode "DE", MessageType 1 and value "Name" give
    // "5-DE-1=Name".
    query->SetSQL("SELECT * FROM GlobalClassMessages WHERE ClassId = " + std::to_string(classId_));
    std::vector<std::string> messages;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        messages.push_back(FieldText(rows, "MemberId") + "-" + FieldText(rows, "LangCode") + "-" +
                           FieldText(rows, "MessageType") + "=" + FieldText(rows, "MessageValue"));
    // The release store comes after the assignment, so a reader whose acquire load sees true also
    // sees the whole list. When the query throws, the flag stays false and the next call tries
    // again.
    messages_ = std::move(messages);
    std::atomic_ref<bool>(messagesLoaded_).store(true, std::memory_order_release);
}

std::string TTolvexClassDefinition::GetMessage(int memberId, int messageType, const std::string& lang)
{
    if (!std::atomic_ref<bool>(messagesLoaded_).load(std::memory_order_acquire))
        LoadMessages();
    // Memberid 5, type 1 and lang "FR" try "5-FR-1", then "5-XXX-1", then "5-EN-1". An empty
    // message counts as missing.
    for (const std::string& language : {lang, std::string(kNoLanguageCode), std::string("EN")}) {
        const std::string name = std::to_string(memberId).append("-").append(language).append("-").append(
            std::to_string(messageType));
        std::string message = ValueOfName(messages_, name);
        if (!message.empty())
            return message;
    }
    return {};
}

// ---- list values ----------------------------------------------------------------------

void TTolvexClassDefinition::FillListChoices(int memberId, const std::string& lang, std::vector<std::string>& list)
{
    // Cleared first, so a missing member or one that is not a list yields an empty list.
    list.clear();
    const TClassMember* member = Member(memberId);
    if (!member || !(member->Flags & mfIsList))
        return;
    std::lock_guard<std::recursive_mutex> hold(ReadLock());
    TQueryGuard query(Databases().ConnectionFor(kCatalogsPrefix));
    query->SetSQL("SELECT * FROM GlobalClassMemberList WHERE ClassId = " + std::to_string(classId_) +
                  " AND MemberId = " + std::to_string(memberId) + " AND LangCode = :LangCode ORDER BY OrderNum");
    // A multilanguage member reads the rows of the asked language; any other member reads its
    // "XXX" rows. The ids are built into the text, and the language is bound as a parameter.
    query->SetParam("LangCode", (member->Flags & mfIsMultiLang) ? lang : std::string(kNoLanguageCode));
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        list.push_back(FieldText(rows, "DataCode") + "=" + FieldText(rows, "DataValue"));
}

void TTolvexClassDefinition::ReadValueLists(const TClassMember& member, std::vector<std::string>& list,
                                            std::vector<std::string>& addList) const
{
    // By default all languages come from the catalog description's list table. A member's SqlText
    // replaces both the database and the statement.
    std::string prefix = kCatalogsPrefix;
    std::string statement = "SELECT * FROM GlobalClassMemberList WHERE ClassId = " + std::to_string(classId_) +
                            " AND MemberId = " + std::to_string(member.MemberId) + " ORDER BY OrderNum";
    if (!member.SqlText.empty())
        SplitSqlText(member.SqlText, prefix, statement);

    TQueryGuard query(Databases().ConnectionFor(prefix));
    query->SetSQL(statement);
    TAbstractRecordset& rows = query->Open(true);
    // The optional columns are checked once, so a member's own statement only has to return
    // DataCode and DataValue. Without LangCode, every line gets the "XXX" suffix.
    const bool hasLangCode = rows.HasField("LangCode");
    const bool hasAltValue = rows.HasField("AltDataValue");
    const bool hasAddValue = rows.HasField("AddDataValue");
    std::string lang = kNoLanguageCode;
    for (; !rows.Eof(); rows.Next()) {
        if (hasLangCode)
            lang = FieldText(rows, "LangCode");
        std::string text = FieldText(rows, "DataValue");
        // AltDataValue is used only when DataValue is empty.
        if (text.empty() && hasAltValue)
            text = FieldText(rows, "AltDataValue");
        // The code is trimmed and the language is not: DataCode " A1 ", LangCode "DE" and
        // DataValue "Red" give "A1-DE=Red".
        const std::string name = ascii_text::Trim(FieldText(rows, "DataCode")) + "-" + lang;
        if (hasAddValue) {
            std::string additional = ascii_text::Trim(FieldText(rows, "AddDataValue"));
            // Only rows with a non-empty trimmed AddDataValue go to AddList, so it can be shorter
            // than List.
            if (!additional.empty())
                addList.push_back(name + "=" + additional);
        }
        list.push_back(name + "=" + text);
    }
}

TClassMember* TTolvexClassDefinition::MemberWithLists(int memberId)
{
    TClassMember* member = Member(memberId);
    // Fast path: once the acquire load sees true, the lists are complete and no lock is taken.
    // Otherwise the flag is checked again under the lock. A failed read leaves it false, so the
    // read is tried again on the next call. Changes made to the database after the first read are
    // never seen.
    if (!member || std::atomic_ref<bool>(member->ListsBuilt).load(std::memory_order_acquire))
        return member;
    std::lock_guard<std::recursive_mutex> hold(ReadLock());
    if (!member->ListsBuilt) {
        std::vector<std::string> list;
        std::vector<std::string> addList;
        ReadValueLists(*member, list, addList);
        // Both lists are set before the release store publishes the flag.
        member->ListValues = std::move(list);
        member->AddListValues = std::move(addList);
        std::atomic_ref<bool>(member->ListsBuilt).store(true, std::memory_order_release);
    }
    return member;
}

std::string TTolvexClassDefinition::GetListText(int memberId, const std::string& lang, const std::string& code)
{
    const TClassMember* member = MemberWithLists(memberId);
    return member ? ListText(member->ListValues, lang, code) : std::string();
}

const std::vector<std::string>& TTolvexClassDefinition::GetListValues(int memberId)
{
    const TClassMember* member = MemberWithLists(memberId);
    // The reference points into the member, which the definition owns; it stays valid while the
    // definition lives.
    return member ? member->ListValues : NoLines();
}

std::string TTolvexClassDefinition::GetAddListText(int memberId, const std::string& lang, const std::string& code)
{
    const TClassMember* member = MemberWithLists(memberId);
    return member ? ListText(member->AddListValues, lang, code) : std::string();
}

const std::vector<std::string>& TTolvexClassDefinition::GetAddListValues(int memberId)
{
    const TClassMember* member = MemberWithLists(memberId);
    return member ? member->AddListValues : NoLines();
}

// ---- class description XML --------------------------------------------------------

void TTolvexClassDefinition::WriteXml(xmlDoc* doc, xmlNode* parent)
{
    // The element is created in the parent's document, and its tag is the class's XML tag.
    xmlNode* classElement = AppendElement(parent, classXmlTag_);
    SetAttribute(classElement, "ClassId", std::to_string(classId_));
    for (const auto& member : members_)
        WriteMemberXml(classElement, *member);
}

void TTolvexClassDefinition::WriteMemberXml(xmlNode* classElement, const TClassMember& member) const
{
    // InitValue is written even when it is empty.
    xmlNode* memberElement = AppendElement(classElement, member.MemberXmlTag);
    SetAttribute(memberElement, "MemberId", std::to_string(member.MemberId));
    SetAttribute(memberElement, "MemberType", std::to_string(member.MemberType));
    SetAttribute(memberElement, "InitValue", member.InitValue);
    if (!(member.Flags & mfIsList))
        return;
    // These lists are read anew for every call; the cached ListValues are not used.
    std::vector<std::string> list;
    std::vector<std::string> addList;
    ReadValueLists(member, list, addList);
    for (const std::string& line : list) {
        // The key is the part before the first '=', such as "A1-DE"; the additional text is looked
        // up by the same key.
        const std::size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        xmlNode* value = AppendElement(memberElement, "ListValue");
        const std::string additional = ValueOfName(addList, name);
        if (!additional.empty())
            SetAttribute(value, "AddData", additional);
        // The split is at the last dash, so a code that contains dashes keeps them: "A-1-DE" gives
        // Code "A-1" and LanguageCode "DE".
        const std::size_t dash = name.rfind('-');
        SetAttribute(value, "Code", dash == std::string::npos ? name : name.substr(0, dash));
        SetAttribute(value, "LanguageCode", dash == std::string::npos ? std::string() : name.substr(dash + 1));
        // The value text goes through TCommonFunctions::AnsiToWide before it becomes the element's
        // text node.
        const std::string text = TCommonFunctions::AnsiToWide(line.substr(equals + 1));
        xmlAddChild(value, xmlNewDocText(classElement->doc, BAD_CAST text.c_str()));
    }
}
