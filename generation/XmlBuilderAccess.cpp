// The iteration modes of generation rules (ProcessFor Childs, AllChilds and
// BuildHierarchy), the member and XPath conditions, the access to objects of
// the open catalog or of a member catalog, and the item type filter.
#include "generation/XmlBuilder.h"

#include "catalog/CatalogItemsSql.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/IdList.h"
#include "common/MemberTypes.h"
#include "common/XmlPtr.h"
#include "generation/XmlBuilderNodes.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractDBQuery.h"
#include "storage/CatalogTables.h"
#include "storage/MemberValueText.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObjectContext.h"
#include "storage/TolvexObjectFields.h"

#include <libxml/xpath.h>

#include <algorithm>
#include <memory>

using namespace xml_builder_nodes;

namespace {

// Only a rule whose catalog code equals this text reads a member catalog; the same text is also
// the class tag of the member object whose CatalogCode names the catalog to read.
constexpr const char* kMemberCatalogCode = "CoCMember";
// Prepended to a member's CatalogCode to form the data catalog code: a member with CatalogCode
// "Shop" makes the builder read "c#Shop".
constexpr const char* kMemberCatalogPrefix = "c#";

// Keeps the XPath parser's messages for the exception instead of printing them.
void KeepXPathError(void* userData, xmlError* error)
{
    // Only the first message is kept, because later calls find the text filled. UserData must
    // point to a std::string, as EvaluateXPath sets it.
    if (error && error->message && static_cast<std::string*>(userData)->empty())
        *static_cast<std::string*>(userData) = error->message;
}

}  // namespace

// ---- member catalog and objects ------------------------------------------------------------------

bool TXmlBuilder::SelectDataCatalog(int itemId, const std::string& ruleCatalogCode)
{
    // An item id of zero, or any rule catalog other than the member catalog, makes the open
    // catalog the data catalog and always succeeds.
    if (itemId == 0 || ruleCatalogCode != kMemberCatalogCode) {
        dataCatalogCode_ = openCatalogCode_;
        return true;
    }
    // The member object is looked up in the open catalog's collection, under the member catalog's
    // tag.
    TAbstractCObject* member = Collection().GetObject(itemId, kMemberCatalogCode);
    if (!member)
        return true;
    // An empty CatalogCode still sets the data catalog code to the bare prefix, but answers false
    // so the caller can tell.
    const std::string code = member->GetString("CatalogCode", 0);
    dataCatalogCode_ = kMemberCatalogPrefix + code;
    return !code.empty();
}

// ReadsMemberCatalog picks the source: the collection of the open catalog, or a factory that reads
// from the member catalog over the builder's connection.
TCObjectHandle TXmlBuilder::GetObject(int itemId, const std::string& classXmlTag)
{
    if (!ReadsMemberCatalog())
        return TCObjectHandle(Collection().GetObject(itemId, classXmlTag));
    // In the member catalog an unknown class tag or a zero item yields a null handle without a
    // query.
    const int classId = context_.GetClassId(classXmlTag);
    if (itemId == 0 || classId == 0)
        return nullptr;
    TTolvexObjectFactory factory(context_);
    // release() moves the object out of the factory's owning pointer into the returned handle.
    return TCObjectHandle(factory.GetObject(itemId, classId, Connection(), dataCatalogCode_).release());
}

// The same two sources as GetObject, but the object is chosen by its instance id instead of its
// class tag.
TCObjectHandle TXmlBuilder::GetObjectByInstance(int itemId, int instanceId)
{
    if (!ReadsMemberCatalog())
        return TCObjectHandle(Collection().GetObjectByInstance(itemId, instanceId));
    TTolvexObjectFactory factory(context_);
    return TCObjectHandle(factory.GetObjectByInstance(itemId, instanceId, Connection(), dataCatalogCode_).release());
}

// ---- conditions --------------------------------------------------------------------------------

