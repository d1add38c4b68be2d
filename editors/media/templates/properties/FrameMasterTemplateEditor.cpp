/*
 * Master template property tab: the base frame's shared controls, plus combo boxes for colour
 * scheme, font scheme and background image, and a thumbnail of the chosen background.
 * LoadFromObjects and StoreToObjects move the combo values to and from Model(). Backgrounds are
 * offered from the open catalog, the style catalog and the shared style catalog. A picture chosen
 * from a style catalog is imported into the open catalog at save, and AfterSave then takes the
 * stored background so that the combo points at the open catalog's copy. copyPending_ carries that
 * pending import from StoreToObjects to AfterSave, and Cancel clears it.
 */
#include "editors/media/templates/properties/FrameMasterTemplateEditor.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "common/CommonImages.h"
#include "common/Picture.h"
#include "common/PictureScaler.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemWrites.h"
#include "editors/media/images/PictureImage.h"
#include "editors/media/templates/properties/TemplatePropertiesModel.h"
#include "generation/Templates.h"
#include "gui/ControlOperations.h"
#include "gui/UiText.h"
#include "storage/AbstractDBConnectionFactory.h"

#include <QComboBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

using UiText::Q;
using UiText::S;
using namespace ControlOperations;

namespace {

// Kinds passed to GetItemTypeTemplateId to find the folder holding the scheme templates of the
// edited item type.
constexpr int kColorSchemeKind = 2;
constexpr int kFontSchemeKind = 3;
// Side in pixels of the thumbnail box; Thumbnail fits pictures into it.
constexpr int kPictureSide = 160;

// Replaces all items: each choice shows its Caption and stores its Value.
void Fill(QComboBox* combo, const std::vector<TTemplatePropertiesModel::TChoice>& choices)
{
    combo->clear();
    for (const TTemplatePropertiesModel::TChoice& choice : choices)
        AddComboBoxItem(combo, Q(choice.Caption), Q(choice.Value));
}

// The picture in a square of the box's size: a large one shrunk, a small
// one (a background's tile) repeated as the page would show it.
QPixmap Thumbnail(const TPicture& picture)
{
    if (picture.IsEmpty())
        return {};
    // For 640x320 the longer side 640 is above 160, so it is scaled to 160x80 and shown once. A
    // 100x50 picture is shown unscaled, since 100 is above 80. A 40x40 picture is tiled.
    const int longer = std::max(picture.Width(), picture.Height());
    // std::max(1, ...) keeps a thin picture from reaching zero: 1000x2 becomes 160x1, since
    // 2*160/1000 is 0.
    const TPicture small = longer > kPictureSide
                               ? TPictureScaler::Scale(picture, std::max(1, picture.Width() * kPictureSide / longer),
                                                       std::max(1, picture.Height() * kPictureSide / longer))
                               : picture;
    const QImage image = PictureImage(small);
    if (longer > kPictureSide / 2)
        return QPixmap::fromImage(image);
    // Tiled over a transparent 158x158 pixmap.
    QPixmap tiled(kPictureSide - 2, kPictureSide - 2);
    tiled.fill(Qt::transparent);
    QPainter painter(&tiled);
    painter.drawTiledPixmap(tiled.rect(), QPixmap::fromImage(image));
    return tiled;
}

}  // namespace

TFrameMasterTemplateEditor::TFrameMasterTemplateEditor(TFrameSite& site)
    : TTemplateFrameBase(site, "TFrameMasterTemplateEditor", true)
{
}

std::string TFrameMasterTemplateEditor::StyleCatalogCode() const
{
    // Used to tell style catalog pictures from the open catalog's pictures in ParseBackground, and
    // to list them.
    return GetContext()->Data()->GetPageGeneration().GetStyleCatalogCode();
}

