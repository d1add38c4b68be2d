#pragma once
// The item types a user reaches in each shipped catalog type, read from the
// shipped definitions, and the way a user opens an item of each in the main
// window's editor pane: found in the web tree or the templates tree, added
// through the tree under an item that may hold it, or opened by the menu
// action that opens a list, the catalog options or a price schedule.
#include "MainWindowFixture.h"

#include "catalog/CatalogDefinition.h"
#include "catalog/TreeManager.h"
#include "catalog/TreeWalk.h"
#include "common/XmlPtr.h"
#include "editors/framework/ItemEditingContext.h"
#include "shell/CatalogWindowUI.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObject.h"
#include "support/TestPaths.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace shipped_item_types {

// The catalog options: no tree holds them, their menu action opens them.
constexpr int kOptionsItemType = 1001;
// Lists that the View menu opens by item type: all products, the price
// schedules, the custom fields, the member catalogs, the approved wholesale
// buyers, the intermediate catalogs; and the types of the items of the
// schedules and fields, which are made under their roots (item 12, item 18)
// to be opened.
inline const std::set<int> kMenuItemTypes = {kOptionsItemType, 11, 12, 18, 20, 22, 16000};
inline const std::map<int, int> kListedItemTypes = {{2002, 12}, {306, 18}};

inline std::string XPathText(xmlXPathContext* context, xmlNode* node, const char* path)
{
    context->node = node;
    TXPathObjectPtr result(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context));
    if (!result || !result->nodesetval || result->nodesetval->nodeNr == 0)
        return {};
    TXmlStringPtr text(xmlNodeGetContent(result->nodesetval->nodeTab[0]));
    return text ? reinterpret_cast<const char*>(text.get()) : std::string();
}

inline std::vector<xmlNode*> XPathNodes(xmlXPathContext* context, xmlNode* node, const char* path)
{
    context->node = node;
    TXPathObjectPtr result(xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path), context));
    std::vector<xmlNode*> nodes;
    if (result && result->nodesetval)
        nodes.assign(result->nodesetval->nodeTab, result->nodesetval->nodeTab + result->nodesetval->nodeNr);
    return nodes;
}

inline int ToInt(const std::string& text)
{
    return text.empty() ? 0 : static_cast<int>(std::strtod(text.c_str(), nullptr));
}

// What one definition file says: the header's name, each item type's name
// and allowed children, the item types of the items under each tree root,
// the item types whose editor lists name an editor for one mode only (the
// simple or the advanced one), and the editors each item type's list names.
struct TDefinition {
    std::string name;
    std::map<int, std::string> typeNames;
    std::map<int, std::vector<int>> children;
    std::set<int> typesInTrees;
    std::set<int> typesByMode;
    std::map<int, std::set<std::string>> editors;
    // The roots of the other trees the catalog type's actions show ("SelectTree": its catalog
    // information, seasons, reports ...), but the libraries', and the item types of their items.
    std::set<int> otherRoots;
    std::set<int> typesInOtherTrees;
};

inline TDefinition ReadDefinition(int catalogType)
{
    const std::string file =
        ShippedDataSourceDir() + "/catalogtypes/catalog_" + std::to_string(catalogType) + ".xml";
    TXmlDocPtr doc(xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET));
    TDefinition definition;
    if (!doc)
        return definition;
    TXPathContextPtr context(xmlXPathNewContext(doc.get()));
    xmlNode* root = xmlDocGetRootElement(doc.get());
    definition.name = XPathText(context.get(), root, "Item[@type='806']/Object[@class='806']/String[@member='2']");
    std::map<int, int> parentOf;
    std::map<int, int> typeOf;
    for (xmlNode* item : XPathNodes(context.get(), root, "Item")) {
        const int id = ToInt(XPathText(context.get(), item, "@id"));
        parentOf[id] = ToInt(XPathText(context.get(), item, "@parent"));
        typeOf[id] = ToInt(XPathText(context.get(), item, "@type"));
        if (typeOf[id] != 810)
            continue;
        const int type = ToInt(XPathText(context.get(), item, "Object[@class='810']/Number[@member='1']"));
        definition.typeNames[type] = XPathText(context.get(), item, "Object[@class='810']/String[@member='2']");
        for (xmlNode* child : XPathNodes(context.get(), item, "Object[@class='805']/Number[@member='2']")) {
            TXmlStringPtr text(xmlNodeGetContent(child));
            definition.children[type].push_back(ToInt(reinterpret_cast<const char*>(text.get())));
        }
        for (xmlNode* editor : XPathNodes(context.get(), item, "Object[@class='802']/String[@member='2']")) {
            TXmlStringPtr text(xmlNodeGetContent(editor));
            if (text)
                definition.editors[type].insert(reinterpret_cast<const char*>(text.get()));
        }
        for (xmlNode* condition : XPathNodes(context.get(), item, "Object[@class='802']/String[@member='5']")) {
            TXmlStringPtr text(xmlNodeGetContent(condition));
            const std::string mode = text ? reinterpret_cast<const char*>(text.get()) : "";
            if (mode == "Advanced" || mode == "Simplified")
                definition.typesByMode.insert(type);
        }
    }
    for (xmlNode* action : XPathNodes(context.get(), root, "Item/Object[@class='801']/String[@member='2']")) {
        TXmlStringPtr text(xmlNodeGetContent(action));
        const std::string command = text ? reinterpret_cast<const char*>(text.get()) : "";
        const std::string select = "Action=SelectTree&ItemId=";
        if (command.starts_with(select)) {
            const int treeRoot = ToInt(command.substr(select.size()));
            if (treeRoot != 1 && treeRoot != 3 && treeRoot != 4 && treeRoot != 5)
                definition.otherRoots.insert(treeRoot);
        }
    }
    for (const auto& [id, type] : typeOf) {
        // An item belongs to a tree when its parents lead to the web tree's or the templates tree's root.
        int at = id;
        for (int steps = 0; steps < 64 && at > 99 && !definition.otherRoots.count(at); ++steps)
            at = parentOf.count(at) ? parentOf[at] : 0;
        if (at == 1 || at == 5)
            definition.typesInTrees.insert(type);
        else if (definition.otherRoots.count(at) && type != 2)
            definition.typesInOtherTrees.insert(type);
    }
    return definition;
}

