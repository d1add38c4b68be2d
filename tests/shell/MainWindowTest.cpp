// The main window over a real program folder: start, layout for a closed
// and an open catalog, private messages, view choices, closing.
#include "DialogWaits.h"
#include "ShellFixture.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "shell/MainWindowEvent.h"
#include "shell/frmLogin.h"
#include "support/RecordingOpener.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSplitter>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include "gui/FindReplace.h"
#include <QMoveEvent>
#include <QTest>
#include <QToolButton>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/html/SourceTextEdit.h"

#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

namespace {

QStringList MenuTitles(QMenuBar* bar)
{
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    return titles;
}

int DynamicItems(QMenu* menu)
{
    int count = 0;
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->menu()->objectName() == "miFileStyles")
            continue;  // the catalog types, not the definition's elements
        count += dynamic_cast<TTolvexMenuItem*>(a) != nullptr;
        if (a->menu())
            count += DynamicItems(a->menu());
    }
    return count;
}

TEST(MainWindow, StartsWithTheMenusOfTypeZeroAndNoCatalog)
{
    TShellFixture f;
    TfrmMain& w = f.Window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Tolvex");
    EXPECT_EQ(MenuTitles(w.menuBar()),
              (QStringList{"&File", "&Edit", "&View", "&Catalog", "&Web", "&Report", "&Help"}));
    EXPECT_EQ(static_cast<QStackedWidget*>(w.centralWidget())->currentWidget(), w.findChild<QWidget*>("pnlMainWelcome"));
    EXPECT_FALSE(w.Menu(TMainMenu::Catalog)->isEnabled());
    EXPECT_FALSE(w.Actions().CloseCatalog->isEnabled());
    EXPECT_FALSE(w.Actions().Save->isEnabled()) << "no editor to save";
    EXPECT_TRUE(w.Toolbar(TMainToolbar::Actions)->isVisible());
    EXPECT_FALSE(w.Toolbar(TMainToolbar::CatalogActions)->isVisible());
    EXPECT_TRUE(w.statusBar()->isVisible());
    EXPECT_EQ(f.Root().Catalog().GetDefinition().GetLoadedCatalogType(), 0);
    // File / Styles lists the catalog types.
    EXPECT_FALSE(w.Menu(TMainMenu::Styles)->isEmpty());
    // Every type-0 menu element whose place exists is in the menus.
    int menuElements = 0;
    const TCatalogDefinition& definition = f.Root().Catalog().GetDefinition();
    for (int i = 0; i < definition.GetUIDetailCount(); ++i)
        menuElements += definition.GetUIDetail(i)->Kind == uikMenuItem && definition.GetUIDetail(i)->ItemType == 0;
    int shown = 0;
    for (QAction* top : w.menuBar()->actions())
        shown += DynamicItems(top->menu());
    EXPECT_LE(shown, menuElements);
    f.Screenshot("main-no-catalog");
}

TEST(MainWindow, StartMessageOpensTheLogin)
{
    TShellFixture f;
    QString shown;
    OnNextModal([&shown](QWidget* w) {
        shown = w->objectName();
        static_cast<QDialog*>(w)->reject();
    });
    f.Window().PostMessage(WM_START_PROCESS, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, "frmLogin");
    EXPECT_TRUE(f.Boxes().Shown().empty());
    EXPECT_FALSE(f.Root().Catalog().IsOpen());
}

TEST(MainWindow, MessagesThatNeedACatalogDoNothingWithoutOne)
{
    TShellFixture f;
    f.Shell().Processor().QueueAction("Action=ProgramSettings", false);  // nothing queued: no catalog
    EXPECT_EQ(f.Shell().Processor().QueuedCount(), 0u);
    for (int message : {WM_EDIT_ITEM, WM_EXECUTE_ACTION_ID, WM_RUN_QUEUED_ACTION, WM_OBJECT_CHANGED, WM_FOCUS_EDITOR,
                        WM_FREE_PROCESS_WINDOWS})
        f.Window().PostMessage(message, 1, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Boxes().Shown().empty());
    EXPECT_TRUE(f.Window().isVisible());
}

TEST(MainWindow, PrivateMessagesAreUserEventsWithTheSameOffsets)
{
    EXPECT_EQ(TMainWindowEvent::EventType(WM_START_PROCESS), QEvent::User + 11);
    EXPECT_EQ(TMainWindowEvent::EventType(WM_FOCUS_EDITOR), QEvent::User + 21);
    EXPECT_EQ(TMainWindowEvent::MessageOf(static_cast<QEvent::Type>(QEvent::User + 14)), WM_RUN_QUEUED_ACTION);
    EXPECT_EQ(TMainWindowEvent::MessageOf(static_cast<QEvent::Type>(QEvent::User + 30)), 0);
}

