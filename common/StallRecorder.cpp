/*
 * Notes from the recorder's thread collect between beats. Each Beat measures the time since the
 * previous beat less the timer's interval, turns the collected notes into one stall when that
 * passes the threshold, and then clears them. stall_activity holds the installed recorder and its
 * thread in atomics, so Note can be called from any thread and is dropped off the recorder's.
 * LongestPerKind and Summary read the result.
 */
#include "common/StallRecorder.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>

TStallRecorder::TStallRecorder(std::chrono::milliseconds threshold, std::ostream* log)
    : threshold_(threshold), log_(log)
{
}

void TStallRecorder::Note(std::string_view kind, std::string_view what)
{
    std::string note(kind);
    note += ": ";
    note += what;
    // Repeats are dropped before the limit is counted, so a note repeated in a loop takes one of
    // the kMaxNotes places.
    if (std::find(notes_.begin(), notes_.end(), note) != notes_.end())
        return;
    if (notes_.size() < kMaxNotes)
        notes_.push_back(std::move(note));
    else
        ++droppedNotes_;
}

void TStallRecorder::Beat(TClock::time_point now, std::chrono::milliseconds interval)
{
    // The first beat only sets the starting time; there is no earlier beat to measure from.
    if (started_) {
        // With a 50 ms interval, beats 300 ms apart give a gap of 250 ms, which is a stall for any
        // threshold below 250 ms.
        const double gap = std::chrono::duration<double, std::milli>(now - lastBeat_).count()
            - static_cast<double>(interval.count());
        if (gap > static_cast<double>(threshold_.count())) {
            TStall stall;
            stall.Milliseconds = gap;
            stall.Kind = notes_.empty() ? "unnamed" : notes_.front();
            for (const std::string& note : notes_)
                stall.Doing += (stall.Doing.empty() ? "" : " > ") + note;
            if (droppedNotes_ > 0)
                stall.Doing += " > (" + std::to_string(droppedNotes_) + " more)";
            // Doing is empty only when nothing was noted, since notes are dropped only once the
            // list is full; it then reads "unnamed".
            if (stall.Doing.empty())
                stall.Doing = stall.Kind;
            if (log_) {
                char milliseconds[32];
                std::snprintf(milliseconds, sizeof milliseconds, "%.0f", stall.Milliseconds);
                *log_ << "stall " << milliseconds << " ms: " << stall.Doing << '\n' << std::flush;
            }
            stalls_.push_back(std::move(stall));
        }
    }
    // Reset on every beat, stall or not, so the notes belong to the interval that ends at the next
    // beat.
    started_ = true;
    lastBeat_ = now;
    notes_.clear();
    droppedNotes_ = 0;
}

std::vector<TStallRecorder::TStall> TStallRecorder::LongestPerKind() const
{
    std::map<std::string, const TStall*> longest;
    for (const TStall& stall : stalls_) {
        // operator[] adds a null entry for a new kind; the pointers into stalls_ are used only
        // before this function returns.
        const TStall*& kept = longest[stall.Kind];
        if (!kept || stall.Milliseconds > kept->Milliseconds)
            kept = &stall;
    }
    std::vector<TStall> result;
    for (const auto& [kind, stall] : longest)
        result.push_back(*stall);
    // The map orders the kinds by name, and the stable sort keeps that order among equal
    // durations.
    std::stable_sort(result.begin(), result.end(),
                     [](const TStall& a, const TStall& b) { return a.Milliseconds > b.Milliseconds; });
    return result;
}

std::string TStallRecorder::Summary() const
{
    std::string summary;
    for (const TStall& stall : LongestPerKind()) {
        char milliseconds[32];
        std::snprintf(milliseconds, sizeof milliseconds, "%8.0f ms  ", stall.Milliseconds);
        summary += milliseconds + stall.Kind + '\n';
    }
    return summary;
}

namespace stall_activity {

namespace {

std::atomic<TStallRecorder*> installed{nullptr};
std::atomic<std::thread::id> recorderThread{};

}  // namespace

void Install(TStallRecorder* recorder)
{
    // The calling thread becomes the only one whose notes reach the recorder.
    recorderThread.store(std::this_thread::get_id());
    installed.store(recorder);
}

bool Active()
{
    return installed.load(std::memory_order_relaxed) != nullptr;
}

void Note(std::string_view kind, std::string_view what)
{
    TStallRecorder* recorder = installed.load(std::memory_order_relaxed);
    if (recorder && recorderThread.load(std::memory_order_relaxed) == std::this_thread::get_id())
        recorder->Note(kind, what);
}

}  // namespace stall_activity
