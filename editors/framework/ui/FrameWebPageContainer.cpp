/*
 * Fills the "Web Page" tab. In InitControls it puts a margin-free client widget into itself,
 * builds a TQtEditorPanel on that widget, and opens a nested item editor there for the context's
 * tree item and item type. The editor kind is kNestedEditorKind.
 */
#include "editors/framework/ui/FrameWebPageContainer.h"

#include "editors/framework/ui/QtEditorPanel.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"

#include <QVBoxLayout>

TNestedEditorPanelHolder::~TNestedEditorPanelHolder() = default;

TFrameWebPageContainer::TFrameWebPageContainer(TFrameSite& site)
{
    setObjectName("TFrameWebPageContainer");
    // The container puts itself onto the site's widget as soon as it is built.
    TQtFrameSite::PlaceInto(site, this);
}

TFrameWebPageContainer::~TFrameWebPageContainer() = default;

void TFrameWebPageContainer::InitControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    client_ = new QWidget(this);
    client_->setObjectName("pnlWebPageClient");
    auto* clientLayout = new QVBoxLayout(client_);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client_);
    NestedPanel = std::make_unique<TQtEditorPanel>(*client_);

    TItemEditingContext& context = *GetContext();
    const int page = context.GetTreeItemId();
    // The context's tree item id goes into both id arguments.
    CreateNestedEditor(*NestedPanel)
        .OpenItem(page, page, context.GetItemType(), context.GetParams(), kNestedEditorKind);
}
