/*
 * Implements the editing context of one opened item. Initialize picks a borrowed connection or
 * opens an own one, recorded in a file-wide owner map, and opens the object collection on it; host
 * calls go to the bound window or else the main pane. Saving runs the containers, then writes
 * objects and deferred writes, either directly or through WriteOwner when the connection is
 * borrowed, and commits an own connection. Nested contexts forward connection, collection,
 * options, deferred writes and most item state to their parent. Cancel forgets typed values, rolls
 * back, replays undo actions newest first and discards collection changes.
 */
#include "editors/framework/ItemEditingContext.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/Translation.h"
#include "editors/framework/EditingObjectCollection.h"
#include "editors/framework/EditorHost.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/EditorShell.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/TolvexItemManager.h"
#include "gui/MainWindowMessages.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/ObjectCollection.h"
#include "storage/UnitOfWorkScope.h"

namespace {

// The context that opened each open connection: a dialog or a nested
// editor on a borrowed connection commits its writes through it (WriteOwner).
// Editing contexts live on the GUI thread.
std::map<const TAbstractDBConnection*, TItemEditingContext*>& ConnectionOwners()
{
    // Keyed by the connection's address; entries are added only by Initialize for an own
    // connection and erased in the destructor, so only contexts that opened their own connection
    // appear here.
    static std::map<const TAbstractDBConnection*, TItemEditingContext*> owners;
    return owners;
}

}  // namespace

TItemEditingContext::TItemEditingContext(const TEditingServices& services) : services_(services) {}

TItemEditingContext::~TItemEditingContext()
{
    // The collection goes before the connection it reads through; an own
    // connection's open unit is rolled back when it closes.
    collection_.reset();
    // Erased before the connection is destroyed, so a context borrowing it can no longer resolve
    // this context as its write owner.
    if (ownConnection_)
        ConnectionOwners().erase(ownConnection_.get());
    ownConnection_.reset();
    ownWindow_.reset();
}

TCatalogData* TItemEditingContext::Data() const
{
    return services_.Root.GetCatalogData();
}

void TItemEditingContext::Initialize(TAbstractDBConnection* connection)
{
    TCatalogData* data = Data();
    // Throws before choosing a connection, so the context keeps no connection and no collection,
    // and GetConnection and GetObjectCollection throw as well.
    if (!data)
        throw EDeveloperTolvexException("An editing context needs an open catalog");
    if (connection) {
        connection_ = connection;
    } else {
        // The own connection arrives with its unit of work begun; every commit or rollback below
        // is followed by BeginTrans so that one unit is always open on it.
        ownConnection_ = data->GetConnectionFactory().OpenSecondConnection();
        connection_ = ownConnection_.get();
        // Dialogs opened on this connection commit their writes through this context.
        ConnectionOwners()[ownConnection_.get()] = this;
    }
    // The collection is made anew on each call, replacing any earlier one, and reads through
    // whichever connection was chosen above.
    collection_ = std::make_unique<TEditingObjectCollection>(services_.Root.ObjectContext());
    collection_->Open(data->GetCatalogCode(), *connection_);
}

TEditorPanel& TItemEditingContext::CreateContainerForm()
{
    // Made only once; later calls return the same window's panel. A missing shell or a null window
    // throws and leaves the context without a window.
    if (!ownWindow_) {
        if (!services_.Shell || !(ownWindow_ = services_.Shell->CreateEditorWindow()))
            throw EDeveloperTolvexException("The program has no editor windows");
        window_ = ownWindow_.get();
        ownsWindow_ = true;
        window_->Bind(*this);
        // Called after the window is bound, so Host() is now the window: Save starts disabled and
        // Cancel enabled.
        SetModified(false);
    }
    return window_->Panel();
}

void TItemEditingContext::NotifyLanguageChanged()
{
    for (TItemEditorContainer* container : containers_)
        container->RefreshEditors();
    if (window_)
        window_->LanguageChanged();
}

// ---- host --------------------------------------------------------------------------------------

