/*
 * Gives a catalog's locally numbered items consecutive global ids, counted from an id the caller
 * provides, all within one unit of work. For each local item, RenumberItem moves its value rows,
 * rewrites item references held in numbers, moves its Items row, and repoints children and links.
 * Afterwards, RewriteTexts replaces old ids inside the texts of unsynchronized items, and the home
 * page property follows its item. The old-to-new mapping built during the loop drives both later
 * steps, so they see only the items actually renumbered.
 */
#include "catalog/ItemRenumbering.h"

#include "storage/AbstractCatalog.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogQueriesRows.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/MemberTypes.h"
#include "storage/IdRanges.h"
#include "storage/TolvexObject.h"
#include "storage/UnitOfWorkScope.h"

#include <cstdint>
#include <limits>
#include <set>

using namespace catalog_sql;
using std::to_string;

namespace {

// Global ids lie this far above the start id the hosting service hands out.
constexpr std::int64_t kGlobalIdOffset = 100000000;

// The tables whose rows belong to one item.
const char* const kRenumberedTables[] = {"CStrings", "CText", "CBinary", "CNumbers"};
// Rows in these tables are moved only after the CNumbers references have been rewritten.
const char* const kLaterTables[] = {"CDates", "CObjectInstances"};

// The ids are inlined as integers, and only the catalog code is a bound parameter, so each Exec
// call must supply it.
std::string SetItemId(const std::string& table, int oldId, int newId)
{
    return "UPDATE " + table + " SET ItemId = " + to_string(newId) +
           " WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(oldId);
}

// No range check is made: callers pass only positions inside the text.
bool IsDigitAt(const std::string& text, std::size_t position)
{
    return ascii_text::IsAsciiDigit(text[position]);
}

// One CText row of an unpublished item.
struct TTextRow {
    // Holds the full key of the row, so the rewritten text can be written back to exactly this row
    // and no other.
    int itemId = 0;
    int classId = 0;
    int instanceId = 0;
    int memberId = 0;
    std::string langCode;
    int indexId = 0;
    std::string text;
};

}  // namespace

void TItemRenumbering::RenumberNewItems(int startId, TAbstractDBConnection& connection, const TProgress& progress,
                                        const bool& cancel)
{
    const std::string code = catalog_.GetCatalogCode();
    TUnitOfWorkScope unit(connection);
    unit.Enter("Items");
    std::vector<int> localIds;
    // Local ids lie strictly between kLocalIdOffset and kLocalItemIdLimit. The query asks for no
    // order, so new ids are handed out in whatever order the database returns.
    for (const TVariant& id : Column(connection,
                                     "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId > " +
                                         to_string(kLocalIdOffset) + " AND ItemId < " + to_string(kLocalItemIdLimit),
                                     code, "ItemId"))
        localIds.push_back(IntOf(id));

    // Example: startId 5 with three local items gives 100000005, 100000006 and 100000007. The
    // 64-bit sum lets the check below catch an id past the int range before any row changes.
    const std::int64_t firstNewId = std::int64_t{startId} + kGlobalIdOffset;
    const std::int64_t lastNewId = firstNewId + static_cast<std::int64_t>(localIds.size()) - 1;
    if (startId < 0 || lastNewId > std::numeric_limits<int>::max())
        throw ECriticalTolvexException("The global ids from " + to_string(startId) + " cannot number " +
                                       to_string(localIds.size()) + " items");

    TMapping mapping;
    int newId = static_cast<int>(firstNewId);
    for (int oldId : localIds) {
        // Cancelling stops before the next item. Items already renumbered keep their new ids,
        // their texts are still rewritten, and the work is committed.
        if (cancel)
            break;
        mapping.emplace_back(oldId, newId);
        // Progress is reported before the item's rows change.
        if (progress)
            progress(oldId, pkItemRenumbered);
        RenumberItem(oldId, newId, connection);
        ++newId;
    }
    if (!mapping.empty()) {
        RewriteTexts(mapping, connection, progress);
        RenumberHomePageProperty(mapping, connection);
    }
    // Local items that were not renumbered still hold their ids: the
    // sequence must not hand them out again.
    if (mapping.size() == localIds.size())
        Exec(connection,
             "UPDATE LocalSequences SET LastId = 0 WHERE CatalogCode = :CatalogCode AND SequenceName = :SequenceName",
             code, {{"SequenceName", kItemsSequence}});
    // Reached whether or not the loop was cancelled.
    unit.Commit();
}

// The home page property (708) holds an item id as text: a renumbered home
// page must stay the home page.
void TItemRenumbering::RenumberHomePageProperty(const TMapping& mapping, TAbstractDBConnection& connection)
{
    // The property text is compared with each old id as decimal text. Only the first match is
    // rewritten, and the UPDATE also requires the stored value to still equal it.
    const std::string homePage = catalog_.GetCatalogProperty(kPropertyHomePage, connection);
    for (const auto& [oldId, newId] : mapping) {
        if (homePage != to_string(oldId))
            continue;
        Exec(connection,
             "UPDATE CStrings SET StringValue = :NewId WHERE CatalogCode = :CatalogCode AND ItemId = " +
                 to_string(kPropertyHomePage) + " AND ClassId = " + to_string(kPropertyClassId) +
                 " AND MemberId = 1 AND StringValue = :OldId",
             catalog_.GetCatalogCode(), {{"NewId", to_string(newId)}, {"OldId", homePage}});
        return;
    }
}

