/*
 * Builds the shared body of the image-insert tabs and links its widgets to model_. The body has an
 * options column inside a scroll area (name, main scaling, thumbnail and full-size copies, HTML
 * panel) and, beside it, either the preview with Rotate buttons or a hint label. Every widget
 * change is written into model_. ShowControls then copies model_.Controls() back onto the widgets
 * with check box signals blocked, so nothing loops. A picture from a file or from downloaded bytes
 * goes through ReadAndShow, which decodes and shrinks it through TPictureWork::Run and only then
 * updates the preview, the proposed name and the model's size-dependent controls. InitControls
 * must run before anything else, and Save hands the preview's picture to model_.Store.
 */
#include "editors/media/images/FrameImageSource.h"

#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/StallRecorder.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/images/FrameImageContainer.h"
#include "editors/media/images/ImageHtmlPanel.h"
#include "editors/media/images/PictureWork.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using UiText::Q;
using UiText::S;

namespace {

// Upper bound of all three size spin boxes; QSpinBox clamps larger values to it.
constexpr int kMostPixels = 100000;

// The range starts at 0, so an empty size shows as 0 rather than being rejected.
QSpinBox* SizeBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, kMostPixels);
    return box;
}

// The item index is cast straight to TImageScaleType in BuildBody's currentIndexChanged handlers,
// so the item order is the only mapping between them.
QComboBox* ScaleTypeBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // In the order of TImageScaleType.
    box->addItems({QObject::tr("Maximal"), QObject::tr("Vertical"), QObject::tr("Horizontal")});
    return box;
}

// A check box, its size and its scale type in one row.
QHBoxLayout* ScaleRow(QCheckBox* check, QSpinBox* size, QComboBox* type)
{
    // The row has no parent; the caller's addLayout takes it over. The trailing stretch keeps the
    // three controls packed to the left.
    auto* row = new QHBoxLayout;
    row->addWidget(check);
    row->addWidget(size);
    row->addWidget(type);
    row->addStretch();
    return row;
}

// Blocking toggled lets ShowControls set ticks from the model without the handlers writing them
// back into model_ and calling ShowControls again.
void SetChecked(QCheckBox* box, bool checked)
{
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

}  // namespace

TFrameImageSource::TFrameImageSource(TFrameSite& site)
{
    TQtFrameSite::PlaceInto(site, this);
}

TFrameImageSource::~TFrameImageSource() = default;

// ---- building ---------------------------------------------------------------------------------------

void TFrameImageSource::InitControls()
{
    // Widgets are built first, because the model values read below are pushed into them.
    // BuildSourceRow is the subclass's row.
    TItemEditingContext& context = *GetContext();
    context.SetCaption(S(tr("Insert Image")));
    auto* layout = new QVBoxLayout(this);
    BuildSourceRow(*layout);
    BuildBody(*layout);

    // GetParams may return null; an empty list stands in, so ReadParams and the InitFileName
    // lookup always get a list.
    const std::vector<std::string> params = context.GetParams() ? *context.GetParams() : std::vector<std::string>{};
    model_.ReadParams(params, &context);
    // setValue fires valueChanged, which writes the value back into model_. A size above
    // kMostPixels comes back clamped.
    edtMainSize_->setValue(model_.MainSize);
    edtThumbnailSize_->setValue(model_.ThumbnailSize);
    edtLargeSize_->setValue(model_.LargeSize);
    pnlHtml_->ShowValues();
    ShowControls();

    const std::string initFile = ValueOfName(params, "InitFileName");
    if (!initFile.empty()) {
        // The language is fixed before loading, so the name proposed from the file is stored under
        // the language current when the tab opened.
        nameLang_ = context.GetCurrentLangCode();
        LoadFile(initFile);
        // This stores whatever the name field holds after the load: the proposed name when the
        // load succeeded.
        model_.SetName(nameLang_, S(edtImageName_->text()));
    }
}

