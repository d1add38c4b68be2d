// The GUI controller on the real main window: catalog-defined menu items,
// catalog-action buttons, the image cache, the status bar.
#include "ShellFixture.h"

#include "common/IniSettings.h"

#include "shell/TolvexToolbarItem.h"
#include "DialogWaits.h"
#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "gui/UiText.h"
#include "shell/CatalogWindowUI.h"

#include <QLineEdit>
#include <QTest>

#include <QBuffer>
#include <QDialog>
#include <QMessageBox>
#include <QToolTip>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QComboBox>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Lists the menu's entries in order, writing a separator as "-" so that tests can compare whole
// menus, separators included.
QStringList Captions(QMenu* menu)
{
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    return captions;
}

// Checks family and point size separately, and tags each failure with the control being checked.
void ExpectFont(const QFont& font, const std::string& family, int size, const char* what)
{
    EXPECT_EQ(font.family().toStdString(), family) << what;
    EXPECT_EQ(font.pointSize(), size) << what;
}

// The font of the settings reaches every window: the main window made before
// the controller, its menus, hints and captions, and windows made later; a
// font changed in the settings afterwards waits for the next start.
TEST(GuiControl, EveryWindowTakesTheInterfaceFontOfTheStart)
{
    // The last argument is settings text with a [UI] section that sets the interface font before
    // the shell starts; every check below expects that start font.
    TShellFixture f(true, {}, false, "[UI]\nFontName=DejaVu Serif\nFontSize=15\n");
    const std::string serif = "DejaVu Serif";
    ExpectFont(f.Window().font(), serif, 15, "main window");
    ExpectFont(f.Window().Menu(TMainMenu::File)->font(), serif, 15, "menu");
    ExpectFont(f.Window().menuBar()->font(), serif, 15, "menu bar");
    // QToolTip::font() is application-wide, so this shows that hints take the start font too, not
    // only the widgets of the main window.
    ExpectFont(QToolTip::font(), serif, 15, "hint");
    ExpectFont(f.Window().StatusPanel(0)->font(), serif, 15, "status bar");

    // Changing the font settings after the start must not reach windows made later: the dialog
    // below still expects DejaVu Serif 15, not DejaVu Sans Mono 20.
    TIniSettings& ini = f.Root().Settings().IniSettings();
    ini.SetString(siFontName, "DejaVu Sans Mono");
    ini.SetInteger(siFontSize, 20);
    QDialog dialog(&f.Window());
    auto* label = new QLabel("Name", &dialog);
    // Even an explicit LocalizeControl on the new dialog keeps the start font rather than
    // rereading the changed settings.
    f.Gui().LocalizeControl(&dialog);
    ExpectFont(dialog.font(), serif, 15, "dialog");
    ExpectFont(label->font(), serif, 15, "dialog label");
    // A parentless message box gets the start font as well, so the font reaches windows made
    // later, not only children of the main window.
    QMessageBox box;
    ExpectFont(box.font(), serif, 15, "message box");
}

TEST(GuiControl, InterfaceFontDefaultsToTheSettingsDefault)
{
    TShellFixture f;
    // With no [UI] section in the settings, the font falls back to the settings default, DejaVu
    // Sans at 9 points.
    ExpectFont(f.Window().font(), "DejaVu Sans", 9, "main window");
    ExpectFont(f.Window().Menu(TMainMenu::File)->font(), "DejaVu Sans", 9, "menu");
}

