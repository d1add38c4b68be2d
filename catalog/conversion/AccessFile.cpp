/*
 * Reads an Access file through a separate reader program, run once for the list of tables and once
 * for each table read. Each run writes into an unlinked temporary file, with limits passed as
 * arguments and a wall-clock deadline enforced here. Its output is parsed with
 * access_dump::TReader. A timeout, too much output, memory that ran out, a crash or a nonzero exit
 * becomes an ECriticalTolvexException with a message for the user. CopyInto builds an SQLite file
 * from every non-system table in one transaction. The default limits are shared by the whole
 * process and guarded by a mutex.
 */
#include "catalog/conversion/AccessFile.h"

#include "catalog/conversion/AccessDump.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/UniqueFd.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Only the file's name, not its directory, appears in the message.
[[noreturn]] void Refuse(const std::string& fileName, const std::string& why)
{
    throw ECriticalTolvexException("The Access file \"" + fs::path(fileName).filename().string() +
                                   "\" cannot be read: " + why);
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

// Doubles any embedded double quote, the SQL way of quoting an identifier: a"b becomes "a""b".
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

// Tables keeps the order in which the reader listed them.
struct TAccessFile::TData {
    TAccessReading Reading;
    std::uint64_t FileSize = 0;
    std::vector<std::pair<std::string, bool>> Tables;  // name, system table
};

namespace {

// Made on first use: a test program names its reader before main.
std::mutex& DefaultReadingLock()
{
    static std::mutex lock;
    return lock;
}

TAccessReading& DefaultReadingOfAll()
{
    static TAccessReading reading;
    return reading;
}

// By default the reader is kReaderName in the running executable's directory, found through
// /proc/self/exe. When that cannot be read the result is empty, and RunReader refuses the file.
std::string ReaderProgram(const TAccessReading& reading)
{
    if (!reading.Program.empty())
        return reading.Program;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / TAccessFile::kReaderName).string();
}

// Both units round up: 1500 bytes is "2 KB", and 3,000,000 bytes is "3 MB".
std::string SizeText(std::uint64_t bytes)
{
    if (bytes < (1 << 20))
        return std::to_string((bytes + 1023) >> 10) + " KB";
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

struct TFileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What a run of the reader wrote, read from its start.
struct TReaderOutput {
    std::unique_ptr<std::FILE, TFileClose> File;
    std::uint64_t Size = 0;
};

// Runs the reader on FileName (its list of tables, or Table's rows) and
// waits for its end; refuses the file unless it ended of itself with its
// output whole.
TReaderOutput RunReader(const std::string& fileName, const TAccessReading& reading, std::uint64_t fileSize,
                        const std::string* table)
{
    const std::string program = ReaderProgram(reading);
    if (program.empty() || ::access(program.c_str(), X_OK) != 0)
        Refuse(fileName, "the Access reader \"" + program + "\" is missing");
    // An OutputBytes of 0 means 64 MiB plus 16 bytes for each byte of the file. A 10 MiB file gets
    // 224 MiB.
    const std::uint64_t outputLimit = reading.OutputBytes ? reading.OutputBytes : (64u << 20) + 16 * fileSize;

    // The output: a temporary file that loses its name at once, so that
    // nothing is left behind however the reading ends.
    std::string path = (fs::temp_directory_path() / "tolvex-access-XXXXXX").string();
    // O_CLOEXEC keeps the descriptor out of other children. The reader gets it only as its
    // standard output.
    TUniqueFd output(::mkostemp(path.data(), O_CLOEXEC));
    if (!output.Valid())
        Refuse(fileName, std::string("no temporary file can be made: ") + std::strerror(errno));
    ::unlink(path.c_str());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // When the temporary file landed on descriptor 1, dup2 onto itself is not relied on. The
    // close-on-exec flag is cleared directly, so the child keeps the file across exec.
    if (output.Get() == 1)
        ::fcntl(1, F_SETFD, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, output.Get(), 1);
    // libmdb's warnings about the damage it meets are of no use to the user.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Every other descriptor, from 3 up, is closed in the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const std::string memoryArg = std::to_string(reading.MemoryBytes);
    // The CPU argument is one second more than the wall-clock deadline used below.
    const std::string cpuArg = std::to_string(reading.Time.count() + 1);
    const std::string outputArg = std::to_string(outputLimit);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(memoryArg.c_str()),
                            const_cast<char*>(cpuArg.c_str()), const_cast<char*>(outputArg.c_str()),
                            const_cast<char*>(fileName.c_str())};
    if (table)
        argv.push_back(const_cast<char*>(table->c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno. The child inherits this
    // process's environment.
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        Refuse(fileName, "the Access reader cannot be started: " + std::string(std::strerror(spawned)));

    // The end is looked for with short pauses: a table is read in milliseconds to seconds.
    const auto until = std::chrono::steady_clock::now() + reading.Time;
    // The pause doubles from 1 ms (1, 2, 4, 8, 16) and then stays at 20 ms.
    auto pause = std::chrono::milliseconds(1);
    int status = 0;
    rusage usage{};
    for (;;) {
        // With WNOHANG the call gives 0 while the child runs. Usage receives the child's resource
        // use, read below for its peak memory.
        const pid_t ended = ::wait4(pid, &status, WNOHANG, &usage);
        if (ended == pid)
            break;
        if (ended < 0 && errno != EINTR)
            Refuse(fileName, std::string("the Access reader was lost: ") + std::strerror(errno));
        // At the deadline the child is killed and reaped. Its status is then set as a SIGXCPU
        // death, so the time message below is the one raised.
        if (std::chrono::steady_clock::now() >= until) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            status = W_EXITCODE(0, SIGXCPU);
            break;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU)
            Refuse(fileName, "reading it took longer than " + std::to_string(reading.Time.count()) + " seconds");
        if (signal == SIGXFSZ)
            Refuse(fileName, "reading it gave more than " + SizeText(outputLimit));
        // libmdb does not check every allocation: memory that ran out may end it as a crash.
        if (static_cast<std::uint64_t>(usage.ru_maxrss) * 1024 >= reading.MemoryBytes / 4 * 3)
            Refuse(fileName, "reading it needs more than " + SizeText(reading.MemoryBytes) + " of memory");
        Refuse(fileName, "the Access reader crashed on it (" + std::string(strsignal(signal)) + ")");
    }
    // An exit status of 3 is taken as the reader's own report that memory ran out.
    if (WEXITSTATUS(status) == 3)
        Refuse(fileName, "reading it needs more than " + SizeText(reading.MemoryBytes) + " of memory");
    if (WEXITSTATUS(status) != 0)
        Refuse(fileName, "the Access reader ended with status " + std::to_string(WEXITSTATUS(status)));

    struct stat written {};
    // The child's writes moved the shared file offset to the end. fstat gives the size written,
    // and the seek rewinds for parsing.
    if (::fstat(output.Get(), &written) != 0 || ::lseek(output.Get(), 0, SEEK_SET) != 0)
        Refuse(fileName, std::string("the Access reader's output cannot be read: ") + std::strerror(errno));
    TReaderOutput result;
    result.File.reset(::fdopen(output.Get(), "rb"));
    if (!result.File)
        Refuse(fileName, std::string("the Access reader's output cannot be read: ") + std::strerror(errno));
    // Once fdopen has succeeded the FILE owns the descriptor. Releasing it keeps the descriptor
    // from being closed twice.
    output.Release();
    result.Size = static_cast<std::uint64_t>(written.st_size);
    return result;
}

std::string DamagedOutput(const std::string& fileName)
{
    return "The Access file \"" + fs::path(fileName).filename().string() +
           "\" cannot be read: the Access reader's output ends early";
}

}  // namespace

// Takes a copy of the process-wide defaults as they are when the object is made.
TAccessFile::TAccessFile(const std::string& fileName) : TAccessFile(fileName, DefaultReading()) {}

TAccessFile::TAccessFile(const std::string& fileName, const TAccessReading& reading)
    : data_(std::make_unique<TData>()), fileName_(fileName)
{
    data_->Reading = reading;
    std::error_code error;
    // The size sets the default output limit of every run.
    data_->FileSize = fs::file_size(fileName, error);
    if (error)
        Refuse(fileName, "the file cannot be opened");
    TReaderOutput output = RunReader(fileName, reading, data_->FileSize, nullptr);
    access_dump::TReader records(output.File.get(), output.Size, DamagedOutput(fileName));
    // Only 'T' records may come before 'Z'. Any other tag, or a stream that ends without 'Z',
    // raises the damaged message. 'X' raises the reader's own message.
    for (;;) {
        const char tag = records.Next();
        if (tag == access_dump::kTable) {
            const bool system = records.Flag();
            data_->Tables.emplace_back(records.Text(), system);
        } else if (tag == access_dump::kRefused) {
            throw ECriticalTolvexException(records.Text());
        } else if (tag == access_dump::kEnd) {
            return;
        } else {
            throw ECriticalTolvexException(DamagedOutput(fileName));
        }
    }
}

TAccessFile::~TAccessFile() = default;

void TAccessFile::SetDefaultReading(const TAccessReading& reading)
{
    std::lock_guard lock(DefaultReadingLock());
    DefaultReadingOfAll() = reading;
}

TAccessReading TAccessFile::DefaultReading()
{
    std::lock_guard lock(DefaultReadingLock());
    return DefaultReadingOfAll();
}

std::vector<std::string> TAccessFile::Tables(bool withSystemTables) const
{
    std::vector<std::string> names;
    for (const auto& [name, system] : data_->Tables)
        if (withSystemTables || !system)
            names.push_back(name);
    return names;
}

void TAccessFile::ReadTable(const std::string& name,
                            const std::function<void(const std::vector<TAccessColumn>&)>& columns,
                            const std::function<void(const std::vector<TAccessValue>&)>& row) const
{
    // Each call runs the reader again, with the reading settings the object was made with.
    TReaderOutput output = RunReader(fileName_, data_->Reading, data_->FileSize, &name);
    access_dump::TReader records(output.File.get(), output.Size, DamagedOutput(fileName_));
    std::size_t count = 0;
    bool described = false;
    std::vector<TAccessValue> values;
    for (;;) {
        const char tag = records.Next();
        // Exactly one 'C' record is accepted, before any row. A second one falls through to the
        // damaged error.
        if (tag == access_dump::kColumns && !described) {
            // A column is its kind and its name's length at least; a value its null flag.
            std::vector<TAccessColumn> read(records.Count(5));
            for (TAccessColumn& column : read)
                column = records.Column();
            // Damaged definitions give names that are empty or repeated (case aside, as Access sees them).
            std::set<std::string> names;
            for (const TAccessColumn& column : read)
                if (column.Name.empty() || !names.insert(ascii_text::LowerCase(column.Name)).second)
                    Refuse(fileName_, "the columns of the table \"" + name + "\" are damaged");
            count = read.size();
            described = true;
            columns(read);
        } else if (tag == access_dump::kRow && described && records.Count(1) == count) {
            // Values is reused for every row, so the row callback must copy anything it keeps.
            values.resize(count);
            for (TAccessValue& value : values)
                value = records.Value();
            row(values);
        } else if (tag == access_dump::kRefused) {
            throw ECriticalTolvexException(records.Text());
        } else if (tag == access_dump::kEnd && described) {
            return;
        } else {
            throw ECriticalTolvexException(DamagedOutput(fileName_));
        }
    }
}

void TAccessFile::CopyInto(const std::string& sqliteFileName) const
{
    std::error_code error;
    // Any old file is removed first, so the tables are created fresh. A failed removal is ignored
    // here.
    fs::remove(sqliteFileName, error);
    try {
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open_v2(sqliteFileName.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                       nullptr);
        std::unique_ptr<sqlite3, TSqliteClose> db(opened);
        if (rc != SQLITE_OK)
            throw ECriticalTolvexException("Cannot write the converted Access file: " +
                                           std::string(opened ? sqlite3_errmsg(opened) : "out of memory"));
        // All tables are written in one transaction. If anything throws, the database is closed
        // without COMMIT and the file is removed.
        Exec(db.get(), "BEGIN");
        for (const std::string& name : Tables(false)) {
            // Insert and kinds belong to one table and are shared by reference between its two
            // callbacks.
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
                    // Without columns no statement is prepared, and the row callback skips every
                    // row.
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
                    // Reset makes the statement reusable. Every column is bound again for each
                    // row, so no value is left over from the previous row.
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
