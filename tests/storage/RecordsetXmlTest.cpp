// Record-set documents written from and applied to real SQLite databases.
#include "common/Base64.h"
#include "support/TestPaths.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"
#include "storage/RecordsetToXml.h"
#include "storage/RecordsetXmlDocument.h"
#include "storage/SQLiteConnectionFactory.h"
#include "storage/XmlToRecordset.h"
#include "support/ScriptedGui.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using TRow = std::vector<TVariant>;
using TParams = std::vector<std::pair<std::string, TVariant>>;

// Every document the writer produces starts with this declaration, CR LF included. Tests compare
// writer output against it byte for byte, so the declaration's exact text matters here.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";

// A document around the given actions.
std::string Doc(const std::string& actions)
{
    // No line breaks are added here. The writer puts "\r\n" after each action and after the root
    // element, so callers that compare against writer output add those themselves, as the
    // key-action test does.
    return kDeclaration + std::string("<StoredRecordset>") + actions + "</StoredRecordset>";
}

std::string Compress(const std::string& data)
{
    // compressBound gives the largest size compress2 can produce for this input, so the buffer
    // always fits. On return, size holds the real compressed length, and the string is cut to it
    // below. The output is a zlib stream, which the reader takes when told its input is
    // compressed.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::string Inflate(const std::string& data)
{
    // A 64 MiB buffer is the ceiling. If the inflated data would be larger, uncompress reports an
    // error other than Z_OK, which the EXPECT_EQ turns into a test failure. On success, size holds
    // the real inflated length.
    std::string out(64 * 1024 * 1024, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size())),
              Z_OK);
    out.resize(size);
    return out;
}

std::string ReadFile(const std::string& path)
{
    // A missing or unreadable file yields an empty string, so a later comparison fails instead of
    // the test stopping on an exception.
    return ReadFileContent(path).value_or("");
}

// All byte values, repeated up to Size bytes.
std::string Bytes(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + i / 256) % 256);
    return data;
}

void Exec(TAbstractDBConnection& connection, const std::string& sql, const TParams& params = {})
{
    // The guard gives a query on the connection passed in. This lets helpers target either the
    // fixture's connection or a second one that holds a unit of work.
    TQueryGuard query(connection);
    query->SetSQL(sql);
    // Parameters are bound by name, so each pair must match a ":name" marker in sql. Their order
    // does not matter.
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    query->ExecSQL();
}

