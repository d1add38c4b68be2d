// The long-operation base: end lines by outcome, the error box, the
// data-changed notice, cancelling, the retry protocol with its bounded
// automatic retries, the family wordings, the log file and the HTTP client's
// settings.
#include "PublishSiteFixture.h"
#include "ScriptedRunner.h"

#include "common/Exceptions.h"
#include "common/IniSettings.h"
#include "publishing/ContinueCountdown.h"
#include "publishing/HttpClient.h"
#include "publishing/TolvexConvert.h"
#include "publishing/TolvexExport.h"
#include "publishing/TolvexImport.h"
#include "support/CatalogFixture.h"
#include "support/ScriptedGui.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// An operation whose Execute is given by the test.
template <class TBase = TLongOperation>
class TTestOperation : public TBase {
public:
    using TBase::TBase;
    // Tests assign this before Run to script the outcome. Left empty, Execute does nothing, so Run
    // exercises only the base's start and end handling.
    std::function<void(TTestOperation&)> body;
    void Execute() override
    {
        if (body)
            body(*this);
    }
    // The protected state, for the bodies.
    void SetSuccess(bool value) { this->success_ = value; }
    // Adds to the base's error count rather than setting it, so repeated calls from one body
    // accumulate.
    void AddErrors(int count) { this->errorCount_ += count; }
    // The data-changed test shows the notice arrives as (itemId, kind), the reverse of this
    // argument order, and is withheld when onlyOnSuccess is set and the run did not succeed.
    void SetChanged(int kind, int itemId, bool onlyOnSuccess)
    {
        this->changedKind_ = kind;
        this->changedItemId_ = itemId;
        this->notifyOnlyOnSuccess_ = onlyOnSuccess;
    }
    void SetLogSuccessText(bool value) { this->logSuccessText_ = value; }
    // Lines added with AddLogFileLine before this call are not written to the file, as the
    // log-file test checks.
    void LogToFile(const std::string& fileName)
    {
        this->fileLogging_ = true;
        this->logFileName_ = fileName;
    }
    void MakeHttpClient() { this->CreateHttpClient(); }
    void AskReopen() { this->reopenCatalog_ = true; }
    void TooLate() { this->CancelCameTooLate(); }
    void Select(const std::string& lang) { this->SelectLanguages(lang); }
    // Writes into the response stream. The HTTP test shows that stream is null until
    // CreateHttpClient runs, so MakeHttpClient must come first.
    void Respond(const std::string& body) { *this->responseStream_ << body; }
    // Kind 0 logs a message and 1 a warning. Any other value logs an error.
    void LogServer(int kind)
    {
        if (kind == 0)
            this->LogServerMessage();
        else if (kind == 1)
            this->LogServerWarning();
        else
            this->LogServerError();
    }
};

class LongOperationTest : public testing::Test {
protected:
    TCatalogFixture db;
    TScriptedGui gui;
    TScriptedRunner runner;
    std::vector<std::string> params;

    // The fourth and fifth slots take the program root and the settings, as the catalog and HTTP
    // tests pass them. Here they are left null, and so is the second slot.
    TPublisherEnvironment Environment() { return {gui, nullptr, &runner, nullptr, nullptr}; }
    template <class TBase = TLongOperation>
    TTestOperation<TBase> Make()
    {
        return TTestOperation<TBase>(params, db.Connection(), Environment());
    }
};

// One row per end outcome, run through the base TLongOperation whose start line is "Start
// publishing".
struct TEndCase {
    const char* name;
    bool success;
    int errors;
    bool cancel;
    bool logSuccessText;
    const char* lastLine;  // nullptr: no end line after the start line
    // Whether exactly one error box is expected. When it is, it must carry the publish wording.
    bool errorBox;
};

class PublisherEndLine : public LongOperationTest, public testing::WithParamInterface<TEndCase> {};

