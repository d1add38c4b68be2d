// The module's file operations: create, open, check, delete, rename, the
// open warning, backups (by hand and rotating), restore and compaction.
#include "SQLiteFixture.h"

#include "storage/SQLiteDBConnection.h"
#include "storage/SQLiteFiles.h"
#include "storage/SQLiteLeftovers.h"
#include "support/KilledChild.h"

#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

class SQLiteDatabaseFilesTest : public SQLiteFixture {
protected:
    std::string DbFile(const std::string& name = "shop") const { return SQLiteDatabaseFileName(dir, name); }
    std::string BackupDir() const { return folder.Path() + "/backup"; }

    // Opens a database file on its own and counts the rows of Items.
    static std::int64_t ItemsIn(const std::string& fileName)
    {
        TSQLiteConnectionFactory probe("SQLite", "", {});
        fs::path path(fileName);
        // The database is opened by its stem in its own folder, so ".../db/shop.sqlite" opens as
        // "shop". The function returns -1 when the open fails, which tells a missing file apart
        // from an empty table.
        std::string name = path.stem().string();
        if (!probe.OpenDatabase(path.parent_path().string(), name, "", ""))
            return -1;
        return Count(probe.GetConnection(), "Items");
    }

    static bool IntegrityOk(const std::string& fileName)
    {
        TSQLiteConnectionFactory probe("SQLite", "", {});
        fs::path path(fileName);
        probe.OpenDatabase(path.parent_path().string(), path.stem().string(), "", "");
        return Scalar(probe.GetConnection(), "PRAGMA integrity_check") == TVariant("ok");
    }

    void MakeShopWithItems(int count)
    {
        // The factory is dropped at the end of the function, which closes "shop" before the caller
        // goes on. Items get the ids 1 to count.
        auto factory = CreateAndOpen();
        for (int i = 1; i <= count; ++i)
            Exec(factory->GetConnection(), "INSERT INTO Items (ItemId, Name) VALUES (:Id, 'item')", {{"Id", i}});
    }
};

// ---- create, open, check, delete, rename ------------------------------------------------

TEST_F(SQLiteDatabaseFilesTest, CreateMakesAnEmptyWalDatabaseOnlyWhereItMay)
{
    auto factory = MakeFactory();
    // A folder that does not exist makes creation fail, and creation does not make the folder
    // either.
    EXPECT_FALSE(factory->CreateDatabase(folder.File("missing"), "", "shop", "", "", 0));
    EXPECT_FALSE(fs::exists(folder.File("missing")));

    ASSERT_TRUE(factory->CreateDatabase(dir, "", "shop", "", "", 0));
    EXPECT_EQ(gui.WaitDepth(), 0) << "the hourglass is gone again";
    // In the SQLite header, bytes 18 and 19 are the file format write and read versions, and 2 in
    // both means WAL.
    std::string header = TTempFolder::Read(DbFile()).substr(18, 2);
    EXPECT_EQ(header, std::string("\x02\x02", 2)) << "WAL mode is recorded in the file";
    EXPECT_FALSE(fs::exists(DbFile() + ".tmp"));

    auto other = CreateAndOpen("other");  // a second, unrelated database is fine
    ASSERT_TRUE(factory->OpenDatabase(dir, "shop", "", ""));
    Exec(factory->GetConnection(), "CREATE TABLE Marker (X)");
    // The Marker table still exists and is empty, which proves the existing file was neither
    // replaced nor recreated.
    EXPECT_FALSE(factory->CreateDatabase(dir, "", "shop", "", "", 0)) << "an existing file is kept";
    EXPECT_EQ(Count(factory->GetConnection(), "Marker"), 0);
}

TEST_F(SQLiteDatabaseFilesTest, OpenNeverCreatesAMissingFileAndRejectsNonDatabases)
{
    auto factory = MakeFactory();
    EXPECT_FALSE(factory->OpenDatabase(dir, "shop", "", ""));
    EXPECT_FALSE(fs::exists(DbFile()));
    // With no database opened, asking for a second connection throws rather than returning
    // nothing.
    EXPECT_THROW(factory->OpenSecondConnection(), ECriticalTolvexException);

    folder.Write("db/notes.sqlite", "this is no database, just some text of a file");
    EXPECT_THROW(factory->OpenDatabase(dir, "notes", "", ""), ECriticalTolvexException);
}