TEST(MainWindow, OpensACatalogAndLaysTheWindowOut)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(f.Root().Catalog().IsOpen());
    TfrmMain& w = f.Window();
    EXPECT_TRUE(static_cast<QStackedWidget*>(w.centralWidget())->currentWidget()->isAncestorOf(w.findChild<QSplitter*>("pnlMain")));
    EXPECT_TRUE(w.Menu(TMainMenu::Catalog)->isEnabled());
    EXPECT_TRUE(w.Actions().CloseCatalog->isEnabled());
    EXPECT_NE(w.windowTitle(), "Tolvex");
    EXPECT_TRUE(w.findChild<QWidget*>("pnlMainLeft")->isVisible());
    EXPECT_TRUE(w.Toolbar(TMainToolbar::Languages)->isVisible());
    EXPECT_GT(w.LanguageCombo()->count(), 0);
    EXPECT_FALSE(w.StatusPanel(3)->text().isEmpty());
    f.Screenshot("main-catalog-open");

    // Closing restores the closed layout and the type-0 menus.
    w.Actions().CloseCatalog->trigger();
    EXPECT_FALSE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(static_cast<QStackedWidget*>(w.centralWidget())->currentWidget(), w.findChild<QWidget*>("pnlMainWelcome"));
    EXPECT_FALSE(w.Toolbar(TMainToolbar::Languages)->isVisible());
    EXPECT_EQ(w.windowTitle(), "Tolvex");
}

// The web tree stays where it is whatever is selected: the custom bar above it keeps its place
// when a selection has no custom buttons, so a row does not move under the mouse.
TEST(MainWindow, TheWebTreeDoesNotMoveWhenTheCustomBarShowsOrHides)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TfrmMain& w = f.Window();
    QWidget* panel = w.findChild<QWidget*>("pnlMainLeftWebTree");
    ASSERT_NE(panel, nullptr);
    QToolBar* custom = w.Toolbar(TMainToolbar::WebTreeCustom);
    auto treeTop = [&] {
        panel->layout()->activate();
        for (QAbstractItemView* view : panel->findChildren<QAbstractItemView*>())
            if (view->isVisibleTo(panel))
                return view->mapTo(panel, QPoint(0, 0)).y();
        return -1;
    };
    custom->setVisible(false);
    const int hidden = treeTop();
    custom->setVisible(true);
    const int shown = treeTop();
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(shown, hidden);
    EXPECT_GE(custom->parentWidget()->height(), custom->sizeHint().height()) << "the bar fits its place";
}

// A catalog-action button shows pressed only while its action's content is in the editor pane: a
// button of another catalog never starts pressed.
TEST(MainWindow, CatalogActionButtonsStartUnpressedInTheNextCatalog)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    auto pressed = [&] {
        QStringList names;
        for (QAction* button : f.Window().CatalogActionButtons())
            if (button->isChecked())
                names << button->text();
        return names;
    };
    QAction* home = nullptr;
    for (QAction* button : f.Window().CatalogActionButtons())
        if (button->isVisible() && button->text() == "Home Page")
            home = button;
    ASSERT_NE(home, nullptr);
    // "Home Page" selects the home page in the web tree: no action of the editor pane presses it.
    home->trigger();
    EXPECT_TRUE(pressed().isEmpty()) << "the click's own toggle does not stay";
    home->setChecked(true);  // as an action that opened the editor pane's content leaves it
    ASSERT_TRUE(f.Root().CloseCatalog());
    EXPECT_TRUE(pressed().isEmpty());
    ASSERT_EQ(f.CreateAndOpen("hotel", 1), "");
    EXPECT_TRUE(pressed().isEmpty()) << pressed().join(", ").toStdString();
}

TEST(MainWindow, ClosingClosesTheCatalogAndStoresThePlacement)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Window().showNormal();
    f.Window().setGeometry(40, 50, 900, 600);
    EXPECT_TRUE(f.Window().close());
    EXPECT_FALSE(f.Root().Catalog().IsOpen());
    TWindowPlacement placement;
    f.Root().Settings().RestoreWindowPlacement(placement);
    EXPECT_FALSE(placement.maximised);
    EXPECT_EQ(placement.width, 900);
    EXPECT_EQ(placement.height, 600);
}

TEST(MainWindow, HidingBothTreesSwitchesAutoHideOffAndRemembersTheChoices)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TGUIControl& gui = f.Gui();
    TfrmMain& w = f.Window();
    gui.SetAutoHide(true);
    EXPECT_TRUE(gui.IsAutoHide());
    gui.SetAutoHide(false);
    gui.SetWebTreeVisible(false);
    EXPECT_TRUE(w.findChild<QToolButton*>("sbtnMainClientShowWebTree")->isVisible());
    gui.SetAutoHide(true);
    gui.SetTemplatesVisible(false);
    EXPECT_FALSE(gui.IsAutoHide());
    EXPECT_FALSE(w.findChild<QWidget*>("pnlMainLeft")->isVisible());
    EXPECT_FALSE(w.Actions().ViewAutoHide->isEnabled());
    const TIniSettings& ini = f.Root().Settings().IniSettings();
    EXPECT_FALSE(ini.GetBool(siWebTree, true));
    EXPECT_FALSE(ini.GetBool(siTemplatesTree, true));
    gui.SetWebTreeVisible(true);
    EXPECT_TRUE(w.findChild<QWidget*>("pnlMainLeft")->isVisible());
    EXPECT_TRUE(w.Actions().ViewAutoHide->isEnabled());
    EXPECT_FALSE(w.findChild<QToolButton*>("sbtnMainClientShowWebTree")->isVisible());

    gui.SetToolbarVisible(false);
    EXPECT_FALSE(w.Toolbar(TMainToolbar::Actions)->isVisible());
    gui.SetStatusBarVisible(false);
    EXPECT_FALSE(w.statusBar()->isVisible());
    EXPECT_FALSE(ini.GetBool(siStatusbar, true));
}

