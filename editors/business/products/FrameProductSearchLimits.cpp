/*
 * Edits two limits for the search result page: the thumbnail size in pixels and the product name
 * length in characters. Both are loaded from a TProductSearchLimitsModel as text, into two boxes
 * that take up to five digits. They are written back only after the user has edited a box. Edits
 * mark the frame modified only while TrackChanges is on, and it is off during loading.
 */
#include "editors/business/products/FrameProductSearchLimits.h"
#include "gui/FieldInput.h"

#include "editors/business/products/ProductSearchLimitsModel.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameProductSearchLimits::TFrameProductSearchLimits(TFrameSite& site)
{
    setObjectName("TFrameProductSearchLimits");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameProductSearchLimits::~TFrameProductSearchLimits() = default;

void TFrameProductSearchLimits::InitControls()
{
    auto edit = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        // Up to five digits are allowed, from empty up to "99999", so neither a sign nor a decimal
        // point can be typed.
        TFieldInput::Characters(*line, QRegularExpression("[0-9]{0,5}"), tr("a whole number of up to 5 digits"));
        line->setMaximumWidth(120);
        // textEdited fires only for user edits; the TrackChanges check also keeps loading from
        // counting as a change.
        connect(line, &QLineEdit::textEdited, this, [this] {
            if (TrackChanges)
                SetModified();
        });
        return line;
    };
    edtThumbnailSize_ = edit("edtThumbnailSize");
    edtProductNameLength_ = edit("edtProductNameLength");
    auto* form = new QFormLayout;
    auto* size = new QLabel(tr("Limit image size at result page to, &pixels:"), this);
    size->setBuddy(edtThumbnailSize_);
    form->addRow(size, edtThumbnailSize_);
    auto* length = new QLabel(tr("Limit product name at result page to, &chars:"), this);
    length->setBuddy(edtProductNameLength_);
    form->addRow(length, edtProductNameLength_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

void TFrameProductSearchLimits::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    // A new model is made on every load, so StoreToObjects always works with the values of the
    // current item.
    model_ = std::make_unique<TProductSearchLimitsModel>(ModelContextOf(*this));
    model_->Load();
    edtThumbnailSize_->setText(Q(model_->ThumbnailSize()));
    edtProductNameLength_->setText(Q(model_->NameLength()));
    TrackChanges = true;
}

void TFrameProductSearchLimits::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is written before a load or when neither box was edited, so unchanged values stay as
    // they are stored.
    if (!model_ || !IsModified())
        return;
    // Both texts are passed exactly as typed, including when a box is empty.
    model_->SetValues(S(edtThumbnailSize_->text()), S(edtProductNameLength_->text()));
    model_->Store();
}
