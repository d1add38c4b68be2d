// The GUI controller: the window for an open or a closed catalog, the
// built-in menus' enabling, File / Styles, the Report menu, File / Last
// Used, the find commands and context help, and the tree buttons that
// follow the open catalog's trees.
#include "shell/GuiControl.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "common/CaptionValue.h"
#include "editors/framework/TolvexItemEditor.h"
#include "gui/FindReplace.h"
#include "gui/HelpRequests.h"
#include "shell/ActionProcessor.h"
#include "shell/CatalogWindowUI.h"
#include "shell/FrameSearchResult.h"
#include "shell/GuiControlRules.h"
#include "shell/QtCommonGui.h"
#include "shell/TreeCommands.h"
#include "common/Translation.h"
#include "catalog/PluginLoader.h"
#include "catalog/PluginsManager.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexCatalog.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "publishing/HostPublishParameters.h"
#include "shell/MainWindow.h"
#include "shell/TolvexMenuItem.h"
#include "gui/UiText.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DBManager.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/GlobalDefinition.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QMenu>
#include <QMenuBar>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <filesystem>
#include <map>

using UiText::Q;
using UiText::S;
using UiText::Tr;

// Returns the open catalog data's user role. Without catalog data it returns 5, which fails every
// role threshold in UpdateMainMenu (< 2, < 3 and < 4), so every role-bound entry stays off.
int TGUIControl::UserRole() const
{
    TCatalogData* data = root_.GetCatalogData();
    return data ? data->GetUserRole() : 5;
}

// Brings the window in line with a catalog that was just opened or closed. The stored visibility
// flags are applied again, so the page switch shows the panes as they were last set. The menus and
// the Last Used list are refreshed last, once the trees and the status bar are settled.
void TGUIControl::UpdateCatalogState(bool open)
{
    // Stored first, because EditorHelpAliases reads this flag to decide whether to ask the catalog
    // window for its main editor.
    catalogOpen_ = open;
    FillLanguageCombo();
    window_.ShowCatalogPage(open);
    window_.LanguageCombo()->setEnabled(open);
    RebuildActionToolbar();
    SetWebTreeVisible(webTreeVisible_);
    SetTemplatesVisible(templatesVisible_);
    SetToolbarVisible(toolbarVisible_);
    SetStatusBarVisible(statusBarVisible_);
    SetAutoHide(autoHide_);
    // Auto Hide takes effect only with a catalog. A closed catalog's window applies it as off,
    // whatever the stored setting says.
    if (open)
        ApplyAutoHide(autoHide_);
    else
        ApplyAutoHide(false);
    // The left pane has the width the user gave it last (also in an earlier run).
    if (open && !autoHide_)
        window_.SetLeftPaneWidth(root_.Settings().IniSettings().GetInteger(siLeftPanelWidth, 250));
    // The visible tree of each pane: the placeholder, or the open catalog's view.
    if (!window_.TreeHasCurrent(TMainTree::Web))
        EnableWebTreeButtons(false);
    if (!window_.TreeHasCurrent(TMainTree::Templates))
        EnableTemplateTreeButtons(false);
    // Only an open catalog has tree views to wire. FollowCatalogTrees also sets the tree buttons
    // from the views' current selection.
    if (open) {
        FollowCatalogTrees();
    } else {
        delete window_.EditorPane()->findChild<TFrameSearchResult*>();  // results of the closed catalog
        // Nor does the status bar speak of it ("Catalog ... opened", the item last edited, its notice).
        SetStatusText("", false, 0);
        SetStatusNotice("", 0);
    }
    // Runs after catalogOpen_ and the trees are set, so the menu enabling sees the new state.
    UpdateMainMenu(open);
    UpdateRecentCatalogs();
}

