/*
 * Supplies captions, status names and validation for product and product line items on top of
 * TPageItemManager. A product that is not stored yet has a negative item id. For such a product,
 * the caption and the status name use the name typed in the wizard, read from the editor's params.
 * ValidateItem runs the page's checks first and adds the product's own only when the item is
 * validated and its Product object exists.
 */
#include "editors/business/products/ProductItemManagers.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "editors/business/products/wizard/ProductWizardModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"

TProductItemManager::TProductItemManager(std::string name, std::string params)
    : TPageItemManager(std::move(name), std::move(params), "Product")
{
}

std::string TProductItemManager::GetCaption(TItemEditingContext& context)
{
    // The wizard's product has no name object yet: "Product: " alone read as a fault.
    if (context.GetItemId() < 0)
        return context.TranslateFmt("Product: $1", {StatusName(context)});
    return TPageItemManager::GetCaption(context);
}

int TProductItemManager::ValidateItem(TItemEditingContext& context, std::string& messages)
{
    int flags = TPageItemManager::ValidateItem(context, messages);
    // When the item is not validated, the page's flags are returned without the product checks.
    if (!IsValidated(context))
        return flags;
    TAbstractCObject* product = context.GetObjectCollection().GetObject(context.GetItemId(), "Product");
    if (!product)
        return flags;
    TCatalogData& data = *context.Data();
    const std::string defaultLang = data.GetDefaultLangCode();
    // An error goes in front of the messages. A value counts only with a
    // text: an edit cleared leaves an empty value in the objects.
    const auto refuse = [&](const std::string& message) {
        // Each refusal is put in front of the earlier messages with CRLF between them. The name is
        // checked after the code, so it ends up first: "name message\r\ncode message\r\npage
        // messages".
        messages = messages.empty() ? message : message + "\r\n" + messages;
        // Flag 4 is ORed in, keeping whatever flags the page's checks set.
        flags |= 4;
    };
    // The code is read under the fixed language code "XXX" rather than the default language.
    if (product->GetLangString("Code", "XXX", 0).empty())
        refuse(context.Translate("No product code."));
    if (product->GetLangString("Name", defaultLang, 0).empty()) {
        // In front of the code's message: the name's error comes first.
        refuse(context.TranslateFmt("No native product name for \"$1\" language.", {defaultLang}));
    } else if (data.IsMultilingual()) {
        for (const std::string& lang : data.GetLanguages())
            if (lang != defaultLang)
                flags |= CheckMember(context, product, "Name", messages, 1, "No product name for \"$1\" language.",
                                     lang);
    }
    return flags;
}

std::string TProductItemManager::StatusName(TItemEditingContext& context)
{
    const std::vector<std::string>* params = context.GetParams();
    const std::string typed = context.GetItemId() < 0 && params
                                  ? TProductWizardModel::TypedName(*params, context.GetCurrentLangCode())
                                  : std::string();
    return typed.empty() ? TPageItemManager::StatusName(context) : typed;
}

TProductLineItemManager::TProductLineItemManager(std::string name, std::string params)
    : TPageItemManager(std::move(name), std::move(params), "Product Line")
{
}

std::string TProductLineItemManager::GetCaption(TItemEditingContext& context)
{
    // Without a RootObject, or for any other tree item, the page's caption is used.
    if (RootObject && context.GetTreeItemId() == RootObject->GetHomePageId())
        return context.Translate("Home Page");
    return TPageItemManager::GetCaption(context);
}
