/*
 * Checks how shipped data under a data folder becomes a program folder's SQLite databases and
 * copied folders. EnsureShippedDatabases builds only the databases missing from the databases
 * folder and returns their names. TShippedData::Build remakes every database from the source
 * files, and a failed build leaves the old files as they were. EnsureShippedFolders copies only
 * the folders the program folder lacks, matching names regardless of case, while CopyFolders
 * replaces older copies. Tests plant a marker row, ItemId 777777, in catalogs.sqlite to tell a
 * kept database from a rebuilt one, and compare folder listings to show that no scratch files
 * remain.
 */
#include "storage/CatalogTables.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Resolved once, at static initialization, to the build tree's data folder. Tests that alter
// source files copy it first.
const std::string kDataDir = TShippedData::BuildTreeDataDir();

// The entries of a folder, by name.
std::vector<std::string> EntriesOf(const std::string& dir)
{
    // Sorted, so comparisons do not depend on the order directory_iterator yields.
    // directory_iterator throws filesystem_error when the folder does not exist.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Marker(const std::string& catalogsFile)
{
    // An empty result means the marker row is gone, as after a rebuild. So "" means rebuilt and
    // "Kept" means the file was left alone.
    auto values = ColumnOfFile(catalogsFile, "SELECT XmlTagName FROM GlobalItemIds WHERE ItemId = 777777");
    return values.empty() ? "" : values[0];
}

void AppendToFile(const fs::path& file, const std::string& text)
{
    // Binary mode writes the text byte for byte, so a "\r\n" appended by a test is not translated.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << text;
}

}  // namespace

TEST(ShippedDataTest, AFreshProgramFolderGetsItsDatabases)
{
    TTempFolder home;
    // The first call builds every database the data names and returns that same list of names.
    EXPECT_EQ(EnsureShippedDatabases(home.Path(), kDataDir), TShippedData(kDataDir).DatabaseNames());
    EXPECT_EQ(EntriesOf(home.Path()), (std::vector<std::string>{"databases"})) << "no building folder left behind";
    std::vector<std::string> files;
    for (const std::string& name : TShippedData(kDataDir).DatabaseNames())
        files.push_back(name + ".sqlite");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(EntriesOf(home.File("databases")), files);
    // At least 7 database files, the catalog-type definitions among them.
    EXPECT_GE(files.size(), 7u) << "the catalog-type definitions too";
    EXPECT_TRUE(EnsureShippedDatabases(home.Path(), kDataDir).empty()) << "nothing missing the second time";

    // Every database answers through the program's own services.
    TGlobalSettings settings(home.Path(), nullptr);
    // Opening the program's settings and definitions on the new folder shows the built files can
    // be read through its own classes. The expected names and ids come from the shipped data.
    TCommonFunctions functions;
    TScriptedGui gui;
    TGlobalDefinition global(settings, SQLiteModules(), functions, gui);
    TReferences references(settings, SQLiteModules());
    EXPECT_EQ(global.GetItemIdByName("ImagesRoot"), 3);
    EXPECT_EQ(references.GetLanguageName("EN"), "English");
    EXPECT_EQ(global.GetCatalogTypeName(1), "General business site");
    for (TAbstractDBConnectionFactory* codes : {&global.GetUnspscDatabase(), &global.GetHarmonizedDatabase(),
                                                &global.GetEBayDatabase(), &global.GetZarivuroDatabase()})
        EXPECT_NE(codes, nullptr);
}

TEST(ShippedDataTest, OnlyTheMissingDatabasesAreBuilt)
{
    TTempFolder home;
    EnsureShippedDatabases(home.Path(), kDataDir);
    const std::string catalogs = home.File("databases/catalogs.sqlite");
    // The marker row shows whether catalogs.sqlite survives the second call.
    ExecOnFile(catalogs, "INSERT INTO GlobalItemIds VALUES (777777, 'Kept')");
    fs::remove(home.File("databases/tolvex.sqlite"));
    // Only the removed tolvex database is rebuilt and reported.
    EXPECT_EQ(EnsureShippedDatabases(home.Path(), kDataDir), (std::vector<std::string>{"tolvex"}));
    EXPECT_TRUE(fs::exists(home.File("databases/tolvex.sqlite")));
    EXPECT_EQ(Marker(catalogs), "Kept");
}

