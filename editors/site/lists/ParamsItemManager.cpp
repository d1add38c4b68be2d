/*
 * Builds an item's captions from the definition values under the manager's plug-in name. A fresh
 * TParamsItemManagerModel is made for each call.
 */
#include "editors/site/lists/ParamsItemManager.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/lists/DefinitionValues.h"
#include "editors/site/lists/ParamsItemManagerModel.h"
#include "storage/ObjectCollection.h"

namespace {

TParamsItemManagerModel ModelOf(const std::string& pluginName)
{
    return TParamsItemManagerModel(DefinitionValues(RootObject->Catalog(), pluginName));
}

}  // namespace

std::string TParamsItemManager::GetCaption(TItemEditingContext& context)
{
    std::optional<std::string> name;
    // The item's name is passed only when the item has a CommonNames object; otherwise the model
    // gets no name.
    if (context.GetObjectCollection().GetObject(context.GetItemId(), "CommonNames"))
        name = ItemName(context);
    return ModelOf(GetName()).GetCaption(name);
}

std::string TParamsItemManager::GetNewItemCaption(TItemEditingContext& /*context*/)
{
    return ModelOf(GetName()).GetNewItemCaption();
}
