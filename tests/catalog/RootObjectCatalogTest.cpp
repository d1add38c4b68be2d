// The root object's catalog operations on real catalog files: opening,
// closing, reopening, deleting, backup with its reminder, restore and
// compaction.
#include "catalog/CatalogDataFixture.h"

#include "catalog/CatalogDefinition.h"
#include "common/Exceptions.h"
#include "common/FileLock.h"
#include "common/IniSettings.h"
#include "storage/SQLiteFiles.h"
#include "storage/SQLiteModule.h"
#include "support/KilledChild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

namespace {

// Counts the rows of the Items table by querying the file itself rather than going through the
// root object. This lets a backup, a restored file or a file written while the catalog is open be
// compared row for row. The single value that COUNT(*) returns is parsed as an integer.
int ItemCount(const std::string& file)
{
    return std::stoi(ColumnOfFile(file, "SELECT COUNT(*) FROM Items").front());
}

// A catalog in a folder of its own (not the database folder), opened.
struct TOpenCatalog {
    // Makes a catalog with the default layout except for its folder, then opens it as admin with
    // flags 0 from that folder. A failed open is recorded with EXPECT_EQ, which lets the
    // constructor finish; the test then fails on its later checks instead.
    explicit TOpenCatalog(TRootFixture& fixture) : dir(fixture.Home().File("elsewhere"))
    {
        TTestCatalog layout;
        layout.dir = dir;
        file = fixture.MakeCatalog(layout);
        EXPECT_EQ(fixture.Open("shop", "admin", "secret", 0, dir), "");
    }
    // The folder the catalog was made in and opened from. Tests compare it with the remembered
    // DbPath.
    std::string dir;
    // Path of the catalog's database file as MakeCatalog returned it; ItemCount reads it directly.
    std::string file;
};

// Another program, in a process of its own, that claims the catalog file as
// an opening of the catalog does and holds the claim until it is killed.
class TOtherProgram {
public:
    explicit TOtherProgram(const std::string& databaseFile)
    {
        // ready[0] is the read end kept by the parent and ready[1] the write end used by the
        // child. One byte through it tells the parent whether the claim was taken.
        int ready[2];
        if (pipe(ready) != 0)
            throw std::runtime_error("pipe");
        // If fork fails, pid_ is -1 and no child writes. The parent then reads end of file, answer
        // stays 0, Claimed() is false and Kill does nothing.
        pid_ = fork();
        if (pid_ == 0) {
            // The child only writes, so it drops the read end.
            close(ready[0]);
            TFileLock claim;
            // Any result other than Taken, such as a claim already held by another process, is
            // reported as 'n'.
            const char answer = claim.TryTake(SQLiteClaimFileName(databaseFile)) == TFileLock::TResult::Taken ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            // pause returns after any caught signal, so it loops. Only the uncatchable SIGKILL
            // from Kill ends the child, which keeps the claim held until then.
            for (;;)
                pause();
        }
        // The parent closes its copy of the write end. If the child dies before writing, read then
        // returns 0 at end of file instead of blocking; answer stays 0 and counts as not claimed.
        close(ready[1]);
        // Waits for the child's answer, however long it takes to come.
        char answer = 0;
        // Only an interrupted read is retried. Any other failure or end of file leaves answer at
        // 0.
        while (read(ready[0], &answer, 1) < 0 && errno == EINTR) {
        }
        close(ready[0]);
        // Only the byte 'y' counts as a claim taken.
        claimed_ = answer == 'y';
    }
    // Ends the child even when an ASSERT leaves the test early, so no process outlives its object.
    ~TOtherProgram() { Kill(); }
    bool Claimed() const { return claimed_; }
    // Ends it as a crash would: nothing of it runs any more.
    void Kill()
    {
        // pid_ is -1 after a kill or a failed fork, which makes a second Kill, such as the
        // destructor's after an explicit one, do nothing.
        if (pid_ <= 0)
            return;
        // SIGKILL cannot be caught, so the child runs no cleanup of its own. Anything it held ends
        // with the process, as in a crash.
        kill(pid_, SIGKILL);
        int status = 0;
        // Waits, retrying on EINTR, until the child has ended and is reaped. The next step of the
        // test must not run while the process still exists.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Marks the child as gone so that later Kill calls return at once.
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool claimed_ = false;
};

}  // namespace

// A catalog that another program has open is neither opened nor deleted,
// renamed or restored here; killed, that program leaves no claim behind.
// While this program has it open, another cannot claim it.
TEST(RootObjectCatalogTest, ACatalogOpenInAnotherProgramStaysItsUntilThatProgramEnds)
{
    TRootFixture fixture;
    const std::string file = fixture.MakeCatalog({});
    TTolvex& root = fixture.Root();
    // A connection factory of its own calls DeleteDatabase and RenameDatabase directly. The
    // refusals checked below therefore come from the storage module, not from the root object.
    std::unique_ptr<TAbstractDBConnectionFactory> module = CreateSQLiteConnectionFactory(SQLiteModuleName, "");
    {
        // Inner scope: other is already killed when it ends, so its destructor does nothing there.
        TOtherProgram other(file);
        // ASSERT, because without the other process's claim nothing after it would test a refusal.
        ASSERT_TRUE(other.Claimed());
        EXPECT_EQ(fixture.Open("shop", "admin", "secret"),
                  "The catalog \"shop\" is open in another Tolvex window. Close it there and try again.");
        EXPECT_FALSE(root.Catalog().IsOpen());
        EXPECT_EQ(root.GetLoginParams().CatalogCode, "") << "a refused open remembers nothing";
        // An empty code here means no folder or user; "shop" names the database whose deletion is
        // refused.
        EXPECT_FALSE(module->DeleteDatabase(fixture.DatabaseDir(), "", "shop", "", ""));
        EXPECT_FALSE(module->RenameDatabase(fixture.DatabaseDir(), file, fixture.DatabaseDir() + "/moved.sqlite"));
        EXPECT_TRUE(fs::exists(file));
        // Kill returns only after the child has ended, so this open sees its claim gone.
        other.Kill();
        ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "") << "a killed program's claim is gone";
    }
    // The catalog is now open in this process, so a new process must fail to take the claim.
    TOtherProgram late(file);
    EXPECT_FALSE(late.Claimed()) << "the catalog open here is not another's";
    late.Kill();
    ASSERT_TRUE(root.CloseCatalog());
    // The claim file's name comes from the same SQLiteClaimFileName the child used.
    EXPECT_FALSE(fs::exists(SQLiteClaimFileName(file))) << "closing leaves no lock file";
    // Once closed here, another process takes the claim; its destructor kills it at the end of the
    // test.
    TOtherProgram after(file);
    EXPECT_TRUE(after.Claimed());
}

