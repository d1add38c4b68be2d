/*
 * Looks up the style a page's parts are shown with, taken from the page's master template or,
 * failing that, the item type's default.
 */
#include "editors/framework/html/DesignPageStyle.h"

#include "common/CommonImages.h"
#include "generation/Templates.h"
#include "storage/AbstractCObject.h"

TDesignPageStyle TDesignPageStyle::Of(TAbstractCObject* webPage, int itemType, TTemplates& templates,
                                      const std::string& catalogCode, TAbstractDBConnection& connection)
{
    TDesignPageStyle style;
    if (!webPage)
        return style;
    int master = webPage->GetInteger("MasterTemplate", 0);
    if (master == 0)
        master = templates.GetDefaultTemplateId(itemType, kMasterTemplateKind, connection);
    int colorScheme = 0;
    int fontScheme = 0;
    int backgroundImageId = 0;
    // With no master template found, the schemes stay 0 and the style stays empty; each zero
    // scheme or picture id below is skipped.
    if (master != 0)
        templates.GetStyleSchemes(master, colorScheme, fontScheme, backgroundImageId, connection);
    if (colorScheme != 0)
        style.Css = templates.GetTemplateCss(colorScheme, catalogCode, connection);
    if (fontScheme != 0)
        style.Css += templates.GetTemplateCss(fontScheme, catalogCode, connection);
    if (backgroundImageId != 0)
        style.BackgroundFile = TCommonImages::GetImageFileName(backgroundImageId, connection, catalogCode);
    return style;
}
