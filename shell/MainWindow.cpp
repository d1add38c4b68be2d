/*
 * Builds and runs the program's main window: menus, tool bars, a left pane with two tree panels in
 * a vertical splitter, an editor client area with a save bar, and a status bar made of labels. The
 * constructor calls the Build steps in a fixed order, because later steps reuse actions, menus and
 * widgets made by earlier ones. Most behaviour beyond layout is passed outward: through signals
 * such as findRequested, languageChosen, leftPaneWidthChosen and treeSplitterMoved, and through
 * messages handed to handler_, which may be absent. An application-wide event filter catches Enter
 * in the search box, form keys, clicks on status panels and double clicks on the templates
 * caption. The left pane either sits docked in the horizontal splitter or floats over the page
 * widget, and a timer-driven list of steps slides it in and out for auto-hide.
 */
#include "shell/MainWindow.h"
#include "gui/HelpContext.h"

#include "editors/framework/ui/EditorPaneHost.h"
#include "gui/ControlOperations.h"
#include "gui/ElidedLabel.h"
#include "shell/GuiControlRules.h"
#include "shell/MainWindowEvent.h"
#include "shell/MainWindowHandler.h"
#include "shell/FittingToolBar.h"
#include "shell/TolvexEditUndo.h"
#include "gui/UiText.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QQuickWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

using UiText::Tr;
using UiText::Q;
using UiText::S;

namespace {

// Without a desktop icon theme (a bare X server), the freedesktop theme
// that the system ships is used.
void ChooseIconTheme()
{
    // The current theme already has the probe icon, so nothing is changed.
    if (QIcon::hasThemeIcon("document-new"))
        return;
    // The directories in XDG_DATA_DIRS (the given default when the variable is unset) are appended
    // with "/icons". Empty entries are skipped, and a path already in the list is not added again.
    QStringList paths = QIcon::themeSearchPaths();
    const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(':', Qt::SkipEmptyParts))
        if (!paths.contains(dir + "/icons"))
            paths << dir + "/icons";
    QIcon::setThemeSearchPaths(paths);
    // Each theme is tried in turn, and the first one that has the probe icon is kept. If none has
    // it, the last one set (hicolor) stays selected.
    for (const char* theme : {"Adwaita", "breeze", "hicolor"}) {
        QIcon::setThemeName(theme);
        if (QIcon::hasThemeIcon("document-new"))
            return;
    }
}

// A theme icon (or its symbolic form), else the style's own picture.
QIcon Icon(const char* themeName, QStyle::StandardPixmap fallback)
{
    // Lookup order: the exact theme name, then the "-symbolic" variant, then the style's standard
    // pixmap. For example, when only "edit-find-symbolic" exists, the symbolic icon is returned.
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    const QString symbolic = QString(themeName) + "-symbolic";
    if (QIcon::hasThemeIcon(symbolic))
        return QIcon::fromTheme(symbolic);
    return QApplication::style()->standardIcon(fallback);
}

// A caption bar: a label on a darker strip, optional buttons at its right.
QWidget* CaptionBar(QWidget* parent, QLabel*& label, const QString& text)
{
    // The label comes back through the reference parameter. BarButton later adds its buttons to
    // this bar's layout(), which is the QHBoxLayout made here.
    auto* bar = new QWidget(parent);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Mid);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 2, 2, 2);
    // Captions show item names of any length: shortened, never widening the window.
    label = new TElidedLabel(text, bar);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setForegroundRole(QPalette::BrightText);
    // Stretch factor 1 lets the label take all spare width, so buttons added later pack against
    // the bar's right edge.
    layout->addWidget(label, 1);
    return bar;
}

// A caption-bar button that stands for a command of the window.
QToolButton* BarButton(QWidget* bar, const char* name, QAction* command)
{
    // setDefaultAction makes the button show the action's icon and tooltip, follow its enabled
    // state, and trigger it when clicked. The window code therefore only needs to enable or
    // disable the action.
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setDefaultAction(command);
    button->setAutoRaise(true);
    button->setIconSize(QSize(12, 12));
    bar->layout()->addWidget(button);
    return button;
}

}  // namespace

// The order of the steps matters. ChooseIconTheme must run before any Icon() call. BuildToolbars
// reuses actions made in BuildMenus and the Open submenu. BuildPanes wires the Save button to the
// Save action. BuildStatusBar creates the status panels that eventFilter compares against.
TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    setProperty(kHelpContextProperty, kHelpContextMainWindow);  // F1
    setWindowTitle("Tolvex");
    ChooseIconTheme();
    setWindowIcon(Icon("applications-internet", QStyle::SP_DesktopIcon));
    BuildMenus();
    BuildToolbars();
    BuildPanes();
    BuildStatusBar();
    resize(1024, 700);
    // Installed on the application object, the filter sees events for every object in the program,
    // which is why eventFilter checks the watched object and its window. It is installed only
    // after every Build step, so that searchBox_ and statusPanels_ already exist when the first
    // event is filtered.
    qApp->installEventFilter(this);
    // The editors' web views draw through the window's GPU surface. A window first shown
    // without one is destroyed and made again when the first view joins it, and stays black
    // until it has painted again (seconds on a busy machine): a hidden view of that kind from
    // the start has the window made with that surface at once.
    auto* surface = new QQuickWidget(this);
    surface->setObjectName("qwMainSurface");
    // The widget is never drawn: it is hidden and kept off screen. It exists only so that the
    // window gets its GPU surface at creation.
    surface->setAttribute(Qt::WA_DontShowOnScreen);
    surface->hide();
}