TEST(RootObjectCatalogTest, OpeningLaysTheWindowOutAndRemembersTheLogin)
{
    TRootFixture fixture;
    fixture.MakeCatalog({});
    TTolvex& root = fixture.Root();

    // An empty code returns no error, the same as a success, so IsOpen tells the two apart.
    EXPECT_EQ(fixture.Open("", "admin", "secret"), "") << "an empty code does nothing";
    EXPECT_FALSE(root.Catalog().IsOpen());
    EXPECT_EQ(fixture.Open("shop", "admin", "wrong"), "Wrong password for user \"admin\" in catalog \"shop\"");
    EXPECT_FALSE(root.Catalog().IsOpen());
    EXPECT_EQ(root.GetLoginParams().CatalogCode, "") << "a failed open remembers nothing";
    std::string error;
    // An unknown module name raises a fatal exception rather than returning a message in error.
    EXPECT_THROW(root.OpenCatalog("", "NoSuchModule", "", "shop", "admin", "secret", 0, error),
                 EFatalTolvexException);
    EXPECT_FALSE(root.Catalog().IsOpen()) << "an opening that raised leaves nothing half open";

    // Clearing the log before this open makes find below see only its calls.
    fixture.Log().Clear();
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    const TLoginParams login = root.GetLoginParams();
    EXPECT_EQ(login.DbPath, "");
    EXPECT_EQ(login.DbType, SQLiteModuleName);
    EXPECT_EQ(login.CatalogCode, "shop");
    EXPECT_EQ(login.UserName, "admin");
    EXPECT_EQ(login.Password, "secret");
    // The start sequence, then the window.
    const Calls& calls = fixture.Log().calls;
    // find returns the first occurrence, so BuildUI must come before the first open-state update,
    // not merely somewhere.
    const auto built = std::find(calls.begin(), calls.end(), "BuildUI");
    const auto laidOut = std::find(calls.begin(), calls.end(), "UpdateCatalogState open");
    ASSERT_NE(built, calls.end());
    ASSERT_NE(laidOut, calls.end());
    EXPECT_LT(built, laidOut);
    EXPECT_TRUE(fixture.Log().Has("Status 0 Catalog \"shop\" opened"));
    EXPECT_EQ(fixture.Shell().caption,
              "shop " + root.GlobalDefinition().GetCatalogTypeName(1) + " <Tolvex>");
    // Opening writes custom.xsl into the preview folder; one template from the default set is
    // looked for.
    const std::string customXsl = TTempFolder::Read(root.Settings().GetPreviewDir() + "/custom.xsl");
    EXPECT_NE(customXsl.find("<xsl:template name=\"custom5\"/>"), std::string::npos)
        << "the preview folder gets the default custom templates";
}

