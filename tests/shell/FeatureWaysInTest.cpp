// How a new user finds the features from the windows: each test starts from
// a new catalog (or from no catalog) and reaches an editor or a dialog only
// through what a user clicks and types: the menu bar's menus, the web
// tree's pop-up menu, the toolbar, the search box and the editor's tabs.
// Greyed entries say, where the user looks, which page can hold their item.
// Screen pictures are saved when TOLVEX_SCREENSHOT_DIR is set (run under
// xvfb-run to see the menus, which are windows of their own).
#include "ShellFixture.h"

#include "MainWindowClicks.h"

#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "catalog/TreeNode.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/page/FramePageMetaTags.h"
#include "editors/site/page/FrameSimplePageMetaTags.h"
#include "gui/ControlOperations.h"
#include "publishing/ui/frmDetailProcess.h"
#include "shell/FrameSearchResult.h"
#include "shell/MainWindowSearch.h"
#include "shell/frmLogin.h"
#include "shell/HelpSystem.h"
#include "shell/HelpWindow.h"
#include "storage/IdRanges.h"
#include "DialogWaits.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

constexpr int kCeilingMs = 60000;

// The whole screen (menus included) when TOLVEX_SCREENSHOT_DIR names a folder.
void ShootScreen(const char* name)
{
    const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR");
    if (!dir || !QGuiApplication::primaryScreen())
        return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString("%1/waysin-%2.png").arg(dir, name));
}

void CloseMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QCoreApplication::processEvents();
}

QAction* EntryOf(const QMenu* menu, const QString& caption)
{
    for (QAction* entry : menu->actions())
        if (entry->text().remove('&') == caption)
            return entry;
    return nullptr;
}

// Moves the mouse onto an entry as a user does, in a few steps: a menu takes
// no notice of the mouse until it has moved since the menu showed.
void HoverEntry(QMenu* menu, QAction* entry)
{
    const QPoint at = menu->actionGeometry(entry).center();
    for (int dx : {-30, -20, -10, 0}) {
        QTest::mouseMove(menu, at + QPoint(dx, 0));
        QCoreApplication::processEvents();
    }
}

// Clicks the menu bar's menu with that caption; the menu once it shows.
QMenu* OpenMenu(TShellFixture& f, const QString& caption)
{
    QMenuBar* bar = f.Window().menuBar();
    for (QAction* top : bar->actions()) {
        if (top->text().remove('&') != caption || !top->menu())
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        QMenu* menu = top->menu();
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, kCeilingMs) ? menu : nullptr;
    }
    return nullptr;
}

// Hovers the entry of Menu that holds a submenu; the submenu once it shows.
QMenu* OpenSubmenu(QMenu* menu, const QString& caption)
{
    QAction* entry = menu ? EntryOf(menu, caption) : nullptr;
    if (!entry || !entry->menu())
        return nullptr;
    HoverEntry(menu, entry);
    QMenu* submenu = entry->menu();
    return QTest::qWaitFor([submenu] { return submenu->isVisible(); }, kCeilingMs) ? submenu : nullptr;
}

// Clicks an entry of a shown menu.
void ClickEntry(QMenu* menu, QAction* entry)
{
    HoverEntry(menu, entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QCoreApplication::processEvents();
}

QModelIndex WebTreeIndex(TShellFixture& f, const QString& caption)
{
    TCatalogTreeView* tree = f.Shell().CatalogUI()->WebTreeView();
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, caption, 1,
                                                       Qt::MatchRecursive | Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : found.front();
}

// Right-clicks the web tree's node with that caption; Act runs on its pop-up
// menu while it shows (it is shown modally). False when no pop-up showed.
bool RightClickWebTreeNode(TShellFixture& f, const QString& caption, const std::function<void(QMenu&)>& act)
{
    TCatalogTreeView* tree = f.Shell().CatalogUI()->WebTreeView();
    const QModelIndex index = WebTreeIndex(f, caption);
    if (!index.isValid())
        return false;
    tree->scrollTo(index);
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->objectName() != "pmMainTree" || !menu->isVisible())
            return;
        poll.stop();
        shown = true;
        act(*menu);
        if (menu->isVisible())
            menu->close();
    });
    poll.start();
    // Through the window, as the mouse sends it: the window makes the
    // context-menu request of the right click.
    const QPoint at = tree->viewport()->mapTo(&f.Window(), tree->visualRect(index).center());
    QTest::mouseClick(f.Window().windowHandle(), Qt::RightButton, {}, at);
    QCoreApplication::processEvents();
    return shown;
}

QStringList Captions(const QMenu& menu)
{
    QStringList captions;
    for (QAction* entry : menu.actions())
        if (!entry->isSeparator() && entry->isVisible())
            captions << entry->text().remove('&');
    return captions;
}