namespace {

// A parameter of the open catalog's database module; empty without one.
std::string ModuleParam(TTolvex& root, const std::string& name)
{
    // Goes from the open catalog to its connection factory's plugin, found by the factory's name.
    // Any missing link (no catalog, no factory, no global DBManager, no plugin) gives an empty
    // string, which the callers' comparison with "yes" reads as no.
    TTolvexCatalog* open = root.Catalog().GetOpenCatalog();
    if (!open || !open->HasConnectionFactory() || !::DBManager)
        return {};
    TPluginLoader* module = ::DBManager->GetPluginsManager().FindPlugin(open->GetConnectionFactory().GetName());
    return module ? module->GetParam(name) : std::string();
}

}  // namespace

// open is the state the caller reports, while reallyOpen asks the catalog itself. Delete,
// Compress, Publish and the Report rebuild go by the real state.
void TGUIControl::UpdateMainMenu(bool open)
{
    const int role = UserRole();
    // Three tiers, where a lower role number allows more. Roles 0 and 1 get a, p and u; role 2
    // gets p and u; role 3 gets only u. For example, role 2 enables Import, Export and Publish but
    // not Backup, Restore or Change Catalog Code.
    const bool a = open && role < 2;
    const bool p = open && role < 3;
    const bool u = open && role < 4;
    const bool reallyOpen = root_.Catalog().IsOpen();
    FillStylesMenu();
    const TMainWindowActions& actions = window_.Actions();
    // The definition's tables are exchanged in in-house mode only.
    const bool inHouse = IsInHouseMode(root_.Settings().IniSettings());
    for (QAction* item : {actions.ImportCatalogsTables, actions.ImportStylesTables, actions.ExportCatalogsTables,
                          actions.ExportStylesTables})
        item->setVisible(inHouse);
    actions.ApplyNewStyle->setEnabled(a);
    // Without a catalog there is no editor whose changes Save (Ctrl+S) could keep; an editor
    // enables it again while it has changes.
    if (!open)
        actions.Save->setEnabled(false);
    window_.Menu(TMainMenu::Import)->setEnabled(u);
    window_.Menu(TMainMenu::Export)->setEnabled(u);
    actions.ChangeCatalogCode->setEnabled(a);
    window_.Menu(TMainMenu::Catalog)->setEnabled(open);
    for (QAction* item : {actions.ViewWebTree, actions.ViewTemplates, actions.CloseCatalog})
        item->setEnabled(open);
    window_.Menu(TMainMenu::DatabaseUtilities)->setEnabled(a);
    actions.Backup->setEnabled(a);
    actions.Restore->setEnabled(a);
    // Without a really open catalog, tier a decides. With one, only role 0 qualifies, and only
    // when the database module declares the capability with "yes".
    bool canDelete = a;
    bool canCompress = a;
    if (reallyOpen) {
        canDelete = open && role == 0 && ModuleParam(root_, "DeleteDatabase") == "yes";
        canCompress = open && role == 0 && ModuleParam(root_, "CompressDatabase") == "yes";
    }
    actions.DeleteCatalog->setEnabled(canDelete);
    // Compress is hidden as well as disabled wherever the module does not offer it.
    actions.Compress->setVisible(canCompress);
    actions.Compress->setEnabled(canCompress);
    QMenu* publish = window_.Menu(TMainMenu::Publish);
    // With a real catalog, Publish follows tier p. Without one, the menu is enabled exactly when
    // it has entries.
    publish->setEnabled(reallyOpen ? p : !publish->isEmpty());
    window_.Menu(TMainMenu::Report)->menuAction()->setVisible(open);
    // Only the menu's visibility follows open. Its entries are rebuilt only when a catalog is both
    // reported and really open.
    if (open && reallyOpen)
        UpdateReportMenu();
}

// ---- the Report menu --------------------------------------------------------------------------

