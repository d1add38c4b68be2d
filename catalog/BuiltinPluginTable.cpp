/*
 * Maps a requested plugin name to the class that serves it, using a fixed table of rows. Each row
 * holds a name, a rule for matching it (exact, contains or begins with), a kind (item editor or
 * item manager) and a class name. FindRow walks the rows in order and returns the first match, so
 * the order of rows decides which class a name gets. ListedName gives the display form of a row's
 * name, and HasClass checks class names only. A second, separate table lists startup classes as
 * name, class and flag triples; no lookup here searches it.
 */
#include "catalog/BuiltinPluginTable.h"

#include <algorithm>
#include <array>

namespace {

// Builds an item-editor row that matches only when the requested name equals the given name
// exactly, case included.
constexpr TBuiltinPluginRow Editor(std::string_view name, std::string_view className)
{
    return {name, TNameRule::Exact, pkItemEditor, className};
}

// Builds an item-editor row that matches any requested name holding the given name anywhere. For
// example, the "WebForm" row also answers "MyWebForm2".
constexpr TBuiltinPluginRow EditorContaining(std::string_view name, std::string_view className)
{
    return {name, TNameRule::Contains, pkItemEditor, className};
}

// Builds an item-editor row that matches any requested name that starts with the given name. For
// example, the "CommonXmlSourcesEditor" row also answers "CommonXmlSourcesEditorExtra", but not
// "MyCommonXmlSourcesEditor".
constexpr TBuiltinPluginRow EditorBeginningWith(std::string_view name, std::string_view className)
{
    return {name, TNameRule::BeginsWith, pkItemEditor, className};
}

// Builds an item-manager row with the exact rule. It is the manager counterpart of Editor.
constexpr TBuiltinPluginRow Manager(std::string_view name, std::string_view className)
{
    return {name, TNameRule::Exact, pkItemManager, className};
}

// Builds an item-manager row with the contains rule. For example, the "ParamsManager" row answers
// "CustomParamsManager" as well as "ParamsManager".
constexpr TBuiltinPluginRow ManagerContaining(std::string_view name, std::string_view className)
{
    return {name, TNameRule::Contains, pkItemManager, className};
}

// The rows in the order they are tried.
constexpr std::array<TBuiltinPluginRow, 128> kRows{{
    Editor("CommonOptions", "TOptionsEditor"),
    Editor("AdditionalFieldsMngr", "TAdditionalFieldsEditor"),
    Editor("CommonCompany", "TCompanyEditor"),
    Editor("ContactEditor", "TContactEditor"),
    Editor("AddressEditor", "TAddressEditor"),
    Editor("BasicCompanyEditor", "TBasicCompanyEditor"),
    Editor("CommonWebPage", "TWebPageEditor"),
    Editor("CommonWebPageMetaTags", "TWebPageMetaTagsEditor"),
    Editor("CommonPageProperties", "TPagePropertiesEditor"),
    Editor("SimplePageProperties", "TSimplePagePropertiesEditor"),
    Editor("CommonWebPreview", "TWebPreviewViewer"),
    Editor("HtmlEditor", "THTMLEditor"),
    EditorContaining("CommonHtmlEditor", "TCommonHtmlEditor"),
    EditorContaining("CommonImageEditor", "TCommonImageEditor"),
    Editor("HtmlPageEditor", "THTMLDataEditor"),
    Editor("CommonPriceSchedules", "TPriceSchedulesEditor"),
    Editor("CommonAllStories", "TAllStoriesViewer"),
    Editor("CommonCodes", "TCodesContainerEditor"),
    Editor("CommonUNSPSCCompany", "TCodesEditor"),
    Editor("CommonEBayCompany", "TCodesEditor"),
    Editor("CommonZarivuroCompany", "TCodesEditor"),
    Editor("CommonHarmonizedCompany", "TCodesEditor"),
    Editor("CommonUNSPSCOther", "TCodesEditor"),
    Editor("CommonEBayOther", "TCodesEditor"),
    Editor("CommonZarivuroOther", "TCodesEditor"),
    Editor("CommonHarmonizedOther", "TCodesEditor"),
    Editor("CommonInit", "TInitEditor"),
    Editor("CommonAllStoriesChanger", "TAllStoriesChanger"),
    Editor("CommonImage", "TImageEditor"),
    Editor("CommonBinaryObject", "TObjectRef"),
    Editor("CommonInsertTable", "TInsertTableRef"),
    Editor("TolvexAboutViewer", "TTolvexAboutViewer"),
    Editor("CommonPriceScheduleDetail", "TPriceScheduleDetailEditor"),
    Editor("CommonSelectPage", "TSelectPageRef"),
    Editor("CommonPageLinks", "TPageLinksEditor"),
    Editor("CommonItemOptions", "TItemOptionsEditor"),
    EditorBeginningWith("CommonXmlSourcesEditor", "TSourcesEditor"),
    Editor("CommonJSPSourcesEditor", "TSourcesEditor"),
    Editor("CommonHtmlSourcesEditor", "TSourcesEditor"),
    Editor("CommonCSSSourcesEditor", "TSourcesEditor"),
    Editor("CommonJavaScriptSourcesEditor", "TSourcesEditor"),
    Editor("CommonMasterTemplateEditor", "TMasterTemplateEditor"),
    Editor("CommonTemplatePropertiesEditor", "TTemplatePropertiesEditor"),
    Editor("CommonEnterHyperlink", "TEnterHyperlinkRef"),
    Editor("CommonSelectPageOrHyperlink", "TSelectPageOrHyperlinkRef"),
    Editor("OptionChooser", "TChooseOptionsEditor"),
    Editor("SelectItemOption", "TSelectItemOption"),
    Editor("CommonReportsTemplateEditor", "TReportTemplateEditor"),
    Editor("CommonReportsNewEditor", "TReportTemplateEditor"),
    Editor("CommonReportsCustomizationEditor", "TReportCustomizationEditor"),
    Editor("PreviewTemplate", "TPreviewTemplateViewer"),
    EditorContaining("IncludedToCatalogs", "TIncludedToCatalogsEditor"),
    Editor("TemplateHTMLEditor", "TTemplateHTMLEditor"),
    Editor("CommonJavaScriptPropertiesEditor", "TJavaScriptPropertiesEditor"),
    Editor("CoCManagement", "TCoCManagementEditor"),
    Editor("ApprovedWholesaleBuyersList", "TApprovedWholesaleBuyersEditor"),
    Editor("ItemProperties", "TItemPropertiesEditor"),
    Editor("ImageEdit", "TImageEdit"),
    Editor("PreDefinedStyleEditor", "TPredefinedStyleEditor"),
    Editor("Service", "TTolvexServiceEditor"),
    Editor("eBayOptions", "TGlobalEbayOptionsEditor"),
    Editor("eBayEditor", "TEBayEditor"),
    EditorContaining("CommonTreeList", "TTreeListOfItems"),
    Editor("LinkToCatalog", "TLinkToCatalogEditor"),
    EditorContaining("WebForm", "TWebForm"),
    Editor("ImagesEditor", "TImagesEditor"),
    Editor("ServiceGroupEditor", "TServiceGroupEditor"),
    EditorContaining("ListDataEditor", "TListDataEditor"),
    Editor("ServiceFieldEditor", "TTolvexServiceFieldEditor"),
    Editor("StyleKeyValueEditor", "TStyleKeyValueEditor"),
    Editor("StyleItemTypeEditor", "TStyleItemTypeEditor"),
    Editor("StyleInitializeEditor", "TStyleInitializeEditor"),
    Manager("CommonItemManager", "TTolvexItemManager"),
    Manager("CommonInfoPageItemManager", "TPageItemManager"),
    Manager("TemplateItemManager", "TTemplateItemManager"),
    Manager("CommonInitItemManagerUnit", "TInitItemManager"),
    Manager("CommonPriceSchedulesItemManager", "TPriceSchedulesItemManager"),
    Manager("CommonStoryItemManager", "TStoryItemManager"),
    Manager("CommonAllStoriesItemManager", "TAllStoriesItemManager"),
    Manager("CommonOptionsItemManager", "TOptionsItemManager"),
    Manager("CommonInsertTableItemManager", "TInsertTableItemManager"),
    Manager("TolvexAboutItemManager", "TTolvexAboutItemManager"),
    Editor("ImagesManager", "TImagesManagerEditor"),
    Editor("BinaryObjectsManager", "TBinaryObjectsManagerEditor"),
    ManagerContaining("ParamsManager", "TParamsItemManager"),
    Manager("HomeItemManager", "THomeItemManager"),
    Manager("CompanyItemManager", "TCompanyItemManager"),
    Editor("ProductBasicEditor", "TProductBasicEditor"),
    Editor("ProductImagesEditor", "TProductImagesEditor"),
    Editor("ProductAllImagesEditor", "TProductAllImagesEditor"),
    Editor("ProductMainProductImagesEditor", "TProductAllImagesEditor"),
    Editor("ListAllProducts", "TProductListEditor"),
    Manager("ProductLineItemManager", "TProductLineItemManager"),
    Manager("ProductItemManager", "TProductItemManager"),
    Editor("ProductEditor", "TProductEditor"),
    Editor("ProductPriceEdit", "TProductPriceEditEditor"),
    Manager("ProductListItemManager", "TProductListItemManager"),
    Editor("ProductInfo", "TProductInfoViewer"),
    Editor("eBayPrices", "TProductEBayPricesEditor"),
    Editor("ProductSearchLimits", "TProductSearchLimits"),
    Editor("ZarivuroSupplierInfo", "TSupplierInfoEditor"),
    Editor("ZarivuroSupplierExportInfoEdit", "TSupplierExportInfoEditor"),
    Editor("ZarivuroSupplierCertificateEdit", "TSupplierCertificateEditor"),
    Editor("ZarivuroSupplierReferenceEdit", "TSupplierReferencesEditor"),
    Editor("ProductMultiColor", "TMultiColorEditor"),
    Editor("AllRoomsEditor", "TAllRoomsEditor"),
    Editor("HotelEditor", "THotelEditor"),
    Editor("RoomEditor", "TRoomEditor"),
    Editor("AllRoomsChanger", "TAllRoomsChanger"),
    Manager("AllRoomsItemManager", "TAllRoomsItemManager"),
    Manager("RoomItemManager", "TRoomItemManager"),
    Manager("HotelItemManager", "THotelItemManager"),
    Manager("RoomsRatesItemManager", "TRoomsRatesItemManager"),
    Editor("ZOZHotelEditor", "TBookingHotelEditor"),
    Editor("ZOZRoomEditor", "TBookingRoomEditor"),
    Editor("HotelOptions", "THotelOptionsEditor"),
    Editor("ZOZEditSeason", "TSeasonDialogEditor"),
    Editor("ZOZEditPrice", "TSeasonPriceDialogEditor"),
    Editor("HotelFacilities", "THotelFacilitiesEditor"),
    Editor("HotelSeasons", "THotelSeasonsEditor"),
    Manager("RestaurantItemManager", "TRestaurantItemManager"),
    Editor("RestaurantProperties", "TRestaurantEditor"),
    Editor("AllVendorList", "TAllVendorListEditor"),
    Manager("VendorListItemManager", "TVendorListItemManager"),
    Manager("VendorItemManager", "TVendorItemManager"),
    Editor("AllVendorsChanger", "TAllVendorsChanger"),
    Editor("VendorInfo", "TVendorInfoEditor"),
    Editor("VendorInfoContainer", "TVendorInfoContainer"),
}};

// Kept apart from kRows, so FindRow and HasClass never see these entries. The array size must
// equal the number of initialisers: with fewer, the remaining rows are value-initialised with
// empty strings and a false flag, and with more, the code does not compile.
constexpr std::array<TStartupClassRow, 19> kStartupClasses{{
    {"StyleActionEditor", "TStyleActionEditor", false},
    {"WizardProductAddEditor", "TProductWizardAddEditor", false},
    {"LinkedImage*", "TFrameImageDataEditor", true},
    {"EditItemTypeEditor", "TFrameEditItemType", true},
    {"EditUserInterface", "TFrameEditUserInterface", true},
    {"EditorContainer*", "TFrameEditorContainer", true},
    {"ObjectEditor*", "TFrameObjectEditor", true},
    {"ErrorMessageEditor", "TFrameErrorMessage", true},
    {"EditCodes", "TFrameEditCodes", true},
    {"CustomTemplateEditor*", "TFrameCustomTemplate", true},
    {"ShoppingCarts", "TFrameShoppingCart", true},
    {"ServicePackages", "TFrameServicePackages", true},
    {"PackageEdit", "TFramePackageEdit", true},
    {"ServiceInit", "TFrameInitService", true},
    {"CatalogTypeEditor", "TFrameCatalogType", true},
    {"FroogleOptionsEditor", "TFrameFroogle", true},
    {"AllCompanyInfoEditor", "TFrameAllCompanyInfo", true},
    {"SearchResult", "TFrameSearchResult", true},
    {"ProductSimplifiedEditor", "TFrameSimplifiedProductProperties", true},
}};

}  // namespace