// The caption bars' buttons and the View menu run the same commands of the
// controller; the View menu's check marks follow.
TEST(MainWindow, CaptionBarButtonsAndTheViewMenuShowAndHideThePanes)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TGUIControl& gui = f.Gui();
    TfrmMain& w = f.Window();
    const TMainWindowActions& view = w.Actions();
    const auto click = [&w](const char* button) {
        QTest::mouseClick(w.findChild<QToolButton*>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    gui.SetWebTreeVisible(true);
    gui.SetTemplatesVisible(true);
    gui.SetAutoHide(false);

    click("sbtnWebTreeClose");
    EXPECT_FALSE(gui.IsWebTreeVisible());
    EXPECT_FALSE(view.ViewWebTree->isChecked());
    click("sbtnMainClientShowWebTree");
    EXPECT_TRUE(gui.IsWebTreeVisible());
    EXPECT_TRUE(view.ViewWebTree->isChecked());
    click("sbtnMainTemplatesClose");
    EXPECT_FALSE(gui.IsTemplatesVisible());
    view.ViewTemplates->trigger();
    EXPECT_TRUE(gui.IsTemplatesVisible());
    EXPECT_TRUE(view.ViewTemplates->isChecked());
    click("sbtnWebTreeAutoHide");
    EXPECT_TRUE(gui.IsAutoHide());
    EXPECT_TRUE(view.ViewAutoHide->isChecked());
    view.ViewAutoHide->trigger();
    EXPECT_FALSE(gui.IsAutoHide());
    view.ViewToolbar->trigger();
    EXPECT_FALSE(gui.IsToolbarVisible());
    view.ViewToolbar->trigger();
    EXPECT_TRUE(gui.IsToolbarVisible());
    view.ViewStatusBar->trigger();
    EXPECT_FALSE(w.statusBar()->isVisible());
}

// Auto Hide: the left pane goes once the mouse leaves it and comes back when the mouse reaches
// the strip at the window's left edge, whatever widget is under the mouse there (a plain panel
// gets no moves of a mouse without a pressed button).
// The left edges a widget is moved to, in order.
class TMoveRecorder : public QObject {
public:
    explicit TMoveRecorder(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            Lefts.push_back(static_cast<QMoveEvent*>(event)->pos().x());
        return QObject::eventFilter(watched, event);
    }
    std::vector<int> Lefts;
};

TEST(MainWindow, AutoHideFollowsTheMouseOutOfThePaneAndIntoTheLeftStrip)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TfrmMain& w = f.Window();
    w.resize(1000, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* pane = w.findChild<QWidget*>("pnlMainLeft");
    ASSERT_NE(pane, nullptr);
    f.Gui().SetWebTreeVisible(true);
    QCursor::setPos(pane->mapToGlobal(pane->rect().center()));
    w.Actions().ViewAutoHide->trigger();
    ASSERT_TRUE(f.Gui().IsAutoHide());
    EXPECT_TRUE(pane->isVisible()) << "the mouse is over it";

    // It floats over the editor pane, which keeps its width whether the pane shows or not.
    QWidget* editor = w.EditorPane();
    const int editorWidth = editor->width();
    const QRect paneArea(pane->mapToGlobal(QPoint(0, 0)), pane->size());
    EXPECT_TRUE(paneArea.intersects(QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size())))
        << "the pane stands over the editor";
    // It slides out and in by steps of a third and a ninth of its width.
    TMoveRecorder moves(pane);
    const int t = pane->width() / 3;
    const int u = t / 3;
    QCursor::setPos(editor->mapToGlobal(QPoint(editor->width() - 20, editor->height() / 2)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pane->isVisible(); }, 60000)) << "the mouse left the pane";
    EXPECT_EQ(moves.Lefts, (std::vector<int>{-t, -2 * t, -2 * t - u, -2 * t - 2 * u}));
    EXPECT_EQ(editor->width(), editorWidth);
    moves.Lefts.clear();
    QCursor::setPos(w.mapToGlobal(QPoint(5, w.height() / 2)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane->isVisible() && pane->x() == 0; }, 60000))
        << "the mouse is in the strip";
    EXPECT_EQ(moves.Lefts, (std::vector<int>{-2 * t, -t, -2 * u, -u, 0}));
    EXPECT_EQ(editor->width(), editorWidth);

    // Off again: the pane stands beside the editor once more.
    w.Actions().ViewAutoHide->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size())
                     .intersects(QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size())));
}

