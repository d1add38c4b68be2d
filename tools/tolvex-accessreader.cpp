// The Access reader: reads an Access (Jet 3 or Jet 4) file through libmdb
// for TAccessFile, in a process of its own, because libmdb crashes on some
// damaged files and loops without end, its memory growing, on others: here
// that ends this process only, and the program refuses the file.
//
//   tolvex-accessreader MEMORY_BYTES CPU_SECONDS OUTPUT_BYTES FILE          the tables
//   tolvex-accessreader MEMORY_BYTES CPU_SECONDS OUTPUT_BYTES FILE TABLE    that table's columns and rows
//
// It first limits itself: its address space, its processor time and the
// size of what it writes (the kernel ends it past either of the last two;
// past the first, an allocation fails), and it leaves no core dump. What it
// reads goes to its standard output in the records of
// catalog/conversion/AccessDump.h; a file it refuses itself ends in a
// refusal record. Exit status 0 when the stream is whole, 3 when memory ran
// out, 4 on another fatal error of glib's, 2 when it was started wrongly.
#include "catalog/conversion/AccessDump.h"
#include "common/Exceptions.h"

#include <mdbtools.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Room for a bound value. libmdb cuts a longer memo: a value that fills it
// refuses the file rather than arrive cut.
constexpr std::size_t kAccessBindSize = 1024 * 1024;
constexpr unsigned int kAccessMaxColumns = 255;
constexpr const char* kAccessDateFormat = "%Y-%m-%d %H:%M:%S";

// The sanitizers reserve terabytes of address space for their shadow
// memory: under them the address space is not limited (their builds are for
// tests; their own limits apply).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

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

// The file opened with its list of tables read.
class TMdbFile {
public:
    explicit TMdbFile(const std::string& fileName) : fileName_(fileName)
    {
        std::error_code error;
        const auto size = fs::file_size(fileName, error);
        if (error)
            Refuse(fileName, "the file cannot be opened");
        mdb_ = mdb_open(fileName.c_str(), MDB_NOFLAGS);
        if (!mdb_)
            Refuse(fileName, "it is no Access database");
        // A file cut short ends inside a page; libmdb would read what is missing as empty rows.
        if (mdb_->fmt->pg_size <= 0 || size % static_cast<std::uintmax_t>(mdb_->fmt->pg_size) != 0)
            Refuse(fileName, "the file is cut short");
        mdb_set_date_fmt(mdb_, kAccessDateFormat);
        mdb_set_shortdate_fmt(mdb_, kAccessDateFormat);
        mdb_set_boolean_fmt_numbers(mdb_);
        mdb_set_bind_size(mdb_, kAccessBindSize);
        if (!mdb_read_catalog(mdb_, MDB_TABLE))
            Refuse(fileName, "its list of tables is damaged");
    }
    ~TMdbFile()
    {
        if (mdb_)
            mdb_close(mdb_);
    }
    TMdbFile(const TMdbFile&) = delete;
    TMdbFile& operator=(const TMdbFile&) = delete;

    void WriteTables(std::FILE* out) const
    {
        for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE)
                access_dump::WriteTable(out, entry->object_name, mdb_is_system_table(entry));
        }
    }

    // Every row of the table: its columns first, then each row's values in
    // the columns' order.
    void WriteTable(std::FILE* out, const std::string& name) const
    {
        std::string tableName = name;
        MdbTableDef* table = mdb_read_table_by_name(mdb_, tableName.data(), MDB_TABLE);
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
        access_dump::WriteColumns(out, described);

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
                    void* ole = mdb_ole_read_full(mdb_, column, &size);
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
            access_dump::WriteRow(out, values);
            ++count;
        }
        // Pages that cannot be read end the rows early (or give rows that are none).
        if (count != table->num_rows)
            Refuse(fileName_, "the table \"" + name + "\" has " + std::to_string(table->num_rows) +
                                  " rows, of which " + std::to_string(count) + " could be read");
    }

private:
    std::string fileName_;
    MdbHandle* mdb_ = nullptr;
};

// An allocation of libmdb's that fails ends the process through glib's
// fatal error: said as memory that ran out, as one of ours would be.
void EndOnGlibError(const gchar*, GLogLevelFlags, const gchar* message, gpointer)
{
    std::_Exit(message && std::strstr(message, "failed to allocate") ? 3 : 4);
}

bool Limit(int resource, unsigned long long value)
{
    const rlimit limit{static_cast<rlim_t>(value), static_cast<rlim_t>(value)};
    return ::setrlimit(resource, &limit) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s MEMORY_BYTES CPU_SECONDS OUTPUT_BYTES FILE [TABLE]\n", argv[0]);
        return 2;
    }
    const unsigned long long memory = std::strtoull(argv[1], nullptr, 10);
    const unsigned long long cpu = std::strtoull(argv[2], nullptr, 10);
    const unsigned long long output = std::strtoull(argv[3], nullptr, 10);
    ::prctl(PR_SET_DUMPABLE, 0);
    if (!Limit(RLIMIT_CORE, 0) || (kLimitAddressSpace && !Limit(RLIMIT_AS, memory)) || !Limit(RLIMIT_CPU, cpu) ||
        !Limit(RLIMIT_FSIZE, output))
        return 2;
    g_log_set_handler("GLib", static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL), EndOnGlibError,
                      nullptr);
    std::FILE* out = stdout;
    try {
        const TMdbFile file(argv[4]);
        if (argc == 5)
            file.WriteTables(out);
        else
            file.WriteTable(out, argv[5]);
        access_dump::WriteEnd(out);
    } catch (const std::bad_alloc&) {
        return 3;
    } catch (const std::exception& error) {
        access_dump::WriteRefused(out, error.what());
    }
    return std::fflush(out) == 0 ? 0 : 2;
}
