/*
 * Sets up the catalog that the builder tests share and runs rules against it. The constructor
 * declares the classes, inserts the item tree with names, opens the collection on "shop" and makes
 * the first page document. NewPage drops the builder before the document it writes into, then
 * makes both anew. Run hands one rule to the builder and returns everything under the root
 * element, so several Runs on one page add up. Written reads TreeItemIds back out of that
 * document, and Name and Names build the strings the tests expect.
 */
#include "XmlBuilderFixture.h"
#include "common/WellKnownIds.h"
#include "common/XmlPtr.h"

#include <libxml/xpath.h>

namespace xml_builder_test {

XmlBuilderFixture::XmlBuilderFixture()
{
    // The test database is thrown away: its rows need not wait for the disk.
    catalog.Exec("PRAGMA synchronous = OFF");
    // Declared without members, so its elements carry only ids; the name rows that AddItem stores
    // still exist for ordering.
    catalog.DeclareClass(kNamesClassId, "CommonNames");
    catalog.DeclareClass(kProduct, "Product")
        .Member(1, "Name", 1)
        .Member(2, "Tags", 1, mfIsMultiple)
        .Member(51, "Summary", 51)
        .Member(100, "Rank", 100)
        .Member(101, "Color", 101)
        .Member(102, "Related", 101, mfIsMultiple)
        .Member(152, "Weight", 152)
        .Member(153, "Price", 153)
        .Member(201, "Released", 201);
    catalog.DeclareClass(kPageLinks, "PageLinks").Member(1, "LinkGroup", 1).Member(101, "LinkStyles", 101);
    catalog.DeclareClass(kMember, "CoCMember").Member(1, "CatalogCode", 1);
    // The fourth argument is the OrderNum among siblings.
    AddItem(100, kSection, 1, 1, "Section A");
    AddItem(110, kArticle, 100, 1, "Pen");
    AddItem(111, kArticle, 100, 2, "Ink");
    AddItem(112, kSection, 100, 3, "Sub");
    AddItem(120, kArticle, 112, 1, "Nib");
    AddItem(200, kSection, 1, 2, "Section B");
    // Cap is the only item stored with NotVisible = 1.
    AddItem(210, kArticle, 200, 1, "Cap", 0, true);
    // Item 300 has no name and points at 110 through LinkedItemId: a second placement of Pen.
    AddItem(300, kArticle, 1, 3, "", 110);
    // Lets rules name item types, as ItemType=Section does, instead of the numbers 10 and 20.
    generation.ItemTypes = {{"Section", kSection}, {"Article", kArticle}};
    collection.Open("shop", catalog.Connection());
    NewPage();
}

XmlBuilderFixture::~XmlBuilderFixture()
{
    // The builder writes into doc, so it is dropped before the document is freed.
    builder.reset();
    xmlFreeDoc(doc);
}

void XmlBuilderFixture::NewPage()
{
    builder.reset();
    xmlFreeDoc(doc);
    doc = xmlNewDoc(BAD_CAST "1.0");
    // Every Run writes under this Page root; Page() dumps only its children.
    xmlDocSetRootElement(doc, xmlNewDocNode(doc, nullptr, BAD_CAST "Page", nullptr));
    builder = std::make_unique<TXmlBuilder>(doc, &log, generation, catalog.Context());
}

void XmlBuilderFixture::AddItem(int itemId, int itemType, int parentId, int orderNum, const std::string& name,
                                int linkedItemId, bool notVisible)
{
    // A LinkedItemId of 0 means the item is its own content. For example, AddItem(110, ...) stores
    // 110, and AddItem(300, ..., 110) also stores 110.
    catalog.Exec("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, "
                 "OrderNum) VALUES ('shop', :ItemId, :ItemType, :ParentItemId, :LinkedItemId, :NotVisible, :OrderNum)",
                 {{"ItemId", itemId},
                  {"ItemType", itemType},
                  {"ParentItemId", parentId},
                  {"LinkedItemId", linkedItemId == 0 ? itemId : linkedItemId},
                  {"NotVisible", notVisible ? 1 : 0},
                  {"OrderNum", orderNum}});
    // A name is a CommonNames object with instance 1 and member 1, in language XXX at index 0.
    if (!name.empty()) {
        AddInstance(itemId, kNamesClassId, 1);
        AddString(itemId, kNamesClassId, 1, 1, name);
    }
}

void XmlBuilderFixture::SetParent(int itemId, int parentId)
{
    catalog.Exec("UPDATE Items SET ParentItemId = :Parent WHERE ItemId = :ItemId",
                 {{"Parent", parentId}, {"ItemId", itemId}});
}

void XmlBuilderFixture::AddInstance(int itemId, int classId, int instanceId, int parentInstanceId)
{
    catalog.Exec("INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) VALUES "
                 "('shop', :ItemId, :ClassId, :Parent, :InstanceId)",
                 {{"ItemId", itemId}, {"ClassId", classId}, {"Parent", parentInstanceId}, {"InstanceId", instanceId}});
}

void XmlBuilderFixture::AddString(int itemId, int classId, int instanceId, int memberId, const std::string& value,
                                  int index, const std::string& lang)
{
    catalog.Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                 "MemberType, StringValue) VALUES ('shop', :ItemId, :ClassId, :InstanceId, :MemberId, :Lang, :Index, "
                 "1, :Value)",
                 {{"ItemId", itemId},
                  {"ClassId", classId},
                  {"InstanceId", instanceId},
                  {"MemberId", memberId},
                  {"Lang", lang},
                  {"Index", index},
                  {"Value", value}});
}

