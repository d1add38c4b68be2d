/*
 * The Qt frame of the "Image Editor" tab: a toolbar, caption and alternative-name fields, a stack
 * of six option pages with an Apply button, and a scrolling canvas, all driving the
 * TEditImagesModel in model_ and the picture model that Model() returns. Field changes reach that
 * model through OptionsFromFields and the Preview* calls, and ShowWorkingCopy paints its working
 * copy at the current zoom; Apply commits through ApplyPage and PictureApplied, which refill the
 * fields from the model. The shared flag filling_ marks changes the code makes to fields itself,
 * so handlers neither preview nor mark the tab modified while it is set. InitControls creates
 * model_ and every widget, so it has to run before loading, storing or showing the tab.
 */
#include "editors/media/images/edit/FrameEditImages.h"

#include "common/CommonGui.h"
#include "common/WellKnownIds.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/images/PictureFileFilter.h"
#include "editors/media/images/PictureImage.h"
#include "gui/FieldInput.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TRgb TFrameEditImages::TColorFields::Value() const
{
    return {Red->value(), Green->value(), Blue->value()};
}

// Const because only the widgets behind the pointers change; each setValue emits valueChanged, so
// the swatch repaints and Preview runs unless filling_ is set.
void TFrameEditImages::TColorFields::Set(TRgb color) const
{
    Red->setValue(color.Red);
    Green->setValue(color.Green);
    Blue->setValue(color.Blue);
}