namespace {

// Report types hang below the item the definition assigns to item type 514
// for template kind 4; their children of types 514 and 521 are the report
// types, report items (types 7001 and 7003) name their type in number
// member 1 of class 7001.
constexpr int kReportTypeItemType = 514;
constexpr int kReportGroupItemType = 521;
constexpr int kReportTemplateKind = 4;
constexpr int kReportClassId = 7001;
// Matched next to the current language code in the report query's name lookup.
constexpr const char* kAllLanguages = "XXX";

// Detaches every entry of menu, but deletes an entry, or its submenu, only when menu is its Qt
// parent. Entries owned elsewhere are just removed. actions() returns its list by value, so the
// removals do not disturb the loop.
void ClearMenu(QMenu* menu)
{
    for (QAction* entry : menu->actions()) {
        menu->removeAction(entry);
        if (QMenu* submenu = entry->menu(); submenu && submenu->parent() == menu)
            delete submenu;
        if (entry->parent() == menu)
            delete entry;
    }
}

// The report items of a report type in menu order: by order number, then by name.
std::vector<int> ReportItemIds(TAbstractDBConnection& connection, const std::string& catalogCode, int reportType,
                               const std::string& langCode)
{
    // Selects items of type 7001 or 7003 whose number member 1 of class kReportClassId equals
    // reportType. Ties on OrderNum are broken by the largest name string in the current or
    // all-languages code, then by ItemId, so the order is repeatable. Only integers are formatted
    // into the text.
    const std::string sql =
        "SELECT i.ItemId FROM Items AS i WHERE i.CatalogCode = :CatalogCode AND (i.ItemType = 7001 OR "
        "i.ItemType = 7003) AND EXISTS (SELECT * FROM CNumbers AS n WHERE n.CatalogCode = i.CatalogCode AND "
        "n.ItemId = i.ItemId AND n.ClassId = " + std::to_string(kReportClassId) +
        " AND n.MemberId = 1 AND n.NumberValue = " + std::to_string(reportType) +
        ") ORDER BY i.OrderNum, (SELECT MAX(s.StringValue) FROM CStrings AS s WHERE s.CatalogCode = i.CatalogCode "
        "AND s.ItemId = i.ItemId AND s.ClassId = 1 AND s.MemberId = 1 AND (s.LangCode = :LangCode OR s.LangCode = "
        ":AllLangCode)), i.ItemId";
    std::vector<int> ids;
    for (const TVariant& id : catalog_sql::Column(connection, sql, catalogCode, "ItemId",
                                                  {{"LangCode", langCode}, {"AllLangCode", std::string(kAllLanguages)}}))
        ids.push_back(catalog_sql::IntOf(id));
    return ids;
}

}  // namespace

// Builds the Report menu's top level, with one submenu per child of the report root of item type
// 514 or 521. It then has FillReportItems fill those submenus over the same connection.
void TGUIControl::UpdateReportMenu()
{
    QMenu* menu = window_.Menu(TMainMenu::Report);
    TCatalogData* data = root_.Catalog().IsOpen() ? root_.GetCatalogData() : nullptr;
    const int reportRoot =
        data ? root_.Catalog().GetDefinition().GetItemTypeTemplateId(kReportTypeItemType, kReportTemplateKind) : 0;
    // A zero template id, which is also the value used without catalog data, means there is no
    // report root, so the menu is emptied and hidden.
    if (reportRoot == 0) {
        ClearMenu(menu);
        menu->menuAction()->setVisible(false);
        return;
    }
    TAbstractDBConnection& connection = data->GetConnectionFactory().GetConnection();
    std::vector<std::string> types;
    for (int itemType : {kReportTypeItemType, kReportGroupItemType})
        data->GetQueries().ListChildren(reportRoot, types, itemType, connection, kAllLanguages,
                                        data->GetCatalogCode());
    menu->menuAction()->setVisible(!types.empty());
    ClearMenu(menu);
    // Each line looks like "<id>=<caption>". For example, "12=Sales" gives the caption "Sales" and
    // the action string "12". A line without "=" uses the whole line for both.
    for (const std::string& line : types) {
        const size_t eq = line.find('=');
        auto* entry =
            new TTolvexMenuItem(UiText::MenuCaption(Tr(eq == std::string::npos ? line : line.substr(eq + 1))), menu);
        entry->Command.ActionString = line.substr(0, eq);
        // The empty submenu marks the entry as a report type. FillReportItems skips every action
        // without one, such as separators.
        entry->setMenu(new QMenu(menu));
        menu->addAction(entry);
    }
    FillReportItems(connection);
}

