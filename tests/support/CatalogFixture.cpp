/*
 * Implements the test catalog support in four parts. TCatalogFixture creates a SQLite catalog
 * database with the catalog tables in its temporary folder. It answers the open-catalog questions
 * itself and resolves classes through the classes the test declares. TRecordingCatalogHost appends
 * one text line per call to `calls` and answers from its public fields. TTestCatalogData connects
 * and reads the catalog. TCatalogEnvironment builds singletons, settings, the class declarations
 * and a TCatalog over the fixture and the host, and writes the catalog-type row before each open.
 */
#include "support/CatalogFixture.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTypeData.h"
#include "catalog/Singletons.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"
#include "storage/SQLiteModule.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

// ---- TCatalogFixture ----------------------------------------------------------------

TCatalogFixture::TCatalogFixture(const std::string& catalogCode) : code_(catalogCode)
{
    factory_ = CreateSQLiteConnectionFactory(SQLiteModuleName, "");
    // Opening is tried only after creation succeeded; either failure throws, so no fixture exists
    // without an open database.
    if (!factory_->CreateDatabase(folder_.Path(), "", "catalog", "", "", 0) ||
        !factory_->OpenDatabase(folder_.Path(), "catalog", "", ""))
        throw ECriticalTolvexException("Cannot create the test catalog");
    // The tables must exist before Exec, Scalar, Count or AddItem touch the main connection.
    CreateCatalogTables(factory_->GetConnection());
    // Both lookups read classes_ at call time, so classes declared after construction are found;
    // an undeclared id gives nullptr and an unknown tag gives 0.
    context_ = std::make_unique<TTolvexObjectContext>(
        [this](int classId) -> TAbstractCClassDefinition* {
            const auto found = classes_.find(classId);
            return found == classes_.end() ? nullptr : found->second.get();
        },
        [this](const std::string& tag) {
            // The scan runs in ascending id order, so when two classes have tags equal but for
            // case, the lower id wins.
            for (const auto& [id, definition] : classes_)
                if (ascii_text::SameText(definition->GetClassXmlTag(), tag))
                    return id;
            return 0;
        });
    // The fixture counts as the open catalog from construction on; Close and Reopen only switch
    // what the context sees.
    context_->SetOpenCatalog(this);
}

// Members go in reverse order, so context_ and its lambdas are destroyed before factory_ and
// classes_.
TCatalogFixture::~TCatalogFixture() = default;

TAbstractDBConnectionFactory& TCatalogFixture::GetConnectionFactory()
{
    return *factory_;
}

bool TCatalogFixture::HasLanguage(const std::string& langCode) const
{
    // kNoLanguageCode is accepted even though it is never in languages_.
    if (langCode == kNoLanguageCode)
        return true;
    return std::any_of(languages_.begin(), languages_.end(),
                       [&](const std::string& lang) { return ascii_text::SameText(lang, langCode); });
}

TAbstractDBConnection& TCatalogFixture::Connection()
{
    return factory_->GetConnection();
}

std::unique_ptr<TAbstractDBConnection> TCatalogFixture::OpenSecondConnection()
{
    return factory_->OpenSecondConnection();
}

// Nothing checks that defaultLang is one of the languages or that the codes are upper case.
void TCatalogFixture::SetLanguages(const std::vector<std::string>& languages, const std::string& defaultLang)
{
    languages_ = languages;
    defaultLang_ = defaultLang;
    currentLang_ = defaultLang;
}

void TCatalogFixture::Close()
{
    context_->SetOpenCatalog(nullptr);
}

namespace {

// Being [[noreturn]] lets the bool and int overrides below end without a return statement.
[[noreturn]] void NotInTheTestCatalog(const char* operation)
{
    throw EDeveloperTolvexException(std::string(operation) +
                                    " needs a catalog object: use TTolvexCatalog instead of the test catalog");
}

}  // namespace

void TCatalogFixture::UpgradeStyles(TAbstractDBConnection&, TAbstractDBConnection&)
{
    NotInTheTestCatalog("UpgradeStyles");
}

bool TCatalogFixture::ApplyIncludedStyles(int, TAbstractDBConnection&, TAbstractDBConnection&, const std::string&)
{
    NotInTheTestCatalog("ApplyIncludedStyles");
}

std::string TCatalogFixture::GetCatalogProperty(int propertyId, TAbstractDBConnection& connection)
{
    // Reading needs no catalog object: the static TCatalog reader gets the fixture's code and the
    // given connection.
    return TCatalog::GetCatalogProperty(propertyId, connection, code_);
}

