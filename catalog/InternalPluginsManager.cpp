/*
 * Keeps the process's registry of built-in plug-in classes and creates a plug-in by name on
 * request. Registration fills name lists per kind (item editors, item managers, database modules),
 * a list of frame classes, and creators for classes of the built-in table. CreatePlugin then tries
 * these in a fixed order and falls back to placeholder editors or managers. Each registry installs
 * its CreatePlugin as the plug-in loader's built-in creator when constructed, and removes it when
 * destroyed unless a later registry has taken the hook over. One registry per process is made on
 * first use by InternalPluginsManager and destroyed by FreeInternalPluginsManager.
 */
#include "catalog/InternalPluginsManager.h"

#include "common/AsciiText.h"

#include "catalog/BuiltinPluginTable.h"
#include "catalog/PlaceholderFrameClass.h"
#include "catalog/PlaceholderItemManager.h"
#include "catalog/PlaceholderUIEditor.h"
#include "catalog/PluginLoader.h"
#include "catalog/PluginsManager.h"
#include "common/Exceptions.h"
#include "common/Translation.h"

#include <algorithm>
#include <utility>

namespace {

// The registry that built-in plug-in-list entries create through.
const TInternalPluginsManager* installedRegistry = nullptr;

// A function-local static, so the registry is built on the first call rather than during static
// initialisation; FreeInternalPluginsManager resets it.
std::unique_ptr<TInternalPluginsManager>& ProcessRegistry()
{
    static std::unique_ptr<TInternalPluginsManager> registry;
    return registry;
}

using ascii_text::SameText;

// Whether a registered frame name answers Name: a name ending in "*" by the
// text before it, any other name exactly; case counts.
bool FrameNameMatches(const std::string& frameName, const std::string& name)
{
    // Example: "Shop*" answers "ShopCart" and "Shop" but not "shopCart", and a lone "*" answers
    // every name.
    if (frameName.ends_with('*'))
        return name.starts_with(std::string_view(frameName).substr(0, frameName.size() - 1));
    return frameName == name;
}

// The default frame editor creator, used until SetFrameEditorCreator installs another; the frame
// class is passed by address.
std::unique_ptr<TAbstractUIEditor> CreateFramePlaceholder(const std::string& name,
                                                          const std::string& params,
                                                          const TAbstractFrameClass& frameClass)
{
    return std::make_unique<TPlaceholderUIEditor>(name, params, "TFrameBasedEditor", &frameClass);
}

}  // namespace

TInternalPluginsManager::TInternalPluginsManager() : frameEditorCreator_(CreateFramePlaceholder)
{
    // The lambda captures this, so a registry built later replaces the hook, and this one must
    // remove the hook on destruction while it still holds it.
    TPluginLoader::SetBuiltinCreator([this](const std::string& name, const std::string& params) {
        return CreatePlugin(name, params);
    });
    installedRegistry = this;
}

TInternalPluginsManager::~TInternalPluginsManager()
{
    // When another registry installed its hook after this one, that hook is left in place;
    // clearing it here would cut off the live registry.
    if (installedRegistry != this)
        return;
    TPluginLoader::SetBuiltinCreator({});
    installedRegistry = nullptr;
}

const TInternalPluginsManager::TClassList* TInternalPluginsManager::ListOfKind(
    std::uint8_t kind) const
{
    // Any other kind yields null, which callers take as "no list of that kind"; frames are kept in
    // frameNames_ and frameClasses_ instead.
    switch (kind) {
    case pkItemEditor:
        return &itemEditors_;
    case pkItemManager:
        return &itemManagers_;
    case pkDatabase:
        return &databaseModules_;
    default:
        return nullptr;
    }
}