// Builds no widgets; InitControls does that later.
TFrameEditImages::TFrameEditImages(TFrameSite& site)
{
    setObjectName("TFrameEditImages");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameEditImages::~TFrameEditImages() = default;

// The range is set before the value: a fresh QSpinBox allows only 0 to 99, so setting 100 first
// (the percent fields) would be clamped to 99.
QSpinBox* TFrameEditImages::Spin(const QString& name, int minimum, int maximum, int value)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

// The returned TColorFields holds copies of the three widget pointers; the lambdas below capture
// them by value, so they stay valid as long as the widgets do, whatever happens to the returned
// struct.
TFrameEditImages::TColorFields TFrameEditImages::AddColorRow(QFormLayout* form, const QString& caption,
                                                             const QString& name, TRgb initial)
{
    TColorFields fields;
    auto* row = new QHBoxLayout;
    fields.Red = Spin(name + "Red", 0, 255, initial.Red);
    fields.Green = Spin(name + "Green", 0, 255, initial.Green);
    fields.Blue = Spin(name + "Blue", 0, 255, initial.Blue);
    auto* swatch = new QLabel(this);
    swatch->setFixedSize(18, 18);
    auto* choose = new QPushButton("...", this);
    choose->setObjectName(name + "Choose");
    choose->setFixedWidth(28);
    for (QSpinBox* spin : {fields.Red, fields.Green, fields.Blue}) {
        spin->setMinimumWidth(56);
        row->addWidget(spin);
    }
    row->addWidget(swatch);
    row->addWidget(choose);
    // The caption on a line of its own: the three fields need the whole width.
    form->addRow(new QLabel(caption, this));
    form->addRow(row);
    // Writes the three current values into the swatch's style sheet; called once here so the
    // swatch shows the initial color.
    const auto paint = [fields, swatch] {
        swatch->setStyleSheet(QString("background: rgb(%1,%2,%3); border: 1px solid gray")
                                  .arg(fields.Red->value())
                                  .arg(fields.Green->value())
                                  .arg(fields.Blue->value()));
    };
    paint();
    // Every channel change repaints the swatch and previews the page; the connection belongs to
    // the swatch, so it ends when the swatch is destroyed.
    for (QSpinBox* spin : {fields.Red, fields.Green, fields.Blue})
        connect(spin, &QSpinBox::valueChanged, swatch, [paint, this] {
            paint();
            Preview();
        });
    // The dialog opens on the current color; an invalid result (the dialog cancelled) leaves the
    // fields alone, and a chosen color goes through Set, which can preview once per changed
    // channel.
    connect(choose, &QPushButton::clicked, this, [this, fields] {
        const TRgb now = fields.Value();
        const QColor color = QColorDialog::getColor(QColor(now.Red, now.Green, now.Blue), this);
        if (color.isValid())
            fields.Set({color.red(), color.green(), color.blue()});
    });
    return fields;
}

// Titles grpPage_. ShowPage uses the TPage value as the index into pages_, so InitControls has to
// add the pages in the order of the enum's values.
QString TFrameEditImages::PageTitle(TPage page) const
{
    switch (page) {
    case TPage::Type: return tr("Image Type");
    case TPage::Sizes: return tr("Image Sizes");
    case TPage::Border: return tr("Border");
    case TPage::Crop: return tr("Crop");
    case TPage::Effects: return tr("Effects");
    case TPage::Monochrome: return tr("Monochrome");
    }
    // Reached only for a value that no case names.
    return {};
}

// ---- the pages ---------------------------------------------------------------------------------

QWidget* TFrameEditImages::MakeTypePage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    cmbFormat_ = new QComboBox(page);
    cmbFormat_->setObjectName("cmbFormat");
    // The item data is cast to and from TImageEditModel::TFormat in OptionsFromFields and
    // FillFromModel, so these numbers must equal the TFormat values.
    cmbFormat_->addItem("JPEG", 1);
    cmbFormat_->addItem("GIF", 2);
    cmbFormat_->addItem("BMP", 3);
    cmbFormat_->addItem("PNG", 4);
    form->addRow(tr("Format"), cmbFormat_);
    layout->addLayout(form);

    pnlJpeg_ = new QWidget(page);
    auto* jpeg = new QFormLayout(pnlJpeg_);
    jpeg->setContentsMargins(0, 0, 0, 0);
    sldQuality_ = new QSlider(Qt::Horizontal, pnlJpeg_);
    sldQuality_->setObjectName("sldQuality");
    sldQuality_->setRange(1, 100);
    sldQuality_->setValue(90);
    // The label mirrors the slider; it starts at "90" because the slider starts there.
    auto* quality = new QLabel("90", pnlJpeg_);
    jpeg->addRow(tr("Quality"), sldQuality_);
    jpeg->addRow(QString(), quality);
    connect(sldQuality_, &QSlider::valueChanged, quality, [quality](int value) { quality->setNum(value); });
    layout->addWidget(pnlJpeg_);

    pnlGif_ = new QWidget(page);
    auto* gif = new QFormLayout(pnlGif_);
    gif->setContentsMargins(0, 0, 0, 0);
    chkTransparent_ = new QCheckBox(tr("Transparent"), pnlGif_);
    chkTransparent_->setObjectName("chkTransparent");
    gif->addRow(chkTransparent_);
    transparentColor_ = AddColorRow(gif, tr("Color"), "transparent", {255, 255, 255});
    layout->addWidget(pnlGif_);

    pnlBmp_ = new QWidget(page);
    auto* bmp = new QFormLayout(pnlBmp_);
    bmp->setContentsMargins(0, 0, 0, 0);
    cmbColorFormat_ = new QComboBox(pnlBmp_);
    cmbColorFormat_->setObjectName("cmbColorFormat");
    for (const int depth : TImageEditModel::Depths)
        cmbColorFormat_->addItem(tr("%1 bit").arg(depth), depth);
    // BMP starts at 24 bit; findData gives -1 when Depths lacks 24, which leaves the combo empty.
    cmbColorFormat_->setCurrentIndex(cmbColorFormat_->findData(24));
    bmp->addRow(tr("Color Format"), cmbColorFormat_);
    layout->addWidget(pnlBmp_);

    chkBackground_ = new QCheckBox(tr("Background image"), page);
    chkBackground_->setObjectName("chkBackgroundImage");
    layout->addWidget(chkBackground_);
    layout->addStretch();

    // Only the panel of the chosen format is visible, and PNG shows none of them. A change made
    // during filling only switches panels; Preview itself also returns early then.
    connect(cmbFormat_, &QComboBox::currentIndexChanged, this, [this] {
        const int format = cmbFormat_->currentData().toInt();
        pnlJpeg_->setVisible(format == 1);
        pnlGif_->setVisible(format == 2);
        pnlBmp_->setVisible(format == 3);
        if (!filling_)
            SetModified();
        Preview();
    });
    // These settings only preview; ShowWorkingCopy's NoteShownChange marks the tab modified when
    // the model reports a change not yet applied.
    connect(sldQuality_, &QSlider::valueChanged, this, [this] { Preview(); });
    connect(chkTransparent_, &QCheckBox::toggled, this, [this] { Preview(); });
    connect(cmbColorFormat_, &QComboBox::currentIndexChanged, this, [this] { Preview(); });
    // The flag is stored with the texts, so a toggle by the user marks the tab modified right
    // away.
    connect(chkBackground_, &QCheckBox::toggled, this, [this] {
        if (!filling_)
            SetModified();
    });
    return page;
}

