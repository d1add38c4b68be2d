#pragma once
// A runner window for tests: records the log lines with their levels, the
// progress, the transfer counts and the notices, and answers the continue
// dialog from a queue (an empty queue answers as nobody would: the
// countdown runs out and Retry is pressed automatically; a dialog without
// countdown that nobody answers would wait for ever, and answers Cancel
// here, as one that cannot be shown does). OnProcessMessages
// lets a test act while the operation lets the window work (a Cancel press).
// Retries pressed by themselves far beyond any bound the program sets fail
// the test and answer Cancel, so that a missing bound is a message, not a hang.
#include "publishing/PublisherRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class TScriptedRunner : public TPublisherRunner {
public:
    struct TLine {
        std::string Text;
        int Level = 1;
        // How long the transfer counts had not moved when the line came.
        double QuietSeconds = 0;
    };
    std::vector<TLine> lines;
    std::vector<std::string> questions;
    // Whether each question had its countdown (Retry pressed by itself).
    std::vector<bool> countdowns;
    std::deque<int> answers;
    // Retries pressed by themselves in a row.
    int automaticRetries = 0;
    static constexpr int kAutomaticRetryCeiling = 100;
    int progressMax = -1;
    int progressSteps = 0;
    long long sent = 0, received = 0;
    std::vector<std::pair<int, int>> dataChanged;
    int reopenRequests = 0;
    std::function<void()> onProcessMessages;
    // When the transfer counts last moved.
    std::chrono::steady_clock::time_point moved = std::chrono::steady_clock::now();

    void AppendLogLine(const std::string& text, int level) override
    {
        const std::chrono::duration<double> quiet = std::chrono::steady_clock::now() - moved;
        lines.push_back({text, level, quiet.count()});
    }
    void ProcessMessages() override
    {
        if (onProcessMessages)
            onProcessMessages();
    }
    void SetProgressMax(int count) override { progressMax = count; }
    void StepProgress() override { ++progressSteps; }
    void ShowTransferCounts(long long s, long long r) override
    {
        if (s != sent || r != received)
            moved = std::chrono::steady_clock::now();
        sent = s;
        received = r;
    }
    TContinueResult AskContinue(const std::string& errorText, bool retryByItself) override
    {
        questions.push_back(errorText);
        countdowns.push_back(retryByItself);
        if (answers.empty()) {
            if (!retryByItself) {
                automaticRetries = 0;
                return {caCancel, true};
            }
            if (++automaticRetries > kAutomaticRetryCeiling) {
                ADD_FAILURE() << "the dialog pressed Retry by itself " << kAutomaticRetryCeiling
                              << " times in a row: nothing bounds the retries of \"" << errorText << "\"";
                return {caCancel, true};
            }
            return {caRetry, true};
        }
        automaticRetries = 0;
        const int answer = answers.front();
        answers.pop_front();
        return {answer, false};
    }
    void PostDataChanged(int itemId, int kind) override { dataChanged.emplace_back(itemId, kind); }
    void PostReopenCatalog() override { ++reopenRequests; }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TLine& line : lines)
            texts.push_back(line.Text);
        return texts;
    }
    std::string Last() const { return lines.empty() ? std::string() : lines.back().Text; }
    bool Has(const std::string& text) const
    {
        for (const TLine& line : lines)
            if (line.Text == text)
                return true;
        return false;
    }
};
