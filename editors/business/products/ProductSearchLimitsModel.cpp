/*
 * Loads the two ProductSearchLimits integers as text for editing and writes them back as numbers
 * through TMemberValueText::ReadInteger. Load clears both texts first, so a missing object leaves
 * them empty. Store does nothing without the object.
 */
#include "editors/business/products/ProductSearchLimitsModel.h"

#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"

TProductSearchLimitsModel::TProductSearchLimitsModel(const TModelContext& context) : context_(context) {}

void TProductSearchLimitsModel::Load()
{
    thumbnailSize_.clear();
    nameLength_.clear();
    if (TAbstractCObject* limits = context_.Objects.GetObject(context_.ItemId, "ProductSearchLimits")) {
        // The stored integer becomes its decimal text; for example, 64 becomes "64".
        thumbnailSize_ = std::to_string(limits->GetLangInteger("ThumbnailSize", context_.LangCode, 0));
        nameLength_ = std::to_string(limits->GetLangInteger("ProductNameLength", context_.LangCode, 0));
    }
}

void TProductSearchLimitsModel::SetValues(const std::string& thumbnailSize, const std::string& nameLength)
{
    thumbnailSize_ = thumbnailSize;
    nameLength_ = nameLength;
}

void TProductSearchLimitsModel::Store()
{
    TAbstractCObject* limits = context_.Objects.GetObject(context_.ItemId, "ProductSearchLimits");
    if (!limits)
        return;
    // Both numbers are written on every Store, whether or not they changed.
    limits->SetLangNumber("ThumbnailSize", context_.LangCode, TMemberValueText::ReadInteger(thumbnailSize_), 0);
    limits->SetLangNumber("ProductNameLength", context_.LangCode, TMemberValueText::ReadInteger(nameLength_), 0);
}
