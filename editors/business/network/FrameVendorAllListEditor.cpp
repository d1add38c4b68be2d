#include "editors/business/network/FrameVendorAllListEditor.h"

#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditingContext.h"
#include "publishing/CatalogNetwork.h"

TFrameVendorAllListEditor::TFrameVendorAllListEditor(TFrameSite& site) : TFrameTreeDataEditor(site)
{
    setObjectName("TFrameVendorAllListEditor");
}

TFrameTreeDataEditorModel::TSettings TFrameVendorAllListEditor::VendorSettings()
{
    TFrameTreeDataEditorModel::TSettings settings;
    settings.TreeRoot = catalog_network::kMembersRoot;
    settings.NewItemType = kMemberCatalogItemType;
    settings.DeleteQuestion = "Do you really want to delete \"$1\" vendor info?";
    settings.StartCommand = "StartVendor";
    settings.LocateSettingName = "LocateVendorOnWebTree";
    settings.ShowBottomPanel = true;
    settings.ShowLocationPanel = true;
    // The list's deletions wait for Save: the Save bar stays from the start,
    // so that the buttons below the list do not move when it is needed.
    settings.KeepSaveBar = true;
    settings.CancelAction = "Action=MainPageEditor&ItemType=" + std::to_string(catalog_network::kMembersRoot);
    return settings;
}

void TFrameVendorAllListEditor::TabShown()
{
    TFrameTreeDataEditor::TabShown();
    if (GetContext())
        GetContext()->ShowSavePanel(true);
}
