/*
 * Keeps seasons as named items under a root. Each season has a ZOZSeason object holding its from
 * and to day, month and year in the content language. items_ creates, renames and deletes the
 * items and their names; this class adds the dates, the grid's rows, the checks, the warnings
 * about shared days and names, and the refusal to delete a season that rooms price. Answers come
 * as name=value lines. Warning and Named look only at rows_, which each Load rebuilds, and Add,
 * Change and a successful Delete reload it.
 */
#include "editors/business/hotels/SeasonsModel.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/Translation.h"
#include "editors/business/ItemNames.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"
#include "storage/NameValueLines.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/References.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace {

// EmptyName and InUse are the same English keys that Check and Delete translate here.
TNamedItemsModel::TSettings SeasonSettings()
{
    TNamedItemsModel::TSettings settings;
    settings.Root = TSeasonsModel::kSeasonsRoot;
    settings.ItemType = TSeasonsModel::kSeasonType;
    settings.NameInDefaultLanguage = true;
    settings.EmptyName = "Enter the season name";
    settings.InUse = "Cannot delete the season. Remove the season from price first.";
    return settings;
}

int IntegerOf(const std::vector<std::string>& lines, const char* name)
{
    return TMemberValueText::ReadInteger(ValueOfName(lines, name));
}

// Looks the English text up in the current translation, or uses English when there is none.
std::string Text(const std::string& text)
{
    return TTranslation::OrEnglish(Translation).Format(text, {});
}

// A text as a page compares it: without blanks at its ends, each run of
// blanks inside one space.
std::string NormalizedSpace(const std::string& text)
{
    std::string normal;
    bool blank = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !normal.empty();
            continue;
        }
        if (blank)
            normal += ' ';
        blank = false;
        normal += c;
    }
    return normal;
}

// The ItemIds of the rows a query gives (its first column), each once.
std::set<int> ItemIdsOf(TAbstractDBConnection& connection, const std::string& sql,
                        const std::vector<std::pair<const char*, TVariant>>& params,
                        const std::function<bool(const TAbstractRecordset&)>& take = {})
{
    std::set<int> ids;
    TQueryGuard query(connection);
    query->SetSQL(sql);
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        if (!take || take(rows))
            ids.insert(std::stoi(FieldText(rows, "ItemId")));
    return ids;
}

}  // namespace

// Month names in the content language, falling back to English when that language has none.
TSeasonsModel::TSeasonsModel(const TModelContext& context)
    : context_(context), items_(context, SeasonSettings())
{
    std::vector<std::string> lines;
    RootObject->References().FillReferenceList(kMonthNames, lines, false, context_.LangCode);
    if (lines.empty() && context_.LangCode != "EN")
        RootObject->References().FillReferenceList(kMonthNames, lines, false, "EN");
    months_ = lines;
}

// Compares the text before '=' with the number. A month with no line comes back as its number, for
// example 13 gives "13".
std::string TSeasonsModel::MonthName(int month) const
{
    const std::string key = std::to_string(month);
    for (const std::string& line : months_)
        if (line.substr(0, line.find('=')) == key)
            return line.substr(line.find('=') + 1);
    return key;
}

// A season with no stored dates shows empty cells. For example, 15, 9, 2027 gives "September 15,
// 2027".
std::string TSeasonsModel::DateText(int day, int month, int year) const
{
    if (day == 0 && month == 0 && year == 0)
        return {};
    return MonthName(month) + " " + std::to_string(day) + ", " + std::to_string(year);
}

