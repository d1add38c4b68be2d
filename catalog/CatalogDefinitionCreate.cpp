// Creating a catalog database from its catalog type's definition: the
// check for an existing database, building the catalog under a work name,
// the initial structure copied from the definition catalog, the catalog
// records of the new catalog and the optional web-site import.
#include "catalog/CatalogDefinition.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogBookkeeping.h"
#include "catalog/CatalogCreationHost.h"
#include "catalog/CatalogDefinitionRows.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogUpgrades.h"
#include "catalog/TolvexCatalog.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/ParamList.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/DBManager.h"
#include "storage/GlobalDefinition.h"
#include "storage/MemberValueText.h"
#include "storage/QueryGuard.h"
#include "storage/SQLiteModule.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using std::to_string;

namespace {

// The catalog records that creation writes, all in instance 1, "XXX", index 0.
constexpr int kRecordInstanceId = 1;
constexpr int kUserItemId = 602;
constexpr int kCreationId = 613;     // item and class
constexpr int kCreationDateMember = 613001;
constexpr int kTextType = 1;
constexpr int kPasswordType = 9;
constexpr int kIntegerType = 101;
constexpr int kDateTimeType = 203;

// Deletes the value of Table that a record row is about to take.
void DeleteRecordValue(TAbstractDBConnection& connection, const std::string& table, const std::string& catalogCode,
                       int itemId, int classId, int memberId)
{
    catalog_sql::Exec(connection,
                      "DELETE FROM " + table + " WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId) +
                          " AND ClassId = " + to_string(classId) + " AND InstanceId = " +
                          to_string(kRecordInstanceId) + " AND MemberId = " + to_string(memberId) +
                          " AND LangCode = :LangCode AND IndexId = 0",
                      catalogCode, {{"LangCode", kNoLanguageCode}});
}

// Writes one record value (replacing what the copied items may hold in its place).
void WriteRecordValue(TAbstractDBConnection& connection, const std::string& table, const std::string& valueColumn,
                      const std::string& catalogCode, int itemId, int classId, int memberId, int memberType,
                      const TVariant& value)
{
    DeleteRecordValue(connection, table, catalogCode, itemId, classId, memberId);
    catalog_sql::Exec(connection,
                      "INSERT INTO " + table + "( CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                      "IndexId, MemberType, " + valueColumn + " ) VALUES( :CatalogCode, " + to_string(itemId) + ", " +
                          to_string(classId) + ", " + to_string(kRecordInstanceId) + ", " + to_string(memberId) +
                          ", :LangCode, 0, " + to_string(memberType) + ", :Value )",
                      catalogCode, {{"LangCode", kNoLanguageCode}, {"Value", value}});
}

// A text record: only a value that is not blank, unless Always.
void WriteRecordText(TAbstractDBConnection& connection, const std::string& catalogCode, int itemId, int classId,
                     int memberId, int memberType, const std::string& value, bool always = false)
{
    if (!always && ascii_text::Trim(value).empty())
        return;
    WriteRecordValue(connection, "CStrings", "StringValue", catalogCode, itemId, classId, memberId, memberType,
                     TCommonFunctions::AnsiToWide(value));
}

// An address as the web-site import takes it: a scheme (a letter, then
// letters, digits, "+", "-" or "."), a colon and more, without blanks.
bool IsValidUrl(const std::string& url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == url.size() ||
        !ascii_text::IsAsciiLetter(url.front()))
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!ascii_text::IsAsciiLetter(c) && !ascii_text::IsAsciiDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    for (char c : url)
        if (ascii_text::IsBlankOrControl(c))
            return false;
    return true;
}

}  // namespace

// ---- services ------------------------------------------------------------------------------

void TCatalogDefinition::SetCreationServices(const TCreationServices& services)
{
    services_ = std::make_unique<TCreationServices>(services);
}

TCatalogDefinition::TCreationServices& TCatalogDefinition::Services() const
{
    if (!services_)
        throw EDeveloperTolvexException("The catalog definition has no creation services");
    return *services_;
}

