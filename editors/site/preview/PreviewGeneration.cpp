/*
 * Generates an item's page from the editor's unsaved values and builds two callbacks for the
 * preview model: one stores a page's HTML in the catalog's transform cache, the other names a
 * page's file. Generation failures, including thrown exceptions, come back as text to show as the
 * page, never as an exception.
 */
#include "editors/site/preview/PreviewGeneration.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "catalog/TransformCache.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/TolvexControlClass.h"
#include "generation/Transformer.h"
#include "storage/ObjectCollection.h"

#include <exception>

bool GenerateWithUnsavedValues(TTolvexControlClass& context, int itemId, int itemType, int pageNo,
                               const std::string& lang, const std::string& role,
                               const std::function<void(TTransformer&)>& prepare, std::string& text)
{
    TCatalogData& data = *context.Data();
    bool generated = false;
    // Cleared first, so a failure that leaves no text ends in the generic message at the end.
    text.clear();
    try {
        // The lambda runs with a connection that carries the unsaved values. A false result means
        // they could not be written, and its message replaces any text the lambda left.
        const bool written = context.WithUnsavedValues([&](TAbstractDBConnection& connection) {
            TTransformer transformer(data.GetPageGeneration(), context.GetCatalogCode(), nullptr);
            transformer.SetReplaceParams();
            transformer.SetPageNumber(pageNo);
            if (prepare)
                prepare(transformer);
            generated = transformer.GeneratePage(itemId, itemId, itemType, lang, context.GetObjectCollection(),
                                                 connection, role);
            // On failure the transformer's error text becomes the page shown.
            text = generated ? transformer.GetResultHtml() : transformer.GetErrorText();
        });
        if (!written)
            text = context.Translate("The edited values could not be written for the preview.");
    } catch (const std::exception& error) {
        // Shown as the preview's page, never as a message box.
        generated = false;
        text = error.what();
    }
    if (!generated && text.empty())
        text = context.Translate("The page could not be generated.");
    return generated;
}

std::function<void(int itemId, int pageNo, const std::string& html, const std::string& lang)> PreviewPagePutter(
    TTolvexControlClass& context)
{
    // Captures the catalog data by reference, so it must outlive the returned callback.
    return [&data = *context.Data()](int itemId, int pageNo, const std::string& html, const std::string& lang) {
        data.GetTransformCache().PutTransformResult(itemId, pageNo, html, lang);
    };
}

std::function<std::string(int pageNo)> PreviewPageFileName(TTolvexControlClass& context)
{
    return [&context, &root = context.Services().Root](int pageNo) {
        // Both 0 and 1 count as the first page for the flag passed here.
        return root.GetPageFileName(context.GetTreeItemId(), context.GetItemType(), pageNo, pageNo <= 1,
                                    &context.GetConnection(), "");
    };
}
