/*
 * Loads the meta-tag values of a page's six groups from the page's storage objects into per-group
 * text maps, lets the frame edit them under the rules between the language, charset and dialect
 * fields, and writes them back. Load reads each member from the object that holds it, turning
 * effect times from seconds into text. For the "Other" group it also reads the expiry kind and
 * value. Each edit sets modified_, and Store writes only when it is set. On Store, a group left to
 * the parent is cleared; any other group has its own-values flag set and every member written.
 */
#include "editors/site/page/FramePageMetaTagsModel.h"

#include "common/AsciiText.h"
#include "editors/site/page/TransitionEffects.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"

#include <chrono>
#include <cstdio>
#include <ctime>

using ascii_text::ReplaceAll;
using ascii_text::Trim;

namespace {

constexpr const char* kWebPage = "CommonWebPage";
// kKeywords is the second object of the "Basic" group, holding its two keywords members.
constexpr const char* kKeywords = "CommonKeywords";
// The boolean that marks a group object as holding its own values; when it is false or absent on
// load, the parent's values apply wherever parent boxes show.
constexpr const char* kOwnValues = "NotUseParentProperties";

// The object of each group (the "Basic" group has two).
constexpr const char* kGroupClass[] = {kWebPage, "WebDocument", "DocumentLanguages", "SearchEngine", "IEEffects",
                                       "WebDocumentOther"};

// Indexed from 0 for January; FormatExpiry maps Month through (Month + 11) % 12, so 1 gives 0
// ("Jan") and 12 gives 11 ("Dec").
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed by std::chrono::weekday::c_encoding, where 0 is Sunday.
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Effect times are stored as per-language numbers of seconds, not text, so loading and storing
// convert them through TTransitionEffects.
bool IsTimeMember(const std::string& member) { return member == "EnterTime" || member == "ExitTime"; }

// The choice that an "Other" text stands in for, and the reverse.
const std::map<std::string, std::string>& OtherOfChoice()
{
    // Keys are the choice members and values their "Other" text members; SetValue checks an edited
    // member against both sides.
    static const std::map<std::string, std::string> pairs{
        {"Language", "LanguageOther"}, {"Charset", "CharsetOther"}, {"Dialect", "DialectOther"}};
    return pairs;
}

// Local time as a TDateTime with the full year and Month 1 to 12; it is the expiry date until a
// stored one is read.
TFramePageMetaTagsModel::TDateTime Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

TFramePageMetaTagsModel::TFramePageMetaTagsModel(const TModelContext& context)
    : context_(context), expiryDate_(Now())
{
}

// Indexed by TGroup, so these lists must stay in the enum's order; mgGroupCount is not a valid
// group here.
const std::vector<std::string>& TFramePageMetaTagsModel::Members(TGroup group)
{
    static const std::vector<std::string> members[] = {
        {"Title", "MetaDescription", "MetaKeywords", "UseParentKeywords"},
        {"Author", "AuthorEmail", "Copyright", "Publisher", "PublisherEmail", "Placename", "Contributors", "Class",
         "Rights", "Type", "State", "Distribution", "Rating", "Classification"},
        {"Language", "LanguageOther", "Charset", "CharsetOther", "Dialect", "DialectOther", "CharsetWindowTarget"},
        {"AtomzAbstract", "AtomzTarget", "Revisit", "Robot", "CacheControl"},
        {"Enter", "Exit", "EnterTime", "ExitTime"},
        {"Refresh", "RefreshURL", "ReferalURL", "ReferalGenerator", "ReferalPragma"}};
    return members[group];
}

// For example -1 and 100 offer the parent boxes, while 0 and 99 do not.
bool TFramePageMetaTagsModel::ParentRuleApplies(int parentItemId) { return parentItemId < 0 || parentItemId >= 100; }

void TFramePageMetaTagsModel::ClearObject(TAbstractCObject& object)
{
    // Emptying an object's values does not mark it modified, and an
    // unmodified object is not written: without the mark the stored values
    // would stay and the page would keep its own values. Setting and
    // removing the own-values flag (a member of every group object) marks it.
    object.ClearAll();
    object.SetBoolean(kOwnValues, true, 0);
    object.ClearMember(kOwnValues, "");
}

void TFramePageMetaTagsModel::ClearBasic(TAbstractCObject& webPage, TAbstractCObject& keywords)
{
    // The page object loses only these three members; all its other members are left as they are.
    ClearObject(keywords);
    for (const char* member : {"MetaDescription", kOwnValues, "Title"})
        webPage.ClearMember(member, "");
}

// ---- expiry dates -----------------------------------------------------------------------------

bool TFramePageMetaTagsModel::ParseExpiry(const std::string& text, TDateTime& value)
{
    // Trace of "Sat, 01 Jan 2000 10:30:00 GMT": cutting at the comma drops the weekday unchecked,
    // removing GMT and trimming gives "01 Jan 2000 10:30:00", month names become numbers ("01 1
    // 2000 10:30:00"), and every blank before the last one becomes '/' ("01/1/2000 10:30:00").
    std::string rest = text;
    const std::size_t comma = rest.find(',');
    if (comma != std::string::npos)
        rest = rest.substr(comma + 1);
    rest = Trim(rest);
    ReplaceAll(rest, "GMT", "");
    rest = Trim(rest);
    for (int month = 0; month < 12; ++month)
        ReplaceAll(rest, kMonths[month], std::to_string(month + 1));
    const std::size_t lastBlank = rest.rfind(' ');
    for (std::size_t i = 0; lastBlank != std::string::npos && i < lastBlank; ++i)
        if (rest[i] == ' ')
            rest[i] = '/';
    TDateTime read;
    char tail = 0;
    // The trailing %c makes any text after the seconds count as a seventh field, so the result is
    // not 6 and the text is rejected.
    if (std::sscanf(rest.c_str(), "%d/%d/%d %d:%d:%d%c", &read.Day, &read.Month, &read.Year, &read.Hour,
                    &read.Minute, &read.Second, &tail) != 6)
        return false;
    // year_month_day::ok rejects dates such as 31/2; seconds above 59 are rejected as well.
    const std::chrono::year_month_day day{std::chrono::year(read.Year), std::chrono::month(read.Month),
                                          std::chrono::day(read.Day)};
    if (!day.ok() || read.Hour < 0 || read.Hour > 23 || read.Minute < 0 || read.Minute > 59 || read.Second < 0 ||
        read.Second > 59)
        return false;
    value = read;
    return true;
}

std::string TFramePageMetaTagsModel::FormatExpiry(const TDateTime& value)
{
    const std::chrono::year_month_day day{std::chrono::year(value.Year), std::chrono::month(value.Month),
                                          std::chrono::day(value.Day)};
    // The fields are printed as they are, with GMT appended; no time-zone conversion happens here.
    const std::chrono::weekday weekday{std::chrono::sys_days(day)};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kWeekdays[weekday.c_encoding()],
                  value.Day, kMonths[(value.Month + 11) % 12], value.Year, value.Hour, value.Minute, value.Second);
    return text;
}