// A style catalog that cannot be opened says why in one message and leaves
// no catalog open.
TEST(MainWindow, StylesMenuShowsAnOpeningErrorAsAMessage)
{
    TShellFixture f;
    const std::filesystem::path file = std::filesystem::path(f.Home().Path()) / "databases" / "catalog_1.sqlite";
    ASSERT_TRUE(std::filesystem::is_regular_file(file) && !std::filesystem::is_symlink(file)) << file;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a database";
    f.OpenStyleCatalog(1);
    EXPECT_FALSE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(f.Boxes().Messages("error").size(), 1u);
}

TEST(MainWindow, AboutBoxNamesTheFolders)
{
    TShellFixture f;
    QString folders;
    QString version;
    OnNextModal([&](QWidget* w) {
        if (auto* label = w->findChild<QLabel*>("lblFolders"))
            folders = label->text();
        if (auto* label = w->findChild<QLabel*>("lblVersion"))
            version = label->text();
        static_cast<QDialog*>(w)->accept();
    });
    f.Window().Actions().About->trigger();
    EXPECT_TRUE(folders.contains(QString::fromStdString(f.Home().Path())));
    EXPECT_EQ(version, "Version 4.0.12");
}

TEST(MainWindow, NewCatalogAndProgramSettingsOpenTheirDialogs)
{
    TShellFixture f;
    QStringList shown;
    const auto closeNext = [&shown] {
        OnNextModal([&shown](QWidget* w) {
            shown << w->objectName();
            static_cast<QDialog*>(w)->reject();
        });
    };
    closeNext();
    f.Window().Actions().NewCatalog->trigger();
    closeNext();
    f.Window().Actions().ProgramSettings->trigger();
    EXPECT_EQ(shown, (QStringList{"frmLogin", "frmSettings"}));
    EXPECT_TRUE(f.Boxes().Shown().empty());
}

TEST(MainWindow, FileAndEditMenusHoldTheirEntries)
{
    TShellFixture f;
    const TMainWindowActions& a = f.Window().Actions();
    EXPECT_TRUE(f.Window().Menu(TMainMenu::Edit)->actions().contains(a.ProgramSettings));
    EXPECT_FALSE(f.Window().Menu(TMainMenu::File)->actions().contains(a.ProgramSettings));
    EXPECT_TRUE(f.Window().Menu(TMainMenu::File)->actions().contains(a.PrinterSetup));
    EXPECT_FALSE(f.Window().Menu(TMainMenu::Edit)->actions().contains(a.ApplyNewStyle));
    QString shown;
    QString okCaption;
    OnNextModal([&shown, &okCaption](QWidget* w) {
        shown = w->objectName();
        if (auto* buttons = w->findChild<QDialogButtonBox*>())
            okCaption = buttons->button(QDialogButtonBox::Ok)->text();
        static_cast<QDialog*>(w)->reject();
    });
    a.PrinterSetup->trigger();
    EXPECT_EQ(shown, "dlgMainPrinterSetup");
    EXPECT_EQ(okCaption, "OK") << "the set-up prints nothing";
}

// The window's two file choosers: pictures of the four kinds, or any file;
// a cancelled chooser leaves no file behind.
TEST(MainWindow, PictureAndFileChoosersOfferTheirFilters)
{
    TShellFixture f;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    OnNextModal([&](QWidget* w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
        }
        static_cast<QDialog*>(w)->reject();
    });
    std::vector<std::string> files{"left over"};
    EXPECT_FALSE(f.Gui().SelectPictureFiles(files, true));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(filters, (QStringList{"All (*.jpg *.jpeg *.bmp *.gif)", "JPEG Image File (*.jpg)",
                                    "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)", "GIF Image File (*.gif)"}));
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);

    const std::string notes = f.Home().File("notes.txt");
    std::ofstream(notes) << "x";
    OnNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        EXPECT_TRUE(ChooseInFileDialog(*dialog, QString::fromStdString(notes)));
    });
    EXPECT_TRUE(f.Gui().SelectFiles(files, false));
    EXPECT_EQ(filters, QStringList{"All Files (*)"});
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files[0]).filename(), "notes.txt");
}

// The definition's tables are offered in in-house mode only, and there they
// go out to files and come back.
TEST(MainWindow, TablesExchangeIsShownAndWorksInInHouseModeOnly)
{
    TShellFixture f;
    const TMainWindowActions& a = f.Window().Actions();
    const std::vector<QAction*> tables{a.ImportCatalogsTables, a.ImportStylesTables, a.ExportCatalogsTables,
                                       a.ExportStylesTables};
    for (QAction* item : tables)
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    f.Root().Settings().IniSettings().WriteValue("Key", "Name", "zoziva");
    f.Gui().UpdateCatalogState(false);
    for (QAction* item : tables)
        EXPECT_TRUE(item->isVisible()) << item->objectName().toStdString();
    for (QAction* item : {a.ExportCatalogsTables, a.ImportCatalogsTables, a.ExportStylesTables, a.ImportStylesTables})
        item->trigger();
    EXPECT_EQ(f.Boxes().Messages("information"),
              (std::vector<std::string>{"Catalogs tables successfully exported", "Catalogs tables successfully imported",
                                        "Styles tables successfully exported", "Styles tables successfully imported"}));
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
}

}  // namespace

