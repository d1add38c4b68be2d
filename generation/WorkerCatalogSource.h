#pragma once
// How a page made on a worker thread (TWorkerCatalog) reaches what it
// shares with the thread that owns the open catalog: the catalog's main
// and category connections, the folders, texts and look of the program,
// the catalog definition's template folders, the style catalog, the web
// character sets the worker was not given, and the page XML builder. Each
// user of TWorkerCatalog supplies one: a preview worker answers from copies
// taken on the window's thread and refuses the rest; a publishing worker
// asks the shared page generation under the publisher's lock.
#include "generation/TransformerCatalog.h"

#include <memory>
#include <string>

class TAbstractDBConnection;
class TGenerationCatalog;
class TTolvexObjectContext;
class TXmlBuilderRunCache;

class TWorkerCatalogSource {
public:
    virtual ~TWorkerCatalogSource() = default;

    // ---- the open catalog's connections --------------------------------------------------
    virtual TAbstractDBConnection& GetMainConnection() = 0;
    // Null when there is no category database.
    virtual TAbstractDBConnection* GetCategoryConnection() = 0;

    // ---- folders, texts and the look -------------------------------------------------------
    virtual std::string GetReportDir() const = 0;
    virtual const TTranslation& GetTranslation() const = 0;
    virtual TDesktopLook GetDesktopLook() const = 0;

    // ---- catalog definition and style catalog ----------------------------------------------
    virtual int GetItemTypeTemplateId(int itemType, int kind) = 0;
    virtual std::string GetCatalogTypeBodyTemplate() = 0;
    virtual std::string GetStyleCatalogCode() = 0;
    virtual TAbstractDBConnection* GetStyleConnection() = 0;
    virtual void ImportStyleItem(int itemId, const std::string& sourceCatalogCode,
                                 TAbstractDBConnection& sourceConnection, TAbstractDBConnection& connection) = 0;

    // ---- reference data ------------------------------------------------------------------------
    // The web character set of a language the worker was not given.
    virtual std::string GetWebCharset(const std::string& langCode) = 0;

    // ---- page XML builder ------------------------------------------------------------------------
    // A builder over the worker's answers (Catalog) and object context,
    // appending to Document; RunCache is the worker's templates' cache of
    // the run, which the source may use or leave.
    virtual std::unique_ptr<TPageXmlSource> CreatePageXmlSource(TGenerationCatalog& catalog,
                                                                TTolvexObjectContext& context, xmlDoc* document,
                                                                TLog* log, TXmlBuilderRunCache* runCache) = 0;
};
