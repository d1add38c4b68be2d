/*
 * Loads one catalog type's definition from that type's definition database and answers queries on
 * the loaded lists. Load drops any open database, then runs the loaders in a fixed order. Each
 * loader asks DefinitionConnection for a connection. The first call opens the database through
 * GetDefinitionDatabase and records the type as loaded, and later calls reuse that factory.
 * Actions and filters are kept as "name=value" lines, and tree images go into an optional cache. A
 * failure in any loader unloads everything, so state is either a whole type or none.
 */
#include "catalog/CatalogDefinition.h"

#include "catalog/CatalogDefinitionImageCache.h"
#include "catalog/CatalogDefinitionLookup.h"
#include "catalog/CatalogDefinitionRows.h"
#include "catalog/SymbolicIds.h"
#include "common/AsciiText.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/IniSettings.h"
#include "common/ParamList.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DBManager.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"


using namespace catalog_definition;

namespace {

// Item ids and types of the definition catalog.
constexpr int kHeaderItemId = 806;
constexpr int kHeaderClassId = 806;
constexpr int kStartActionMember = 5;
constexpr int kActionItemType = 801;
constexpr int kActionsFolderId = 29;
constexpr int kFilterItemType = 804;
constexpr int kFiltersFolderId = 30;
constexpr int kTreeImagesFolderId = 640000;
constexpr int kInitListsItemId = 521;
constexpr int kInitListsClassId = 521;

// One value both selects the rows in CBinary and is passed to the cache as each image's type, so
// the two always agree.
constexpr const char* kTreeImageMimeType = "image/bmp";

// The member of object 521 that holds an initialisation list.
int InitListMember(const std::string& listName)
{
    // The member number is the name's position plus one, so "InitPageStructure" gives 2. Matching
    // is case-sensitive.
    static const char* const names[] = {"IncludeItem", "InitPageStructure", "UpdateItem", "DeleteItem"};
    for (int member = 1; member <= 4; ++member)
        if (listName == names[member - 1])
            return member;
    // Any other name, including an empty one or one that differs only in case, ends here before a
    // query is built.
    throw EDeveloperTolvexException("Unknown initialisation list");
}

}  // namespace

TCatalogDefinition::TCatalogDefinition(const TIniSettings& settings, TDBManager& dbManager,
                                       std::string programFolder, TCommonGui& gui,
                                       TCatalogDefinitionLookup& lookup)
    : settings_(settings), dbManager_(dbManager), programFolder_(std::move(programFolder)), gui_(gui),
      lookup_(lookup)
{
}

TCatalogDefinition::~TCatalogDefinition()
{
    // The database first: a factory of a module library must go before anything else.
    database_.reset();
}

// ---- the definition database ------------------------------------------------------

std::unique_ptr<TAbstractDBConnectionFactory> TCatalogDefinition::OpenDefinitionDatabase(int catalogType)
{
    // The module and its parameters come from settings, so the factory exists before anything is
    // opened. If OpenDatabase throws below, the unique_ptr frees it.
    auto factory = dbManager_.CreateDatabasePlugin(settings_.GetString(siStylesDatabaseType),
                                                   settings_.GetString(siStylesDatabaseParams));
    bool opened = false;
    try {
        // For type 3 the database name is setting 14 with "$CatalogType$" replaced by "3".
        opened = factory->OpenDatabase(programFolder_ + "/databases", DefinitionDatabaseName(settings_, std::to_string(catalogType)),
                                       settings_.GetString(siStylesUserName),
                                       settings_.GetString(siStylesPassword));
    } catch (const ETolvexException&) {
        opened = false;  // a damaged file cannot be opened either
    }
    // A false return and a caught exception end in the same fatal exception.
    if (!opened)
        throw EFatalTolvexException("Cannot open catalog database");
    return factory;
}

TAbstractDBConnectionFactory* TCatalogDefinition::GetDefinitionDatabase(int catalogType)
{
    // -1 never opens anything; it gives null while no database is open.
    if (catalogType == kOpenCatalogType)
        return database_.get();
    // -2 is mapped to 0 before the comparison below, so -2 and 0 share one database.
    if (catalogType == kDefaultCatalogType)
        catalogType = 0;
    // A first request opens the database and makes its type the loaded one; this is how Load's
    // first loader sets loadedType_.
    if (!database_) {
        database_ = OpenDefinitionDatabase(catalogType);
        loadedType_ = catalogType;
    } else if (catalogType != loadedType_) {
        throw EDeveloperTolvexException("Request connection for not opened catalog type");
    }
    return database_.get();
}

