#pragma once
// Ids the business editors find by number: tree roots, item types, classes
// and catalog properties of products, price schedules and custom fields.
#include "common/WellKnownIds.h"
#include "storage/IdRanges.h"

namespace business_ids {

// Roots of the catalog's lists (storage/IdRanges.h).
using ::kFieldsRoot;
using ::kProductsRoot;
using ::kSchedulesRoot;

// Item types (common/WellKnownIds.h).
using ::kProductLineType;
using ::kProductType;
using ::kScheduleType;
inline constexpr int kFieldType = 306;
inline constexpr int kCatalogOptionsType = 1001;

// The class of a product's value of one custom field.
inline constexpr int kFieldValueClass = 4008;

// Catalog properties: the default currency, weight unit and dimensions unit
// (common/WellKnownIds.h).
using ::kPropertyDefaultCurrency;
using ::kPropertyDefaultDimensionsUnit;
using ::kPropertyDefaultWeightUnit;

}  // namespace business_ids