QWidget* TFrameEditImages::MakeSizesPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    spnWidth_ = Spin("spnWidth", 1, 1'000'000, 1);
    spnHeight_ = Spin("spnHeight", 1, 1'000'000, 1);
    spnWidthPercent_ = Spin("spnWidthPercent", 1, 10000, 100);
    spnHeightPercent_ = Spin("spnHeightPercent", 1, 10000, 100);
    spnWidthPercent_->setSuffix(" %");
    spnHeightPercent_->setSuffix(" %");
    form->addRow(tr("Width (pixels)"), spnWidth_);
    form->addRow(QString(), spnWidthPercent_);
    form->addRow(tr("Height (pixels)"), spnHeight_);
    form->addRow(QString(), spnHeightPercent_);
    chkAspect_ = new QCheckBox(tr("Maintain Aspect Ration"), page);
    chkAspect_->setObjectName("chkAspect");
    chkAspect_->setChecked(true);
    form->addRow(chkAspect_);
    layout->addLayout(form);
    auto* turns = new QGridLayout;
    // Each button calls a TImageEditModel member through a pointer to member; index / 2 and index
    // % 2 lay them out two by two, for example index 3 goes to row 1, column 1.
    const std::pair<QString, void (TImageEditModel::*)()> buttons[] = {
        {tr("Rotate Left"), &TImageEditModel::RotateLeft},
        {tr("Rotate Right"), &TImageEditModel::RotateRight},
        {tr("Flip Horizontal"), &TImageEditModel::FlipHorizontal},
        {tr("Flip Vertical"), &TImageEditModel::FlipVertical}};
    int index = 0;
    for (const auto& [caption, operation] : buttons) {
        auto* button = new QPushButton(caption, page);
        turns->addWidget(button, index / 2, index % 2);
        ++index;
        // The turn goes straight into the model; the size fields then take the model's sizes and
        // the canvas shows the result.
        connect(button, &QPushButton::clicked, this, [this, operation] {
            (Model().*operation)();
            SizeFieldsFromModel();
            ShowWorkingCopy();
        });
    }
    layout->addLayout(turns);
    layout->addStretch();
    connect(chkAspect_, &QCheckBox::toggled, this, [this](bool on) { Model().Sizes.KeepAspect = on; });
    // Connects one size field to its model setter. The filling_ test stops SizeFieldsFromModel's
    // own setValue calls from feeding back; the model may change the other fields too
    // (KeepAspect), and those are written back under filling_. The canvas is not redrawn;
    // NoteShownChange marks modified once the sizes differ from the picture.
    const auto typed = [this](QSpinBox* spin, void (TImageEditModel::*operation)(int)) {
        connect(spin, &QSpinBox::valueChanged, this, [this, operation](int value) {
            if (filling_)
                return;
            (Model().*operation)(value);
            SizeFieldsFromModel();
            NoteShownChange();
        });
    };
    typed(spnWidth_, &TImageEditModel::WidthTyped);
    typed(spnHeight_, &TImageEditModel::HeightTyped);
    typed(spnWidthPercent_, &TImageEditModel::WidthPercentTyped);
    typed(spnHeightPercent_, &TImageEditModel::HeightPercentTyped);
    return page;
}

QWidget* TFrameEditImages::MakeBorderPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    spnBorderOffset_ = Spin("spnBorderOffset", 0, 10000, 0);
    form->addRow(tr("Border Offset (pixels)"), spnBorderOffset_);
    borderColor_ = AddColorRow(form, tr("Color"), "border", {0, 0, 0});
    spnBorderTransparency_ = Spin("spnBorderTransparency", 0, 100, 0);
    form->addRow(tr("Border Transparency"), spnBorderTransparency_);
    // The color row previews through AddColorRow, so only the two plain fields are connected here.
    for (QSpinBox* spin : {spnBorderOffset_, spnBorderTransparency_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { Preview(); });
    return page;
}

QWidget* TFrameEditImages::MakeCropPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    // Crop coordinates start at 1: ShowsUnappliedChange treats left and top at 1 with right and
    // bottom at the picture's width and height as the whole picture.
    spnLeft_ = Spin("spnLeft", 1, 1'000'000, 1);
    spnTop_ = Spin("spnTop", 1, 1'000'000, 1);
    spnRight_ = Spin("spnRight", 1, 1'000'000, 1);
    spnBottom_ = Spin("spnBottom", 1, 1'000'000, 1);
    form->addRow(tr("Left"), spnLeft_);
    form->addRow(tr("Top"), spnTop_);
    form->addRow(tr("Right"), spnRight_);
    form->addRow(tr("Bottom"), spnBottom_);
    // Preview copies the four fields into CropRect, and ShowWorkingCopy draws that rectangle
    // dashed.
    for (QSpinBox* spin : {spnLeft_, spnTop_, spnRight_, spnBottom_})
        connect(spin, &QSpinBox::valueChanged, this, [this] { Preview(); });
    return page;
}

