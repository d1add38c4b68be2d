#include "ExitWatchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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
