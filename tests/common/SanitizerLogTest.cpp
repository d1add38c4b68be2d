// An undefined-behaviour finding is written to the file that UBSAN_OPTIONS'
// log_path names, as an address finding is to ASAN_OPTIONS' one:
// scripts/asan keeps each finding there and lists them at the end. The
// child is built with both sanitizers and the report hook in every build
// (tests/support/ubsan), so this runs on every machine.
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// The child program, with the undefined-behaviour options given (the rest
// of the environment without the sanitizers' options); its exit status.
int RunChild(const std::string& ubsanOptions)
{
    std::vector<std::string> environment = {"UBSAN_OPTIONS=" + ubsanOptions,
                                            "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0"};
    for (char** variable = environ; *variable; ++variable) {
        const std::string line = *variable;
        if (line.rfind("UBSAN_OPTIONS=", 0) != 0 && line.rfind("ASAN_OPTIONS=", 0) != 0 &&
            line.rfind("LD_PRELOAD=", 0) != 0)
            environment.push_back(line);
    }
    std::vector<char*> envp;
    for (std::string& line : environment)
        envp.push_back(line.data());
    envp.push_back(nullptr);
    std::string program = TestBinaryDir() + "/tolvex-ubsan-child";
    std::vector<char*> argv = {program.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(SanitizerLog, AnUndefinedBehaviourFindingGoesToTheLogPath)
{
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
}

}  // namespace
