// A new user's first site, through the windows alone: the login window
// creates a catalog, the initial settings window follows, the company data
// and the home page's meta tags are typed into their editors, two pages are
// added from the Catalog menu with text typed into their design views, the
// first links to the second through the hyperlink dialog's page picker, a
// user is added in the catalog options, and the site is published locally
// and previewed from the runner window. The preview's page is loaded in a
// real browser page and its DOM must show everything typed on the way.
// Each step's window is saved as a picture when TOLVEX_SCREENSHOT_DIR is set.
#include "ShellFixture.h"
#include "editors/QtTestApplication.h"
#include "MainWindowClicks.h"

#include "editors/framework/ItemEditorContainer.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "editors/framework/html/DesignView.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "editors/site/html/dialogs/SelectPageFrame.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "support/RecordingOpener.h"
#include "support/TempFolder.h"
#include "publishing/ui/frmDetailProcess.h"
#include "publishing/ui/frmPublishParameters.h"
#include "gui/MainWindowMessages.h"
#include "shell/SelectDirectory.h"
#include "shell/frmLogin.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void Shoot(QWidget& widget, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR")) {
        QTest::qWait(200);  // paces the picture only: the window paints its last frame
        widget.grab().save(QString("%1/newuser-%2.png").arg(dir, name));
    }
}

// Runs Act on the next visible modal window of class T (with that object
// name, when one is given), then watches that it closed. The window is
// looked for by polling, never by waiting, so that the modal loops that
// open meanwhile are not stacked under the wait.
// What it returns tells whether Act has run, and stops the watch.
struct TWatch {
    bool done = false;
    bool stopped = false;
};

template <class T>
std::shared_ptr<TWatch> WhenShownWatched(std::function<void(T&)> act, const char* objectName = nullptr)
{
    auto poll = std::make_shared<std::function<void()>>();
    auto tries = std::make_shared<int>(0);
    auto watch = std::make_shared<TWatch>();
    *poll = [act, objectName, poll, tries, watch] {
        if (watch->stopped) {
            *poll = nullptr;
            return;
        }
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window && objectName && window->objectName() != objectName)
            window = nullptr;
        if (!window || !window->isVisible()) {
            if (++*tries < 3000)
                QTimer::singleShot(10, *poll);
            else
                ADD_FAILURE() << "the window " << T::staticMetaObject.className() << " did not show";
            return;
        }
        QPointer<T> open(window);
        act(*window);
        watch->done = true;
        // A minute for the window to close once answered, on a busy machine too.
        QTimer::singleShot(60000, [open] {
            if (open && open->isVisible()) {
                ADD_FAILURE() << "the window " << T::staticMetaObject.className() << " stayed open";
                open->reject();
            }
        });
        *poll = nullptr;  // ends the cycle of owners
    };
    QTimer::singleShot(0, *poll);
    return watch;
}

bool Handled(const std::shared_ptr<TWatch>& watch)
{
    return QTest::qWaitFor([&] { return watch->done; }, 60000);
}

template <class T>
T* InPane(TShellFixture& f, const char* name)
{
    return f.EditorPane()->findChild<T*>(name);
}

// Clicks the tab of the editor pane with that caption.
bool ClickTab(TShellFixture& f, const QString& caption)
{
    for (QTabWidget* tabs : f.EditorPane()->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&') == caption && tabs->isVisible()) {
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QCoreApplication::processEvents();
                return tabs->currentIndex() == i;
            }
    return false;
}

void Type(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Types into the pane's field of a member: its line edit ("edt" and the
// member) or, for a text of several lines, its memo ("mem" and the member).
void TypeMember(TShellFixture& f, const QString& member, const QString& text)
{
    if (auto* edit = InPane<QLineEdit>(f, ("edt" + member).toUtf8().constData())) {
        Type(edit, text);
        return;
    }
    auto* memo = InPane<QPlainTextEdit>(f, ("mem" + member).toUtf8().constData());
    ASSERT_NE(memo, nullptr) << "no field for " << member.toStdString();
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, text);
}

QString RunScript(QWebEnginePage& page, const QString& script)
{
    QString value;
    bool done = false;
    page.runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& result) {
        value = result.toString();
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000)) << "no answer from " << script.toStdString();
    return value;
}

// The design view of the page being edited, ready for typing.
TDesignView* DesignView(TShellFixture& f)
{
    auto* editor = f.EditorPane()->findChild<THtmlEditorWidget*>();
    if (!editor || !QTest::qWaitFor([&] { return editor->IsReady(); }, 60000))
        return nullptr;
    return editor->TopView();
}

