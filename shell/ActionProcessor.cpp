/*
 * Turns action strings into calls on a TActionHost. An action is a parameter list whose Action
 * value names a verb. TRequest parses it once, kVerbs maps each verb to a member handler, and
 * ExecuteAction makes the checks shared by all verbs (leaving the item being edited, an open
 * catalog) before it calls the handler. Actions can also run by id through the host's loaded
 * definition, be posted or queued to the main window to run later, or come from clicked menu
 * entries. The processor also answers whether an add-new action is possible at the web tree's
 * selection, and where its item could go.
 */
#include "shell/ActionProcessor.h"

#include "common/CommonGui.h"
#include "common/ParamList.h"
#include "common/StallRecorder.h"
#include "common/WellKnownIds.h"
#include "shell/ActionHost.h"
#include "gui/MainWindowMessages.h"
#include "shell/TreeCommands.h"
#include "storage/IdRanges.h"

#include <charconv>
#include <map>

namespace {

// Decimal integer; 0 for empty or malformed text.
int IntOf(const std::string& text)
{
    // Only text that parses completely counts: "12" gives 12 and "-3" gives -3, while "", "12x" or
    // a value beyond the range of int give 0.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

// Settings and catalog properties the verbs read.
constexpr int kSettingAccessServices = 88;
constexpr int kSettingPreviewCatalog = 89;
// The link marker of the add-new verbs: a new item of its own placed again at the tree position.
constexpr int kLinkMarker = -2;

}  // namespace

// One parsed action: the raw text, its parameters, and the fields most verbs read, each taken as 0
// when it is absent or not a number.
struct TActionProcessor::TRequest {
    explicit TRequest(const std::string& action) : Action(action), Params(action)
    {
        Verb = Params.Value("Action");
        ItemId = Int("ItemId");
        TreeItemId = Int("TreeItemId");
        // An action without a TreeItemId places the item in the tree as the item itself; for
        // example TreeItemId 0 with ItemId 5 becomes 5.
        if (TreeItemId == 0)
            TreeItemId = ItemId;
        ItemType = Int("ItemType");
        ParentItemId = Int("ParentItemId");
    }
    int Int(const char* name) const { return IntOf(Params.Value(name)); }
    std::string Text(const char* name) const { return Params.Value(name); }
    // What the action asks an editor to open: its item, tree placement, type, tab and the action itself.
    TEditorOpening Opening() const
    {
        // ParentItemId is left at 0 here; the callers that need it set it on the result.
        TEditorOpening opening;
        opening.ItemId = ItemId;
        opening.TreeItemId = TreeItemId;
        opening.ItemType = ItemType;
        opening.TabName = Text("TabName");
        opening.Action = Action;
        return opening;
    }

