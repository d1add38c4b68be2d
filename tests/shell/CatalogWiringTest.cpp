// The landed windows wired into the main window, with a catalog opened
// through the root object: both trees show the catalog's top items and
// selecting one shows it in the editor pane; the preview scheme serves the
// open catalog's pages to a real browser page; publishing to a folder
// writes the site; style operations and their runner windows.
#include "ShellFixture.h"
#include "support/WaitFor.h"

#include "catalog/CatalogData.h"
#include "catalog/TransformCache.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "generation/StyleDialog.h"
#include "generation/StyleOperation.h"
#include "publishing/AbstractPublisher.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "publishing/ui/frmDetailProcess.h"
#include "publishing/ui/frmPublishParameters.h"
#include "shell/CatalogWindowUI.h"
#include "gui/MainWindowMessages.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"

#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QTreeWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QSignalSpy>
#include <QTest>
#include <QPlainTextEdit>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "shell/HelpSystem.h"
#include "shell/HelpWindow.h"
#include "storage/IdRanges.h"
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {


// Looks up the catalog web tree view by object name anywhere under the main window, so it gives
// null once the catalog is closed; the tests call it again after each open or close instead of
// keeping the pointer.
TCatalogTreeView* WiringWebView(TShellFixture& f)
{
    return f.Window().findChild<TCatalogTreeView*>("tvMainWebTreeView");
}

// The same lookup for the templates tree view, which also comes and goes with the open catalog.
TCatalogTreeView* TemplatesView(TShellFixture& f)
{
    return f.Window().findChild<TCatalogTreeView*>("tvMainTemplatesView");
}

}  // namespace

TEST(CatalogWiring, OpeningShowsBothTreesWithTheirTopItemsAndClosingRemovesThem)
{
    TShellFixture f;
    // CreateAndOpen answers an error text, empty on success, so comparing with "" both checks the
    // opening and prints the error when it fails.
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TCatalogTreeView* web = WiringWebView(f);
    TCatalogTreeView* templates = TemplatesView(f);
    ASSERT_NE(web, nullptr);
    ASSERT_NE(templates, nullptr);
    EXPECT_GT(web->model()->rowCount(), 0);
    EXPECT_GT(templates->model()->rowCount(), 0);
    EXPECT_EQ(web->Manager().GetRootItemId(), kWebTreeRootId);
    EXPECT_EQ(templates->Manager().GetRootItemId(), kTemplatesRootId);
    // The two managers' option masks are pinned to fixed values; the web tree's 0x0128 is what
    // WebTreeOptions gives for catalog type 1, the type opened here.
    EXPECT_EQ(web->Manager().GetOptions(), 0x0128);
    EXPECT_EQ(templates->Manager().GetOptions(), 0x1962);
    EXPECT_TRUE(web->isVisibleTo(&f.Window()));
    // While a catalog is open the landed view stands in for the placeholder tree widget
    // tvMainWebTree, which stays in the window but hidden.
    EXPECT_FALSE(f.Window().findChild<QTreeWidget*>("tvMainWebTree")->isVisibleTo(&f.Window()));
    f.Screenshot("catalog-trees");

    // Selecting the first top item shows it in the editor pane.
    web->setCurrentIndex(web->model()->index(0, 0));
    // Lets the selection change reach the editor pane before the current item id and the label are
    // read.
    QCoreApplication::processEvents();
    const int itemId = web->Manager().GetCurrentItemId();
    EXPECT_GT(itemId, 0);
    // The empty-editor label names the selected item with its id in parentheses, e.g. "(100003)"
    // for item 100003; the label's text is printed on failure.
    EXPECT_TRUE(f.Window().findChild<QLabel*>("lblMainEditorEmpty")->text().contains(QString("(%1)").arg(itemId)))
        << f.Window().findChild<QLabel*>("lblMainEditorEmpty")->text().toStdString();
    f.Screenshot("catalog-tree-selected");

    // Collapsing the templates pane hides the area of the templates tree view.
    QWidget* area = f.Window().findChild<QWidget*>("pnlMainLeftTemplatesArea");
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->isAncestorOf(templates));
    // Both directions are checked; isHidden is read rather than isVisible so the result does not
    // depend on the window being on screen.
    f.Gui().CollapseTemplates(false);
    EXPECT_FALSE(area->isHidden());
    f.Gui().CollapseTemplates(true);
    EXPECT_TRUE(area->isHidden());

    ASSERT_TRUE(f.Root().CloseCatalog());
    QCoreApplication::processEvents();
    EXPECT_EQ(WiringWebView(f), nullptr);
    EXPECT_EQ(TemplatesView(f), nullptr);
    // After closing, the web placeholder is shown again and the templates placeholder is back in
    // the area's layout, since indexOf answers -1 for a widget that is not in it.
    EXPECT_FALSE(f.Window().findChild<QTreeWidget*>("tvMainWebTree")->isHidden());
    auto* placeholder = f.Window().findChild<QTreeWidget*>("tvMainTemplates");
    EXPECT_GE(area->layout()->indexOf(placeholder), 0);
    EXPECT_TRUE(area->isHidden());  // still collapsed

    // A second catalog opens with fresh trees.
    ASSERT_EQ(f.CreateAndOpen("second", 1), "");
    ASSERT_NE(WiringWebView(f), nullptr);
    EXPECT_GT(WiringWebView(f)->model()->rowCount(), 0);
}

