/*
 * Lets code written for an interactive user run to its end unattended: each dialog override here
 * returns at once with a fixed answer, so callers take their cancel or refusal path, and the wait
 * and progress calls keep no state.
 */
#pragma once
// A GUI that shows nothing and asks nothing: every question is answered
// Cancel, every input and file dialog is refused, progress never stops.
// For work that runs where nobody can answer (publishing workers,
// benchmarks).
#include "common/CommonGui.h"

#include <string>

class TQuietGui : public TCommonGui {
public:
    void ShowError(const std::string&, bool, const std::string&) override {}
    void ShowWarning(const std::string&, bool, const std::string&) override {}
    void ShowInformation(const std::string&, bool, const std::string&) override {}
    // The trailing int is ignored; the answer is mrCancel whatever is passed.
    int AskQuestion(const std::string&, const std::string&, bool, const std::string&, int) override { return mrCancel; }
    // The check box's bool reference is left as the caller set it.
    int AskQuestionWithCheckBox(const std::string&, const std::string&, bool&, const std::string&, bool,
                                const std::string&) override
    {
        return mrCancel;
    }
    int AskYesNoCancel(const std::string&, const std::string&, bool, const std::string&) override { return mrCancel; }
    // false reports that no value was entered; the output string is left untouched.
    bool InputValue(const std::string&, const std::string&, std::string&, bool, const std::string&) override
    {
        return false;
    }
    bool InputValueWithCheckBox(const std::string&, const std::string&, const std::string&, std::string&, bool&, bool,
                                const std::string&) override
    {
        return false;
    }
    int AskChoice(const std::string&, const std::string&, const std::string&) override { return mrCancel; }
    // The password string is left unchanged.
    bool ChangePassword(std::string&) override { return false; }
    // The file name reference is not written, so the caller sees no file chosen.
    bool SelectSaveFile(const std::string&, const std::string&, const std::string&, const std::string&,
                        std::string&, int = 0) override
    {
        return false;
    }
    bool SelectOpenFile(const std::string&, const std::string&, const std::string&, std::string&) override
    {
        return false;
    }
    void BeginWait() override {}
    void EndWait() override {}
    void ProgressStart(const std::string&, int) override {}
    // true lets the operation go on to its next step.
    bool ProgressStep(int, const std::string&) override { return true; }
    void ProgressEnd() override {}
    // Nothing is pumped; the call returns at once.
    void ProcessMessages() override {}
};
