// Export and import of the style tables: every catalog of the definition
// database becomes one record-set XML file in "databases/stylesxml" that,
// imported, replaces that catalog's rows; export then import gives the
// definition database back row for row.
#include "StyleFixture.h"

#include "common/Exceptions.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Lists the plain file names of one folder, without recursing into subfolders. The names are
// sorted so that comparing them with an expected vector does not depend on the order the directory
// returns. If the folder is missing, std::filesystem::directory_iterator throws.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reads the whole file as bytes. Binary mode keeps every "\r\n" exactly as written, which the
// line-break checks on the exported XML depend on. A file that cannot be opened gives an empty
// string, because the stream simply fails.
std::string ReadFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows of the style preview catalog beside the style catalog, in most of the exchanged tables.
const char* const kPreviewCatalog =
    "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, OrderNum, DontDelete, "
    "DontSort, IsSynchronized, DateModified) VALUES ('p#1', 100901, 4001, 1, 100901, 0, 100, 0, 0, 1, 45000.25);"
    "INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) "
    "VALUES ('p#1', 100901, 1, 0, 1);"
    "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
    "StringValue) VALUES ('p#1', 100901, 1, 1, 1, 'EN', 0, 1, 'Caf\xc3\xa9 & <Home>');"
    "INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
    "NumberValue) VALUES ('p#1', 100901, 1, 1, 7, 'XXX', 0, 152, 0.1);"
    "INSERT INTO CDates (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
    "DateValue) VALUES ('p#1', 100901, 1, 1, 8, 'XXX', 0, 203, 45000.5);";

}  // namespace

// An export followed by an import must reproduce the definition database exactly. The preview
// catalog "p#1" is added beside the style catalog so that the export has to split rows by catalog
// code. The full dump taken before any export is the reference for the round trip.
TEST(StyleTablesTest, ExportThenImportGivesTheDefinitionDatabaseBack)
{
    TStyleProgram program(1);
    ExecOnFile(program.DefinitionFile(), kPreviewCatalog);
    const std::string original = DumpDatabase(program.DefinitionFile());

    // The GUI log is cleared before each operation, so Messages returns only that operation's
    // reports.
    program.fixture.Gui().Clear();
    program.Manager().ExportStylesTables();
    const std::string folder = program.Manager().StylesXmlFolder();
    EXPECT_EQ(folder, program.fixture.Home().Path() + "/databases/stylesxml");
    // After the inserts, the definition database holds rows of exactly the codes "p#1" and "t#1".
    // The export must therefore write exactly these two files.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"p#1.xml", "t#1.xml"})) << "one file per catalog code";
    EXPECT_EQ(program.fixture.Gui().Messages("information"),
              std::vector<std::string>{"Styles tables successfully exported"});
    const std::string preview = ReadFile(folder + "/p#1.xml");
    // No "t#1" text may appear anywhere in the preview file, so no row of the other catalog can
    // have leaked into it.
    EXPECT_EQ(preview.find("t#1"), std::string::npos) << "a file holds its own catalog only";
    // The first check finds at least one action ended by CR LF. The second finds no action
    // followed by a doubled break.
    EXPECT_NE(preview.find("</Action>\r\n"), std::string::npos);
    EXPECT_EQ(preview.find("</Action>\r\n\r\n"), std::string::npos) << "one line break after each action";

    // Changes, removals and additions in both catalogs are all undone by the import.
    ExecOnFile(program.DefinitionFile(),
               "DELETE FROM CStrings WHERE CatalogCode = 't#1' AND ItemId = 600902;"
               "DELETE FROM Items WHERE CatalogCode = 't#1' AND ItemId = 600903;"
               "UPDATE CText SET TextValue = 'broken' WHERE CatalogCode = 't#1' AND ItemId = 600101;"
               "UPDATE CBinary SET DataBlob = x'00' WHERE CatalogCode = 't#1';"
               "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, OrderNum, "
               "DontDelete, DontSort, IsSynchronized) VALUES ('t#1', 600999, 510, 510, 600999, 0, 900, 0, 0, 0);"
               "DELETE FROM CDates WHERE CatalogCode = 'p#1';"
               "UPDATE CNumbers SET NumberValue = 7 WHERE CatalogCode = 'p#1';");
    // This proves the edits really changed the database. Without it, the equality after the import
    // could pass even if the import did nothing.
    ASSERT_FALSE(DumpDatabase(program.DefinitionFile()) == original);
    program.fixture.Gui().Clear();
    program.Manager().ImportStylesTables();
    // The import replaces each catalog's rows. Deleted strings and items come back, changed values
    // and blobs revert, the added item 600999 disappears, and the preview catalog's dates and
    // numbers are restored too.
    EXPECT_TRUE(DumpDatabase(program.DefinitionFile()) == original) << "rows differ after the round trip";
    EXPECT_EQ(program.fixture.Gui().Messages("information"),
              std::vector<std::string>{"Styles tables successfully imported"});

    // Exporting again writes the same files.
    const std::string styles = ReadFile(folder + "/t#1.xml");
    // The files exported after the import must match the earlier ones byte for byte. This shows
    // the import leaves no difference in row order or in stored values, such as the fraction 0.1
    // or the fractional dates, that a fresh export would write differently.
    program.Manager().ExportStylesTables();
    EXPECT_EQ(ReadFile(folder + "/t#1.xml"), styles);
    EXPECT_EQ(ReadFile(folder + "/p#1.xml"), preview);

    // The imported style catalog serves styles as before.
    program.ApplyStyle(600903);
    EXPECT_EQ(program.Manager().ReadCurrentScheme(program.Data(), program.Connection()).MasterTemplateId, 600103);
}

// The test feeds the import a truncated file and checks that the import stops there without
// undoing the files it had already applied.
TEST(StyleTablesTest, ImportStopsAtABrokenFileKeepingTheFilesBefore)
{
    TStyleProgram program(1);
    const std::string original = DumpDatabase(program.DefinitionFile());
    program.Manager().ExportStylesTables();
    const std::string folder = program.Manager().StylesXmlFolder();
    {
        // This Action element is never closed, so the file cannot be parsed. Its name sorts after
        // "p#1.xml" and "t#1.xml".
        std::ofstream broken(folder + "/zz.xml", std::ios::binary);
        broken << "<?xml version=\"1.0\"?><StoredRecordset><Action Table=\"Items\" Method=\"delete\">";
    }
    // The name "notes.txt" sorts before both exported files. If the import tried to read it, the
    // import would fail before "t#1.xml" and the deleted row would not come back. The final dump
    // check therefore also shows that non-XML files are passed over.
    std::ofstream(folder + "/notes.txt") << "not a table file";
    // The import must restore this deleted row from "t#1.xml" before it reaches the broken file.
    ExecOnFile(program.DefinitionFile(), "DELETE FROM Items WHERE CatalogCode = 't#1' AND ItemId = 600902;");

    program.fixture.Gui().Clear();
    // The parse failure propagates out of ImportStylesTables as an ETolvexException instead of
    // being reported as a message.
    EXPECT_THROW(program.Manager().ImportStylesTables(), ETolvexException);
    EXPECT_TRUE(DumpDatabase(program.DefinitionFile()) == original) << "the file before the broken one is applied";
    // A throwing import must not also report success.
    EXPECT_TRUE(program.fixture.Gui().Messages("information").empty()) << "no success reported";
}
