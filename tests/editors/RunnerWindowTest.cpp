// The runner window with a fake operation: the log and its colours, the
// counters and the progress bar, Cancel with its question during a run,
// the finished state, closing by itself, freeing only ended runs, the
// completion handlers and the continue dialog with its countdown.
#include "QtTestApplication.h"

#include "publishing/AbstractPublisher.h"
#include "publishing/ui/frmContinueProcess.h"
#include "publishing/ui/frmDetailProcess.h"
#include "gui/MessageBox.h"
#include "storage/AbstractDBConnection.h"
#include "support/CatalogFixture.h"
#include "support/ScriptedGui.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// An operation whose run is a script over its runner.
class TFakeOperation : public TAbstractPublisher {
public:
    TFakeOperation(std::vector<std::string>& params, TAbstractDBConnection* connection, TPublisherRunner& runner)
        : params_(params), connection_(connection), runner_(runner)
    {
    }

    std::function<void(TFakeOperation&)> script;
    bool succeed = true;
    bool autoClose = false;
    bool hasPreview = false;
    bool showProgressBar = false;
    int previewAnswer = 0;
    bool cancelled = false;
    int previews = 0;

    TPublisherRunner& Runner() { return runner_; }
    TAbstractDBConnection* Connection() const { return connection_; }
    // Logs a line every few milliseconds until cancelled, at most Count lines.
    void LogUntilCancelled(int count)
    {
        for (int i = 0; i < count && !cancelled; ++i) {
            runner_.AppendLogLine("working " + std::to_string(i), 1);
            runner_.ProcessMessages();
            QTest::qSleep(5);
        }
    }

    void Execute() override {}
    void Run() override
    {
        runner_.AppendLogLine("Start publishing", 1);
        if (script)
            script(*this);
        success_ = succeed && !cancelled;
    }
    void Cancel() override
    {
        cancelled = true;
        runner_.AppendLogLine("Process cancelled by user", 1);
    }
    int Preview() override
    {
        ++previews;
        return previewAnswer;
    }
    bool HasPreview() const override { return hasPreview; }
    bool ShowProgressBar() const override { return showProgressBar; }
    bool Succeeded() const override { return success_; }
    std::string GetText(int kind) const override { return kind == 1 ? "Do you want to cancel publish process?" : ""; }
    std::vector<std::string>& GetParams() override { return params_; }
    bool AutoClose() const override { return autoClose; }
    std::istream* GetResponseStream() override { return nullptr; }
    std::istream* GetRequestStream() override { return nullptr; }

private:
    std::vector<std::string>& params_;
    TAbstractDBConnection* connection_;
    TPublisherRunner& runner_;
    bool success_ = false;
};

class RunnerWindowTest : public ::testing::Test {
protected:
    RunnerWindowTest() { EnsureQtApplication(); }

    // A window with a fake operation set up by Setup; the window frees itself (modeless).
    TfrmDetailProcess* MakeWindow(const std::function<void(TFakeOperation&)>& setup,
                                  TAbstractDBConnection* connection = nullptr)
    {
        TfrmDetailProcess::TEnvironment environment;
        environment.Gui = &gui;
        environment.OpenSecondConnection = opener;
        auto* window = new TfrmDetailProcess(environment);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->CreatePublisher(
            {"Path=/tmp/site"},
            [&](std::vector<std::string>& params, TAbstractDBConnection* c, TPublisherRunner& runner) {
                auto op = std::make_unique<TFakeOperation>(params, c, runner);
                setup(*op);
                operation = op.get();
                return op;
            },
            connection);
        return window;
    }

    // Polls Done between turns of the event loop of at most 10 ms, with a
    // ceiling of 60 s; each turn also frees what was left to deferred
    // deletion, as a window that closes itself is.
    static void WaitUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 6000 && !done(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(done()) << "not done within 60 s";
    }

    // Each line of the box with whether it is red. An empty line (the box
    // before its first taking in is one) has no fragment: its first
    // fragment is its end, and reading one there walks on past the
    // document's last piece into memory that holds none, once for ever.
    static std::vector<std::pair<QString, bool>> LogLines(TfrmDetailProcess& window)
    {
        std::vector<std::pair<QString, bool>> lines;
        for (QTextBlock block = window.LogView()->document()->begin(); block.isValid(); block = block.next()) {
            const QTextBlock::iterator first = block.begin();
            const bool red = !first.atEnd() && first.fragment().charFormat().foreground().color() == QColor(Qt::red);
            lines.emplace_back(block.text(), red);
        }
        return lines;
    }