// For each report-type entry, lists its report items in menu order, then adds a separator, a New
// Report entry and, when there are reports, a Delete submenu with one entry per report. Names are
// read in the current language.
void TGUIControl::FillReportItems(TAbstractDBConnection& connection)
{
    TCatalogData* data = root_.GetCatalogData();
    if (!data)
        return;
    const std::string lang = data->GetCurrentLangCode();
    for (QAction* action : window_.Menu(TMainMenu::Report)->actions()) {
        auto* type = dynamic_cast<TTolvexMenuItem*>(action);
        if (!type || !type->menu())
            continue;
        QMenu* menu = type->menu();
        ClearMenu(menu);
        const std::vector<int> ids =
            ReportItemIds(connection, data->GetCatalogCode(), std::atoi(type->Command.ActionString.c_str()), lang);
        const std::map<int, std::string> names = data->GetQueries().GetItemNamesById(ids, connection, lang);
        // Created only when there are reports. The loop below also runs only then, so deleteMenu
        // is never null where it is used.
        QMenu* deleteMenu = ids.empty() ? nullptr : new QMenu(Tr("Delete"), menu);
        for (int id : ids) {
            const auto found = names.find(id);
            const std::string name = found != names.end() ? found->second : std::string();
            // An item with no name in the current language still gets an entry, with a placeholder
            // caption.
            const QString shown = name.empty() ? Tr("(No name for the language)") : Tr(name);
            const QString caption = UiText::MenuCaption(shown);
            const std::string itemId = std::to_string(id);
            auto* report = new TTolvexMenuItem(caption, menu);
            report->Command.ActionString = itemId;
            // itemId is captured by value, because the local string is gone by the time the entry
            // is triggered.
            connect(report, &QAction::triggered, this, [this, itemId] { ReportMenuItemClick(itemId); });
            menu->addAction(report);
            auto* remove = new TTolvexMenuItem(caption, deleteMenu);
            remove->Command.ActionString = itemId;
            // The question uses the shown caption, so a nameless report is asked about by its
            // placeholder text.
            const std::string text = S(shown);
            connect(remove, &QAction::triggered, this, [this, text, itemId] { DeleteReportItemClick(text, itemId); });
            deleteMenu->addAction(remove);
        }
        if (!ids.empty())
            menu->addSeparator();
        auto* newReport = new TTolvexMenuItem(Tr("New Report"), menu);
        // New Report hands the type id, not an item id, to the same PublishReport action.
        newReport->Command.ActionString = type->Command.ActionString;
        const std::string typeId = type->Command.ActionString;
        connect(newReport, &QAction::triggered, this, [this, typeId] { ReportMenuItemClick(typeId); });
        menu->addAction(newReport);
        if (deleteMenu)
            menu->addMenu(deleteMenu);
    }
}

// Builds a PublishReport action string carrying the given id and hands it to the action processor.
void TGUIControl::ReportMenuItemClick(const std::string& itemId)
{
    processor_.ExecuteAction("Action=PublishReport&ItemId=" + itemId, true);
}

// Asks first, and a No leaves everything as it is. The deletion uses TDeleteChildren::Refuse.
void TGUIControl::DeleteReportItemClick(const std::string& caption, const std::string& itemId)
{
    TCommonGui& gui = CommonProcedures->Gui();
    const std::string question =
        TTranslation::OrEnglish(::Translation).Format("Do you really want to delete \"$1\" report", {caption});
    if (gui.AskQuestion(question, "", false) != mrYes)
        return;
    if (TCatalogData* data = root_.Catalog().IsOpen() ? root_.GetCatalogData() : nullptr)
        // A report that cannot be deleted stays listed; the menu is built again either way.
        data->DeleteItem(std::atoi(itemId.c_str()), data->GetConnectionFactory().GetConnection(), true, true,
                         TDeleteChildren::Refuse);
    // Queued rather than run here: a rebuild now would delete the Delete entry whose triggered
    // signal is still being handled.
    processor_.QueueAction("Action=UpdateReportMenu", true);
}