TEditorHost* TItemEditingContext::Host() const
{
    // A window set through SetContainerForm or CreateContainerForm takes precedence over the main
    // window's pane.
    return window_ ? window_ : services_.MainHost;
}

void TItemEditingContext::NameWindow(const std::string& text)
{
    windowName_ = text;
    // Goes through the virtual SetCaption, so an override in a derived context receives the
    // window's name too.
    SetCaption(text);
}

void TItemEditingContext::SetCaption(const std::string& text)
{
    if (TEditorHost* host = Host())
        host->SetCaption(text);
}

void TItemEditingContext::SetModified(bool modified)
{
    // A nested context without a window of its own hands its modified state to the parent; one
    // with its own window keeps and shows its own.
    if (IsForwarded()) {
        parent_->SetModified(modified);
        return;
    }
    modified_ = modified;
    TEditorHost* host = Host();
    if (!host)
        return;
    host->SetSaveEnabled(modified);
    // A window can always be cancelled; the pane's Cancel follows the changes.
    host->SetCancelEnabled(window_ ? true : modified);
}

bool TItemEditingContext::IsModified() const
{
    return IsForwarded() ? parent_->IsModified() : modified_;
}

void TItemEditingContext::SetCancelVisible(bool visible)
{
    if (TEditorHost* host = Host())
        host->SetCancelVisible(visible);
}

void TItemEditingContext::SetOkCaption(const std::string& text)
{
    if (TEditorHost* host = Host())
        host->SetOkCaption(text);
}

int TItemEditingContext::ShowModal()
{
    if (!window_ || !ownsWindow_)
        return 1;
    // Ok saves while the window is still open: a save that fails keeps the
    // window and the user's edits.
    const int result = window_->ShowModal(preferredWidth_, preferredHeight_, [this] { return SaveChanges(); });
    // Any result other than 1 cancels; on 1 the save already ran inside the window through the
    // callback, so nothing more is needed here.
    if (result != 1)
        CancelChanges();
    return result;
}

void TItemEditingContext::SetStatusText(int panel, const std::string& text)
{
    // The window takes the text only when it has that panel; otherwise the text goes to the main
    // window's status bar.
    if (window_ && window_->HasStatusPanel(panel))
        window_->SetStatusText(panel, text);
    else if (services_.MainHost)
        services_.MainHost->SetStatusText(panel, text);
}

void TItemEditingContext::ShowSavePanel(bool visible)
{
    // Only in pane mode: a context with any window leaves the main window's save panel alone.
    if (!window_ && services_.MainHost)
        services_.MainHost->ShowSavePanel(visible);
}

bool TItemEditingContext::SetContainerForm(TEditorWindow* window)
{
    // A null window keeps the current one.
    if (!window)
        return false;
    window_ = window;
    return true;
}

void TItemEditingContext::PressOk()
{
    if (TEditorHost* host = Host())
        host->PressOk();
}

void TItemEditingContext::PressCancel()
{
    if (TEditorHost* host = Host())
        host->PressCancel();
}

// ---- catalog ---------------------------------------------------------------------------------------

TAbstractDBConnectionFactory& TItemEditingContext::GetConnectionFactory()
{
    TCatalogData* data = Data();
    if (!data)
        throw EDeveloperTolvexException("No catalog is open");
    return data->GetConnectionFactory();
}

TAbstractDBConnectionFactory* TItemEditingContext::GetDefinitionFactory()
{
    return services_.Root.Catalog().GetDefinition().GetDefinitionDatabase(kOpenCatalogType);
}

TReferences& TItemEditingContext::GetReferences()
{
    return services_.Root.References();
}

TAbstractDBConnection& TItemEditingContext::GetConnection()
{
    // A nested context always uses its parent's connection, even if it was itself initialized with
    // one.
    if (parent_)
        return parent_->GetConnection();
    if (!connection_)
        throw EDeveloperTolvexException("The editing context is not initialized");
    return *connection_;
}

std::string TItemEditingContext::GetCatalogCode() const
{
    TCatalogData* data = Data();
    return data ? data->GetCatalogCode() : std::string();
}