    std::string Action;
    TParamList Params;
    std::string Verb;
    int ItemId = 0;
    int TreeItemId = 0;
    int ItemType = 0;
    int ParentItemId = 0;
};

// Looked up by exact name. Several verbs share one handler, which tells them apart by Verb where
// they differ: NewWindowEditor for the wizard, AddNewItem for Linked and Possible, and TreeVerb
// for its two verbs.
const TActionProcessor::TVerb TActionProcessor::kVerbs[] = {
    {"ProgramSettings", &TActionProcessor::ProgramSettings},
    {"NewCatalogFromHost", &TActionProcessor::NewCatalogFromHost},
    {"MainPageEditor", &TActionProcessor::MainPageEditor},
    {"NewWindowEditor", &TActionProcessor::NewWindowEditor},
    {"WizardWindowEditor", &TActionProcessor::NewWindowEditor},
    {"LastWebTreeItem", &TActionProcessor::LastWebTreeItem},
    {"AddNewChildItem", &TActionProcessor::AddNewItem},
    {"AddNewPossibleItem", &TActionProcessor::AddNewItem},
    {"AddNewChildLinkedItem", &TActionProcessor::AddNewLinkedItem},
    {"AddNewPossibleLinkedItem", &TActionProcessor::AddNewLinkedItem},
    {"ChangeLang", &TActionProcessor::ChangeLang},
    {"PostEditItem", &TActionProcessor::PostEditItemVerb},
    {"NewFromSelected", &TActionProcessor::NewFromSelected},
    {"SelectFirstItem", &TActionProcessor::TreeVerb},
    {"LocateOnWebTree", &TActionProcessor::TreeVerb},
    {"SelectTree", &TActionProcessor::SelectTree},
    {"CoCManagement", &TActionProcessor::Publishing},
    {"PublishLocally", &TActionProcessor::Publishing},
    {"PublishByFtp", &TActionProcessor::Publishing},
    {"PublishOnTolvex", &TActionProcessor::Publishing},
    {"PublishReport", &TActionProcessor::Publishing},
    {"PreviewOnTolvex", &TActionProcessor::PreviewOnTolvex},
    {"UploadZarivuro", &TActionProcessor::Publishing},
    {"DownloadZarivuro", &TActionProcessor::Publishing},
    {"UploadEbay", &TActionProcessor::Publishing},
    {"DownloadEbay", &TActionProcessor::Publishing},
    {"UploadUnspsc", &TActionProcessor::Publishing},
    {"DownloadUnspsc", &TActionProcessor::Publishing},
    {"UploadHarmonized", &TActionProcessor::Publishing},
    {"DownloadHarmonized", &TActionProcessor::Publishing},
    {"UploadTolvexReferences", &TActionProcessor::Publishing},
    {"DownloadTolvexReferences", &TActionProcessor::Publishing},
    {"UploadGlobalTables", &TActionProcessor::Publishing},
    {"DownloadGlobalTables", &TActionProcessor::Publishing},
    {"PreviewOnFtp", &TActionProcessor::PreviewOnFtp},
    {"PreviewLocally", &TActionProcessor::PreviewLocally},
    {"Import", &TActionProcessor::Import},
    {"Export", &TActionProcessor::Export},
    {"RefreshMainPageEditor", &TActionProcessor::RefreshMainPageEditor},
    {"Refresh", &TActionProcessor::Refresh},
    {"ApplyNewStyle", &TActionProcessor::ApplyNewStyle},
    {"ApplyNewStyleForChildren", &TActionProcessor::ApplyNewStyleForChildren},
    {"DownloadStyle", &TActionProcessor::Publishing},
    {"UploadStyle", &TActionProcessor::Publishing},
    {"AccessWebServices", &TActionProcessor::AccessWebServices},
    {"UpdateReportMenu", &TActionProcessor::UpdateReportMenu},
    {"CancelAction", &TActionProcessor::EditingCancelled},
};

TActionProcessor::TActionProcessor(TActionHost& host) : host_(host) {}

const std::vector<std::string>& TActionProcessor::Verbs()
{
    // Built once, on the first call, in table order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const TVerb& verb : kVerbs)
            list.push_back(verb.Name);
        return list;
    }();
    return names;
}

