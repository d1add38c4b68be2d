/*
 * Hosts the product images panel as an editor frame. The panel shows its main picture fitted to
 * the box, and each change it reports marks the frame modified.
 */
#include "editors/business/products/images/FrameProductImages.h"

#include "editors/business/products/images/ProductImagesPanel.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"

#include <QVBoxLayout>

TFrameProductImages::TFrameProductImages(TFrameSite& site)
{
    setObjectName("TFrameProductImages");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameProductImages::InitControls()
{
    pnlImages_ = new TProductImagesPanel(*GetContext(), true, this);
    pnlImages_->Changed = [this] { SetModified(); };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlImages_);
}

void TFrameProductImages::LoadFromObjects(bool /*languageSwitch*/)
{
    // Each load gives the panel a fresh model for the frame's current item and language.
    pnlImages_->Load(ModelContextOf(*this));
}