TEST(GuiControl, BeforePlacementGoesAboveBuiltInsButBelowEarlierDynamicItems)
{
    TShellFixture f;
    TGUIControl& gui = f.Gui();
    // The variable is named file, but it holds the Import menu; the snapshot on the next line is
    // taken before any catalog item exists.
    QMenu* file = f.Window().Menu(TMainMenu::Import);
    const QStringList builtIn = Captions(file);
    // Each Placement=before item goes below the earlier before-items but above the built-ins:
    // First lands at index 0 and Second at index 1. An item without a placement is appended after
    // the built-ins.
    gui.AddMenuItem(1, "First", "MenuPath=Import&Placement=before", "", "", "");
    gui.AddMenuItem(2, "Second", "MenuPath=Import&Placement=before", "", "", "");
    gui.AddMenuItem(3, "Last", "MenuPath=Import", "", "", "");
    QStringList expected{"First", "Second"};
    expected << builtIn << "Last";
    EXPECT_EQ(Captions(file), expected);

    // Removing the catalog items must restore exactly the built-in captions, with no leftover
    // entries or separators.
    gui.RemoveCatalogMenuItems();
    EXPECT_EQ(Captions(file), builtIn);
}

TEST(GuiControl, NamedItemsBecomeSubmenusAtAnyDepth)
{
    TShellFixture f;
    TGUIControl& gui = f.Gui();
    // Name= makes an item a submenu that later items can use as their MenuPath, so tools holds
    // more and more holds Deep. A path that names nothing, or no path at all, adds nothing.
    gui.AddMenuItem(1, "Tools", "MenuPath=Help&Name=tools", "", "", "");
    gui.AddMenuItem(2, "More", "MenuPath=tools&Name=more", "", "", "");
    gui.AddMenuItem(3, "Deep", "MenuPath=more", "", "", "");
    gui.AddMenuItem(4, "Lost", "MenuPath=nowhere", "", "", "");
    gui.AddMenuItem(5, "NoPath", "", "", "", "");
    TTolvexMenuItem* tools = gui.FindMenuItemByName("tools", f.Window().Menu(TMainMenu::Help));
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->menu(), nullptr);
    // Searching from the Help menu finds more, which sits inside the tools submenu, so the lookup
    // descends into submenus.
    TTolvexMenuItem* more = gui.FindMenuItemByName("more", f.Window().Menu(TMainMenu::Help));
    ASSERT_NE(more, nullptr);
    ASSERT_NE(more->menu(), nullptr);
    EXPECT_EQ(Captions(more->menu()), QStringList{"Deep"});
    EXPECT_EQ(gui.FindMenuItemByName("", f.Window().Menu(TMainMenu::Help)), nullptr);
    int lost = 0;
    // Scans the direct entries of every top-level menu to check that neither the unresolved item
    // nor the pathless item was placed anywhere.
    for (QAction* top : f.Window().menuBar()->actions())
        for (QAction* a : top->menu()->actions())
            lost += a->text() == "Lost" || a->text() == "NoPath";
    EXPECT_EQ(lost, 0);
    gui.RemoveCatalogMenuItems();
    EXPECT_EQ(gui.FindMenuItemByName("tools", f.Window().Menu(TMainMenu::Help)), nullptr);
}

TEST(GuiControl, MenuConditionsDecideWhetherAnItemIsAdded)
{
    TShellFixture f;
    TGUIControl& gui = f.Gui();
    // No node and no catalog here: ItemId=0 holds, the ItemId list fails without a node, and
    // CatalogCode fails without an open catalog.
    gui.AddMenuItem(1, "Always", "MenuPath=Help", "", "ItemId=0", "");
    gui.AddMenuItem(2, "Never", "MenuPath=Help", "", "ItemId=12,15", "");
    gui.AddMenuItem(3, "OtherCatalog", "MenuPath=Help", "", "CatalogCode=shop", "");
    const QStringList captions = Captions(f.Window().Menu(TMainMenu::Help));
    EXPECT_TRUE(captions.contains("Always"));
    EXPECT_FALSE(captions.contains("Never"));
    EXPECT_FALSE(captions.contains("OtherCatalog"));  // no catalog open
}

