// The conversion of an old catalog as a run of the runner window: the
// conversion runs beside it, its lines show between the convert family's
// start and end lines, the window keeps answering while a unit of work takes
// long, Cancel asks first and then stops the conversion within a second, an
// error of the conversion is shown and logged, and the window stays with its
// log until the user closes it.
#include "DialogWaits.h"
#include "ShellFixture.h"

#include "catalog/CatalogUpgrader.h"
#include "catalog/conversion/ConversionProgress.h"
#include "publishing/OldCatalogConvert.h"
#include "publishing/ui/frmDetailProcess.h"
#include "shell/frmLogin.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace std::chrono;

namespace {

QString LogOf(TfrmDetailProcess& runner)
{
    return runner.LogView()->toPlainText();
}

// Runs Act once Condition holds. It checks beside the run, never waiting
// inside it: the run lets the window work while the conversion goes on, and
// what waits inside that would hold the run.
void When(std::function<bool()> condition, std::function<void()> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [condition, act, poll] {
        if (!*poll)
            return;
        if (!condition()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        *poll = nullptr;  // breaks the cycle
        act();
    };
    QTimer::singleShot(0, *poll);
}

// Once the runner's run has ended: Act, then Close, as the user does.
void WhenFinished(TfrmDetailProcess& runner, std::function<void(TfrmDetailProcess&)> act)
{
    QPointer<TfrmDetailProcess> window(&runner);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [window, act, poll] {
        if (!*poll)
            return;
        if (!window) {
            *poll = nullptr;
            return;
        }
        if (!window->IsFinished() || window->IsRunning()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        act(*window);
        *poll = nullptr;  // breaks the cycle
        window->CancelButton()->click();
    };
    QTimer::singleShot(0, *poll);
}

}  // namespace

TEST(ConversionWindow, TheLogShowsTheLinesAndCancelAsksThenStopsTheConversionSoon)
{
    TShellFixture f;
    TConversionWindow* window = f.Root().Upgrader().ConversionWindow();
    ASSERT_NE(window, nullptr);
    f.Boxes().QueueAnswer(mrYes);
    std::atomic<bool> longUnitOver{false};
    std::atomic<int> ticksDuringLongUnit{0};
    // The product the work was at when Cancel was pressed, and where it saw
    // it. The work waits after "Product 3" until Cancel has been pressed (a
    // minute at most): how far it gets meanwhile is no race with the window.
    std::atomic<int> productAtCancel{0};
    std::atomic<int> product{0};
    std::atomic<bool> cancelPressed{false};
    QString logAtCancel;
    bool closedByHand = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticksDuringLongUnit; });
    WhenShown<TfrmDetailProcess>([&](TfrmDetailProcess& runner) {
        // The window answers (its timers run) while one long unit works.
        ticker.start(20);
        When([&] { return longUnitOver.load(); }, [&] { ticker.stop(); });
        QPointer<TfrmDetailProcess> shown(&runner);
        When([&, shown] { return !shown || LogOf(*shown).contains("Product 3"); },
             [&, shown] {
                 if (!shown)
                     return;
                 Screenshot(*shown, "conversion-runner");
                 productAtCancel = product.load();
                 shown->CancelButton()->click();
                 cancelPressed = true;
                 WhenFinished(*shown, [&](TfrmDetailProcess& ended) {
                     logAtCancel = LogOf(ended);
                     // The log stays to be read until the user closes the window.
                     EXPECT_TRUE(ended.isVisible());
                     closedByHand = true;
                 });
             });
    });
    bool sawCancel = false;
    int sawCancelAt = 0;
    window->Run("acme", [&](TConversionProgress& progress) {
        progress.Log("Convert vendor ACME");
        // One unit lasts until the window's timer ticked twenty times (a
        // minute at most): a window that froze meanwhile never gets there.
        for (int i = 0; i < 6000 && ticksDuringLongUnit <= 20; ++i)
            std::this_thread::sleep_for(milliseconds(10));
        longUnitOver = true;
        for (product = 1; product < 100000; ++product) {
            if (progress.Cancelled()) {
                sawCancel = true;
                sawCancelAt = product;
                return;
            }
            progress.Log("Product " + std::to_string(product));
            for (int i = 0; i < 6000 && product == 3 && !cancelPressed; ++i)
                std::this_thread::sleep_for(milliseconds(10));
            std::this_thread::sleep_for(milliseconds(20));
        }
    });
    EXPECT_TRUE(closedByHand);
    ASSERT_TRUE(sawCancel);
    // Between two units of work: the one under way when Cancel was pressed
    // is the last.
    EXPECT_EQ(productAtCancel.load(), 3);
    EXPECT_EQ(sawCancelAt, productAtCancel + 1);
    EXPECT_GT(ticksDuringLongUnit.load(), 20) << "the window froze while the conversion worked";
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{"Do you want to cancel convert process?"});
    EXPECT_TRUE(logAtCancel.startsWith("Start convertation\nConvert vendor ACME\nProduct 1\n")) << logAtCancel.toStdString();
    EXPECT_TRUE(logAtCancel.trimmed().endsWith("Operation was canceled by user.")) << logAtCancel.toStdString();
}

