// The loop that opens a dialog again until its answer is taken: a dialog
// that refuses its own answer ("reedit") comes back at once on what was
// typed, a refused answer comes back on the answer (or on what Again makes
// of it), and a cancel ends the loop whatever the pass before asked.
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemTypeDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the user does in one pass of the dialog.
struct TPass {
    bool Accept = true;
    std::string Typed;   // written as "Value"
    bool Reedit = false; // the dialog refuses its own answer
};

struct TLoopCase {
    const char* Name;
    std::vector<TPass> Passes;
    std::vector<std::string> Refusals; // what Apply answers, pass by pass ("" takes it)
    bool Applied;
    std::vector<std::string> Seen;     // "Value" as each pass opened with it
    std::vector<std::string> Taken;    // "Value" of each answer Apply saw
};

TEST(DialogLoopTest, OpensTheDialogAgainUntilItsAnswerIsTakenOrItIsCancelled)
{
    const std::vector<TLoopCase> cases = {
        {"taken at once", {{true, "a"}}, {""}, true, {"start"}, {"a"}},
        {"cancelled at once", {{false, "a"}}, {}, false, {"start"}, {}},
        {"the dialog refuses, then the answer is taken",
         {{true, "a", true}, {true, "b"}},
         {""},
         true,
         {"start", "a"},
         {"b"}},
        {"cancelled after the dialog refused: not opened again",
         {{true, "a", true}, {false, "b", true}},
         {},
         false,
         {"start", "a"},
         {}},
        {"Apply refuses, then takes the answer",
         {{true, "a"}, {true, "b"}},
         {"no", ""},
         true,
         {"start", "a"},
         {"a", "b"}},
    };
    for (const TLoopCase& c : cases) {
        std::size_t pass = 0;
        std::vector<std::string> seen, taken;
        std::vector<std::string> reeditSeen;
        const bool applied = RunDialogUntilApplied(
            [&](std::vector<std::string>& params) {
                seen.push_back(ValueOfName(params, "Value"));
                reeditSeen.push_back(ValueOfName(params, "reedit"));
                const TPass& now = c.Passes.at(pass++);
                editor_params::SetValue(params, "Value", now.Typed);
                if (now.Reedit)
                    editor_params::SetValue(params, "reedit", "yes");
                return now.Accept;
            },
            {"Value=start"},
            [&](const std::vector<std::string>& answer) {
                taken.push_back(ValueOfName(answer, "Value"));
                return c.Refusals.at(taken.size() - 1);
            });
        EXPECT_EQ(applied, c.Applied) << c.Name;
        EXPECT_EQ(pass, c.Passes.size()) << c.Name;
        EXPECT_EQ(seen, c.Seen) << c.Name;
        EXPECT_EQ(taken, c.Taken) << c.Name;
        for (const std::string& reedit : reeditSeen)
            EXPECT_EQ(reedit, "") << c.Name << ": a pass opens without the refusal of the pass before";
    }
}

TEST(DialogLoopTest, AgainMakesTheStartValuesOfTheNextPassFromTheRefusedAnswer)
{
    std::vector<std::string> seen;
    int passes = 0;
    const bool applied = RunDialogUntilApplied(
        [&](std::vector<std::string>& params) {
            seen.push_back(ValueOfName(params, "Start"));
            editor_params::SetValue(params, "Answer", std::to_string(++passes));
            return true;
        },
        {"Start=first"},
        [](const std::vector<std::string>& answer) {
            return ValueOfName(answer, "Answer") == "2" ? std::string() : std::string("refused");
        },
        [](const std::vector<std::string>& answer) {
            return std::vector<std::string>{"Start=from " + ValueOfName(answer, "Answer")};
        });
    EXPECT_TRUE(applied);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "from 1"}));
}

}  // namespace