void TInternalPluginsManager::RegisterPluginClass(const std::string& pluginName,
                                                  std::uint8_t pluginKind, TPluginCreator create)
{
    // The list belongs to this non-const object, so removing const only undoes the const overload.
    // Empty names, kinds without a list and empty creators are dropped silently. A repeated name
    // is appended again, but lookups stop at the first match, so the first registration wins.
    auto* list = const_cast<TClassList*>(std::as_const(*this).ListOfKind(pluginKind));
    if (pluginName.empty() || !list || !create)
        return;
    list->names.push_back(pluginName);
    list->classes.push_back(std::move(create));
}

void TInternalPluginsManager::RegisterDatabaseModule(const TPluginInfo& descriptor, TPluginCreator create)
{
    if (descriptor.GetName().empty() || !create)
        return;
    RegisterPluginClass(descriptor.GetName(), pkDatabase, std::move(create));
    // On a repeated name the descriptor is replaced, while the first creator remains the one
    // found; GetPluginLoader reads only these descriptors.
    databaseDescriptors_.insert_or_assign(descriptor.GetName(), descriptor);
}

void TInternalPluginsManager::RegisterFrameClass(std::unique_ptr<TAbstractFrameClass> frameClass)
{
    if (!frameClass || frameClass->PluginName().empty())
        return;
    frameNames_.push_back(frameClass->PluginName());
    frameClasses_.push_back(std::move(frameClass));
}

void TInternalPluginsManager::RegisterBuiltinClass(const std::string& className,
                                                   TPluginCreator create)
{
    // Only classes that the built-in table names may get a creator, and any other class raises. An
    // empty creator passes the check but changes nothing.
    if (!TBuiltinPluginTable::HasClass(className))
        throw EDeveloperTolvexException("No built-in plug-in row creates the class " + className);
    if (create)
        tableClasses_[className] = std::move(create);
}

void TInternalPluginsManager::SetFrameEditorCreator(TFrameEditorCreator create)
{
    // An empty creator restores the placeholder, so frameEditorCreator_ is never empty when
    // CreatePlugin calls it.
    frameEditorCreator_ = create ? std::move(create) : CreateFramePlaceholder;
}

bool TInternalPluginsManager::IsRegistered(const std::string& name) const
{
    // Compares names exactly, across all three kinds and the frames, unlike FindRegisteredClass,
    // which matches with SameText and skips frames.
    for (const std::vector<std::string>* names :
         {&itemEditors_.names, &itemManagers_.names, &databaseModules_.names, &frameNames_})
        if (std::find(names->begin(), names->end(), name) != names->end())
            return true;
    return false;
}

void TInternalPluginsManager::RegisterStartupPlaceholders()
{
    // Adds a placeholder only for startup rows whose name nothing has claimed yet: frame rows
    // become placeholder frame classes, the others placeholder item editors.
    for (const TStartupClassRow& row : TBuiltinPluginTable::StartupClasses()) {
        const std::string name(row.name);
        const std::string className(row.className);
        if (IsRegistered(name))
            continue;
        if (row.frame) {
            RegisterFrameClass(std::make_unique<TPlaceholderFrameClass>(name, className));
            continue;
        }
        RegisterPluginClass(name, pkItemEditor,
                            [className](const std::string& asked, const std::string& params) {
                                return std::make_unique<TPlaceholderUIEditor>(asked, params,
                                                                              className);
                            });
    }
}

const TPluginCreator* TInternalPluginsManager::FindRegisteredClass(const std::string& name) const
{
    // Searches editors, then managers, then database modules; the first SameText match in that
    // order wins.
    for (const TClassList* list : {&itemEditors_, &itemManagers_, &databaseModules_})
        for (std::size_t i = 0; i < list->names.size(); ++i)
            if (SameText(list->names[i], name))
                return &list->classes[i];
    return nullptr;
}

const TAbstractFrameClass* TInternalPluginsManager::FindFrameClass(const std::string& name) const
{
    // Frames are tried in registration order, so a wildcard name registered earlier shadows a more
    // exact one registered later.
    for (std::size_t i = 0; i < frameNames_.size(); ++i)
        if (FrameNameMatches(frameNames_[i], name))
            return frameClasses_[i].get();
    return nullptr;
}

