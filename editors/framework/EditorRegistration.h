#pragma once
// Registers an editor or item manager under a class name of the fixed
// plug-in table: every object made for the name is a TEditor built from the
// requested name and parameters followed by Args, which are kept with the
// registration and handed to every object it makes.
#include "catalog/InternalPluginsManager.h"

#include <memory>
#include <string>
#include <utility>

template <class TEditor, class... TArgs>
void RegisterEditor(TInternalPluginsManager& registry, const std::string& className, TArgs... args)
{
    registry.RegisterBuiltinClass(
        className, [... args = std::move(args)](const std::string& name, const std::string& params) {
            return std::unique_ptr<TAbstractPluginClass>(new TEditor(name, params, args...));
        });
}
