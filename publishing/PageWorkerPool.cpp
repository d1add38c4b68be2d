#include "publishing/PageWorkerPool.h"

#include <algorithm>
#include <limits>
#include <set>

std::size_t TPageWorkerPool::RunLength(std::size_t left, std::size_t workers)
{
    return std::clamp<std::size_t>(left / (4 * std::max<std::size_t>(workers, 1)), 1, kMostTasksAtOnce);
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
