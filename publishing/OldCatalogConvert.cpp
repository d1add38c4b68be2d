#include "publishing/OldCatalogConvert.h"

#include "catalog/conversion/ConversionProgress.h"
#include "publishing/PublisherRunner.h"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

namespace {

// What the work's thread and the run's thread share: the lines not yet
// logged, and the cancel.
class TSharedProgress : public TConversionProgress {
public:
    void Log(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    }
    bool Cancelled() override { return cancelled_; }
    void Cancel() { cancelled_ = true; }
    std::vector<std::string> TakeLines()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> lines;
        lines.swap(lines_);
        return lines;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace

TOldCatalogConvert::TOldCatalogConvert(std::vector<std::string>& params, TAbstractDBConnection& connection,
                                       const TPublisherEnvironment& environment, TWork work)
    : TTolvexConvert(params, connection, environment), work_(std::move(work))
{
}

void TOldCatalogConvert::Execute()
{
    success_ = false;
    TSharedProgress progress;
    std::future<void> done = std::async(std::launch::async, [this, &progress] { work_(progress); });
    for (;;) {
        // Ready is asked first: every line the work logged before its end is then written.
        const bool ready = done.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready;
        for (const std::string& line : progress.TakeLines())
            WriteLog(line);
        if (cancelled_)
            progress.Cancel();
        if (ready)
            break;
        if (Runner())
            Runner()->ProcessMessages();
        if (cancelled_)
            progress.Cancel();
    }
    done.get();
    success_ = !cancelled_;
}
