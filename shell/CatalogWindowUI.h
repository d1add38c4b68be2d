#pragma once
// The open catalog in the main window: the web tree (items from the root,
// item 1) and the templates tree (item 5), each a tree manager over the
// catalog's main connection with a view in its pane of the main window.
// Selecting a node opens the item in the main item editor of the editor
// pane (after asking whether the item being edited may be left). It is also
// what the editors reach of the program (TEditorShell): actions, the main
// window's messages, help, the language combo and editor windows, and it
// tells the preview which item is edited and through which connection.
// Views are destroyed before their managers, and the panes get their
// placeholder trees back.
#include "catalog/CatalogDataUI.h"
#include "editors/framework/EditingServices.h"
#include "editors/framework/EditorShell.h"
#include "shell/EditorOpening.h"
#include "shell/TreeChangeGuard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class TCatalogData;
class TCatalogDefinition;
class TCatalogTreeHost;
class TCatalogTreeView;
class TCommonGui;
class TGUIControl;
class TTolvex;
class TTreeManager;
class TTreeNode;
class TfrmMain;
class TCatalogPreviewSource;
class TEditorPaneHost;
class TTolvexItemEditor;
class TTolvexShell;
enum class TMainTree;

class TCatalogWindowUI : public TCatalogDataUI, public TEditorShell {
public:
    // All must outlive the object. GuiControl may be null (no cached icons);
    // Shell (the action processor's way in) and Preview may be null.
    TCatalogWindowUI(TTolvex& root, TCatalogData& data, TCommonGui& gui, TfrmMain& window,
                     TGUIControl* guiControl, TTolvexShell* shell = nullptr,
                     TCatalogPreviewSource* preview = nullptr);
    ~TCatalogWindowUI() override;

    void Build() override;
    void SelectWebTreeItem(int itemId) override;
    bool CanLeave(bool navigating) override;
    bool CanClose() override;
    void Clear() override;
    void Destroying() override;
    bool RunEditorDialog(int itemType, std::vector<std::string>& params, TAbstractDBConnection& connection) override;

    // ---- TEditorShell -------------------------------------------------------------------
    void ExecuteAction(const std::string& action, bool check) override;
    void QueueAction(const std::string& action, bool check) override;
    void PostMessage(int message, std::int64_t wParam, std::int64_t lParam) override;
    void ShowHelpForAlias(const std::string& alias) override;
    void ShowHelpForAliases(const std::vector<std::string>& aliases) override;
    void LanguagesReloaded() override;
    std::unique_ptr<TEditorWindow> CreateEditorWindow() override;
    bool EditValueInAllLanguages(TItemEditingContext& context, int itemId, const std::string& classXmlTag,
                                 const std::string& memberXmlTag, std::string& value) override;
    TFetchEnd FetchFromHost(const std::string& catalogCode, int itemId, int classId,
                            const std::vector<std::string>& extraLines) override;
    // Who runs FetchFromHost (the publishing commands); without one it answers NotStored.
    using THostFetch = std::function<TFetchEnd(const std::string& catalogCode, int itemId, int classId,
                                               const std::vector<std::string>& extraLines)>;
    void SetHostFetch(THostFetch fetch) { hostFetch_ = std::move(fetch); }
    std::optional<bool> RunHtmlPageImport(std::vector<std::string>& params, TAbstractDBConnection& connection) override;
    // Who runs RunHtmlPageImport (the publishing commands); without one it answers nothing.
    using THtmlPageImport = std::function<bool(std::vector<std::string>& params, TAbstractDBConnection& connection)>;
    void SetHtmlPageImport(THtmlPageImport import) { htmlPageImport_ = std::move(import); }

    // The open catalog's window side; null while no catalog is open (or it has no window).
    static TCatalogWindowUI* Of(TTolvex& root);

