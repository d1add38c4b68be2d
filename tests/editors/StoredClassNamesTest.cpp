// Every editor and item-manager name that the shipped catalog-type
// definitions store (data/catalogtypes) resolves, through the registry the
// program fills at start-up, to a class the program has: a renamed or lost
// registration fails here instead of in a user's catalog. The names are
// those an item type's definition gives its item manager (class 807) and its
// UI editors (class 802), and those the actions open by "EditorName=".
#include "catalog/InternalPluginsManager.h"
#include "catalog/PlaceholderItemManager.h"
#include "catalog/PlaceholderUIEditor.h"
#include "common/XmlPtr.h"
#include "editors/Registration.h"
#include "editors/framework/TolvexUIEditor.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The stored names whose class the program does not have yet, shown through
// the generic placeholder: nothing else may resolve to one.
const std::set<std::string> kKnownPlaceholders = {};

struct TStoredName {
    std::string name;
    std::string params;
    std::string where;  // the file and what names it, for the failure message
};

std::string Attribute(xmlNode* node, const char* name)
{
    TXmlStringPtr value(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
    return value ? reinterpret_cast<const char*>(value.get()) : std::string();
}

std::string Content(xmlNode* node)
{
    TXmlStringPtr text(xmlNodeGetContent(node));
    return text ? reinterpret_cast<const char*>(text.get()) : std::string();
}

bool IsElement(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

// The String member of an Object element; empty when it has none.
std::string Member(xmlNode* object, const char* member)
{
    for (xmlNode* child = object->children; child; child = child->next)
        if (IsElement(child, "String") && Attribute(child, "member") == member)
            return Content(child);
    return {};
}

// Collects the names stored under Node: an item manager (class 807, name in
// member 2, parameters in member 9), a UI editor (class 802, members 2 and
// 4), and the "EditorName=" of an action's parameters.
void CollectNames(xmlNode* node, const std::string& fileName, std::vector<TStoredName>& names)
{
    for (; node; node = node->next) {
        if (IsElement(node, "Object")) {
            const std::string objectClass = Attribute(node, "class");
            const std::string item = node->parent ? Attribute(node->parent, "id") : std::string();
            const std::string name = Member(node, "2");
            if (objectClass == "807" && !name.empty())
                names.push_back({name, Member(node, "9"), fileName + ", item manager of item " + item});
            if (objectClass == "802" && !name.empty())
                names.push_back({name, Member(node, "4"), fileName + ", editor of item " + item});
        }
        if (IsElement(node, "String")) {
            const std::string text = Content(node);
            const std::string key = "EditorName=";
            const std::size_t at = text.find(key);
            if (at != std::string::npos && (at == 0 || text[at - 1] == '&')) {
                const std::size_t start = at + key.size();
                const std::string name = text.substr(start, text.find('&', start) - start);
                // The search result is the main window's own page, not an editor.
                if (!name.empty() && name != "SearchResult")
                    names.push_back({name, "", fileName + ", action \"" + text + "\""});
            }
        }
        CollectNames(node->children, fileName, names);
    }
}

// The names one definition file stores.
std::vector<TStoredName> StoredNames(const std::filesystem::path& file)
{
    std::vector<TStoredName> names;
    TXmlDocPtr doc(xmlReadFile(file.string().c_str(), nullptr, XML_PARSE_NONET));
    if (!doc) {
        ADD_FAILURE() << "cannot read " << file;
        return names;
    }
    CollectNames(xmlDocGetRootElement(doc.get()), file.filename().string(), names);
    return names;
}

std::vector<TStoredName> AllStoredNames()
{
    std::vector<TStoredName> names;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedDataSourceDir() + "/catalogtypes")) {
        const std::string fileName = entry.path().filename().string();
        if (fileName.starts_with("catalog_") && fileName.ends_with(".xml")) {
            std::vector<TStoredName> more = StoredNames(entry.path());
            names.insert(names.end(), more.begin(), more.end());
        }
    }
    return names;
}

// The class a placeholder object stands for; empty for an object of a class the program has.
std::string PlaceholderFor(const TAbstractPluginClass& object)
{
    if (const auto* editor = dynamic_cast<const TPlaceholderUIEditor*>(&object))
        return editor->StandsFor();
    if (const auto* manager = dynamic_cast<const TPlaceholderItemManager*>(&object))
        return manager->StandsFor();
    if (const auto* editor = dynamic_cast<const TTolvexUIEditor*>(&object); editor && editor->IsPlaceholder())
        return "a frame the program does not have";
    return {};
}

// The registry as the program fills it at start-up.
class StoredClassNames : public ::testing::Test {
protected:
    StoredClassNames()
    {
        RegisterFrameworkClasses(registry_);
        registry_.RegisterStartupPlaceholders();
    }

    TInternalPluginsManager registry_;
};

TEST_F(StoredClassNames, TheShippedDefinitionsStoreNamesOfEveryKind)
{
    const std::vector<TStoredName> names = AllStoredNames();
    std::map<std::string, int> byKind;
    for (const TStoredName& stored : names)
        for (const char* kind : {"item manager", "editor of", "action"})
            if (stored.where.find(kind) != std::string::npos)
                ++byKind[kind];
    // The reading itself would let every name through if it found none.
    EXPECT_GT(byKind["item manager"], 0);
    EXPECT_GT(byKind["editor of"], 0);
    EXPECT_GT(byKind["action"], 0);
}

TEST_F(StoredClassNames, EveryStoredNameResolvesToARegisteredClass)
{
    std::set<std::string> checked;
    for (const TStoredName& stored : AllStoredNames()) {
        if (!checked.insert(stored.name + "\n" + stored.params).second)
            continue;
        std::unique_ptr<TAbstractPluginClass> object;
        try {
            object = registry_.CreatePlugin(stored.name, stored.params);
        } catch (const std::exception& e) {
            ADD_FAILURE() << stored.name << " (" << stored.where << "): " << e.what();
            continue;
        }
        ASSERT_TRUE(object) << stored.name;
        const std::string placeholder = PlaceholderFor(*object);
        if (!placeholder.empty() && !kKnownPlaceholders.contains(stored.name))
            ADD_FAILURE() << stored.name << " (" << stored.where << ") is only a placeholder for " << placeholder;
    }
}

// A name the registry does not know is refused, not made into a placeholder.
TEST_F(StoredClassNames, AnUnknownNameIsRefused)
{
    EXPECT_THROW(registry_.CreatePlugin("NoSuchEditorAnywhere", ""), std::exception);
}

}  // namespace
