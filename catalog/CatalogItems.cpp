// The catalog object's item lookups: single statements that read at most
// what they answer.
#include "catalog/Catalog.h"

#include "catalog/CatalogItemsSql.h"
#include "catalog/TolvexCatalog.h"
#include "common/AsciiText.h"
#include "common/WellKnownIds.h"

using namespace catalog_sql;
using std::to_string;

namespace {

// The alternative file name: string member 2 of the names class.
constexpr int kAltFileNameMemberId = 2;
// The address an item was imported from: string member 1 of class 7.
constexpr int kSourceClassId = 7;

// Builds the query for one item row of the catalog bound to :CatalogCode, with the id written into
// the SQL text: columns "ParentItemId" and itemId 42 give "SELECT ParentItemId FROM Items WHERE
// CatalogCode = :CatalogCode AND ItemId = 42".
std::string ItemRow(const std::string& columns, int itemId)
{
    return "SELECT " + columns + " FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId);
}

// A name counts as blank when trimming leaves nothing, so "   " is treated like "" and the
// alternative-name lookups below answer 0 or false without running a query.
bool IsBlank(const std::string& text)
{
    return ascii_text::Trim(text).empty();
}

}  // namespace

// Picks the catalog a lookup reads. A code that is given wins. An empty code falls back to the
// open catalog's code, and with no open catalog the result is empty, which the callers below
// answer with 0.
std::string TCatalog::CodeOrOpenCatalog(const std::string& catalogCode)
{
    if (!catalogCode.empty())
        return catalogCode;
    TTolvexCatalog* open = GetOpenCatalog();
    return open ? open->GetCatalogCode() : std::string();
}

// Item id 0 is answered false without a query. Any other id is true when the catalog has a row for
// it.
bool TCatalog::ItemExists(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    return itemId != 0 && HasRow(connection, ItemRow("ItemId", itemId), catalogCode);
}

// Follows the same rule as ItemExists, but against CObjectInstances and with the class id also
// required to match, so an item whose instances have another class answers false.
bool TCatalog::ObjectInstanceExists(int itemId, int classId, const std::string& catalogCode,
                                    TAbstractDBConnection& connection)
{
    return itemId != 0 &&
           HasRow(connection,
                  "SELECT ItemId FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                      to_string(itemId) + " AND ClassID = " + to_string(classId),
                  catalogCode);
}

int TCatalog::GetLinkedItemId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    const std::string code = CodeOrOpenCatalog(catalogCode);
    // A zero id or an unresolved catalog returns 0 at once, so no statement runs with an empty
    // :CatalogCode.
    if (itemId == 0 || code.empty())
        return 0;
    // Asked for every page a publishing run generates: the id is bound.
    return IntOf(FirstField(connection,
                            "SELECT LinkedItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId",
                            code, "LinkedItemId", {{"ItemId", itemId}}));
}

// Resolves the catalog as GetLinkedItemId does, but writes the id into the SQL through ItemRow
// instead of binding it.
int TCatalog::GetParentItemId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    const std::string code = CodeOrOpenCatalog(catalogCode);
    if (itemId == 0 || code.empty())
        return 0;
    return IntOf(FirstField(connection, ItemRow("ParentItemId", itemId), code, "ParentItemId"));
}

// Finds a visible copy linked to the item. LinkedItemId <> ItemId leaves out the original itself,
// and a NULL NotVisible counts as visible. The statement has no ORDER BY, so when there are
// several copies the database picks which one is read.
int TCatalog::FindVisibleLinkCopy(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    const std::string code = CodeOrOpenCatalog(catalogCode);
    if (itemId == 0 || code.empty())
        return 0;
    return IntOf(FirstField(connection,
                            "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND LinkedItemId = " +
                                to_string(itemId) +
                                " AND LinkedItemId <> ItemId AND (NotVisible = 0 OR NotVisible IS NULL)",
                            code, "ItemId"));
}

// Returns the lowest id of the given type, since rows are sorted by ItemId and only the first
// row's ItemId is read, even though every column is selected.
int TCatalog::FindFirstItemOfType(int itemType, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    const std::string code = CodeOrOpenCatalog(catalogCode);
    if (code.empty())
        return 0;
    return IntOf(FirstField(connection,
                            "SELECT * FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = " +
                                to_string(itemType) + " ORDER BY ItemId",
                            code, "ItemId"));
}