QWidget* TFrameEditImages::MakeEffectsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    lstEffects_ = new QListWidget(page);
    lstEffects_->setObjectName("lstEffects");
    for (const TImageEditModel::TEffect& effect : TImageEditModel::Effects()) {
        auto* row = new QListWidgetItem(tr(effect.Caption), lstEffects_);
        // Preview passes this id to PreviewEffect.
        row->setData(Qt::UserRole, effect.Id);
    }
    layout->addWidget(lstEffects_, 1);
    lblAmount_ = new QLabel(tr("Value"), page);
    sldAmount_ = new QSlider(Qt::Horizontal, page);
    sldAmount_->setObjectName("sldAmount");
    sldAmount_->setRange(1, 100);
    layout->addWidget(lblAmount_);
    layout->addWidget(sldAmount_);
    lblAmount_->setVisible(false);
    sldAmount_->setVisible(false);
    // Choosing an effect shows the amount slider at its minimum (1); the blocker keeps that reset
    // from running a second preview. Row -1 (nothing chosen) hides both, and Preview then resets
    // the working copy.
    connect(lstEffects_, &QListWidget::currentRowChanged, this, [this](int row) {
        lblAmount_->setVisible(row >= 0);
        sldAmount_->setVisible(row >= 0);
        const QSignalBlocker block(sldAmount_);
        sldAmount_->setValue(sldAmount_->minimum());
        Preview();
    });
    connect(sldAmount_, &QSlider::valueChanged, this, [this] { Preview(); });
    return page;
}

// Both rows preview through AddColorRow's connections; the page needs none of its own.
QWidget* TFrameEditImages::MakeMonochromePage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    darkColor_ = AddColorRow(form, tr("Dark"), "dark", {0, 0, 0});
    lightColor_ = AddColorRow(form, tr("Light"), "light", {255, 255, 255});
    return page;
}