std::unique_ptr<TAbstractPluginClass> TInternalPluginsManager::CreateTableClass(
    const std::string& className, std::uint8_t kind, const std::string& name,
    const std::string& params) const
{
    // A creator set through RegisterBuiltinClass wins. Otherwise item managers get a placeholder
    // manager, and every other kind gets a placeholder editor.
    auto registered = tableClasses_.find(className);
    if (registered != tableClasses_.end())
        return registered->second(name, params);
    if (kind == pkItemManager)
        return std::make_unique<TPlaceholderItemManager>(name, params, className);
    return std::make_unique<TPlaceholderUIEditor>(name, params, className);
}

std::unique_ptr<TAbstractPluginClass> TInternalPluginsManager::CreatePlugin(
    const std::string& name, const std::string& params) const
{
    // Precedence: explicitly registered classes, then frame classes, then the built-in table. A
    // name that none of them knows raises a translated critical error.
    if (const TPluginCreator* create = FindRegisteredClass(name))
        return (*create)(name, params);
    if (const TAbstractFrameClass* frameClass = FindFrameClass(name))
        return frameEditorCreator_(name, params, *frameClass);
    if (const TBuiltinPluginRow* row = TBuiltinPluginTable::FindRow(name))
        return CreateTableClass(std::string(row->className), row->kind, name, params);

    const char* message = "Cannot find \"$1\" internal plugin";
    throw ECriticalTolvexException(TTranslation::OrEnglish(translation_).Format(message, {name}));
}

std::vector<std::string> TInternalPluginsManager::GetPluginNames(std::uint8_t kind) const
{
    std::vector<std::string> names;
    // Built-in table rows come first and only for editors and managers, then registered names,
    // then frame names for editors; duplicates are kept.
    if (kind == pkItemEditor || kind == pkItemManager)
        for (const TBuiltinPluginRow& row : TBuiltinPluginTable::Rows())
            if (row.kind == kind)
                names.push_back(row.ListedName());
    if (const TClassList* list = ListOfKind(kind))
        names.insert(names.end(), list->names.begin(), list->names.end());
    if (kind == pkItemEditor)
        names.insert(names.end(), frameNames_.begin(), frameNames_.end());
    return names;
}

std::unique_ptr<TPluginLoader> TInternalPluginsManager::GetPluginLoader(const std::string& name) const
{
    auto found = databaseDescriptors_.find(name);
    // Only database modules registered with a descriptor get a loader; any other name yields null.
    if (found == databaseDescriptors_.end())
        return nullptr;
    auto loader = std::make_unique<TPluginLoader>();
    loader->AssignDescriptor(found->second);
    loader->SetKind(pkDatabase);
    return loader;
}

void TInternalPluginsManager::AddBuiltinPlugins(TPluginsManager& manager) const
{
    // Each listed name is added with its loader, which is null for every name other than a
    // database module.
    for (const std::string& name : GetPluginNames(manager.GetKind()))
        manager.AddPlugin(name, GetPluginLoader(name));
}

TInternalPluginsManager& InternalPluginsManager()
{
    std::unique_ptr<TInternalPluginsManager>& registry = ProcessRegistry();
    // Creating the registry also installs its CreatePlugin as the loader's built-in creator.
    if (!registry)
        registry = std::make_unique<TInternalPluginsManager>();
    return *registry;
}

void FreeInternalPluginsManager()
{
    // Destroying the registry clears the loader's hook if this registry still holds it; a later
    // InternalPluginsManager call builds a fresh, empty registry.
    ProcessRegistry().reset();
}

void RegisterPluginClass(const std::string& pluginName, std::uint8_t pluginKind,
                         TPluginCreator create)
{
    // Forwards to the process registry, creating it on first use.
    InternalPluginsManager().RegisterPluginClass(pluginName, pluginKind, std::move(create));
}

void RegisterFrameClass(std::unique_ptr<TAbstractFrameClass> frameClass)
{
    InternalPluginsManager().RegisterFrameClass(std::move(frameClass));
}