// The frame of the editor pane's tab with that name; null when none shows it.
template <class TFrame = QWidget>
TFrame* TabFrame(TShellFixture& f, const std::string& tabName)
{
    TItemEditorContainer* container = f.Editor().Container();
    if (!container)
        return nullptr;
    for (const auto& editor : container->Editors())
        if (auto* frame = dynamic_cast<TFrame*>(editor->FrameOfTab(tabName)))
            return frame;
    return nullptr;
}

// Clicks the tab of the editor pane with that caption; false when there is none.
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

QStringList TabCaptions(TShellFixture& f)
{
    QStringList captions;
    for (QTabWidget* tabs : f.EditorPane()->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i).remove('&');
    return captions;
}

// The catalog actions tool bar's visible button with that caption; null when none.
QAction* CatalogActionButton(TShellFixture& f, const QString& caption)
{
    for (QAction* action : f.Window().Toolbar(TMainToolbar::CatalogActions)->actions())
        if (action->isVisible() && action->text() == caption)
            return action;
    return nullptr;
}

QString StatusBarText(TShellFixture& f)
{
    return f.Window().statusBar()->currentMessage();
}

class FeatureWaysIn : public ::testing::Test {
protected:
    // Real editors, the user's default (not advanced) mode.
    FeatureWaysIn() : f(true, RegisterFrameworkClasses)
    {
        f.Window().resize(1100, 720);
        f.Window().activateWindow();
    }

    void Open(const std::string& code, int catalogType)
    {
        ASSERT_EQ(f.CreateAndOpen(code, catalogType), "");
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
        f.Boxes().Clear();
    }

    TShellFixture f;
};

// ---- services and restaurants ----------------------------------------------------------------

TEST_F(FeatureWaysIn, AGreyedNewServiceNamesItsPagesAndAboutUsOffersANewService)
{
    Open("shop", 1);
    ASSERT_TRUE(ClickWebTreeNode(f, "Home"));

    // Catalog > New > Service is greyed on Home; the status bar tells why while
    // the mouse is on it, naming the pages that hold a service.
    QMenu* newMenu = OpenSubmenu(OpenMenu(f, "Catalog"), "New");
    ASSERT_NE(newMenu, nullptr);
    for (const char* caption : {"Service", "Service Group"}) {
        QAction* entry = EntryOf(newMenu, caption);
        ASSERT_NE(entry, nullptr) << caption;
        EXPECT_FALSE(entry->isEnabled()) << caption;
        HoverEntry(newMenu, entry);
        EXPECT_TRUE(StatusBarText(f).contains("\"About Us\"")) << caption << ": " << StatusBarText(f).toStdString();
    }
    ShootScreen("greyed-new-service");
    CloseMenus();

    // About Us holds services: its pop-up menu adds one, which opens in the
    // service editor with its package tab (in the default mode too).
    QStringList offered;
    ASSERT_TRUE(RightClickWebTreeNode(f, "About Us", [&](QMenu& menu) {
        offered = Captions(menu);
        ShootScreen("about-us-pop-up");
        if (QAction* entry = EntryOf(&menu, "New Service"))
            ClickEntry(&menu, entry);
    }));
    EXPECT_TRUE(offered.contains("New Service")) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains("New Service Group")) << offered.join(", ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return TabFrame(f, "Service-basic") != nullptr; }, kCeilingMs));
    EXPECT_EQ(f.Editor().Context()->GetItemType(), 3301);
    EXPECT_TRUE(ClickTab(f, "Package Services")) << TabCaptions(f).join(", ").toStdString();
    EXPECT_NE(TabFrame(f, "ServicePackages-basic"), nullptr);
}

TEST_F(FeatureWaysIn, NewRestaurantWithNothingSelectedNamesItsPagesAndAboutUsOffersIt)
{
    Open("bistro", 7);
    // A click into the templates tree leaves no page of the web tree selected.
    auto* templates = f.Window().findChild<TCatalogTreeView*>("tvMainTemplatesView");
    ASSERT_NE(templates, nullptr);
    const QModelIndex first = templates->model()->index(0, 0);
    QTest::mouseClick(templates->viewport(), Qt::LeftButton, {}, templates->visualRect(first).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Shell().CatalogUI()->WebTreeView()->Manager().GetSelectedNode(), nullptr);
    f.Boxes().Clear();

    // The toolbar's "New Restaurant" with no page selected names where a restaurant goes.
    QAction* button = CatalogActionButton(f, "New Restaurant");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(f.Window().Toolbar(TMainToolbar::CatalogActions)->widgetForAction(button), Qt::LeftButton);
    QCoreApplication::processEvents();
    const std::vector<std::string> errors = f.Boxes().Messages("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("\"About Us\""), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("Restaurant"), std::string::npos) << errors.front();

    // About Us offers a new restaurant in its pop-up menu, next to "New Page".
    QStringList offered;
    ASSERT_TRUE(RightClickWebTreeNode(f, "About Us", [&](QMenu& menu) {
        offered = Captions(menu);
        if (QAction* entry = EntryOf(&menu, "New Restaurant"))
            ClickEntry(&menu, entry);
    }));
    EXPECT_TRUE(offered.contains("New Page")) << offered.join(", ").toStdString();
    ASSERT_TRUE(offered.contains("New Restaurant")) << offered.join(", ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return TabFrame(f, "Restaurant-basic") != nullptr; }, kCeilingMs));
    EXPECT_EQ(f.Editor().Context()->GetItemType(), 6010);
}

