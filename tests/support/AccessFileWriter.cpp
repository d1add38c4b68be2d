/*
 * Builds a small page-based database file from in-memory tables, and reads tables out of an SQLite
 * file to feed it. Write gives each table a column layout (LayoutOf), encodes every row (RowBytes
 * through ValueBytes and Utf16) and packs the rows into 4096-byte data pages (TRowPages). It then
 * places a header, a usage-map page, a catalog table and, for each table, a definition page
 * followed by its data pages, and writes all pages in order. Page numbers are fixed before the
 * catalog rows are encoded because those rows name the definition pages, so the catalog's page
 * count is guessed first. Tables opens an SQLite file read-only and returns its tables, columns
 * and rows in rowid order.
 */
#include "AccessFileWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace access_file_writer {

// Every page, the header included, has this size, so page n starts at byte n * kPage of the
// output.
constexpr std::size_t kPage = 4096;
// The page header of a data page: type, free space, owning definition, row count.
constexpr std::size_t kRowCountOffset = 0x0c;
// Bytes per column descriptor on a definition page; DefinitionPage steps by this from byte 63.
constexpr std::size_t kColumnEntry = 25;
// Bytes in front of an inline memo or OLE value: four bytes of flagged length, then zeros.
constexpr std::size_t kMemoOverhead = 12;
// The most characters a text column holds.
constexpr std::size_t kTextChars = 255;

// Codes written into the column descriptors; ctInt is used only by the catalog's Type column.
enum TColumnType : std::uint8_t { ctInt = 3, ctLong = 4, ctDouble = 7, ctText = 10, ctOle = 11, ctMemo = 12 };

using TRaw = std::string;

// Little-endian; bits above the low 16 are dropped, and at + 1 must lie inside bytes.
void Put16(TRaw& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
void Put32(TRaw& bytes, std::size_t at, std::uint32_t value)
{
    Put16(bytes, at, value & 0xffff);
    Put16(bytes, at + 2, value >> 16);
}

void Append16(TRaw& bytes, std::uint32_t value)
{
    bytes.append(2, '\0');
    Put16(bytes, bytes.size() - 2, value);
}

// UTF-8 as UTF-16 little-endian (the characters of the tests' fixtures).
TRaw Utf16(const std::string& text)
{
    TRaw out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t code = c;
        std::size_t length = 1;
        // A lead byte of 0xf0 or more starts a four-byte sequence beyond 0xFFFF, which one 16-bit
        // unit cannot hold. For example "é" (C3 A9) gives 0x03 << 6 | 0x29 = 0xE9, written as E9
        // 00.
        if (c >= 0xf0)
            throw std::runtime_error("a character outside the basic plane");
        if (c >= 0xe0) {
            code = c & 0x0f;
            length = 3;
        } else if (c >= 0xc0) {
            code = c & 0x1f;
            length = 2;
        }
        // Stops at the string's end, so a sequence cut short uses only the bytes present.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        i += length;
        Append16(out, code);
    }
    return out;
}

// The header's encrypted block holds zeros: no database password, no page key.
TRaw HeaderKeyStream()
{
    // RC4 key scheduling over the fixed four-byte key, then 128 bytes of its output stream.
    unsigned char state[256];
    for (int k = 0; k < 256; ++k)
        state[k] = static_cast<unsigned char>(k);
    const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    unsigned char j = 0;
    for (int k = 0; k < 256; ++k) {
        j = static_cast<unsigned char>(j + state[k] + key[k % 4]);
        std::swap(state[k], state[j]);
    }
    // 128 bytes, the span replaced into the header at offset 0x18.
    TRaw stream(128, '\0');
    unsigned char x = 0;
    unsigned char y = 0;
    for (std::size_t k = 0; k < stream.size(); ++k) {
        x = static_cast<unsigned char>(x + 1);
        y = static_cast<unsigned char>(y + state[x]);
        std::swap(state[x], state[y]);
        stream[k] = static_cast<char>(state[static_cast<unsigned char>(state[x] + state[y])]);
    }
    return stream;
}

