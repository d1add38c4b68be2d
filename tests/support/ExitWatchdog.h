#pragma once
// Qt WebEngine can hang while the process ends, after every test has run
// (its browser processes waiting on a channel that is already gone). Once
// the last test has ended, a watchdog thread ends the process with the
// tests' own result if it is still alive a minute later, so such a hang
// costs a minute instead of the test's whole time limit. A normal exit ends
// long before the watchdog fires. Either way the browser's processes still
// alive are ended with the process: they hold the test's output open, and
// ctest waits for it.
//
// Safe to call more than once; the first call arms it.
void ArmExitWatchdogAfterTests();

// A test still running after seven minutes is taken as hung, well before
// ctest's own limit would end it without a word: the stack of the thread
// that runs the tests is printed, then the process ends as failed. A suite's
// set-up (SetUpTestSuite) and tear-down, and the program's own set-up, are
// watched alike. The report takes no lock the hung thread may hold (it writes
// to the error descriptor itself, allocates nothing, and waits for the stack
// at most half a minute). TOLVEX_TEST_HANG_SECONDS in the environment
// shortens the limit, to see a report without waiting. Every test program
// arms it in its main (support/main/TestMain.cpp), on the thread that runs
// the tests; safe to call more than once.
void ArmHangReport();