    TScriptedGui gui;
    std::function<std::unique_ptr<TAbstractDBConnection>()> opener;
    TFakeOperation* operation = nullptr;
};

TEST_F(RunnerWindowTest, ShowsTheRunAndEndsWithClose)
{
    QPointer<TfrmDetailProcess> window = MakeWindow([](TFakeOperation& op) {
        op.showProgressBar = true;
        op.hasPreview = true;
        op.script = [](TFakeOperation& o) {
            o.Runner().SetProgressMax(4);
            o.Runner().StepProgress();
            o.Runner().StepProgress();
            o.Runner().ShowTransferCounts(1234, 98765);
            o.Runner().AppendLogLine("Cannot upload file", 3);
            o.Runner().AppendLogLine("No update address", 4);
            o.Runner().AppendLogLine("Done", 2);
        };
    });
    window->ShowTransferPanel();
    window->StartProcess();
    EXPECT_EQ(window->CancelButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(window->ElapsedText(), QStringLiteral("00:00:00"));
    WaitUntil([&] { return window->IsFinished(); });
    ASSERT_TRUE(window->IsFinished());
    SaveWidgetPicture(*window, QStringLiteral("runner-finished"));

    const std::vector<std::pair<QString, bool>> expected = {
        {"Start publishing", false}, {"Cannot upload file", true}, {"No update address", true}, {"Done", false}};
    EXPECT_EQ(LogLines(*window), expected);
    EXPECT_TRUE(window->ProgressPanel()->isVisible());
    EXPECT_EQ(window->ProgressBar()->maximum(), 4);
    EXPECT_EQ(window->ProgressBar()->value(), 2);
    EXPECT_EQ(window->SentText(), QStringLiteral("1234"));
    EXPECT_EQ(window->ReceivedText(), QStringLiteral("98765"));
    EXPECT_EQ(window->CancelButton()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(window->PreviewPanel()->isVisible());
    EXPECT_TRUE(gui.Shown().empty());

    // Close frees the finished window.
    window->CancelButton()->click();
    WaitUntil([&] { return window.isNull(); });
    EXPECT_TRUE(window.isNull());
}

TEST_F(RunnerWindowTest, CancelAsksAndOnlyYesCancels)
{
    struct TCase {
        int answer;
        bool cancels;
    };
    for (const TCase c : {TCase{mrNo, false}, TCase{mrCancel, false}, TCase{mrYes, true}}) {
        SCOPED_TRACE(c.answer);
        gui.Clear();
        gui.QueueAnswer(c.answer);
        QString captionDuringRun;
        QPointer<TfrmDetailProcess> window = MakeWindow([&](TFakeOperation& op) {
            op.script = [&](TFakeOperation& o) {
                o.LogUntilCancelled(40);
                captionDuringRun = window->CancelButton()->text();
                o.LogUntilCancelled(c.cancels ? 400 : 0);
            };
        });
        window->StartProcess();
        QTimer::singleShot(50, window, [&] { window->CancelButton()->click(); });
        WaitUntil([&] { return window->IsFinished(); });
        ASSERT_TRUE(window->IsFinished());
        EXPECT_EQ(gui.Messages("question"), std::vector<std::string>{"Do you want to cancel publish process?"});
        EXPECT_EQ(operation->cancelled, c.cancels);
        EXPECT_EQ(captionDuringRun, c.cancels ? QStringLiteral("Close") : QStringLiteral("Cancel"));
        delete window.data();
    }
}

TEST_F(RunnerWindowTest, AutoCloseClosesOnlyASuccessfulRun)
{
    // Modeless: freed by itself after success; left open with Close after a failure.
    QPointer<TfrmDetailProcess> succeeded = MakeWindow([](TFakeOperation& op) { op.autoClose = true; });
    succeeded->StartProcess();
    WaitUntil([&] { return succeeded.isNull(); });
    EXPECT_TRUE(succeeded.isNull());

    QPointer<TfrmDetailProcess> failed = MakeWindow([](TFakeOperation& op) {
        op.autoClose = true;
        op.succeed = false;
    });
    failed->StartProcess();
    WaitUntil([&] { return failed->IsFinished(); });
    ASSERT_TRUE(FinishPostedEvents());
    ASSERT_FALSE(failed.isNull());
    EXPECT_TRUE(failed->isVisible());
    EXPECT_EQ(failed->CancelButton()->text(), QStringLiteral("Close"));
    delete failed.data();

    // Modal: the caller gets OK.
    std::unique_ptr<TfrmDetailProcess> modal(MakeWindow([](TFakeOperation& op) { op.autoClose = true; }));
    EXPECT_TRUE(modal->ExecuteModal());
    // Without AutoClose, closing the finished window by the title bar gives OK too.
    std::unique_ptr<TfrmDetailProcess> closed(MakeWindow([](TFakeOperation&) {}));
    QTimer::singleShot(0, closed.get(), [&] {
        WaitUntil([&] { return closed->IsFinished(); });
        closed->close();
    });
    EXPECT_TRUE(closed->ExecuteModal());
}

TEST_F(RunnerWindowTest, AModalRunThatFailsReturnsCancelWhenClosed)
{
    std::unique_ptr<TfrmDetailProcess> modal(MakeWindow([](TFakeOperation& op) { op.succeed = false; }));
    QTimer::singleShot(0, modal.get(), [&] {
        WaitUntil([&] { return modal->IsFinished(); });
        modal->CancelButton()->click();
    });
    EXPECT_FALSE(modal->ExecuteModal());
}

TEST_F(RunnerWindowTest, AHiddenRunFreesItselfWhateverTheOutcome)
{
    for (const bool succeed : {true, false}) {
        QPointer<TfrmDetailProcess> window = MakeWindow([&](TFakeOperation& op) { op.succeed = succeed; });
        window->PostStart();
        WaitUntil([&] { return window.isNull(); });
        EXPECT_TRUE(window.isNull()) << succeed;
    }
}

TEST_F(RunnerWindowTest, ARunningWindowIsNotFreed)
{
    bool stillThere = false;
    QPointer<TfrmDetailProcess> idle = MakeWindow([](TFakeOperation&) {});
    QPointer<TfrmDetailProcess> window = MakeWindow([&](TFakeOperation& op) {
        op.script = [&](TFakeOperation& o) {
            TfrmDetailProcess::FreeProcessWindows();
            o.LogUntilCancelled(5);
            stillThere = !window.isNull();
        };
    });
    window->StartProcess();
    WaitUntil([&] { return window->IsFinished(); });
    EXPECT_TRUE(stillThere);
    // A window whose run has not started is kept too.
    EXPECT_FALSE(idle.isNull());
    delete idle.data();
    delete window.data();
}

// Every run goes through the one check: a window started while another
// window's run is on the stack (modeless, modal or hidden) ends without
// running, its caller told of a failure, and the first run goes on to its
// end; a note over the running window says why.
TEST_F(RunnerWindowTest, AWindowStartedDuringAnotherRunEndsWithoutRunning)
{
    int secondRuns = 0;
    std::vector<std::string> failed;
    bool modalAccepted = true;
    bool modalRefused = false;
    QPointer<TfrmDetailProcess> first = MakeWindow([&](TFakeOperation& op) {
        op.script = [&](TFakeOperation& o) {
            o.LogUntilCancelled(3);
            const auto second = [&](const std::string& how) {
                TfrmDetailProcess* window = MakeWindow([&](TFakeOperation& other) {
                    other.script = [&](TFakeOperation&) { ++secondRuns; };
                });
                window->SetOnFailure([&failed, how](std::vector<std::string>&) { failed.push_back(how); });
                return window;
            };
            second("modeless")->StartProcess();
            second("hidden")->PostStart();
            std::unique_ptr<TfrmDetailProcess> modal(second("modal"));
            modalAccepted = modal->ExecuteModal();
            modalRefused = modal->WasRefused();
            modal.reset();
            o.LogUntilCancelled(20);
        };
    });
    first->StartProcess();
    WaitUntil([&] { return first->IsFinished() && failed.size() == 3; });
    EXPECT_EQ(secondRuns, 0);
    EXPECT_FALSE(modalAccepted);
    EXPECT_TRUE(modalRefused);
    std::sort(failed.begin(), failed.end());
    EXPECT_EQ(failed, (std::vector<std::string>{"hidden", "modal", "modeless"}));
    EXPECT_TRUE(first->GetPublisher()->Succeeded());
    const QList<TfrmMessageBox*> notes = first->findChildren<TfrmMessageBox*>("frmAnotherRunRuns");
    EXPECT_EQ(notes.size(), 3);
    EXPECT_EQ(TfrmDetailProcess::ProcessWindows().size(), 1u) << "only the first window is left";
    delete first.data();
}

TEST_F(RunnerWindowTest, ClosingDuringTheRunAsksAndHidesTheWindow)
{
    gui.QueueAnswer(mrNo);
    gui.QueueAnswer(mrYes);
    QPointer<TfrmDetailProcess> window = MakeWindow([&](TFakeOperation& op) {
        op.script = [&](TFakeOperation& o) {
            o.LogUntilCancelled(20);
            EXPECT_FALSE(window->close());  // No: stays open
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->close());  // Yes: cancelled and hidden
            o.LogUntilCancelled(400);
        };
    });
    window->StartProcess();
    // The run ends invisible, so the window frees itself.
    WaitUntil([&] { return window.isNull(); });
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(gui.Messages("question").size(), 2u);
}

TEST_F(RunnerWindowTest, ARaisingRunEndsFinishedAndShowsTheError)
{
    QPointer<TfrmDetailProcess> window = MakeWindow([](TFakeOperation& op) {
        op.hasPreview = true;
        op.script = [](TFakeOperation&) { throw std::runtime_error("Disk full"); };
    });
    window->StartProcess();
    WaitUntil([&] { return window->IsFinished(); });
    ASSERT_TRUE(FinishPostedEvents());
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->CancelButton()->text(), QStringLiteral("Close"));
    EXPECT_FALSE(window->PreviewPanel()->isVisible());
    EXPECT_EQ(gui.Messages("error"), std::vector<std::string>{"Disk full"});
    delete window.data();
}