// A season whose objects cannot be found still gets a row, with an empty name and empty dates, so
// it stays in the grid.
void TSeasonsModel::Load()
{
    items_.Load();
    rows_.clear();
    for (const TNamedItemsModel::TItem& item : items_.Items()) {
        TRow row;
        row.ItemId = item.ItemId;
        TAbstractCObject* season = context_.Objects.GetObject(item.ItemId, "ZOZSeason");
        TAbstractCObject* names = context_.Objects.GetObject(item.ItemId, "CommonNames");
        if (season && names) {
            row.Name = TItemNames::NameOf(context_.Objects, item.ItemId, context_.LangCode);
            const std::string& lang = context_.LangCode;
            row.From = DateText(season->GetLangInteger("FromDay", lang, 0), season->GetLangInteger("FromMonth", lang, 0),
                                season->GetLangInteger("FromYear", lang, 0));
            row.To = DateText(season->GetLangInteger("ToDay", lang, 0), season->GetLangInteger("ToMonth", lang, 0),
                              season->GetLangInteger("ToYear", lang, 0));
        }
        rows_.push_back(row);
    }
}

// Finds the season a description names. Blanks are normalized on both sides, but letters must
// match exactly in case. The first match wins. The pointer points into rows_ and is valid only
// until the next Load.
const TSeasonsModel::TRow* TSeasonsModel::Named(const std::string& description) const
{
    const std::string named = NormalizedSpace(description);
    if (named.empty())
        return nullptr;
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const TRow& row) { return NormalizedSpace(row.Name) == named; });
    return found == rows_.end() ? nullptr : &*found;
}

// The lines the dialog starts from, under Init keys. A season whose objects are missing gives
// none, so the dialog opens empty on today.
std::vector<std::string> TSeasonsModel::EditParams(int itemId)
{
    TAbstractCObject* season = context_.Objects.GetObject(itemId, "ZOZSeason");
    TAbstractCObject* names = context_.Objects.GetObject(itemId, "CommonNames");
    if (!season || !names)
        return {};
    const std::string& lang = context_.LangCode;
    std::vector<std::string> lines{"InitSeasonName=" + TItemNames::NameOf(context_.Objects, itemId, lang)};
    for (const char* member : {"FromMonth", "FromDay", "FromYear", "ToMonth", "ToDay", "ToYear"})
        lines.push_back(std::string("Init") + member + "=" + std::to_string(season->GetLangInteger(member, lang, 0)));
    return lines;
}

// Reads the keys the dialog's Save writes. The other day, month and year here come from the answer
// lines.
TSeasonsModel::TDates TSeasonsModel::DatesOf(const std::vector<std::string>& answer)
{
    TDates dates;
    dates.FromDay = IntegerOf(answer, "FromDay");
    dates.FromMonth = IntegerOf(answer, "FromMonth");
    dates.FromYear = IntegerOf(answer, "FromYear");
    dates.ToDay = IntegerOf(answer, "ToDay");
    dates.ToMonth = IntegerOf(answer, "ToMonth");
    dates.ToYear = IntegerOf(answer, "ToYear");
    return dates;
}

bool TSeasonsModel::EndsBeforeStart(const TDates& d)
{
    // Compares year, then month, then day. For example, from 2027-09-15 to 2027-09-14 ends before
    // it starts; equal dates do not.
    return std::tie(d.ToYear, d.ToMonth, d.ToDay) < std::tie(d.FromYear, d.FromMonth, d.FromDay);
}

std::string TSeasonsModel::Check(const std::string& name, const TDates& dates)
{
    // Only spaces and tabs count as blank here, and the name is checked before the dates.
    if (name.find_first_not_of(" \t") == std::string::npos)
        return Text("Enter the season name");
    if (EndsBeforeStart(dates))
        return Text("The season ends before it starts.");
    return {};
}

void TSeasonsModel::WriteDates(int itemId, const TDates& dates)
{
    // A season without its ZOZSeason object gets no dates written, and no error is returned.
    TAbstractCObject* season = context_.Objects.GetObject(itemId, "ZOZSeason");
    if (!season)
        return;
    const std::string& lang = context_.LangCode;
    season->SetLangNumber("FromDay", lang, dates.FromDay, 0);
    season->SetLangNumber("FromMonth", lang, dates.FromMonth, 0);
    season->SetLangNumber("FromYear", lang, dates.FromYear, 0);
    season->SetLangNumber("ToDay", lang, dates.ToDay, 0);
    season->SetLangNumber("ToMonth", lang, dates.ToMonth, 0);
    season->SetLangNumber("ToYear", lang, dates.ToYear, 0);
}

