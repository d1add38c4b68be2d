/*
 * Registers the business-area editors with the built-in registry by class name: tabbed editors
 * made from lists of frame classes, item managers, list changers, and frame classes registered
 * under a plug-in name of their own. The frame classes are file-scope constants, and each tab
 * entry keeps a pointer to one, so those objects last as long as the program. Hotel, booking-hotel
 * and room editors go through RegisterByParams, which builds the tab list anew from each
 * instance's parameter string, so a "vido" editor gets fewer and partly different tabs.
 * RegisterBusinessEditors then runs the subject groups in a fixed order, from hospitality to
 * classification codes.
 */
#include "editors/business/BusinessEditorsRegistration.h"

#include "catalog/InternalPluginsManager.h"
#include "editors/business/FrameImageMemberTab.h"
#include "editors/business/auction/AuctionFrames.h"
#include "editors/business/auction/FrameGlobalEbayOptions.h"
#include "editors/business/cart/FrameShoppingCart.h"
#include "editors/business/codes/CodesEditors.h"
#include "editors/business/codes/FrameCodesEditor.h"
#include "editors/business/fields/FrameAdditionalFields.h"
#include "editors/business/hotels/FrameAllRoomsEditor.h"
#include "editors/business/hotels/HospitalityEditors.h"
#include "editors/business/hotels/HotelInfoFrames.h"
#include "editors/business/hotels/RoomPriceFrames.h"
#include "editors/business/hotels/SeasonFrames.h"
#include "editors/business/network/FrameApprovedWholesaleBuyers.h"
#include "editors/business/network/FrameCoCManagement.h"
#include "editors/business/network/FrameIncludedToCatalog.h"
#include "editors/business/network/FrameLinkToCatalog.h"
#include "editors/business/network/FrameVendorAllListEditor.h"
#include "editors/business/network/FrameVendorInfo.h"
#include "editors/business/network/LinkToCatalogModel.h"
#include "editors/business/network/VendorItemManagers.h"
#include "editors/business/options/FrameItemOptions.h"
#include "editors/business/options/FrameOptionChooser.h"
#include "editors/business/options/FrameProductPriceEdit.h"
#include "editors/business/options/FrameSelectItemOption.h"
#include "editors/business/products/FrameListProductsEditor.h"
#include "editors/business/products/FrameMultiColorEditor.h"
#include "editors/business/products/FrameProductInfo.h"
#include "editors/business/products/FrameProductSearchLimits.h"
#include "editors/business/products/FrameSimplifiedProductProperties.h"
#include "editors/business/products/ProductContainerFrames.h"
#include "editors/business/products/ProductEditors.h"
#include "editors/business/products/ProductItemManagers.h"
#include "editors/business/products/images/FrameProductImages.h"
#include "editors/business/products/wizard/ProductWizardAddEditor.h"
#include "editors/business/schedules/FramePriceScheduleDetail.h"
#include "editors/business/schedules/FramePriceSchedulesEditor.h"
#include "editors/business/services/FrameCustomTemplate.h"
#include "editors/business/services/FrameServiceFieldEditor.h"
#include "editors/business/services/ServiceFrames.h"
#include "editors/business/services/ServicePackageFrames.h"
#include "editors/business/supplier/SupplierFrames.h"
#include "editors/framework/CaptionedItemManager.h"
#include "editors/framework/EditorRegistration.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/ListChanger.h"
#include "editors/framework/TabsEditor.h"
#include "editors/framework/TabsRegistration.h"
#include "editors/site/company/FrameCompanyAddress.h"
#include "editors/site/company/FrameCompanyContact.h"
#include "editors/site/company/FrameCompanyEditor.h"
#include "editors/site/options/FrameOptionsEditor.h"
#include "editors/site/options/FrameUsersEditor.h"
#include "publishing/CatalogNetwork.h"

#include <functional>
#include <set>
#include <vector>

