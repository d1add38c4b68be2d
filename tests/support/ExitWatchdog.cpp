#include "ExitWatchdog.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// Everything that runs once a test is taken as hung, or once the process is
// to end, takes no lock that another thread may hold: no allocation, no
// standard streams, only system calls on fixed buffers.
namespace {

constexpr std::chrono::seconds kGrace{60};

// A line built in a fixed buffer and written straight to a descriptor.
class TRawText {
public:
    TRawText& Add(const char* text)
    {
        while (*text && length_ < sizeof(buffer_))
            buffer_[length_++] = *text++;
        return *this;
    }
    TRawText& Add(long long number)
    {
        char digits[24];
        std::size_t count = 0;
        const bool negative = number < 0;
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(number)
                                           : static_cast<unsigned long long>(number);
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (negative)
            Add("-");
        while (count > 0 && length_ < sizeof(buffer_))
            buffer_[length_++] = digits[--count];
        return *this;
    }
    void WriteTo(int fd) const
    {
        for (std::size_t written = 0; written < length_;) {
            const ssize_t n = ::write(fd, buffer_ + written, length_ - written);
            if (n <= 0)
                return;
            written += static_cast<std::size_t>(n);
        }
    }

private:
    char buffer_[1024];
    std::size_t length_ = 0;
};

// The parent process id in /proc/<pid>/stat ("pid (command) state ppid ...",
// the command may hold spaces and parentheses), or -1.
pid_t ParentOf(const char* pid)
{
    char path[64] = "/proc/";
    std::size_t length = std::strlen(path);
    for (const char* c = pid; *c && length < 40; ++c)
        path[length++] = *c;
    std::memcpy(path + length, "/stat", sizeof("/stat"));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char line[512];
    const ssize_t size = ::read(fd, line, sizeof(line) - 1);
    ::close(fd);
    if (size <= 0)
        return -1;
    line[size] = '\0';
    const char* close = std::strrchr(line, ')');
    if (!close || close[1] != ' ' || close[2] == '\0' || close[3] != ' ')
        return -1;
    pid_t parent = 0;
    for (const char* c = close + 4; *c >= '0' && *c <= '9'; ++c)
        parent = parent * 10 + (*c - '0');
    return parent;
}

// Ends every process this one started, and theirs. The browser's helper
// processes hold the test's output open: one left behind after the test
// process is gone keeps ctest waiting for the whole time limit. Reads /proc
// with system calls alone.
void EndChildProcesses(pid_t parent)
{
    const int dir = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    alignas(8) char entries[4096];
    for (;;) {
        const long size = ::syscall(SYS_getdents64, dir, entries, sizeof(entries));
        if (size <= 0)
            break;
        for (long offset = 0; offset < size;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(entries + offset);
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (*name < '0' || *name > '9' || ParentOf(name) != parent)
                continue;
            pid_t child = 0;
            for (const char* c = name; *c >= '0' && *c <= '9'; ++c)
                child = child * 10 + (*c - '0');
            ::kill(child, SIGSTOP);  // no new children while its own are ended
            EndChildProcesses(child);
            ::kill(child, SIGKILL);
        }
    }
    ::close(dir);
}

// The output buffers of the standard streams go out only when nobody holds
// their lock: the hung thread may hold it for ever.
void FlushIfFree(FILE* stream)
{
    if (::ftrylockfile(stream) != 0)
        return;
    ::fflush_unlocked(stream);
    ::funlockfile(stream);
}

class TExitWatchdog : public ::testing::Environment {
public:
    void TearDown() override
    {
        const int code = ::testing::UnitTest::GetInstance()->Passed() ? 0 : 1;
        std::thread([code] {
            std::this_thread::sleep_for(kGrace);
            TRawText text;
            text.Add("The process did not end within ").Add(static_cast<long long>(kGrace.count()))
                .Add(" s of its last test; ended by the watchdog.\n");
            text.WriteTo(STDERR_FILENO);
            FlushIfFree(stdout);
            FlushIfFree(stderr);
            EndChildProcesses(::getpid());
            ::_exit(code);
        }).detach();
    }
};

}  // namespace

void ArmExitWatchdogAfterTests()
{
    static const bool armed = (::testing::AddGlobalTestEnvironment(new TExitWatchdog),
                               std::atexit([] { EndChildProcesses(::getpid()); }), true);
    (void)armed;
}

