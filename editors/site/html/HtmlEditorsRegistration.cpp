/*
 * Registers the HTML editing UI editors and the web preview viewer with the plugin manager. Each
 * of the nine is registered under a string equal to its own class name.
 */
#include "editors/site/html/HtmlEditorsRegistration.h"

#include "catalog/InternalPluginsManager.h"
#include "editors/framework/EditorRegistration.h"
#include "editors/site/html/HtmlUIEditors.h"
#include "editors/site/preview/WebPreviewViewer.h"

void RegisterHtmlEditors(TInternalPluginsManager& registry)
{
    RegisterEditor<TSourcesEditor>(registry, "TSourcesEditor");
    RegisterEditor<THTMLEditor>(registry, "THTMLEditor");
    RegisterEditor<THTMLDataEditor>(registry, "THTMLDataEditor");
    RegisterEditor<TCommonHtmlEditor>(registry, "TCommonHtmlEditor");
    RegisterEditor<TInsertTableRef>(registry, "TInsertTableRef");
    RegisterEditor<TEnterHyperlinkRef>(registry, "TEnterHyperlinkRef");
    RegisterEditor<TSelectPageRef>(registry, "TSelectPageRef");
    RegisterEditor<TSelectPageOrHyperlinkRef>(registry, "TSelectPageOrHyperlinkRef");
    RegisterEditor<TWebPreviewViewer>(registry, "TWebPreviewViewer");
}
