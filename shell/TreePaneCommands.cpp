/*
 * Wires the main window's tree buttons, help buttons and pop-up menus to commands on the open
 * catalog's two trees. Each command builds a fresh TTreeCommands from the catalog's current data,
 * tree managers and editor, runs it, and then lets the tree's buttons follow the selected node
 * again. The TTreeCommands object is built for each use and dropped afterwards, so it never holds
 * on to views or data from a catalog that has since closed. The pop-up menus are built when they
 * are asked for, from the selected node and the rules in GuiControlRules.
 */
#include "shell/TreePaneCommands.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "common/CommonGui.h"
#include "common/Translation.h"
#include "editors/framework/TolvexItemEditor.h"
#include "generation/Templates.h"
#include "gui/HelpRequests.h"
#include "gui/UiText.h"
#include "shell/CatalogWindowUI.h"
#include "shell/GuiControl.h"
#include "shell/GuiControlRules.h"
#include "shell/MainWindow.h"
#include "shell/OpenCatalog.h"
#include "shell/QtCommonGui.h"
#include "shell/ShellDialogs.h"
#include "shell/TreeCommands.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/GlobalDefinition.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <tuple>

using UiText::Tr;

TTreePaneCommands::TTreePaneCommands(TOpenCatalog& open, TCommonGui& gui, TQtCommonGui* qtGui, TfrmMain& window,
                                     TGUIControl& control, THelpRequests& help, TShellDialogs& dialogs)
    : open_(open), gui_(gui), qtGui_(qtGui), window_(window), control_(control), help_(help), dialogs_(dialogs)
{
    // The connections are made once here and use this object as their context, so they end when it
    // is destroyed.
    Connect();
}

void TTreePaneCommands::Connect()
{
    const TMainWindowActions& a = window_.Actions();
    connect(a.WebTreeDelete, &QAction::triggered, this, &TTreePaneCommands::DeletePage);
    connect(a.WebTreeSort, &QAction::triggered, this, &TTreePaneCommands::ToggleSort);
    connect(a.WebTreeMoveUp, &QAction::triggered, this, &TTreePaneCommands::MoveUp);
    connect(a.WebTreeMoveDown, &QAction::triggered, this, &TTreePaneCommands::MoveDown);
    connect(a.WebTreeHelp, &QAction::triggered, this, [this] { help_.ShowHelpForAlias("WebTree"); });
    connect(a.TemplatesDelete, &QAction::triggered, this, &TTreePaneCommands::DeleteTemplate);
    connect(a.TemplatesHelp, &QAction::triggered, this, [this] { help_.ShowHelpForAlias("TemplateTree"); });
    connect(a.TemplatesCopyToNew, &QAction::triggered, this, &TTreePaneCommands::CopyToNewTemplate);
    connect(a.TemplatesExportToStyles, &QAction::triggered, this, &TTreePaneCommands::ExportTemplateToStyles);
    connect(a.TemplatesRestoreFromStyles, &QAction::triggered, this, &TTreePaneCommands::RestoreTemplateFromStyles);
    connect(a.TemplatesCompareWithStyles, &QAction::triggered, this, &TTreePaneCommands::CompareTemplateWithStyles);
    // The request names the tree and a global position; ShowTreeMenu picks the matching menu.
    connect(&control_, &TGUIControl::treeMenuRequested, this, &TTreePaneCommands::ShowTreeMenu);
}

TCatalogTreeView* TTreePaneCommands::WebTreeView() const
{
    // With no window UI (no catalog open) both views are null, and every command becomes a no-op.
    TCatalogWindowUI* ui = open_.WindowUI();
    return ui ? ui->WebTreeView() : nullptr;
}

TCatalogTreeView* TTreePaneCommands::TemplatesTreeView() const
{
    TCatalogWindowUI* ui = open_.WindowUI();
    return ui ? ui->TemplatesTreeView() : nullptr;
}

std::unique_ptr<TTreeCommands> TTreePaneCommands::MakeTreeCommands()
{
    TCatalogData* data = open_.Data();
    TCatalogTreeView* web = WebTreeView();
    TCatalogTreeView* templates = TemplatesTreeView();
    // One tree view is enough; the missing tree's manager stays null in the services, which
    // TTreeCommands accepts.
    if (!data || (!web && !templates))
        return nullptr;
    TTreeCommands::TServices services;
    // The managers belong to the views and are held as raw pointers, which is safe to use only
    // while the commands object lives for a single call.
    services.WebTree = web ? &web->Manager() : nullptr;
    services.TemplatesTree = templates ? &templates->Manager() : nullptr;
    services.Data = data;
    services.Gui = &gui_;
    services.Translation = ::Translation;
    // The lambdas capture this, so the commands object must not outlive this pane object.
    services.CanLeave = [this] { return open_.CanLeave(); };
    services.CancelEditor = [this](bool cancelEditors) {
        // With no main editor open, dropping unsaved work does nothing.
        if (TTolvexItemEditor* editor = open_.MainEditor())
            editor->Cancel(cancelEditors);
    };
    TTolvex* root = &open_.Root();
    services.HomePageId = [root] { return root->GetHomePageId(); };
    services.TemplatesChanged = [data] { data->GetPageGeneration().GetTemplates().ResetTemplateList(); };
    // Without a Qt GUI, ChooseItemType stays empty.
    if (qtGui_)
        services.ChooseItemType = [this, root](int& itemType, int& first, int& last) {
            // The item types are offered in alphabetical order.
            std::vector<std::string> types = root->GlobalDefinition().GetItemTypes();
            std::sort(types.begin(), types.end());
            std::string chosen;
            if (!qtGui_->SelectItemType(types, chosen, first, last, true, true))
                return false;
            try {
                // A chosen type that does not start with a number gives type 0 but still counts as
                // chosen: "12x" gives 12, "x" gives 0, and an out-of-range number is caught the
                // same way.
                itemType = std::stoi(chosen);
            } catch (const std::exception&) {
                itemType = 0;
            }
            return true;
        };
    return std::make_unique<TTreeCommands>(std::move(services));
}