// Where one column sits in a row: fixed columns have a nonzero Size and a FixedOffset, variable
// ones a VarIndex.
struct TColumnLayout {
    std::string Name;
    std::uint8_t Type = ctText;
    bool Fixed = false;
    std::size_t Size = 0;         // a fixed column's bytes
    std::size_t FixedOffset = 0;  // in the row's fixed part
    std::size_t VarIndex = 0;     // among the variable columns
};

// Integer and Real columns become fixed, in column order; Binary and Text become variable. For
// columns Integer, Text, Real the offsets are 0 and 4, and the text column gets var index 0.
std::vector<TColumnLayout> LayoutOf(const TAccessTableData& table)
{
    std::vector<TColumnLayout> layout;
    std::size_t fixedOffset = 0;
    std::size_t varIndex = 0;
    for (std::size_t c = 0; c < table.Columns.size(); ++c) {
        TColumnLayout column;
        column.Name = table.Columns[c].Name;
        switch (table.Columns[c].Kind) {
        case TAccessColumn::TKind::Integer: column.Type = ctLong; column.Size = 4; break;
        case TAccessColumn::TKind::Real: column.Type = ctDouble; column.Size = 8; break;
        case TAccessColumn::TKind::Binary: column.Type = ctOle; break;
        case TAccessColumn::TKind::Date: throw std::runtime_error("dates are not written");
        case TAccessColumn::TKind::Text: {
            std::size_t longest = 0;
            for (const auto& row : table.Rows)
                longest = std::max(longest, Utf16(row[c].Data).size() / 2);
            column.Type = longest > kTextChars ? ctMemo : ctText;
            break;
        }
        }
        // A size of zero marks a variable column.
        column.Fixed = column.Size != 0;
        if (column.Fixed) {
            column.FixedOffset = fixedOffset;
            fixedOffset += column.Size;
        } else {
            column.VarIndex = varIndex++;
        }
        layout.push_back(column);
    }
    return layout;
}

TRaw ValueBytes(const TColumnLayout& column, const TAccessValue& value)
{
    // Numbers are parsed from the value's text, so text that is not numeric makes stol, stoi or
    // stod throw.
    switch (column.Type) {
    case ctLong: {
        TRaw bytes(4, '\0');
        Put32(bytes, 0, static_cast<std::uint32_t>(std::stol(value.Data)));
        return bytes;
    }
    case ctInt: {
        TRaw bytes(2, '\0');
        Put16(bytes, 0, static_cast<std::uint32_t>(std::stoi(value.Data)));
        return bytes;
    }
    case ctDouble: {
        const double number = std::stod(value.Data);
        std::uint64_t bits = 0;
        // Copies the double's bits unchanged; the low word goes first, giving eight little-endian
        // bytes.
        std::memcpy(&bits, &number, sizeof bits);
        TRaw bytes(8, '\0');
        Put32(bytes, 0, static_cast<std::uint32_t>(bits));
        Put32(bytes, 4, static_cast<std::uint32_t>(bits >> 32));
        return bytes;
    }
    // No length prefix; the row's offset table gives the length.
    case ctText: return Utf16(value.Data);
    default: {
        // A memo or OLE value kept in the row: its length flagged as inline, then the data.
        const TRaw data = column.Type == ctMemo ? Utf16(value.Data) : value.Data;
        TRaw bytes(kMemoOverhead, '\0');
        // Three bytes of OLE data give 0x80000003, eight zero bytes, then the data: 15 bytes in
        // all.
        Put32(bytes, 0, static_cast<std::uint32_t>(data.size()) | 0x80000000u);
        return bytes + data;
    }
    }
}

