// Deleting items and object instances, and what refers to an item.
//
// An item is deleted with its link copies (the rows whose ItemId or
// LinkedItemId is the item's id), their objects and values; "the children"
// of an item are the rows below those rows that are not among them. A
// delete never leaves children behind without their parent: it is refused,
// or the children's subtree goes with it. Every delete is one unit of work.
#include "catalog/Catalog.h"

#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogQueriesRows.h"
#include "common/AsciiText.h"
#include "common/CommonGui.h"
#include "common/IdList.h"
#include "common/MemberTypes.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/QueryGuard.h"
#include "storage/SqlIdentifier.h"
#include "storage/UnitOfWorkScope.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>
#include <unordered_set>

using namespace catalog_sql;
using std::to_string;

namespace {

// Member types whose number values are item ids.
constexpr int kItemReferenceTypes[] = {kItemIdMemberType, kNestedItemIdMemberType};

// The rows that deleting ItemId removes: the item and its link copies.
std::string RemovedRows(const std::string& alias, int itemId)
{
    return "(" + alias + ".ItemId = " + to_string(itemId) + " OR " + alias + ".LinkedItemId = " +
           to_string(itemId) + ")";
}

// Items of table alias "a" that are children of the rows removed with ItemId.
std::string ChildrenCondition(int itemId)
{
    return "a.CatalogCode = :CatalogCode AND a.ParentItemId IN (SELECT b.ItemId FROM Items AS b WHERE "
           "b.CatalogCode = :CatalogCode AND " + RemovedRows("b", itemId) + ") AND NOT " + RemovedRows("a", itemId);
}

int CountOf(TAbstractDBConnection& connection, const std::string& sql, const std::string& catalogCode,
            const std::string& field)
{
    return IntOf(FirstField(connection, sql, catalogCode, field));
}

// The ids of the Items rows that deleting ItemId removes (the item's own row
// and its link copies'), each part read over its index.
std::vector<int> RemovedItemIds(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    std::vector<int> ids;
    for (const TVariant& id :
         Column(connection,
                "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId) +
                    " UNION SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND LinkedItemId = " +
                    to_string(itemId),
                catalogCode, "ItemId"))
        ids.push_back(IntOf(id));
    return ids;
}

bool NamesTheFile(const std::string& lowerText, const std::string& lowerName)
{
    for (const char* attribute : {"href=", "src="})
        for (const char* quote : {"", "\""})
            if (lowerText.find(attribute + std::string(quote) + lowerName + ".") != std::string::npos)
                return true;
    return false;
}

// The items whose texts link to the item by one of its file names (the ids
// of the item and its link copies, and their alternative file names); the
// first alone with FirstOnly.
std::vector<int> ItemsLinkingInTexts(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                                     bool firstOnly)
{
    std::set<std::string> names;
    for (const int id : RemovedItemIds(itemId, catalogCode, connection)) {
        names.insert(to_string(id));
        for (const TVariant& alt : Column(connection,
                                          "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND "
                                          "ItemId = " + to_string(id) + " AND ClassId = 1 AND MemberId = 2",
                                          catalogCode, "StringValue"))
            if (!TextOf(alt).empty())
                names.insert(ascii_text::LowerCase(TextOf(alt)));
    }
    std::vector<int> linking;
    for (const std::string& name : names) {
        TQueryGuard query(connection);
        query->SetSQL(std::string("SELECT ItemId, TextValue FROM CText WHERE CatalogCode = :CatalogCode AND "
                                  "TextValue LIKE :SearchValue") + kLikeEscapeClause + " ORDER BY ItemId");
        query->SetParam("CatalogCode", catalogCode);
        query->SetParam("SearchValue", "%" + LikeLiteral(name + ".") + "%");
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
            const int holder = IntOf(rows.Field("ItemId"));
            if (std::find(linking.begin(), linking.end(), holder) != linking.end() ||
                !NamesTheFile(ascii_text::LowerCase(TextOf(rows.Field("TextValue"))), name))
                continue;
            linking.push_back(holder);
            if (firstOnly)
                return linking;
        }
    }
    return linking;
}

// The names of the pages, quoted, the first ten of them (Name gives a
// page's name in the open catalog's language, empty when it has none).
std::string LinkingPagesText(const std::vector<int>& pages, const std::function<std::string(int)>& nameOf,
                             const std::string& more, const std::string& catalogCode,
                             TAbstractDBConnection& connection)
{
    constexpr std::size_t kMostNamed = 10;
    std::string list;
    const auto anyName = [&](int id) {
        std::string name = nameOf(id);
        if (name.empty())
            name = TextOf(FirstField(connection,
                                     "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                         to_string(id) + " AND ClassId = 1 AND MemberId = 1 ORDER BY LangCode",
                                     catalogCode, "StringValue"));
        return name;
    };
    for (std::size_t i = 0; i < pages.size() && i < kMostNamed; ++i) {
        // A text kept by a part of a page without a name of its own is named
        // by the nearest item above it that has one, as the user knows it.
        std::string name;
        for (int id = pages[i], step = 0; id >= 100 && name.empty() && step < 20; ++step) {  // roots are no pages
            name = anyName(id);
            if (name.empty())
                id = IntOf(FirstField(connection,
                                      "SELECT ParentItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                          to_string(id),
                                      catalogCode, "ParentItemId"));
        }
        if (name.empty())
            name = to_string(pages[i]);
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    if (pages.size() > kMostNamed)
        list += " " + more;
    return list;
}

}  // namespace