namespace {

TEST(MainWindow, EnterInTheSearchBoxSearchesAndEmptyTextDoesNot)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Boxes().Clear();
    TfrmMain& w = f.Window();
    if (w.Menu(TMainMenu::SearchKinds)->isEmpty())
        GTEST_SKIP() << "the type declares no search kinds";
    ::SearchText.clear();
    w.SearchBox()->setEditText("");
    QTest::keyClick(w.SearchBox()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
    EXPECT_EQ(::SearchText, "");
    w.SearchBox()->setEditText("apple");
    QTest::keyClick(w.SearchBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(::SearchText, "apple");
}

}  // namespace

namespace {

TEST(MainWindow, AutoHidePaneLeavesWithTheMouseAndReturnsAtTheLeftEdge)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TfrmMain& w = f.Window();
    w.showNormal();
    w.resize(1000, 700);
    QCoreApplication::processEvents();
    TGUIControl& gui = f.Gui();
    gui.SetAutoHide(true);
    QWidget* pane = w.findChild<QWidget*>("pnlMainLeft");
    const QPoint origin = w.findChild<QSplitter*>("pnlMain")->mapToGlobal(QPoint(0, 0));
    const int middle = origin.y() + w.findChild<QSplitter*>("pnlMain")->height() / 2;

    gui.CheckAutoHide(QPoint(origin.x() + 5, middle), false);  // in the strip: shown
    ASSERT_TRUE(pane->isVisible());
    const QPoint inside = pane->mapToGlobal(QPoint(pane->width() / 2, pane->height() / 2));
    gui.CheckAutoHide(inside, false);
    EXPECT_TRUE(pane->isVisible());
    gui.CheckAutoHide(QPoint(origin.x() + w.findChild<QSplitter*>("pnlMain")->width() - 10, middle), false);  // over the editor
    EXPECT_FALSE(pane->isVisible());
    gui.CheckAutoHide(QPoint(origin.x() + 40, middle), false);  // not yet at the edge
    EXPECT_FALSE(pane->isVisible());
    gui.CheckAutoHide(QPoint(origin.x() + 3, middle), false);
    EXPECT_TRUE(pane->isVisible());

    gui.SetAutoHide(false);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(f.Root().Settings().IniSettings().GetBool(siAutohide, true));
}

}  // namespace

namespace {

TEST(MainWindow, LastUsedCatalogsShowOnlyWhereASettingIsStored)
{
    TShellFixture f;
    TIniSettings& ini = f.Root().Settings().IniSettings();
    for (int id = siLastUsed1; id <= siLastUsed5; ++id)
        ini.SetString(id, "");
    f.Gui().UpdateRecentCatalogs();
    EXPECT_FALSE(f.Window().Actions().LastUsedSeparator->isVisible());
    ini.SetString(siLastUsed1, "shop");
    ini.SetString(siLastUsed3, "hotel");
    f.Gui().UpdateRecentCatalogs();
    const auto& items = f.Window().Actions().LastUsed;
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_EQ(items[0]->text(), "shop");
    EXPECT_FALSE(items[1]->isVisible());
    EXPECT_TRUE(items[2]->isVisible());
    EXPECT_EQ(items[2]->text(), "hotel");
    EXPECT_FALSE(items[3]->isVisible());
    EXPECT_FALSE(items[4]->isVisible());
    EXPECT_TRUE(f.Window().Actions().LastUsedSeparator->isVisible());
}

}  // namespace