void TTreePaneCommands::UpdateTemplateTreeButtons()
{
    if (TCatalogTreeView* templates = TemplatesTreeView())
        control_.UpdateTemplateTreeButtons(templates->Manager().GetSelectedNode());
}

void TTreePaneCommands::OnWebTree(const std::function<void(TTreeCommands&)>& command)
{
    // When there is no catalog or tree, the command is skipped and the buttons are left untouched.
    const std::unique_ptr<TTreeCommands> trees = MakeTreeCommands();
    if (!trees)
        return;
    command(*trees);
    // The buttons are updated after the command because it may have removed or moved the selected
    // node; the view is looked up again.
    if (TCatalogTreeView* web = WebTreeView())
        control_.UpdateWebTreeButtons(web->Manager().GetSelectedNode());
}

void TTreePaneCommands::OnTemplates(const std::function<void(TTreeCommands&)>& command)
{
    const std::unique_ptr<TTreeCommands> trees = MakeTreeCommands();
    if (!trees)
        return;
    command(*trees);
    UpdateTemplateTreeButtons();
}

// ---- the web tree ------------------------------------------------------------------------------------

void TTreePaneCommands::DeletePage()
{
    // The command's result is discarded, since OnWebTree updates the buttons either way.
    OnWebTree([](TTreeCommands& trees) { trees.DeletePage(); });
}

void TTreePaneCommands::ToggleSort()
{
    OnWebTree([](TTreeCommands& trees) { trees.ToggleSort(); });
}

void TTreePaneCommands::MoveUp()
{
    OnWebTree([](TTreeCommands& trees) { trees.MoveUp(); });
}

void TTreePaneCommands::MoveDown()
{
    OnWebTree([](TTreeCommands& trees) { trees.MoveDown(); });
}

void TTreePaneCommands::ForceRepublish()
{
    OnWebTree([](TTreeCommands& trees) { trees.ForceRepublish(); });
}

// ---- the templates tree ----------------------------------------------------------------------------

void TTreePaneCommands::DeleteTemplate()
{
    OnTemplates([](TTreeCommands& trees) { trees.DeleteTemplate(); });
}

void TTreePaneCommands::CopyToNewTemplate()
{
    OnTemplates([](TTreeCommands& trees) { trees.CopyToNewTemplate(); });
}

void TTreePaneCommands::ExchangeWithStyles(const char* question, bool import)
{
    // The lambda does not use the commands object, but running it through OnTemplates skips it
    // when there are no trees and updates the buttons afterwards.
    OnTemplates([this, question, import](TTreeCommands&) {
        TCatalogTreeView* templates = TemplatesTreeView();
        TTreeNode* node = templates ? templates->Manager().GetSelectedNode() : nullptr;
        // The checks short-circuit in order: the user is asked to save only for an item node, and
        // asked the question only after agreeing to leave.
        if (!node || !node->IsItem() || !open_.CanLeave() || gui_.AskQuestion(question) != mrYes)
            return;
        // With no exchange set, a "yes" answer does nothing.
        if (styleExchange_)
            styleExchange_(node->ItemId(), import);
    });
}

void TTreePaneCommands::ExportTemplateToStyles()
{
    ExchangeWithStyles("Overwrite the template in styles database with your local copy?", false);
}

void TTreePaneCommands::RestoreTemplateFromStyles()
{
    ExchangeWithStyles("Overwrite your local copy of template with the one from styles database?", true);
}

void TTreePaneCommands::CompareTemplateWithStyles()
{
    OnTemplates([this](TTreeCommands&) {
        TCatalogTreeView* templates = TemplatesTreeView();
        TTreeNode* node = templates ? templates->Manager().GetSelectedNode() : nullptr;
        // The data comes from the root; with none, nothing is compared.
        TCatalogData* data = open_.Root().GetCatalogData();
        if (!node || !node->IsItem() || !data)
            return;
        std::string message;
        // The comparison fills the message, and the message is shown as information whatever it
        // says.
        data->GetPageGeneration().GetTemplates().CompareWithStyles(node->ItemId(), data->GetCatalogCode(), message,
                                                                   data->GetConnectionFactory().GetConnection());
        gui_.ShowInformation(message, false, "");
    });
}