TEST(RootObjectCatalogTest, ClosingStoresTheSessionAndReturnsToTypeZero)
{
    TRootFixture fixture;
    fixture.MakeCatalog({});
    TTolvex& root = fixture.Root();
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");

    // The item being edited refuses: nothing closes.
    fixture.Shell().canLeave = false;
    const std::string caption = fixture.Shell().caption;
    fixture.Log().Clear();
    // A refusal returns false and asks CanLeave only; the caption is unchanged.
    EXPECT_FALSE(root.CloseCatalog());
    EXPECT_TRUE(root.Catalog().IsOpen());
    EXPECT_EQ(fixture.Shell().caption, caption);
    EXPECT_EQ(fixture.Log().calls, Calls{"CanLeave"});

    fixture.Shell().canLeave = true;
    fixture.Log().Clear();
    EXPECT_TRUE(root.CloseCatalog());
    EXPECT_FALSE(root.Catalog().IsOpen());
    // The whole close sequence in its exact order: the catalog's actions and UI go first, then the
    // menus and search items of type 0 and the closed state.
    EXPECT_EQ(fixture.Log().calls, (Calls{"CanLeave", "RemoveCatalogActions", "ClearCatalogUI", "FreeCatalogUI",
                                          "AddMenuActions", "AddSearchItems", "UpdateCatalogState closed"}));
    EXPECT_EQ(fixture.Shell().caption, "Tolvex");
    EXPECT_EQ(root.Catalog().GetDefinition().GetLoadedCatalogType(), 0);
    TIniSettings& ini = root.Settings().IniSettings();
    // Closing records the last session's code and, in the section "catalog-" plus the code, the
    // user name.
    EXPECT_EQ(ini.GetString(siLastSessionDatabaseName), "shop");
    EXPECT_EQ(ini.ReadValue("catalog-shop", "UserName", ""), "admin");
    EXPECT_EQ(root.GetLoginParams().CatalogCode, "shop") << "a closed catalog can still be reopened or deleted";

    // Closing with no catalog open only lays the window out again.
    fixture.Log().Clear();
    // With no catalog open, CloseCatalog still returns true without asking CanLeave.
    EXPECT_TRUE(root.CloseCatalog());
    EXPECT_FALSE(fixture.Log().Has("CanLeave"));
    EXPECT_TRUE(fixture.Log().Has("UpdateCatalogState closed"));
}

TEST(RootObjectCatalogTest, ReopeningOpensTheRememberedCatalogAgain)
{
    TRootFixture fixture;
    TOpenCatalog open(fixture);
    TTolvex& root = fixture.Root();

    fixture.Shell().canLeave = false;
    fixture.Log().Clear();
    // ReopenCatalog returns nothing, so a refusal shows only as no BuildUI in the log.
    root.ReopenCatalog();
    EXPECT_FALSE(fixture.Log().Has("BuildUI")) << "refused: nothing reopened";

    fixture.Shell().canLeave = true;
    // A reopen frees the catalog's UI and builds it again.
    root.ReopenCatalog();
    EXPECT_TRUE(fixture.Log().Has("FreeCatalogUI"));
    EXPECT_TRUE(fixture.Log().Has("BuildUI"));
    ASSERT_TRUE(root.Catalog().IsOpen());
    // DbPath stays the folder TOpenCatalog used, so the reopen goes to that folder and not to the
    // database folder.
    EXPECT_EQ(root.GetLoginParams().DbPath, open.dir);
}

