// The engine's process that shows a design view's page is killed: the view
// says so, shows its document again with the text the user had typed, and
// takes keys again; the killed process does not stay behind as a zombie.
#include "../PageScript.h"
#include "DesignViewFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <thread>

namespace {

class DesignViewProcess : public TDesignViewFixture {
protected:
    bool Edited()
    {
        bool edited = false;
        bool done = false;
        view->ReadEdited([&](bool answer) {
            edited = answer;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
        return edited;
    }
    // Puts the caret at the end of the paragraph "text", as a click there does.
    void PlaceCaretAtEnd()
    {
        EvaluateInPage(*view->page(),
                       "var range = document.createRange(); range.selectNodeContents(document.getElementById('text'));"
                       "range.collapse(false); var s = window.getSelection(); s.removeAllRanges(); s.addRange(range); 1");
        view->setFocus();
    }
    // Types Text at the end of the paragraph "text", as the user does after a click there.
    void TypeAtEnd(const char* text)
    {
        PlaceCaretAtEnd();
        QTest::keyClicks(view->focusProxy() ? view->focusProxy() : view.get(), text);
    }
    // Whether the process has ended and been collected by its parent (a
    // zombie keeps its entry).
    static bool Collected(qint64 pid) { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }
};

TEST_F(DesignViewProcess, AKilledPageProcessComesBackWithTheTypedTextAndTakesKeysAgain)
{
    LoadPart("<h1>Welcome</h1><p id=\"text\">to our shop</p>", "");
    TypeAtEnd(" today");
    // Nothing of the program has read the page: the copy kept after the edit is what comes back.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->KeptBody() && view->KeptBody()->contains(QStringLiteral("to our shop today")); }, 60000));

    QSignalSpy lost(view.get(), &TDesignView::RenderProcessLost);
    QSignalSpy ready(view.get(), &TDesignView::Ready);
    const qint64 pid = view->page()->renderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost.count() == 1; }, 60000)) << "the view says its process was lost";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1 && view->IsReady(); }, 60000));
    EXPECT_NE(view->page()->renderProcessPid(), pid);

    EXPECT_NE(Body().find("<p id=\"text\">to our shop today</p>"), std::string::npos) << Body();
    EXPECT_TRUE(Edited()) << "the text came back as the user's edit";
    TypeAtEnd(" and tomorrow");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Body().find("today and tomorrow") != std::string::npos; }, 60000))
        << Body();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Collected(pid); }, 60000)) << "the killed process is collected";
    EXPECT_TRUE(gui.Shown().empty());
    EXPECT_FALSE(lost.first().at(0).toBool()) << "the view came back, it did not give up";
}

// The process dies while the user types: the keys the page had no time to
// handle or report, and those typed while the document comes back, all land
// in the text, at the caret, in their order.
TEST_F(DesignViewProcess, KeysTypedAsTheProcessDiesAndWhileItComesBackAreKept)
{
    LoadPart("<h1>Welcome</h1><p id=\"text\">to our shop</p>", "");
    QSignalSpy lost(view.get(), &TDesignView::RenderProcessLost);
    QSignalSpy ready(view.get(), &TDesignView::Ready);
    const qint64 pid = view->page()->renderProcessPid();
    ASSERT_GT(pid, 0);
    // The user clicks and the view learns where the caret is (here from a read of its own, which
    // the page's report of the click may beat), and the user types.
    PlaceCaretAtEnd();
    Body();
    ASSERT_TRUE(view->KeptBody().has_value());
    QTest::keyClicks(view->focusProxy() ? view->focusProxy() : view.get(), " today");
    // No pause: the kill lands while the page still works on the keys.
    ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost.count() == 1; }, 60000));
    QWidget* target = view->focusProxy() ? view->focusProxy() : view.get();
    QTest::keyClicks(target, " and");
    QTest::keyClick(target, Qt::Key_Left);
    QTest::keyClick(target, Qt::Key_Backspace);
    QTest::keyClicks(target, "N");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() >= 1 && view->IsReady(); }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Body().find("to our shop today aNd</p>") != std::string::npos; }, 60000))
        << Body();
    EXPECT_TRUE(Edited());
    TypeAtEnd("!");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Body().find("today aNd!</p>") != std::string::npos; }, 60000)) << Body();
}