std::string TItemEditingContext::GetTempDir() const
{
    return services_.Root.Settings().GetTempDir();
}

std::string TItemEditingContext::GetAppDir() const
{
    return services_.Root.Settings().AppDir();
}

TTolvexObjectFactory& TItemEditingContext::GetObjectFactory()
{
    return services_.Root.Catalog().GetObjectFactory();
}

int TItemEditingContext::GetUserRole() const
{
    TCatalogData* data = Data();
    // Without an open catalog the role is urOther.
    return data ? static_cast<int>(data->GetUserRole()) : static_cast<int>(urOther);
}

std::string TItemEditingContext::GetCatalogOption(int optionId)
{
    if (parent_)
        return parent_->GetCatalogOption(optionId);
    // A value set earlier wins over the stored one: after SetCatalogOption(5, "x"), option 5 reads
    // "x" until a save or cancel clears the pending values.
    const auto pending = pendingOptions_.find(optionId);
    if (pending != pendingOptions_.end())
        return pending->second;
    return Data()->GetCatalogProperty(optionId, GetConnection());
}

void TItemEditingContext::SetCatalogOption(int optionId, const std::string& value)
{
    if (parent_) {
        parent_->SetCatalogOption(optionId, value);
        return;
    }
    // Written with the save, so that nothing holds the write lock meanwhile.
    pendingOptions_[optionId] = value;
    TCatalogData* data = Data();
    // The key is per option: setting option 7 twice before a save leaves a single deferred write
    // under "CatalogOption:7", carrying the last value.
    DeferUntilSave("CatalogOption:" + std::to_string(optionId), [data, optionId, value](TAbstractDBConnection& connection) {
        data->SetCatalogProperty(optionId, value, connection);
    });
}

int TItemEditingContext::FindFirstItemOfType(int itemType)
{
    return services_.Root.Catalog().FindFirstItemOfType(itemType, GetCatalogCode(), GetConnection());
}

bool TItemEditingContext::RunDialog(const std::string& dialogName, std::vector<std::string>& params)
{
    TCatalogData* data = Data();
    // Without an open catalog the dialog is not run and the answer is false.
    return data && data->RunDialog(dialogName, GetConnection(), params);
}

TObjectCollection& TItemEditingContext::GetObjectCollection()
{
    if (parent_)
        return parent_->GetObjectCollection();
    if (!collection_)
        throw EDeveloperTolvexException("The editing context is not initialized");
    return *collection_;
}

// ---- item ----------------------------------------------------------------------------------------------

int TItemEditingContext::GetUserPriority() const
{
    return parent_ ? parent_->GetUserPriority() : userPriority_;
}

void TItemEditingContext::SetUserPriority(int flags)
{
    if (!parent_)
        userPriority_ = flags;
}

void TItemEditingContext::MarkNewItem()
{
    if (!IsForwarded())
        newItem_ = true;
}

bool TItemEditingContext::IsNewItem() const
{
    return IsForwarded() ? parent_->IsNewItem() : newItem_;
}

// ---- saving ----------------------------------------------------------------------------------------------

bool TItemEditingContext::SaveEditorsAndObjects()
{
    bool ok = true;
    for (TItemEditorContainer* container : containers_) {
        // Stops at the first container that fails: later containers are not saved and no objects
        // are written.
        if (!container->Save()) {
            ok = false;
            break;
        }
    }
    // A nested context only saves its containers; its objects are written by the parent's save.
    if (parent_ || !ok)
        return ok;
    TItemEditingContext* owner = WriteOwner();
    // Without an owner the objects are written on this context's connection and SaveChanges
    // commits them.
    if (!owner)
        return WriteObjects();
    // A dialog leaves nothing in its caller's unit of work: what it still
    // has to write is committed through the caller at once.
    bool written = false;
    owner->CommitNow([this, &written](TAbstractDBConnection&) { written = WriteObjects(); });
    // The collection confirms its objects only after the owner's commit succeeded; a write that
    // throws propagates out of CommitNow before this line.
    if (written)
        collection_->ConfirmWritten();
    return written;
}

