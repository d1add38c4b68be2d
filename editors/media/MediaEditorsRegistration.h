#pragma once
// Registers every media editor in the built-in registry, under the names the
// catalog definitions use: the editors of a catalog type's definition and
// styles, the pictures (the image dialog "CommonImage", the image member
// frames, the image library), binary objects, templates with their preview,
// and report templates and forms. The area's one registration file: the
// frame and editor files register nothing. Called by RegisterFrameworkClasses.
class TInternalPluginsManager;

void RegisterMediaEditors(TInternalPluginsManager& registry);
