#include "gui/WindowWait.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

struct TPendingWork {
    QPointer<QObject> Context;
    std::function<void()> Work;
};

// Waits run on the window's thread only, nested in one another.
int waits = 0;
// The level of the application's main loop; -1 while it does not run
// through RunMainLoop (before the windows show, and in the tests).
int mainLoopLevel = -1;

std::vector<TPendingWork>& Pending()
{
    static std::vector<TPendingWork> pending;
    return pending;
}

void Release();

// A wait that no TWindowWait marks (a modal window, a nested loop) tells no
// one of its end: while work waits for it, the guard looks again at each
// beat. The timer goes with the application.
void WatchForTheEnd()
{
    static QPointer<QTimer> beat;
    if (!beat) {
        beat = new QTimer(QCoreApplication::instance());
        beat->setInterval(20);
        QObject::connect(beat, &QTimer::timeout, [] {
            if (Pending().empty())
                beat->stop();
            else if (!TWindowWait::Active()) {
                beat->stop();
                Release();
            }
        });
    }
    if (!beat->isActive())
        beat->start();
}

// Hands the work to the event loop; when it comes to run, it asks again:
// a wait begun meanwhile (a dialog that opened) defers it once more.
void Post(TPendingWork pending)
{
    if (!pending.Context)
        return;
    QObject* context = pending.Context.data();
    QTimer::singleShot(0, context, [context, work = std::move(pending.Work)]() mutable {
        if (TWindowWait::Active())
            TWindowWait::WhenOver(context, std::move(work));
        else
            work();
    });
}

// Posts the waiting work in the order it came, once no wait is left.
void Release()
{
    if (waits > 0)
        return;  // the last TWindowWait's end releases it
    if (TWindowWait::Active()) {
        WatchForTheEnd();
        return;
    }
    std::vector<TPendingWork> pending = std::move(Pending());
    Pending().clear();
    for (TPendingWork& work : pending)
        Post(std::move(work));
}

}  // namespace

TWindowWait::TWindowWait() { ++waits; }

TWindowWait::~TWindowWait()
{
    --waits;
    if (!Pending().empty())
        Release();
}

bool TWindowWait::Active()
{
    if (waits > 0)
        return true;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    return mainLoopLevel >= 0 && QThread::currentThread()->loopLevel() > mainLoopLevel;
}

void TWindowWait::WhenOver(QObject* context, std::function<void()> work)
{
    Pending().push_back({context, std::move(work)});
    Release();
}

int TWindowWait::RunMainLoop()
{
    const int outer = mainLoopLevel;
    mainLoopLevel = QThread::currentThread()->loopLevel() + 1;
    const int result = QApplication::exec();
    mainLoopLevel = outer;
    return result;
}