void TCatalogFixture::SetCatalogProperty(int, const std::string&, TAbstractDBConnection&)
{
    NotInTheTestCatalog("SetCatalogProperty");
}

int TCatalogFixture::GetDefaultTemplateId(int, TAbstractDBConnection&)
{
    NotInTheTestCatalog("GetDefaultTemplateId");
}

void TCatalogFixture::ListDefaultTemplateIds(std::vector<std::string>&, TAbstractDBConnection&)
{
    NotInTheTestCatalog("ListDefaultTemplateIds");
}

void TCatalogFixture::MakeDefaultTemplate(int, TAbstractDBConnection&)
{
    NotInTheTestCatalog("MakeDefaultTemplate");
}

bool TCatalogFixture::DeleteItem(int, TAbstractDBConnection&, bool, bool, TDeleteChildren)
{
    NotInTheTestCatalog("DeleteItem");
}

std::string TCatalogFixture::DatabaseFile() const
{
    // Uses the same folder and database name "catalog" as the constructor, so it names the file
    // actually created.
    return SQLiteDatabaseFileName(folder_.Path(), "catalog");
}

void TCatalogFixture::Reopen()
{
    context_->SetOpenCatalog(this);
}

TFixtureClass& TCatalogFixture::DeclareClass(int classId, const std::string& classXmlTag)
{
    // Declaring an id again replaces its class; a reference returned by the earlier call then
    // refers to a destroyed object.
    auto& slot = classes_[classId];
    slot = std::make_unique<TFixtureClass>(classId, classXmlTag);
    return *slot;
}

void TCatalogFixture::AddItem(int itemId, int itemType, int parentItemId, int linkedItemId, bool notVisible)
{
    // OrderNum, DontDelete and DontSort are fixed at 0 and IsSynchronized at 1. For example,
    // AddItem(1001, 200) stores ItemType 200, ParentItemId 1, LinkedItemId 1001 and NotVisible 0.
    Exec("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, OrderNum, "
         "DontDelete, DontSort, IsSynchronized) VALUES (:CatalogCode, :ItemId, :ItemType, :ParentItemId, "
         ":LinkedItemId, :NotVisible, 0, 0, 0, 1)",
         {{"CatalogCode", code_},
          {"ItemId", itemId},
          {"ItemType", itemType},
          {"ParentItemId", parentItemId},
          {"LinkedItemId", linkedItemId == 0 ? itemId : linkedItemId},
          {"NotVisible", notVisible ? 1 : 0}});
}

void TCatalogFixture::Exec(const std::string& sql, const std::vector<std::pair<std::string, TVariant>>& params)
{
    // Each call uses its own guarded query on the main connection.
    TQueryGuard query(Connection());
    query->SetSQL(sql);
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    query->ExecSQL();
}

TVariant TCatalogFixture::Scalar(const std::string& sql, const std::vector<std::pair<std::string, TVariant>>& params)
{
    TQueryGuard query(Connection());
    query->SetSQL(sql);
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    TAbstractRecordset& rows = query->Open(true);
    // With no row the result is a default (Null) TVariant; the query is closed before the value is
    // returned.
    TVariant value = rows.Eof() ? TVariant() : rows.Field(0);
    query->Close();
    return value;
}

int TCatalogFixture::Count(const std::string& table, const std::string& condition)
{
    // The condition is pasted into the SQL as it is, in parentheses so an OR cannot escape the
    // catalog filter. For example, "ItemType = 1 OR ItemType = 2" becomes "WHERE CatalogCode =
    // :CatalogCode AND (ItemType = 1 OR ItemType = 2)".
    const TVariant count = Scalar("SELECT COUNT(*) FROM " + table + " WHERE CatalogCode = :CatalogCode" +
                                      (condition.empty() ? "" : " AND (" + condition + ")"),
                                  {{"CatalogCode", code_}});
    // The 64-bit count is narrowed to int.
    return static_cast<int>(count.AsInteger());
}

// ---- TRecordingCatalogHost ------------------------------------------------------------

std::unique_ptr<TAbstractCatalogData> TRecordingCatalogHost::CreateCatalogData(TCatalog& catalog)
{
    // Each catalog data object keeps a reference to this host, so it reads fields such as
    // openError and startActionId at the time it uses them, not at creation.
    return std::make_unique<TTestCatalogData>(catalog, *this);
}

bool TRecordingCatalogHost::CloseCatalog()
{
    // The call is recorded whatever the answer set up.
    calls.push_back("CloseCatalog");
    return closeCatalogAnswer;
}