    // The item editor of the editor pane; null before Build.
    TTolvexItemEditor* MainEditor() { return mainEditor_.get(); }
    // Opens what the opening asks for in the editor pane, on its tab; an
    // item at its tree placement, under its parent. False when the item
    // being edited may not be left or the opening failed.
    bool OpenInMainEditor(const TEditorOpening& opening);
    // The same with the placement, the parent and the tab read from the
    // action string ("TreeItemId", "ParentItemId", "TabName").
    bool OpenInMainEditor(int itemId, int itemType, const std::string& editorName, const std::string& action);
    // Leaves the item being edited (the user may be asked to save) and
    // empties the editor pane; false when it may not be left.
    bool EmptyMainEditor();
    // Opens an item or an item type in an editor window of its own (modal,
    // a wizard when asked); true when it closed with Ok.
    bool OpenInEditorWindow(const TEditorOpening& opening);
    bool OpenInEditorWindow(int itemId, int itemType, const std::string& action, bool wizard);
    TEditingServices Services();

    TTreeManager* WebTree() { return webTree_.get(); }
    TTreeManager* TemplatesTree() { return templatesTree_.get(); }
    TCatalogTreeView* WebTreeView() { return webView_; }
    TCatalogTreeView* TemplatesTreeView() { return templatesView_; }

    // The item types the web tree leaves out: those whose flag word has kHiddenInWebTreeFlag.
    static constexpr int kHiddenInWebTreeFlag = 0x20;
    static std::vector<int> HiddenItemTypes(const TCatalogDefinition& definition);
    // The options of the web tree and the template tree.
    static std::uint16_t WebTreeOptions(int catalogType);
    static constexpr std::uint16_t kTemplatesTreeOptions = 0x1962;

private:
    TCatalogTreeView* MakeView(TTreeManager& manager, TMainTree tree);
    void ShowSelected(TTreeManager& manager);
    // The selection goes back to the edited item's node (none when the tree does not show it).
    void SelectEditedNode(TTreeManager& manager);
    // A folder of the templates tree is not opened: it expands, and its first child is selected.
    void SelectFirstChild(TTreeManager& manager, TTreeNode* folder);
    // A caption typed into a tree names the item: the item editor takes the name.
    void CaptionEdited(TTreeManager& manager, int itemId, const std::string& caption);
    void OpenNode(TTreeManager& manager);
    // Hands a caption edited before its node opened to the editor, now that it has.
    void TakePendingRename();

    TTolvex& root_;
    TCatalogData& data_;
    TCommonGui& gui_;
    TfrmMain& window_;
    TGUIControl* guiControl_;
    std::unique_ptr<TCatalogTreeHost> host_;
    std::unique_ptr<TTreeManager> webTree_;
    std::unique_ptr<TTreeManager> templatesTree_;
    TCatalogTreeView* webView_ = nullptr;
    TCatalogTreeView* templatesView_ = nullptr;
    TTolvexShell* shell_;
    TCatalogPreviewSource* preview_;
    std::unique_ptr<TEditorPaneHost> paneHost_;
    std::unique_ptr<TTolvexItemEditor> mainEditor_;
    // While set, a change of the trees' selection opens nothing and a
    // caption edit renames nothing: the editor's node is being selected
    // again, or the editor is being left.
    bool selectionOpensNothing_ = false;
    // A caption edited on a node whose opening in the editor has not come
    // yet (it waits until the editor's own wait is over): the editor takes
    // the name once it opens that node; another node opened first puts the
    // stored name back on the node.
    struct TPendingRename {
        TTreeManager* Tree = nullptr;
        int ItemId = 0;      // the node's item
        int DataItemId = 0;  // the item that holds its name
        std::string Caption;
    };
    std::optional<TPendingRename> pendingRename_;
    // Whether a tree's selection may move: one question per user action.
    TTreeChangeGuard changeGuard_;
    THostFetch hostFetch_;
    THtmlPageImport htmlPageImport_;
};
