/*
 * Registers four option editors with the plugin registry, each with a single tab backed by one of
 * the frame classes declared here. The price editor is registered with its own editor class so
 * that it asks for a fixed size.
 */
#include "editors/business/options/OptionEditorsRegistration.h"

#include "catalog/InternalPluginsManager.h"
#include "editors/business/options/FrameItemOptions.h"
#include "editors/business/options/FrameOptionChooser.h"
#include "editors/business/options/FrameProductPriceEdit.h"
#include "editors/business/options/FrameSelectItemOption.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/TabsRegistration.h"

namespace {

// These objects are at namespace scope, so the addresses passed to RegisterTabs stay valid for the
// whole run.
const TFrameClassOf<TFrameItemOptions> kLibraryFrame("", "TFrameItemOptions");
const TFrameClassOf<TFrameOptionChooser> kChooserFrame("", "TFrameOptionChooser");
const TFrameClassOf<TFrameSelectItemOption> kSelectFrame("", "TFrameSelectItemOption");
const TFrameClassOf<TFrameProductPriceEdit> kPriceFrame("", "TFrameProductPriceEdit");


// The price dialog asks a size of its own.
class TProductPriceEditEditor : public TTabsEditor {
public:
    using TTabsEditor::TTabsEditor;
    // Every call reports 420 by 400, whatever the caller passed in.
    void GetPreferredSize(int& width, int& height) const override
    {
        width = 420;
        height = 400;
    }
};

}  // namespace

void RegisterOptionEditors(TInternalPluginsManager& registry)
{
    // Each registration gives the editor's name and one tab as title, key and frame, with the
    // editing roles.
    RegisterTabs(registry, "TItemOptionsEditor",
                     {{"Options", "ItemOptions-basic", &kLibraryFrame, {}}}, kEditingRoles, true);
    RegisterTabs(registry, "TChooseOptionsEditor",
                     {{"Item Options", "ChooseOptions-basic", &kChooserFrame, {}}}, kEditingRoles, true);
    RegisterTabs(registry, "TSelectItemOption",
                     {{"Select Option", "SelectItemOption-basic", &kSelectFrame, {}}}, kEditingRoles, true);
    RegisterTabs<TProductPriceEditEditor>(registry, "TProductPriceEditEditor",
                                              {{"Edit Price", "ProductPriceEdit-basic", &kPriceFrame, {}}},
                                              kEditingRoles, true);
}