// Unlike the lookups above, type 0 returns 0 here and the catalog code is used as given, with no
// fallback to the open catalog. For example, type 5 except 120 gives the lowest id of type 5 other
// than 120, or none when 120 is the only one.
int TCatalog::FindOtherItemOfType(int itemType, int exceptItemId, const std::string& catalogCode,
                                  TAbstractDBConnection& connection)
{
    if (itemType == 0)
        return 0;
    return IntOf(FirstField(connection,
                            "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = " +
                                to_string(itemType) + " AND ItemId <> " + to_string(exceptItemId) +
                                " ORDER BY ItemId",
                            catalogCode, "ItemId"));
}

// Replaces the contents of list rather than appending. With onlyOriginals, link copies are dropped
// by keeping only rows whose LinkedItemId equals their own id. Children with equal OrderNum are
// sorted by ItemId, so the order is repeatable.
void TCatalog::GetChildItemIds(int parentItemId, std::vector<std::string>& list, const std::string& catalogCode,
                               TAbstractDBConnection& connection, bool onlyOriginals)
{
    std::string sql = "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ParentItemId = " +
                      to_string(parentItemId);
    if (onlyOriginals)
        sql += "\n AND ItemId = LinkedItemId";
    // In the tree's order: callers take the first child as the first one
    // the user sees (the retail price schedule above all).
    sql += " ORDER BY OrderNum, ItemId";
    list = catalog_definition::TextsOf(Column(connection, sql, catalogCode, "ItemId"));
}

// Lists the items that are the parent of at least one item of the given type. The subquery binds
// the same code under a second parameter name.
void TCatalog::GetParentIdsOfItemType(int itemType, std::vector<std::string>& list, const std::string& catalogCode,
                                      TAbstractDBConnection& connection)
{
    list = catalog_definition::TextsOf(Column(connection,
                          "SELECT a.ItemId FROM Items a WHERE a.CatalogCode = :CatalogCode AND a.ItemId IN "
                          "(SELECT b.ParentItemId FROM Items b WHERE b.CatalogCode = :SecCatalogCode AND "
                          "b.ItemType = " + to_string(itemType) + ")",
                          catalogCode, "ItemId", {{"SecCatalogCode", catalogCode}}));
}

// Matches number values of one class member on one item. The value is bound rather than written
// into the SQL. Id 0 returns false and leaves list untouched.
bool TCatalog::FindInstancesByNumber(int itemId, int classId, int memberId, double value,
                                     const std::string& catalogCode, const std::string& langCode,
                                     TAbstractDBConnection& connection, std::vector<std::string>* list)
{
    if (itemId == 0)
        return false;
    std::string sql = "SELECT ItemId, InstanceId FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                      to_string(itemId) + " AND ClassID = " + to_string(classId) +
                      " AND MemberId = " + to_string(memberId) + " AND NumberValue = :NumberValue";
    TParams params{{"NumberValue", value}};
    // An empty langCode adds no language filter, so values in every language match.
    if (!langCode.empty()) {
        sql += "\n AND LangCode = :LangCode";
        params.emplace_back("LangCode", langCode);
    }
    const std::vector<TVariant> instances = Column(connection, sql, catalogCode, "InstanceId", params);
    // Found instance ids are appended after whatever list already holds. A null list suits callers
    // that only need the boolean result.
    if (list)
        for (const std::string& instance : catalog_definition::TextsOf(instances))
            list->push_back(instance);
    return !instances.empty();
}

std::string TCatalog::GetExpandedImageCode(int itemId, const std::string& catalogCode,
                                           TAbstractDBConnection& connection)
{
    // Id 0 yields an empty code without a query.
    if (itemId == 0)
        return {};
    return TextOf(FirstField(connection, ItemRow("ExpandedImageCode", itemId), catalogCode, "ExpandedImageCode"));
}

