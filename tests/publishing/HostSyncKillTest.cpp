// A merge killed with SIGKILL in the middle, then run again, ends where an
// uninterrupted merge ends, and brings back no deleted item. The merge runs
// in a process of its own (tolvex-sync-client) against the stand-in host of
// this process, which kills it when the second packet asking for items
// arrives. A whole catalog's download killed at several points leaves the
// catalog here as it was, also at the swap, with the work its log held; the
// lock a killed run left on the host is named as this computer's own.
#include "HostSyncFixture.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/HostDownload.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "publishing/HostPublishParameters.h"
#include "storage/DBManager.h"
#include "storage/SQLiteFiles.h"
#include "storage/SQLiteModule.h"
#include "support/KilledChild.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct TOutcome {
    std::vector<std::string> rows;  // of the catalog file that merged
    std::vector<std::string> hostRows;
    std::vector<int> deleted;       // ids deleted on either side before the merge
    bool killed = false;
};

// The client makes its program folder in Temp (its TMPDIR): a killed
// client cannot remove it, and Temp's owner does.
pid_t StartClient(const std::string& folder, const std::string& host, const std::string& temp)
{
    const std::string program = TestBinaryDir() + "/tolvex-sync-client";
    std::vector<std::string> args{program, folder, host, "kill-test"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables{"TMPDIR=" + temp};
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("TMPDIR=", 0) != 0)
            variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    return pid;
}