TItemEditingContext* TItemEditingContext::WriteOwner() const
{
    // Order matters: a context with its own connection commits itself even when it has a parent;
    // otherwise the parent, otherwise whoever opened the borrowed connection.
    if (ownConnection_)
        return nullptr;
    if (parent_)
        return parent_;
    if (!connection_)
        return nullptr;
    const auto found = ConnectionOwners().find(connection_);
    // A context that finds no entry, or finds itself, commits its own writes; a dialog initialized
    // on context A's own connection finds A.
    return found == ConnectionOwners().end() || found->second == this ? nullptr : found->second;
}

bool TItemEditingContext::WriteObjects()
{
    // When WriteAll fails the deferred writes do not run; they run in the order they were stored.
    if (!GetObjectCollection().WriteAll())
        return false;
    for (const auto& [key, write] : deferredWrites_)
        write(GetConnection());
    return true;
}

bool TItemEditingContext::SaveObjects()
{
    // Only the collection's own save: no deferred writes, no validation and no commit.
    return GetObjectCollection().SaveAll();
}

void TItemEditingContext::UndoWrites()
{
    // Only an own connection is rolled back: a borrowed one belongs to the
    // caller's unit, which decides.
    if (!ownConnection_)
        return;
    // Rolling back and beginning anew leaves an empty unit open, as the rest of the code expects.
    ownConnection_->RollbackTrans();
    ownConnection_->BeginTrans();
}

bool TItemEditingContext::SaveChanges()
{
    // Cleared first, so that only flags added during this save (by the containers) decide what
    // happens after it.
    refreshFlags_ = 0;
    int flags = 0;
    std::string messages;
    try {
        if (!SaveEditorsAndObjects()) {
            UndoWrites();
            return false;
        }
        if (!parent_) {
            // Only the outermost context validates, with the item manager of its item type; the
            // flags are also stored in bookkeeping in pane mode for an existing item (id above 0).
            flags = TTolvexItemManager::ForItemType(services_, itemType_).ValidateItem(*this, messages);
            SetUserPriority(flags);
            if (!ownsWindow_ && itemId_ > 0)
                Data()->GetBookkeeping().SetUserPriority(itemId_, flags, GetConnection());
        }
        // Only an own connection is committed here; the new unit is begun before the collection
        // confirms that its objects now stand.
        if (ownConnection_) {
            ownConnection_->CommitTrans();
            ownConnection_->BeginTrans();
            collection_->ConfirmWritten();
        }
    } catch (...) {
        // On a throw the clearing below is skipped, so undo actions and pending options also
        // survive a failed save.
        UndoWrites();
        throw;
    }
    if (!parent_) {
        // Committed writes now belong to a save, so Cancel must no longer reverse them.
        undoActions_.clear();
        deferredWrites_.clear();
        pendingOptions_.clear();
        ShowValidation(flags, messages);
    }
    SetModified(false);
    // Languages are read again only when a container asked for it during this save; the shell then
    // refills its combo.
    if ((refreshFlags_ & kRefreshLanguages) && Data()) {
        Data()->LoadLanguages(GetConnection());
        if (services_.Shell)
            services_.Shell->LanguagesReloaded();
    }
    return true;
}

void TItemEditingContext::ShowValidation(int flags, const std::string& messages)
{
    if (services_.MainHost && !ownsWindow_)
        services_.MainHost->SetStatusNotice(messages, flags);
}

TTypedValues& TItemEditingContext::TypedValues()
{
    TItemEditingContext* root = this;
    // Walks up to the outermost context, whose values all nested editors share.
    while (root->parent_)
        root = root->parent_;
    return root->typedValues_;
}

