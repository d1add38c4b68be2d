#pragma once
// A database module: a plug-in of kind 2 whose instances are connection
// factories. One factory stands for one database: it opens the main
// connection, hands out further connections and manages the database file.
#include "storage/AbstractPluginClass.h"
#include "storage/AbstractDBConnection.h"

#include <functional>
#include <memory>
#include <string>

class TAbstractDBConnectionFactoryBasic : public TAbstractPluginClass {};

class TAbstractDBConnectionFactory : public TAbstractDBConnectionFactoryBasic {
public:
    virtual bool OpenDatabase(const std::string& dir, const std::string& name,
                              const std::string& user, const std::string& password) = 0;
    // Claims the database Dir/Name for this factory alone while it lives (a
    // catalog open for editing), before OpenDatabase: false when another
    // program holds the claim. The module's file operations (delete, restore,
    // compaction, renaming) refuse a claimed database. A module without
    // claims answers true.
    virtual bool ClaimDatabase(const std::string& /*dir*/, const std::string& /*name*/) { return true; }
    // The main connection (no transaction; each statement commits by itself).
    virtual TAbstractDBConnection& GetConnection() = 0;
    // A new connection with a transaction begun at once; owned by the caller.
    virtual std::unique_ptr<TAbstractDBConnection> OpenSecondConnection() = 0;
    // A connection that only reads the database Dir/Name, opened without
    // changing anything in it, to look into a file before it is opened as a
    // database (OpenDatabase may prepare the file for its own use). Null
    // when the database does not exist, or when the module cannot open a
    // database that way.
    virtual std::unique_ptr<TAbstractDBConnection> OpenReadOnlyConnection(const std::string& /*dir*/,
                                                                          const std::string& /*name*/)
    {
        return nullptr;
    }
    virtual bool CreateDatabase(const std::string& dir, const std::string& serverName,
                                const std::string& name, const std::string& user,
                                const std::string& password, int flag) = 0;
    virtual void CheckNewDatabase(const std::string& dir, const std::string& serverName,
                                  const std::string& name, const std::string& user,
                                  const std::string& password, std::string& message,
                                  int& code) = 0;
    virtual std::string GetOpenWarning() const = 0;
    virtual bool DeleteDatabase(const std::string& dir, const std::string& serverName,
                                const std::string& name, const std::string& user,
                                const std::string& password) = 0;
    virtual void BackupDatabase(const std::string& dir, const std::string& serverName,
                                const std::string& name, const std::string& user,
                                const std::string& password) = 0;
    virtual void AutoBackup(const std::string& dir, const std::string& serverName,
                            const std::string& name, const std::string& user,
                            const std::string& password) = 0;
    // What a restore asks of the backup the user chose before it takes the
    // place of the database: empty, or why it may not (shown to the user as
    // it is; the database then stays as it was). It reads a whole copy of
    // the backup on Backup, a connection that changes nothing; File is the
    // backup's file as the user chose it.
    using TRestoreCheck = std::function<std::string(TAbstractDBConnection& backup, const std::string& file)>;
    virtual void RestoreDatabase(const std::string& dir, const std::string& serverName,
                                 const std::string& name, const std::string& user,
                                 const std::string& password, const TRestoreCheck& check) = 0;
    virtual bool CompactDatabase(const std::string& dir, const std::string& serverName,
                                 const std::string& name, const std::string& user,
                                 const std::string& password) = 0;
    virtual bool IsNameFree(const std::string& name) const = 0;
    virtual std::string GetDatabaseFileName(const std::string& name) const = 0;
    virtual bool RenameDatabase(const std::string& dir, const std::string& oldFileName,
                                const std::string& newFileName) = 0;
    // Puts the closed database Name of SourceDir in the place of the
    // database Name of Dir (made when there is none) once it reads as a
    // whole database, in one rename: Dir's is the old database or the new
    // one, whenever the program is stopped. False, with both left as they
    // were, when either is open here or in another program, or the one of
    // SourceDir is not whole. A module that cannot do so answers false.
    virtual bool ReplaceDatabase(const std::string& /*sourceDir*/, const std::string& /*dir*/,
                                 const std::string& /*name*/)
    {
        return false;
    }
    // Copies the closed database Name of Dir whole into the new database
    // CopyName of Dir, written under a work name beside it until it is
    // whole. False, with nothing made, when Name is open here or in another
    // program, CopyName exists, or the copy fails. A module that cannot do
    // so answers false.
    virtual bool CopyDatabase(const std::string& /*dir*/, const std::string& /*name*/,
                              const std::string& /*copyName*/)
    {
        return false;
    }
    virtual int NextSequenceId(const std::string& catalogCode, const std::string& sequenceName) = 0;
};
