/*
 * Both Defer overloads gather a catalog, a reading connection, the catalog code and a write
 * channel and pass them to DeferFollowingNames. That function reads the published names now and
 * registers a save-time step that rereads them and calls FollowRename. The editing-context
 * overload takes the write channel through TItemWrites::Through; the model overload uses the one
 * it is given.
 */
#include "editors/media/images/ImageFileNamesFollower.h"

#include "catalog/Catalog.h"
#include "catalog/media/MediaReferences.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/ModelContext.h"
#include "editors/framework/ItemEditingContext.h"
#include "catalog/Tolvex.h"
#include "editors/framework/EditingServices.h"

namespace {

void DeferFollowingNames(TCatalog& catalog, TAbstractDBConnection& reader, const std::string& code,
                         const TItemWrites& writes, int itemId)
{
    // Ids of 0 or below defer nothing.
    if (itemId <= 0)
        return;
    // Nothing is written before the save: the stored names are the old ones.
    const TMediaReferences::TImageNames before = TMediaReferences::PublishedNames(catalog, reader, code, itemId);
    // The key carries the item id, so each item's deferral is registered under its own key.
    writes.AtSave("ImageFileNames:" + std::to_string(itemId),
                  [&catalog, code, itemId, before](TAbstractDBConnection& connection) {
                      // The new names are read on the save's connection, the one the save's writes
                      // go through.
                      TMediaReferences::FollowRename(connection, code, before,
                                                     TMediaReferences::PublishedNames(catalog, connection, code,
                                                                                      itemId));
                  });
}

}  // namespace

void TImageFileNamesFollower::Defer(TItemEditingContext& context, int itemId)
{
    DeferFollowingNames(context.Services().Root.Catalog(), context.GetConnection(), context.GetCatalogCode(),
                        TItemWrites::Through(context), itemId);
}

void TImageFileNamesFollower::Defer(const TModelContext& context, const TItemWrites& writes, int itemId)
{
    DeferFollowingNames(context.Catalog, context.Connection, context.CatalogCode, writes, itemId);
}
