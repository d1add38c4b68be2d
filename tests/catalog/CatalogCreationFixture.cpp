/*
 * Runs a real catalog object inside a temporary program folder, with a scripted host standing in
 * for the program around it. The environment's constructor builds the process singletons first,
 * then the classes list, object context and upgrader. It then wires the catalog to the host,
 * upgrader and creation services before initializing it. The host records each request as one text
 * line in `calls` and answers from its public fields. Its catalog data connects to the SQLite
 * file, runs `CheckLogin`, and only then loads the catalog information, definition and languages.
 * The file helpers read and write catalog files by code directly, bypassing the catalog object.
 */
#include "CatalogCreationFixture.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogTypeData.h"
#include "catalog/Singletons.h"
#include "catalog/TolvexCatalog.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DBManager.h"
#include "storage/QueryGuard.h"
#include "storage/SettingsModuleContext.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The open catalog's data for these tests: connects to <code>.sqlite, runs the
// checks of a real login and reads the catalog information and languages.
class TCreatedCatalogData : public TTolvexCatalog, public TAbstractCatalogData {
public:
    // One object serves both roles: the catalog's data (`GetCatalog` returns itself) and the open
    // Tolvex catalog. It keeps the owning catalog so that `Open` can load that catalog's
    // definition.
    explicit TCreatedCatalogData(TCatalog& catalog) : TTolvexCatalog(catalog), catalog_(catalog) {}

    TTolvexCatalog& GetCatalog() override { return *this; }
    void Open(const std::string& dbPath, const std::string& dbType, const std::string& dbParams,
              const std::string& catalogCode, const std::string& userName, const std::string& password,
              std::uint8_t, std::string& error) override
    {
        // The error is cleared first, so an empty error after return means the open succeeded.
        error.clear();
        // Claimed for this program, as the program's own opening does.
        if (ConnectDatabaseForEditing(dbType, dbParams, dbPath, catalogCode) != TConnectResult::Connected) {
            error = "Cannot connect to database";
            return;
        }
        TAbstractDBConnection& connection = GetConnectionFactory().GetConnection();
        error = CheckLogin(connection, catalogCode, userName, password);
        // Reading the catalog information runs only when the login checks passed, and each failure
        // leaves its own error text.
        if (error.empty() && !ReadCatalogInfo(catalogCode, connection))
            error = "Cannot read catalog information";
        // Definition and languages are loaded only after every check has passed. A failed open
        // returns before touching them.
        if (!error.empty())
            return;
        catalog_.GetDefinition().Load(GetCatalogType());
        LoadLanguages(connection);
    }
    // These members are inert: there is no start action, no UI to build, no tree to select in, and
    // no item names.
    int GetStartActionId() override { return 0; }
    void BuildUI() override {}
    void SelectWebTreeItem(int) override {}
    std::string GetItemName(int, TAbstractDBConnection&, const std::string&) override { return {}; }

private:
    TCatalog& catalog_;
};

std::string FirstText(TAbstractDBConnection& connection, const std::string& sql, const std::string& code,
                      const std::string& field, const std::string& name = "", const std::string& value = "")
{
    TQueryGuard query(connection);
    query->SetSQL(sql);
    query->SetParam("CatalogCode", code);
    if (!name.empty())
        query->SetParam(name, value);
    TAbstractRecordset& rows = query->Open(true);
    return rows.Eof() ? std::string("<none>") : TCommonFunctions::VariantToString(rows.Field(field));
}

}  // namespace

