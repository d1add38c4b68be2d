#pragma once
// The list of all member catalogs ("All Vendors"): the members under item
// 20 with their folders; New starts a new member in the main editor, Edit
// opens the selected one.
#include "editors/framework/lists/FrameTreeDataEditor.h"

class TFrameVendorAllListEditor : public TFrameTreeDataEditor {
public:
    explicit TFrameVendorAllListEditor(TFrameSite& site);

    static TFrameTreeDataEditorModel::TSettings VendorSettings();
    // The Save bar shows with the list (its Save enabled once there is
    // something to save): the buttons below the list keep their place.
    void TabShown() override;

protected:
    TFrameTreeDataEditorModel::TSettings Settings() override { return VendorSettings(); }
};
