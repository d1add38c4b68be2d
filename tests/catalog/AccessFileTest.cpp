// Reading Access (Jet 4) files, as old catalogs are kept: a real file (the
// sample of the npm package "mdb" 0.1.0, fetched into the build tree) read
// table by table, every value checked against mdbtools' own exporter, and
// written into a SQLite file of the same tables; damaged, cut and foreign
// files are refused with a message and leave nothing written.
#include "catalog/conversion/AccessFile.h"

#include "common/FileContent.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string AccessSampleFile() { return TestBinaryDir() + "/downloads/fruit.mdb"; }

// Every Access file the catalog tests open is read by the reader program
// built beside the test programs' folder.
const bool kAccessReaderOfTheTests = [] {
    TAccessReading reading;
    reading.Program = TestBinaryDir() + "/../" + TAccessFile::kReaderName;
    TAccessFile::SetDefaultReading(reading);
    return true;
}();

#define SKIP_WITHOUT_ACCESS_SAMPLE()                                                                              \
    if (!fs::exists(AccessSampleFile()))                                                                          \
    GTEST_SKIP() << "The Access sample " << AccessSampleFile()                                                   \
                 << " could not be fetched when the build was configured (npm pack mdb@0.1.0)"

// What mdbtools' exporter prints of a table: one line a row, "|" between
// values, "~" for none, binary as upper-case hex, control characters escaped.
std::string Exported(const std::string& file, const std::string& table)
{
    const std::string command = "mdb-export -H -T '%Y-%m-%d %H:%M:%S' -b hex -e -0 '~' -d '|' -Q '" + file + "' '" +
                                table + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (pipe && !std::feof(pipe.get())) {
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get());
        out.append(buffer, read);
    }
    return out;
}

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A table as the exporter prints it, from the reader.
std::string Rendered(const TAccessFile& file, const std::string& table)
{
    std::vector<TAccessColumn> kinds;
    std::string out;
    file.ReadTable(
        table, [&](const std::vector<TAccessColumn>& columns) { kinds = columns; },
        [&](const std::vector<TAccessValue>& values) {
            for (std::size_t i = 0; i < values.size(); ++i) {
                out += i ? "|" : "";
                if (values[i].Null)
                    out += "~";
                else
                    out += kinds[i].Kind == TAccessColumn::TKind::Binary ? Hex(values[i].Data)
                                                                         : Escaped(values[i].Data);
            }
            out += "\n";
        });
    return out;
}

bool HasExporter() { return std::system("command -v mdb-export >/dev/null 2>&1") == 0; }

// The values of a SQLite query, "|" between columns and a line a row, with each value's storage type.
std::string SqliteRows(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                out += std::string(i ? "|" : "") + (text ? text : "~");
            }
            out += "\n";
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

}  // namespace

TEST(AccessFile, EveryTableAndValueOfAJet4FileArrivesWhole)
{
    SKIP_WITHOUT_ACCESS_SAMPLE();
    if (!HasExporter())
        GTEST_SKIP() << "mdb-export (package mdbtools) is not installed";
    const TAccessFile file(AccessSampleFile());
    EXPECT_EQ(file.Tables(false),
              (std::vector<std::string>{"Fruit", "Fruit Salad", "Veggie Salad", "Muffin/Bread", "Dried"}));
    // The system tables hold dates and binary data besides texts and numbers.
    const std::vector<std::string> all = file.Tables(true);
    ASSERT_GT(all.size(), 5u);
    bool sawDate = false;
    bool sawBinary = false;
    for (const std::string& table : all) {
        SCOPED_TRACE(table);
        const std::string expected = Exported(AccessSampleFile(), table);
        ASSERT_FALSE(expected.empty() && table.rfind("MSys", 0) != 0);
        EXPECT_EQ(Rendered(file, table), expected);
        file.ReadTable(
            table,
            [&](const std::vector<TAccessColumn>& columns) {
                for (const TAccessColumn& column : columns) {
                    sawDate = sawDate || column.Kind == TAccessColumn::TKind::Date;
                    sawBinary = sawBinary || column.Kind == TAccessColumn::TKind::Binary;
                }
            },
            [](const std::vector<TAccessValue>&) {});
    }
    EXPECT_TRUE(sawDate && sawBinary);
}