// While the user is asked whether to cancel, the conversion waits before
// its next unit; the answer decides whether it goes on.
TEST(ConversionWindow, TheCancelQuestionHoldsTheConversionUntilItIsAnswered)
{
    TShellFixture f;
    std::atomic<int> products{0};
    int atQuestion = -1;
    int whileHeld = -1;
    bool waited = false;
    QPointer<TfrmDetailProcess> shown;
    f.Boxes().SetAnswerer([&](const TShownBox& box) {
        if (box.kind != "question")
            return mrNo;
        const auto* convert = dynamic_cast<const TOldCatalogConvert*>(shown->GetPublisher());
        atQuestion = products;
        // The conversion either waits for the answer or goes on regardless.
        for (int i = 0; i < 6000 && !(waited = convert && convert->WorkWaiting()) && products < atQuestion + 20; ++i)
            std::this_thread::sleep_for(milliseconds(10));
        whileHeld = products;
        return atQuestion >= 0 && whileHeld >= 0 && f.Boxes().Messages("question").size() > 1 ? mrYes : mrNo;
    });
    WhenShown<TfrmDetailProcess>([&](TfrmDetailProcess& runner) {
        shown = &runner;
        When([&] { return !shown || products >= 3; }, [&] {
            if (shown)
                shown->CancelButton()->click();  // No: the conversion goes on
            When([&] { return !shown || products >= whileHeld + 3; }, [&] {
                if (shown)
                    shown->CancelButton()->click();  // Yes: it stops where it waited
            });
        });
        WhenFinished(runner, [](TfrmDetailProcess&) {});
    });
    f.Root().Upgrader().ConversionWindow()->Run("acme", [&](TConversionProgress& progress) {
        for (int product = 1; product < 1000000 && !progress.Cancelled(); ++product) {
            progress.Log("Product " + std::to_string(product));
            ++products;
            std::this_thread::sleep_for(milliseconds(1));
        }
    });
    EXPECT_EQ(f.Boxes().Messages("question").size(), 2u);
    EXPECT_TRUE(waited) << "the conversion went on while the question was open";
    EXPECT_LE(whileHeld, atQuestion + 1);
    EXPECT_EQ(products.load(), whileHeld) << "after Yes the conversion stopped where it waited";
}