std::string TCatalogDefinition::Format(const std::string& text, const std::vector<std::string>& args) const
{
    const std::vector<TFormatArg> formatArgs(args.begin(), args.end());
    return TTranslation::OrEnglish(Services().Translation).FormatMessage(text, formatArgs, true);
}

bool TCatalogDefinition::IsValidCatalogCode(const std::string& code)
{
    if (code.empty())
        return false;
    for (char c : code)
        if (!(c >= 'a' && c <= 'z') && !ascii_text::IsAsciiDigit(c) && c != '-' && c != '_')
            return false;
    return true;
}

bool IsCreationWorkName(const std::string& databaseName)
{
    const std::string name = ascii_text::LowerCase(databaseName);
    const std::string suffix = kCreationWorkSuffix;
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string CreationWorkFolder(const std::string& databaseFolder)
{
    return (fs::path(databaseFolder) / kCreationWorkFolderName).string();
}

int RemoveCreationLeftovers(const std::string& databaseFolder)
{
    // The database's log goes before the database, so that it is never applied to another file.
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(CreationWorkFolder(databaseFolder), error)) {
        std::error_code kind;
        if (entry.is_regular_file(kind))
            files.push_back(entry.path());
    }
    const std::string database = std::string(".") + SQLiteFileExt;
    std::sort(files.begin(), files.end(), [&database](const fs::path& a, const fs::path& b) {
        return (a.extension() == database) < (b.extension() == database);
    });
    int removed = 0;
    for (const fs::path& file : files)
        removed += fs::remove(file, error) ? 1 : 0;
    fs::remove(CreationWorkFolder(databaseFolder), error);  // when empty
    return removed;
}

// ---- creating a catalog ---------------------------------------------------------------------

bool TCatalogDefinition::CreateCatalog(const TNewCatalog& request)
{
    return CreateCatalogIn(request, Services().Settings.GetDatabasePath());
}

bool TCatalogDefinition::CheckedRequest(const TNewCatalog& request, TNewCatalog& wanted) const
{
    wanted = request;
    wanted.CatalogCode = ascii_text::LowerCase(request.CatalogCode);
    // The code names the database file: nothing else may reach the file system.
    if (IsValidCatalogCode(wanted.CatalogCode))
        return true;
    gui_.ShowError(Format("Catalog code contains not allowed symbols"), false);
    return false;
}

bool TCatalogDefinition::CreateCatalogIn(const TNewCatalog& request, const std::string& folder)
{
    TNewCatalog wanted;
    if (!CheckedRequest(request, wanted))
        return false;
    // Freed when the creation ends, however it ends.
    std::unique_ptr<TAbstractDBConnectionFactory> files =
        dbManager_.CreateDatabasePlugin(wanted.DbType, wanted.DbParams);
    bool replacing = false;
    if (!MakeRoomForCatalog(*files, folder, wanted, replacing))
        return false;
    if (!replacing) {
        BuildCatalog(*files, folder, wanted);
        return true;
    }
    return ReplaceByNewCatalog(*files, folder, wanted);
}

bool TCatalogDefinition::ReplaceByNewCatalog(TAbstractDBConnectionFactory& files, const std::string& folder,
                                             const TNewCatalog& request)
{
    // The catalog of that code stays whole until the new one is: the new
    // one is built and filled (the web-site import included) in a folder
    // of its own and takes the old one's place in one step at the end.
    const std::string work = CreationWorkFolder(folder);
    RemoveCreationLeftovers(folder);
    std::error_code error;
    fs::create_directories(work, error);
    const std::string keptNote = Format("The catalog \"$1\" on this computer is as it was.", {request.CatalogCode});
    try {
        BuildCatalog(files, work, request);
    } catch (const ECriticalTolvexException& failure) {
        RemoveCreationLeftovers(folder);
        throw ECriticalTolvexException(std::string(failure.what()) + "\n" + keptNote);
    } catch (...) {
        RemoveCreationLeftovers(folder);
        throw;
    }
    if (files.ReplaceDatabase(work, folder, request.CatalogCode)) {
        RemoveCreationLeftovers(folder);
        return true;
    }
    RemoveCreationLeftovers(folder);
    std::string refusal = Format("Cannot delete the catalog \"$1\"", {request.CatalogCode});
    if (OpenInAnotherProgram(folder, request))
        refusal += "\n" + Format(kOpenElsewhere, {request.CatalogCode});
    gui_.ShowError(refusal + "\n" + keptNote, false);
    return false;
}

