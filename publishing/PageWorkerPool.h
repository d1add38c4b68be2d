#pragma once
// The workers of a parallel local publishing run, as the publisher sees
// them: threads of this process (TPublishWorkers) or worker processes
// (TPageWorkerProcesses). Both hand back each task's result in the order
// the publisher asks for it and leave the work files as a run in order
// would have left them.
#include "generation/TransformerWorkFiles.h"
#include "publishing/PublishPageGenerator.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class TPageWorkerPool {
public:
    virtual ~TPageWorkerPool() = default;
    // Starts the workers on Tasks (which must stay unchanged until Finish).
    virtual void Start(const std::vector<TPublishPageTask>& tasks) = 0;
    // Result := the result of the Index-th task when it is done within Wait
    // (it is then no longer kept); false when it is not done yet.
    virtual bool Take(std::size_t index, TPublishPageResult& result, std::chrono::milliseconds wait) = 0;
    // Stops the workers and hands their kept work files to Kept, their
    // template work files into WorkDir; only what was written for pages
    // before the Before-th task counts. Answers the tasks to generate again
    // so that the template work files end as a run in order leaves them.
    virtual std::vector<std::size_t> Finish(TTransformerWorkFiles& kept, const std::string& workDir,
                                            std::size_t before = static_cast<std::size_t>(-1)) = 0;

    // The length of the next run of Tasks handed to a worker, from the
    // First: shrinking towards the end so that the Workers finish together,
    // and long at first, so that pages sharing a menu mostly go to one
    // worker. A run ends, where one is near, between two pages that share
    // no menu: a worker builds a menu's entries the first time it meets
    // them, so a menu split between two workers is built twice.
    static std::size_t RunLength(const std::vector<TPublishPageTask>& tasks, std::size_t first, std::size_t workers);

protected:
    // The longest run of consecutive tasks a worker is handed at once, but
    // to reach the end of a menu's pages: the pages of a run wait in memory
    // until the publisher takes them in order.
    static constexpr std::size_t kMostTasksAtOnce = 128;
    static constexpr std::size_t kMostTasksToAMenusEnd = 2 * kMostTasksAtOnce;

    // The place in the run from which what the workers kept is forgotten:
    // the first of the Before-th task's pages when the run stopped there
    // (Before below Tasks), none otherwise.
    static long StopLimit(std::size_t before, std::size_t tasks);
    // The tasks whose pages last wrote each template work file before the
    // stop (file name -> the page's place), in order, to generate again.
    static std::vector<std::size_t> TasksOfLastWrites(const std::map<std::string, long>& lastBefore);
};
