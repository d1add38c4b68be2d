// Children, subtrees, siblings and ancestors of items, and the search for a
// member value used by another item. Every walk along ParentItemId goes
// through TTreeWalk, so a damaged catalog whose parents form a circle is
// walked once and never hangs the program.
#include "catalog/CatalogQueries.h"

#include "catalog/CatalogItemsSql.h"
#include "storage/AbstractCatalog.h"
#include "catalog/CatalogQueriesRows.h"
#include "catalog/TreeWalk.h"
#include "common/CommonFunctions.h"
#include "common/AsciiText.h"
#include "common/MemberTypes.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/CatalogTables.h"
#include "storage/MemberValueText.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_set>

using namespace catalog_sql;
using catalog_queries::Rows;
using std::to_string;

namespace {

// A child as a subtree listing shows it.
struct TSubtreeRow {
    int id = 0;
    std::string name;
    // True when kNumChildsColumn counted at least one row with this item as parent; only such rows
    // can be descended into.
    bool hasChildren = false;
};

// The name of the item in the language or under "XXX", the greater of the two.
std::string NameColumn(const std::string& itemColumn)
{
    return catalog_sql::NodeNameExpression(itemColumn) + " AS NodeName";
}

// A correlated subquery counting an item's direct children; it expects the outer Items table under
// the alias a.
const char* const kNumChildsColumn =
    "(SELECT COUNT(*) FROM Items AS b WHERE b.CatalogCode = a.CatalogCode AND b.ParentItemId = a.ItemId) AS NumChilds";

// The id of an "id=name" line.
int IdOfLine(const std::string& line)
{
    // Reads the text before the first '='; a line without '=' is read whole.
    return TMemberValueText::ReadInteger(line.substr(0, line.find('=')));
}

// One row of the walk up: the item's type and visibility.
struct TWalkedItem {
    int id = 0;
    int type = 0;
    // True when NotVisible, as IntOf reads it, is 0.
    bool visible = false;
};

// Walks up from ItemId (see TTreeWalk::Ancestors), recording each item read
// on the way; Chain receives the parents, Walked the items in the same order
// (Walked[k] is the item whose parent is Chain[k]).
void WalkUp(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
            std::vector<int>& chain, std::vector<TWalkedItem>& walked)
{
    // The callback reads one item per call and reports its parent, appending the item to Walked.
    // TTreeWalk::Ancestors decides when the walk stops and returns the parents it collected.
    chain = TTreeWalk::Ancestors(itemId, [&](int id) -> std::optional<int> {
        const std::vector<TVariant> row =
            FirstRow(connection,
                     "SELECT ParentItemId, ItemType, NotVisible FROM Items WHERE CatalogCode = :CatalogCode AND "
                     "ItemId = :ItemId",
                     catalogCode, {"ParentItemId", "ItemType", "NotVisible"}, {{"ItemId", id}});
        // A missing row adds nothing to Walked and reports no parent.
        if (row.empty())
            return std::nullopt;
        walked.push_back({id, IntOf(row[1]), IntOf(row[2]) == 0});
        return IntOf(row[0]);
    });
}

}  // namespace

// ---- children and subtrees ---------------------------------------------------------------

