#include "publishing/OldCatalogConvert.h"

#include "catalog/conversion/ConversionProgress.h"
#include "publishing/PublisherRunner.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

// What the work's thread and the run's thread share: the lines not yet
// logged, the cancel, and the hold while the user is asked whether to
// cancel (the work waits at its next question for the answer).
class TOldCatalogConvert::TSharedProgress : public TConversionProgress {
public:
    void Log(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    }
    bool Cancelled() override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.wait(lock, [this] { return !held_ || cancelled_; });
        --waiting_;
        return cancelled_;
    }
    bool Waiting()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_ > 0 && held_ && !cancelled_;
    }
    void Cancel()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            cancelled_ = true;
        }
        changed_.notify_all();
    }
    void Hold(bool held)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            held_ = held;
        }
        changed_.notify_all();
    }
    std::vector<std::string> TakeLines()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> lines;
        lines.swap(lines_);
        return lines;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool cancelled_ = false;
    bool held_ = false;
    int waiting_ = 0;
};

TOldCatalogConvert::TOldCatalogConvert(std::vector<std::string>& params, TAbstractDBConnection& connection,
                                       const TPublisherEnvironment& environment, TWork work)
    : TTolvexConvert(params, connection, environment),
      work_(std::move(work)),
      progress_(std::make_unique<TSharedProgress>())
{
}

TOldCatalogConvert::~TOldCatalogConvert() = default;

void TOldCatalogConvert::Cancel()
{
    TTolvexConvert::Cancel();
    // The work hears of it at once, also while it is held.
    if (cancelled_)
        progress_->Cancel();
}

void TOldCatalogConvert::SetHeld(bool held)
{
    progress_->Hold(held);
}

bool TOldCatalogConvert::WorkWaiting() const
{
    return progress_->Waiting();
}

void TOldCatalogConvert::Execute()
{
    success_ = false;
    TSharedProgress& progress = *progress_;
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