namespace {

TEST(MainWindow, FindCommandsFollowTheFocusedControl)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TfrmMain& w = f.Window();
    w.activateWindow();
    QPlainTextEdit memo(&w);
    memo.setPlainText("red green");
    memo.show();
    memo.setFocus();
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != &memo)
        GTEST_SKIP() << "no focus on this platform";
    f.Gui().UpdateFindMenu();
    EXPECT_TRUE(w.Actions().Find->isEnabled());
    EXPECT_TRUE(w.Actions().Replace->isEnabled());
    EXPECT_FALSE(w.Actions().FindNext->isEnabled());  // nothing searched yet
    f.Shell().FindReplace().ShowFindDialog(&memo);
    f.Shell().FindReplace().Find("green", true, false);
    f.Shell().FindReplace().FindDialog()->hide();
    w.activateWindow();
    memo.setFocus();
    QCoreApplication::processEvents();
    f.Gui().UpdateFindMenu();
    EXPECT_TRUE(w.Actions().FindNext->isEnabled());

    f.Shell().FindReplace().FindDialog()->hide();
    w.activateWindow();
    // The open catalog's web tree view stands in the web-tree pane.
    QWidget* webTree = w.findChild<QTreeView*>("tvMainWebTreeView");
    ASSERT_NE(webTree, nullptr);
    webTree->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), webTree);
    f.Gui().UpdateFindMenu();
    EXPECT_TRUE(w.Actions().Find->isEnabled());
    EXPECT_FALSE(w.Actions().Replace->isEnabled());
    EXPECT_FALSE(w.Actions().FindNext->isEnabled());
    EXPECT_FALSE(w.Actions().Replace->statusTip().isEmpty()) << "a greyed entry says why";

    // A source editor (as in the service editor's template tab) keeps the
    // focus on its inner view: all three work there.
    TSourceTextEdit source(&w);
    source.setText("<a>green</a>");
    source.show();
    source.setFocus();
    QCoreApplication::processEvents();
    f.Gui().UpdateFindMenu();
    EXPECT_TRUE(w.Actions().Find->isEnabled());
    EXPECT_TRUE(w.Actions().Replace->isEnabled());
    EXPECT_TRUE(w.Actions().FindNext->isEnabled());
    EXPECT_TRUE(w.Actions().Find->statusTip().isEmpty());

    // A control that cannot be searched: greyed, and the status tip says why.
    QComboBox combo(&w);
    combo.show();
    combo.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &combo);
    f.Gui().UpdateFindMenu();
    for (QAction* action : {w.Actions().Find, w.Actions().Replace, w.Actions().FindNext}) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        EXPECT_TRUE(action->statusTip().contains("Click into")) << action->statusTip().toStdString();
    }
}

}  // namespace

TEST(MainWindow, OpenCatalogMenuListsTheCatalogsAndOpensOneThroughTheLogin)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(f.Root().CloseCatalog());
    QMenu* open = f.Window().Menu(TMainMenu::OpenCatalog);
    // The File menu and the toolbar's Open Catalog share the menu: it is filled each time it opens.
    for (int shown = 0; shown < 2; ++shown)
        emit open->aboutToShow();
    QStringList captions;
    QAction* shop = nullptr;
    for (QAction* entry : open->actions()) {
        captions << entry->text();
        if (entry->text() == "shop")
            shop = entry;
    }
    EXPECT_EQ(captions.count("shop"), 1) << captions.join(", ").toStdString();
    EXPECT_EQ(captions.last(), f.Window().Actions().OpenCatalogList->text());  // the login's list stays last
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(open->isEnabled());

    // The entry opens the login on that catalog.
    QString page;
    QString code;
    OnNextModal([&](QWidget* w) {
        if (auto* login = qobject_cast<TfrmLogin*>(w)) {
            page = login->Pages()->currentWidget()->objectName();
            code = login->edtLoginOpenCatalogCode->text();
        }
        static_cast<QDialog*>(w)->reject();
    });
    shop->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.isEmpty(); }, 60000));
    EXPECT_EQ(code, "shop");
    EXPECT_FALSE(page.isEmpty());
}

TEST(MainWindow, EachLastUsedEntryOpensTheLoginOnItsOwnCatalog)
{
    TShellFixture f;
    for (const char* code : {"alpha", "beta"}) {
        ASSERT_EQ(f.CreateAndOpen(code, 1), "");
        ASSERT_TRUE(f.Root().CloseCatalog());
    }
    TIniSettings& ini = f.Root().Settings().IniSettings();
    ini.SetString(siLastUsed1, "beta");
    ini.SetString(siLastUsed2, "alpha");
    emit f.Window().Menu(TMainMenu::File)->aboutToShow();
    const auto& items = f.Window().Actions().LastUsed;
    for (const auto& [entry, expected] : {std::pair{0, "beta"}, std::pair{1, "alpha"}}) {
        ASSERT_EQ(items[entry]->text(), expected);
        QString code;
        OnNextModal([&](QWidget* w) {
            if (auto* login = qobject_cast<TfrmLogin*>(w))
                code = login->edtLoginOpenCatalogCode->text();
            static_cast<QDialog*>(w)->reject();
        });
        items[entry]->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !code.isEmpty(); }, 60000)) << "entry " << entry;
        EXPECT_EQ(code, expected) << "entry " << entry;
    }
}

TEST(MainWindow, ALastUsedStyleCatalogOpensFromItsEntry)
{
    TShellFixture f;
    f.OpenStyleCatalog(1);
    ASSERT_TRUE(f.Root().Catalog().IsOpen());
    ASSERT_TRUE(f.Root().CloseCatalog());
    emit f.Window().Menu(TMainMenu::File)->aboutToShow();
    QAction* entry = f.Window().Actions().LastUsed[0];
    ASSERT_EQ(entry->text(), "t#1");
    // No login is asked for: a style catalog is no catalog of the databases folder.
    QString asked;
    const std::function<void()> stop = WhenShown<QDialog>([&asked](QDialog& dialog) {
        asked = dialog.objectName();
        dialog.reject();
    });
    entry->trigger();
    stop();
    EXPECT_EQ(asked, "");
    ASSERT_TRUE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(f.Root().Catalog().GetOpenCatalog()->GetCatalogCode(), "t#1");
    EXPECT_TRUE(f.Boxes().Shown().empty());
}