void XmlBuilderFixture::AddNumber(int itemId, int classId, int instanceId, int memberId, double value, int index)
{
    // The row's MemberType is the member id itself, for example 153 for Price and 101 for Color.
    catalog.Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                 "MemberType, NumberValue) VALUES ('shop', :ItemId, :ClassId, :InstanceId, :MemberId, 'XXX', :Index, "
                 ":MemberId, :Value)",
                 {{"ItemId", itemId},
                  {"ClassId", classId},
                  {"InstanceId", instanceId},
                  {"MemberId", memberId},
                  {"Index", index},
                  {"Value", value}});
}

std::string XmlBuilderFixture::Run(const std::string& rule, int itemId, int treeItemId, int itemType)
{
    // A tree id of 0 means the page's own item, so Run(rule) processes item 110 as tree item 110
    // with type 20.
    builder->ProcessRule(itemId, treeItemId == 0 ? itemId : treeItemId, itemType, rule, catalog.Connection(),
                         collection, "shop", false);
    return Page();
}

std::string XmlBuilderFixture::Page() const
{
    std::string text;
    // Each child of the root is dumped without indentation and appended. The root tag itself never
    // appears, and an empty page gives an empty string.
    for (xmlNode* child = xmlDocGetRootElement(doc)->children; child; child = child->next) {
        xmlBufferPtr buffer = xmlBufferCreate();
        xmlNodeDump(buffer, doc, child, 0, 0);
        text += reinterpret_cast<const char*>(xmlBufferContent(buffer));
        xmlBufferFree(buffer);
    }
    return text;
}

std::string XmlBuilderFixture::Written(const std::string& xpath) const
{
    const TXPathContextPtr context(xmlXPathNewContext(doc));
    const TXPathObjectPtr result(xmlXPathEvalExpression(BAD_CAST xpath.c_str(), context.get()));
    std::string ids;
    // A failed expression gives a null result and a selection of nothing gives an empty node set;
    // both answer an empty string.
    for (int i = 0; result && result->nodesetval && i < result->nodesetval->nodeNr; ++i) {
        xmlChar* id = xmlGetProp(result->nodesetval->nodeTab[i], BAD_CAST "TreeItemId");
        // An element without TreeItemId shows as "?", for example "110,?,120".
        ids += (ids.empty() ? "" : ",") + std::string(id ? reinterpret_cast<const char*>(id) : "?");
        xmlFree(id);
    }
    return ids;
}

std::string Name(int id, const std::string& extra, int treeItemId)
{
    // Extra attributes come before the ids, so Name(120, "Level=\"2\"") gives <CommonNames
    // Level="2" ItemId="120" TreeItemId="120"/>. A tree id of 0 repeats the item id.
    return "<CommonNames " + (extra.empty() ? "" : extra + " ") + "ItemId=\"" + std::to_string(id) +
           "\" TreeItemId=\"" + std::to_string(treeItemId == 0 ? id : treeItemId) + "\"/>";
}

std::string Names(std::initializer_list<int> ids, const std::string& extra)
{
    std::string text;
    for (const int id : ids)
        text += Name(id, extra);
    return text;
}

}  // namespace xml_builder_test
