/*
 * Binds a catalog to one database module's connection factory and answers, for that catalog,
 * questions that the catalog object answers for any catalog code. ConnectDatabase,
 * ConnectDatabaseForEditing and OpenDatabaseFileForEditing replace factory_, and Close frees it.
 * ReadCatalogInfo (or SetCatalogCode and SetCatalogType) fixes catalogCode_ and catalogType_,
 * which every property, template, reference, delete, style and language query uses. So the code
 * must be set before those calls, and before LoadLanguages, which tells definition catalogs apart
 * by their code. Style upgrades read item lists from the definition catalog that belongs to
 * catalogType_.
 */
#include "catalog/TolvexCatalog.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogDefinitionRows.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogUpgrades.h"
#include "catalog/PluginLoader.h"
#include "catalog/PluginsManager.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/DBManager.h"
#include "storage/MemberValueText.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"

#include <algorithm>

using namespace catalog_sql;
using ascii_text::LowerCase;
using ascii_text::SameText;
using std::to_string;

namespace {

// The data languages' members: 1 a language, 2 the default.
constexpr int kLanguageMemberId = 1;
constexpr int kDefaultLanguageMemberId = 2;
// A predefined style of a definition catalog (class 510) lists the items it includes.
// The language of a catalog-type definition opened as a catalog, and the
// default of a catalog that names none.
constexpr const char* kEnglish = "EN";

// Only a "t#" at the very start counts, and letter case matters: "t#12" is a definition catalog,
// "at#12" is not. ReadCatalogInfo stores codes in lower case, but SetCatalogCode stores them as
// given.
bool IsDefinitionCatalog(const std::string& catalogCode)
{
    return catalogCode.rfind("t#", 0) == 0;
}

}  // namespace

// Only the catalog object is stored. No database is bound yet, so GetConnectionFactory throws
// until one of the connect calls has run.
TTolvexCatalog::TTolvexCatalog(TCatalog& catalog) : catalog_(catalog) {}

TTolvexCatalog::~TTolvexCatalog()
{
    // Frees the factory and the languages along with the object.
    Close();
}

void TTolvexCatalog::Close()
{
    // The code, the type and the default language are kept. Only the binding and the language list
    // go, and a second call has nothing left to free.
    languages_.clear();
    factory_.reset();
}

TAbstractDBConnectionFactory& TTolvexCatalog::GetConnectionFactory()
{
    if (!factory_)
        throw EDeveloperTolvexException("The catalog is not bound to a database");
    return *factory_;
}

std::string TTolvexCatalog::DefinitionCatalogCode() const
{
    // The definition catalog is chosen by this catalog's type alone.
    return catalog_definition::DefinitionCatalogCode(catalogType_);
}

// ---- binding to a database ------------------------------------------------------------

bool TTolvexCatalog::ConnectDatabase(const std::string& dbType, const std::string& dbParams,
                                     const std::string& dbPath, const std::string& catalogName)
{
    // The old binding is freed before the new module is made, so a throwing CreateDatabasePlugin
    // leaves the catalog unbound. The factory stays even when OpenDatabase answers false, so
    // HasConnectionFactory is then still true.
    factory_.reset();
    factory_ = catalog_.GetDBManager().CreateDatabasePlugin(dbType, dbParams);
    return factory_->OpenDatabase(dbPath, catalogName, "", "");
}

TTolvexCatalog::TConnectResult TTolvexCatalog::ConnectDatabaseForEditing(const std::string& dbType,
                                                                         const std::string& dbParams,
                                                                         const std::string& dbPath,
                                                                         const std::string& catalogName)
{
    factory_.reset();
    factory_ = catalog_.GetDBManager().CreateDatabasePlugin(dbType, dbParams);
    // The claim comes before the open. A refused claim drops the factory (HasConnectionFactory
    // false), while a failed open after a granted claim keeps it and answers Failed.
    if (!factory_->ClaimDatabase(dbPath, catalogName)) {
        factory_.reset();
        return TConnectResult::OpenElsewhere;
    }
    return factory_->OpenDatabase(dbPath, catalogName, "", "") ? TConnectResult::Connected : TConnectResult::Failed;
}

bool TTolvexCatalog::CheckDatabaseUnchanged(const std::string& dbType, const std::string& dbParams,
                                            const std::string& dbPath, const std::string& catalogName,
                                            const std::function<bool(TAbstractDBConnection&)>& check)
{
    // Uses a module of its own, so factory_ and any current binding are left untouched. The module
    // and the read-only connection are freed on return.
    std::unique_ptr<TAbstractDBConnectionFactory> module =
        catalog_.GetDBManager().CreateDatabasePlugin(dbType, dbParams);
    std::unique_ptr<TAbstractDBConnection> reading = module->OpenReadOnlyConnection(dbPath, catalogName);
    // When no read-only connection comes back, the answer is true and Check is not called.
    return !reading || check(*reading);
}