TEST(RootObjectCatalogTest, DeletingRemovesOnlyTheRememberedClosedCatalog)
{
    TRootFixture fixture;
    const std::string file = fixture.MakeCatalog({});
    TTestCatalog other;
    other.code = "other";
    const std::string otherFile = fixture.MakeCatalog(other);
    TTolvex& root = fixture.Root();
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");

    // An empty code means the remembered catalog, which is refused while it is open.
    EXPECT_FALSE(root.DeleteCatalog("")) << "a database still open is never deleted";
    EXPECT_TRUE(fs::exists(file));
    ASSERT_TRUE(root.CloseCatalog());
    // A code other than the remembered one is refused even when that catalog is closed.
    EXPECT_FALSE(root.DeleteCatalog("other"));
    EXPECT_TRUE(fs::exists(otherFile));
    TIniSettings& settings = root.Settings().IniSettings();
    // "other" goes second in the recent list, so deleting "shop" can be seen to move it up.
    settings.SetString(siLastUsed2, "other");
    ASSERT_EQ(settings.GetString(siLastUsed1), "shop") << "closing listed it first";

    fixture.Gui().Clear();
    // Deletes the remembered, now closed "shop" with no error shown.
    EXPECT_TRUE(root.DeleteCatalog(""));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fixture.Gui().Messages("error").empty());
    // The deleted catalog leaves File's recent list; the others move up.
    EXPECT_EQ(settings.GetString(siLastUsed1), "other");
    EXPECT_EQ(settings.GetString(siLastUsed2), "");
    const TLoginParams login = root.GetLoginParams();
    // An empty concatenation means each of these four values is empty.
    EXPECT_EQ(login.CatalogCode + login.DbType + login.UserName + login.Password, "") << "all six values cleared";

    // Nothing is remembered any more, so the refusal names an empty code.
    EXPECT_FALSE(root.DeleteCatalog(""));
    EXPECT_EQ(fixture.Gui().Messages("error"), Calls{"Catalog \"\" cannot be deleted."});
}

TEST(RootObjectCatalogTest, BackupCopiesTheCatalogFromItsOwnFolder)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    // With no catalog open, neither backup shows any dialog.
    root.BackupCatalog();
    root.AutoBackupCatalog();
    EXPECT_TRUE(fixture.Gui().Shown().empty()) << "nothing happens while no catalog is open";

    TOpenCatalog open(fixture);
    // A path with a space in a subfolder of the home folder.
    const std::string chosen = fixture.Home().File("backup/by hand.sqlite");
    // The queued path is the answer the backup's file choice receives.
    fixture.Gui().QueueInput(chosen);
    root.BackupCatalog();
    ASSERT_TRUE(fs::exists(chosen));
    // Equal counts show the copy was taken from the catalog's own folder ("elsewhere"), not from
    // the database folder.
    EXPECT_EQ(ItemCount(chosen), ItemCount(open.file));
    // A backup by hand reports its success with one information message.
    EXPECT_EQ(fixture.Gui().Messages("information").size(), 1u);

    // The automatic backup asks for no file. It records the file name, relative to the backup
    // folder, as BackupFileName_1 in the section "backup_shop".
    root.AutoBackupCatalog();
    const std::string kept = root.Settings().IniSettings().ReadValue("backup_shop", "BackupFileName_1", "");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ItemCount(fixture.Home().File("backup/" + kept)), ItemCount(open.file));
}

TEST(RootObjectCatalogTest, RestoreReplacesTheClosedCatalogAndReopensIt)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    TOpenCatalog open(fixture);
    const std::string backup = fixture.Home().File("backup/saved.sqlite");
    // The backup is taken before the extra row is added, so a true restore must remove that row.
    fixture.Gui().QueueInput(backup);
    root.BackupCatalog();
    const int items = ItemCount(open.file);
    ExecOnFile(open.file, "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) "
                          "VALUES ('shop', 100099, 100, 1, 100099)");
    ASSERT_EQ(ItemCount(open.file), items + 1);

    // The item being edited refuses: no dialog, nothing replaced, no reopen.
    fixture.Shell().canLeave = false;
    fixture.Gui().Clear();
    // A refusal shows no file dialog, replaces nothing and posts no reopen.
    root.RestoreCatalog();
    EXPECT_TRUE(fixture.Gui().Shown().empty());
    EXPECT_FALSE(fixture.Log().Has("PostReopenCatalog"));
    EXPECT_TRUE(root.Catalog().IsOpen());
    EXPECT_EQ(ItemCount(open.file), items + 1);

    fixture.Shell().canLeave = true;
    fixture.Gui().QueueInput(backup);
    // The restore closes the catalog, replaces its file and posts a reopen. The catalog is closed
    // afterwards until the test calls ReopenCatalog itself.
    root.RestoreCatalog();
    EXPECT_FALSE(root.Catalog().IsOpen());
    EXPECT_TRUE(fixture.Log().Has("PostReopenCatalog"));
    EXPECT_TRUE(fixture.Gui().Messages("error").empty());
    // The row count is back to what the backup held.
    EXPECT_EQ(ItemCount(open.file), items) << "the catalog's own file was restored";

    root.ReopenCatalog();
    EXPECT_TRUE(root.Catalog().IsOpen());
}

