// The environment check and its window, the change-code dialog and the
// about box, offscreen.
#include "ShellFixture.h"

#include "shell/EnvironmentCheck.h"
#include "shell/frmAbout.h"
#include "shell/frmChangeCatalogCode.h"
#include "shell/frmTextMessage.h"
#include "support/RecordingHelp.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Shows the window and saves a picture of it as name.png in the folder TOLVEX_SCREENSHOT_DIR
// names; without that variable it does nothing, so the window is not even shown.
void DialogScreenshot(QWidget& window, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR")) {
        window.show();
        QCoreApplication::processEvents();
        window.grab().save(QString("%1/%2.png").arg(dir, name));
    }
}

// Builds a check step that adds a status line with the name in place of $1. A failing step also
// adds two problem lines, "<name> is missing" and an empty one. It returns whether it passes.
TEnvironmentCheck::TStep Step(const std::string& name, bool passes)
{
    return [name, passes](TEnvironmentCheck& check) {
        check.AddStatus("$1 checked", name);
        if (!passes) {
            check.AddProblem("$1 is missing", name);
            check.AddProblem("");
        }
        return passes;
    };
}

TEST(EnvironmentCheck, StopsAtTheFirstFailureAndKeepsProblemsAcrossRuns)
{
    TEnvironmentCheck check;
    check.SetSteps({Step("one", true), Step("two", false), Step("three", true)});
    // The failing second step ends the run, so the third step never adds its status line.
    EXPECT_FALSE(check.Check());
    EXPECT_EQ(check.GetStatusLines(), (std::vector<std::string>{"one checked", "two checked"}));
    EXPECT_EQ(check.GetProblemLines(), (std::vector<std::string>{"two is missing", ""}));
    // A second run starts the status lines again from nothing but appends to the problem lines, so
    // the two problem lines become four.
    EXPECT_FALSE(check.Check());
    EXPECT_EQ(check.GetStatusLines().size(), 2u) << "status lines start afresh";
    EXPECT_EQ(check.GetProblemLines().size(), 4u) << "problem lines are kept";
    // Every line, empty ones included, is followed by a blank line. The empty problem line
    // therefore adds just "\n\n", which gives the four newlines after each "two is missing".
    EXPECT_EQ(check.InformationText(), "one checked\n\ntwo checked\n\ntwo is missing\n\n\n\n"
                                       "two is missing\n\n\n\n");
}

TEST(EnvironmentCheck, TheProgramsOwnChecks)
{
    TTempFolder home;
    // This machine builds and runs the program: its libraries and web engine are there,
    // and the databases of a fresh folder are built from the data sources.
    TEnvironmentCheck check;
    // These are the program's real checks on a fresh folder. They must all pass on the build
    // machine, or the information text shows which one failed.
    check.UseProgramChecks(home.Path(), TShippedData::BuildTreeDataDir());
    EXPECT_TRUE(check.Check()) << check.InformationText();

    struct TCase {
        const char* name;
        TEnvironmentCheck::TStep step;
        std::string status;
    };
    // Each case is one step that must fail, with the status text it ends on. The library list
    // holds one name that exists and one that cannot. The web engine's path lies in a fresh empty
    // folder. The databases are looked for in a data folder given as "".
    const TCase failures[] = {
        {"library", TEnvironmentCheck::LibrariesCheck({"libsqlite3.so.0", "libnothere.so.9"}),
         "Library \"libnothere.so.9\" not found"},
        {"web engine", TEnvironmentCheck::WebEngineCheck(home.File("QtWebEngineProcess")),
         "Web engine cannot be started"},
        {"databases", TEnvironmentCheck::DatabasesCheck(home.Path(), ""), "Shipped databases not installed"},
    };
    for (const TCase& c : failures) {
        // Each case gets its own check, since problem lines are kept across runs and would
        // otherwise carry over from earlier cases.
        TEnvironmentCheck failing;
        failing.SetSteps({c.step});
        EXPECT_FALSE(failing.Check()) << c.name;
        EXPECT_EQ(failing.GetStatusLines().back(), c.status) << c.name;
        EXPECT_FALSE(failing.GetProblemLines().empty()) << c.name;
    }
}