// The checks run in order (structure version, user, password), and the first that fails returns
// its message. An empty string means all of them passed.
std::string CheckLogin(TAbstractDBConnection& connection, const std::string& code, const std::string& user,
                       const std::string& password)
{
    std::string version;
    // A database whose tables do not fit this query throws. Catching the exception turns that into
    // the structure message rather than a failure of the caller.
    try {
        version = FirstText(connection, "SELECT DataValue FROM LocalSettings WHERE CatalogCode = :CatalogCode AND "
                                        "DataKey = :DataKey", code, "DataValue", "DataKey", kStructureVersionKey);
    } catch (const std::exception&) {
        // a database of another structure
    }
    if (version != kStructureVersion)
        return "Not correct Tolvex database structure.";
    // The user is found as an item of class 602 whose member 1 equals the name. Its ItemId then
    // selects member 2 of the same item, the stored password.
    const std::string userItem =
        FirstText(connection, "SELECT ItemId FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 602 AND "
                              "StringValue = :UserName AND MemberId = 1", code, "ItemId", "UserName", user);
    if (userItem == "<none>")
        return "User not exists";
    const std::string stored =
        FirstText(connection, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 602 "
                              "AND MemberId = 2 AND ItemId = " + userItem, code, "StringValue");
    // A missing password row counts as an empty stored password, so it matches only an empty
    // password after unscrambling.
    if (TCommonFunctions::UnscramblePassword(stored == "<none>" ? "" : stored) != password)
        return "Wrong password";
    return {};
}

// ---- TScriptedCreationHost -------------------------------------------------------------

std::unique_ptr<TAbstractCatalogData> TScriptedCreationHost::CreateCatalogData(TCatalog& catalog)
{
    return std::make_unique<TCreatedCatalogData>(catalog);
}

// The call is recorded whatever the answer. The catalog is closed only for a yes and only once
// `SetCatalog` has been called, and the answer is returned so the caller can stop on a no.
bool TScriptedCreationHost::CloseCatalog()
{
    calls.push_back("CloseCatalog");
    if (closeCatalogAnswer && catalog_)
        catalog_->Close();
    return closeCatalogAnswer;
}

// `code` is written only on a yes, so a cancel leaves the caller's variable as it was.
bool TScriptedCreationHost::AskNewCatalogCode(const std::string& oldCode, std::string& code)
{
    calls.push_back("AskNewCatalogCode " + oldCode);
    if (dialogAnswer)
        code = newCode;
    return dialogAnswer;
}

void TScriptedCreationHost::ExecuteAction(const std::string& action, bool check)
{
    // The " check" suffix appears only when `check` is true, so tests can compare the exact line.
    calls.push_back("ExecuteAction " + action + (check ? " check" : ""));
}

void TScriptedCreationHost::QueueAction(const std::string& action, bool check)
{
    calls.push_back("QueueAction " + action + (check ? " check" : ""));
}

void TScriptedCreationHost::SetCatalogCode(const std::string& catalogCode)
{
    calls.push_back("SetCatalogCode " + catalogCode);
}

bool TScriptedCreationHost::RunWebSiteImport(std::vector<std::string>& params, TAbstractDBConnection&)
{
    // The run and its parameters are recorded before the scripted failure. A thrown import
    // therefore still counts in `imports`.
    calls.push_back("RunWebSiteImport");
    imports.push_back(params);
    if (importThrows)
        throw ECriticalTolvexException("The import failed");
    // On success, the downloaded page count is appended to the caller's parameter vector, which is
    // passed by reference. The answer itself comes separately from `importAnswer`.
    params.push_back("DownloadedPages=" + std::to_string(downloadedPages));
    return importAnswer;
}

// ---- TCreationEnvironment -----------------------------------------------------------------

TCreationEnvironment::TSingletons::TSingletons(const std::string& appDir, TGlobalSettings& settings, TCommonGui& gui)
{
    // The singletons must exist before the module context is built, because the context uses the
    // Translation singleton.
    CreateSingletons(appDir);
    SetDefaultDatabaseModuleContext(MakeSettingsModuleContext(settings, *Translation, &gui));
}

TCreationEnvironment::TSingletons::~TSingletons()
{
    // The default context is cleared before the singletons it refers to are freed.
    SetDefaultDatabaseModuleContext({});
    FreeSingletons();
}

