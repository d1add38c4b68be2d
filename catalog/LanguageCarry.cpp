#include "catalog/LanguageCarry.h"

#include "catalog/CatalogItemsSql.h"
#include "common/AsciiText.h"
#include "storage/CatalogTables.h"

#include <set>
#include <string>

namespace language_carry {

int CarryValues(TAbstractDBConnection& connection, const std::string& catalogCode, const std::string& from,
                const std::string& to)
{
    const std::string oldLang = NormalLangCode(ascii_text::Trim(from));
    const std::string newLang = NormalLangCode(ascii_text::Trim(to));
    if (oldLang.empty() || newLang.empty() || oldLang == newLang || oldLang == kNoLanguageCode ||
        newLang == kNoLanguageCode)
        return 0;
    // The values to move are first marked under a code no language has, so
    // that a member's values moved already do not count as the new
    // language's own for its further values (a list of several values
    // moves whole or not at all).
    const std::string mark = "~" + newLang;
    const catalog_sql::TParams params{{"From", oldLang}, {"To", newLang}, {"Mark", mark}};
    int moved = 0;
    std::set<long long> items;
    for (const char* valueTable : kObjectTables) {
        const std::string table = valueTable;
        if (table == "CObjectInstances")
            continue;  // instances belong to no language
        catalog_sql::Exec(connection,
                          "UPDATE " + table + " SET LangCode = :Mark WHERE CatalogCode = :CatalogCode AND "
                          "LangCode = :From AND NOT EXISTS (SELECT 1 FROM " + table + " AS n WHERE "
                          "n.CatalogCode = " + table + ".CatalogCode AND n.ItemId = " + table + ".ItemId AND "
                          "n.ClassId = " + table + ".ClassId AND n.InstanceId = " + table + ".InstanceId AND "
                          "n.MemberId = " + table + ".MemberId AND n.LangCode = :To)",
                          catalogCode, params);
        for (const TVariant& item : catalog_sql::Column(connection,
                                                         "SELECT ItemId FROM " + table +
                                                             " WHERE CatalogCode = :CatalogCode AND LangCode = :Mark",
                                                         catalogCode, "ItemId", params)) {
            items.insert(catalog_sql::IntOf(item));
            ++moved;
        }
        catalog_sql::Exec(connection,
                          "UPDATE " + table + " SET LangCode = :To WHERE CatalogCode = :CatalogCode AND "
                          "LangCode = :Mark",
                          catalogCode, params);
    }
    // What the items show changed: they are published and sent again.
    for (const long long item : items)
        catalog_sql::Exec(connection,
                          "UPDATE Items SET IsSynchronized = 0, DateModified = :Now WHERE CatalogCode = :CatalogCode "
                          "AND (ItemId = " + std::to_string(item) + " OR LinkedItemId = " + std::to_string(item) + ")",
                          catalogCode, {{"Now", catalog_sql::Now()}});
    return moved;
}

}  // namespace language_carry
