/*
 * Shows a product's essentials on TProductFrameBase: a retail price row in the base form and a
 * TProductImagesPanel below it. The price loads, stores and validates through
 * TRetailPriceControls. The pictures panel loads from the same model context, but StoreRows does
 * not store it. A picture change only marks the frame modified.
 */
#include "editors/business/products/FrameSimplifiedProductProperties.h"

#include "editors/business/products/RetailPriceControls.h"
#include "editors/business/products/images/ProductImagesPanel.h"
#include "editors/framework/ModelContext.h"

#include <QFormLayout>
#include <QVBoxLayout>

TFrameSimplifiedProductProperties::TFrameSimplifiedProductProperties(TFrameSite& site)
    : TProductFrameBase(site, "TFrameSimplifiedProductProperties", true)
{
}

void TFrameSimplifiedProductProperties::AddRows(QFormLayout& form)
{
    price_ = new TRetailPriceControls(*this, false);
    price_->Changed = [this] { Changed(); };
    price_->AddRows(form);
}

void TFrameSimplifiedProductProperties::AddBelow(QWidget& frame)
{
    // The main picture and its thumbnail, as the product's pictures tab shows them.
    pictures_ = new TProductImagesPanel(*GetContext(), false, &frame);
    // Picture changes mark the frame modified directly, not through Changed.
    pictures_->Changed = [this] { SetModified(); };
    // With stretch factor 1, the panel takes the remaining height; the cast assumes the frame's
    // layout is a QVBoxLayout.
    static_cast<QVBoxLayout*>(frame.layout())->addWidget(pictures_, 1);
}

void TFrameSimplifiedProductProperties::LoadRows()
{
    price_->Load(ModelContext());
    pictures_->Load(ModelContext());
}

void TFrameSimplifiedProductProperties::StoreRows()
{
    // Only the price is stored here; the pictures panel is not stored by this method.
    price_->Store();
}

std::string TFrameSimplifiedProductProperties::ValidateRows(QWidget*& invalid)
{
    return price_->Validate(invalid);
}
