// Item names with their fall-backs, one item or many at once.
#include "catalog/CatalogQueries.h"

#include "common/IdList.h"
#include "storage/AbstractCatalog.h"
#include "catalog/CatalogQueriesRows.h"
#include "common/CommonFunctions.h"
#include "common/AsciiText.h"
#include "storage/CatalogTables.h"

#include <algorithm>
#include <map>
#include <unordered_set>

using namespace catalog_sql;
using catalog_queries::Rows;
using std::to_string;

namespace {

// Ids per statement when names are read in one language: short IN lists.
constexpr std::size_t kNamesBatchSize = 32;

// Builds the shared FROM/WHERE tail for an item's name rows (class 1, member 1). Callers append
// their own language condition. The item id is written into the text as a number, while the
// catalog code stays a bound parameter.
std::string NameRowsOf(int itemId)
{
    return " FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId) +
           " AND ClassId = 1 AND MemberId = 1";
}

}  // namespace

std::string TCatalogQueries::OwnName(int itemId, const std::string& langCode, const std::string& catalogCode,
                                     TAbstractDBConnection& connection)
{
    // MAX merges the rows of the requested language and of the all-language code into one value,
    // so when both exist the greater text wins, not the requested language.
    std::string name = TCommonFunctions::VariantToString(
        FirstField(connection,
                   "SELECT MAX( StringValue ) AS StringValue" + NameRowsOf(itemId) +
                       " AND (LangCode = :LangCode OR LangCode = :AllLangCode)",
                   catalogCode, "StringValue", {{"LangCode", langCode}, {"AllLangCode", kNoLanguageCode}}));
    const std::string defaultLang = catalog_.GetDefaultLangCode();
    // The default-language read is skipped when the requested language already is the default
    // (compared with ascii_text::SameText), because it would repeat the first query.
    if (name.empty() && !ascii_text::SameText(langCode, defaultLang))
        name = TCommonFunctions::VariantToString(FirstField(
            connection, "SELECT StringValue" + NameRowsOf(itemId) + " AND LangCode = :LangCode", catalogCode, "StringValue",
            {{"LangCode", defaultLang}}));
    return name;
}

std::string TCatalogQueries::GetItemName(int itemId, TAbstractDBConnection& connection, const std::string& langCode)
{
    return ItemNameIn(itemId, LangOr(langCode), Code(), connection);
}

std::string TCatalogQueries::ItemNameIn(int itemId, const std::string& lang, const std::string& catalogCode,
                                        TAbstractDBConnection& connection)
{
    // A placement without a name of its own shows its data item's name. The
    // links are followed each once: a damaged catalog may link in a circle.
    std::unordered_set<int> seen;
    // The seen set ends the walk on an id met before. With 5 linked to 9 and 9 linked to 5, both
    // unnamed, the loop reads 5 and then 9, stops on 5 and returns the empty text.
    for (int id = itemId; id != 0 && seen.insert(id).second;) {
        std::string name = OwnName(id, lang, catalogCode, connection);
        if (!name.empty())
            return name;
        // Moves to the item this one is a placement of; a LinkedItemId of 0, or a missing row read
        // as 0, ends the loop.
        id = IntOf(FirstField(connection,
                              "SELECT LinkedItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                  to_string(id),
                              catalogCode, "LinkedItemId"));
    }
    return {};
}

