/*
 * Shows the product wizard's main image page. The chosen image id is kept as text in the wizard
 * parameters under kMainImage, not in a model. Select runs the image dialog, stores the id and
 * redraws the preview; Delete clears the id. LoadFromObjects redraws from the stored value. The
 * check box only decides, at Select time, whether the dialog must make a thumbnail copy; this page
 * does not store it.
 */
#include "editors/business/products/wizard/FrameWizardProductImage.h"

#include "editors/business/products/images/ProductImagesModel.h"
#include "editors/business/products/wizard/ProductWizardModel.h"
#include "editors/business/products/wizard/WizardPage.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/images/FrameImageContainer.h"
#include "storage/NameValueLines.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

TFrameWizardProductImage::TFrameWizardProductImage(TFrameSite& site)
{
    setObjectName("TFrameWizardProductImage");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameWizardProductImage::InitControls()
{
    QVBoxLayout* layout = wizard_page::PageLayout(*this, QString());
    auto* box = new QGroupBox(tr("Main Image"), this);
    box->setObjectName("grpMainImage");
    // Index 0 holds the "(none)" label and index 1 the button row. ShowImage inserts the preview
    // at 1, between them.
    pictureLayout_ = new QVBoxLayout(box);
    // Said while no picture is chosen.
    lblNone_ = new QLabel(tr("(none)"), box);
    lblNone_->setAlignment(Qt::AlignCenter);
    pictureLayout_->addWidget(lblNone_, 1);
    auto* buttons = new QHBoxLayout;
    btnSelect_ = new QPushButton(tr("&Select..."), box);
    btnSelect_->setObjectName("btnSelectMainImage");
    btnDelete_ = new QPushButton(tr("&Delete"), box);
    btnDelete_->setObjectName("btnDeleteMainImage");
    buttons->addWidget(btnSelect_);
    buttons->addWidget(btnDelete_);
    buttons->addStretch();
    pictureLayout_->addLayout(buttons);
    layout->addWidget(box, 1);
    chkUseMain_ = new QCheckBox(tr("&Use main image for thumbnail"), this);
    chkUseMain_->setObjectName("chkUseMainImageForThumbnail");
    // Starts checked, matching the model's default of using the main image for the thumbnail.
    chkUseMain_->setChecked(true);
    layout->addWidget(chkUseMain_);
    // Stays disabled until a picture is shown.
    btnDelete_->setEnabled(false);

    connect(btnSelect_, &QPushButton::clicked, this, &TFrameWizardProductImage::Select);
    connect(btnDelete_, &QPushButton::clicked, this, &TFrameWizardProductImage::Delete);
}

void TFrameWizardProductImage::LoadFromObjects(bool /*languageSwitch*/)
{
    // A value that is missing or non-numeric reads as 0, and the page then shows "(none)".
    ShowImage(std::atoi(wizard_page::Value(*this, TProductWizardModel::kMainImage).c_str()));
}

void TFrameWizardProductImage::ShowImage(int imageId)
{
    delete preview_;
    preview_ = nullptr;
    // Only positive ids get a preview, and a failed load is discarded. The label and the Delete
    // button then follow whether a preview exists.
    if (imageId > 0) {
        auto* preview = new TFrameImageContainer(pictureLayout_->parentWidget());
        preview->setObjectName("prvMainImage");
        preview->Setup(TFrameImageContainer::TInfo::Bottom, TImagePreviewModel::ServicesOf(*GetContext()), true,
                       false);
        if (preview->LoadImageItem(imageId, "")) {
            pictureLayout_->insertWidget(1, preview, 1);
            preview_ = preview;
        } else {
            delete preview;
        }
    }
    lblNone_->setVisible(preview_ == nullptr);
    btnDelete_->setEnabled(preview_ != nullptr);
}

void TFrameWizardProductImage::Select()
{
    // A dialog cancelled keeps the picture chosen before, as the preview still shows it.
    std::vector<std::string> params = TProductImagesModel::MainDialogParams(chkUseMain_->isChecked());
    if (!GetContext()->RunDialog("Image", params))
        return;
    const int imageId = std::atoi(ValueOfName(params, "ImageItemId").c_str());
    if (imageId == 0)
        return;
    // The id is stored as decimal text, which LoadFromObjects reads back with atoi.
    wizard_page::SetValue(*this, TProductWizardModel::kMainImage, std::to_string(imageId));
    ShowImage(imageId);
    SetModified();
}

void TFrameWizardProductImage::Delete()
{
    // Clears the stored main image and the preview, and marks the page modified so the clearing
    // counts as an edit.
    wizard_page::SetValue(*this, TProductWizardModel::kMainImage, "");
    ShowImage(0);
    SetModified();
}