TEST_F(RunnerWindowTest, PreviewThatAnswersOneClosesTheWindow)
{
    QPointer<TfrmDetailProcess> window = MakeWindow([](TFakeOperation& op) {
        op.hasPreview = true;
        op.previewAnswer = 1;
    });
    window->StartProcess();
    WaitUntil([&] { return window->IsFinished(); });
    window->PreviewButton()->click();
    EXPECT_EQ(operation->previews, 1);
    WaitUntil([&] { return window.isNull(); });
    EXPECT_TRUE(window.isNull());
}

TEST_F(RunnerWindowTest, OwnsAConnectionAndReportsTheEndWhenFreed)
{
    TCatalogFixture db;
    std::vector<std::string> order;
    opener = [&] { return db.OpenSecondConnection(); };
    for (const bool succeed : {true, false}) {
        order.clear();
        TfrmDetailProcess* window = MakeWindow([&](TFakeOperation& op) { op.succeed = succeed; });
        EXPECT_NE(operation->Connection(), nullptr);
        window->SetOnSuccess([&](std::vector<std::string>& params) {
            order.push_back("success " + params.at(0));
        });
        window->SetOnFailure([&](std::vector<std::string>& params) { order.push_back("failure " + params.at(0)); });
        window->StartProcess();
        WaitUntil([&] { return window->IsFinished(); });
        delete window;
        EXPECT_EQ(order, std::vector<std::string>{(succeed ? "success " : "failure ") + std::string("Path=/tmp/site")});
    }
}