namespace {

using TTab = TTabsEditor::TTab;
using TTabs = std::vector<TTab>;

// ---- frame classes shown on the tabs ------------------------------------------------------------

// Products, price schedules, custom fields.
const TFrameClassOf<TFrameProduct> kProductFrame("", "TFrameProduct");
// Each of these is built with an empty first argument and the frame's class name. The tab lists
// below store their addresses, not copies, so they must outlive every editor built from those
// lists; file scope gives that.
const TFrameClassOf<TFrameListProductsEditor> kProductListFrame("", "TFrameListProductsEditor");
const TFrameClassOf<TFrameProductInfo> kProductInfoFrame("", "TFrameProductInfo");
const TFrameClassOf<TFrameProductSearchLimits> kSearchLimitsFrame("", "TFrameProductSearchLimits");
const TFrameClassOf<TFrameMultiColorEditor> kMultiColorFrame("", "TFrameMultiColorEditor");
const TFrameClassOf<TFramePriceSchedulesEditor> kSchedulesFrame("", "TFramePriceSchedulesEditor");
const TFrameClassOf<TFramePriceScheduleDetail> kScheduleDetailFrame("", "TFramePriceScheduleDetail");
const TFrameClassOf<TFrameAdditionalFields> kFieldsFrame("", "TFrameAdditionalFields");
const TFrameClassOf<TFrameProductImages> kImagesFrame("", "TFrameProductImages");

// Item options and prices.
const TFrameClassOf<TFrameItemOptions> kOptionLibraryFrame("", "TFrameItemOptions");
// The option library, chooser and selection frames each get a one-tab dialog editor in
// RegisterOptionEditors; the price edit frame goes into TProductPriceEditEditor, which asks a size
// of its own.
const TFrameClassOf<TFrameOptionChooser> kOptionChooserFrame("", "TFrameOptionChooser");
const TFrameClassOf<TFrameSelectItemOption> kSelectOptionFrame("", "TFrameSelectItemOption");
const TFrameClassOf<TFrameProductPriceEdit> kPriceEditFrame("", "TFrameProductPriceEdit");

// Company tabs shared by the network members and the hotels.
const TFrameClassOf<TFrameCompanyEditor> kCompanyFrame("", "TFrameCompanyEditor");
// Address and contact serve the network member editor, the plain hotel and the non-"vido" booking
// hotel alike; kCompanyFrame is used only by the network member editor.
const TFrameClassOf<TFrameCompanyAddress> kCompanyAddressFrame("", "TFrameCompanyAddress");
const TFrameClassOf<TFrameCompanyContact> kCompanyContactFrame("", "TFrameCompanyContact");

// Hotels, rooms and restaurants.
template <class TFrame>
class THtmlFrameClass : public TFrameClass {
public:
    // Stores the two pointers as given, without copying the text, so they must point at text that
    // lives as long as this object; the four instances below pass string literals.
    THtmlFrameClass(const char* className, const char* member) : className_(className), member_(member) {}
    // Returns empty texts for the plug-in name, tab caption and tab name; each tab entry that
    // points at one of these objects carries its own caption and tab name.
    std::string PluginName() const override { return {}; }
    std::string ClassName() const override { return className_; }
    std::string TabCaption() const override { return {}; }
    std::string TabName() const override { return {}; }
    bool IsSingleFrame() const override { return false; }
    // Passes both the reported class name and the member name to the frame's constructor.
    std::unique_ptr<TTolvexFrameEditor> CreateFrame(TFrameSite& site) const override
    {
        // This is how the single frame type THotelHtmlFrame serves four tabs, each bound to a
        // different member: HtmlDescription, FacilitiesDescription, LocationDescription or
        // RoomDescription.
        return std::make_unique<TFrame>(site, className_, member_);
    }

private:
    const char* className_;
    const char* member_;
};

// Some hotel and room frames come in ZOZ and VIDO variants; ZOZHotelTabs and RoomTabs choose
// between them from the editor's parameter string.
const TFrameClassOf<TFrameHotelInfo> kHotelInfoFrame("", "TFrameHotelInfo");
const TFrameClassOf<TFrameZOZHotelInfo> kZOZHotelInfoFrame("", "TFrameZOZHotelInfo");
const TFrameClassOf<TFrameVIDOHotelInfo> kVIDOHotelInfoFrame("", "TFrameVIDOHotelInfo");
const TFrameClassOf<TFrameHotelMeta> kHotelMetaFrame("", "TFrameHotelMeta");
const TFrameClassOf<TFrameHotelFacilities> kFacilitiesFrame("", "TFrameHotelFacilities");
const TFrameClassOf<TFrameZOZPayments> kPaymentsFrame("", "TFrameZOZPayments");
const TFrameClassOf<TFrameHotelSeasons> kSeasonsFrame("", "TFrameHotelSeasons");
const TFrameClassOf<TFrameZOZEditSeason> kEditSeasonFrame("", "TFrameZOZEditSeason");
const TFrameClassOf<TFrameRoomInfo> kRoomInfoFrame("", "TFrameRoomInfo");
const TFrameClassOf<TFrameRoomPrice> kRoomPriceFrame("", "TFrameRoomPrice");
const TFrameClassOf<TFrameZOZRoom> kZOZRoomFrame("", "TFrameZOZRoom");
const TFrameClassOf<TFrameZOZEditPrice> kEditPriceFrame("", "TFrameZOZEditPrice");
const TFrameClassOf<TFrameAllRoomsEditor> kAllRoomsFrame("", "TFrameAllRoomsEditor");
const TFrameClassOf<TFrameRestaurantProperties> kRestaurantFrame("", "TFrameRestaurantProperties");
const TFrameClassOf<TFrameOptionsEditor> kHotelOptionsFrame("", "TFrameOptionsEditor");
const TFrameClassOf<TFrameUsersEditor> kUsersFrame("", "TFrameUsersEditor");
// The four description tabs share one frame type and differ only in the class name they report and
// the member they edit.
const THtmlFrameClass<THotelHtmlFrame> kDescriptionFrame("TFrameHotelDescription", "HtmlDescription");
const THtmlFrameClass<THotelHtmlFrame> kFacilitiesDescriptionFrame("TFrameFacilitiesDescription",
                                                                   "FacilitiesDescription");
const THtmlFrameClass<THotelHtmlFrame> kLocationDescriptionFrame("TFrameLocationDescription", "LocationDescription");
const THtmlFrameClass<THotelHtmlFrame> kRoomDescriptionFrame("TFrameRoomDescription", "RoomDescription");
// The picture tabs: the configurable image editor nested for one member; a
// list of pictures has a frame of the pictures' editors, still to come.
const TImageMemberTabClass kLogoFrame("TFrameHotelLogo", "HotelInfo", "Logotype", "Logotypes", false, "Logo");
// The hotel logo and photo tabs both work on HotelInfo; the room photo tab works on RoomInfo and
// is the only one of the three given true in the fifth argument.
const TImageMemberTabClass kPhotoFrame("TFrameHotelPhoto", "HotelInfo", "HotelPhoto", "HotelPhoto", false, "Photo");
const TImageMemberTabClass kRoomPhotoFrame("TFrameRoomPhoto", "RoomInfo", "RoomPhoto", "Room Photos", true,
                                           "Room Photo");
const TFrameClassOf<TFrameRoomAdditionalPhotos> kRoomPhotosFrame("", "TFrameRoomAdditionalPhotos");

// Services.
const TFrameClassOf<TFrameServiceProperties> kServiceFrame("", "TFrameServiceProperties");
const TFrameClassOf<TFrameTolvexServices> kServicePriceFrame("", "TFrameTolvexServices");
const TFrameClassOf<TFrameServicesGroup> kServiceGroupFrame("", "TFrameServicesGroup");
const TFrameClassOf<TFrameServiceFieldEditor> kServiceFieldFrame("", "TFrameServiceFieldEditor");

// The catalog network.
// The member's tab that holds its editors of kind 1 (the information and the link).
class TFrameVendorInfoContainer : public TProductContainerFrame {
public:
    // Gives the container its class name and editor kind 1; the codes container below uses the
    // same base class with kind 2.
    explicit TFrameVendorInfoContainer(TFrameSite& site)
        : TProductContainerFrame(site, "TFrameVendorInfoContainer", 1)
    {
    }