TAbstractDBConnection& TCatalogDefinition::DefinitionConnection(int catalogType)
{
    TAbstractDBConnectionFactory* database = GetDefinitionDatabase(catalogType);
    // This is reachable only for -1 while no database is open.
    if (!database)
        throw EDeveloperTolvexException("Request connection for not opened catalog type");
    return database->GetConnection();
}

// ---- loading ---------------------------------------------------------------------------

void TCatalogDefinition::Load(int catalogType)
{
    if (catalogType == kDefaultCatalogType)
        catalogType = 0;
    // This is compared after the -2 mapping, so Load(-2) after Load(0) does nothing.
    if (catalogType == loadedType_)
        return;
    // Without this reset, a different previously loaded type would make the first loader's
    // GetDefinitionDatabase throw instead of opening the new type.
    database_.reset();
    // The hourglass shows until Load returns or throws.
    TWaitCursor wait(gui_);
    try {
        // The first loader opens the database, which makes the type the loaded one.
        LoadHeader(catalogType);
        LoadActions(catalogType);
        LoadTreeImages(catalogType);
        LoadFilters(catalogType);
        LoadItemTypes(catalogType);
    } catch (...) {
        // A half-loaded definition must not pass for the loaded type.
        Unload();
        // The original exception reaches the caller after the state is cleared.
        throw;
    }
}

void TCatalogDefinition::Unload()
{
    // Resetting loadedType_ makes the next Load of any type run fully. The image cache, template
    // ids, web-site import and creation services are left as they are.
    database_.reset();
    loadedType_ = kNoCatalogType;
    startActionId_ = 0;
    uiDetails_.clear();
    details_.clear();
    actions_.clear();
    filters_.clear();
}

void TCatalogDefinition::LoadHeader(int catalogType)
{
    TQueryGuard query(DefinitionConnection(catalogType));
    // MAX folds all matching numbers into one row and yields the largest when several exist.
    query->SetSQL("SELECT MAX(NumberValue) AS StartActionId FROM CNumbers WHERE CatalogCode = :CatalogCode "
                  "AND ItemId = " + std::to_string(kHeaderItemId) + " AND ClassId = " +
                  std::to_string(kHeaderClassId) + " AND MemberId = " + std::to_string(kStartActionMember));
    query->SetParam("CatalogCode", DefinitionCatalogCode(catalogType));
    TAbstractRecordset& rows = query->Open(true);
    // With no row at all, the start action is 0.
    startActionId_ = rows.Eof() ? 0 : IntOf(rows.Field("StartActionId"));
}

void TCatalogDefinition::LoadActions(int catalogType)
{
    actions_.clear();
    TQueryGuard query(DefinitionConnection(catalogType));
    // Selects member 1 (a number) and member 2 (a string) of the visible action items in the
    // actions folder.
    query->SetSQL(VisibleItemsQuery(MemberColumn("CNumbers", "NumberValue", kActionItemType, 1, "ActionId") + ", " +
                                        MemberColumn("CStrings", "StringValue", kActionItemType, 2, "ActionText"),
                                    kActionItemType, kActionsFolderId));
    query->SetParam("CatalogCode", DefinitionCatalogCode(catalogType));
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        // A null id leaves the text before "=" empty, so an action gives "=Open" rather than
        // "12=Open".
        const TVariant id = rows.Field("ActionId");
        actions_.push_back((id.IsNull() ? std::string() : std::to_string(IntOf(id))) + "=" +
                           TextOf(rows.Field("ActionText")));
    }
}

void TCatalogDefinition::LoadTreeImages(int catalogType)
{
    // Without a cache no query runs, and the images of earlier loads are not cleared either.
    if (!imageCache_)
        return;
    // Clearing first keeps the previous type's images out of the cache.
    imageCache_->ClearCachedImages();
    TQueryGuard query(DefinitionConnection(catalogType));
    // Only class-5 blobs of the tree-image mime type are joined. The ORDER BY fixes the order in
    // which images reach the cache.
    query->SetSQL("SELECT " + MemberColumn("CStrings", "StringValue", 1, 1, "ImageName") +
                  ", b.DataBlob AS Picture FROM Items i JOIN CBinary b ON b.CatalogCode = i.CatalogCode "
                  "AND b.ItemId = i.ItemId AND b.ClassId = 5 AND b.DataMimeType = :MimeType WHERE " +
                  VisibleItemsCondition(kImageItemType, kTreeImagesFolderId) +
                  " ORDER BY i.OrderNum, i.ItemId, b.InstanceId, b.MemberId");
    query->SetParam("CatalogCode", DefinitionCatalogCode(catalogType));
    query->SetParam("MimeType", kTreeImageMimeType);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        const TVariant picture = rows.Field("Picture");
        // Rows whose picture is not a byte value, such as null, are skipped.
        if (picture.Kind() == TVariantKind::Bytes)
            imageCache_->AddCachedImage(TextOf(rows.Field("ImageName")), picture.AsBytes().data,
                                        kTreeImageMimeType);
    }
}

