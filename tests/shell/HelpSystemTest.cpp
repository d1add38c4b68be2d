// The help system: the shipped pages and aliases, language fallback,
// missing files, the help window.
#include "DialogWaits.h"
#include "ShellFixture.h"

#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "shell/HelpPageTypes.h"
#include "shell/HelpSystem.h"
#include "shell/HelpWindow.h"
#include "shell/QtCommonGui.h"
#include "shell/frmLogin.h"
#include "publishing/ui/frmImportWebSite.h"
#include "gui/WindowWait.h"
#include "support/TestPaths.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QWindow>

#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string ShippedHelp()
{
    return (fs::path(TShippedData::BuildTreeDataDir()) / "help").string();
}

TEST(HelpFiles, EveryAliasLeadsToAShippedPage)
{
    const std::vector<std::string> aliases = HelpFiles::LoadAliases(ShippedHelp());
    ASSERT_FALSE(aliases.empty());
    for (const std::string& line : aliases) {
        const std::string topic = line.substr(line.find('=') + 1);
        const std::string page = topic.substr(0, topic.find('#'));
        const fs::path file = fs::path(ShippedHelp()) / "en" / page;
        ASSERT_TRUE(fs::exists(file)) << line;
        // A topic's anchor is a heading of its page: the window opens at it, not at the page's top.
        if (const size_t hash = topic.find('#'); hash != std::string::npos) {
            std::ifstream in(file);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find("id=\"" + topic.substr(hash + 1) + "\""), std::string::npos) << line;
        }
    }
    // The aliases the windows name, the editors' item types and tabs, and the numbered contexts of
    // the windows (F1).
    for (const char* alias :
         {"MainHelp", "WebTree", "TemplateTree", "frmLogin", "frmLogin.Welcome", "frmLogin.OpenCatalog",
          "frmLogin.NewCatalog", "frmLogin.NewCatalogFromHost", "frmLogin.HostAuth", "frmSelectStyle", "frmSettings",
          "SettingsDatabasePath", "ChangeCatalogCode", "frmPublishTolvex", "frmPublishTolvex.Advanced", "Service",
          "ServicePackages-basic", "PriceSchedules", "ShoppingCart-basic", "Room", "Room-price", "Season",
          "SeasonDialog", "RoomPriceDialog", "Hotel-info", "Restaurant", "Context_100", "Context_101", "Context_102",
          "Context_103", "Context_104", "Context_105", "Context_106", "Context_107", "Context_108", "Context_109",
          "Context_110", "Context_299"})
        EXPECT_FALSE(HelpFiles::TopicOf(aliases, alias).empty()) << alias;
}

// The catalog types shipped: the numbers of data/catalogtypes/catalog_<N>.xml.
std::set<int> ShippedCatalogTypes()
{
    std::set<int> types;
    for (const auto& entry : fs::directory_iterator(fs::path(TShippedData::BuildTreeDataDir()) / "catalogtypes")) {
        const std::string name = entry.path().stem().string();
        if (name.starts_with("catalog_") && entry.path().extension() == ".xml")
            types.insert(std::stoi(name.substr(8)));
    }
    return types;
}

