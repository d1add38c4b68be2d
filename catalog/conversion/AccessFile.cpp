#include "catalog/conversion/AccessFile.h"

#include "common/Exceptions.h"

#include <mdbtools.h>
#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Room for a bound value. libmdb cuts a longer memo: a value that fills it
// refuses the file rather than arrive cut.
constexpr std::size_t kAccessBindSize = 1024 * 1024;
constexpr unsigned int kAccessMaxColumns = 255;
constexpr const char* kAccessDateFormat = "%Y-%m-%d %H:%M:%S";

[[noreturn]] void Refuse(const std::string& fileName, const std::string& why)
{
    throw ECriticalTolvexException("The Access file \"" + fs::path(fileName).filename().string() +
                                   "\" cannot be read: " + why);
}

TAccessColumn::TKind KindOf(int type)
{
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return TAccessColumn::TKind::Integer;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: return TAccessColumn::TKind::Real;
    case MDB_DATETIME: return TAccessColumn::TKind::Date;
    case MDB_BINARY:
    case MDB_OLE: return TAccessColumn::TKind::Binary;
    default: return TAccessColumn::TKind::Text;
    }
}

const char* SqlTypeOf(TAccessColumn::TKind kind)
{
    switch (kind) {
    case TAccessColumn::TKind::Integer: return "INTEGER";
    case TAccessColumn::TKind::Real: return "REAL";
    case TAccessColumn::TKind::Binary: return "BLOB";
    default: return "TEXT";
    }
}

std::string QuotedName(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

struct TSqliteClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct TStatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

void Exec(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw ECriticalTolvexException("Cannot write the converted Access file: " + text);
    }
}

}  // namespace

struct TAccessFile::TData {
    MdbHandle* Handle = nullptr;
};

TAccessFile::TAccessFile(const std::string& fileName) : data_(std::make_unique<TData>()), fileName_(fileName)
{
    std::error_code error;
    const auto size = fs::file_size(fileName, error);
    if (error)
        Refuse(fileName, "the file cannot be opened");
    data_->Handle = mdb_open(fileName.c_str(), MDB_NOFLAGS);
    if (!data_->Handle)
        Refuse(fileName, "it is no Access database");
    MdbHandle* mdb = data_->Handle;
    // A file cut short ends inside a page; libmdb would read what is missing as empty rows.
    if (mdb->fmt->pg_size <= 0 || size % static_cast<std::uintmax_t>(mdb->fmt->pg_size) != 0) {
        mdb_close(mdb);
        data_->Handle = nullptr;
        Refuse(fileName, "the file is cut short");
    }
    mdb_set_date_fmt(mdb, kAccessDateFormat);
    mdb_set_shortdate_fmt(mdb, kAccessDateFormat);
    mdb_set_boolean_fmt_numbers(mdb);
    mdb_set_bind_size(mdb, kAccessBindSize);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        data_->Handle = nullptr;
        Refuse(fileName, "its list of tables is damaged");
    }
}

TAccessFile::~TAccessFile()
{
    if (data_->Handle)
        mdb_close(data_->Handle);
}

std::vector<std::string> TAccessFile::Tables(bool withSystemTables) const
{
    std::vector<std::string> names;
    MdbHandle* mdb = data_->Handle;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || (!withSystemTables && mdb_is_system_table(entry)))
            continue;
        names.emplace_back(entry->object_name);
    }
    return names;
}

