/*
 * An item manager whose caption, new-item caption and Save-bar choice are fixed at construction;
 * each caption is translated through the context every time it is asked for.
 */
#include "editors/framework/CaptionedItemManager.h"

#include "editors/framework/ItemEditingContext.h"

TCaptionedItemManager::TCaptionedItemManager(std::string name, std::string params, std::string caption,
                                             std::string newItemCaption, bool hidesSaveBar)
    : TTolvexItemManager(std::move(name), std::move(params)), caption_(std::move(caption)),
      newItemCaption_(std::move(newItemCaption)), hidesSaveBar_(hidesSaveBar)
{
}

std::string TCaptionedItemManager::GetCaption(TItemEditingContext& context)
{
    return context.Translate(caption_);
}

std::string TCaptionedItemManager::GetNewItemCaption(TItemEditingContext& context)
{
    // An empty caption is answered empty, without translating.
    return newItemCaption_.empty() ? std::string() : context.Translate(newItemCaption_);
}

void TCaptionedItemManager::SetupContext(TItemEditingContext& context)
{
    // The base setup runs first, and only then is the Save bar hidden.
    TTolvexItemManager::SetupContext(context);
    if (hidesSaveBar_)
        context.ShowSavePanel(false);
}