bool TCatalog::DeleteItem(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                          bool checkReferences, bool writeTombstones, TDeleteChildren children)
{
    if (itemId == 0)
        return true;
    if (!MayDelete(itemId, catalogCode, connection, checkReferences, children))
        return false;
    const std::vector<int> ids = ItemsToDelete(itemId, catalogCode, connection, children);
    TUnitOfWorkScope unit(connection);
    unit.Enter("Items");
    for (int id : ids)
        DeleteItemRows(id, catalogCode, connection, writeTombstones);
    unit.Commit();
    return true;
}

bool TCatalog::MayDelete(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                         bool checkReferences, TDeleteChildren children)
{
    const bool cascade = children == TDeleteChildren::Cascade;
    if (checkReferences) {
        // Children that go with the item do not hold it back.
        std::uint8_t references =
            GetItemReferences(itemId, cascade ? kRefMemberValue | kRefLinkCopies | kRefPageText : 0, catalogCode,
                              connection);
        if (references == kRefPageText) {
            // The question names the pages whose links would lead nowhere.
            const std::vector<int> linking = ItemsLinkingInTexts(itemId, catalogCode, connection, false);
            const std::string pages = LinkingPagesText(
                linking,
                [&](int page) {
                    std::vector<std::string> names;
                    GetItemNamesList({page}, names, catalogCode, connection, false, false);
                    return names.empty() ? std::string() : names.front();
                },
                linking.size() > 10 ? Format("and $1 more", to_string(linking.size() - 10)) : std::string(),
                catalogCode, connection);
            if (services_.Gui.AskQuestion(Translate("There are hyperlinks to the item. Do you want to delete it anyway?") +
                                          "\n\n" + Format("Pages that link to it: $1", pages)) != mrYes)
                return false;
            references = 0;
        }
        if (references != 0)
            return false;
        if (!cascade)
            return true;  // the test found no children
    }
    return cascade || GetItemReferences(itemId, kRefChildren, catalogCode, connection) == 0;
}

std::vector<int> TCatalog::ItemsToDelete(int itemId, const std::string& catalogCode,
                                         TAbstractDBConnection& connection, TDeleteChildren children)
{
    std::vector<int> ids{itemId};
    if (children != TDeleteChildren::Cascade)
        return ids;
    // Breadth first, one level at a time: the children of a level's items
    // (the rows below each item and below its link copies, the item's own
    // link copies not among them) are read in a few statements over the
    // ParentItemId index, whatever the size of the catalog. Each item is
    // taken once, so a damaged tree's loop ends the walk; tree roots never
    // go with a subtree (not even below a root that is deleted itself).
    std::unordered_set<int> seen{itemId};
    std::vector<int> level{itemId};
    while (!level.empty()) {
        std::unordered_map<int, std::vector<int>> childrenOf;
        for (std::size_t first = 0; first < level.size(); first += kIdsPerStatement) {
            const std::string list = SqlIdList(level, first, kIdsPerStatement);
            // Owner: the walked item whose row (or link copy) is the parent.
            const std::string sql =
                "SELECT b.Owner, a.ItemId, a.LinkedItemId FROM (SELECT ItemId AS Row, ItemId AS Owner FROM Items "
                "WHERE CatalogCode = :CatalogCode AND ItemId IN (" + list + ") UNION SELECT ItemId, LinkedItemId "
                "FROM Items WHERE CatalogCode = :CatalogCode AND LinkedItemId IN (" + list + ")) AS b JOIN Items "
                "AS a ON a.CatalogCode = :CatalogCode AND a.ParentItemId = b.Row ORDER BY b.Owner, a.ItemId";
            for (const std::vector<TVariant>& row :
                 catalog_queries::Rows(connection, sql, catalogCode, {"Owner", "ItemId", "LinkedItemId"})) {
                const int owner = IntOf(row[0]);
                const int child = IntOf(row[1]);
                if (child == owner || IntOf(row[2]) == owner || IsRootItemId(child))
                    continue;
                childrenOf[owner].push_back(child);
            }
        }
        std::vector<int> next;
        for (int id : level)
            for (int child : childrenOf[id])
                if (seen.insert(child).second) {
                    ids.push_back(child);
                    next.push_back(child);
                }
        level = std::move(next);
    }
    return ids;
}

