#include "editors/media/images/ImageFileNamesFollower.h"

#include "catalog/Catalog.h"
#include "catalog/media/MediaReferences.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/TolvexControlClass.h"
#include "catalog/Tolvex.h"
#include "editors/framework/EditingServices.h"

void TImageFileNamesFollower::Defer(TTolvexControlClass& context, int itemId)
{
    if (itemId <= 0)
        return;
    TCatalog& catalog = context.Services().Root.Catalog();
    const std::string code = context.GetCatalogCode();
    // Nothing is written before the save: the stored names are the old ones.
    const TMediaReferences::TImageNames before =
        TMediaReferences::PublishedNames(catalog, context.GetConnection(), code, itemId);
    TItemWrites::Through(context).AtSave("ImageFileNames:" + std::to_string(itemId),
                           [&catalog, code, itemId, before](TAbstractDBConnection& connection) {
                               TMediaReferences::FollowRename(
                                   connection, code, before,
                                   TMediaReferences::PublishedNames(catalog, connection, code, itemId));
                           });
}
