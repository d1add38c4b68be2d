/*
 * Registers the network editors with the plugin registry: four editor classes by name, and tabbed
 * editors assembled from frame classes. Each tab entry points at a frame class object defined at
 * file scope, so the object lives as long as the program. RegisterNetworkEditors ties each editor
 * name to its tab captions, tab keys and the editing roles. The last flag is true only for the
 * all-vendors list and the management dialog. The included-catalogs editor is registered through a
 * factory, which picks its caption from the name each instance is created with.
 */
#include "editors/business/network/NetworkEditorsRegistration.h"

#include "catalog/InternalPluginsManager.h"
#include "editors/business/network/FrameApprovedWholesaleBuyers.h"
#include "editors/business/network/FrameCoCManagement.h"
#include "editors/business/network/FrameIncludedToCatalog.h"
#include "editors/business/network/FrameLinkToCatalog.h"
#include "editors/business/network/FrameVendorAllListEditor.h"
#include "editors/business/network/FrameVendorInfo.h"
#include "editors/business/network/VendorItemManagers.h"
#include "editors/business/products/ProductContainerFrames.h"
#include "editors/framework/EditorRegistration.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ListChanger.h"
#include "editors/framework/TabsRegistration.h"
#include "editors/site/company/FrameCompanyAddress.h"
#include "editors/site/company/FrameCompanyContact.h"
#include "editors/site/company/FrameCompanyEditor.h"
#include "publishing/CatalogNetwork.h"

namespace {

// The member's tab that holds its editors of kind 1 (the information and the link).
class TFrameVendorInfoContainer : public TProductContainerFrame {
public:
    // The kind 1 tells the container base which editors it holds; the name string matches the one
    // kVendorContainerFrame registers.
    explicit TFrameVendorInfoContainer(TFrameSite& site)
        : TProductContainerFrame(site, "TFrameVendorInfoContainer", 1)
    {
    }
};

// Frame classes that the tab lists below refer to by address.
const TFrameClassOf<TFrameVendorAllListEditor> kVendorListFrame("", "TFrameVendorAllListEditor");
const TFrameClassOf<TFrameVendorInfo> kVendorInfoFrame("", "TFrameVendorInfo");
const TFrameClassOf<TFrameVendorInfoContainer> kVendorContainerFrame("", "TFrameVendorInfoContainer");
const TFrameClassOf<TFrameLinkToCatalog> kLinkFrame("", "TFrameLinkToCatalog");
const TFrameClassOf<TFrameIncludedToCatalog> kIncludedFrame("", "TFrameIncludedToCatalog");
const TFrameClassOf<TFrameCoCManagement> kManagementFrame("", "TFrameCoCManagement");
const TFrameClassOf<TFrameApprovedWholesaleBuyers> kBuyersFrame("", "TFrameApprovedWholesaleBuyers");
const TFrameClassOf<TFrameCompanyEditor> kCompanyFrame("", "TFrameCompanyEditor");
const TFrameClassOf<TFrameCompanyAddress> kCompanyAddressFrame("", "TFrameCompanyAddress");
const TFrameClassOf<TFrameCompanyContact> kCompanyContactFrame("", "TFrameCompanyContact");


class TAllVendorsChanger : public TListChanger {
public:
    // A list changer fixed to the members' root with its own caption and key; only the name and
    // params come from the registry.
    TAllVendorsChanger(std::string name, std::string params)
        : TListChanger(std::move(name), std::move(params), "All Vendors", "AllVendors-changer",
                       catalog_network::kMembersRoot)
    {
    }
};

// The republishing dialog keeps a small window.
class TCoCManagementEditor : public TTabsEditor {
public:
    // A single-tab editor whose tab shows the management frame.
    TCoCManagementEditor(std::string name, std::string params)
        : TTabsEditor(std::move(name), std::move(params),
                          {{"CoC Manegement", "CoCManagementEditor-basic", &kManagementFrame, {}}}, kEditingRoles,
                          true)
    {
    }
    void GetPreferredSize(int& width, int& height) const override
    {
        // A fixed size that replaces what the base class would report.
        width = 280;
        height = 220;
    }
};

}  // namespace

void RegisterNetworkEditors(TInternalPluginsManager& registry)
{
    // Each RegisterEditor binds a registry class name to the type built for it.
    RegisterEditor<TVendorItemManager>(registry, "TVendorItemManager");
    RegisterEditor<TVendorListItemManager>(registry, "TVendorListItemManager");
    RegisterEditor<TAllVendorsChanger>(registry, "TAllVendorsChanger");
    RegisterEditor<TCoCManagementEditor>(registry, "TCoCManagementEditor");
    RegisterTabs(registry, "TAllVendorListEditor",
                     {{"All Vendors", "AllVendorListEditor-vendors", &kVendorListFrame, {}}}, kEditingRoles, true);
    // The member's information editor puts the catalog-code tab first, followed by the company
    // editor's three frames, which are reused as they are.
    RegisterTabs(registry, "TVendorInfoEditor",
                     {{"CoC Member Info", "CoCMember-info", &kVendorInfoFrame, {}},
                      {"Basic", "CompanyEditor-basic", &kCompanyFrame, {}},
                      {"Address", "CompanyEditor-address", &kCompanyAddressFrame, {}},
                      {"Contact", "CompanyEditor-contact", &kCompanyContactFrame, {}}},
                     kEditingRoles, false);
    RegisterTabs(registry, "TVendorInfoContainer",
                     {{"CoC Member", "CoCMember-container", &kVendorContainerFrame, {}}}, kEditingRoles, false);
    RegisterTabs(registry, "TLinkToCatalogEditor",
                     {{"Link To Catalog", "LinkToCatalogs-basic", &kLinkFrame, {}}}, kEditingRoles, false);
    // "Catalogs" for the plain list, "Intermediate Catalogs" for any other name of the family.
    registry.RegisterBuiltinClass("TIncludedToCatalogsEditor", [](const std::string& name, const std::string& params) {
        // The caption is chosen for each built instance from its name, so one registered class
        // serves both lists.
        const char* caption = name == "IncludedToCatalogs" ? "Catalogs" : "Intermediate Catalogs";
        // Built directly rather than through RegisterTabs, because the caption depends on the
        // name.
        return std::unique_ptr<TAbstractPluginClass>(new TTabsEditor(
            name, params, {{caption, "Catalogs-basic", &kIncludedFrame, {}}}, kEditingRoles, false));
    });
    // The last registration, with the same editing roles as every other tabbed editor here.
    RegisterTabs(registry, "TApprovedWholesaleBuyersEditor",
                     {{"Approved Wholesale Buyers", "ApprovedWholesaleBuyers-basic", &kBuyersFrame, {}}},
                     kEditingRoles, false);
}
