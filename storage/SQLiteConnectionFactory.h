#pragma once
// The connection factory of the SQLite module: one factory stands for one
// database file Dir/Name.sqlite. It opens the main connection, hands out
// further connections (each with a unit of work begun), draws sequence
// numbers, and runs the file operations (TSQLiteDatabaseFiles).
//
// Sequence numbers (NextSequenceId) are committed at once and never handed
// out twice:
//  - normally they are drawn on the factory's own sequence connection and
//    committed there, whatever the caller's unit of work does;
//  - while a connection of this thread holds the database's write lock (a unit
//    of work that has written), the sequence connection could not write until
//    that unit ends. The number is then drawn inside that unit, and the unit
//    keeps it used even when it is rolled back (TSQLiteDBConnection).
#include "common/FileLock.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DatabaseModuleContext.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
class TSQLiteDBConnection;

// The connections a factory made that are still alive. A connection may be
// freed on any thread (a pool job may hold its last share), and another
// connection made on the window's thread at the same time: the factory and
// each of its connections hold the list, and every change to it is made
// under its lock, whichever of them goes first.
struct TSQLiteLiveConnections {
    std::mutex Lock;
    std::vector<TSQLiteDBConnection*> Connections;
};

class TSQLiteConnectionFactory : public TAbstractDBConnectionFactory {
public:
    TSQLiteConnectionFactory(const std::string& name, const std::string& params,
                             const TDatabaseModuleContext& context);
    ~TSQLiteConnectionFactory() override;
    TSQLiteConnectionFactory(const TSQLiteConnectionFactory&) = delete;
    TSQLiteConnectionFactory& operator=(const TSQLiteConnectionFactory&) = delete;

    // The plug-in contract.
    std::uint8_t GetKind() const override { return pkDatabase; }
    std::string GetName() const override { return pluginName_; }
    std::string GetParams() const override { return params_; }
    static std::string PluginName();

    void SetContext(const TDatabaseModuleContext& context) { context_ = context; }
    const TDatabaseModuleContext& Context() const { return context_; }

    bool OpenDatabase(const std::string& dir, const std::string& name, const std::string& user,
                      const std::string& password) override;
    // Holds the lock file beside Dir/Name.sqlite while the factory lives.
    bool ClaimDatabase(const std::string& dir, const std::string& name) override;
    TAbstractDBConnection& GetConnection() override;
    std::unique_ptr<TAbstractDBConnection> OpenSecondConnection() override;
    std::unique_ptr<TAbstractDBConnection> OpenReadOnlyConnection(const std::string& dir,
                                                                  const std::string& name) override;
    bool CreateDatabase(const std::string& dir, const std::string& serverName, const std::string& name,
                        const std::string& user, const std::string& password, int flag) override;
    void CheckNewDatabase(const std::string& dir, const std::string& serverName, const std::string& name,
                          const std::string& user, const std::string& password, std::string& message,
                          int& code) override;
    std::string GetOpenWarning() const override;
    bool DeleteDatabase(const std::string& dir, const std::string& serverName, const std::string& name,
                        const std::string& user, const std::string& password) override;
    void BackupDatabase(const std::string& dir, const std::string& serverName, const std::string& name,
                        const std::string& user, const std::string& password) override;
    void AutoBackup(const std::string& dir, const std::string& serverName, const std::string& name,
                    const std::string& user, const std::string& password) override;
    void RestoreDatabase(const std::string& dir, const std::string& serverName, const std::string& name,
                         const std::string& user, const std::string& password,
                         const TRestoreCheck& check) override;
    bool CompactDatabase(const std::string& dir, const std::string& serverName, const std::string& name,
                         const std::string& user, const std::string& password) override;
    bool IsNameFree(const std::string& name) const override;
    std::string GetDatabaseFileName(const std::string& name) const override;
    bool ReplaceDatabase(const std::string& sourceDir, const std::string& dir, const std::string& name) override;
    bool CopyDatabase(const std::string& dir, const std::string& name, const std::string& copyName) override;
    bool RenameDatabase(const std::string& dir, const std::string& oldFileName,
                        const std::string& newFileName) override;
    int NextSequenceId(const std::string& catalogCode, const std::string& sequenceName) override;

    // What opens one more connection to the database, with a unit of work
    // begun, on whatever thread calls it, after the factory may have gone:
    // it draws no sequence numbers (a preview worker whose writes are
    // all rolled back). Null while the factory has no database.
    std::function<std::unique_ptr<TAbstractDBConnection>()> DetachedConnectionOpener() const;

    // The list each connection of this factory enters when it is made and
    // leaves when it is destroyed, on whatever thread.
    const std::shared_ptr<TSQLiteLiveConnections>& LiveConnections() const { return live_; }

private:
    std::unique_ptr<TSQLiteDBConnection> CreateConnection();
    TSQLiteDBConnection& SequenceConnection();
    int DrawOnSequenceConnection(const std::string& catalogCode, const std::string& sequenceName);
    // The open main connection of Dir/Name, to copy the database from.
    sqlite3* LiveSource(const std::string& dir, const std::string& name) const;

    TFileLock claim_;  // let go after the connections have closed
    std::string dir_, name_, user_, password_, serverName_;
    std::string pluginName_, params_;
    bool sequenceBusy_ = false;
    TDatabaseModuleContext context_;
    std::shared_ptr<TSQLiteLiveConnections> live_;  // every live connection made here
    std::unique_ptr<TSQLiteDBConnection> sequenceConnection_;
    std::unique_ptr<TSQLiteDBConnection> mainConnection_;
};