std::string TActionProcessor::Format(const std::string& tmpl, const std::vector<std::string>& args)
{
    std::string text = host_.Translate(tmpl);
    // Marks are replaced from the highest number down, so with ten arguments $10 is filled before
    // $1 could match its first two characters.
    for (size_t i = args.size(); i-- > 0;) {
        const std::string mark = "$" + std::to_string(i + 1);
        // The search resumes after the inserted text, so an argument that itself contains its own
        // mark is not replaced again.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

void TActionProcessor::NotAvailable(const std::string& what)
{
    host_.NotAvailable(what);
}

// ---- running ----------------------------------------------------------------------------

void TActionProcessor::ExecuteAction(const std::string& action, bool check)
{
    if (action.empty())
        return;
    const TRequest request(action);  // a malformed "%" escape raises here
    // Noted before the checks, so an action that is then refused is recorded too.
    stall_activity::Note("action", request.Verb);
    const bool open = host_.IsCatalogOpen();
    // The leave check runs when the caller asks for it or the action itself says Check=yes, and
    // only while a catalog is open; a refusal stops the action before its verb is looked up.
    if (open && (check || request.Text("Check") == "yes") && !host_.CanLeave())
        return;
    // Only these two verbs run without an open catalog; any other verb in the table is then
    // skipped without a message.
    const bool anywhere = request.Verb == "ProgramSettings" || request.Verb == "NewCatalogFromHost";
    for (const TVerb& verb : kVerbs) {
        if (request.Verb != verb.Name)
            continue;
        if (open || anywhere)
            (this->*verb.Handler)(request);
        return;
    }
    // A verb not in the table (verbs match exactly, so "posteditItem" is none) does nothing.
}

std::string TActionProcessor::GetActionString(int actionId)
{
    return host_.GetActionString(actionId);
}

void TActionProcessor::ExecuteActionById(int actionId, bool check)
{
    ExecuteAction(GetActionString(actionId), check);
}

void TActionProcessor::PostActionById(int actionId, bool check)
{
    // The checks are made now, when the message is posted, so the id reaches the main window only
    // while a catalog is open and the item may be left.
    if (!host_.IsCatalogOpen() || (check && !host_.CanLeave()))
        return;
    host_.PostMainWindowMessage(WM_EXECUTE_ACTION_ID, actionId, 0);
}

void TActionProcessor::QueueAction(const std::string& action, bool check)
{
    if (!host_.IsCatalogOpen() || (check && !host_.CanLeave()))
        return;
    // Numbers start at 1 and only grow, so each queued action has a key of its own even while
    // earlier ones have not run yet.
    ++queueCount_;
    queue_[queueCount_] = action;
    host_.PostMainWindowMessage(WM_RUN_QUEUED_ACTION, queueCount_, 0);
}

void TActionProcessor::RunQueuedAction(int queueNumber)
{
    // A number that is not in the map, such as one that has already run, does nothing.
    const auto found = queue_.find(queueNumber);
    if (found == queue_.end())
        return;
    // Out of the queue before it runs: the action may queue others, or fail.
    const std::string action = std::move(found->second);
    queue_.erase(found);
    // Run without the leave check, which was already made when the action was queued.
    ExecuteAction(action, false);
}

void TActionProcessor::PostEditItem(int itemId, int treeItemId)
{
    // The tree item id goes as wParam and the item id as lParam.
    host_.PostMainWindowMessage(WM_EDIT_ITEM, treeItemId, itemId);
}

void TActionProcessor::Click(const TTolvexItemCommand& command, TClickedEntryKind kind, bool check)
{
    // An action id wins over the command's action string, and the string is used only for menu
    // items, so any other entry without an id does nothing.
    if (command.ActionId != 0)
        ExecuteActionById(command.ActionId, check);
    else if (kind == TClickedEntryKind::MenuItem && !command.ActionString.empty())
        ExecuteAction(command.ActionString, check);
}

void TActionProcessor::ItemClick(const TTolvexItemCommand& command, TClickedEntryKind kind)
{
    // Item clicks go through the leave check; ItemClickWithoutCheck below does the same without
    // it.
    Click(command, kind, true);
}

void TActionProcessor::ItemClickWithoutCheck(const TTolvexItemCommand& command, TClickedEntryKind kind)
{
    Click(command, kind, false);
}

// ---- add-new actions -------------------------------------------------------------------------

bool TActionProcessor::IsActionPossible(const std::string& action)
{
    // True means nothing to refuse: no action, no open catalog, and, below, every verb that
    // doesn't add an item.
    if (action.empty() || !host_.IsCatalogOpen())
        return true;
    const TRequest request(action);
    const bool add = request.Verb == "AddNewChildItem" || request.Verb == "AddNewPossibleItem";
    const bool linked = request.Verb == "AddNewChildLinkedItem" || request.Verb == "AddNewPossibleLinkedItem";
    // A linked add without both ItemType and ParentItemId counts as possible, in line with
    // AddNewLinkedItem, which does nothing for it.
    if (!add && !(linked && request.ItemType != 0 && request.ParentItemId != 0))
        return true;
    // The web tree decides where an item may be added; without it nothing can be.
    const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands();
    // An item made under a parent the web tree doesn't show is opened in the editor instead, so
    // the web tree's selection doesn't matter for it.
    if (trees && AddsOutsideWebTree(request, *trees))
        return true;
    // Without tree commands the answer is false; the third argument is true for the Possible
    // verbs, taken from the verb's name.
    return trees && trees->CanAddNewItem(request.ItemType, linked ? kLinkMarker : 0,
                                         request.Verb.find("Possible") != std::string::npos,
                                         request.Int("BetweenStart"), request.Int("BetweenEnd"));
}

bool TActionProcessor::IsActionPossibleById(int actionId)
{
    return IsActionPossible(GetActionString(actionId));
}

std::string TActionProcessor::WhereActionIsPossible(int actionId, const std::string& caption)
{
    if (!host_.IsCatalogOpen())
        return {};
    // Every verb that adds an item at the web tree's selection (a linked
    // item, such as a member catalog, too) names where its item goes.
    const TRequest request(GetActionString(actionId));
    // A prefix test: only verbs starting with AddNew name a place, and every other verb, like a
    // missing tree, gives empty text.
    if (request.Verb.rfind("AddNew", 0) != 0)
        return {};
    const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands();
    return trees ? trees->WhereToAdd(request.ItemType, caption) : std::string();
}

// ---- editors ------------------------------------------------------------------------------------

bool TActionProcessor::OpenItemInMainEditor(int itemId, int treeItemId, int itemType, int parentItemId,
                                            const std::string& tabName, const std::string& action)
{
    TEditorOpening opening;
    opening.ItemId = itemId;
    opening.TreeItemId = treeItemId;
    opening.ItemType = itemType;
    opening.ParentItemId = parentItemId;
    opening.TabName = tabName;
    opening.Action = action;
    return OpenInMainEditor(opening);
}

bool TActionProcessor::OpenInMainEditor(const TEditorOpening& opening)
{
    // The leave check comes first, so a user who declines to leave gets no message about a missing
    // editor.
    if (!host_.CanLeave())
        return false;
    if (!host_.HasItemEditor()) {
        NotAvailable("The item editor");
        return false;
    }
    return host_.OpenInEditor(opening);
}

// ---- verbs --------------------------------------------------------------------------------------

void TActionProcessor::ProgramSettings(const TRequest&)
{
    host_.ShowSettingsDialog();
}

void TActionProcessor::NewCatalogFromHost(const TRequest&)
{
    host_.NewCatalogFromHost();
}

void TActionProcessor::EditingCancelled(const TRequest&)
{
    // The item editor says that its changes were cancelled; nothing here follows it.
}

void TActionProcessor::MainPageEditor(const TRequest& r)
{
    // The cache is emptied on every call, the -1 case included, before any opening is tried.
    host_.ClearTransformCache();
    const std::string editorName = r.Text("EditorName");
    // Item -1 empties the editor pane: callers leave the item being edited
    // before they change the catalog under it.
    if (r.ItemId == -1) {
        if (host_.EmptyEditorPane())
            host_.ResetActionButtons();
        return;
    }
    // With neither an item nor a type, a SearchResult editor is first offered to the host as
    // search results; when the host can't show them, the action goes on like any other named
    // editor.
    if (r.ItemId == 0 && r.ItemType == 0 && editorName == "SearchResult" && host_.ShowSearchResult(r.Action))
        return;
    // No item, no type and no editor name leave nothing to open.
    if (r.ItemId == 0 && r.ItemType == 0 && editorName.empty())
        return;
    TEditorOpening opening = r.Opening();
    opening.ParentItemId = r.ParentItemId;
    // The editor name counts only when neither an item nor a type is given.
    if (r.ItemId == 0 && r.ItemType == 0)
        opening.EditorName = editorName;
    // When the opening fails, the action buttons stay as they were.
    if (!OpenInMainEditor(opening))
        return;
    // The catalog-action button that ran this action shows pressed.
    host_.ResetActionButtons();
    host_.CheckActionButton(r.Action);
}

void TActionProcessor::NewWindowEditor(const TRequest& r)
{
    // An action with neither an item nor a type opens nothing.
    if (r.ItemId == 0 && r.ItemType == 0)
        return;
    if (!host_.HasItemEditor()) {
        NotAvailable("The editor window");
        return;
    }
    TEditorOpening opening = r.Opening();
    // The verb itself asks for the wizard, which adds to the page selected
    // in the web tree unless the action names one.
    opening.Wizard = r.Verb == "WizardWindowEditor";
    // The parent is added to the action text, not to the opening's ParentItemId, and only when
    // something is selected; for example a selection of 12 adds "&ParentItemId=12", while a
    // SelectedWebItemId of 0 adds nothing.
    if (opening.Wizard && r.ParentItemId == 0)
        if (const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands())
            if (const int selected = trees->SelectedWebItemId())
                opening.Action += "&ParentItemId=" + std::to_string(selected);
    host_.OpenInEditorWindow(opening);
}

void TActionProcessor::LastWebTreeItem(const TRequest& r)
{
    const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands();
    // The button that ran the action is released only when the last item was actually selected.
    if (!trees)
        NotAvailable("The web tree");
    else if (trees->SelectLastItem())
        host_.UncheckActionButton(r.Action);
}

void TActionProcessor::AddNewItem(const TRequest& r)
{
    const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands();
    if (!trees) {
        NotAvailable("Adding items to the web tree");
        return;
    }
    // Both flags come from the verb's name: AddNewChildLinkedItem is linked, and
    // AddNewPossibleItem is possible-only.
    const bool linked = r.Verb.find("Linked") != std::string::npos;
    const bool possibleOnly = r.Verb.find("Possible") != std::string::npos;
    // A parent the web tree does not show (a definition's records are kept
    // under folders of their own): the new item is made under it in the
    // editor, wherever the web tree's selection stands; the trees that show
    // the parent show the item once it is saved.
    if (AddsOutsideWebTree(r, *trees)) {
        TEditorOpening opening;
        // kNewItemId asks for a new item of the given type under ParentItemId; TreeItemId stays 0,
        // so no tree position is given.
        opening.ItemId = kNewItemId;
        opening.ItemType = r.ItemType;
        opening.ParentItemId = r.ParentItemId;
        OpenInMainEditor(opening);
        return;
    }
    // Where the selection cannot hold the item (or nothing is selected), the
    // refusal names the pages that can, as the greyed menu entry does.
    if (possibleOnly && r.ItemType != 0 &&
        !trees->CanAddNewItem(r.ItemType, linked ? kLinkMarker : 0, true, r.Int("BetweenStart"),
                              r.Int("BetweenEnd"))) {
        // The refusal names the type as the host describes it, or just "item" when the host has no
        // description.
        const std::string description = host_.ItemTypeDescription(r.ItemType);
        const std::string where = trees->WhereToAdd(r.ItemType, description.empty() ? "item" : description);
        // An empty place text gives no message and falls through to AddNewItem, which has the
        // final say.
        if (!where.empty()) {
            host_.Gui().ShowError(where, false, "");
            return;
        }
    }
    // Linked verbs pass kLinkMarker where the others pass 0; ParentItemId goes along for the tree
    // commands.
    trees->AddNewItem(r.ItemType, linked ? kLinkMarker : 0, possibleOnly, r.Int("BetweenStart"),
                      r.Int("BetweenEnd"), r.ParentItemId);
}

bool TActionProcessor::AddsOutsideWebTree(const TRequest& r, TTreeCommands& trees)
{
    const bool childItem = r.Verb == "AddNewChildItem";
    // Only AddNewChildItem with a type, a parent, no BetweenStart or BetweenEnd bound and a parent
    // the web tree can't show goes outside the tree; the Possible and Linked verbs never do.
    return childItem && r.ItemType != 0 && r.ParentItemId != 0 && r.Int("BetweenStart") == 0 &&
           r.Int("BetweenEnd") == 0 && !trees.WebTreeCanShow(r.ParentItemId);
}

void TActionProcessor::AddNewLinkedItem(const TRequest& r)
{
    // Both the type and the parent are needed; without them the linked verb does nothing.
    if (r.ItemType != 0 && r.ParentItemId != 0)
        AddNewItem(r);
}

void TActionProcessor::ChangeLang(const TRequest& r)
{
    const std::string code = r.Text("LangCode");
    // An empty code, or the language that is already current, makes no call to the host.
    if (!code.empty() && code != host_.GetCurrentLangCode())
        host_.SetCurrentLangCode(code);
}

void TActionProcessor::PostEditItemVerb(const TRequest& r)
{
    if (r.ItemId == 0)
        return;
    // The edit is posted to the main window rather than done here; the action buttons are reset
    // right away.
    PostEditItem(r.ItemId, r.TreeItemId);
    host_.ResetActionButtons();
}

void TActionProcessor::NewFromSelected(const TRequest& r)
{
    std::string id;
    // Cancelling the prompt ends the verb; otherwise the id is passed on as typed.
    if (!host_.Gui().InputValue("Item Id", "Enter new item id", id, true))
        return;
    if (const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands())
        trees->CopySelected(r.Text("Tree") == "Templates", id);
    else
        NotAvailable("Copying tree items");
}

void TActionProcessor::TreeVerb(const TRequest& r)
{
    const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands();
    // SelectFirstItem and LocateOnWebTree share this handler; any verb other than SelectFirstItem
    // locates ItemId.
    if (!trees)
        NotAvailable("The web tree");
    else if (r.Verb == "SelectFirstItem")
        trees->SelectFirstItem();
    else
        trees->LocateOnWebTree(r.ItemId);
}

void TActionProcessor::SelectTree(const TRequest& r)
{
    if (r.ItemId == 0)
        return;
    const std::string caption = r.Text("Caption");
    // The caption is set even when the tree commands turn out to be missing below.
    if (!caption.empty())
        host_.SetTemplatesCaption(caption);
    const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands();
    if (!trees) {
        NotAvailable("The templates tree");
        return;
    }
    trees->SelectTemplatesRoot(r.ItemId);
    // The tree the user chose is shown even when the templates pane was hidden.
    host_.ShowTemplatesTree();
    host_.UpdateTemplateTreeButtons();
}

void TActionProcessor::Publishing(const TRequest& r)
{
    // PublishReport is first offered to the report command with its item; when that declines, it
    // is tried like any other publishing verb.
    if (r.Verb == "PublishReport" && host_.PublishReport(r.ItemId))
        return;
    if (host_.Publish(r.Verb))
        return;
    // The operations behind these verbs come with later work.
    static const std::map<std::string, std::string> kNotYet{
        {"PublishReport", "Report publishing"},
        {"CoCManagement", "The catalog-network management"}};
    const auto known = kNotYet.find(r.Verb);
    // A verb the host can't publish gets a named message when it is listed here and otherwise its
    // verb in quotes, so UploadEbay gives "UploadEbay".
    if (known != kNotYet.end())
        NotAvailable(known->second);
    else
        NotAvailable(Format("\"$1\"", {r.Verb}));
}

void TActionProcessor::OpenInBrowser(const std::string& url)
{
    // The result is not used, so a browser that doesn't start gives no message here, unlike in
    // PreviewLocally.
    host_.OpenUrl(url);
}

void TActionProcessor::PreviewOnTolvex(const TRequest&)
{
    // The catalog code is URL-encoded and joined with & to the numbered setting's text.
    OpenInBrowser(host_.GetSetting(kSettingPreviewCatalog) + "&catalogcode=" +
                  TParamList::UrlEncode(host_.GetCatalogCode()));
}

void TActionProcessor::PreviewOnFtp(const TRequest&)
{
    const std::string host = host_.GetCatalogProperty(kPropertyFtpHost);
    // Without an FTP host, nothing opens.
    if (host.empty())
        return;
    std::string url = host_.GetCatalogProperty(kPropertyWebSiteUrl);
    // The web-site address wins; otherwise the host, directory and index file are joined with
    // slashes, so h, d and i.htm give h/d/i.htm.
    if (url.empty())
        url = host + "/" + host_.GetCatalogProperty(kPropertyFtpDirectory) + "/" +
              host_.GetCatalogProperty(kPropertyFtpIndexFile);
    OpenInBrowser(url);
}

void TActionProcessor::PreviewLocally(const TRequest&)
{
    // The folder is stored as chosen, with or without a closing separator.
    std::string folder = host_.GetCatalogProperty(kPropertyLocalFolder);
    if (folder.empty()) {
        host_.Gui().ShowInformation(
            host_.Translate("The site has not been published to a folder yet: publish it locally first."), false, "");
        return;
    }
    // For example, a folder C:\site and an index file index.htm give C:\site/index.htm.
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    const std::string page = folder + host_.GetCatalogProperty(kPropertyIndexFileName);
    // No browser could be started: the user is told where the site is, so
    // that it can be opened in one.
    if (!host_.OpenUrl(page))
        host_.Gui().ShowError(Format("No web browser could be started. Open this page in a browser: $1", {page}),
                              false, "");
}

void TActionProcessor::Import(const TRequest& r)
{
    // Only Type=Story imports; other types do nothing and give no message.
    if (r.Text("Type") == "Story" && !host_.Publish("ImportStory"))
        NotAvailable("The story import");
}

void TActionProcessor::Export(const TRequest& r)
{
    // "FtpFroogle" is an operation without effect.
    if (r.Text("Type") == "Froogle" && !host_.Publish("ExportFroogle"))
        NotAvailable("The product feed export");
}

void TActionProcessor::RefreshMainPageEditor(const TRequest& r)
{
    if (!host_.HasItemEditor()) {
        NotAvailable("The item editor");
        return;
    }
    host_.RefreshEditor();
    // Data written under the editor (a received record set, ...) is offered for saving.
    if (r.Text("Modified") == "yes")
        host_.MarkEditorModified();
}

void TActionProcessor::Refresh(const TRequest& r)
{
    // The templates tree's name is spelled so in the shipped definitions.
    const std::string name = r.Text("Name");
    // Any other name does nothing.
    if (name != "TermplatesTree" && name != "WebTree")
        return;
    // The first argument is true for the templates tree.
    if (const std::unique_ptr<TTreeCommands> trees = host_.MakeTreeCommands())
        trees->Refresh(name == "TermplatesTree", r.ItemId);
    else
        NotAvailable(name == "WebTree" ? "The web tree" : "The templates tree");
}

void TActionProcessor::ApplyNewStyle(const TRequest&)
{
    // The item being edited must be left first; then only roles 0 and 1 may load a style, 0 being
    // the administrator.
    if (!host_.CanLeave())
        return;
    if (host_.GetUserRole() > 1) {
        host_.Gui().ShowError("You have no permissions for load styles");
        return;
    }
    // Mode 1 is the optional change in the host's terms.
    host_.SelectStyle(1, true);
}

void TActionProcessor::ApplyNewStyleForChildren(const TRequest&)
{
    // Only a Yes starts the operation; any other answer does nothing.
    if (host_.Gui().AskQuestion("Do you really want to apply new style for all members?") == mrYes)
        host_.ApplyStyleToMembers();
}

void TActionProcessor::AccessWebServices(const TRequest&)
{
    // Each value is URL-encoded before it is appended after the numbered setting's text.
    OpenInBrowser(host_.GetSetting(kSettingAccessServices) + "&catalogCode=" +
                  TParamList::UrlEncode(host_.GetCatalogCode()) + "&userName=" +
                  TParamList::UrlEncode(host_.GetUserName()) + "&password=" +
                  TParamList::UrlEncode(host_.GetPassword()));
}

void TActionProcessor::UpdateReportMenu(const TRequest&)
{
    host_.UpdateReportMenu();
}
