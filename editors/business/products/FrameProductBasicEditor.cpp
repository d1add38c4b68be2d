/*
 * The advanced mode's "Product Info" frame, built on TProductFrameBase. Below the base frame it
 * adds a "Shipping" group of TProductShippingControls, except for the partner catalog type. The
 * group loads and stores through its own TProductShippingModel alongside the base rows. For
 * partner catalogs shipping_ stays null, and each hook returns early on that.
 */
#include "editors/business/products/FrameProductBasicEditor.h"

#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/products/ProductShippingControls.h"
#include "editors/business/products/ProductShippingModel.h"
#include "editors/framework/ModelContext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLayout>

TFrameProductBasicEditor::TFrameProductBasicEditor(TFrameSite& site)
    : TProductFrameBase(site, "TFrameProductBasicEditor", false)
{
    KeepsHistory = true;
}

TFrameProductBasicEditor::~TFrameProductBasicEditor() = default;

void TFrameProductBasicEditor::AddBelow(QWidget& frame)
{
    if (CatalogType() == kPartnerCatalogType)
        return;
    shipping_ = new TProductShippingControls(*this, false);
    // Edits in the shipping group go through the base frame's Changed, just like its own rows.
    shipping_->Changed = [this] { Changed(); };
    auto* box = new QGroupBox(tr("Shipping"), &frame);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    shipping_->AddRows(*form);
    frame.layout()->addWidget(box);
}

void TFrameProductBasicEditor::LoadRows()
{
    if (!shipping_)
        return;
    // A fresh shipping model is made on every load of the rows.
    shippingModel_ = std::make_unique<TProductShippingModel>(ModelContext());
    shippingModel_->Load();
    shipping_->Load(*shippingModel_);
}

void TFrameProductBasicEditor::StoreRows()
{
    if (!shipping_)
        return;
    // shippingModel_ is created only in LoadRows, so storing relies on the rows having been loaded
    // first.
    shipping_->Read(*shippingModel_);
    shippingModel_->Store();
}
