// An FTP run's staging folder, left by a run killed a moment ago, is
// removed by the next run at once; that of a run still going on in another
// process stays.
#include "publishing/FtpPublishParameters.h"
#include "common/WorkFolder.h"
#include "support/FolderNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FtpStagingFolder, TheNextRunRemovesAKilledRunsFolderAtOnceButNotALiveOne)
{
    TTempFolder program;
    // ready carries the live child's staging folder name to the test; the test keeps finish open,
    // so the live child blocks in its read until the test closes the write end.
    int ready[2], finish[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    // The live run is forked first, so its folder exists and its process is still running while
    // the killed run and the next run prepare theirs.
    const pid_t live = fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        close(ready[0]);
        close(finish[1]);
        const auto staging = TFtpPublishParameters::PrepareStagingFolder(program.File("FtpPublish"));
        const std::string name = fs::path(staging->Path()).filename().string();
        (void)!write(ready[1], name.data(), name.size());
        char end = 0;
        (void)!read(finish[0], &end, 1);  // until the test is done
        _exit(0);
    }
    close(ready[1]);
    close(finish[0]);
    char name[256] = {};
    // One byte is held back so name stays null-terminated; a read of zero would mean the child
    // ended before naming its folder.
    ASSERT_GT(read(ready[0], name, sizeof name - 1), 0);
    const std::string liveRun = name;

    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        const auto staging = TFtpPublishParameters::PrepareStagingFolder(program.File("FtpPublish"));
        std::ofstream(staging->Path() + "/index.html") << "a copy of the site";
        // SIGKILL gives the child no chance to clean up, so its folder stays behind with
        // index.html in it.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::string staging = program.File("FtpPublish");
    // Two folders here prove the killed run's folder survived its process.
    ASSERT_EQ(FolderNames(staging).size(), 2u) << "the live run's and the killed run's";

    const auto next = TFtpPublishParameters::PrepareStagingFolder(program.File("FtpPublish"));
    // Only the live run's and the new run's folders remain, so this one call removed the killed
    // run's folder and kept the live one.
    EXPECT_EQ(FolderNames(staging), (std::set<std::string>{liveRun, fs::path(next->Path()).filename().string()}));

    // Closing the last write end makes the child's read return, so it exits and waitpid can reap
    // it.
    close(finish[1]);
    ASSERT_EQ(waitpid(live, &status, 0), live);
    close(ready[0]);
}