// A backup the catalog could not be opened from is refused by name before
// anything is replaced: another catalog's backup from the same folder, a
// catalog of an older structure, a database of no catalog. The catalog stays
// as it was and opens again.
TEST(RootObjectCatalogTest, RestoreRefusesABackupOfAnotherCatalogAndTheCatalogStaysAsItWas)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    const std::string backups = fixture.Home().File("backup");
    // A catalog with another code, placed in the same backup folder as real backups.
    TTestCatalog partner;
    partner.code = "partner2";
    partner.dir = backups;
    const std::string partnerFile = fixture.MakeCatalog(partner);
    // The same code "shop" but with structure version 2.5.
    TTestCatalog older;
    older.code = "shop";
    older.dir = fixture.Home().File("older");
    older.structureVersion = "2.5";
    const std::string olderFile = fixture.MakeCatalog(older);
    const std::string plainFile = backups + "/plain.sqlite";
    // A plain SQLite file with a table of its own and no catalog tables.
    ExecOnFile(plainFile, "CREATE TABLE Notes (Text TEXT)");
    TOpenCatalog open(fixture);
    // An extra row makes the catalog's count differ from any backup's, so a replacement would
    // show.
    ExecOnFile(open.file, "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) "
                          "VALUES ('shop', 100099, 100, 1, 100099)");
    const int items = ItemCount(open.file);

    struct TCase {
        std::string file;
        std::string refusal;
    } cases[] = {
        {partnerFile, "The file \"" + partnerFile +
                          "\" is a backup of the catalog \"partner2\", not of \"shop\". It was not restored: the "
                          "catalog \"shop\" is as it was."},
        {olderFile, "The file \"" + olderFile +
                        "\" is no backup of a catalog that this program can open. It was not restored: the catalog "
                        "\"shop\" is as it was."},
        {plainFile, "The file \"" + plainFile +
                        "\" is no backup of a catalog that this program can open. It was not restored: the catalog "
                        "\"shop\" is as it was."},
    };
    // Each case must give exactly one error naming the file and leave the rows unchanged. It must
    // also leave no ".restore.tmp" work copy, post a reopen and allow the catalog to open again.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        fixture.Gui().Clear();
        fixture.Gui().QueueInput(c.file);
        root.RestoreCatalog();
        EXPECT_EQ(fixture.Gui().Messages("error"), Calls{c.refusal});
        EXPECT_EQ(ItemCount(open.file), items) << "the catalog is as it was";
        EXPECT_FALSE(fs::exists(open.file + ".restore.tmp"));
        EXPECT_TRUE(fixture.Log().Has("PostReopenCatalog"));
        // Reopening before the next case means every restore starts from an open catalog.
        root.ReopenCatalog();
        ASSERT_TRUE(root.Catalog().IsOpen()) << "the catalog opens as before";
    }
}

// The step of a file operation at which the child below is killed.
static const char* killStep = "";