    // A new name given in the tree becomes the member's code, as the link
    // tab takes it: the tabs inside know the member by the tree place they
    // were opened with, and the link tab may not have been shown yet.
    bool NameChanged(int itemId, const std::string& newName) override
    {
        TItemEditingContext* own = GetContext();
        TTolvexItemEditor* nested = NestedEditor();
        // A rename of any other item, or one that arrives before the nested editor has a context,
        // goes to the base class unchanged and returns the base class's answer.
        if (!own || !nested || !nested->Context() || itemId != own->GetItemId())
            return TProductContainerFrame::NameChanged(itemId, newName);
        // Reports the rename to the nested tabs under the nested editor's own item id rather than
        // the container's; the base class's answer to this call is not used.
        TProductContainerFrame::NameChanged(nested->Context()->GetItemId(), newName);
        // The link model is built from the container's own params and loaded afresh on every
        // rename, so the code is updated through the model even when no link tab exists yet.
        TLinkToCatalogModel link(ModelContextOf(*this), own->GetParams());
        link.Load();
        // Store runs only when the model reports that the rename changed the code, so a rename
        // that leaves the code unchanged writes nothing.
        if (link.NameChanged(own->GetItemId(), newName))
            link.Store();
        return false;  // the name itself is the properties' to show
    }
};

// These frames fill the network editors in RegisterNetworkEditors; the container frame nests the
// member's kind-1 editors, and kBuyersFrame backs the wholesale buyers editor.
const TFrameClassOf<TFrameVendorAllListEditor> kVendorListFrame("", "TFrameVendorAllListEditor");
const TFrameClassOf<TFrameVendorInfo> kVendorInfoFrame("", "TFrameVendorInfo");
const TFrameClassOf<TFrameVendorInfoContainer> kVendorContainerFrame("", "TFrameVendorInfoContainer");
const TFrameClassOf<TFrameLinkToCatalog> kLinkFrame("", "TFrameLinkToCatalog");
const TFrameClassOf<TFrameIncludedToCatalog> kIncludedFrame("", "TFrameIncludedToCatalog");
const TFrameClassOf<TFrameCoCManagement> kManagementFrame("", "TFrameCoCManagement");
const TFrameClassOf<TFrameApprovedWholesaleBuyers> kBuyersFrame("", "TFrameApprovedWholesaleBuyers");

// Auctions.
const TFrameClassOf<TFrameGlobalEbayOptions> kAuctionOptionsFrame("", "TFrameGlobalEbayOptions");
// The auction frames go to three editors: global options, one product's auction tab, and a
// three-tab prices, gallery and additional images editor.
const TFrameClassOf<TFrameEBayEditor> kAuctionTabFrame("", "TFrameEBayEditor");
const TFrameClassOf<TFrameProductEBayPrices> kAuctionPricesFrame("", "TFrameProductEBayPrices");
const TFrameClassOf<TFrameEBayGallery> kAuctionGalleryFrame("", "TFrameEBayGallery");
const TFrameClassOf<TFrameEBayAdditionalImages> kAuctionPhotosFrame("", "TFrameEBayAdditionalImages");

// Suppliers.
const TFrameClassOf<TFrameSupplierInfo> kSupplierInfoFrame("", "TFrameSupplierInfo");
// Each supplier frame gets a single-tab editor in RegisterSupplierEditors.
const TFrameClassOf<TFrameZUDISupplierExport> kSupplierExportFrame("", "TFrameZUDISupplierExport");
const TFrameClassOf<TFrameZUDICertificate> kSupplierCertificateFrame("", "TFrameZUDICertificate");
const TFrameClassOf<TFrameZUDIReferences> kSupplierReferenceFrame("", "TFrameZUDIReferences");

// Classification codes.
// The "Category" tab: the item type's editors of kind 2 nested.
class TFrameCodesContainer : public TProductContainerFrame {
public:
    // A named constant, unlike the bare 1 that the member container passes for its kind.
    static constexpr int kEditorKind = 2;
    // Kind 2 selects the item type's classification editors, which appear nested on the Category
    // tab.
    explicit TFrameCodesContainer(TFrameSite& site) : TProductContainerFrame(site, "TFrameCodesContainer", kEditorKind)
    {
    }
};

// This frame is the only tab of TCodesContainerEditor.
const TFrameClassOf<TFrameCodesContainer> kCodesContainerFrame("", "TFrameCodesContainer");

// ---- editors made for the registrations ---------------------------------------------------------

// The price dialog asks a size of its own.
class TProductPriceEditEditor : public TTabsEditor {
public:
    using TTabsEditor::TTabsEditor;
    // Always asks 420 wide by 400 high, whatever the tab holds; it is used only for the price edit
    // dialog.
    void GetPreferredSize(int& width, int& height) const override
    {
        width = 420;
        height = 400;
    }
};

// A list changer whose caption, identifier and root item are fixed here, so the registry's factory
// supplies only the name and params.
class TAllVendorsChanger : public TListChanger {
public:
    // The root is catalog_network::kMembersRoot, the item the network members sit under.
    TAllVendorsChanger(std::string name, std::string params)
        : TListChanger(std::move(name), std::move(params), "All Vendors", "AllVendors-changer",
                       catalog_network::kMembersRoot)
    {
    }
};

// The republishing dialog keeps a small window.
class TCoCManagementEditor : public TTabsEditor {
public:
    // Builds its single tab here rather than through RegisterTabs, because the class also
    // overrides the size; the caption text is kept exactly as written.
    TCoCManagementEditor(std::string name, std::string params)
        : TTabsEditor(std::move(name), std::move(params),
                          {{"CoC Manegement", "CoCManagementEditor-basic", &kManagementFrame, {}}}, kEditingRoles,
                          true)
    {
    }
    // Fixed at 280 by 220, smaller than the price dialog's 420 by 400.
    void GetPreferredSize(int& width, int& height) const override
    {
        width = 280;
        height = 220;
    }
};

// ---- hotel and room tabs, which depend on the editor's parameter ---------------------------------

bool IsVido(const std::string& params) { return params == "vido"; }

// An editor whose tabs depend on its parameter string.
void RegisterByParams(TInternalPluginsManager& registry, const char* className,
                      std::function<TTabs(const std::string&)> tabs, std::set<int> roles)
{
    // The lambda outlives this call, so it copies tabs and roles. It calls tabs(params) each time
    // an instance is created, so every instance gets its tab list from its own params, and it
    // always passes false as the last argument.
    registry.RegisterBuiltinClass(className, [=](const std::string& name, const std::string& params) {
        return std::unique_ptr<TAbstractPluginClass>(new TTabsEditor(name, params, tabs(params), roles, false));
    });
}

// Built once at registration, unlike ZOZHotelTabs and RoomTabs, which run for each instance; it
// has seven tabs, whatever the editor's parameter.
TTabs HotelTabs()
{
    return {{"Hotel Info", "Hotel-info", &kHotelInfoFrame, {}},
            {"Address", "Hotel-address", &kCompanyAddressFrame, {}},
            {"Contact", "Hotel-contact", &kCompanyContactFrame, {}},
            {"Logo", "Hotel-logo", &kLogoFrame, {}},
            {"Description", "Hotel-description", &kDescriptionFrame, {}},
            {"Facilities", "Hotel-facilites", &kFacilitiesFrame, {}},
            {"Facilities Description", "Hotel-facilitesdescription", &kFacilitiesDescriptionFrame, {}}};
}

TTabs ZOZHotelTabs(const std::string& params)
{
    // Only the exact text "vido" counts as VIDO: "VIDO" or "vido " gives the full ZOZ set.
    const bool vido = IsVido(params);
    // The cast gives both branches of the conditional the common base pointer type; two different
    // TFrameClassOf instances have no common type on their own.
    TTabs tabs{{"Hotel Info", "Hotel-info",
                vido ? static_cast<const TAbstractFrameClass*>(&kVIDOHotelInfoFrame) : &kZOZHotelInfoFrame, {}}};
    // Worked through: "vido" gives six tabs (Hotel Info on the VIDO frame, Payments, Address,
    // Logo, Photo, Description). Any other parameter gives twelve: Meta Tags and Facilities follow
    // Hotel Info, Contact follows Address, and the three descriptions come last.
    if (!vido)
        tabs.push_back({"Meta Tags", "Hotel-meta", &kHotelMetaFrame, {}});
    if (!vido)
        tabs.push_back({"Facilities", "Hotel-facilites", &kFacilitiesFrame, {}});
    tabs.push_back({"Payments", "Hotel-payments", &kPaymentsFrame, {}});
    tabs.push_back({"Address", "Hotel-address", &kCompanyAddressFrame, {}});
    if (!vido)
        tabs.push_back({"Contact", "Hotel-contact", &kCompanyContactFrame, {}});
    tabs.push_back({"Logo", "Hotel-logo", &kLogoFrame, {}});
    tabs.push_back({"Photo", "Hotel-photo", &kPhotoFrame, {}});
    tabs.push_back({"Description", "Hotel-description", &kDescriptionFrame, {}});
    // These three description tabs and the Meta Tags, Facilities and Contact tabs are the six that
    // "vido" leaves out.
    if (!vido) {
        tabs.push_back({"Facilities Description", "Hotel-facilitesdescription", &kFacilitiesDescriptionFrame, {}});
        tabs.push_back({"Location Description", "Hotel-LocationDescription", &kLocationDescriptionFrame, {}});
        tabs.push_back({"Room Description", "Hotel-RoomDescription", &kRoomDescriptionFrame, {}});
    }
    return tabs;
}

TTabs RoomTabs(const std::string& params)
{
    const bool vido = IsVido(params);
    // Worked through: "vido" gives three tabs, with Room Price on kZOZRoomFrame. Any other
    // parameter gives four, with Room Price on kRoomPriceFrame and Additional Photos last.
    TTabs tabs{{"Room Info", "Room-info", &kRoomInfoFrame, {}},
               {"Room Price", "Room-price",
                vido ? static_cast<const TAbstractFrameClass*>(&kZOZRoomFrame) : &kRoomPriceFrame, {}},
               {"Room Photo", "Room-photo", &kRoomPhotoFrame, {}}};
    if (!vido)
        tabs.push_back({"Additional Photos", "Room-additionalphotos", &kRoomPhotosFrame, {}});
    return tabs;
}

// ---- the registrations, by subject ---------------------------------------------------------------

void RegisterHospitalityEditors(TInternalPluginsManager& registry)
{
    // A one-tab list editor for all rooms; its changer and its item manager are registered under
    // their own class names in this same function.
    RegisterTabs(registry, "TAllRoomsEditor", {{"All Rooms", "AllRooms-list", &kAllRoomsFrame, {}}}, kEditingRoles,
                 true);
    RegisterEditor<TAllRoomsChanger>(registry, "TAllRoomsChanger");
    // The tabs are fixed at registration; the booking variant two lines below builds its tabs from
    // the parameter for each instance.
    RegisterTabs(registry, "THotelEditor", HotelTabs(), kAdministratorRoles);
    RegisterByParams(registry, "TRoomEditor", RoomTabs, kEditingRoles);
    RegisterByParams(registry, "TBookingHotelEditor", ZOZHotelTabs, kAdministratorRoles);
    // Puts the ZOZ room frame on a tab captioned "Room Info"; RoomTabs uses the same frame for the
    // Room Price tab under "vido".
    RegisterTabs(registry, "TBookingRoomEditor", {{"Room Info", "Room-info", &kZOZRoomFrame, {}}}, kEditingRoles);
    // The Users tab's entry holds a predicate on the editing context that is true only when the
    // user's role is 0; the Basic tab has none.
    RegisterTabs(registry, "THotelOptionsEditor",
                 {{"Basic", "OptionsEditor-options", &kHotelOptionsFrame, {}},
                  {"Users", "OptionsEditor-users", &kUsersFrame,
                   [](TItemEditingContext& context) { return context.GetUserRole() == 0; }}},
                 kAdministratorRoles);
    RegisterTabs(registry, "THotelFacilitiesEditor", {{"Facilities", "Hotel-facilites", &kFacilitiesFrame, {}}},
                 kAdministratorRoles);
    RegisterTabs(registry, "THotelSeasonsEditor", {{"Seasons", "Hotel-seasons", &kSeasonsFrame, {}}},
                 kAdministratorRoles);
    RegisterTabs(registry, "TSeasonDialogEditor", {{"Seasons", "EditSeason-basic", &kEditSeasonFrame, {}}},
                 kEditingRoles, true);
    RegisterTabs(registry, "TSeasonPriceDialogEditor", {{"Price", "EditPrice-basic", &kEditPriceFrame, {}}},
                 kEditingRoles, true);
    RegisterTabs(registry, "TRestaurantEditor", {{"Restaurant Info", "Restaurant-basic", &kRestaurantFrame, {}}},
                 kEditingRoles);

    // The caption with "$1" for the name, the caption without a name, a new
    // item's caption, whether "&" in the name is doubled, and the warning of an
    // item saved without a name.
    const auto manager = [&registry](const char* className, const char* withName, const char* plain,
                                     const char* newItem, bool doubleAmpersands, const char* noName = "") {
        // Converts each literal to std::string before passing it on. The lambda captures the
        // registry by reference and is called only inside this function. Because noName defaults
        // to empty, the all-rooms and rooms-and-rates managers get no missing-name warning.
        RegisterEditor<THospitalityItemManager>(registry, className, std::string(withName), std::string(plain),
                                                std::string(newItem), doubleAmpersands, std::string(noName));
    };
    manager("TAllRoomsItemManager", "All Rooms", "All Rooms", "New Room", false);
    // Here "$1" in the caption stands for the room's name, while the warning's "$1" sits where a
    // language goes.
    manager("TRoomItemManager", "Room: $1", "Room", "New Room", false, "No room name for \"$1\" language.");
    // THotelItemManager is registered with no texts, so its captions come from its own class.
    RegisterEditor<THotelItemManager>(registry, "THotelItemManager");
    // The plain caption already has "&&" in the literal; the true flag concerns the name put in
    // place of "$1", and with a name this caption is the name alone.
    manager("TRoomsRatesItemManager", "$1", "Rooms && Rates", "New Room", true);
    manager("TRestaurantItemManager", "Restaurant: $1", "Restaurant", "Restaurant", false,
            "No restaurant name for \"$1\" language.");
}

void RegisterServiceEditors(TInternalPluginsManager& registry)
{
    // Service editors are one or two tabs on kEditingRoles; the service field editor reuses the
    // "Service-basic" tab name with its own frame.
    RegisterTabs(registry, "TTolvexServiceEditor",
                 {{"Service", "Service-basic", &kServiceFrame, {}}, {"Price", "Service-price", &kServicePriceFrame, {}}},
                 kEditingRoles);
    RegisterTabs(registry, "TServiceGroupEditor", {{"Service Group", "ServiceGroup-properties", &kServiceGroupFrame, {}}},
                 kEditingRoles);
    RegisterTabs(registry, "TTolvexServiceFieldEditor", {{"Service", "Service-basic", &kServiceFieldFrame, {}}},
                 kEditingRoles, true);
    // These frame classes are registered under a plug-in name of their own instead of as tabs of
    // an editor from this file; in this group PackageEdit alone passes true as the last argument.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameServicePackages>>(
        "ServicePackages", "TFrameServicePackages", "Package Services", "ServicePackages-basic", false));
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFramePackageEdit>>(
        "PackageEdit", "TFramePackageEdit", "Package Edit", "PackageEdit-basic", true));
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameInitService>>(
        "ServiceInit", "TFrameInitService", "Init Service", "ServiceInit-basic", false));
    // The tab's caption is the definition's "TabCaption" of the editor's name.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameCustomTemplate>>(
        "CustomTemplateEditor*", "TFrameCustomTemplate", "", "CustomTemplateEditor-basic", false));
}