// The catalog types a catalog can be made of: every shipped one but type 0.
inline std::vector<int> ShippedCatalogTypes()
{
    std::vector<int> types;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedDataSourceDir() + "/catalogtypes")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("catalog_") && name.ends_with(".xml"))
            types.push_back(ToInt(name.substr(8)));
    }
    std::sort(types.begin(), types.end());
    // Type 0 is the definition in force while no catalog is open: no catalog has it.
    std::erase(types, 0);
    return types;
}

// The item types a user reaches in a catalog of the type, with their names:
// the types of the trees' items and every type they may contain, and so on,
// but the folders (containers with no editor of their own), and the types
// the menus open.
inline std::map<int, std::string> ReachedItemTypes(const TDefinition& rules)
{
    std::set<int> types = rules.typesInTrees;
    std::vector<int> pending(types.begin(), types.end());
    while (!pending.empty()) {
        const int type = pending.back();
        pending.pop_back();
        auto allowed = rules.children.find(type);
        if (allowed == rules.children.end())
            continue;
        for (int child : allowed->second)
            if (types.insert(child).second)
                pending.push_back(child);
    }
    types.erase(2);
    for (int listType : kMenuItemTypes)
        if (rules.typeNames.count(listType))
            types.insert(listType);
    for (const auto& [listedType, root] : kListedItemTypes)
        if (rules.typeNames.count(listedType))
            types.insert(listedType);
    std::map<int, std::string> named;
    for (int type : types) {
        auto name = rules.typeNames.find(type);
        named[type] = name == rules.typeNames.end() ? "" : name->second;
    }
    return named;
}

// The item types a user reaches, and those of the items of the other trees the catalog type's
// actions show (the company's or the hotel's editor under "Catalog Information").
inline std::map<int, std::string> ReachedItemTypesOfAllTrees(const TDefinition& rules)
{
    std::map<int, std::string> named = ReachedItemTypes(rules);
    for (int type : rules.typesInOtherTrees) {
        auto name = rules.typeNames.find(type);
        named.emplace(type, name == rules.typeNames.end() ? "" : name->second);
    }
    return named;
}

inline std::string Identifier(const std::string& text)
{
    std::string out;
    bool upper = true;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out;
}

// Opens items of the open catalog's types in the main window's editor pane
// as a user reaches them. One per catalog opened in the fixture.
class TItemOpener {
public:
    // OtherRoots: the roots of further trees whose items are opened too, each by its id as the
    // tool bar opens the company's item.
    explicit TItemOpener(TMainWindowFixture& f, const std::set<int>& otherRoots = {})
        : f_(f), code_(f.Data().GetCatalogCode())
    {
        TCatalogWindowUI& ui = *f.Shell().CatalogUI();
        for (auto [root, tree] : {std::pair{1, ui.WebTree()}, std::pair{5, ui.TemplatesTree()}})
            for (int id : TTreeWalk::Descendants(f.Main(), code_, root))
                places_.push_back({id, TypeOf(id), tree});
        for (int root : otherRoots)
            for (int id : TTreeWalk::Descendants(f.Main(), code_, root))
                places_.push_back({id, TypeOf(id), nullptr});
        // A schedule and a field, so that their lists show one.
        for (const auto& [listedType, root] : kListedItemTypes)
            if (Definition().FindItemTypeDetail(listedType))
                AddListed(listedType);
    }

