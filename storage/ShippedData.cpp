/*
 * Builds the shipped SQLite databases from the source files of a data folder and copies shipped
 * program folders into the program folder. Build and BuildMissing pass a list of names to
 * BuildInto, which builds every one into a fresh staging folder beside the databases folder. Only
 * then does it remove each target's side files and move the built file over it with ReplaceFile.
 * BuildDatabase hands catalog-type definitions to BuildCatalogTypeDatabase and fills every other
 * database through the SQLite module, from SQL scripts or, for the catalogs database, a schema
 * plus record-set XML. Folder copies are written to a hidden staging name and renamed over their
 * target.
 */
#include "storage/ShippedData.h"

#include "catalog/CatalogTypeData.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/ConfiguredDatabase.h"
#include "storage/QueryGuard.h"
#include "storage/RecordsetXmlContext.h"
#include "storage/SQLiteFiles.h"
#include "storage/SQLiteModule.h"
#include "storage/XmlToRecordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const kCatalogsName = "catalogs";
const char* const kReferencesName = "tolvex";
const char* const kCatalogTypesFolder = "catalogtypes";
const char* const kCatalogTypePrefix = "catalog_";

// TableName is the key and compares without case, so two definitions whose names differ only in
// case cannot both be inserted.
const char* const kGlobalTablesSchema =
    "CREATE TABLE GlobalTables (TableName TEXT NOT NULL COLLATE NOCASE, DataType TEXT COLLATE NOCASE, "
    "PrimaryKeyInfo TEXT COLLATE NOCASE, CreateSQL TEXT COLLATE NOCASE, PRIMARY KEY (TableName))";

std::string ReadWholeFile(const fs::path& file)
{
    std::optional<std::string> text = ReadFileContent(file.string());
    if (!text)
        throw ECriticalTolvexException("Cannot read " + file.string());
    return std::move(*text);
}

// The files of Dir whose names end with Extension, in name order.
std::vector<fs::path> FilesOf(const fs::path& dir, const std::string& extension)
{
    std::vector<fs::path> files;
    // Without an error code the iterator throws when the folder is missing. The extension test
    // includes the dot and is case-sensitive, so "a.XML" is skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    // Sorting makes the order of scripts and XML files independent of the order the file system
    // lists them in.
    std::sort(files.begin(), files.end());
    return files;
}

void Exec(TAbstractDBQuery& query, const std::string& statement)
{
    query.SetSQL(statement);
    query.ExecSQL();
}

// Runs every statement of an SQL script, one at a time: a statement may use
// the tables that the ones before it created.
void RunSqlFile(TAbstractDBConnection& connection, const fs::path& file)
{
    const std::string script = ReadWholeFile(file);
    TQueryGuard query(connection);
    std::string statement;
    std::istringstream lines(script);
    // Lines are joined until sqlite3_complete sees a statement ending in a semicolon outside any
    // string or comment. A statement spread over three lines therefore runs after the third, while
    // two statements on one line run together in one Exec. The newline is kept so that a "--"
    // comment ends where its line does.
    for (std::string line; std::getline(lines, line);) {
        statement += line;
        statement += '\n';
        if (sqlite3_complete(statement.c_str())) {
            Exec(*query, statement);
            statement.clear();
        }
    }
    // Text left after the last complete statement means an unterminated statement; whitespace
    // alone is accepted.
    if (statement.find_first_not_of(" \t\r\n") != std::string::npos)
        throw ECriticalTolvexException("Incomplete SQL statement at the end of " + file.string());
}

// Applies a record-set XML file of a global table, as the catalog
// description's export writes it: a "delete" of the whole table, then one
// "insert" per row.
void ApplyRecordsetFile(TAbstractDBConnection& connection, const fs::path& file)
{
    // Binary mode hands the bytes to the XML reader unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ECriticalTolvexException("Cannot read " + file.string());
    const TCommonFunctions functions;
    TRecordsetXmlContext context;
    // The context points at a local object, which lives until ApplyStream returns.
    context.functions = &functions;
    try {
        TXmlToRecordset(connection, context).ApplyStream(in, false, kRecordsetReadGlobalExport);
    } catch (const ETolvexException& error) {
        throw ECriticalTolvexException(file.string() + ": " + error.what());
    }
}