// Applies the row's rule to the requested name. All three rules compare bytes, so matching is
// case-sensitive. An empty requested name matches no row, because every row in kRows has a
// non-empty name.
bool TBuiltinPluginRow::Matches(std::string_view requested) const
{
    switch (rule) {
    case TNameRule::Exact:
        return requested == name;
    case TNameRule::Contains:
        return requested.find(name) != std::string_view::npos;
    case TNameRule::BeginsWith:
        return requested.starts_with(name);
    }
    // Reached only when rule holds a value outside the three named rules, because every named rule
    // returns inside the switch.
    return false;
}

// Returns the row's name for display, with a trailing '*' on rows that do not need an exact match.
// For example, the contains row "CommonHtmlEditor" is listed as "CommonHtmlEditor*", while the
// exact row "HtmlEditor" stays as it is.
std::string TBuiltinPluginRow::ListedName() const
{
    std::string listed(name);
    // Both the contains rule and the begins-with rule get the same '*', so the listed form does
    // not show which of the two a row uses.
    if (rule != TNameRule::Exact)
        listed += '*';
    return listed;
}

// The span views the static table, so it stays valid for the whole run and follows the table's
// order.
std::span<const TBuiltinPluginRow> TBuiltinPluginTable::Rows()
{
    return kRows;
}

// Searches linearly, and the first matching row wins. It returns nullptr when no row matches. A
// later row can be shadowed by an earlier contains or begins-with row whose name appears inside
// its own. A new loose row must therefore not sit before exact rows whose names hold its text. For
// example, a name such as "XIncludedToCatalogsY" stops at the "IncludedToCatalogs" contains row.
const TBuiltinPluginRow* TBuiltinPluginTable::FindRow(std::string_view name)
{
    auto row = std::find_if(kRows.begin(), kRows.end(),
                            [name](const TBuiltinPluginRow& r) { return r.Matches(name); });
    // The pointer refers into static storage, so callers may keep it without owning it.
    return row == kRows.end() ? nullptr : &*row;
}

// Compares class names exactly and ignores each row's rule and kind. Several rows share one class,
// such as TCodesEditor or TSourcesEditor, and any one of them is enough for a true result.
bool TBuiltinPluginTable::HasClass(std::string_view className)
{
    return std::any_of(kRows.begin(), kRows.end(), [className](const TBuiltinPluginRow& r) {
        return r.className == className;
    });
}

// Returns a view of the startup table in declaration order, valid for the whole run.
std::span<const TStartupClassRow> TBuiltinPluginTable::StartupClasses()
{
    return kStartupClasses;
}
