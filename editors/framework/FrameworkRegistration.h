#pragma once
// Registers what the editor framework itself defines with the built-in
// registry: its item managers (in place of their placeholders) and the
// frame-based UI editor for registered frame classes. Called first by
// RegisterFrameworkClasses (editors/Registration.h), before the areas.
class TInternalPluginsManager;

void RegisterFrameworkEditors(TInternalPluginsManager& registry);
