/*
 * The "Shipping" tab: a form of TProductShippingControls that load from and read back into a
 * TProductShippingModel. The controls receive true for the partner catalog type. A change marks
 * the frame modified only while TrackChanges is on, and it is off during LoadFromObjects.
 * StoreToObjects writes only after a change.
 */
#include "editors/business/products/FrameProductShipping.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/products/ProductShippingControls.h"
#include "editors/business/products/ProductShippingModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"

#include <QFormLayout>
#include <QVBoxLayout>

TFrameProductShipping::TFrameProductShipping(TFrameSite& site)
{
    setObjectName("TFrameProductShipping");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameProductShipping::~TFrameProductShipping() = default;

void TFrameProductShipping::InitControls()
{
    controls_ = new TProductShippingControls(
        *this, GetContext()->Data()->GetCatalogType() == kPartnerCatalogType);
    controls_->Changed = [this] {
        // Changes that fire while Load fills the controls are ignored, because TrackChanges is off
        // then.
        if (TrackChanges)
            SetModified();
    };
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    controls_->AddRows(*form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
}

void TFrameProductShipping::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    // A new model is made for each load, and StoreToObjects reads the controls into that same
    // model.
    model_ = std::make_unique<TProductShippingModel>(ModelContextOf(*this));
    model_->Load();
    controls_->Load(*model_);
    TrackChanges = true;
}

void TFrameProductShipping::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is written before a load or when nothing changed.
    if (!model_ || !IsModified())
        return;
    controls_->Read(*model_);
    model_->Store();
}