// A row as Jet 4 keeps it: the column count, the fixed part, the variable
// part, its end and the variable columns' offsets (last first), their
// count, and the mask of the columns that are not null.
TRaw RowBytes(const std::vector<TColumnLayout>& layout, const std::vector<TAccessValue>& values)
{
    // A long 7 and a text "ab" give 02 00, 07 00 00 00, 61 00 62 00, end 0A 00, offset 06 00,
    // count 01 00, and mask 03: 17 bytes.
    TRaw row;
    Append16(row, static_cast<std::uint32_t>(layout.size()));
    std::size_t fixedSize = 0;
    // The fixed part reaches the end of the furthest fixed column, whatever the columns' order.
    for (const TColumnLayout& column : layout)
        if (column.Fixed)
            fixedSize = std::max(fixedSize, column.FixedOffset + column.Size);
    row.append(fixedSize, '\0');
    for (std::size_t c = 0; c < layout.size(); ++c)
        if (layout[c].Fixed && !values[c].Null)
            row.replace(2 + layout[c].FixedOffset, layout[c].Size, ValueBytes(layout[c], values[c]));
    std::vector<std::uint32_t> offsets;
    for (std::size_t c = 0; c < layout.size(); ++c) {
        if (layout[c].Fixed)
            continue;
        // Recorded for nulls too, so a null variable value starts where the next one does and has
        // length zero.
        offsets.push_back(static_cast<std::uint32_t>(row.size()));
        if (!values[c].Null)
            row += ValueBytes(layout[c], values[c]);
    }
    // A row with no variable columns has no end offset, offset list or count.
    if (!offsets.empty()) {
        Append16(row, static_cast<std::uint32_t>(row.size()));
        for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
            Append16(row, *it);
        Append16(row, static_cast<std::uint32_t>(offsets.size()));
    }
    // One bit per column, lowest bit first, set when the value is not null; five columns with only
    // the last null give 0x0F.
    TRaw mask((layout.size() + 7) / 8, '\0');
    for (std::size_t c = 0; c < layout.size(); ++c)
        if (!values[c].Null)
            mask[c / 8] = static_cast<char>(mask[c / 8] | (1 << (c % 8)));
    return row + mask;
}

// Pages of rows, the first row at a page's end and each next one below it.
class TRowPages {
public:
    // The owner is written into bytes 4 to 7 of each new page.
    explicit TRowPages(std::uint32_t owner) : owner_(owner) {}
    // Adds a row; answers (page index among these pages, row number).
    std::pair<std::size_t, std::size_t> Add(const TRaw& row)
    {
        // Even an empty page cannot take a row larger than the page less its header and one offset
        // slot.
        if (row.size() + 2 + kRowCountOffset + 2 > kPage)
            throw std::runtime_error("a row does not fit into a page");
        // A row needs its bytes plus a two-byte slot; only the last page is filled, and earlier
        // ones are never revisited.
        if (pages_.empty() || Free() < row.size() + 2)
            NewPage();
        TRaw& page = pages_.back();
        const std::size_t count = Count();
        // Rows grow down from the page's end while the slot table grows up from byte 0x0e.
        const std::size_t start = Lowest() - row.size();
        page.replace(start, row.size(), row);
        // Slot i sits at 0x0e + 2i and holds the row's start.
        Put16(page, kRowCountOffset + 2 + 2 * count, static_cast<std::uint32_t>(start));
        Put16(page, kRowCountOffset, static_cast<std::uint32_t>(count + 1));
        // Free space is stored at bytes 2 and 3 once the count is raised, so it counts the new
        // row.
        Put16(page, 2, static_cast<std::uint32_t>(Free()));
        // The row number is the slot index, which restarts at 0 on each page.
        return {pages_.size() - 1, count};
    }
    std::vector<TRaw>& Pages() { return pages_; }

private:
    void NewPage()
    {
        TRaw page(kPage, '\0');
        page[0] = 0x01;
        page[1] = 0x01;
        Put32(page, 4, owner_);
        pages_.push_back(page);
    }
    std::size_t Count() const
    {
        const TRaw& page = pages_.back();
        return static_cast<unsigned char>(page[kRowCountOffset]) |
               (static_cast<unsigned char>(page[kRowCountOffset + 1]) << 8);
    }
    // The start of the most recent row, read from slot count - 1 at 0x0c + 2 * count; an empty
    // page answers the page's end.
    std::size_t Lowest() const
    {
        const std::size_t count = Count();
        if (count == 0)
            return kPage;
        const TRaw& page = pages_.back();
        const std::size_t at = kRowCountOffset + 2 * count;
        return static_cast<unsigned char>(page[at]) | (static_cast<unsigned char>(page[at + 1]) << 8);
    }
    // The gap between the slot table and the lowest row; an empty page has 4096 - 14 = 4082.
    std::size_t Free() const { return Lowest() - (kRowCountOffset + 2 + 2 * Count()); }