// A page's parts marked for catalog types: in a catalog of one of them a
// part shows without its mark, in a catalog of another it is left out, and
// with no catalog open it shows headed by its types' names.
TEST(HelpPageTypes, APageShowsThePartsOfTheOpenCatalogsType)
{
    const std::string page =
        "<html><body><h1>Options</h1><p>For every catalog.</p>"
        "<div data-types=\"3 5\"><h2 id=\"hotel\">Hotel tabs</h2><p>Seasons and rooms.</p></div>"
        "<ul><li>Users</li><li data-types=\"1\">Custom Fields</li></ul></body></html>";
    const HelpPageTypes::THeading heading = [](const std::vector<int>& types) {
        std::string names;
        for (int type : types)
            names += "[" + std::to_string(type) + "]";
        return names;
    };
    struct TCase {
        int type;
        std::vector<std::string> shown, left;
    };
    const TCase cases[] = {
        {3, {"For every catalog.", "Hotel tabs", "Seasons and rooms.", "Users"}, {"Custom Fields", "data-types", "[3]"}},
        {1, {"For every catalog.", "Users", "Custom Fields"}, {"Hotel tabs", "Seasons", "data-types", "[1]"}},
        {7, {"For every catalog.", "Users"}, {"Hotel tabs", "Custom Fields"}},
        {0, {"<p class=\"types\"><i>[3][5]</i></p><h2 id=\"hotel\">Hotel tabs", "<i class=\"types\">[1]</i> Custom Fields", "Users"},
         {"data-types"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("catalog type " + std::to_string(c.type));
        const std::string shown = HelpPageTypes::ForCatalogType(page, c.type, heading);
        for (const std::string& text : c.shown)
            EXPECT_NE(shown.find(text), std::string::npos) << text << " in " << shown;
        for (const std::string& text : c.left)
            EXPECT_EQ(shown.find(text), std::string::npos) << text << " in " << shown;
    }
    // A page without marks is shown as it is written.
    const std::string plain = "<html><body><p>Plain &amp; simple</p></body></html>\n";
    EXPECT_EQ(HelpPageTypes::ForCatalogType(plain, 3, heading), plain);
    // Marks that cannot be kept are named.
    const std::vector<std::string> problems = HelpPageTypes::MarkProblems(
        "<html><body><span data-types=\"1\">a</span><div data-types=\"1 99\"><p data-types=\"x\">b</p></div>"
        "</body></html>",
        {1, 3});
    ASSERT_EQ(problems.size(), 4u) << testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("<span> on line 1 cannot carry"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("99 is no catalog type"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("names no types"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("inside a marked element"), std::string::npos) << problems[3];
}

// Every mark of the shipped pages names shipped catalog types and sits where it can be kept.
TEST(HelpFiles, TheShippedPagesMarkOnlyShippedCatalogTypes)
{
    const std::set<int> types = ShippedCatalogTypes();
    ASSERT_TRUE(types.count(3));
    for (const auto& entry : fs::directory_iterator(fs::path(ShippedHelp()) / "en")) {
        if (entry.path().extension() != ".html")
            continue;
        std::ifstream in(entry.path());
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(HelpPageTypes::MarkProblems(html, types), std::vector<std::string>{})
            << entry.path().filename().string();
    }
}

TEST(HelpFiles, FoldersAreFoundWhateverTheCaseOfTheirNames)
{
    TTempFolder home;
    fs::create_directories(home.File("HELP/EN"));
    std::ofstream(home.File("HELP/Aliases.TXT")) << "One=one.html\r\nTwo=two.html#part\n";
    const std::string help = HelpFiles::HelpFolder(home.Path());
    EXPECT_EQ(help, home.File("HELP"));
    EXPECT_EQ(HelpFiles::LanguageFolder(help, "de"), home.File("HELP/EN"));  // no German pages: English
    EXPECT_EQ(HelpFiles::LanguageFolder(help, "en"), home.File("HELP/EN"));
    const std::vector<std::string> aliases = HelpFiles::LoadAliases(help);
    EXPECT_EQ(HelpFiles::TopicOf(aliases, "one"), "one.html");
    EXPECT_EQ(HelpFiles::TopicOf(aliases, "TWO"), "two.html#part");
    EXPECT_EQ(HelpFiles::TopicOf(aliases, "three"), "");
    EXPECT_TRUE(HelpFiles::LoadAliases(home.File("nothing")).empty());
    EXPECT_EQ(HelpFiles::HelpFolder(home.File("nothing")), "");
}

TEST(HelpSystem, ShowsTheFirstAliasWithATopicInTheHelpWindow)
{
    TShellFixture f;
    THelpSystem* help = f.Shell().Help();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->TopicForAliases({"nothing.here", "frmLogin.Welcome", "frmLogin"}), "login.html#welcome");
    EXPECT_EQ(help->TopicForAliases({"unknown"}), "");
    help->ShowHelpForAliases({"unknown", "WebTree"});
    ASSERT_NE(help->Window(), nullptr);
    EXPECT_TRUE(help->Window()->isVisible());
    EXPECT_TRUE(help->Window()->Browser()->source().toLocalFile().endsWith("webtree.html"));
    EXPECT_EQ(help->Window()->Browser()->documentTitle(), "The web tree");
    EXPECT_EQ(help->Window()->windowTitle().toStdString(), "Tolvex Help - The web tree");
    help->ShowHelpForAliases({"unknown"});  // the contents page
    EXPECT_TRUE(help->Window()->Browser()->source().toLocalFile().endsWith("index.html"));
    f.Window().Actions().HelpContents->trigger();
    EXPECT_EQ(help->Window()->Browser()->documentTitle(), "Tolvex Help");
    EXPECT_EQ(help->Window()->windowTitle().toStdString(), "Tolvex Help") << "the contents page named once";
    EXPECT_EQ(help->BeepCount(), 0);
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
        help->Window()->grab().save(QString("%1/help.png").arg(dir));
}

TEST(HelpSystem, DeveloperModeShowsEachAliasTried)
{
    TShellFixture f;
    f.Root().Settings().IniSettings().SetInteger(siKeyDeveloper, 1);
    THelpSystem* help = f.Shell().Help();
    help->Initialize();
    help->TopicForAliases({"first.alias", "MainHelp", "never.reached"});
    EXPECT_EQ(f.Boxes().Messages("information"), (std::vector<std::string>{"first.alias", "MainHelp"}));
}

// F1 in a window with a numbered help context (the backup's save dialog)
// shows the topic "Context_" and the number; elsewhere F1 is left alone.
TEST(HelpSystem, F1InAWindowWithAHelpContextShowsItsNumberedTopic)
{
    TShellFixture f;
    THelpSystem* help = f.Shell().Help();
    ASSERT_NE(help, nullptr);
    std::ofstream(fs::path(help->PagesFolder()) / "Context_100001")
        << "<html><head><title>Backing up</title></head><body>Backing up</body></html>";
    TQtCommonGui gui;
    bool hadContext = false;
    OnNextModal([&](QWidget* dialog) {
        hadContext = dialog->objectName() == "dlgSaveFile";
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, Qt::Key_F1);
        static_cast<QDialog*>(dialog)->reject();
    });
    std::string chosen;
    EXPECT_FALSE(gui.SelectSaveFile("Backup Database", f.Home().Path(), "shop.sqlite", "SQLite Files (*.sqlite)|*.sqlite",
                                    chosen, 100001));
    EXPECT_TRUE(hadContext);
    ASSERT_NE(help->Window(), nullptr);
    EXPECT_TRUE(help->Window()->Browser()->source().toLocalFile().endsWith("Context_100001"));

    help->Window()->close();
    QDialog plain;
    auto* edit = new QLineEdit(&plain);
    plain.show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_FALSE(help->Window()->isVisible());
}

// F1 on a page of the login window opens the login topic at that page's section, as the page's
// Help button does, not at the topic's top.
TEST(HelpSystem, F1OnALoginPageOpensThatPagesSection)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(f.Root().CloseCatalog());
    THelpSystem* help = f.Shell().Help();
    ASSERT_NE(help, nullptr);
    const std::map<QString, QString> kSections = {{"tabLoginWelcome", "welcome"},
                                                  {"tabLoginNew", "new"},
                                                  {"tabLoginOpen", "open"},
                                                  {"tabNewCatalogFromHost", "fromhost"},
                                                  {"tabLoginHostAuth", "hostauth"}};
    const std::function<void()> kFlows[] = {[&] { f.Shell().LoginShowWelcome("shop", false); },
                                            [&] { f.Shell().LoginNewCatalog(); },
                                            [&] { f.Shell().LoginNewCatalogFromHost(); }};
    std::set<QString> seen;
    for (const auto& flow : kFlows) {
        QString page;
        QString shown;
        WhenShown<TfrmLogin>([&](TfrmLogin& d) {
            page = d.Pages()->currentWidget()->objectName();
            QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
            QTest::keyClick(target, Qt::Key_F1);
            if (help->Window() && help->Window()->isVisible())
                shown = help->Window()->Browser()->source().fragment();
            d.reject();
        });
        flow();
        SCOPED_TRACE(page.toStdString());
        ASSERT_TRUE(kSections.count(page));
        EXPECT_EQ(shown.toStdString(), kSections.at(page).toStdString());
        seen.insert(page);
        if (help->Window())
            help->Window()->close();
    }
    EXPECT_EQ(seen.size(), 3u) << "three pages tried";
}

TEST(HelpSystem, WithoutHelpPagesEveryRequestBeeps)
{
    TShellFixture f(false);
    THelpSystem* help = f.Shell().Help();
    help->ShowHelpForAliases({"MainHelp"});
    help->ShowHelpForAlias("WebTree");
    EXPECT_EQ(help->BeepCount(), 2);
    EXPECT_EQ(help->Window(), nullptr);
}

// Help asked for in a modal dialog (the Create Catalog Help button) stands
// in front of that dialog as one of its windows, usable while the dialog
// waits, and stays open once the dialog has gone. File / Exit then ends the
// program's loop with Help still open.
TEST(HelpSystem, HelpFromAModalDialogStandsInFrontOfItAndExitEndsTheProgramWithHelpOpen)
{
    TShellFixture f;
    THelpSystem* help = f.Shell().Help();
    ASSERT_NE(help, nullptr);
    bool shown = false;
    bool inFrontOfTheDialog = false;
    WhenShown<TfrmLogin>([&](TfrmLogin& d) {
        for (QPushButton* button : d.tabLoginNew->findChildren<QPushButton*>())
            if (button->text() == "Help")
                QTest::mouseClick(button, Qt::LeftButton);
        THelpWindow* window = help->Window();
        shown = window && window->isVisible();
        inFrontOfTheDialog = window && window->windowHandle() && d.windowHandle() &&
                             window->windowHandle()->transientParent() == d.windowHandle();
        d.reject();
    });
    f.Shell().LoginNewCatalog();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(inFrontOfTheDialog);
    ASSERT_NE(help->Window(), nullptr) << "Help stays when the dialog goes";
    EXPECT_TRUE(help->Window()->isVisible());
    EXPECT_TRUE(help->Window()->Browser()->source().toLocalFile().endsWith("login.html"));

    // The ceiling, far above the need, closes Help and ends a loop that Help kept.
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, [help] {
        if (help->Window())
            help->Window()->close();
        QCoreApplication::quit();
    });
    ceiling.start(60000);
    QTimer::singleShot(0, &f.Window(), [&f] { f.Window().Actions().Exit->trigger(); });
    TWindowWait::RunMainLoop();
    EXPECT_TRUE(ceiling.isActive()) << "the program ran on until Help was closed";
}

