#include "shell/CatalogWindowUI.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/TolvexItemTypeDetail.h"
#include "catalog/CatalogTreeHost.h"
#include "catalog/TreeManager.h"
#include "catalog/TreeNode.h"
#include "catalog/Catalog.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "common/CommonGui.h"
#include "common/Translation.h"
#include "shell/GuiControl.h"
#include "shell/MainTreeView.h"
#include "shell/MainWindow.h"
#include "shell/TreeCommands.h"
#include "gui/UiText.h"
#include "catalog/TolvexHelpSystem.h"
#include "catalog/TolvexShell.h"
#include "catalog/UIManager.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/EditorPaneHost.h"
#include "editors/framework/ItemEditorContainer.h"
#include "gui/WindowWait.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/ui/frmEditValueAllLanguages.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "generation/CatalogPreviewSource.h"
#include "publishing/ui/frmDetailProcess.h"
#include "common/ParamList.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/NameValueLines.h"

#include "common/WellKnownIds.h"
#include "gui/MainWindowMessages.h"

#include <QAbstractItemDelegate>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

TCatalogWindowUI::TCatalogWindowUI(TTolvex& root, TCatalogData& data, TCommonGui& gui, TfrmMain& window,
                                   TGUIControl* guiControl, TTolvexShell* shell, TCatalogPreviewSource* preview)
    : root_(root),
      data_(data),
      gui_(gui),
      window_(window),
      guiControl_(guiControl),
      shell_(shell),
      preview_(preview),
      changeGuard_({[] {
                        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                              std::chrono::steady_clock::now().time_since_epoch())
                                                              .count());
                    },
                    [this] { return root_.Catalog().IsOpen(); }, [this] { return CanLeave(true); },
                    [this] { PostMessage(WM_FOCUS_EDITOR, 0, 0); }})
{
}

TCatalogWindowUI* TCatalogWindowUI::Of(TTolvex& root)
{
    TCatalogData* data = root.GetCatalogData();
    return data ? dynamic_cast<TCatalogWindowUI*>(data->GetUI()) : nullptr;
}

TEditingServices TCatalogWindowUI::Services()
{
    return {root_, gui_, *::UIManager, this, paneHost_.get()};
}

TCatalogWindowUI::~TCatalogWindowUI()
{
    Clear();
}

std::vector<int> TCatalogWindowUI::HiddenItemTypes(const TCatalogDefinition& definition)
{
    std::vector<int> hidden;
    for (int i = 0; i < definition.GetItemTypeCount(); ++i) {
        const TTolvexItemTypeDetail* detail = definition.GetItemTypeDetail(i);
        if (detail && (detail->Flags & kHiddenInWebTreeFlag) &&
            std::find(hidden.begin(), hidden.end(), detail->ItemType) == hidden.end())
            hidden.push_back(detail->ItemType);
    }
    return hidden;
}

std::uint16_t TCatalogWindowUI::WebTreeOptions(int catalogType)
{
    // Catalogs of type 4 show the tag name of an unnamed item's global id.
    return catalogType == 4 ? 0x4128 : 0x0128;
}

