/*
 * Builds the two variants by filling the three callables. Direct captures the context's catalog
 * and connection by pointer and its catalog code by copy, so the catalog and connection must
 * outlive the result. Deferred captures the editing context by pointer and routes reads, property
 * sets and keyed writes through it.
 */
#include "editors/site/SiteDatabaseWrites.h"

#include "catalog/Catalog.h"
#include "editors/framework/TolvexControlClass.h"
#include "editors/framework/ModelContext.h"

TSiteDatabaseWrites TSiteDatabaseWrites::Direct(const TModelContext& context)
{
    TCatalog* catalog = &context.Catalog;
    TAbstractDBConnection* connection = &context.Connection;
    const std::string code = context.CatalogCode;
    TSiteDatabaseWrites writes;
    writes.get_ = [connection, code](int id) { return TCatalog::GetCatalogProperty(id, *connection, code); };
    writes.set_ = [catalog, connection, code](int id, const std::string& value) {
        catalog->SetCatalogProperty(id, value, *connection, code);
    };
    // The key is ignored here, so a keyed write runs at once on the connection, like any other.
    writes.write_ = [connection](const std::string&, TWrite write) { write(*connection); };
    return writes;
}

TSiteDatabaseWrites TSiteDatabaseWrites::Deferred(TTolvexControlClass& context)
{
    TTolvexControlClass* owner = &context;
    TSiteDatabaseWrites writes;
    writes.get_ = [owner](int id) { return owner->GetCatalogOption(id); };
    writes.set_ = [owner](int id, const std::string& value) { owner->SetCatalogOption(id, value); };
    writes.write_ = [owner](const std::string& key, TWrite write) { owner->DeferUntilSave(key, std::move(write)); };
    return writes;
}
