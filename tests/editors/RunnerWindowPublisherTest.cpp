// The runner window with a real long operation (a TLongOperation): its
// standard lines reach the log, a failing step asks the continue dialog
// over the window, and Cancel stops the run at its next check.
#include "QtTestApplication.h"

#include "publishing/LongOperation.h"
#include "publishing/ui/frmContinueProcess.h"
#include "publishing/ui/frmDetailProcess.h"
#include "support/CatalogFixture.h"
#include "support/ScriptedGui.h"

#include <QApplication>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TStepsOperation : public TLongOperation {
public:
    TStepsOperation(std::vector<std::string>& params, TAbstractDBConnection& connection,
                    const TPublisherEnvironment& environment, std::function<void(TStepsOperation&)> steps)
        : TLongOperation(params, connection, environment), steps_(std::move(steps))
    {
    }
    void Execute() override
    {
        steps_(*this);
        success_ = !failed && !IsCancelled();
    }
    bool failed = false;

private:
    std::function<void(TStepsOperation&)> steps_;
};

class RunnerWindowPublisherTest : public ::testing::Test {
protected:
    RunnerWindowPublisherTest() { EnsureQtApplication(); }

    QPointer<TfrmDetailProcess> Start(std::function<void(TStepsOperation&)> steps)
    {
        TfrmDetailProcess::TEnvironment environment;
        environment.Gui = &gui;
        auto* window = new TfrmDetailProcess(environment);
        window->CreatePublisher(
            {}, [&](std::vector<std::string>& params, TAbstractDBConnection*, TPublisherRunner& runner) {
                return std::make_unique<TStepsOperation>(params, db.Connection(),
                                                         TPublisherEnvironment{gui, nullptr, &runner}, steps);
            });
        window->StartProcess();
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

    TCatalogFixture db;
    TScriptedGui gui;
};

TEST_F(RunnerWindowPublisherTest, AFailingStepIsRetriedThroughTheContinueDialog)
{
    int attempts = 0;
    QPointer<TfrmDetailProcess> window = Start([&](TStepsOperation& op) {
        // The user presses Retry in the dialog that opens over the window.
        QTimer::singleShot(50, [] {
            if (auto* dialog = qobject_cast<TfrmContinueProcess*>(QApplication::activeModalWidget()))
                dialog->RetryButton()->click();
        });
        EXPECT_TRUE(op.RunRetryableStep([&] { return ++attempts == 2; }, "Cannot upload file \"a.html\""));
        op.WriteLog("Uploaded a.html");
    });
    WaitUntil([&] { return window->IsFinished(); });
    ASSERT_TRUE(window->IsFinished());
    EXPECT_EQ(attempts, 2);
    const QString log = window->LogView()->toPlainText();
    EXPECT_TRUE(log.startsWith("Start publishing")) << log.toStdString();
    EXPECT_TRUE(log.contains("Uploaded a.html")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Successfully published.")) << log.toStdString();
    delete window.data();
}

TEST_F(RunnerWindowPublisherTest, CancelStopsTheRunAtItsNextCheck)
{
    gui.QueueAnswer(mrYes);
    int lines = 0;
    QPointer<TfrmDetailProcess> window = Start([&](TStepsOperation& op) {
        QTimer::singleShot(100, [&] { window->CancelButton()->click(); });
        // Bounded: a run that never sees the cancel ends after a few seconds.
        for (; lines < 2000 && !op.IsCancelled(); ++lines) {
            op.WriteLog("page " + std::to_string(lines));
            QTest::qSleep(2);
        }
    });
    WaitUntil([&] { return window->IsFinished(); });
    ASSERT_TRUE(window->IsFinished());
    EXPECT_LT(lines, 2000);
    const QString log = window->LogView()->toPlainText();
    EXPECT_TRUE(log.contains("Process cancelled by user")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Operation was canceled by user.")) << log.toStdString();
    EXPECT_TRUE(gui.Messages("error").empty());
    delete window.data();
}

// The error box at the end of a failed run: the user reads it for 2.5 s
// while the window's loop turns (as under a real box). The run had ended:
// the clock neither counts on under the box nor adds that time afterwards.
class TReadErrorSlowlyGui : public TScriptedGui {
public:
    static constexpr qint64 kReadingMs = 2500;
    std::function<void()> onError;
    void ShowError(const std::string& message, bool translate, const std::string& helpTopic) override
    {
        TScriptedGui::ShowError(message, translate, helpTopic);
        const QDateTime shown = QDateTime::currentDateTime();
        while (shown.msecsTo(QDateTime::currentDateTime()) < kReadingMs) {
            QCoreApplication::processEvents();
            QTest::qSleep(20);
        }
        if (onError)
            onError();
    }
};

TEST_F(RunnerWindowPublisherTest, TheClockStopsAtTheRunsEndNotWhenItsErrorBoxCloses)
{
    TReadErrorSlowlyGui slowGui;
    QString underTheBox;
    QPointer<TfrmDetailProcess> window;
    slowGui.onError = [&] { underTheBox = window->ElapsedText(); };
    TfrmDetailProcess::TEnvironment environment;
    environment.Gui = &slowGui;
    window = new TfrmDetailProcess(environment);
    const QDateTime start = QDateTime::currentDateTime();
    window->CreatePublisher({}, [&](std::vector<std::string>& params, TAbstractDBConnection*, TPublisherRunner& runner) {
        return std::make_unique<TStepsOperation>(params, db.Connection(),
                                                 TPublisherEnvironment{slowGui, nullptr, &runner},
                                                 [](TStepsOperation& op) {
                                                     op.WriteLog("page 1");
                                                     op.failed = true;
                                                 });
    });
    window->StartProcess();
    WaitUntil([&] { return window->IsFinished(); });
    ASSERT_TRUE(window->IsFinished());
    const qint64 wallMs = start.msecsTo(QDateTime::currentDateTime());
    ASSERT_EQ(slowGui.Messages("error").size(), 1u);
    const QStringList parts = window->ElapsedText().split(QLatin1Char(':'));
    ASSERT_EQ(parts.size(), 3);
    const qint64 shownSeconds = parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong();
    EXPECT_LE(shownSeconds * 1000, wallMs - TReadErrorSlowlyGui::kReadingMs)
        << window->ElapsedText().toStdString() << " shown after " << wallMs << " ms, "
        << TReadErrorSlowlyGui::kReadingMs << " ms of them with the error box open";
    EXPECT_EQ(underTheBox, window->ElapsedText()) << "the clock went on under the box";
    delete window.data();
}

}  // namespace