void TCatalog::SetExpandedImageCode(const std::string& code, int itemId, const std::string& catalogCode,
                                    TAbstractDBConnection& connection)
{
    // Besides the code, the update stamps DateModified with the current time and sets
    // IsSynchronized to 0. itemId is not checked here, unlike in the getter.
    Exec(connection,
         "UPDATE Items SET ExpandedImageCode = :ExpandedImageCode, DateModified = :CurrentDate, "
         "IsSynchronized = 0 WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId),
         catalogCode, {{"ExpandedImageCode", code}, {"CurrentDate", Now()}});
}

std::string TCatalog::GetAltFileName(int itemId, TAbstractDBConnection* connection, const std::string& catalogCode)
{
    // Here the connection is a pointer, so a null connection or id 0 yields an empty name.
    if (itemId == 0 || !connection)
        return {};
    // The name stored for the item's original, or for the item itself when
    // it has linked copies. The item and its copies are found through the
    // two indexes of Items (asked for every published page: no scan of the
    // catalog's items); a row found twice changes no maximum, so the two
    // lists are joined without sorting out duplicates.
    return TextOf(FirstField(
        *connection,
        "SELECT MAX((SELECT b.StringValue FROM CStrings AS b WHERE b.CatalogCode = :CatalogCode AND "
        "b.ItemId = l.OriginalId AND b.ClassId = " + to_string(kNamesClassId) +
            " AND b.MemberId = " + to_string(kAltFileNameMemberId) +
            ")) AS AltFileName FROM (SELECT a.LinkedItemId AS OriginalId FROM Items AS a WHERE a.CatalogCode = "
            ":CatalogCode AND a.ItemId = :ItemId UNION ALL SELECT c.LinkedItemId FROM Items AS c WHERE "
            "c.CatalogCode = :CatalogCode AND c.LinkedItemId = :ItemId) AS l",
        catalogCode, "AltFileName", {{"ItemId", itemId}}));
}

int TCatalog::FindItemByAltFileName(const std::string& name, TAbstractDBConnection& connection,
                                    const std::string& catalogCode, int itemType)
{
    // Returns the first item whose alternative file name equals the name exactly as stored.
    // Whitespace is only used for the blank test and is not trimmed from the value searched.
    if (IsBlank(name))
        return 0;
    std::string sql = "SELECT a.ItemId FROM CStrings AS a WHERE a.CatalogCode = :CatalogCode AND a.ClassId = " +
                      to_string(kNamesClassId) + " AND a.MemberId = " + to_string(kAltFileNameMemberId) +
                      " AND a.StringValue = :StringValue";
    // With a nonzero type, only items of that type in the same catalog qualify. The subquery ties
    // b.CatalogCode to a's.
    if (itemType != 0)
        sql += "\nAND a.ItemId IN (SELECT b.ItemId FROM Items AS b WHERE b.CatalogCode = a.CatalogCode AND "
               "b.ItemType = " + to_string(itemType) + ")";
    return IntOf(FirstField(connection, sql, catalogCode, "ItemId", {{"StringValue", name}}));
}

bool TCatalog::AltFileNameExists(const std::string& name, int exceptItemId, TAbstractDBConnection& connection,
                                 const std::string& catalogCode)
{
    // A blank name is never reported as taken.
    if (IsBlank(name))
        return false;
    std::string sql = "SELECT ItemId FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = " +
                      to_string(kNamesClassId) + " AND MemberId = " + to_string(kAltFileNameMemberId) +
                      " AND StringValue = :StringValue";
    // exceptItemId lets an item keep its own stored name without that name counting as a clash; 0
    // checks every item.
    if (exceptItemId != 0)
        sql += "\n AND ItemId <> " + to_string(exceptItemId);
    return HasRow(connection, sql, catalogCode, {{"StringValue", name}});
}

int TCatalog::FindItemBySourceUrl(const std::string& value, TAbstractDBConnection& connection,
                                  const std::string& catalogCode)
{
    // Reads the item whose string member 1 of the source class equals value exactly. Unlike the
    // alternative-name lookups, there is no blank test and no fallback to the open catalog's code.
    return IntOf(FirstField(connection,
                            "SELECT a.ItemId FROM CStrings AS a WHERE a.CatalogCode = :CatalogCode AND a.ClassId = " +
                                to_string(kSourceClassId) + " AND a.MemberId = 1 AND a.StringValue =:Value",
                            catalogCode, "ItemId", {{"Value", value}}));
}