TEST_P(PublisherEndLine, EndsWithTheLineOfItsOutcome)
{
    const TEndCase& c = GetParam();
    TTestOperation<> operation(params, db.Connection(), Environment());
    operation.body = [&](TTestOperation<>& op) {
        op.SetSuccess(c.success);
        op.AddErrors(c.errors);
        op.SetLogSuccessText(c.logSuccessText);
        // The cancel comes after success and errors are set. The CancelledWithErrors row shows it
        // then decides the end line over the errors, and no error box is shown.
        if (c.cancel)
            op.Cancel();
    };
    operation.Run();
    ASSERT_FALSE(runner.lines.empty());
    EXPECT_EQ(runner.lines.front().Text, "Start publishing");
    if (c.lastLine) {
        EXPECT_EQ(runner.Last(), c.lastLine);
    } else {
        // A clean run with logSuccessText off writes nothing after the start line.
        EXPECT_EQ(runner.lines.size(), 1u) << runner.Last();
    }
    EXPECT_EQ(gui.Messages("error").size(), c.errorBox ? 1u : 0u);
    if (c.errorBox) {
        EXPECT_EQ(gui.Messages("error").front(), "Errors occurred during the publish operation. Please check the log");
    }
}

// ThreeErrors: success with 3 errors still gives the errors line with its count filled in, plus
// the box. NoSuccessNoErrors: a run that did not succeed fails even with zero errors. The last
// argument names each instance after its name field, which gtest requires to hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PublisherEndLine,
    testing::Values(TEndCase{"Clean", true, 0, false, true, "Successfully published.", false},
                    TEndCase{"CleanWithoutSuccessText", true, 0, false, false, nullptr, false},
                    TEndCase{"NoSuccessNoErrors", false, 0, false, true, "Errors occurred during the publish operation", true},
                    TEndCase{"ThreeErrors", true, 3, false, true, "Published and 3 error(s) occur", true},
                    TEndCase{"CancelledWithErrors", false, 2, true, true, "Operation was canceled by user.", false}),
    [](const testing::TestParamInfo<TEndCase>& info) { return std::string(info.param.name); });

TEST_F(LongOperationTest, CancelWritesItsLineAndSetsTheLogsFlag)
{
    auto operation = Make();
    // Called outside Run. It flags the operation and its log and writes the kind-6 cancel line.
    operation.Cancel();
    EXPECT_TRUE(operation.IsCancelled());
    EXPECT_TRUE(operation.GetLog().IsCancelled());
    EXPECT_EQ(runner.Last(), "Process cancelled by user");
}

TEST_F(LongOperationTest, AnExceptionOfExecuteLeavesRunWithoutEndLineOrNotice)
{
    auto operation = Make();
    operation.body = [](auto& op) {
        // The notice is requested before the throw, so the empty dataChanged below shows that a
        // throwing Execute posts no notice.
        op.SetChanged(3, 7, false);
        throw ECriticalTolvexException("disk full");
    };
    // Run lets the exception escape after logging its message.
    EXPECT_THROW(operation.Run(), ECriticalTolvexException);
    // The failure is the log's last line, in red.
    EXPECT_EQ(runner.Texts(), (std::vector<std::string>{"Start publishing", "disk full"}));
    // Level 3 is the red one, the level a step also uses with WriteLog for its own error line.
    EXPECT_EQ(runner.lines.back().Level, 3);
    EXPECT_TRUE(runner.dataChanged.empty());
}

TEST_F(LongOperationTest, DataChangedNoticeFollowsNotifyOnlyOnSuccess)
{
    struct TCase { bool success; bool onlyOnSuccess; bool posted; };
    // The cases are: failed without onlyOnSuccess, so posted. Failed with it, so withheld.
    // Succeeded with it, so posted.
    for (const TCase c : {TCase{false, false, true}, TCase{false, true, false}, TCase{true, true, true}}) {
        // A fresh runner per case keeps one case's notices out of the next count.
        TScriptedRunner localRunner;
        TTestOperation<> operation(params, db.Connection(), {gui, nullptr, &localRunner, nullptr, nullptr});
        operation.body = [&](auto& op) {
            op.SetChanged(3, 42, c.onlyOnSuccess);
            op.SetSuccess(c.success);
        };
        operation.Run();
        EXPECT_EQ(localRunner.dataChanged.size(), c.posted ? 1u : 0u)
            << "success " << c.success << ", only on success " << c.onlyOnSuccess;
        if (c.posted) {
            EXPECT_EQ(localRunner.dataChanged.front(), std::make_pair(42, 3));
        }
    }
}