    std::uint32_t owner_;
    std::vector<TRaw> pages_;
};

// A table's definition page: its row count, columns, names and the rows
// (on the usage-map page) that list its data pages.
TRaw DefinitionPage(const std::vector<TColumnLayout>& layout, std::size_t rows, std::uint32_t usageMap,
                      bool system)
{
    // Holds the row count at byte 16, the column count at 41 and 45 and the variable count at 43,
    // and the usage-map reference at 55 and 59.
    TRaw page(kPage, '\0');
    page[0] = 0x02;
    page[1] = 0x01;
    Put32(page, 16, static_cast<std::uint32_t>(rows));
    // This byte differs between the catalog and the user tables.
    page[40] = system ? 0x53 : 0x4e;
    std::uint32_t varColumns = 0;
    for (const TColumnLayout& column : layout)
        varColumns += column.Fixed ? 0 : 1;
    Put16(page, 41, static_cast<std::uint32_t>(layout.size()));
    Put16(page, 43, varColumns);
    Put16(page, 45, static_cast<std::uint32_t>(layout.size()));
    Put32(page, 55, usageMap);
    Put32(page, 59, usageMap);
    std::size_t at = 63;
    for (std::size_t c = 0; c < layout.size(); ++c) {
        const TColumnLayout& column = layout[c];
        page[at] = static_cast<char>(column.Type);
        // Each descriptor holds the column number at +5 and +9 and the variable index at +7.
        Put16(page, at + 5, static_cast<std::uint32_t>(c));
        Put16(page, at + 7, static_cast<std::uint32_t>(column.VarIndex));
        Put16(page, at + 9, static_cast<std::uint32_t>(c));
        page[at + 15] = static_cast<char>(column.Fixed ? 0x03 : 0x02);
        Put16(page, at + 21, static_cast<std::uint32_t>(column.FixedOffset));
        // Length: the fixed size, 510 bytes for text, zero for memo and OLE.
        Put16(page, at + 23,
              static_cast<std::uint32_t>(column.Fixed ? column.Size : column.Type == ctText ? 2 * kTextChars : 0));
        at += kColumnEntry;
    }
    // Names follow the descriptors, each as a two-byte byte length and then UTF-16.
    for (const TColumnLayout& column : layout) {
        const TRaw name = Utf16(column.Name);
        if (at + 2 + name.size() > kPage)
            throw std::runtime_error("a table definition does not fit into a page");
        Put16(page, at, static_cast<std::uint32_t>(name.size()));
        page.replace(at + 2, name.size(), name);
        at += 2 + name.size();
    }
    // Byte 8 receives the offset just past the last name.
    Put32(page, 8, static_cast<std::uint32_t>(at));
    return page;
}

// RowCount is kept apart from Rows because the catalog's rows are added after its plan is made.
struct TTablePlan {
    std::vector<TColumnLayout> Layout;
    std::vector<TRaw> Rows;
    std::size_t RowCount = 0;
    bool System = false;
};

