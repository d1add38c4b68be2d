/*
 * Implements the frame side of the editing protocol. Bind connects a frame to its context and UI
 * editor and loads it; later calls store, save, cancel, reload or switch language. Every load goes
 * through LoadShown and every store through StoreShown, so fallback values recorded at a load are
 * reset after each store. The frame owns the nested item editors it creates and flushes, cancels
 * and notifies them along with itself.
 */
#include "editors/framework/TolvexFrameEditor.h"

#include "catalog/CatalogData.h"
#include "editors/framework/EditingObjectCollection.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ShownFallbacks.h"
#include "storage/ObjectCollection.h"

#include <algorithm>

TTolvexFrameEditor::TTolvexFrameEditor() : fallbacks_(std::make_unique<TShownFallbacks>()) {}

TTolvexFrameEditor::~TTolvexFrameEditor() = default;

void TTolvexFrameEditor::Bind(const std::string& tabName, TItemEditingContext& context, TTolvexUIEditor& uiEditor)
{
    TrackChanges = true;
    tabName_ = tabName;
    frameParams_ = editor_params::Split(uiEditor.GetParams());
    frameItemId_ = 0;
    const std::string itemIdText = ValueOfName(frameParams_, "itemid");
    // When the frame's params carry itemid, the data resolves it against the context's item and
    // tree item; a zero result, or no itemid, leaves the frame on the context item.
    if (TCatalogData* data = context.Data(); data && !itemIdText.empty())
        frameItemId_ = data->ResolveItemId(itemIdText, context.GetItemId(), context.GetTreeItemId());
    if (frameItemId_ == 0)
        frameItemId_ = context.GetItemId();
    context_ = &context;
    uiEditor_ = &uiEditor;
    // Text is UTF-8 throughout: there is no font charset to set per language.
    InitControls();
    // Set before the load, because LoadShown records fallbacks in contentLangCode_.
    contentLangCode_ = context.GetCurrentLangCode();
    LoadShown(false);
}

bool TTolvexFrameEditor::Save()
{
    bool nestedSaved = true;
    // Every nested editor is flushed, but once one save fails the rest are only flushed, not
    // saved, and this frame stores nothing.
    for (const auto& nested : nestedEditors_) {
        nested->FlushChanges();
        if (nestedSaved)
            nestedSaved = nested->Save();
    }
    if (!nestedSaved)
        return false;
    StoreShown(false);
    modified_ = false;
    // Posted only while armed by RequestSaveNotice, and only when a notice id or kind was set.
    if (saveNoticeArmed_ && (SaveNoticeKind != 0 || SaveNoticeId != 0))
        context_->PostReloadNotice(SaveNoticeId, SaveNoticeKind);
    return true;
}

void TTolvexFrameEditor::StoreControls()
{
    for (const auto& nested : nestedEditors_)
        nested->FlushChanges();
    StoreShown(false);
}

void TTolvexFrameEditor::Cancel()
{
    for (const auto& nested : nestedEditors_)
        nested->Cancel(true);
    // A frame already reverted with no edit since is not reloaded again; SetModified clears
    // reverted_.
    if (!reverted_) {
        contentLangCode_ = context_->GetCurrentLangCode();
        LoadShown(false);
    }
    modified_ = false;
    reverted_ = true;
    saveNoticeArmed_ = false;
}

void TTolvexFrameEditor::LanguageChanged()
{
    // The store runs before contentLangCode_ changes, so PutBack resets fallbacks in the language
    // being left.
    StoreShown(true);
    contentLangCode_ = context_->GetCurrentLangCode();
    LoadShown(true);
    for (const auto& nested : nestedEditors_)
        nested->RefreshEditors();
}

void TTolvexFrameEditor::TabShown()
{
    // The first show does nothing to the nested editors; each later show activates their current
    // tab.
    if (firstShowPending_) {
        firstShowPending_ = false;
        return;
    }
    for (const auto& nested : nestedEditors_)
        nested->ActivateCurrentTab();
}

bool TTolvexFrameEditor::NameChanged(int itemId, const std::string& newName)
{
    bool handled = false;
    // The name control follows only renames of this context's item or its tree item, while the
    // nested editors get every rename.
    if (NameEdit && (itemId == context_->GetItemId() || itemId == context_->GetTreeItemId())) {
        SetNameEditText(newName);
        SetModified();
        handled = true;
    }
    for (const auto& nested : nestedEditors_)
        nested->NameChanged(itemId, newName);
    return handled;
}

void TTolvexFrameEditor::StoreIfModified()
{
    if (modified_)
        StoreShown(false);
    for (const auto& nested : nestedEditors_)
        nested->FlushChanges();
}

