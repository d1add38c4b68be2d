/*
 * Holds a nested item editor inside a margin-free client widget. InitControls builds the panel
 * first, then creates the nested editor in it. It then opens the frame's own tree item, with its
 * item type and params, under the editor kind given at construction.
 */
#include "editors/business/products/ProductContainerFrames.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/ui/QtEditorPanel.h"
#include "editors/framework/ui/QtFrameSite.h"

#include <QVBoxLayout>

TProductContainerFrame::TProductContainerFrame(TFrameSite& site, const char* objectName, int editorKind)
    : editorKind_(editorKind)
{
    setObjectName(objectName);
    TQtFrameSite::PlaceInto(site, this);
}

TProductContainerFrame::~TProductContainerFrame() = default;

void TProductContainerFrame::InitControls()
{
    auto* layout = new QVBoxLayout(this);
    // With no margins, the nested editor fills the frame edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(this);
    client->setObjectName("pnlProductClient");
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);
    // The panel must exist before CreateNestedEditor, which builds the editor into it.
    NestedPanel = std::make_unique<TQtEditorPanel>(*client);

    TItemEditingContext& context = *GetContext();
    const int item = context.GetTreeItemId();
    nested_ = &CreateNestedEditor(*NestedPanel);
    // The same tree item is opened with editorKind_, which the subclasses set to 1 or 3.
    nested_->OpenItem(item, item, context.GetItemType(), context.GetParams(), editorKind_);
}