TTolvexCatalog::TConnectResult TTolvexCatalog::OpenDatabaseFileForEditing(const std::string& filePath)
{
    factory_.reset();
    // Splits at the last '/'. "/data/cat.db" gives folder "/data", name "cat" and ext "db".
    // "cat.db" gives folder ".", and "/cat.db" gives folder "/". Without a dot, ext is empty and
    // substr(0, npos) keeps the whole file name.
    const std::size_t separator = filePath.rfind('/');
    const std::string folder = separator == std::string::npos ? "."
                               : separator == 0              ? "/"
                                                             : filePath.substr(0, separator);
    const std::string fileName = separator == std::string::npos ? filePath : filePath.substr(separator + 1);
    const std::size_t dot = fileName.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);

    // When no module has that extension, an empty module name goes on to CreateDatabasePlugin.
    const TPluginLoader* module = catalog_.GetDBManager().GetPluginsManager().FindPluginByProperty("FileExt", ext);
    return ConnectDatabaseForEditing(module ? module->GetName() : std::string(), "", folder, fileName.substr(0, dot));
}

std::optional<int> TTolvexCatalog::ReadCatalogType(TAbstractDBConnection& connection, const std::string& catalogCode)
{
    // The first row is all that counts: no index leads with the class, and
    // without the limit the statement walked every number of the catalog.
    const std::vector<TVariant> row =
        FirstRow(connection,
                 "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ClassId = " +
                     to_string(kCatalogInfoClassId) + " AND MemberId = 1 LIMIT 1",
                 catalogCode, {"NumberValue"});
    // A catalog without a catalog information row has no type. Otherwise the first row's number is
    // the type.
    if (row.empty())
        return std::nullopt;
    return IntOf(row.front());
}

bool TTolvexCatalog::ReadCatalogInfo(const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // On failure both code and type keep their old values. On success the code is lower-cased, and
    // the :CatalogCode parameters and IsDefinitionCatalog then see that form.
    const std::optional<int> type = ReadCatalogType(connection, catalogCode);
    if (!type)
        return false;
    catalogType_ = *type;
    catalogCode_ = LowerCase(catalogCode);
    return true;
}

// ---- styles ----------------------------------------------------------------------------------

void TTolvexCatalog::UpgradeStyles(TAbstractDBConnection& target, TAbstractDBConnection& source)
{
    TCatalogUpgrades& upgrades = catalog_.GetUpgrades();
    // Compares the catalog's stored definition version with the one known for its type. With 3
    // stored and 5 known, the updates below run; with 5 or more stored, nothing happens.
    const int current = TMemberValueText::ReadInteger(GetCatalogProperty(kPropertyDefinitionVersion, target));
    if (current >= upgrades.GetCatalogTypeVersion(catalogType_))
        return;
    // Both item lists come from the source definition for this catalog type. The listed items are
    // copied first and the listed deletions are made after.
    const std::vector<std::string> updates =
        TCatalogDefinition::ReadInitializationList(source, catalogType_, "UpdateItem");
    const std::vector<std::string> deletes =
        TCatalogDefinition::ReadInitializationList(source, catalogType_, "DeleteItem");
    upgrades.CopyStyleItems(catalogCode_, DefinitionCatalogCode(), updates, target, source, "", true, false);
    upgrades.DeleteStyleItems(catalogCode_, DefinitionCatalogCode(), deletes, target);
}

bool TTolvexCatalog::ApplyIncludedStyles(int itemId, TAbstractDBConnection& target, TAbstractDBConnection& source,
                                         const std::string& params)
{
    // The style item is looked up in the definition catalog on Source. A missing style, or one
    // whose IncludeStyles list is empty, answers false and copies nothing.
    std::unique_ptr<TTolvexObject> style =
        catalog_.GetObjectFactory().GetObjectTyped(itemId, kStyleClassId, source, DefinitionCatalogCode());
    std::vector<std::string> included;
    if (style)
        style->GetLangValues("IncludeStyles", kNoLanguageCode, nullptr, included);
    if (included.empty())
        return false;
    catalog_.GetUpgrades().CopyStyleItems(catalogCode_, DefinitionCatalogCode(), included, target, source, params,
                                          false, true);
    return true;
}

// ---- properties and default templates ----------------------------------------------------------

std::string TTolvexCatalog::GetCatalogProperty(int propertyId, TAbstractDBConnection& connection)
{
    // Reading goes through TCatalog's static form with this code; writing, below, goes through the
    // catalog object itself.
    return TCatalog::GetCatalogProperty(propertyId, connection, catalogCode_);
}

void TTolvexCatalog::SetCatalogProperty(int propertyId, const std::string& value, TAbstractDBConnection& connection)
{
    catalog_.SetCatalogProperty(propertyId, value, connection, catalogCode_);
}

int TTolvexCatalog::GetDefaultTemplateId(int folderItemId, TAbstractDBConnection& connection)
{
    // Folder 0 answers 0 without a query.
    if (folderItemId == 0)
        return 0;
    return IntOf(FirstField(connection,
                            "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                to_string(folderItemId) + " AND ClassId = " + to_string(kTemplateFolderClass) +
                                " AND MemberID = 1",
                            catalogCode_, "NumberValue"));
}

