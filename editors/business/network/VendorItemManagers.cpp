#include "editors/business/network/VendorItemManagers.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/ObjectCollection.h"

std::string TVendorItemManager::GetCaption(TItemEditingContext& context)
{
    // A new member not named yet reads as its tree node and the status bar
    // name it ("New CoC Member"); without a name object, or without any
    // name, the kind alone.
    if (!context.GetObjectCollection().GetObject(context.GetItemId(), "CommonNames"))
        return context.Translate("CoC Member");
    const std::string name = StatusName(context);
    if (name.empty())
        return context.Translate("CoC Member");
    return context.TranslateFmt("CoC Member Info: $1", {name});
}

std::string TVendorItemManager::GetNewItemCaption(TItemEditingContext& context)
{
    return context.Translate("New CoC Member");
}

TVendorListItemManager::TVendorListItemManager(std::string name, std::string params)
    : TPageItemManager(std::move(name), std::move(params), "Vendor List")
{
}

std::string TVendorListItemManager::GetCaption(TItemEditingContext& context)
{
    if (RootObject && context.GetTreeItemId() == RootObject->GetHomePageId())
        return context.Translate("Home Page");
    if (ItemName(context).empty())
        return context.Translate("Vendor List");
    return TPageItemManager::GetCaption(context);
}

int TVendorListItemManager::ValidateItem(TItemEditingContext& context, std::string& messages)
{
    return TTolvexItemManager::ValidateItem(context, messages);
}
