/*
 * Tests the web engine sandbox check. Each row of facts runs through a fresh check that holds only
 * the sandbox step, and the check must pass unless all three facts are false. The last status line
 * names the fact that gave the sandbox. A second test sets the two environment variables the facts
 * are read from and restores them afterwards.
 */
#include "shell/EnvironmentCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using TFacts = TEnvironmentCheck::TSandboxFacts;

TEST(EnvironmentSandbox, FailsOnlyWhenNothingCanGiveTheSandbox)
{
    struct TCase {
        TFacts facts;
        bool passes;
        const char* status;
    };
    const TCase cases[] = {
        {{true, false, false}, true, "Web engine sandbox: switched off"},
        {{false, true, false}, true, "Web engine sandbox: user namespaces"},
        {{false, false, true}, true, "Web engine sandbox: setuid helper"},
        {{false, false, false}, false, "Web engine sandbox cannot be started"},
    };
    for (const TCase& c : cases) {
        // A new check per row, so status and problem lines of an earlier row do not carry over.
        TEnvironmentCheck check;
        check.SetSteps({TEnvironmentCheck::SandboxCheck(c.facts)});
        EXPECT_EQ(check.Check(), c.passes) << c.status;
        EXPECT_EQ(check.GetStatusLines().back(), c.status);
        EXPECT_EQ(check.GetProblemLines().empty(), c.passes) << c.status;
    }
    TEnvironmentCheck failing;
    failing.SetSteps({TEnvironmentCheck::SandboxCheck({false, false, false})});
    failing.Check();
    EXPECT_NE(failing.InformationText().find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos)
        << "the message tells how to start anyway";
}

TEST(EnvironmentSandbox, TheSwitchesThatTurnItOffAreRead)
{
    const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const std::string savedFlags = flags ? flags : "";
    const bool hadDisable = std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr;
    unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // --no-sandbox among other Chromium flags counts as switched off.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 1);
    EXPECT_TRUE(TEnvironmentCheck::ReadSandboxFacts().SwitchedOff);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 1);
    EXPECT_FALSE(TEnvironmentCheck::ReadSandboxFacts().SwitchedOff);
    // The disable variable alone switches it off, while the flags lack --no-sandbox.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    EXPECT_TRUE(TEnvironmentCheck::ReadSandboxFacts().SwitchedOff);
    if (!hadDisable)
        unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", savedFlags.c_str(), 1);
}

}  // namespace
