#pragma once
// Records the stalls of the window's thread: each time its event loop comes
// back later than a threshold after the previous beat, one stall, named by
// what the thread said it was doing since that beat (the action it ran, the
// editor it opened, the step of a long operation, the input it answered).
//
// The loop beats through a short timer of the Qt side (shell/StallMonitor);
// code anywhere says what it does through stall_activity::Note, which does
// nothing unless a recorder is installed and the caller is the recorder's
// thread. Off by default: the program installs one when TOLVEX_STALL_LOG
// names a file.
#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class TStallRecorder {
public:
    using TClock = std::chrono::steady_clock;

    struct TStall {
        double Milliseconds = 0;
        // The first thing noted since the beat before the stall, as "kind: what".
        std::string Kind;
        // Everything noted since that beat, in order, without repeats.
        std::string Doing;
    };

    // Log may be null; each stall is written to it as one line when it ends.
    TStallRecorder(std::chrono::milliseconds threshold, std::ostream* log);

    // Called on the recorder's thread only.
    void Note(std::string_view kind, std::string_view what);
    // The loop came back; the gap since the previous beat, less the beat's
    // own interval, is a stall when it passes the threshold.
    void Beat(TClock::time_point now, std::chrono::milliseconds interval);

    std::chrono::milliseconds Threshold() const { return threshold_; }
    const std::vector<TStall>& Stalls() const { return stalls_; }
    // The longest stall of each kind, longest first.
    std::vector<TStall> LongestPerKind() const;
    // One line per kind, as LongestPerKind orders them.
    std::string Summary() const;

private:
    static constexpr std::size_t kMaxNotes = 12;

    std::chrono::milliseconds threshold_;
    std::ostream* log_;
    bool started_ = false;
    TClock::time_point lastBeat_{};
    std::vector<std::string> notes_;
    std::size_t droppedNotes_ = 0;
    std::vector<TStall> stalls_;
};

namespace stall_activity {

// Installs the recorder that notes reach, for the calling thread; null removes it.
void Install(TStallRecorder* recorder);
// Whether a recorder is installed: callers that must build the text of a
// note ask first.
bool Active();
// Says what the recorder's thread is doing; a no-op elsewhere or without a recorder.
void Note(std::string_view kind, std::string_view what);

}  // namespace stall_activity