void TFrameImageSource::BuildBody(QBoxLayout& layout)
{
    auto* body = new QHBoxLayout;
    // Stretch 1 gives the body all spare height below the source row.
    layout.addLayout(body, 1);

    // The options on the left, in a scroll area when the dialog is low.
    auto* options = new QWidget(this);
    auto* column = new QVBoxLayout(options);
    // Zero margins let the group boxes line up with the edges of the scroll area.
    column->setContentsMargins(0, 0, 0, 0);

    pnlName_ = new QGroupBox(tr("Name"), options);
    pnlName_->setObjectName("pnlName");
    auto* names = new QFormLayout(pnlName_);
    edtImageName_ = new QLineEdit(pnlName_);
    edtImageName_->setObjectName("edtImageName");
    edtAltFileName_ = new QLineEdit(pnlName_);
    edtAltFileName_->setObjectName("edtAltFileName");
    edtAltFileName_->setToolTip(tr("Letters, digits, - and _ only"));
    chkBackground_ = new QCheckBox(tr("This is background image"), pnlName_);
    chkBackground_->setObjectName("chkBackground");
    names->addRow(tr("Image Name:"), edtImageName_);
    names->addRow(tr("Alternative File Name:"), edtAltFileName_);
    names->addRow(chkBackground_);
    column->addWidget(pnlName_);

    pnlMainScale_ = new QGroupBox(tr("Image"), options);
    pnlMainScale_->setObjectName("pnlMainScale");
    auto* main = new QVBoxLayout(pnlMainScale_);
    chkScaleImage_ = new QCheckBox(tr("Scale image to (pixels)"), pnlMainScale_);
    chkScaleImage_->setObjectName("chkScaleImage");
    edtMainSize_ = SizeBox(pnlMainScale_, "edtMainSize");
    cbMainScaleType_ = ScaleTypeBox(pnlMainScale_, "cbMainScaleType");
    main->addLayout(ScaleRow(chkScaleImage_, edtMainSize_, cbMainScaleType_));
    column->addWidget(pnlMainScale_);

    pnlThumbnail_ = new QGroupBox(tr("Thumbnail Copy"), options);
    pnlThumbnail_->setObjectName("pnlThumbnail");
    auto* thumbnail = new QVBoxLayout(pnlThumbnail_);
    chkSaveThumbnail_ = new QCheckBox(tr("Save thumbnail copy of the image"), pnlThumbnail_);
    chkSaveThumbnail_->setObjectName("chkSaveThumbnail");
    chkScaleThumbnail_ = new QCheckBox(tr("Scale thumbnail copy to (pixels)"), pnlThumbnail_);
    chkScaleThumbnail_->setObjectName("chkScaleThumbnail");
    edtThumbnailSize_ = SizeBox(pnlThumbnail_, "edtThumbnailSize");
    cbThumbnailScaleType_ = ScaleTypeBox(pnlThumbnail_, "cbThumbnailScaleType");
    thumbnail->addWidget(chkSaveThumbnail_);
    thumbnail->addLayout(ScaleRow(chkScaleThumbnail_, edtThumbnailSize_, cbThumbnailScaleType_));
    column->addWidget(pnlThumbnail_);

    pnlLarge_ = new QGroupBox(tr("Full Size Copy"), options);
    pnlLarge_->setObjectName("pnlLarge");
    auto* large = new QVBoxLayout(pnlLarge_);
    chkSaveLarge_ = new QCheckBox(tr("Save full size copy of the image"), pnlLarge_);
    chkSaveLarge_->setObjectName("chkSaveLarge");
    chkScaleLarge_ = new QCheckBox(tr("Scale full size copy to (pixels)"), pnlLarge_);
    chkScaleLarge_->setObjectName("chkScaleLarge");
    edtLargeSize_ = SizeBox(pnlLarge_, "edtLargeSize");
    cbLargeScaleType_ = ScaleTypeBox(pnlLarge_, "cbLargeScaleType");
    chkPopupLarge_ = new QCheckBox(tr("Pop-up large copy of the image"), pnlLarge_);
    chkPopupLarge_->setObjectName("chkPopupLarge");
    large->addWidget(chkSaveLarge_);
    large->addLayout(ScaleRow(chkScaleLarge_, edtLargeSize_, cbLargeScaleType_));
    large->addWidget(chkPopupLarge_);
    column->addWidget(pnlLarge_);

    // The size fields of the three pictures in one column.
    int checkWidth = 0;
    // All three scale check boxes get the widest one's hint width, so the size boxes start at the
    // same x. For example, hints of 150, 190 and 170 all become 190.
    for (QCheckBox* box : {chkScaleImage_, chkScaleThumbnail_, chkScaleLarge_})
        checkWidth = std::max(checkWidth, box->sizeHint().width());
    for (QCheckBox* box : {chkScaleImage_, chkScaleThumbnail_, chkScaleLarge_})
        box->setMinimumWidth(checkWidth);

    // The panel is built over the model's HTML attributes; InitControls later calls ShowValues
    // once ReadParams has filled them.
    pnlHtml_ = new TImageHtmlPanel(model_.Html, options);
    column->addWidget(pnlHtml_);
    column->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("sbOptions");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With horizontal scrolling off, the minimum width below comes from the options' size hint, so
    // the column is never cut on the right.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(options);
    scroll->setMinimumWidth(options->sizeHint().width() + 20);
    body->addWidget(scroll);
    // Kept so ShowControls can hide the whole column while neither the name nor the HTML panel has
    // anything to show.
    sbOptions_ = scroll;

    // The picture on the right.
    pnlPreview_ = new QWidget(this);
    pnlPreview_->setObjectName("pnlPreview");
    auto* preview = new QVBoxLayout(pnlPreview_);
    preview->setContentsMargins(0, 0, 0, 0);
    // The picture and its facts in a sunken box, so that a small picture
    // still shows where the preview is.
    auto* box = new QFrame(pnlPreview_);
    box->setObjectName("pnlPreviewBox");
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Sunken);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    preview_ = new TFrameImageContainer(box);
    preview_->Setup(TFrameImageContainer::TInfo::Bottom, TImagePreviewModel::ServicesOf(*GetContext()), true, true);
    preview_->setMinimumSize(220, 200);
    boxLayout->addWidget(preview_);
    // Stretch 1 goes to the framed picture, so the Rotate row stays at its natural height under
    // it.
    preview->addWidget(box, 1);
    auto* turns = new QHBoxLayout;
    btnRotateLeft_ = new QPushButton(tr("Rotate &Left"), pnlPreview_);
    btnRotateLeft_->setObjectName("btnRotateLeft");
    btnRotateRight_ = new QPushButton(tr("Rotate &Right"), pnlPreview_);
    btnRotateRight_->setObjectName("btnRotateRight");
    turns->addStretch();
    turns->addWidget(btnRotateLeft_);
    turns->addWidget(btnRotateRight_);
    turns->addStretch();
    preview->addLayout(turns);
    body->addWidget(pnlPreview_, 1);
    // The preview and the hint share one slot in the body; ShowControls shows exactly one of them,
    // following PreviewVisible.
    pnlPreview_->hide();
    // Until a picture is loaded its place says how to get one.
    lblHint_ = new QLabel(HintText(), this);
    lblHint_->setObjectName("lblHint");
    lblHint_->setAlignment(Qt::AlignCenter);
    lblHint_->setWordWrap(true);
    // Disabled so the hint is drawn in the greyed text colour.
    lblHint_->setEnabled(false);
    body->addWidget(lblHint_, 1);

    connect(btnRotateLeft_, &QPushButton::clicked, this, [this] { Rotate(false); });
    connect(btnRotateRight_, &QPushButton::clicked, this, [this] { Rotate(true); });
    // textChanged also fires on setText (PictureShown, LoadFromObjects), so the alt proposal
    // follows proposed names too.
    connect(edtImageName_, &QLineEdit::textChanged, this, &TFrameImageSource::NameEdited);
    // textEdited fires only on typing, so the setText inside AltFileNameEdited does not come back
    // through this connection.
    connect(edtAltFileName_, &QLineEdit::textEdited, this, &TFrameImageSource::AltFileNameEdited);
    connect(chkBackground_, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetBackground(on);
        SetModified();
    });
    // Main scaling can change what the model shows, hence ShowControls. The scale-only boxes below
    // change no visibility and skip it.
    connect(chkScaleImage_, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetMainScale(on);
        ShowControls();
    });
    connect(chkSaveThumbnail_, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetSaveThumbnail(on);
        ShowControls();
    });
    connect(chkScaleThumbnail_, &QCheckBox::toggled, this, [this](bool on) { model_.SetScaleThumbnail(on); });
    connect(chkSaveLarge_, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetSaveLarge(on);
        ShowControls();
    });
    connect(chkScaleLarge_, &QCheckBox::toggled, this, [this](bool on) { model_.SetScaleLarge(on); });
    connect(chkPopupLarge_, &QCheckBox::toggled, this, [this](bool on) { model_.SetPopupLarge(on); });
    // Sizes go straight into model_ fields without SetModified or ShowControls.
    connect(edtMainSize_, &QSpinBox::valueChanged, this, [this](int value) { model_.MainSize = value; });
    connect(edtThumbnailSize_, &QSpinBox::valueChanged, this, [this](int value) { model_.ThumbnailSize = value; });
    connect(edtLargeSize_, &QSpinBox::valueChanged, this, [this](int value) { model_.LargeSize = value; });
    connect(cbMainScaleType_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.MainType = static_cast<TImageScaleType>(index); });
    connect(cbThumbnailScaleType_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.ThumbnailType = static_cast<TImageScaleType>(index); });
    connect(cbLargeScaleType_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.LargeType = static_cast<TImageScaleType>(index); });
}

