#pragma once
// What a page generated on a worker thread asks of the open catalog (the
// page generator's TTransformerCatalog and the page XML builder's
// TGenerationCatalog), answered by the worker itself where it can be, and
// through its source (TWorkerCatalogSource) for what it shares:
//
// - its own templates service, writing the XSL files of its transformations
//   into the worker's own work folder, with its own compiled style sheets;
// - its own "mastertemplate" and "bodytemplate" (the templates of the page
//   it is generating), and the rules of symbolic ids applied by itself,
//   only the catalog's names asked of the lookup it is given;
// - its own object context (the classes of the program's one, only looked
//   up; its own pending instance ids; item names resolved as above) and its
//   own object factory over it;
// - a user interface that shows nothing (a worker never asks or waits);
// - the reads of the Items table, through the connection the caller
//   passes (the worker's own), with the catalog object's lookups and the
//   catalog's queries;
// - the web character sets it was given.
//
// Made for one worker, used by that worker alone.
#include "generation/GenerationCatalog.h"
#include "generation/TransformerCatalog.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TAbstractCatalog;
class TCatalog;
class TCatalogDefinitionLookup;
class TCatalogQueries;
class TQuietGui;
class TTolvexObjectContext;
class TTolvexObjectFactory;
class TWorkerCatalogSource;

class TWorkerCatalog final : public TTransformerCatalog, public TGenerationCatalog {
public:
    // Nothing owned but what is said; every reference must outlive the worker's catalog.
    struct TParts {
        TWorkerCatalogSource& Source;
        // The catalog object: its item lookups read through the caller's connection.
        TCatalog& Catalog;
        // The program's class definitions, read before and only looked up here.
        TTolvexObjectContext& Classes;
        // The open catalog as the worker's objects see it.
        TAbstractCatalog* OpenCatalog;
        // The catalog's queries; null: the worker's own, over OpenCatalog and its object context.
        TCatalogQueries* Queries;
        // The global names of items and item types and the home page.
        TCatalogDefinitionLookup& Names;
        // The worker's own folder for the work files of its transformations.
        std::string WorkDir;
        // The open catalog's code and default language, and the web character sets given.
        std::string CatalogCode;
        std::string DefaultLangCode;
        std::map<std::string, std::string> WebCharsets;
    };
    explicit TWorkerCatalog(TParts parts);
    ~TWorkerCatalog() override;
    TWorkerCatalog(const TWorkerCatalog&) = delete;
    TWorkerCatalog& operator=(const TWorkerCatalog&) = delete;

    // For a worker kept from one page to the next: the catalog's code,
    // default language and web character sets of the next page; the
    // templates of the last page are forgotten and the list of templates is
    // read again when asked for (a template may have been added or removed).
    void Refresh(std::string catalogCode, std::string defaultLangCode,
                 std::map<std::string, std::string> webCharsets);

    TTemplates& Templates() { return *templates_; }
    // The worker's object context, for its object collection.
    TTolvexObjectContext& ObjectContext() { return *context_; }

    // ---- TTransformerCatalog ---------------------------------------------------------
    std::string GetCatalogCode() const override { return catalogCode_; }
    std::string GetDefaultLangCode() const override { return defaultLangCode_; }
    TAbstractDBConnection& GetMainConnection() override;
    TAbstractObjectFactory& GetObjectFactory() override;
    TTemplates& GetTemplates() override { return *templates_; }
    std::string GetPreviewDir() const override { return workDir_; }
    std::string GetReportDir() const override;
    const TTranslation& GetTranslation() const override;
    TCommonGui& GetGui() override;
    TDesktopLook GetDesktopLook() const override;
    int GetLinkedItemId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection) override;
    std::string GetAltFileName(int itemId, TAbstractDBConnection& connection,
                               const std::string& catalogCode) override;
    int GetItemType(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection) override;
    int GetItemTypeTemplateId(int itemType, int kind) override;
    void SetCurrentTemplateIds(int masterTemplateId, int bodyTemplateId) override;
    std::string GetCatalogTypeBodyTemplate() override;
    std::string GetStyleCatalogCode() override;
    TAbstractDBConnection* GetStyleConnection() override;
    void ImportStyleItem(int itemId, const std::string& sourceCatalogCode, TAbstractDBConnection& sourceConnection,
                         TAbstractDBConnection& connection) override;
    std::string GetWebCharset(const std::string& langCode) override;
    std::string GetImageFileName(int imageItemId, TAbstractDBConnection& connection,
                                 const std::string& catalogCode) override;
    std::unique_ptr<TPageXmlSource> CreatePageXmlSource(xmlDoc* document, TLog* log) override;

    // ---- TGenerationCatalog (and both) ------------------------------------------------------
    int ResolveItemId(const std::string& text, int currentId, int currentTreeId) override;
    int ResolveItemType(const std::string& text, int currentType) override;
    int GetParentItemId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection) override;
    int FindVisibleLinkCopy(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection) override;
    TItemDescription GetItemDescription(int itemId, const std::string& catalogCode,
                                        TAbstractDBConnection& connection) override;
    int GetNextSiblingId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                         bool sameTypeOnly) override;
    int GetPreviousSiblingId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                             bool sameTypeOnly) override;
    std::vector<int> GetItemPath(int itemId, const std::vector<int>& itemTypes, const std::string& catalogCode,
                                 TAbstractDBConnection& connection) override;
    int CountItemsOfType(int parentId, int itemType, const std::string& catalogCode,
                         TAbstractDBConnection& connection) override;
    TAbstractDBConnection* GetCategoryConnection() override;

private:
    // An empty code stands for the open catalog.
    std::string CodeOrOpen(const std::string& catalogCode) const;

    TWorkerCatalogSource& source_;
    TCatalog& catalog_;
    TCatalogDefinitionLookup& names_;
    std::string workDir_;
    std::string catalogCode_;
    std::string defaultLangCode_;
    std::map<std::string, std::string> webCharsets_;
    int masterTemplateId_ = 0;
    int bodyTemplateId_ = 0;

    // Freed in the reverse order: the templates and the queries use the
    // context, the factory makes objects of it.
    std::unique_ptr<TQuietGui> gui_;
    std::unique_ptr<TTolvexObjectContext> context_;
    std::unique_ptr<TTolvexObjectFactory> factory_;
    std::unique_ptr<TCatalogQueries> ownQueries_;
    TCatalogQueries* queries_ = nullptr;
    std::unique_ptr<TTemplates> templates_;
};
