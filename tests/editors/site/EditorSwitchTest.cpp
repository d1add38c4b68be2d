// Another page chosen while the item's editor waits for one of its design
// views (a preview being made reads the design first): the page opens once
// the wait is over, and the editor that waited is not torn down under it.
#include "EditorPaneHelpers.h"

#include "catalog/CatalogData.h"
#include "catalog/TreeManager.h"
#include "catalog/TreeNode.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "editors/site/preview/FrameWebPreview.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "editors/site/preview/WebPreviewWidget.h"
#include "shell/CatalogWindowUI.h"
#include "gui/WindowWait.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* kPreviewTab = "WebPreviewViewer-preview";

class EditorSwitchTest : public ::testing::Test {
public:
    EditorSwitchTest() : f(RegisterFrameworkClasses) { EXPECT_EQ(f.CreateAndOpen(), ""); }

    TCatalogTreeView& WebTree() { return *f.Shell().CatalogUI()->WebTreeView(); }

    // Clicks the node of the item in the web tree, as a user does.
    bool ClickNode(int itemId)
    {
        TCatalogTreeView& view = WebTree();
        for (TTreeNode* node : view.Manager().AllNodes())
            if (node->IsItem() && node->ItemId() == itemId) {
                const QModelIndex index = view.Model().IndexOf(node);
                view.scrollTo(index);
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
                return true;
            }
        return false;
    }

    // The preview of the item in the editor, once its page has loaded.
    TWebPreviewWidget* LoadedPreview()
    {
        auto* frame = FrameOfTab<TFrameWebPreview>(f, kPreviewTab);
        if (!frame || !frame->Preview())
            return nullptr;
        QWebEngineView* view = frame->Preview()->View();
        if (!QTest::qWaitFor(
                [&] {
                    return !frame->Preview()->IsGenerating() && view->url().scheme() == "tolvex" &&
                           !view->page()->isLoading();
                },
                60000))
            return nullptr;
        return frame->Preview();
    }

    TMainWindowFixture f;
};

// What reaches the main window while the editor waits: the user's click on
// a tree node, or the action a link of the preview queues. A timer stands
// for either, since it fires inside the wait as they would.
struct TInterruption {
    const char* name;
    std::function<void(EditorSwitchTest&, int page)> open;
};

TEST_F(EditorSwitchTest, APageChosenWhileThePreviewReadsTheDesignOpensAfterwards)
{
    const std::vector<TInterruption> interruptions = {
        {"a click on the page's node", [](EditorSwitchTest& t, int page) { t.ClickNode(page); }},
        {"an action queued for the page",
         [](EditorSwitchTest& t, int page) {
             t.f.Shell().QueueAction("Action=MainPageEditor&ItemId=" + std::to_string(page), true);
         }},
    };
    const int home = f.Root().GetHomePageId();
    std::vector<int> children;
    for (std::size_t i = 0; i < interruptions.size(); ++i)
        children.push_back(
            f.Root().Catalog().CreateItem(kHtmlPageType, home, 0, f.Data().GetCatalogCode(), f.Main(), 0));
    WebTree().Manager().Reload(&f.Main());
    for (TTreeNode* node : WebTree().Manager().AllNodes())
        WebTree().Manager().Expand(node);
    QCoreApplication::processEvents();

    for (std::size_t i = 0; i < interruptions.size(); ++i) {
        SCOPED_TRACE(interruptions[i].name);
        // The home page with its design parts loaded, then its preview.
        ASSERT_TRUE(ClickNode(home));
        ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
        auto* design = f.EditorPane()->findChild<THtmlEditorWidget*>();
        ASSERT_NE(design, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return design->IsReady(); }, 60000));
        ASSERT_TRUE(f.Editor().Container()->ActivateTabByName(kPreviewTab));
        TWebPreviewWidget* preview = LoadedPreview();
        ASSERT_NE(preview, nullptr);

        // The preview is made again (switched off and on): it reads the
        // design first, and the page is chosen while it waits for that.
        preview->Action(TPreviewAction::Preview)->trigger();
        const int child = children[i];
        QTimer::singleShot(0, &WebTree(), [this, &interruptions, i, child] { interruptions[i].open(*this, child); });
        preview->Action(TPreviewAction::Preview)->trigger();
        EXPECT_EQ(f.Editor().Context()->GetTreeItemId(), home) << "the home page stays while its preview is made";

        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->GetTreeItemId() == child; }, 60000));
        EXPECT_NE(LoadedPreview(), nullptr) << "the chosen page shows its own preview";
    }
}