TEST(ShippedDataTest, CatalogTypesAreTheNumberedDefinitionsInOrder)
{
    TTempFolder data;
    // Only names of the form catalog_<number>.xml count: catalog_x has no number, other_3 the
    // wrong prefix and catalog_4.txt the wrong extension.
    for (const char* name : {"catalog_12.xml", "catalog_2.xml", "catalog_x.xml", "other_3.xml", "catalog_4.txt"})
        data.Write("catalogtypes/" + std::string(name), "<CatalogDefinition/>");
    // The numbers come back in numeric order, 2 before 12, although "catalog_12" sorts first as
    // text. A folder that does not exist gives an empty list rather than an error.
    EXPECT_EQ(TShippedData(data.Path()).CatalogTypes(), (std::vector<int>{2, 12}));
    EXPECT_TRUE(TShippedData(data.File("missing")).CatalogTypes().empty());
}

TEST(ShippedDataTest, GlobalTablesHoldTheCatalogTablesOfTheCode)
{
    TTempFolder home;
    TShippedData(kDataDir).Build(home.File("databases"));
    const std::string catalogs = home.File("databases/catalogs.sqlite");
    std::vector<std::string> expected;
    // One expected line per definition, in code order, with fields joined by "|". The query joins
    // the same columns in rowid order and reads a null PrimaryKeyInfo as empty.
    for (const TCatalogTableDefinition& d : TCatalogTables::Definitions())
        expected.push_back(d.TableName + "|" + d.DataType + "|" + d.PrimaryKeyInfo + "|" + d.CreateSQL);
    EXPECT_EQ(ColumnOfFile(catalogs, "SELECT TableName || '|' || DataType || '|' || ifnull(PrimaryKeyInfo, '') || "
                                     "'|' || CreateSQL FROM GlobalTables ORDER BY rowid"),
              expected);
}

TEST(ShippedDataTest, RecordSetFilesFillTheDescriptionTables)
{
    TTempFolder copy;
    fs::copy(kDataDir, copy.File("data"), fs::copy_options::recursive);
    // The action is appended after the file's closing root tag, so the first build meets malformed
    // XML and throws.
    AppendToFile(copy.File("data/catalogsxml/GlobalItemTypes.xml"),
                 "<Action Table=\"GlobalItemTypes\" Method=\"insert\"><ItemType PK=\"1\">9999</ItemType>"
                 "<XmlTagName>Caf&#233;</XmlTagName><Description IsNull=\"1\"/></Action>\r\n");
    // The appended action lies after the root element: it makes the file malformed.
    EXPECT_THROW(TShippedData(copy.File("data")).Build(copy.File("databases")), ETolvexException);

    std::string text = TTempFolder::Read(copy.File("data/catalogsxml/GlobalItemTypes.xml"));
    // Removing the first closing root tag and adding it back at the end puts the appended action
    // inside the root, so the file is well formed again.
    text.erase(text.find("</StoredRecordset>"), std::string("</StoredRecordset>").size());
    text += "</StoredRecordset>\r\n";
    copy.Write("data/catalogsxml/GlobalItemTypes.xml", text);
    TShippedData(copy.File("data")).Build(copy.File("databases"));
    const std::string catalogs = copy.File("databases/catalogs.sqlite");
    // The character reference &#233; is stored as its UTF-8 bytes C3 A9. IsNull="1" stores NULL,
    // which ifnull reads here as "".
    EXPECT_EQ(ColumnOfFile(catalogs, "SELECT XmlTagName || '|' || ifnull(Description, '') FROM GlobalItemTypes "
                                     "WHERE ItemType = 9999"),
              (std::vector<std::string>{"Caf\xC3\xA9|"}));
    const std::string members = TTempFolder::Read(kDataDir + "/catalogsxml/GlobalClassMembers.xml");
    std::size_t inserts = 0;
    // Counts each occurrence of Method="insert" in the shipped members file, searching again from
    // one past each match. The table must hold exactly one row per insert action.
    for (std::size_t at = members.find("Method=\"insert\""); at != std::string::npos;
         at = members.find("Method=\"insert\"", at + 1))
        ++inserts;
    EXPECT_EQ(ColumnOfFile(catalogs, "SELECT count(*) FROM GlobalClassMembers"),
              (std::vector<std::string>{std::to_string(inserts)}));
}

