/*
 * Ties each of the main window's own QActions to a command and carries the commands out by passing
 * them on to the shared services: the open catalog and its root, the GUI controller, the
 * publishing commands, the dialogs, the find and replace service, help and the action processor.
 * The constructor keeps the services and connects every action once, so the window must have built
 * its actions before this object is made. Edit commands act on whichever widget has the focus.
 * File commands that touch the catalog's file first check that a catalog is open and that the
 * edited item may be left or closed, and the Open Catalog submenu is rebuilt each time it is about
 * to show.
 */
#include "shell/MainWindowCommands.h"
#include "gui/ControlOperations.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/ui/CatalogTreeView.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/Translation.h"
#include "generation/StyleManager.h"
#include "storage/GlobalDefinition.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "gui/UndoRedoAction.h"
#include "gui/FindReplace.h"
#include "gui/HelpRequests.h"
#include "shell/ActionProcessor.h"
#include "shell/CatalogWindowUI.h"
#include "shell/GuiControl.h"
#include "shell/MainWindow.h"
#include "shell/OpenCatalog.h"
#include "shell/PublishingCommands.h"
#include "shell/ShellDialogs.h"
#include "shell/TolvexMenuItem.h"
#include "gui/UiText.h"
#include "gui/WindowWait.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMetaObject>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

// Connecting here ties each action to this object for its whole life; a second instance over the
// same window would run every command twice.
TMainWindowCommands::TMainWindowCommands(const TServices& services) : s_(services)
{
    Connect();
}

void TMainWindowCommands::Connect()
{
    const TMainWindowActions& a = s_.Window.Actions();
    using C = TMainWindowCommands;
    // Actions whose command is a member without arguments go in this table; ViewAutoHide and
    // WebTreeAutoHide both map to ToggleAutoHide, so the menu entry and the caption-bar button
    // flip the same state.
    const std::pair<QAction*, void (C::*)()> commands[] = {
        {a.NewCatalog, &C::NewCatalog},
        {a.OpenCatalogList, &C::OpenCatalogList},
        {a.CloseCatalog, &C::CloseCatalog},
        {a.ChangeCatalogCode, &C::ChangeCatalogCode},
        {a.Backup, &C::BackupCatalog},
        {a.Restore, &C::RestoreCatalog},
        {a.Compress, &C::CompressCatalog},
        {a.DeleteCatalog, &C::DeleteCatalog},
        {a.ProgramSettings, &C::ProgramSettings},
        {a.ExportXhtmlTemplates, &C::ExportXhtmlTemplates},
        {a.ExportCatalogTemplateToStyles, &C::ExportCatalogTemplateToStyles},
        {a.Exit, &C::Exit},
        {a.Cut, &C::Cut},
        {a.Copy, &C::Copy},
        {a.Paste, &C::Paste},
        {a.SelectAll, &C::SelectAll},
        {a.Find, &C::Find},
        {a.FindNext, &C::FindNext},
        {a.Replace, &C::Replace},
        {a.ApplyNewStyle, &C::ApplyNewStyle},
        {a.Save, &C::Save},
        {a.EditorCancel, &C::CancelEditing},
        {a.EditorHelp, &C::EditorHelp},
        {a.ViewWebTree, &C::ToggleWebTree},
        {a.ViewTemplates, &C::ToggleTemplates},
        {a.ViewToolbar, &C::ToggleToolbar},
        {a.ViewStatusBar, &C::ToggleStatusBar},
        {a.ViewAutoHide, &C::ToggleAutoHide},
        {a.WebTreeAutoHide, &C::ToggleAutoHide},
        {a.HideWebTree, &C::HideWebTree},
        {a.HideTemplates, &C::HideTemplates},
        {a.ShowWebTree, &C::ShowWebTree},
        {a.HelpContents, &C::ShowHelpContents},
        {a.OnlineSupport, &C::OnlineSupport},
        {a.SoftwareUpdate, &C::SoftwareUpdate},
        {a.About, &C::About},
    };
    // Each connection uses this as its context, so it ends when this object is destroyed.
    for (const auto& [action, method] : commands)
        connect(action, &QAction::triggered, this, method);
    // The entries are numbered from 1, as the recent-catalog settings n1 to n5.
    for (size_t i = 0; i < a.LastUsed.size(); ++i)
        connect(a.LastUsed[i], &QAction::triggered, this, [this, i] { OpenRecentCatalog(static_cast<int>(i) + 1); });
    // The publishing commands belong to s_.Publishing rather than to this class, so they are
    // reached through lambdas.
    connect(a.ExportImages, &QAction::triggered, this, [this] { s_.Publishing.ExportImages(); });
    connect(a.ExportTemplates, &QAction::triggered, this, [this] { s_.Publishing.ExportTemplates(); });
    connect(a.ImportTemplateFromHtml, &QAction::triggered, this, [this] { s_.Publishing.ImportTemplateFromHtml(); });
    connect(a.ImportTemplateFromXhtml, &QAction::triggered, this, [this] { s_.Publishing.ImportTemplateFromXhtml(); });
    connect(a.ImportWebSite, &QAction::triggered, this, [this] { s_.Publishing.ImportWebSite(); });
    connect(a.ImportImages, &QAction::triggered, this, [this] { s_.Publishing.ImportImages(); });
    // The exchange of the definition's tables (shown in in-house mode only); a
    // failure reaches the error handler.
    connect(a.ImportCatalogsTables, &QAction::triggered, this,
            [this] { s_.Open.Root().GlobalDefinition().ImportCatalogsTables(); });
    // Each lambda asks s_.Open.Root() only when triggered, so it reaches the root current at that
    // moment; the styles tables go to the style manager, the catalogs tables to the global
    // definition.
    connect(a.ImportStylesTables, &QAction::triggered, this,
            [this] { s_.Open.Root().StyleManager().ImportStylesTables(); });
    connect(a.ExportCatalogsTables, &QAction::triggered, this,
            [this] { s_.Open.Root().GlobalDefinition().ExportCatalogsTables(); });
    connect(a.ExportStylesTables, &QAction::triggered, this,
            [this] { s_.Open.Root().StyleManager().ExportStylesTables(); });
    connect(a.PrinterSetup, &QAction::triggered, this, [this] { s_.Dialogs.ShowPrinterSetup(); });
    // Refilling on aboutToShow makes the submenu list the catalogs as they are when it opens.
    connect(s_.Window.Menu(TMainMenu::OpenCatalog), &QMenu::aboutToShow, this, &C::FillCatalogsMenu);
    // Ctrl+F anywhere in the window opens the find dialog, whatever the Find command's state.
    connect(&s_.Window, &TfrmMain::findRequested, this, &C::Find);
}