void TItemRenumbering::RenumberItem(int oldId, int newId, TAbstractDBConnection& connection)
{
    const std::string code = catalog_.GetCatalogCode();
    // Moves the item's own value rows to the new id.
    for (const char* table : kRenumberedTables)
        Exec(connection, SetItemId(table, oldId, newId), code);
    // Rewrites references across the whole catalog: any number member of the three item-id member
    // types that holds the old id now holds the new one.
    Exec(connection,
         "UPDATE CNumbers SET NumberValue = " + to_string(newId) +
             " WHERE CatalogCode = :CatalogCode AND (MemberType = " + to_string(kItemIdMemberType) +
             " OR MemberType = " + to_string(kImageItemIdMemberType) + " OR MemberType = " +
             to_string(kNestedItemIdMemberType) + ") AND NumberValue = " + to_string(oldId),
         code);
    for (const char* table : kLaterTables)
        Exec(connection, SetItemId(table, oldId, newId), code);
    // Moves the Items row itself, then every ParentItemId and LinkedItemId that points at the old
    // id.
    Exec(connection, SetItemId("Items", oldId, newId), code);
    for (const char* column : {"ParentItemId", "LinkedItemId"})
        Exec(connection,
             "UPDATE Items SET " + std::string(column) + " = " + to_string(newId) +
                 " WHERE CatalogCode = :CatalogCode AND " + column + " = " + to_string(oldId),
             code);
}

void TItemRenumbering::RewriteTexts(const TMapping& mapping, TAbstractDBConnection& connection,
                                    const TProgress& progress)
{
    const std::string code = catalog_.GetCatalogCode();
    std::vector<TTextRow> rows;
    // Only texts of items that are not yet synchronized are read; texts of synchronized items keep
    // any old ids they hold.
    for (const std::vector<TVariant>& row : catalog_queries::Rows(
             connection,
             "SELECT * FROM CText a WHERE a.CatalogCode = :CatalogCode AND a.ItemId IN (SELECT b.ItemId FROM Items b "
             "WHERE b.CatalogCode = a.CatalogCode AND b.IsSynchronized = 0)",
             code, {"ItemId", "ClassId", "InstanceId", "MemberId", "LangCode", "IndexId", "TextValue"}))
        rows.push_back({IntOf(row[0]), IntOf(row[1]), IntOf(row[2]), IntOf(row[3]), TextOf(row[4]), IntOf(row[5]),
                        TextOf(row[6])});

    // Each changed row is written back on its own key, so that no other
    // value of its object is touched.
    std::set<int> changedItems;
    for (const TTextRow& row : rows) {
        bool changed = false;
        const std::string text = RewriteIds(row.text, mapping, changed);
        if (!changed)
            continue;
        Exec(connection,
             "UPDATE CText SET TextValue = :TextValue WHERE CatalogCode = :CatalogCode AND ItemId = " +
                 to_string(row.itemId) + " AND ClassId = " + to_string(row.classId) +
                 " AND InstanceId = " + to_string(row.instanceId) + " AND MemberId = " + to_string(row.memberId) +
                 " AND LangCode = :LangCode AND IndexId = " + to_string(row.indexId),
             code, {{"TextValue", text}, {"LangCode", row.langCode}});
        changedItems.insert(row.itemId);
        if (progress)
            progress(row.itemId, pkTextRewritten);
    }
    // Each item is marked changed once, however many of its rows changed.
    for (int itemId : changedItems)
        TTolvexObject::MarkItemChanged(connection, code, itemId, itemId);
}

std::string TItemRenumbering::RewriteIds(const std::string& text, const TMapping& mapping, bool& changed)
{
    changed = false;
    std::string result = text;
    // Pairs are applied in mapping order, each to the text as rewritten so far.
    for (const auto& [oldId, newId] : mapping) {
        const std::string oldText = to_string(oldId);
        const std::string newText = to_string(newId);
        std::size_t found = result.find(oldText);
        while (found != std::string::npos) {
            const std::size_t after = found + oldText.size();
            // An occurrence needs a non-digit on both sides, so an id at the very start or end of
            // the text is never replaced. Example, mapping 12 to 100000005: "[12]" becomes
            // "[100000005]", while "[312]" and "12]" stay as they are.
            const bool standsAlone =
                found > 0 && after < result.size() && !IsDigitAt(result, found - 1) && !IsDigitAt(result, after);
            if (standsAlone) {
                result.replace(found, oldText.size(), newText);
                changed = true;
                // The search resumes after the inserted text, so the new id is not scanned again
                // for this old id.
                found = result.find(oldText, found + newText.size());
            } else {
                // An occurrence left alone is passed by one character only: the
                // next one may begin inside it.
                found = result.find(oldText, found + 1);
            }
        }
    }
    return result;
}
