/*
 * Edits an item's list of additional photos. It shows a caption list on the left and a preview of
 * the selected photo on the right. TMultipleImageMemberModel, created in InitControls, owns the
 * rows. The list is rebuilt from it by ShowRows, and each list item keeps its image id in
 * Qt::UserRole, which RowChanged reads to load the preview. New runs the catalog's image dialog
 * and adds the id it returns. Delete asks first and removes the selected row. LoadFromObjects
 * loads the model, and StoreToObjects writes it only when the editor is modified.
 */
#include "editors/media/images/FrameMultipleImageDataEditor.h"

#include "catalog/CatalogData.h"
#include "common/CommonGui.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/images/FrameImageContainer.h"
#include "gui/UiText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>

using UiText::Q;

TFrameMultipleImageDataEditor::TFrameMultipleImageDataEditor(TFrameSite& site)
{
    setObjectName("TFrameMultipleImageDataEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameMultipleImageDataEditor::~TFrameMultipleImageDataEditor() = default;

void TFrameMultipleImageDataEditor::InitControls()
{
    TItemEditingContext& context = *GetContext();
    // model_ exists only after this call, so LoadFromObjects and the button handlers depend on
    // InitControls running first.
    model_ = std::make_unique<TMultipleImageMemberModel>(context, Config);

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    lblTitle_ = new QLabel(tr("Additional Photos"), this);
    lblTitle_->setObjectName("lblTitle");
    lvImages_ = new QTreeWidget(this);
    lvImages_->setObjectName("lvImages");
    lvImages_->setHeaderLabels({tr("Caption")});
    lvImages_->setRootIsDecorated(false);
    auto* buttons = new QHBoxLayout;
    btnNew_ = new QPushButton(tr("&New..."), this);
    btnNew_->setObjectName("btnNew");
    btnDelete_ = new QPushButton(tr("&Delete"), this);
    btnDelete_->setObjectName("btnDelete");
    buttons->addWidget(btnNew_);
    buttons->addWidget(btnDelete_);
    buttons->addStretch();
    left->addWidget(lblTitle_);
    left->addWidget(lvImages_, 1);
    left->addLayout(buttons);
    layout->addLayout(left, 1);
    preview_ = new TFrameImageContainer(this);
    preview_->Setup(TFrameImageContainer::TInfo::Top, TImagePreviewModel::ServicesOf(context), true, false);
    // Stretch 1 against 2 gives the preview two thirds of the width.
    layout->addWidget(preview_, 2);

    connect(lvImages_, &QTreeWidget::currentItemChanged, this, [this] { RowChanged(); });
    connect(btnNew_, &QPushButton::clicked, this, &TFrameMultipleImageDataEditor::New);
    connect(btnDelete_, &QPushButton::clicked, this, &TFrameMultipleImageDataEditor::Delete);
    // The first call runs on an empty list, so Delete starts disabled.
    RowChanged();
}

void TFrameMultipleImageDataEditor::ShowRows(int selected)
{
    lvImages_->clear();
    for (const TMultipleImageMemberModel::TRow& row : model_->Rows()) {
        auto* item = new QTreeWidgetItem(lvImages_, {Q(row.Caption)});
        item->setData(0, Qt::UserRole, row.ImageId);
    }
    // An index out of range leaves no row selected, and RowChanged then shows an empty preview.
    if (selected >= 0 && selected < lvImages_->topLevelItemCount())
        lvImages_->setCurrentItem(lvImages_->topLevelItem(selected));
    // Called explicitly, because setCurrentItem signals only on a change and nothing signals when
    // no row is selected.
    RowChanged();
}

void TFrameMultipleImageDataEditor::RowChanged()
{
    QTreeWidgetItem* current = lvImages_->currentItem();
    btnDelete_->setEnabled(current != nullptr);
    // A fresh preview for each image.
    TFrameImageContainer::Renew(*layout(), preview_, TImagePreviewModel::ServicesOf(*GetContext()));
    if (current)
        preview_->LoadImageItem(current->data(0, Qt::UserRole).toInt(), "");
}

void TFrameMultipleImageDataEditor::LoadFromObjects(bool)
{
    TrackChanges = false;
    // When Load fails, the list shown stays as it was. TrackChanges ends up true either way.
    if (model_->Load())
        ShowRows(0);
    TrackChanges = true;
}

void TFrameMultipleImageDataEditor::New()
{
    TItemEditingContext& context = *GetContext();
    // The dialog fills params in place; the results are read from it below.
    std::vector<std::string> params = model_->Config().DialogParams();
    TCatalogData* data = context.Data();
    // Through the catalog data, which adds the catalog's main, thumbnail and large sizes.
    if (!data || !data->RunDialog("image", context.GetConnection(), params))
        return;
    // atoi gives 0 for a missing or non-numeric id, and 0 is treated as no image added.
    const int imageId = std::atoi(ValueOfName(params, "ImageItemId").c_str());
    if (imageId == 0)
        return;
    model_->Add(ValueOfName(params, "Caption"), imageId);
    // Selects the newly added last row.
    ShowRows(static_cast<int>(model_->Rows().size()) - 1);
    SetModified();
}

void TFrameMultipleImageDataEditor::Delete()
{
    QTreeWidgetItem* current = lvImages_->currentItem();
    if (!current)
        return;
    TItemEditingContext& context = *GetContext();
    // $1 is replaced by the caption of the selected row.
    const std::string question =
        context.TranslateFmt("Do you really want to delete \"$1\" image?", {UiText::S(current->text(0))});
    if (context.Services().Gui.AskQuestion(question, "", false) != mrYes)
        return;
    // The list index equals the model index, because ShowRows adds rows in model order.
    model_->Remove(static_cast<std::size_t>(lvImages_->indexOfTopLevelItem(current)));
    SetModified();
    ShowRows(0);
}

void TFrameMultipleImageDataEditor::StoreToObjects(bool)
{
    // An unmodified editor writes nothing back.
    if (IsModified())
        model_->Store();
}
