// The site folder's clean-up of what a killed run left: the file a killed
// writer was writing goes, the one a run going on now is writing stays.
#include "common/UniqueFd.h"
#include "publishing/SiteFolder.h"
#include "support/KilledChild.h"
#include "support/FolderNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>

TEST(SiteFolderLeftovers, AKilledWritersFileGoesALiveWritersStays)
{
    TTempFolder site;
    site.Write("css/main.css", "old");
    const int status = RunKilledBeyondFileSize(
        64 * 1024, [&] { TSiteFolder(site.Path()).WriteFile("css/main.css", std::string(1 << 20, 'x')); });
    ASSERT_TRUE(KilledByFileSize(status));
    std::set<std::string> left = FolderNames(site.File("css"));
    left.erase("main.css");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(TSiteFolder::IsTemporaryName(*left.begin())) << *left.begin();

    const std::string live = site.Write(".index.html.tolvex-tmp-Live01", "a page being written");
    const TUniqueFd held(open(live.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(held.Get(), LOCK_EX), 0);

    EXPECT_EQ(TSiteFolder(site.Path()).RemoveLeftovers(), 1);
    EXPECT_EQ(FolderNames(site.File("css")), std::set<std::string>{"main.css"});
    EXPECT_EQ(TTempFolder::Read(site.File("css/main.css")), "old");
    EXPECT_EQ(TTempFolder::Read(live), "a page being written");
}
