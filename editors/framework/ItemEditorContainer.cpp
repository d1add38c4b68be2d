/*
 * Builds and drives the UI editors of one opened item. Initialize stores the ids, the context and
 * the host panel, and may be called once. Show then reads the editor list (the single editor, or
 * the item type's list), keeps the lines whose condition passes, and creates each editor. It adds
 * a page control when more than one page is needed, sizes the context and picks the opening tab.
 * Later events (tab changes, save, cancel, renames, reloads) are passed on to the editors in list
 * order, with the item manager's hooks around the save. Link data is read from the Items table
 * only when a condition asks for it, and the window caption comes from the item manager, the
 * window name or the only tab.
 */
#include "editors/framework/ItemEditorContainer.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/PlaceholderUIEditor.h"
#include "catalog/Tolvex.h"
#include "catalog/UIManager.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/StallRecorder.h"
#include "editors/framework/EditorPanel.h"
#include "editors/framework/EditorShell.h"
#include "editors/framework/FrameBasedEditor.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/PageItemManager.h"
#include "editors/framework/PlaceholderEditor.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/TolvexItemManager.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/UiText.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <algorithm>

namespace {

// Shown as a warning when Show finds a refused editor, and as an error when Save is refused.
const char* const kNoPermissions = "You have no permissions to save changes";

}  // namespace

TItemEditorContainer::TItemEditorContainer() = default;

TItemEditorContainer::~TItemEditorContainer()
{
    // Clears the host panel too, but only if Show ran and the panel was not left.
    ClearEditors();
}

void TItemEditorContainer::Initialize(int itemId, int treeItemId, const std::string& startTabName,
                                      TTolvexItemEditor* itemEditor, TItemEditingContext& context,
                                      TEditorPanel& hostPanel, int editorKind, int parentItemId, int linkedItemId,
                                      int itemType)
{
    // The context and host panel are kept as pointers, so both must outlive this container.
    if (initialized_)
        throw EDeveloperTolvexException("Already Inited");
    initialized_ = true;
    itemId_ = itemId;
    treeItemId_ = treeItemId;
    startTabName_ = startTabName;
    itemEditor_ = itemEditor;
    context_ = &context;
    hostPanel_ = &hostPanel;
    editorKind_ = editorKind;
    parentItemId_ = parentItemId;
    linkedItemId_ = linkedItemId;
    itemType_ = itemType;
}

void TItemEditorContainer::LoadLinkInfo()
{
    // Runs at most once; later link conditions reuse the ids and hasLinked_ stored here.
    if (linkInfoLoaded_)
        return;
    linkInfoLoaded_ = true;
    TAbstractDBConnection& connection = context_->GetConnection();
    const std::string code = context_->GetCatalogCode();
    TQueryGuard query(connection);
    // If either id was passed as zero, both are taken from the item's row; when no row matches
    // they keep the values passed in.
    if (parentItemId_ == 0 || linkedItemId_ == 0) {
        query->SetSQL("SELECT ParentItemId, LinkedItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId");
        query->SetParam("CatalogCode", code);
        query->SetParam("ItemId", itemId_);
        TAbstractRecordset& rows = query->Open(true);
        if (!rows.Eof()) {
            parentItemId_ = FieldInteger(rows, "ParentItemId");
            linkedItemId_ = FieldInteger(rows, "LinkedItemId");
        }
        query->Close();
    }
    // Counts other items that link to this one; the item itself is excluded. Example: items 5 and
    // 9 both have LinkedItemId 5 and itemId_ is 5, so NumLinked is 1 and hasLinked_ is true.
    query->SetSQL("SELECT COUNT(*) AS NumLinked FROM Items WHERE CatalogCode = :CatalogCode"
                  " AND LinkedItemId = :ItemId AND ItemId <> :ItemId");
    query->SetParam("CatalogCode", code);
    query->SetParam("ItemId", itemId_);
    TAbstractRecordset& rows = query->Open(true);
    hasLinked_ = !rows.Eof() && FieldInteger(rows, "NumLinked") > 0;
    query->Close();
}

