/*
 * Supplies the editor caption, the new-item caption and a pre-save mark for template items. It
 * reads the item's objects through the editing context.
 */
#include "editors/media/templates/properties/TemplateItemManager.h"

#include "catalog/Tolvex.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/AbstractCObject.h"
#include "storage/GlobalDefinition.h"
#include "storage/ObjectCollection.h"

std::string TTemplateItemManager::Description(const std::string& typeDescription)
{
    // A description that is only digits, at most nine of them (so std::stoi cannot overflow), and
    // not zero is replaced. For example, "42" gives "Template", while "0", "4a" and "" are
    // returned as they are.
    const bool number = !typeDescription.empty() && typeDescription.size() <= 9 &&
                        typeDescription.find_first_not_of("0123456789") == std::string::npos;
    return number && std::stoi(typeDescription) != 0 ? std::string("Template") : typeDescription;
}

std::string TTemplateItemManager::GetCaption(TItemEditingContext& context)
{
    const std::string description = context.Translate(
        Description(context.Services().Root.GlobalDefinition().GetItemTypeDescription(context.GetItemType())));
    // Without a names object the caption is the description alone, with no name after it.
    if (!context.GetObjectCollection().GetObject(context.GetItemId(), "CommonNames"))
        return description;
    return context.TranslateFmt("$1: $2", {description, ItemName(context)});
}

std::string TTemplateItemManager::GetNewItemCaption(TItemEditingContext& context)
{
    return context.Translate("New Page");
}

void TTemplateItemManager::BeforeSave(TItemEditingContext& context)
{
    // Only a modified item gets the mark. A missing Version object leaves the mark unset.
    if (!context.IsModified())
        return;
    if (TAbstractCObject* version = context.GetObjectCollection().GetObject(context.GetItemId(), "Version"))
        version->SetBoolean("WasModifiedByUser", true, 0);
}
