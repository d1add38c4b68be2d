// How the tasks of a parallel publishing run are cut into the runs handed
// to the workers: shrinking towards the end, and ending where the pages on
// either side share no menu when such a place is near.
#include "publishing/PageWorkerPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

constexpr int kHome = 100;

// The tasks of a web tree in the publisher's order: the home page, then
// each section's page followed by its Stories pages.
std::vector<TPublishPageTask> Sections(const std::vector<int>& stories)
{
    std::vector<TPublishPageTask> tasks{{kHome, kHome, 3001, 1, "EN", 1}};
    int next = 1000;
    for (std::size_t s = 0; s < stories.size(); ++s) {
        const int section = kHome + 1 + static_cast<int>(s);
        tasks.push_back({section, section, 3001, 1, "EN", kHome});
        for (int i = 0; i < stories[s]; ++i, ++next)
            tasks.push_back({next, next, 3002, 1, "EN", section});
    }
    return tasks;
}

TEST(PageWorkerPool, ARunEndsWhereThePagesStopSharingAMenuWhenSuchAPlaceIsNear)
{
    // 1 home + 40 sections of 1 + 100 stories each = 4041 tasks: the
    // shrinking length for 8 workers is 126 at first, 128 at most.
    const std::vector<TPublishPageTask> tasks = Sections(std::vector<int>(40, 100));
    const struct {
        const char* what;
        std::size_t first;
        std::size_t workers;
        std::size_t length;
    } cases[] = {
        // From the home page: the first section's page and its stories go
        // with it, the next section's page starts the next run.
        {"the home page and the first section", 0, 8, 102},
        {"a whole section from its page", 102, 8, 101},
        // In the middle of a section, whose end is nearer than half the
        // length: to the end of the next section.
        {"the rest of a section and the next", 152, 8, 152},
        // Two workers: runs as long as they may be (128 tasks), and the
        // section's end 101 tasks on is nearer than the one 202 tasks on.
        {"a section's page with two workers", 102, 2, 101},
        // Near the end the runs are short; no section ends within reach.
        {"a short run inside a section", 3900, 8, 4},
        {"the list's end is an end", 4040, 8, 1},
        {"nothing is left", 4041, 8, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPageWorkerPool::RunLength(tasks, c.first, c.workers), c.length) << c.what;
}

TEST(PageWorkerPool, WithoutAPlaceWhereTheMenuChangesARunHasTheShrinkingLength)
{
    // One section of 3000 stories: 3000 / 32 = 93 for 8 workers, 128 for 2.
    const std::vector<TPublishPageTask> tasks = Sections({3000});
    EXPECT_EQ(TPageWorkerPool::RunLength(tasks, 2, 8), 93u);
    EXPECT_EQ(TPageWorkerPool::RunLength(tasks, 2, 2), 128u);
    // A short run reaches a near end of the list: 3 tasks left for 8 workers.
    EXPECT_EQ(TPageWorkerPool::RunLength(tasks, 2999, 8), 3u);
    // Languages: the pages of one item in two languages share their menus' place.
    std::vector<TPublishPageTask> twoLanguages;
    for (const TPublishPageTask& task : Sections({3, 3})) {
        twoLanguages.push_back(task);
        twoLanguages.push_back(task);
        twoLanguages.back().Lang = "DE";
    }
    // 18 tasks: from the first section's page, its two pages and its stories' six.
    EXPECT_EQ(TPageWorkerPool::RunLength(twoLanguages, 2, 1), 8u);
}

}  // namespace