bool TItemEditorContainer::CheckEditorCondition(const std::string& condition)
{
    if (condition == "IsLinked") {
        LoadLinkInfo();
        // The opened tree node is a link when its id differs from the item it links to.
        return treeItemId_ != linkedItemId_;
    }
    if (condition == "HasLinked") {
        LoadLinkInfo();
        return hasLinked_;
    }
    if (condition == "Advanced")
        return context_->Services().Root.IsAdvancedMode();
    if (condition == "Simplified")
        return !context_->Services().Root.IsAdvancedMode();
    // The prefix is 12 characters long, so "CatalogCode=ABC" compares "ABC" with the open
    // catalog's code; with no catalog data open the condition passes.
    if (condition.rfind("CatalogCode=", 0) == 0) {
        TCatalogData* data = context_->Data();
        return !data || data->GetCatalogCode() == condition.substr(12);
    }
    // Unknown conditions pass, and so does the empty condition of a line without "=".
    return true;
}

std::vector<std::string> TItemEditorContainer::EditorList() const
{
    // The single editor replaces the definition's list; its "=condition" part is still split off
    // and checked in Show.
    if (!singleEditor_.empty())
        return {singleEditor_};
    const TCatalogDefinition& definition = context_->Services().Root.Catalog().GetDefinition();
    std::vector<std::string> list;
    definition.GetItemTypeEditors(itemType_, list, editorKind_);
    // An item type without editors of its own falls back to the list of item type 0.
    if (list.empty())
        definition.GetItemTypeEditors(0, list, editorKind_);
    return list;
}

std::unique_ptr<TTolvexUIEditor> TItemEditorContainer::CreateEditor(const std::string& name)
{
    std::string params;
    context_->Services().Root.Catalog().GetDefinition().GetItemTypeEditorParams(itemType_, editorKind_, name, params);
    // The single editor's parameters are used only when the definition gives none for this name.
    if (params.empty() && !singleEditor_.empty())
        params = singleEditorParams_;
    std::unique_ptr<TAbstractUIEditor> created = context_->Services().UI.CreateItemEditor(name, params);
    // The pointer is released only after the cast succeeds, so one object has exactly one owner.
    if (auto* editor = dynamic_cast<TTolvexUIEditor*>(created.get())) {
        created.release();
        return std::unique_ptr<TTolvexUIEditor>(editor);
    }
    // A class the program does not have yet: a page that says so.
    if (auto* placeholder = dynamic_cast<TPlaceholderUIEditor*>(created.get())) {
        // A placeholder with a frame class becomes a frame-based editor; otherwise a placeholder
        // page names what it stands for. Any other editor type gets a placeholder page named after
        // the editor.
        if (placeholder->GetFrameClass())
            return std::make_unique<TFrameBasedEditor>(name, params, placeholder->GetFrameClass());
        return std::make_unique<TPlaceholderEditor>(name, params, placeholder->StandsFor());
    }
    return std::make_unique<TPlaceholderEditor>(name, params, name);
}

bool TItemEditorContainer::MaySaveThrough(const TTolvexUIEditor& editor) const
{
    const int role = context_->GetUserRole();
    const std::set<int> roles = editor.GetSaveRoles();
    // The role must lie in 0..7 and appear in the editor's save roles. For example, role 3 with
    // roles {1, 3} may save, while role 8 never may.
    return role >= 0 && role <= 7 && roles.count(role) > 0;
}