// ---- showing the model ----------------------------------------------------------------------------------

void TFrameImageSource::ShowControls()
{
    // Visibility and ticks both come from the model; each tick is set through SetChecked so no
    // toggled handler fires while the model is being shown.
    const TImageInsertModel::TControls& c = model_.Controls();
    pnlPreview_->setVisible(c.PreviewVisible);
    lblHint_->setVisible(!c.PreviewVisible);
    // Before a picture is loaded the options column may have nothing to show.
    sbOptions_->setVisible(c.NamePanel || c.HtmlPanel);
    pnlName_->setVisible(c.NamePanel);
    chkBackground_->setVisible(c.BackgroundVisible);
    SetChecked(chkBackground_, c.Background);
    pnlMainScale_->setVisible(c.MainPanel);
    SetChecked(chkScaleImage_, c.MainScale);
    pnlThumbnail_->setVisible(c.ThumbnailPanel);
    SetChecked(chkSaveThumbnail_, c.SaveThumbnail);
    chkSaveThumbnail_->setEnabled(c.SaveThumbnailEnabled);
    SetChecked(chkScaleThumbnail_, c.ScaleThumbnail);
    chkScaleThumbnail_->setVisible(c.ThumbnailScaleVisible);
    edtThumbnailSize_->setVisible(c.ThumbnailScaleVisible);
    cbThumbnailScaleType_->setVisible(c.ThumbnailTypeVisible);
    pnlLarge_->setVisible(c.LargePanel);
    SetChecked(chkSaveLarge_, c.SaveLarge);
    SetChecked(chkScaleLarge_, c.ScaleLarge);
    for (QWidget* widget : {static_cast<QWidget*>(chkScaleLarge_), static_cast<QWidget*>(edtLargeSize_),
                            static_cast<QWidget*>(cbLargeScaleType_)})
        widget->setVisible(c.LargeScaleVisible);
    // Pop-up is offered only when the HTML panel is shown as well as allowed by PopupLargeVisible.
    chkPopupLarge_->setVisible(c.HtmlPanel && c.PopupLargeVisible);
    SetChecked(chkPopupLarge_, c.PopupLarge);
    pnlHtml_->setVisible(c.HtmlPanel);
}

