// The recorder of the window thread's stalls: what counts as a stall, how a
// stall is named, and which notes reach it.
#include "common/StallRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using TClock = TStallRecorder::TClock;

TEST(StallRecorder, AGapPastTheThresholdIsOneStallNamedByWhatWasNotedSinceTheBeatBefore)
{
    std::ostringstream log;
    TStallRecorder recorder(100ms, &log);
    const TClock::time_point start = TClock::now();
    recorder.Beat(start, 10ms);
    recorder.Note("action", "Ignored");
    recorder.Beat(start + 60ms, 10ms);  // 50 ms late: not a stall; its notes go
    recorder.Note("action", "MainPageEditor");
    recorder.Note("editor", "item type 104");
    recorder.Note("action", "MainPageEditor");
    // The 360 ms gap minus the 10 ms given with the beat is 350 ms, past the 100 ms threshold. The
    // stall's text joins the notes since the last beat with " > ", and the repeated action appears
    // once.
    recorder.Beat(start + 60ms + 360ms, 10ms);
    recorder.Beat(start + 60ms + 360ms + 115ms, 10ms);  // 105 ms, nothing noted

    ASSERT_EQ(recorder.Stalls().size(), 2u);
    EXPECT_DOUBLE_EQ(recorder.Stalls()[0].Milliseconds, 350);
    EXPECT_EQ(recorder.Stalls()[0].Kind, "action: MainPageEditor");
    EXPECT_EQ(recorder.Stalls()[0].Doing, "action: MainPageEditor > editor: item type 104");
    EXPECT_EQ(recorder.Stalls()[1].Kind, "unnamed");
    // Each stall is also written to the log stream given at construction, one line per stall with
    // its milliseconds and its text.
    EXPECT_EQ(log.str(), "stall 350 ms: action: MainPageEditor > editor: item type 104\n"
                         "stall 105 ms: unnamed\n");
}

TEST(StallRecorder, TheSummaryGivesTheLongestStallOfEachKindLongestFirst)
{
    TStallRecorder recorder(100ms, nullptr);
    TClock::time_point now = TClock::now();
    recorder.Beat(now, 0ms);
    // With no slack given, each gap is the stall's whole length and all four pass 100 ms. That
    // gives three of kind Save (150, 400, 200 ms) and one of Search (900 ms).
    for (const auto& [kind, gap] : {std::pair{"Save", 150ms}, {"Search", 900ms}, {"Save", 400ms}, {"Save", 200ms}}) {
        recorder.Note("action", kind);
        now += gap;
        recorder.Beat(now, 0ms);
    }
    const std::vector<TStallRecorder::TStall> longest = recorder.LongestPerKind();
    ASSERT_EQ(longest.size(), 2u);
    EXPECT_EQ(longest[0].Kind, "action: Search");
    EXPECT_EQ(longest[1].Kind, "action: Save");
    EXPECT_DOUBLE_EQ(longest[1].Milliseconds, 400);
    // Each line pads the milliseconds to eight characters, then " ms", two spaces and the kind.
    EXPECT_EQ(recorder.Summary(), "     900 ms  action: Search\n     400 ms  action: Save\n");
}

TEST(StallRecorder, OnlyTheInstallingThreadsNotesReachTheRecorder)
{
    TStallRecorder recorder(100ms, nullptr);
    const TClock::time_point start = TClock::now();
    stall_activity::Note("action", "before any recorder");
    stall_activity::Install(&recorder);
    recorder.Beat(start, 0ms);
    // The worker's note is dropped even while a recorder is installed.
    std::thread([] { stall_activity::Note("step", "a worker's page"); }).join();
    stall_activity::Note("action", "Publishing");
    recorder.Beat(start + 500ms, 0ms);
    stall_activity::Install(nullptr);
    stall_activity::Note("action", "after");
    EXPECT_FALSE(stall_activity::Active());

    // The notes made before installing and after removing the recorder are dropped too, so the one
    // stall holds only Publishing.
    ASSERT_EQ(recorder.Stalls().size(), 1u);
    EXPECT_EQ(recorder.Stalls()[0].Doing, "action: Publishing");
}

}  // namespace