// ---- File ------------------------------------------------------------------------------------------

void TMainWindowCommands::NewCatalog()
{
    s_.Open.Root().Catalog().NewCatalog();
}

void TMainWindowCommands::FillCatalogsMenu()
{
    QMenu* menu = s_.Window.Menu(TMainMenu::OpenCatalog);
    // QWidget::actions() returns a copy of the list, so deleting during the loop is sound; only
    // the entries of the previous fill go, and fixed entries of other types stay.
    for (QAction* entry : menu->actions())
        if (dynamic_cast<TTolvexMenuItem*>(entry) || (entry->isSeparator() && entry->objectName() == "catalogsEnd"))
            delete entry;
    // New entries go before the first fixed entry; on an empty menu value(0) gives null and
    // insertAction appends. Inserting each before the same action keeps the list's order: A then B
    // before F gives A, B, F.
    QAction* first = menu->actions().value(0);
    TCatalog& catalog = s_.Open.Root().Catalog();
    const std::vector<TCatalog::TMenuEntry> entries = catalog.FillCatalogsMenu();
    for (const TCatalog::TMenuEntry& entry : entries) {
        auto* item = new TTolvexMenuItem(UiText::Q(entry.Caption), menu);
        // The catalog's file travels as the entry's action string and is shown as its tooltip.
        item->Command.ActionString = entry.File;
        item->setToolTip(UiText::Q(entry.File));
        // Opening closes the open catalog: it goes on after the menu has
        // closed and once no wait is left.
        connect(item, &QAction::triggered, this, [this, entry] {
            // The lambdas hold entry by value, so the click still has its own copy after the
            // entries vector is gone.
            TWindowWait::WhenOver(this, [this, entry] { s_.Open.Root().Catalog().CatalogMenuItemClick(entry); });
        });
        menu->insertAction(first, item);
    }
    // The separator is added only when there is at least one entry, and its name lets the next
    // fill delete it.
    if (!entries.empty()) {
        QAction* end = menu->insertSeparator(first);
        end->setObjectName("catalogsEnd");
    }
}

void TMainWindowCommands::OpenCatalogList()
{
    s_.Open.Root().Catalog().OpenWithLogin("", false);
}

void TMainWindowCommands::CloseCatalog()
{
    s_.Open.Root().CloseCatalog();
}