bool TCatalogDefinition::CreateCatalogForDownload(const TNewCatalog& request, const std::string& downloadFolder)
{
    TNewCatalog wanted;
    if (!CheckedRequest(request, wanted))
        return false;
    std::unique_ptr<TAbstractDBConnectionFactory> files =
        dbManager_.CreateDatabasePlugin(wanted.DbType, wanted.DbParams);
    const std::string folder = Services().Settings.GetDatabasePath();
    std::string message;
    int code = 0;
    files->CheckNewDatabase(folder, wanted.ServerName, wanted.CatalogCode, wanted.DbUserName, wanted.DbPassword,
                            message, code);
    if (!message.empty() && (code & 1) != 0) {
        // Nothing of it is touched now: the download replaces it once whole.
        if (gui_.AskQuestion(message + "\n" + Format("Do you want to overwrite existing catalog?"), "", false, "",
                             mbYesNo | mbDefaultButton2) != mrYes) {
            gui_.ShowError(message, false);
            return false;
        }
        if (OpenInAnotherProgram(folder, wanted)) {
            gui_.ShowError(Format(kOpenElsewhere, {wanted.CatalogCode}), false);
            return false;
        }
        message.clear();
    }
    if (!message.empty()) {
        gui_.ShowError(message, false);
        return false;
    }
    std::error_code error;
    fs::create_directories(downloadFolder, error);
    files->DeleteDatabase(downloadFolder, wanted.ServerName, wanted.CatalogCode, wanted.DbUserName,
                          wanted.DbPassword);
    return CreateCatalogIn(wanted, downloadFolder);
}

bool TCatalogDefinition::MakeRoomForCatalog(TAbstractDBConnectionFactory& files, const std::string& folder,
                                            const TNewCatalog& request, bool& replacing)
{
    replacing = false;
    std::string message;
    int code = 0;
    files.CheckNewDatabase(folder, request.ServerName, request.CatalogCode, request.DbUserName, request.DbPassword,
                           message, code);
    if (!message.empty() && (code & 1) != 0) {
        // No is the default: Enter must not destroy a catalog. After No the
        // check's message stands (below): the catalog of that code exists.
        if (gui_.AskQuestion(message + "\n" + Format("Do you want to overwrite existing catalog?"), "", false, "",
                             mbYesNo | mbDefaultButton2) == mrYes) {
            // Nothing of it is touched now: the new catalog replaces it once
            // whole (ReplaceByNewCatalog). One that could not be replaced
            // then is refused before anything is built.
            const TTolvexCatalog* open = Services().Catalog.GetOpenCatalog();
            const bool openHere = open && open->GetCatalogCode() == request.CatalogCode;
            const bool openElsewhere = !openHere && OpenInAnotherProgram(folder, request);
            if (openHere || openElsewhere) {
                std::string refusal = Format("Cannot delete the catalog \"$1\"", {request.CatalogCode});
                if (openElsewhere)
                    refusal += "\n" + Format(kOpenElsewhere, {request.CatalogCode});
                gui_.ShowError(refusal, false);
                return false;
            }
            replacing = true;
            return true;
        }
    }
    if (message.empty())
        return true;
    gui_.ShowError(message, false);
    return false;
}

bool TCatalogDefinition::OpenInAnotherProgram(const std::string& folder, const TNewCatalog& request) const
{
    const TTolvexCatalog* open = Services().Catalog.GetOpenCatalog();
    if (open && open->GetCatalogCode() == request.CatalogCode)
        return false;  // this program's own
    // A claim refused here is another program's; one taken goes with the probe.
    return !dbManager_.CreateDatabasePlugin(request.DbType, request.DbParams)->ClaimDatabase(folder, request.CatalogCode);
}