// filling_ stays true through the whole build, so signals from setting initial values (the zoom
// text, checked boxes) neither preview nor mark the tab modified.
void TFrameEditImages::InitControls()
{
    TItemEditingContext& context = *GetContext();
    model_ = std::make_unique<TEditImagesModel>(ModelContextOf(*this));
    model_->UseWrites(TItemWrites::Through(context));
    model_->SetImageItemId(
        TEditImagesModel::ImageItemIdOf(context.GetItemType(), context.GetItemId(), context.GetParams()));
    filling_ = true;
    auto* layout = new QVBoxLayout(this);
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolBar_);

    auto* info = new QFormLayout;
    edtCaption_ = new QLineEdit(this);
    edtCaption_->setObjectName("edtCaption");
    edtAltFileName_ = new QLineEdit(this);
    edtAltFileName_->setObjectName("edtAltFileName");
    // The name the picture's file is published under takes what the library's field takes.
    TFieldInput::Characters(*edtAltFileName_, QRegularExpression("[-0-9A-Za-z_]*"),
                            tr("letters, digits, \"-\" and \"_\""));
    info->addRow(tr("Caption"), edtCaption_);
    info->addRow(tr("Alternative File Name"), edtAltFileName_);
    lblDimensions_ = new QLabel(this);
    lblDimensions_->setObjectName("lblDimensions");
    lblFile_ = new QLabel(this);
    lblFile_->setObjectName("lblFile");
    auto* facts = new QHBoxLayout;
    facts->addWidget(lblDimensions_);
    facts->addSpacing(24);
    facts->addWidget(lblFile_);
    facts->addStretch();
    info->addRow(facts);
    layout->addLayout(info);
    // textEdited fires only for typing, not for the setText calls in LoadFromObjects, so loading
    // never marks the tab modified.
    for (QLineEdit* edit : {edtCaption_, edtAltFileName_})
        connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(); });

    auto* body = new QHBoxLayout;
    auto* side = new QVBoxLayout;
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("pages");
    pages_->addWidget(MakeTypePage());
    pages_->addWidget(MakeSizesPage());
    pages_->addWidget(MakeBorderPage());
    pages_->addWidget(MakeCropPage());
    pages_->addWidget(MakeEffectsPage());
    pages_->addWidget(MakeMonochromePage());
    grpPage_ = new QGroupBox(this);
    grpPage_->setObjectName("grpPage");
    auto* pageBox = new QVBoxLayout(grpPage_);
    pageBox->addWidget(pages_);
    side->addWidget(grpPage_, 1);
    auto* apply = new QPushButton(tr("Apply"), this);
    apply->setObjectName("btnApply");
    side->addWidget(apply);
    auto* sidePanel = new QWidget(this);
    sidePanel->setLayout(side);
    sidePanel->setFixedWidth(300);
    body->addWidget(sidePanel);
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Mid);
    // ShowWorkingCopy sets the label's pixmap and calls adjustSize, which lets the scroll area
    // scroll around a zoomed picture.
    canvas_ = new QLabel(area_);
    canvas_->setObjectName("imgArea");
    area_->setWidget(canvas_);
    body->addWidget(area_, 1);
    layout->addLayout(body, 1);
    connect(apply, &QPushButton::clicked, this, [this] { ApplyPage(); });

    // Adds a toolbar action that shows one page; the sizes page is reached through "Resample" and
    // the type page through "Properties".
    const auto pageAction = [this](const QString& caption, const char* name, TPage page) {
        QAction* action = toolBar_->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, page] { ShowPage(page); });
    };
    QAction* open = toolBar_->addAction(tr("Open File..."));
    open->setObjectName("actOpenFile");
    connect(open, &QAction::triggered, this, &TFrameEditImages::OpenFile);
    toolBar_->addSeparator();
    pageAction(tr("Properties"), "actProperties", TPage::Type);
    pageAction(tr("Resample"), "actResample", TPage::Sizes);
    pageAction(tr("Crop"), "actCrop", TPage::Crop);
    toolBar_->addSeparator();
    QAction* zoomIn = toolBar_->addAction(tr("Zoom In"));
    zoomIn->setObjectName("actZoomIn");
    QAction* zoomOut = toolBar_->addAction(tr("Zoom Out"));
    zoomOut->setObjectName("actZoomOut");
    cmbZoom_ = new QComboBox(toolBar_);
    cmbZoom_->setObjectName("cmbZoom");
    cmbZoom_->setEditable(true);
    for (int step : TImageEditModel::ZoomSteps)
        cmbZoom_->addItem(QString::number(step));
    cmbZoom_->setCurrentText("100");
    toolBar_->addWidget(cmbZoom_)->setObjectName("actZoomBox");
    toolBar_->addSeparator();
    pageAction(tr("Border"), "actBorder", TPage::Border);
    pageAction(tr("Monochrome"), "actMonochrome", TPage::Monochrome);
    pageAction(tr("Effects"), "actEffects", TPage::Effects);
    // The model steps Zoom; SetZoom writes it back into the combo under filling_ and redraws.
    connect(zoomIn, &QAction::triggered, this, [this] {
        Model().ZoomIn();
        SetZoom(Model().Zoom);
    });
    connect(zoomOut, &QAction::triggered, this, [this] {
        Model().ZoomOut();
        SetZoom(Model().Zoom);
    });
    // The filling_ test keeps SetZoom's and TabShown's own setCurrentText from being parsed again
    // as typed text.
    connect(cmbZoom_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (filling_)
            return;
        Model().SetZoomText(S(text));
        ShowWorkingCopy();
    });

    // Format items were added before the format handler was connected, so it never ran; the type
    // page starts with only the JPEG panel visible.
    pnlGif_->setVisible(false);
    pnlBmp_->setVisible(false);
    pages_->setCurrentIndex(0);
    grpPage_->setTitle(PageTitle(TPage::Type));
    filling_ = false;
}

// ---- loading and storing -----------------------------------------------------------------------

void TFrameEditImages::LoadPicture()
{
    // Reloads only the picture and the background flag; caption and alternative name keep what the
    // fields hold.
    const bool background = model_->LoadPicture();
    filling_ = true;
    chkBackground_->setChecked(background);
    filling_ = false;
    FillFromModel();
}