void TCatalogWindowUI::Build()
{
    if (webTree_)
        return;
    TGUIControl* control = guiControl_;
    TCatalogTreeHost::TServices services{data_,
                                         root_.Catalog(),
                                         data_.GetQueries(),
                                         data_.GetCopier(),
                                         data_.GetBookkeeping(),
                                         gui_,
                                         ::Translation,
                                         &root_.GlobalDefinition(),
                                         [control](const std::string& name) {
                                             return control && control->FindCachedImage(name) >= 0;
                                         }};
    host_ = std::make_unique<TCatalogTreeHost>(services);
    TAbstractDBConnection& connection = data_.GetConnectionFactory().GetConnection();
    const std::string code = data_.GetCatalogCode();

    webTree_ = std::make_unique<TTreeManager>(*host_);
    const std::vector<int> hidden = HiddenItemTypes(root_.Catalog().GetDefinition());
    if (!hidden.empty())
        webTree_->SetHiddenItemTypes(hidden);
    webTree_->Attach(connection, "", code);
    webTree_->Setup(kWebTreeRootId, WebTreeOptions(data_.GetCatalogType()), 0, nullptr);
    // The templates tree shows the names stored for all languages, whatever the editing language.
    templatesTree_ = std::make_unique<TTreeManager>(*host_);
    templatesTree_->Attach(connection, kNoLanguageCode, code);
    templatesTree_->Setup(kTemplatesRootId, kTemplatesTreeOptions, 0, nullptr);
    // On its own root again: the caption a tree chosen under "Select Tree" gave it goes.
    window_.SetTemplatesCaption(UiText::Tr("Templates"));

    webView_ = MakeView(*webTree_, TMainTree::Web);
    webView_->setObjectName("tvMainWebTreeView");
    templatesView_ = MakeView(*templatesTree_, TMainTree::Templates);
    templatesView_->setObjectName("tvMainTemplatesView");
    templatesView_->Model().SetRootsKeepCaptions(true);

    paneHost_ = std::make_unique<TEditorPaneHost>(window_.EditorPaneWidgets(), guiControl_);
    mainEditor_ = std::make_unique<TTolvexItemEditor>(Services(), &paneHost_->Panel());
    mainEditor_->SetMainEditor(true);
    mainEditor_->AddTreeManager(webTree_.get());
    mainEditor_->AddTreeManager(templatesTree_.get());
    if (preview_) {
        TTolvexItemEditor* editor = mainEditor_.get();
        preview_->SetEditorState({[editor]() -> TAbstractDBConnection* { return editor->GetConnection(); },
                                  [editor]() -> std::optional<TPreviewSource::TEditedItem> {
                                      if (!editor->Context())
                                          return std::nullopt;
                                      return TPreviewSource::TEditedItem{editor->GetLinkedItemId(),
                                                                         editor->GetTreeItemId()};
                                  }});
    }
}

TCatalogTreeView* TCatalogWindowUI::MakeView(TTreeManager& manager, TMainTree tree)
{
    TGUIControl* control = guiControl_;
    auto images = [control](const QString& name) { return control ? control->TreeImage(UiText::S(name)) : QIcon(); };
    auto* view = new TMainTreeView(manager, images, gui_, &window_);
    view->setHeaderHidden(true);
    view->setFrameShape(QFrame::NoFrame);
    // A page dragged onto another page of the web tree moves there.
    if (tree == TMainTree::Web)
        view->AllowMovingByDrag();
    window_.PlaceTreeView(tree, view);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [this, &manager] { ShowSelected(manager); });
    // A click on the node selected already opens it when the pane shows
    // something else (search results, an emptied pane, another item).
    QObject::connect(view, &QAbstractItemView::clicked, view, [this, &manager](const QModelIndex& index) {
        if (TTreeModel::NodeOf(index) == manager.GetSelectedNode())
            ShowSelected(manager);
    });
    // A product's node shows its code after its name; the in-place edit edits the name alone.
    view->Model().SetCaptionSuffix([this, &manager](const TTreeNode& node) {
        return TTreeCommands::CaptionSuffix(node, data_, manager.GetConnection());
    });
    // Enter ends a caption edit: the keyboard goes on to the editor pane.
    QObject::connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, view,
                     [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                         if (hint == QAbstractItemDelegate::SubmitModelCache && window_.EditorPane() &&
                             window_.EditorPane()->isVisible())
                             PostMessage(WM_FOCUS_EDITOR, 0, 0);
                     });
    QObject::connect(&view->Model(), &TTreeModel::captionEdited, view,
                     [this, &manager](int itemId, const QString& caption) {
                         CaptionEdited(manager, itemId, UiText::S(caption));
                     });
    return view;
}