TEST_F(LongOperationTest, FamiliesWordTheirTexts)
{
    auto import = Make<TTolvexImport>();
    auto exporter = Make<TTolvexExport>();
    auto convert = Make<TTolvexConvert>();
    auto publish = Make<>();
    // Text kinds as checked here and in the end-line cases: 1 is the cancel question, 2 the start
    // line, 3 the success line, 4 the cancelled end line, 5 the errors line with $1 for the count,
    // 6 the cancel line, 7 the failure line. Kinds 0 and 8 give empty text.
    EXPECT_EQ(publish.GetText(1), "Do you want to cancel publish process?");
    EXPECT_EQ(import.GetText(1), "Do you want to cancel import process?");
    EXPECT_EQ(import.GetText(3), "Successfully imported.");
    EXPECT_EQ(exporter.GetText(2), "Start export");
    EXPECT_EQ(exporter.GetText(5), "Exported and $1 error(s) occur");
    EXPECT_EQ(convert.GetText(7), "Errors occurred during the convertation operation");
    EXPECT_EQ(convert.GetText(2), "Start convertation");
    // Kinds 4 and 6 are the base's for every family; unknown kinds are empty.
    EXPECT_EQ(import.GetText(4), "Operation was canceled by user.");
    EXPECT_EQ(exporter.GetText(6), "Process cancelled by user");
    EXPECT_EQ(convert.GetText(8), "");
    EXPECT_EQ(publish.GetText(0), "");
}

TEST_F(LongOperationTest, ExportFailureEndsWithTheExportWording)
{
    auto operation = Make<TTolvexExport>();
    // Two errors give the export errors line with $1 replaced by 2: "Exported and 2 error(s)
    // occur".
    operation.body = [](auto& op) { op.AddErrors(2); };
    operation.Run();
    EXPECT_EQ(runner.lines.front().Text, "Start export");
    EXPECT_EQ(runner.Last(), "Exported and 2 error(s) occur");
}

// ---- retry protocol ---------------------------------------------------------------------------

TEST_F(LongOperationTest, RetryRepeatsIgnoreSkipsCancelStops)
{
    // answers are the scripted replies to successive dialogs. attempts is how often the step is
    // expected to be called.
    struct TCase { std::vector<int> answers; int attempts; bool result; bool cancelled; };
    const TCase cases[] = {
        {{caRetry, caRetry}, 3, true, false},  // fails twice, retried, third attempt succeeds
        {{caIgnore}, 1, true, false},           // skipped: goes on as if it had succeeded
        {{caCancel}, 1, false, true},
    };
    for (const TCase& c : cases) {
        TScriptedRunner localRunner;
        localRunner.answers.assign(c.answers.begin(), c.answers.end());
        TTestOperation<> operation(params, db.Connection(), {gui, nullptr, &localRunner, nullptr, nullptr});
        int attempts = 0;
        const bool result = operation.RunRetryableStep(
            [&] {
                ++attempts;
                // The step throws once per scripted answer and then succeeds. With {Retry, Retry},
                // attempts 1 and 2 throw and attempt 3 returns true. With Ignore, the single
                // failure is skipped and the result is true with no further attempt.
                if (attempts <= static_cast<int>(c.answers.size()))
                    throw EPublisherTolvexException("upload failed");
                return true;
            },
            "failed");
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(operation.IsCancelled(), c.cancelled);
        // The question is the exception's message, not the "failed" text. That text is asked only
        // when the step returns false.
        EXPECT_EQ(localRunner.questions.front(), "upload failed");
        EXPECT_EQ(operation.GetLastAnswer(), c.answers.back());
    }
}