void TRecordingCatalogHost::SetLoginParams(const TLoginParams& params)
{
    login = params;
    // The stored parameters are what GetLoginParams answers afterwards.
    calls.push_back("SetLoginParams " + params.DbPath + " " + params.DbType + " " + params.CatalogCode);
}

void TRecordingCatalogHost::LoginShowWelcome(const std::string& catalogName, bool autoOpen)
{
    calls.push_back("LoginShowWelcome " + catalogName + (autoOpen ? " auto" : ""));
}

void TRecordingCatalogHost::LoginOpenCatalog(const std::string& dbDir, const std::string& catalogName,
                                             const std::string& dbType)
{
    calls.push_back("LoginOpenCatalog " + dbDir + " " + catalogName + " " + dbType);
}

void TRecordingCatalogHost::ExecuteActionById(int actionId, bool check)
{
    calls.push_back("ExecuteAction " + std::to_string(actionId) + (check ? " check" : ""));
}

void TRecordingCatalogHost::PostActionById(int actionId, bool check)
{
    calls.push_back("PostAction " + std::to_string(actionId) + (check ? " check" : ""));
}

void TRecordingCatalogHost::UpgradeDefinition(const std::string& catalogCode, int catalogType, int currentVersion,
                                              TAbstractDBConnection&)
{
    calls.push_back("UpgradeDefinition " + catalogCode + " " + std::to_string(catalogType) + " from " +
                    std::to_string(currentVersion));
}

TOldCatalogCheck TRecordingCatalogHost::CheckOldCatalog(const std::string&, const std::string& catalogCode,
                                                        const std::string&)
{
    calls.push_back("CheckOldCatalog " + catalogCode);
    // Only the convertible flag decides the answer; the path and password are ignored.
    return convertible ? TOldCatalogCheck::Convertible : TOldCatalogCheck::NotOldCatalog;
}

bool TRecordingCatalogHost::ConvertOldCatalog(std::string& dbPath, const std::string& catalogCode,
                                              std::string& userName, std::string& password)
{
    // The user name is logged as passed in, before a successful conversion overwrites it.
    calls.push_back("ConvertOldCatalog " + catalogCode + " user '" + userName + "'");
    // On failure the three in-out arguments keep their values.
    if (!conversionSucceeds)
        return false;
    // On success the caller's path becomes convertedFolder and the login becomes "admin" /
    // "secret".
    dbPath = convertedFolder;
    userName = "admin";
    password = "secret";
    return true;
}

namespace {

std::string Joined(const std::vector<std::string>& ids)
{
    std::string text;
    // A comma goes before every id but the first; {"7", "9"} gives "7,9" and an empty list gives
    // "".
    for (const std::string& id : ids)
        text += (text.empty() ? "" : ",") + id;
    return text;
}

}  // namespace

void TRecordingCatalogHost::CopyStyleItems(const std::string& targetCode, const std::string& sourceCode,
                                           const std::vector<std::string>& itemIds, TAbstractDBConnection&,
                                           TAbstractDBConnection&, const std::string& params, bool onlyMissing,
                                           bool newDates)
{
    // For example: "CopyStyleItems base->shop 7,9 [p] onlyMissing".
    calls.push_back("CopyStyleItems " + sourceCode + "->" + targetCode + " " + Joined(itemIds) + " [" + params +
                    "]" + (onlyMissing ? " onlyMissing" : "") + (newDates ? " newDates" : ""));
}

void TRecordingCatalogHost::DeleteStyleItems(const std::string& targetCode, const std::string& sourceCode,
                                             const std::vector<std::string>& itemIds, TAbstractDBConnection&)
{
    calls.push_back("DeleteStyleItems " + sourceCode + "->" + targetCode + " " + Joined(itemIds));
}

// ---- TTestCatalogData --------------------------------------------------------------------

void TTestCatalogData::Open(const std::string& dbPath, const std::string& dbType, const std::string& dbParams,
                            const std::string& catalogCode, const std::string&, const std::string&, std::uint8_t,
                            std::string& error)
{
    // Cleared first, so an open that passes every step reports an empty error.
    error.clear();
    if (!ConnectDatabase(dbType, dbParams, dbPath, "catalog")) {
        error = "Cannot connect to database";
        return;
    }
    // The scripted error is reported only after a successful connection and before the catalog
    // information is read.
    if (!host_.openError.empty()) {
        error = host_.openError;
        return;
    }
    if (!ReadCatalogInfo(catalogCode, GetConnectionFactory().GetConnection())) {
        error = "Cannot read catalog information";
        return;
    }
    // Languages are loaded only when every earlier step succeeded.
    LoadLanguages(GetConnectionFactory().GetConnection());
}

