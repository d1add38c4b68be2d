#pragma once
// Waiting helpers of the shell tests that drive runner windows and modal
// dialogs: processing events until a condition holds, answering the next
// modal dialog of a class once it shows, and saving a picture of a widget.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "support/WaitFor.h"

// Runs Act on the next modal dialog of class T once it shows. Answers a
// function that stops the waiting (for a dialog that must not show).
template <typename T>
std::function<void()> WhenShown(std::function<void(T&)> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (!*poll)
            return;  // stopped: a poll already scheduled does nothing
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()); dialog && dialog->isVisible()) {
            act(*dialog);
            *poll = nullptr;  // breaks the cycle
        } else {
            QTimer::singleShot(10, *poll);
        }
    };
    QTimer::singleShot(0, *poll);
    return [poll] { *poll = nullptr; };
}

// Saves a picture of the widget when TOLVEX_SCREENSHOT_DIR names a folder.
inline void Screenshot(QWidget& widget, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
        widget.grab().save(QString("%1/%2.png").arg(dir, name));
}
