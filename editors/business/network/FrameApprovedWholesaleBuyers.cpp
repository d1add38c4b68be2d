/*
 * The approved buyers' frame is the generic tree data editor with hidden Help and the buyer
 * settings and model. Edit and New rename a buyer in place rather than opening another editor.
 */
#include "editors/business/network/FrameApprovedWholesaleBuyers.h"

#include "editors/business/network/ApprovedBuyersModel.h"

#include <QPushButton>

TFrameApprovedWholesaleBuyers::TFrameApprovedWholesaleBuyers(TFrameSite& site) : TFrameTreeDataEditor(site)
{
    setObjectName("TFrameApprovedWholesaleBuyers");
}

void TFrameApprovedWholesaleBuyers::InitControls()
{
    TFrameTreeDataEditor::InitControls();
    HelpButton()->hide();
}

TFrameTreeDataEditorModel::TSettings TFrameApprovedWholesaleBuyers::Settings()
{
    return TApprovedBuyersModel::BuyerSettings();
}

std::unique_ptr<TFrameTreeDataEditorModel> TFrameApprovedWholesaleBuyers::CreateModel(
    const TModelContext& context, TFrameTreeDataEditorModel::TSettings settings)
{
    return std::make_unique<TApprovedBuyersModel>(context, std::move(settings));
}

void TFrameApprovedWholesaleBuyers::EditSelected()
{
    const TFrameTreeDataEditorModel::TNode* node = Model() ? Model()->Find(SelectedId()) : nullptr;
    // A selected folder, or no selection, does nothing on Edit.
    if (node && !node->IsFolder)
        EditCaption(node->ItemId);
}

void TFrameApprovedWholesaleBuyers::AddItem()
{
    // The cast holds because CreateModel only makes a TApprovedBuyersModel.
    auto* model = static_cast<TApprovedBuyersModel*>(Model());
    // While a caption is being edited, New is ignored, so one rename ends before another buyer is
    // added.
    if (!model || IsEditingCaption())
        return;
    // Zero means no buyer was made, and then no caption is opened.
    if (const int id = model->AddBuyer(SelectedId()))
        EditCaption(id);
}