// ---- the buttons of the open catalog's trees ----------------------------------------------------

namespace {

// The keys of a catalog tree. They come before the window's shortcuts: a
// catalog definition may give a menu item the same key.
class TTreeKeys : public QObject {
public:
    // Parented to the view, so it is deleted with it. The object name lets FollowCatalogTrees see
    // that a filter is already installed and not add a second one.
    TTreeKeys(TCatalogTreeView& view, std::function<void()> deleteNode, bool infoKey)
        : QObject(&view), view_(view), delete_(std::move(deleteNode)), infoKey_(infoKey)
    {
        setObjectName("treeKeys");
        view.installEventFilter(this);
    }

private:
    enum class TKey { None, Delete, Info };
    TKey KeyOf(const QKeyEvent& key) const
    {
        // The keypad flag is dropped, so the keypad's Delete counts the same as the main one.
        const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
        if (key.key() == Qt::Key_Delete && mods == Qt::NoModifier)
            return TKey::Delete;
        if (infoKey_ && key.key() == Qt::Key_I && mods == (Qt::ControlModifier | Qt::AltModifier))
            return TKey::Info;
        return TKey::None;
    }
    // Accepting ShortcutOverride keeps the window's shortcuts from taking the key, and the
    // KeyPress that follows does the work. Every other key and event passes through untouched.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const TKey key = KeyOf(*static_cast<QKeyEvent*>(event));
        if (key == TKey::None)
            return false;
        event->accept();
        if (event->type() == QEvent::ShortcutOverride)
            return true;  // the key press follows and comes here
        if (key == TKey::Delete) {
            delete_();
        } else {
            // Shows the selected node's info only when there is some text; an empty result shows
            // nothing.
            const std::string info = TTreeCommands::NodeInfo(view_.Manager().GetSelectedNode());
            if (!info.empty())
                CommonProcedures->Gui().ShowInformation(info, false);
        }
        return true;
    }

    TCatalogTreeView& view_;
    std::function<void()> delete_;
    bool infoKey_;
};

}  // namespace

// Collects what the GuiControlRules button rules need; node must not be null. For example, a
// top-level node's parent is the invisible root, whose Parent is null, so HasParent is false and
// Parent is null.
GuiControlRules::TTreeNodeFacts TGUIControl::NodeFacts(TTreeNode* node)
{
    GuiControlRules::TTreeNodeFacts facts;
    facts.Node = node->Data.get();
    TTreeNode* parent = node->Parent;
    facts.HasParent = parent && parent->Parent;  // top-level nodes hang below the invisible root
    facts.Parent = facts.HasParent ? parent->Data.get() : nullptr;
    facts.HasChildren = !node->Children.empty();
    TTreeNode* previous = node->PreviousSibling();
    facts.IsFirst = previous == nullptr;
    facts.IsLast = node->NextSibling() == nullptr;
    facts.Previous = previous ? previous->Data.get() : nullptr;
    return facts;
}

// Enables the buttons for any selected node, but applies the rules' states only to item nodes. A
// non-item node just gets them enabled.
void TGUIControl::UpdateWebTreeButtons(TTreeNode* node)
{
    EnableWebTreeButtons(node != nullptr);
    if (!node || !node->IsItem())
        return;
    ShowWebTreeButtons(GuiControlRules::WebTreeButtons(NodeFacts(node)), *node->Data);
}