// A long operation's reopening closes the catalog at once and opens it again
// from the event queue, so that the window paints between the two halves; a
// second reopening queued behind the first leaves one open catalog.
TEST(CatalogWiring, AReopenMessageClosesAtOnceAndOpensTheCatalogFromTheEventQueue)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    // Holds only when the "shop" catalog is open, its web tree exists and that tree's current item
    // is the home page, so waiting on it also waits for the selection made after the opening.
    const auto shown = [&] {
        TCatalogData* data = f.Root().GetCatalogData();
        return data && data->GetCatalogCode() == "shop" && WiringWebView(f) &&
               WiringWebView(f)->Manager().GetCurrentItemId() == f.Root().GetHomePageId();
    };
    ASSERT_TRUE(WaitFor(shown));

    const TMainWindowPost reopen{WM_REOPEN_CATALOG, f.Root().LoginEpoch(), 0};
    // The message carries the current login epoch, so it belongs to this login; handling it closes
    // the catalog at once and leaves the opening queued.
    f.Shell().HandleMessage(reopen);
    EXPECT_EQ(f.Root().GetCatalogData(), nullptr) << "the opening waits for the event queue";
    EXPECT_TRUE(WaitFor(shown));

    const TMainWindowPost again{WM_REOPEN_CATALOG, f.Root().LoginEpoch(), 0};
    f.Shell().HandleMessage(again);
    // Two identical reopen messages are handled back to back, so two openings are queued behind
    // one another.
    f.Shell().HandleMessage(again);
    ASSERT_TRUE(WaitFor(shown));
    TCatalogData* reopened = f.Root().GetCatalogData();
    // About twenty short rounds of the event loop give any leftover queued opening its turn before
    // the open catalog is compared.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(f.Root().GetCatalogData(), reopened) << "the second opening found the catalog open and left it";
    EXPECT_TRUE(shown());
}

