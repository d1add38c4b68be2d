/*
 * Commits the edited template as its parent folder's default through CommitItems for that folder,
 * then queues a refresh of the templates tree at the folder.
 */
#include "editors/media/templates/properties/MakeDefaultTemplate.h"

#include "catalog/CatalogData.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemWrites.h"

void MakeDefaultTemplate(TItemEditingContext& context)
{
    TCatalogData& data = *context.Data();
    const int templateId = context.GetTreeItemId();
    const int folder = data.GetParentItemId(templateId, context.GetCatalogCode(), context.GetConnection());
    // A template without a parent folder is left unchanged.
    if (folder == 0)
        return;
    TItemWrites::Through(context).CommitItems({folder}, [&data, templateId](TAbstractDBConnection& connection) {
        data.MakeDefaultTemplate(templateId, connection);
        return std::vector<int>{};
    });
    context.QueueAction("Action=Refresh&Name=TermplatesTree&ItemId=" + std::to_string(folder), false);
}
