/*
 * Keeps a product's option setup: whether it has options, the ordered ids of its options, the
 * combinations built from them and one SKU sub-object per combination key. Load reads the stored
 * state and Rebuild derives combinations_ and then skus_ from it. Each change to the option list
 * clears the SKUs, writes the ids back and rebuilds, so SKUs are never left keyed to combinations
 * that no longer exist. The Loss and Question methods count and word what such a change would
 * delete before the caller performs it.
 */
#include "editors/business/options/ProductOptionsModel.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogQueries.h"
#include "catalog/Singletons.h"
#include "catalog/TranslatedText.h"
#include "common/AsciiText.h"
#include "common/Translation.h"
#include "editors/business/options/SubObjectList.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <algorithm>
#include <cstdlib>

namespace {


using translated_text::Text;

}  // namespace

TProductOptionsModel::TProductOptionsModel(const TModelContext& context) : context_(context) {}

TAbstractCObject* TProductOptionsModel::Options() const
{
    return context_.Objects.GetObject(context_.ItemId, "ProductOptions");
}

void TProductOptionsModel::Load()
{
    hasOptions_ = false;
    optionIds_.clear();
    if (TAbstractCObject* options = Options()) {
        // Without the options object, hasOptions_ stays false and the id list stays empty, so
        // Rebuild yields no combinations.
        hasOptions_ = options->GetLangBoolean("HasOptions", context_.LangCode, 0);
        std::vector<std::string> ids;
        options->GetLangValues("Options", context_.LangCode, nullptr, ids);
        for (const std::string& text : ids)
            if (const int id = std::atoi(text.c_str()))
                optionIds_.push_back(id);
    }
    Rebuild();
}

void TProductOptionsModel::Rebuild()
{
    // With HasOptions off, the product has no combinations, even if option ids are stored.
    combinations_.Set(hasOptions_ ? TOptionCombinations::Read(context_, optionIds_)
                                  : std::vector<TOptionCombinations::TOption>{});
    ReadSkus();
}

void TProductOptionsModel::ReadSkus()
{
    skus_.clear();
    hidden_ = 0;
    TSubObjectList list(context_.Objects, context_.ItemId, Options(), "OptionObjects", context_.LangCode);
    for (int instance : list.Ids()) {
        TAbstractCObject* object = list.Object(instance);
        if (!object)
            continue;
        std::vector<std::string> values;
        object->GetLangValues("OptionItemId", context_.LangCode, nullptr, values);
        std::vector<int> ids;
        for (const std::string& value : values)
            ids.push_back(std::atoi(value.c_str()));
        const std::string key = TOptionCombinations::KeyOf(ids);
        // A stored SKU whose key matches no current combination is counted in hidden_ but still
        // kept in skus_. If two objects share a key, the later one replaces the earlier in the
        // map.
        if (combinations_.RowOf(key) < 0)
            ++hidden_;
        skus_[key] = TSku{instance, object->GetLangString("SKU", context_.LangCode, 0)};
    }
}

std::string TProductOptionsModel::Sku(std::size_t row) const
{
    if (row >= combinations_.Count())
        return {};
    const auto found = skus_.find(combinations_.Key(row));
    return found == skus_.end() ? std::string() : found->second.Text;
}

void TProductOptionsModel::SetSku(std::size_t row, const std::string& text)
{
    if (row >= combinations_.Count())
        return;
    const std::string key = combinations_.Key(row);
    TSubObjectList list(context_.Objects, context_.ItemId, Options(), "OptionObjects", context_.LangCode);
    const auto found = skus_.find(key);
    // Blank text, even if only spaces, deletes the SKU object instead of storing an empty code.
    // Other text is stored as typed, untrimmed.
    if (ascii_text::Trim(text).empty()) {
        if (found != skus_.end()) {
            list.Remove({found->second.InstanceId});
            skus_.erase(found);
        }
        return;
    }
    if (found != skus_.end()) {
        if (TAbstractCObject* object = list.Object(found->second.InstanceId))
            object->SetLangString("SKU", context_.LangCode, text, 0);
        found->second.Text = text;
        return;
    }
    TAbstractCObject* object = list.Add("ProductOption");
    if (!object)
        return;
    // A new object gets the option item ids decoded from the combination key, in key order,
    // followed by its SKU.
    for (int id : TOptionCombinations::IdsOf(key))
        object->SetLangNumber("OptionItemId", context_.LangCode, id, -1);
    object->SetLangString("SKU", context_.LangCode, text, 0);
    skus_[key] = TSku{object->GetInstanceId(), text};
}

std::string TProductOptionsModel::DuplicateSkuRefusal() const
{
    // Codes are compared after trimming, so "A1" and "A1 " count as one code. The first repeat
    // found is reported.
    std::set<std::string> seen;
    for (std::size_t row = 0; row < combinations_.Count(); ++row) {
        const std::string sku = ascii_text::Trim(Sku(row));
        if (!sku.empty() && !seen.insert(sku).second)
            return Text("The stock code \"$1\" is given to more than one combination.", {sku});
    }
    // A code another product's combination holds (as saved) would send both
    // carts' orders under one article number.
    for (const std::string& sku : seen) {
        // Looks up each code both trimmed and as typed in its row, because the stored value may
        // carry the spaces. RowOfSku always finds the row here, since every code in seen came from
        // a row.
        for (const std::string& text : {sku, Sku(RowOfSku(sku))}) {
            const int other = context_.Data.GetQueries().ItemWithMemberValue(0, 0, context_.Connection,
                                                                            context_.ItemId, text, "SKU",
                                                                            "ProductOption");
            if (other != 0)
                return Text("The stock code \"$1\" is already given to a combination of the product \"$2\".",
                            {sku, context_.Data.GetItemName(other, context_.Connection, context_.LangCode)});
        }
    }
    return {};
}