void RegisterProductEditors(TInternalPluginsManager& registry)
{
    // Basic and all-images product editors have classes of their own; the editors after the wizard
    // are one-tab TTabsEditor instances.
    RegisterEditor<TProductBasicEditor>(registry, "TProductBasicEditor");
    RegisterEditor<TProductAllImagesEditor>(registry, "TProductAllImagesEditor");
    // The wizard registers itself under its plug-in name.
    RegisterNamedEditor<TProductWizardAddEditor>(registry, "WizardProductAddEditor");
    // Role sets differ within this group: price schedules and custom fields pass
    // kAdministratorRoles, and the rest pass kEditingRoles.
    RegisterTabs(registry, "TProductEditor", {{"Product", "Product-main", &kProductFrame, {}}}, kEditingRoles, false);
    RegisterTabs(registry, "TProductImagesEditor", {{"Images", "ProductImagesEditor-images", &kImagesFrame, {}}},
                 kEditingRoles, false);
    RegisterTabs(registry, "TProductListEditor",
                 {{"All Products", "AllProductsListEditor-products", &kProductListFrame, {}}}, kEditingRoles, true);
    RegisterTabs(registry, "TProductInfoViewer", {{"Product Info", "ProductInfo-basic", &kProductInfoFrame, {}}},
                 kEditingRoles, true);
    RegisterTabs(registry, "TProductSearchLimits",
                 {{"Search Parameters", "ProductSearch-basic", &kSearchLimitsFrame, {}}}, kEditingRoles, false);
    RegisterTabs(registry, "TMultiColorEditor", {{"Colors", "MultiColorEditor", &kMultiColorFrame, {}}},
                 kEditingRoles, true);
    RegisterTabs(registry, "TPriceSchedulesEditor",
                 {{"Price Schedules", "PriceSchedules-basic", &kSchedulesFrame, {}}}, kAdministratorRoles, true);
    RegisterTabs(registry, "TPriceScheduleDetailEditor",
                 {{"Schedule Detail", "PriceSchedule-detail", &kScheduleDetailFrame, {}}}, kEditingRoles, true);
    RegisterTabs(registry, "TAdditionalFieldsEditor",
                 {{"Custom Fields", "OptionsEditor-additional", &kFieldsFrame, {}}}, kAdministratorRoles, false);
    // The simplified product properties frame is registered by plug-in name, not as an editor's
    // tab here.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameSimplifiedProductProperties>>(
        "ProductSimplifiedEditor", "TFrameSimplifiedProductProperties", "Product Info", "Product-info", false));
}