// The fields take the model's options under filling_. currentIndexChanged fires only when the
// index changes, so the panels are also switched here directly.
void TFrameEditImages::FillFromModel()
{
    filling_ = true;
    lblDimensions_->setText(Model().HasPicture() ? Q(Model().DimensionsText()) : tr("No picture"));
    lblFile_->setText(Model().HasPicture() ? Q(Model().FileText()) : QString());
    cmbFormat_->setCurrentIndex(cmbFormat_->findData(static_cast<int>(Model().Options.Format)));
    pnlJpeg_->setVisible(Model().Options.Format == TImageEditModel::TFormat::Jpeg);
    pnlGif_->setVisible(Model().Options.Format == TImageEditModel::TFormat::Gif);
    pnlBmp_->setVisible(Model().Options.Format == TImageEditModel::TFormat::Bitmap);
    // findData gives -1 for a depth the combo lacks, which leaves it empty; OptionsFromFields then
    // reads depth 0.
    cmbColorFormat_->setCurrentIndex(cmbColorFormat_->findData(Model().Options.Depth));
    sldQuality_->setValue(Model().Options.Quality);
    chkTransparent_->setChecked(Model().Options.Transparent);
    transparentColor_.Set(Model().Options.TransparentColor);
    filling_ = false;
    ShowWorkingCopy();
}

// TrackChanges is off while the model's values fill the fields, so loading counts as no change.
void TFrameEditImages::LoadFromObjects(bool)
{
    TrackChanges = false;
    const TEditImagesModel::TTexts texts = model_->Load(GetContext()->GetCurrentLangCode());
    filling_ = true;
    edtCaption_->setText(Q(texts.Caption));
    edtAltFileName_->setText(Q(texts.AltFileName));
    chkBackground_->setChecked(texts.Background);
    filling_ = false;
    FillFromModel();
    TrackChanges = true;
}

void TFrameEditImages::StoreToObjects(bool)
{
    // An unmodified tab writes nothing, so neither the texts nor the picture are written back.
    if (!IsModified())
        return;
    model_->Store({S(edtCaption_->text()), S(edtAltFileName_->text()), chkBackground_->isChecked()});
}

// Each time the tab is shown the zoom box takes the model's zoom, and the tab follows the image
// that should be edited now.
void TFrameEditImages::TabShown()
{
    TTolvexFrameEditor::TabShown();
    filling_ = true;
    cmbZoom_->setCurrentText(QString::number(Model().Zoom));
    filling_ = false;
    TItemEditingContext& context = *GetContext();
    if (context.GetItemType() == kImageItemType) {
        // "Update From File" of an "Image" tab beside this one (an item type
        // that lists both image editors) put another picture into the
        // object: edits start from that one, not from the old.
        if (model_->ObjectPictureReplaced())
            LoadPicture();
        return;
    }
    // The item id 0 leaves only the "CurrentImageItemId" parameter to decide; 0 means no image is
    // chosen and the current one stays.
    const int current = TEditImagesModel::ImageItemIdOf(context.GetItemType(), 0, context.GetParams());
    if (current == 0)
        return;
    // The edits go to the image shown so far before another is loaded; StoreToObjects writes
    // nothing when nothing changed.
    StoreToObjects(false);
    model_->SetImageItemId(current);
    LoadFromObjects(false);
}

// False before InitControls has run (pages_ null) or without a picture. On the crop page, for a
// 640 x 480 picture the fields 1, 1, 640, 480 cover the whole picture and give false, while a
// right edge of 600 gives true.
bool TFrameEditImages::ShowsUnappliedChange()
{
    if (!pages_ || !Model().HasPicture())
        return false;
    if (Model().HasUnappliedChange())
        return true;
    const TPicture& picture = Model().Picture();
    switch (page_) {
    case TPage::Sizes: return Model().Sizes.Width != picture.Width() || Model().Sizes.Height != picture.Height();
    case TPage::Crop:
        return spnLeft_->value() > 1 || spnTop_->value() > 1 || spnRight_->value() < picture.Width() ||
               spnBottom_->value() < picture.Height();
    default: return false;
    }
}

// Only ever sets modified, never clears it, and not while fields are being filled.
void TFrameEditImages::NoteShownChange()
{
    if (!filling_ && !IsModified() && ShowsUnappliedChange())
        SetModified();
}

// Returns whether the caller may go on. Cancel keeps the user here; Yes applies, and a failed
// apply also keeps them here; any other answer drops the shown change by restarting the page from
// the picture.
bool TFrameEditImages::SettleUnappliedChange()
{
    if (!ShowsUnappliedChange())
        return true;
    const int answer = GetContext()->Services().Gui.AskQuestion(
        "The picture shows a change that is not applied. Apply it before leaving?", "", true, "", 3);
    if (answer == mrCancel)
        return false;
    if (answer == mrYes)
        return ApplyPage();
    RestartPageModel(true);
    ShowWorkingCopy();
    return true;
}

bool TFrameEditImages::CanLeaveTab()
{
    return SettleUnappliedChange();
}

