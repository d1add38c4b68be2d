#include "editors/framework/PreviewGeneration.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "catalog/TransformCache.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/ItemEditingContext.h"
#include "generation/Templates.h"
#include "generation/Transformer.h"
#include "generation/TransformerWorkFiles.h"
#include "storage/ObjectCollection.h"

#include <exception>
#include <utility>

bool GenerateWithUnsavedValues(TItemEditingContext& context, int itemId, int itemType, int pageNo,
                               const std::string& lang, const std::string& role,
                               const std::function<void(TTransformer&)>& prepare, std::string& text)
{
    TCatalogData& data = *context.Data();
    bool generated = false;
    text.clear();
    try {
        const bool written = context.WithUnsavedValues([&](TAbstractDBConnection& connection) {
            TTemplates& templates = data.GetPageGeneration().GetTemplates();
            // The work files are written on the writer's thread, unless a
            // publishing run is open: its page documents borrow the run's
            // elements, which only this thread may touch.
            TTransformerWorkFiles workFiles;
            const bool writeLater = templates.BuilderRunCache() == nullptr;
            std::string workDir;
            {
                TTransformer transformer(data.GetPageGeneration(), context.GetCatalogCode(), nullptr);
                transformer.SetReplaceParams();
                transformer.SetPageNumber(pageNo);
                if (writeLater)
                    transformer.KeepWorkFiles(workFiles, 0);
                if (prepare)
                    prepare(transformer);
                generated = transformer.GeneratePage(itemId, itemId, itemType, lang, context.GetObjectCollection(),
                                                     connection, role);
                text = generated ? transformer.GetResultHtml() : transformer.GetErrorText();
                workDir = transformer.GetWorkDir();
            }
            // Posted once the transformer is gone: nothing here touches the page document any more.
            if (writeLater)
                templates.WorkFilesWriter().Post(workDir, std::move(workFiles));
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
    TItemEditingContext& context)
{
    return [&data = *context.Data()](int itemId, int pageNo, const std::string& html, const std::string& lang) {
        data.GetTransformCache().PutTransformResult(itemId, pageNo, html, lang);
    };
}

std::function<std::string(int pageNo)> PreviewPageFileName(TItemEditingContext& context)
{
    return [&context, &root = context.Services().Root](int pageNo) {
        return root.GetPageFileName(context.GetTreeItemId(), context.GetItemType(), pageNo, pageNo <= 1,
                                    &context.GetConnection(), "");
    };
}