void TCatalogDefinition::BuildCatalog(TAbstractDBConnectionFactory& files, const std::string& folder,
                                      const TNewCatalog& request)
{
    // A pending web-site import belongs to this creation, whatever becomes of it.
    struct TClearImport {
        TCatalogDefinition& definition;
        ~TClearImport() { definition.ClearWebSiteImport(); }
    } clearImport{*this};

    const std::string workName = request.CatalogCode + kCreationWorkSuffix;
    const auto deleteWorkFile = [&] {
        files.DeleteDatabase(folder, request.ServerName, workName, request.DbUserName, request.DbPassword);
    };
    DeleteLeftoverWorkDatabases(files, folder, request);
    if (!files.CreateDatabase(folder, request.ServerName, workName, request.DbUserName, request.DbPassword,
                              request.SaveDbPassword ? 1 : 0))
        throw ECriticalTolvexException("Cannot create the database");
    try {
        std::string workFile;
        std::string catalogFile;
        {
            std::unique_ptr<TAbstractDBConnectionFactory> database =
                dbManager_.CreateDatabasePlugin(request.DbType, request.DbParams);
            if (!database->OpenDatabase(folder, workName, request.DbUserName, request.DbPassword))
                throw ECriticalTolvexException("Cannot open the database");
            workFile = database->GetDatabaseFileName(workName);
            catalogFile = database->GetDatabaseFileName(request.CatalogCode);
            FillCatalog(*database, request);
        }  // every connection to the work file is closed here
        if (!files.RenameDatabase(folder, workFile, catalogFile))
            throw ECriticalTolvexException("Cannot create the database");
    } catch (...) {
        deleteWorkFile();
        throw;
    }
}

void TCatalogDefinition::DeleteLeftoverWorkDatabases(TAbstractDBConnectionFactory& files, const std::string& folder,
                                                     const TNewCatalog& request)
{
    // The module names its files Name + extension.
    const std::string extension = fs::path(files.GetDatabaseFileName("x")).extension().string();
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const fs::path file = entry.path().filename();
        if (file.extension() == extension && IsCreationWorkName(file.stem().string()))
            names.push_back(file.stem().string());
    }
    for (const std::string& name : names)
        files.DeleteDatabase(folder, request.ServerName, name, request.DbUserName, request.DbPassword);
}

void TCatalogDefinition::FillCatalog(TAbstractDBConnectionFactory& database, const TNewCatalog& request)
{
    const std::string& code = request.CatalogCode;
    Load(request.CatalogType);
    TAbstractDBConnection& source = DefinitionConnection(request.CatalogType);
    std::unique_ptr<TAbstractDBConnection> connection = database.OpenSecondConnection();
    {
        TQueryGuard query(*connection);
        Services().GlobalDefinition.CreateTables(*query, "");
    }
    connection->CommitTrans();
    connection->BeginTrans();
    TCatalogBookkeeping::AddLogEntry(*connection, code, request.AdminUserName, "Catalog created");
    TCatalogBookkeeping::WriteLocalSetting(*connection, code, kStructureVersionKey, kStructureVersion);
    if (request.InitStructure) {
        const bool importing = !webSiteImport_.Url.empty();
        // The type's own pages come also with an imported site: without its
        // home page a catalog has nowhere to add the items of its kind (a
        // restaurant, a room), and the Home Page command opens a page of the
        // site. The site is imported below the home page (ImportWebSite).
        CopyInitialStructure(code, request.CatalogType, false, request.WithInitPages, *connection, source);
        WriteCatalogRecords(*connection, request);
        const int version = Services().GlobalDefinition.GetCatalogTypeVersion(request.CatalogType);
        Services().Catalog.SetCatalogProperty(kPropertyDefinitionVersion, to_string(version), *connection, code);
        if (importing)
            ImportWebSite(code, *connection);
    }
    connection->CommitTrans();
}

