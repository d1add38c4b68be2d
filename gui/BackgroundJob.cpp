#include "gui/BackgroundJob.h"

#include "common/Exceptions.h"
#include "gui/WindowWait.h"

#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

// What the pool thread and the object share. The pool thread keeps it after
// the object went; the object's pointer in it is cleared first, under the
// lock, so that the end is never told to an object that is gone.
struct TBackgroundJob::TShared {
    std::mutex Mutex;
    TBackgroundJob* Owner = nullptr;
    std::atomic<bool> Started{false};
    std::atomic<bool> Finished{false};
    std::condition_variable Ended;
    std::exception_ptr Failure;
};

namespace {

// The jobs' own threads: work queued on the program's common pool (pictures
// freed, a run of the publishing) never delays a job the window waits for.
// There are few such jobs at a time (one waited for, and works whose wait
// was given up and that end on their own).
class TJobPool : public QThreadPool {
public:
    TJobPool() { setMaxThreadCount(32); }
};

QThreadPool& JobPool()
{
    static TJobPool pool;
    return pool;
}

}  // namespace

TBackgroundJob::TBackgroundJob(QObject* parent) : QObject(parent), shared_(std::make_shared<TShared>())
{
    shared_->Owner = this;
}

TBackgroundJob::~TBackgroundJob()
{
    std::lock_guard lock(shared_->Mutex);
    shared_->Owner = nullptr;
}

void TBackgroundJob::Start(std::function<void()> job)
{
    if (shared_->Started.exchange(true))
        throw EDeveloperTolvexException("A background job is started once");
    JobPool().start([shared = shared_, job = std::move(job)] {
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(shared->Mutex);
        shared->Failure = failure;
        shared->Finished = true;
        shared->Ended.notify_all();
        // Queued: told by the event loop of the object's thread. An event
        // posted to an object that goes before it is delivered is dropped.
        if (TBackgroundJob* owner = shared->Owner)
            QMetaObject::invokeMethod(owner, &TBackgroundJob::JobEnded, Qt::QueuedConnection);
    });
}

bool TBackgroundJob::IsStarted() const { return shared_->Started; }

bool TBackgroundJob::IsFinished() const { return shared_->Finished; }

std::function<bool()> TBackgroundJob::EndedProbe() const
{
    return [shared = shared_] { return shared->Finished.load(); };
}

void TBackgroundJob::RethrowFailure() const
{
    std::exception_ptr failure;
    {
        std::lock_guard lock(shared_->Mutex);
        failure = shared_->Failure;
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TBackgroundJob::JobEnded()
{
    for (QEventLoop* wait : waits_)
        wait->quit();
    emit Finished();
}

bool TBackgroundJob::Wait(QEventLoop::ProcessEventsFlags flags, int timeoutMs)
{
    if (IsFinished() || !IsStarted())
        return IsFinished();
    QEventLoop loop;
    QTimer timeout;
    bool timedOut = false;
    if (timeoutMs >= 0) {
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, [&loop, &timedOut] {
            timedOut = true;
            loop.quit();
        });
        timeout.start(timeoutMs);
    }
    const int stopsBefore = stops_;
    // The caller is on the stack: what the loop runs meanwhile must not
    // free it, so the main window's messages wait for the end.
    const TWindowWait waiting;
    waits_.push_back(&loop);
    // The end told before this loop ran is not lost: it is an event still to
    // be delivered, or the job's state read above.
    loop.exec(flags);
    std::erase(waits_, &loop);
    if (!IsFinished() && !timedOut && stops_ == stopsBefore) {
        // The loop was ended from outside: the application quits, and every
        // event loop it starts from now on returns at once. The caller may
        // have lent the job what lives on its stack, so the end is awaited
        // here, without the windows.
        std::unique_lock lock(shared_->Mutex);
        shared_->Ended.wait(lock, [this] { return shared_->Finished.load(); });
    }
    return IsFinished();
}

void TBackgroundJob::StopWaiting()
{
    ++stops_;
    for (QEventLoop* wait : waits_)
        wait->quit();
}