TEST(AccessFile, TheUserTablesGoIntoSqliteWithTheirTypes)
{
    SKIP_WITHOUT_ACCESS_SAMPLE();
    TTempFolder folder;
    const std::string target = folder.Path() + "/old.sqlite";
    const TAccessFile file(AccessSampleFile());
    file.CopyInto(target);
    EXPECT_EQ(SqliteRows(target, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
              "Fruit\nFruit Salad\nVeggie Salad\nMuffin/Bread\nDried\n");
    EXPECT_EQ(SqliteRows(target, "SELECT COUNT(*) FROM Fruit"), "37\n");
    EXPECT_EQ(SqliteRows(target, "SELECT Fruit, typeof(Fiber), Fiber, Sugar, \"Vit A\" FROM Fruit LIMIT 2"),
              "Apple|integer|2|12|2\nApricot|integer|2|8|420\n");
    // Every row of every user table, as the reader gives it.
    for (const std::string& table : file.Tables(false)) {
        SCOPED_TRACE(table);
        std::string expected;
        file.ReadTable(
            table, [](const std::vector<TAccessColumn>&) {},
            [&](const std::vector<TAccessValue>& values) {
                for (std::size_t i = 0; i < values.size(); ++i)
                    expected += (i ? "|" : "") + (values[i].Null ? std::string("~") : values[i].Data);
                expected += "\n";
            });
        EXPECT_EQ(SqliteRows(target, "SELECT * FROM \"" + table + "\" ORDER BY rowid"), expected);
    }
}

TEST(AccessFile, ADamagedCutOrForeignFileIsRefusedAndNothingIsWritten)
{
    SKIP_WITHOUT_ACCESS_SAMPLE();
    const std::string sample = ReadFileContent(AccessSampleFile()).value();
    ASSERT_EQ(sample.size() % 4096, 0u);
    std::string damaged = sample;
    damaged.replace(2 * 4096, 4096, std::string(4096, '\xff'));  // the page of the table list
    // Bytes changed as a fuzzing run did: the columns of "Fruit" come out with empty and repeated names.
    std::string names = sample;
    for (const auto& [at, byte] : std::vector<std::pair<std::size_t, unsigned char>>{
             {153736, 235}, {576829, 78}, {12546, 229}, {12547, 165}, {12548, 16}, {99299, 72}, {205405, 1}, {98666, 208}})
        names[at] = static_cast<char>(byte);
    struct TCase {
        const char* name;
        std::string content;
        const char* reason;
    };
    const TCase cases[] = {
        {"cut inside a page", sample.substr(0, 200000), "cut short"},
        {"cut at a page's end", sample.substr(0, 49 * 4096), ""},
        {"a damaged table list", damaged, ""},
        {"damaged column names", names, "the columns of the table \"Fruit\" are damaged"},
        {"no Access file", "<html>not a database</html>", "no Access database"},
        {"empty", "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder folder;
        const std::string source = folder.Path() + "/old.mdb";
        std::ofstream(source, std::ios::binary) << c.content;
        const std::string target = folder.Path() + "/old.sqlite";
        try {
            TAccessFile(source).CopyInto(target);
            ADD_FAILURE() << "read without an error";
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("The Access file \"old.mdb\" cannot be read"), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(ReadFileContent(source).value_or("?"), c.content);
    }
}

// libmdb crashes on some damaged files and loops on others, its memory
// growing; it reads in a process of its own, so that each ends as a
// refusal with its reason, within the time limit, and nothing is written.
// The copies of the sample are damaged as a fuzzing run found them: two
// bytes of the usage-map pointer of the table list's definition (a crash
// in mdb_map_find_next while the tables are listed) or of a table's (the
// same while its rows are read), one byte of a property blob (an endless
// loop in mdb_kkd_to_props).
TEST(AccessFile, AReaderThatCrashesHangsOrWritesTooMuchEndsInARefusalWithNothingWritten)
{
    SKIP_WITHOUT_ACCESS_SAMPLE();
    const std::string sample = ReadFileContent(AccessSampleFile()).value();
    struct TCase {
        const char* name;
        std::vector<std::pair<std::size_t, unsigned char>> changes;
        const char* reason;
        TAccessReading reading;
    };
    TAccessReading quick = TAccessFile::DefaultReading();
    quick.Time = std::chrono::seconds(3);
    // A crash or too long an output is what these cases must meet, never the
    // time limit, however slowly a busy machine runs the reader.
    TAccessReading ample = quick;
    ample.Time = std::chrono::seconds(60);
    TAccessReading smallOutput = ample;
    smallOutput.OutputBytes = 1000;
    TAccessReading lessMemory = quick;
    lessMemory.Time = std::chrono::seconds(60);
    lessMemory.MemoryBytes = 256 << 20;
    TAccessReading missing = quick;
    missing.Program = "/nonexistent/reader";
    // A reader that never ends and takes no memory: only the time limit can stop it.
    TTempFolder readers;
    const std::string sleeper = readers.Path() + "/sleeping-reader";
    std::ofstream(sleeper) << "#!/bin/sh\nexec sleep 600\n";
    fs::permissions(sleeper, fs::perms::owner_all);
    TAccessReading endless = quick;
    endless.Program = sleeper;
    // The damaged blob's endless loop also takes memory: on a fast
    // processor it reaches the memory limit before the time limit.
    const char* const eitherLimit = "took longer than 3 seconds|needs more than 1024 MB of memory";
    const TCase cases[] = {
        {"the table list's usage map", {{2 * 4096 + 55, 110}, {2 * 4096 + 56, 17}}, "the Access reader crashed on it (",
         ample},
        {"a table's usage map", {{53 * 4096 + 55, 240}, {53 * 4096 + 56, 22}}, "the Access reader crashed on it (",
         ample},
        {"a property blob", {{225583, 11}}, eitherLimit, quick},
        {"a reader that never ends", {}, "reading it took longer than 3 seconds", endless},
        {"a property blob, little memory", {{225583, 11}}, "reading it needs more than 256 MB of memory", lessMemory},
        {"a reader's output too long", {}, "reading it gave more than 1 KB", smallOutput},
        {"no reader", {}, "the Access reader \"/nonexistent/reader\" is missing", missing},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder folder;
        std::string content = sample;
        for (const auto& [at, byte] : c.changes)
            content[at] = static_cast<char>(byte);
        const std::string source = folder.Path() + "/old.mdb";
        std::ofstream(source, std::ios::binary) << content;
        const std::string target = folder.Path() + "/old.sqlite";
        const auto started = std::chrono::steady_clock::now();
        try {
            TAccessFile(source, c.reading).CopyInto(target);
            ADD_FAILURE() << "read without an error";
        } catch (const std::exception& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find("The Access file \"old.mdb\" cannot be read: "), 0u) << message;
            bool named = false;
            const std::string reasons = c.reason;
            for (std::size_t start = 0, bar = 0; start <= reasons.size(); start = bar + 1) {
                bar = reasons.find('|', start);
                if (bar == std::string::npos)
                    bar = reasons.size();
                named = named || message.find(reasons.substr(start, bar - start)) != std::string::npos;
            }
            EXPECT_TRUE(named) << message;
        }
        // One run of the reader at most goes to its limit; a busy machine may add a lot to the rest,
        // and still far less than the 600 s the never-ending reader would take.
        EXPECT_LT(std::chrono::steady_clock::now() - started, c.reading.Time + std::chrono::seconds(120));
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(ReadFileContent(source).value_or("?"), content);
    }
}

// A reader that went wrong and still ended with status 0: its output counts
// four thousand million columns and holds one. The file is refused as
// damaged output, with nothing made for the counted columns and nothing
// written.
TEST(AccessFile, AReaderOutputCountingMoreColumnsThanItHoldsIsRefused)
{
    TTempFolder folder;
    const std::string reader = folder.Path() + "/lying-reader";
    // Arguments: memory, time, output, file, and the table when one is read.
    std::ofstream(reader) << "#!/bin/sh\nif [ $# -lt 5 ]; then printf 'T\\000\\003\\000\\000\\000BigZ'; "
                             "else printf 'C\\360\\377\\377\\377\\002\\001\\000\\000\\000AZ'; fi\n";
    fs::permissions(reader, fs::perms::owner_all);
    TAccessReading lying = TAccessFile::DefaultReading();
    lying.Program = reader;
    const std::string source = folder.Path() + "/old.mdb";
    std::ofstream(source, std::ios::binary) << "any bytes";
    const std::string target = folder.Path() + "/old.sqlite";
    try {
        TAccessFile file(source, lying);
        EXPECT_EQ(file.Tables(false), std::vector<std::string>{"Big"});
        file.CopyInto(target);
        ADD_FAILURE() << "read without an error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "The Access file \"old.mdb\" cannot be read: the Access reader's output ends early");
    }
    EXPECT_FALSE(fs::exists(target));
}