TEST(EnvironmentCheck, SystemInformationGoesOnOnlyWithContinueAnywayTicked)
{
    TEnvironmentCheck check;
    check.SetSteps({Step("web engine", false)});
    check.Check();
    // The same window is answered twice, first unticked and then ticked. ShowContinueDialog
    // returns the box's state, so false and then true are expected.
    for (const bool tick : {false, true}) {
        OnNextModal([tick](QWidget* w) {
            auto& window = *static_cast<TfrmTextMessage*>(w);
            EXPECT_EQ(window.lblTextMessage->text(), "System Information");
            EXPECT_TRUE(window.memoTextMessage->toPlainText().contains("web engine is missing"));
            EXPECT_TRUE(window.cbTextMessageDontShowAgain->isVisible());
            EXPECT_EQ(window.cbTextMessageDontShowAgain->text(), "Continue anyway");
            if (tick)
                DialogScreenshot(window, "system-information");
            window.cbTextMessageDontShowAgain->setChecked(tick);
            window.accept();
        });
        EXPECT_EQ(TfrmTextMessage::ShowContinueDialog(check), tick);
    }
}

// A missing web engine (its process path pointing nowhere, as a broken
// installation looks) would end the program at its first window: the
// window says so and offers no "Continue anyway", whatever is ticked; its
// advice names no script of the project's build tree.
TEST(EnvironmentCheck, AMissingWebEngineOffersNoContinueAnyway)
{
    TTempFolder home;
    TEnvironmentCheck check;
    check.SetSteps({TEnvironmentCheck::WebEngineCheck(home.File("QtWebEngineProcess"))});
    EXPECT_FALSE(check.Check());
    // A missing web engine is a failure the program cannot start past. The check says so with
    // CanGoOn.
    EXPECT_FALSE(check.CanGoOn());
    const std::string text = check.InformationText();
    EXPECT_NE(text.find("Tolvex cannot start without it."), std::string::npos) << text;
    EXPECT_EQ(text.find("scripts/"), std::string::npos) << text;
    EXPECT_NE(text.find("Install Tolvex again"), std::string::npos) << text;
    OnNextModal([](QWidget* w) {
        auto& window = *static_cast<TfrmTextMessage*>(w);
        EXPECT_FALSE(window.cbTextMessageDontShowAgain->isVisible());
        // The box is ticked while hidden, and closing with Return still returns false. The answer
        // does not depend on the tick once going on is impossible.
        window.cbTextMessageDontShowAgain->setChecked(true);
        DialogScreenshot(window, "system-information-cannot-go-on");
        QTest::keyClick(&window, Qt::Key_Return);
    });
    EXPECT_FALSE(TfrmTextMessage::ShowContinueDialog(check));

    // A failure the program can start past keeps the choice, and the
    // program run from its build tree names its script.
    TEnvironmentCheck sandbox;
    sandbox.UseProgramChecks(home.Path(), TShippedData::BuildTreeDataDir());
    // The sandbox step is given three false flags. It fails, but it leaves CanGoOn true. Because
    // UseProgramChecks was given the build tree's data folder, the install notes name the script.
    sandbox.SetSteps({TEnvironmentCheck::SandboxCheck({false, false, false})});
    EXPECT_FALSE(sandbox.Check());
    EXPECT_TRUE(sandbox.CanGoOn());
    EXPECT_EQ(sandbox.InstallNotes(), "Run scripts/run again: it installs the missing Debian packages.");
}

// Capitals typed arrive in lower case; a blank, an underscore or any other
// key a code does not take is swallowed. A pasted code is not filtered: one
// with a blank is refused at "Ok" with its reason and the dialog stays, one
// with an underscore is taken.
TEST(ChangeCatalogCode, FiltersTypingAndChecksAPastedCodeAtOk)
{
    TScriptedGui gui;
    TRecordingHelp help;
    TfrmChangeCatalogCode dialog("shop", gui, &help);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_FALSE(dialog.edtChangeCatalogCodeOld->isEnabled());
    EXPECT_EQ(dialog.edtChangeCatalogCodeOld->text(), "shop");
    dialog.edtChangeCatalogCodeNew->setFocus();
    // Each key is filtered as it is typed: "N" and "S" arrive as "n" and "s", and "_" and " " are
    // dropped. That leaves "newshop-2x".
    QTest::keyClicks(dialog.edtChangeCatalogCodeNew, "New_Shop-2 x");
    EXPECT_EQ(dialog.edtChangeCatalogCodeNew->text().toStdString(), "newshop-2x");
    // A swallowed key must not pop up a tooltip.
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    DialogScreenshot(dialog, "change-catalog-code");

    // Selects everything first, so the paste replaces the whole code instead of adding to it.
    const auto paste = [&dialog](const QString& text) {
        QApplication::clipboard()->setText(text);
        dialog.edtChangeCatalogCodeNew->selectAll();
        QTest::keySequence(dialog.edtChangeCatalogCodeNew, QKeySequence::Paste);
    };
    paste("new shop");
    EXPECT_EQ(dialog.edtChangeCatalogCodeNew->text().toStdString(), "new shop");
    // "Ok" refuses the blank in the pasted code. The dialog stays open, one error message is
    // recorded, and the bad text is left selected for the user to retype.
    dialog.btnOk->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(gui.Messages("error"), std::vector<std::string>{"Catalog code contains not allowed symbols"});
    EXPECT_EQ(dialog.edtChangeCatalogCodeNew->selectedText(), "new shop");

    // An underscore can only arrive by paste, and "Ok" takes it as it stands.
    paste("new_shop");
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.NewCode(), "new_shop");
}

