/*
 * Builds, in dependency order, everything one page worker generates with. It also tears that down
 * in reverse, keeping the connection so it can be closed on the thread that opened it.
 */
#include "publishing/PageWorkerKit.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "generation/WorkerCatalog.h"
#include "publishing/WorkerPageGeneration.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/ObjectCollection.h"

TPageWorkerKit::TPageWorkerKit(TCatalogData& data, TTolvex& root, TSharedServicesLock& lock,
                               const std::string& folder, const std::vector<std::string>& languages,
                               const TPublishPageGenerator::TOptions& options)
    : connection_(data.GetConnectionFactory().OpenSecondConnection())
{
    connection_->SetReadCacheSize(kReadCacheBytes);
    generation_ = std::make_unique<TWorkerPageGeneration>(data, root, lock, folder, languages);
    collection_ = std::make_unique<TObjectCollection>(Generation().ObjectContext());
    collection_->Open(options.CatalogCode, *connection_);
    run_ = std::make_unique<TTemplates::TRun>(Generation().Templates());
    // Made last, as it works over the generation, the collection, the connection and the kept work
    // files set up above.
    generator_ = std::make_unique<TPublishPageGenerator>(Generation(), *collection_, *connection_, kept_, options);
}

TWorkerCatalog& TPageWorkerKit::Generation() const
{
    return generation_->Catalog();
}

TPageWorkerKit::~TPageWorkerKit()
{
    // Release leaves the connection, which its member frees after this body, last of all.
    Release();
}

void TPageWorkerKit::Release() noexcept
{
    // The collection works with the generation's object context.
    generator_.reset();
    collection_.reset();
    run_.reset();
    // The generation goes last, after every object that works with its catalog.
    generation_.reset();
}