// Delete is on only for an item node without children that is not flagged ifNotDeletable. The
// custom buttons follow the item and are hidden when no item is selected.
void TGUIControl::UpdateTemplateTreeButtons(TTreeNode* node)
{
    QAction* remove = window_.Actions().TemplatesDelete;
    if (!node || !node->IsItem()) {
        HideCustomButtons(TMainTree::Templates);
        remove->setEnabled(false);
        return;
    }
    remove->setEnabled(!(node->Data->Flags & ifNotDeletable) && node->Children.empty());
    FillCustomButtons(TMainTree::Templates, *node->Data, false);
}

// Wires the open catalog's tree views: selection changes update the buttons, right clicks emit
// treeMenuRequested, and TTreeKeys is installed. It runs on every open, so a property and the
// "treeKeys" child keep each view from being wired twice.
void TGUIControl::FollowCatalogTrees()
{
    TCatalogWindowUI* ui = TCatalogWindowUI::Of(root_);
    TCatalogTreeView* web = ui ? ui->WebTreeView() : nullptr;
    TCatalogTreeView* templates = ui ? ui->TemplatesTreeView() : nullptr;
    // Once per view: a view lives as long as its catalog is open.
    auto first = [](QWidget* view) {
        if (!view || view->property("tolvexButtonsFollow").toBool())
            return false;
        view->setProperty("tolvexButtonsFollow", true);
        return true;
    };
    if (first(web)) {
        connect(web->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, web] { UpdateWebTreeButtons(web->Manager().GetSelectedNode()); });
        web->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(web, &QWidget::customContextMenuRequested, this, [this, web](const QPoint& at) {
            // customContextMenuRequested gives the position in viewport coordinates, which is
            // mapped to the screen for the pop-up.
            emit treeMenuRequested(TMainTree::Web, web->viewport()->mapToGlobal(at));
        });
    }
    if (first(templates)) {
        connect(templates->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, templates] { UpdateTemplateTreeButtons(templates->Manager().GetSelectedNode()); });
        templates->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(templates, &QWidget::customContextMenuRequested, this, [this, templates](const QPoint& at) {
            emit treeMenuRequested(TMainTree::Templates, templates->viewport()->mapToGlobal(at));
        });
    }
    // Delete in a tree clicks its Delete button while that is enabled; Ctrl+Alt+I
    // in the web tree tells the selected node's ids.
    const TMainWindowActions& actions = window_.Actions();
    // The button pointers are copied into each key handler. The info key is given to the web tree
    // only.
    for (auto [view, button] : {std::pair{web, actions.WebTreeDelete}, {templates, actions.TemplatesDelete}})
        if (view && !view->findChild<QObject*>("treeKeys"))
            new TTreeKeys(*view, [button] {
                if (button->isEnabled())
                    button->trigger();
            }, view == web);
    // Sets the buttons for whatever is selected now, since no selectionChanged signal has been
    // sent yet.
    if (web)
        UpdateWebTreeButtons(web->Manager().GetSelectedNode());
    if (templates)
        UpdateTemplateTreeButtons(templates->Manager().GetSelectedNode());
}

// Rebuilds the Styles menu from the global definition's catalog types, with one entry for each
// line that has a value. It is called from UpdateMainMenu on every state change.
void TGUIControl::FillStylesMenu()
{
    QMenu* menu = window_.Menu(TMainMenu::Styles);
    // Deletes every entry, unlike ClearMenu, which deletes only the entries the menu owns.
    for (QAction* entry : menu->actions()) {
        menu->removeAction(entry);
        delete entry;
    }
    std::vector<std::string> types;
    root_.GlobalDefinition().FillCatalogTypes(types, true);
    for (const std::string& line : types) {
        if (!CaptionValue::HasValue(line))
            continue;
        auto* item = new TTolvexMenuItem(Q(CaptionValue::CaptionOf(line)), menu);
        item->Command.ActionString = CaptionValue::ValueOf(line);
        // The type travels by value: closing the open catalog rebuilds this menu and deletes the entry.
        connect(item, &QAction::triggered, this,
                [this, type = item->Command.ActionString] { StyleMenuItemClick(type); });
        menu->addAction(item);
    }
    // Disabled when no catalog type line had a value.
    menu->setEnabled(!menu->isEmpty());
}

