#pragma once
// Turning SQLite result codes into the program's exceptions.
//  - SQLITE_BUSY (the catalog stayed locked by another writer past the busy
//    timeout) becomes ECriticalTolvexException with SQLiteBusyMessage, so the
//    user learns that the catalog is busy instead of waiting forever.
//  - a damaged file (SQLITE_CORRUPT, SQLITE_NOTADB) becomes ESQLiteDamaged
//    naming the file as damaged, without the statement;
//  - every other error becomes ECriticalTolvexException with SQLite's own text
//    and the statement that failed.
#include "common/Exceptions.h"

#include <string>

struct sqlite3;

// The exception of a damaged database file.
class ESQLiteDamaged : public ECriticalTolvexException {
public:
    using ECriticalTolvexException::ECriticalTolvexException;
};

inline constexpr const char* SQLiteBusyMessage =
    "The catalog is busy: another operation is writing to it. Try again in a moment.";

// True for SQLITE_BUSY and its extended codes.
bool IsSQLiteBusy(int resultCode);
// True for a file that is damaged or no database at all.
bool IsSQLiteDamage(int resultCode);
// "The database file "<name>" is damaged (<SQLite's text>)."
std::string SQLiteDamageMessage(sqlite3* db, int resultCode);

// Raises the exception for a failed call on a connection. Sql may be empty.
[[noreturn]] void RaiseSQLiteError(sqlite3* db, int resultCode, const std::string& sql);

// Raises the busy exception.
[[noreturn]] void RaiseSQLiteBusy();

// Runs statements without parameters or rows (BEGIN, COMMIT, PRAGMA ...).
void ExecSQLiteScript(sqlite3* db, const std::string& sql);