bool TItemEditorContainer::Show(bool isNewItem)
{
    if (shown_)
        throw EDeveloperTolvexException("Already Showed");
    shown_ = true;
    if (stall_activity::Active())
        stall_activity::Note("editor", "item type " + std::to_string(itemType_));
    TTolvexItemManager& manager = TTolvexItemManager::ForItemType(context_->Services(), itemType_);
    const std::vector<std::string> list = EditorList();
    // The count includes lines that a condition later skips, so two lines with one skipped still
    // give several pages.
    singlePage_ = list.size() < 2;
    try {
        for (const std::string& line : list) {
            // Each line is "name=condition"; without "=", substr(0, npos) gives the whole line as
            // the name and the condition is empty.
            const std::size_t equals = line.find('=');
            const std::string name = line.substr(0, equals);
            const std::string condition = equals == std::string::npos ? std::string() : line.substr(equals + 1);
            if (!CheckEditorCondition(condition))
                continue;
            std::unique_ptr<TTolvexUIEditor> editor = CreateEditor(name);
            if (singlePage_)
                singlePage_ = editor->IsSingleFrame();
            editors_.push_back(std::move(editor));
        }
    } catch (const ECriticalTolvexException& error) {
        // Editors already created are dropped, so a failed Show leaves no editors behind.
        editors_.clear();
        context_->Services().Gui.ShowError(error.what(), false, "");
        return false;
    }
    // The context is set up before the new page is named and the caption is built, since both read
    // it.
    manager.SetupContext(*context_);
    if (isNewItem)
        NameNewPage(manager);
    UpdateCaption(&manager);
    // An item with id 0 starts with the save panel hidden.
    if (itemId_ == 0)
        context_->ShowSavePanel(false);
    if (!singlePage_) {
        // The page control belongs to the host panel; this container is its listener for
        // PageChanging and PageChanged.
        pages_ = &hostPanel_->CreatePages();
        pages_->SetListener(this);
    }
    for (const auto& editor : editors_) {
        // Each editor gets the context before it reports its size and creates its pages; the
        // context keeps the largest size seen.
        editor->SetContext(*context_, *this);
        int width = 0;
        int height = 0;
        editor->GetPreferredSize(width, height);
        context_->UpdateMaxSize(width, height);
        editor->CreatePages();
    }
    if (!pages_) {
        // Without a page control, the owning item editor takes the first editor's active tab name.
        if (!editors_.empty() && itemEditor_)
            itemEditor_->SetTabName(editors_.front()->GetActiveTabName());
    } else {
        // The tabs are known now (a single-frame tab named the window itself);
        // a frame shown below may still give the window a caption of its own.
        RefreshCaption();
        const TCatalogDefinition& definition = context_->Services().Root.Catalog().GetDefinition();
        if (isNewItem)
            startTabName_ = definition.GetItemTypeFirstTab(itemType_);
        // Tries the start tab, then the type's default tab, then the first page if any exist.
        if (!ActivateTabByName(startTabName_) && !ActivateTabByName(definition.GetItemTypeDefaultTab(itemType_)) &&
            pages_->PageCount() > 0)
            pages_->ActivatePage(0);
    }
    // A role that may not save through one of the editors may still look and
    // type; it is told at once that its changes cannot be saved.
    const bool maySave = std::all_of(editors_.begin(), editors_.end(),
                                     [this](const auto& editor) { return MaySaveThrough(*editor); });
    if (!maySave)
        context_->Services().Gui.ShowWarning(kNoPermissions, true, "");
    return true;
}

void TItemEditorContainer::NameNewPage(TTolvexItemManager& manager)
{
    // The caption and the properties show the name at once, and a page
    // saved as it is keeps the name the tree showed for it.
    TCatalogData* data = context_->Data();
    // Only page managers name a new item, and only while catalog data is open.
    if (!dynamic_cast<TPageItemManager*>(&manager) || !data)
        return;
    TAbstractCObject* names = context_->GetObjectCollection().GetObject(context_->GetItemId(), "CommonNames");
    const std::string lang = data->GetDefaultLangCode();
    // The name is written only when the default language's name is empty, so an existing name is
    // kept.
    if (names && names->GetLangString("ItemName", lang, 0).empty())
        names->SetLangString("ItemName", lang, manager.GetNewItemCaption(*context_), 0);
}

bool TItemEditorContainer::ActivateTabByName(const std::string& names)
{
    // A blank or whitespace-only string selects nothing.
    if (names.find_first_not_of(" \t\r\n") == std::string::npos)
        return false;
    std::size_t start = 0;
    // Names are separated by ";" and tried in order against every editor. With end clamped to
    // size, the last part is still read, and start then passes size to stop the loop. "Main;Props"
    // tries "Main" first, then "Props".
    while (start <= names.size()) {
        const std::size_t end = std::min(names.find(';', start), names.size());
        const std::string part = names.substr(start, end - start);
        for (const auto& editor : editors_)
            if (editor->SelectTab(part))
                return true;
        start = end + 1;
    }
    return false;
}

bool TItemEditorContainer::PageChanging()
{
    // Any editor that refuses to leave its tab blocks the change.
    for (const auto& editor : editors_)
        if (!editor->CanLeaveTab())
            return false;
    return true;
}