void TCatalogQueries::ListSubtree(int parentId, std::vector<std::string>& list, int depth,
                                  TAbstractDBConnection& connection)
{
    // The walk reads each level once; the lines are then written in
    // pre-order, every level listed once.
    std::map<int, std::vector<TSubtreeRow>> levels;
    // Reads one parent's children into levels, in OrderNum and then name order. It returns only
    // the children that have children of their own, handing them back to TTreeWalk::Descendants.
    const auto readLevel = [&](int parent) {
        std::vector<TSubtreeRow>& level = levels[parent];
        std::vector<int> withChildren;
        // Names are read in the current data language or under the all-language code, bound as
        // LangCode and AllLangCode for NameColumn.
        for (const std::vector<TVariant>& row :
             Rows(connection,
                  "SELECT * FROM (SELECT *," + NameColumn("a.ItemId") + "," + kNumChildsColumn +
                      " FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ParentItemId = " +
                      to_string(parent) + ") ORDER BY OrderNum, NodeName",
                  Code(), {"ItemId", "NodeName", "NumChilds"},
                  {{"LangCode", catalog_.GetCurrentLangCode()}, {"AllLangCode", kNoLanguageCode}})) {
            level.push_back({IntOf(row[0]), TextOf(row[1]), IntOf(row[2]) > 0});
            if (level.back().hasChildren)
                withChildren.push_back(level.back().id);
        }
        return withChildren;
    };
    TTreeWalk::Descendants(parentId, readLevel);

    struct TFrame {
        int parent;
        std::size_t next;
        int depth;
    };
    // The start parent counts as listed, so a row that leads back to it is not descended into
    // again.
    std::unordered_set<int> listed{parentId};
    // A negative depth is treated as 0. Depth 0 puts 1 blank before each child; their children get
    // 4 blanks and the next level 7.
    std::vector<TFrame> stack{{parentId, 0, std::max(depth, 0)}};
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        const std::vector<TSubtreeRow>& level = levels[frame.parent];
        if (frame.next >= level.size()) {
            stack.pop_back();
            continue;
        }
        // next is advanced before any push, so when the child's frame is popped this frame resumes
        // at the following sibling.
        const TSubtreeRow& row = level[frame.next++];
        list.push_back(std::string(static_cast<std::size_t>(frame.depth) * 3 + 1, ' ') + row.name + "===" +
                       to_string(row.id));
        // A child is descended into only when the walk read its level and it has not been a listed
        // parent before. In a circle the repeated item still gets its own line, but its children
        // are not listed again.
        if (row.hasChildren && levels.count(row.id) && listed.insert(row.id).second)
            stack.push_back({row.id, 0, frame.depth + 1});
    }
}

void TCatalogQueries::ListChildren(int parentId, std::vector<std::string>& list, int itemType,
                                   TAbstractDBConnection& connection, const std::string& langCode,
                                   const std::string& catalogCode)
{
    const std::string lang = LangOr(langCode);
    const std::string code = CodeOr(catalogCode);
    // Unlike ListVisibleChildren, hidden children are included and parent 0 is queried like any
    // other parent.
    std::string sql = "SELECT * FROM (SELECT *, " + NameColumn("a.ItemId") +
                      " FROM Items a WHERE a.CatalogCode = :CatalogCode AND a.ParentItemId = " + to_string(parentId);
    if (itemType != 0)
        sql += " AND a.ItemType = " + to_string(itemType);
    const std::string defaultLang = catalog_.GetDefaultLangCode();
    for (const std::vector<TVariant>& row : Rows(connection, sql + " ) ORDER BY OrderNum, NodeName", code,
                                                 {"ItemId", "NodeName"},
                                                 {{"LangCode", lang}, {"AllLangCode", kNoLanguageCode}})) {
        const int id = IntOf(row[0]);
        std::string name = TextOf(row[1]);
        // A child with no name in the language or under the all-language code falls back to
        // ItemNameIn in the default language, which also follows its links. When the language
        // already is the default, the empty name is kept.
        if (name.empty() && !ascii_text::SameText(lang, defaultLang))
            name = ItemNameIn(id, defaultLang, code, connection);
        list.push_back(to_string(id) + "=" + name);
    }
}

void TCatalogQueries::ListVisibleChildren(int parentId, std::vector<std::string>& list, int itemType,
                                          const std::string& langCode, TAbstractDBConnection& connection)
{
    ListVisibleChildrenOf(parentId, list, itemType, langCode, connection, Code());
}

void TCatalogQueries::ListVisibleChildrenOf(int parentId, std::vector<std::string>& list, int itemType,
                                            const std::string& langCode, TAbstractDBConnection& connection,
                                            const std::string& catalogCode)
{
    list.clear();
    if (parentId == 0)
        return;
    // An empty NotVisible counts as visible, as everywhere else.
    const std::string lang = LangOr(langCode);
    // The name comes from a.LinkedItemId, so each placement is shown and sorted under its data
    // item's name, while the line carries the placement's own id.
    std::string sql = "SELECT * FROM (SELECT a.ItemId, a.OrderNum," + NameColumn("a.LinkedItemId") +
                      " FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND (a.NotVisible = 0 OR a.NotVisible IS NULL) ";
    if (itemType != 0)
        sql += " AND a.ItemType = " + to_string(itemType);
    sql += " AND a.ParentItemId = " + to_string(parentId) + ") ORDER BY OrderNum, NodeName";
    const std::string defaultLang = catalog_.GetDefaultLangCode();
    for (const std::vector<TVariant>& row : Rows(connection, sql, catalogCode, {"ItemId", "NodeName"},
                                                 {{"LangCode", lang}, {"AllLangCode", kNoLanguageCode}})) {
        const int id = IntOf(row[0]);
        std::string name = TextOf(row[1]);
        // Without a name, the default language gets the fixed text "(No name for the language)".
        // Any other language falls back to the placement's name in the default language via
        // ItemNameIn, which may itself be empty.
        if (name.empty())
            name = ascii_text::SameText(lang, defaultLang) ? std::string("(No name for the language)")
                                                              : ItemNameIn(id, defaultLang, catalogCode, connection);
        list.push_back(to_string(id) + "=" + name);
    }
}

