/*
 * Shows the picture of the item's Image object, with a box that marks it as a background image,
 * and lets the user replace the picture from a file. LoadFromObjects sets the box with change
 * tracking off and then rebuilds the preview. A toggle of the box, or UpdateFromFile, marks the
 * frame modified, and StoreToObjects writes the box back only then. UpdateFromFile writes the new
 * picture straight into the Image object; the editor's own save stores it.
 */
#include "editors/media/images/edit/FrameImageEditor.h"

#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/PictureEncoding.h"
#include "common/PictureFile.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/images/FrameImageContainer.h"
#include "editors/media/images/ImageFileNamesFollower.h"
#include "editors/media/images/PictureImage.h"
#include "gui/UiText.h"
#include "storage/AbstractCObject.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectCollection.h"
#include "editors/media/images/PictureFileFilter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <sstream>

TFrameImageEditor::TFrameImageEditor(TFrameSite& site)
{
    setObjectName("TFrameImageEditor");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameImageEditor::InitControls()
{
    layout_ = new QVBoxLayout(this);
    lblNone_ = new QLabel(tr("This image item holds no picture."), this);
    lblNone_->setObjectName("lblNone");
    layout_->addWidget(lblNone_);
    preview_ = new TFrameImageContainer(this);
    preview_->setObjectName("prvImage");
    layout_->addWidget(preview_, 1);
    auto* row = new QHBoxLayout;
    btnUpdate_ = new QPushButton(tr("Update From File..."), this);
    btnUpdate_->setObjectName("btnUpdateFromFile");
    chkBackground_ = new QCheckBox(tr("This is background image"), this);
    chkBackground_->setObjectName("chkBackground");
    row->addWidget(btnUpdate_);
    row->addSpacing(16);
    row->addWidget(chkBackground_);
    row->addStretch();
    layout_->addLayout(row);
    connect(btnUpdate_, &QPushButton::clicked, this, &TFrameImageEditor::ChooseFile);
    // The box is set while loading with TrackChanges off, so only a click by the user marks the
    // item modified.
    connect(chkBackground_, &QCheckBox::toggled, this, [this] {
        if (TrackChanges)
            SetModified();
    });
}

void TFrameImageEditor::ShowPicture()
{
    // A fresh preview each time.
    TItemEditingContext& context = *GetContext();
    TFrameImageContainer::Renew(*layout_, preview_, TImagePreviewModel::ServicesOf(context));
    const bool shown = preview_->LoadImageFromCollection(context.GetItemId(), "", context.GetObjectCollection());
    // LoadImageFromCollection reports whether a picture was found, and the label and the preview
    // swap places on that result, so exactly one of them is visible.
    lblNone_->setVisible(!shown);
    preview_->setVisible(shown);
}

void TFrameImageEditor::LoadFromObjects(bool)
{
    // Tracking is off while the box is set, so the toggled signal from setChecked does not mark a
    // freshly loaded item modified.
    TrackChanges = false;
    TAbstractCObject* image = GetObject("Image");
    // With no Image object the box is left unchecked.
    chkBackground_->setChecked(image && image->GetLangBoolean("IsBackgroundImage", kNoLanguageCode, 0));
    ShowPicture();
    TrackChanges = true;
}

void TFrameImageEditor::StoreToObjects(bool)
{
    // When nothing was modified the object keeps its value, so a load followed by a store writes
    // nothing.
    if (!IsModified())
        return;
    if (TAbstractCObject* image = GetObject("Image"))
        image->SetLangBoolean("IsBackgroundImage", kNoLanguageCode, chkBackground_->isChecked(), 0);
}

void TFrameImageEditor::ChooseFile()
{
    std::string fileName;
    // A cancelled file dialog leaves everything as it was.
    if (!GetContext()->Services().Gui.SelectOpenFile("Select Image", "", picture_file_filter::kPictures, fileName))
        return;
    UpdateFromFile(fileName);
}

bool TFrameImageEditor::UpdateFromFile(const std::string& fileName)
{
    TItemEditingContext& context = *GetContext();
    TAbstractCObject* image = GetObject("Image");
    // Without an Image object there is nowhere to put the picture, so the method returns false and
    // shows no message.
    if (!image)
        return false;
    std::optional<TEncodedPicture> encoded;
    std::string reason;
    try {
        const TPicture picture = TPictureFile::Load(fileName);
        // The bytes tell the format; the picture is stored unscaled in it.
        encoded = TPictureEncoding::Encode(picture, PictureKindMimeType(picture.Kind()), {}, &reason);
    } catch (const ECriticalTolvexException& error) {
        reason = error.what();
    }
    // Both a thrown load error and an encoder that returned nothing end here. The reason is shown
    // and the object stays untouched.
    if (!encoded) {
        context.Services().Gui.ShowError(reason, false);
        return false;
    }
    // Kept in the object until the editor saves; Cancel reloads the stored one.
    // Another format publishes the picture under another extension: the
    // save takes the catalog's links along.
    TImageFileNamesFollower::Defer(context, context.GetItemId());
    // The old data is deleted before the new bytes are written. The thumbnail and large item ids
    // are set to 0 because those copies were made from the picture being replaced.
    image->DeleteBinaryData("ImageData", kNoLanguageCode, 0);
    image->SetLangNumber("ThumbnailItemId", kNoLanguageCode, 0, 0);
    image->SetLangNumber("LargeItemId", kNoLanguageCode, 0, 0);
    image->SetLangNumber("ImageWidth", kNoLanguageCode, encoded->Width, 0);
    image->SetLangNumber("ImageHeight", kNoLanguageCode, encoded->Height, 0);
    std::istringstream stream(encoded->Bytes);
    image->SetBinaryData("ImageData", kNoLanguageCode, encoded->MimeType, stream, 0, nullptr);
    // The item is marked modified so that the save takes the new data. The preview is then rebuilt
    // from the object just written.
    SetModified();
    ShowPicture();
    return true;
}