void TItemEditorContainer::PageChanged()
{
    // previousPage_ is -1 until two changes have been seen, so GoToPreviousTab does nothing before
    // then.
    previousPage_ = currentPage_;
    currentPage_ = pages_ ? pages_->ActivePage() : -1;
    if (stall_activity::Active())
        stall_activity::Note("tab", "item type " + std::to_string(itemType_) + ", tab " + std::to_string(currentPage_));
    // Every tab change shows the save panel, including for an item whose save panel Show hid.
    context_->ShowSavePanel(true);
    for (const auto& editor : editors_)
        editor->TabActivated();
}

void TItemEditorContainer::RefreshEditors()
{
    for (const auto& editor : editors_)
        editor->LanguageChanged();
    RefreshCaption();
}

bool TItemEditorContainer::Save()
{
    if (stall_activity::Active())
        stall_activity::Note("save", "item type " + std::to_string(itemType_));
    for (const auto& editor : editors_) {
        // Roles are checked for all editors before any of them saves, so a refused role writes
        // nothing.
        if (!MaySaveThrough(*editor)) {
            context_->Services().Gui.ShowError(kNoPermissions, true, "");
            return false;
        }
    }
    TTolvexItemManager& manager = TTolvexItemManager::ForItemType(context_->Services(), itemType_);
    manager.BeforeSave(*context_);
    bool ok = true;
    for (const auto& editor : editors_) {
        // Saving stops at the first failing editor, and the manager's AfterSave runs only when all
        // succeed.
        if (!editor->Save()) {
            ok = false;
            break;
        }
    }
    if (ok) {
        manager.AfterSave(*context_);
        return true;
    }
    if (invalidControl_) {
        // Reveals the first control reported invalid, then resets the slot for the next save.
        hostPanel_->RevealControl(invalidControl_);
        invalidControl_ = nullptr;
    }
    return false;
}

void TItemEditorContainer::Cancel()
{
    if (stall_activity::Active())
        stall_activity::Note("cancel", "item type " + std::to_string(itemType_));
    for (const auto& editor : editors_)
        editor->Cancel();
}

void TItemEditorContainer::GetPreferredSize(int& width, int& height) const
{
    // Gives the widest and tallest values separately: 400x300 and 600x200 give 600x300; with no
    // editors, 0x0.
    width = height = 0;
    for (const auto& editor : editors_) {
        int w = 0;
        int h = 0;
        editor->GetPreferredSize(w, h);
        width = std::max(width, w);
        height = std::max(height, h);
    }
}

void TItemEditorContainer::SetActiveTabName(const std::string& name)
{
    if (itemEditor_)
        itemEditor_->SetTabName(name);
}

std::string TItemEditorContainer::GetActiveTabName()
{
    for (const auto& editor : editors_) {
        // The first non-empty name in editor order wins.
        std::string name = editor->GetActiveTabName();
        if (!name.empty())
            return name;
    }
    return {};
}

void TItemEditorContainer::NameChanged(int itemId, const std::string& newName)
{
    // Renames of other items are ignored.
    if (itemId != context_->GetItemId())
        return;
    for (const auto& editor : editors_)
        if (editor->NameChanged(itemId, newName)) {
            // The frame showed the name; the caption reads it from the objects.
            StoreControls();
            RefreshCaption();
            return;
        }
    // No frame shows the name: the names object takes it and is written
    // with the item's save.
    if (TAbstractCObject* names = context_->GetObjectCollection().GetObject(itemId, "CommonNames"))
        names->SetLangString("ItemName", context_->GetCurrentLangCode(), newName, 0);
    context_->SetModified(true);
    RefreshCaption();
}

void TItemEditorContainer::ClearEditors()
{
    editors_.clear();
    if (hostPanel_ && shown_ && !panelLeft_)
        hostPanel_->Clear();
    // The page control is owned by the panel; only the pointer is dropped.
    pages_ = nullptr;
}

std::unique_ptr<TTolvexUIEditor> TItemEditorContainer::TakeFirstEditor()
{
    if (editors_.empty())
        return nullptr;
    std::unique_ptr<TTolvexUIEditor> first = std::move(editors_.front());
    // Erasing the front shifts the rest, so repeated calls free editors in list order.
    editors_.erase(editors_.begin());
    return first;
}

void TItemEditorContainer::GoToPreviousTab()
{
    if (pages_ && previousPage_ >= 0)
        pages_->ActivatePage(previousPage_);
}