std::vector<TAccessTablePages> Write(const std::string& fileName, const std::vector<TAccessTableData>& tables)
{
    // Page 0 the header, page 1 the usage maps, page 2 the catalog's
    // definition; then the catalog's rows, and each table's definition and rows.
    std::vector<TTablePlan> plans;
    {
        TTablePlan catalog;
        catalog.System = true;
        // The catalog's fixed part is Id at 0, Type at 4 and Flags at 6, ten bytes; Name and
        // LvProp are variable 0 and 1.
        catalog.Layout = {{"Id", ctLong, true, 4, 0, 0},   {"Name", ctText, false, 0, 0, 0},
                          {"Type", ctInt, true, 2, 4, 0},  {"Flags", ctLong, true, 4, 6, 0},
                          {"LvProp", ctOle, false, 0, 0, 1}};
        plans.push_back(catalog);
    }
    for (const TAccessTableData& table : tables) {
        TTablePlan plan;
        plan.Layout = LayoutOf(table);
        for (const auto& row : table.Rows) {
            // A row whose value count differs from the column count throws before anything is
            // written.
            if (row.size() != table.Columns.size())
                throw std::runtime_error("a row of " + table.Name + " has another number of values");
            plan.Rows.push_back(RowBytes(plan.Layout, row));
        }
        plan.RowCount = table.Rows.size();
        plans.push_back(std::move(plan));
    }
    // The pages each table's rows take, to place the definitions.
    std::vector<std::vector<TRaw>> dataPages(plans.size());
    std::vector<std::uint32_t> definitionPage(plans.size());
    // Packs table t's rows into pages that name the given owner page.
    const auto layOutData = [&](std::size_t t, std::uint32_t owner) {
        TRowPages pages(owner);
        for (const TRaw& row : plans[t].Rows)
            pages.Add(row);
        dataPages[t] = pages.Pages();
    };
    // The catalog's rows name the definition pages, which follow its own pages.
    const std::size_t catalogRowsGuess = 1 + tables.size() / 40;
    // Three fixed pages (header, usage maps, catalog definition) come before the catalog's rows.
    std::uint32_t next = static_cast<std::uint32_t>(3 + catalogRowsGuess);
    for (std::size_t t = 1; t < plans.size(); ++t) {
        definitionPage[t] = next;
        layOutData(t, next);
        // Each table takes its definition page and then its data pages; a table with no rows takes
        // only the definition page.
        next += static_cast<std::uint32_t>(1 + dataPages[t].size());
    }
    definitionPage[0] = 2;
    for (std::size_t t = 1; t < plans.size(); ++t) {
        // Id names the definition page, Type is 1, Flags 0 and LvProp null.
        const std::vector<TAccessValue> row = {{false, std::to_string(definitionPage[t])},
                                               {false, tables[t - 1].Name},
                                               {false, "1"},
                                               {false, "0"},
                                               {true, ""}};
        plans[0].Rows.push_back(RowBytes(plans[0].Layout, row));
    }
    plans[0].RowCount = tables.size();
    layOutData(0, 2);
    // The real catalog pages must fit the guess, since later page numbers are already given out.
    if (dataPages[0].size() > catalogRowsGuess)
        throw std::runtime_error("too many tables");
    // Pads to exactly the guessed count; empty pages are skipped below, leaving zeroed pages in
    // the file.
    dataPages[0].resize(catalogRowsGuess, TRaw());

    // next is one past the last page used.
    const std::uint32_t pageCount = next;
    TRowPages usage(0);
    std::vector<std::uint32_t> usageMaps(plans.size());
    for (std::size_t t = 0; t < plans.size(); ++t) {
        // Five leading zero bytes, then one bit per page of the file: ten pages give 5 + 2 = 7
        // bytes.
        TRaw map(5 + (pageCount + 7) / 8, '\0');
        const std::uint32_t first = t == 0 ? 3 : definitionPage[t] + 1;
        for (std::size_t p = 0; p < dataPages[t].size(); ++p)
            if (!dataPages[t][p].empty())
                map[5 + (first + p) / 8] = static_cast<char>(map[5 + (first + p) / 8] | (1 << ((first + p) % 8)));
        const auto [page, row] = usage.Add(map);
        // Every map must fit on the one usage page, page 1.
        if (page != 0)
            throw std::runtime_error("too many tables");
        // The reference puts the row number in the low byte and page 1 above it.
        usageMaps[t] = (1u << 8) | static_cast<std::uint32_t>(row);
    }

    // Pages not assigned below stay zeros.
    std::vector<TRaw> file(pageCount, TRaw(kPage, '\0'));
    TRaw& header = file[0];
    header.replace(0, 4, std::string("\0\1\0\0", 4));
    header.replace(4, 16, std::string("Standard Jet DB\0", 16));
    header[0x14] = 0x01;
    // The keystream fills the header's 128-byte block at 0x18.
    header.replace(0x18, 128, HeaderKeyStream());
    file[1] = usage.Pages().front();
    for (std::size_t t = 0; t < plans.size(); ++t) {
        file[definitionPage[t]] = DefinitionPage(plans[t].Layout, plans[t].RowCount, usageMaps[t], plans[t].System);
        const std::uint32_t first = t == 0 ? 3 : definitionPage[t] + 1;
        for (std::size_t p = 0; p < dataPages[t].size(); ++p)
            if (!dataPages[t][p].empty())
                file[first + p] = dataPages[t][p];
    }
    // trunc replaces an existing file; the stream's state is checked once after all writes.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    for (const TRaw& page : file)
        out.write(page.data(), static_cast<std::streamsize>(page.size()));
    if (!out)
        throw std::runtime_error("cannot write " + fileName);
    // Lists only user tables, each with its definition page and the data pages that follow it.
    std::vector<TAccessTablePages> written;
    for (std::size_t t = 1; t < plans.size(); ++t) {
        TAccessTablePages pages{tables[t - 1].Name, definitionPage[t], {}};
        for (std::size_t p = 0; p < dataPages[t].size(); ++p)
            pages.Data.push_back(definitionPage[t] + 1 + static_cast<std::uint32_t>(p));
        written.push_back(std::move(pages));
    }
    return written;
}

