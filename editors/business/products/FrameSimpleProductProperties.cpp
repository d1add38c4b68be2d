/*
 * The simple mode's "Product Info" frame, built on TProductFrameBase. It puts a keywords row in
 * the base form. Below it come "Size and Weight" and "Price" boxes side by side, then a label
 * saying where the advanced tabs are. Keywords and sizes share one TProductSpecsModel, while the
 * price controls load from the model context and store themselves. AddBelow lays out specs_ and
 * price_, which AddRows creates, so AddRows must run first.
 */
#include "editors/business/products/FrameSimpleProductProperties.h"

#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/products/ProductSpecsControls.h"
#include "editors/business/products/ProductSpecsModel.h"
#include "editors/business/products/RetailPriceControls.h"
#include "editors/framework/ModelContext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

TFrameSimpleProductProperties::TFrameSimpleProductProperties(TFrameSite& site)
    : TProductFrameBase(site, "TFrameSimpleProductProperties", true)
{
}

TFrameSimpleProductProperties::~TFrameSimpleProductProperties() = default;

void TFrameSimpleProductProperties::AddRows(QFormLayout& form)
{
    // In partner catalogs the spec controls are built with numeric set to true.
    const bool numeric = CatalogType() == kPartnerCatalogType;
    keywords_ = new TProductSpecsControls(*this, {"Keywords"}, numeric);
    specs_ = new TProductSpecsControls(
        *this, {"Width", "Length", "Height", "Diameter", "DimensionsUnit", "Weight", "WeightUnit"}, numeric);
    price_ = new TRetailPriceControls(*this, true);
    // Every group reports through the base frame's Changed.
    for (TProductSpecsControls* controls : {keywords_, specs_})
        controls->Changed = [this] { Changed(); };
    price_->Changed = [this] { Changed(); };
    // Only the keywords go into the main form; sizes and price wait for AddBelow.
    keywords_->AddRows(form);
}

void TFrameSimpleProductProperties::AddBelow(QWidget& frame)
{
    // Sizes and weight beside the price, each in a box of its own.
    auto* sizes = new QGroupBox(tr("Size and Weight"), &frame);
    auto* sizesForm = new QFormLayout(sizes);
    specs_->AddRows(*sizesForm);
    auto* price = new QGroupBox(tr("Price"), &frame);
    auto* priceForm = new QFormLayout(price);
    price_->AddRows(*priceForm);
    auto* row = new QHBoxLayout;
    row->addWidget(sizes, 1);
    row->addWidget(price, 1);
    // Both boxes are aligned to the top, so the shorter one is not stretched to the height of the
    // taller one.
    row->setAlignment(price, Qt::AlignTop);
    row->setAlignment(sizes, Qt::AlignTop);
    // The cast assumes the frame's layout is a box layout.
    auto* below = static_cast<QBoxLayout*>(frame.layout());
    below->addLayout(row);
    // Where the rest of a product is: a user who looks for options and
    // their prices finds them named here, with the way to reach them.
    auto* advanced = new QLabel(
        tr("A product's options (such as sizes or colours) with a price for each, its prices in every price "
           "schedule and its custom fields are on tabs of the advanced version. To show them, tick \"Advanced "
           "Version\" in Edit \u203a Program Settings and start the program again."),
        &frame);
    advanced->setObjectName("lblAdvancedTabs");
    advanced->setWordWrap(true);
    below->addWidget(advanced);
}

void TFrameSimpleProductProperties::LoadRows()
{
    // A fresh model is made on each load, and the keywords and the sizes both load from it.
    specsModel_ = std::make_unique<TProductSpecsModel>(ModelContext());
    specsModel_->Load();
    keywords_->Load(*specsModel_);
    specs_->Load(*specsModel_);
    price_->Load(ModelContext());
}

void TFrameSimpleProductProperties::StoreRows()
{
    keywords_->Read(*specsModel_);
    specs_->Read(*specsModel_);
    specsModel_->Validate();  // an accepted measure is stored as its round-trip text
    specsModel_->Store();
    // The price is stored on its own, after the specs.
    price_->Store();
}

std::string TFrameSimpleProductProperties::ValidateRows(QWidget*& invalid)
{
    // Only the sizes are read before validating, so the check sees the measures as typed.
    specs_->Read(*specsModel_);
    std::string member;
    if (std::string error = specsModel_->Validate(&member); !error.empty()) {
        // The first failing measure names its box, and its error is returned before the price is
        // checked at all.
        invalid = specs_->ControlOf(member);
        return error;
    }
    // Once the measures pass, the price validation sets the invalid control and gives the result
    // itself.
    return price_->Validate(invalid);
}