// The model forgets a pending copy remake before the base class cancels.
void TFrameEditImages::Cancel()
{
    model_->Cancelled();
    TTolvexFrameEditor::Cancel();
    // The effect chosen goes with the rest: drawn again at its slider, it would show the cancelled
    // change on the picture given back.
    if (lstEffects_) {
        // Blocked so clearing the row does not preview the effect once more.
        const QSignalBlocker block(lstEffects_);
        lstEffects_->setCurrentRow(-1);
        lblAmount_->setVisible(false);
        sldAmount_->setVisible(false);
    }
    // The page shown starts again from the picture given back (its sizes and crop fields leave the
    // cancelled values); showing it changes nothing the item has.
    TrackChanges = false;
    StartPage();
    TrackChanges = true;
}

// The copies are asked about only after the base save succeeded. TakeOutdatedCopies forgets the
// change of shape either way, so the question comes once per stored change.
bool TFrameEditImages::Save()
{
    if (!SettleUnappliedChange())
        return false;
    if (!TTolvexFrameEditor::Save())
        return false;
    if (model_->TakeOutdatedCopies() &&
        GetContext()->Services().Gui.AskQuestion("The picture was cropped, turned or resized. Make its thumbnail "
                                                 "and large copies again from the new picture?") == mrYes)
        model_->RemakeCopiesAtSave();
    return true;
}

// ---- the operations ---------------------------------------------------------------------------

void TFrameEditImages::ShowPage(TPage page)
{
    // Choosing the page already shown keeps its fields and working copy instead of restarting
    // them.
    if (page == page_ && pages_->currentIndex() == static_cast<int>(page))
        return;
    page_ = page;
    pages_->setCurrentIndex(static_cast<int>(page));
    grpPage_->setTitle(PageTitle(page));
    StartPage();
}

// Starts the shown page's work again from the picture: the type page's working copy, the sizes
// and the crop fields; the pages that preview (border, effects) keep their working copy unless
// ResetOthers asks for the picture as it is.
void TFrameEditImages::RestartPageModel(bool resetOthers)
{
    // The fields set here are filled under filling_; the sizes page fills its fields after
    // filling_ is cleared, since SizeFieldsFromModel sets the flag itself.
    filling_ = true;
    switch (page_) {
    case TPage::Type: Model().ResetWorkingCopy(); break;
    case TPage::Sizes: Model().StartResample(); break;
    case TPage::Crop:
        Model().StartCrop();
        spnLeft_->setValue(1);
        spnTop_->setValue(1);
        spnRight_->setValue(Model().CropRect.Right);
        spnBottom_->setValue(Model().CropRect.Bottom);
        break;
    default:
        if (resetOthers)
            Model().ResetWorkingCopy();
        break;
    }
    filling_ = false;
    if (page_ == TPage::Sizes)
        SizeFieldsFromModel();
}

// The border, monochrome and effects pages redraw through Preview so their current fields apply to
// the restarted working copy; the others only show it.
void TFrameEditImages::StartPage()
{
    const TPage page = page_;
    RestartPageModel(false);
    if (page == TPage::Border || page == TPage::Monochrome || page == TPage::Effects)
        Preview();
    else
        ShowWorkingCopy();
}

// Under filling_, so the typed handlers do not send these values back to the model.
void TFrameEditImages::SizeFieldsFromModel()
{
    filling_ = true;
    spnWidth_->setValue(Model().Sizes.Width);
    spnHeight_->setValue(Model().Sizes.Height);
    spnWidthPercent_->setValue(Model().Sizes.WidthPercent);
    spnHeightPercent_->setValue(Model().Sizes.HeightPercent);
    filling_ = false;
}

// Reads every option on every page, so PreviewType and ApplyType always see the fields as they
// stand.
void TFrameEditImages::OptionsFromFields()
{
    Model().Options.Format = static_cast<TImageEditModel::TFormat>(cmbFormat_->currentData().toInt());
    Model().Options.Quality = sldQuality_->value();
    Model().Options.Transparent = chkTransparent_->isChecked();
    Model().Options.TransparentColor = transparentColor_.Value();
    Model().Options.Depth = cmbColorFormat_->currentData().toInt();
}

