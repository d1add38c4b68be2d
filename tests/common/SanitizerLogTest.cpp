// In the sanitizer build (scripts/asan), an undefined-behaviour finding is
// written to the file that UBSAN_OPTIONS' log_path names, as an address
// finding is to ASAN_OPTIONS' one: the script keeps each finding there and
// lists them at the end. Skipped in the other builds.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr char kChildVariable[] = "TOLVEX_UNDEFINED_BEHAVIOUR_CHILD";

// This test program again, running only this test as the child, with the
// undefined-behaviour options given; its exit status.
int RunChild(const std::string& ubsanOptions)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::vector<std::string> environment = {std::string(kChildVariable) + "=1", "UBSAN_OPTIONS=" + ubsanOptions};
    for (char** variable = environ; *variable; ++variable) {
        const std::string line = *variable;
        if (line.rfind("UBSAN_OPTIONS=", 0) != 0 && line.rfind("GTEST_", 0) != 0)
            environment.push_back(line);
    }
    std::vector<char*> envp;
    for (std::string& line : environment)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

int AddOne(int value)
{
    volatile int one = 1;
    return value + one;
}
#endif

TEST(SanitizerLog, AnUndefinedBehaviourFindingGoesToTheLogPath)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only in the sanitizer build";
#else
    if (std::getenv(kChildVariable)) {
        volatile int largest = INT_MAX;
        std::printf("%d\n", AddOne(largest));  // the finding ends the child
        return;
    }
    TTempFolder folder;
    const int status = RunChild("halt_on_error=1:log_path=" + folder.File("ubsan"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the child did not end on its finding: " << status;
    std::string report;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().rfind("ubsan.", 0) == 0) {
            std::ostringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            report += text.str();
        }
    EXPECT_NE(report.find("runtime error: signed integer overflow"), std::string::npos)
        << "no report in the log path's files: \"" << report << "\"";
#endif
}

}  // namespace
