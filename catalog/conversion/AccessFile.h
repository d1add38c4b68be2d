#pragma once
// An Access (Jet 3 or Jet 4) database file, read through libmdb: its tables,
// their columns and rows. Catalogs of the previous program generation are
// such files; CopyInto writes their tables into a SQLite file of the same
// tables, columns and values, which the conversion reads.
//
// A file that is no Access database, or whose pages are damaged or cut
// short, is refused with ECriticalTolvexException: a table that cannot be
// read, or that gives another number of rows than its definition counts,
// makes the whole file unreadable, so that no half-read catalog is
// converted.
//
// libmdb never runs in the program's process: it crashes on some damaged
// files and loops without end on others. The reader program
// tools/tolvex-accessreader reads the file in a child process, once for the
// list of tables and once for each table read, under limits of time,
// memory and output (TAccessReading); what it writes is kept in a temporary
// file without a name until it has ended. A reader that crashes, runs out
// of time, memory or room for its output refuses the file with the reason,
// before anything of that table is handed on.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TAccessColumn {
    enum class TKind { Integer, Real, Text, Date, Binary };
    std::string Name;
    TKind Kind = TKind::Text;
};

struct TAccessValue {
    bool Null = true;
    // An integer or a real as decimal text, a text in UTF-8, a date as
    // "YYYY-MM-DD HH:MM:SS", binary data as its bytes.
    std::string Data;
};

// How the reader program is run: which program, and each run's limits.
struct TAccessReading {
    // Empty: TAccessFile::kReaderName beside the program's own file.
    std::string Program;
    // The wall-clock time of one run; its processor time is limited to a second more.
    std::chrono::seconds Time{60};
    std::uint64_t MemoryBytes = std::uint64_t{1} << 30;
    // 0: 64 MB and 16 bytes for each byte of the file.
    std::uint64_t OutputBytes = 0;
};

class TAccessFile {
public:
    static constexpr const char* kReaderName = "tolvex-accessreader";

    // Reads the list of tables (with the default reading), or refuses the file.
    explicit TAccessFile(const std::string& fileName);
    TAccessFile(const std::string& fileName, const TAccessReading& reading);
    ~TAccessFile();
    TAccessFile(const TAccessFile&) = delete;
    TAccessFile& operator=(const TAccessFile&) = delete;

    // The names of the tables, in the file's order; with the system tables
    // ("MSys...") or without.
    std::vector<std::string> Tables(bool withSystemTables) const;

    // Reads every row of the table: Columns first, then each row's values
    // in the columns' order.
    void ReadTable(const std::string& name, const std::function<void(const std::vector<TAccessColumn>&)>& columns,
                   const std::function<void(const std::vector<TAccessValue>&)>& row) const;

    // Writes the user tables into a new SQLite file (replacing one that
    // exists): integers into INTEGER columns, reals and amounts into REAL,
    // texts and dates into TEXT, binary data into BLOB. When reading fails,
    // the SQLite file is removed and the error raised.
    void CopyInto(const std::string& sqliteFileName) const;

    // The reading of every file opened without one of its own; the tests
    // name the reader built beside their programs.
    static void SetDefaultReading(const TAccessReading& reading);
    static TAccessReading DefaultReading();

private:
    struct TData;
    std::unique_ptr<TData> data_;
    std::string fileName_;
};