// A step that wrote its own "Error: $1" line gets no second line of the same
// failure; one that wrote none gets the failure once, however often it fails.
TEST_F(LongOperationTest, EachFailureOfAStepIsLoggedOnce)
{
    for (const bool ownLine : {true, false}) {
        SCOPED_TRACE(ownLine ? "the step logs its error" : "the step logs nothing");
        TScriptedRunner localRunner;
        // Retry then Cancel means two failures and so two questions.
        localRunner.answers = {caRetry, caCancel};
        TTestOperation<> operation(params, db.Connection(), {gui, nullptr, &localRunner, nullptr, nullptr});
        operation.RunRetryableStep(
            [&] {
                if (ownLine)
                    operation.WriteLog("Error: Couldn't connect to server", 3);
                throw EPublisherTolvexException("Couldn't connect to server");
                // Never reached. It makes the lambda's deduced return type bool instead of void.
                return true;
            },
            "failed");
        // With its own line, each attempt's "Error:" line stands alone and the operation adds
        // none. Without one, the message appears once though the step failed twice.
        const std::vector<std::string> expected =
            ownLine ? std::vector<std::string>{"Error: Couldn't connect to server", "Error: Couldn't connect to server"}
                    : std::vector<std::string>{"Couldn't connect to server"};
        EXPECT_EQ(localRunner.Texts(), expected);
        EXPECT_EQ(localRunner.questions.size(), 2U);
    }
}

TEST_F(LongOperationTest, AStepThatAnswersFalseAsksWithItsFailureText)
{
    runner.answers = {caIgnore};
    auto operation = Make();
    // A step returning false is asked about with the failure text. Ignore turns the result into
    // true.
    EXPECT_TRUE(operation.RunRetryableStep([] { return false; }, "The file was not sent"));
    EXPECT_EQ(runner.questions, std::vector<std::string>{"The file was not sent"});
}

TEST_F(LongOperationTest, UnansweredRetriesAreBoundedThenTheDialogWaitsForAnAnswer)
{
    // Nobody answers: the dialogs with a countdown press Retry by
    // themselves; the one after them has none and waits (the scripted
    // runner, like a dialog that cannot be shown, answers it with Cancel).
    auto operation = Make();
    int attempts = 0;
    const bool result = operation.RunRetryableStep(
        [&] {
            ++attempts;
            return false;
        },
        "no connection");
    EXPECT_FALSE(result);
    EXPECT_TRUE(operation.IsCancelled());
    // Each countdown dialog presses Retry by itself, and the final dialog without a countdown is
    // answered Cancel by the scripted runner. That makes kMaxAutomaticRetries + 1 calls.
    EXPECT_EQ(attempts, TLongOperation::kMaxAutomaticRetries + 1);
    // One flag per dialog, true when it had a countdown: kMaxAutomaticRetries trues followed by
    // one false.
    std::vector<bool> countdowns(TLongOperation::kMaxAutomaticRetries, true);
    countdowns.push_back(false);
    EXPECT_EQ(runner.countdowns, countdowns);
    const auto texts = runner.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "no connection"), 1) << "one failure, one line";
    EXPECT_EQ(runner.lines.back().Level, 3);

    // A Retry the user pressed starts the count again.
    TScriptedRunner pressing;
    // The first dialog, which also had a countdown, is answered Retry by hand. The count restarts,
    // so one extra countdown dialog comes before the rest.
    pressing.answers = {caRetry};
    TTestOperation<> again(params, db.Connection(), {gui, nullptr, &pressing, nullptr, nullptr});
    again.RunRetryableStep([] { return false; }, "no connection");
    countdowns.insert(countdowns.begin(), true);
    EXPECT_EQ(pressing.countdowns, countdowns);
}

// The box of a failed run names the operation that ran, as its last log line does.
TEST_F(LongOperationTest, TheErrorBoxNamesTheOperation)
{
    // Takes the operation by value. It forces a failed run and returns the text of the latest
    // error box.
    const auto failing = [this](auto operation) {
        operation.body = [](auto& op) { op.SetSuccess(false); };
        operation.Run();
        return gui.Messages("error").back();
    };
    EXPECT_EQ(failing(Make<>()), "Errors occurred during the publish operation. Please check the log");
    EXPECT_EQ(failing(Make<TTolvexImport>()), "Errors occurred during the import operation. Please check the log");
    EXPECT_EQ(failing(Make<TTolvexConvert>()),
              "Errors occurred during the convertation operation. Please check the log");
}