// Types at the end of the design view's body, as a user who clicked there.
// Waits until the editor has noticed the typing too, as its frame stores only what it noticed.
void TypeIntoDesign(TDesignView& view, const QString& text)
{
    auto* editor = qobject_cast<THtmlEditorWidget*>(view.parentWidget());
    for (QWidget* w = view.parentWidget(); !editor && w; w = w->parentWidget())
        editor = qobject_cast<THtmlEditorWidget*>(w);
    ASSERT_NE(editor, nullptr);
    QSignalSpy noticed(editor, &THtmlEditorWidget::Modified);
    // A click into the page (the login window was the active one), then the caret to the end.
    view.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(view.window()));
    QWidget* target = view.focusProxy() ? view.focusProxy() : &view;
    RunScript(*view.page(), "window.getSelection().removeAllRanges(); 1");
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(20, 20));
    view.setFocus();
    // The engine handles the click in its own time: the caret goes to the end
    // only once the click has placed its own, or the click would move it back.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return RunScript(*view.page(), "String(window.getSelection().rangeCount)") == "1"; }, 60000));
    RunScript(*view.page(), "var range = document.createRange(); range.selectNodeContents(document.body);"
                            "range.collapse(false); var s = window.getSelection(); s.removeAllRanges();"
                            "s.addRange(range); 1");
    QTest::keyClicks(target, text);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return RunScript(*view.page(), "document.body.innerText").contains(text.trimmed()); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !noticed.isEmpty(); }, 60000)) << "the editor did not notice the typing";
}

// Whether some text or string value of the catalog holds Text.
bool Stored(TShellFixture& f, const std::string& text)
{
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT COUNT(*) AS N FROM (SELECT TextValue AS V FROM CText UNION ALL "
                  "SELECT StringValue AS V FROM CStrings) WHERE instr(V, :Text) > 0");
    query->SetParam("Text", text);
    const bool found = FieldInteger(query->Open(true), "N") > 0;
    query->Close();
    return found;
}

class NewUserPath : public ::testing::Test {
protected:
    // A user who has ticked "Advanced Version" (the meta tags are an advanced editor).
    NewUserPath() : f(true, RegisterFrameworkClasses, true) { f.Window().resize(1100, 720); }

    void Save()
    {
        QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_FALSE(f.Editor().Context()->IsModified()) << testing::PrintToString(f.Boxes().Messages("error"));
    }

    TShellFixture f;
};