void RegisterOptionEditors(TInternalPluginsManager& registry)
{
    // Each option editor is a single tab with true as the last argument.
    RegisterTabs(registry, "TItemOptionsEditor", {{"Options", "ItemOptions-basic", &kOptionLibraryFrame, {}}},
                 kEditingRoles, true);
    RegisterTabs(registry, "TChooseOptionsEditor",
                 {{"Item Options", "ChooseOptions-basic", &kOptionChooserFrame, {}}}, kEditingRoles, true);
    RegisterTabs(registry, "TSelectItemOption",
                 {{"Select Option", "SelectItemOption-basic", &kSelectOptionFrame, {}}}, kEditingRoles, true);
    // The only registration in this file that gives RegisterTabs a template argument, so the price
    // dialog is a TProductPriceEditEditor with its fixed size.
    RegisterTabs<TProductPriceEditEditor>(registry, "TProductPriceEditEditor",
                                          {{"Edit Price", "ProductPriceEdit-basic", &kPriceEditFrame, {}}},
                                          kEditingRoles, true);
}

void RegisterProductItemManagers(TInternalPluginsManager& registry)
{
    // Products and product lines have manager classes of their own.
    RegisterEditor<TProductItemManager>(registry, "TProductItemManager");
    RegisterEditor<TProductLineItemManager>(registry, "TProductLineItemManager");
    // The product list needs no class of its own: a captioned manager given "All Products", an
    // empty second text and true.
    RegisterEditor<TCaptionedItemManager>(registry, "TProductListItemManager", "All Products", "", true);
}

