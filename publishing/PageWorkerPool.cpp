#include "publishing/PageWorkerPool.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

// Whether After's page shows the menu Before's page shows: After is
// Before's sibling, or its first child (a page lists its children).
bool SharesMenu(const TPublishPageTask& before, const TPublishPageTask& after)
{
    return after.ParentItemId == before.ParentItemId || after.ParentItemId == before.ItemId;
}

// How much farther than the shrinking length a run may go to end with a menu's pages.
constexpr std::size_t kReach = 4;

}  // namespace

std::size_t TPageWorkerPool::RunLength(const std::vector<TPublishPageTask>& tasks, std::size_t first,
                                       std::size_t workers)
{
    const std::size_t size = tasks.size();
    if (first >= size)
        return 0;
    const std::size_t length =
        std::clamp<std::size_t>((size - first) / (4 * std::max<std::size_t>(workers, 1)), 1, kMostTasksAtOnce);
    // The end nearest to First + Length, from half the length on, where
    // the pages on either side share no menu (the list's end is one).
    const std::size_t wanted = first + length;
    const std::size_t highest = std::min({size, first + kReach * length, first + kMostTasksToAMenusEnd});
    std::size_t end = wanted;
    std::size_t distance = std::numeric_limits<std::size_t>::max();
    for (std::size_t at = first + length / 2 + 1; at <= highest; ++at) {
        if (at < size && SharesMenu(tasks[at - 1], tasks[at]))
            continue;
        const std::size_t from = at > wanted ? at - wanted : wanted - at;
        if (from >= distance)
            break;
        end = at;
        distance = from;
    }
    return end - first;
}

long TPageWorkerPool::StopLimit(std::size_t before, std::size_t tasks)
{
    return before < tasks ? static_cast<long>(before) * TPublishPageGenerator::kSequencePerTask
                          : std::numeric_limits<long>::max();
}

std::vector<std::size_t> TPageWorkerPool::TasksOfLastWrites(const std::map<std::string, long>& lastBefore)
{
    std::set<std::size_t> tasks;
    for (const auto& [name, place] : lastBefore)
        tasks.insert(static_cast<std::size_t>(place / TPublishPageGenerator::kSequencePerTask));
    return {tasks.begin(), tasks.end()};
}
