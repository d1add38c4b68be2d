#pragma once
// Registers an editor or item manager: every object made for the name is a
// TEditor built from the requested name and parameters followed by Args,
// which are kept with the registration and handed to every object it makes.
//  - RegisterEditor: under a class name of the fixed plug-in table;
//  - RegisterNamedEditor: an item editor under a plug-in name of its own,
//    which the catalog definitions name directly (any case).
#include "catalog/InternalPluginsManager.h"

#include <memory>
#include <string>
#include <utility>

namespace editor_registration {

template <class TEditor, class... TArgs>
TPluginCreator CreatorOf(TArgs... args)
{
    return [... args = std::move(args)](const std::string& name, const std::string& params) {
        return std::unique_ptr<TAbstractPluginClass>(new TEditor(name, params, args...));
    };
}

}  // namespace editor_registration

template <class TEditor, class... TArgs>
void RegisterEditor(TInternalPluginsManager& registry, const std::string& className, TArgs... args)
{
    registry.RegisterBuiltinClass(className, editor_registration::CreatorOf<TEditor>(std::move(args)...));
}

template <class TEditor, class... TArgs>
void RegisterNamedEditor(TInternalPluginsManager& registry, const std::string& pluginName, TArgs... args)
{
    registry.RegisterPluginClass(pluginName, pkItemEditor, editor_registration::CreatorOf<TEditor>(std::move(args)...));
}
