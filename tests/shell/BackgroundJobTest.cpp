// A job run off the window's thread: its end told on the window's thread
// while the window's events go on, its exception raised again there, a wait
// given up at once (by StopWaiting or a time) while the job goes on, a job
// that outlives its object ending unobserved, and a job started at once
// however busy the program's common pool is.
#include "QtApplication.h"

#include "common/Exceptions.h"
#include "gui/BackgroundJob.h"

#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A job that runs until Released (or a time far above any test's need,
// should a test fail).
struct THeldJob {
    std::shared_ptr<std::atomic<bool>> Released = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> Ended = std::make_shared<std::atomic<bool>>(false);

    std::function<void()> Job(int seconds = 60) const
    {
        return [released = Released, ended = Ended, seconds] {
            for (int i = 0; i < seconds * 200 && !*released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            *ended = true;
        };
    }
};

TEST(BackgroundJob, RunsOffTheWindowThreadWhileItsEventsGoOnAndTellsItsEnd)
{
    TBackgroundJob job;
    int finished = 0;
    QObject::connect(&job, &TBackgroundJob::Finished, [&] { ++finished; });
    auto ranOn = std::make_shared<std::thread::id>();
    THeldJob held;
    job.Start([ranOn, inner = held.Job()] {
        *ranOn = std::this_thread::get_id();
        inner();
    });
    EXPECT_THROW(job.Start([] {}), EDeveloperTolvexException) << "one job for each object";
    // The window's timers run during the wait; one of them lets the job end.
    int beats = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        if (++beats == 5)
            *held.Released = true;
    });
    beat.start(10);

    EXPECT_TRUE(job.Wait());
    EXPECT_TRUE(job.IsFinished());
    EXPECT_GE(beats, 5);
    EXPECT_NE(*ranOn, std::this_thread::get_id());
    EXPECT_EQ(finished, 1);
    EXPECT_NO_THROW(job.RethrowFailure());
    EXPECT_TRUE(job.Wait()) << "an ended job's wait returns at once";
}

TEST(BackgroundJob, TheJobsExceptionIsRaisedAgainOnTheWindowThread)
{
    TBackgroundJob job;
    job.Start([] { throw ECriticalTolvexException("the picture cannot be read"); });
    ASSERT_TRUE(job.Wait());
    try {
        job.RethrowFailure();
        ADD_FAILURE() << "nothing raised";
    } catch (const ECriticalTolvexException& failure) {
        EXPECT_STREQ(failure.what(), "the picture cannot be read");
    }
}

TEST(BackgroundJob, AWaitGivenUpEndsAtOnceAndTheJobEndsUnobservedAfterItsObjectWent)
{
    THeldJob held;
    {
        TBackgroundJob job;
        job.Start(held.Job());
        EXPECT_FALSE(job.Wait(QEventLoop::AllEvents, 50)) << "the time is up";
        QTimer::singleShot(0, &job, [&job] { job.StopWaiting(); });
        EXPECT_FALSE(job.Wait(QEventLoop::ExcludeUserInputEvents));
        EXPECT_FALSE(*held.Ended) << "the waits ended while the job was held";
        EXPECT_FALSE(job.IsFinished());
    }
    // The object is gone: the job ends, and nothing is told to it.
    *held.Released = true;
    for (int i = 0; i < 12000 && !*held.Ended; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(*held.Ended);
    QCoreApplication::processEvents();
}

TEST(BackgroundJob, StartsAtOnceWhileEveryThreadOfTheCommonPoolIsBusy)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    std::vector<THeldJob> busy(static_cast<std::size_t>(pool->maxThreadCount()));
    for (const THeldJob& held : busy)
        pool->start(held.Job());
    TBackgroundJob job;
    job.Start([] {});
    EXPECT_TRUE(job.Wait());
    for (const THeldJob& held : busy) {
        EXPECT_FALSE(*held.Ended) << "the job waited for the pool's other work";
        *held.Released = true;
    }
    pool->waitForDone();
}

}  // namespace

// The application quitting ends every event loop, the wait's too; the
// caller may have lent the job what is on its stack, so the wait still
// returns only once the job has ended. (In a child process: quitting the
// application there leaves the other tests alone.)
TEST(BackgroundJobDeathTest, AWaitEndedByTheApplicationQuittingReturnsOnlyOnceTheJobHasEnded)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            THeldJob held;
            TBackgroundJob job;
            job.Start(held.Job(1));
            bool endedAtReturn = false;
            QTimer::singleShot(0, [&] {
                QTimer::singleShot(20, [] { QCoreApplication::exit(0); });
                job.Wait();
                endedAtReturn = *held.Ended;
            });
            QCoreApplication::exec();
            std::_Exit(endedAtReturn ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