std::string TItemEditorContainer::GetHelpKeyword(int level)
{
    for (const auto& editor : editors_) {
        // Each editor is asked one level deeper than this container.
        std::string keyword = editor->GetHelpKeyword(level + 1);
        if (!keyword.empty())
            return keyword;
    }
    return {};
}

std::vector<std::string> TItemEditorContainer::HelpAliases()
{
    // The keyword ("<item type>.<tab>"), then its tab, then its item type.
    const std::string keyword = itemEditor_ ? itemEditor_->GetHelpKeyword(0) : std::string();
    if (keyword.empty())
        return {};
    std::vector<std::string> aliases{keyword};
    // "Doc.Main" gives "Doc.Main", "Main", "Doc"; a keyword without a dot gives itself alone.
    if (const std::size_t dot = keyword.find('.'); dot != std::string::npos) {
        aliases.push_back(keyword.substr(dot + 1));
        aliases.push_back(keyword.substr(0, dot));
    }
    return aliases;
}

void TItemEditorContainer::ShowHelp()
{
    const std::vector<std::string> aliases = HelpAliases();
    // Help needs both aliases and a shell in the services.
    if (!aliases.empty() && context_->Services().Shell)
        context_->Services().Shell->ShowHelpForAliases(aliases);
}

void TItemEditorContainer::FlushOwnerEditor()
{
    if (itemEditor_)
        itemEditor_->FlushChanges();
}

void TItemEditorContainer::ReloadEditors()
{
    for (const auto& editor : editors_)
        editor->Reload();
    RefreshCaption();
}

void TItemEditorContainer::StoreControls()
{
    for (const auto& editor : editors_)
        editor->StoreControls();
}

void TItemEditorContainer::NotifyDataChanged(int id, int kind)
{
    for (const auto& editor : editors_)
        editor->NotifyDataChanged(id, kind);
}

void TItemEditorContainer::AfterSave()
{
    for (const auto& editor : editors_)
        editor->AfterSave();
}

void TItemEditorContainer::ActivateCurrentTab()
{
    // Replays the tab-change handling for the page already active.
    if (pages_ && pages_->ActivePage() >= 0)
        PageChanged();
}

void TItemEditorContainer::FocusEditor()
{
    if (hostPanel_)
        hostPanel_->FocusFirstControl();
}

void TItemEditorContainer::SetInvalidControl(void* control)
{
    // Only the first control reported is kept until Save uses it.
    if (!invalidControl_)
        invalidControl_ = control;
}

void TItemEditorContainer::RefreshCaption()
{
    UpdateCaption(&TTolvexItemManager::ForItemType(context_->Services(), itemType_));
}

void TItemEditorContainer::UpdateCaption(TTolvexItemManager* itemManager)
{
    // A context nested in another sets no caption or status.
    if (context_->HasParentContext())
        return;
    const std::string productName = context_->Translate("Tolvex");
    // A type whose manager names nothing but the program, shown in one tab
    // (often a dialog without a tab strip), is named after that tab: the
    // window says what it holds. An item of several tabs keeps the program's
    // name; a window a frame named keeps that name.
    const auto caption = [&](std::string given) {
        // Priority order: the window name, then a manager caption other than the product name,
        // then the only tab's caption, then the product name.
        if (!context_->WindowName().empty())
            return context_->WindowName();
        if (given != productName)
            return given;
        if (const std::string onlyTab = OnlyTabCaption(); !onlyTab.empty())
            return onlyTab;
        return given;
    };
    if (!itemManager) {
        context_->SetCaption(caption(productName));
        return;
    }
    context_->SetCaption(caption(itemManager->GetCaption(*context_)));
    // Status text is set only when a manager is given.
    context_->SetStatusText(0, itemManager->GetStatusText(0, *context_));
}

std::string TItemEditorContainer::OnlyTabCaption() const
{
    std::string found;
    std::size_t tabs = 0;
    for (const auto& editor : editors_) {
        // Tabs are counted across all editors: one editor with 0 tabs and one with 1 gives 1, and
        // that tab's caption is used; 2 tabs give an empty result.
        tabs += editor->TabCount();
        if (editor->TabCount() > 0 && found.empty())
            found = editor->FirstTabCaption();
    }
    return tabs == 1 ? UiText::PlainCaption(found) : std::string();
}