// The tool bar's "All Rooms" of a hotel opens the list of rooms, whatever tab was showing before.
TEST_F(FeatureWaysIn, TheToolBarsAllRoomsOpensTheListOfRooms)
{
    Open("inn", 3);
    ASSERT_TRUE(ClickWebTreeNode(f, "Location"));
    ASSERT_TRUE(ClickTab(f, "Design")) << TabCaptions(f).join(", ").toStdString();

    QAction* button = CatalogActionButton(f, "All Rooms");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(f.Window().Toolbar(TMainToolbar::CatalogActions)->widgetForAction(button), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context() && f.Editor().Context()->GetItemType() == 6002; },
                                kCeilingMs));
    EXPECT_EQ(f.Editor().Container()->GetActiveTabName(), "AllRooms-list");
    auto* rooms = f.EditorPane()->findChild<QTreeWidget*>("tvRooms");
    ASSERT_NE(rooms, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rooms->isVisible(); }, kCeilingMs));
    ShootScreen("all-rooms");
    EXPECT_TRUE(button->isChecked()) << "the button that opened the list shows pressed";
    EXPECT_EQ(f.Boxes().Shown().size(), 0u);

    // A page opened from the tree is no list of rooms: the button is up again.
    ASSERT_TRUE(ClickWebTreeNode(f, "Location"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context() && f.Editor().Context()->GetItemType() != 6002; },
                                kCeilingMs));
    ASSERT_NE(CatalogActionButton(f, "All Rooms"), nullptr);
    EXPECT_FALSE(CatalogActionButton(f, "All Rooms")->isChecked()) << "the button stays pressed";
}

// ---- a catalog network's member catalogs -------------------------------------------------------

// The Catalog menu of a catalog network applies each member catalog's style.
TEST_F(FeatureWaysIn, TheCatalogMenuOfANetworkAppliesTheStyleOfEveryMember)
{
    Open("net", 2);
    QMenu* catalog = OpenMenu(f, "Catalog");
    ASSERT_NE(catalog, nullptr);
    QAction* entry = EntryOf(catalog, "Apply Style to All Members...");
    ASSERT_NE(entry, nullptr) << Captions(*catalog).join(", ").toStdString();
    EXPECT_TRUE(entry->isEnabled());
    ShootScreen("network-catalog-menu");
    f.Boxes().QueueAnswer(mrNo);
    ClickEntry(catalog, entry);
    EXPECT_EQ(f.Boxes().Messages("question"),
              std::vector<std::string>{"Do you really want to apply new style for all members?"});
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty()) << "No starts nothing";
}

// With no page selected, Catalog > New > Member Catalog is greyed and says,
// where the mouse is on it, which pages hold a member catalog; the tool
// bar's "New Member Catalog" names them when clicked.
TEST_F(FeatureWaysIn, AGreyedNewMemberCatalogNamesItsPagesAsTheToolBarDoes)
{
    Open("net", 2);
    auto* templates = f.Window().findChild<TCatalogTreeView*>("tvMainTemplatesView");
    ASSERT_NE(templates, nullptr);
    QTest::mouseClick(templates->viewport(), Qt::LeftButton, {},
                      templates->visualRect(templates->model()->index(0, 0)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Shell().CatalogUI()->WebTreeView()->Manager().GetSelectedNode(), nullptr);
    f.Boxes().Clear();

    QMenu* newMenu = OpenSubmenu(OpenMenu(f, "Catalog"), "New");
    ASSERT_NE(newMenu, nullptr);
    for (const char* caption : {"Page", "Contact Page", "Member List Page", "Member Catalog"}) {
        QAction* entry = EntryOf(newMenu, caption);
        ASSERT_NE(entry, nullptr) << caption;
        EXPECT_FALSE(entry->isEnabled()) << caption;
        HoverEntry(newMenu, entry);
        EXPECT_TRUE(StatusBarText(f).contains("\"Home\"")) << caption << ": " << StatusBarText(f).toStdString();
        EXPECT_EQ(entry->toolTip(), StatusBarText(f)) << caption;
    }
    ShootScreen("greyed-new-member-catalog");
    CloseMenus();

    QAction* button = CatalogActionButton(f, "New Member Catalog");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(f.Window().Toolbar(TMainToolbar::CatalogActions)->widgetForAction(button), Qt::LeftButton);
    QCoreApplication::processEvents();
    const std::vector<std::string> errors = f.Boxes().Messages("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("\"Home\""), std::string::npos) << errors.front();
}

