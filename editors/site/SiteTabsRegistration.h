#pragma once
// Registers a tabbed site editor under a class name of the fixed plug-in
// table: every editor made for the name is a TEditor (TSiteTabsEditor, or a
// class built as it is) with the same tabs, save roles and frame mode.
#include "catalog/InternalPluginsManager.h"
#include "editors/framework/EditorRegistration.h"
#include "editors/site/SiteTabsEditor.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

template <class TEditor = TSiteTabsEditor>
void RegisterSiteTabs(TInternalPluginsManager& registry, const std::string& className,
                      std::vector<TSiteTabsEditor::TTab> tabs, std::set<int> saveRoles, bool singleFrame = false)
{
    RegisterEditor<TEditor>(registry, className, std::move(tabs), std::move(saveRoles), singleFrame);
}
