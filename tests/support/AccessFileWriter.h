#pragma once
// Writes a small Access (Jet 4) database file for the tests of the Access
// intake: the file header, the catalog of objects (MSysObjects) with one
// entry per table, and each table's definition and rows. Texts are stored
// as UTF-16 text columns (or memo columns when longer than a text column
// holds), whole numbers as long integers, reals as doubles, binary data as
// OLE objects; every memo and OLE value is kept inside its row, so a row
// must fit into one page. There are no indexes, and no other objects.
//
// Only what a reader needs to list the tables and read their rows is
// written: a file for reading, not one Access itself would accept for
// writing.
#include "catalog/conversion/AccessFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TAccessTableData {
    std::string Name;
    std::vector<TAccessColumn> Columns;  // Integer, Real, Text or Binary
    std::vector<std::vector<TAccessValue>> Rows;
};

// Where a table went in the file: the numbers of its definition page and
// of its data pages (a page is 4096 bytes; page 0 is the header).
struct TAccessTablePages {
    std::string Name;
    std::uint32_t Definition = 0;
    std::vector<std::uint32_t> Data;
};

// Writes the tables into FileName (replacing a file that exists) and
// answers where each went; raises std::runtime_error for a table or row the
// writer cannot hold.
std::vector<TAccessTablePages> WriteAccessFile(const std::string& fileName,
                                               const std::vector<TAccessTableData>& tables);

// The tables of a SQLite file, as WriteAccessFile takes them: a column's
// kind from its declared type (INTEGER, REAL, BLOB, else text).
std::vector<TAccessTableData> TablesOfSqliteFile(const std::string& fileName);