// ---- loading ------------------------------------------------------------------------------------

TAbstractCObject* TFramePageMetaTagsModel::Object(const char* classTag) const
{
    return context_.Objects.GetObject(context_.ItemId, classTag);
}

std::vector<TAbstractCObject*> TFramePageMetaTagsModel::GroupObjects(TGroup group) const
{
    // A missing object empties the whole group, so LoadGroup and StoreGroup skip it. For "Basic",
    // index 0 is the page object and index 1 the keywords object, which StoreGroup passes to
    // ClearBasic in that order.
    std::vector<TAbstractCObject*> objects{Object(kGroupClass[group])};
    if (group == mgBasic)
        objects.push_back(Object(kKeywords));
    for (TAbstractCObject* object : objects)
        if (!object)
            return {};
    return objects;
}

TAbstractCObject* TFramePageMetaTagsModel::MemberObject(TGroup group, const std::string& member) const
{
    // Only these two "Basic" members live in the keywords object; every other member is on its
    // group's own object.
    const bool keywords = group == mgBasic && (member == "MetaKeywords" || member == "UseParentKeywords");
    return Object(keywords ? kKeywords : kGroupClass[group]);
}

void TFramePageMetaTagsModel::Load()
{
    for (int group = 0; group < mgGroupCount; ++group)
        LoadGroup(static_cast<TGroup>(group));
    // A fresh load is not a change, so Store after Load alone writes nothing.
    modified_ = false;
}

void TFramePageMetaTagsModel::LoadGroup(TGroup group)
{
    // Reset first, so that a group whose objects are missing shows empty values and counts as the
    // page's own.
    values_[group].clear();
    useParent_[group] = false;
    const std::vector<TAbstractCObject*> objects = GroupObjects(group);
    if (objects.empty())
        return;
    const std::string& lang = context_.LangCode;
    for (const std::string& member : Members(group)) {
        // GroupObjects has already found this object, so it is non-null here.
        TAbstractCObject& object = *MemberObject(group, member);
        values_[group][member] = IsTimeMember(member)
                                     ? TTransitionEffects::TextOfSeconds(object.GetLangNumber(member, lang, 0))
                                     : object.GetValueText(member, lang, 0, false);
    }
    // Without parent boxes a group always counts as the page's own, whatever the stored flag says.
    useParent_[group] = ShowsParentBoxes() && !objects.front()->GetBoolean(kOwnValues, 0);
    if (group != mgOther)
        return;
    TAbstractCObject& other = *objects.front();
    const std::string expires = other.GetString("Expires", 0);
    const std::string value = other.GetString("ExpiresValue", 0);
    // "2" selects the RFC 850 text and any other non-empty value an absolute date; for example "1"
    // makes ExpiresValue be parsed as a date.
    expiry_ = expires.empty() ? exNone : expires == "2" ? exRfc850 : exAbsolute;
    expiryText_ = expiry_ == exRfc850 ? value : std::string();
    if (expiry_ == exAbsolute)
        ParseExpiry(value, expiryDate_);
}