TEST_F(RunnerWindowTest, ContinueDialogCountsDownAndRetriesByItself)
{
    {
        TfrmContinueProcess dialog("Cannot upload file \"a.html\"", nullptr, nullptr, 20);
        EXPECT_EQ(dialog.CountdownText(), QStringLiteral("Operation will continue in 10 seconds"));
        SaveWidgetPicture(dialog, QStringLiteral("continue-dialog"));
        // The window manager's close request is refused until a button is pressed.
        QTimer::singleShot(0, &dialog, [&] { EXPECT_FALSE(dialog.close()); });
        const TContinueResult result = dialog.Ask();
        EXPECT_EQ(result.Answer, caRetry);
        EXPECT_TRUE(result.Automatic);
    }
    for (const int answer : {caRetry, caIgnore, caCancel}) {
        TfrmContinueProcess dialog("error", nullptr);
        QTimer::singleShot(0, &dialog, [&] {
            QPushButton* button = answer == caRetry    ? dialog.RetryButton()
                                  : answer == caIgnore ? dialog.IgnoreButton()
                                                       : dialog.CancelButton();
            button->click();
        });
        const TContinueResult result = dialog.Ask();
        EXPECT_EQ(result.Answer, answer);
        EXPECT_FALSE(result.Automatic);
    }
}