// ---- where the keyboard goes ---------------------------------------------------------------------

// A page opened by a click or by letters typed in the web tree leaves the
// keyboard in the tree: the next letters find the next page (and rename
// none), and Edit / Find searches the tree.
TEST_F(FeatureWaysIn, APageOpenedFromTheTreeLeavesTheKeyboardInTheTree)
{
    Open("shop", 1);
    TCatalogTreeView* tree = f.Shell().CatalogUI()->WebTreeView();
    ASSERT_TRUE(ClickWebTreeNode(f, "About Us"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().GetTreeItemId() == 100003; }, kCeilingMs));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tree) << "the click on the node sent the keyboard elsewhere";

    QTest::keyClicks(tree, "Contact");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().GetTreeItemId() == 100004; }, kCeilingMs));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tree);
    EXPECT_FALSE(f.Editor().Context()->IsModified()) << "letters typed in the tree changed the page";
    if (auto* name = f.EditorPane()->findChild<QLineEdit*>("edtName")) {
        EXPECT_EQ(name->text(), "Contact Us");
    }
}

// ---- help and the web tree's pop-up -------------------------------------------------------------

// The page the help window shows; empty while it is closed.
std::string HelpPage(TShellFixture& f)
{
    THelpWindow* window = f.Shell().Help() ? f.Shell().Help()->Window() : nullptr;
    if (!window || !window->isVisible())
        return {};
    const QUrl source = window->Browser()->source();
    const QString page = QFileInfo(source.toLocalFile()).fileName();
    return (source.hasFragment() ? page + "#" + source.fragment() : page).toStdString();
}

TEST_F(FeatureWaysIn, HelpShowsTheTopicOfTheWindowOrEditorItIsAskedIn)
{
    Open("inn", 3);
    QAction* button = CatalogActionButton(f, "All Rooms");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(f.Window().Toolbar(TMainToolbar::CatalogActions)->widgetForAction(button), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context() && f.Editor().Context()->GetItemType() == 6002; },
                                kCeilingMs));
    auto* rooms = f.EditorPane()->findChild<QTreeWidget*>("tvRooms");
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rooms->isVisible(); }, kCeilingMs));

    // F1 in the editor: the rooms' topic.
    rooms->setFocus();
    QTest::keyClick(rooms, Qt::Key_F1);
    EXPECT_EQ(HelpPage(f), "rooms.html");
    f.Shell().Help()->Window()->close();
    // The editor's Help button: the same topic, through the editor's aliases.
    auto* help = f.Window().findChild<QPushButton*>("btnMainEditorHelp");
    ASSERT_NE(help, nullptr);
    rooms->setFocus();
    help->click();
    EXPECT_EQ(HelpPage(f), "rooms.html");
    f.Shell().Help()->Window()->close();
    // F1 elsewhere in the main window: its own topic.
    QWidget* web = f.Shell().CatalogUI()->WebTreeView();
    web->setFocus();
    QTest::keyClick(web, Qt::Key_F1);
    EXPECT_EQ(HelpPage(f), "index.html");
    f.Shell().Help()->Window()->close();

    // F1 in the dialogs of the Edit and File menus.
    for (const auto& [command, page] : {std::pair{f.Window().Actions().ProgramSettings, "settings.html"},
                                        {f.Window().Actions().NewCatalog, "login.html#new"}}) {
        std::string shown;
        OnNextModal([&, page = page](QWidget* dialog) {
            QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QTest::keyClick(target, Qt::Key_F1);
            shown = HelpPage(f);
            static_cast<QDialog*>(dialog)->reject();
        });
        if (command == f.Window().Actions().NewCatalog)
            f.Boxes().QueueAnswer(6);  // yes, close the open catalog
        command->trigger();
        EXPECT_EQ(shown, page) << page;
        if (f.Shell().Help()->Window())
            f.Shell().Help()->Window()->close();
    }
}

// The pop-up lists all its entries; a move no button can make there is
// greyed, and Sort without sub-pages is greyed.
TEST_F(FeatureWaysIn, TheWebTreesPopUpListsItsEntriesAndGreysTheMovesNoButtonMakes)
{
    Open("shop", 1);
    // Entry caption (its reason aside) -> enabled.
    const auto entries = [](QMenu& menu) {
        std::map<std::string, bool> found;
        for (QAction* entry : menu.actions())
            if (!entry->isSeparator() && entry->isVisible())
                found[entry->text().remove('&').section(" (", 0, 0).toStdString()] = entry->isEnabled();
        return found;
    };
    // A page at the top level: the moves are listed, greyed, since no move can be made there.
    std::map<std::string, bool> offered;
    ASSERT_TRUE(RightClickWebTreeNode(f, "Products", [&](QMenu& menu) { offered = entries(menu); }));
    EXPECT_TRUE(offered.count("Delete Page"));
    for (const char* move : {"Move Page Up", "Move Page Down"}) {
        ASSERT_TRUE(offered.count(move)) << move;
        EXPECT_FALSE(offered[move]) << move;
    }
    EXPECT_FALSE(f.Window().Actions().WebTreeMoveUp->isVisible());

    // A page without sub-pages: Sort is listed, greyed.
    ASSERT_TRUE(RightClickWebTreeNode(f, "About Us", [&](QMenu& menu) { offered = entries(menu); }));
    ASSERT_TRUE(offered.count("Sort"));
    EXPECT_FALSE(offered["Sort"]);
    EXPECT_FALSE(f.Window().Actions().WebTreeSort->isVisible());
}

