// What killed runs of the program left (unfinished copies of backups and
// restores, the compaction's work file, the work database of a catalog
// being created, an FTP run's staging copy, a preview worker's folder) is gone after the next start; nothing of the user's is
// touched, and nothing while another instance of the program is running.
#include "catalog/CatalogDataFixture.h"

#include "catalog/StartupCleanup.h"
#include "common/GlobalSettings.h"
#include "common/UniqueFd.h"
#include "common/WorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>

namespace fs = std::filesystem;

namespace {

struct TLeftFile {
    const char* name;  // below the program folder
    bool killedRunLeftIt;
    const char* why;
};

const TLeftFile kFiles[] = {
    {"UserData/shop.sqlite.tmp", true, "a new database's copy"},
    {"UserData/shop.sqlite.tmp-journal", true, "its journal"},
    {"UserData/shop.sqlite.restore.tmp", true, "a restore's copy"},
    {"UserData/shop.sqlite.restore.tmp-journal", true, "its journal"},
    {"UserData/acme.sqlite.restore.tmp-journal", true, "a restore's journal alone"},
    {"UserData/.sqlite.restore.tmp", false, "no name before the extension"},
    {"UserData/shop.restore.tmp", false, "no database's copy"},
    {"UserData/acme~new.sqlite", true, "a catalog being created"},
    {"UserData/acme~new.sqlite-wal", true, "its log"},
    {"UserData/acme~new.sqlite-shm", true, "its shared memory"},
    {"backup/shop 2024-03-15 1200pm.sqlite.tmp", true, "a backup's copy"},
    {"backup/shop 2024-03-15 1200pm.sqlite.tmp-journal", true, "its journal"},
    {"temp/temp.sqlite", true, "the compaction's work file"},
    {"temp/temp.sqlite-journal", true, "its journal"},
    {"UserData/shop.sqlite", false, "a catalog"},
    {"UserData/shop.sqlite-wal", false, "a catalog's log"},
    {"UserData/temp.sqlite", false, "a catalog named temp"},
    {"UserData/new.sqlite", false, "a catalog named new"},
    {"UserData/.sqlite.tmp", false, "no name before the extension"},
    {"UserData/shop.sqlite.tmp.old", false, "the user's own name"},
    {"UserData/shop.tmp", false, "no database's copy"},
    {"UserData/acme~new.sqlite.bak", false, "the user's own name"},
    {"backup/shop 2024-03-15 1200pm.sqlite", false, "a finished backup"},
    {"backup/acme~new.sqlite", false, "no catalog is created in the backup folder"},
    {"temp/temp2.sqlite", false, "another name"},
    {"temp/old/temp.sqlite", false, "a folder below"},
    {"FtpPublish/run-Ab12cD/index.html", true, "a killed FTP run's staging copy"},
    {"FtpPublish/run-Ab12cD/EN/1.html", true, "its pages"},
    {"FtpPublish/run-Ab12/index.html", false, "no staging folder's name"},
    {"FtpPublish/notes.txt", false, "not a staging folder"},
    {"UserData/run-Ab12cD/index.html", false, "no staging folder's place"},
    {"preview/worker-x9Y8z7/out.xsl", true, "a killed preview worker's folder"},
    {"preview/worker-x9Y8z7.html", false, "a file of that name"},
    {"preview/1001.html", false, "a preview page"},
};

void WriteFiles(const TTempFolder& home)
{
    for (const TLeftFile& file : kFiles)
        home.Write(file.name, "content");
}

}  // namespace

TEST(StartupCleanup, AStartRemovesWhatKilledRunsLeftAndNothingElse)
{
    TRootFixture fixture(false);
    WriteFiles(fixture.Home());
    // An FTP run going on (its folder locked) keeps its staging copy.
    const TWorkFolder live(fixture.Home().File("FtpPublish"), TGlobalSettings::kFtpStagingRunPrefix);
    TStartupCleanup::TakeCutRestores();
    fixture.Root().Start();
    for (const TLeftFile& file : kFiles)
        EXPECT_EQ(fs::exists(fixture.Home().File(file.name)), !file.killedRunLeftIt) << file.name << ": " << file.why;
    EXPECT_TRUE(fs::is_directory(live.Path()));
    // The restores a kill cut off, each once, for the start to tell.
    const std::string databases = fixture.Root().Settings().GetDatabasePath();
    std::vector<std::string> cut = TStartupCleanup::TakeCutRestores();
    std::sort(cut.begin(), cut.end());
    EXPECT_EQ(cut, (std::vector<std::string>{databases + "/acme.sqlite", databases + "/shop.sqlite"}));
    EXPECT_TRUE(TStartupCleanup::TakeCutRestores().empty());
}

// A start while another instance works in the same program folder leaves
// the files alone: that instance may be in the middle of writing them.
TEST(StartupCleanup, NothingIsRemovedWhileAnotherInstanceRuns)
{
    TRootFixture fixture;
    WriteFiles(fixture.Home());
    {
        // The other instance's share of the program folder.
        const TUniqueFd other(open(fixture.Home().Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_EQ(flock(other.Get(), LOCK_SH), 0);
        fixture.Restart();
        for (const TLeftFile& file : kFiles)
            EXPECT_TRUE(fs::exists(fixture.Home().File(file.name))) << file.name;
    }
    fixture.Restart();
    EXPECT_FALSE(fs::exists(fixture.Home().File("UserData/shop.sqlite.tmp"))) << "alone again";
}
