#pragma once
// What one page worker generates with, on a thread of the publisher
// (TPublishWorkers) or in a worker process (tools/tolvex-pageworker): its
// own connection with a larger page cache, its view of the catalog with its
// own object context and templates (TWorkerCatalog, made by TWorkerPageGeneration) in its own work
// folder, its object collection, the templates' run, its kept work files
// and the page generator over them.
#include "generation/Templates.h"
#include "generation/TransformerWorkFiles.h"
#include "publishing/PublishPageGenerator.h"
#include "publishing/SharedServicesLock.h"

#include <memory>
#include <string>
#include <vector>

class TAbstractDBConnection;
class TCatalogData;
class TObjectCollection;
class TTolvex;
class TWorkerCatalog;
class TWorkerPageGeneration;

class TPageWorkerKit {
public:
    // How much of the catalog the worker's connection may keep in memory: a
    // worker reads the pages' rows all over the catalog, and with SQLite's
    // own 2 MB it read a few database pages from the file for every page.
    static constexpr std::size_t kReadCacheBytes = 16u << 20;

    // Lock is the publisher's lock of the catalog's shared services (the
    // worker's own in a worker process); Folder an empty folder of the worker's.
    TPageWorkerKit(TCatalogData& data, TTolvex& root, TSharedServicesLock& lock, const std::string& folder,
                   const std::vector<std::string>& languages, const TPublishPageGenerator::TOptions& options);
    ~TPageWorkerKit();
    TPageWorkerKit(const TPageWorkerKit&) = delete;
    TPageWorkerKit& operator=(const TPageWorkerKit&) = delete;

    TAbstractDBConnection& Connection() const { return *connection_; }
    TWorkerCatalog& Generation() const;
    TTransformerWorkFiles& Kept() { return kept_; }
    TPublishPageGenerator& Generator() const { return *generator_; }
    // Frees all but the connection (whose factory must see it closed on the
    // thread that opened it).
    void Release() noexcept;

private:
    std::unique_ptr<TAbstractDBConnection> connection_;
    std::unique_ptr<TWorkerPageGeneration> generation_;
    std::unique_ptr<TObjectCollection> collection_;
    std::unique_ptr<TTemplates::TRun> run_;
    TTransformerWorkFiles kept_;
    std::unique_ptr<TPublishPageGenerator> generator_;
};