// A change of the catalog's code killed before the catalog under its new
// code has its name, or after it has it and before the database of the old
// code is gone: at the next start the catalog opens under one of its codes,
// every row of that code, and no work copy is left.
TEST(RootObjectCatalogTest, ACodeChangeKilledAtItsStepsLeavesTheCatalogUnderOneOfItsCodes)
{
    const struct {
        const char* step;
        const char* opens;
    } cases[] = {
        {kStepOldSideFilesRemoved, "shop"},  // the new code's copy whole, not yet named
        {kStepRenamed, "market"},            // named, the old code's database not yet removed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        TRootFixture fixture;
        fixture.MakeCatalog({});
        // The rows are counted before the change, to be found again under whichever code survives.
        const int items = ItemCount(SQLiteDatabaseFileName(fixture.DatabaseDir(), "shop"));
        // The fixture stops here so the killed process can start it again on its own.
        fixture.Stop();
        // killStep is set before the run, so the killed process has the step. The hook reads it as
        // a global because its lambda captures nothing.
        killStep = c.step;
        // The wait status returned is checked with WIFSIGNALED and WTERMSIG below. RLIM_INFINITY
        // places no file size limit, so only the hook's SIGKILL is meant to end the run.
        const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
            fixture.Restart();
            // If the open fails, the run returns normally and the assert below reports it as not
            // killed.
            if (!fixture.Open("shop", "admin", "secret").empty())
                return;
            // The answer the code-change prompt receives.
            fixture.Shell().newCatalogCode = "market";
            // Each named file step is compared with killStep. SIGKILL at the matching one ends the
            // process mid-change with no cleanup.
            SetSQLiteFileStepHook([](const char* step) {
                if (std::string(step) == killStep)
                    std::raise(SIGKILL);
            });
            fixture.Root().Catalog().GetDefinition().ChangeCatalogCode("shop");
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed at the step";
        // The restart runs in the test's own process on the files the killed run left.
        fixture.Restart();
        // No file in the database folder may keep "~new" in its name: the work copy is gone.
        for (const fs::directory_entry& entry : fs::directory_iterator(fixture.DatabaseDir()))
            EXPECT_EQ(entry.path().filename().string().find("~new"), std::string::npos) << entry.path();
        ASSERT_EQ(fixture.Open(c.opens, "admin", "secret"), "");
        // Every row carries the surviving code, and the count matches the one taken before the
        // change.
        EXPECT_EQ(ColumnOfFile(SQLiteDatabaseFileName(fixture.DatabaseDir(), c.opens), "SELECT DISTINCT CatalogCode FROM Items"),
                  std::vector<std::string>{c.opens});
        EXPECT_EQ(ItemCount(SQLiteDatabaseFileName(fixture.DatabaseDir(), c.opens)), items);
    }
}

TEST(RootObjectCatalogTest, CompactionRunsOnTheClosedCatalogAndReopensIt)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    TOpenCatalog open(fixture);
    const int items = ItemCount(open.file);

    fixture.Shell().canLeave = false;
    // A refusal leaves the catalog open, shows no message and posts no reopen.
    root.CompactCatalog();
    EXPECT_TRUE(root.Catalog().IsOpen());
    EXPECT_FALSE(fixture.Log().Has("PostReopenCatalog"));
    EXPECT_TRUE(fixture.Gui().Shown().empty());

    fixture.Shell().canLeave = true;
    root.CompactCatalog();
    // A compaction reports success, posts a reopen and keeps every row.
    EXPECT_EQ(fixture.Gui().Messages("information"), Calls{"Database has been successfully compressed"});
    EXPECT_TRUE(fixture.Log().Has("PostReopenCatalog"));
    EXPECT_EQ(ItemCount(open.file), items);
    root.ReopenCatalog();
    EXPECT_TRUE(root.Catalog().IsOpen());
}

