// Every item type that the web tree or the templates tree of a shipped
// catalog type can hold, the catalog options that the Catalog menu opens,
// and the product list, the price schedules and the custom fields that the
// View menu opens (with a schedule and a field of their own), open in the
// main window's editor pane with real editors, in the simple and in the
// advanced mode (whose editor lists differ): for each pair of catalog type
// and item type, a catalog of that type is made, an item of that type is
// found in its trees (or added through the tree; the lists through their
// menu action), every tab of its editor is visited, and every page that only
// stands for a missing editor is collected. A missing site, product,
// picture, network, hotel, restaurant or service editor fails the case;
// placeholders of other kinds of editors are only printed.
#include "../framework/PlaceholderPages.h"
#include "ShippedItemTypes.h"

#include "editors/Registration.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace shipped_item_types;

// The site editors and their frames: each class named here must open as a
// real editor for the item types whose editor lists name it.
const std::set<std::string> kSiteEditorClasses = {
    "TFrameTreeDataEditor", "TFrameAllStoriesViewer", "TAllStoriesViewer", "TAllStoriesChanger",
    "TFrameListData", "TListDataEditor", "TFrameTreeListOfItemsViewer", "TTreeListOfItems",
    "TOptionsEditor", "TFrameOptionsEditor", "TFrameOptionsLocalize", "TFrameAdvancedOptions",
    "TFrameUsersEditor", "TInitEditor", "TFrameInitEditor", "TItemPropertiesEditor", "TFrameItemProperties",
    "TWebForm", "TFrameWebForm", "TTolvexAboutViewer", "TFrameTolvexAbout",
    "TPagePropertiesEditor", "TFramePagePropertiesEditor", "TSimplePagePropertiesEditor",
    "TFrameSimplePageProperties", "TWebPageEditor", "TFrameWebPageContainer", "TJavaScriptPropertiesEditor",
    "TFrameJavaScriptPropertiesEditor", "TPageLinksEditor", "TFramePageLinks", "TWebPageMetaTagsEditor",
    "TFramePageMetaTags", "TFrameSimplePageMetaTags", "TCompanyEditor", "TBasicCompanyEditor", "TAddressEditor",
    "TContactEditor", "TFrameCompanyEditor", "TFrameCompanyAddress", "TFrameCompanyContact",
    "TFrameAllCompanyInfo", "TFrameFroogle"};

// The product's editors, the product list, the price schedules and the
// custom fields, with their frames, the product's picture tabs among them.
const std::set<std::string> kBusinessEditorClasses = {
    "TProductBasicEditor", "TProductEditor", "TFrameProduct", "TProductAllImagesEditor", "TFrameProductAllImages",
    "TProductImagesEditor", "TProductListEditor", "TFrameListProductsEditor", "TProductInfoViewer",
    "TFrameProductInfo", "TPriceSchedulesEditor", "TFramePriceSchedulesEditor", "TPriceScheduleDetailEditor",
    "TFramePriceScheduleDetail", "TAdditionalFieldsEditor", "TFrameAdditionalFields", "TFrameAdditionalFieldsEdit",
    "TFrameProductBasicEditor", "TFrameProductSpecs", "TFrameProductShipping", "TFrameSimpleProductProperties",
    "TFrameSimplifiedProductProperties", "TProductSearchLimits", "TFrameProductSearchLimits", "TMultiColorEditor",
    "TFrameMultiColorEditor", "TFrameProductImages", "TFrameProductAdditionalImages", "TFrameProductLargeImage",
    "TProductWizardAddEditor"};

// The picture editors: the image dialog and its tabs, the image member tabs
// and the preview frame; none of them may be a placeholder either.
const std::set<std::string> kPictureEditorClasses = {
    "TImageEditor", "TFrameImageDisk", "TFrameImageInet", "TFrameImageDataEditor", "TFrameCommonImageEditor",
    "TCommonImageEditor", "TFrameMultipleImageDataEditor", "TFrameImageContainer", "TImageEdit", "TFrameImageEditor",
    "TFrameEditImages"};

// The catalog network's editors: the members, their list, the link to a
// catalog, the lists of catalogs, the approved wholesale buyers.
const std::set<std::string> kNetworkEditorClasses = {
    "TAllVendorListEditor", "TFrameVendorAllListEditor", "TAllVendorsChanger", "TVendorInfoEditor",
    "TFrameVendorInfo", "TVendorInfoContainer", "TFrameVendorInfoContainer", "TLinkToCatalogEditor",
    "TFrameLinkToCatalog", "TIncludedToCatalogsEditor", "TFrameIncludedToCatalog", "TCoCManagementEditor",
    "TFrameCoCManagement", "TApprovedWholesaleBuyersEditor", "TFrameApprovedWholesaleBuyers"};

// The hotel, room, season, restaurant and service editors with their frames
// (the pictures' frames inside them are another matter).
const std::set<std::string> kHospitalityAndServiceClasses = {
    "TAllRoomsEditor", "TFrameAllRoomsEditor", "TAllRoomsChanger", "THotelEditor", "TRoomEditor", "TBookingHotelEditor",
    "TBookingRoomEditor", "THotelOptionsEditor", "THotelFacilitiesEditor", "THotelSeasonsEditor", "TSeasonDialogEditor",
    "TSeasonPriceDialogEditor", "TRestaurantEditor", "TFrameHotelInfo", "TFrameZOZHotelInfo", "TFrameVIDOHotelInfo",
    "TFrameHotelMeta", "TFrameHotelFacilities", "TFrameZOZPayments", "TFrameHotelSeasons", "TFrameRoomInfo",
    "TFrameRoomPrice", "TFrameZOZRoom", "TFrameRestaurantProperties", "TFrameHotelDescription",
    "TFrameFacilitiesDescription", "TFrameLocationDescription", "TFrameRoomDescription", "TAllRoomsItemManager",
    "TRoomItemManager", "THotelItemManager", "TRoomsRatesItemManager", "TRestaurantItemManager",
    "TTolvexServiceEditor", "TFrameServiceProperties", "TFrameTolvexServices", "TServiceGroupEditor",
    "TFrameServicesGroup", "TFrameServicePackages", "TFrameInitService", "TFrameCustomTemplate",
    "TTolvexServiceFieldEditor", "TFrameServiceFieldEditor", "TFrameRoomAdditionalPhotos"};