// The open catalog is closed first, and if it refuses, nothing opens. The type must parse as an
// integer in full: "12" opens "t#12", while "12a" or an empty string return without a message.
void TGUIControl::StyleMenuItemClick(const std::string& catalogType)
{
    if (root_.Catalog().IsOpen() && !root_.CloseCatalog())
        return;
    int type = 0;
    try {
        size_t used = 0;
        type = std::stoi(catalogType, &used);
        if (used != catalogType.size())
            return;
    } catch (const std::exception&) {
        return;
    }
    const TIniSettings& ini = root_.Settings().IniSettings();
    // The styles database sits in the app directory's databases folder. Its type and parameters
    // come from the ini settings.
    const std::string folder = (std::filesystem::path(root_.Settings().AppDir()) / "databases").string();
    std::string error;
    try {
        root_.OpenCatalog(folder, ini.GetString(siStylesDatabaseType), ini.GetString(siStylesDatabaseParams),
                          "t#" + std::to_string(type), "", "", kOpenSkipUserCheck, error);
    } catch (const std::exception& e) {
        // A damaged definition database: the opening left no catalog open.
        error = e.what();
    }
    // An error from either path, the error string or a thrown exception, ends in the same error
    // dialog.
    if (!error.empty())
        CommonProcedures->Gui().ShowError(error, true, "");
}

// Each LastUsed action shows the ini entry at siLastUsed1 plus its index, so those keys must be
// consecutive. Empty entries are hidden, and the separator shows when at least one entry is set.
void TGUIControl::UpdateRecentCatalogs()
{
    const TIniSettings& ini = root_.Settings().IniSettings();
    const TMainWindowActions& actions = window_.Actions();
    bool any = false;
    for (size_t i = 0; i < actions.LastUsed.size(); ++i) {
        const std::string name = ini.GetString(siLastUsed1 + static_cast<int>(i));
        actions.LastUsed[i]->setVisible(!name.empty());
        actions.LastUsed[i]->setText(Q(name));
        any = any || !name.empty();
    }
    actions.LastUsedSeparator->setVisible(any);
}

// Decides from the focused widget which find commands apply. Find works for text editors, line
// edits, tree views in the tree panes and any TFindTarget. Replace works only for editors and for
// targets that can replace. Find Next needs Replace's conditions plus a remembered search text.
void TGUIControl::UpdateFindMenu()
{
    QWidget* focused = QApplication::focusWidget();
    // The control that searches itself may hold the focus on an inner child
    // (a source editor's or a page editor's view).
    QWidget* target = TFindReplace::SearchableFor(focused);
    // The catalog's tree views take the placeholder trees' place in the tree panes.
    const bool tree = qobject_cast<QTreeView*>(target) && window_.IsInTreePanels(target);
    const bool edit = qobject_cast<QTextEdit*>(target) || qobject_cast<QPlainTextEdit*>(target) ||
                      qobject_cast<QLineEdit*>(target);
    const auto* custom = dynamic_cast<TFindTarget*>(target);
    const bool find = edit || tree || custom;
    const bool replace = edit || (custom && custom->CanReplace());
    const TMainWindowActions& actions = window_.Actions();
    actions.Find->setEnabled(find);
    actions.Replace->setEnabled(replace);
    actions.FindNext->setEnabled(replace && find_.HasFindText());
    // A greyed entry says why, in the status bar while it is highlighted.
    const QString findWhy = find ? QString() : Tr("Click into a text, a page or source editor, or a tree to find in it.");
    const QString replaceWhy =
        replace ? QString()
        : find  ? Tr("Replace works in a text or a source editor; here only Find is possible.")
                : Tr("Click into a text or a source editor to replace in it.");
    // For example, with the focus in a tree after a search, find is true and replace is false, so
    // Find Next is off and shows the Replace reason.
    const QString findNextWhy = !replace                 ? replaceWhy
                                : !find_.HasFindText() ? Tr("Nothing was searched for yet: use Find first.")
                                                       : QString();
    // Tips are set on every call and emptied when a command is enabled, so an old reason never
    // lingers.
    for (const auto& [action, why] : {std::pair{actions.Find, findWhy}, std::pair{actions.Replace, replaceWhy},
                                      std::pair{actions.FindNext, findNextWhy}})
        action->setStatusTip(why);
    AllowGreyedTips(window_.Menu(TMainMenu::Edit));
}