void TTolvexCatalog::ListDefaultTemplateIds(std::vector<std::string>& list, TAbstractDBConnection& connection)
{
    list.clear();
    // Each template folder's member-1 number becomes decimal text, in the order the query returns,
    // since there is no ORDER BY.
    for (const TVariant& value : Column(connection,
                                        "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND "
                                        "ClassId = " + to_string(kTemplateFolderClass) + " AND MemberID = 1",
                                        catalogCode_, "NumberValue"))
        list.push_back(to_string(IntOf(value)));
}

void TTolvexCatalog::MakeDefaultTemplate(int templateItemId, TAbstractDBConnection& connection)
{
    // The template's parent item is the folder whose settings hold the default. A parent of 0
    // stops the call.
    const int folder = IntOf(FirstField(connection,
                                        "SELECT ParentItemId FROM Items WHERE CatalogCode = :CatalogCode AND "
                                        "ItemId = " + to_string(templateItemId),
                                        catalogCode_, "ParentItemId"));
    if (folder == 0)
        return;  // no such template: there is no folder to change
    // Without settings of the template folder class, nothing is changed.
    std::unique_ptr<TTolvexObject> settings =
        catalog_.GetObjectFactory().GetObjectTyped(folder, kTemplateFolderClass, connection, catalogCode_);
    if (!settings)
        return;
    // The settings are loaded first so that Save writes the folder's other values back along with
    // the new TemplateItemId.
    settings->Load();
    settings->SetNumber("TemplateItemId", templateItemId, 0);
    settings->Save();
}

std::uint8_t TTolvexCatalog::GetItemReferences(int itemId, std::uint8_t checks, TAbstractDBConnection& connection)
{
    return catalog_.GetItemReferences(itemId, checks, catalogCode_, connection);
}

std::vector<int> TTolvexCatalog::ItemsReferringTo(int itemId, TAbstractDBConnection& connection)
{
    return catalog_.ItemsReferringTo(itemId, catalogCode_, connection);
}

bool TTolvexCatalog::DeleteItem(int itemId, TAbstractDBConnection& connection, bool checkReferences,
                                bool writeTombstones, TDeleteChildren children)
{
    return catalog_.DeleteItem(itemId, catalogCode_, connection, checkReferences, writeTombstones, children);
}

// ---- languages ------------------------------------------------------------------------------------

void TTolvexCatalog::LoadLanguages(TAbstractDBConnection& connection)
{
    // Definition catalogs skip the query; SetLanguagesFromRows gives them English only.
    std::vector<std::pair<int, std::string>> rows;
    if (!IsDefinitionCatalog(catalogCode_)) {
        TQueryGuard query(connection);
        // The ORDER BY fixes the order of the language list and makes the last member-2 row the
        // default when there are several.
        query->SetSQL("SELECT MemberId, StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = " +
                      to_string(kLanguagesClassId) + " ORDER BY ItemId, InstanceId, IndexId");
        query->SetParam("CatalogCode", catalogCode_);
        for (TAbstractRecordset& found = query->Open(true); !found.Eof(); found.Next())
            rows.emplace_back(IntOf(found.Field("MemberId")), TextOf(found.Field("StringValue")));
    }
    SetLanguagesFromRows(rows);
}

void TTolvexCatalog::SetLanguagesFromRows(const std::vector<std::pair<int, std::string>>& rows)
{
    languages_.clear();
    // A definition catalog ignores Rows: its list is ["EN"] and its default is EN.
    if (IsDefinitionCatalog(catalogCode_)) {
        languages_.push_back(kEnglish);
        defaultLangCode_ = kEnglish;
        return;
    }
    defaultLangCode_.clear();
    for (const auto& [member, value] : rows) {
        // Values are trimmed and upper-cased, so " de " becomes "DE". Empty languages are skipped,
        // and an empty default counts as none.
        const std::string code = ascii_text::UpperCase(ascii_text::Trim(value));
        if (member == kLanguageMemberId && !code.empty())
            languages_.push_back(code);
        else if (member == kDefaultLanguageMemberId)
            defaultLangCode_ = code;
    }
    // With rows (1,"de"),(1,"fr"), the default is DE. With no rows, both the default and the only
    // language are EN.
    if (defaultLangCode_.empty())
        defaultLangCode_ = languages_.empty() ? kEnglish : languages_.front();
    // The default is always in the list and is appended when missing. Rows (1,"de"),(2,"fr") give
    // [DE, FR] with default FR, which makes the catalog multilingual.
    if (std::find(languages_.begin(), languages_.end(), defaultLangCode_) == languages_.end())
        languages_.push_back(defaultLangCode_);
}

bool TTolvexCatalog::HasLanguage(const std::string& langCode) const
{
    // kNoLanguageCode is always accepted. Other codes match any listed language regardless of
    // letter case.
    if (langCode == kNoLanguageCode)
        return true;
    return std::any_of(languages_.begin(), languages_.end(),
                       [&](const std::string& language) { return SameText(language, langCode); });
}