TEST(GuiControl, NineCatalogActionSlotsAndParamsKeepAnElementOff)
{
    TShellFixture f;
    TGUIControl& gui = f.Gui();
    // Starts from empty slots so that the count below covers only the slots added here.
    gui.ClearActionToolbars();
    // Slot 99 carries a MenuPath parameter, so it takes no tool bar button; the first button below
    // is Action 1, not this slot.
    gui.AddToolbarSlot(99, "With params", "", "MenuPath=Catalog");
    for (int i = 1; i <= 10; ++i)
        gui.AddToolbarSlot(i, "Action " + std::to_string(i), "", "");
    // Slots take effect on the tool bar only after a rebuild. Of the ten plain slots, only nine
    // buttons show, and they show in the order added.
    gui.RebuildActionToolbar();
    int shown = 0;
    for (QAction* button : f.Window().CatalogActionButtons())
        shown += button->isVisible();
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(f.Window().CatalogActionButtons()[0]->text(), "Action 1");
    EXPECT_EQ(f.Window().CatalogActionButtons()[8]->text(), "Action 9");
    EXPECT_TRUE(f.Window().Toolbar(TMainToolbar::CatalogActions)->isVisible());
    gui.ClearActionToolbars();
    // Clearing the slots hides the whole catalog-actions tool bar, not only its buttons.
    EXPECT_FALSE(f.Window().Toolbar(TMainToolbar::CatalogActions)->isVisible());
}

// Encodes a solid image as BMP bytes in a std::string, the form that AddCachedImage takes.
std::string Bitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

TEST(GuiControl, ImageCacheKeepsBitmapsByExactName)
{
    TShellFixture f;
    TGUIControl& gui = f.Gui();
    gui.ClearCachedImages();
    gui.AddCachedImage("folder", Bitmap(16, 16), "image/bmp");
    gui.AddCachedImage("page", Bitmap(16, 16), "image/bmp");
    // A JPEG and undecodable bytes are both refused. Only folder, page and product are kept, at
    // indexes 0, 1 and 2 in the order added.
    gui.AddCachedImage("photo", Bitmap(16, 16), "image/jpeg");  // not a bitmap
    gui.AddCachedImage("broken", "not an image", "image/bmp");
    gui.AddCachedImage("product", Bitmap(16, 16), "image/bmp");
    EXPECT_EQ(gui.CachedImageCount(), 3);
    EXPECT_EQ(gui.FindCachedImage("page"), 1);
    // The lookup is case-sensitive: "Page" misses "page", and a refused name returns -1.
    EXPECT_EQ(gui.FindCachedImage("Page"), -1);
    EXPECT_EQ(gui.FindCachedImage("photo"), -1);
    EXPECT_FALSE(gui.CachedIcon(0).isNull());
    gui.ClearCachedImages();
    EXPECT_EQ(gui.CachedImageCount(), 0);
}

TEST(GuiControl, OpeningACatalogLoadsItsImagesIntoTheCache)
{
    TShellFixture f;
    // An empty string from CreateAndOpen is the success case here.
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    EXPECT_GT(f.Gui().CachedImageCount(), 0);
}

TEST(GuiControl, StatusTextNeverGoesIntoTheLastPanel)
{
    TShellFixture f;
    TGUIControl& gui = f.Gui();
    // Panel 3 is the last panel and index 7 lies beyond all panels. Text sent to either is not
    // kept, while panels 0 and 2 keep theirs.
    gui.SetStatusText("Ready", false, 0);
    gui.SetStatusText("Two", false, 2);
    gui.SetStatusText("Language", false, 3);
    gui.SetStatusText("Beyond", false, 7);
    EXPECT_EQ(gui.StatusText(0), "Ready");
    EXPECT_EQ(gui.StatusText(2), "Two");
    EXPECT_NE(gui.StatusText(3), "Language");
}