// ---- meta tags ---------------------------------------------------------------------------------

// Each catalog type offered for new catalogs, with its home page and an information page.
const struct {
    int CatalogType;
    const char* InfoPage;
} kSiteTypes[] = {{1, "About Us"}, {2, "About Us"}, {3, "Location"}, {5, "Location"},
                  {7, "About Us"}, {8, "Location"}, {12, "Company Profile"}};

TEST(FeatureWaysInEveryType, APageShowsTheSimpleMetaTagsInTheDefaultMode)
{
    for (const auto& type : kSiteTypes) {
        SCOPED_TRACE(type.CatalogType);
        TShellFixture f(true, RegisterFrameworkClasses);
        f.Window().resize(1100, 720);
        ASSERT_EQ(f.CreateAndOpen("site", type.CatalogType), "");
        for (const char* page : {"Home", type.InfoPage}) {
            ASSERT_TRUE(ClickWebTreeNode(f, page)) << page;
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Container() != nullptr; }, kCeilingMs));
            ASSERT_TRUE(ClickTab(f, "Meta Tags")) << page << ": " << TabCaptions(f).join(", ").toStdString();
            EXPECT_NE(TabFrame<TFrameSimplePageMetaTags>(f, "WebPageMetaTagsEditor-properties"), nullptr) << page;
        }
        if (type.CatalogType == 1)
            f.Screenshot("waysin-simple-meta-tags");
    }
}

TEST(FeatureWaysInAdvanced, TheMetaTagsLanguageStartsOnThePlaceholderLanguage)
{
    TShellFixture f(true, RegisterFrameworkClasses, true);
    f.Window().resize(1100, 720);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(ClickWebTreeNode(f, "About Us"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Container() != nullptr; }, kCeilingMs));
    ASSERT_TRUE(ClickTab(f, "Meta Tags"));
    auto* frame = TabFrame<TFramePageMetaTags>(f, "WebPageMetaTagsEditor-properties");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ClickTab(f, "Languages"));
    auto* language = frame->findChild<QComboBox*>("cmbLanguage");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(ControlOperations::GetComboBoxValue(language), "XXX") << language->currentText().toStdString();
    EXPECT_FALSE(f.Editor().Context()->IsModified()) << "showing the placeholder changes nothing";
}

// ---- search ------------------------------------------------------------------------------------

class FeatureWaysInSearch : public ::testing::Test {
protected:
    FeatureWaysInSearch()
    {
        f.Window().resize(1100, 720);
        f.Window().activateWindow();
    }

    // Clicks into the search box and types the keyword and Enter on the
    // keyboard: the keys go to the window, which hands them to the control
    // that has the focus.
    void TypeSearch(const QString& keyword)
    {
        QComboBox* box = f.Window().SearchBox();
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        box->lineEdit()->selectAll();
        QWindow* window = f.Window().windowHandle();
        for (const QChar c : keyword)
            QTest::keyClick(window, c.toLatin1());
        QTest::keyClick(window, Qt::Key_Return);
    }

    QStringList Found()
    {
        QStringList names;
        if (TFrameSearchResult* results = f.Shell().Search().SearchResult())
            for (int i = 0; i < results->List()->topLevelItemCount(); ++i)
                names << results->List()->topLevelItem(i)->text(0);
        return names;
    }

    bool SearchEnded()
    {
        return QTest::qWaitFor([&] { return !f.Shell().Search().IsSearching() && f.Shell().Search().SearchResult(); },
                               kCeilingMs);
    }

    TShellFixture f;
};

TEST(FeatureWaysInEveryType, PagesFindsTheHomePage)
{
    for (const auto& type : kSiteTypes) {
        SCOPED_TRACE(type.CatalogType);
        TShellFixture f;
        ASSERT_EQ(f.CreateAndOpen("site", type.CatalogType), "");
        QAction* pages = nullptr;
        for (QAction* kind : f.Window().Menu(TMainMenu::SearchKinds)->actions())
            if (kind->text() == "Pages")
                pages = kind;
        ASSERT_NE(pages, nullptr);
        pages->trigger();
        f.Window().SearchBox()->setEditText("Home");
        f.Window().Actions().Search->trigger();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !f.Shell().Search().IsSearching() && f.Shell().Search().SearchResult(); }, kCeilingMs));
        QStringList found;
        QTreeWidget* list = f.Shell().Search().SearchResult()->List();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            found << list->topLevelItem(i)->text(0);
        EXPECT_TRUE(found.contains("Home")) << found.join(", ").toStdString();
    }
}

