/*
 * Builds the two kinds of TItemWrites as sets of closures. Direct binds each operation to the
 * model's catalog and connection, so every write runs at once. Through hands each operation to the
 * editing context, which defers it, commits it now with an undo, or refreshes the trees after the
 * save. CreateNamedItem and DeleteAtSave are built on these closures, so they act the way of
 * whichever kind built the object. Direct leaves refreshAfterSave_ empty, and RefreshAfterSave
 * checks for that before calling it.
 */
#include "editors/framework/ItemWrites.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ModelContext.h"
#include "storage/AbstractDBConnection.h"
#include "storage/ItemRowsSnapshot.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <memory>

TItemWrites TItemWrites::Direct(const TModelContext& context)
{
    TCatalog* catalog = &context.Catalog;
    TAbstractDBConnection* connection = &context.Connection;
    // The catalog and connection are captured as pointers, so the context's objects must outlive
    // the returned writes; the code is copied by value.
    const std::string code = context.CatalogCode;
    TItemWrites writes;
    writes.getOption_ = [connection, code](int id) { return TCatalog::GetCatalogProperty(id, *connection, code); };
    writes.setOption_ = [catalog, connection, code](int id, const std::string& value) {
        catalog->SetCatalogProperty(id, value, *connection, code);
    };
    // The key is ignored and the write runs at once, so repeated writes under one key all run.
    writes.atSave_ = [connection](const std::string&, TWrite write) { write(*connection); };
    // The undo is discarded and never run.
    writes.commitNow_ = [connection](const TWrite& write, TWrite) { write(*connection); };
    writes.commitItems_ = [connection](const std::vector<int>&, const TItemWrite& write) { return write(*connection); };
    return writes;
}

TItemWrites TItemWrites::Through(TItemEditingContext& context)
{
    // Only a pointer to the context is captured; the context must outlive the returned writes.
    TItemEditingContext* owner = &context;
    TItemWrites writes;
    writes.getOption_ = [owner](int id) { return owner->GetCatalogOption(id); };
    writes.setOption_ = [owner](int id, const std::string& value) { owner->SetCatalogOption(id, value); };
    writes.atSave_ = [owner](const std::string& key, TWrite write) { owner->DeferUntilSave(key, std::move(write)); };
    writes.refreshAfterSave_ = [owner](int itemId) { owner->RefreshAfterSave(itemId); };
    writes.commitNow_ = [owner](const TWrite& write, TWrite undo) {
        owner->CommitNow(write);
        owner->AddUndoAction(std::move(undo));
    };
    writes.commitItems_ = [owner](const std::vector<int>& changedItems, const TItemWrite& write) {
        const std::string code = owner->GetCatalogCode();
        // The rows of the changed items are taken before the write runs, and shared so the undo
        // closure can keep them.
        auto before = std::make_shared<TItemRowsSnapshot>(
            TItemRowsSnapshot::Take(owner->GetConnection(), code, changedItems));
        std::vector<int> created;
        // The write fills created through a reference, so it is read only after CommitNow returns.
        owner->CommitNow([&](TAbstractDBConnection& connection) { created = write(connection); });
        TCatalog& catalog = owner->Services().Root.Catalog();
        owner->AddUndoAction([&catalog, code, created, before](TAbstractDBConnection& connection) {
            // Newest first: a copy goes before the image it was made for.
            for (auto item = created.rbegin(); item != created.rend(); ++item)
                catalog.DeleteItem(*item, code, connection, false, false, TDeleteChildren::Cascade);
            before->Restore(connection);
        });
        return created;
    };
    return writes;
}

int TItemWrites::CreateNamedItem(const TModelContext& context, int itemType, int parentId,
                                 const std::vector<std::string>& languages, const std::string& name,
                                 const std::function<void(TAbstractDBConnection&, int itemId)>& alsoWrite) const
{
    TCatalog* catalog = &context.Catalog;
    const std::string code = context.CatalogCode;
    // The id is known once the write ran; the undo reads it then.
    auto created = std::make_shared<int>(0);
    // Goes through this object's own CommitNow: with Through the item is committed now with the
    // deletion as its undo; with Direct the undo is dropped.
    CommitNow(
        [&, created](TAbstractDBConnection& connection) {
            *created = catalog->CreateItem(itemType, parentId, 0, code, connection, 0);
            std::unique_ptr<TTolvexObject> names =
                catalog->GetObjectFactory().CreateObjectTyped(*created, kNamesClassId, 0, connection, code);
            // With no languages the names object still gets saved, only without any ItemName.
            for (const std::string& lang : languages)
                names->SetLangString("ItemName", lang, name, 0);
            names->Save();
            if (alsoWrite)
                alsoWrite(connection, *created);
        },
        [catalog, code, created](TAbstractDBConnection& connection) {
            catalog->DeleteItem(*created, code, connection, false, false, TDeleteChildren::Cascade);
        });
    // Reads the id the write stored; the shared int starts at 0.
    return *created;
}

void TItemWrites::DeleteAtSave(const TModelContext& context, const std::string& key, int itemId,
                               const std::string& refused) const
{
    TCatalog* catalog = &context.Catalog;
    const std::string code = context.CatalogCode;
    AtSave(key, [catalog, code, itemId, refused](TAbstractDBConnection& connection) {
        // Refuse, unlike the Cascade of the undo paths, does not remove children; a false result
        // throws Refused, so the save's unit fails.
        if (!catalog->DeleteItem(itemId, code, connection, true, true, TDeleteChildren::Refuse))
            throw ETolvexException(refused);
    });
    // With Through the trees read the item again only once that save succeeds; with Direct this
    // does nothing.
    RefreshAfterSave(itemId);
}