// A page renamed in the web tree (F2, a name, Enter) while its opening
// waits for the editor's wait to end (the editor of the page before reads
// its views) keeps the new name: the editor takes it once the page opens,
// and Save stores it. Told at once, the editor of the page before dropped
// it, and the page opened with its old name.
TEST_F(EditorSwitchTest, APageRenamedInTheTreeBeforeItsOpeningKeepsTheNewName)
{
    const int home = f.Root().GetHomePageId();
    const int page = f.Root().Catalog().CreateItem(kHtmlPageType, home, 0, f.Data().GetCatalogCode(), f.Main(), 0);
    WebTree().Manager().Reload(&f.Main());
    for (TTreeNode* node : WebTree().Manager().AllNodes())
        WebTree().Manager().Expand(node);
    QCoreApplication::processEvents();
    ASSERT_TRUE(ClickNode(home));
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Editor().Context()->GetTreeItemId(), home);
    {
        // The home page's editor waits (as for its design view): the page's node is clicked and
        // renamed meanwhile.
        TWindowWait wait;
        ASSERT_TRUE(ClickNode(page));
        QCoreApplication::processEvents();
        ASSERT_EQ(f.Editor().Context()->GetTreeItemId(), home) << "the page opens once the wait is over";
        WebTree().setFocus();
        QTest::keyClick(&WebTree(), Qt::Key_F2);
        auto* line = WebTree().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr) << "F2 opens the name in place";
        line->selectAll();
        QTest::keyClicks(line, "Tea Ceremony");
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->GetTreeItemId() == page; }, 60000));
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(f.Data().GetItemName(page, f.Main(), f.Data().GetCurrentLangCode()), "Tea Ceremony");
}

// A link of the preview to another page of the item makes that page while
// the view's engine asks whether it may go there; the design read first
// must not wait for the engine that is waiting for the answer.
TEST_F(EditorSwitchTest, ALinkToAnotherPageOfTheItemReadsTheOpenDesignWithoutWaitingForItsEnd)
{
    const int home = f.Root().GetHomePageId();
    ASSERT_TRUE(ClickNode(home));
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
    auto* design = f.EditorPane()->findChild<THtmlEditorWidget*>();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return design->IsReady(); }, 60000));
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName(kPreviewTab));
    TWebPreviewWidget* preview = LoadedPreview();
    ASSERT_NE(preview, nullptr);

    const QString second = QString::number(home) + "-2.html";
    // Clicked as the user would: no script of the program waits for an answer meanwhile.
    preview->View()->page()->runJavaScript("var a = document.createElement('a'); a.href = '" + second +
                                               "'; document.body.appendChild(a); a.click();",
                                           QWebEngineScript::ApplicationWorld);
    // The read waits for the design view at most 20 seconds: well before
    // that, the second page shows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->View()->url().toString().endsWith(second); }, 60000))
        << preview->View()->url().toString().toStdString();
    EXPECT_TRUE(f.Boxes().Shown().empty());
}

// A hotel's All Rooms chosen while a room's preview shows opens on its own
// preview, showing its own page: no link was followed, so none is refused.
TEST(EditorSwitchHotel, AllRoomsChosenWhileARoomsPreviewShowsPreviewsItsOwnPage)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    constexpr int kAllRooms = 100002;
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=" + std::to_string(kAllRooms),
                            false);
    QCoreApplication::processEvents();
    auto* name = Find<QLineEdit>(f, "edtRoomName");
    ASSERT_NE(name, nullptr);
    TypeOver(name, "Garden Room");
    PressSave(f);
    const int room = f.Editor().Context()->GetTreeItemId();
    ASSERT_NE(room, kAllRooms);

    const auto loaded = [&f](int page) {
        auto* frame = FrameOfTab<TFrameWebPreview>(f, kPreviewTab);
        if (!frame || !frame->Preview())
            return false;
        QWebEngineView* view = frame->Preview()->View();
        return view->url().scheme() == "tolvex" && !view->page()->isLoading() &&
               view->url().path().endsWith("/" + QString::number(page) + ".html");
    };
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName(kPreviewTab));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(room); }, 60000));
    f.Boxes().Clear();

    f.Shell().QueueAction("Action=MainPageEditor&ItemId=" + std::to_string(kAllRooms), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->GetTreeItemId() == kAllRooms; }, 60000));
    EXPECT_EQ(f.Editor().Container()->GetActiveTabName(), kPreviewTab) << "the tab the user had open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(kAllRooms); }, 60000));
    // A refused link would be heard before the next page the view loads:
    // the page made again, and loaded after, closes the window for it.
    TWebPreviewWidget* preview = FrameOfTab<TFrameWebPreview>(f, kPreviewTab)->Preview();
    QSignalSpy loads(preview->View(), &QWebEngineView::loadFinished);
    preview->ShowPreview(f.Editor().Context()->GetCurrentLangCode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.isEmpty() && !preview->IsGenerating() && loaded(kAllRooms); },
                                60000));
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

}  // namespace