// A cancel that comes once the work has been done cancels nothing: the log
// says the run finished, and then that the cancel came too late.
TEST_F(LongOperationTest, ACancelAfterTheWorkIsDoneSaysItCameTooLate)
{
    struct TCase {
        const char* name;
        bool cancelDuringTheWork;  // the operation finds its work done all the same; else while the end line is written
        std::vector<std::string> lastLines;
    };
    const TCase cases[] = {
        {"while its last step ran", true,
         {"The cancel came too late: the run had already done its work.", "Successfully published."}},
        {"with the end line", false,
         {"Successfully published.", "The cancel came too late: the run had already ended."}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedRunner localRunner;
        TTestOperation<> operation(params, db.Connection(), {gui, nullptr, &localRunner, nullptr, nullptr});
        bool pressed = false;
        // Called whenever the runner processes messages. It presses cancel once, right after the
        // success end line has been written.
        localRunner.onProcessMessages = [&] {
            if (!c.cancelDuringTheWork && !pressed && localRunner.Last() == "Successfully published.") {
                pressed = true;
                operation.Cancel();
            }
        };
        // In the during-work case the body cancels, then marks the cancel as too late itself. So
        // the too-late line is logged before the success line.
        operation.body = [&](TTestOperation<>& op) {
            if (c.cancelDuringTheWork)
                op.Cancel();
            op.SetSuccess(true);
            if (c.cancelDuringTheWork)
                op.TooLate();
        };
        // The gui is shared by both cases, so only boxes added by this run are compared.
        const std::size_t errorBoxes = gui.Messages("error").size();
        operation.Run();
        const std::vector<std::string> texts = localRunner.Texts();
        ASSERT_GE(texts.size(), c.lastLines.size());
        // The size is cast to a signed type for the iterator arithmetic that takes the last lines.
        EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<long>(c.lastLines.size()), texts.end()),
                  c.lastLines);
        // In both cases the late cancel is undone: the run counts as succeeded and not cancelled,
        // and no box is added.
        EXPECT_FALSE(operation.IsCancelled());
        EXPECT_TRUE(operation.Succeeded());
        EXPECT_EQ(gui.Messages("error").size(), errorBoxes);
    }
}

TEST_F(LongOperationTest, AfterACancelAnswerNoFurtherDialogIsShown)
{
    // Only one answer is scripted. The test shows the later calls never ask, because the first
    // Cancel stops all further dialogs.
    runner.answers = {caCancel};
    auto operation = Make();
    EXPECT_FALSE(operation.RunRetryableStep([] { return false; }, "first"));
    EXPECT_FALSE(operation.RunRetryableStep([] { return false; }, "second"));
    bool skip = false;
    operation.AskContinueOnError("third", skip);
    EXPECT_EQ(runner.questions, std::vector<std::string>{"first"});
    // AskContinueOnError asks nothing after the cancel and leaves skip false.
    EXPECT_FALSE(skip);
}

TEST_F(LongOperationTest, WithoutARunnerAFailedStepIsCancelled)
{
    // With no runner no dialog can be shown, so a failing step cancels the operation.
    TTestOperation<> operation(params, db.Connection(), {gui, nullptr, nullptr, nullptr, nullptr});
    EXPECT_FALSE(operation.RunRetryableStep([] { return false; }, "failed"));
    EXPECT_TRUE(operation.IsCancelled());
}

TEST(ContinueCountdown, ReadsTenAtFirstAndPressesRetryAfterTenSteps)
{
    TContinueCountdown countdown;
    EXPECT_EQ(countdown.SecondsLeft(), 10);
    EXPECT_FALSE(countdown.CanClose());
    int steps = 0;
    bool pressed = false;
    // The cap of 20 steps keeps a countdown that never presses from hanging the test.
    while (!pressed && steps < 20) {
        pressed = countdown.Step();
        ++steps;
    }
    EXPECT_TRUE(pressed);
    EXPECT_EQ(steps, 10);
    EXPECT_FALSE(countdown.Running());
    EXPECT_FALSE(countdown.Step()) << "the timer stopped";
    // Closing is refused until an answer is given, even after the timer pressed Retry.
    countdown.Answer();
    EXPECT_TRUE(countdown.CanClose());
}

