// The hand-over to the software update: the update's parameter lines, the
// restart when an update waits, and starting the updater at the end.
#include "catalog/CatalogDataFixture.h"

#include "catalog/UpdateHandover.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// RunSoftwareUpdate turns the file list into parameter lines. "OnlyFromList=yes" comes first, then
// one "File=" line per name in the list's order, and "ApplyImmediate=yes" comes last when the flag
// is true. The fixture's shell records the lines it was handed.
TEST(RootObjectUpdateTest, UpdateRunsWithItsParameterLines)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    const Lines files{"tolvex.zip", "help.zip"};

    EXPECT_TRUE(root.RunSoftwareUpdate(&files, true));
    EXPECT_EQ(fixture.Shell().updateParams,
              (Lines{"OnlyFromList=yes", "File=tolvex.zip", "File=help.zip", "ApplyImmediate=yes"}));
    EXPECT_TRUE(fixture.Log().Has("RunSoftwareUpdate modal"));

    // A null list gives no lines at all, not even "OnlyFromList=yes", whereas an empty list still
    // gives that one line.
    root.RunSoftwareUpdate(nullptr, false);
    EXPECT_EQ(fixture.Shell().updateParams, Lines{});

    const Lines none;
    // StartSoftwareUpdate makes the same hand-over, but the log says "background" where the run
    // above said "modal". No "ApplyImmediate" line is added.
    root.StartSoftwareUpdate(&none);
    EXPECT_EQ(fixture.Shell().updateParams, Lines{"OnlyFromList=yes"});
    EXPECT_TRUE(fixture.Log().Has("RunSoftwareUpdate background"));
}

TEST(RootObjectUpdateTest, PendingUpdateClosesTheProgramForARestart)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    // Without the marker file nothing is pending, so no arguments are set and no close request is
    // posted.
    EXPECT_FALSE(root.RestartIfUpdatePending());
    EXPECT_EQ(UpdateArguments, "");
    EXPECT_FALSE(fixture.Log().Has("PostCloseRequest"));

    // An empty "update/doupdate" file below the home folder is enough to mark an update as
    // waiting.
    fixture.Home().Write("update/doupdate", "");
    EXPECT_TRUE(root.RestartIfUpdatePending());
    EXPECT_EQ(UpdateArguments, "restart 1000");
    EXPECT_TRUE(fixture.Log().Has("PostCloseRequest"));
}

TEST(RootObjectUpdateTest, UpdaterStartsBesideTheProgramWithoutWaiting)
{
    TTempFolder folder;
    const std::string program = folder.File("tolvex");
    // The start fails when no updater file lies beside the program, and also for an empty program
    // path.
    EXPECT_FALSE(TUpdateHandover::StartUpdater(program, "restart 1000")) << "no updater there";
    EXPECT_FALSE(TUpdateHandover::StartUpdater("", "restart 1000"));

    // The updater writes its arguments, then lingers until the test lets it
    // end ("go", or a minute at most): the start does not wait for it.
    const std::string updater = folder.Write(TUpdateHandover::kUpdaterFileName,
                                             "#!/bin/sh\nexec </dev/null >/dev/null 2>&1\ncd \"$(dirname \"$0\")\"\n"
                                             "echo \"$#:$*\" > ran.tmp\nmv ran.tmp ran.txt\n"
                                             "i=0\nwhile [ ! -e go ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
                                             "touch ended.txt\n");
    // owner_all gives the owner read, write and execute rights, so the script can be run.
    fs::permissions(updater, fs::perms::owner_all);
    ASSERT_TRUE(TUpdateHandover::StartUpdater(program, "restart 1000"));
    // The script loops until "go" exists, so a missing ended.txt right after the start shows that
    // StartUpdater returned without waiting.
    EXPECT_FALSE(fs::exists(folder.File("ended.txt"))) << "the start waited for the updater";
    folder.Write("go", "");
    // This waits at most 2400 × 50 ms = 120 s, twice the script's own limit of 600 × 0.1 s.
    for (int i = 0; i < 2400 && !fs::exists(folder.File("ended.txt")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // "2:restart 1000" means the updater received two arguments, "restart" and "1000", not one
    // string.
    EXPECT_EQ(TTempFolder::Read(folder.File("ran.txt")), "2:restart 1000\n");
    EXPECT_TRUE(fs::exists(folder.File("ended.txt")));
}