TEST(ChangeCatalogCode, RenamesTheOpenCatalogThroughTheDialog)
{
    // A real shell with a catalog open, so the dialog is reached through the shell's own question.
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    OnNextModal([](QWidget* w) {
        auto& dialog = *static_cast<TfrmChangeCatalogCode*>(w);
        QTest::keyClicks(dialog.edtChangeCatalogCodeNew, "Market");
        dialog.btnOk->click();
    });
    std::string newCode;
    // "Market" is typed in capitals and comes back lower case. A rejected dialog makes the
    // question return false.
    ASSERT_TRUE(f.Shell().AskNewCatalogCode("shop", newCode));
    EXPECT_EQ(newCode, "market");
    OnNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(f.Shell().AskNewCatalogCode("shop", newCode));
}

TEST(About, ShowsTheVersionFoldersAndSystemInformation)
{
    TEnvironmentCheck check;
    check.SetSteps({Step("libraries", true)});
    check.Check();
    std::vector<std::string> urls;
    TRecordingHelp help;
    TfrmAbout::TContent content;
    content.Version = "4.0.12";
    content.HomePage = "http://www.example.com";
    content.SupportAddress = "support@example.com";
    content.Folders = "Program folder: /tmp/x";
    content.Environment = &check;
    content.Help = &help;
    content.OpenUrl = [&urls](const std::string& url) { urls.push_back(url); };
    TfrmAbout about(content);
    about.show();
    EXPECT_EQ(about.lblVersion->text(), "Version 4.0.12");
    // Either one is enough for Return to press OK.
    EXPECT_TRUE(about.btnOk->hasFocus() || about.btnOk->isDefault());
    DialogScreenshot(about, "about");

    QString information;
    // The system information window opened from the about box offers no "Continue anyway".
    OnNextModal([&information](QWidget* w) {
        information = static_cast<TfrmTextMessage*>(w)->memoTextMessage->toPlainText();
        EXPECT_FALSE(static_cast<TfrmTextMessage*>(w)->cbTextMessageDontShowAgain->isVisible());
        static_cast<QDialog*>(w)->accept();
    });
    about.btnSystemInformation->click();
    EXPECT_TRUE(information.contains("libraries checked"));

    // F1 asks the help for the about box's context.
    QTest::keyClick(&about, Qt::Key_F1);
    EXPECT_EQ(help.Last(), std::vector<std::string>{"Context_299"});
    // Activates the support address link by hand, as a click on it would. The content's OpenUrl
    // records the address instead of opening it.
    for (QLabel* label : about.findChildren<QLabel*>())
        if (label->text().contains("mailto:"))
            emit label->linkActivated("mailto:support@example.com");
    EXPECT_EQ(urls, std::vector<std::string>{"mailto:support@example.com"});
}

// The program's icon is an animation that turns once as the box opens and rests on its last
// picture; a click on it turns it again from the start.
TEST(About, TheIconTurnsOnceAndAgainOnAClick)
{
    // Empty content is enough, since only the icon is looked at.
    TfrmAbout about(TfrmAbout::TContent{});
    about.show();
    QMovie* turning = about.IconAnimation();
    ASSERT_GT(turning->frameCount(), 1) << "the icon is an animation";
    const int last = turning->frameCount() - 1;
    // Waits up to a minute for the animation to reach its last frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return turning->currentFrameNumber() == last; }, 60000));
    EXPECT_NE(turning->state(), QMovie::Running) << "it rests after one turn";
    EXPECT_EQ(about.imgIcon->movie(), turning);

    // A click on a resting icon restarts the animation. Right after the click it is running again
    // and back before its last frame, and it then runs to the end once more.
    QTest::mouseClick(about.imgIcon, Qt::LeftButton);
    EXPECT_EQ(turning->state(), QMovie::Running);
    EXPECT_LT(turning->currentFrameNumber(), last) << "the click starts the turn from its beginning";
    EXPECT_TRUE(QTest::qWaitFor([&] { return turning->currentFrameNumber() == last; }, 60000));
}

}  // namespace