// Does nothing while fields are being filled, before InitControls, or without a picture. The sizes
// page previews nothing, and the crop page only records the rectangle that ShowWorkingCopy draws.
void TFrameEditImages::Preview()
{
    if (filling_ || !pages_ || !Model().HasPicture())
        return;
    OptionsFromFields();
    switch (page_) {
    case TPage::Type: Model().PreviewType(); break;
    case TPage::Border:
        Model().PreviewBorder(spnBorderOffset_->value(), borderColor_.Value(), spnBorderTransparency_->value());
        break;
    case TPage::Monochrome: Model().PreviewMonochrome(darkColor_.Value(), lightColor_.Value()); break;
    case TPage::Effects:
        if (QListWidgetItem* row = lstEffects_->currentItem())
            Model().PreviewEffect(row->data(Qt::UserRole).toInt(), sldAmount_->value());
        else
            Model().ResetWorkingCopy();
        break;
    case TPage::Crop:
        Model().CropRect = {spnLeft_->value(), spnTop_->value(), spnRight_->value(), spnBottom_->value()};
        break;
    case TPage::Sizes: break;
    }
    ShowWorkingCopy();
}

// Type, sizes and crop apply their own operation; the other pages apply whatever preview the
// working copy holds. On failure, reason may carry a message for PictureApplied.
bool TFrameEditImages::ApplyPage()
{
    std::string reason;
    bool applied = false;
    OptionsFromFields();
    switch (page_) {
    case TPage::Type: applied = Model().ApplyType(&reason); break;
    case TPage::Sizes: applied = Model().ApplyResample(&reason); break;
    case TPage::Crop:
        Model().CropRect = {spnLeft_->value(), spnTop_->value(), spnRight_->value(), spnBottom_->value()};
        applied = Model().ApplyCrop(&reason);
        break;
    default: applied = Model().ApplyPreview(&reason); break;
    }
    PictureApplied(applied, reason);
    // The model may have rounded or derived the sizes while applying, so the fields take them
    // back.
    if (applied && page_ == TPage::Sizes)
        SizeFieldsFromModel();
    if (applied && page_ == TPage::Crop) {
        // The fields start again from the whole cropped picture: left as they
        // were typed, they would show (and a second Apply make) another crop.
        filling_ = true;
        spnLeft_->setValue(Model().CropRect.Left);
        spnTop_->setValue(Model().CropRect.Top);
        spnRight_->setValue(Model().CropRect.Right);
        spnBottom_->setValue(Model().CropRect.Bottom);
        filling_ = false;
    }
    return applied;
}

void TFrameEditImages::PictureApplied(bool applied, const std::string& reason)
{
    // A failure with an empty reason is shown to nobody; a success marks the tab modified, and
    // either way the fields and canvas are refilled from the model.
    if (!applied && !reason.empty())
        GetContext()->Services().Gui.ShowError(reason, false);
    if (applied)
        SetModified();
    FillFromModel();
}

void TFrameEditImages::OpenFile()
{
    std::string fileName;
    // Returns with nothing changed when the user cancels the file dialog.
    if (!GetContext()->Services().Gui.SelectOpenFile("Select Image", "", picture_file_filter::kPictures, fileName))
        return;
    std::string reason;
    // Goes through PictureApplied, so a file that loads marks the tab modified and a failure shows
    // its reason.
    PictureApplied(Model().OpenFile(fileName, &reason), reason);
}

void TFrameEditImages::SetZoom(int zoom)
{
    Model().Zoom = zoom;
    filling_ = true;
    cmbZoom_->setCurrentText(QString::number(zoom));
    filling_ = false;
    ShowWorkingCopy();
}

// Returns before InitControls has created the canvas; an empty working copy clears the label.
void TFrameEditImages::ShowWorkingCopy()
{
    if (!canvas_)
        return;
    const TPicture& working = Model().WorkingCopy();
    if (working.IsEmpty()) {
        canvas_->setPixmap(QPixmap());
        canvas_->adjustSize();
        return;
    }
    QImage image = PictureImage(working);
    // The crop rectangle is drawn on the picture in its own pixel coordinates before scaling, so
    // it grows and shrinks with the zoom.
    if (page_ == TPage::Crop)
        if (const auto rect = Model().CropPreview()) {
            QPainter painter(&image);
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.drawRect(rect->Left, rect->Top, rect->Right - rect->Left, rect->Bottom - rect->Top);
        }
    // Widened to long long so width times zoom cannot overflow int before the division. At zoom 50
    // a 640-pixel width shows as 320; at zoom 1 a 50-pixel width gives 0, which std::max raises to
    // 1.
    const int width = static_cast<int>(static_cast<long long>(working.Width()) * Model().Zoom / 100);
    const int height = static_cast<int>(static_cast<long long>(working.Height()) * Model().Zoom / 100);
    canvas_->setPixmap(QPixmap::fromImage(image.scaled(std::max(width, 1), std::max(height, 1))));
    canvas_->adjustSize();
    // Every redraw checks whether the picture now shows a change that is not yet applied.
    NoteShownChange();
}