void TCatalogWindowUI::CaptionEdited(TTreeManager& manager, int itemId, const std::string& caption)
{
    // A caption being typed into the node of a new item the user has just
    // dropped is handed over as its node leaves the tree: it names nothing.
    if (!mainEditor_ || selectionOpensNothing_)
        return;
    for (const TTreeNode* node : manager.AllNodes()) {
        if (!node->IsItem() || node->ItemId() != itemId)
            continue;
        const int dataItemId = node->Data->GetDataItemId();
        // A caption left as the tree shows the item (its name, or the mark of
        // an item without one) tells the editor nothing.
        const std::string name = data_.GetItemName(dataItemId, manager.GetConnection(), data_.GetCurrentLangCode());
        const std::string shown = caption + TTreeCommands::CaptionSuffix(*node, data_, manager.GetConnection());
        if (shown == name || (name.empty() && caption == host_->Translate("(No name for the language)")))
            return;
        // The editor does not show the node's item yet (the node's opening
        // waits for the editor's wait to end): told now, the editor of the
        // item before would drop the name; it is told once the node opens.
        if (!mainEditor_->Context() || mainEditor_->GetTreeItemId() != itemId) {
            pendingRename_ = TPendingRename{&manager, itemId, dataItemId, caption};
            return;
        }
        mainEditor_->NameChanged(dataItemId, caption);
        return;
    }
}

void TCatalogWindowUI::ShowSelected(TTreeManager& manager)
{
    // The selected node is opened, as OpenNode does; the node of a new item
    // (id -2, added from the Catalog menu or the tree buttons) included.
    const TTreeNode* selected = manager.GetSelectedNode();
    if (!selected || !selected->IsItem() || selectionOpensNothing_ || !mainEditor_)
        return;
    TCatalogTreeView* view = &manager == webTree_.get() ? webView_ : templatesView_;
    // The editor waits for one of its views: the node opens once it is done.
    if (TWindowWait::Active()) {
        TWindowWait::WhenOver(view, [this, &manager] { ShowSelected(manager); });
        return;
    }
    // The selection moved because rows are coming or going: what leaving the
    // editor may do to the tree (drop a new item's node) must wait until the
    // rows are settled, so the node opens just after.
    if (view && view->Model().IsChangingRows()) {
        QTimer::singleShot(0, view, [this, &manager] { ShowSelected(manager); });
        return;
    }
    const int itemId = selected->ItemId();
    if (itemId == mainEditor_->GetTreeItemId() && mainEditor_->Context())
        return;
    const bool templates = &manager == templatesTree_.get();
    const TTreeChangeGuard::TTarget target{true, true};
    if (!(templates ? changeGuard_.AllowTemplatesChange(target) : changeGuard_.AllowWebTreeChange(target))) {
        // The edited item stays: its node is selected again.
        SelectEditedNode(manager);
        return;
    }
    // Leaving the editor may have changed the tree: the selection is read again.
    if (TTreeNode* folder = manager.GetSelectedNode();
        templates && folder && folder->IsItem() && folder->Data->ItemType == kFolderItemType) {
        SelectFirstChild(manager, folder);
        return;
    }
    OpenNode(manager);
}

void TCatalogWindowUI::SelectEditedNode(TTreeManager& manager)
{
    const QScopedValueRollback quiet(selectionOpensNothing_, true);
    const int edited = mainEditor_ ? mainEditor_->GetTreeItemId() : 0;
    // A tree keeps nothing selected while an item it does not show is edited
    // (a template, or what a menu opened, such as the catalog options): no
    // node may look open that is not.
    TTreeNode* node = nullptr;
    for (TTreeNode* candidate : manager.AllNodes())
        if (candidate->IsItem() && candidate->ItemId() == edited) {
            node = candidate;
            break;
        }
    if (node && &manager == webTree_.get()) {
        manager.SelectItem(edited);  // shown, its ancestors expanded
        return;
    }
    manager.SetSelected(node);
}

void TCatalogWindowUI::SelectFirstChild(TTreeManager& manager, TTreeNode* folder)
{
    manager.Expand(folder);
    TTreeNode* first = folder->FirstChild();
    if (!first || !first->IsItem()) {
        // A folder without children cannot be selected.
        SelectEditedNode(manager);
        return;
    }
    // Selecting the child opens it (through this same path: a folder in a folder expands too).
    manager.SetSelected(first);
}