void TTolvexFrameEditor::Reload()
{
    contentLangCode_ = context_->GetCurrentLangCode();
    LoadShown(false);
}

std::string TTolvexFrameEditor::GetHelpKeyword(int level)
{
    for (const auto& nested : nestedEditors_) {
        std::string keyword = nested->GetHelpKeyword(level + 1);
        if (!keyword.empty())
            return keyword;
    }
    return tabName_;
}

void TTolvexFrameEditor::WatchChangeKind(int kind)
{
    watchedKinds_.push_back(std::to_string(kind));
}

void TTolvexFrameEditor::WatchChangeId(int id)
{
    watchedIds_.push_back(std::to_string(id));
}

void TTolvexFrameEditor::NotifyDataChanged(int id, int kind)
{
    // Kinds and ids are kept as decimal strings, so a value matches through its to_string form.
    const auto watched = [](const std::vector<std::string>& list, int value) {
        return std::find(list.begin(), list.end(), std::to_string(value)) != list.end();
    };
    const bool matched = watched(watchedKinds_, kind) || watched(watchedIds_, id);
    for (const auto& nested : nestedEditors_)
        nested->NotifyDataChanged(id, kind);
    if (!matched)
        return;
    // Pending edits are stored first so that the reload does not drop them.
    if (modified_)
        StoreShown(false);
    contentLangCode_ = context_->GetCurrentLangCode();
    LoadShown(false);
}

std::string TTolvexFrameEditor::GetNestedTabName()
{
    for (const auto& nested : nestedEditors_) {
        std::string name = nested->GetTabName();
        if (!name.empty())
            return name;
    }
    return {};
}

void TTolvexFrameEditor::RefreshEditorCaption()
{
    if (uiEditor_)
        if (TItemEditorContainer* container = uiEditor_->GetContainer())
            container->RefreshCaption();
}

void TTolvexFrameEditor::SetModified()
{
    // Ignored while TrackChanges is off, as during a load filling the controls, and after the
    // first change, so the context is told once per modification.
    if (!TrackChanges || modified_)
        return;
    reverted_ = false;
    modified_ = true;
    if (context_)
        context_->SetModified(true);
}

TAbstractCObject* TTolvexFrameEditor::GetObject(const std::string& classXmlTag)
{
    return context_->GetObjectCollection().GetObject(context_->GetItemId(), classXmlTag);
}

TAbstractCObject* TTolvexFrameEditor::GetObjectByInstance(int instanceId)
{
    return context_->GetObjectCollection().GetObjectByInstance(context_->GetItemId(), instanceId);
}

TAbstractCObject* TTolvexFrameEditor::CreateObject(int classId, int parentInstanceId)
{
    return context_->GetObjectCollection().CreateObject(context_->GetItemId(), classId, parentInstanceId);
}

TTolvexItemEditor& TTolvexFrameEditor::CreateNestedEditor(TEditorPanel& panel)
{
    auto editor = std::make_unique<TTolvexItemEditor>(context_->Services(), &panel);
    editor->SetParentContext(context_);
    editor->SetConnection(&context_->GetConnection());
    editor->PrepareOpen(context_->GetParentItemId(), context_->GetItemId(), "", uiEditor_->GetStartTabName());
    nestedEditors_.push_back(std::move(editor));
    return *nestedEditors_.back();
}

void TTolvexFrameEditor::LoadShown(bool languageSwitch)
{
    // Only an editing collection can record what the load hands out; with any other collection the
    // load runs without recording fallbacks.
    auto* objects = dynamic_cast<TEditingObjectCollection*>(&context_->GetObjectCollection());
    TEditingObjectCollection::TWatch loaded;
    // The collection's current watch is swapped for a local one and put back afterwards, also when
    // the load throws.
    TEditingObjectCollection::TWatch* outer = objects ? objects->SwapWatch(&loaded) : nullptr;
    try {
        LoadFromObjects(languageSwitch);
    } catch (...) {
        if (objects)
            objects->SwapWatch(outer);
        throw;
    }
    if (!objects)
        return;
    objects->SwapWatch(outer);
    TCatalogData* data = context_->Data();
    // Without catalog data the content language counts as the default, so Take records nothing.
    fallbacks_->Take(loaded, contentLangCode_, data ? data->GetDefaultLangCode() : contentLangCode_);
}

void TTolvexFrameEditor::StoreShown(bool languageSwitch)
{
    StoreToObjects(languageSwitch);
    // Runs after StoreToObjects, since PutBack inspects what that store just wrote.
    if (!fallbacks_->Empty())
        fallbacks_->PutBack(context_->GetObjectCollection());
}