// ---- loading ----------------------------------------------------------------------------------------------

bool TFrameImageSource::HasPicture() const
{
    // The picture lives in the preview's model, not in model_, so this is the one test of whether
    // anything was loaded.
    return preview_->Model().HasPicture();
}

void TFrameImageSource::ShowLoadError(const std::string& message)
{
    GetContext()->Services().Gui.ShowError(message, false);
}

bool TFrameImageSource::LoadFile(const std::string& fileName)
{
    // The file name serves both as the source of the proposed name and as the name reported to
    // FileLoaded.
    return ReadAndShow([fileName] { return TImagePreviewModel::ReadFile(fileName); }, fileName, fileName);
}

bool TFrameImageSource::LoadBytes(const std::string& bytes, const std::string& mimeType, const std::string& address)
{
    // The bytes are copied once into a shared buffer, so copies of the lambda (into std::function,
    // then onto the worker) share it instead of copying it each time.
    auto held = std::make_shared<const std::string>(bytes);
    // The file name is passed empty, so FileLoaded is not called and the name is proposed from the
    // address.
    return ReadAndShow([held, mimeType] { return TImagePreviewModel::ReadBytes(*held, mimeType); }, address, "");
}

bool TFrameImageSource::ReadAndShow(std::function<std::optional<TImagePreviewModel::TRead>()> read,
                                    const std::string& proposedFrom, const std::string& fileName)
{
    // Decoding a large picture and shrinking it for the preview take seconds:
    // off the window's thread.
    struct TDone {
        std::optional<TImagePreviewModel::TRead> Read;
        QImage Shown;
    };
    // Results go into a shared struct that both the worker lambda and this function hold, and they
    // are read only after Run returns true.
    auto done = std::make_shared<TDone>();
    try {
        if (!TPictureWork::Run(this, tr("Reading the picture..."), [read = std::move(read), done](const auto& cancelled) {
                done->Read = read();
                // Once cancelled, the read picture gets no preview image, saving the shrink time.
                if (done->Read && !cancelled)
                    done->Shown = TFrameImageContainer::ShownImage(*done->Read->Picture);
            }))
            return false;
    } catch (const ECriticalTolvexException& error) {
        ShowLoadError(error.what());
        return false;
    }
    // The reader returned nothing, so the current picture and fields stay as they were.
    if (!done->Read)
        return false;
    preview_->ShowRead(std::move(*done->Read), std::move(done->Shown));
    stall_activity::Note("picture", "shown");
    // NameOfPath works on a path or on a download address alike.
    PictureShown(TImageInsertModel::NameOfPath(proposedFrom));
    if (!fileName.empty())
        FileLoaded(fileName);
    return true;
}