void TCatalog::DeleteItemRows(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                              bool writeTombstones)
{
    // The rows removed (the item's and its link copies') are found first,
    // each over an index, and their values are then deleted by their ids: a
    // condition "ItemId = x OR ItemId IN (the link copies)" makes SQLite walk
    // the catalog's whole part of every value table. The item's values go
    // even when its own row is missing.
    const std::vector<int> removed = RemovedItemIds(itemId, catalogCode, connection);
    std::vector<int> owners = removed;
    if (std::find(owners.begin(), owners.end(), itemId) == owners.end())
        owners.push_back(itemId);
    for (std::size_t first = 0; first < owners.size(); first += kIdsPerStatement) {
        const std::string list = SqlIdList(owners, first, kIdsPerStatement);
        for (const char* table : kObjectTables)
            Exec(connection,
                 std::string("DELETE FROM ") + table + " WHERE CatalogCode = :CatalogCode AND ItemId IN (" + list + ")",
                 catalogCode);
    }
    for (std::size_t first = 0; first < removed.size(); first += kIdsPerStatement)
        Exec(connection,
             "DELETE FROM Items WHERE CatalogCode = :CatalogCode AND ItemId IN (" +
                 SqlIdList(removed, first, kIdsPerStatement) + ")",
             catalogCode);
    if (!writeTombstones)
        return;
    for (const int id : removed) {
        if (IsLocalItemId(id))
            continue;  // never published: the hosting service does not know it
        Exec(connection, "DELETE FROM DeletedItems WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(id),
             catalogCode);
        Exec(connection,
             "INSERT INTO DeletedItems( CatalogCode, ItemId, DateModified ) VALUES( :CatalogCode, " +
                 to_string(id) + ", :DateModified )",
             catalogCode, {{"DateModified", Now()}});
    }
}

void TCatalog::DeleteObjectInstance(int itemId, int instanceId, const std::string& catalogCode,
                                    TAbstractDBConnection& connection)
{
    if (itemId == 0 || instanceId == 0)
        return;
    TUnitOfWorkScope unit(connection);
    unit.Enter("CObjectInstances");
    for (const char* table : kObjectTables)
        Exec(connection,
             std::string("DELETE FROM ") + table + " WHERE CatalogCode = :CatalogCode AND (ItemId = " +
                 to_string(itemId) + " AND InstanceId = " + to_string(instanceId) + ")",
             catalogCode);
    unit.Commit();
}

std::uint8_t TCatalog::GetItemReferences(int itemId, std::uint8_t checks, const std::string& catalogCode,
                                         TAbstractDBConnection& connection)
{
    std::uint8_t result = 0;
    const bool all = checks == 0;
    if ((all || (checks & kRefChildren)) &&
        CountOf(connection, "SELECT COUNT(*) AS ChildsCount FROM Items AS a WHERE " + ChildrenCondition(itemId),
                catalogCode, "ChildsCount") > 0)
        result |= kRefChildren;
    if (((all && result == 0) || (checks & kRefMemberValue)) &&
        CountOf(connection,
                "SELECT COUNT(*) AS LinkedCount FROM CNumbers WHERE CatalogCode = :CatalogCode AND NumberValue = " +
                    to_string(itemId) + " AND (MemberType = " + to_string(kItemReferenceTypes[0]) +
                    " OR MemberType = " + to_string(kItemReferenceTypes[1]) + ")",
                catalogCode, "LinkedCount") > 0)
        result |= kRefMemberValue;
    if (((all && result == 0) || (checks & kRefLinkCopies)) &&
        CountOf(connection,
                "SELECT COUNT(*) AS LinksCount FROM Items WHERE CatalogCode = :CatalogCode AND LinkedItemId = " +
                    to_string(itemId) + " AND LinkedItemId <> ItemId",
                catalogCode, "LinksCount") > 0)
        result |= kRefLinkCopies;
    if ((all || (checks & kRefPageText)) && IsNamedInPageTexts(itemId, catalogCode, connection))
        result |= kRefPageText;
    return result;
}

std::vector<int> TCatalog::ItemsReferringTo(int itemId, const std::string& catalogCode,
                                            TAbstractDBConnection& connection)
{
    std::vector<int> items;
    for (const TVariant& id :
         Column(connection,
                "SELECT DISTINCT ItemId FROM CNumbers WHERE CatalogCode = :CatalogCode AND NumberValue = " +
                    to_string(itemId) + " AND (MemberType = " + to_string(kItemReferenceTypes[0]) +
                    " OR MemberType = " + to_string(kItemReferenceTypes[1]) + ") ORDER BY ItemId",
                catalogCode, "ItemId"))
        items.push_back(IntOf(id));
    return items;
}

// Whether a page text links to the item by one of its file names: the ids of
// the item and its link copies, and their alternative file names.
bool TCatalog::IsNamedInPageTexts(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    return !ItemsLinkingInTexts(itemId, catalogCode, connection, true).empty();
}