void RegisterNetworkEditors(TInternalPluginsManager& registry)
{
    // Vendor managers, the changer and the republishing dialog are registered by class; the rest
    // of this group are tab lists.
    RegisterEditor<TVendorItemManager>(registry, "TVendorItemManager");
    RegisterEditor<TVendorListItemManager>(registry, "TVendorListItemManager");
    RegisterEditor<TAllVendorsChanger>(registry, "TAllVendorsChanger");
    RegisterEditor<TCoCManagementEditor>(registry, "TCoCManagementEditor");
    RegisterTabs(registry, "TAllVendorListEditor",
                 {{"All Vendors", "AllVendorListEditor-vendors", &kVendorListFrame, {}}}, kEditingRoles, true);
    // The member's four tabs: its network information first, then the same company basic, address
    // and contact frames that company editing uses.
    RegisterTabs(registry, "TVendorInfoEditor",
                 {{"CoC Member Info", "CoCMember-info", &kVendorInfoFrame, {}},
                  {"Basic", "CompanyEditor-basic", &kCompanyFrame, {}},
                  {"Address", "CompanyEditor-address", &kCompanyAddressFrame, {}},
                  {"Contact", "CompanyEditor-contact", &kCompanyContactFrame, {}}},
                 kEditingRoles, false);
    // The container's single tab nests the member's kind-1 editors through
    // TFrameVendorInfoContainer, which also carries renames over to the link.
    RegisterTabs(registry, "TVendorInfoContainer",
                 {{"CoC Member", "CoCMember-container", &kVendorContainerFrame, {}}}, kEditingRoles, false);
    RegisterTabs(registry, "TLinkToCatalogEditor", {{"Link To Catalog", "LinkToCatalogs-basic", &kLinkFrame, {}}},
                 kEditingRoles, false);
    // "Catalogs" for the plain list, "Intermediate Catalogs" for any other name of the family.
    registry.RegisterBuiltinClass("TIncludedToCatalogsEditor", [](const std::string& name, const std::string& params) {
        // The comparison is exact and case-sensitive: "IncludedToCatalogs" gets "Catalogs";
        // "IncludedToCatalogs2" or "includedtocatalogs" gets "Intermediate Catalogs".
        const char* caption = name == "IncludedToCatalogs" ? "Catalogs" : "Intermediate Catalogs";
        return std::unique_ptr<TAbstractPluginClass>(new TTabsEditor(
            name, params, {{caption, "Catalogs-basic", &kIncludedFrame, {}}}, kEditingRoles, false));
    });
    RegisterTabs(registry, "TApprovedWholesaleBuyersEditor",
                 {{"Approved Wholesale Buyers", "ApprovedWholesaleBuyers-basic", &kBuyersFrame, {}}}, kEditingRoles,
                 false);
}