// Keeps the previous control for ShowContextHelp. Shows the new control's status tip in panel 0; a
// control without one clears the panel only once a hint has been shown here.
void TGUIControl::ActiveControlChanged(QWidget* now)
{
    previousActiveControl_ = activeControl_;
    activeControl_ = now;
    const QString hint = now ? now->statusTip() : QString();
    if (!hint.isEmpty()) {
        hintShown_ = true;
        window_.StatusPanel(0)->setText(hint);
    } else if (hintShown_) {
        window_.StatusPanel(0)->clear();
    }
}

// Combines the control's and its parent's object names with the main editor's help keyword, taken
// only when a catalog is open and the editor has a context. For example, control "Price" in "Page"
// with keyword "Product.General" gives "Page.Price", "Product.General.Price", "Product.General",
// "General", then "Product".
std::vector<std::string> TGUIControl::EditorHelpAliases(const QWidget* control)
{
    const QWidget* parent = control ? control->parentWidget() : nullptr;
    std::string keyword;
    if (TCatalogWindowUI* ui = catalogOpen_ ? TCatalogWindowUI::Of(root_) : nullptr)
        if (TTolvexItemEditor* editor = ui->MainEditor(); editor && editor->Context())
            keyword = editor->GetHelpKeyword(0);
    std::vector<std::string> aliases = GuiControlRules::ContextHelpAliases(
        control ? S(control->objectName()) : std::string(), parent ? S(parent->objectName()) : std::string(),
        control != nullptr, keyword);
    // The item type's topic for any tab of its editor (the keyword's part before its first ".").
    if (const std::size_t dot = keyword.find('.'); dot != std::string::npos && dot > 0)
        aliases.push_back(keyword.substr(0, dot));
    return aliases;
}

void TGUIControl::ShowContextHelp(THelpRequests& help)
{
    // The Help button took the focus: the control meant is the one before it. The main
    // window's own topic comes last, when nothing more special has one.
    std::vector<std::string> aliases = EditorHelpAliases(previousActiveControl_);
    // Appended after every editor alias, so ShowHelpForAliases reaches it only when no earlier
    // alias is used.
    aliases.push_back(S(window_.objectName()));
    help.ShowHelpForAliases(aliases);
}

// ---- the main window's file choosers ------------------------------------------------------------

namespace {

// Clears files first, so a cancelled dialog returns false with an empty list. The mode allows
// either one or several files, all of which must already exist.
bool SelectExistingFiles(QWidget* parent, const char* filter, std::vector<std::string>& files, bool multiple)
{
    files.clear();
    QFileDialog dialog(parent, QString(), QString(), TQtCommonGui::QtFilter(filter));
    dialog.setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (const QString& file : dialog.selectedFiles())
        files.push_back(S(file));
    return true;
}

}  // namespace

// Limits the chooser to kPictureFilesFilter. Returns false on cancel, with files left empty.
bool TGUIControl::SelectPictureFiles(std::vector<std::string>& files, bool multiple)
{
    return SelectExistingFiles(&window_, kPictureFilesFilter, files, multiple);
}

// The same chooser as SelectPictureFiles, with kAllFilesFilter.
bool TGUIControl::SelectFiles(std::vector<std::string>& files, bool multiple)
{
    return SelectExistingFiles(&window_, kAllFilesFilter, files, multiple);
}
