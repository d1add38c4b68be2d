#pragma once
// A job too long for the window's thread (a large picture decoded, the
// unused pictures of a library found and deleted, thousands of rows put
// back) runs on a thread of a pool kept for such jobs, so that it starts at
// once however busy the program's common pool is. The window's thread hears of its end through
// Finished, a signal delivered by its own event loop, or waits for it in an
// event loop of its own (Wait) that keeps every window painting; a wait
// ends when the job has ended, when StopWaiting is called (a window's
// Cancel) or after a time. A wait is a TWindowWait: the main window's
// messages, queued actions and timers that could free the caller wait for
// its end. Prefer Finished (a continuation) where the caller need not stay
// on the stack.
//
// The object may go before the job has ended (a wait given up): the job
// then ends unobserved and its exception is dropped. So a job holds what it
// reads and writes by value or by shared pointer, never by reference to
// objects of the window's thread that may be gone by then, unless its
// caller waits for its end whatever happens.
//
//   TBackgroundJob job;
//   auto rows = std::make_shared<TRows>();
//   job.Start([rows, file] { *rows = ReadRows(file); });
//   job.Wait();                 // the windows paint meanwhile
//   job.RethrowFailure();       // what the job raised, raised here
#include <QEventLoop>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class TBackgroundJob : public QObject {
    Q_OBJECT
public:
    explicit TBackgroundJob(QObject* parent = nullptr);
    ~TBackgroundJob() override;

    // Starts Job on a pool thread; once for each object.
    void Start(std::function<void()> job);
    bool IsStarted() const;
    bool IsFinished() const;
    // Tells whether the job has ended, and may be asked after the object
    // went (the job of a receiver that was deleted ends unobserved).
    std::function<bool()> EndedProbe() const;
    // Raises again the exception that ended the job; nothing when it ended
    // without one or has not ended.
    void RethrowFailure() const;

    // Works through the window's events with Flags until the job has ended
    // (true), StopWaiting was called or TimeoutMs passed (false; a negative
    // time waits without end). When the application quits meanwhile (its
    // event loops end), the wait goes on without the windows until the job
    // has ended.
    bool Wait(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, int timeoutMs = -1);
    // Ends every wait now; the job goes on.
    void StopWaiting();

signals:
    // The job has ended, with or without an exception; told on the thread
    // the object lives on.
    void Finished();

private:
    struct TShared;
    void JobEnded();

    std::shared_ptr<TShared> shared_;
    std::vector<QEventLoop*> waits_;
    int stops_ = 0;  // StopWaiting calls, so that a wait knows why it ended
};