// The template editors: the property tabs, the settings tab, the template
// preview and the item manager of template items.
const std::set<std::string> kTemplateEditorClasses = {
    "TMasterTemplateEditor", "TFrameMasterTemplateEditor", "TTemplatePropertiesEditor",
    "TFrameTemplatePropertiesEditor", "TFrameTemplateSettings", "TPreviewTemplateViewer", "TFramePreviewTemplate",
    "TTemplateItemManager"};

// The shopping cart, the auction listing options and a product's listing,
// and the supplier profile with its row dialogs.
const std::set<std::string> kCommerceEditorClasses = {
    "TFrameShoppingCart", "TGlobalEbayOptionsEditor", "TFrameGlobalEbayOptions", "TEBayEditor", "TFrameEBayEditor",
    "TProductEBayPricesEditor", "TFrameProductEBayPrices", "TFrameEBayGallery", "TFrameEBayAdditionalImages",
    "TSupplierInfoEditor", "TFrameSupplierInfo", "TSupplierExportInfoEditor", "TFrameZUDISupplierExport",
    "TSupplierCertificateEditor", "TFrameZUDICertificate", "TSupplierReferencesEditor", "TFrameZUDIReferences"};

// The classification codes tabs and the "Category" tab that nests them.
const std::set<std::string> kCodesEditorClasses = {"TCodesEditor", "TFrameCodesEditor", "TCodesContainerEditor",
                                                   "TFrameCodesContainer"};

// The kinds of editors that must be real, each with the words a failure names it by.
struct TRequired {
    const std::set<std::string>& classes;
    const char* kind;
};
const std::vector<TRequired> kRequiredEditors = {
    {kSiteEditorClasses, "the site editor"},
    {kBusinessEditorClasses, "the product editor"},
    {kPictureEditorClasses, "the picture editor"},
    {kNetworkEditorClasses, "the catalog network's editor"},
    {kHospitalityAndServiceClasses, "the hotel or service editor"},
    {kTemplateEditorClasses, "the template editor"},
    {kCommerceEditorClasses, "the cart, auction or supplier editor"},
    {kCodesEditorClasses, "the classification codes editor"}};

// ---- the cases, read from the shipped definitions ----------------------------------------

struct TCase {
    bool advanced = false;  // the user's "Advanced Version" preference
    int catalogType = 0;
    std::string catalogTypeName;
    int itemType = 0;
    std::string itemTypeName;
};

void PrintTo(const TCase& c, std::ostream* out)
{
    *out << "catalog type " << c.catalogType << " (" << c.catalogTypeName << "), item type " << c.itemType << " ("
         << c.itemTypeName << ")" << (c.advanced ? ", advanced mode" : ", simple mode");
}

std::vector<TCase> AllCases()
{
    std::vector<TCase> cases;
    for (int catalogType : ShippedCatalogTypes()) {
        const TDefinition rules = ReadDefinition(catalogType);
        for (const auto& [type, name] : ReachedItemTypes(rules))
            for (bool advanced : {false, true})
                cases.push_back({advanced, catalogType, rules.name, type, name});
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<TCase>& info)
{
    const TCase& c = info.param;
    return "Type" + std::to_string(c.catalogType) + Identifier(c.catalogTypeName) + "_Item" +
           std::to_string(c.itemType) + Identifier(c.itemTypeName) + (c.advanced ? "_Advanced" : "_Simple");
}

class EveryItemTypeOpensItsEditors : public testing::TestWithParam<TCase> {};

TEST_P(EveryItemTypeOpensItsEditors, WithoutAMissingSiteEditor)
{
    const TCase& c = GetParam();
    TMainWindowFixture f(RegisterFrameworkClasses, c.advanced);
    ASSERT_EQ(f.Root().IsAdvancedMode(), c.advanced);
    ASSERT_EQ(f.CreateAndOpen("shop", c.catalogType), "");
    ASSERT_EQ(f.Data().GetCatalogType(), c.catalogType);
    try {
        TItemOpener opener(f);
        ASSERT_EQ(opener.Open(c.itemType), "");

        VisitEveryTab(*f.EditorPane());

        if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR")) {
            f.Window().resize(1100, 720);
            QCoreApplication::processEvents();
            f.Window().grab().save(QString("%1/every-%2.png").arg(dir, QString::fromStdString(CaseName({c, 0}))));
        }

        for (const std::string& what : PlaceholdersShown(*f.EditorPane())) {
            const auto required = std::find_if(kRequiredEditors.begin(), kRequiredEditors.end(),
                                               [&](const TRequired& r) { return r.classes.count(StandsFor(what)); });
            if (required != kRequiredEditors.end())
                ADD_FAILURE() << required->kind << " " << what << " is still a placeholder";
            else
                std::cout << "[ other placeholder ] " << what << "\n";
        }
    } catch (const std::exception& e) {
        FAIL() << "opening the item raised: " << e.what();
    }
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(f.Boxes().Messages("warning"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ShippedCatalogTypes, EveryItemTypeOpensItsEditors, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