// Handles, in order: Enter in the search box's line edit; any other key press on the focused
// widget of this window; resizes of the page while the left pane floats; releases on status panels
// 3 and 1; and left double clicks on the templates caption bar. Only the Enter case, handled form
// keys and the double click are consumed. All other events reach their target.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the search box searches once: taken here, it never reaches
    // the combo box, which would hand it to its line edit a second time.
    if (event->type() == QEvent::KeyPress && watched == searchBox_->lineEdit()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With an empty box, Enter is still swallowed but no search is run.
            if (!searchBox_->currentText().isEmpty())
                searchButton_->click();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // A key press is passed to the form key handling only when its target widget is in this
        // window and holds the focus. The application-wide filter would otherwise see each key
        // press once for every widget it propagates through. The callback emits findRequested for
        // the key that asks for a search.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && widget == focusWidget() &&
            ControlOperations::HandleFormKeyPress(this, static_cast<QKeyEvent*>(event), [this] { emit findRequested(); }))
            return true;
    } else if (event->type() == QEvent::Resize && watched == pnlMainPage_ && IsLeftPaneFloating()) {
        // A floating pane is a plain child of the page and sits outside any layout. Nothing else
        // makes its height follow the page, so only the height is copied here and the width is
        // left as it is.
        pnlMainLeft_->resize(pnlMainLeft_->width(), pnlMainPage_->height());
    } else if (event->type() == QEvent::MouseButtonRelease && watched == statusPanels_[3]) {
        // The global position of the click goes with the signal, so a receiver can open a pop-up
        // at that point.
        emit languagePanelClicked(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease && watched == statusPanels_[1]) {
        emit noticePanelClicked();
    } else if (event->type() == QEvent::MouseButtonDblClick && templates_.Caption &&
               watched == templates_.Caption->parentWidget() &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit templatesCaptionDoubleClicked();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Every action is owned by the window, and its caption is translated through Tr. The shortcut is
// set only for a non-empty key sequence. With a null menu the action is created and named but
// appears in no menu, so a tool bar, a button or a lookup by name has to reach it.
QAction* TfrmMain::AddAction(QMenu* menu, const char* name, const char* caption, const QKeySequence& keys,
                             const QIcon& icon)
{
    auto* action = new QAction(icon, Tr(caption), this);
    action->setObjectName(name);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    if (menu)
        menu->addAction(action);
    return action;
}

// Maps each TMainMenu value to the menu built for it. Menus come from three Build steps (search
// kinds from BuildToolbars, select tree from BuildPanes), so the answer is complete only after
// construction. A value outside the enum falls through to nullptr.
QMenu* TfrmMain::Menu(TMainMenu menu) const
{
    switch (menu) {
    case TMainMenu::File: return miMainFile_;
    case TMainMenu::Edit: return miMainEdit_;
    case TMainMenu::View: return miMainView_;
    case TMainMenu::Catalog: return miMainCatalog_;
    case TMainMenu::Publish: return miMainPublish_;
    case TMainMenu::Report: return miMainReport_;
    case TMainMenu::Help: return miMainHelp_;
    case TMainMenu::OpenCatalog: return miFileOpenCatalog_;
    case TMainMenu::Styles: return miFileStyles_;
    case TMainMenu::Import: return miFileImport_;
    case TMainMenu::Export: return miFileExport_;
    case TMainMenu::DatabaseUtilities: return miFileDatabaseUtilities_;
    case TMainMenu::SearchKinds: return searchKinds_;
    case TMainMenu::SelectTree: return selectTree_;
    }
    return nullptr;
}

// The web tree and templates bars live inside their tree panels, not among the window's own tool
// bars. They are reached here through the panel records.
QToolBar* TfrmMain::Toolbar(TMainToolbar toolbar) const
{
    switch (toolbar) {
    case TMainToolbar::Actions: return tbtMainDefault_;
    case TMainToolbar::CatalogActions: return tbtMainCustom_;
    case TMainToolbar::Languages: return tbtMainLanguage_;
    case TMainToolbar::Search: return tbtMainSearch_;
    case TMainToolbar::WebTree: return webTree_.MainBar;
    case TMainToolbar::WebTreeCustom: return webTree_.CustomBar;
    case TMainToolbar::Templates: return templates_.MainBar;
    case TMainToolbar::TemplatesCustom: return templates_.CustomBar;
    }
    return nullptr;
}

// Returns a reference into the panel record. The array's slots are filled by BuildTreePanel and
// stay valid for the window's lifetime.
const std::array<QAction*, TfrmMain::kCustomTreeButtons>& TfrmMain::CustomTreeButtons(TMainTree tree) const
{
    return Tree(tree).CustomButtons;
}

// Builds the menu bar in display order and stores every created command in actions_. Each action
// gets an object name, which is how commands are found by name.
void TfrmMain::BuildMenus()
{
    TMainWindowActions& a = actions_;
    QMenuBar* bar = menuBar();
    miMainFile_ = bar->addMenu(Tr("&File"));
    miMainFile_->setObjectName("miMainFile");
    a.NewCatalog = AddAction(miMainFile_, "miFileNewCatalog", "New", QKeySequence::New,
                             Icon("document-new", QStyle::SP_FileIcon));
    a.NewCatalog->setToolTip(Tr("New Catalog"));
    miFileOpenCatalog_ = miMainFile_->addMenu(Icon("document-open", QStyle::SP_DirOpenIcon), Tr("Open"));
    miFileOpenCatalog_->setObjectName("miFileOpenCatalog");
    a.OpenCatalogList = AddAction(miFileOpenCatalog_, "miFileOpenCatalogList", "Catalogs...", QKeySequence::Open);
    a.CloseCatalog = AddAction(miMainFile_, "miFileCloseCatalog", "Close Catalog", QKeySequence::Close,
                               Icon("document-close", QStyle::SP_DialogCloseButton));
    miMainFile_->addSeparator();
    miFileStyles_ = miMainFile_->addMenu(Tr("Styles"));
    miFileStyles_->setObjectName("miFileStyles");
    miFileImport_ = miMainFile_->addMenu(Tr("Import"));
    miFileImport_->setObjectName("miFileImport");
    a.ImportCatalogsTables = AddAction(miFileImport_, "miFileImportCatalogsTables", "Catalogs Tables");
    a.ImportStylesTables = AddAction(miFileImport_, "miFileImportStylesTables", "Styles Tables");
    a.ImportTemplateFromHtml = AddAction(miFileImport_, "miFileImportTemplateFromHTML", "Template From HTML");
    a.ImportTemplateFromXhtml = AddAction(miFileImport_, "miFileImportTemplateFromXHTML", "Template From XHTML");
    a.ImportWebSite = AddAction(miFileImport_, "miFileImportWebSite", "Web Site...");
    a.ImportImages = AddAction(miFileImport_, "miFileImportImages", "Images");
    miFileExport_ = miMainFile_->addMenu(Tr("Export"));
    miFileExport_->setObjectName("miFileExport");
    a.ExportCatalogsTables = AddAction(miFileExport_, "miFileExportCatalogsTables", "Catalogs Tables");
    a.ExportStylesTables = AddAction(miFileExport_, "miFileExportStylesTables", "Styles Tables");
    a.ExportImages = AddAction(miFileExport_, "miFileExportImages", "Images");
    a.ExportTemplates = AddAction(miFileExport_, "miFileExportTemplates", "Templates");
    a.ExportXhtmlTemplates = AddAction(miFileExport_, "miFileExportXHTMLTemplates", "Templates as XHTML ");
    a.ExportCatalogTemplateToStyles =
        AddAction(miFileExport_, "miFileExportCatalogTemplateToStyles", "Catalog Template To Styles Database");
    miMainFile_->addSeparator();
    a.ChangeCatalogCode = AddAction(miMainFile_, "miFileChangeCatalogCode", "Change Catalog Code...");
    miFileDatabaseUtilities_ = miMainFile_->addMenu(Tr("Database Utilities"));
    miFileDatabaseUtilities_->setObjectName("miFileDatabaseUtilities");
    a.Backup = AddAction(miFileDatabaseUtilities_, "miFileBackup", "Backup");
    a.Restore = AddAction(miFileDatabaseUtilities_, "miFileRestore", "Restore");
    a.Compress = AddAction(miFileDatabaseUtilities_, "miFileCompress", "Compress");
    a.DeleteCatalog = AddAction(miMainFile_, "miFileDeleteCatalog", "Delete Catalog", {},
                                Icon("edit-delete", QStyle::SP_TrashIcon));
    miMainFile_->addSeparator();
    a.PrinterSetup = AddAction(miMainFile_, "miFilePrinterSetup", "Printer Setup...", {},
                               Icon("document-print", QStyle::SP_FileDialogDetailedView));
    miMainFile_->addSeparator();
    // Makes hidden placeholder slots for recent catalogs, named from 1 upward: with four slots the
    // names are miFileLastUsed1 to miFileLastUsed4. They show only the caption "Last Used" until
    // something fills and shows them.
    for (size_t i = 0; i < a.LastUsed.size(); ++i) {
        const std::string name = "miFileLastUsed" + std::to_string(i + 1);
        a.LastUsed[i] = AddAction(miMainFile_, name.c_str(), "Last Used");
        a.LastUsed[i]->setVisible(false);
    }
    // The separator below the recent entries starts hidden along with them, so an empty list
    // leaves no stray line above Exit.
    a.LastUsedSeparator = miMainFile_->addSeparator();
    a.LastUsedSeparator->setVisible(false);
    a.Exit = AddAction(miMainFile_, "miFileExit", "Exit", QKeySequence::Quit,
                       Icon("application-exit", QStyle::SP_DialogCloseButton));
    // Ctrl+Q quits from the program's other windows too (a runner window of a publishing run); a
    // modal dialog still blocks it.
    a.Exit->setShortcutContext(Qt::ApplicationShortcut);

    miMainEdit_ = bar->addMenu(Tr("&Edit"));
    miMainEdit_->setObjectName("miMainEdit");
    // The undo command is its own action class, added directly instead of through AddAction. No
    // name, caption or shortcut is set for it here.
    a.Undo = new TTolvexEditUndo(this);
    miMainEdit_->addAction(a.Undo);
    miMainEdit_->addSeparator();
    a.Cut = AddAction(miMainEdit_, "actMainEditCut", "Cut", QKeySequence::Cut, Icon("edit-cut", QStyle::SP_DialogDiscardButton));
    a.Copy = AddAction(miMainEdit_, "actMainEditCopy", "Copy", QKeySequence::Copy, Icon("edit-copy", QStyle::SP_FileIcon));
    a.Paste = AddAction(miMainEdit_, "actMainEditPaste", "Paste", QKeySequence::Paste,
                        Icon("edit-paste", QStyle::SP_DialogApplyButton));
    a.SelectAll = AddAction(miMainEdit_, "actMainEditSelectAll", "Select All", QKeySequence::SelectAll);
    miMainEdit_->addSeparator();
    // Find Next and Replace keep Ctrl+G and Ctrl+R, which the platform's standard keys would change.
    a.Find = AddAction(miMainEdit_, "actMainEditFind", "Find...", QKeySequence::Find,
                       Icon("edit-find", QStyle::SP_FileDialogContentsView));
    a.FindNext = AddAction(miMainEdit_, "actMainEditFindNext", "Find Next", QKeySequence(Qt::CTRL | Qt::Key_G));
    a.Replace = AddAction(miMainEdit_, "actMainEditReplace", "Replace...", QKeySequence(Qt::CTRL | Qt::Key_R),
                          Icon("edit-find-replace", QStyle::SP_BrowserReload));
    miMainEdit_->addSeparator();
    // Kept out of the menu (its enabling still follows the user's role); the
    // command stays reachable as "Action=ApplyNewStyle".
    a.ApplyNewStyle = AddAction(nullptr, "miEditApplyNewStyle", "Apply New Style...");
    a.Save = AddAction(miMainEdit_, "actMainEditorSave", "Save", QKeySequence::Save,
                       Icon("document-save", QStyle::SP_DialogSaveButton));
    miMainEdit_->addSeparator();
    a.ProgramSettings = AddAction(miMainEdit_, "miEditProgramSettings", "Program Settings...",
                                  QKeySequence::Preferences, Icon("preferences-system", QStyle::SP_FileDialogDetailedView));

    miMainView_ = bar->addMenu(Tr("&View"));
    miMainView_->setObjectName("miMainView");
    // Each tuple holds a pointer to an actions_ field, so assigning through it fills that field
    // even though the tuple itself is a copy. All five View entries become checkable toggles.
    for (auto [action, name, caption] :
         {std::tuple{&a.ViewWebTree, "miViewWebTree", "Web Tree"}, {&a.ViewTemplates, "miViewTemplates", "Templates"},
          {&a.ViewToolbar, "miViewToolbar", "Toolbar"}, {&a.ViewStatusBar, "miViewStatusBar", "Status Bar"},
          {&a.ViewAutoHide, "miViewAutoHide", "Auto Hide"}}) {
        *action = AddAction(miMainView_, name, caption);
        (*action)->setCheckable(true);
    }

    // The Catalog, Web and Report menus are created empty here. Menu() hands them out by TMainMenu
    // value.
    miMainCatalog_ = bar->addMenu(Tr("&Catalog"));
    miMainCatalog_->setObjectName("miMainCatalog");
    miMainPublish_ = bar->addMenu(Tr("&Web"));
    miMainPublish_->setObjectName("miMainPublish");
    miMainReport_ = bar->addMenu(Tr("&Report"));
    miMainReport_->setObjectName("miMainReport");
    miMainHelp_ = bar->addMenu(Tr("&Help"));
    miMainHelp_->setObjectName("miMainHelp");
    a.HelpContents = AddAction(miMainHelp_, "miHelpContents", "Tolvex Help", QKeySequence::HelpContents,
                               Icon("help-contents", QStyle::SP_DialogHelpButton));
    a.OnlineSupport = AddAction(miMainHelp_, "miHelpOnlineSupport", "Tolvex Online Support", {},
                                Icon("help-browser", QStyle::SP_DriveNetIcon));
    a.SoftwareUpdate = AddAction(miMainHelp_, "miHelpSoftwareUpdate", "Software Update", {},
                                 Icon("system-software-update", QStyle::SP_BrowserReload));
    miMainHelp_->addSeparator();
    a.About = AddAction(miMainHelp_, "miHelpAbout", "About ...", {}, Icon("help-about", QStyle::SP_MessageBoxInformation));
}

// Builds four tool bars. Only the Actions bar starts visible; the catalog actions, language and
// search bars are created hidden.
void TfrmMain::BuildToolbars()
{
    tbtMainDefault_ = addToolBar(Tr("Actions"));
    tbtMainDefault_->setObjectName("tbtMainDefault");
    tbtMainDefault_->addAction(actions_.NewCatalog);
    // The Open button has no action of its own. With InstantPopup, any click opens the same QMenu
    // object that the File menu shows as its Open submenu, so entries added to one appear in both.
    auto* open = new QToolButton(tbtMainDefault_);
    open->setObjectName("tbsiMainDefaultOpenCatalog");
    open->setIcon(miFileOpenCatalog_->icon());
    open->setToolTip(Tr("Open Catalog"));
    open->setMenu(miFileOpenCatalog_);
    open->setPopupMode(QToolButton::InstantPopup);
    tbtMainDefault_->addWidget(open);
    tbtMainDefault_->addSeparator();
    tbtMainDefault_->addAction(actions_.Cut);
    tbtMainDefault_->addAction(actions_.Copy);
    tbtMainDefault_->addAction(actions_.Paste);
    tbtMainDefault_->addAction(actions_.Undo);

    tbtMainCustom_ = addToolBar(Tr("Catalog Actions"));
    tbtMainCustom_->setObjectName("tbtMainCustom");
    tbtMainCustom_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A fixed set of hidden, checkable, text-beside-icon slots named tbiMainCustom1 upward. Their
    // captions are filled in later, and only then are they shown.
    for (size_t i = 0; i < catalogActions_.size(); ++i) {
        catalogActions_[i] = tbtMainCustom_->addAction(QString());
        catalogActions_[i]->setObjectName(QString("tbiMainCustom%1").arg(i + 1));
        catalogActions_[i]->setCheckable(true);
        catalogActions_[i]->setVisible(false);
    }
    tbtMainCustom_->hide();

    tbtMainLanguage_ = addToolBar(Tr("Languages"));
    tbtMainLanguage_->setObjectName("tbtMainLanguage");
    languageCombo_ = new QComboBox(tbtMainLanguage_);
    languageCombo_->setObjectName("cbtbMainSelectLanguage");
    languageCombo_->setMinimumWidth(118);
    // Click focus keeps Tab from landing on the language box while moving through a form.
    languageCombo_->setFocusPolicy(Qt::ClickFocus);
    tbtMainLanguage_->addWidget(languageCombo_);
    tbtMainLanguage_->hide();
    // A selection made by program is not reported (the controller blocks the combo's signals).
    connect(languageCombo_, &QComboBox::activated, this,
            [this](int index) { emit languageChosen(languageCombo_->itemData(index).toString()); });

    tbtMainSearch_ = addToolBar(Tr("Search"));
    tbtMainSearch_->setObjectName("tbtMainSearch");
    // The box and its button are one widget, so that a crowded toolbar row
    // never hides the button behind the toolbar's extension arrow.
    auto* searchBox = new QWidget(tbtMainSearch_);
    auto* searchLayout = new QHBoxLayout(searchBox);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(2);
    searchBox_ = new QComboBox(searchBox);
    searchBox_->setObjectName("cbMainSearch");
    searchBox_->setEditable(true);
    searchBox_->setMinimumWidth(160);
    // NoInsert keeps each searched text from being added to the drop-down list.
    searchBox_->setInsertPolicy(QComboBox::NoInsert);
    searchBox_->lineEdit()->setPlaceholderText(Tr("Search"));
    searchBox_->setToolTip(Tr("Enter search keyword"));
    searchLayout->addWidget(searchBox_);
    // The Search action sits in no menu. Clicking the body of the search button triggers it, as
    // does Enter through the event filter.
    actions_.Search = AddAction(nullptr, "actMainSearch", "Search");
    searchButton_ = new QToolButton(searchBox);
    searchButton_->setObjectName("tbsiMainSearch");
    searchButton_->setIcon(Icon("edit-find", QStyle::SP_FileDialogContentsView));
    searchButton_->setToolTip(Tr("Search"));
    searchKinds_ = new QMenu(searchButton_);
    searchKinds_->setObjectName("tbsiMainSearchKinds");
    searchButton_->setMenu(searchKinds_);
    // MenuButtonPopup splits the button: its body runs the search, and its arrow opens the
    // searchKinds_ menu.
    searchButton_->setPopupMode(QToolButton::MenuButtonPopup);
    searchLayout->addWidget(searchButton_);
    tbtMainSearch_->addWidget(searchBox);
    tbtMainSearch_->hide();
    connect(searchButton_, &QToolButton::clicked, actions_.Search, &QAction::trigger);
    // Enter in the search box searches: the line edit's own Enter runs the search (the combo box
    // hands Enter to its line edit past the window's key filter); it does not move the focus on.
    searchBox_->lineEdit()->setProperty("tolvexTag", ControlOperations::kTagEnterNotIntercepted);
}

// An empty kind restores the plain "Search" placeholder and tooltip. Otherwise the kind is put in
// place of $1. For example, kind "Pages" gives the placeholder formatted from "Search $1" with
// "Pages" substituted, and a matching longer tooltip.
void TfrmMain::ShowSearchKind(const QString& kind)
{
    const TTranslation& translation = TTranslation::OrEnglish(::Translation);
    const QString search = Tr("Search");
    if (kind.isEmpty()) {
        searchBox_->lineEdit()->setPlaceholderText(search);
        searchButton_->setToolTip(search);
        return;
    }
    searchBox_->lineEdit()->setPlaceholderText(Q(translation.Format("Search $1", {S(kind)})));
    searchButton_->setToolTip(
        Q(translation.Format("Search $1 (the arrow beside this button chooses what is searched)", {S(kind)})));
}

// Builds one tree panel: the caption bar, then an area holding the main bar, a fixed-height slot
// for the custom bar, a separator line and a placeholder tree. The panel is created without a
// parent; it is parented when BuildPanes adds it to the vertical splitter. The same routine serves
// the web tree and the templates, with different object-name prefixes.
void TfrmMain::BuildTreePanel(TTreePanel& tree, const char* name, const char* caption, const char* customName)
{
    tree.Panel = new QWidget;
    tree.Panel->setObjectName(name);
    auto* panelLayout = new QVBoxLayout(tree.Panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    QWidget* bar = CaptionBar(tree.Panel, tree.Caption, Tr(caption));
    bar->setObjectName(QString(name) + "Caption");
    tree.Caption->setObjectName(QString(name) + "CaptionText");
    panelLayout->addWidget(bar);
    // Below the caption bar, the tree area: its tool bars and the tree. It may be squeezed to
    // nothing while the splitter between the trees is dragged, so that the panel's least height is
    // its caption bar: the caption bar stays in sight, and a panel too low for a row of its tree
    // hides or collapses that area (TGUIControl::TreeSplitterMoved).
    tree.Area = new QWidget(tree.Panel);
    tree.Area->setObjectName(QString(name) + "Area");
    // An Ignored vertical policy together with SetNoConstraint below lets the splitter squeeze the
    // area to zero height without the layout enforcing a minimum.
    tree.Area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(tree.Area);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panelLayout->addWidget(tree.Area, 1);
    // While the area is collapsed the caption bar keeps to the top.
    panelLayout->addStretch(0);
    tree.MainBar = new QToolBar(tree.Area);
    tree.MainBar->setObjectName(QString(name) + "MainBar");
    tree.MainBar->setIconSize(QSize(16, 16));
    layout->addWidget(tree.MainBar);
    tree.CustomBar = new TFittingToolBar(tree.Area);
    tree.CustomBar->setIconSize(QSize(16, 16));
    // The custom button slots are named from customName plus a number from 1 upward, for example
    // tbtnTreeCustom1. They start hidden, as does their bar.
    for (size_t i = 0; i < tree.CustomButtons.size(); ++i) {
        tree.CustomButtons[i] = tree.CustomBar->addAction(QString());
        tree.CustomButtons[i]->setObjectName(QString("%1%2").arg(customName).arg(i + 1));
        tree.CustomButtons[i]->setVisible(false);
    }
    tree.CustomBar->hide();
    // The custom bar keeps its place while it is hidden, so that the tree below does not move with
    // the selection (a click meant for one row would land on another): its place is as high as the
    // bar with a button.
    auto* customPlace = new QWidget(tree.Area);
    customPlace->setObjectName(QString(name) + "CustomPlace");
    auto* customLayout = new QVBoxLayout(customPlace);
    customLayout->setContentsMargins(0, 0, 0, 0);
    customLayout->addWidget(tree.CustomBar);
    customLayout->addStretch(1);
    // The probe is a temporary tool bar on the stack, holding one icon button at the same icon
    // size. Its size hint gives the height of a filled custom bar. It is destroyed when the
    // function returns, and only the measured height is kept.
    TFittingToolBar probe(nullptr);
    probe.setIconSize(tree.CustomBar->iconSize());
    probe.addAction(Icon("document-new", QStyle::SP_FileIcon), QStringLiteral("New Page"));
    customPlace->setFixedHeight(probe.sizeHint().height());
    layout->addWidget(customPlace);
    // A line between the tool bars and the tree, so that a command of the
    // custom bar ("New Page" with its icon) is not taken for the tree's top row.
    auto* line = new QFrame(tree.Area);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    tree.Placeholder = new QTreeWidget(tree.Area);
    tree.Placeholder->setHeaderHidden(true);
    tree.Placeholder->setFrameShape(QFrame::NoFrame);
    layout->addWidget(tree.Placeholder, 1);
}

// The central stacked widget holds the welcome page at index 0 and the catalog page at index 1.
// The page contains a horizontal splitter with the left pane at index 0 and the client area at
// index 1. The left pane holds the vertical splitter with the web tree panel above the templates
// panel.
void TfrmMain::BuildPanes()
{
    TMainWindowActions& a = actions_;
    auto* stack = new QStackedWidget(this);
    welcome_ = new QWidget(stack);
    welcome_->setObjectName("pnlMainWelcome");
    auto* welcome = new QVBoxLayout(welcome_);
    auto* hint = new QLabel(Tr("No catalog is open.\nCreate a catalog or open one from the File menu."), welcome_);
    hint->setAlignment(Qt::AlignCenter);
    hint->setForegroundRole(QPalette::PlaceholderText);
    welcome->addWidget(hint);
    stack->addWidget(welcome_);

    pnlMainPage_ = new QWidget(stack);
    pnlMainPage_->setObjectName("pnlMainPage");
    auto* page = new QVBoxLayout(pnlMainPage_);
    page->setContentsMargins(0, 0, 0, 0);
    pnlMain_ = new QSplitter(Qt::Horizontal, pnlMainPage_);
    pnlMain_->setObjectName("pnlMain");
    pnlMain_->setChildrenCollapsible(false);  // the left pane alone may be dragged away (below)
    page->addWidget(pnlMain_);
    pnlMainPage_->installEventFilter(this);  // a floating left pane follows its height
    stack->addWidget(pnlMainPage_);
    setCentralWidget(stack);

    pnlMainLeft_ = new QWidget(pnlMain_);
    pnlMainLeft_->setObjectName("pnlMainLeft");
    auto* leftLayout = new QVBoxLayout(pnlMainLeft_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    splMainLeftWebTree_ = new QSplitter(Qt::Vertical, pnlMainLeft_);
    splMainLeftWebTree_->setObjectName("splMainLeftWebTree");
    leftLayout->addWidget(splMainLeftWebTree_);

    BuildTreePanel(webTree_, "pnlMainLeftWebTree", "Web Tree", "tbtnTreeCustom");
    webTree_.Placeholder->setObjectName("tvMainWebTree");
    // The caption bar is the parent of the caption label. The auto-hide and close buttons are
    // added to it, to the right of the label.
    QWidget* webBar = webTree_.Caption->parentWidget();
    a.WebTreeAutoHide = AddAction(nullptr, "actWebTreeAutoHide", "Auto Hide", {}, Icon("go-first", QStyle::SP_ArrowLeft));
    a.HideWebTree = AddAction(nullptr, "actWebTreeClose", "Hide Web Tree", {},
                              Icon("window-close", QStyle::SP_TitleBarCloseButton));
    BarButton(webBar, "sbtnWebTreeAutoHide", a.WebTreeAutoHide);
    BarButton(webBar, "sbtnWebTreeClose", a.HideWebTree);
    a.WebTreeDelete = AddAction(nullptr, "tbtnWebTreeDelete", "Delete", {}, Icon("edit-delete", QStyle::SP_TrashIcon));
    a.WebTreeSort = AddAction(nullptr, "tbtnWebTreeSort", "Sort childs", {},
                              Icon("view-sort-ascending", QStyle::SP_FileDialogListView));
    a.WebTreeSort->setCheckable(true);
    a.WebTreeMoveUp = AddAction(nullptr, "tbtnWebTreeMoveUp", "Move Up", {}, Icon("go-up", QStyle::SP_ArrowUp));
    a.WebTreeMoveDown = AddAction(nullptr, "tbtnWebTreeMoveDown", "Move Down", {}, Icon("go-down", QStyle::SP_ArrowDown));
    a.WebTreeHelp = AddAction(nullptr, "tbtnWebTreeHelp", "Help", {}, Icon("help-contents", QStyle::SP_DialogHelpButton));
    // These five commands appear on the web tree's main bar in this order.
    for (QAction* button : {a.WebTreeDelete, a.WebTreeSort, a.WebTreeMoveUp, a.WebTreeMoveDown, a.WebTreeHelp})
        webTree_.MainBar->addAction(button);
    splMainLeftWebTree_->addWidget(webTree_.Panel);

    BuildTreePanel(templates_, "pnlMainLeftTemplates", "Templates", "tbtnTemplatesCustom");
    templates_.Placeholder->setObjectName("tvMainTemplates");
    a.HideTemplates = AddAction(nullptr, "actMainTemplatesClose", "Hide Templates", {},
                                Icon("window-close", QStyle::SP_TitleBarCloseButton));
    BarButton(templates_.Caption->parentWidget(), "sbtnMainTemplatesClose", a.HideTemplates);
    a.TemplatesDelete = AddAction(nullptr, "tbtnTemplatesDelete", "Delete", {}, Icon("edit-delete", QStyle::SP_TrashIcon));
    templates_.MainBar->addAction(a.TemplatesDelete);
    // The Select Tree button shows only text and opens its menu on any click. Its tool-bar action
    // is kept in selectTreeButton_ so that SetSelectTreeShown can hide or show it; it starts
    // hidden.
    auto* selectTree = new QToolButton(templates_.MainBar);
    selectTree->setObjectName("tbsmMainTemplateSelectTree");
    selectTree->setText(Tr("Select Tree"));
    selectTree->setToolButtonStyle(Qt::ToolButtonTextOnly);
    selectTree_ = new QMenu(selectTree);
    selectTree->setMenu(selectTree_);
    selectTree->setPopupMode(QToolButton::InstantPopup);
    selectTreeButton_ = templates_.MainBar->addWidget(selectTree);
    selectTreeButton_->setVisible(false);
    a.TemplatesHelp = AddAction(nullptr, "tbtnTemplatesHelp", "Help", {}, Icon("help-contents", QStyle::SP_DialogHelpButton));
    templates_.MainBar->addAction(a.TemplatesHelp);
    // The entries of the templates tree's pop-up menu.
    a.TemplatesCopyToNew = AddAction(nullptr, "tbtnTemplatesCopyToNew", "Copy to New Template");
    a.TemplatesExportToStyles = AddAction(nullptr, "tbtnTemplatesExportToStyles", "Export Template To Styles Database");
    a.TemplatesRestoreFromStyles =
        AddAction(nullptr, "tbtnTemplatesRestoreFromStyles", "Restore Template From Styles Database");
    a.TemplatesCompareWithStyles =
        AddAction(nullptr, "tbtnTemplatesCompareWithStyles", "Compare with Template From Styles Database");
    splMainLeftWebTree_->addWidget(templates_.Panel);
    // When the splitter gets extra height, the web tree takes two parts of it for each one part
    // the templates panel takes.
    splMainLeftWebTree_->setStretchFactor(0, 2);
    splMainLeftWebTree_->setStretchFactor(1, 1);
    // The templates panel never folds below its caption bar: View / "Templates" stays true to
    // what is seen. The web tree's panel is hidden when dragged too low (and unticked in View).
    splMainLeftWebTree_->setCollapsible(1, false);
    // A double click on the templates caption bar collapses or re-opens the tree area below it.
    templates_.Caption->parentWidget()->installEventFilter(this);

    auto* client = new QWidget(pnlMain_);
    client->setObjectName("pnlMainClient");
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    // The client caption starts with no text; SetEditorCaption fills it.
    QWidget* clientBar = CaptionBar(client, editorCaption_, QString());
    editorCaption_->setObjectName("pnlMainClientCaption");
    a.ShowWebTree = AddAction(nullptr, "actMainClientShowWebTree", "Show Web Tree", {},
                              Icon("go-last", QStyle::SP_ArrowRight));
    // The button is kept so that ShowTreePanels can show it only while the web tree panel is
    // hidden.
    showWebTreeButton_ = BarButton(clientBar, "sbtnMainClientShowWebTree", a.ShowWebTree);
    clientLayout->addWidget(clientBar);
    editorPane_ = new QWidget(client);
    editorPane_->setObjectName("pnlMainEditor");
    auto* editorLayout = new QVBoxLayout(editorPane_);
    editorPlaceholder_ = new QLabel(Tr("Select a page in the web tree to edit it."), editorPane_);
    editorPlaceholder_->setObjectName("lblMainEditorEmpty");
    editorPlaceholder_->setAlignment(Qt::AlignCenter);
    editorPlaceholder_->setForegroundRole(QPalette::PlaceholderText);
    editorLayout->addWidget(editorPlaceholder_);
    clientLayout->addWidget(editorPane_, 1);
    saveBar_ = new QWidget(client);
    saveBar_->setObjectName("pnlMainClientSave");
    auto* saveLayout = new QHBoxLayout(saveBar_);
    saveLayout->addStretch(1);
    saveButton_ = new QPushButton(Icon("document-save", QStyle::SP_DialogSaveButton), Tr("Save"), saveBar_);
    cancelButton_ = new QPushButton(Icon("dialog-cancel", QStyle::SP_DialogCancelButton), Tr("Cancel"), saveBar_);
    auto* help = new QPushButton(Icon("help-contents", QStyle::SP_DialogHelpButton), Tr("Help"), saveBar_);
    // The Cancel and Help commands of the editor have no menu entry and are reached through the
    // buttons below.
    a.EditorCancel = AddAction(nullptr, "actMainEditorCancel", "Cancel");
    a.EditorHelp = AddAction(nullptr, "actMainEditorHelp", "Help");
    // The Save button is the Save command (Ctrl+S); both are enabled together.
    for (auto [button, name, command] : {std::tuple{saveButton_, "btnMainEditorSave", a.Save},
                                         {cancelButton_, "btnMainEditorCancel", a.EditorCancel},
                                         {help, "btnMainEditorHelp", a.EditorHelp}}) {
        button->setObjectName(name);
        saveLayout->addWidget(button);
        connect(button, &QPushButton::clicked, command, &QAction::trigger);
    }
    // The save bar starts hidden, until ShowSaveBar shows it.
    saveBar_->hide();
    clientLayout->addWidget(saveBar_);

    pnlMain_->addWidget(pnlMainLeft_);
    pnlMain_->addWidget(client);
    pnlMain_->setStretchFactor(0, 0);
    pnlMain_->setStretchFactor(1, 1);
    // The left pane's edge dragged past half the pane's smallest width folds the pane to nothing,
    // which hides the trees; without that the pane would stop at its smallest width.
    pnlMain_->setCollapsible(0, true);
    // Index 1 is the handle between the left pane and the client area. Its position is measured
    // from the splitter's left edge, where the left pane starts, so it equals the pane's new
    // width: a handle dropped at 250 emits 250.
    connect(pnlMain_, &QSplitter::splitterMoved, this, [this](int position, int index) {
        if (index == 1)
            emit leftPaneWidthChosen(position);
    });
    // Only the handle between the two panels is reported, and both resulting heights are passed
    // on. The size check guards against the splitter holding other than two entries.
    connect(splMainLeftWebTree_, &QSplitter::splitterMoved, this, [this](int, int index) {
        if (index != 1)
            return;
        const QList<int> sizes = splMainLeftWebTree_->sizes();
        if (sizes.size() == 2)
            emit treeSplitterMoved(sizes[0], sizes[1]);
    });
}

// For example, a caption bar with a hinted height of 22 and a main bar with a hinted height of 26
// give 22 + 2 × 26 = 74. Both come from size hints, not from current heights.
int TfrmMain::TreePanelLeastHeight(TMainTree which) const
{
    // A panel lower than its caption bar and twice its tool bar shows no row of its tree.
    const TTreePanel& tree = Tree(which);
    return tree.Caption->parentWidget()->sizeHint().height() + 2 * tree.MainBar->sizeHint().height();
}

void TfrmMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("sbarMain");
    bar->setSizeGripEnabled(true);
    for (size_t i = 0; i < statusPanels_.size(); ++i) {
        statusPanels_[i] = new QLabel(bar);
        statusPanels_[i]->setObjectName(QString("sbarMainPanel%1").arg(i));
        // Panels 1 and 3 are the ones that the event filter turns into notice and language clicks,
        // and they take rich text. The others show plain text.
        statusPanels_[i]->setTextFormat(i == 3 || i == 1 ? Qt::RichText : Qt::PlainText);
        // Panel 0 has stretch 1 and takes the free width. The others get fixed widths from
        // ResizeStatusPanels.
        bar->addWidget(statusPanels_[i], i == 0 ? 1 : 0);
    }
}

void TfrmMain::ResizeStatusPanels()
{
    // Panel 0 is skipped and keeps stretching. The widths vector is indexed by panel number, so it
    // must have at least one entry per panel. A negative width is clamped to 0.
    const std::vector<int> widths = GuiControlRules::StatusPanelWidths(statusBar()->width(), kStatusPanels);
    for (size_t i = 1; i < statusPanels_.size(); ++i)
        statusPanels_[i]->setFixedWidth(std::max(0, widths[i]));
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, and then the fixed panel widths are recomputed for the new
    // status bar width on every window resize.
    QMainWindow::resizeEvent(event);
    ResizeStatusPanels();
}

// ---- the client area -----------------------------------------------------------------------------

void TfrmMain::ShowCatalogPage(bool open)
{
    // The central widget is always the stack made in BuildPanes. An open catalog shows the page,
    // and otherwise the welcome hint is shown.
    auto* stack = static_cast<QStackedWidget*>(centralWidget());
    stack->setCurrentWidget(open ? pnlMainPage_ : welcome_);
}

TEditorPaneWidgets TfrmMain::EditorPaneWidgets() const
{
    // Bundles the editor pane's widgets and the Save action for code that manages editors, in the
    // order of the TEditorPaneWidgets fields.
    return {editorPane_, editorPlaceholder_, editorCaption_, saveBar_, saveButton_, cancelButton_, actions_.Save};
}

void TfrmMain::PlaceInEditorPane(QWidget* widget)
{
    // Adding the widget to the pane's layout puts it below the placeholder label and makes the
    // pane its parent. The placeholder is hidden while the widget is shown.
    editorPane_->layout()->addWidget(widget);
    editorPlaceholder_->hide();
    // When the widget goes, the pane says it is empty unless something else
    // took it. Asked from the event loop: the widget may go while the next
    // page's editor is itself being built or torn down.
    connect(widget, &QObject::destroyed, editorPlaceholder_, [this] {
        const QLayout* layout = editorPane_->layout();
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* shown = layout->itemAt(i)->widget(); shown && shown != editorPlaceholder_ && !shown->isHidden())
                return;
        editorPlaceholder_->show();
    }, Qt::QueuedConnection);
}

void TfrmMain::SetEditorPlaceholderText(const QString& text)
{
    editorPlaceholder_->setText(text);
}

void TfrmMain::SetEditorCaption(const QString& text)
{
    editorCaption_->setText(text);
}

void TfrmMain::SetTemplatesCaption(const QString& text)
{
    templates_.Caption->setText(text);
}

void TfrmMain::ShowSaveBar(bool visible)
{
    saveBar_->setVisible(visible);
}

// ---- the left pane -------------------------------------------------------------------------------

void TfrmMain::ShowTreePanels(bool webTree, bool templates)
{
    // The show-web-tree button on the client caption is the inverse of the web tree panel, so
    // there is always a way back to a hidden tree.
    webTree_.Panel->setVisible(webTree);
    templates_.Panel->setVisible(templates);
    showWebTreeButton_->setVisible(!webTree);
    // Heights are corrected only when both panels are shown.
    if (!webTree || !templates)
        return;
    const QList<int> sizes = splMainLeftWebTree_->sizes();
    // A panel left at zero height, for example after being hidden or dragged shut, would stay
    // invisible. So the split is rebuilt with the web tree's two-thirds share of a height of at
    // least 300, and the templates panel gets the rest.
    if (sizes.size() == 2 && (sizes[0] == 0 || sizes[1] == 0)) {
        const int height = std::max(splMainLeftWebTree_->height(), 300);
        const int web = GuiControlRules::WebTreePanelHeight(height, 0, 0, 2.0 / 3.0);
        splMainLeftWebTree_->setSizes({web, height - web});
    }
}

void TfrmMain::ShowLeftPane(int widthWhenHidden)
{
    // A floating pane keeps its own geometry and only needs to be shown and raised.
    if (IsLeftPaneFloating()) {
        SetLeftPaneVisible(true);
        return;
    }
    const bool wasHidden = pnlMainLeft_->isHidden();
    pnlMainLeft_->show();
    // When the pane comes back from hidden, the splitter is given the requested width. The total
    // is at least that width plus 200, so the client keeps some room: 250 in a 900-wide splitter
    // gives {250, 650}, and in a 300-wide splitter gives {250, 200}.
    if (wasHidden) {
        const int total = std::max(pnlMain_->width(), widthWhenHidden + 200);
        pnlMain_->setSizes({widthWhenHidden, total - widthWhenHidden});
    }
}

void TfrmMain::SetLeftPaneWidth(int width)
{
    // Floating, only the pane's own width changes, and a width of 0 or less is ignored.
    if (IsLeftPaneFloating()) {
        if (width > 0)
            pnlMainLeft_->resize(width, pnlMainLeft_->height());
        return;
    }
    // Docked, a hidden pane or a non-positive width leaves the splitter untouched. Otherwise the
    // same rule as in ShowLeftPane applies: the client keeps at least 200.
    if (pnlMainLeft_->isHidden() || width <= 0)
        return;
    const int total = std::max(pnlMain_->width(), width + 200);
    pnlMain_->setSizes({width, total - width});
}

void TfrmMain::SetLeftPaneVisible(bool visible)
{
    pnlMainLeft_->setVisible(visible);
    // A floating pane is a sibling of the splitter inside the page. Raising it keeps it drawn
    // above the editor rather than beneath it.
    if (visible && IsLeftPaneFloating())
        pnlMainLeft_->raise();
}

bool TfrmMain::IsLeftPaneFloating() const
{
    // Docked, the pane's parent is the splitter. Floating, it is the page itself, so the parent
    // alone tells the two modes apart.
    return pnlMainLeft_->parentWidget() == pnlMainPage_;
}

void TfrmMain::SetLeftPaneFloating(bool floating, int width)
{
    // Asking for the mode already in force does nothing, so no width is applied.
    if (floating == IsLeftPaneFloating())
        return;
    // Any running slide is stopped first, so that a pending step cannot move the pane after it has
    // been reparented.
    StopSlide();
    const bool shown = !pnlMainLeft_->isHidden();
    if (floating) {
        // A shown pane keeps its current width if that is positive. Otherwise the given width is
        // used, and either one is raised to at least the pane's minimum size hint.
        const int paneWidth = pnlMainLeft_->width() > 0 && shown ? pnlMainLeft_->width() : width;
        pnlMainLeft_->setParent(pnlMainPage_);  // leaves the splitter, which gives the editor the room
        pnlMainLeft_->setAutoFillBackground(true);
        pnlMainLeft_->setGeometry(0, 0, std::max(paneWidth, pnlMainLeft_->minimumSizeHint().width()),
                                  pnlMainPage_->height());
        // Changing a widget's parent in Qt leaves it hidden, so the visibility from before the
        // move is set again explicitly.
        pnlMainLeft_->setVisible(shown);
        pnlMainLeft_->raise();
    } else {
        pnlMainLeft_->setAutoFillBackground(false);
        // Reinserted at index 0, the pane is a new splitter entry, so its stretch factor and
        // collapsibility are set again to match BuildPanes.
        pnlMain_->insertWidget(0, pnlMainLeft_);
        pnlMain_->setStretchFactor(0, 0);
        pnlMain_->setCollapsible(0, true);
        pnlMainLeft_->setVisible(shown);
        if (shown)
            SetLeftPaneWidth(width > 0 ? width : pnlMainLeft_->sizeHint().width());
    }
}

// Does nothing while a slide is running. A shown pane stays while the cursor is over it and
// otherwise hides. A hidden pane appears only when the cursor is in a 16-pixel strip at the
// splitter's left edge, measured in global coordinates. Without animation, both changes happen at
// once.
void TfrmMain::AutoHideLeftPane(const QPoint& cursor, bool animate)
{
    if (slideTimer_ && slideTimer_->isActive())
        return;
    if (pnlMainLeft_->isVisible()) {
        const QRect area(pnlMainLeft_->mapToGlobal(QPoint(0, 0)), pnlMainLeft_->size());
        if (area.contains(cursor))
            return;
        if (animate)
            StartSlide(false);
        else
            pnlMainLeft_->hide();
        return;
    }
    const QPoint origin = pnlMain_->mapToGlobal(QPoint(0, 0));
    const QRect strip(origin.x(), origin.y(), 16, pnlMain_->height());
    if (!strip.contains(cursor))
        return;
    if (animate) {
        StartSlide(true);
    } else {
        // Before appearing without a slide, the pane is put back at x 0, in case a slide left it
        // elsewhere.
        pnlMainLeft_->move(0, pnlMainLeft_->y());
        SetLeftPaneVisible(true);
    }
}

void TfrmMain::StartSlide(bool showing)
{
    // The timer is made on first use and is single-shot: each SlideStep arms it again for the next
    // step, with that step's own delay.
    if (!slideTimer_) {
        slideTimer_ = new QTimer(this);
        slideTimer_->setSingleShot(true);
        connect(slideTimer_, &QTimer::timeout, this, &TfrmMain::SlideStep);
    }
    // The step list is computed for the pane's current width and direction. The first step runs at
    // once, without waiting for the timer.
    slide_ = GuiControlRules::AutoHideSlide(pnlMainLeft_->width(), showing);
    slideHides_ = !showing;
    slideNext_ = 0;
    SlideStep();
}

void TfrmMain::SlideStep()
{
    // An empty or finished list makes a stray timeout harmless.
    if (slideNext_ >= slide_.size())
        return;
    // The delay stored with each step is the wait before it. The delay of the following step
    // therefore arms the timer after this one.
    const GuiControlRules::TSlideStep step = slide_[slideNext_++];
    const bool last = slideNext_ == slide_.size();
    // Out of sight before it goes back to 0; in, shown at its first step.
    if (slideHides_ && last)
        pnlMainLeft_->hide();
    pnlMainLeft_->move(step.Left, pnlMainLeft_->y());
    if (!slideHides_ && slideNext_ == 1)
        SetLeftPaneVisible(true);
    if (!last)
        slideTimer_->start(slide_[slideNext_].DelayMs);
}

void TfrmMain::StopSlide()
{
    // Clearing the list and the index makes any later SlideStep return at once, even if a timeout
    // is already queued.
    if (slideTimer_)
        slideTimer_->stop();
    slide_.clear();
    slideNext_ = 0;
}

void TfrmMain::SetTemplatesTreeShown(bool shown)
{
    // The area is hidden while the caption bar stays. Stretch factor 0 keeps the collapsed panel
    // from taking extra height when the window grows.
    templates_.Area->setVisible(shown);
    // Collapsed, the panel is as high as its caption bar and keeps that height when the window
    // grows; re-opened, the web tree has two thirds of the height.
    splMainLeftWebTree_->setStretchFactor(1, shown ? 1 : 0);
    const int height = splMainLeftWebTree_->height();
    if (shown) {
        // Re-opened, the web tree gets its two-thirds share and the templates a third of the
        // splitter height.
        splMainLeftWebTree_->setSizes({GuiControlRules::WebTreePanelHeight(height, 0, 0, 2.0 / 3.0), height / 3});
    } else {
        // Collapsed, the templates panel gets exactly its caption bar's hinted height, and the web
        // tree gets the rest, never below 0. A 600-high splitter with a 24-high caption gives
        // {576, 24}.
        const int caption = templates_.Caption->parentWidget()->sizeHint().height();
        splMainLeftWebTree_->setSizes({std::max(0, height - caption), caption});
    }
}

bool TfrmMain::IsTemplatesTreeShown() const
{
    // isHidden reflects only the area's own flag. The answer therefore holds even while the window
    // or the panel is not shown, which isVisible would not.
    return !templates_.Area->isHidden();
}

void TfrmMain::SetSelectTreeShown(bool shown)
{
    // The tool-bar action returned by addWidget controls the embedded button's visibility. Setting
    // the button widget's visibility directly would not do it.
    selectTreeButton_->setVisible(shown);
}

bool TfrmMain::IsInTreePanels(const QWidget* widget) const
{
    // A null widget counts as outside both panels. A widget inside either panel's widget tree
    // counts as inside.
    return widget && (webTree_.Panel->isAncestorOf(widget) || templates_.Panel->isAncestorOf(widget));
}

bool TfrmMain::TreeHasCurrent(TMainTree tree) const
{
    // Any visible tree view under the panel with a valid current index counts. The placeholder is
    // a tree view too, but it holds no items, so it never has a valid current index.
    for (QTreeView* view : Tree(tree).Panel->findChildren<QTreeView*>())
        if (!view->isHidden() && view->currentIndex().isValid())
            return true;
    return false;
}

void TfrmMain::PlaceTreeView(TMainTree which, QWidget* view)
{
    TTreePanel& tree = Tree(which);
    // Any earlier view is taken out and deleted first, so the placeholder is back in the layout
    // before being replaced.
    delete TakeTreeView(which);
    // replaceWidget returns the layout item that held the placeholder, and the caller must delete
    // that item. The new view takes the placeholder's place and stretch in the area.
    delete tree.Area->layout()->replaceWidget(tree.Placeholder, view);  // the layout's item of the placeholder
    tree.Placeholder->hide();
    tree.View = view;
}

// Returns the placed view and hands it to the caller, or null when none is placed. The placeholder
// is shown in its slot again and View is cleared.
QWidget* TfrmMain::TakeTreeView(TMainTree which)
{
    TTreePanel& tree = Tree(which);
    QWidget* view = tree.View;
    if (!view)
        return nullptr;
    delete tree.Area->layout()->replaceWidget(view, tree.Placeholder);  // the layout's item of the view
    tree.Placeholder->show();
    tree.View = nullptr;
    return view;
}

// ---- private messages and closing ------------------------------------------------------------------

void TfrmMain::PostMessage(int message, std::int64_t wParam, std::int64_t lParam)
{
    // The message is queued as an event and reaches event() from the event loop later, not during
    // this call.
    QCoreApplication::postEvent(this, new TMainWindowEvent(message, wParam, lParam));
}

void TfrmMain::SendMessage(int message, std::int64_t wParam, std::int64_t lParam)
{
    // Handled at once, in the caller's stack. Without a handler the message is dropped.
    if (handler_)
        handler_->HandleMessage({message, wParam, lParam});
}

bool TfrmMain::event(QEvent* event)
{
    // A non-zero MessageOf marks the window's own message event types. Such an event is consumed
    // even without a handler, so it never reaches the base class.
    if (TMainWindowEvent::MessageOf(event->type()) != 0) {
        if (handler_)
            handler_->HandleMessage(static_cast<TMainWindowEvent*>(event)->Post);
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // The handler can veto closing. Closed() is called only when the close goes ahead, and without
    // a handler the window simply closes.
    if (handler_ && !handler_->CanClose()) {
        event->ignore();
        return;
    }
    if (handler_)
        handler_->Closed();
    event->accept();
}
