/*
 * Shows one picture from a TImagePreviewModel, fitted into a client panel, with an information
 * panel of three labels above or below it. Loads go through the model; Show then takes the label
 * texts from the model, keeps the shown image in shown_ and calls FitPicture, which scales it into
 * the panel; resizeEvent fits it again. fitted_ remembers the last scaled size so that only a new
 * size rescales, and Show and Setup reset it. ShownImage is static, so the image can be made off
 * the window's thread and passed to ShowRead or ShowTurned.
 */
#include "editors/media/images/FrameImageContainer.h"

#include "common/PictureScaler.h"
#include "editors/media/images/PictureImage.h"
#include "gui/ElidedLabel.h"
#include "gui/UiText.h"

#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

using UiText::Q;

namespace {

// The preview needs no more pixels than a screen has; a 24-megapixel
// photograph is shrunk once instead of being copied whole into Qt.
constexpr int kMostShownPixels = 1600;

}  // namespace

QImage TFrameImageContainer::ShownImage(const TPicture& picture)
{
    // An empty picture gives a null image; FitPicture then clears the picture label.
    if (picture.IsEmpty())
        return {};
    const TPicture* source = &picture;
    TPicture shrunk;
    const int longer = std::max(picture.Width(), picture.Height());
    if (longer > kMostShownPixels) {
        // Example: a 6000x4000 picture has 6000 as its longer side, so it becomes 1600x1066. The
        // 64-bit product avoids overflow, and the max with 1 keeps a very thin side visible:
        // 20000x5 gives a height of 0, raised to 1.
        const int width = std::max(1, static_cast<int>(std::int64_t{picture.Width()} * kMostShownPixels / longer));
        const int height = std::max(1, static_cast<int>(std::int64_t{picture.Height()} * kMostShownPixels / longer));
        shrunk = TPictureScaler::Scale(picture, width, height);
        source = &shrunk;
    }
    // The form Qt scales and paints without converting it first (a copy of
    // the whole image at every fitting).
    return PictureImage(*source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TFrameImageContainer::Renew(QLayout& layout, TFrameImageContainer*& preview,
                                 TImagePreviewModel::TServices services)
{
    // The fresh preview takes the old one's parent and object name, so it sits in the same place
    // and can be found by the same name.
    auto* fresh = new TFrameImageContainer(preview->parentWidget());
    fresh->setObjectName(preview->objectName());
    fresh->Setup(TInfo::Top, std::move(services), true, false);
    // replaceWidget returns the layout item it gave up, which the layout no longer frees. The old
    // widget is deleted only after the fresh one has taken its place.
    delete layout.replaceWidget(preview, fresh);  // the layout item of the old preview is ours to free
    delete preview;
    preview = fresh;
}

TFrameImageContainer::TFrameImageContainer(QWidget* parent)
    : QWidget(parent), model_(std::make_unique<TImagePreviewModel>(TImagePreviewModel::TServices{}))
{
    setObjectName("TFrameImageContainer");
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);

    pnlInfo_ = new QWidget(this);
    pnlInfo_->setObjectName("pnlInfo");
    auto* info = new QVBoxLayout(pnlInfo_);
    info->setContentsMargins(4, 2, 4, 2);
    info->setSpacing(0);
    lblDimensions_ = new QLabel(pnlInfo_);
    lblDimensions_->setObjectName("lblDimensions");
    lblFile_ = new QLabel(pnlInfo_);
    lblFile_->setObjectName("lblFile");
    lblCaption_ = new TElidedLabel(QString(), pnlInfo_);
    lblCaption_->setObjectName("lblCaption");
    lblCaption_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* label : {lblDimensions_, lblFile_, static_cast<QLabel*>(lblCaption_)})
        info->addWidget(label);

    pnlClient_ = new QWidget(this);
    pnlClient_->setObjectName("pnlClient");
    pnlClient_->setMinimumSize(40, 40);
    imgPicture_ = new QLabel(pnlClient_);
    imgPicture_->setObjectName("imgPicture");

    layout_->addWidget(pnlInfo_);
    layout_->addWidget(pnlClient_, 1);
    // The information panel stays hidden until Show finds a picture.
    pnlInfo_->hide();
}