void TItemEditingContext::CancelChanges()
{
    // Order: forget shared values, drop this unit's uncommitted writes, then reverse the committed
    // ones, each committed on its own through CommitNow.
    TypedValues().Forget();
    UndoWrites();
    // Committed writes of this opening are undone, last first.
    for (auto undo = undoActions_.rbegin(); undo != undoActions_.rend(); ++undo)
        CommitNow(*undo);
    undoActions_.clear();
    deferredWrites_.clear();
    pendingOptions_.clear();
    itemsToRefresh_.clear();
    // A nested context leaves the shared collection to the outermost context.
    if (!parent_ && collection_)
        collection_->DiscardChanges();
    for (TItemEditorContainer* container : containers_)
        container->Cancel();
    SetModified(false);
    // The program's cancel action runs at once, after every state above is cleared.
    ExecuteAction("Action=CancelAction", false);
}

int TItemEditingContext::QuerySaveChanges()
{
    if (!IsModified())
        return 1;
    // Yes allows leaving only when the save succeeds; No discards and leaves; any other answer
    // stays.
    switch (services_.Gui.AskYesNoCancel("Do you want to save changes?", "", true, "")) {
    case mrYes:
        return SaveChanges() ? 1 : 0;
    case mrNo:
        CancelChanges();
        return 1;
    default:
        return 0;
    }
}

void TItemEditingContext::NotifySaved()
{
    for (TItemEditorContainer* container : containers_)
        container->AfterSave();
}

bool TItemEditingContext::WithUnsavedValues(const TWrite& generate)
{
    // Always runs at the outermost context, whose containers and objects hold every unsaved value.
    if (parent_)
        return parent_->WithUnsavedValues(generate);
    const auto writeAndGenerate = [this, &generate] {
        for (TItemEditorContainer* container : containers_)
            container->StoreControls();
        TAbstractDBConnection& connection = GetConnection();
        // Generation runs inside the same scope and connection, so it reads the values just
        // written.
        TUnitOfWorkScope scope(connection);
        scope.Enter("Items");
        const bool written = WriteObjects();
        if (written)
            generate(connection);
        // Leaving the scope without Commit undoes every write since Enter.
        return written;
    };
    if (TItemEditingContext* owner = WriteOwner()) {
        // A dialog's values land in its caller's unit: the caller's unsaved
        // values (the text of the page being edited) are written first.
        bool written = false;
        // A false answer means the caller's values could not be written; the dialog's writer never
        // ran and written stays false.
        const bool ownerWritten =
            owner->WithUnsavedValues([&](TAbstractDBConnection&) { written = writeAndGenerate(); });
        return ownerWritten && written;
    }
    bool written = false;
    try {
        // A throw from writing or generating rolls the own unit back before propagating.
        written = writeAndGenerate();
    } catch (...) {
        UndoWrites();
        throw;
    }
    // Nothing else is ever left written in an own unit: give the lock up.
    UndoWrites();
    return written;
}

void TItemEditingContext::CommitNow(const TWrite& write)
{
    // Recurses up the owner chain to the context that opened the connection.
    if (TItemEditingContext* owner = WriteOwner()) {
        owner->CommitNow(write);
        return;
    }
    TAbstractDBConnection& connection = GetConnection();
    if (!ownConnection_) {
        // A connection no context owns has no unit of work: the write stands at once.
        write(connection);
        return;
    }
    // A successful write is committed alone; a failing one is rolled back; in both cases a new
    // unit is begun, so the connection always has one open.
    try {
        write(connection);
        ownConnection_->CommitTrans();
    } catch (...) {
        ownConnection_->RollbackTrans();
        ownConnection_->BeginTrans();
        throw;
    }
    ownConnection_->BeginTrans();
}

void TItemEditingContext::AddUndoAction(TWrite undo)
{
    // The undo action goes where the write was committed, so that context's Cancel reverses it.
    if (TItemEditingContext* owner = WriteOwner())
        owner->AddUndoAction(std::move(undo));
    else
        undoActions_.push_back(std::move(undo));
}

void TItemEditingContext::DeferUntilSave(TWrite write)
{
    // An empty key is never replaced: each write deferred without a key is kept.
    DeferUntilSave(std::string(), std::move(write));
}

