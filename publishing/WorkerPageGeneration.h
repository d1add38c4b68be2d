#pragma once
// The page generation of one publishing worker thread: the worker's view of
// the catalog (TWorkerCatalog) over the open catalog's own page generation,
// which it shares with the other workers and the publisher:
//
// - the catalog's main connection and the category database's connection
//   wrapped so that each query and unit of work on them runs under the
//   lock (TLockedConnection);
// - the catalog's names of items and item types asked once each, under
//   the lock (TWorkerNameLookup);
// - the web character sets of the run's languages, read when it is made;
// - what the shared catalog answers from its definition, settings and
//   style catalog, asked under a lock shared by the workers and the
//   publisher.
//
// What the catalog answers with queries through the worker's own
// connection is asked without the lock. Made on the publisher's thread,
// then used by one worker.
#include "publishing/SharedServicesLock.h"
#include "publishing/WorkerNameLookup.h"

#include <memory>
#include <string>
#include <vector>

class TCatalogData;
class TTolvex;
class TWorkerCatalog;

class TWorkerPageGeneration {
public:
    // Data: the open catalog, Root: the program's root; WorkDir must exist;
    // Languages are the run's languages. Nothing owned.
    TWorkerPageGeneration(TCatalogData& data, TTolvex& root, TSharedServicesLock& lock, std::string workDir,
                          const std::vector<std::string>& languages);
    ~TWorkerPageGeneration();
    TWorkerPageGeneration(const TWorkerPageGeneration&) = delete;
    TWorkerPageGeneration& operator=(const TWorkerPageGeneration&) = delete;

    // What the worker's page generator asks.
    TWorkerCatalog& Catalog() { return *catalog_; }

private:
    class TSharedUnderLock;

    TWorkerNameLookup names_;
    std::unique_ptr<TSharedUnderLock> shared_;
    std::unique_ptr<TWorkerCatalog> catalog_;
};