TFrameImageContainer::~TFrameImageContainer() = default;

void TFrameImageContainer::Setup(TInfo info, TImagePreviewModel::TServices services, bool fitToPanel, bool centred)
{
    model_ = std::make_unique<TImagePreviewModel>(std::move(services));
    fit_ = fitToPanel;
    centred_ = centred;
    layout_->removeWidget(pnlInfo_);
    // Index 0 puts the panel above the client panel and 1 below it; Hidden also goes to index 0
    // and relies on the property set next.
    layout_->insertWidget(info == TInfo::Bottom ? 1 : 0, pnlInfo_);
    // Show reads this property, so no later load ever shows a panel the owner hid.
    pnlInfo_->setProperty("hiddenByOwner", info == TInfo::Hidden);
    pnlInfo_->setVisible(false);
    shown_ = QImage();
    fitted_ = QSize();
    imgPicture_->clear();
}

bool TFrameImageContainer::LoadImageItem(int itemId, const std::string& catalogCode)
{
    if (!model_->LoadImageItem(itemId, catalogCode))
        return false;
    Show();
    return true;
}

bool TFrameImageContainer::LoadImageFromCollection(int itemId, const std::string& catalogCode,
                                                   TAbstractObjectCollection& collection)
{
    if (!model_->LoadImageFromCollection(itemId, catalogCode, collection))
        return false;
    Show();
    return true;
}

void TFrameImageContainer::ShowRead(TImagePreviewModel::TRead read, QImage shown)
{
    model_->TakeRead(std::move(read));
    Show(std::move(shown));
}

void TFrameImageContainer::ShowTurned(std::shared_ptr<const TPicture> picture, QImage shown)
{
    model_->TakeTurned(std::move(picture));
    Show(std::move(shown));
}

void TFrameImageContainer::Show()
{
    Show(ShownImage(model_->Picture()));
}

void TFrameImageContainer::Show(QImage shown)
{
    shown_ = std::move(shown);
    fitted_ = QSize();
    lblDimensions_->setText(Q(model_->DimensionsText()));
    lblFile_->setText(Q(model_->FileText()));
    const std::string caption = model_->CaptionText();
    lblCaption_->setText(Q(caption));
    lblCaption_->setVisible(!caption.empty());
    pnlInfo_->setVisible(!pnlInfo_->property("hiddenByOwner").toBool() && model_->HasPicture());
    FitPicture();
}

void TFrameImageContainer::FitPicture()
{
    if (shown_.isNull()) {
        imgPicture_->clear();
        fitted_ = QSize();
        return;
    }
    // The box less 8 pixels, 4 pixels from its edges; a picture is shrunk, never enlarged.
    const QSize own(model_->Width(), model_->Height());
    // Example: a 400x300 panel gives a 392x292 box, and a 6000x4000 picture is scaled to about
    // 392x261, keeping its aspect ratio. When fitting is off, the box is the picture's own size,
    // so nothing is scaled.
    const QSize box = fit_ ? pnlClient_->size() - QSize(8, 8) : own;
    QSize size = own;
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    // The layout resizes the box several times while a dialog settles: the
    // picture is scaled again only for another size.
    if (size != fitted_) {
        const QImage scaled = shown_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        imgPicture_->setPixmap(QPixmap::fromImage(scaled));
        imgPicture_->resize(scaled.size());
        fitted_ = size;
    }
    const QSize scaledSize = imgPicture_->size();
    const QSize room = pnlClient_->size();
    // Example, centred: a 400-pixel room and a 392-pixel picture give (400-392)/2 = 4. The
    // position is never less than 4, so a picture as large as the box stays 4 pixels in from the
    // edge.
    const int x = centred_ ? std::max(4, (room.width() - scaledSize.width()) / 2) : 4;
    const int y = centred_ ? std::max(4, (room.height() - scaledSize.height()) / 2) : 4;
    imgPicture_->move(x, y);
}

void TFrameImageContainer::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first so the panel sizes are current when the picture is fitted.
    QWidget::resizeEvent(event);
    FitPicture();
}
