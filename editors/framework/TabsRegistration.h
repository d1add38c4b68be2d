#pragma once
// Registers a tabbed editor under a class name of the fixed plug-in
// table: every editor made for the name is a TEditor (TTabsEditor, or a
// class built as it is) with the same tabs, save roles and frame mode.
#include "catalog/InternalPluginsManager.h"
#include "editors/framework/EditorRegistration.h"
#include "editors/framework/TabsEditor.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

template <class TEditor = TTabsEditor>
void RegisterTabs(TInternalPluginsManager& registry, const std::string& className,
                      std::vector<TTabsEditor::TTab> tabs, std::set<int> saveRoles, bool singleFrame = false)
{
    RegisterEditor<TEditor>(registry, className, std::move(tabs), std::move(saveRoles), singleFrame);
}