void RegisterShoppingCart(TInternalPluginsManager& registry)
{
    // The shopping cart gets only a frame class under the plug-in name "ShoppingCarts"; no editor
    // for it is registered here.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameShoppingCart>>(
        "ShoppingCarts", "TFrameShoppingCart", "Shopping Carts", "ShoppingCart-basic", false));
}

void RegisterAuctionEditors(TInternalPluginsManager& registry)
{
    // Global auction options pass kAdministratorRoles; the per-product auction editors pass
    // kEditingRoles.
    RegisterTabs(registry, "TGlobalEbayOptionsEditor", {{"eBay Options", "Options-eBay", &kAuctionOptionsFrame, {}}},
                 kAdministratorRoles);
    RegisterTabs(registry, "TEBayEditor", {{"eBay", "eBay-main", &kAuctionTabFrame, {}}}, kEditingRoles);
    RegisterTabs(registry, "TProductEBayPricesEditor",
                 {{"Prices", "Product-EBayPrices", &kAuctionPricesFrame, {}},
                  {"Gallery", "Product-EBayGallery", &kAuctionGalleryFrame, {}},
                  {"Additional Images", "Product-EBayAdditional", &kAuctionPhotosFrame, {}}},
                 kEditingRoles);
}

void RegisterSupplierEditors(TInternalPluginsManager& registry)
{
    // Supplier info passes false as the last argument; the export, certificate and references
    // editors pass true.
    RegisterTabs(registry, "TSupplierInfoEditor", {{"Supplier Info", "SupplierInfo-basic", &kSupplierInfoFrame, {}}},
                 kEditingRoles, false);
    RegisterTabs(registry, "TSupplierExportInfoEditor",
                 {{"Supplier Export", "ZUDISupplierExport-basic", &kSupplierExportFrame, {}}}, kEditingRoles, true);
    RegisterTabs(registry, "TSupplierCertificateEditor",
                 {{"Certificate", "ZUDISupplierCertificate-basic", &kSupplierCertificateFrame, {}}}, kEditingRoles,
                 true);
    RegisterTabs(registry, "TSupplierReferencesEditor",
                 {{"Supplier References", "ZUDISupplierReferences-basic", &kSupplierReferenceFrame, {}}},
                 kEditingRoles, true);
}

