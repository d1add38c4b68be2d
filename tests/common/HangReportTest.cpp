// The report of a hung test program: a child test program made to hang in a
// suite's set-up, in a test and in a suite's tear-down, with the limit
// shortened, must end failed within a minute or two and name where it hung,
// with the stack of the thread that hung.
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct TChildRun {
    std::string output;  // standard output and error, as written
    bool ended = false;  // by itself, before the ceiling
    int status = 0;
};

// Runs the hanging test program with TOLVEX_HANG_IN=<where> and a hang limit of
// two seconds; the child is killed at a ceiling far above what the report needs.
TChildRun RunHangingProgram(const std::string& where)
{
    const std::string program = TestBinaryDir() + "/tolvex-hanging-tests";
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        ADD_FAILURE() << "no pipe";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    std::vector<std::string> environment = {"TOLVEX_HANG_IN=" + where, "TOLVEX_TEST_HANG_SECONDS=2"};
    for (char** variable = environ; *variable; ++variable) {
        const std::string line = *variable;
        if (line.rfind("TOLVEX_HANG_IN=", 0) != 0 && line.rfind("TOLVEX_TEST_HANG_SECONDS=", 0) != 0 &&
            line.rfind("GTEST_", 0) != 0)
            environment.push_back(line);
    }
    std::vector<char*> envp;
    for (std::string& line : environment)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    TChildRun run;
    if (spawned != 0) {
        ::close(pipe[0]);
        ADD_FAILURE() << "could not start " << program;
        return run;
    }
    // The output is read until the child and everything it started are gone
    // (the write end closes), or until the ceiling.
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(ceiling - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd readable{pipe[0], POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 1000))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t size = ::read(pipe[0], buffer, sizeof(buffer));
        if (size <= 0) {
            run.ended = true;
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(size));
    }
    ::close(pipe[0]);
    if (!run.ended)
        ::kill(child, SIGKILL);
    ::waitpid(child, &run.status, 0);
    return run;
}

TEST(HangReport, AHangInASuitesSetUpATestOrATearDownIsReportedWithItsStackAndFails)
{
    struct TCase {
        const char* where;
        const char* named;  // how the report names what hung
    };
    const TCase cases[] = {
        {"set-up", "The set-up of HangingSuite (SetUpTestSuite) has run for 2 s without ending"},
        {"body", "HangingSuite.RunsItsBody has run for 2 s without ending"},
        {"tear-down", "The tear-down of HangingSuite after RunsItsBody (TearDownTestSuite) has run for 2 s"},
    };
    for (const TCase& hang : cases) {
        SCOPED_TRACE(hang.where);
        const TChildRun run = RunHangingProgram(hang.where);
        ASSERT_TRUE(run.ended) << "the hang was not reported: the program still ran after three minutes\n"
                               << run.output;
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) != 0) << "a hung program must end failed";
        EXPECT_NE(run.output.find(hang.named), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("HangForeverInHangingTests"), std::string::npos)
            << "the stack of the hung thread is printed\n"
            << run.output;
    }
}

TEST(HangReport, AProgramThatDoesNotHangEndsPassedWithoutAReport)
{
    const TChildRun run = RunHangingProgram("");
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_EQ(run.output.find("taken as hung"), std::string::npos) << run.output;
}

}  // namespace