TEST(ShippedDataTest, AFailedBuildLeavesTheDatabasesAsTheyWere)
{
    TTempFolder copy;
    fs::copy(kDataDir, copy.File("data"), fs::copy_options::recursive);
    TShippedData(copy.File("data")).Build(copy.File("home/databases"));
    const std::string catalogs = copy.File("home/databases/catalogs.sqlite");
    ExecOnFile(catalogs, "INSERT INTO GlobalItemIds VALUES (777777, 'Kept')");

    // An insert into a table that does not exist makes the build fail. The existing databases,
    // marker included, must survive that failure.
    AppendToFile(copy.File("data/codes/zarivuro.sql"), "\nINSERT INTO NoSuchTable VALUES (1);\n");
    EXPECT_THROW(TShippedData(copy.File("data")).Build(copy.File("home/databases")), ETolvexException);
    EXPECT_EQ(Marker(catalogs), "Kept");
    // Only the databases folder remains: no scratch build folder is left beside it.
    EXPECT_EQ(EntriesOf(copy.File("home")), (std::vector<std::string>{"databases"}));

    // Once the source is mended, a build replaces every database.
    fs::copy_file(kDataDir + "/codes/zarivuro.sql", copy.File("data/codes/zarivuro.sql"),
                  fs::copy_options::overwrite_existing);
    TShippedData(copy.File("data")).Build(copy.File("home/databases"));
    // The successful rebuild replaced catalogs.sqlite too, so the marker row is gone.
    EXPECT_EQ(Marker(catalogs), "");
}

// A new program folder gets every shipped folder the program opens (the help
// pages, the information page); what a folder already holds stays as it is.
TEST(ShippedDataTest, ANewProgramFolderGetsTheShippedFoldersOnce)
{
    TTempFolder home;
    // A new folder lacks both shipped folders, so both are copied and their names returned.
    EXPECT_EQ(EnsureShippedFolders(home.Path(), kDataDir), (std::vector<std::string>{"Help", "about"}));
    EXPECT_EQ(EntriesOf(home.Path()), (std::vector<std::string>{"Help", "about"})) << "no scratch copy left";
    EXPECT_TRUE(fs::exists(home.File("Help/aliases.txt")));
    EXPECT_TRUE(fs::exists(home.File("about/tolvex.htm"))) << "the information page a catalog may open with";

    // Changing a copied file shows that the second call leaves an existing folder's contents
    // alone.
    std::ofstream(home.File("Help/aliases.txt")) << "Mine=index.html\n";
    EXPECT_TRUE(EnsureShippedFolders(home.Path(), kDataDir).empty());
    EXPECT_EQ(TTempFolder::Read(home.File("Help/aliases.txt")), "Mine=index.html\n") << "kept as it is";

    TTempFolder other;
    // An existing "HELP" folder counts as the help folder, so only "about" is copied.
    fs::create_directories(other.File("HELP"));
    EXPECT_EQ(EnsureShippedFolders(other.Path(), kDataDir), (std::vector<std::string>{"about"}))
        << "a help folder in other letters is the help folder";
    TTempFolder noData;
    // The empty data folder gives nothing to copy, even though the target folder "new" does not
    // exist yet.
    EXPECT_TRUE(EnsureShippedFolders(other.File("new"), noData.Path()).empty()) << "nothing to copy from";
}

// The build tree's own program folder is made again with every build.
TEST(ShippedDataTest, TheShippedFoldersReplaceOlderCopies)
{
    TTempFolder home;
    // A file found only in the older copy disappears, so CopyFolders replaces the folder rather
    // than merging into it.
    home.Write("about/old.htm", "old");
    TShippedData(kDataDir).CopyFolders(home.Path());
    EXPECT_FALSE(fs::exists(home.File("about/old.htm")));
    EXPECT_TRUE(fs::exists(home.File("about/tolvex.htm")));
    EXPECT_TRUE(fs::exists(home.File("Help/aliases.txt")));
    TTempFolder noData;
    // With no shipped folders CopyFolders throws, and the earlier copy stays in place.
    EXPECT_THROW(TShippedData(noData.Path()).CopyFolders(home.Path()), ECriticalTolvexException);
    EXPECT_TRUE(fs::exists(home.File("about/tolvex.htm"))) << "a failed copy keeps what was there";
}