std::size_t TProductOptionsModel::RowOfSku(const std::string& trimmed) const
{
    for (std::size_t row = 0; row < combinations_.Count(); ++row)
        if (ascii_text::Trim(Sku(row)) == trimmed)
            return row;
    // Count() means not found, and Sku gives an empty string for it.
    return combinations_.Count();
}

std::set<int> TProductOptionsModel::ValuesOf(std::optional<int> optionId) const
{
    std::set<int> values;
    // With no option given, the values of every option of the product are collected.
    std::vector<int> options = optionId ? std::vector<int>{*optionId} : optionIds_;
    for (int option : options) {
        // Every child, hidden ones too: a price may name any of them.
        std::vector<std::string> ids;
        context_.Data.GetQueries().GetChildIds(option, ids, context_.Connection);
        for (const std::string& id : ids)
            values.insert(std::atoi(id.c_str()));
    }
    return values;
}

std::set<int> TProductOptionsModel::PriceRowsNaming(const std::set<int>& valueIds, bool anyValue) const
{
    std::set<int> rows;
    TSubObjectList prices(context_.Objects, context_.ItemId, context_.Objects.GetObject(context_.ItemId, "Prices"),
                          "Price", context_.LangCode);
    for (int instance : prices.Ids()) {
        TAbstractCObject* row = prices.Object(instance);
        if (!row)
            continue;
        std::vector<std::string> values;
        row->GetLangValues("OptionItemId", context_.LangCode, nullptr, values);
        for (const std::string& value : values)
            if (anyValue || valueIds.count(std::atoi(value.c_str()))) {
                rows.insert(instance);
                break;
            }
    }
    return rows;
}

TProductOptionsModel::TLoss TProductOptionsModel::LossOfAdding() const
{
    // Adding an option clears every SKU, because all combination keys change, and it removes no
    // prices.
    return TLoss{static_cast<int>(skus_.size()), 0};
}

TProductOptionsModel::TLoss TProductOptionsModel::LossOfRemoving(std::optional<int> optionId) const
{
    TLoss loss;
    loss.Skus = static_cast<int>(skus_.size());
    loss.Prices = static_cast<int>(
        (optionId ? PriceRowsNaming(ValuesOf(optionId), false) : PriceRowsNaming({}, true)).size());
    return loss;
}

std::string TProductOptionsModel::Question(const TLoss& loss) const
{
    // An empty question means there is nothing to confirm.
    if (loss.Empty())
        return {};
    if (loss.Prices == 0)
        return Text("The stock keeping units (SKU) of $1 combinations will be deleted. Do you want to proceed?",
                    {std::to_string(loss.Skus)});
    if (loss.Skus == 0)
        return Text("There is price for the option. Do you still want to proceed with delete?", {});
    return Text("The stock keeping units (SKU) of $1 combinations and $2 prices that name values of the option will "
                "be deleted. Do you want to proceed?",
                {std::to_string(loss.Skus), std::to_string(loss.Prices)});
}

void TProductOptionsModel::ClearSkus()
{
    TSubObjectList(context_.Objects, context_.ItemId, Options(), "OptionObjects", context_.LangCode).RemoveAll();
    skus_.clear();
    hidden_ = 0;
}

void TProductOptionsModel::WriteOptionIds()
{
    TAbstractCObject* options = Options();
    if (!options)
        return;
    // The member is emptied, then refilled with the ids in their order, so the stored order
    // follows optionIds_.
    options->ClearMember("Options", std::string());
    for (int id : optionIds_)
        options->SetLangNumber("Options", context_.LangCode, id, -1);
}

void TProductOptionsModel::RemovePriceRows(const std::set<int>& instances)
{
    TSubObjectList(context_.Objects, context_.ItemId, context_.Objects.GetObject(context_.ItemId, "Prices"), "Price",
                   context_.LangCode)
        .Remove(instances);
}

std::string TProductOptionsModel::AddOption(int optionId)
{
    if (optionId == 0)
        return {};
    // Id 0 is ignored without an error; an option that is already listed is refused.
    if (std::find(optionIds_.begin(), optionIds_.end(), optionId) != optionIds_.end())
        return Text("The option already exists for the product");
    // The SKUs go before the ids change, because their keys are built from the old combinations.
    ClearSkus();
    optionIds_.push_back(optionId);
    WriteOptionIds();
    Rebuild();
    return {};
}

void TProductOptionsModel::RemoveOption(int optionId)
{
    const auto found = std::find(optionIds_.begin(), optionIds_.end(), optionId);
    if (found == optionIds_.end())
        return;
    // The prices that name values of this option are removed before the option leaves the list.
    RemovePriceRows(PriceRowsNaming(ValuesOf(optionId), false));
    ClearSkus();
    optionIds_.erase(found);
    WriteOptionIds();
    Rebuild();
}

void TProductOptionsModel::SetHasOptions(bool hasOptions)
{
    // Nothing happens when the flag is unchanged or the product has no options object.
    if (hasOptions == hasOptions_)
        return;
    TAbstractCObject* options = Options();
    if (!options)
        return;
    hasOptions_ = hasOptions;
    options->SetLangBoolean("HasOptions", context_.LangCode, hasOptions, 0);
    // Turning options off removes every price row that names a value, every SKU and the option
    // list, so nothing stays keyed to values the product no longer offers.
    if (!hasOptions) {
        RemovePriceRows(PriceRowsNaming({}, true));
        ClearSkus();
        optionIds_.clear();
        WriteOptionIds();
    }
    Rebuild();
}