void TFrameMasterTemplateEditor::InitControls()
{
    InitSharedControls();
    TItemEditingContext& context = *GetContext();
    cbColorScheme_ = new QComboBox(this);
    cbColorScheme_->setObjectName("cbColorScheme");
    cbFontScheme_ = new QComboBox(this);
    cbFontScheme_->setObjectName("cbFontScheme");
    cbBackground_ = new QComboBox(this);
    cbBackground_->setObjectName("cbBackgroundImage");
    imgBackground_ = new QLabel(this);
    imgBackground_->setObjectName("imgBackground");
    imgBackground_->setFixedSize(kPictureSide, kPictureSide);
    imgBackground_->setAlignment(Qt::AlignCenter);
    imgBackground_->setFrameShape(QFrame::StyledPanel);
    Form()->addRow(tr("&Colour Scheme:"), cbColorScheme_);
    Form()->addRow(tr("&Font Scheme:"), cbFontScheme_);
    Form()->addRow(tr("&Background Image:"), cbBackground_);
    // An unlabelled row places the thumbnail under the background combo.
    Form()->addRow(QString(), imgBackground_);

    TCatalogPageGeneration& generation = context.Data()->GetPageGeneration();
    TTemplates& templates = generation.GetTemplates();
    const std::string none = context.Translate("(none)");
    // Without a scheme folder for the item type, SchemeChoices gets an empty list and the "(none)"
    // caption.
    for (auto [combo, kind] : {std::pair{cbColorScheme_, kColorSchemeKind}, std::pair{cbFontScheme_, kFontSchemeKind}}) {
        std::vector<std::string> lines;
        const int folder = generation.GetItemTypeTemplateId(context.GetItemType(), kind);
        if (folder != 0)
            templates.GetTemplateList(lines, folder, context.GetConnection());
        Fill(combo, TTemplatePropertiesModel::SchemeChoices(lines, none));
        // activated is emitted only for a choice the user makes, so selecting values while loading
        // marks no change.
        connect(combo, &QComboBox::activated, this, [this] { Changed(); });
    }
    // At this point model_ may not exist yet, so no picture of the template is kept in the list;
    // LoadFromObjects fills the list again.
    FillBackgrounds();
    connect(cbBackground_, &QComboBox::activated, this, [this] {
        ShowBackground();
        Changed();
    });
}

void TFrameMasterTemplateEditor::FillBackgrounds()
{
    TItemEditingContext& context = *GetContext();
    // Picture captions are read in the catalog's default language.
    const std::string lang = context.Data()->GetDefaultLangCode();
    std::vector<TTemplatePropertiesModel::TChoice> styles;
    std::vector<TTemplatePropertiesModel::TChoice> shared;
    // Without a definition factory the style and shared lists stay empty, and only the open
    // catalog's pictures are offered.
    if (TAbstractDBConnectionFactory* definition = context.GetDefinitionFactory()) {
        TAbstractDBConnection& connection = definition->GetConnection();
        styles = TTemplatePropertiesModel::BackgroundImages(connection, StyleCatalogCode(), lang, "s");
        shared = TTemplatePropertiesModel::BackgroundImages(
            connection, TTemplatePropertiesModel::kSharedStyleCatalog, lang, "a");
    }
    // The open catalog's picture the template has (even one no longer marked as a background).
    int kept = 0;
    if (model_ && Model().Loaded()) {
        const TTemplatePropertiesModel::TBackground background =
            TTemplatePropertiesModel::ParseBackground(Model().Background, context.GetCatalogCode(), StyleCatalogCode());
        if (!background.FromStyles)
            kept = background.Id;
    }
    // The open catalog's pictures, the style catalog's and the shared ones are merged, with
    // "(none)" as the caption for no picture.
    Fill(cbBackground_, TTemplatePropertiesModel::BackgroundChoices(
                            TTemplatePropertiesModel::BackgroundImages(context.GetConnection(),
                                                                       context.GetCatalogCode(), lang, "", kept),
                            styles, shared, context.Translate("(none)")));
}