TEST(GuiControl, NoticeShowsItsHighestKind)
{
    TShellFixture f;
    TGUIControl& gui = f.Gui();
    QLabel* panel = f.Window().StatusPanel(1);
    // The kind number picks the label: 6 shows Error and 3 shows Warning. An empty notice of kind
    // 0 clears the label.
    gui.SetStatusNotice("Name missing", 6);
    EXPECT_EQ(panel->accessibleName(), "Error");
    // Showing the notice records it as an error message box in the fixture's box log.
    gui.ShowStatusNotice();
    EXPECT_EQ(f.Boxes().Messages("error"), (std::vector<std::string>{"Name missing"}));
    gui.SetStatusNotice("Check price", 3);
    EXPECT_EQ(panel->accessibleName(), "Warning");
    // A click on the notice shows a warning as a warning, not as an error.
    QTest::mouseClick(panel, Qt::LeftButton);
    // The box from a click is awaited, not checked at once, before its text and its caption are
    // compared.
    ASSERT_TRUE(WaitFor([&] { return !f.Boxes().Messages("warning").empty(); }));
    EXPECT_EQ(f.Boxes().Messages("warning"), (std::vector<std::string>{"Check price"}));
    EXPECT_EQ(f.Boxes().Shown().back().caption, "Warning");
    gui.SetStatusNotice("", 0);
    EXPECT_TRUE(panel->accessibleName().isEmpty());
}

TEST(GuiControl, ACompanySavedWithoutANameSaysSoInTheNoticeAClickShows)
{
    // Registering the framework classes lets the company editor open in the main editor pane.
    TShellFixture f(true, RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(kCompanyItemId, 0, "", ""));
    // Lets pending events run so that the editor's fields exist and show before the lookup.
    QCoreApplication::processEvents();
    auto* edit = f.EditorPane()->findChild<QLineEdit*>("edtCompanyName");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    // The name starts out non-empty, so clearing it is a real change that enables Save.
    ASSERT_FALSE(edit->text().isEmpty()) << "the initial settings gave a name";
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(f.SaveButton()->isEnabled());
    // Clears the box log so that only messages from this save are checked.
    f.Boxes().Clear();
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    // Save still goes through with the name empty; the missing name shows in the notice panel
    // instead of blocking the save.
    EXPECT_FALSE(f.SaveButton()->isEnabled()) << "saved";
    QLabel* notice = f.Window().StatusPanel(1);
    EXPECT_EQ(notice->accessibleName(), "Error");
    // The expected text names the catalog's default language code.
    const std::string message = "No company name for \"" + f.Data().GetDefaultLangCode() + "\" language.";
    EXPECT_TRUE(notice->toolTip().contains(UiText::Q(message))) << notice->toolTip().toStdString();
    QTest::mouseClick(notice, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !f.Boxes().Messages("error").empty(); }));
    EXPECT_NE(f.Boxes().Messages("error").front().find(message), std::string::npos)
        << f.Boxes().Messages("error").front();
}

TEST(GuiControl, SearchRunsTheCheckedKindAndKeepsFiveDistinctKeywords)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Boxes().Clear();
    TfrmMain& w = f.Window();
    // The search kinds come from the catalog type, and the test has nothing to run without them.
    if (w.Menu(TMainMenu::SearchKinds)->isEmpty())
        GTEST_SKIP() << "the type declares no search kinds";
    // With no choice made, the first search kind is the checked one.
    EXPECT_TRUE(f.Gui().CheckedSearchKind() == w.Menu(TMainMenu::SearchKinds)->actions().first());

    // An empty keyword runs no search and reports an error instead.
    w.SearchBox()->setEditText("");
    f.Shell().Search().RunSearch();
    EXPECT_EQ(f.Boxes().Messages("error"), (std::vector<std::string>{"Enter search keyword"}));

    // The history is newest first and keeps five entries. The order lime, apple, kiwi, fig, plum,
    // pear, Apple is cut after plum, so pear and the capitalised Apple drop out.
    for (const char* keyword : {"Apple", "pear", "plum", "fig", "kiwi", "apple", "lime"}) {
        w.SearchBox()->setEditText(keyword);
        f.Shell().Search().RunSearch();
        // The global SearchText holds the keyword of the last search run.
        EXPECT_EQ(::SearchText, keyword);
    }
    QStringList history;
    for (int i = 0; i < w.SearchBox()->count(); ++i)
        history << w.SearchBox()->itemText(i);
    EXPECT_EQ(history, (QStringList{"lime", "apple", "kiwi", "fig", "plum"}));
}

}  // namespace

