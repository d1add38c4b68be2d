#include "ExitWatchdog.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <atomic>

#include <execinfo.h>
#include <pthread.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr std::chrono::seconds kGrace{60};

// The processes whose parent is Parent, read from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (command) state ppid ...": the command may hold spaces and parentheses.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}

// Ends every process this one started, and theirs. The browser's helper
// processes hold the test's output open: one left behind after the test
// process is gone keeps ctest waiting for the whole time limit.
void EndChildProcesses(pid_t parent)
{
    for (const pid_t child : ChildrenOf(parent)) {
        ::kill(child, SIGSTOP);  // no new children while its own are ended
        EndChildProcesses(child);
        ::kill(child, SIGKILL);
    }
}

class TExitWatchdog : public ::testing::Environment {
public:
    void TearDown() override
    {
        const int code = ::testing::UnitTest::GetInstance()->Passed() ? 0 : 1;
        std::thread([code] {
            std::this_thread::sleep_for(kGrace);
            std::fprintf(stderr, "The process did not end within %lld s of its last test; ended by the watchdog.\n",
                         static_cast<long long>(kGrace.count()));
            std::fflush(nullptr);
            EndChildProcesses(::getpid());
            std::_Exit(code);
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
constexpr std::chrono::seconds kTestTimeLimit{420};

using TClock = std::chrono::steady_clock;

std::atomic<long long> testStartedAt{0};  // TClock ticks; 0 while no test runs
std::array<char, 512> testName{};
std::atomic<bool> stackWritten{false};
pthread_t testThread;

int StackSignal()
{
    return SIGRTMIN + 5;
}

void WriteStack(int)
{
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    stackWritten = true;
}

void TestStarted(const ::testing::TestInfo& info)
{
    std::snprintf(testName.data(), testName.size(), "%s.%s", info.test_suite_name(), info.name());
    testStartedAt = TClock::now().time_since_epoch().count();
}

class THangReport : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override { TestStarted(info); }
    void OnTestEnd(const ::testing::TestInfo&) override { testStartedAt = 0; }
};

void WatchForHangs()
{
    for (;;) {
        // A look at the running test's age each second: the limit is minutes.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long long started = testStartedAt;
        if (started == 0 || TClock::now() - TClock::time_point(TClock::duration(started)) < kTestTimeLimit)
            continue;
        std::fprintf(stderr,
                     "\n%s has run for %lld s without ending: taken as hung. The stack of the thread that runs it:\n",
                     testName.data(), static_cast<long long>(kTestTimeLimit.count()));
        std::fflush(stderr);
        ::pthread_kill(testThread, StackSignal());
        // The handler runs once the hung thread is scheduled; a busy machine may take long.
        for (const auto ceiling = TClock::now() + std::chrono::seconds(60); !stackWritten && TClock::now() < ceiling;)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::fflush(nullptr);
        EndChildProcesses(::getpid());
        std::_Exit(1);
    }
}

}  // namespace

void ArmHangReport()
{
    static const bool armed = [] {
        testThread = ::pthread_self();
        // The first backtrace loads what it needs; in the signal handler it must not.
        void* frame = nullptr;
        ::backtrace(&frame, 1);
        struct sigaction action {};
        action.sa_handler = WriteStack;
        ::sigemptyset(&action.sa_mask);
        ::sigaction(StackSignal(), &action, nullptr);
        ::testing::UnitTest::GetInstance()->listeners().Append(new THangReport);
        // Armed from within a test (its fixture starts the application): that one is watched too.
        if (const ::testing::TestInfo* running = ::testing::UnitTest::GetInstance()->current_test_info())
            TestStarted(*running);
        std::thread(WatchForHangs).detach();
        return true;
    }();
    (void)armed;
}