TEST_F(FeatureWaysInSearch, EnterOnTheKeyboardSearchesPagesAndNewResultsReplaceTheOld)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    ASSERT_NE(f.Window().Menu(TMainMenu::SearchKinds)->actions().value(0), nullptr);
    EXPECT_EQ(f.Window().Menu(TMainMenu::SearchKinds)->actions().value(0)->text(), "Pages");

    TypeSearch("Home");
    ASSERT_TRUE(SearchEnded());
    EXPECT_EQ(::SearchText, "Home");
    EXPECT_TRUE(Found().contains("Home")) << "the home page is a page: " << Found().join(", ").toStdString();

    TypeSearch("Contact");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ::SearchText == "Contact"; }, kCeilingMs));
    ASSERT_TRUE(SearchEnded());
    EXPECT_EQ(Found(), QStringList{"Contact Us"});
    EXPECT_EQ(f.Window().SearchBox()->itemText(0), "Contact");
}

// The search looks for one kind of items at a time, chosen in the search
// button's menu: its entries are one choice (round marks, one of them on),
// the box and the results say which kind was searched, and a name of
// another kind found nothing only until that kind is chosen in the menu.
TEST_F(FeatureWaysInSearch, TheResultsSayWhichKindWasSearchedAndTheMenuChoosesAnother)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    QMenu* kinds = f.Window().Menu(TMainMenu::SearchKinds);
    QAction* images = EntryOf(kinds, "Images");
    QAction* pages = EntryOf(kinds, "Pages");
    ASSERT_NE(images, nullptr);
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(pages->actionGroup(), nullptr) << "the kinds are drawn as check boxes that seem to add up";
    EXPECT_TRUE(pages->actionGroup()->isExclusive());
    EXPECT_EQ(pages->actionGroup(), images->actionGroup());
    EXPECT_TRUE(pages->isChecked());
    EXPECT_EQ(f.Window().SearchBox()->lineEdit()->placeholderText(), "Search Pages");

    // Images chosen with a click in the menu: the only kind on, and the box says so.
    const auto choose = [&](QAction* kind) {
        kinds->popup(f.Window().mapToGlobal(QPoint(200, 100)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kinds));
        HoverEntry(kinds, kind);
        QTest::mouseClick(kinds, Qt::LeftButton, {}, kinds->actionGeometry(kind).center());
        QCoreApplication::processEvents();
    };
    choose(images);
    EXPECT_TRUE(images->isChecked());
    EXPECT_FALSE(pages->isChecked());
    EXPECT_EQ(f.Window().SearchBox()->lineEdit()->placeholderText(), "Search Images");

    TypeSearch("Contact");
    ASSERT_TRUE(SearchEnded());
    TFrameSearchResult* results = f.Shell().Search().SearchResult();
    EXPECT_TRUE(results->NoMatchLabel()->isVisibleTo(results));
    EXPECT_TRUE(results->SearchedLabel()->isVisibleTo(results));
    EXPECT_EQ(results->SearchedLabel()->text(), "Searched: Images for \"Contact\"");
    EXPECT_EQ(results->NoMatchLabel()->text(),
              "Your search did not match any items\n\nOnly Images were searched. The arrow beside the search button "
              "chooses what is searched.");
    ShootScreen("search-other-kind");

    choose(pages);
    TypeSearch("Contact");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Found() == QStringList{"Contact Us"}; }, kCeilingMs));
    EXPECT_EQ(f.Shell().Search().SearchResult()->SearchedLabel()->text(), "Searched: Pages for \"Contact\"");
}

// An editor opened from the menus after a search takes the results' place:
// Catalog Options and Company Information show, not the old results.
TEST_F(FeatureWaysInSearch, TheCatalogMenusEditorsReplaceTheSearchResults)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    for (const char* entry : {"Catalog Options...", "Company Information..."}) {
        SCOPED_TRACE(entry);
        TypeSearch("Home");
        ASSERT_TRUE(SearchEnded());
        ASSERT_NE(f.Shell().Search().SearchResult(), nullptr);
        Trigger(MenuEntry(f.Window(), {"Catalog", entry}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Shell().Search().SearchResult() == nullptr; }, kCeilingMs))
            << "the old results stay over the editor";
        ASSERT_NE(f.Editor().Context(), nullptr);
        EXPECT_NE(f.Editor().Container(), nullptr);
    }
}