void TCatalogDefinition::LoadFilters(int catalogType)
{
    filters_.clear();
    TQueryGuard query(DefinitionConnection(catalogType));
    query->SetSQL(VisibleItemsQuery(MemberColumn("CStrings", "StringValue", kFilterItemType, 1, "FilterVal") + ", " +
                                        MemberColumn("CStrings", "StringValue", kFilterItemType, 2, "KeyVal") + ", " +
                                        MemberColumn("CStrings", "StringValue", kFilterItemType, 3, "ValueVal"),
                                    kFilterItemType, kFiltersFolderId));
    query->SetParam("CatalogCode", DefinitionCatalogCode(catalogType));
    // FilterVal "a", KeyVal "b" and ValueVal "c" give the line "a_b=c".
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        filters_.push_back(TextOf(rows.Field("FilterVal")) + "_" + TextOf(rows.Field("KeyVal")) + "=" +
                           TextOf(rows.Field("ValueVal")));
}

// ---- header, actions, filters ----------------------------------------------------

std::string TCatalogDefinition::GetFilterValue(const std::string& filterVal, const std::string& keyVal) const
{
    // Parts that contain "_" can collide: ("a_b", "c") and ("a", "b_c") both look up "a_b_c". The
    // first line in load order wins.
    const std::string name = filterVal + "_" + keyVal;
    for (const std::string& line : filters_)
        if (ascii_text::SameText(TParamList::NameOf(line), name))
            return TParamList::ValueOf(line);
    return {};
}

// ---- symbolic ids ------------------------------------------------------------------

int TCatalogDefinition::ResolveItemId(const std::string& text, int currentId, int currentTreeId)
{
    // The template ids are 0 until SetCurrentTemplateIds is called.
    return ResolveSymbolicItemId(text, {currentId, currentTreeId, masterTemplateId_, bodyTemplateId_}, lookup_);
}

int TCatalogDefinition::ResolveItemType(const std::string& text, int currentType)
{
    return ResolveSymbolicItemType(text, currentType, lookup_);
}

void TCatalogDefinition::SetCurrentTemplateIds(int masterTemplateId, int bodyTemplateId)
{
    masterTemplateId_ = masterTemplateId;
    bodyTemplateId_ = bodyTemplateId;
}

// ---- data of catalog creation --------------------------------------------------------

void TCatalogDefinition::SetWebSiteImport(const std::string& url, int downloadDepth, int maxPages,
                                          bool onlyUnderlying, int startItemId, int parentItemId)
{
    // Braced assignment fills the fields in declaration order: Url, DownloadDepth, MaxPages,
    // OnlyUnderlying, StartItemId, ParentItemId.
    webSiteImport_ = {url, downloadDepth, maxPages, onlyUnderlying, startItemId, parentItemId};
}

std::vector<std::string> TCatalogDefinition::ReadInitializationList(TAbstractDBConnection& connection,
                                                                    int catalogType,
                                                                    const std::string& listName)
{
    TQueryGuard query(connection);
    // This uses the caller's connection rather than the loaded definition, so it works on any
    // database that holds the definition catalog of CatalogType.
    query->SetSQL("SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                  std::to_string(kInitListsItemId) + " AND ClassId = " + std::to_string(kInitListsClassId) +
                  " AND MemberId = :MemberId AND LangCode = :LangCode ORDER BY IndexId");
    query->SetParam("CatalogCode", DefinitionCatalogCode(catalogType));
    // An unknown list name throws here, before the query is opened.
    query->SetParam("MemberId", InitListMember(listName));
    query->SetParam("LangCode", kNoLanguageCode);
    std::vector<std::string> values;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        values.push_back(TextOf(rows.Field("StringValue")));
    return values;
}

std::string TCatalogDefinition::DefinitionDatabaseName(const TIniSettings& settings, const std::string& typeText)
{
    // Only the first occurrence is replaced, so "defs_$CatalogType$" with "3" gives "defs_3". A
    // name without the mark is the same for every type.
    static const std::string mark = "$CatalogType$";
    std::string name = settings.GetString(siStylesDatabaseName);
    const std::size_t at = name.find(mark);
    if (at != std::string::npos)
        name.replace(at, mark.size(), typeText);
    return name;
}
