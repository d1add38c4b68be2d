/*
 * Sets up the product wizard's editor: its three pages as tabs, its window size and its Finish.
 * Save runs the pages' own saves through the base editor, checks the whole parameter list with
 * TProductWizardModel and picks the page the product is placed under from the action's
 * ParentItemId. The creation is registered with TItemWrites as a callback on the save's
 * connection; that callback also queues shell actions to refresh the web tree and open the new
 * product.
 */
#include "editors/business/products/wizard/ProductWizardAddEditor.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "editors/business/products/wizard/FrameWizardProductAttributes.h"
#include "editors/business/products/wizard/FrameWizardProductImage.h"
#include "editors/business/products/wizard/FrameWizardProductPrice.h"
#include "editors/business/products/wizard/ProductWizardModel.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/EditorShell.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/FrameContext.h"
#include "storage/NameValueLines.h"
#include "storage/ObjectCollection.h"

#include <cstdlib>

namespace {

// One frame class per page, handed to AddTab so the editor can build each page's frame.
const TFrameClassOf<TFrameWizardProductAttributes> kAttributesPage("", "TFrameWizardProductAttributes");
const TFrameClassOf<TFrameWizardProductImage> kImagePage("", "TFrameWizardProductImage");
const TFrameClassOf<TFrameWizardProductPrice> kPricePage("", "TFrameWizardProductPrice");

// Tab ids that SelectTab takes to bring up the page a refusal points at.
constexpr const char* kAttributesTab = "Product-main";
constexpr const char* kPriceTab = "Product-price";

// Builds a model context from the editing context; it dereferences Data(), so callers must have a
// non-null data object, as Save checks first.
TModelContext ModelContextOf(TItemEditingContext& context)
{
    TModelContext model{RootObject->Catalog(),   *context.Data(),       context.GetConnection(),
                            context.GetObjectCollection(), context.GetCatalogCode(), context.GetCurrentLangCode()};
    model.ItemType = context.GetItemType();
    return model;
}

}  // namespace

TProductWizardAddEditor::TProductWizardAddEditor(std::string name, std::string params)
    : TTolvexUIEditor(std::move(name), std::move(params))
{
}

void TProductWizardAddEditor::CreatePages()
{
    // The order of these calls is the page order: info, images, prices.
    AddTab("Product Info", kAttributesTab, &kAttributesPage);
    AddTab("Product Images", "Product-images", &kImagePage);
    AddTab("Product Prices", kPriceTab, &kPricePage);
}

void TProductWizardAddEditor::GetPreferredSize(int& width, int& height) const
{
    width = 560;
    height = 460;
}

bool TProductWizardAddEditor::Save()
{
    TItemEditingContext& context = *GetContext();
    std::vector<std::string>* params = context.GetParams();
    // The base save runs the pages' saves first; any page refusal, or a missing parameter list or
    // data object, stops Finish here.
    if (!TTolvexUIEditor::Save() || !params || !context.Data())
        return false;
    // The pages not shown yet never checked their values: the whole product is checked here.
    const TProductWizardModel model(ModelContextOf(context));
    const TProductWizardModel::TRefusal refusal = model.Check(*params, context.GetCurrentLangCode());
    if (!refusal.Message.empty()) {
        ShowFrameError(refusal.Message);
        SelectTab(refusal.Page == TProductWizardModel::TPage::Price ? kPriceTab : kAttributesTab);
        return false;
    }
    // A missing ParentItemId parses to 0, so PlacementParent goes straight to the home page.
    const int asked = std::atoi(ValueOfName(editor_params::Split(context.GetActionString()), "ParentItemId").c_str());
    const int parent = model.PlacementParent(asked, RootObject->GetHomePageId());
    // The lambda holds its own copy of the parameters and the placement page, taken at this point.
    const std::vector<std::string> values = *params;
    TItemEditingContext* owner = &context;
    TItemWrites::Through(context).AtSave("ProductWizard", [owner, values, parent](TAbstractDBConnection&) {
        const TProductWizardModel::TCreated created = TProductWizardModel(ModelContextOf(*owner)).Create(values, parent);
        // Once the window is gone: the web tree shows the new product, and the main editor opens it.
        if (TEditorShell* shell = owner->Services().Shell) {
            // The tree is refreshed only when the product was placed on a page.
            if (created.PlacementId != 0)
                shell->QueueAction("Action=Refresh&Name=WebTree&ItemId=" + std::to_string(parent), false);
            // E.g. data item 120 with no placement queues
            // "Action=PostEditItem&ItemId=120&TreeItemId=120"; with placement 130 the tree id is
            // 130.
            shell->QueueAction("Action=PostEditItem&ItemId=" + std::to_string(created.DataItemId) +
                                   "&TreeItemId=" +
                                   std::to_string(created.PlacementId != 0 ? created.PlacementId : created.DataItemId),
                               false);
        }
    });
    // True once the creation is registered; the product itself is written by the registered
    // callback.
    return true;
}
