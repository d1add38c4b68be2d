#pragma once
// The rows one connection writes, recorded by SQLite's session extension (a
// changeset: each row's key with its old and new values), so that another
// connection to the same file can write them again into a unit of work of
// its own. The item preview works this way: the editor's unsaved values are
// written on the window's thread inside a savepoint, recorded and rolled
// back at once; a worker writes the recorded rows into its own unit, makes
// the page from what its connection then sees, and rolls back in turn.
//
//   TChangeRecorder recorder(editorConnection);   // before the writes
//   ... the writes ...
//   std::string changes = recorder.Take();
//   // elsewhere, on a connection of its own:
//   worker.BeginTrans();
//   WriteRecordedChanges(worker, changes);
//   ... reads ...
//   worker.RollbackTrans();
//
// Only tables with a primary key are recorded (SQLite's sessions need one);
// of the catalog tables only LocalLog has none, which no item write touches.
#include <memory>
#include <string>

class TAbstractDBConnection;

class TChangeRecorder {
public:
    // Records every table of the connection's main database from now on.
    // Raises ECriticalTolvexException when the connection is no open SQLite
    // connection or the session cannot be made.
    explicit TChangeRecorder(TAbstractDBConnection& connection);
    ~TChangeRecorder();
    TChangeRecorder(const TChangeRecorder&) = delete;
    TChangeRecorder& operator=(const TChangeRecorder&) = delete;

    // The rows written since the recorder was made (empty when none).
    std::string Take();

private:
    struct TSession;
    std::unique_ptr<TSession> session_;
};

// Writes Changes into Connection's unit of work (which must be open),
// taking its write lock as any write does; RollbackTrans undoes them. A row
// that another connection has changed since is written as recorded; a row
// it has deleted is left out. Raises ECriticalTolvexException when a row
// breaks a constraint.
void WriteRecordedChanges(TAbstractDBConnection& connection, const std::string& changes);