TEST_F(NewUserPath, CreatesAndPreviewsASiteThroughTheWindowsAlone)
{
    // 1. The first start: the login window makes a catalog of the first type offered.
    auto login = WhenShownWatched<TfrmLogin>([](TfrmLogin& d) {
        d.cbLoginNewCatalogType->setCurrentIndex(d.cbLoginNewCatalogType->findData("1"));
        QTest::keyClicks(d.edtLoginNewCatalogCode, "zephyr");
        QTest::keyClicks(d.edtLoginNewPassword, "secret1");
        QTest::keyClicks(d.edtLoginNewConfirm, "secret1");
        Shoot(d, "01-login");
        d.btnLoginNewContinue->click();
    });
    // ... and the initial settings window follows at once.
    auto initialSettings = WhenShownWatched<TfrmFrameContainer>([](TfrmFrameContainer& w) {
        if (auto* name = w.findChild<QLineEdit*>("edtInitCompanyName"))
            Type(name, "Zephyr Widgets");
        Shoot(w, "02-initial-settings");
        w.btnContainerOk->click();
    });
    f.Window().PostMessage(WM_START_PROCESS, 0, 0);
    ASSERT_TRUE(Handled(login));
    ASSERT_TRUE(f.Root().Catalog().IsOpen()) << testing::PrintToString(f.Boxes().Messages("error"));
    // While the initial settings have no editor yet, the user is told so instead.
    const std::string noWindow = "The editor window is not available yet.";
    auto toldSo = [&] {
        const std::vector<std::string> told = f.Boxes().Messages("information");
        return std::find(told.begin(), told.end(), noWindow) != told.end();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return initialSettings->done || toldSo(); }, 60000));
    initialSettings->stopped = true;
    if (!initialSettings->done)
        std::cout << "[ still to come ] the initial settings window: \"" << noWindow << "\"\n";
    // What closing the window posted (the main window's turn to the open
    // catalog) is done before the next step.
    ASSERT_TRUE(FinishPostedEvents());
    Shoot(f.Window(), "03-catalog-open");

    // 2. Company data, from the Catalog menu.
    QAction* company = MenuEntry(f.Window(), {"Catalog", "Company Information..."});
    ASSERT_NE(company, nullptr);
    company->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ClickTab(f, "Basic"));
    Type(InPane<QLineEdit>(f, "edtCompanyName"), "Zephyr Widgets");
    ASSERT_TRUE(ClickTab(f, "Contact"));
    Type(InPane<QLineEdit>(f, "edtCompanyPhone"), "+1 555 0100");
    Type(InPane<QLineEdit>(f, "edtCompanyEmail"), "hello@zephyr.test");
    Shoot(f.Window(), "04-company");
    Save();

    // 3. The home page's meta tags.
    ASSERT_TRUE(ClickWebTreeNode(f, "Home"));
    ASSERT_TRUE(ClickTab(f, "Meta Tags"));
    TypeMember(f, "Title", "Zephyr Widgets - wind toys");
    TypeMember(f, "MetaDescription", "Kites and wind chimes made by hand");
    TypeMember(f, "MetaKeywords", "kites, chimes");
    Shoot(f.Window(), "05-meta-tags");
    Save();

    // 4. Two pages under the home page, from Catalog / New / Page, named and given text.
    const std::vector<std::pair<QString, QString>> pages = {{"Our Kites", "Handmade kites for every wind."},
                                                            {"Wind Chimes", "Chimes tuned to the breeze."}};
    for (const auto& [name, text] : pages) {
        ASSERT_TRUE(ClickWebTreeNode(f, "Home"));
        QAction* newPage = MenuEntry(f.Window(), {"Catalog", "New", "Page"});
        ASSERT_NE(newPage, nullptr);
        newPage->trigger();
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.Editor().Context() && f.Editor().Context()->IsNewItem());
        Shoot(f.Window(), name == pages[0].first ? "06-new-page" : "08-second-new-page");
        // The new node's caption opens for typing; the page is named in its properties instead.
        for (QLineEdit* edit : f.Shell().CatalogUI()->WebTreeView()->findChildren<QLineEdit*>())
            if (edit->isVisible())
                QTest::keyClick(edit, Qt::Key_Escape);
        ASSERT_TRUE(ClickTab(f, "Web Page Properties"));
        Type(InPane<QLineEdit>(f, "edtName"), name);
        ASSERT_TRUE(ClickTab(f, "Design"));
        TDesignView* design = DesignView(f);
        ASSERT_NE(design, nullptr);
        TypeIntoDesign(*design, text);
        Shoot(f.Window(), name == pages[0].first ? "07-first-page" : "09-second-page");
        Save();
        EXPECT_TRUE(Stored(f, text.toStdString())) << "the saved page lacks the text typed into it";
    }

    // 5. The first page links to the second: its design view's "Insert Link to Page"
    //    asks for the page in the page picker.
    ASSERT_TRUE(ClickWebTreeNode(f, pages[0].first));
    ASSERT_TRUE(ClickTab(f, "Design"));
    TDesignView* design = DesignView(f);
    ASSERT_NE(design, nullptr);
    TypeIntoDesign(*design, " See also: ");
    auto picked = WhenShownWatched<TfrmFrameContainer>([&](TfrmFrameContainer& w) {
        auto* picker = w.findChild<TSelectPageFrame*>();
        ASSERT_NE(picker, nullptr);
        for (TTreeNode* node : picker->Manager().AllNodes())
            if (node->Caption == pages[1].first.toStdString())
                picker->Tree()->setCurrentIndex(picker->Tree()->Model().IndexOf(node));
        Shoot(w, "10-page-picker");
        w.btnContainerOk->click();
    });
    auto* editor = f.EditorPane()->findChild<THtmlEditorWidget*>();
    ASSERT_NE(editor, nullptr);
    editor->Actions().InsertLinkToPage->trigger();
    ASSERT_TRUE(Handled(picked));
    ASSERT_TRUE(QTest::qWaitFor([&] { return RunScript(*design->page(), "document.body.innerHTML").contains("<a "); }, 60000))
        << RunScript(*design->page(), "document.body.innerHTML").toStdString();
    Shoot(f.Window(), "11-link");
    Save();
    EXPECT_TRUE(Stored(f, "See also:")) << "the saved page lacks its link";
    EXPECT_TRUE(Stored(f, pages[0].second.toStdString())) << "saving the link lost the text typed before";

    // 6. A user, in the Users tab of the catalog options.
    QAction* options = MenuEntry(f.Window(), {"Catalog", "Catalog Options..."});
    ASSERT_NE(options, nullptr);
    options->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ClickTab(f, "Users"));
    auto added = WhenShownWatched<QDialog>(
        [](QDialog& d) {
            Type(d.findChild<QLineEdit*>("edtUserName"), "clerk1");
            Type(d.findChild<QLineEdit*>("edtDescription"), "Shop clerk");
            Type(d.findChild<QLineEdit*>("edtPassword"), "breeze5");
            Type(d.findChild<QLineEdit*>("edtPasswordCheck"), "breeze5");
            Shoot(d, "12-add-user");
            d.accept();
        },
        "frmAddNewUser");
    auto* addUser = InPane<QPushButton>(f, "btnAddUser");
    ASSERT_NE(addUser, nullptr);
    QTest::mouseClick(addUser, Qt::LeftButton);
    ASSERT_TRUE(Handled(added));
    auto* users = InPane<QTreeWidget>(f, "lvUsers");
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->findItems("clerk1", Qt::MatchExactly).size(), 1);
    Shoot(f.Window(), "13-users");
    Save();

    // 7. Published into a folder from the Web menu, then the runner window's Preview.
    TTempFolder site;
    TRecordingOpener opener;
    auto folder = WhenShownWatched<TfrmSelectDirectory>([&](TfrmSelectDirectory& d) {
        Type(d.PathEdit(), QString::fromStdString(site.Path()));
        Shoot(d, "14-publish-folder");
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    });
    auto parameters = WhenShownWatched<TfrmPublishParameters>([](TfrmPublishParameters& d) {
        Shoot(d, "15-publish-parameters");
        QTest::mouseClick(d.StartButton(), Qt::LeftButton);
    });
    QAction* publish = MenuEntry(f.Window(), {"Web", "Publish Locally..."});
    ASSERT_NE(publish, nullptr);
    publish->trigger();
    ASSERT_TRUE(Handled(folder));
    ASSERT_TRUE(Handled(parameters));
    ASSERT_TRUE(QTest::qWaitFor([] { return TfrmDetailProcess::ProcessWindows().size() == 1; }, 60000));
    TfrmDetailProcess* runner = TfrmDetailProcess::ProcessWindows().front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner->IsFinished(); }, 60000));
    Shoot(*runner, "16-published");
    ASSERT_TRUE(runner->PreviewButton()->isVisible());
    QTest::mouseClick(runner->PreviewButton(), Qt::LeftButton);
    const std::string address = opener.Opened();
    ASSERT_FALSE(address.empty()) << "the preview opened nothing";

    // The previewed home page and the first page, in a real browser page.
    QWebEngineView browser;
    browser.resize(1000, 700);
    auto load = [&](const QUrl& url) {
        bool loaded = false;
        QObject::connect(&browser, &QWebEngineView::loadFinished, &browser, [&](bool) { loaded = true; },
                         Qt::SingleShotConnection);
        browser.load(url);
        return QTest::qWaitFor([&] { return loaded; }, 60000);
    };
    const QUrl home = QUrl::fromUserInput(QString::fromStdString(address));
    ASSERT_TRUE(load(home)) << address;
    browser.show();
    Shoot(browser, "17-preview-home");
    QWebEnginePage& page = *browser.page();
    EXPECT_EQ(RunScript(page, "document.title"), "Zephyr Widgets - wind toys");
    EXPECT_EQ(RunScript(page, "document.querySelector('meta[name=description]').content"),
              "Kites and wind chimes made by hand");
    EXPECT_TRUE(RunScript(page, "document.querySelector('meta[name=keywords]').content").contains("kites, chimes"));
    const QString homeText = RunScript(page, "document.body.innerText");
    EXPECT_TRUE(homeText.contains("Zephyr Widgets")) << homeText.toStdString();
    EXPECT_TRUE(homeText.contains("+1 555 0100")) << homeText.toStdString();

    // The first page is found among the published files by its text (the home page lists no sub-pages).
    QUrl kitesAddress;
    for (const auto& entry : fs::recursive_directory_iterator(site.Path())) {
        if (entry.path().extension() != ".html")
            continue;
        std::ifstream file(entry.path());
        const std::string html((std::istreambuf_iterator<char>(file)), {});
        if (html.find("Handmade kites") != std::string::npos)
            kitesAddress = QUrl::fromLocalFile(QString::fromStdString(entry.path().string()));
    }
    ASSERT_FALSE(kitesAddress.isEmpty()) << "no published page holds the first page's text";
    ASSERT_TRUE(load(QUrl(kitesAddress)));
    Shoot(browser, "18-preview-first-page");
    const QString kitesText = RunScript(page, "document.body.innerText");
    EXPECT_TRUE(kitesText.contains("Handmade kites for every wind.")) << kitesText.toStdString();
    const QString chimesAddress =
        RunScript(page, "Array.from(document.links).filter(a => a.textContent.trim() == 'Wind Chimes')"
                        ".map(a => a.href).join(' ')");
    ASSERT_FALSE(chimesAddress.isEmpty()) << "the link to the second page";
    ASSERT_TRUE(load(QUrl(chimesAddress.split(' ').front())));
    EXPECT_TRUE(RunScript(page, "document.body.innerText").contains("Chimes tuned to the breeze."));
    Shoot(browser, "19-preview-second-page");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    f.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return TfrmDetailProcess::ProcessWindows().empty(); }, 60000));
}

}  // namespace