bool TXmlBuilder::EvaluateCondition(TAbstractCObject& object, const TCondition& condition)
{
    // The placeholders are replaced as plain text, anywhere in the expression, by the object's
    // ids. For example, "//Page[@Id=@treeitemid]" for item 42 becomes "//Page[@Id=42]".
    if (condition.Kind == TCondition::ckXPath) {
        std::string expression = condition.Value;
        ascii_text::ReplaceAll(expression, "@parentitemid", std::to_string(object.GetParentItemId()));
        ascii_text::ReplaceAll(expression, "@treeitemid", std::to_string(object.GetItemId()));
        ascii_text::ReplaceAll(expression, "@linkeditemid", std::to_string(object.GetLinkedItemId()));
        return EvaluateXPath(expression);
    }
    // Any kind other than XPath and member evaluates to false.
    if (condition.Kind != TCondition::ckMember)
        return false;
    // Without a class definition, the member id and the member type are both 0.
    const TAbstractCClassDefinition* definition = object.GetClassDefinition();
    const int memberId = definition ? definition->GetMemberId(condition.Member) : 0;
    const int memberType = definition ? definition->GetMemberType(memberId) : 0;
    int order = 0;
    // Numeric members compare as numbers, so 9 < 10. As texts, "10" would order before "9".
    if (memberType >= kFirstIntegerMemberType) {
        const double value = object.GetNumber(condition.Member, 0);
        const double wanted = TMemberValueText::ReadFloat(condition.Value);
        // Order is reduced to -1, 0 or 1 so that the operator switch below works for both
        // branches.
        order = value < wanted ? -1 : (value > wanted ? 1 : 0);
    } else {
        // A plain std::string compare: case-sensitive and byte by byte. For example, "abc" against
        // "abd" gives a negative order, so '<' holds.
        order = object.GetString(condition.Member, 0).compare(condition.Value);
    }
    // Only '=', '>' and '<' are known; any other operator answers false.
    switch (condition.Operator) {
    case '=': return order == 0;
    case '>': return order > 0;
    case '<': return order < 0;
    default: return false;
    }
}

// Used on listing rows before any object is read, so only XPath conditions apply; a member
// condition here always answers false. Unlike EvaluateCondition, this also replaces @itemtype.
bool TXmlBuilder::EvaluateRowCondition(int itemId, int linkedItemId, int parentItemId, int itemType,
                                       const TCondition& condition)
{
    if (condition.Kind != TCondition::ckXPath)
        return false;
    std::string expression = condition.Value;
    ascii_text::ReplaceAll(expression, "@parentitemid", std::to_string(parentItemId));
    ascii_text::ReplaceAll(expression, "@treeitemid", std::to_string(itemId));
    ascii_text::ReplaceAll(expression, "@linkeditemid", std::to_string(linkedItemId));
    ascii_text::ReplaceAll(expression, "@itemtype", std::to_string(itemType));
    return EvaluateXPath(expression);
}

// True when the expression selects a node of the page document as built so
// far. ECriticalTolvexException when it is no XPath expression.
bool TXmlBuilder::EvaluateXPath(const std::string& expression)
{
    // The context works on document_, the page as built so far. This lets a condition test
    // elements written by earlier rules.
    const TXPathContextPtr context(xmlXPathNewContext(document_));
    if (!context)
        throw ECriticalTolvexException("Cannot build the page document");
    std::string error;
    // The handler writes the parser's first message into error, so the exception can carry it.
    context->error = KeepXPathError;
    context->userData = &error;
    const TXPathObjectPtr result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context.get()));
    // A null result means the expression did not parse.
    if (!result)
        throw ECriticalTolvexException("The condition \"" + expression +
                                       "\" of a generation rule is not a valid XPath expression" +
                                       (error.empty() ? "" : ": " + error));
    // Only a non-empty node set counts as true. An expression that yields a boolean, number or
    // string answers false.
    return result->type == XPATH_NODESET && result->nodesetval && result->nodesetval->nodeNr > 0;
}

// For example, types {3, 7} give " AND (ItemType = 3 OR ItemType = 7) ". An empty list gives an
// empty string, which adds no filter. The column is unqualified, so the statement must have only
// one ItemType in scope.
std::string TXmlBuilder::GetItemTypeFilter(const std::vector<int>& itemTypes)
{
    if (itemTypes.empty())
        return {};
    std::string filter = " AND (";
    for (std::size_t i = 0; i < itemTypes.size(); ++i)
        filter += (i == 0 ? "ItemType = " : " OR ItemType = ") + std::to_string(itemTypes[i]);
    return filter + ") ";
}

// ---- ProcessFor ------------------------------------------------------------------------------