TEST_F(SQLiteDatabaseFilesTest, CredentialsAreRememberedOnlyWhenAUserIsGiven)
{
    CreateAndOpen();
    TSQLiteDBConnection connection(nullptr, 200);
    ASSERT_TRUE(connection.OpenConnection(dir, "", "shop", "admin", "secret", false));
    // An open with an empty user keeps the credentials remembered from the previous open.
    ASSERT_TRUE(connection.OpenConnection(dir, "", "shop", "", "", false));
    EXPECT_EQ(connection.User(), "admin");
    EXPECT_EQ(connection.Password(), "secret");
    connection.Reconnect();
    EXPECT_TRUE(connection.IsConnected());
    EXPECT_FALSE(connection.InTransaction()) << "no unit of work is begun after a reconnect";
}

TEST_F(SQLiteDatabaseFilesTest, CheckNewDatabaseReportsFolderAndFile)
{
    CreateAndOpen();
    struct Case {
        std::string dir, name;
        int code;
        std::string message;
    };
    // The codes are 2 for a missing folder, 1 for an existing file and 0 for a free name, which
    // also gets an empty message.
    const Case cases[] = {
        {folder.File("missing"), "shop", 2, "Directory \"" + folder.File("missing") + "\" not exists"},
        {dir, "shop", 1, "Database \"" + DbFile() + "\" already exists"},
        {dir, "free", 0, ""},
    };
    auto factory = MakeFactory();
    for (const Case& c : cases) {
        // The "stale" message and the -1 code prove that CheckNewDatabase writes both outputs in
        // every case.
        std::string message = "stale";
        int code = -1;
        factory->CheckNewDatabase(c.dir, "", c.name, "", "", message, code);
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(SQLiteDatabaseFilesTest, DeleteRemovesTheFileWithItsSideFilesButNeverAnOpenOne)
{
    auto factory = CreateAndOpen();
    EXPECT_FALSE(factory->DeleteDatabase(dir, "", "shop", "", "")) << "the database is open";
    EXPECT_TRUE(fs::exists(DbFile()));
    // Destroying the factory closes the database, so a second factory may now delete it.
    factory.reset();

    // Side files are written by hand to check that they are removed together with the main file.
    folder.Write("db/shop.sqlite-wal", "stale log");
    folder.Write("db/shop.sqlite-shm", "stale");
    auto other = MakeFactory();
    EXPECT_TRUE(other->DeleteDatabase(dir, "", "shop", "", ""));
    EXPECT_FALSE(fs::exists(DbFile()));
    EXPECT_FALSE(fs::exists(DbFile() + "-wal"));
    EXPECT_FALSE(fs::exists(DbFile() + "-shm"));
    // Deleting a file that is already gone returns false.
    EXPECT_FALSE(other->DeleteDatabase(dir, "", "shop", "", ""));
}

TEST_F(SQLiteDatabaseFilesTest, NamesAndWarningsUseTheFolderOfTheLastOpen)
{
    auto factory = CreateAndOpen();
    EXPECT_EQ(factory->GetDatabaseFileName("next"), dir + "/next.sqlite");
    EXPECT_FALSE(factory->IsNameFree("shop"));
    EXPECT_TRUE(factory->IsNameFree("next"));
    EXPECT_EQ(factory->GetOpenWarning(), "");
    // With the write bits removed, the same open database now reports the read-only warning.
    fs::permissions(DbFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(factory->GetOpenWarning(), "Catalog is in read-only mode");
    // Write permission is given back to the owner once the check is done.
    fs::permissions(DbFile(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SQLiteDatabaseFilesTest, RenameMovesAClosedDatabaseOnly)
{
    MakeShopWithItems(2);
    auto factory = CreateAndOpen("taken");
    EXPECT_FALSE(factory->RenameDatabase(dir, DbFile(), DbFile("taken"))) << "never over another database";
    EXPECT_FALSE(factory->RenameDatabase(dir, DbFile("taken"), DbFile("new"))) << "an open database stays";
    EXPECT_TRUE(factory->RenameDatabase(dir, DbFile(), DbFile("new")));
    EXPECT_FALSE(fs::exists(DbFile()));
    // The moved file keeps both rows that MakeShopWithItems put in.
    EXPECT_EQ(ItemsIn(DbFile("new")), 2);
}

// A program killed while it had the database open leaves its last saved
// work in the log beside the file. Whatever replaces or moves that file
// (the download put in its place, a restore, a rename) and is killed
// between the removal of the old side files and its rename leaves the old
// database whole, that work included.
TEST_F(SQLiteDatabaseFilesTest, AReplaceOrRenameKilledBeforeItsRenameKeepsWhatTheOldLogHeld)
{
    // The work runs in a child with no file-size limit (RLIM_INFINITY). The result is true only if
    // that child died from SIGKILL.
    const auto killedWith = [](const std::function<void()>& work) {
        const int status = RunKilledBeyondFileSize(RLIM_INFINITY, work);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };
    struct TCase {
        const char* operation;
        std::function<void()> run;
    };
    const TCase cases[] = {
        {"a download put in place", [this] { MakeFactory()->ReplaceDatabase(dir + "/download", dir, "shop"); }},
        {"a restore",
         [this] {
             gui.QueueInput(dir + "/download/shop.sqlite");
             MakeFactory()->RestoreDatabase(dir, "", "shop", "", "", {});
         }},
        {"a rename", [this] { MakeFactory()->RenameDatabase(dir, DbFile(), DbFile("new")); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // Each case starts from an empty folder, because the previous case has replaced or moved
        // the files.
        fs::remove_all(dir);
        fs::create_directories(dir + "/download");
        {
            // The download database gets an empty Items table and is closed at the end of the
            // block, before any kill.
            auto download = MakeFactory();
            ASSERT_TRUE(download->CreateDatabase(dir + "/download", "", "shop", "", "", 0));
            ASSERT_TRUE(download->OpenDatabase(dir + "/download", "shop", "", ""));
            Exec(download->GetConnection(), "CREATE TABLE Items (ItemId INTEGER PRIMARY KEY, Name TEXT)");
        }
        MakeShopWithItems(2);
        ASSERT_TRUE(killedWith([&] {
            auto factory = MakeFactory();
            factory->OpenDatabase(dir, "shop", "", "");
            Exec(factory->GetConnection(), "INSERT INTO Items (ItemId, Name) VALUES (3, 'saved last')");
            std::raise(SIGKILL);
        }));
        ASSERT_GT(fs::file_size(DbFile() + "-wal"), 0u) << "the saved work is in the log";

        ASSERT_TRUE(killedWith([&] {
            // The hook is set inside the second child only, so the kill happens exactly when the
            // operation reports that the old side files are removed.
            SetSQLiteFileStepHook([](const char* step) {
                if (std::string(step) == kStepOldSideFilesRemoved)
                    std::raise(SIGKILL);
            });
            c.run();
        })) << "not killed at the step";
        // Three rows mean the old file still holds item 3, the row that was left in its log.
        EXPECT_EQ(ItemsIn(DbFile()), 3) << "the old database with the work its log held";
        EXPECT_TRUE(IntegrityOk(DbFile()));
    }
}

// ---- backups ----------------------------------------------------------------------------

TEST(SQLiteFiles, BackupTimeStampsAndDayNumbers)
{
    struct Case {
        int hour, minute;
        const char* stamp;
    };
    const Case cases[] = {
        {14, 30, "2004-03-15 0230pm"}, {0, 5, "2004-03-15 1205am"},
        {12, 0, "2004-03-15 1200pm"},  {9, 7, "2004-03-15 0907am"},
    };
    for (const Case& c : cases) {
        std::tm time{};
        // tm_year counts from 1900 and tm_mon from 0, so these fields give 2004-03-15.
        time.tm_year = 104;
        time.tm_mon = 2;
        time.tm_mday = 15;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        // The stamp uses a 12-hour clock: 14:30 gives "0230pm", 0:05 gives "1205am" and 12:00
        // gives "1200pm".
        EXPECT_EQ(BackupTimeStamp(time), c.stamp);
        // The day number depends on the date alone, so it is the same for every hour and minute.
        EXPECT_EQ(DayNumber(time), 38061);
    }
}

TEST_F(SQLiteDatabaseFilesTest, ManualBackupCopiesCommittedDataOfTheOpenDatabase)
{
    auto factory = CreateAndOpen();
    Exec(factory->GetConnection(), "INSERT INTO Items (ItemId) VALUES (1)");
    auto editor = factory->OpenSecondConnection();
    Exec(*editor, "INSERT INTO Items (ItemId) VALUES (2)");  // unsaved: not in the backup
    const std::string chosen = BackupDir() + "/mine.sqlite";
    // The queued input answers the save dialog that BackupDatabase shows.
    gui.QueueInput(chosen);

    factory->BackupDatabase(dir, "", "shop", "", "");

    ASSERT_EQ(gui.Shown().front().kind, "save");
    // The proposed name is "<database> <stamp>.sqlite", and the stamp matches the 14:30 case of
    // BackupTimeStamp.
    EXPECT_EQ(gui.Shown().front().message, "shop 2004-03-15 0230pm.sqlite");
    EXPECT_EQ(gui.Shown().front().initialDir, BackupDir()) << "the default folder, created";
    EXPECT_EQ(gui.Shown().front().helpTopic, "Context_100001");
    EXPECT_EQ(gui.Messages("information"),
              std::vector<std::string>{"Backup of database \"shop\" was made to \"" + chosen + "\" file"});
    // The backup setting now holds the folder that was used.
    EXPECT_EQ(backupSetting, BackupDir());
    editor.reset();
    // Only row 1 reaches the copy, because the editor's row was never committed.
    EXPECT_EQ(ItemsIn(chosen), 1);
    EXPECT_FALSE(fs::exists(chosen + ".tmp"));
}

TEST_F(SQLiteDatabaseFilesTest, ManualBackupAsksBeforeCreatingFoldersAndOverwriting)
{
    MakeShopWithItems(1);
    auto factory = MakeFactory();
    const std::string newFolder = folder.File("elsewhere");
    gui.QueueInput(newFolder + "/copy.sqlite");
    // Answering No to the folder question makes nothing.
    gui.QueueAnswer(mrNo);
    factory->BackupDatabase(dir, "", "shop", "", "");
    EXPECT_EQ(gui.Messages("question"),
              std::vector<std::string>{"Directory \"" + newFolder + "\" doesn\\`t exist. Create it?"});
    EXPECT_FALSE(fs::exists(newFolder));

    const std::string existing = folder.Write("backup/old.sqlite", "keep me");
    gui.Clear();
    gui.QueueInput(existing);
    // Answering No to the overwrite question leaves the file's text untouched, and the Yes below
    // replaces it with the database.
    gui.QueueAnswer(mrNo);
    factory->BackupDatabase(dir, "", "shop", "", "");
    EXPECT_EQ(gui.Messages("question"), std::vector<std::string>{"File \"" + existing + "\" exists. Overwrite it?"});
    EXPECT_EQ(TTempFolder::Read(existing), "keep me");

    gui.Clear();
    gui.QueueInput(existing);
    gui.QueueAnswer(mrYes);
    factory->BackupDatabase(dir, "", "shop", "", "");
    EXPECT_EQ(ItemsIn(existing), 1);
}

TEST_F(SQLiteDatabaseFilesTest, BackupFailuresAreReportedNeverSilent)
{
    auto factory = MakeFactory();
    folder.Write("blocker", "a file where the backup folder should be");
    // The backup setting points below a regular file, so the folder cannot be created. AutoBackup
    // and BackupDatabase each report it, which gives two identical errors.
    backupSetting = folder.File("blocker") + "/backup";
    factory->AutoBackup(dir, "", "shop", "", "");
    factory->BackupDatabase(dir, "", "shop", "", "");
    EXPECT_EQ(gui.Messages("error"), (std::vector<std::string>{"Cannot create \"" + backupSetting + "\" directory",
                                                               "Cannot create \"" + backupSetting + "\" directory"}));

    // With the setting cleared, the default BackupDir() is used, and the error now comes from
    // copying a database that does not exist.
    backupSetting.clear();
    gui.Clear();
    gui.QueueInput(BackupDir() + "/copy.sqlite");
    factory->BackupDatabase(dir, "", "shop", "", "");  // there is no database "shop" to copy
    EXPECT_EQ(gui.Messages("error"), std::vector<std::string>{"Cannot backup \"shop.sqlite\" database file to \"" +
                                                              BackupDir() + "/copy.sqlite\""});
    EXPECT_TRUE(gui.Messages("information").empty());
    EXPECT_FALSE(fs::exists(BackupDir() + "/copy.sqlite"));
}

TEST_F(SQLiteDatabaseFilesTest, AutoBackupKeepsTheNewestAndRotatesTheList)
{
    MakeShopWithItems(1);
    // With Keep 3 and four listed names, the list [old1, old2, old3, old4] becomes [new, old1,
    // old2]. The file old3 is deleted, and slot 4 is beyond Keep and left as it is.
    keep = 3;
    const std::string section = "backup_shop/";
    for (int i = 1; i <= 4; ++i) {
        std::string name = "shop old" + std::to_string(i) + ".sqlite";
        folder.Write("backup/" + name, "old");
        ini[section + "BackupFileName_" + std::to_string(i)] = name;
    }
    fs::remove(BackupDir() + "/shop old4.sqlite");  // beyond Keep: listed, already gone

    MakeFactory()->AutoBackup(dir, "", "shop", "", "");

    const std::string newName = "shop 2004-03-15 0230pm.sqlite";
    EXPECT_EQ(ItemsIn(BackupDir() + "/" + newName), 1);
    EXPECT_FALSE(fs::exists(BackupDir() + "/shop old3.sqlite"));
    EXPECT_TRUE(fs::exists(BackupDir() + "/shop old2.sqlite"));
    EXPECT_EQ(ini[section + "BackupFileName_1"], newName);
    EXPECT_EQ(ini[section + "BackupFileName_2"], "shop old1.sqlite");
    EXPECT_EQ(ini[section + "BackupFileName_3"], "shop old2.sqlite");
    EXPECT_EQ(ini[section + "BackupFileName_4"], "shop old4.sqlite") << "entries beyond Keep stay";
    // LastBackup records the day number of the backup, the same 38061 as for 2004-03-15.
    EXPECT_EQ(ini[section + "LastBackup"], "38061");
    // An automatic backup shows no dialog.
    EXPECT_TRUE(gui.Shown().empty());
}

TEST_F(SQLiteDatabaseFilesTest, AutoBackupWithKeepZeroCopiesButRecordsNothing)
{
    MakeShopWithItems(1);
    // With Keep 0 the copy is still made, but no ini entry is touched.
    keep = 0;
    ini["backup_shop/LastBackup"] = "37000";
    MakeFactory()->AutoBackup(dir, "", "shop", "", "");
    EXPECT_EQ(ItemsIn(BackupDir() + "/shop 2004-03-15 0230pm.sqlite"), 1);
    EXPECT_EQ(ini["backup_shop/LastBackup"], "37000");
    EXPECT_EQ(ini.count("backup_shop/BackupFileName_1"), 0u);
}

TEST_F(SQLiteDatabaseFilesTest, SecondAutoBackupInTheSameMinuteAsksAndIsNeverRotatedAway)
{
    MakeShopWithItems(1);
    keep = 1;
    auto factory = MakeFactory();
    // The second and third backups fall in the same minute, so they get the same name as this
    // first one.
    factory->AutoBackup(dir, "", "shop", "", "");
    const std::string newName = "shop 2004-03-15 0230pm.sqlite";

    gui.QueueAnswer(mrNo);
    factory->AutoBackup(dir, "", "shop", "", "");
    EXPECT_EQ(gui.Messages("question"), std::vector<std::string>{"File \"" + newName + "\" exists. Overwrite it?"});

    gui.QueueAnswer(mrYes);
    factory->AutoBackup(dir, "", "shop", "", "");
    // With Keep 1, the rewritten backup is both the new entry and the old one. It must survive the
    // rotation instead of being deleted as surplus.
    EXPECT_EQ(ItemsIn(BackupDir() + "/" + newName), 1) << "the fresh backup was not deleted as surplus";
    EXPECT_EQ(ini["backup_shop/BackupFileName_1"], newName);
}

// ---- restore and compaction ------------------------------------------------------------------

TEST_F(SQLiteDatabaseFilesTest, RestoreRefusesAnOpenDatabaseAndReplacesAClosedOne)
{
    MakeShopWithItems(1);
    keep = 5;
    MakeFactory()->AutoBackup(dir, "", "shop", "", "");
    const std::string backup = BackupDir() + "/shop 2004-03-15 0230pm.sqlite";
    {
        auto factory = MakeFactory();
        ASSERT_TRUE(factory->OpenDatabase(dir, "shop", "", ""));
        Exec(factory->GetConnection(), "INSERT INTO Items (ItemId) VALUES (2)");
        // The log of the open database is saved aside so it can be planted beside the closed file
        // later.
        fs::copy_file(DbFile() + "-wal", folder.File("old-wal"));  // a valid log of the old file
        gui.QueueInput(backup);
        factory->RestoreDatabase(dir, "", "shop", "", "", {});
        EXPECT_EQ(gui.Messages("error"),
                  std::vector<std::string>{"Database \"shop\" is in use. Close it and try again."});
        // The refused restore left both rows in the open database.
        EXPECT_EQ(Count(factory->GetConnection(), "Items"), 2);
    }
    gui.Clear();
    fs::copy_file(folder.File("old-wal"), DbFile() + "-wal");  // must not be applied to the restored file
    gui.QueueInput(backup);
    MakeFactory()->RestoreDatabase(dir, "", "shop", "", "", {});
    EXPECT_TRUE(gui.Messages("error").empty());
    EXPECT_EQ(gui.Shown().front().initialDir, BackupDir());
    // One row means the backup's contents, and the planted log was not replayed onto them.
    EXPECT_EQ(ItemsIn(DbFile()), 1);
    EXPECT_TRUE(IntegrityOk(DbFile()));
}

TEST_F(SQLiteDatabaseFilesTest, FailedRestoreIsReportedAndLeavesTheDatabase)
{
    MakeShopWithItems(2);
    // 8192 bytes of 'x' are not a database, so the restore fails and the database keeps its 2
    // rows.
    const std::string bogus = folder.Write("backup/bogus.sqlite", std::string(8192, 'x'));
    gui.QueueInput(bogus);
    MakeFactory()->RestoreDatabase(dir, "", "shop", "", "", {});
    EXPECT_EQ(gui.Messages("error"),
              std::vector<std::string>{"Cannot restore database \"shop\" from \"" + bogus + "\""});
    EXPECT_EQ(ItemsIn(DbFile()), 2);

    gui.Clear();
    // An empty input with false cancels the dialog, and that is not reported as an error.
    gui.QueueInput("", false);  // cancelled
    MakeFactory()->RestoreDatabase(dir, "", "shop", "", "", {});
    EXPECT_TRUE(gui.Messages("error").empty());
}

// A restore killed while it writes the backup's copy leaves the database as
// it was, whole, and the copy under a name that says a restore was cut; the
// next restore goes through past it.
TEST_F(SQLiteDatabaseFilesTest, AKilledRestoreLeavesTheDatabaseAsItWasAndItsCopyNamesTheRestore)
{
    MakeShopWithItems(1);
    {
        auto factory = MakeFactory();
        ASSERT_TRUE(factory->OpenDatabase(dir, "shop", "", ""));
        // The 2000000-byte blob makes the backup copied below far larger than 512 KiB.
        Exec(factory->GetConnection(), "INSERT INTO Items (ItemId, Picture) VALUES (2, zeroblob(2000000))");
    }
    const std::string backup = folder.File("backup/big.sqlite");
    fs::create_directories(BackupDir());
    fs::copy_file(DbFile(), backup);
    {
        auto factory = MakeFactory();
        ASSERT_TRUE(factory->OpenDatabase(dir, "shop", "", ""));
        Exec(factory->GetConnection(), "DELETE FROM Items WHERE ItemId = 2");
        // Deleting the blob and running VACUUM shrink shop.sqlite below 512 KiB, so only writing
        // the backup's copy can cross the limit.
        Exec(factory->GetConnection(), "VACUUM");
    }
    ASSERT_LT(fs::file_size(DbFile()), 512u * 1024u);
    // The child is killed once a file it writes grows past 512 * 1024 = 524288 bytes, which
    // happens while it copies the roughly 2 MB backup.
    const int status = RunKilledBeyondFileSize(512 * 1024, [&] {
        gui.QueueInput(backup);
        MakeFactory()->RestoreDatabase(dir, "", "shop", "", "", {});
    });
    ASSERT_TRUE(KilledByFileSize(status)) << "the restore was not killed while it wrote the copy";
    EXPECT_EQ(ItemsIn(DbFile()), 1);
    EXPECT_TRUE(IntegrityOk(DbFile()));
    const std::string copy = DbFile() + ".restore.tmp";
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(sqlite_leftovers::CutRestoreOf(fs::path(copy).filename().string()), "shop.sqlite");
    EXPECT_TRUE(sqlite_leftovers::IsUnfinishedCopy(fs::path(copy).filename().string()));
    EXPECT_EQ(sqlite_leftovers::CutRestoreOf("shop.sqlite.tmp"), "") << "a backup's copy";

    gui.QueueInput(backup);
    MakeFactory()->RestoreDatabase(dir, "", "shop", "", "", {});
    EXPECT_TRUE(gui.Messages("error").empty());
    // The next restore brings back the two rows of the backup and removes the leftover copy.
    EXPECT_EQ(ItemsIn(DbFile()), 2);
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(SQLiteDatabaseFilesTest, CompactShrinksAClosedDatabaseAndKeepsItsData)
{
    {
        auto factory = CreateAndOpen();
        // The deleted 200000-byte blob leaves free pages behind for compaction to reclaim.
        Exec(factory->GetConnection(), "INSERT INTO Items (ItemId, Picture) VALUES (1, zeroblob(200000))");
        Exec(factory->GetConnection(), "INSERT INTO Items (ItemId, Name) VALUES (2, 'kept')");
        Exec(factory->GetConnection(), "DELETE FROM Items WHERE ItemId = 1");
        // Compaction of an open database is refused with the in-use error.
        EXPECT_FALSE(factory->CompactDatabase(dir, "", "shop", "", ""));
        EXPECT_EQ(gui.Messages("error"),
                  std::vector<std::string>{"Database \"shop\" is in use. Close it and try again."});
    }
    gui.Clear();
    const auto before = fs::file_size(DbFile());
    EXPECT_TRUE(MakeFactory()->CompactDatabase(dir, "", "shop", "", ""));
    EXPECT_LT(fs::file_size(DbFile()), before);
    EXPECT_TRUE(gui.Shown().empty());
    EXPECT_EQ(gui.WaitDepth(), 0);
    // No temporary database is left in the context's temp folder.
    EXPECT_FALSE(fs::exists(context.tempFolder + "/temp.sqlite"));
    EXPECT_EQ(ItemsIn(DbFile()), 1);
    EXPECT_TRUE(IntegrityOk(DbFile()));

    // A missing database fails with a compress error that names its file path.
    EXPECT_FALSE(MakeFactory()->CompactDatabase(dir, "", "missing", "", ""));
    EXPECT_EQ(gui.Messages("error"),
              std::vector<std::string>{"Cannot compress database file \"" + DbFile("missing") + "\""});
}

// ---- the module -------------------------------------------------------------------------------

TEST(SQLiteModule, DescriptorAndCreationFunction)
{
    TSQLiteModuleDescriptor descriptor = SQLiteModuleDescriptor();
    EXPECT_EQ(descriptor.name, "SQLite");
    EXPECT_EQ(descriptor.description, "SQLite databases");
    EXPECT_EQ(descriptor.properties,
              (std::map<std::string, std::string>{{"FileExt", "sqlite"}, {"DeleteDatabase", "yes"},
                                                  {"CompressDatabase", "yes"}}));
    // The factory keeps the name and parameters exactly as given, while PluginName stays "SQLite".
    auto factory = CreateSQLiteConnectionFactory("SQLite*", "a=1&b=2");
    EXPECT_EQ(factory->GetKind(), pkDatabase);
    EXPECT_EQ(factory->GetName(), "SQLite*");
    EXPECT_EQ(factory->GetParams(), "a=1&b=2");
    EXPECT_EQ(TSQLiteConnectionFactory::PluginName(), "SQLite");
}

}  // namespace