// Waits for the client; its exit status, or -signal when a signal ended it.
int WaitClient(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// Two files of one catalog: A changes and publishes; B, left behind, has
// changes of its own and merges them in a child process, killed or not.
TOutcome Scenario(bool kill)
{
    TOutcome outcome;
    THostStandIn host;
    THostSyncSite site(host, "kill-test");
    TTempFolder other;
    std::vector<int> pages;
    for (int i = 0; i < 40; ++i)
        pages.push_back(site.AddPage("Page " + std::to_string(i)));
    EXPECT_TRUE(site.Sync(THostSyncSite::MergeParams()));
    pages.clear();
    for (int i = 0; i < 40; ++i)
        pages.push_back(site.Data().GetQueries().FindItemByName("Page " + std::to_string(i), THostSyncSite::kCode,
                                                                 site.Connection()));
    site.CopyTo(other.Path());
    site.Open();
    // A: 30 new pages, 10 renamed, 5 deleted.
    for (int i = 0; i < 30; ++i)
        site.AddPage("New in A " + std::to_string(i));
    for (int i = 0; i < 10; ++i) {
        site.SetName(pages[i], "Renamed in A " + std::to_string(i));
        site.SetDate(pages[i], 60);
    }
    for (int i = 10; i < 15; ++i) {
        site.Delete(pages[i], 60);
        outcome.deleted.push_back(pages[i]);
    }
    EXPECT_TRUE(site.Sync(THostSyncSite::MergeParams()));
    // B: 3 deleted, 5 renamed, 10 new.
    site.Close();
    site.Open(other.Path());
    for (int i = 15; i < 18; ++i) {
        site.Delete(pages[i], 120);
        outcome.deleted.push_back(pages[i]);
    }
    for (int i = 20; i < 25; ++i) {
        site.SetName(pages[i], "Renamed in B " + std::to_string(i));
        site.SetDate(pages[i], 120);
    }
    for (int i = 0; i < 10; ++i)
        site.AddPage("New in B " + std::to_string(i));
    site.Close();

    std::atomic<pid_t> client{-1};
    int downloads = 0;
    if (kill)
        host.OnRequest([&](const THostStandIn::TRequest& request) {
            if (request.Action == "xmldata" && request.Packet.find("requestupdate") != std::string::npos &&
                ++downloads == 2 && client > 0)
                ::kill(client, SIGKILL);
        });
    TTempFolder clientTemp;
    client = StartClient(other.Path(), host.BaseUrl(), clientTemp.Path());
    EXPECT_GT(client, 0);
    const int first = WaitClient(client);
    host.OnRequest(nullptr);
    if (kill) {
        outcome.killed = first == -SIGKILL;
        EXPECT_EQ(first, -SIGKILL);
        EXPECT_NE(host.Lock(THostSyncSite::kCode).Date, 0) << "the killed run held the lock";
        client = StartClient(other.Path(), host.BaseUrl(), clientTemp.Path());
        EXPECT_EQ(WaitClient(client), 0);
    } else {
        EXPECT_EQ(first, 0);
    }
    site.Open(other.Path());
    // Everything but the administrator's scrambled password, which each scenario's new catalog salts anew.
    for (const std::string& row : site.ItemRows())
        if (row.rfind("CStrings|shop|602|602|1|2|", 0) != 0)
            outcome.rows.push_back(row);
    outcome.hostRows = host.Rows("SELECT ItemId, ItemType, ParentItemId FROM Items ORDER BY ItemId");
    for (int id : outcome.deleted) {
        EXPECT_FALSE(site.Exists(id)) << id;
        EXPECT_EQ(host.Count("Items", "ItemId = " + std::to_string(id)), 0) << id;
    }
    EXPECT_EQ(site.Count("DeletedItems"), 0);
    return outcome;
}

TEST(HostSyncKill, AMergeKilledInTheMiddleEndsAsAnUninterruptedOneWhenRunAgain)
{
    const TOutcome whole = Scenario(false);
    const TOutcome killed = Scenario(true);
    ASSERT_TRUE(killed.killed);
    std::vector<std::string> onlyKilled;
    std::vector<std::string> onlyWhole;
    std::set_difference(killed.rows.begin(), killed.rows.end(), whole.rows.begin(), whole.rows.end(),
                        std::back_inserter(onlyKilled));
    std::set_difference(whole.rows.begin(), whole.rows.end(), killed.rows.begin(), killed.rows.end(),
                        std::back_inserter(onlyWhole));
    EXPECT_EQ(onlyKilled, std::vector<std::string>{}) << "rows only after the killed run";
    EXPECT_EQ(onlyWhole, std::vector<std::string>{}) << "rows only after the uninterrupted run";
    EXPECT_EQ(killed.hostRows, whole.hostRows);
    EXPECT_GT(whole.rows.size(), 100u);
}

std::string DownloadTestFileBytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool DownloadTestFolderEmpty(const std::string& folder)
{
    std::error_code error;
    return !std::filesystem::exists(folder, error) || std::filesystem::is_empty(folder, error);
}

int DownloadTestLinesStarting(const TScriptedRunner& runner, const std::string& start)
{
    int n = 0;
    for (const std::string& line : runner.Texts())
        n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
}

// A whole catalog downloaded from the host stand-in as the login's "New
// Catalog from Hosting Service" does it (into the download folder), the
// program killed at several points of the download in a child process: the
// catalog of that code here stays byte for byte as it was, and the next
// start removes what the download left and says so.
TEST(HostDownloadKilled, TheCatalogHereStaysWholeAndTheNextStartSaysWhatWasCut)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("On the host");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    site.AddPage("Only here");
    site.Close();
    const std::string file = SQLiteDatabaseFileName(site.Program().DatabaseDir(), THostSyncSite::kCode);
    const std::string downloads = host_download::Folder(site.Program().DatabaseDir());
    const std::string before = DownloadTestFileBytes(file);
    ASSERT_FALSE(before.empty());

    struct TKillPoint {
        const char* name;
        // Killed at the runner's turn where this holds; none: at the end named.
        std::function<bool(const TScriptedRunner&)> when;
        bool beforeTheRun = false;
    };
    const std::vector<TKillPoint> points = {
        {"the download's catalog made, before the run (\"Connect\" waits)", {}, true},
        {"at the host's lock", [](const TScriptedRunner& r) { return r.Has("Lock host catalog"); }},
        {"among the items",
         [](const TScriptedRunner& r) { return DownloadTestLinesStarting(r, "Request item") >= 3; }},
        {"the run ended, before the download took the catalog's place", {}},
    };
    for (const TKillPoint& point : points) {
        SCOPED_TRACE(point.name);
        site.Program().Stop();
        bool ranWhole = false;
        const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
            site.Program().Restart();
            TCatalogDefinition::TNewCatalog request;
            request.DbType = SQLiteModuleName;
            request.CatalogType = -2;  // the type the login gives a catalog made for a download
            request.CatalogCode = THostSyncSite::kCode;
            request.AdminUserName = "admin";
            request.AdminPassword = "secret";
            request.InitStructure = true;
            site.Program().Gui().QueueAnswer(mrYes);  // "… already exists. Do you want to overwrite …?"
            site.Program().Gui().QueueAnswer(mrYes);  // the lock a killed run left: override it
            if (!site.Program().Root().Catalog().GetDefinition().CreateCatalogForDownload(request, downloads))
                return;
            if (point.beforeTheRun)
                std::raise(SIGKILL);
            if (!site.Program().Open(THostSyncSite::kCode, "admin", "secret", kOpenAcceptTypeZero, downloads).empty())
                return;
            site.Runner().onProcessMessages = [&] {
                if (point.when && point.when(site.Runner()))
                    std::raise(SIGKILL);
            };
            ranWhole = site.Sync(host_publish::DownloadDatabaseParams(THostSyncSite::kCode));
            if (ranWhole && !point.when)
                std::raise(SIGKILL);
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended without the kill";
        EXPECT_EQ(DownloadTestFileBytes(file), before);
        EXPECT_FALSE(DownloadTestFolderEmpty(downloads)) << "the download was under way in its own file";
        site.Program().Restart();
        EXPECT_EQ(site.Program().Root().TakeStartupNotes(),
                  std::vector<std::string>{"The download of catalog \"shop\" from the hosting service was cut off: the "
                                           "program was stopped during it.\nThe catalog \"shop\" on this computer "
                                           "is as it was."});
        EXPECT_TRUE(DownloadTestFolderEmpty(downloads));
        EXPECT_EQ(DownloadTestFileBytes(file), before);
        ASSERT_EQ(site.Program().Open(THostSyncSite::kCode, "admin", "secret"), "");
        EXPECT_NE(site.Data().GetQueries().FindItemByName("Only here", THostSyncSite::kCode, site.Connection()), 0);
        site.Close();
    }
}