void RegisterCodesEditors(TInternalPluginsManager& registry)
{
    // TCodesEditor has a class of its own; TCodesContainerEditor puts the kind-2 container on a
    // "Category" tab.
    RegisterEditor<TCodesEditor>(registry, "TCodesEditor");
    RegisterTabs(registry, "TCodesContainerEditor", {{"Category", "Codes-main", &kCodesContainerFrame, {}}},
                 kEditingRoles);
}

}  // namespace

void RegisterBusinessEditors(TInternalPluginsManager& registry)
{
    // The order keeps the plug-in lists' order of the names registered here.
    RegisterHospitalityEditors(registry);
    // Services come straight after hospitality, then the product editors, whose option and item
    // manager groups follow them.
    RegisterServiceEditors(registry);
    RegisterProductEditors(registry);
    RegisterOptionEditors(registry);
    RegisterProductItemManagers(registry);
    // Network, shopping cart, auction and supplier registrations do not depend on one another;
    // only the order of names in the lists rests on this sequence.
    RegisterNetworkEditors(registry);
    RegisterShoppingCart(registry);
    RegisterAuctionEditors(registry);
    RegisterSupplierEditors(registry);
    // Classification codes come last, so their two names are the last ones this function
    // registers.
    RegisterCodesEditors(registry);
}