// The program's quit key reaches a conversion's window: it asks to cancel
// the conversion, and once the conversion has stopped the program closes.
TEST(ConversionWindow, TheQuitKeyAsksToCancelAndThenClosesTheProgram)
{
    TShellFixture f;
    f.Boxes().QueueAnswer(mrYes);
    std::atomic<bool> converting{false};
    WhenShown<TfrmDetailProcess>([&](TfrmDetailProcess& runner) {
        QPointer<TfrmDetailProcess> shown(&runner);
        When([&converting, shown] { return !shown || converting.load(); }, [shown] {
            if (!shown)
                return;
            shown->activateWindow();
            QTest::keyClick(shown.data(), Qt::Key_Q, Qt::ControlModifier);
        });
    });
    bool sawCancel = false;
    f.Root().Upgrader().ConversionWindow()->Run("acme", [&](TConversionProgress& progress) {
        converting = true;
        for (int product = 1; product < 1000000; ++product) {
            if (progress.Cancelled()) {
                sawCancel = true;
                return;
            }
            std::this_thread::sleep_for(milliseconds(1));
        }
    });
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{"Do you want to cancel convert process?"});
    EXPECT_TRUE(WaitFor([&] { return !f.Window().isVisible(); })) << "the program closes after the cancelled run";
}

TEST(ConversionWindow, ASuccessfulConversionEndsWithItsLine)
{
    TShellFixture f;
    QString log;
    WhenShown<TfrmDetailProcess>([&](TfrmDetailProcess& runner) {
        WhenFinished(runner, [&](TfrmDetailProcess& ended) { log = LogOf(ended); });
    });
    f.Root().Upgrader().ConversionWindow()->Run("acme", [](TConversionProgress& progress) {
        progress.Log("Convert vendor ACME");
        progress.Log("Product \"Hammer\"");
    });
    EXPECT_EQ(log.trimmed().toStdString(),
              "Start convertation\nConvert vendor ACME\nProduct \"Hammer\"\nSuccessfully converted.");
    EXPECT_EQ(f.Boxes().Shown().size(), 0u);
}

// An error of the conversion is the run's last line and the runner's error
// box; it does not come out of the window again (one box, not two).
TEST(ConversionWindow, AnErrorOfTheConversionIsLoggedAndShownOnce)
{
    TShellFixture f;
    QString log;
    WhenShown<TfrmDetailProcess>([&](TfrmDetailProcess& runner) {
        WhenFinished(runner, [&](TfrmDetailProcess& ended) { log = LogOf(ended); });
    });
    EXPECT_NO_THROW(f.Root().Upgrader().ConversionWindow()->Run(
        "acme", [](TConversionProgress&) { throw std::runtime_error("disk full"); }));
    EXPECT_TRUE(log.trimmed().endsWith("disk full")) << log.toStdString();
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"disk full"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The conversion runs beside the main window's event loop: a message posted
// to the main window meanwhile (here the one that opens the login) waits
// until the conversion's window has closed, so nothing opens or closes a
// catalog while the conversion thread uses the catalog services.
TEST(ConversionWindow, TheMainWindowsMessagesWaitForTheEndOfTheConversion)
{
    TShellFixture f;
    TConversionWindow* window = f.Root().Upgrader().ConversionWindow();
    ASSERT_NE(window, nullptr);
    std::atomic<bool> converting{true};
    std::atomic<bool> posted{false};
    bool loginShown = false;
    bool loginWhileConverting = false;
    WhenShown<TfrmLogin>([&](TfrmLogin& login) {
        loginShown = true;
        loginWhileConverting = converting;
        login.reject();
    });
    WhenShown<TfrmDetailProcess>([&](TfrmDetailProcess& runner) {
        f.Window().PostMessage(WM_START_PROCESS, 0, 0);
        // The window's posted events reach it in order: once this one has,
        // the window has handled the message, and the conversion ends.
        QPointer<TfrmDetailProcess> shown(&runner);
        QMetaObject::invokeMethod(
            &f.Window(),
            [&, shown] {
                posted = true;
                if (shown)
                    WhenFinished(*shown, [](TfrmDetailProcess&) {});
            },
            Qt::QueuedConnection);
    });
    window->Run("acme", [&](TConversionProgress&) {
        while (!posted)
            std::this_thread::sleep_for(milliseconds(5));
    });
    converting = false;
    EXPECT_TRUE(WaitFor([&] { return loginShown; })) << "the message is not lost";
    EXPECT_FALSE(loginWhileConverting);
}