void TCatalogWindowUI::OpenNode(TTreeManager& manager)
{
    TTreeNode* node = manager.GetSelectedNode();
    if (!node || !node->IsItem())
        return;
    const TItemDescription item = *node->Data;
    // The pane's label names the item while its editors are built (and
    // again when they cannot be).
    const std::string name = data_.GetItemName(item.ItemId, manager.GetConnection(), data_.GetCurrentLangCode());
    window_.SetEditorPlaceholderText(UiText::Q(name + " (" + std::to_string(item.ItemId) + ")"));
    mainEditor_->PrepareOpen(item.ParentItemId, item.LinkedItemId, "", "");
    // The pane shows the node's item now, which no catalog-action button opened.
    if (mainEditor_->OpenItem(item.ItemId, item.ItemId, item.ItemType, nullptr, 0) && guiControl_)
        guiControl_->ResetActionButtons();
    TakePendingRename();
}

void TCatalogWindowUI::TakePendingRename()
{
    if (!pendingRename_)
        return;
    const TPendingRename rename = *pendingRename_;
    pendingRename_.reset();
    if (mainEditor_ && mainEditor_->Context() && mainEditor_->GetTreeItemId() == rename.ItemId) {
        mainEditor_->NameChanged(rename.DataItemId, rename.Caption);
        return;
    }
    // Another item opened: the node shows the name stored, not one nothing will save.
    rename.Tree->RefreshItemNodes(rename.ItemId, rename.Tree->GetConnection());
}

// The item id of an action that adds a new item in the main editor.
constexpr int kNewItemInMainEditor = -2;

bool TCatalogWindowUI::OpenInMainEditor(int itemId, int itemType, const std::string& editorName,
                                        const std::string& action)
{
    // The keys as they stand: the action's other values are the editors' to read (and to report).
    const std::vector<std::string> keys = editor_params::Split(action);
    TEditorOpening opening;
    opening.ItemId = itemId;
    opening.TreeItemId = std::atoi(ValueOfName(keys, "TreeItemId").c_str());
    opening.ItemType = itemType;
    opening.ParentItemId = std::atoi(ValueOfName(keys, "ParentItemId").c_str());
    opening.TabName = ValueOfName(keys, "TabName");
    opening.EditorName = editorName;
    opening.Action = action;
    return OpenInMainEditor(opening);
}

bool TCatalogWindowUI::OpenInMainEditor(const TEditorOpening& opening)
{
    if (!mainEditor_ || !CanLeave(true))
        return false;
    const std::string& tab = opening.TabName;
    const auto open = [&] {
        if (!opening.EditorName.empty()) {
            mainEditor_->PrepareOpen(0, 0, opening.Action, tab);
            return mainEditor_->OpenItemWithEditor(-1, -1, -1, opening.EditorName, "", nullptr);
        }
        if (opening.ItemId == kNewItemInMainEditor) {
            // A new item of the type under the parent asked for: lists that add in the main editor.
            mainEditor_->PrepareOpen(opening.ParentItemId, 0, opening.Action, tab);
            return mainEditor_->OpenItem(kNewItemInMainEditor, kNewItemInMainEditor, opening.ItemType, nullptr, 0);
        }
        if (opening.ItemId > 0) {
            // The item at the placement asked for (its own row when none is), under that placement's parent.
            TAbstractDBConnection& main = data_.GetConnectionFactory().GetConnection();
            const int treeItemId = opening.TreeItemId > 0 ? opening.TreeItemId : opening.ItemId;
            const TItemDescription place = data_.GetItemDescription(treeItemId, data_.GetCatalogCode(), main);
            int itemType = opening.ItemType;
            if (itemType == 0)
                itemType = place.ItemType != 0 ? place.ItemType
                                               : data_.GetQueries().GetItemType(opening.ItemId, data_.GetCatalogCode(), main);
            // An item that is gone (a new item dropped since the request was
            // posted) opens no editor: one would take typing and a Save for
            // an item that no tree shows.
            if (itemType == 0 && !root_.Catalog().ItemExists(opening.ItemId, data_.GetCatalogCode(), main))
                return false;
            const int linked = treeItemId != opening.ItemId ? opening.ItemId : place.LinkedItemId;
            mainEditor_->PrepareOpen(opening.ParentItemId != 0 ? opening.ParentItemId : place.ParentItemId, linked,
                                     opening.Action, tab);
            return mainEditor_->OpenItem(opening.ItemId, treeItemId, itemType, nullptr, 0);
        }
        mainEditor_->PrepareOpen(opening.ParentItemId, 0, opening.Action, tab);
        return mainEditor_->OpenItem(-1, -1, opening.ItemType, nullptr, 0);
    };
    const bool opened = open();
    // The tab asked for shows also when the item was open already.
    if (opened && !tab.empty() && mainEditor_->Container())
        mainEditor_->Container()->ActivateTabByName(tab);
    return opened;
}