std::string TTestCatalogData::GetItemName(int itemId, TAbstractDBConnection& connection, const std::string& langCode)
{
    TQueryGuard query(connection);
    // Class 1 member 1 is the multilingual ItemName that TCatalogEnvironment declares; a missing
    // row gives an empty name.
    query->SetSQL("SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND "
                  "ClassId = 1 AND MemberId = 1 AND LangCode = :LangCode");
    query->SetParam("CatalogCode", GetCatalogCode());
    query->SetParam("ItemId", itemId);
    query->SetParam("LangCode", langCode);
    TAbstractRecordset& rows = query->Open(true);
    return rows.Eof() ? std::string() : rows.Field("StringValue").AsText();
}

// ---- TCatalogEnvironment ---------------------------------------------------------------------

TCatalogEnvironment::TSingletons::TSingletons(const std::string& appDir)
{
    // The databases folder must exist before the singletons start; BuildDefinition writes its
    // databases there.
    std::filesystem::create_directories(appDir + "/databases");
    CreateSingletons(appDir);
}

TCatalogEnvironment::TSingletons::~TSingletons()
{
    FreeSingletons();
}

TCatalogEnvironment::TCatalogEnvironment(const std::string& catalogCode)
    : singletons_(home_.Path()), db_(catalogCode)
{
    settings_ = std::make_unique<TGlobalSettings>(home_.Path(), nullptr);
    // The member type 101 of CatalogInfo matches the MemberType written by OpenCatalog.
    db_.DeclareClass(1, "CommonNames")
        .Member(1, "ItemName", 1, mfIsMultiLang)
        .Member(2, "AltFileName", 1, mfIsMultiLang);
    db_.DeclareClass(510, "PreDefinedStyle").Member(1, "IncludeStyles", 1, mfIsMultiple);
    db_.DeclareClass(513, "TemplateFolder").Member(1, "TemplateItemId", 102);
    db_.DeclareClass(601, "Languages").Member(1, "LangCode", 1, mfIsMultiple).Member(2, "DefaultLangCode", 1);
    db_.DeclareClass(603, "CatalogProperty").Member(1, "PropertyValue", 1);
    db_.DeclareClass(604, "CatalogInfo").Member(1, "CatalogType", 101);
    // One host object serves the three host roles, so every call lands in the same calls list.
    catalog_ = std::make_unique<TCatalog>(TCatalog::TServices{*settings_, *DBManager, gui_, nullptr, db_.Context(),
                                                              host_, host_, host_});
}

TCatalogEnvironment::~TCatalogEnvironment()
{
    // The catalog object is destroyed first, while the fixture, host, settings and singletons it
    // was given still exist.
    catalog_.reset();
}

std::string TCatalogEnvironment::OpenCatalog(int catalogType, std::uint8_t flags)
{
    // Removing the earlier class 604 rows lets OpenCatalog run repeatedly with a different type,
    // leaving one value.
    db_.Exec("DELETE FROM CNumbers WHERE CatalogCode = :CatalogCode AND ClassId = 604",
             {{"CatalogCode", db_.GetCatalogCode()}});
    // The row is item 604, class 604, instance 1, member 1, with LangCode 'XXX' as written and the
    // type as its number value.
    db_.Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
             "MemberType, NumberValue) VALUES (:CatalogCode, 604, 604, 1, 1, 'XXX', 0, 101, :Type)",
             {{"CatalogCode", db_.GetCatalogCode()}, {"Type", catalogType}});
    std::string error;
    // The catalog is opened from the fixture's folder through the SQLite module, as "admin" with
    // an empty password.
    catalog_->Open(db_.Folder().Path(), SQLiteModuleName, "", db_.GetCatalogCode(), "admin", "", flags, error);
    return error;
}

void TCatalogEnvironment::BuildDefinition(int catalogType, const std::string& items)
{
    // For example, BuildDefinition(3, items) writes source/catalog_3.xml with catalogType="3" and
    // builds databases/catalog_3.sqlite from it.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CatalogDefinition catalogType=\"" +
                            std::to_string(catalogType) + "\">\n" + items + "</CatalogDefinition>\n";
    const std::string name = "catalog_" + std::to_string(catalogType);
    const std::string file = home_.Write("source/" + name + ".xml", xml);
    BuildCatalogTypeDatabase(file, home_.File("databases/" + name + ".sqlite"));
}