// A reopening asked for by a run (or a restore) that is handled only after the
// user has left that catalog reopens nothing: not the catalog deleted since,
// and not the one opened since.
TEST(CatalogWiring, AReopeningAskedForUnderAnEarlierLoginOpensNothing)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    // Starts a 5 ms timer and waits for it to fire, so events queued before it get to run; it is
    // called twice to leave room for work queued by the first round.
    const auto settle = [] {
        bool after = false;
        QTimer::singleShot(5, qApp, [&after] { after = true; });
        return WaitFor([&after] { return after; });
    };

    // The reopen is queued under the current login, then the catalog is closed and deleted before
    // the queue runs, so the request is stale when handled.
    f.Shell().PostReopenCatalog();
    ASSERT_TRUE(f.Root().CloseCatalog());
    ASSERT_TRUE(f.Root().DeleteCatalog("shop"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(settle());
    EXPECT_EQ(f.Root().GetCatalogData(), nullptr);
    // The stale reopening does not try to open the deleted catalog, so no error box is shown.
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});

    ASSERT_EQ(f.CreateAndOpen("other", 1), "");
    f.Shell().PostReopenCatalog();
    ASSERT_TRUE(f.Root().CloseCatalog());
    std::string error;
    // The user's own opening of the same catalog after the stale request was queued; any error
    // comes back through the out string.
    f.Root().OpenCatalog("", SQLiteModuleName, "", "other", "admin", "secret", 0, error);
    ASSERT_EQ(error, "");
    TCatalogData* openedAgain = f.Root().GetCatalogData();
    ASSERT_NE(openedAgain, nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(settle());
    EXPECT_EQ(f.Root().GetCatalogData(), openedAgain) << "the user's own opening is left alone";
}

TEST(CatalogWiring, ACaptionTypedInTheWebTreeNamesTheEditedItem)
{
    // Registers the framework classes, so selecting an item opens a real editor whose context
    // tracks modification.
    TShellFixture f(false, RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TCatalogTreeView* web = WiringWebView(f);
    // The "About Us" page's item id, confirmed by the caption check below.
    constexpr int kAboutUs = 100003;
    f.Shell().CatalogUI()->SelectWebTreeItem(kAboutUs);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Editor().GetTreeItemId(), kAboutUs);
    const QModelIndex node = web->currentIndex();
    ASSERT_EQ(node.data().toString(), "About Us");

    // The caption left as it was tells the editor nothing.
    web->model()->setData(node, "About Us", Qt::EditRole);
    EXPECT_FALSE(f.Editor().Context()->IsModified());

    // A changed caption written through the model's EditRole marks the editor modified and enables
    // Save.
    web->model()->setData(node, "Who We Are", Qt::EditRole);
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    EXPECT_TRUE(f.SaveButton()->isEnabled());
    // Saving writes the new name; reading it back in the current language shows that the caption
    // reached the catalog data.
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified()) << testing::PrintToString(f.Boxes().Messages("error"));
    EXPECT_EQ(f.Data().GetItemName(kAboutUs, f.Main(), f.Data().GetCurrentLangCode()), "Who We Are");
}

TEST(CatalogWiring, WebTreeOfCatalogType4ShowsGlobalIdNames)
{
    // Type 4 differs from type 1 only by the 0x4000 bit.
    EXPECT_EQ(TCatalogWindowUI::WebTreeOptions(4), 0x4128);
    EXPECT_EQ(TCatalogWindowUI::WebTreeOptions(1), 0x0128);
}

TEST(CatalogWiring, PreviewSchemeServesAPageOfTheOpenCatalog)
{
    TShellFixture f;
    // The preview handler exists as soon as the shell is built, before any catalog is opened.
    ASSERT_NE(f.Shell().PreviewHandler(), nullptr);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TCatalogData* data = f.Root().GetCatalogData();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(WiringWebView(f), nullptr);
    // The first child under the web tree's root is a top item; its id names the page in the
    // preview URL.
    const int itemId = WiringWebView(f)->Manager().Root().FirstChild()->ItemId();
    ASSERT_GT(itemId, 0);
    const std::string lang = data->GetCurrentLangCode();
    // Stores a ready transform result for the item in the current language, so the scheme can
    // answer from the cache without generating the page.
    data->GetTransformCache().PutTransformResult(
        itemId, 1, "<html><head><title>Wired preview</title></head><body>Hello</body></html>", lang);

    QWebEnginePage page(QWebEngineProfile::defaultProfile());
    QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl(QString("tolvex://preview/%1/%2.html").arg(QString::fromStdString(lang)).arg(itemId)));
    // A real web engine page loads, hence the wait of up to 60 s; loadFinished's first argument is
    // the success flag.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    // The title matches the cached HTML, so the page came through the scheme handler from the
    // cache.
    EXPECT_EQ(page.title(), "Wired preview");
}

