/*
 * Edits one image-reference member. InitControls builds a TImageMemberModel from Config, a
 * preview, and Select and Delete buttons. LoadFromObjects shows the image the model loads. Select
 * and Delete change the model and the preview and mark the tab modified, and StoreToObjects writes
 * through the model only when the tab is modified. TFrameCommonImageEditor fills Config from its
 * editor's name=value parameters, calls the base InitControls, and may then replace the button
 * captions.
 */
#include "editors/media/images/FrameImageDataEditor.h"

#include "catalog/CatalogData.h"
#include "common/AsciiText.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/images/FrameImageContainer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

TFrameImageDataEditor::TFrameImageDataEditor(TFrameSite& site)
{
    setObjectName("TFrameImageDataEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameImageDataEditor::~TFrameImageDataEditor() = default;

void TFrameImageDataEditor::InitControls()
{
    TItemEditingContext& context = *GetContext();
    // rfind at position 0 is a prefix test. The default applies only when no class was configured,
    // so a subclass's own Config wins.
    if (Config.ClassTag.empty() && GetUIEditor()->GetName().rfind("LinkedImage", 0) == 0) {
        Config.ClassTag = "LinkToImage";
        Config.Member = "Image";
        Config.NeedLargeCopy = false;
        Config.NeedThumbnailCopy = false;
    }
    // The model is made from Config here, so Config must already be complete.
    model_ = std::make_unique<TImageMemberModel>(context, Config);

    auto* layout = new QVBoxLayout(this);
    // Said while the member names no picture.
    lblNone_ = new QLabel(tr("(none)"), this);
    lblNone_->setObjectName("lblNone");
    layout->addWidget(lblNone_);
    preview_ = new TFrameImageContainer(this);
    preview_->Setup(TFrameImageContainer::TInfo::Top, TImagePreviewModel::ServicesOf(context), true, false);
    layout->addWidget(preview_, 1);
    auto* buttons = new QHBoxLayout;
    btnSelect_ = new QPushButton(tr("&Select..."), this);
    btnSelect_->setObjectName("btnSelect");
    btnDelete_ = new QPushButton(tr("&Delete"), this);
    btnDelete_->setObjectName("btnDelete");
    buttons->addWidget(btnSelect_);
    buttons->addWidget(btnDelete_);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Delete stays disabled until ShowImage actually shows a picture.
    btnDelete_->setEnabled(false);
    connect(btnSelect_, &QPushButton::clicked, this, &TFrameImageDataEditor::Select);
    connect(btnDelete_, &QPushButton::clicked, this, &TFrameImageDataEditor::Delete);
}

void TFrameImageDataEditor::SetButtonCaptions(const QString& select, const QString& remove)
{
    btnSelect_->setText(select);
    btnDelete_->setText(remove);
}

void TFrameImageDataEditor::ShowImage(int imageId)
{
    // A fresh preview for each image.
    TFrameImageContainer::Renew(*layout(), preview_, TImagePreviewModel::ServicesOf(*GetContext()));
    // Id 0 skips the load. A load that returns false counts as nothing shown, so "(none)" appears
    // and Delete stays disabled.
    const bool shown = imageId != 0 && preview_->LoadImageItem(imageId, "");
    btnDelete_->setEnabled(shown);
    lblNone_->setVisible(!shown);
}

void TFrameImageDataEditor::LoadFromObjects(bool)
{
    // Showing the stored image must not count as a user's change, so change tracking is off while
    // it loads.
    TrackChanges = false;
    ShowImage(model_->Load());
    TrackChanges = true;
}

void TFrameImageDataEditor::Select()
{
    std::vector<std::string> params = model_->Config().DialogParams();
    if (!GetContext()->RunDialog(model_->Config().DialogName, params))
        return;
    // atoi gives 0 for a missing or non-numeric ImageItemId, which is treated like a cancelled
    // choice.
    const int imageId = std::atoi(ValueOfName(params, "ImageItemId").c_str());
    if (imageId == 0)
        return;
    model_->Select(imageId);
    ShowImage(imageId);
    SetModified();
}

void TFrameImageDataEditor::Delete()
{
    model_->Delete();
    ShowImage(0);
    SetModified();
}

void TFrameImageDataEditor::StoreToObjects(bool)
{
    // An untouched tab writes nothing back.
    if (IsModified())
        model_->Store();
}

void TFrameCommonImageEditor::InitControls()
{
    TItemEditingContext& context = *GetContext();
    std::string selectCaption;
    std::string deleteCaption;
    for (const std::string& pair : editor_params::Split(GetUIEditor()->GetParams())) {
        const std::size_t equals = pair.find('=');
        // Names are matched in lower case, and values are kept as given. A pair without '=' has an
        // empty value. Example: "SaveLarge=yes" sets NeedLargeCopy, while "SaveLarge=Yes" clears
        // it, because the value comparison is case-sensitive.
        const std::string name = ascii_text::LowerCase(pair.substr(0, equals));
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        if (name == "class")
            Config.ClassTag = value;
        else if (name == "member")
            Config.Member = value;
        else if (name == "savelarge")
            Config.NeedLargeCopy = value == "yes";
        else if (name == "foldername")
            Config.FolderName = value;
        else if (name == "mainimagesize")
            Config.MainImageSize = std::atoi(value.c_str());
        else if (name == "dialog" && !value.empty())
            Config.DialogName = value;
        else if (name == "selectcaption")
            selectCaption = value;
        else if (name == "deletecaption")
            deleteCaption = value;
        else if (name == "itemid" && context.Data())
            Config.ItemId = context.Data()->ResolveItemId(value, context.GetItemId(), context.GetTreeItemId());
    }
    // The base InitControls runs after parsing, so the model it builds sees the parsed Config.
    TFrameImageDataEditor::InitControls();
    // Captions are replaced only when both are given; otherwise both buttons keep their defaults.
    if (!selectCaption.empty() && !deleteCaption.empty())
        SetButtonCaptions(tr(selectCaption.c_str()), tr(deleteCaption.c_str()));
}