// Help asked for in a modal dialog scrolls while the dialog waits, whether
// it opened there or was open before the dialog came: a click on its scroll
// bar, delivered as the window system delivers it (which keeps input from
// the windows a modal dialog blocks), moves the page.
TEST(HelpSystem, HelpFromAModalDialogScrollsWhileTheDialogWaits)
{
    TShellFixture f;
    THelpSystem* help = f.Shell().Help();
    ASSERT_NE(help, nullptr);
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "Help open before the dialog" : "Help opened from the dialog");
        if (openBefore)
            f.Window().Actions().HelpContents->trigger();
        int before = -1;
        int after = -1;
        WhenShown<TfrmLogin>([&](TfrmLogin& d) {
            for (QPushButton* button : d.tabLoginNew->findChildren<QPushButton*>())
                if (button->text() == "Help")
                    QTest::mouseClick(button, Qt::LeftButton);
            THelpWindow* window = help->Window();
            if (window && window->isVisible() && window->windowHandle()) {
                window->resize(360, 220);
                QCoreApplication::processEvents();
                QScrollBar* bar = window->Browser()->verticalScrollBar();
                bar->setValue(0);
                before = bar->value();
                // Below the handle: the page moves down by a page.
                const QPoint inBar = bar->mapTo(window, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inBar);
                QCoreApplication::processEvents();
                after = bar->value();
            }
            d.reject();
        });
        f.Shell().LoginNewCatalog();
        ASSERT_GE(before, 0) << "Help showed";
        EXPECT_GT(after, before) << "the page did not move";
        help->Window()->close();
    }
}