// A continue dialog whose event loop ends without a button (the program is
// quitting) answers Cancel: a retry nobody can see or stop never follows.
// One made to wait has no countdown.
TEST_F(RunnerWindowTest, AContinueDialogEndedWithoutAButtonCancels)
{
    TfrmContinueProcess dialog("The archive \"slow.jpg\" is damaged", nullptr, nullptr, 20, false);
    EXPECT_TRUE(dialog.CountdownText().isEmpty());
    QTimer::singleShot(0, &dialog, [&] { dialog.done(QDialog::Rejected); });
    const TContinueResult result = dialog.Ask();
    EXPECT_EQ(result.Answer, caCancel);
    EXPECT_TRUE(result.Automatic);
}

// A run that never lets the window work (a transfer that blocks) still
// ends with its time on the clock.
TEST_F(RunnerWindowTest, TheClockShowsTheTimeOfARunThatNeverLetItTick)
{
    QPointer<TfrmDetailProcess> window = MakeWindow([](TFakeOperation& op) {
        op.script = [](TFakeOperation&) {
            const QDateTime start = QDateTime::currentDateTime();
            while (start.msecsTo(QDateTime::currentDateTime()) < 1100)
                QTest::qSleep(20);
        };
    });
    window->StartProcess();
    WaitUntil([&] { return window->IsFinished(); });
    ASSERT_TRUE(window->IsFinished());
    EXPECT_NE(window->ElapsedText(), QStringLiteral("00:00:00"));
    delete window.data();
}

// The run waits while the cancel question is open: the clock does not count
// that time (here a user who takes 2.5 s to answer No).
TEST_F(RunnerWindowTest, TheClockStandsStillWhileTheCancelQuestionIsOpen)
{
    constexpr qint64 kThinkingMs = 2500;
    gui.SetAnswerer([](const TShownBox&) {
        QTest::qSleep(static_cast<int>(kThinkingMs));  // the user reading the question
        return mrNo;
    });
    const QDateTime start = QDateTime::currentDateTime();
    QPointer<TfrmDetailProcess> window;
    window = MakeWindow([&](TFakeOperation& op) {
        op.script = [&](TFakeOperation& o) {
            o.LogUntilCancelled(5);
            // Cancel pressed while the run lets the window work.
            window->CancelButton()->click();
            o.LogUntilCancelled(5);
        };
    });
    window->StartProcess();
    WaitUntil([&] { return window->IsFinished(); });
    ASSERT_TRUE(window->IsFinished());
    const qint64 wallMs = start.msecsTo(QDateTime::currentDateTime());
    ASSERT_EQ(gui.Messages("question").size(), 1u);
    EXPECT_FALSE(operation->cancelled);
    const QStringList parts = window->ElapsedText().split(QLatin1Char(':'));
    ASSERT_EQ(parts.size(), 3);
    const qint64 shownSeconds = parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong();
    EXPECT_LE(shownSeconds * 1000, wallMs - kThinkingMs)
        << window->ElapsedText().toStdString() << " shown after " << wallMs << " ms, " << kThinkingMs
        << " ms of them with the question open";
    delete window.data();
}

TEST_F(RunnerWindowTest, TheOperationAsksTheContinueDialogOverTheWindow)
{
    TContinueResult result;
    std::vector<std::pair<QString, bool>> shownWithTheQuestion;
    QPointer<TfrmDetailProcess> window = MakeWindow([&](TFakeOperation& op) {
        op.script = [&](TFakeOperation& o) {
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<TfrmContinueProcess*>(QApplication::activeModalWidget());
                shownWithTheQuestion = LogLines(*window);
                if (dialog)
                    dialog->IgnoreButton()->click();
            });
            // The line before the question is in the box when it is asked,
            // without waiting for the log's next tick.
            o.Runner().AppendLogLine("Cannot connect to 127.0.0.1", 3);
            result = o.Runner().AskContinue("Cannot connect", true);
        };
    });
    window->StartProcess();
    WaitUntil([&] { return window->IsFinished(); });
    EXPECT_EQ(result.Answer, caIgnore);
    const std::vector<std::pair<QString, bool>> expected = {{"Start publishing", false},
                                                            {"Cannot connect to 127.0.0.1", true}};
    EXPECT_EQ(shownWithTheQuestion, expected);
    delete window.data();
}