void WriteGlobalTables(TAbstractDBConnection& connection)
{
    TQueryGuard query(connection);
    Exec(*query, kGlobalTablesSchema);
    for (const TCatalogTableDefinition& definition : TCatalogTables::Definitions()) {
        // The insert is set again on every row, after the CREATE TABLE above has used the same
        // query.
        query->SetSQL("INSERT INTO GlobalTables (TableName, DataType, PrimaryKeyInfo, CreateSQL) "
                      "VALUES (:TableName, :DataType, :PrimaryKeyInfo, :CreateSQL)");
        query->SetParam("TableName", definition.TableName);
        query->SetParam("DataType", definition.DataType);
        // An index has no key.
        query->SetParam("PrimaryKeyInfo",
                        definition.PrimaryKeyInfo.empty() ? TVariant() : TVariant(definition.PrimaryKeyInfo));
        query->SetParam("CreateSQL", definition.CreateSQL);
        query->ExecSQL();
    }
}

fs::path DatabaseFile(const std::string& dir, const std::string& name)
{
    return SQLiteDatabaseFileName(dir, name);
}

// A new, empty folder beside Dir for building into.
fs::path MakeStagingFolder(fs::path dir)
{
    if (!dir.has_filename())
        dir = dir.parent_path();  // "databases/" names the same folder as "databases"
    // mkdtemp replaces the six X's with characters that make a new folder, for example
    // "databases.build-" plus six characters. Being beside the targets, it usually lies on the
    // same file system, so ReplaceFile can rename instead of copying.
    std::string pattern = dir.string() + ".build-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw ECriticalTolvexException("Cannot create a folder beside " + dir.string());
    return pattern;
}

}  // namespace

