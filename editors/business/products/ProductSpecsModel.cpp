/*
 * Holds a product's specs members and dominant colour as text between Load and Store. It reads
 * them from and writes them to the item's "ProductSpecs" object, in the context's language. Load
 * fills empty unit members from catalog defaults, and Validate checks and rewrites the measures.
 * Store writes only the values that differ from what is stored.
 */
#include "editors/business/products/ProductSpecsModel.h"

#include "catalog/CatalogData.h"
#include "editors/business/BusinessIds.h"
#include "editors/framework/NumberRule.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <algorithm>

TProductSpecsModel::TProductSpecsModel(const TModelContext& context) : context_(context) {}

const std::vector<std::string>& TProductSpecsModel::StoredMembers()
{
    static const std::vector<std::string> members = {"Width",    "Length",         "Height",        "Diameter",
                                                     "DimensionsUnit", "Weight",   "WeightUnit",    "Material",
                                                     "PackingDetails", "DominantColor", "Keywords", "Comments"};
    return members;
}

bool TProductSpecsModel::IsMeasure(const std::string& member)
{
    static const std::vector<std::string> measures = {"Width", "Length", "Height", "Diameter", "Weight"};
    // A linear search over the five measure names; any other member, the units included, is not a
    // measure.
    return std::find(measures.begin(), measures.end(), member) != measures.end();
}

void TProductSpecsModel::Load()
{
    // Values are cleared first, so a reload drops earlier edits; without the object every member
    // reads as empty, apart from the unit defaults below.
    values_.clear();
    dominantRGB_.clear();
    if (TAbstractCObject* specs = context_.Objects.GetObject(context_.ItemId, "ProductSpecs")) {
        for (const std::string& member : StoredMembers())
            values_[member] = specs->GetLangString(member, context_.LangCode, 0);
        dominantRGB_ = specs->GetLangString("DominantRGB", context_.LangCode, 0);
    }
    const std::pair<const char*, int> units[] = {{"DimensionsUnit", business_ids::kPropertyDefaultDimensionsUnit},
                                                 {"WeightUnit", business_ids::kPropertyDefaultWeightUnit}};
    // values_[member] adds the unit entry when it is missing. An empty or absent unit therefore
    // takes the catalog's default property, and Store then sees this as a change and writes it.
    for (const auto& [member, property] : units)
        if (values_[member].empty())
            values_[member] = context_.Data.GetCatalogProperty(property, context_.Connection);
}

std::string TProductSpecsModel::Value(const std::string& member) const
{
    const auto found = values_.find(member);
    return found == values_.end() ? std::string() : found->second;
}

void TProductSpecsModel::SetValue(const std::string& member, const std::string& value)
{
    values_[member] = value;
}

std::string TProductSpecsModel::Validate(std::string* member)
{
    static const std::pair<const char*, const char*> measures[] = {
        {"Length", "Length"}, {"Width", "Width"}, {"Height", "Height"}, {"Diameter", "Diameter"}, {"Weight", "Weight"}};
    // Measures are checked in this order, and the first refusal returns at once, so later measures
    // are neither checked nor rewritten. For example, with Length "abc", Member becomes "Length"
    // and Width is left as typed.
    for (const auto& [name, caption] : measures) {
        const TNumberRule::TReading reading = TNumberRule::Read(
            Value(name), {translated_text::Text(caption), TNumberRule::TKind::Decimal, 0.0, std::nullopt, true});
        if (!reading.Refusal.empty()) {
            if (member)
                *member = name;
            return reading.Refusal;
        }
        if (reading.Value)
            values_[name] = TAmount::ToText(*reading.Value);
    }
    return {};
}

void TProductSpecsModel::Store()
{
    TAbstractCObject* specs = context_.Objects.GetObject(context_.ItemId, "ProductSpecs");
    if (!specs)
        return;
    for (const std::string& member : StoredMembers())
        if (specs->GetLangString(member, context_.LangCode, 0) != Value(member))
            specs->SetLangString(member, context_.LangCode, Value(member), 0);
    // The dominant colour is compared and written like the other members, after them.
    if (specs->GetLangString("DominantRGB", context_.LangCode, 0) != dominantRGB_)
        specs->SetLangString("DominantRGB", context_.LangCode, dominantRGB_, 0);
}