TEST_F(RunnerWindowTest, ALongLogKeepsEveryLineInOrderAndShowsItDuringTheRun)
{
    // A line for each of thousands of items, as a report logs its objects;
    // every hundredth an error, one of two lines in one. The run turns the
    // event loop once per two hundred lines, so whatever the machine's
    // speed, each taking in of the box brings at least two hundred new lines.
    constexpr int kLines = 5000;
    constexpr int kLinesPerTurn = 200;
    std::vector<std::pair<QString, bool>> expected = {{"Start publishing", false}};
    for (int i = 0; i < kLines; ++i) {
        if (i == 2500) {
            expected.emplace_back("first half", false);
            expected.emplace_back("second half", false);
        } else {
            expected.emplace_back(QStringLiteral("Object item id %1").arg(i), i % 100 == 99);
        }
    }
    std::size_t shownMidway = 0;
    QPointer<TfrmDetailProcess> window = MakeWindow([&](TFakeOperation& op) {
        op.script = [&](TFakeOperation& o) {
            for (int i = 0; i < kLines; ++i) {
                if (i == 2500) {
                    // The box shows the lines of the run so far at its timer's
                    // next tick, which comes in one of the run's own turns of
                    // the event loop, as in a real run.
                    for (QDeadlineTimer ceiling(60000); LogLines(*window).size() < 2501 && !ceiling.hasExpired();) {
                        o.Runner().ProcessMessages();
                        QTest::qSleep(5);
                    }
                    shownMidway = LogLines(*window).size();
                    o.Runner().AppendLogLine("first half\nsecond half", 1);
                } else {
                    o.Runner().AppendLogLine("Object item id " + std::to_string(i), i % 100 == 99 ? 3 : 1);
                }
                if (i % kLinesPerTurn == kLinesPerTurn - 1)
                    o.Runner().ProcessMessages();
            }
        };
    });
    // What the box lays out between two of its takings in: the lines whose
    // layout was made since the last look. A box that lays out only what is
    // in view adds a few screens each time; one that lays out its whole
    // document adds every new line, however slow or fast the run.
    QTextDocument* document = window->LogView()->document();
    std::vector<bool> seenLaidOut;
    int takenIn = 0;
    int mostLaidOutAtOnce = 0;
    int mostAfterTakingIn = 0;
    const auto lookAtLayouts = [&] {
        int added = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const auto number = static_cast<std::size_t>(block.blockNumber());
            if (number >= seenLaidOut.size())
                seenLaidOut.resize(number + 1, false);
            if (!seenLaidOut[number] && block.layout()->lineCount() > 0) {
                seenLaidOut[number] = true;
                ++added;
            }
        }
        if (added > mostLaidOutAtOnce) {
            mostLaidOutAtOnce = added;
            mostAfterTakingIn = takenIn;
        }
    };
    QObject::connect(document, &QTextDocument::contentsChanged, window, [&] {
        lookAtLayouts();
        ++takenIn;
    });
    window->StartProcess();
    WaitUntil([&] { return window->IsFinished(); });
    ASSERT_TRUE(window->IsFinished());
    lookAtLayouts();
    EXPECT_EQ(shownMidway, 2501u);
    EXPECT_EQ(LogLines(*window), expected);
    // The last line is in view.
    QScrollBar* bar = window->LogView()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    // Only what the box shows and what its scroll to the end passes over is
    // laid out (about three screens: the lines in view, and up to two
    // screens below the old top), not the hundreds of each taking in nor the
    // thousands above them. Four screens leave room for lines cut at the
    // edges, and still fall short of one taking in.
    const int linesInView =
        window->LogView()->viewport()->height() / window->LogView()->fontMetrics().lineSpacing() + 1;
    const int bound = 4 * linesInView;
    ASSERT_LT(bound, kLinesPerTurn) << "the box shows too many lines for the bound to tell";
    ASSERT_GT(takenIn, 1);
    EXPECT_LE(mostLaidOutAtOnce, bound)
        << mostLaidOutAtOnce << " lines laid out at once, after taking in " << mostAfterTakingIn << " of "
        << takenIn << ", with " << linesInView << " lines in view";
    delete window.data();
}

}  // namespace
