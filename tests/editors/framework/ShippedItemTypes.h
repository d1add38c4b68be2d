#pragma once
// The item types of every shipped catalog type that an editor opens for:
// those of the web tree and the templates tree and every type they may
// hold, the catalog options that the Catalog menu opens, and the lists that
// the View menu opens (with a schedule and a field of their own), each in
// the simple and in the advanced mode (whose editor lists differ); and the
// opening of one of them in the main window's editor pane, as the user does:
// the item found in its tree (or added through the tree), a list through its
// menu action.
#include "MainWindowFixture.h"

#include "catalog/CatalogDefinition.h"
#include "catalog/TreeManager.h"
#include "catalog/TreeWalk.h"
#include "common/XmlPtr.h"
#include "editors/framework/ItemEditingContext.h"
#include "shell/CatalogWindowUI.h"
#include "storage/QueryGuard.h"
#include "storage/ObjectFactory.h"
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
inline constexpr int kOptionsItemType = 1001;
// Lists that the View menu opens by item type: all products, the price
// schedules, the custom fields, the member catalogs, the approved wholesale
// buyers, the intermediate catalogs; and the types of the items of the
// schedules and fields, which are made under their roots (item 12, item 18)
// to be opened.
inline const std::set<int> kMenuItemTypes = {kOptionsItemType, 11, 12, 18, 20, 22, 16000};
inline const std::map<int, int> kListedItemTypes = {{2002, 12}, {306, 18}};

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
// and allowed children, and the item types of the items under each tree root.
struct TDefinition {
    std::string name;
    std::map<int, std::string> typeNames;
    std::map<int, std::vector<int>> children;
    std::set<int> typesInTrees;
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
    }
    for (const auto& [id, type] : typeOf) {
        // An item belongs to a tree when its parents lead to the web tree's or the templates tree's root.
        int at = id;
        for (int steps = 0; steps < 64 && at > 99; ++steps)
            at = parentOf.count(at) ? parentOf[at] : 0;
        if (at == 1 || at == 5)
            definition.typesInTrees.insert(type);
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

inline std::vector<TCase> AllCases()
{
    std::vector<TCase> cases;
    for (int catalogType : ShippedCatalogTypes()) {
        const TDefinition rules = ReadDefinition(catalogType);
        // The types of the trees' items and every type they may contain, and so on.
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
        // Folders are containers of the trees with no editor of their own to check.
        types.erase(2);
        for (int listType : kMenuItemTypes)
            if (rules.typeNames.count(listType))
                types.insert(listType);
        for (const auto& [listedType, root] : kListedItemTypes)
            if (rules.typeNames.count(listedType))
                types.insert(listedType);
        for (int type : types) {
            auto name = rules.typeNames.find(type);
            for (bool advanced : {false, true})
                cases.push_back(
                    {advanced, catalogType, rules.name, type, name == rules.typeNames.end() ? "" : name->second});
        }
    }
    return cases;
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
    const std::string code = f.Data().GetCatalogCode();
    TCatalogWindowUI& ui = *f.Shell().CatalogUI();
    TCatalogDefinition& definition = f.Root().Catalog().GetDefinition();
    TAbstractDBConnection& main = f.Main();

    auto typeOf = [&](int itemId) {
        TQueryGuard query(main);
        query->SetSQL("SELECT ItemType FROM Items WHERE CatalogCode = :Code AND ItemId = :Id");
        query->SetParam("Code", code);
        query->SetParam("Id", itemId);
        TAbstractRecordset& r = query->Open(true);
        return r.Eof() ? 0 : FieldInteger(r, "ItemType");
    };
    // The items of both trees: id, type and the tree that shows it.
    struct TPlace { int itemId; int itemType; TTreeManager* tree; };
    std::deque<TPlace> places;
    for (auto [root, tree] : {std::pair{1, ui.WebTree()}, std::pair{5, ui.TemplatesTree()}})
        for (int id : TTreeWalk::Descendants(main, code, root))
            places.push_back({id, typeOf(id), tree});

    // An item of the trees that may hold an item of the type; when there is
    // none, one of a type that may is made (saved) under its own holder.
    std::function<const TPlace*(int, int)> holderOf = [&](int type, int depth) -> const TPlace* {
        for (const TPlace& p : places)
            if (p.itemType != 0 && definition.CanContainItemType(p.itemType, type))
                return &p;
        for (int i = 0; depth < 3 && i < definition.GetItemTypeCount(); ++i) {
            const int holderType = definition.GetItemTypeDetail(i)->ItemType;
            if (holderType == type || !definition.CanContainItemType(holderType, type))
                continue;
            if (const TPlace* above = holderOf(holderType, depth + 1)) {
                const TPlace made{f.Root().Catalog().CreateItem(holderType, above->itemId, 0, code, main, 0), holderType,
                                  above->tree};
                made.tree->Reload(&main);
                places.push_back(made);
                return &places.back();
            }
        }
        return nullptr;
    };

    {
        // A schedule and a field, so that their lists show one.
        const auto addListed = [&](int itemType) {
            const int root = kListedItemTypes.at(itemType);
            const int id = f.Root().Catalog().CreateItem(itemType, root, 0, code, main, 0);
            std::unique_ptr<TTolvexObject> names =
                f.Root().Catalog().GetObjectFactory().CreateObjectTyped(id, 1, 0, main, code);
            names->SetLangString("ItemName", f.Data().GetDefaultLangCode(), "Listed " + std::to_string(id), 0);
            names->Save();
            return id;
        };
        for (const auto& [listedType, root] : kListedItemTypes)
            if (definition.FindItemTypeDetail(listedType))
                addListed(listedType);
        auto existing = std::find_if(places.begin(), places.end(), [&](const TPlace& p) { return p.itemType == c.itemType; });
        if (kMenuItemTypes.count(c.itemType)) {
            f.Shell().ExecuteAction("Action=MainPageEditor&ItemType=" + std::to_string(c.itemType), false);
        } else if (kListedItemTypes.count(c.itemType)) {
            f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(addListed(c.itemType)), false);
        } else if (existing != places.end()) {
            existing->tree->LocateItem(existing->itemId, nullptr);
        } else {
            // None yet: added through the tree under an item that may hold it, as the user adds one.
            const TPlace* parent = holderOf(c.itemType, 0);
            ASSERT_NE(parent, nullptr) << "no item of the trees may hold an item of type " << c.itemType;
            parent->tree->LocateItem(parent->itemId, nullptr);
            QCoreApplication::processEvents();
            ASSERT_TRUE(parent->tree->AddNewItemNode(c.itemType, 0, parent->itemId, false));
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(f.Editor().Context(), nullptr) << "the item's editor did not open";
        ASSERT_EQ(f.Editor().Context()->GetItemType(), c.itemType) << "another item's editor is open";
        ASSERT_NE(f.Editor().Container(), nullptr);
    }
}

}  // namespace shipped_item_types
