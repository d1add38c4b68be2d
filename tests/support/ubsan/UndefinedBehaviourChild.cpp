// A program with one undefined-behaviour finding (a signed overflow), built
// with the address and undefined-behaviour sanitizers in every build, run by
// the test that such findings reach UBSAN_OPTIONS' log_path
// (common/SanitizerLogTest.cpp).
#include <climits>
#include <cstdio>

int main()
{
    volatile int largest = INT_MAX;
    volatile int one = 1;
    std::printf("%d\n", largest + one);
    return 0;
}
