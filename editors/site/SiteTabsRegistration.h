#pragma once
// Registers a tabbed site editor under a class name of the fixed plug-in
// table: every editor made for the name is a TEditor (TSiteTabsEditor, or a
// class built as it is) with the same tabs, save roles and frame mode.
#include "catalog/InternalPluginsManager.h"
#include "editors/site/SiteTabsEditor.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

template <class TEditor = TSiteTabsEditor>
void RegisterSiteTabs(TInternalPluginsManager& registry, const std::string& className,
                      std::vector<TSiteTabsEditor::TTab> tabs, std::set<int> saveRoles, bool singleFrame = false)
{
    registry.RegisterBuiltinClass(className, [tabs = std::move(tabs), saveRoles = std::move(saveRoles),
                                              singleFrame](const std::string& name, const std::string& params) {
        return std::unique_ptr<TAbstractPluginClass>(new TEditor(name, params, tabs, saveRoles, singleFrame));
    });
}