void TItemEditingContext::DeferUntilSave(const std::string& key, TWrite write)
{
    if (parent_) {
        parent_->DeferUntilSave(key, std::move(write));
        return;
    }
    // The replaced write goes, and the new one comes last: it is the newest
    // state of what it writes, applied after the writes deferred before it.
    if (!key.empty())
        std::erase_if(deferredWrites_, [&key](const auto& deferred) { return deferred.first == key; });
    // Example: deferring "A", then "B", then "A" again leaves the order B, then the new A.
    deferredWrites_.emplace_back(key, std::move(write));
}

void TItemEditingContext::RefreshAfterSave(int itemId)
{
    if (parent_) {
        parent_->RefreshAfterSave(itemId);
        return;
    }
    // Duplicates are kept; the nested context's items collect at the outermost context.
    itemsToRefresh_.push_back(itemId);
}

std::vector<int> TItemEditingContext::TakeItemsSaved()
{
    // Returns the list and leaves it empty, so a second call returns nothing.
    return std::exchange(itemsToRefresh_, {});
}

// ---- language, text and help ---------------------------------------------------------------------------

std::string TItemEditingContext::GetCurrentLangCode() const
{
    if (parent_)
        return parent_->GetCurrentLangCode();
    // The override applies only while a window is bound; in pane mode the catalog's current
    // language is used.
    if (window_ && !langOverride_.empty())
        return langOverride_;
    TCatalogData* data = Data();
    return data ? data->GetCurrentLangCode() : std::string();
}

void TItemEditingContext::SetCurrentLangCode(const std::string& langCode)
{
    // Stored even without a window; it takes effect once one is bound.
    langOverride_ = langCode;
    NotifyLanguageChanged();
}

std::string TItemEditingContext::Translate(const std::string& text) const
{
    return TTranslation::OrEnglish(::Translation).Translate(text);
}

std::string TItemEditingContext::TranslateFmt(const std::string& text, const std::vector<std::string>& args) const
{
    // Each argument string becomes a TFormatArg in the same order.
    std::vector<TFormatArg> formatArgs(args.begin(), args.end());
    return TTranslation::OrEnglish(::Translation).FormatMessage(text, formatArgs, true);
}

bool TItemEditingContext::EditValueInAllLanguages(int itemId, const std::string& classXmlTag, std::string& text,
                                                  const std::string& memberXmlTag)
{
    // False without a shell, and the text is left unchanged.
    return services_.Shell &&
           services_.Shell->EditValueInAllLanguages(*this, itemId, classXmlTag, memberXmlTag, text);
}

std::vector<std::string> TItemEditingContext::HelpAliases()
{
    if (params_) {
        // A "Help" parameter replaces the containers' aliases; otherwise only the first
        // container's aliases are used.
        const std::string alias = ValueOfName(*params_, "Help");
        if (!alias.empty())
            return {alias};
    }
    return containers_.empty() ? std::vector<std::string>() : containers_.front()->HelpAliases();
}

void TItemEditingContext::ShowHelp()
{
    const std::vector<std::string> aliases = HelpAliases();
    // Nothing happens without aliases or without a shell.
    if (!aliases.empty() && services_.Shell)
        services_.Shell->ShowHelpForAliases(aliases);
}

// ---- the program ----------------------------------------------------------------------------------------

void TItemEditingContext::ExecuteAction(const std::string& action, bool check)
{
    if (services_.Shell)
        services_.Shell->ExecuteAction(action, check);
}

void TItemEditingContext::QueueAction(const std::string& action, bool check)
{
    if (services_.Shell)
        services_.Shell->QueueAction(action, check);
}

void TItemEditingContext::PostReloadNotice(int id, int kind)
{
    // Id and Kind travel as the message's two parameters.
    if (services_.Shell)
        services_.Shell->PostMessage(WM_OBJECT_CHANGED, id, kind);
}

void TItemEditingContext::UpdateMaxSize(int width, int height)
{
    // Non-positive sizes are ignored, and the preferred size only grows: 400x300 then 500x200
    // gives 500x300.
    if (width <= 0 || height <= 0)
        return;
    preferredWidth_ = std::max(preferredWidth_, width);
    preferredHeight_ = std::max(preferredHeight_, height);
}
