// A whole catalog downloaded from the host stand-in as the login's "New
// Catalog from Hosting Service" does it (into the download folder), the
// program killed at several points of the download in a child process: the
// catalog of that code here stays byte for byte as it was, and the next
// start removes what the download left and says so.
#include "HostSyncFixture.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/HostDownload.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "publishing/HostPublishParameters.h"
#include "storage/SQLiteModule.h"
#include "support/HostStandIn.h"
#include "support/KilledChild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Empty(const std::string& folder)
{
    std::error_code error;
    return !fs::exists(folder, error) || fs::is_empty(folder, error);
}

int Count(const TScriptedRunner& runner, const std::string& start)
{
    int n = 0;
    for (const std::string& line : runner.Texts())
        n += line.rfind(start, 0) == 0 ? 1 : 0;
    return n;
}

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
    const std::string before = Bytes(file);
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
        {"among the items", [](const TScriptedRunner& r) { return Count(r, "Request item") >= 3; }},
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
        EXPECT_EQ(Bytes(file), before);
        EXPECT_FALSE(Empty(downloads)) << "the download was under way in its own file";
        site.Program().Restart();
        EXPECT_EQ(site.Program().Root().TakeStartupNotes(),
                  std::vector<std::string>{"The download of catalog \"shop\" from the hosting service was cut off: the "
                                           "program was stopped during it.\nThe catalog \"shop\" on this computer "
                                           "is as it was."});
        EXPECT_TRUE(Empty(downloads));
        EXPECT_EQ(Bytes(file), before);
        ASSERT_EQ(site.Program().Open(THostSyncSite::kCode, "admin", "secret"), "");
        EXPECT_NE(site.Data().GetQueries().FindItemByName("Only here", THostSyncSite::kCode, site.Connection()), 0);
        site.Close();
    }
}

}  // namespace