int TCatalogQueries::CountItemsOfType(int parentId, int itemType, TAbstractDBConnection& connection,
                                      const std::string& catalogCode)
{
    const std::string code = CodeOr(catalogCode);
    int count = 0;
    // Children none of whose placements is hidden count, and so do the
    // items below such children.
    const auto countLevel = [&](int parent) {
        std::vector<int> withChildren;
        // A child is kept only when the greatest NotVisible among all rows sharing its
        // LinkedItemId is not 1, or is NULL. A child dropped here is neither counted nor descended
        // into.
        for (const std::vector<TVariant>& row :
             Rows(connection,
                  "SELECT a.ItemId, a.ItemType, " + std::string(kNumChildsColumn) +
                      " FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ParentItemId = " + to_string(parent) +
                      " AND ((SELECT MAX( c.NotVisible ) FROM Items AS c WHERE c.CatalogCode = a.CatalogCode AND "
                      "c.LinkedItemId = a.LinkedItemId) <> 1 OR (SELECT MAX( d.NotVisible ) FROM Items AS d WHERE "
                      "d.CatalogCode = a.CatalogCode AND d.LinkedItemId = a.LinkedItemId) IS NULL)",
                  code, {"ItemId", "ItemType", "NumChilds"})) {
            // Kept items of every type are walked through, but only those of ItemType add to the
            // count; ParentId itself is never counted.
            if (IntOf(row[1]) == itemType)
                ++count;
            if (IntOf(row[2]) > 0)
                withChildren.push_back(IntOf(row[0]));
        }
        return withChildren;
    };
    TTreeWalk::Descendants(parentId, countLevel);
    return count;
}

int TCatalogQueries::GetSiblingId(int itemId, const std::string& catalogCode, bool forward,
                                  TAbstractDBConnection& connection, bool sameTypeOnly)
{
    if (itemId == 0)
        return 0;
    const std::string code = CodeOr(catalogCode);
    // Type 0 makes ListVisibleChildrenOf return siblings of every type.
    const int itemType = sameTypeOnly ? GetItemType(itemId, code, connection) : 0;
    // A missing parent gives 0, and ListVisibleChildrenOf returns nothing for parent 0, so the
    // result is then 0.
    const int parentId = TTreeWalk::ParentsInTable(connection, code)(itemId).value_or(0);
    std::vector<std::string> siblings;
    // Siblings are listed in the default language, so ties in OrderNum are ordered by
    // default-language names whatever the current language.
    ListVisibleChildrenOf(parentId, siblings, itemType, catalog_.GetDefaultLangCode(), connection, code);
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [&](const std::string& line) { return IdOfLine(line) == itemId; });
    // A hidden item is not in the visible list, so it gets 0.
    if (found == siblings.end())
        return 0;
    // With visible siblings 4, 7, 9 in that order: for 7, forward gives 9 and backward gives 4;
    // for 9, forward gives 0; for 4, backward gives 0.
    if (forward)
        return found + 1 == siblings.end() ? 0 : IdOfLine(*(found + 1));
    return found == siblings.begin() ? 0 : IdOfLine(*(found - 1));
}

int TCatalogQueries::GetPreviousSiblingId(int itemId, const std::string& catalogCode,
                                          TAbstractDBConnection& connection, bool sameTypeOnly)
{
    return GetSiblingId(itemId, catalogCode, false, connection, sameTypeOnly);
}

int TCatalogQueries::GetNextSiblingId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                                      bool sameTypeOnly)
{
    return GetSiblingId(itemId, catalogCode, true, connection, sameTypeOnly);
}

// ---- ancestors ------------------------------------------------------------------------------

std::vector<int> TCatalogQueries::GetParentChain(int itemId, TAbstractDBConnection& connection)
{
    std::vector<int> result;
    if (itemId == 0)
        return result;
    std::vector<int> chain;
    std::vector<TWalkedItem> walked;
    WalkUp(itemId, Code(), connection, chain, walked);
    // Suppose item 12 is visible with parent 5, and 5 is hidden with parent 2. Then Chain is [5,
    // 2] and Walked is [12, 5], so only 5 is returned. Parent 2 is dropped because 5, the item
    // below it, is hidden.
    for (std::size_t k = 0; k < walked.size() && k < chain.size(); ++k)
        if (walked[k].visible && chain[k] != 0)
            result.push_back(chain[k]);
    return result;
}

