// The sized operator delete that the web engine's libraries call is the
// executable's own, which frees without the size: a wrong size from the
// browser engine must never reach an allocator that trusts it.
#include "support/TestPaths.h"
#include "tools/SizedDelete.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(SizedDelete, EveryLibraryOfTheProcessBindsTheExecutablesOwn)
{
    EXPECT_TRUE(sized_delete::ProcessUsesOurs());
}

// The program as users run it, with jemalloc: its start-up check passes.
TEST(SizedDelete, TheProgramWithItsAllocatorStarts)
{
    const std::filesystem::path program = std::filesystem::path(TestBinaryDir()).parent_path() / "tolvex";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    FILE* pipe = popen((program.string() + " --version 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("Tolvex "), std::string::npos) << output;
}

}  // namespace
