/*
 * Implements the scripted dialogs: each box method appends a TShownBox to shown_, then draws its
 * answer from the queues the test filled. Questions and choices take answers_ through NextAnswer.
 * Input boxes, the item-type choice and file dialogs take inputs_ through TakeInput, and check
 * boxes take checks_. Each queue is read front first, so answers must be queued in the order the
 * boxes will be shown. ProgressStep counts steps and reports a stop from stopWhen_ or stopAt_.
 */
#include "support/ScriptedGui.h"

void TScriptedGui::QueueInput(const std::string& value, bool ok)
{
    inputs_.push_back({value, ok});
}

std::vector<std::string> TScriptedGui::Messages(const std::string& kind) const
{
    std::vector<std::string> result;
    for (const auto& box : shown_)
        if (box.kind == kind)
            result.push_back(box.message);
    return result;
}

bool TScriptedGui::TakeInput(std::string& value)
{
    // An empty queue counts as a cancelled box, and Value keeps the text the box offered.
    if (inputs_.empty())
        return false;
    Input in = inputs_.front();
    inputs_.pop_front();
    if (in.ok)
        value = in.value;
    return in.ok;
}

int TScriptedGui::NextAnswer(int flags)
{
    // With no queued answer, the answerer sees the box just pushed, since every caller pushes
    // before asking. Without an answerer, the buttons' default answer decides.
    if (answers_.empty())
        return answerer_ && !shown_.empty() ? answerer_(shown_.back()) : DefaultAnswerOfButtons(flags);
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void TScriptedGui::ShowError(const std::string& message, bool translate, const std::string& helpTopic)
{
    shown_.push_back({"error", message, "Error", mbOk, "", helpTopic, translate, "", ""});
}

void TScriptedGui::ShowWarning(const std::string& message, bool translate, const std::string& helpTopic)
{
    shown_.push_back({"warning", message, "Error", mbOk, "", helpTopic, translate, "", ""});
}

void TScriptedGui::ShowWarningNotice(const std::string& message)
{
    shown_.push_back({"warning", message, "Warning", mbOk, "", "", false, "", ""});
}

void TScriptedGui::ShowInformation(const std::string& message, bool translate, const std::string& helpTopic)
{
    shown_.push_back({"information", message, "Information", mbOk, "", helpTopic, translate, "", ""});
}

int TScriptedGui::AskQuestion(const std::string& message, const std::string& caption, bool translate,
                              const std::string& helpTopic, int flags)
{
    // Only an exact yes/no/cancel set in the low four bits keeps a cancel button. Any other set,
    // such as mbOk, is recorded and answered as yes/no, while the bits above are kept.
    int buttons = ((flags & 0x0F) == mbYesNoCancel) ? mbYesNoCancel : mbYesNo;
    shown_.push_back({"question", message, caption.empty() ? "Question" : caption,
                      buttons | (flags & ~0x0F), "", helpTopic, translate, "", ""});
    return NextAnswer(buttons);
}

int TScriptedGui::AskQuestionWithCheckBox(const std::string& message, const std::string& checkBoxText,
                                          bool& checked, const std::string& caption, bool translate,
                                          const std::string& helpTopic)
{
    shown_.push_back({"question", message, caption.empty() ? "Question" : caption, mbYesNo,
                      checkBoxText, helpTopic, translate, "", ""});
    // Unchecked unless a check was queued; the check queue is read before the answer queue.
    checked = false;
    if (!checks_.empty()) {
        checked = checks_.front();
        checks_.pop_front();
    }
    return NextAnswer(mbYesNo);
}

int TScriptedGui::AskYesNoCancel(const std::string& message, const std::string& caption, bool translate,
                                 const std::string& helpTopic)
{
    return AskQuestion(message, caption, translate, helpTopic, mbYesNoCancel);
}

bool TScriptedGui::InputValue(const std::string& caption, const std::string& prompt, std::string& value,
                              bool translate, const std::string& helpTopic)
{
    // The offered text is recorded before TakeInput may overwrite Value.
    shown_.push_back({"input", prompt, caption, mbOkCancel, "", helpTopic, translate, "", value});
    return TakeInput(value);
}

bool TScriptedGui::InputValueWithCheckBox(const std::string& caption, const std::string& checkBoxText,
                                          const std::string& prompt, std::string& value, bool& checked,
                                          bool translate, const std::string& helpTopic)
{
    bool ok = InputValue(caption, prompt, value, translate, helpTopic);
    // The box InputValue just pushed is the last one, so the check box text is added to it.
    shown_.back().checkBoxText = checkBoxText;
    // A check is consumed only when the input was accepted; on cancel Checked keeps the caller's
    // value.
    if (ok && !checks_.empty()) {
        checked = checks_.front();
        checks_.pop_front();
    }
    return ok;
}

bool TScriptedGui::SelectItemType(const std::vector<std::string>&, std::string& itemType, int& firstId,
                                  int& lastId, bool, bool)
{
    shown_.push_back({"itemtype", itemType, "", mbOkCancel, "", "", false, "", ""});
    // The id range is reset to 0 whatever the outcome.
    firstId = lastId = 0;
    return TakeInput(itemType);
}

int TScriptedGui::AskChoice(const std::string& firstText, const std::string& secondText,
                            const std::string& caption)
{
    shown_.push_back({"choice", firstText + "\n" + secondText, caption, mbOkCancel, "", "", false, "", ""});
    return NextAnswer(mbOkCancel);
}

bool TScriptedGui::ChangePassword(std::string& password)
{
    shown_.push_back({"password", "", "Change Password", mbOkCancel, "", "", false, "", ""});
    std::string value;
    // A cancelled input, or a value equal to the current password, counts as no change and leaves
    // Password as it was.
    if (!TakeInput(value) || value == password)
        return false;
    password = value;
    return true;
}

bool TScriptedGui::ProgressStep(int position, const std::string& text)
{
    // Counted before the stop checks: with StopProgressAt(3), steps 1 and 2 go on and the third
    // returns false.
    ++progressSteps_;
    if (stopWhen_ && stopWhen_())
        return false;
    return stopAt_ < 0 || progressSteps_ < stopAt_;
}

bool TScriptedGui::SelectSaveFile(const std::string& title, const std::string& initialDir,
                                  const std::string& proposedName, const std::string& filter,
                                  std::string& fileName, int helpContext)
{
    // The numbered help context is recorded as the topic it shows.
    shown_.push_back({"save", proposedName, title, mbOkCancel, "",
                      helpContext > 0 ? "Context_" + std::to_string(helpContext) : "", false, initialDir, ""});
    return TakeInput(fileName);
}

bool TScriptedGui::SelectOpenFile(const std::string& title, const std::string& initialDir,
                                  const std::string& filter, std::string& fileName)
{
    // The filter fills the message slot, and the chosen name comes from the input queue.
    shown_.push_back({"open", filter, title, mbOkCancel, "", "", false, initialDir, ""});
    return TakeInput(fileName);
}