// ---- log file, parameters, HTTP settings ------------------------------------------------------------

TEST_F(LongOperationTest, LogFileHoldsTheCollectedLinesOnlyWithFileLogging)
{
    TTempFolder folder;
    auto operation = Make();
    // Added before file logging is on, so this line is neither saved nor kept for the later file.
    operation.AddLogFileLine("not collected");
    operation.SaveLogFile();
    operation.LogToFile(folder.File("publish.info"));
    operation.AddLogFileLine("/site/bin/7.pdf");
    operation.AddLogFileLine("/site/bin/8.zip");
    operation.SaveLogFile();
    // Lines are written with CRLF endings in the order they were added.
    EXPECT_EQ(TTempFolder::Read(folder.File("publish.info")), "/site/bin/7.pdf\r\n/site/bin/8.zip\r\n");
}

TEST_F(LongOperationTest, HttpClientTakesProxyAndAddressFromTheSettings)
{
    TTempFolder folder;
    TIniSettings settings(folder.File("tolvex.ini"));
    settings.SetString(siProxyName, "proxy.local");
    // A port that is not wholly digits reads as 0. ProxyPortOf below shows "80x" and "" also give
    // 0.
    settings.SetString(siProxyPort, "abc");
    settings.SetString(siPublishOnTolvexHost, "http://host.test");
    settings.SetString(siPublishOnTolvexGetXmlDataScript, "/getxml.php");
    TTestOperation<> operation(params, db.Connection(), {gui, nullptr, &runner, nullptr, &settings});
    EXPECT_EQ(operation.GetResponseStream(), nullptr);
    operation.MakeHttpClient();
    ASSERT_NE(operation.GetHttpClient(), nullptr);
    EXPECT_EQ(operation.GetHttpClient()->ProxyHost(), "proxy.local");
    EXPECT_EQ(operation.GetHttpClient()->ProxyPort(), 0);
    // The server URL is the host followed directly by the script path.
    EXPECT_EQ(operation.GetServerUrl(), "http://host.test/getxml.php");
    EXPECT_NE(operation.GetResponseStream(), nullptr);
    EXPECT_EQ(ProxyPortOf("8080"), 8080);
    EXPECT_EQ(ProxyPortOf(""), 0);
    EXPECT_EQ(ProxyPortOf("80x"), 0);
}

TEST_F(LongOperationTest, ServerAnswersAreLoggedWithoutTheirPrefix)
{
    auto operation = Make();
    operation.MakeHttpClient();
    // The same body is read twice. LogServer(0) drops "Message:" and leaves "saved".
    operation.Respond("Message:saved");
    operation.LogServer(0);
    EXPECT_EQ(runner.Last(), "saved");
    operation.LogServer(2);
    // Dropping six characters from "Message:saved" removes "Messag", leaving "e:saved".
    EXPECT_EQ(runner.Last(), "e:saved") << "an error answer loses only its first 6 characters (\"Error:\")";
    // The stream is rewound after each log, which is why the second read saw the whole body again.
    EXPECT_EQ(operation.GetResponseStream()->tellg(), 0) << "the body stays rewound";
}

TEST(LongOperationCatalog, LanguagesAndReopenFollowTheOpenCatalog)
{
    TPublishSite site;
    std::vector<std::string> params;
    {
        TTestOperation<> operation(params, site.Connection(),
                                   {site.Program().Gui(), nullptr, &site.Runner(), &site.Program().Root(), nullptr});
        // An empty selection takes every language of the open catalog, in its order.
        operation.Select("");
        EXPECT_EQ(operation.GetLanguages(), (std::vector<std::string>{"EN", "DE"}));
        operation.Select("DE");
        EXPECT_EQ(operation.GetLanguages(), std::vector<std::string>{"DE"});
        // Only sets a flag. The reopen is posted when the operation is destroyed, hence the inner
        // scope.
        operation.AskReopen();
        EXPECT_FALSE(site.Program().Log().Has("PostReopenCatalog"));
    }
    EXPECT_TRUE(site.Program().Log().Has("PostReopenCatalog")) << "asked when the operation is freed";
}

}  // namespace
