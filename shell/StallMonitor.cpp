/*
 * Sets up the stall monitor and feeds it input labels. The constructor opens the log for
 * appending, installs the recorder with stall_activity and starts a precise 10 ms timer whose
 * every timeout beats the recorder with the current time. The destructor uninstalls the recorder
 * and then appends the per-kind summary. FromEnvironment reads the two environment variables.
 * NoteInput is called from the application's event dispatch and labels the input the thread is
 * busy with.
 */
#include "shell/StallMonitor.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWidget>

#include <cstdlib>

// A log that fails to open hands the recorder a null stream instead of a closed one.
TStallMonitor::TStallMonitor(const std::string& logFile, std::chrono::milliseconds threshold)
    : log_(logFile, std::ios::app), recorder_(threshold, log_.is_open() ? &log_ : nullptr)
{
    stall_activity::Install(&recorder_);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(static_cast<int>(kBeat.count()));
    connect(&timer_, &QTimer::timeout, this, [this] { recorder_.Beat(TStallRecorder::TClock::now(), kBeat); });
    timer_.start();
    // The first beat is given right away, so the recorder has a starting time before the first
    // timeout arrives.
    recorder_.Beat(TStallRecorder::TClock::now(), kBeat);
}

TStallMonitor::~TStallMonitor()
{
    // The recorder is uninstalled before the members are destroyed, so no input is noted into a
    // recorder that is going away.
    stall_activity::Install(nullptr);
    if (log_.is_open())
        log_ << "longest stall of each kind (threshold " << recorder_.Threshold().count() << " ms):\n"
             << recorder_.Summary() << std::flush;
}

std::unique_ptr<TStallMonitor> TStallMonitor::FromEnvironment()
{
    const char* logFile = std::getenv("TOLVEX_STALL_LOG");
    // An unset or empty TOLVEX_STALL_LOG leaves the monitor off.
    if (logFile == nullptr || *logFile == '\0')
        return nullptr;
    long threshold = 100;
    if (const char* text = std::getenv("TOLVEX_STALL_MS")) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        // Only a whole positive decimal is accepted: "250" gives 250 ms, while "250ms", "", "0" or
        // "-5" keep the default of 100.
        if (end != text && *end == '\0' && value > 0)
            threshold = value;
    }
    return std::make_unique<TStallMonitor>(logFile, std::chrono::milliseconds(threshold));
}

void TStallMonitor::NoteInput(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::KeyPress
        && type != QEvent::Shortcut)
        return;
    // Nothing is noted while no recorder is installed, nor for receivers that are not widgets.
    if (!stall_activity::Active() || !receiver->isWidgetType())
        return;
    // A menu's entry is named by its text; any other widget by its class and object name.
    if (auto* menu = qobject_cast<QMenu*>(receiver); menu && menu->activeAction()) {
        // Mnemonic ampersands are removed, so an entry "&Open" is noted as "Open".
        stall_activity::Note("menu", menu->activeAction()->text().remove('&').toStdString());
        return;
    }
    std::string name = receiver->metaObject()->className();
    if (!receiver->objectName().isEmpty())
        name += " " + receiver->objectName().toStdString();
    stall_activity::Note(type == QEvent::KeyPress ? "key" : type == QEvent::Shortcut ? "shortcut" : "click", name);
}