void TFrameMasterTemplateEditor::ShowBackground()
{
    // Cleared first, so that "(none)", an unloadable picture or a missing connection leaves the
    // box empty.
    imgBackground_->clear();
    TItemEditingContext& context = *GetContext();
    const TTemplatePropertiesModel::TBackground background = TTemplatePropertiesModel::ParseBackground(
        S(GetComboBoxValue(cbBackground_)), context.GetCatalogCode(), StyleCatalogCode());
    // Id 0 means no picture was chosen.
    if (background.Id == 0)
        return;
    TAbstractDBConnectionFactory* definition = context.GetDefinitionFactory();
    // A style catalog picture needs the definition connection; without it nothing is shown.
    if (background.FromStyles && !definition)
        return;
    TAbstractDBConnection& connection = background.FromStyles ? definition->GetConnection() : context.GetConnection();
    TPicture picture;
    std::int64_t size = 0;
    std::string mimeType;
    // If the picture does not load, the box stays empty.
    if (TCommonImages::LoadImageToPicture(background.CatalogCode, background.Id, picture, size, mimeType, connection))
        imgBackground_->setPixmap(Thumbnail(picture));
}

void TFrameMasterTemplateEditor::LoadFromObjects(bool /*languageSwitch*/)
{
    // TrackChanges is off while values are selected and is turned back on even when LoadShared
    // fails.
    TrackChanges = false;
    if (LoadShared()) {
        SelectComboBoxValue(cbColorScheme_, Q(Model().ColorScheme), -1);
        SelectComboBoxValue(cbFontScheme_, Q(Model().FontScheme), -1);
        // The list is filled again before selecting, because the kept picture depends on the
        // background just loaded; otherwise that value might be missing from the list.
        FillBackgrounds();
        SelectComboBoxValue(cbBackground_, Q(Model().Background), -1);
        ShowBackground();
    }
    TrackChanges = true;
}

void TFrameMasterTemplateEditor::StoreToObjects(bool /*languageSwitch*/)
{
    // When PrepareStore fails, nothing is stored and copyPending_ keeps its earlier value.
    if (!PrepareStore())
        return;
    Model().ColorScheme = S(GetComboBoxValue(cbColorScheme_));
    Model().FontScheme = S(GetComboBoxValue(cbFontScheme_));
    Model().Background = S(GetComboBoxValue(cbBackground_));
    // Store returns the picture to import; with FromStyles false nothing is copied.
    const TTemplatePropertiesModel::TBackground import = Model().Store(VersionEditable(), StyleCatalogCode());
    // A picture of a style catalog is copied into the open catalog with the
    // save; after it the open catalog's own copy is the one chosen, so it is
    // copied once. Stored again (each preview stores the controls), the
    // last choice counts: a copy no longer chosen is not made.
    TItemEditingContext& context = *GetContext();
    TTemplates& templates = context.Data()->GetPageGeneration().GetTemplates();
    copyPending_ = import.FromStyles;
    TItemWrites::Through(context).AtSave("MasterTemplateBackground:" + std::to_string(context.GetTreeItemId()),
                           [&templates, import](TAbstractDBConnection& connection) {
                               if (import.FromStyles)
                                   templates.ImportTemplateItem(import.Id, import.CatalogCode, connection);
                           });
}

void TFrameMasterTemplateEditor::AfterSave()
{
    // Nothing to redo unless a style picture was imported and the model exists.
    if (!copyPending_ || !model_)
        return;
    copyPending_ = false;
    // The earlier tracking state is put back rather than forced on.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    // The model now names the open catalog's copy, so the list is filled again to contain it, and
    // it is selected.
    Model().TakeStoredBackground();
    FillBackgrounds();
    SelectComboBoxValue(cbBackground_, Q(Model().Background), -1);
    ShowBackground();
    TrackChanges = tracking;
}

void TFrameMasterTemplateEditor::Cancel()
{
    // The copy was dropped with the other unsaved writes.
    copyPending_ = false;
    // The flag is cleared before the base cancel runs.
    TTemplateFrameBase::Cancel();
}