void TAccessFile::ReadTable(const std::string& name,
                            const std::function<void(const std::vector<TAccessColumn>&)>& columns,
                            const std::function<void(const std::vector<TAccessValue>&)>& row) const
{
    MdbHandle* mdb = data_->Handle;
    std::string tableName = name;
    MdbTableDef* table = mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE);
    if (!table)
        Refuse(fileName_, "the table \"" + name + "\" is damaged");
    struct TFree {
        MdbTableDef* table;
        ~TFree() { mdb_free_tabledef(table); }
    } freeTable{table};
    // Access allows 255 columns; each one is read through a buffer of its own.
    if (table->num_cols > kAccessMaxColumns || !mdb_read_columns(table) || table->columns->len != table->num_cols)
        Refuse(fileName_, "the columns of the table \"" + name + "\" are damaged");
    mdb_rewind_table(table);

    std::vector<TAccessColumn> described;
    std::vector<std::vector<char>> buffers(table->num_cols, std::vector<char>(kAccessBindSize + 1));
    std::vector<int> lengths(table->num_cols, 0);
    for (unsigned int i = 0; i < table->num_cols; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        described.push_back({column->name, KindOf(column->col_type)});
        mdb_bind_column(table, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    }
    columns(described);

    std::vector<TAccessValue> values(table->num_cols);
    unsigned int count = 0;
    while (mdb_fetch_row(table)) {
        for (unsigned int i = 0; i < table->num_cols; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            TAccessValue& value = values[i];
            value.Null = lengths[i] <= 0;
            value.Data.clear();
            if (value.Null)
                continue;
            if (column->col_type == MDB_OLE) {
                std::size_t size = 0;
                void* ole = mdb_ole_read_full(mdb, column, &size);
                if (!ole)
                    Refuse(fileName_, "a value of the table \"" + name + "\" is damaged");
                value.Data.assign(static_cast<const char*>(ole), size);
                g_free(ole);
            } else {
                if (static_cast<std::size_t>(lengths[i]) + 1 >= kAccessBindSize)
                    Refuse(fileName_, "a value of the table \"" + name + "\" is longer than " +
                                          std::to_string(kAccessBindSize / 1024) + " KB");
                value.Data.assign(buffers[i].data(), static_cast<std::size_t>(lengths[i]));
                // A decimal comma of the C library's locale is no part of the number.
                if (described[i].Kind == TAccessColumn::TKind::Real)
                    for (char& c : value.Data)
                        if (c == ',')
                            c = '.';
            }
        }
        row(values);
        ++count;
    }
    // Pages that cannot be read end the rows early (or give rows that are none).
    if (count != table->num_rows)
        Refuse(fileName_, "the table \"" + name + "\" has " + std::to_string(table->num_rows) + " rows, of which " +
                              std::to_string(count) + " could be read");
}

void TAccessFile::CopyInto(const std::string& sqliteFileName) const
{
    std::error_code error;
    fs::remove(sqliteFileName, error);
    try {
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open_v2(sqliteFileName.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                       nullptr);
        std::unique_ptr<sqlite3, TSqliteClose> db(opened);
        if (rc != SQLITE_OK)
            throw ECriticalTolvexException("Cannot write the converted Access file: " +
                                           std::string(opened ? sqlite3_errmsg(opened) : "out of memory"));
        Exec(db.get(), "BEGIN");
        for (const std::string& name : Tables(false)) {
            std::unique_ptr<sqlite3_stmt, TStatementFinalize> insert;
            std::vector<TAccessColumn::TKind> kinds;
            ReadTable(
                name,
                [&](const std::vector<TAccessColumn>& columns) {
                    for (const TAccessColumn& column : columns)
                        kinds.push_back(column.Kind);
                    std::string create = "CREATE TABLE " + QuotedName(name) + " (";
                    std::string values;
                    for (std::size_t i = 0; i < columns.size(); ++i) {
                        create += (i ? ", " : "") + QuotedName(columns[i].Name) + " " + SqlTypeOf(columns[i].Kind);
                        values += i ? ", ?" : "?";
                    }
                    Exec(db.get(), create + ")");
                    if (columns.empty())
                        return;
                    const std::string sql = "INSERT INTO " + QuotedName(name) + " VALUES (" + values + ")";
                    sqlite3_stmt* statement = nullptr;
                    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
                        throw ECriticalTolvexException("Cannot write the converted Access file: " +
                                                       std::string(sqlite3_errmsg(db.get())));
                    insert.reset(statement);
                },
                [&](const std::vector<TAccessValue>& values) {
                    if (!insert)
                        return;
                    sqlite3_stmt* statement = insert.get();
                    sqlite3_reset(statement);
                    for (std::size_t i = 0; i < values.size(); ++i) {
                        const int at = static_cast<int>(i + 1);
                        const TAccessValue& value = values[i];
                        const int size = static_cast<int>(value.Data.size());
                        if (value.Null)
                            sqlite3_bind_null(statement, at);
                        else if (kinds[i] == TAccessColumn::TKind::Binary)
                            sqlite3_bind_blob(statement, at, value.Data.data(), size, SQLITE_TRANSIENT);
                        else
                            sqlite3_bind_text(statement, at, value.Data.data(), size, SQLITE_TRANSIENT);
                    }
                    if (sqlite3_step(statement) != SQLITE_DONE)
                        throw ECriticalTolvexException("Cannot write the converted Access file: " +
                                                       std::string(sqlite3_errmsg(db.get())));
                });
        }
        Exec(db.get(), "COMMIT");
    } catch (...) {
        fs::remove(sqliteFileName, error);
        throw;
    }
}