// Members are built in declaration order. The program folder and its settings come before the
// singletons, and the class lookups handed to the context refer to `classes_`, which is
// constructed before it.
TCreationEnvironment::TCreationEnvironment()
    : singletons_(program_.folder.Path(), program_.settings, program_.gui),
      classes_(program_.databases),
      context_([this](int classId) -> TAbstractCClassDefinition* { return classes_.GetClassDefinition(classId); },
               [this](const std::string& tag) { return classes_.GetClassId(tag); }),
      upgrader_(program_.globalDefinition)
{
    // The database folder is created up front, since creation refuses a missing folder.
    fs::create_directories(DatabaseFolder());
    // The host is passed twice, once for each host interface the catalog needs. The catalog object
    // is owned here and built after everything it refers to.
    catalog_ = std::make_unique<TCatalog>(TCatalog::TServices{program_.settings, *DBManager, program_.gui, nullptr,
                                                              context_, host_, host_, upgrader_});
    // Upgrader binding, host wiring and creation services are all set before `Initialize`.
    upgrader_.Bind(*catalog_);
    host_.SetCatalog(*catalog_);
    catalog_->GetDefinition().SetCreationServices(
        {*catalog_, program_.globalDefinition, program_.settings, program_.functions, nullptr, host_});
    catalog_->Initialize();
}

TCreationEnvironment::~TCreationEnvironment()
{
    // The catalog is released first, while the host, upgrader, context and singletons it uses
    // still exist.
    catalog_.reset();
}

TCatalogDefinition& TCreationEnvironment::Definition()
{
    return catalog_->GetDefinition();
}

std::string TCreationEnvironment::DatabaseFolder() const
{
    return program_.settings.GetDatabasePath();
}

std::string TCreationEnvironment::CatalogFile(const std::string& code) const
{
    return SQLiteDatabaseFileName(DatabaseFolder(), code);
}

std::vector<std::string> TCreationEnvironment::DatabaseFiles() const
{
    std::vector<std::string> names;
    // Every entry of the folder is listed, including journal and work files. The names are sorted
    // so tests can compare against a fixed vector.
    for (const auto& entry : fs::directory_iterator(DatabaseFolder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void TCreationEnvironment::BuildDefinition(int catalogType, const std::string& items)
{
    // The given items are wrapped in a CatalogDefinition root for the type, written under source/
    // in the program folder, and built into the type's definition database, taking the place of
    // the shipped one.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CatalogDefinition catalogType=\"" +
                            std::to_string(catalogType) + "\">\n" + items + "</CatalogDefinition>\n";
    const std::string file = program_.folder.Write("source/catalog_" + std::to_string(catalogType) + ".xml", xml);
    BuildCatalogTypeDatabase(file, DefinitionFile(catalogType));
}

TCatalogDefinition::TNewCatalog TCreationEnvironment::Request(const std::string& code, int catalogType) const
{
    // `InitStructure` and the other fields not set here keep their defaults from TNewCatalog.
    TCatalogDefinition::TNewCatalog request;
    request.DbType = SQLiteModuleName;
    request.CatalogType = catalogType;
    request.CatalogCode = code;
    request.AdminUserName = "admin";
    request.AdminPassword = "secret";
    request.CompanyName = "Acme Ltd";
    request.Email = "info@acme.test";
    return request;
}

std::vector<std::string> TCreationEnvironment::Values(const std::string& code, const std::string& sql) const
{
    return ColumnOfFile(CatalogFile(code), sql);
}

std::string TCreationEnvironment::Value(const std::string& code, const std::string& sql) const
{
    const std::vector<std::string> values = Values(code, sql);
    // An empty result and an empty first value both give "", so this cannot tell them apart.
    return values.empty() ? std::string() : values.front();
}

void TCreationEnvironment::Exec(const std::string& code, const std::string& sql) const
{
    ExecOnFile(CatalogFile(code), sql);
}

std::string TCreationEnvironment::Open(const std::string& code, const std::string& user, const std::string& password)
{
    std::string error;
    // Goes through the catalog object itself, with the SQLite module, no database parameters and
    // flags 0. It reaches the host's catalog data and its login checks that way.
    catalog_->Open(DatabaseFolder(), SQLiteModuleName, "", code, user, password, 0, error);
    return error;
}

std::string TCreationEnvironment::CheckLoginOnFile(const std::string& code, const std::string& user,
                                                   const std::string& password)
{
    // This is a connection of its own, outside the catalog object. It closes when the factory goes
    // out of scope at return.
    std::unique_ptr<TAbstractDBConnectionFactory> factory = DBManager->CreateDatabasePlugin(SQLiteModuleName, "");
    if (!factory->OpenDatabase(DatabaseFolder(), code, "", ""))
        return "Cannot connect to database";
    return CheckLogin(factory->GetConnection(), code, user, password);
}