namespace {

// Below ctest's limit (600 s) and far above any test's own ceilings.
constexpr long long kTestTimeLimitSeconds = 420;
// How long the report waits for the hung thread to write its stack: the
// thread must be scheduled to run its signal handler, which a busy machine
// may delay, and it may never come (the signal blocked).
constexpr long long kStackWaitSeconds = 30;

using TClock = std::chrono::steady_clock;

// What runs now: a test, a suite's set-up or tear-down, the program's own
// set-up; its name and since when. 0 while nothing is watched (before the
// first test program event and after the last).
std::atomic<long long> phaseStartedAt{0};  // TClock ticks
std::array<char, 512> phaseName{};
std::atomic<bool> stackWritten{false};
pthread_t testThread;
long long testTimeLimitSeconds = kTestTimeLimitSeconds;

int StackSignal()
{
    return SIGRTMIN + 5;
}

// Runs on the hung thread, which may hold any lock (the error output's, the
// allocator's): only async-signal-safe calls, the frames kept on this
// handler's stack, the names written straight to the descriptor.
void WriteStack(int)
{
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    stackWritten = true;
}

// The name is written before the time: the watcher reads the time first, and a
// phase it sees started has its name in place.
void PhaseStarted(const char* format, const char* first, const char* second = "")
{
    phaseStartedAt = 0;
    std::snprintf(phaseName.data(), phaseName.size(), format, first, second);
    phaseStartedAt = TClock::now().time_since_epoch().count();
}

void TestStarted(const ::testing::TestInfo& info)
{
    PhaseStarted("%s.%s", info.test_suite_name(), info.name());
}

// Every stretch of the run is watched, not only test bodies: a suite's
// SetUpTestSuite runs between its start and its first test, its
// TearDownTestSuite between its last test's end and its own end.
class THangReport : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override { PhaseStarted("%s", "The test program's start"); }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest&) override
    {
        PhaseStarted("%s", "The test program's set-up (its environments)");
    }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override
    {
        PhaseStarted("The set-up of %s (SetUpTestSuite)", suite.name());
    }
    void OnTestStart(const ::testing::TestInfo& info) override { TestStarted(info); }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        PhaseStarted("The tear-down of %s after %s (TearDownTestSuite)", info.test_suite_name(), info.name());
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override
    {
        PhaseStarted("The test program after %s", suite.name());
    }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest&) override
    {
        PhaseStarted("%s", "The test program's tear-down (its environments)");
    }
    // After the last event the process ends; a process that does not is the
    // exit watchdog's (ArmExitWatchdogAfterTests).
    void OnTestProgramEnd(const ::testing::UnitTest&) override { phaseStartedAt = 0; }
};

void ReportHang()
{
    TRawText text;
    text.Add("\n").Add(phaseName.data()).Add(" has run for ").Add(testTimeLimitSeconds)
        .Add(" s without ending: taken as hung. The stack of the thread that runs it:\n");
    text.WriteTo(STDERR_FILENO);
    ::pthread_kill(testThread, StackSignal());
    const auto ceiling = TClock::now() + std::chrono::seconds(kStackWaitSeconds);
    while (!stackWritten && TClock::now() < ceiling)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!stackWritten) {
        TRawText late;
        late.Add("(the thread wrote no stack within ").Add(kStackWaitSeconds).Add(" s)\n");
        late.WriteTo(STDERR_FILENO);
    }
    FlushIfFree(stdout);
    FlushIfFree(stderr);
    EndChildProcesses(::getpid());
    ::_exit(1);
}

void WatchForHangs()
{
    for (;;) {
        // A look at the running test's age each second: the limit is minutes.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long long started = phaseStartedAt;
        if (started != 0 &&
            TClock::now() - TClock::time_point(TClock::duration(started)) >= std::chrono::seconds(testTimeLimitSeconds))
            ReportHang();
    }
}

// TOLVEX_TEST_HANG_SECONDS shortens the limit, to see a report without waiting minutes.
long long TestTimeLimitSeconds()
{
    const char* value = std::getenv("TOLVEX_TEST_HANG_SECONDS");
    if (!value || !*value)
        return kTestTimeLimitSeconds;
    char* end = nullptr;
    const long long seconds = std::strtoll(value, &end, 10);
    return (*end == '\0' && seconds > 0) ? seconds : kTestTimeLimitSeconds;
}

}  // namespace

void ArmHangReport()
{
    static const bool armed = [] {
        testThread = ::pthread_self();
        testTimeLimitSeconds = TestTimeLimitSeconds();
        // The first backtrace loads what it needs; in the signal handler it must not.
        void* frame = nullptr;
        ::backtrace(&frame, 1);
        struct sigaction action {};
        action.sa_handler = WriteStack;
        action.sa_flags = SA_RESTART;
        ::sigemptyset(&action.sa_mask);
        ::sigaction(StackSignal(), &action, nullptr);
        ::testing::UnitTest::GetInstance()->listeners().Append(new THangReport);
        // Armed from within a test: that one is watched too.
        if (const ::testing::TestInfo* running = ::testing::UnitTest::GetInstance()->current_test_info())
            TestStarted(*running);
        std::thread(WatchForHangs).detach();
        return true;
    }();
    (void)armed;
}