TEST(CatalogWiring, PreviewHandlerIsUninstalledWhenTheWindowCloses)
{
    TShellFixture f;
    ASSERT_NE(f.Shell().PreviewHandler(), nullptr);
    // Closing the window uninstalls the handler from both the shell and the default profile, as
    // the two checks below show.
    f.Window().close();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Shell().PreviewHandler(), nullptr);
    EXPECT_EQ(QWebEngineProfile::defaultProfile()->urlSchemeHandler("tolvex"), nullptr);
}

TEST(CatalogWiring, PublishLocallyWritesTheSiteIntoTheChosenFolder)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder site;
    std::string askedInitial;
    // Replaces the folder chooser so no native dialog opens; it records the suggested initial
    // folder, checks the help topic and answers the temporary folder.
    f.Shell().Dialogs().SetFolderChooser([&](const std::string& initial, const std::string& help) {
        askedInitial = initial;
        EXPECT_EQ(help, "PublishLocally");
        return site.Path();
    });
    // Answers the publish-parameters dialog once it opens modally: it sets the index file name and
    // presses Start.
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmPublishParameters*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->IndexEdit()->setText("start.html");
        dialog->StartButton()->click();
    });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    QCoreApplication::processEvents();
    // Publishing opens one runner window, and the run goes on after ExecuteAction returns, so the
    // test waits for IsFinished.
    std::vector<TfrmDetailProcess*> windows = TfrmDetailProcess::ProcessWindows();
    ASSERT_EQ(windows.size(), 1u);
    TfrmDetailProcess* runner = windows.front();
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    EXPECT_TRUE(runner->GetPublisher() && runner->GetPublisher()->Succeeded())
        << runner->LogView()->toPlainText().toStdString();
    // A screenshot is saved only when the screenshot folder variable is set.
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
        runner->grab().save(QString("%1/publish-runner.png").arg(dir));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(site.Path()) / "start.html"));
    // Besides the index file, at least one other .html page must exist anywhere under the folder.
    bool anyPage = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(site.Path()))
        anyPage = anyPage || (entry.path().extension() == ".html" && entry.path().filename() != "start.html");
    EXPECT_TRUE(anyPage);

    // The folder and the index name are remembered for the next run.
    TAbstractDBConnection& connection = f.Root().GetCatalogData()->GetConnectionFactory().GetConnection();
    // After the run, property 710 holds the publish folder and property 711 the index name.
    EXPECT_EQ(f.Root().GetCatalogData()->GetCatalogProperty(710, connection), site.Path());
    EXPECT_EQ(f.Root().GetCatalogData()->GetCatalogProperty(711, connection), "start.html");
    // This chooser answers an empty path; only the initial folder it is offered matters here,
    // which must be the remembered one.
    f.Shell().Dialogs().SetFolderChooser([&](const std::string& initial, const std::string&) {
        askedInitial = initial;
        return std::string();
    });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    EXPECT_EQ(askedInitial, site.Path());

    // The free-runner-windows notice frees the finished window.
    f.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
    // The free notice is posted, not sent, so the windows go only from the event queue and the
    // test waits for the list to empty.
    ASSERT_TRUE(WaitFor([] { return TfrmDetailProcess::ProcessWindows().empty(); }));
}

TEST(CatalogWiring, OtherPublishingCommandsStillSayTheyAreNotAvailable)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    // Counts the information boxes first, so only the one new box is checked.
    const std::size_t before = f.Boxes().Messages("information").size();
    f.Shell().ExecuteAction("Action=CoCManagement", false);
    ASSERT_EQ(f.Boxes().Messages("information").size(), before + 1);
    EXPECT_NE(f.Boxes().Messages("information").back().find("not available"), std::string::npos);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
}

