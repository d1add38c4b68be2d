#pragma once
// Registers every editor class with the built-in registry: what the editor
// framework defines, then each area's editors (site, business, media), in
// this order. The program and the tests pass it to CreateSingletons.
class TInternalPluginsManager;

void RegisterFrameworkClasses(TInternalPluginsManager& registry);
