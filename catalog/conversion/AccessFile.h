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

class TAccessFile {
public:
    explicit TAccessFile(const std::string& fileName);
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

private:
    struct TData;
    std::unique_ptr<TData> data_;
    std::string fileName_;
};
