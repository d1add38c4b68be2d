// The main of every test program: the tests of GoogleTest, watched for a
// test that hangs (support/ExitWatchdog.h).
#include "support/ExitWatchdog.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ArmHangReport();
    return RUN_ALL_TESTS();
}
