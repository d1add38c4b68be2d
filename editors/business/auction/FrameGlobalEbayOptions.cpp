/*
 * Hosts the catalog-defaults option box as a frame tab: LoadFromObjects shows the catalog
 * properties, user changes mark the frame modified, Save refuses while Problems reports anything,
 * and StoreToObjects writes the options back only when modified.
 */
#include "editors/business/auction/FrameGlobalEbayOptions.h"

#include "editors/business/auction/AuctionOptionsBox.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/FrameContext.h"

#include <QVBoxLayout>

TFrameGlobalEbayOptions::TFrameGlobalEbayOptions(TFrameSite& site)
{
    setObjectName("TFrameGlobalEbayOptions");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameGlobalEbayOptions::InitControls()
{
    auto* layout = new QVBoxLayout(this);
    options_ = new TAuctionOptionsBox(this, TAuctionOptionsBox::TKind::CatalogDefaults);
    layout->addWidget(options_);
    layout->addStretch();
    // Changes arriving while TrackChanges is false, during loading, do not mark the frame
    // modified.
    connect(options_, &TAuctionOptionsBox::Changed, this, [this] {
        if (TrackChanges)
            SetModified();
    });
}

void TFrameGlobalEbayOptions::LoadFromObjects(bool)
{
    TrackChanges = false;
    options_->Show(TAuctionOptions::Read(TItemWrites::Through(*GetContext())));
    TrackChanges = true;
}

void TFrameGlobalEbayOptions::StoreToObjects(bool)
{
    if (IsModified())
        options_->Read().Write(TItemWrites::Through(*GetContext()));
}

bool TFrameGlobalEbayOptions::Save()
{
    if (IsModified()) {
        std::string message;
        for (const std::string& problem : options_->Read().Problems())
            message += (message.empty() ? "" : "\n") + GetContext()->Translate(problem);
        if (!message.empty()) {
            ShowFrameError(message);
            return false;
        }
    }
    return TTolvexFrameEditor::Save();
}