void TMainWindowCommands::OpenRecentCatalog(int index)
{
    // A style catalog ("t#" and its type, listed once it was closed) is no catalog of the
    // databases folder that the login opens: its entry opens it as File / Styles does.
    const std::string name = s_.Open.Root().Settings().IniSettings().GetString(siLastUsed1 + index - 1);
    // rfind with position 0 is a prefix test; the length check sends a bare "t#" to the catalog
    // instead, and substr(2) drops the prefix, so "t#x" opens style "x".
    if (name.size() > 2 && name.rfind("t#", 0) == 0) {
        s_.Control.StyleMenuItemClick(name.substr(2));
        return;
    }
    // index runs from 1 to 5, so index 3 reads setting siLastUsed1 + 2 above.
    s_.Open.Root().Catalog().OpenRecentCatalog(index);
}

void TMainWindowCommands::ChangeCatalogCode()
{
    if (s_.Open.IsOpen())
        s_.Open.Root().Catalog().GetDefinition().ChangeCatalogCode(s_.Open.Code());
}

// Backup, Restore and Compress work on the catalog's file: the item being
// edited is saved or dropped first (the user is asked), or nothing happens.
void TMainWindowCommands::BackupCatalog()
{
    // Backup needs only CanLeave, while Restore and Compress need CanClose.
    if (s_.Open.IsOpen() && s_.Open.CanLeave())
        s_.Open.Root().BackupCatalog();
}

void TMainWindowCommands::RestoreCatalog()
{
    if (s_.Open.IsOpen() && s_.Open.CanClose())
        s_.Open.Root().RestoreCatalog();
}

void TMainWindowCommands::CompressCatalog()
{
    // Short-circuit order: the compaction question comes only after the catalog may be closed, so
    // declining to drop the edit asks nothing more.
    if (s_.Open.IsOpen() && s_.Open.CanClose() && s_.Gui.AskQuestion("Compact the database?") == mrYes)
        s_.Open.Root().CompactCatalog();
}

void TMainWindowCommands::DeleteCatalog()
{
    if (!s_.Open.IsOpen())
        return;
    TTolvex& root = s_.Open.Root();
    // The code is held as a local string for the question, the deletion after the catalog has
    // closed, and the message.
    const std::string code = s_.Open.Code();
    const TTranslation& texts = TTranslation::OrEnglish(::Translation);
    // mbDefaultButton2 makes the second button the default, so Enter alone does not delete; any
    // answer but mrYes stops here.
    if (s_.Gui.AskQuestion(texts.Format("Do you really want to delete \"$1\" catalog?", {code}), "", false, "",
                           mbYesNo | mbDefaultButton2) != mrYes)
        return;
    // Deletion runs only when closing succeeds, and the message only when both succeed.
    if (root.CloseCatalog() && root.DeleteCatalog(code))
        s_.Gui.ShowInformation(texts.Format("Catalog \"$1\" successfully deleted.", {code}), false, "");
}

void TMainWindowCommands::ProgramSettings()
{
    s_.Processor.ExecuteAction("Action=ProgramSettings", true);
}

void TMainWindowCommands::ExportXhtmlTemplates()
{
    s_.Publishing.ExportXhtmlTemplates();
}

void TMainWindowCommands::ExportCatalogTemplateToStyles()
{
    // The template is picked in the "Select Template" dialog.
    s_.Publishing.ExchangeTemplateWithStyles(0, false);
}

void TMainWindowCommands::Exit()
{
    // close() passes through the window's closeEvent, whose close request goes to its handler, so
    // Exit can still be refused there.
    s_.Window.close();
}

// ---- Edit ------------------------------------------------------------------------------------------

void TMainWindowCommands::EditFocused(const char* slot, int webAction)
{
    // With no widget focused in the application, no edit command does anything.
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return;
    // A web page's input widget is a child of its view: the page edits.
    for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget())
        if (auto* view = qobject_cast<QWebEngineView*>(w)) {
            // Callers pass QWebEnginePage::WebAction values as int, cast back here; the first
            // QWebEngineView found below the top-level window takes the action.
            view->page()->triggerAction(static_cast<QWebEnginePage::WebAction>(webAction));
            return;
        }
    // An editable combo box or a spin box keeps the focus and edits in its line edit.
    const QByteArray signature = QByteArray(slot) + "()";
    // The focused widget is tried first, then the widget EditOf returns for it; a null target is
    // skipped, and only the first match is invoked.
    for (QWidget* target : {focused, EditOf(focused)})
        if (target && target->metaObject()->indexOfMethod(signature.constData()) >= 0) {
            QMetaObject::invokeMethod(target, slot);
            return;
        }
    // A control without the command (a tree) is left alone.
}

void TMainWindowCommands::Cut()
{
    EditFocused("cut", QWebEnginePage::Cut);
}

