// The session extension's declarations are in sqlite3.h behind these two
// names (the system's library is built with both); this file is compiled on
// its own, outside the unity batches, so that it is the first to include it.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

#include "storage/ChangeRecorder.h"

#include "common/Exceptions.h"
#include "storage/SQLiteDBConnection.h"

namespace {

sqlite3* HandleOf(TAbstractDBConnection& connection)
{
    auto* sqlite = dynamic_cast<TSQLiteDBConnection*>(&connection);
    if (!sqlite)
        throw ECriticalTolvexException("Only the rows of an SQLite database can be recorded");
    return sqlite->Handle();
}

[[noreturn]] void RaiseSessionError(int code, const char* what)
{
    throw ECriticalTolvexException(std::string(what) + ": " + sqlite3_errstr(code));
}

int OnConflict(void*, int conflict, sqlite3_changeset_iter*)
{
    switch (conflict) {
    case SQLITE_CHANGESET_DATA:      // the row was changed meanwhile: written as recorded
    case SQLITE_CHANGESET_CONFLICT:  // an inserted key exists meanwhile: the same
        return SQLITE_CHANGESET_REPLACE;
    case SQLITE_CHANGESET_NOTFOUND:  // the row was deleted meanwhile
        return SQLITE_CHANGESET_OMIT;
    default:
        return SQLITE_CHANGESET_ABORT;
    }
}

}  // namespace

struct TChangeRecorder::TSession {
    sqlite3_session* Session = nullptr;
    ~TSession()
    {
        if (Session)
            sqlite3session_delete(Session);
    }
};

TChangeRecorder::TChangeRecorder(TAbstractDBConnection& connection) : session_(std::make_unique<TSession>())
{
    sqlite3* db = HandleOf(connection);
    int code = sqlite3session_create(db, "main", &session_->Session);
    if (code != SQLITE_OK)
        RaiseSessionError(code, "The written rows cannot be recorded");
    code = sqlite3session_attach(session_->Session, nullptr);
    if (code != SQLITE_OK)
        RaiseSessionError(code, "The written rows cannot be recorded");
}

TChangeRecorder::~TChangeRecorder() = default;

std::string TChangeRecorder::Take()
{
    int size = 0;
    void* data = nullptr;
    const int code = sqlite3session_changeset(session_->Session, &size, &data);
    if (code != SQLITE_OK) {
        sqlite3_free(data);
        RaiseSessionError(code, "The written rows cannot be recorded");
    }
    std::string changes(static_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    return changes;
}

void WriteRecordedChanges(TAbstractDBConnection& connection, const std::string& changes)
{
    if (changes.empty())
        return;
    auto* sqlite = dynamic_cast<TSQLiteDBConnection*>(&connection);
    if (!sqlite)
        throw ECriticalTolvexException("Recorded rows can only be written into an SQLite database");
    sqlite->WriteInUnit([&changes](sqlite3* db) {
        const int code = sqlite3changeset_apply(db, static_cast<int>(changes.size()),
                                                const_cast<char*>(changes.data()), nullptr, OnConflict, nullptr);
        if (code != SQLITE_OK)
            RaiseSessionError(code, "The recorded rows cannot be written");
    });
}