void TCatalogDefinition::WriteCatalogRecords(TAbstractDBConnection& connection, const TNewCatalog& request)
{
    const std::string& code = request.CatalogCode;
    // The administrator: the password is stored scrambled, as the login expects it.
    WriteRecordText(connection, code, kUserItemId, kUserClassId, 1, kTextType, request.AdminUserName);
    WriteRecordText(connection, code, kUserItemId, kUserClassId, 2, kPasswordType,
                    Services().Functions.ScramblePassword(request.AdminPassword), true);
    WriteRecordText(connection, code, kUserItemId, kUserClassId, 3, kTextType, "Administrator user");
    WriteRecordText(connection, code, kUserItemId, kUserClassId, 4, kTextType, "Admin");
    WriteRecordText(connection, code, kCompanyItemId, kCompanyClassId, 1, kTextType, request.CompanyName);
    WriteRecordText(connection, code, kCompanyItemId, kCompanyClassId, 13, kTextType, request.Email);

    catalog_sql::Exec(connection,
                      "DELETE FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                          to_string(kCatalogInfoItemId) + " AND ClassId = " + to_string(kCatalogInfoClassId) +
                          " AND MemberId = 1",
                      code);
    if (request.CatalogType != 0)
        WriteRecordValue(connection, "CNumbers", "NumberValue", code, kCatalogInfoItemId, kCatalogInfoClassId, 1,
                         kIntegerType, request.CatalogType);
    WriteRecordValue(connection, "CDates", "DateValue", code, kCreationId, kCreationId, kCreationDateMember,
                     kDateTimeType, catalog_sql::Now());
}

void TCatalogDefinition::CopyInitialStructure(const std::string& catalogCode, int catalogType, bool skip,
                                              bool withInitPages, TAbstractDBConnection& target,
                                              TAbstractDBConnection& source)
{
    if (skip)
        return;
    std::vector<std::string> ids = ReadInitializationList(source, catalogType, "IncludeItem");
    if (withInitPages) {
        const std::vector<std::string> pages = ReadInitializationList(source, catalogType, "InitPageStructure");
        ids.insert(ids.end(), pages.begin(), pages.end());
    }
    Services().Catalog.GetUpgrades().CopyStyleItems(catalogCode, catalog_definition::DefinitionCatalogCode(catalogType),
                                                    ids, target, source, "", false, true);
}

// ---- the web-site import ---------------------------------------------------------------------

bool TCatalogDefinition::ImportWebSite(const std::string& catalogCode, TAbstractDBConnection& connection)
{
    const TWebSiteImport& import = webSiteImport_;
    if (!IsValidUrl(import.Url))
        return false;
    // The start page takes the id asked for when no item has it. When the
    // type's home page holds that id, the home page stays what it is (the
    // items of the catalog's kind are added to it) and the whole site goes
    // below it: the start page first, the pages it links to under it.
    // Nothing of the site lands beside the home page.
    const bool taken = import.StartItemId != 0 && Services().Catalog.ItemExists(import.StartItemId, catalogCode,
                                                                                 connection);
    const int startItemId = taken ? 0 : import.StartItemId;
    const int parentItemId = taken ? import.StartItemId : import.ParentItemId;
    std::vector<std::string> params = {"URL=" + import.Url,
                                       "DownloadDepth=" + to_string(import.DownloadDepth),
                                       "MaxPages=" + to_string(import.MaxPages),
                                       "StartItemId=" + to_string(startItemId),
                                       "ParentItemId=" + to_string(parentItemId),
                                       "CatalogCode=" + catalogCode,
                                       // Said by the record a cut import leaves: the catalog was not made.
                                       "Creating=yes"};
    if (import.OnlyUnderlying)
        params.push_back("OnlyUnderlying=yes");
    if (!Services().Host.RunWebSiteImport(params, connection))
        return false;
    for (const std::string& line : params)
        if (ascii_text::SameText(TParamList::NameOf(line), "DownloadedPages"))
            return TMemberValueText::ReadInteger(TParamList::ValueOf(line)) > 0;
    return false;
}