namespace {

TEST(GuiControl, LanguageMenuListsTheCatalogsLanguagesWithTheDefaultInBold)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    QMenu menu;
    std::vector<std::string> chosen;
    // The handler records each language code that a menu entry passes on when triggered.
    f.Gui().FillLanguageMenu(&menu, [&](const std::string& code) { chosen.push_back(code); });
    ASSERT_FALSE(menu.isEmpty());
    int bold = 0;
    for (QAction* a : menu.actions())
        bold += a->font().bold();
    // Exactly one entry is bold: the catalog's default language.
    EXPECT_EQ(bold, 1);
    menu.actions().first()->trigger();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_FALSE(chosen[0].empty());

    // Without a handler the entry carries the language change for the action processor.
    f.Gui().FillLanguageMenu(&menu);
    // Without a handler the entries are TTolvexMenuItem objects, and rfind with position 0 tests
    // that the action string starts with the language-change prefix.
    auto* item = dynamic_cast<TTolvexMenuItem*>(menu.actions().first());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Command.ActionString.rfind("Action=ChangeLang&LangCode=", 0), 0u);
}

}  // namespace

#include "shell/TreeNodeData.h"

#include <QTreeWidget>

namespace {

TEST(GuiControl, WebTreeButtonsForANodeUnderASortedParent)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TfrmMain& w = f.Window();
    TItemDescription parent, first, second;
    parent.ItemId = 10;
    parent.ItemType = 1;
    // An order number without the ifManualOrder flag means the children are sorted alphabetically.
    parent.OrderNum = 1;  // children sorted alphabetically (no manual order)
    first.ItemId = 11;
    first.ItemType = 7;
    first.OrderNum = 1;
    second = first;
    second.ItemId = 12;
    second.OrderNum = 2;
    auto* top = new QTreeWidgetItem(w.findChild<QTreeWidget*>("tvMainWebTree"), QStringList{"Home"});
    auto* a = new QTreeWidgetItem(top, QStringList{"A"});
    auto* b = new QTreeWidgetItem(top, QStringList{"B"});
    // The tree items refer to these local descriptions, so changing parent.Flags below takes
    // effect on the next update without another SetDescription.
    SetDescription(top, &parent);
    SetDescription(a, &first);
    SetDescription(b, &second);

    // B is the last child under a sorted parent: Move Up is off with the sorted hint, and Delete
    // stays on because B has no children.
    f.Gui().UpdateWebTreeButtons(b);
    EXPECT_FALSE(w.Actions().WebTreeMoveUp->isEnabled());
    EXPECT_EQ(w.Actions().WebTreeMoveUp->toolTip(), "Sorted Alphabetically");
    EXPECT_TRUE(w.Actions().WebTreeDelete->isEnabled());

    parent.Flags = ifManualOrder;
    f.Gui().UpdateWebTreeButtons(b);
    EXPECT_TRUE(w.Actions().WebTreeMoveUp->isEnabled());
    EXPECT_FALSE(w.Actions().WebTreeMoveDown->isEnabled());  // the last child
    EXPECT_EQ(w.Actions().WebTreeMoveUp->toolTip(), "Move Up");

    // The top item has children, so Delete is off, and at the top level the moves are hidden.
    f.Gui().UpdateWebTreeButtons(top);  // top level: moves hidden, Sort shown
    EXPECT_FALSE(w.Actions().WebTreeMoveUp->isVisible());
    EXPECT_FALSE(w.Actions().WebTreeDelete->isEnabled());
    // Clears the tree before the local descriptions go out of scope, so that no item is left
    // referring to them.
    w.findChild<QTreeWidget*>("tvMainWebTree")->clear();
}

}  // namespace