// The results of a query are shown only under the login it was asked under.
// A catalog closed and another opened while the query ran is a new login; the
// new catalog's data may sit at the old one's address, so the address alone
// cannot tell them apart. The login is renewed here over the same data, the
// case in which only the login's count tells.
TEST_F(FeatureWaysInSearch, ResultsAskedUnderAnEarlierLoginAreNotShown)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    // The search button's command, which runs no events of the window: the
    // query, off the window's thread, is heard of only once they run again.
    f.Window().SearchBox()->setEditText("Home");
    f.Window().Actions().Search->trigger();
    ASSERT_TRUE(f.Shell().Search().IsSearching());
    f.Root().SetLoginParams(f.Root().GetLoginParams());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Shell().Search().IsSearching(); }, kCeilingMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Shell().Search().SearchResult(), nullptr) << "shown: " << Found().join(", ").toStdString();

    // Asked again under this login, they show.
    TypeSearch("Home");
    ASSERT_TRUE(SearchEnded());
    EXPECT_TRUE(Found().contains("Home"));
}

// ---- without a catalog: a new catalog from the hosting service ---------------------------------

TEST(FeatureWaysInWithoutCatalog, FileOffersANewCatalogFromTheHostingService)
{
    TShellFixture f;
    f.Window().resize(1100, 720);
    f.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    ASSERT_FALSE(f.Root().Catalog().IsOpen());
    QMenu* file = OpenMenu(f, "File");
    ASSERT_NE(file, nullptr);
    QAction* entry = EntryOf(file, "New Catalog from Hosting Service...");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    QString page;
    OnNextModal([&page](QWidget* window) {
        if (auto* login = qobject_cast<TfrmLogin*>(window)) {
            page = login->Pages()->currentWidget()->objectName();
            ShootScreen("new-catalog-from-host");
        }
        static_cast<QDialog*>(window)->reject();
    });
    ClickEntry(file, entry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.isEmpty(); }, kCeilingMs));
    EXPECT_EQ(page, "tabNewCatalogFromHost");
    EXPECT_FALSE(f.Root().Catalog().IsOpen());
}

// ---- the definition's error messages -----------------------------------------------------------

TEST(FeatureWaysInDefinitions, AnErrorMessageIsMadeFromTheCatalogMenuOfAStyleCatalog)
{
    TShellFixture f(true, RegisterFrameworkClasses);
    f.Window().resize(1100, 720);
    f.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    QMenu* styles = OpenSubmenu(OpenMenu(f, "File"), "Styles");
    ASSERT_NE(styles, nullptr);
    ASSERT_FALSE(styles->actions().isEmpty());
    ClickEntry(styles, styles->actions().front());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Root().Catalog().IsOpen(); }, kCeilingMs));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));

    QMenu* newMenu = OpenSubmenu(OpenMenu(f, "Catalog"), "New");
    ASSERT_NE(newMenu, nullptr);
    QAction* entry = EntryOf(newMenu, "Error Message");
    ASSERT_NE(entry, nullptr) << Captions(*newMenu).join(", ").toStdString();
    ClickEntry(newMenu, entry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TabFrame(f, "EditErrorMessage-basic") != nullptr; }, kCeilingMs))
        << testing::PrintToString(f.Boxes().Messages("error"));
    EXPECT_EQ(f.Editor().Context()->GetItemType(), 811);

    // The templates tree's "Select Tree" lists them (the new one given up first).
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QAction* tree = EntryOf(f.Window().Menu(TMainMenu::SelectTree), "Error Messages");
    ASSERT_NE(tree, nullptr);
    tree->trigger();
    QCoreApplication::processEvents();
    auto* templates = f.Window().findChild<TCatalogTreeView*>("tvMainTemplatesView");
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->Manager().GetRootItemId(), 32);
}

// The hotel's templates tree offers its other trees under "Select Tree": the one chosen is shown
// under its own caption; the catalog opened again shows the templates under "Templates".
// A catalog property of a style catalog: Select Tree > Catalog Type lists
// it under a caption, and a click opens it on its "Property Value" tab, the
// object editor's rows of its members.
TEST(FeatureWaysInDefinitions, ACatalogPropertyOpensOnItsPropertyValueTab)
{
    TShellFixture f(true, RegisterFrameworkClasses);
    f.Window().resize(1100, 720);
    f.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    QMenu* styles = OpenSubmenu(OpenMenu(f, "File"), "Styles");
    ASSERT_NE(styles, nullptr);
    ASSERT_FALSE(styles->actions().isEmpty());
    ClickEntry(styles, styles->actions().front());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Root().Catalog().IsOpen(); }, kCeilingMs));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));

    Trigger(EntryOf(f.Window().Menu(TMainMenu::SelectTree), "Catalog Type"));
    auto* templates = f.Window().findChild<TCatalogTreeView*>("tvMainTemplatesView");
    ASSERT_NE(templates, nullptr);
    QModelIndex property;
    QAbstractItemModel* model = templates->model();
    for (int row = 0; row < model->rowCount() && !property.isValid(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (const TTreeNode* node = TTreeModel::NodeOf(index); node && node->IsItem() && node->Data->ItemType == 603)
            property = index;
    }
    ASSERT_TRUE(property.isValid()) << "no catalog property in the tree";
    EXPECT_FALSE(property.data(Qt::DisplayRole).toString().isEmpty()) << "the property's node has no caption";
    ShootScreen("catalog-property-tree");
    templates->scrollTo(property);
    QTest::mouseClick(templates->viewport(), Qt::LeftButton, {}, templates->visualRect(property).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return TabCaptions(f).contains("Property Value"); }, kCeilingMs))
        << TabCaptions(f).join(", ").toStdString();
    ASSERT_TRUE(ClickTab(f, "Property Value"));
    auto* grid = f.EditorPane()->findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr) << "the object editor's grid";
    EXPECT_GT(grid->rowCount(), 0) << "the property's members are rows";
    ShootScreen("catalog-property-value");
}

