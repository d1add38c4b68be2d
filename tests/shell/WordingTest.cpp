// What the main window says: a page the delete would refuse is refused
// before any question; "Preview Local Site" says where the locally
// published site is (a browser that fails to start tells the program
// nothing), and with nothing published says so.
#include "MainWindowClicks.h"
#include "ShellFixture.h"

#include "catalog/CatalogData.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "common/WellKnownIds.h"
#include "storage/GlobalDefinition.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

// Takes the addresses the program asks the desktop to open, in place of a browser.
class TPreviewUrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList Opened;
public slots:
    void Open(const QUrl& url) { Opened << url.toLocalFile(); }
};

namespace {

TEST(TreeDeleteRefusal, APageWithSubPagesIsRefusedBeforeAnyQuestion)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    auto* view = f.Window().findChild<TCatalogTreeView*>("tvMainWebTreeView");
    ASSERT_NE(view, nullptr);
    TTreeManager& tree = view->Manager();
    TTreeNode* page = tree.Root().FirstChild();
    ASSERT_TRUE(page && page->IsItem());
    tree.SetSelected(page);
    tree.SetCurrentNode(page);
    const int pageType = f.Root().GlobalDefinition().GetItemTypeByName("InfoPage");
    f.Shell().ExecuteAction("Action=AddNewChildItem&ItemType=" + std::to_string(pageType) + "&ParentItemId=" +
                                std::to_string(page->ItemId()) + "&BetweenStart=900000&BetweenEnd=900100",
                            false);
    ASSERT_FALSE(page->Children.empty());
    tree.SetSelected(page);
    QCoreApplication::processEvents();

    const std::size_t questions = f.Boxes().Messages("question").size();
    const std::size_t errors = f.Boxes().Messages("error").size();
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* entry : menu->actions())
            if (entry->text() == "Delete Page" && entry->isEnabled()) {
                menu->close();
                entry->trigger();
                chosen = true;
                return;
            }
        menu->close();
    });
    f.Boxes().QueueAnswer(mrYes);  // a question, were one asked, would be answered Yes
    emit view->customContextMenuRequested(QPoint(5, 5));
    QCoreApplication::processEvents();
    if (!chosen)
        return;  // the menu does not offer it: nothing to refuse
    EXPECT_EQ(f.Boxes().Messages("question").size(), questions) << "nothing is asked";
    ASSERT_EQ(f.Boxes().Messages("error").size(), errors + 1);
    EXPECT_EQ(f.Boxes().Messages("error").back(),
              "Cannot delete the item. It has sub-pages: delete them or move them to another page first.");
    EXPECT_EQ(tree.Root().FirstChild(), page) << "the page stays";
    EXPECT_FALSE(page->Children.empty());
}

TEST(PreviewLocalSite, SaysWhereTheSiteIsOrThatNothingWasPublished)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TPreviewUrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    struct TUnset {
        ~TUnset() { QDesktopServices::unsetUrlHandler("file"); }
    } unset;

    QAction* preview = MenuEntry(f.Window(), {"Publish", "Preview Local Site"});
    ASSERT_NE(preview, nullptr);
    f.Boxes().Clear();
    preview->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(catcher.Opened.isEmpty());
    EXPECT_EQ(f.Boxes().Messages("information"),
              std::vector<std::string>{"The site has not been published to a folder yet: publish it locally first."});

    TCatalogData& data = *f.Root().GetCatalogData();
    data.SetCatalogProperty(kPropertyLocalFolder, "/srv/my site", data.GetConnectionFactory().GetConnection());
    data.SetCatalogProperty(kPropertyIndexFileName, "index.html", data.GetConnectionFactory().GetConnection());
    f.Boxes().Clear();
    preview->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(catcher.Opened, QStringList{"/srv/my site/index.html"});
    ASSERT_EQ(f.Boxes().Messages("information").size(), 1u);
    EXPECT_NE(f.Boxes().Messages("information").front().find("/srv/my site/index.html"), std::string::npos)
        << f.Boxes().Messages("information").front();
}

}  // namespace

#include "WordingTest.moc"