    // Opens an item of the type: the menu action of a list type, a new
    // schedule or field, the first item of the trees of that type, or one
    // added through the tree under an item that may hold it (opened as a new
    // item, not saved yet). An error text, empty when the editor opened.
    std::string Open(int itemType)
    {
        auto existing =
            std::find_if(places_.begin(), places_.end(), [&](const TPlace& p) { return p.itemType == itemType; });
        if (kMenuItemTypes.count(itemType)) {
            f_.Shell().ExecuteAction("Action=MainPageEditor&ItemType=" + std::to_string(itemType), false);
        } else if (kListedItemTypes.count(itemType)) {
            f_.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(AddListed(itemType)), false);
        } else if (existing != places_.end() && existing->tree) {
            existing->tree->LocateItem(existing->itemId, nullptr);
        } else if (existing != places_.end()) {
            f_.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(existing->itemId), false);
        } else {
            // None yet: added through the tree under an item that may hold it, as the user adds one.
            const TPlace* parent = HolderOf(itemType, 0);
            if (!parent)
                return "no item of the trees may hold an item of type " + std::to_string(itemType);
            parent->tree->LocateItem(parent->itemId, nullptr);
            QCoreApplication::processEvents();
            if (!parent->tree->AddNewItemNode(itemType, 0, parent->itemId, false))
                return "the tree did not add an item of type " + std::to_string(itemType);
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!f_.Editor().Context())
            return "the item's editor did not open";
        if (f_.Editor().Context()->GetItemType() != itemType)
            return "another item's editor is open";
        if (!f_.Editor().Container())
            return "the item's editor has no tabs";
        return {};
    }

private:
    struct TPlace {
        int itemId;
        int itemType;
        TTreeManager* tree;
    };

    TCatalogDefinition& Definition() { return f_.Root().Catalog().GetDefinition(); }

    int TypeOf(int itemId)
    {
        TQueryGuard query(f_.Main());
        query->SetSQL("SELECT ItemType FROM Items WHERE CatalogCode = :Code AND ItemId = :Id");
        query->SetParam("Code", code_);
        query->SetParam("Id", itemId);
        TAbstractRecordset& r = query->Open(true);
        return r.Eof() ? 0 : FieldInteger(r, "ItemType");
    }

    int AddListed(int itemType)
    {
        const int root = kListedItemTypes.at(itemType);
        const int id = f_.Root().Catalog().CreateItem(itemType, root, 0, code_, f_.Main(), 0);
        std::unique_ptr<TTolvexObject> names =
            f_.Root().Catalog().GetObjectFactory().CreateObjectTyped(id, 1, 0, f_.Main(), code_);
        names->SetLangString("ItemName", f_.Data().GetDefaultLangCode(), "Listed " + std::to_string(id), 0);
        names->Save();
        return id;
    }

    // An item of the trees that may hold an item of the type; when there is
    // none, one of a type that may is made (saved) under its own holder.
    const TPlace* HolderOf(int type, int depth)
    {
        TCatalogDefinition& definition = Definition();
        for (const TPlace& p : places_)
            if (p.itemType != 0 && p.tree && definition.CanContainItemType(p.itemType, type))
                return &p;
        for (int i = 0; depth < 3 && i < definition.GetItemTypeCount(); ++i) {
            const int holderType = definition.GetItemTypeDetail(i)->ItemType;
            if (holderType == type || !definition.CanContainItemType(holderType, type))
                continue;
            if (const TPlace* above = HolderOf(holderType, depth + 1)) {
                const TPlace made{f_.Root().Catalog().CreateItem(holderType, above->itemId, 0, code_, f_.Main(), 0),
                                  holderType, above->tree};
                made.tree->Reload(&f_.Main());
                places_.push_back(made);
                return &places_.back();
            }
        }
        return nullptr;
    }

    TMainWindowFixture& f_;
    std::string code_;
    std::deque<TPlace> places_;
};

// The cases of the tests that walk every item type: every catalog type's
// reached item types, each in the simple and in the advanced mode.
struct TCase {
    bool advanced = false;  // the user's "Advanced Version" preference
    int catalogType = 0;
    std::string catalogTypeName;
    int itemType = 0;
    std::string itemTypeName;
};

inline void PrintTo(const TCase& c, std::ostream* out)
{
    *out << "catalog type " << c.catalogType << " (" << c.catalogTypeName << "), item type " << c.itemType << " ("
         << c.itemTypeName << ")" << (c.advanced ? ", advanced mode" : ", simple mode");
}

inline std::vector<TCase> AllCases()
{
    std::vector<TCase> cases;
    for (int catalogType : ShippedCatalogTypes()) {
        const TDefinition rules = ReadDefinition(catalogType);
        for (const auto& [type, name] : ReachedItemTypes(rules))
            for (bool advanced : {false, true})
                cases.push_back({advanced, catalogType, rules.name, type, name});
    }
    return cases;
}

inline std::string CaseName(const testing::TestParamInfo<TCase>& info)
{
    const TCase& c = info.param;
    return "Type" + std::to_string(c.catalogType) + Identifier(c.catalogTypeName) + "_Item" +
           std::to_string(c.itemType) + Identifier(c.itemTypeName) + (c.advanced ? "_Advanced" : "_Simple");
}

// Opens the case's item type in the editor pane of F's catalog (made of the
// case's catalog type and open); a fatal failure says why it could not.
inline void OpenItemOfType(TMainWindowFixture& f, const TCase& c)
{
    TItemOpener opener(f);
    ASSERT_EQ(opener.Open(c.itemType), "");
}

}  // namespace shipped_item_types
