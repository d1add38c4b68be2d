/*
 * Registers the product frame classes by name and builds the tabs of two editors.
 * TProductBasicEditor always has "Images", plus either the advanced frames or the simple frame for
 * "Product Info". It adds "Shipping" only in partner catalogs, and "Options", "Prices" and "Custom
 * Fields" only in advanced mode. TProductAllImagesEditor shows "Main Image", and adds two more
 * image tabs unless MainImageOnly. Opening the "Prices" tab first flushes the owner editor.
 */
#include "editors/business/products/ProductEditors.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/fields/FrameAdditionalFieldsEdit.h"
#include "editors/business/options/FrameProductOptions.h"
#include "editors/business/options/FrameProductPrices.h"
#include "editors/business/products/FrameProductBasicEditor.h"
#include "editors/business/products/FrameProductShipping.h"
#include "editors/business/products/FrameProductSpecs.h"
#include "editors/business/products/FrameSimpleProductProperties.h"
#include "editors/business/products/ProductContainerFrames.h"
#include "editors/business/products/images/FrameProductAdditionalImages.h"
#include "editors/business/products/images/FrameProductImages.h"
#include "editors/business/products/images/FrameProductLargeImage.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"

namespace {

// Each constant pairs a frame class with its name, under an empty first argument, and AddTab
// refers to it by address.
const TFrameClassOf<TFrameProductAllImages> kAllImagesFrame("", "TFrameProductAllImages");
const TFrameClassOf<TFrameProductBasicEditor> kBasicFrame("", "TFrameProductBasicEditor");
const TFrameClassOf<TFrameSimpleProductProperties> kSimpleFrame("", "TFrameSimpleProductProperties");
const TFrameClassOf<TFrameProductSpecs> kSpecsFrame("", "TFrameProductSpecs");
const TFrameClassOf<TFrameProductShipping> kShippingFrame("", "TFrameProductShipping");
const TFrameClassOf<TFrameAdditionalFieldsEdit> kCustomFieldsFrame("", "TFrameAdditionalFieldsEdit");
const TFrameClassOf<TFrameProductOptions> kOptionsFrame("", "TFrameProductOptions");
const TFrameClassOf<TFrameProductPrices> kPricesFrame("", "TFrameProductPrices");
const TFrameClassOf<TFrameProductImages> kImagesFrame("", "TFrameProductImages");
const TFrameClassOf<TFrameProductAdditionalImages> kAdditionalImagesFrame("", "TFrameProductAdditionalImages");
const TFrameClassOf<TFrameProductLargeImage> kLargeImageFrame("", "TFrameProductLargeImage");

bool AdvancedMode()
{
    // Without a RootObject, the editors build the simple mode's tabs.
    return RootObject && RootObject->IsAdvancedMode();
}

}  // namespace

void TProductBasicEditor::CreatePages()
{
    // "Images" is always the first tab.
    AddTab("Images", "ProductBasicEditor-allimages", &kAllImagesFrame);
    // Both modes use the same "Product Info" tab name and id, but a different frame.
    if (AdvancedMode()) {
        AddTab("Product Info", "ProductBasicEditor-basic", &kBasicFrame);
        AddTab("Specs", "ProductBasicEditor-specs", &kSpecsFrame);
    } else {
        AddTab("Product Info", "ProductBasicEditor-basic", &kSimpleFrame);
    }
    // The catalog data is checked for null before its type is read.
    if (TCatalogData* data = GetContext()->Data(); data && data->GetCatalogType() == kPartnerCatalogType)
        AddTab("Shipping", "ProductBasicEditor-shipping", &kShippingFrame);
    if (AdvancedMode()) {
        AddTab("Options", "ProductBasicEditor-options", &kOptionsFrame);
        // The prices tab uses kPricesTab as its id, which TabActivated compares against.
        AddTab("Prices", kPricesTab, &kPricesFrame);
        AddTab("Custom Fields", "ProductBasicEditor-additional", &kCustomFieldsFrame);
    }
}

void TProductBasicEditor::TabActivated()
{
    // The prices read the product's objects: every tab stores into them
    // first. They stay in the objects; the save writes them.
    if (GetActiveTabName() == kPricesTab)
        GetContainer()->FlushOwnerEditor();
    // The base handling runs after the flush, so it sees the objects already updated.
    TTolvexUIEditor::TabActivated();
}

void TProductAllImagesEditor::CreatePages()
{
    AddTab("Main Image", "ProductBasicEditor-images", &kImagesFrame);
    // With MainImageOnly, the editor shows the main image tab alone.
    if (MainImageOnly())
        return;
    AddTab("Additional Images", "ProductBasicEditor-additional", &kAdditionalImagesFrame);
    AddTab("Full Size Image", "ProductBasicEditor-largeimage", &kLargeImageFrame);
}