void TCatalogQueries::GetItemNames(const std::vector<int>& ids, std::vector<std::string>& names,
                                   TAbstractDBConnection& connection, const std::string& langCode)
{
    names.clear();
    std::vector<int> wanted;
    std::unordered_set<int> seen;  // a library of 20,000 pictures: no search of the list for each
    // Ids of 0 and repeated ids are dropped before the query, so each item is in the IN list once
    // and gets at most one line, at the place of its first occurrence.
    for (int id : ids)
        if (id != 0 && seen.insert(id).second)
            wanted.push_back(id);
    if (wanted.empty())
        return;
    const std::string lang = LangOr(langCode);
    const std::string defaultLang = catalog_.GetDefaultLangCode();
    struct TChosen {
        std::string value;
        std::string lang;
    };
    std::map<int, TChosen> chosen;
    // One statement returns the name rows of every wanted item in all languages; the choice of
    // language is then made in memory, per item.
    for (const std::vector<TVariant>& row :
         Rows(connection,
              "SELECT * FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId IN (" + SqlIdList(wanted) +
                  ") AND ClassId = 1 AND MemberId = 1",
              Code(), {"ItemId", "LangCode", "StringValue"})) {
        const TChosen candidate{TextOf(row[2]), TextOf(row[1])};
        auto [entry, added] = chosen.try_emplace(IntOf(row[0]), candidate);
        if (added)
            continue;
        // The requested language wins over the default language, which wins
        // over any other row (the first one read).
        TChosen& current = entry->second;
        // With DE requested and EN the default, rows read FR, EN, DE become FR, then EN (default
        // beats other), then DE. Rows DE, EN keep DE. An empty chosen value is replaced by any
        // later row.
        if (current.value.empty() || ascii_text::SameText(candidate.lang, lang))
            current = candidate;
        else if (!ascii_text::SameText(current.lang, lang) && ascii_text::SameText(candidate.lang, defaultLang))
            current = candidate;
    }
    // Output follows the order of the deduplicated ids; an item with no name row at all gets no
    // line.
    for (int id : wanted)
        if (const auto found = chosen.find(id); found != chosen.end())
            names.push_back(to_string(id) + "=" + found->second.value);
}

std::map<int, std::string> TCatalogQueries::GetItemNamesById(const std::vector<int>& ids,
                                                             TAbstractDBConnection& connection,
                                                             const std::string& langCode)
{
    std::vector<std::string> lines;
    GetItemNames(ids, lines, connection, langCode);
    std::map<int, std::string> names;
    for (const std::string& line : lines) {
        // The id is cut at the first '=', so a name that itself contains '=' stays whole in the
        // value.
        const std::size_t equals = line.find('=');
        names.emplace(std::atoi(line.substr(0, equals).c_str()), line.substr(equals + 1));
    }
    return names;
}

void TCatalogQueries::GetItemNamesInLanguage(const std::vector<int>& ids, std::vector<std::string>& names,
                                             TAbstractDBConnection& connection, const std::string& langCode,
                                             const std::string& catalogCode)
{
    names.clear();
    // One slot per entry of Ids, repeats included, so the output has exactly ids.size() lines even
    // for ids that return no row.
    std::vector<std::string> values(ids.size());
    // Each id maps to every index it occupies, so one returned row fills all repeats of that id.
    std::map<int, std::vector<std::size_t>> positions;
    for (std::size_t i = 0; i < ids.size(); ++i)
        positions[ids[i]].push_back(i);
    // For example, 70 ids are read in three statements: entries 0–31, 32–63 and 64–69.
    for (std::size_t start = 0; start < ids.size(); start += kNamesBatchSize) {
        const std::size_t end = std::min(ids.size(), start + kNamesBatchSize);
        std::vector<int> batch;
        // Ids of 0 or below are never queried; their lines keep an empty name.
        for (std::size_t i = start; i < end; ++i)
            if (ids[i] > 0)
                batch.push_back(ids[i]);
        if (batch.empty())
            continue;
        // The ORDER BY does not shape the result, because each value is written back by position
        // rather than appended.
        for (const std::vector<TVariant>& row :
             Rows(connection,
                  "SELECT * FROM (SELECT *,(SELECT StringValue FROM CStrings AS c WHERE c.CatalogCode = "
                  "a.CatalogCode AND c.ItemId = a.ItemId AND c.ClassId = 1 AND c.MemberId = 1 AND c.LangCode = "
                  ":LangCode) AS NodeName FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ItemId IN (" +
                      SqlIdList(batch) + ")) ORDER BY OrderNum, NodeName",
                  CodeOr(catalogCode), {"ItemId", "NodeName"}, {{"LangCode", langCode}})) {
            for (std::size_t i : positions[IntOf(row[0])])
                values[i] = TextOf(row[1]);
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i)
        names.push_back(to_string(ids[i]) + "=" + values[i]);
}