// File / Styles closes the open catalog first: an edited item with changes
// asks, and Cancel keeps the catalog and the changes, opening nothing.
TEST(MainWindow, AStyleChosenOverUnsavedChangesOpensOnlyWhenTheUserLetsThemGo)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(f.Root().GetHomePageId()), false);
    ASSERT_NE(f.Editor().Context(), nullptr);
    f.Editor().SetModified();
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrCancel);
    f.OpenStyleCatalog(1);
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{"Changed data wasn\\`t saved. Save it now?"});
    ASSERT_TRUE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(f.Root().Catalog().GetOpenCatalog()->GetCatalogCode(), "shop");
    ASSERT_NE(f.Editor().Context(), nullptr);
    EXPECT_TRUE(f.Editor().Context()->IsModified());

    // No drops the changes: the style catalog of the type opens in its place.
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrNo);
    f.OpenStyleCatalog(1);
    ASSERT_TRUE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(f.Root().Catalog().GetOpenCatalog()->GetCatalogCode(), "t#1");
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
}

TEST(MainWindow, OnlineSupportOpensTheSupportAddressOfTheSettings)
{
    TShellFixture f;
    TRecordingOpener opener;
    f.Root().Settings().IniSettings().SetString(siURLOnlineSupport, "http://support.example.test/help?lang=EN");
    QAction* support = f.Window().findChild<QAction*>("miHelpOnlineSupport");
    ASSERT_NE(support, nullptr);
    EXPECT_TRUE(f.Window().Menu(TMainMenu::Help)->actions().contains(support));
    EXPECT_EQ(support->text(), "Tolvex Online Support");
    support->trigger();
    EXPECT_EQ(opener.Opened(), "http://support.example.test/help?lang=EN");
}

namespace {

// Drags a splitter's handle by the mouse, as a user does: press on the grip, move by `by`, release.
void DragSplitterHandle(QSplitterHandle* handle, const QPoint& by)
{
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + by), handle->mapToGlobal(QPointF(grip + by)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + by);
    QCoreApplication::processEvents();
}

void DoubleClick(QWidget* widget, const QPoint& at)
{
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();  // the layouts the click changed
}

}  // namespace

TEST(MainWindow, LeftPaneKeepsTheWidthTheUserGaveItForTheNextStart)
{
    TShellFixture f;
    TIniSettings& ini = f.Root().Settings().IniSettings();
    // The width an earlier run kept is given to the pane when a catalog opens.
    ini.SetInteger(siLeftPanelWidth, 333);
    f.Window().resize(1100, 700);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    auto* panes = f.Window().findChild<QSplitter*>("pnlMain");
    ASSERT_NE(panes, nullptr);
    QWidget* left = f.Window().findChild<QWidget*>("pnlMainLeft");
    EXPECT_EQ(left->width(), 333);

    // Dragging the pane's edge keeps the new width.
    QSplitterHandle* handle = panes->handle(1);
    DragSplitterHandle(handle, QPoint(60, 0));
    EXPECT_EQ(left->width(), 393);
    EXPECT_EQ(ini.GetInteger(siLeftPanelWidth, 0), 393);

    // The edge dragged to x = 3 (5 pixels or less) hides both trees and forgets the width.
    DragSplitterHandle(handle, QPoint(3 - handle->mapTo(panes, handle->rect().center()).x(), 0));
    EXPECT_FALSE(f.Gui().IsWebTreeVisible());
    EXPECT_FALSE(f.Gui().IsTemplatesVisible());
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(f.Window().Actions().ViewWebTree->isChecked());
    EXPECT_EQ(ini.ReadValue("UI", "LeftPanelWidth", "none"), "none");

    // Showing a tree again gives the pane a width a user can see.
    f.Window().Actions().ViewWebTree->trigger();
    EXPECT_TRUE(left->isVisible());
    EXPECT_GT(left->width(), 5);
}

