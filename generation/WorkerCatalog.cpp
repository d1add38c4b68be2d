/*
 * Answers a worker's page generation from three places: its own state (codes, web character sets,
 * the current template ids, a quiet user interface, its object context and factory), the catalog
 * object and catalog queries for reads through the caller's connection, and its source for
 * everything shared. The constructor builds the object context over the program's class
 * definitions and points its item-id resolver back at ResolveItemId. Symbolic ids therefore see
 * the template ids last given to SetCurrentTemplateIds. Refresh clears those ids and the template
 * list between pages.
 */
#include "generation/WorkerCatalog.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogQueries.h"
#include "catalog/SymbolicIds.h"
#include "common/CommonImages.h"
#include "common/QuietGui.h"
#include "generation/PageXmlSource.h"
#include "generation/Templates.h"
#include "generation/WorkerCatalogSource.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObjectContext.h"

#include <utility>

TWorkerCatalog::TWorkerCatalog(TParts parts)
    : source_(parts.Source), catalog_(parts.Catalog), names_(parts.Names), workDir_(std::move(parts.WorkDir)),
      catalogCode_(std::move(parts.CatalogCode)), defaultLangCode_(std::move(parts.DefaultLangCode)),
      webCharsets_(std::move(parts.WebCharsets)), gui_(std::make_unique<TQuietGui>())
{
    // The class definitions are read once for the program and only looked up afterwards.
    TTolvexObjectContext& classes = parts.Classes;
    // Classes is captured by reference, so the program's context must outlive this worker's one,
    // as TParts requires.
    context_ = std::make_unique<TTolvexObjectContext>(
        [&classes](int classId) { return classes.GetClassDefinition(classId); },
        [&classes](const std::string& classXmlTag) { return classes.GetClassId(classXmlTag); });
    context_->SetOpenCatalog(parts.OpenCatalog);
    // The resolver captures this, so item names met while objects are read resolve with this
    // worker's current template ids and names_.
    context_->SetItemIdResolver([this](const std::string& text, int currentId, int currentTreeId) {
        return ResolveItemId(text, currentId, currentTreeId);
    });
    // The factory is made over the finished context, after the open catalog and resolver are set
    // on it.
    factory_ = std::make_unique<TTolvexObjectFactory>(*context_);
    queries_ = parts.Queries;
    // With no queries given, the worker builds its own over the open catalog and its own context,
    // so OpenCatalog must then not be null, since it is dereferenced.
    if (!queries_) {
        ownQueries_ = std::make_unique<TCatalogQueries>(*parts.OpenCatalog, *context_);
        queries_ = ownQueries_.get();
    }
    // Made last, after context, factory and queries exist, since the templates service is handed
    // the whole worker catalog.
    templates_ = std::make_unique<TTemplates>(*this);
}

TWorkerCatalog::~TWorkerCatalog() = default;

void TWorkerCatalog::Refresh(std::string catalogCode, std::string defaultLangCode,
                             std::map<std::string, std::string> webCharsets)
{
    catalogCode_ = std::move(catalogCode);
    defaultLangCode_ = std::move(defaultLangCode);
    webCharsets_ = std::move(webCharsets);
    // Back to zero until SetCurrentTemplateIds runs for the next page, so symbolic template names
    // never resolve to the previous page's templates.
    masterTemplateId_ = 0;
    bodyTemplateId_ = 0;
    templates_->ResetTemplateList();
}

std::string TWorkerCatalog::CodeOrOpen(const std::string& catalogCode) const
{
    // Returns a copy, so a caller keeps its code even if Refresh later replaces catalogCode_.
    return catalogCode.empty() ? catalogCode_ : catalogCode;
}

// ---- the worker's own ---------------------------------------------------------------------------

// Objects made by the worker belong to its own object context.
TAbstractObjectFactory& TWorkerCatalog::GetObjectFactory()
{
    return *factory_;
}

TCommonGui& TWorkerCatalog::GetGui()
{
    return *gui_;
}

void TWorkerCatalog::SetCurrentTemplateIds(int masterTemplateId, int bodyTemplateId)
{
    masterTemplateId_ = masterTemplateId;
    bodyTemplateId_ = bodyTemplateId;
}

int TWorkerCatalog::ResolveItemId(const std::string& text, int currentId, int currentTreeId)
{
    // Bundles the current item and tree item with the template ids last set, so a reference to the
    // page's templates resolves for this worker's page; global names come from names_.
    return ResolveSymbolicItemId(text, {currentId, currentTreeId, masterTemplateId_, bodyTemplateId_}, names_);
}

int TWorkerCatalog::ResolveItemType(const std::string& text, int currentType)
{
    return ResolveSymbolicItemType(text, currentType, names_);
}

std::string TWorkerCatalog::GetWebCharset(const std::string& langCode)
{
    // A language in the given sets is answered here; only a missing one is asked of the source.
    const auto known = webCharsets_.find(langCode);
    if (known != webCharsets_.end())
        return known->second;
    return source_.GetWebCharset(langCode);
}