std::string TSeasonsModel::Add(const std::vector<std::string>& answer, int* newItemId)
{
    const std::string name = ValueOfName(answer, "SeasonName");
    const TDates dates = DatesOf(answer);
    // Checked first, so items_ never creates a season that Check refuses.
    std::string error = Check(name, dates);
    if (!error.empty())
        return error;
    int id = 0;
    error = items_.Add(name, &id);
    if (!error.empty())
        return error;
    // The item store reported no error but gave no id.
    if (id == 0)
        return Text("Cannot create the season.");
    WriteDates(id, dates);
    if (newItemId)
        *newItemId = id;
    // Reloaded so rows_ holds the new season for the grid and for later warnings.
    Load();
    return {};
}

std::string TSeasonsModel::Change(int itemId, const std::vector<std::string>& answer)
{
    const std::string name = ValueOfName(answer, "SeasonName");
    const TDates dates = DatesOf(answer);
    std::string error = Check(name, dates);
    // The rename is tried only after the check passes, and dates are written only after the rename
    // succeeds.
    if (error.empty())
        error = items_.Rename(itemId, name);
    if (!error.empty())
        return error;
    WriteDates(itemId, dates);
    Load();
    return {};
}

// A room uses a season in two ways: a RoomSeasonPrice whose Season member holds the season's
// ItemId, or a RoomInfo high or low price text naming the season in any of its languages. kExists
// keeps only values whose item still exists in the same catalog. A class the session does not
// define skips its query. A room found both ways is listed once, and the room names come back
// sorted.
std::vector<std::string> TSeasonsModel::RoomsPricing(int seasonId) const
{
    constexpr const char* kExists =
        " AND EXISTS (SELECT 1 FROM Items i WHERE i.CatalogCode = v.CatalogCode AND i.ItemId = v.ItemId)";
    TTolvexObjectContext& objects = RootObject->ObjectContext();
    std::set<int> rooms;
    if (const int priceClass = objects.GetClassId("RoomSeasonPrice"))
        if (TAbstractCClassDefinition* price = objects.GetClassDefinition(priceClass))
            rooms = ItemIdsOf(context_.Connection,
                              std::string("SELECT v.ItemId FROM CNumbers v WHERE v.CatalogCode = :CatalogCode AND "
                                          "v.ClassId = :ClassId AND v.MemberId = :MemberId AND v.NumberValue = :Season") +
                                  kExists,
                              {{"CatalogCode", context_.CatalogCode},
                               {"ClassId", priceClass},
                               {"MemberId", price->GetMemberId("Season")},
                               {"Season", seasonId}});
    // The season's names in every language, as the session holds them.
    std::set<std::string> names;
    std::vector<std::string> languages = context_.Data.GetLanguages();
    // The content language is searched too; the set collapses names that repeat across languages.
    languages.push_back(context_.LangCode);
    for (const std::string& lang : languages)
        if (const std::string name = NormalizedSpace(TItemNames::NameOf(context_.Objects, seasonId, lang)); !name.empty())
            names.insert(name);
    const int infoClass = objects.GetClassId("RoomInfo");
    TAbstractCClassDefinition* info = infoClass ? objects.GetClassDefinition(infoClass) : nullptr;
    if (info && !names.empty()) {
        const std::set<int> naming = ItemIdsOf(
            context_.Connection,
            std::string("SELECT v.ItemId, v.StringValue FROM CStrings v WHERE v.CatalogCode = :CatalogCode AND "
                        "v.ClassId = :ClassId AND v.MemberId IN (:High, :Low)") +
                kExists,
            {{"CatalogCode", context_.CatalogCode},
             {"ClassId", infoClass},
             {"High", info->GetMemberId("Price1Text")},
             {"Low", info->GetMemberId("Price2Text")}},
            [&names](const TAbstractRecordset& row) {
                // Blanks are normalized, but case must match.
                return names.count(NormalizedSpace(FieldText(row, "StringValue"))) > 0;
            });
        rooms.insert(naming.begin(), naming.end());
    }
    std::vector<std::string> roomNames;
    for (const int room : rooms)
        roomNames.push_back(context_.Data.GetItemName(room, context_.Connection, context_.LangCode));
    std::sort(roomNames.begin(), roomNames.end());
    return roomNames;
}

