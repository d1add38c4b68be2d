/*
 * Builds an empty client panel and, when the catalog definition gives a positive editor type for
 * the editor name the frame runs under, opens a nested item editor on that panel. The nested
 * editor gets the same item, item type and parameter list as the outer one. Without a UI editor
 * the name is empty and the lookup is made with it.
 */
#include "editors/media/definitions/FrameEditorContainer.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "editors/framework/ui/QtEditorPanel.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/TolvexUIEditor.h"
#include "storage/MemberValueText.h"

#include <QVBoxLayout>

TFrameEditorContainer::TFrameEditorContainer(TFrameSite& site)
{
    setObjectName("TFrameEditorContainer");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameEditorContainer::~TFrameEditorContainer() = default;

void TFrameEditorContainer::InitControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(this);
    client->setObjectName("pnlEditorContainer");
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(client);

    const std::string editorName = GetUIEditor() ? GetUIEditor()->GetName() : std::string();
    editorType_ = TMemberValueText::ReadInteger(
        RootObject->Catalog().GetDefinition().GetFilterValue(editorName, "EditorType"));
    // No editor type, or one that is not positive: the panel stays empty and no nested editor is
    // made.
    if (editorType_ <= 0)
        return;
    NestedPanel = std::make_unique<TQtEditorPanel>(*client);
    TItemEditingContext& context = *GetContext();
    const int item = context.GetTreeItemId();
    // The tree item id is passed as both item ids that OpenItem takes.
    CreateNestedEditor(*NestedPanel).OpenItem(item, item, context.GetItemType(), context.GetParams(), editorType_);
}