TShippedData::TShippedData(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::vector<std::string> TShippedData::DatabaseNames() const
{
    // Six fixed databases come first, then one per definition file in the catalog types folder,
    // named by its stem, including files without the catalog_ prefix.
    std::vector<std::string> names = {kCatalogsName, kReferencesName, "unspsc", "harmonized", "ebay", "zarivuro"};
    const fs::path definitions = fs::path(dataDir_) / kCatalogTypesFolder;
    if (fs::is_directory(definitions))
        for (const fs::path& file : FilesOf(definitions, ".xml"))
            names.push_back(file.stem().string());
    return names;
}

std::vector<int> TShippedData::CatalogTypes() const
{
    std::vector<int> types;
    const fs::path definitions = fs::path(dataDir_) / kCatalogTypesFolder;
    if (!fs::is_directory(definitions))
        return types;
    for (const fs::path& file : FilesOf(definitions, ".xml")) {
        const std::string name = file.stem().string();
        if (name.rfind(kCatalogTypePrefix, 0) != 0)
            continue;
        const std::string number = name.substr(std::string(kCatalogTypePrefix).size());
        int type = 0;
        // The whole rest of the stem must be a number: "catalog_12" gives 12, while "catalog_12a"
        // and "catalog_" are skipped.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), type);
        if (error == std::errc() && end == number.data() + number.size())
            types.push_back(type);
    }
    // Sorted as numbers, so 10 follows 9, unlike the name order of the files.
    std::sort(types.begin(), types.end());
    return types;
}

std::string TShippedData::CatalogTypeSource(const std::string& name) const
{
    const fs::path file = fs::path(dataDir_) / kCatalogTypesFolder / (name + ".xml");
    // The empty string tells BuildDatabase that Name is no catalog type and goes the SQL route.
    return name.rfind(kCatalogTypePrefix, 0) == 0 && fs::is_regular_file(file) ? file.string() : std::string();
}

std::string TShippedData::BuildTreeDataDir()
{
    return TOLVEX_DATA_DIR;
}

std::vector<std::string> TShippedData::SqlSources(const std::string& name) const
{
    std::vector<std::string> files;
    // The references database is built from every script in its folder, in name order. Each other
    // name maps to a single script under codes, whose existence is not checked here.
    if (name == kReferencesName) {
        for (const fs::path& file : FilesOf(fs::path(dataDir_) / "references", ".sql"))
            files.push_back(file.string());
    } else {
        files.push_back((fs::path(dataDir_) / "codes" / (name + ".sql")).string());
    }
    return files;
}

void TShippedData::FillCatalogs(TAbstractDBConnection& connection) const
{
    const fs::path sources = fs::path(dataDir_) / "catalogsxml";
    // The schema runs first, because the global tables and XML rows go into the tables it creates.
    RunSqlFile(connection, sources / "SCHEMA.sql");
    WriteGlobalTables(connection);
    // SCHEMA.sql ends in .sql and so is not among these files.
    for (const fs::path& file : FilesOf(sources, ".xml"))
        ApplyRecordsetFile(connection, file);
}

void TShippedData::FillDatabase(TAbstractDBConnection& connection, const std::string& name) const
{
    if (name == kCatalogsName) {
        FillCatalogs(connection);
        return;
    }
    for (const std::string& file : SqlSources(name))
        RunSqlFile(connection, file);
}

void TShippedData::BuildDatabase(const std::string& dir, const std::string& name) const
{
    const std::string definition = CatalogTypeSource(name);
    if (!definition.empty()) {
        // The type's style preview catalog, when it has one, lies with the styles.
        const fs::path preview = fs::path(dataDir_) / "styles" / "preview" / (name + ".xml");
        BuildCatalogTypeDatabase(definition, DatabaseFile(dir, name).string(),
                                 fs::is_regular_file(preview) ? preview.string() : std::string());
        return;
    }
    std::unique_ptr<TAbstractDBConnectionFactory> module = CreateSQLiteConnectionFactory(SQLiteModuleName, "");
    // Either step reporting false is treated as failure to create the database.
    if (!module->CreateDatabase(dir, "", name, "", "", 0) || !module->OpenDatabase(dir, name, "", ""))
        throw ECriticalTolvexException("Cannot create the database " + DatabaseFile(dir, name).string());
    std::unique_ptr<TAbstractDBConnection> connection = module->OpenSecondConnection();
    try {
        // The whole fill is committed only once every script has run; any exception rolls it back
        // and propagates.
        FillDatabase(*connection, name);
        connection->CommitTrans();
    } catch (...) {
        connection->RollbackTrans();
        throw;
    }
    // The connection goes before the module that opened it, and both must be closed before the log
    // is checked below.
    connection.reset();
    module.reset();
    // Closing the last connection writes the log into the file; a log still
    // there would be lost when the file alone is moved into place.
    if (fs::exists(SQLiteWalFileName(DatabaseFile(dir, name).string())))
        throw ECriticalTolvexException("The database " + DatabaseFile(dir, name).string() + " was not closed cleanly");
}

void TShippedData::BuildInto(const std::string& databasesDir, const std::vector<std::string>& names) const
{
    fs::create_directories(databasesDir);
    const fs::path staging = MakeStagingFolder(databasesDir);
    try {
        // Every database is built before any target is touched, so a build failure leaves the
        // databases folder as it was. A failure while moving files leaves the earlier targets
        // already replaced.
        for (const std::string& name : names)
            BuildDatabase(staging.string(), name);
        for (const std::string& name : names) {
            const std::string target = DatabaseFile(databasesDir, name).string();
            // A log left beside the old file must never be applied to the new one.
            RemoveSQLiteSideFiles(target);
            ReplaceFile(DatabaseFile(staging.string(), name).string(), target);
        }
    } catch (...) {
        // The error code keeps a cleanup failure from replacing the exception being rethrown.
        std::error_code ec;
        fs::remove_all(staging, ec);
        throw;
    }
    // On success the staging folder is empty of databases, and a failure to remove it throws.
    fs::remove_all(staging);
}

void TShippedData::Build(const std::string& databasesDir) const
{
    BuildInto(databasesDir, DatabaseNames());
}

std::vector<std::string> TShippedData::BuildMissing(const std::string& databasesDir) const
{
    std::vector<std::string> missing;
    for (const std::string& name : DatabaseNames())
        if (!fs::exists(DatabaseFile(databasesDir, name)))
            missing.push_back(name);
    if (!missing.empty())
        BuildInto(databasesDir, missing);
    return missing;
}

std::vector<std::string> EnsureShippedDatabases(const std::string& programFolder, const std::string& dataDir)
{
    return TShippedData(dataDir).BuildMissing(DatabasesFolder(programFolder));
}

const std::vector<TShippedData::TFolder>& TShippedData::ProgramFolders()
{
    // Each entry pairs a folder in the data folder with its name in the program folder, so "help"
    // is installed as "Help".
    static const std::vector<TFolder> folders{{"help", "Help"}, {"about", "about"}};
    return folders;
}

namespace {

// Whether Parent holds an entry named Name whatever the case of its letters.
bool HasEntryIgnoringCase(const fs::path& parent, const std::string& name)
{
    std::error_code ec;
    // The exact name is tried first; only when it is absent is the folder scanned comparing
    // ASCII-lowercased names, so "help" finds "Help". A scan error ends it with false.
    if (fs::exists(parent / name, ec))
        return true;
    const std::string wanted = ascii_text::LowerCase(name);
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
        if (ascii_text::LowerCase(it->path().filename().string()) == wanted)
            return true;
    return false;
}

// Source copied whole to a scratch name beside Target, then renamed into
// place (an older Target removed first), so that Target is never half a copy.
bool CopyFolderInto(const fs::path& source, const fs::path& target)
{
    std::error_code ec;
    if (!fs::is_directory(source, ec))
        return false;
    // For a target "Help" the staging folder is ".Help.installing"; a stale one from an earlier
    // run is removed first.
    const fs::path staging = target.parent_path() / ("." + target.filename().string() + ".installing");
    fs::remove_all(staging, ec);
    fs::create_directories(target.parent_path(), ec);
    fs::copy(source, staging, fs::copy_options::recursive, ec);
    if (!ec) {
        // The old target is removed only after the whole copy succeeded, so a failed copy leaves
        // it untouched.
        fs::remove_all(target, ec);
        if (!ec)
            fs::rename(staging, target, ec);
    }
    // Every failure is reported as false after the staging folder is removed, never by an
    // exception.
    if (ec) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return false;
    }
    return true;
}

}  // namespace

void TShippedData::CopyFolders(const std::string& programFolder) const
{
    // Unlike EnsureShippedFolders, every folder is copied and any existing target is replaced; the
    // first failure throws.
    for (const TFolder& folder : ProgramFolders())
        if (!CopyFolderInto(fs::path(dataDir_) / folder.Source, fs::path(programFolder) / folder.Target))
            throw ECriticalTolvexException("Cannot copy " + (fs::path(dataDir_) / folder.Source).string() + " to " +
                                           (fs::path(programFolder) / folder.Target).string());
}

std::vector<std::string> EnsureShippedFolders(const std::string& programFolder, const std::string& dataDir)
{
    std::vector<std::string> copied;
    for (const TShippedData::TFolder& folder : TShippedData::ProgramFolders()) {
        // A folder is copied only when the program folder has no entry of that name in any letter
        // case. Copy failures are skipped, and only the folders actually copied are returned.
        if (HasEntryIgnoringCase(programFolder, folder.Target))
            continue;
        if (CopyFolderInto(fs::path(dataDir) / folder.Source, fs::path(programFolder) / folder.Target))
            copied.push_back(folder.Target);
    }
    return copied;
}