bool TCatalogWindowUI::EmptyMainEditor()
{
    if (!mainEditor_ || !CanLeave(true))
        return false;
    mainEditor_->Close();
    // Nothing is selected while nothing is edited.
    for (TTreeManager* tree : {webTree_.get(), templatesTree_.get()})
        if (tree)
            tree->SetSelected(nullptr);
    window_.SetEditorCaption(QString());
    window_.ShowSaveBar(false);
    window_.SetEditorPlaceholderText(UiText::Tr("Select a page in the web tree to edit it."));
    return true;
}

bool TCatalogWindowUI::OpenInEditorWindow(int itemId, int itemType, const std::string& action, bool wizard)
{
    TEditorOpening opening;
    opening.ItemId = itemId;
    opening.ItemType = itemType;
    opening.Action = action;
    opening.Wizard = wizard;
    return OpenInEditorWindow(opening);
}

bool TCatalogWindowUI::OpenInEditorWindow(const TEditorOpening& opening)
{
    TTolvexItemEditor editor(Services(), nullptr);
    editor.SetWizardMode(opening.Wizard);
    int itemId = -1;
    int treeItemId = -1;
    int type = opening.ItemType;
    if (opening.ItemId > 0) {
        TAbstractDBConnection& main = data_.GetConnectionFactory().GetConnection();
        itemId = opening.ItemId;
        treeItemId = opening.TreeItemId > 0 ? opening.TreeItemId : opening.ItemId;
        const TItemDescription place = data_.GetItemDescription(treeItemId, data_.GetCatalogCode(), main);
        const int linked = treeItemId != itemId ? itemId : place.LinkedItemId;
        editor.PrepareOpen(place.ParentItemId, linked, opening.Action, opening.TabName);
        if (type == 0)
            type = place.ItemType != 0 ? place.ItemType : data_.GetQueries().GetItemType(itemId, data_.GetCatalogCode(), main);
    } else {
        editor.PrepareOpen(0, 0, opening.Action, opening.TabName);
    }
    const bool ok = editor.OpenItem(itemId, treeItemId, type, nullptr, 0);
    if (mainEditor_ && ok)
        mainEditor_->ReloadEditors();
    // The window's editor has no trees of its own: the main window's nodes
    // of the item show what it saved (a template renamed there).
    if (ok && itemId > 0)
        for (TTreeManager* tree : {webTree_.get(), templatesTree_.get()})
            if (tree)
                tree->RefreshItemNodes(itemId, tree->GetConnection());
    return ok;
}

bool TCatalogWindowUI::RunEditorDialog(int itemType, std::vector<std::string>& params,
                                       TAbstractDBConnection& connection)
{
    TTolvexItemEditor editor(Services(), nullptr);
    editor.SetConnection(&connection);
    editor.PrepareOpen(0, 0, "", "");
    return editor.OpenItem(-1, -1, itemType, &params, 0);
}

TEditorShell::TFetchEnd TCatalogWindowUI::FetchFromHost(const std::string& catalogCode, int itemId, int classId,
                                                        const std::vector<std::string>& extraLines)
{
    return hostFetch_ ? hostFetch_(catalogCode, itemId, classId, extraLines) : TFetchEnd::NotStored;
}

std::optional<bool> TCatalogWindowUI::RunHtmlPageImport(std::vector<std::string>& params,
                                                        TAbstractDBConnection& connection)
{
    if (!htmlPageImport_)
        return std::nullopt;
    return htmlPageImport_(params, connection);
}

void TCatalogWindowUI::ExecuteAction(const std::string& action, bool check)
{
    if (shell_)
        shell_->ExecuteAction(action, check);
}

void TCatalogWindowUI::QueueAction(const std::string& action, bool check)
{
    if (shell_)
        shell_->QueueAction(action, check);
}

void TCatalogWindowUI::PostMessage(int message, std::int64_t wParam, std::int64_t lParam)
{
    window_.PostMessage(message, wParam, lParam);
}