// The refusal names the rooms, for example "Room A", "Room B". Nothing is reloaded then, since
// nothing changed.
std::string TSeasonsModel::Delete(int itemId)
{
    const std::vector<std::string> rooms = RoomsPricing(itemId);
    if (!rooms.empty()) {
        std::string list;
        for (const std::string& room : rooms)
            list += (list.empty() ? "\"" : ", \"") + room + "\"";
        return Text("Cannot delete the season. Remove the season from price first.") + "\n" +
               TTranslation::OrEnglish(Translation).Format("The prices of these rooms use it: $1.", {list});
    }
    std::string error = items_.Delete(itemId);
    Load();
    return error;
}

bool TSeasonsModel::Overlap(const TDates& a, const TDates& b)
{
    // Both ends count as days of the season. A season ending 2027-09-15 and another starting
    // 2027-09-15 overlap.
    return std::tie(a.FromYear, a.FromMonth, a.FromDay) <= std::tie(b.ToYear, b.ToMonth, b.ToDay) &&
           std::tie(b.FromYear, b.FromMonth, b.FromDay) <= std::tie(a.ToYear, a.ToMonth, a.ToDay);
}

std::optional<TSeasonsModel::TDates> TSeasonsModel::ReadDates(int itemId) const
{
    TAbstractCObject* season = context_.Objects.GetObject(itemId, "ZOZSeason");
    if (!season)
        return std::nullopt;
    const std::string& lang = context_.LangCode;
    TDates dates;
    dates.FromDay = season->GetLangInteger("FromDay", lang, 0);
    dates.FromMonth = season->GetLangInteger("FromMonth", lang, 0);
    dates.FromYear = season->GetLangInteger("FromYear", lang, 0);
    dates.ToDay = season->GetLangInteger("ToDay", lang, 0);
    dates.ToMonth = season->GetLangInteger("ToMonth", lang, 0);
    dates.ToYear = season->GetLangInteger("ToYear", lang, 0);
    // A season missing either year counts as undated and is never reported as sharing days.
    if (dates.FromYear == 0 || dates.ToYear == 0)
        return std::nullopt;
    return dates;
}

std::string TSeasonsModel::Warning(const std::vector<std::string>& answer, int itemId) const
{
    // Names are compared trimmed and in ASCII lower case, so "high season " matches "High Season".
    const std::string name = ascii_text::Trim(ValueOfName(answer, "SeasonName"));
    const TDates dates = DatesOf(answer);
    const bool dated = dates.FromYear != 0 && dates.ToYear != 0;
    std::string sharesDays;
    std::string sharesName;
    // Every overlapping season is listed, but only the first one with the same name is named.
    for (const TRow& row : rows_) {
        if (row.ItemId == itemId)
            continue;
        const std::optional<TDates> other = ReadDates(row.ItemId);
        if (dated && other && Overlap(dates, *other))
            sharesDays += (sharesDays.empty() ? "\"" : ", \"") + row.Name + "\" (" + row.From + " - " + row.To + ")";
        if (sharesName.empty() && !name.empty() && ascii_text::LowerCase(ascii_text::Trim(row.Name)) == ascii_text::LowerCase(name))
            sharesName = row.Name;
    }
    const TTranslation& translation = TTranslation::OrEnglish(Translation);
    std::string warning;
    if (!sharesDays.empty())
        warning = translation.Format("The season \"$1\" shares days with $2. A night in two seasons has two prices.",
                                     {name, sharesDays});
    // When both warnings apply, they are joined into one text with a space.
    if (!sharesName.empty())
        warning += (warning.empty() ? "" : " ") +
                   translation.Format("Another season is named \"$1\": visitors cannot tell the two apart.", {sharesName});
    return warning;
}