// The help window scrolls: a click below the handle of its scroll bar,
// delivered as the window system delivers it (which keeps input from the
// windows a modal dialog blocks). False when the page did not move.
bool HelpScrollsByAClick(THelpWindow& window)
{
    if (!window.isVisible() || !window.windowHandle())
        return false;
    window.resize(360, 220);
    QCoreApplication::processEvents();
    QScrollBar* bar = window.Browser()->verticalScrollBar();
    bar->setValue(0);
    const QPoint inBar = bar->mapTo(&window, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, inBar);
    QCoreApplication::processEvents();
    return bar->value() > 0;
}

// Help asked for with F1 in a dialog that another modal dialog opened (the
// web site import of Create Catalog) stays usable once that dialog closes
// while the outer one waits, and once that one closes too; Help open before
// both dialogs scrolls while they wait without being asked for again.
TEST(HelpSystem, HelpFromADialogOfADialogScrollsWhileEitherWaits)
{
    TShellFixture f;
    THelpSystem* help = f.Shell().Help();
    ASSERT_NE(help, nullptr);
    bool helpShown = false, scrollsAfterTheInnerClosed = false;
    WhenShown<TfrmLogin>([&](TfrmLogin& login) {
        WhenShown<TfrmImportWebSite>([&](TfrmImportWebSite& site) {
            QTest::keyClick(site.AddressEdit(), Qt::Key_F1);
            helpShown = help->Window() && help->Window()->isVisible();
            site.reject();
        });
        QTest::mouseClick(login.btnLoginNewWebSite, Qt::LeftButton);
        scrollsAfterTheInnerClosed = help->Window() && HelpScrollsByAClick(*help->Window());
        login.reject();
    });
    f.Shell().LoginNewCatalog();
    ASSERT_TRUE(helpShown) << "F1 in the inner dialog opened no help";
    EXPECT_TRUE(scrollsAfterTheInnerClosed) << "the outer dialog blocks Help";
    EXPECT_TRUE(HelpScrollsByAClick(*help->Window())) << "both dialogs closed";

    // Open before: the dialogs that show later do not block it.
    bool scrollsInTheInner = false, scrollsInTheOuter = false;
    WhenShown<TfrmLogin>([&](TfrmLogin& login) {
        WhenShown<TfrmImportWebSite>([&](TfrmImportWebSite& site) {
            scrollsInTheInner = HelpScrollsByAClick(*help->Window());
            site.reject();
        });
        QTest::mouseClick(login.btnLoginNewWebSite, Qt::LeftButton);
        scrollsInTheOuter = HelpScrollsByAClick(*help->Window());
        login.reject();
    });
    f.Shell().LoginNewCatalog();
    EXPECT_TRUE(scrollsInTheInner) << "the inner dialog blocks Help open before it";
    EXPECT_TRUE(scrollsInTheOuter) << "the outer dialog blocks Help open before it";
    help->Window()->close();
}

}  // namespace
