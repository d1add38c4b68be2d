/*
 * Keeps the product's colour list in two copies: colors_, which the frame edits, and loaded_, a
 * snapshot taken at load. IsModified compares the two, and Store writes only when they differ,
 * then takes a new snapshot.
 */
#include "editors/business/products/MultiColorModel.h"

#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

TMultiColorModel::TMultiColorModel(const TModelContext& context) : context_(context) {}

void TMultiColorModel::Load()
{
    colors_.clear();
    // Without a "ProductSpecs" object the list stays empty.
    if (TAbstractCObject* details = context_.Objects.GetObject(context_.ItemId, "ProductSpecs"))
        details->GetLangValues("RGB", context_.LangCode, nullptr, colors_);
    // This snapshot is what IsModified compares against.
    loaded_ = colors_;
}

int TMultiColorModel::Add(const std::string& hex)
{
    colors_.push_back(hex);
    // The index of the new last entry, which the frame selects.
    return static_cast<int>(colors_.size()) - 1;
}

void TMultiColorModel::Change(int row, const std::string& hex)
{
    // A row out of range is ignored, and the list stays as it is.
    if (row >= 0 && row < static_cast<int>(colors_.size()))
        colors_[static_cast<std::size_t>(row)] = hex;
}

void TMultiColorModel::Remove(int row)
{
    if (row >= 0 && row < static_cast<int>(colors_.size()))
        colors_.erase(colors_.begin() + row);
}

void TMultiColorModel::Store()
{
    if (!IsModified())
        return;
    TAbstractCObject* details = context_.Objects.GetObject(context_.ItemId, "ProductSpecs");
    // Without the object nothing is written and loaded_ is kept, so the model still counts as
    // modified.
    if (!details)
        return;
    // The member is cleared and then rebuilt from the list, one value for each colour, in list
    // order.
    details->ClearMember("RGB", context_.LangCode);
    for (const std::string& color : colors_)
        details->SetLangString("RGB", context_.LangCode, color, -1);
    // After writing, the snapshot matches the list, so a second Store with no changes writes
    // nothing.
    loaded_ = colors_;
}
