/*
 * Keeps a product's shipping text members and introduction date in memory between Load and Store.
 * It reads them from and writes them to the item's "ProductShipping" object, in the context's
 * language. Store writes a text member only when it differs from the stored text. It writes the
 * date only after SetDateIntroduced was called since the last Load.
 */
#include "editors/business/products/ProductShippingModel.h"

#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

TProductShippingModel::TProductShippingModel(const TModelContext& context) : context_(context) {}

const std::vector<std::string>& TProductShippingModel::TextMembers()
{
    static const std::vector<std::string> members = {"MonthlyCapacity", "PreparationTimeToShip", "StorageLocation",
                                                     "TaxClass"};
    return members;
}

void TProductShippingModel::Load()
{
    // Every value is reset first, so a reload drops earlier edits, and a missing object leaves all
    // members empty and the date at 0 and unset.
    values_.clear();
    date_ = 0;
    dateSet_ = false;
    if (TAbstractCObject* shipping = context_.Objects.GetObject(context_.ItemId, "ProductShipping")) {
        for (const std::string& member : TextMembers())
            values_[member] = shipping->GetLangString(member, context_.LangCode, 0);
        date_ = shipping->GetLangNumber("DateIntroduced", context_.LangCode, 0);
    }
}

std::string TProductShippingModel::Value(const std::string& member) const
{
    const auto found = values_.find(member);
    return found == values_.end() ? std::string() : found->second;
}

void TProductShippingModel::SetValue(const std::string& member, const std::string& value)
{
    values_[member] = value;
}

void TProductShippingModel::SetDateIntroduced(double days)
{
    // Set by the user, an unknown date (0) is written too: it replaces the date stored.
    date_ = days;
    dateSet_ = true;
}

void TProductShippingModel::Store()
{
    TAbstractCObject* shipping = context_.Objects.GetObject(context_.ItemId, "ProductShipping");
    if (!shipping)
        return;
    // Each member is compared with the stored text first, so an unchanged value writes nothing.
    for (const std::string& member : TextMembers())
        if (shipping->GetLangString(member, context_.LangCode, 0) != Value(member))
            shipping->SetLangString(member, context_.LangCode, Value(member), 0);
    if (dateSet_)
        shipping->SetLangNumber("DateIntroduced", context_.LangCode, date_, 0);
}