// ---- the pop-up menus ---------------------------------------------------------------------------------

void TTreePaneCommands::ShowTreeMenu(TMainTree tree, const QPoint& at)
{
    // Any tree other than the web tree gets the templates menu.
    if (tree == TMainTree::Web)
        ShowWebTreeMenu(at);
    else
        ShowTemplatesMenu(at);
}

void TTreePaneCommands::ShowWebTreeMenu(const QPoint& at)
{
    TCatalogTreeView* web = WebTreeView();
    TTreeNode* node = web ? web->Manager().GetSelectedNode() : nullptr;
    // The web tree's menu opens only for an item node.
    if (!node || !node->IsItem())
        return;
    // The entries have rules of their own: an entry may be enabled while its button is not.
    const GuiControlRules::TWebTreePopup popup = GuiControlRules::WebTreePopup(TGUIControl::NodeFacts(node));
    QMenu menu(&window_);
    menu.setObjectName("pmMainTree");
    // "Force Republish" and its separator stay hidden: a tool entry, not offered to users.
    QAction* republish = menu.addAction(Tr("Force Republish"), this, &TTreePaneCommands::ForceRepublish);
    republish->setObjectName("miMainTreeForceRepublish");
    republish->setVisible(false);
    menu.addSeparator()->setVisible(false);
    // The catalog definition's entries for the node's type come next.
    const int fixedEntries = static_cast<int>(menu.actions().size());
    control_.AddTreePopupItems(menu, node->Data->ItemType, nullptr);
    if (menu.actions().size() > fixedEntries)
        menu.addSeparator();
    // Each tuple holds the caption, whether it is shown, whether it is enabled, the hint, and the
    // slot; the hints refer to popup, which lives until the menu closes.
    const std::tuple<const char*, bool, bool, const std::string&, void (TTreePaneCommands::*)()> entries[] = {
        {"Delete Page", true, popup.DeletePage, popup.DeleteHint, &TTreePaneCommands::DeletePage},
        {"Move Page Up", true, popup.MovePageUp, popup.MoveHint, &TTreePaneCommands::MoveUp},
        {"Move Page Down", true, popup.MovePageDown, popup.MoveHint, &TTreePaneCommands::MoveDown},
        {"Sort", true, popup.Sort, popup.SortHint, &TTreePaneCommands::ToggleSort}};
    for (const auto& [caption, shown, enabled, hint, command] : entries) {
        if (!shown)
            continue;
        // The member pointer is bound to this, so choosing the entry runs the same slot as the
        // button.
        QAction* entry = menu.addAction(Tr(caption), this, command);
        entry->setEnabled(enabled);
        // An entry that is off says why where the user looks: beside the entry.
        if (!enabled && !hint.empty()) {
            // For example, "Delete Page" with a hint becomes "Delete Page (hint)"; the caption and
            // the hint are translated separately.
            entry->setText(QStringLiteral("%1 (%2)").arg(Tr(caption), Tr(hint)));
            entry->setToolTip(Tr(hint));
        }
    }
    // exec blocks until the menu closes; the stack menu and its actions are then destroyed.
    menu.exec(at);
}

void TTreePaneCommands::ShowTemplatesMenu(const QPoint& at)
{
    TCatalogTreeView* templates = TemplatesTreeView();
    TTreeNode* node = templates ? templates->Manager().GetSelectedNode() : nullptr;
    // The templates menu opens even without an item node, with its item entries disabled.
    const bool item = node && node->IsItem();
    const TMainWindowActions& a = window_.Actions();
    QMenu menu(&window_);
    menu.setObjectName("pmMainTemplateTree");
    // The catalog definition's entries for the node's type come first.
    if (item) {
        // The definition's entries are added only for an item node; the separator is added only if
        // something came before it.
        control_.AddTreePopupItems(menu, node->Data->ItemType, nullptr);
        if (!menu.isEmpty())
            menu.addSeparator();
    }
    // Each entry runs its command; "Delete Template" is the Delete button.
    const auto add = [&menu](QAction* command, const char* caption, bool enabled) {
        // Each entry triggers the window's action, so it runs the same connected slot as that
        // action's button.
        menu.addAction(Tr(caption), command, &QAction::trigger)->setEnabled(enabled);
    };
    add(a.TemplatesCopyToNew, "Copy to New Template", item);
    add(a.TemplatesExportToStyles, "Export Template To Styles Database", item);
    add(a.TemplatesRestoreFromStyles, "Restore Template From Styles Database", item);
    add(a.TemplatesCompareWithStyles, "Compare with Template From Styles Database", item);
    menu.addSeparator();
    // Unlike the other entries, Delete follows the Delete action's enabled state, which
    // UpdateTemplateTreeButtons keeps in step with the selection.
    add(a.TemplatesDelete, "Delete Template", a.TemplatesDelete->isEnabled());
    menu.exec(at);
}