std::vector<int> TCatalogQueries::GetItemPath(int itemId, const std::vector<int>& itemTypes,
                                              TAbstractDBConnection& connection, const std::string& catalogCode)
{
    std::vector<int> result;
    if (itemId == 0)
        return result;
    std::vector<int> chain;
    std::vector<TWalkedItem> walked;
    WalkUp(itemId, CodeOr(catalogCode), connection, chain, walked);
    // Unlike GetParentChain, the walked items themselves are returned. The first is ItemId itself,
    // when it is visible and its type is listed.
    for (const TWalkedItem& item : walked)
        if (item.visible &&
            (itemTypes.empty() || std::find(itemTypes.begin(), itemTypes.end(), item.type) != itemTypes.end()))
            result.push_back(item.id);
    return result;
}

// ---- values already used -----------------------------------------------------------------------

int TCatalogQueries::ItemWithMemberValue(int itemType, int parentId, TAbstractDBConnection& connection, int itemId,
                                         const std::string& value, const std::string& memberName,
                                         const std::string& classTag)
{
    // An unknown class tag, class definition or member name gives 0 before any query is run.
    const int classId = context_.GetClassId(classTag);
    TAbstractCClassDefinition* definition = classId == 0 ? nullptr : context_.GetClassDefinition(classId);
    const int memberId = definition ? definition->GetMemberId(memberName) : 0;
    if (memberId == 0)
        return 0;
    const int memberType = definition->GetMemberType(memberId);
    std::string sql;
    TParams params;
    // No LangCode or index condition is added, so a match in any language or index counts. String
    // values are converted with AnsiToWide, numbers are read as floats, and member types between
    // the two ranges give 0.
    if (memberType <= kLastStringMemberType) {
        sql = "SELECT a.ItemId FROM CStrings a WHERE a.CatalogCode = :CatalogCode AND a.ClassId = " +
              to_string(classId) + " AND a.MemberId = " + to_string(memberId) +
              " AND a.StringValue = :StringValue AND a.ItemId <> " + to_string(itemId);
        params.emplace_back("StringValue", TCommonFunctions::AnsiToWide(value));
    } else if (memberType > kFirstIntegerMemberType) {
        sql = "SELECT a.ItemId FROM CNumbers a WHERE a.CatalogCode = :CatalogCode AND a.ClassId = " +
              to_string(classId) + " AND a.MemberId = " + to_string(memberId) +
              " AND a.NumberValue = :NumberValue AND a.ItemId <> " + to_string(itemId);
        params.emplace_back("NumberValue", TMemberValueText::ReadFloat(value));
    } else {
        return 0;
    }
    // Type and parent filters become IN subqueries on Items of the same catalog; a 0 leaves that
    // filter out.
    if (itemType != 0)
        sql += " AND a.ItemId IN (SELECT b.ItemId FROM Items b WHERE b.CatalogCode = a.CatalogCode AND b.ItemType = " +
               to_string(itemType) + ")";
    if (parentId != 0)
        sql += " AND a.ItemId IN (SELECT c.ItemId FROM Items c WHERE c.CatalogCode = a.CatalogCode AND "
               "c.ParentItemId = " + to_string(parentId) + ")";
    // Reads the open catalog only. ORDER BY with LIMIT 1 returns the lowest matching id, and no
    // row reads as 0.
    return IntOf(FirstField(connection, sql + " ORDER BY a.ItemId LIMIT 1", Code(), "ItemId", params));
}

bool TCatalogQueries::MemberValueExistsIn(int itemType, int parentId, TAbstractDBConnection& connection, int itemId,
                                          const std::string& value, const std::string& memberName,
                                          const std::string& classTag)
{
    return ItemWithMemberValue(itemType, parentId, connection, itemId, value, memberName, classTag) != 0;
}

bool TCatalogQueries::MemberValueExists(TAbstractDBConnection& connection, int itemId, const std::string& value,
                                        const std::string& memberName, const std::string& classTag)
{
    // Zeros for type and parent drop both filters, so every item of the open catalog but ItemId is
    // searched.
    return MemberValueExistsIn(0, 0, connection, itemId, value, memberName, classTag);
}