TEST(FeatureWaysInDefinitions, SelectTreeShowsTheTreeChosenUnderItsCaptionUntilTheCatalogOpensAgain)
{
    TShellFixture f(true, RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    auto* caption = f.Window().findChild<QLabel*>("pnlMainLeftTemplatesCaptionText");
    ASSERT_NE(caption, nullptr);
    QStringList entries;
    for (const QAction* entry : f.Window().Menu(TMainMenu::SelectTree)->actions())
        entries << (entry->isSeparator() ? QString("-") : entry->text());
    EXPECT_EQ(entries, (QStringList{"Templates", "Images", "Binary Objects", "Catalog Information", "Reports", "-",
                                    "Seasons"}));
    Trigger(EntryOf(f.Window().Menu(TMainMenu::SelectTree), "Catalog Information"));
    EXPECT_EQ(caption->text().toStdString(), "Catalog Information");
    auto* templates = f.Window().findChild<TCatalogTreeView*>("tvMainTemplatesView");
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->Manager().GetRootItemId(), 9);

    ASSERT_TRUE(f.Root().CloseCatalog());
    std::string error;
    f.Root().OpenCatalog("", SQLiteModuleName, "", "hotel", "admin", "secret", 0, error);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Root().Catalog().IsOpen()) << error;
    templates = f.Window().findChild<TCatalogTreeView*>("tvMainTemplatesView");
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->Manager().GetRootItemId(), kTemplatesRootId);
    EXPECT_EQ(caption->text().toStdString(), "Templates");
}

// A new error message goes under its folder whatever the web tree shows:
// with no page selected it is made all the same, with Home selected it is
// no node below Home; the templates tree that lists the folder shows it.
TEST(FeatureWaysInDefinitions, ANewErrorMessageGoesUnderItsFolderWhateverTheWebTreeShows)
{
    TShellFixture f(true, RegisterFrameworkClasses);
    f.OpenStyleCatalog(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Root().Catalog().IsOpen(); }, kCeilingMs));
    Trigger(EntryOf(f.Window().Menu(TMainMenu::SelectTree), "Error Messages"));
    auto* templates = f.Window().findChild<TCatalogTreeView*>("tvMainTemplatesView");
    auto* web = f.Window().findChild<TCatalogTreeView*>("tvMainWebTreeView");
    ASSERT_NE(templates, nullptr);
    ASSERT_NE(web, nullptr);
    TTreeNode* home = web->Manager().Root().FirstChild();
    ASSERT_NE(home, nullptr);
    struct TCase {
        const char* Key;
        TTreeNode* Selected;
    };
    for (const TCase& c : {TCase{"NoStock", nullptr}, TCase{"NoRoom", home}}) {
        SCOPED_TRACE(c.Key);
        web->Manager().SetSelected(c.Selected);
        Trigger(MenuEntry(f.Window(), {"Catalog", "New", "Error Message"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return TabFrame(f, "EditErrorMessage-basic") != nullptr; }, kCeilingMs))
            << testing::PrintToString(f.Boxes().Messages("error"));
        auto* key = TabFrame(f, "EditErrorMessage-basic")->findChild<QLineEdit*>("edtKey");
        ASSERT_NE(key, nullptr);
        key->setFocus();
        QTest::keyClicks(key, c.Key);
        QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        const int id = f.Editor().GetItemId();
        ASSERT_GT(id, 0);
        EXPECT_EQ(f.Data().GetItemDescription(id, f.Data().GetCatalogCode(), f.Main()).ParentItemId, 32);
        for (TTreeNode* node : web->Manager().AllNodes())
            EXPECT_FALSE(node->IsItem() && node->ItemId() == id) << "no node of the web tree stands for it";
        bool listed = false;
        for (TTreeNode* node : templates->Manager().AllNodes())
            listed = listed || (node->IsItem() && node->ItemId() == id);
        EXPECT_TRUE(listed) << "the error messages' tree shows it";
    }
}

}  // namespace
