#pragma once
// The one guard of the window's thread against re-entry. While the thread
// waits for anything with a caller still on the stack (a job's end, a
// modal dialog, a popup menu, a page's load, a run's step), every message,
// queued action or timer of ours that could free or replace what waits
// (an item opened, a catalog closed or reopened, an editor replaced) is
// handed to WhenOver and runs from the event loop once the wait is over.
//
// A wait is:
// - a TWindowWait alive: a wait of ours that turns the event loop itself
//   (TBackgroundJob::Wait, an editor waiting for its view, a runner's step
//   that lets the windows paint);
// - a modal window or a popup up: a dialog's exec(), a message box, a file
//   dialog, a context menu, whoever opened it;
// - any event loop nested in the application's main loop (once that runs
//   through RunMainLoop): a drag, or a dialog between its hiding and the
//   return of its exec().
//
//   if (TWindowWait::Active()) {
//       TWindowWait::WhenOver(window, [this, post] { HandleMessage(post); });
//       return;
//   }
#include <QObject>

#include <functional>

class TWindowWait {
public:
    TWindowWait();
    ~TWindowWait();
    TWindowWait(const TWindowWait&) = delete;
    TWindowWait& operator=(const TWindowWait&) = delete;

    // Whether the window's thread waits now.
    static bool Active();
    // Runs Work from the event loop once no wait is left (at the next turn
    // of the loop when none runs), in the order given; not at all when
    // Context has gone by then.
    static void WhenOver(QObject* context, std::function<void()> work);

    // Runs the application's event loop (QApplication::exec); an event loop
    // nested in it counts as a wait.
    static int RunMainLoop();
};