std::vector<TAccessTableData> Tables(const std::string& fileName)
{
    sqlite3* db = nullptr;
    // The handle is closed even when opening fails, since sqlite3_open_v2 may still allocate one.
    if (sqlite3_open_v2(fileName.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + fileName);
    }
    // Runs a statement and calls each per row; stepping stops at the first result that is not a
    // row.
    const auto query = [db](const std::string& sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        while (sqlite3_step(statement) == SQLITE_ROW)
            each(statement);
        sqlite3_finalize(statement);
    };
    // Reads any column as bytes, so numbers come back in SQLite's text form and NULL as an empty
    // string.
    const auto text = [](sqlite3_stmt* statement, int column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                     : std::string();
    };
    std::vector<TAccessTableData> tables;
    try {
        query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid",
              [&](sqlite3_stmt* s) { tables.push_back({text(s, 0), {}, {}}); });
        for (TAccessTableData& table : tables) {
            query("PRAGMA table_info(\"" + table.Name + "\")", [&](sqlite3_stmt* s) {
                const std::string type = text(s, 2);
                TAccessColumn column;
                column.Name = text(s, 1);
                // Only the exact declared types INTEGER, REAL and BLOB are matched; any other
                // type, or none, becomes Text.
                column.Kind = type == "INTEGER" ? TAccessColumn::TKind::Integer
                            : type == "REAL"    ? TAccessColumn::TKind::Real
                            : type == "BLOB"    ? TAccessColumn::TKind::Binary
                                                : TAccessColumn::TKind::Text;
                table.Columns.push_back(column);
            });
            query("SELECT * FROM \"" + table.Name + "\" ORDER BY rowid", [&](sqlite3_stmt* s) {
                std::vector<TAccessValue> row;
                for (int c = 0; c < static_cast<int>(table.Columns.size()); ++c)
                    row.push_back(sqlite3_column_type(s, c) == SQLITE_NULL ? TAccessValue{}
                                                                           : TAccessValue{false, text(s, c)});
                table.Rows.push_back(std::move(row));
            });
        }
    } catch (...) {
        // Closes the handle on any failure, then rethrows it unchanged.
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    return tables;
}

}  // namespace access_file_writer

// Forwards to Write; the returned page numbers cover only the given tables, not the catalog.
std::vector<TAccessTablePages> WriteAccessFile(const std::string& fileName,
                                               const std::vector<TAccessTableData>& tables)
{
    return access_file_writer::Write(fileName, tables);
}

// Forwards to Tables, whose results can be passed straight to WriteAccessFile.
std::vector<TAccessTableData> TablesOfSqliteFile(const std::string& fileName)
{
    return access_file_writer::Tables(fileName);
}