std::vector<TRow> Rows(TAbstractDBConnection& connection, const std::string& sql)
{
    TQueryGuard query(connection);
    query->SetSQL(sql);
    std::vector<TRow> rows;
    // Fields are read by index in select order. Tests therefore compare whole rows against TRow
    // literals listed in the same column order.
    for (TAbstractRecordset& set = query->Open(true); !set.Eof(); set.Next()) {
        TRow row;
        for (int i = 0; i < set.FieldCount(); ++i)
            row.push_back(set.Field(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::int64_t Count(TAbstractDBConnection& connection, const std::string& table, const std::string& where = "1")
{
    // COUNT(*) always returns exactly one row with one column, so at(0).at(0) reads it. The
    // default condition "1" holds for every row, which counts the whole table.
    return Rows(connection, "SELECT COUNT(*) FROM " + table + " WHERE " + where).at(0).at(0).AsInteger();
}

// Every row of every table as text, to see that nothing changed.
std::map<std::string, std::vector<std::string>> Snapshot(TAbstractDBConnection& connection)
{
    std::map<std::string, std::vector<std::string>> tables;
    for (const TRow& name : Rows(connection, "SELECT name FROM sqlite_master WHERE type = 'table'")) {
        // The map sorts tables by name, so the order sqlite_master lists them in does not matter.
        // operator[] creates an entry even for an empty table, so an emptied table still appears
        // in the snapshot.
        auto& lines = tables[name[0].AsText()];
        // Ordering by rowid gives each table a fixed row order, so two snapshots compare equal
        // only when the same rows are in the same places.
        for (const TRow& row : Rows(connection, "SELECT * FROM \"" + name[0].AsText() + "\" ORDER BY rowid")) {
            std::string line;
            for (const TVariant& value : row)
                line += std::to_string(static_cast<int>(value.Kind())) + ":" +
                        TCommonFunctions::VariantToString(value) + "|";
            lines.push_back(line);
        }
    }
    return tables;
}

class RecordsetXmlTest : public ::testing::Test {
protected:
    RecordsetXmlTest()
    {
        moduleContext.gui = &gui;
        // Messages come back as their text unchanged, and the arguments are dropped.
        moduleContext.formatMessage = [](const std::string& text, const std::vector<std::string>&) { return text; };
        moduleContext.programFolder = folder.Path();
        moduleContext.tempFolder = folder.File("temp");
        moduleContext.busyTimeoutMs = 200;
        std::filesystem::create_directories(moduleContext.tempFolder);
        const std::string dir = folder.File("db");
        std::filesystem::create_directories(dir);
        // The factory creates a database named "shop" in its own folder and opens it before any
        // table is made.
        factory = std::make_unique<TSQLiteConnectionFactory>("SQLite", "", moduleContext);
        EXPECT_TRUE(factory->CreateDatabase(dir, "", "shop", "", "", 0));
        EXPECT_TRUE(factory->OpenDatabase(dir, "shop", "", ""));
        // The catalog tables are made first. SyncItems is then dropped and made again below, with
        // the shape these tests need.
        CreateCatalogTables(Db());
        // Kinds has one column per value type the round-trip tests cover, and a key of CatalogCode
        // and Id. Kept's default of 7 shows up wherever a field is left unset on insert.
        Exec(Db(),
             "CREATE TABLE Kinds (CatalogCode TEXT(50) NOT NULL COLLATE NOCASE, Id INTEGER NOT NULL, "
             "Name TEXT(100) COLLATE NOCASE, Note MEMO, Small SMALLINT, Amount DOUBLE, Price CURRENCY, "
             "Flag BIT, Day DATE, Moment DATETIME, Data LONGBINARY, VendorCode TEXT(20), "
             "Kept INTEGER DEFAULT 7, PRIMARY KEY (CatalogCode, Id))");
        // A sync table of its own shape: the rows of a "primarykey" action take whatever columns it has.
        Exec(Db(), "DROP TABLE IF EXISTS SyncItems");
        // SyncItems is where the rows of a "primarykey" action on Items land, with the open
        // catalog code added.
        Exec(Db(), "CREATE TABLE SyncItems (CatalogCode TEXT(50) NOT NULL, ItemId INTEGER, HostItemId INTEGER)");
        // Images and Templates are where actions on StyleImages and styletemplates are written, as
        // a later test checks.
        Exec(Db(), "CREATE TABLE Images (CatalogCode TEXT(50) NOT NULL, ImageId INTEGER, Name TEXT(50))");
        Exec(Db(), "CREATE TABLE Templates (CatalogCode TEXT(50) NOT NULL, TemplateId INTEGER)");
        // In the default mode the writer writes no action for this table, while the global mode
        // writes its rows, as a later test shows.
        Exec(Db(), "CREATE TABLE Unlisted (CatalogCode TEXT(50), Code TEXT(10))");
        // keys starts from each catalog table's own key list, and two entries are then set by
        // hand. Tests add or change entries before they build a reader or a writer.
        for (const TCatalogTableDefinition& table : TCatalogTables::Definitions())
            keys[table.TableName] = table.PrimaryKeyInfo;
        // The key list for Kinds names Id in quotes. The writer still marks both CatalogCode and
        // Id with PK="1", as the document test expects.
        keys["Kinds"] = "CatalogCode,\"Id\"";
        keys["SyncItems"] = "CatalogCode,ItemId";
    }

    // This is the factory's main connection. It is used by default for writing, applying and
    // snapshots.
    TAbstractDBConnection& Db() { return factory->GetConnection(); }

    TRecordsetXmlContext Context()
    {
        TRecordsetXmlContext context;
        context.functions = &functions;
        // The lambda captures this and looks up keys on every call. A test that edits keys after
        // building a context still changes what the reader sees. A table with no entry gives an
        // empty key list.
        context.primaryKeyInfo = [this](const std::string& table) {
            auto found = keys.find(table);
            return found == keys.end() ? std::string() : found->second;
        };
        // This code replaces whatever catalog code a document carries in catalog mode. It is also
        // the code the catalog-mode writer adds to key actions.
        context.catalogCode = "shop";
        return context;
    }

    // The document of the rows of Select, as one action per row.
    std::string Write(const std::string& table, const std::string& method, const std::string& select,
                      std::uint8_t mode = 0, bool compress = false)
    {
        // Each row of the select becomes one action of the given method. The document is returned
        // as bytes, zlib-compressed when compress is set.
        TRecordsetToXml writer(Db(), Context());
        writer.SetMode(mode);
        TQueryGuard query(Db());
        query->SetSQL(select);
        // AddRecordset reads the recordset to its end, as another test checks. The rows are held
        // by the writer, so SaveToStream below needs no open query.
        writer.AddRecordset(table, method, query->Open(true));
        std::ostringstream out;
        writer.SaveToStream(out, compress);
        return out.str();
    }

    void Apply(const std::string& document, std::uint8_t mode = 0, bool compressed = false,
               TAbstractDBConnection* connection = nullptr)
    {
        // When no connection is given, the fixture's connection is used. Passing a second
        // connection applies the document inside that connection's unit of work.
        TXmlToRecordset reader(connection ? *connection : Db(), Context());
        std::istringstream in(document);
        reader.ApplyStream(in, compressed, mode);
    }

    void AddItem(const std::string& catalog, int itemId, int itemType = 1)
    {
        // ItemType defaults to 1. The remaining columns of Items get their own defaults.
        Exec(Db(), "INSERT INTO Items (CatalogCode, ItemId, ItemType) VALUES (:c, :i, :t)",
             {{"c", catalog}, {"i", itemId}, {"t", itemType}});
    }

    // Rows are ordered by catalog code and then id, so expectations list them in that order.
    std::vector<TRow> Items() { return Rows(Db(), "SELECT CatalogCode, ItemId, ItemType FROM Items ORDER BY 1, 2"); }

    TTempFolder folder;
    TScriptedGui gui;
    TDatabaseModuleContext moduleContext;
    std::unique_ptr<TSQLiteConnectionFactory> factory;
    TCommonFunctions functions;
    std::map<std::string, std::string> keys;
};

// ---- values ---------------------------------------------------------------------------

const char* const kKindsColumns =
    "CatalogCode, Id, Name, Note, Small, Amount, Price, Flag, Day, Moment, Data, VendorCode, Kept";

TEST_F(RecordsetXmlTest, EveryValueKindTravelsAndComesBack)
{
    // 14*3600 + 30*60 + 15 = 52215 seconds, which is 52215/86400 of a day added to the whole day
    // count.
    const double moment = 38061 + (14 * 3600 + 30 * 60 + 15) / 86400.0;  // 2004-03-15 14:30:15
    const std::string blob = Bytes(5000);                                // more than one 2736-byte chunk
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80 caf\xC3\xA9";
    // The same three rows go through a plain document and then a compressed one. Each pass starts
    // from an emptied table.
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        Exec(Db(), "DELETE FROM Kinds");
        // Row 1 sets every column. Note holds control bytes beside tab, CR and LF, and Amount is
        // 0.1 + 0.2, which has no short decimal form and checks that doubles are written with
        // enough digits.
        Exec(Db(), std::string("INSERT INTO Kinds (") + kKindsColumns +
                       ") VALUES ('shop', 1, :name, :note, -32768, :amount, 12.3456, 1, 38061, :moment, :data, 'v1', 3)",
             {{"name", text}, {"note", "tab\there\r\nline\nend\x01x"}, {"amount", 0.1 + 0.2},
              {"moment", TDateTime{moment}}, {"data", TBytes{blob}}});
        // Row 2 leaves most columns Null and sets Kept to Null explicitly, overriding its default
        // of 7.
        Exec(Db(), "INSERT INTO Kinds (CatalogCode, Id, Kept) VALUES ('shop', 2, NULL)");
        // Row 3 holds an empty text and an empty blob, a tiny negative double, a false flag, day
        // 0, and a negative moment.
        Exec(Db(), "INSERT INTO Kinds (CatalogCode, Id, Name, Amount, Flag, Day, Moment, Data) "
                   "VALUES ('shop', 3, '', -1.5e-7, 0, 0, -8000.25, :empty)",
             {{"empty", TBytes{}}});
        const std::string document =
            Write("Kinds", "insert", std::string("SELECT ") + kKindsColumns + " FROM Kinds ORDER BY Id", 0, compressed);
        // Emptying the table before applying means every row found afterwards came from the
        // document.
        Exec(Db(), "DELETE FROM Kinds");
        Apply(document, 0, compressed);

        const auto rows = Rows(Db(), std::string("SELECT ") + kKindsColumns + " FROM Kinds ORDER BY Id");
        // ASSERT ends the test here when the count is wrong, because the indexing below assumes
        // three rows.
        ASSERT_EQ(rows.size(), 3u);
        const TRow& full = rows[0];
        EXPECT_EQ(full[2], TVariant(text));
        // Only the \x01 byte turns into a space. Tab, CR and LF are kept as they are.
        EXPECT_EQ(full[3], TVariant("tab\there\r\nline\nend x")) << "control characters become spaces";
        EXPECT_EQ(full[4], TVariant(-32768));
        EXPECT_EQ(full[5], TVariant(0.1 + 0.2)) << "floats come back exactly";
        EXPECT_EQ(full[6], TVariant(12.3456));
        EXPECT_EQ(full[7], TVariant(true));
        EXPECT_NEAR(full[8].AsDateTime().days, 38061, 1e-9);
        EXPECT_NEAR(full[9].AsDateTime().days, moment, 1e-9) << "whole seconds travel";
        EXPECT_EQ(full[10], TVariant(TBytes{blob}));
        EXPECT_TRUE(full[11].IsNull()) << "VendorCode is never inserted";
        EXPECT_EQ(full[12], TVariant(3));

        // Nulls are marked and read as the empty value of the field's type.
        const TRow& nulls = rows[1];
        // Name, Small, Amount, Flag, Day and Kept come back as empty text, 0, 0.0, false and the
        // zero date rather than Null.
        EXPECT_EQ(nulls[2], TVariant(""));
        EXPECT_EQ(nulls[4], TVariant(0));
        EXPECT_EQ(nulls[5], TVariant(0.0));
        EXPECT_EQ(nulls[7], TVariant(false));
        EXPECT_EQ(nulls[8], TVariant(TDateTime{0}));
        EXPECT_TRUE(nulls[10].IsNull()) << "a Null blob stays Null";
        EXPECT_EQ(nulls[12], TVariant(0));

        // Empty texts and blobs are bare elements, which the reader leaves unset.
        const TRow& empty = rows[2];
        // Name was stored as empty text, yet it reads back as Null, because its bare element
        // leaves the field unset.
        EXPECT_TRUE(empty[2].IsNull());
        EXPECT_EQ(empty[5], TVariant(-1.5e-7));
        EXPECT_EQ(empty[7], TVariant(false));
        EXPECT_EQ(empty[8], TVariant(TDateTime{0})) << "the zero date travels as 0";
        EXPECT_NEAR(empty[9].AsDateTime().days, -8000.25, 1e-9) << "dates before 1970";
        EXPECT_TRUE(empty[10].IsNull());
        EXPECT_EQ(empty[12], TVariant(7)) << "the new row's default";
    }
}

TEST_F(RecordsetXmlTest, DocumentIsIso88591WithOneLinePerAction)
{
    Exec(Db(), "INSERT INTO Kinds (CatalogCode, Id, Name, Small, Day, Data) "
               "VALUES ('shop', 1, :name, NULL, 0, :data)",
         {{"name", "caf\xC3\xA9 \xE2\x82\xAC <&> \x01!"}, {"data", TBytes{"abc"}}});
    const std::string select = "SELECT CatalogCode, Id, Name, Small, Day, Data FROM Kinds";
    // CatalogCode and Id carry PK="1" from the key list for Kinds. A character inside ISO-8859-1
    // is written as its single byte, and one outside it as a numeric character reference. Markup
    // characters are escaped. The control byte becomes a space, which is why two spaces come
    // before "!". Data is Base64.
    EXPECT_EQ(Write("Kinds", "insert", select),
              std::string(kDeclaration) +
                  "<StoredRecordset><Action Table=\"Kinds\" Method=\"insert\">"
                  "<CatalogCode PK=\"1\">shop</CatalogCode><Id PK=\"1\">1</Id>"
                  "<Name>caf\xE9 &#8364; &lt;&amp;&gt;  !</Name><Small IsNull=\"1\"/><Day>0</Day>"
                  "<Data>YWJj</Data></Action>\r\n</StoredRecordset>\r\n");

    TRecordsetToXml writer(Db(), Context());
    // With Nulls not written, a Null field becomes a bare element instead of one marked
    // IsNull="1".
    writer.SetWriteNulls(false);
    TQueryGuard query(Db());
    query->SetSQL("SELECT Small FROM Kinds");
    writer.AddRecordset("Kinds", "update", query->Open(true));
    std::ostringstream plain;
    writer.SaveToStream(plain, false);
    EXPECT_NE(plain.str().find("<Small/>"), std::string::npos) << "Nulls not written: a bare element";

    std::ostringstream again;
    std::ostringstream compressed;
    // Saving a second time must give the same bytes, so SaveToStream leaves the writer's actions
    // in place.
    writer.SaveToStream(again, false);
    writer.SaveToStream(compressed, true);
    EXPECT_EQ(again.str(), plain.str()) << "saved more than once";
    // The compressed save must inflate to the plain one exactly.
    EXPECT_EQ(Inflate(compressed.str()), plain.str()) << "zlib format";
}

// ---- the writer -------------------------------------------------------------------------

TEST_F(RecordsetXmlTest, OnlyListedTablesAreWrittenInTheCatalogMode)
{
    Exec(Db(), "INSERT INTO Unlisted VALUES ('shop', 'a'), ('shop', 'b')");
    // Mode 0 writes only tables listed for the catalog, while kRecordsetWriteGlobalTables writes
    // any table.
    for (std::uint8_t mode : {std::uint8_t{0}, kRecordsetWriteGlobalTables}) {
        TRecordsetToXml writer(Db(), Context());
        writer.SetMode(mode);
        TQueryGuard query(Db());
        query->SetSQL("SELECT * FROM Unlisted");
        TAbstractRecordset& rows = query->Open(true);
        writer.AddRecordset("Unlisted", "insert", rows);
        // AddRecordset reads every row even in mode 0, where none of them is kept.
        EXPECT_TRUE(rows.Eof());
        std::ostringstream out;
        writer.SaveToStream(out, false);
        if (mode == 0) {
            EXPECT_EQ(writer.GetActionCount(), 0);
        } else {
            EXPECT_EQ(writer.GetActionCount(), 2);
            // Unlisted has no entry in keys, so no field is marked as a key.
            EXPECT_EQ(out.str().find("PK="), std::string::npos);
        }
    }
}

TEST_F(RecordsetXmlTest, KeyActionsCarryTheCatalogCodeInTheCatalogMode)
{
    struct TCase {
        const char* why;
        std::uint8_t mode;
        std::string field, value, action;
    } cases[] = {
        {"a key and the catalog code", 0, "ItemId", "5",
         "<Action Table=\"Items\" Method=\"requestdelete\"><ItemId>5</ItemId><CatalogCode>shop</CatalogCode></Action>"},
        {"the catalog code only once", 0, "CatalogCode", "x",
         "<Action Table=\"Items\" Method=\"requestdelete\"><CatalogCode>x</CatalogCode></Action>"},
        {"no catalog code for global tables", kRecordsetWriteGlobalTables, "ItemId", "5",
         "<Action Table=\"Items\" Method=\"requestdelete\"><ItemId>5</ItemId></Action>"},
        {"a whole global table", kRecordsetWriteGlobalTables, "", "",
         "<Action Table=\"Items\" Method=\"requestdelete\"/>"},
    };
    // In catalog mode the open catalog code follows the key field. When the key field is
    // CatalogCode itself, its given value "x" stays and no second code is added. The global mode
    // adds no code, and an empty field leaves the action with no child elements.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TRecordsetToXml writer(Db(), Context());
        writer.SetMode(c.mode);
        writer.AddKeyAction("Items", "requestdelete", c.field, c.value);
        std::ostringstream out;
        writer.SaveToStream(out, false);
        // One action line, then the closing root line, each ending in "\r\n".
        EXPECT_EQ(out.str(), Doc(c.action + "\r\n") + "\r\n");
    }
}

TEST_F(RecordsetXmlTest, EstimatedSizeCountsTextByThirdsAndBlobsWhole)
{
    Exec(Db(), "INSERT INTO Kinds (CatalogCode, Id, Name, Data) VALUES ('shop', 123, 'abcdefgh', :data)",
         {{"data", TBytes{Bytes(3000)}}});
    TRecordsetToXml writer(Db(), Context());
    TQueryGuard query(Db());
    query->SetSQL("SELECT CatalogCode, Id, Name, Data FROM Kinds");
    writer.AddRecordset("Kinds", "insert", query->Open(true));
    // Text: "shop" + "123" + "abcdefgh" = 15 characters.
    EXPECT_EQ(writer.GetEstimatedSize(), 15 / 3 + static_cast<std::int64_t>(Base64Encode(Bytes(3000)).size()));
    EXPECT_EQ(writer.GetActionCount(), 1);
}

TEST_F(RecordsetXmlTest, FieldNamesThatCannotBeElementsAreRefused)
{
    TRecordsetToXml writer(Db(), Context());
    writer.SetMode(kRecordsetWriteGlobalTables);
    TQueryGuard query(Db());
    query->SetSQL("SELECT 1 AS \"two words\"");
    // The space makes this no valid element name. The refusal comes from AddRecordset, before
    // anything is saved.
    EXPECT_THROW(writer.AddRecordset("Kinds", "insert", query->Open(true)), EDeveloperTolvexException);
}

// A field name becomes an element name, which the ISO-8859-1 document can
// only hold when each of its characters is one of that set: such a name is
// written and read back, any other is refused before anything is written.
TEST_F(RecordsetXmlTest, FieldNamesOutsideTheDocumentsCharacterSetAreRefused)
{
    const struct {
        const char* name;
        bool written;
    } cases[] = {
        {"Name", true},
        {"caf\xC3\xA9", true},
        {"\xC3\xBF\xC3\x80x", true},
        {"\xCE\xA9mega", false},
        {"price\xE2\x82\xAC", false},
        {"\xE6\x9D\xB1\xE4\xBA\xAC", false},
        {"x\xF0\x9F\x98\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordsetToXml writer(Db(), Context());
        // The global mode takes any table, so no catalog listing decides whether these rows are
        // kept.
        writer.SetMode(kRecordsetWriteGlobalTables);
        TQueryGuard query(Db());
        // The name is quoted as an SQL identifier, so its bytes reach the field name unchanged.
        query->SetSQL(std::string("SELECT 7 AS \"") + c.name + "\"");
        if (!c.written) {
            EXPECT_THROW(writer.AddRecordset("Kinds", "insert", query->Open(true)), EDeveloperTolvexException);
            continue;
        }
        writer.AddRecordset("Kinds", "insert", query->Open(true));
        std::ostringstream out;
        writer.SaveToStream(out, false);
        // Parsing the saved document back must give the field name as it was in the query, which
        // checks that the writer's conversion to ISO-8859-1 and the parser's conversion back undo
        // each other.
        const TRecordsetXmlDocument document = TRecordsetXmlDocument::Parse(out.str());
        const auto actions = TRecordsetXmlDocument::ChildElements(document.Root());
        ASSERT_EQ(actions.size(), 1u);
        const auto fields = TRecordsetXmlDocument::ChildElements(actions[0]);
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(TRecordsetXmlDocument::Name(fields[0]), c.name);
        EXPECT_EQ(TRecordsetXmlDocument::Text(fields[0]), "7");
    }
}

// A date far beyond the years 1 to 9999 in a document is read as no date,
// and a date out of range in the database is written as the nearest day.
TEST_F(RecordsetXmlTest, DatesFarOutOfRangeAreReadAsNoDate)
{
    // Both values lie far outside the range of years 1 to 9999, and each one is stored as the zero
    // date instead of failing the apply.
    Apply(Doc("<Action Table=\"Kinds\" Method=\"insert\"><CatalogCode>shop</CatalogCode><Id>1</Id>"
              "<Day>1e300</Day><Moment>-86400000000000000</Moment></Action>"));
    const auto rows = Rows(Db(), "SELECT Day, Moment FROM Kinds WHERE Id = 1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], TVariant(TDateTime{0}));
    EXPECT_EQ(rows[0][1], TVariant(TDateTime{0}));
}

// ---- the shipped catalog-description files -------------------------------------------------

TEST_F(RecordsetXmlTest, ShippedDescriptionTablesImportTwiceAndExportByteForByte)
{
    const std::string dir = ShippedDataSourceDir() + "/catalogsxml/";
    // The schema file creates the description tables that the shipped files fill.
    Exec(Db(), ReadFile(dir + "SCHEMA.sql"));
    const std::map<std::string, std::string> tables = {
        {"GlobalClasses", "ClassId"},
        {"GlobalClassMembers", "ClassId,MemberId"},
        {"GlobalClassMemberList", "ClassId,MemberId,LangCode,DataCode"},
        {"GlobalClassMessages", "ClassId,MemberId,LangCode,MessageType"},
        {"GlobalItemIds", "ItemId"},
        {"GlobalItemTypes", "ItemType"},
    };
    for (const auto& [table, key] : tables) {
        SCOPED_TRACE(table);
        // The key list must be known before applying, because it decides which existing row each
        // action replaces.
        keys[table] = key;
        const std::string file = ReadFile(dir + table + ".xml");
        Apply(file, kRecordsetReadGlobalExport);
        const auto first = Snapshot(Db());
        // A second apply must leave every table as the first one did, so applying an export
        // replaces its rows instead of adding them again.
        Apply(file, kRecordsetReadGlobalExport);
        EXPECT_EQ(Snapshot(Db()), first) << "applying an export twice gives the same table";
        std::size_t inserts = 0;
        // Counting occurrences of Method="insert" gives the number of rows the file should leave
        // in its table. Each search resumes one byte past the last hit.
        for (std::size_t at = file.find("Method=\"insert\""); at != std::string::npos;
             at = file.find("Method=\"insert\"", at + 1))
            ++inserts;
        EXPECT_EQ(Count(Db(), table), static_cast<std::int64_t>(inserts));

        // The export writes the same bytes again (files whose Nulls were not
        // read back as empty texts); quotes in text need no escaping.
        if (file.find("IsNull") != std::string::npos)
            continue;
        std::string expected = file;
        // After each replacement at points at the quote just written, so the next search starts
        // there and finds the following "&quot;".
        for (std::size_t at = expected.find("&quot;"); at != std::string::npos; at = expected.find("&quot;", at))
            expected.replace(at, 6, "\"");
        TRecordsetToXml writer(Db(), Context());
        writer.SetMode(kRecordsetWriteGlobalTables);
        // An empty field in the global mode gives an action with no fields, the whole-table delete
        // that the files start with.
        writer.AddKeyAction(table, "delete", "", "");
        TQueryGuard query(Db());
        // Ordering by the key list reproduces the row order of the shipped files.
        query->SetSQL("SELECT * FROM " + table + " ORDER BY " + key);
        writer.AddRecordset(table, "insert", query->Open(true));
        std::ostringstream out;
        writer.SaveToStream(out, false);
        EXPECT_EQ(out.str(), expected);
    }
}

// ---- methods ---------------------------------------------------------------------------

TEST_F(RecordsetXmlTest, InsertTakesTheOpenCatalogAndKnownFieldsOnly)
{
    // The reader replaces "other" with the open catalog code. It drops VendorCode, ignores Bogus,
    // leaves the bare Kept unset so it takes its default of 7, and stores 4.9 in the SMALLINT
    // column as 4.
    Apply(Doc("<Action Table=\"Kinds\" Method=\"insert\"><CatalogCode>other</CatalogCode><Id>1</Id>"
              "<Name>n</Name><VendorCode>v</VendorCode><Bogus>x</Bogus><Kept/><Small>4.9</Small></Action>"));
    const auto rows = Rows(Db(), "SELECT CatalogCode, Id, Name, VendorCode, Kept, Small FROM Kinds");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (TRow{"shop", 1, "n", TVariant(), 7, 4}));
}

TEST_F(RecordsetXmlTest, DeleteReachesOnlyTheOpenCatalogsRows)
{
    AddItem("shop", 1);
    AddItem("shop", 2);
    AddItem("other", 1);
    // The first delete runs in the open catalog despite its CatalogCode, removing ("shop", 1). The
    // second has no fields and removes nothing in this mode.
    Apply(Doc("<Action Table=\"Items\" Method=\"delete\"><ItemId>1</ItemId><CatalogCode>other</CatalogCode></Action>"
              "<Action Table=\"Items\" Method=\"delete\"/>"));
    EXPECT_EQ(Items(), (std::vector<TRow>{{"other", 1, 1}, {"shop", 2, 1}}))
        << "the document's catalog code is overridden; a delete without fields does nothing";

    // With kRecordsetReadGlobalExport, the same field-less delete removes every row of Items.
    Apply(Doc("<Action Table=\"Items\" Method=\"delete\"/>"), kRecordsetReadGlobalExport);
    EXPECT_EQ(Count(Db(), "Items"), 0) << "in the global modes it empties the table";
}

TEST_F(RecordsetXmlTest, UpdateReplacesTheRowByItsKey)
{
    AddItem("shop", 5, 1);
    AddItem("other", 5, 1);
    // The key fields select ("shop", 5). The row in "other" with the same ItemId stays as it was.
    Apply(Doc("<Action Table=\"Items\" Method=\"update\"><CatalogCode PK=\"1\">shop</CatalogCode>"
              "<ItemId PK=\"1\">5</ItemId><ItemType>2</ItemType></Action>"));
    EXPECT_EQ(Items(), (std::vector<TRow>{{"other", 5, 1}, {"shop", 5, 2}}));

    // A key without CatalogCode gets the catalog condition added.
    keys["Kinds"] = "Id";
    Exec(Db(), "INSERT INTO Kinds (CatalogCode, Id, Name) VALUES ('shop', 1, 'old'), ('other', 1, 'theirs')");
    Apply(Doc("<Action Table=\"Kinds\" Method=\"update\"><Id>1</Id><Name>new</Name></Action>"));
    EXPECT_EQ(Rows(Db(), "SELECT CatalogCode, Name FROM Kinds ORDER BY 1"),
              (std::vector<TRow>{{"other", "theirs"}, {"shop", "new"}}));
}

// A document held to a key or a catalog code reaches no row outside it,
// whatever its markup: the rows are judged by the values the write uses.
TEST_F(RecordsetXmlTest, ADocumentHeldToAKeyChangesNoRowOutsideIt)
{
    // A global table whose primary key leaves the asked field out.
    Exec(Db(), "CREATE TABLE Shared (Id INTEGER NOT NULL PRIMARY KEY, Owner TEXT(20), Note TEXT(20))");
    // The key list names only Id, so Owner is not part of the key that an update matches on.
    keys["Shared"] = "Id";
    Exec(Db(), "INSERT INTO Shared (Id, Owner, Note) VALUES (1, 'alice', 'a'), (2, 'bob', 'b')");
    AddItem("shop", 5, 1);
    AddItem("shop", 6, 1);
    AddItem("remote", 7, 1);
    const auto shared = [this] { return Rows(Db(), "SELECT Id, Owner, Note FROM Shared ORDER BY Id"); };
    // The Shared rows and the Items rows before any apply. Every refused case must leave both
    // unchanged.
    const auto before = std::make_pair(shared(), Items());

    struct TCase {
        const char* why;
        std::uint8_t mode;
        std::string field;
        std::string value;
        std::string code;
        std::string actions;
    };
    // Each case sets a required key value or a required catalog code and applies a document whose
    // actions fall outside it. Some reach outside by a row id, some by a field marked IsNull, and
    // some by a catalog code that is missing.
    const TCase refused[] = {
        {"an update that replaces another owner's row by its primary key", kRecordsetReadGlobalDownload, "Owner",
         "alice", "",
         "<Action Table=\"Shared\" Method=\"update\"><Id>2</Id><Owner>alice</Owner><Note>x</Note></Action>"},
        {"an update whose owner is written as null", kRecordsetReadGlobalDownload, "Owner", "alice", "",
         "<Action Table=\"Shared\" Method=\"update\"><Id>1</Id><Owner IsNull=\"1\">alice</Owner></Action>"},
        {"an insert of an item whose id is written as null", kRecordsetReadCatalog, "ItemId", "5", "shop",
         "<Action Table=\"Items\" Method=\"insert\"><ItemId IsNull=\"1\">5</ItemId><ItemType>2</ItemType>"
         "</Action>"},
        {"an update of an item whose id is written as null", kRecordsetReadCatalog, "ItemId", "5", "shop",
         "<Action Table=\"Items\" Method=\"update\"><ItemId IsNull=\"1\">5</ItemId><ItemType>2</ItemType>"
         "</Action>"},
        {"a cached row whose catalog code is written as null", kRecordsetReadCatalogRemapped, "", "", "c#remote",
         "<Action Table=\"Items\" Method=\"insert\"><CatalogCode IsNull=\"1\">remote</CatalogCode>"
         "<ItemId>8</ItemId></Action>"},
        {"a cached row without a catalog code", kRecordsetReadCatalogRemapped, "", "", "c#remote",
         "<Action Table=\"Items\" Method=\"insert\"><ItemId>8</ItemId></Action>"},
    };
    // Every refused case must raise EPublisherTolvexException and leave both tables as they were
    // in before.
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.why);
        TXmlToRecordset reader(Db(), Context());
        if (!c.field.empty())
            reader.SetRequiredKey(c.field, {c.value});
        reader.SetRequiredCatalogCode(c.code);
        std::istringstream in(Doc(c.actions));
        // Cases in the remapped mode go through ApplyStreamRemapped with the FromCatalog option,
        // which maps "remote" to the required "c#remote".
        if (c.mode == kRecordsetReadCatalogRemapped)
            EXPECT_THROW(reader.ApplyStreamRemapped(in, false, {"FromCatalog=remote"}), EPublisherTolvexException);
        else
            EXPECT_THROW(reader.ApplyStream(in, false, c.mode), EPublisherTolvexException);
        EXPECT_EQ(std::make_pair(shared(), Items()), before);
    }

    // The owner's own rows are replaced and added.
    TXmlToRecordset reader(Db(), Context());
    // Only rows whose Owner holds the required value may be written.
    reader.SetRequiredKey("Owner", {"alice"});
    std::istringstream in(Doc("<Action Table=\"Shared\" Method=\"update\"><Id>1</Id><Owner>alice</Owner>"
                              "<Note>new</Note></Action>"
                              "<Action Table=\"Shared\" Method=\"update\"><Id>3</Id><Owner>alice</Owner>"
                              "<Note>c</Note></Action>"));
    // The update of Id 1 replaces its Note, and the update of the absent Id 3 adds a row, so
    // update inserts when no row has the key.
    reader.ApplyStream(in, false, kRecordsetReadGlobalDownload);
    EXPECT_EQ(shared(), (std::vector<TRow>{{1, "alice", "new"}, {2, "bob", "b"}, {3, "alice", "c"}}));
}

TEST_F(RecordsetXmlTest, PrimaryKeysGoToTheSyncTable)
{
    // The Key elements of a primarykey action on Items become rows of SyncItems. Each row gets the
    // open catalog code in the columns that SyncItems has.
    Apply(Doc("<Action Table=\"Items\" Method=\"primarykey\">"
              "<Key><ItemId>5</ItemId><HostItemId>9005</HostItemId></Key>"
              "<Key><ItemId>6</ItemId><HostItemId>9006</HostItemId></Key></Action>"));
    EXPECT_EQ(Rows(Db(), "SELECT * FROM SyncItems ORDER BY ItemId"),
              (std::vector<TRow>{{"shop", 5, 9005}, {"shop", 6, 9006}}));
}

TEST_F(RecordsetXmlTest, OtherMethodsAndElementsAreIgnoredAndStyleTablesMapped)
{
    // Skipped without error: a request method, a method in different case, a missing method, an
    // element other than Action, and a requestinsert on an unknown table. StyleImages and
    // styletemplates are written into Images and Templates, with names matched regardless of case.
    Apply(Doc("<Action Table=\"Items\" Method=\"requestupdate\"><ItemId>1</ItemId></Action>"
              "<Action Table=\"Items\" Method=\"Insert\"><ItemId>2</ItemId></Action>"
              "<Action Table=\"Items\"><ItemId>3</ItemId></Action>"
              "<Other Table=\"Items\" Method=\"insert\"><ItemId>4</ItemId></Other>"
              "<Action Table=\"NoSuchTable\" Method=\"requestinsert\"/>"
              "<Action Table=\"StyleImages\" Method=\"insert\"><ImageId>7</ImageId></Action>"
              "<Action Table=\"styletemplates\" Method=\"insert\"><TemplateId>8</TemplateId></Action>"));
    EXPECT_EQ(Count(Db(), "Items"), 0);
    EXPECT_EQ(Rows(Db(), "SELECT CatalogCode, ImageId FROM Images"), (std::vector<TRow>{{"shop", 7}}));
    EXPECT_EQ(Rows(Db(), "SELECT CatalogCode, TemplateId FROM Templates"), (std::vector<TRow>{{"shop", 8}}));
}

TEST_F(RecordsetXmlTest, RemappedDataStaysApartFromTheOpenCatalog)
{
    AddItem("shop", 1, 1);
    // Each call applies a compressed document in the remapped mode. There, a CatalogCode of
    // "remote" is stored as "c#remote", away from the open "shop".
    const auto applyRemapped = [this](const std::string& actions) {
        TXmlToRecordset reader(Db(), Context());
        std::istringstream in(Compress(Doc(actions)));
        reader.ApplyStreamRemapped(in, true, {"other=1", "FromCatalog=remote"});
    };
    // The second action spells its element catalogcode, and it is still read as CatalogCode.
    applyRemapped("<Action Table=\"Items\" Method=\"insert\"><CatalogCode>remote</CatalogCode>"
                  "<ItemId>1</ItemId><ItemType>3</ItemType></Action>"
                  "<Action Table=\"Items\" Method=\"insert\"><catalogcode>remote</catalogcode>"
                  "<ItemId>2</ItemId><ItemType>3</ItemType></Action>");
    EXPECT_EQ(Items(), (std::vector<TRow>{{"c#remote", 1, 3}, {"c#remote", 2, 3}, {"shop", 1, 1}}));

    // The update matches ("c#remote", 1) through its remapped catalog code. The delete has no
    // catalog code and removes ("c#remote", 2).
    applyRemapped("<Action Table=\"Items\" Method=\"update\"><CatalogCode>remote</CatalogCode>"
                  "<ItemId>1</ItemId><ItemType>4</ItemType></Action>"
                  "<Action Table=\"Items\" Method=\"delete\"><ItemId>2</ItemId></Action>");
    EXPECT_EQ(Items(), (std::vector<TRow>{{"c#remote", 1, 4}, {"shop", 1, 1}}))
        << "a delete without catalog code reaches the cached catalog, not the open one";
}

// ---- encodings --------------------------------------------------------------------------

TEST_F(RecordsetXmlTest, DeclaredEncodingsAreReadIntoUtf8)
{
    struct TCase {
        const char* why;
        std::string document;
        std::string name;
    } cases[] = {
        {"declared ISO-8859-1 with a character reference",
         Doc("<Action Table=\"Kinds\" Method=\"insert\"><Id>1</Id><Name>caf\xE9 &#8364;</Name></Action>"),
         "caf\xC3\xA9 \xE2\x82\xAC"},
        {"declared UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><StoredRecordset><Action Table=\"Kinds\" Method=\"insert\">"
         "<Id>1</Id><Name>\xE6\x9D\xB1\xE4\xBA\xAC</Name></Action></StoredRecordset>",
         "\xE6\x9D\xB1\xE4\xBA\xAC"},
        {"no declaration and 8-bit text",
         "<StoredRecordset><Action Table=\"Kinds\" Method=\"insert\"><Id>1</Id><Name>\xE9t\xE9</Name>"
         "</Action></StoredRecordset>",
         "\xC3\xA9t\xC3\xA9"},
        {"control characters and a second declaration",
         Doc("<Action Table=\"Kinds\" Method=\"insert\"><Id>1</Id><Name>a\x01" "b\x1F" "c</Name></Action>"
             "<?xml version=\"1.0\"?>"),
         "a b c"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        Exec(Db(), "DELETE FROM Kinds");
        // These documents have no CatalogCode, so the open catalog code fills the NOT NULL column.
        Apply(c.document);
        EXPECT_EQ(Rows(Db(), "SELECT Name FROM Kinds"), (std::vector<TRow>{{c.name}}));
    }
}

// ---- a document applies whole or not at all ---------------------------------------------

const std::string kGoodInsert =
    "<Action Table=\"Items\" Method=\"insert\"><ItemId>1</ItemId><ItemType>1</ItemType></Action>";

// One document that the reader must refuse as a whole.
struct THostileCase {
    const char* why;
    std::string bytes;
    bool compressed;
    // When true, the reader's own EPublisherTolvexException is expected. When false, any
    // ETolvexException is expected.
    bool publisherError;  // else an error of the database
};

std::vector<THostileCase> HostileCases()
{
    // More than 2 MiB of spaces, twice the 1 MiB limit set in the test. The method "x" does not
    // matter, because size alone decides this case.
    const std::string large = Doc(kGoodInsert + "<Action Table=\"Items\" Method=\"x\"><A>" +
                                  std::string(2 * 1024 * 1024, ' ') + "</A></Action>");
    const std::string compressedGood = Compress(Doc(kGoodInsert));
    // Every case after the first two begins with a valid insert of ("shop", 1). A refusal must
    // therefore undo rows already written by the same document.
    return {
        {"not XML", "this is no document", false, true},
        {"unclosed elements", Doc(kGoodInsert).substr(0, 120), false, true},
        {"a later action names an unknown table",
         Doc(kGoodInsert + "<Action Table=\"NoSuchTable\" Method=\"insert\"><A>1</A></Action>"), false, true},
        {"a table name with SQL in it",
         Doc(kGoodInsert + "<Action Table=\"Items; DROP TABLE Kinds; --\" Method=\"delete\"/>"), false, true},
        {"SQLite's own table", Doc(kGoodInsert + "<Action Table=\"sqlite_master\" Method=\"insert\"><name>x</name>"
                                                 "</Action>"),
         false, true},
        {"a delete by a field the table lacks",
         Doc(kGoodInsert + "<Action Table=\"Items\" Method=\"delete\"><ItemIdent>1</ItemIdent></Action>"), false,
         true},
        {"entities that multiply",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><StoredRecordset>" +
             kGoodInsert + "<Action Table=\"Kinds\" Method=\"insert\"><Id>1</Id><Name>&c;</Name></Action>"
                           "</StoredRecordset>",
         false, true},
        {"an external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><StoredRecordset>" +
             kGoodInsert + "<Action Table=\"Kinds\" Method=\"insert\"><Id>1</Id><Name>&x;</Name></Action>"
                           "</StoredRecordset>",
         false, true},
        {"an undeclared entity",
         Doc(kGoodInsert + "<Action Table=\"Kinds\" Method=\"insert\"><Id>1</Id><Name>&x;</Name></Action>"), false,
         true},
        {"a key the database already has", Doc(kGoodInsert + kGoodInsert), false, false},
        {"damaged compressed data", "\x78\xDA this is not deflated", true, true},
        {"compressed data cut short", compressedGood.substr(0, compressedGood.size() - 6), true, true},
        {"a compressed document beyond the size limit", Compress(large), true, true},
        {"a plain document beyond the size limit", large, false, true},
    };
}

TEST_F(RecordsetXmlTest, HostileDocumentsFailClearlyAndChangeNothing)
{
    AddItem("shop", 9);
    // The second connection begins a unit of work that is left open. The test checks that a failed
    // apply does not end it or lose its earlier writes.
    std::unique_ptr<TAbstractDBConnection> unit = factory->OpenSecondConnection();  // a unit of work begun
    struct TSetup {
        const char* why;
        TAbstractDBConnection* connection;
        bool unitWritesFirst;
    } setups[] = {
        {"a connection without a unit of work", &Db(), false},
        {"a unit of work that has not written", unit.get(), false},
        {"a unit of work that has written", unit.get(), true},
    };
    // Ids counted up from 100 for the rows the unit writes before each case, so each id is new.
    int extraItem = 100;
    for (const TSetup& setup : setups) {
        for (const THostileCase& c : HostileCases()) {
            SCOPED_TRACE(std::string(setup.why) + ": " + c.why);
            // In the third setup the unit adds a row of its own before each case. The snapshot
            // below includes that row, so a failed apply must keep it.
            if (setup.unitWritesFirst)
                Exec(*setup.connection, "INSERT INTO Items (CatalogCode, ItemId) VALUES ('shop', :i)",
                     {{"i", ++extraItem}});
            const auto before = Snapshot(*setup.connection);
            TXmlToRecordset reader(*setup.connection, Context());
            // A 1 MiB limit makes both of the 2 MiB cases too large, while the other cases stay
            // small enough.
            reader.SetMaxDocumentSize(1024 * 1024);
            std::istringstream in(c.bytes);
            if (c.publisherError)
                EXPECT_THROW(reader.ApplyStream(in, c.compressed, 0), EPublisherTolvexException);
            else
                EXPECT_THROW(reader.ApplyStream(in, c.compressed, 0), ETolvexException);
            EXPECT_EQ(Snapshot(*setup.connection), before);
        }
        // After the unit's cases, its rows are committed and a new unit of work is begun, so the
        // unit's setup is restored.
        if (setup.connection == unit.get()) {
            unit->CommitTrans();
            unit->BeginTrans();
        }
    }
    // 14 cases in the third setup take extraItem from 100 to 114. With item 9, that gives 15 rows.
    EXPECT_EQ(Count(Db(), "Items"), 1 + extraItem - 100) << "the units' own rows were kept and committed";
}

TEST_F(RecordsetXmlTest, ALargeDocumentPausesBetweenRowsAndStillAppliesWholeOrNotAtAll)
{
    std::string actions;
    // 1500 insert actions, then one primarykey action with 500 keys. The keys have no HostItemId,
    // so that column stays Null in SyncItems.
    for (int id = 1; id <= 1500; ++id)
        actions += "<Action Table=\"Items\" Method=\"insert\"><ItemId>" + std::to_string(id) +
                   "</ItemId><ItemType>1</ItemType></Action>";
    actions += "<Action Table=\"Items\" Method=\"primarykey\">";
    for (int id = 1; id <= 500; ++id)
        actions += "<Key><ItemId>" + std::to_string(id) + "</ItemId></Key>";
    actions += "</Action>";
    const std::string document = Doc(actions);
    // Each run applies the document inside a new unit of work and commits it. It then reads the
    // result through the main connection and empties Items and SyncItems for the next run.
    const auto applied = [&](bool pausing, const std::function<void()>& pause) {
        std::unique_ptr<TAbstractDBConnection> unit = factory->OpenSecondConnection();
        TXmlToRecordset reader(*unit, Context());
        if (pausing)
            reader.SetPause(pause, std::chrono::milliseconds(0));
        std::istringstream in(document);
        reader.ApplyStream(in, false, 0);
        unit->CommitTrans();
        auto rows = Snapshot(Db());
        Exec(Db(), "DELETE FROM Items");
        Exec(Db(), "DELETE FROM SyncItems");
        return rows;
    };
    // The run without pauses gives the result that the paused run must match.
    const auto whole = applied(false, {});
    int pauses = 0;
    // Starting at -1, a final 0 shows that the pause ran and counted, and that it found no rows
    // each time.
    std::int64_t seen = -1;
    // The window reads on its own connection meanwhile, and sees nothing of the unfinished document.
    const auto paused = applied(true, [&] {
        ++pauses;
        seen = std::max<std::int64_t>(seen, Count(Db(), "Items"));
    });
    EXPECT_EQ(paused, whole);
    // 1500 inserted rows + 500 key rows + the primarykey action itself = 2001.
    EXPECT_EQ(pauses, 2001) << "after every row and action";
    EXPECT_EQ(seen, 0);

    // A failure late in the document, and a pause that raises: nothing stays.
    AddItem("shop", 9000);
    const auto before = Snapshot(Db());
    // The last action inserts the already present ItemId 9000, so the document fails after every
    // earlier action has run.
    const std::string clash = Doc(actions + "<Action Table=\"Items\" Method=\"insert\"><ItemId>9000</ItemId><ItemType>1</ItemType></Action>");
    for (const bool raising : {false, true}) {
        SCOPED_TRACE(raising ? "a pause that raises" : "a key the database has");
        std::unique_ptr<TAbstractDBConnection> unit = factory->OpenSecondConnection();
        TXmlToRecordset reader(*unit, Context());
        pauses = 0;
        reader.SetPause(
            [&] {
                // In the raising pass, the pause throws on its 1200th call, partway through the
                // inserts.
                if (++pauses == 1200 && raising)
                    throw EPublisherTolvexException("stopped");
            },
            std::chrono::milliseconds(0));
        std::istringstream in(clash);
        EXPECT_THROW(reader.ApplyStream(in, false, 0), ETolvexException);
        EXPECT_GE(pauses, 1200);
        // The commit after the failure must add nothing, so the snapshot still equals before.
        unit->CommitTrans();
        EXPECT_EQ(Snapshot(Db()), before);
    }
}

TEST_F(RecordsetXmlTest, AUnitOfWorkDecidesOverAnAppliedDocument)
{
    std::unique_ptr<TAbstractDBConnection> unit = factory->OpenSecondConnection();
    // The applied rows belong to the unit's transaction. The unit sees them, and a rollback
    // removes them.
    Apply(Doc(kGoodInsert), 0, false, unit.get());
    EXPECT_EQ(Count(*unit, "Items"), 1);
    unit->RollbackTrans();
    EXPECT_EQ(Count(Db(), "Items"), 0);

    // The rollback ended the unit of work, so a new one is begun before applying again.
    unit->BeginTrans();
    Apply(Doc(kGoodInsert), 0, false, unit.get());
    unit->CommitTrans();
    EXPECT_EQ(Count(Db(), "Items"), 1);
}

TEST_F(RecordsetXmlTest, DebugCopiesOfWrittenAndReadDocuments)
{
    const std::string debugFolder = folder.File("debug");
    std::filesystem::create_directories(debugFolder);
    TRecordsetXmlContext context = Context();
    // With a debug folder set, the writer and the reader each leave one copy of their document
    // there.
    context.debugFolder = debugFolder;

    TRecordsetToXml writer(Db(), context);
    writer.AddKeyAction("Items", "delete", "ItemId", "1");
    std::ostringstream out;
    writer.SaveToStream(out, true);
    TXmlToRecordset reader(Db(), context);
    std::istringstream in(out.str());
    reader.ApplyStream(in, true, 0);

    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(debugFolder))
        copies.push_back(ReadFile(entry.path().string()));
    // Two copies, one from saving and one from applying. Each holds the plain document even though
    // the stream was compressed.
    ASSERT_EQ(copies.size(), 2u);
    for (const std::string& copy : copies)
        EXPECT_EQ(copy, Inflate(out.str()));
}

}  // namespace