std::unique_ptr<TPageXmlSource> TWorkerCatalog::CreatePageXmlSource(xmlDoc* document, TLog* log)
{
    // The source gets this worker's catalog answers and object context, plus the templates' run
    // cache, which it may use or ignore.
    return source_.CreatePageXmlSource(*this, *context_, document, log, templates_->BuilderRunCache());
}

// ---- the Items table, through the caller's connection ------------------------------------------------

int TWorkerCatalog::GetLinkedItemId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // Lookups of the catalog object get the code already mapped by CodeOrOpen and read through the
    // connection the caller passes.
    return catalog_.GetLinkedItemId(itemId, CodeOrOpen(catalogCode), connection);
}

std::string TWorkerCatalog::GetAltFileName(int itemId, TAbstractDBConnection& connection,
                                           const std::string& catalogCode)
{
    return catalog_.GetAltFileName(itemId, &connection, CodeOrOpen(catalogCode));
}

int TWorkerCatalog::GetItemType(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // The queries receive the code as given, empty included, unlike the catalog object's lookups;
    // the other queries_ calls below do the same.
    return queries_->GetItemType(itemId, catalogCode, connection);
}

std::string TWorkerCatalog::GetImageFileName(int imageItemId, TAbstractDBConnection& connection,
                                             const std::string& catalogCode)
{
    return TCommonImages::GetImageFileName(imageItemId, connection, CodeOrOpen(catalogCode));
}

int TWorkerCatalog::GetParentItemId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    return catalog_.GetParentItemId(itemId, CodeOrOpen(catalogCode), connection);
}

int TWorkerCatalog::FindVisibleLinkCopy(int itemId, const std::string& catalogCode,
                                        TAbstractDBConnection& connection)
{
    return catalog_.FindVisibleLinkCopy(itemId, CodeOrOpen(catalogCode), connection);
}

TItemDescription TWorkerCatalog::GetItemDescription(int itemId, const std::string& catalogCode,
                                                    TAbstractDBConnection& connection)
{
    return queries_->GetItemDescription(itemId, catalogCode, connection);
}

int TWorkerCatalog::GetNextSiblingId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                                     bool sameTypeOnly)
{
    return queries_->GetNextSiblingId(itemId, catalogCode, connection, sameTypeOnly);
}

int TWorkerCatalog::GetPreviousSiblingId(int itemId, const std::string& catalogCode,
                                         TAbstractDBConnection& connection, bool sameTypeOnly)
{
    return queries_->GetPreviousSiblingId(itemId, catalogCode, connection, sameTypeOnly);
}

std::vector<int> TWorkerCatalog::GetItemPath(int itemId, const std::vector<int>& itemTypes,
                                             const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // The queries take the connection before the catalog code here and in CountItemsOfType, the
    // reverse of this interface's order.
    return queries_->GetItemPath(itemId, itemTypes, connection, catalogCode);
}

int TWorkerCatalog::CountItemsOfType(int parentId, int itemType, const std::string& catalogCode,
                                     TAbstractDBConnection& connection)
{
    return queries_->CountItemsOfType(parentId, itemType, connection, catalogCode);
}

// ---- what the worker shares, through its source ---------------------------------------------------------

TAbstractDBConnection& TWorkerCatalog::GetMainConnection()
{
    // From here on every call is forwarded unchanged to the source, which answers for this
    // worker's kind.
    return source_.GetMainConnection();
}

TAbstractDBConnection* TWorkerCatalog::GetCategoryConnection()
{
    // Null when there is no category database, as the source declares.
    return source_.GetCategoryConnection();
}

std::string TWorkerCatalog::GetReportDir() const
{
    return source_.GetReportDir();
}

const TTranslation& TWorkerCatalog::GetTranslation() const
{
    return source_.GetTranslation();
}

TDesktopLook TWorkerCatalog::GetDesktopLook() const
{
    return source_.GetDesktopLook();
}

int TWorkerCatalog::GetItemTypeTemplateId(int itemType, int kind)
{
    return source_.GetItemTypeTemplateId(itemType, kind);
}

std::string TWorkerCatalog::GetCatalogTypeBodyTemplate()
{
    return source_.GetCatalogTypeBodyTemplate();
}

std::string TWorkerCatalog::GetStyleCatalogCode()
{
    return source_.GetStyleCatalogCode();
}

TAbstractDBConnection* TWorkerCatalog::GetStyleConnection()
{
    return source_.GetStyleConnection();
}

void TWorkerCatalog::ImportStyleItem(int itemId, const std::string& sourceCatalogCode,
                                     TAbstractDBConnection& sourceConnection, TAbstractDBConnection& connection)
{
    source_.ImportStyleItem(itemId, sourceCatalogCode, sourceConnection, connection);
}