void TMainWindowCommands::Copy()
{
    EditFocused("copy", QWebEnginePage::Copy);
}

void TMainWindowCommands::Paste()
{
    // Nothing to paste: a text edit would crash asking the X11 clipboard for it.
    if (ControlOperations::ClipboardIsEmpty())
        return;
    EditFocused("paste", QWebEnginePage::Paste);
}

void TMainWindowCommands::SelectAll()
{
    EditFocused("selectAll", QWebEnginePage::SelectAll);
}

void TMainWindowCommands::Find()
{
    // The focused widget, possibly null, goes to the find service along with the dialog request.
    s_.Find.ShowFindDialog(QApplication::focusWidget());
}

void TMainWindowCommands::FindNext()
{
    s_.Find.FindNext();
}

void TMainWindowCommands::Replace()
{
    s_.Find.ShowReplaceDialog(QApplication::focusWidget());
}

void TMainWindowCommands::ApplyNewStyle()
{
    s_.Processor.ExecuteAction("Action=ApplyNewStyle", true);
}

void TMainWindowCommands::Save()
{
    // A name still being typed into a tree node (a new item's node opens
    // with its caption in editing) is the item's name: it is taken first.
    if (TCatalogWindowUI* ui = s_.Open.WindowUI())
        for (TCatalogTreeView* view : {ui->WebTreeView(), ui->TemplatesTreeView()})
            if (view)
                view->CommitCaptionEdit();
    // An open editor saves only when its context reports changes; without an editor or context,
    // the notice appears only while a catalog is open with no window UI, otherwise nothing
    // happens.
    TTolvexItemEditor* editor = s_.Open.MainEditor();
    if (editor && editor->Context()) {
        if (editor->Context()->IsModified())
            editor->Save();
    } else if (s_.Open.IsOpen() && !s_.Open.WindowUI()) {
        s_.Dialogs.NotAvailable("The item editor");
    }
}

void TMainWindowCommands::CancelEditing()
{
    TTolvexItemEditor* editor = s_.Open.MainEditor();
    // Same fallback as Save: the notice is shown only while a catalog is open with no window UI.
    if (editor && editor->Context())
        editor->Cancel(true);
    else if (s_.Open.IsOpen() && !s_.Open.WindowUI())
        s_.Dialogs.NotAvailable("The item editor");
}

void TMainWindowCommands::EditorHelp()
{
    s_.Control.ShowContextHelp(s_.Help);
}

// ---- View and the caption bars ----------------------------------------------------------------------

void TMainWindowCommands::ToggleWebTree()
{
    // Each toggle reads the current state from the GUI controller and sets the opposite, so the
    // state lives in the controller rather than in the action's check mark.
    s_.Control.SetWebTreeVisible(!s_.Control.IsWebTreeVisible());
}

void TMainWindowCommands::ToggleTemplates()
{
    s_.Control.SetTemplatesVisible(!s_.Control.IsTemplatesVisible());
}

void TMainWindowCommands::ToggleToolbar()
{
    s_.Control.SetToolbarVisible(!s_.Control.IsToolbarVisible());
}

void TMainWindowCommands::ToggleStatusBar()
{
    s_.Control.SetStatusBarVisible(!s_.Control.IsStatusBarVisible());
}

void TMainWindowCommands::ToggleAutoHide()
{
    s_.Control.SetAutoHide(!s_.Control.IsAutoHide());
}

void TMainWindowCommands::HideWebTree()
{
    // Hide and Show set a fixed state, so a repeated click leaves the tree as it is.
    s_.Control.SetWebTreeVisible(false);
}

void TMainWindowCommands::HideTemplates()
{
    s_.Control.SetTemplatesVisible(false);
}

void TMainWindowCommands::ShowWebTree()
{
    s_.Control.SetWebTreeVisible(true);
}

// ---- Help ------------------------------------------------------------------------------------------

void TMainWindowCommands::ShowHelpContents()
{
    s_.Help.ShowHelpForAlias("MainHelp");
}

void TMainWindowCommands::OnlineSupport()
{
    // The online support address comes from the program's ini settings.
    TCommonFunctions::ShellOpen(s_.Open.Root().Settings().IniSettings().GetString(siURLOnlineSupport));
}

void TMainWindowCommands::SoftwareUpdate()
{
    // Short-circuit: with no catalog open the update starts without asking CanLeave; with one
    // open, it starts only if the edited item may be left.
    if (!s_.Open.IsOpen() || s_.Open.CanLeave())
        s_.Open.Root().StartSoftwareUpdate(nullptr);
}

void TMainWindowCommands::About()
{
    s_.Dialogs.ShowAboutBox();
}