TEST(RootObjectCatalogTest, BackupReminderAsksOnceTheIntervalHasPassed)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    TIniSettings& ini = root.Settings().IniSettings();

    // The first time only the day is recorded.
    EXPECT_FALSE(root.AskBackupReminder("shop"));
    const std::string first = ini.ReadValue("backup_shop", "LastBackup", "");
    EXPECT_FALSE(first.empty());
    // AddDays moves the fixture's clock. Six days is still inside the interval; one more makes
    // seven and the reminder asks.
    fixture.AddDays(6);
    EXPECT_FALSE(root.AskBackupReminder("shop"));
    EXPECT_TRUE(fixture.Gui().Shown().empty());

    fixture.AddDays(1);
    fixture.Gui().QueueAnswer(mrYes);
    // Answered yes, the reminder returns true.
    EXPECT_TRUE(root.AskBackupReminder("shop"));
    ASSERT_EQ(fixture.Gui().Shown().size(), 1u);
    const TShownBox& box = fixture.Gui().Shown().front();
    EXPECT_EQ(box.message, "You have not backed-up your catalog database in more than 7 days. Backup now?");
    EXPECT_EQ(box.caption, "Process backup?");
    EXPECT_EQ(box.checkBoxText, "Don't remind me again");
    // Asking leaves LastBackup at the first recorded day.
    EXPECT_EQ(ini.ReadValue("backup_shop", "LastBackup", ""), first) << "asking never records a backup";

    // Ticking the box stops the reminder for every catalog.
    fixture.Gui().QueueAnswer(mrNo);
    fixture.Gui().QueueCheckBox(true);
    EXPECT_FALSE(root.AskBackupReminder("shop"));
    EXPECT_TRUE(ini.GetBool(siBackupDontRemind, false));
    // LastBackup "1" lies far beyond the interval, so only the global switch keeps "other" silent.
    ini.WriteValue("backup_other", "LastBackup", "1");
    fixture.Gui().Clear();
    EXPECT_FALSE(root.AskBackupReminder("other"));
    EXPECT_TRUE(fixture.Gui().Shown().empty());

    // A catalog of its own switched off, and an interval of 0, never ask.
    ini.SetBool(siBackupDontRemind, false);
    // DontRemind in the catalog's own section silences it even with the global switch off.
    ini.WriteValue("backup_other", "DontRemind", "1");
    EXPECT_FALSE(root.AskBackupReminder("other"));
    // An interval of 0 days never asks.
    ini.SetInteger(siBackupRemind, 0);
    EXPECT_FALSE(root.AskBackupReminder("shop"));
    EXPECT_TRUE(fixture.Gui().Shown().empty());
}

TEST(RootObjectCatalogTest, OpeningAfterTheIntervalOffersTheAutomaticBackup)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    fixture.MakeCatalog({});
    // A LastBackup of "1" lies far past any interval, so opening asks.
    root.Settings().IniSettings().WriteValue("backup_shop", "LastBackup", "1");
    // Answered yes, opening runs the automatic backup into the backup folder.
    fixture.Gui().QueueAnswer(mrYes);
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    const std::string kept = root.Settings().IniSettings().ReadValue("backup_shop", "BackupFileName_1", "");
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(fs::exists(fixture.Home().File("backup/" + kept)));
}

TEST(RootObjectCatalogTest, AStyleCatalogsReminderReadsTheDateItsBackupWrites)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    const std::string dir = fixture.Home().File("styles");
    fs::create_directories(dir);
    // The style catalog's file name is "catalog_1", which differs from the code "t#1" it is opened
    // under.
    const std::string file = SQLiteDatabaseFileName(dir, "catalog_1");
    fs::copy_file(fixture.Home().File("databases/catalog_1.sqlite"), file);
    // The structure version of catalog type 4 is written into the copy below.
    const int version = root.GlobalDefinition().GetCatalogTypeVersion(4);
    // The shipped definition database carries the structure version already.
    ExecOnFile(file, "INSERT OR REPLACE INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                     "IndexId, MemberType, StringValue) VALUES ('t#1', 733, 603, 1, 1, 'XXX', 0, 1, '" +
                         std::to_string(version) + "')");
    TIniSettings& ini = root.Settings().IniSettings();
    ini.WriteValue("backup_catalog_1", "LastBackup", "1");  // long ago

    fixture.Gui().QueueAnswer(mrYes);
    // These flags accept a catalog of type 0 and skip the user check, so no user or password is
    // given.
    ASSERT_EQ(fixture.Open("t#1", "", "", kOpenAcceptTypeZero | kOpenSkipUserCheck, dir), "");
    EXPECT_EQ(fixture.Gui().Shown().size(), 1u) << "the reminder asks";
    EXPECT_FALSE(ini.ReadValue("backup_catalog_1", "BackupFileName_1", "").empty()) << "the backup ran";
    // Both the reminder and the backup use the section named after the file, backup_catalog_1;
    // none is made for the code.
    EXPECT_EQ(ini.ReadValue("backup_t#1", "LastBackup", ""), "") << "one section for both";

    ASSERT_TRUE(root.CloseCatalog());
    fixture.Gui().Clear();
    ASSERT_EQ(fixture.Open("t#1", "", "", kOpenAcceptTypeZero | kOpenSkipUserCheck, dir), "");
    // The backup wrote LastBackup to the section the reminder reads, so the next open does not
    // ask.
    EXPECT_TRUE(fixture.Gui().Shown().empty()) << "no reminder right after a backup";
}
