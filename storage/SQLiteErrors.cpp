/*
 * Maps SQLite result codes to the program's exceptions: busy first, then damage, then a general
 * error carrying SQLite's text and the failing statement.
 */
#include "storage/SQLiteErrors.h"

#include "common/Exceptions.h"

#include <sqlite3.h>

bool IsSQLiteBusy(int resultCode)
{
    // The low byte is the primary code, so extended busy codes count as busy too.
    return (resultCode & 0xFF) == SQLITE_BUSY;
}

void RaiseSQLiteBusy()
{
    throw ECriticalTolvexException(SQLiteBusyMessage);
}

bool IsSQLiteDamage(int resultCode)
{
    return (resultCode & 0xFF) == SQLITE_CORRUPT || (resultCode & 0xFF) == SQLITE_NOTADB;
}

std::string SQLiteDamageMessage(sqlite3* db, int resultCode)
{
    const char* path = db ? sqlite3_db_filename(db, "main") : nullptr;
    std::string name = path ? path : "";
    // Only the part after the last '/' is kept. With no connection or no file name, the name is
    // left out, giving "The database file is damaged (...)".
    if (const std::size_t slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    return "The database file " + (name.empty() ? std::string() : "\"" + name + "\" ") + "is damaged (" +
           sqlite3_errstr(resultCode) + ").";
}

void RaiseSQLiteError(sqlite3* db, int resultCode, const std::string& sql)
{
    if (IsSQLiteBusy(resultCode))
        RaiseSQLiteBusy();
    // A damaged file is named as such: the statement that met the damage says nothing to the user.
    if (IsSQLiteDamage(resultCode))
        throw ESQLiteDamaged(SQLiteDamageMessage(db, resultCode));
    std::string message = "Database error: ";
    // The connection's own message is used when a connection exists; otherwise the generic text
    // for the code.
    message += db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    if (!sql.empty())
        message += "\nStatement: " + sql;
    throw ECriticalTolvexException(message);
}

void ExecSQLiteScript(sqlite3* db, const std::string& sql)
{
    // No row callback is given, so rows from the script are discarded.
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseSQLiteError(db, rc, sql);
}
