#pragma once
// Registers every site editor in the built-in registry, under the names the
// catalog definitions use: the HTML editing pages and the item preview,
// catalog options and users, company, page and script properties, meta
// tags, page links, initial settings, item properties, information page,
// tree and list data, web form. The area's one registration file: the frame
// and editor files register nothing.
class TInternalPluginsManager;

void RegisterSiteEditors(TInternalPluginsManager& registry);
