#pragma once
// The stall monitor of the window's thread: a short precise timer beats the
// recorder (common/StallRecorder.h) each time the event loop comes back, and
// the application's event dispatch notes the input each stall answered.
// Each stall goes to the log file as it ends; the longest of each kind is
// written there when the monitor goes.
//
// Off by default. TOLVEX_STALL_LOG=FILE turns it on, TOLVEX_STALL_MS sets
// the threshold in milliseconds (100 when unset).
#include "common/StallRecorder.h"

#include <QObject>
#include <QTimer>

#include <fstream>
#include <memory>
#include <string>

class QEvent;

class TStallMonitor : public QObject {
public:
    TStallMonitor(const std::string& logFile, std::chrono::milliseconds threshold);
    ~TStallMonitor() override;

    // The monitor the environment asks for, or null.
    static std::unique_ptr<TStallMonitor> FromEnvironment();
    // Notes a user's input (a key, a click, a shortcut) as what the thread does.
    static void NoteInput(QObject* receiver, QEvent* event);

    TStallRecorder& Recorder() { return recorder_; }

private:
    static constexpr std::chrono::milliseconds kBeat{10};

    std::ofstream log_;
    TStallRecorder recorder_;
    QTimer timer_;
};