// Downloads the catalog from the host into the download folder as the
// login's "New Catalog from Hosting Service" does, and puts it in the
// place of the catalog here as the end of that run does.
void DownloadAndPutInPlace(THostSyncSite& site, const std::string& downloads,
                           const std::function<void()>& beforeTheSwap = {})
{
    TCatalogDefinition::TNewCatalog request;
    request.DbType = SQLiteModuleName;
    request.CatalogType = -2;
    request.CatalogCode = THostSyncSite::kCode;
    request.AdminUserName = "admin";
    request.AdminPassword = "secret";
    request.InitStructure = true;
    site.Program().Gui().QueueAnswer(mrYes);  // "… already exists. Do you want to overwrite …?"
    if (!site.Program().Root().Catalog().GetDefinition().CreateCatalogForDownload(request, downloads) ||
        !site.Program().Open(THostSyncSite::kCode, "admin", "secret", kOpenAcceptTypeZero, downloads).empty() ||
        !site.Sync(host_publish::DownloadDatabaseParams(THostSyncSite::kCode)))
        return;
    site.Close();
    if (beforeTheSwap)
        beforeTheSwap();
    ::DBManager->CreateDatabasePlugin(SQLiteModuleName, "")
        ->ReplaceDatabase(downloads, site.Program().DatabaseDir(), THostSyncSite::kCode);
}