void TFrameImageSource::PictureShown(const std::string& proposedName)
{
    // setText fires NameEdited, which proposes the alt text and marks the tab modified.
    edtImageName_->setText(Q(proposedName));
    // The model reacts to the new size, so the controls are shown again afterwards.
    model_.PictureLoaded(preview_->Model().Width(), preview_->Model().Height());
    ShowControls();
    // FitPicture runs after ShowControls, which is what makes the preview visible for the first
    // picture.
    preview_->FitPicture();
    SetModified();
}

void TFrameImageSource::Rotate(bool right)
{
    // With nothing loaded the buttons do nothing.
    if (!HasPicture())
        return;
    struct TDone {
        std::shared_ptr<const TPicture> Turned;
        QImage Shown;
    };
    auto done = std::make_shared<TDone>();
    if (!TPictureWork::Run(this, tr("Turning the picture..."),
                           [picture = preview_->Model().SharedPicture(), right, done](const auto& cancelled) {
                               done->Turned = std::make_shared<const TPicture>(TImagePreviewModel::Turned(*picture, right));
                               if (!cancelled)
                                   done->Shown = TFrameImageContainer::ShownImage(*done->Turned);
                           }))
        return;
    preview_->ShowTurned(std::move(done->Turned), std::move(done->Shown));
    SetModified();
}

// ---- fields ------------------------------------------------------------------------------------------------------

void TFrameImageSource::NameEdited(const QString& text)
{
    // Alt text is proposed only while the HTML panel is shown; the tab is marked modified either
    // way.
    if (model_.Controls().HtmlPanel)
        pnlHtml_->ProposeAlt(text);
    SetModified();
}

void TFrameImageSource::AltFileNameEdited(const QString& text)
{
    // Guards against re-entry while the filtered text is set back.
    if (filtering_)
        return;
    filtering_ = true;
    const QString kept = Q(TImageInsertModel::FilterAltFileName(S(text)));
    if (kept != text) {
        // The cursor moves back by the number of removed characters, clamped at 0. For example, "a
        // b!" with the cursor at 4 filtered to "ab" puts it at 4 - (4 - 2) = 2.
        const int cursor = edtAltFileName_->cursorPosition() - static_cast<int>(text.size() - kept.size());
        edtAltFileName_->setText(kept);
        edtAltFileName_->setCursorPosition(std::max(0, cursor));
    }
    filtering_ = false;
    SetModified();
}

// ---- the editing protocol ---------------------------------------------------------------------------------------

void TFrameImageSource::TabShown()
{
    // The base call runs first; the modified state it leaves is then replaced by whether a picture
    // is loaded.
    TTolvexFrameEditor::TabShown();
    // OK stores a picture: it is offered once there is one.
    GetContext()->SetModified(HasPicture());
}

void TFrameImageSource::StoreToObjects(bool)
{
    // An empty nameLang_ means no language was fixed yet, so no name is stored.
    if (!nameLang_.empty())
        model_.SetName(nameLang_, S(edtImageName_->text()));
}

void TFrameImageSource::LoadFromObjects(bool)
{
    // The language is captured here, so the next StoreToObjects writes the field under this
    // language even after a language switch.
    nameLang_ = GetContext()->GetCurrentLangCode();
    // TrackChanges is restored to its earlier value rather than set to true, so a caller that had
    // it off keeps it off.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    edtImageName_->setText(Q(model_.NameIn(nameLang_)));
    TrackChanges = tracking;
}

bool TFrameImageSource::Save()
{
    // Without a picture only the base save runs and model_ stores nothing.
    if (!HasPicture())
        return TTolvexFrameEditor::Save();
    // The current language's name is stored into the model before Store reads it.
    StoreToObjects(false);
    TImageInsertModel::TStoreRequest request;
    request.Picture = preview_->Model().SharedPicture();
    request.MimeType = StoredMimeType();
    request.AltFileName = S(edtAltFileName_->text());
    // Scaling and encoding the picture and its copies take seconds for a large one.
    const auto offThread = [this](const std::function<void()>& work) {
        return TPictureWork::Run(this, tr("Storing the picture..."), [work](const auto&) { work(); });
    };
    // When Store fails, the base save is skipped and false is returned.
    if (!model_.Store(*GetContext(), request, S(edtImageName_->text()), offThread))
        return false;
    stall_activity::Note("picture", "stored");
    return TTolvexFrameEditor::Save();
}
