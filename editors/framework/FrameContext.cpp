/*
 * Builds the models' view of a frame's opened item from its editing context, and routes frame
 * errors to the program's message boxes.
 */
#include "editors/framework/FrameContext.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonProcedures.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexFrameEditor.h"
#include "storage/ObjectCollection.h"

TModelContext ModelContextOf(TTolvexFrameEditor& frame)
{
    TItemEditingContext& context = *frame.GetContext();
    // The frame's content language comes first; an empty one falls back to the context's current
    // language, which is the own window's override or else the catalog's.
    TModelContext model{RootObject->Catalog(),        *context.Data(),
                            context.GetConnection(),      context.GetObjectCollection(),
                            context.GetCatalogCode(),     frame.ContentLangCode()};
    if (model.LangCode.empty())
        model.LangCode = context.GetCurrentLangCode();
    model.ItemId = context.GetItemId();
    model.TreeItemId = context.GetTreeItemId();
    model.ItemType = context.GetItemType();
    model.ParentItemId = context.GetParentItemId();
    // Typed points into the outermost context's values, so this model and every nested editor see
    // the same shared values; the pointer is good only while that context lives.
    model.Typed = &context.TypedValues();
    return model;
}

void ShowFrameError(const std::string& message)
{
    // Without common procedures or without a GUI the message is dropped silently.
    if (!message.empty() && CommonProcedures && CommonProcedures->HasGui())
        CommonProcedures->Gui().ShowError(message, false);
}