// A program killed while it had the catalog open left its last saved page
// in the catalog's log. The download put in its place, killed between the
// removal of the old catalog's side files and its rename, leaves that
// catalog with the page; the next start says that it is as it was, which is
// so, and removes the download.
TEST(HostDownloadKilled, AtTheSwapTheCatalogHereKeepsThePageItsLogHeld)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("On the host");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    site.Close();
    const std::string file = SQLiteDatabaseFileName(site.Program().DatabaseDir(), THostSyncSite::kCode);
    const std::string downloads = host_download::Folder(site.Program().DatabaseDir());
    site.Program().Stop();

    int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
        site.Program().Restart();
        site.Open();
        site.AddPage("Saved in the log");
        std::raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GT(std::filesystem::file_size(file + "-wal"), 0u) << "the page is in the log";

    status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
        site.Program().Restart();
        DownloadAndPutInPlace(site, downloads, [] {
            SetSQLiteFileStepHook([](const char* step) {
                if (std::string(step) == kStepOldSideFilesRemoved)
                    std::raise(SIGKILL);
            });
        });
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed at the swap";
    EXPECT_FALSE(DownloadTestFolderEmpty(downloads)) << "the whole download waited for its rename";

    site.Program().Restart();
    EXPECT_EQ(site.Program().Root().TakeStartupNotes(),
              std::vector<std::string>{"The download of catalog \"shop\" from the hosting service was cut off: the "
                                       "program was stopped during it.\nThe catalog \"shop\" on this computer is as "
                                       "it was."});
    EXPECT_TRUE(DownloadTestFolderEmpty(downloads));
    ASSERT_EQ(site.Program().Open(THostSyncSite::kCode, "admin", "secret"), "");
    EXPECT_NE(site.Data().GetQueries().FindItemByName("Saved in the log", THostSyncSite::kCode, site.Connection()),
              0)
        << "the page saved last before the kill";
    site.Close();

    // Not killed, the download takes the catalog's place.
    site.Program().Restart();
    DownloadAndPutInPlace(site, downloads);
    ASSERT_EQ(site.Program().Open(THostSyncSite::kCode, "admin", "secret"), "");
    EXPECT_NE(site.Data().GetQueries().FindItemByName("On the host", THostSyncSite::kCode, site.Connection()), 0);
    EXPECT_EQ(site.Data().GetQueries().FindItemByName("Saved in the log", THostSyncSite::kCode, site.Connection()),
              0);
}

// The lock a killed run of this program left on the host is named as its
// own at the next run, not as another user's; while another program works
// in the same program folder, the lock may be that one's, and the question
// says another user holds it.
TEST(HostDownloadKilled, ALockItsKillLeftIsToldAsThisComputersEarlierRun)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Alpha");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    site.Close();
    site.Program().Stop();
    const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
        site.Program().Restart();
        site.Open();
        site.AddPage("Beta");
        site.Runner().lines.clear();
        // Killed at the first turn after the host took the lock.
        site.Runner().onProcessMessages = [&] {
            const std::vector<std::string> lines = site.Runner().Texts();
            if (site.Runner().Has("Lock host catalog") && lines.back() != "Lock host catalog")
                std::raise(SIGKILL);
        };
        site.Sync(THostSyncSite::MergeParams());
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const THostStandIn::TLock left = host.Lock(THostSyncSite::kCode);
    ASSERT_NE(left.Date, 0) << "the killed run held the lock";

    site.Program().Restart();
    site.Open();
    site.Program().Gui().QueueAnswer(mrYes);
    EXPECT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    EXPECT_EQ(site.Program().Gui().Messages("question"),
              std::vector<std::string>{"This catalog is still locked by an earlier run of this program on this "
                                       "computer that did not end its work with the host (it was cut off, or its "
                                       "unlock did not reach the host). Do you want to override the lock and "
                                       "continue working?"});

    // Another program of the same program folder, running.
    const std::string programFolder = site.Program().Root().Settings().AppDir();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    if (other == 0) {
        const int share = open(programFolder.c_str(), O_RDONLY | O_DIRECTORY);
        flock(share, LOCK_SH);
        (void)!write(ready[1], "y", 1);
        for (;;)
            pause();
    }
    char answer = 0;
    while (read(ready[0], &answer, 1) < 0 && errno == EINTR) {
    }
    host.SetLock(THostSyncSite::kCode, {static_cast<std::int64_t>(std::time(nullptr)), left.Session, left.Computer});
    site.Program().Gui().Clear();
    site.Program().Gui().QueueAnswer(mrNo);
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(site.Program().Gui().Messages("question"),
              std::vector<std::string>{"This catalog is currently locked by another user. Do you want to override "
                                       "the lock and continue working?"});
}

}  // namespace
