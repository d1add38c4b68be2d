#include "publishing/WorkerPageGeneration.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "generation/PageXmlSource.h"
#include "generation/WorkerCatalog.h"
#include "generation/WorkerCatalogSource.h"
#include "publishing/LockedConnection.h"
#include "storage/TolvexObjectContext.h"

// The open catalog's page generation as every worker shares it: each
// question under the lock, the shared connections behind it.
class TWorkerPageGeneration::TSharedUnderLock : public TWorkerCatalogSource {
public:
    TSharedUnderLock(TCatalogData& data, TSharedServicesLock& lock)
        : data_(data), shared_(data.GetPageGeneration()), lock_(lock)
    {
    }

    // What a page writes through the catalog's main connection (a folder's
    // default template, say) is written there as a run on one thread writes
    // it, each statement under the lock.
    TAbstractDBConnection& GetMainConnection() override
    {
        if (!mainConnection_) {
            TSharedServicesGuard guard(lock_);
            mainConnection_ = std::make_unique<TLockedConnection>(shared_.GetMainConnection(), lock_);
        }
        return *mainConnection_;
    }

    // The category database has one connection for the program: the
    // worker's queries on it run under the lock.
    TAbstractDBConnection* GetCategoryConnection() override
    {
        if (!categoryConnectionAsked_) {
            TSharedServicesGuard guard(lock_);
            categoryConnectionAsked_ = true;
            if (TAbstractDBConnection* shared = data_.GetCategoryConnection())
                categoryConnection_ = std::make_unique<TLockedConnection>(*shared, lock_);
        }
        return categoryConnection_.get();
    }

    std::string GetReportDir() const override
    {
        TSharedServicesGuard guard(lock_);
        return shared_.GetReportDir();
    }

    const TTranslation& GetTranslation() const override
    {
        TSharedServicesGuard guard(lock_);
        return shared_.GetTranslation();
    }

    TDesktopLook GetDesktopLook() const override
    {
        TSharedServicesGuard guard(lock_);
        return shared_.GetDesktopLook();
    }

    int GetItemTypeTemplateId(int itemType, int kind) override
    {
        TSharedServicesGuard guard(lock_);
        return shared_.GetItemTypeTemplateId(itemType, kind);
    }

    std::string GetCatalogTypeBodyTemplate() override
    {
        TSharedServicesGuard guard(lock_);
        return shared_.GetCatalogTypeBodyTemplate();
    }

    std::string GetStyleCatalogCode() override
    {
        TSharedServicesGuard guard(lock_);
        return shared_.GetStyleCatalogCode();
    }

    TAbstractDBConnection* GetStyleConnection() override
    {
        TSharedServicesGuard guard(lock_);
        return shared_.GetStyleConnection();
    }

    void ImportStyleItem(int itemId, const std::string& sourceCatalogCode, TAbstractDBConnection& sourceConnection,
                         TAbstractDBConnection& connection) override
    {
        TSharedServicesGuard guard(lock_);
        shared_.ImportStyleItem(itemId, sourceCatalogCode, sourceConnection, connection);
    }

    std::string GetWebCharset(const std::string& langCode) override
    {
        TSharedServicesGuard guard(lock_);
        return shared_.GetWebCharset(langCode);
    }

    // The shared builder's translation, over the worker's answers and
    // object context, with the worker's cache of the run.
    std::unique_ptr<TPageXmlSource> CreatePageXmlSource(TGenerationCatalog& catalog, TTolvexObjectContext& context,
                                                        xmlDoc* document, TLog* log,
                                                        TXmlBuilderRunCache* runCache) override
    {
        return shared_.CreatePageXmlSourceOver(catalog, context, document, log, runCache);
    }

private:
    TCatalogData& data_;
    TCatalogPageGeneration& shared_;
    TSharedServicesLock& lock_;
    // The shared connections, each query on them under the lock; made when first asked for.
    std::unique_ptr<TLockedConnection> mainConnection_;
    std::unique_ptr<TLockedConnection> categoryConnection_;
    bool categoryConnectionAsked_ = false;
};

TWorkerPageGeneration::TWorkerPageGeneration(TCatalogData& data, TTolvex& root, TSharedServicesLock& lock,
                                             std::string workDir, const std::vector<std::string>& languages)
    : names_(data, lock), shared_(std::make_unique<TSharedUnderLock>(data, lock))
{
    TCatalogPageGeneration& pages = data.GetPageGeneration();
    std::map<std::string, std::string> webCharsets;
    for (const std::string& lang : languages)
        webCharsets[lang] = pages.GetWebCharset(lang);
    TTolvexObjectContext& classes = root.ObjectContext();
    catalog_ = std::make_unique<TWorkerCatalog>(TWorkerCatalog::TParts{
        *shared_, root.Catalog(), classes, classes.GetOpenCatalog(), &data.GetQueries(), names_, std::move(workDir),
        pages.GetCatalogCode(), pages.GetDefaultLangCode(), std::move(webCharsets)});
}

TWorkerPageGeneration::~TWorkerPageGeneration() = default;