// The splitter between the trees: the web tree dragged to nothing is hidden and View's "Web Tree"
// unticked (one click gives it back); the templates dragged to the bottom have their tree area
// collapsed, and dragged up again have it shown.
TEST(MainWindow, DraggingTheSplitterBetweenTheTreesHidesOrCollapsesThem)
{
    TShellFixture f;
    f.Window().resize(1100, 800);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    auto* trees = f.Window().findChild<QSplitter*>("splMainLeftWebTree");
    ASSERT_NE(trees, nullptr);
    QWidget* webPanel = f.Window().findChild<QWidget*>("pnlMainLeftWebTree");
    QWidget* templatesPanel = f.Window().findChild<QWidget*>("pnlMainLeftTemplates");
    QWidget* templatesCaption = f.Window().findChild<QWidget*>("pnlMainLeftTemplatesCaption");
    QWidget* templatesArea = f.Window().findChild<QWidget*>("pnlMainLeftTemplatesArea");
    ASSERT_TRUE(templatesCaption && templatesArea);
    if (!f.Gui().IsTemplatesVisible())
        f.Window().Actions().ViewTemplates->trigger();
    ASSERT_TRUE(webPanel->isVisible());
    ASSERT_TRUE(templatesPanel->isVisible());
    QSplitterHandle* handle = trees->handle(1);
    const int captionHeight = templatesCaption->sizeHint().height();
    ASSERT_GT(captionHeight, 0);

    // What the user sees of the templates panel: its caption bar always, with or without the tree area.
    const auto expectTemplates = [&](bool areaShown, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(f.Window().Actions().ViewTemplates->isChecked());
        EXPECT_TRUE(templatesCaption->isVisible());
        EXPECT_EQ(templatesCaption->height(), captionHeight);
        EXPECT_EQ(templatesArea->isVisible(), areaShown);
        if (areaShown)
            EXPECT_GE(templatesPanel->height(), f.Window().TreePanelLeastHeight(TMainTree::Templates));
        else
            EXPECT_EQ(templatesPanel->height(), captionHeight);
        EXPECT_GE(webPanel->height(), f.Window().TreePanelLeastHeight(TMainTree::Web));
    };

    // Down to the bottom: the tree area collapses below the caption bar, which stays in sight.
    DragSplitterHandle(handle, QPoint(0, trees->height()));
    expectTemplates(false, "dragged to the bottom");
    // Up again: the tree area is shown.
    DragSplitterHandle(handle, QPoint(0, -trees->height() / 2));
    expectTemplates(true, "dragged up again");

    // A double click on the caption bar collapses the area, a second one re-opens it.
    DoubleClick(templatesCaption, QPoint(20, captionHeight / 2));
    expectTemplates(false, "double click");
    DoubleClick(templatesCaption, QPoint(20, captionHeight / 2));
    expectTemplates(true, "second double click");

    // Up to the top: the web tree is hidden and its menu entry unticked.
    DragSplitterHandle(handle, QPoint(0, -trees->height()));
    EXPECT_FALSE(f.Gui().IsWebTreeVisible());
    EXPECT_FALSE(webPanel->isVisible());
    EXPECT_FALSE(f.Window().Actions().ViewWebTree->isChecked());
    // With the web tree hidden the templates' area is not collapsed: two caption bars alone show nothing.
    DoubleClick(templatesCaption, QPoint(20, captionHeight / 2));
    EXPECT_TRUE(templatesArea->isVisible());
    f.Window().Actions().ViewWebTree->trigger();
    EXPECT_TRUE(f.Gui().IsWebTreeVisible());
    EXPECT_TRUE(webPanel->isVisible());
    EXPECT_GT(webPanel->height(), f.Window().TreePanelLeastHeight(TMainTree::Web));
}

namespace {

// Qt's warnings while it lives.
class TWarnings {
public:
    TWarnings() { previous_ = qInstallMessageHandler(&TWarnings::Record); }
    ~TWarnings() { qInstallMessageHandler(previous_); }
    TWarnings(const TWarnings&) = delete;
    TWarnings& operator=(const TWarnings&) = delete;
    static QStringList& All()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            All().push_back(message);
    }
    QtMessageHandler previous_ = nullptr;
};

// Edit's Cut, Copy, Paste and Select All reach the focused control when it
// has them, and do nothing where it has not (a tree).
TEST(MainWindow, EditCommandsActOnTheFocusedControlAndLeaveATreeAlone)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TfrmMain& w = f.Window();
    w.activateWindow();
    QApplication::clipboard()->setText("kites");
    auto* tree = w.findChild<QTreeView*>("tvMainWebTreeView");
    ASSERT_NE(tree, nullptr);
    tree->setFocus();
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != tree)
        GTEST_SKIP() << "no focus on this platform";
    const QModelIndex current = tree->currentIndex();
    const int rows = tree->model()->rowCount();
    TWarnings warnings;
    TWarnings::All().clear();
    for (QAction* action : {w.Actions().Cut, w.Actions().Copy, w.Actions().Paste, w.Actions().SelectAll})
        action->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(TWarnings::All().isEmpty()) << TWarnings::All().join('\n').toStdString();
    EXPECT_EQ(tree->currentIndex(), current);
    EXPECT_EQ(tree->model()->rowCount(), rows);

    // The search box keeps the focus itself and pastes into its line edit.
    QLineEdit* search = w.SearchBox()->lineEdit();
    search->clear();
    w.SearchBox()->setFocus();
    QCoreApplication::processEvents();
    w.Actions().Paste->trigger();
    EXPECT_EQ(search->text(), "kites");
    EXPECT_EQ(QApplication::clipboard()->text(), "kites") << "the tree's Cut and Copy put nothing there";
}

}  // namespace
