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
};
