/*
 * Builds the approved buyers' tree model on the generic tree data editor model. BuyerSettings
 * fixes its root, new item type, delete question and panels. NewBuyerParent and AddBuyer decide
 * where a new buyer goes and create it. NameWritten is called back when an item's name is written,
 * and copies a buyer's name into its "WholesaleBuyerCode".
 */
#include "editors/business/network/ApprovedBuyersModel.h"

#include "catalog/CatalogItemsSql.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "publishing/CatalogNetwork.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

TApprovedBuyersModel::TApprovedBuyersModel(const TModelContext& context, TSettings settings)
    : TFrameTreeDataEditorModel(context, std::move(settings)), context_(context)
{
}

TFrameTreeDataEditorModel::TSettings TApprovedBuyersModel::BuyerSettings()
{
    TSettings settings;
    settings.TreeRoot = catalog_network::kBuyersRoot;
    settings.NewItemType = catalog_network::kBuyerItemType;
    settings.DeleteQuestion = "Do you really want to delete \"$1\" wholesale buyer from list of approved buyers?";
    settings.KeepSaveBar = true;
    settings.ShowBottomPanel = true;
    return settings;
}

// Nothing found for the id goes to the root; a selected folder takes the buyer itself; a selected
// buyer passes it to its own parent.
int TApprovedBuyersModel::NewBuyerParent(int selectedId) const
{
    const TNode* selected = Find(selectedId);
    if (!selected)
        return Settings().TreeRoot;
    if (selected->IsFolder)
        return selected->ItemId;
    // A parent that the tree does not hold as a node falls back to the root.
    return Find(selected->ParentItemId) ? selected->ParentItemId : Settings().TreeRoot;
}

int TApprovedBuyersModel::AddBuyer(int selectedId)
{
    // The caption is translated, or kept in English. NewItem's id is what the frame opens for
    // renaming, and the frame does so only when it is non-zero.
    return NewItem(NewBuyerParent(selectedId), Settings().NewItemType,
                   TTranslation::OrEnglish(Translation).Translate("New Wholesale Buyer"));
}

void TApprovedBuyersModel::NameWritten(int itemId, const std::string& name)
{
    // The type is read from the Items table, so only items of the buyer type get a code and all
    // others are passed over.
    const int type = catalog_sql::IntOf(catalog_sql::FirstField(
        context_.Connection, "SELECT ItemType FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId",
        context_.CatalogCode, "ItemType", {{"ItemId", itemId}}));
    if (type != catalog_network::kBuyerItemType)
        return;
    // Written in the current language. If the session has no "ApprovedWholesaleBuyer" object for
    // the item, nothing is written.
    if (TAbstractCObject* buyer = context_.Objects.GetObject(itemId, "ApprovedWholesaleBuyer"))
        buyer->SetLangString("WholesaleBuyerCode", context_.LangCode, name, 0);
}
