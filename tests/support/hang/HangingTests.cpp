// A test program that hangs where TOLVEX_HANG_IN says, for the test of the
// hang report (tests/common/HangReportTest.cpp): "set-up" in a suite's
// SetUpTestSuite, "body" in a test, "tear-down" in TearDownTestSuite. Linked
// with the main every test program has. Without the variable every test
// passes at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

// Named so that the printed stack can be recognised (outside the unnamed
// namespace, so that the program exports its name); never returns: it
// blocks until a signal, and again after each one the report sends.
[[noreturn]] void HangForeverInHangingTests();
[[noreturn]] __attribute__((noinline)) void HangForeverInHangingTests()
{
    for (;;)
        pause();
}

namespace {

bool HangsIn(const char* phase)
{
    const char* where = std::getenv("TOLVEX_HANG_IN");
    return where && std::strcmp(where, phase) == 0;
}

class HangingSuite : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        if (HangsIn("set-up"))
            HangForeverInHangingTests();
    }
    static void TearDownTestSuite()
    {
        if (HangsIn("tear-down"))
            HangForeverInHangingTests();
    }
};

TEST_F(HangingSuite, RunsItsBody)
{
    if (HangsIn("body"))
        HangForeverInHangingTests();
    SUCCEED();
}

}  // namespace