// The wrapper element of an iterated row: ItemId is the data item, TreeItemId the row's own item.
xmlNode* TXmlBuilder::IterationElement(xmlNode* target, const TItemRow& row)
{
    // Relies on running_ pointing at the rule now being run. Callers add this element only when
    // the rule's tag name is not empty.
    xmlNode* element = AddElement(document_, target, running_->processFor.ProcessForTagName);
    SetAttribute(element, "ItemId", row.LinkedItemId);
    SetAttribute(element, "TreeItemId", row.ItemId);
    return element;
}

// Iterates one level only: the visible children of ProcessForItemId, filtered by the rule's item
// types and ordered by OrderNum. Each child's row runs the rule's action.
void TXmlBuilder::ProcessForChilds(xmlNode* target)
{
    const TProcessForData& processFor = running_->processFor;
    const std::string sql = "SELECT ItemId, LinkedItemId, ItemType FROM Items WHERE CatalogCode = :CatalogCode AND "
                            "ParentItemId = :ParentItemId" + GetItemTypeFilter(processFor.ProcessForItemTypes) +
                            " AND (NotVisible IS NULL OR NotVisible = 0) ORDER BY OrderNum";
    // The statement has no NumChilds or ParentItemId column, so those fields of each row read 0.
    for (const TItemRow& row : ReadItemRows(sql, {{"ParentItemId", processFor.ProcessForItemId}})) {
        if (Cancelled())
            return;
        // With no tag name, every row's action writes straight into target.
        xmlNode* element = processFor.ProcessForTagName.empty() ? target : IterationElement(target, row);
        ApplyAction(element, running_->rule, row.ItemType, row.ItemId, row.LinkedItemId, *running_->fields);
    }
}

// Visited holds the items whose children were iterated, so that a circle
// of parents in a damaged catalog ends.
void TXmlBuilder::ProcessForAllChilds(xmlNode* target, int parentId, std::set<int>& visited)
{
    // The starting item is marked too, since it is inserted before its children are read.
    if (Cancelled() || !visited.insert(parentId).second)
        return;
    const TProcessForData& processFor = running_->processFor;
    // ItemName is the name in the default language or in the all-languages code, used only to
    // break ties of OrderNum. NumChilds counts invisible children as well, so a descent can find
    // no rows.
    const std::string sql =
        "SELECT * FROM ( SELECT a.ItemId, a.ItemType, a.LinkedItemId, a.ParentItemId, a.OrderNum, (SELECT "
        "MAX(b.StringValue) FROM CStrings b WHERE b.CatalogCode = a.CatalogCode AND b.ItemId = a.LinkedItemId AND "
        "b.ClassId = 1 AND MemberId = 1 AND (LangCode = :LangCode OR LangCode = :AllLangCode) ) AS ItemName, "
        "(SELECT COUNT(*) FROM Items c WHERE c.CatalogCode = a.CatalogCode AND c.ParentItemId = a.ItemId) AS "
        "NumChilds FROM Items a WHERE a.CatalogCode = :CatalogCode AND a.ParentItemId = :ParentItemId AND "
        "(a.NotVisible IS NULL OR a.NotVisible = 0)) ORDER BY OrderNum, ItemName";
    // The descendants of a matching row that gets an element are nested below that element.
    xmlNode* current = target;
    for (const TItemRow& row :
         ReadItemRows(sql, {{"LangCode", context_.GetDefaultLangCode()}, {"ParentItemId", parentId}})) {
        if (Cancelled())
            return;
        // The item type filter is applied here rather than in SQL, so rows of other types are
        // still read and their subtrees still reached.
        if (ContainsId(processFor.ProcessForItemTypes, row.ItemType) &&
            (!processFor.Condition.Active ||
             EvaluateRowCondition(row.ItemId, row.LinkedItemId, row.ParentItemId, row.ItemType, processFor.Condition))) {
            if (!processFor.ProcessForTagName.empty()) {
                current = IterationElement(target, row);
                SetAttribute(current, "ParentItemId", row.ParentItemId);
                // The ItemType attribute is written only when the rule lists more than one type.
                if (processFor.ProcessForItemTypes.size() > 1)
                    SetAttribute(current, "ItemType", row.ItemType);
            }
            ApplyAction(current, running_->rule, row.ItemType, row.ItemId, row.LinkedItemId, *running_->fields);
        }
        // The descent happens whether or not the row matched.
        if (row.NumChilds > 0)
            ProcessForAllChilds(current, row.ItemId, visited);
    }
}

