/*
 * The advanced mode's "Specs" tab. It has two TProductSpecsControls groups, the measures and
 * packing rows above and keywords and comments below, with a dominant colour row between them: a
 * free-text box, a "..." picker and a sample. All of them load from and read into one
 * TProductSpecsModel, made fresh on each load. The free text is the "DominantColor" member, while
 * the picker and sample use the model's DominantRGB, held as blue-first hex. Save validates the
 * measures before the base save. StoreToObjects writes only after a change.
 */
#include "editors/business/products/FrameProductSpecs.h"
#include "gui/FieldInput.h"

#include "catalog/CatalogData.h"
#include "common/MemberTypes.h"
#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/products/ProductSpecsControls.h"
#include "editors/business/products/ProductSpecsModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/UiText.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameProductSpecs::TFrameProductSpecs(TFrameSite& site)
{
    setObjectName("TFrameProductSpecs");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameProductSpecs::~TFrameProductSpecs() = default;

// Blue comes first, so red 255, green 128, blue 0 gives "0080FF". This is the opposite order to
// the colour list's red-first hex.
QString TFrameProductSpecs::DominantHex(const QColor& color)
{
    return QString::asprintf("%02X%02X%02X", color.blue(), color.green(), color.red());
}

// Reverses DominantHex: "0080FF" is 0x0080FF, whose low byte 0xFF is red, then 0x80 green and 0x00
// blue. Text of the wrong length, or text that is not hex, gives an invalid colour.
QColor TFrameProductSpecs::FromDominantHex(const QString& hex)
{
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (hex.size() != 6 || !ok)
        return {};
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

void TFrameProductSpecs::InitControls()
{
    // In partner catalogs the controls are built with numeric set to true.
    const bool numeric = GetContext()->Data()->GetCatalogType() == kPartnerCatalogType;
    controls_ = new TProductSpecsControls(
        *this, {"Length", "Width", "Height", "Diameter", "DimensionsUnit", "Weight", "WeightUnit", "Material",
                "PackingDetails"},
        numeric);
    notes_ = new TProductSpecsControls(*this, {"Keywords", "Comments"}, numeric);
    // Both groups report through the frame's Changed, so their edits count only while TrackChanges
    // is on.
    for (TProductSpecsControls* controls : {controls_, notes_})
        controls->Changed = [this] { Changed(); };

    edtDominantColor_ = new QLineEdit(this);
    edtDominantColor_->setObjectName("edtDominantColor");
    TFieldInput::Limit(*edtDominantColor_, kMaxShortTextLength);
    connect(edtDominantColor_, &QLineEdit::textEdited, this, [this] { Changed(); });
    btnColor_ = new QPushButton(tr("..."), this);
    btnColor_->setObjectName("btnDominantRGB");
    btnColor_->setToolTip(tr("Pick the dominant colour"));
    // The button is as wide as four dots in its font, plus 16 pixels.
    btnColor_->setFixedWidth(btnColor_->fontMetrics().horizontalAdvance("....") + 16);
    connect(btnColor_, &QPushButton::clicked, this, [this] { PickColor(); });
    lblColorSample_ = new QLabel(this);
    lblColorSample_->setObjectName("lblColorSample");
    // The sample is twice as wide as the button is tall.
    lblColorSample_->setFixedSize(btnColor_->sizeHint().height() * 2, btnColor_->sizeHint().height());
    lblColorSample_->setFrameShape(QFrame::Box);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(edtDominantColor_, 1);
    colorRow->addWidget(btnColor_);
    colorRow->addWidget(lblColorSample_);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The form's order is measures first, then the colour row, then keywords and comments.
    controls_->AddRows(*form);
    auto* colorLabel = new QLabel(tr("Dominant &Color (Pantone):"), this);
    colorLabel->setBuddy(edtDominantColor_);
    form->addRow(colorLabel, colorRow);
    notes_->AddRows(*form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

void TFrameProductSpecs::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    model_ = std::make_unique<TProductSpecsModel>(ModelContextOf(*this));
    model_->Load();
    controls_->Load(*model_);
    notes_->Load(*model_);
    // The text box shows the DominantColor member; the sample reflects DominantRGB, a separate
    // value.
    edtDominantColor_->setText(Q(model_->Value("DominantColor")));
    ShowSample();
    TrackChanges = true;
}

void TFrameProductSpecs::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is written before a load or when nothing changed.
    if (!model_ || !IsModified())
        return;
    controls_->Read(*model_);
    notes_->Read(*model_);
    // The free colour text is stored exactly as typed.
    model_->SetValue("DominantColor", S(edtDominantColor_->text()));
    model_->Validate();  // an accepted measure is stored as its round-trip text
    model_->Store();
}

bool TFrameProductSpecs::Save()
{
    if (model_ && IsModified()) {
        // The measures are read from the screen first, so that Validate checks what the user
        // typed. It reports the failing member, and ControlOf maps that member back to its box.
        controls_->Read(*model_);
        std::string member;
        if (const std::string error = model_->Validate(&member); !error.empty()) {
            ShowFrameError(error);
            GetUIEditor()->SetInvalidControl(controls_->ControlOf(member));
            return false;
        }
    }
    // The base save runs only when validation passed, or when there was nothing to validate.
    return TTolvexFrameEditor::Save();
}

void TFrameProductSpecs::PickColor()
{
    if (!model_)
        return;
    const QColor start = FromDominantHex(Q(model_->DominantRGB()));
    // The dialog starts from the stored RGB, or from white when there is none or it is not valid
    // hex.
    const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), this,
                                                 tr("Dominant Color"));
    if (!chosen.isValid())
        return;
    // Only the picked RGB changes; the Pantone text box keeps whatever was typed in it.
    model_->SetDominantRGB(S(DominantHex(chosen)));
    ShowSample();
    Changed();
}

void TFrameProductSpecs::ShowSample()
{
    // The sample is hidden when the stored RGB is not six hex digits; otherwise its background is
    // the colour's "#rrggbb" name.
    const QColor color = FromDominantHex(Q(model_->DominantRGB()));
    lblColorSample_->setVisible(color.isValid());
    if (color.isValid())
        lblColorSample_->setStyleSheet(QString("background-color: %1;").arg(color.name()));
}

void TFrameProductSpecs::Changed()
{
    // This is the one gate for every edit on the tab: nothing counts as modified while
    // LoadFromObjects is filling the controls.
    if (TrackChanges)
        SetModified();
}
