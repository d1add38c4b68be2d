#pragma once
// Processes the window thread's events until a condition holds. The ceiling
// (two minutes) is far above any need, so a busy or small machine waits as
// long as it must, and a fault still ends the test with a failed check.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <thread>

template <typename TCondition>
bool WaitFor(TCondition condition)
{
    for (QDeadlineTimer ceiling(120000); !condition() && !ceiling.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Leaves the other threads the core while the condition is not met.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}