// CheckAll reads every item type and decides per row, so subtrees under unlisted items are
// reached. MaxLevel 0 means no limit. For example, with maxLevel 2, rows at level 1 descend and
// rows at level 2 do not.
void TXmlBuilder::ProcessForBuildHierarchy(xmlNode* target, bool checkAll, int maxLevel, int level, int parentId,
                                           std::set<int>& visited)
{
    if (Cancelled() || !visited.insert(parentId).second)
        return;
    const TProcessForData& processFor = running_->processFor;
    // Without checkAll the SQL drops unlisted types, together with everything below them.
    const std::string filter = checkAll ? std::string() : GetItemTypeFilter(processFor.ProcessForItemTypes);
    const std::string sql =
        "SELECT * FROM ( SELECT a.ItemId, a.ItemType, a.LinkedItemId, a.ParentItemId, a.OrderNum, (SELECT COUNT(*) "
        "FROM Items b WHERE b.CatalogCode = a.CatalogCode AND b.ParentItemId = a.ItemId) AS NumChilds, " +
        catalog_sql::NodeNameExpression("a.ItemId") + " AS ItemName FROM Items a "
        "WHERE a.CatalogCode = :CatalogCode AND a.ParentItemId = :ParentItemId" + filter +
        " AND (NotVisible IS NULL OR NotVisible = 0) ) ORDER BY OrderNum, ItemName";
    // The descendants of a matching row that gets an element are nested below that element.
    xmlNode* current = target;
    for (const TItemRow& row :
         ReadItemRows(sql, {{"LangCode", context_.GetDefaultLangCode()}, {"ParentItemId", parentId}})) {
        if (Cancelled())
            return;
        if (!processFor.Condition.Active ||
            EvaluateRowCondition(row.ItemId, row.LinkedItemId, row.ParentItemId, row.ItemType, processFor.Condition)) {
            if (!processFor.ProcessForTagName.empty()) {
                current = IterationElement(target, row);
                SetAttribute(current, "ParentItemId", row.ParentItemId);
                SetAttribute(current, "Level", level);
                if (processFor.ProcessForAddItemType)
                    SetAttribute(current, "ItemType", row.ItemType);
            }
            // An empty type list counts every row as listed.
            const bool listed = processFor.ProcessForItemTypes.empty() ||
                                ContainsId(processFor.ProcessForItemTypes, row.ItemType);
            // With checkAll, an unlisted row that passes the condition still gets its element, but
            // no action runs for it.
            if (!checkAll || listed)
                ApplyAction(current, running_->rule, row.ItemType, row.ItemId, row.LinkedItemId, *running_->fields);
        }
        // For example, with maxLevel 3 a row at level 3 is written but never descended into.
        if (row.NumChilds > 0 && (maxLevel == 0 || level < maxLevel))
            ProcessForBuildHierarchy(current, checkAll, maxLevel, level + 1, row.ItemId, visited);
    }
}

// ---- rows -------------------------------------------------------------------------------------

// Every row of a listing of Items, read before any of them is worked on (the
// work runs further statements on the same connection). :CatalogCode is
// DataCatalogCode and :AllLangCode "XXX"; Params binds the rest.
std::vector<TXmlBuilder::TItemRow> TXmlBuilder::ReadItemRows(const std::string& sql, const TParams& params)
{
    TQueryGuard query(Connection());
    query->SetSQL(sql);
    query->SetParam("CatalogCode", dataCatalogCode_);
    // :AllLangCode is bound only when the statement names it, as the listings without item names
    // do not.
    if (sql.find(":AllLangCode") != std::string::npos)
        query->SetParam("AllLangCode", kNoLanguageCode);
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    std::vector<TItemRow> rows;
    // Rows are copied out and the query closed before any row is worked on.
    TAbstractRecordset& records = query->Open(true);
    // A column missing from the statement reads as 0.
    const auto read = [&](const char* field) {
        return records.HasField(field) ? object_fields::ToInt(records.Field(field)) : 0;
    };
    for (; !records.Eof(); records.Next())
        rows.push_back({read("ItemId"), read("ItemType"), read("LinkedItemId"), read("ParentItemId"), read("NumChilds")});
    query->Close();
    return rows;
}