// The engine can leave a new page's own scripts out of its first document
// (a page made while another one's process runs): the view puts them in when
// the document has loaded, so that the page's edits are counted and kept and
// keys typed as its process is lost land at the caret.
TEST_F(DesignViewProcess, ADocumentLeftWithoutTheViewsScriptsGetsThemWhenItLoads)
{
    view->page()->scripts().clear();
    LoadPart("<h1>Welcome</h1><p id=\"text\">to our shop</p>", "");
    EXPECT_EQ(EvaluateInPage(*view->page(), "typeof tolvexDesign + ' ' + typeof window.tolvexKeys").toString().toStdString(),
              "object object");
    TypeAtEnd(" today");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Body().find("to our shop today</p>") != std::string::npos; }, 60000))
        << Body();
    EXPECT_TRUE(Edited());

    QSignalSpy lost(view.get(), &TDesignView::RenderProcessLost);
    QSignalSpy ready(view.get(), &TDesignView::Ready);
    const qint64 pid = view->page()->renderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost.count() == 1; }, 60000));
    QTest::keyClicks(view->focusProxy() ? view->focusProxy() : view.get(), " and");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() >= 1 && view->IsReady(); }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Body().find("to our shop today and</p>") != std::string::npos; }, 60000))
        << Body();
}

// A document whose page process is lost again and again before it shows is
// given up: the view says so and shows its start-up error, read only.
TEST_F(DesignViewProcess, AProcessLostAgainAndAgainBeforeTheDocumentShowsIsGivenUp)
{
    QSignalSpy ready(view.get(), &TDesignView::Ready);
    view->LoadDocument(TDesignDocument::Document("<p id=\"text\">to our shop</p>", "", true, ""),
                       QUrl(QStringLiteral("tolvex://preview/EN/dhtmlTop.html")),
                       TDesignDocument::Document("<h3>Cannot start</h3>", "", true, ""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 1; }, 60000));
    QSignalSpy lost(view.get(), &TDesignView::RenderProcessLost);
    bool givenUp = false;
    QObject::connect(view.get(), &TDesignView::RenderProcessLost, view.get(), [&](bool gaveUp) { givenUp = gaveUp; });
    // Each new process of the document dies as soon as it is there, long before the document shows.
    qint64 killed = view->page()->renderProcessPid();
    ASSERT_EQ(kill(static_cast<pid_t>(killed), SIGKILL), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const qint64 started = view->page()->renderProcessPid();
        if (!givenUp && started > 0 && started != killed) {
            kill(static_cast<pid_t>(started), SIGKILL);
            killed = started;
        }
        return givenUp;
    }, 60000)) << lost.count() << " losses";
    EXPECT_EQ(lost.count(), 4);
    for (int i = 0; i + 1 < lost.count(); ++i)
        EXPECT_FALSE(lost.at(i).at(0).toBool()) << "loss " << i + 1 << " is tried again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() == 2; }, 60000));
    EXPECT_TRUE(view->IsBrowseMode());
    EXPECT_NE(Body().find("Cannot start"), std::string::npos) << Body();
}

// A long step of the program's own holds the window's thread while a part
// starts (a catalog reopened after a conversion): the engine, whose side of
// the load runs on that thread too, could do nothing meanwhile, so that time
// is no failure to start, and the part becomes editable, not the start-up error.
TEST_F(DesignViewProcess, AWindowThreadHeldWhileThePartStartsIsNoFailureToStart)
{
    // Long enough that a busy machine's slow start of the engine stays within it.
    view->SetInitTimeout(15000);
    QSignalSpy started(view.get(), &QWebEngineView::loadStarted);
    QSignalSpy ready(view.get(), &TDesignView::Ready);
    view->LoadDocument(TDesignDocument::Document("<p id=\"text\">to our shop</p>", "", true, ""),
                       QUrl(QStringLiteral("tolvex://preview/EN/dhtmlTop.html")),
                       TDesignDocument::Document("<h3>Cannot start</h3>", "", true, ""));
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() > 0; }, 60000));
    // The step: longer than the start-up time.
    std::this_thread::sleep_for(std::chrono::milliseconds(16000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() > 0; }, 60000));
    EXPECT_FALSE(view->IsBrowseMode());
    EXPECT_NE(Body().find("to our shop"), std::string::npos) << Body();
}

}  // namespace