// ---- editing -------------------------------------------------------------------------------------

void TFramePageMetaTagsModel::SetUseParent(TGroup group, bool useParent)
{
    // Setting the state a group already has does not mark the model modified.
    if (!ShowsParentBoxes() || useParent_[group] == useParent)
        return;
    useParent_[group] = useParent;
    modified_ = true;
}

std::string TFramePageMetaTagsModel::Value(TGroup group, const std::string& member) const
{
    const auto found = values_[group].find(member);
    return found == values_[group].end() ? std::string() : found->second;
}

void TFramePageMetaTagsModel::SetValue(TGroup group, const std::string& member, const std::string& text)
{
    std::map<std::string, std::string>& values = values_[group];
    values[member] = text;
    if (group == mgLanguages) {
        // For example, choosing a Charset code empties CharsetOther and typing CharsetOther
        // empties Charset; an empty text clears nothing on the other side.
        for (const auto& [choice, other] : OtherOfChoice()) {
            if (member == choice && !text.empty())
                values[other].clear();
            if (member == other && !text.empty())
                values[choice].clear();
        }
        // Both the charset choice and its "Other" text are emptied.
        if (member == "CharsetWindowTarget" && text == "1") {
            values["Charset"].clear();
            values["CharsetOther"].clear();
        }
    }
    modified_ = true;
}

bool TFramePageMetaTagsModel::IsCharsetEnabled() const
{
    return IsEditable(mgLanguages) && Value(mgLanguages, "CharsetWindowTarget") != "1";
}

void TFramePageMetaTagsModel::SetExpiry(TExpiry expiry)
{
    expiry_ = expiry;
    modified_ = true;
}

void TFramePageMetaTagsModel::SetExpiryDate(const TDateTime& value)
{
    expiryDate_ = value;
    modified_ = true;
}

void TFramePageMetaTagsModel::SetExpiryText(const std::string& text)
{
    expiryText_ = text;
    modified_ = true;
}

// ---- storing --------------------------------------------------------------------------------------

void TFramePageMetaTagsModel::Store()
{
    // Nothing is written unless some Set method changed a value since the last Load or Store.
    if (!modified_)
        return;
    for (int group = 0; group < mgGroupCount; ++group)
        StoreGroup(static_cast<TGroup>(group));
    modified_ = false;
}

void TFramePageMetaTagsModel::StoreGroup(TGroup group)
{
    const std::vector<TAbstractCObject*> objects = GroupObjects(group);
    const std::string& lang = context_.LangCode;
    // "Basic" is skipped without a language code, while the other groups still write under an
    // empty code.
    if (objects.empty() || (group == mgBasic && lang.empty()))
        return;
    // A group left to the parent writes none of its values; clearing marks the objects modified so
    // that the emptied state is written.
    if (useParent_[group]) {
        if (group == mgBasic)
            ClearBasic(*objects[0], *objects[1]);
        else
            ClearObject(*objects.front());
        return;
    }
    // For "Basic" both objects get the flag, although Load reads it only from the page object.
    for (TAbstractCObject* object : objects)
        object->SetBoolean(kOwnValues, true, 0);
    for (const std::string& member : Members(group)) {
        TAbstractCObject& object = *MemberObject(group, member);
        if (IsTimeMember(member))
            object.SetLangNumber(member, lang, TTransitionEffects::SecondsOfText(Value(group, member)), 0);
        else
            object.SetValueText(member, lang, Value(group, member), 0);
    }
    if (group == mgOther)
        StoreExpiry(*objects.front());
}

void TFramePageMetaTagsModel::StoreExpiry(TAbstractCObject& other)
{
    // Expires holds the kind ("", "1" or "2") and ExpiresValue its text; exNone empties both.
    switch (expiry_) {
    case exNone:
        other.SetString("Expires", "", 0);
        other.SetString("ExpiresValue", "", 0);
        break;
    case exAbsolute:
        other.SetString("Expires", "1", 0);
        // Stored in the form ParseExpiry reads back on the next Load.
        other.SetString("ExpiresValue", FormatExpiry(expiryDate_), 0);
        break;
    case exRfc850:
        other.SetString("Expires", "2", 0);
        other.SetString("ExpiresValue", expiryText_, 0);
        break;
    }
}
