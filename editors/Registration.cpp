/*
 * Runs the registration functions in a fixed order: the editor framework's own classes first, then
 * the site, business and media editors.
 */
#include "editors/Registration.h"

#include "editors/business/BusinessEditorsRegistration.h"
#include "editors/framework/FrameworkRegistration.h"
#include "editors/media/MediaEditorsRegistration.h"
#include "editors/site/SiteEditorsRegistration.h"

void RegisterFrameworkClasses(TInternalPluginsManager& registry)
{
    RegisterFrameworkEditors(registry);
    RegisterSiteEditors(registry);
    RegisterBusinessEditors(registry);
    RegisterMediaEditors(registry);
}