namespace {

// A style operation that logs a line, sets the caller's flag and reports success when the run has
// a connection; GetText gives "Style loaded" for kind 3, "Start" for kind 2 and an empty text
// otherwise.
class TRecordingOperation : public TStyleOperation {
public:
    explicit TRecordingOperation(bool& ran) : ran_(ran) {}
    bool Execute(TRun& run) override
    {
        run.Log("loading the style");
        ran_ = true;
        return &run.Connection() != nullptr;
    }
    std::string GetText(int kind) const override { return kind == 3 ? "Style loaded" : kind == 2 ? "Start" : ""; }

private:
    // Refers to a flag owned by the test, which must outlive the operation.
    bool& ran_;
};

}  // namespace

TEST(CatalogWiring, StyleOperationRunsInARunnerWindow)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    bool ran = false;
    // The runner window is already open when StartStyleOperation returns, while the operation
    // itself finishes later.
    f.Root().StartStyleOperation(std::make_unique<TRecordingOperation>(ran));
    std::vector<TfrmDetailProcess*> windows = TfrmDetailProcess::ProcessWindows();
    ASSERT_EQ(windows.size(), 1u);
    TfrmDetailProcess* runner = windows.front();
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    EXPECT_TRUE(ran);
    const std::string log = runner->LogView()->toPlainText().toStdString();
    EXPECT_NE(log.find("loading the style"), std::string::npos) << log;
    // The log holds both the operation's own line and the text GetText gives for kind 3.
    EXPECT_NE(log.find("Style loaded"), std::string::npos) << log;
    // After the run the Cancel button reads Close.
    EXPECT_EQ(runner->CancelButton()->text(), "Close");
    f.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
    EXPECT_TRUE(WaitFor([] { return TfrmDetailProcess::ProcessWindows().empty(); }));
}

TEST(CatalogWiring, StyleOperationWithoutAnOpenCatalogIsRefused)
{
    TShellFixture f;
    bool ran = false;
    // Without an open catalog the operation is refused with one error box, opens no runner window
    // and Execute never runs.
    f.Root().StartStyleOperation(std::make_unique<TRecordingOperation>(ran));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
    EXPECT_EQ(f.Boxes().Messages("error"), (std::vector<std::string>{"No catalog is open"}));
}

TEST(CatalogWiring, StyleDialogIsTheStyleWindow)
{
    TShellFixture f;
    std::unique_ptr<TStyleDialog> dialog = f.Shell().CreateStyleDialog();
    ASSERT_NE(dialog, nullptr);
    auto* window = dynamic_cast<QWidget*>(dialog.get());
    ASSERT_NE(window, nullptr);

    // Its Help shows the dialog's topic in the help window.
    QPushButton* help = nullptr;
    // The Help button is found by its caption; the last match wins.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == "Help")
            help = button;
    ASSERT_NE(help, nullptr);
    help->click();
    ASSERT_NE(f.Shell().Help()->Window(), nullptr);
    // Help opens the help window on a page whose local file ends with styles.html.
    EXPECT_TRUE(f.Shell().Help()->Window()->Browser()->source().toLocalFile().endsWith("styles.html"));
}

TEST(CatalogWiring, ApplyingTheStyleToTheMembersRunsInARunnerWindow)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("net", 2), "");
    f.Boxes().Clear();
    // The queued Yes answers the confirmation question that comes before the style is applied.
    f.Boxes().QueueAnswer(mrYes);
    f.Shell().ExecuteAction("Action=ApplyNewStyleForChildren", false);
    EXPECT_EQ(f.Boxes().Messages("question"),
              std::vector<std::string>{"Do you really want to apply new style for all members?"});
    EXPECT_TRUE(f.Boxes().Messages("information").empty());  // no "not available yet"
    std::vector<TfrmDetailProcess*> windows = TfrmDetailProcess::ProcessWindows();
    ASSERT_EQ(windows.size(), 1u);
    TfrmDetailProcess* runner = windows.front();
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    f.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
    EXPECT_TRUE(WaitFor([] { return TfrmDetailProcess::ProcessWindows().empty(); }));
}