void TCatalogWindowUI::ShowHelpForAlias(const std::string& alias)
{
    ShowHelpForAliases({alias});
}

void TCatalogWindowUI::ShowHelpForAliases(const std::vector<std::string>& aliases)
{
    if (TTolvexHelpSystem* help = root_.HelpSystem())
        help->ShowHelpForAliases(aliases);
}

void TCatalogWindowUI::LanguagesReloaded()
{
    if (guiControl_)
        guiControl_->FillLanguageCombo();
    // The web tree names the pages in the default language, which may be
    // another one now (the initial settings replace a one-language
    // catalog's language): each node it holds is read again in place, so
    // that what is open stays open.
    if (!webTree_)
        return;
    std::vector<TTreeNode*> nodes;
    const std::function<void(TTreeNode&)> collect = [&](TTreeNode& parent) {
        for (const auto& child : parent.Children) {
            nodes.push_back(child.get());
            collect(*child);
        }
    };
    collect(webTree_->Root());
    // From the last node to the first: a refresh that removes a node frees
    // only nodes after it, which are done already.
    TAbstractDBConnection& connection = data_.GetConnectionFactory().GetConnection();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        webTree_->RefreshNode(*it, &connection);
}

std::unique_ptr<TEditorWindow> TCatalogWindowUI::CreateEditorWindow()
{
    return std::make_unique<TfrmFrameContainer>(root_, &window_);
}

bool TCatalogWindowUI::EditValueInAllLanguages(TItemEditingContext& context, int itemId,
                                               const std::string& classXmlTag, const std::string& memberXmlTag,
                                               std::string& value)
{
    return TfrmEditValueAllLanguages::Edit(context, &window_, itemId, classXmlTag, memberXmlTag, value);
}

void TCatalogWindowUI::SelectWebTreeItem(int itemId)
{
    if (webTree_)
        webTree_->SelectItem(itemId);
}

bool TCatalogWindowUI::CanClose()
{
    // Closing or replacing the catalog while a runner's operation works on
    // it would leave the operation on a freed catalog.
    if (TfrmDetailProcess::AnyOperationUnfinished()) {
        gui_.ShowError("The catalog cannot be closed while a long operation is running. Wait until it has ended, "
                       "or cancel it, and try again.");
        return false;
    }
    return CanLeave(false);
}

bool TCatalogWindowUI::CanLeave(bool navigating)
{
    if (!mainEditor_)
        return true;
    // Leaving may drop an unsaved new item, whose node then leaves the tree
    // and moves the selection. Opening another node there would free the
    // editor while its own caller (a tab switch, a button) is still running;
    // the editor posts where to go next instead.
    const QScopedValueRollback quiet(selectionOpensNothing_, true);
    return mainEditor_->CloseQuery(navigating) == 1;
}

void TCatalogWindowUI::Destroying()
{
    // The catalog goes with its owner, outside the message loop (the loop's
    // end has already freed the runner windows): their callers reach what is
    // being destroyed and are not told.
    TfrmDetailProcess::DropCallers();
}

void TCatalogWindowUI::Clear()
{
    // A finished runner window left open still holds its operation, its
    // connection and its caller's callbacks: they go while the catalog is there.
    TfrmDetailProcess::CloseFinishedWindows();
    // The editors go before the trees and the connection they read.
    if (preview_)
        preview_->SetEditorState({});
    mainEditor_.reset();
    paneHost_.reset();
    // The header named the item of the catalog that goes: the next catalog starts without it.
    window_.SetEditorCaption(QString());
    window_.ShowSaveBar(false);
    // Views first: they follow their managers until they are gone.
    if (webView_)
        delete window_.TakeTreeView(TMainTree::Web);
    if (templatesView_)
        delete window_.TakeTreeView(TMainTree::Templates);
    webView_ = templatesView_ = nullptr;
    pendingRename_.reset();
    webTree_.reset();
    templatesTree_.reset();
    host_.reset();
    window_.SetEditorPlaceholderText(UiText::Q(::Translation ? ::Translation->Translate(
                                                                   "Select a page in the web tree to edit it.")
                                                             : "Select a page in the web tree to edit it."));
}
