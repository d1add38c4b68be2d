#pragma once
// The one QApplication of a Qt test executable, made on first use with the
// preview scheme registered before it (Qt WebEngine refuses schemes later).
#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTest>
#include <QTimer>

#include <memory>

class QWidget;

void EnsureQtApplication();

// Deletes now what a freed widget or page left for deletion in the event
// loop (the web engine's pages go that way), as the program's loop would.
void FinishDeferredDeletions();

// The sentinel of a check that something does not happen: waits until every
// event and zero timer posted before the call has been handled (a timer
// posted now comes after them), then deletes what they left for deletion.
// A window that closes or frees itself from a posted step is gone after it;
// one still there after it stays. Header-only, so the shell tests use it too.
inline bool FinishPostedEvents()
{
    auto reached = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [reached] { *reached = true; });
    const bool done = QTest::qWaitFor([&] { return *reached; }, 60000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return done;
}

// Saves a picture of the widget into the test binary folder (for looking at
// the windows); the file's path.
QString SaveWidgetPicture(QWidget& widget, const QString& name);
