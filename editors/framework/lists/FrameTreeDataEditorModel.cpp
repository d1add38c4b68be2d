/*
 * Keeps the tree of items below the configured root as a map of nodes plus, for each parent, a
 * list of child ids in row order, and records the user's deletes, renames, moves and new folders
 * as commands on a QUndoStack so each can be undone and redone. Every user action builds a TChange
 * and goes through Push, which drops ids the tree no longer shows and lets the stack apply the
 * command through its redo. The commands change the tree only through RemoveSubtree,
 * InsertSubtree, MoveNode and SetName, which tell the observer before and after each change so a
 * view can follow. Store writes the applied commands to the catalog in stack order, turning new
 * folders' temporary ids into created items, and Reload replays the same commands on a freshly
 * read tree.
 */
#include "editors/framework/lists/FrameTreeDataEditorModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogQueriesRows.h"
#include "catalog/Singletons.h"
#include "catalog/TreeWalk.h"
#include "common/BlankText.h"
#include "common/IdList.h"
#include "common/Translation.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <QUndoCommand>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// A flag of this file for a node that still has children outside the deletion; Delete tests it
// together with the catalog's reference flags, so it needs a bit of its own.
constexpr std::uint8_t kRefChildren = 1;

// The deepest level of folders read, and how many parents one statement asks for.
constexpr int kMaxTreeDepth = 64;

}  // namespace

// ---- the changes and their commands ------------------------------------------------------------

// What the user asked for, as it is made again on a reloaded tree.
struct TFrameTreeDataEditorModel::TChange {
    enum class TKind { Delete, Rename, Move, NewFolder };
    TKind Kind = TKind::Delete;
    // For Delete and Move, the nodes concerned; Rename and NewFolder use only the first id, which
    // for a new folder is its temporary id.
    std::vector<int> Ids;
    int ParentItemId = 0;  // the target of a move, the parent of a new folder
    std::string Name;      // of a rename and a new folder
    int ItemType = 0;      // of a new folder
};

// A save's writing of the changes: the items the new folders became, the
// errors, and the items whose nodes elsewhere show what changed.
struct TFrameTreeDataEditorModel::TStoreRun {
    TFrameTreeDataEditorModel& Model;
    // Filled by TNewFolderCommand::Write, so that commands later in the same run can reach the
    // created item through Real.
    std::map<int, int> Created;  // temporary id -> item id
    std::vector<std::string> Errors;

    // Ids not created in this run pass through unchanged: if a new folder's temporary id t was
    // written as item 500, Real(t) gives 500 and Real(42) gives 42.
    int Real(int id) const
    {
        const auto found = Created.find(id);
        return found == Created.end() ? id : found->second;
    }
    // Collects the written items whose nodes elsewhere must show the change, each positive id
    // once, in the model's storedIds_.
    void Touched(int id)
    {
        std::vector<int>& stored = Model.storedIds_;
        if (id > 0 && !ContainsId(stored, id))
            stored.push_back(id);
    }
};

// Holds the TChange it was made from, so Reload can replay it; redo and undo change only the tree
// in memory, and Write puts the change into the catalog during Store.
class TFrameTreeDataEditorModel::TCommand : public QUndoCommand {
public:
    TCommand(TFrameTreeDataEditorModel& model, TChange change) : model_(model), change_(std::move(change)) {}
    const TChange& Change() const { return change_; }
    virtual void Write(TStoreRun& run) const = 0;

protected:
    TFrameTreeDataEditorModel& model_;
    TChange change_;
};

class TFrameTreeDataEditorModel::TDeleteCommand : public TCommand {
public:
    using TCommand::TCommand;
    void redo() override
    {
        // The stack calls redo again after an undo, so the subtrees are gathered anew each time
        // and not appended to the old ones.
        removed_.clear();
        for (const int id : change_.Ids)
            removed_.push_back(model_.RemoveSubtree(id));
    }
    void undo() override
    {
        // Reverse order puts a folder back before the children that were removed ahead of it, so
        // each child's parent is in the tree when the view hears of the insertion.
        for (auto subtree = removed_.rbegin(); subtree != removed_.rend(); ++subtree)
            model_.InsertSubtree(*subtree);
    }
    const std::vector<std::vector<TNode>>& Removed() const { return removed_; }
    void Write(TStoreRun& run) const override
    {
        // Only the top node of each subtree is deleted in the catalog; on success its parent is
        // touched and its real id is kept as deleted.
        for (const std::vector<TNode>& subtree : removed_) {
            const TNode& node = subtree.front();
            if (!model_.WriteDelete(run.Real(node.ItemId))) {
                run.Errors.push_back(model_.Text("Cannot delete \"$1\" item.", node.Name));
            } else {
                run.Touched(run.Real(node.ParentItemId));
                run.Model.deletedIds_.push_back(run.Real(node.ItemId));
            }
        }
    }

private:
    std::vector<std::vector<TNode>> removed_;  // each deleted node with what was below it
};

class TFrameTreeDataEditorModel::TRenameCommand : public TCommand {
public:
    // The old name and the link are taken when the command is made, so undo restores the name the
    // tree showed before the rename.
    TRenameCommand(TFrameTreeDataEditorModel& model, TChange change, const TNode& node)
        : TCommand(model, std::move(change)), oldName_(node.Name), linkedItemId_(node.LinkedItemId)
    {
    }
    void redo() override { model_.SetName(change_.Ids.front(), change_.Name); }
    void undo() override { model_.SetName(change_.Ids.front(), oldName_); }
    // The item whose name really changes: a link's original, otherwise the node itself;
    // ChangedItemIds reports this id.
    int NamedItemId() const { return linkedItemId_ > 0 ? linkedItemId_ : change_.Ids.front(); }
    void Write(TStoreRun& run) const override
    {
        const int id = run.Real(change_.Ids.front());
        const TModelContext& context = model_.context_;
        // A link's name is its original's.
        if (TAbstractCObject* names = context.Objects.GetObject(linkedItemId_ > 0 ? linkedItemId_ : id, "CommonNames"))
            names->SetLangString("ItemName", context.LangCode, change_.Name, 0);
        // The model is told of the name under the same item the name was written for, while
        // Touched below gets the node's own id.
        model_.NameWritten(linkedItemId_ > 0 ? linkedItemId_ : id, change_.Name);
        run.Touched(id);
    }

private:
    std::string oldName_;
    int linkedItemId_;
};

class TFrameTreeDataEditorModel::TMoveCommand : public TCommand {
public:
    // oldParents pairs by index with the ids of the change; Push builds both in one filtering
    // pass.
    TMoveCommand(TFrameTreeDataEditorModel& model, TChange change, std::vector<int> oldParents)
        : TCommand(model, std::move(change)), oldParents_(std::move(oldParents))
    {
    }
    void redo() override
    {
        for (const int id : change_.Ids)
            model_.MoveNode(id, change_.ParentItemId);
    }
    void undo() override
    {
        // Undone last to first, each id back to the parent recorded for it at the same index.
        for (std::size_t i = change_.Ids.size(); i-- > 0;)
            model_.MoveNode(change_.Ids[i], oldParents_[i]);
    }
    void Write(TStoreRun& run) const override
    {
        // Real ids are used on both sides, so a move into a folder created earlier in the same run
        // reaches the created item; the target is touched once after all moves.
        for (std::size_t i = 0; i < change_.Ids.size(); ++i) {
            run.Touched(run.Real(oldParents_[i]));
            model_.WriteMove(run.Real(change_.Ids[i]), run.Real(change_.ParentItemId));
        }
        run.Touched(run.Real(change_.ParentItemId));
    }

private:
    std::vector<int> oldParents_;  // one per moved id
};

class TFrameTreeDataEditorModel::TNewFolderCommand : public TCommand {
public:
    // The folder node carries the Order Push gave it, so every redo puts it back in the same row.
    TNewFolderCommand(TFrameTreeDataEditorModel& model, TChange change, TNode folder)
        : TCommand(model, std::move(change)), folder_(std::move(folder))
    {
    }
    void redo() override { model_.InsertSubtree({folder_}); }
    void undo() override { model_.RemoveSubtree(folder_.ItemId); }
    void Write(TStoreRun& run) const override
    {
        const TModelContext& context = model_.context_;
        const int parent = run.Real(folder_.ParentItemId);
        // The item is created under the resolved parent; the Created entry that follows lets later
        // commands in the run find it, and its name is written as a rename's is.
        const int id = context.Catalog.CreateItem(folder_.ItemType, parent, 0, context.CatalogCode,
                                                  context.Connection, 0);
        run.Created[folder_.ItemId] = id;
        model_.createdIds_.push_back(id);
        run.Touched(parent);
        if (TAbstractCObject* names = context.Objects.GetObject(id, "CommonNames"))
            names->SetLangString("ItemName", context.LangCode, folder_.Name, 0);
        model_.NameWritten(id, folder_.Name);
    }

private:
    TNode folder_;
};

// ---- the model --------------------------------------------------------------------------------------

TFrameTreeDataEditorModel::TSettings TFrameTreeDataEditorModel::Stories()
{
    // The stories list's settings; fields not set here keep the defaults TSettings gives them, and
    // $1 in the question is replaced by the item's name through Text.
    TSettings settings;
    settings.TreeRoot = 10;
    settings.NewItemType = 3002;
    settings.DeleteQuestion = "Do you really want to delete \"$1\" story?";
    settings.EmptyName = "Enter page name";
    settings.LocateSettingName = "LocateStoryOnWebTree";
    settings.ShowBottomPanel = true;
    settings.ShowLocationPanel = true;
    settings.WatchedKind = 5;
    settings.CancelAction = "Action=MainPageEditor&ItemType=10";
    return settings;
}

TFrameTreeDataEditorModel::TFrameTreeDataEditorModel(const TModelContext& context, TSettings settings)
    : context_(context), settings_(std::move(settings))
{
}

TFrameTreeDataEditorModel::~TFrameTreeDataEditorModel()
{
    // The stack's commands go with it; nobody is told.
    observer_ = nullptr;
    undoStack_.blockSignals(true);
}

// Translates the text and puts arg in place of $1, as the messages of this file use it.
std::string TFrameTreeDataEditorModel::Text(const std::string& text, const std::string& arg) const
{
    return TTranslation::OrEnglish(Translation).Format(text, {arg});
}

void TFrameTreeDataEditorModel::Load()
{
    // Clearing the stack first drops every unsaved change with its undo history, so the tree read
    // next has nothing to replay.
    undoStack_.clear();
    ReadTree();
}

void TFrameTreeDataEditorModel::Reload()
{
    std::vector<TChange> changes;
    // Only the commands below the stack's index are applied; those undone above it are lost with
    // the clear.
    for (int i = 0; i < undoStack_.index(); ++i)
        changes.push_back(static_cast<const TCommand*>(undoStack_.command(i))->Change());
    undoStack_.clear();
    ReadTree();
    // Each change is replayed through Push, which skips ids the new tree no longer shows, so a
    // delete of an item gone meanwhile is dropped.
    for (const TChange& change : changes)
        Push(change);
}

void TFrameTreeDataEditorModel::ReadTree()
{
    // Read before the view is told: a read that waits off the window's
    // thread leaves the tree shown as it was meanwhile.
    std::vector<TNode> read = settings_.TreeRoot != 0 ? ReadNodes() : std::vector<TNode>();
    if (observer_)
        observer_->BeginReset();
    nodes_.clear();
    children_.clear();
    nextOrder_ = 0;
    // Order follows the read order, so siblings are numbered in their catalog order and
    // InsertionRow can later find a node's row again from its Order.
    for (TNode& node : read) {
        node.Order = nextOrder_++;
        children_[node.ParentItemId].push_back(node.ItemId);
        nodes_.emplace(node.ItemId, std::move(node));
    }
    if (observer_)
        observer_->EndReset();
}

std::vector<TFrameTreeDataEditorModel::TNode> TFrameTreeDataEditorModel::ReadNodes()
{
    return ReadNodesOn(context_.Connection);
}

std::vector<TFrameTreeDataEditorModel::TNode> TFrameTreeDataEditorModel::ReadNodesOn(
    TAbstractDBConnection& connection) const
{
    // Level by level, each level's rows in a few statements and the names
    // in one (a list of thousands of products): a parent is read before
    // its children, and each list of children is in tree order.
    std::vector<TNode> read;
    std::vector<int> level{settings_.TreeRoot};
    // The root is in seen from the start, so a row that leads back to it is skipped like any item
    // met twice.
    std::unordered_set<int> seen{settings_.TreeRoot};
    // Folders deeper than kMaxTreeDepth levels are not read, which also bounds the loop on a
    // damaged catalog.
    for (int depth = 0; depth < kMaxTreeDepth && !level.empty(); ++depth) {
        std::unordered_map<int, std::vector<TNode>> byParent;
        // Each statement takes up to kIdsPerStatement parents of the level in its IN list.
        for (std::size_t first = 0; first < level.size(); first += kIdsPerStatement) {
            const std::string ids = SqlIdList(level, first, kIdsPerStatement);
            for (const std::vector<TVariant>& row : catalog_queries::Rows(
                     connection,
                     "SELECT ItemId, ParentItemId, ItemType, LinkedItemId FROM Items WHERE CatalogCode = "
                     ":CatalogCode AND ParentItemId IN (" + ids + ") ORDER BY OrderNum, ItemId",
                     context_.CatalogCode, {"ItemId", "ParentItemId", "ItemType", "LinkedItemId"})) {
                TNode node;
                node.ItemId = catalog_sql::IntOf(row[0]);
                // An item met twice (a damaged catalog's circle) is shown once.
                if (!seen.insert(node.ItemId).second)
                    continue;
                node.ParentItemId = catalog_sql::IntOf(row[1]);
                node.ItemType = catalog_sql::IntOf(row[2]);
                node.LinkedItemId = catalog_sql::IntOf(row[3]);
                node.IsFolder = node.ItemType == settings_.FolderItemType;
                byParent[node.ParentItemId].push_back(std::move(node));
            }
        }
        std::vector<int> next;
        // Walking the level, not the map, keeps every parent's children together and in the order
        // their parents were read.
        for (int parent : level)
            for (TNode& node : byParent[parent]) {
                next.push_back(node.ItemId);
                read.push_back(std::move(node));
            }
        level = std::move(next);
    }
    // A link's data is its original's, so a link shows its original's name.
    const auto dataItemId = [](const TNode& node) { return node.LinkedItemId != 0 ? node.LinkedItemId : node.ItemId; };
    std::vector<int> dataIds;
    for (const TNode& node : read)
        dataIds.push_back(dataItemId(node));
    // All names of the tree are asked for in one query; only nodes it leaves without a name are
    // asked for one by one.
    const std::map<int, std::string> names =
        context_.Data.GetQueries().GetItemNamesById(dataIds, connection, context_.LangCode);
    for (TNode& node : read) {
        const auto name = names.find(dataItemId(node));
        // An item without a name of its own shows what its links lead to.
        node.Name = name != names.end() && !name->second.empty()
                        ? name->second
                        : context_.Data.GetItemName(dataItemId(node), connection, context_.LangCode);
    }
    return read;
}

bool TFrameTreeDataEditorModel::Push(const TChange& change)
{
    std::unique_ptr<TCommand> command;
    // Used only for moves and new folders, whose target must be the root or a node the tree shows.
    const bool parentShown = change.ParentItemId == settings_.TreeRoot || Find(change.ParentItemId);
    switch (change.Kind) {
    case TChange::TKind::Delete: {
        TChange shown = change;
        // A delete keeps only the ids still shown and is dropped when none is left.
        std::erase_if(shown.Ids, [this](int id) { return !Find(id); });
        if (shown.Ids.empty())
            return false;
        command = std::make_unique<TDeleteCommand>(*this, std::move(shown));
        break;
    }
    case TChange::TKind::Rename: {
        const TNode* node = Find(change.Ids.front());
        if (!node)
            return false;
        command = std::make_unique<TRenameCommand>(*this, change, *node);
        break;
    }
    case TChange::TKind::Move: {
        if (!parentShown)
            return false;
        TChange shown = change;
        std::vector<int> oldParents;
        // Ids not shown or already under the target are dropped, and each kept id's old parent is
        // recorded in the same pass so the two lists line up.
        std::erase_if(shown.Ids, [&](int id) {
            const TNode* node = Find(id);
            if (!node || node->ParentItemId == change.ParentItemId)
                return true;
            oldParents.push_back(node->ParentItemId);
            return false;
        });
        if (shown.Ids.empty())
            return false;
        command = std::make_unique<TMoveCommand>(*this, std::move(shown), std::move(oldParents));
        break;
    }
    case TChange::TKind::NewFolder: {
        if (!parentShown)
            return false;
        TNode folder;
        folder.ItemId = change.Ids.front();
        folder.ParentItemId = change.ParentItemId;
        folder.ItemType = change.ItemType;
        folder.IsFolder = change.ItemType == settings_.FolderItemType;
        folder.Name = change.Name;
        // nextOrder_ is past every Order given so far, so the new folder sorts last among its
        // siblings: with siblings of Order 3 and 7 and nextOrder_ 12, it takes row 2.
        folder.Order = nextOrder_++;
        command = std::make_unique<TNewFolderCommand>(*this, change, std::move(folder));
        break;
    }
    }
    // The stack makes the change (redo) as it takes the command.
    undoStack_.push(command.release());
    return true;
}

// ---- the tree -------------------------------------------------------------------------------------

std::vector<TFrameTreeDataEditorModel::TNode> TFrameTreeDataEditorModel::Children(int parentItemId) const
{
    std::vector<TNode> children;
    for (const int id : ChildIds(parentItemId))
        children.push_back(nodes_.at(id));
    return children;
}

const std::vector<int>& TFrameTreeDataEditorModel::ChildIds(int parentItemId) const
{
    // A static empty list lets a parent without children be answered by reference without adding
    // an entry to children_.
    static const std::vector<int> none;
    const auto found = children_.find(parentItemId);
    return found == children_.end() ? none : found->second;
}

const TFrameTreeDataEditorModel::TNode* TFrameTreeDataEditorModel::Find(int itemId) const
{
    const auto found = nodes_.find(itemId);
    return found == nodes_.end() ? nullptr : &found->second;
}

// The node's row among its siblings, or -1 when the tree does not show it.
int TFrameTreeDataEditorModel::RowOf(int itemId) const
{
    const TNode* node = Find(itemId);
    if (!node)
        return -1;
    const std::vector<int>& siblings = ChildIds(node->ParentItemId);
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), itemId) - siblings.begin());
}

// Siblings stay sorted by Order, so the row is the first sibling with an Order not below the given
// one: for siblings of Order 2, 5 and 9 and an Order of 6, the row is 2.
int TFrameTreeDataEditorModel::InsertionRow(int parentItemId, int order) const
{
    const std::vector<int>& siblings = ChildIds(parentItemId);
    const auto at = std::lower_bound(siblings.begin(), siblings.end(), order,
                                     [this](int id, int value) { return nodes_.at(id).Order < value; });
    return static_cast<int>(at - siblings.begin());
}

// The view is told of one insertion at the top node's row; the nodes below it go in with it and
// must follow their parents, as RemoveSubtree returns them.
void TFrameTreeDataEditorModel::InsertSubtree(const std::vector<TNode>& nodes)
{
    if (nodes.empty())
        return;
    const TNode& top = nodes.front();
    const int row = InsertionRow(top.ParentItemId, top.Order);
    if (observer_)
        observer_->BeginInsert(top.ParentItemId, row);
    // Parents come before their children.
    for (const TNode& node : nodes) {
        std::vector<int>& siblings = children_[node.ParentItemId];
        siblings.insert(siblings.begin() + InsertionRow(node.ParentItemId, node.Order), node.ItemId);
        nodes_[node.ItemId] = node;
    }
    if (observer_)
        observer_->EndInsert();
}

std::vector<TFrameTreeDataEditorModel::TNode> TFrameTreeDataEditorModel::RemoveSubtree(int itemId)
{
    std::vector<TNode> removed;
    const TNode* top = Find(itemId);
    if (!top)
        return removed;
    removed.push_back(*top);
    // Index-based, since the list grows while it is walked; it gathers the subtree level by level
    // with the removed node first.
    for (std::size_t i = 0; i < removed.size(); ++i)
        for (const int child : ChildIds(removed[i].ItemId))
            removed.push_back(nodes_.at(child));
    // The parent is copied before the erasing below, since top points into nodes_.
    const int parent = top->ParentItemId;
    if (observer_)
        observer_->BeginRemove(parent, RowOf(itemId));
    // Only the top node leaves its parent's list; the nodes below lose their own entries and their
    // child lists.
    std::erase(children_[parent], itemId);
    for (const TNode& node : removed) {
        children_.erase(node.ItemId);
        nodes_.erase(node.ItemId);
    }
    if (observer_)
        observer_->EndRemove();
    return removed;
}

void TFrameTreeDataEditorModel::MoveNode(int itemId, int parentItemId)
{
    const auto found = nodes_.find(itemId);
    if (found == nodes_.end() || found->second.ParentItemId == parentItemId)
        return;
    TNode& node = found->second;
    const int from = node.ParentItemId;
    // The row in the new parent comes from the node's unchanged Order, so undoing the move puts it
    // back in its old row.
    const int to = InsertionRow(parentItemId, node.Order);
    if (observer_)
        observer_->BeginMove(from, RowOf(itemId), parentItemId, to);
    std::erase(children_[from], itemId);
    std::vector<int>& siblings = children_[parentItemId];
    siblings.insert(siblings.begin() + to, itemId);
    node.ParentItemId = parentItemId;
    if (observer_)
        observer_->EndMove();
}

void TFrameTreeDataEditorModel::SetName(int itemId, const std::string& name)
{
    const auto found = nodes_.find(itemId);
    if (found == nodes_.end())
        return;
    found->second.Name = name;
    if (observer_)
        observer_->NodeChanged(itemId);
}

bool TFrameTreeDataEditorModel::HasChildren(int itemId) const { return !ChildIds(itemId).empty(); }

// True when ancestorId is any ancestor of the item, walking up while the parents are shown; an
// item is not below itself.
bool TFrameTreeDataEditorModel::IsBelow(int itemId, int ancestorId) const
{
    for (const TNode* node = Find(itemId); node; node = Find(node->ParentItemId))
        if (node->ParentItemId == ancestorId)
            return true;
    return false;
}

bool TFrameTreeDataEditorModel::CanEdit(int selectedId) const { return Find(selectedId) != nullptr; }

// ---- actions of the main editor ------------------------------------------------------------

std::string TFrameTreeDataEditorModel::EditAction(int itemId) const
{
    // Nothing opens for a folder, a node the tree does not show, or a new folder not yet written.
    const TNode* node = Find(itemId);
    if (!node || node->IsFolder || node->ItemId < 0)
        return std::string();
    int id = node->ItemId;
    // For an item that is not a link, or is linked to itself, a visible link copy found by the
    // catalog is opened instead.
    if (node->LinkedItemId == 0 || node->LinkedItemId == node->ItemId)
        if (const int copy = context_.Catalog.FindVisibleLinkCopy(id, context_.CatalogCode, context_.Connection))
            id = copy;
    return "Action=MainPageEditor&TabName=" + context_.Catalog.GetDefinition().GetItemTypeEditTab(node->ItemType) +
           "&ItemId=" + std::to_string(id);
}

// With a folder selected, an item is added inside it; with an item, beside it; with nothing, under
// the root.
int TFrameTreeDataEditorModel::AddParent(int selectedId) const
{
    if (const TNode* node = Find(selectedId))
        return node->IsFolder ? node->ItemId : node->ParentItemId;
    return settings_.TreeRoot;
}

std::string TFrameTreeDataEditorModel::AddActionUnder(int parentItemId) const
{
    return "Action=MainPageEditor&ItemId=-2&ItemType=" + std::to_string(settings_.NewItemType) +
           "&ParentItemId=" + std::to_string(parentItemId);
}

std::string TFrameTreeDataEditorModel::LocateAction(int selectedId) const
{
    const TNode* node = Find(selectedId);
    // ItemId 0 when the selection is not a written item.
    const int id = node && !node->IsFolder && node->ItemId > 0 ? node->ItemId : 0;
    return "Action=LocateOnWebTree&ItemId=" + std::to_string(id);
}

// ---- the user's changes ------------------------------------------------------------------------

std::vector<std::string> TFrameTreeDataEditorModel::Delete(const std::vector<int>& ids, const TAsk& ask)
{
    // Questions go through ask: with several items, one question about their count; with one, the
    // per-item question; references and children are checked for each.
    std::vector<std::string> errors;
    std::vector<int> selected;
    for (const int id : ids)
        if (Find(id))
            selected.push_back(id);
    if (selected.empty())
        return errors;
    const bool several = selected.size() > 1;
    if (several && !ask(Text("Do you really want to delete $1 items?", std::to_string(selected.size()))))
        return errors;
    // The question is chosen by the first selected node's kind.
    std::string question = Find(selected.front())->IsFolder ? "Do you really want to delete the folder?"
                                                             : settings_.DeleteQuestion;
    TChange change;
    change.Kind = TChange::TKind::Delete;
    // Last to first, so that a folder whose selected children go first may go too.
    const auto hasChildren = [&](int id) {
        const std::vector<int>& children = ChildIds(id);
        return std::any_of(children.begin(), children.end(), [&](int child) { return !ContainsId(change.Ids, child); });
    };
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const TNode* node = Find(*it);
        const std::string name = node->Name;
        const int id = node->ItemId;
        std::uint8_t refs = hasChildren(id) ? kRefChildren : 0;
        // References are asked only for written items; a new folder can be held back only by its
        // children.
        if (id > 0)
            refs |= context_.Catalog.GetItemReferences(id, TCatalog::kRefLinkCopies | TCatalog::kRefMemberValue | TCatalog::kRefPageText,
                                                       context_.CatalogCode, context_.Connection);
        // Hyperlinks in page text only need the user's agreement; without it the item is skipped.
        if ((refs & TCatalog::kRefPageText) &&
            !ask(Text("There are hyperlinks to the \"$1\" item. Do you want to delete anyway?", name)))
            continue;
        // Link copies switch the question to the settings' one for linked items.
        if (refs & TCatalog::kRefLinkCopies)
            question = settings_.LinkedDeleteQuestion;
        // Children left behind or member values referring to the item keep it, and the error is
        // returned to the caller.
        if (refs & (kRefChildren | TCatalog::kRefMemberValue)) {
            errors.push_back(Text("Cannot delete \"$1\" item.", name));
            continue;
        }
        if (!several && !ask(Text(question, name)))
            continue;
        change.Ids.push_back(id);
    }
    if (!change.Ids.empty())
        Push(change);
    return errors;
}

bool TFrameTreeDataEditorModel::PushDelete(const std::vector<int>& ids)
{
    TChange change;
    change.Kind = TChange::TKind::Delete;
    change.Ids = ids;
    return Push(change);
}

bool TFrameTreeDataEditorModel::Rename(int itemId, const std::string& name)
{
    // False for an unknown node, an unchanged name or a refused caption; NodeRenamed is called
    // only when the rename goes on.
    const TNode* node = Find(itemId);
    // An item keeps a caption: a blank one is refused (CaptionRefusal says why).
    if (!node || node->Name == name || !CaptionRefusal(itemId, name).empty())
        return false;
    NodeRenamed(itemId, name);
    TChange change;
    change.Kind = TChange::TKind::Rename;
    change.Ids = {itemId};
    change.Name = name;
    return Push(change);
}

std::string TFrameTreeDataEditorModel::CaptionRefusal(int itemId, const std::string& name) const
{
    // An empty result accepts the caption; a blank one is answered with the folder's or the
    // settings' message.
    if (!IsBlankText(name))
        return {};
    const TNode* node = Find(itemId);
    return Text(node && node->IsFolder ? "Enter name" : settings_.EmptyName);
}

bool TFrameTreeDataEditorModel::StaysWithItsParent(const TNode& node) const
{
    // Where only folders take nodes, a node below any other node (a
    // picture's copy below its picture) belongs to it and is not moved alone.
    const TNode* parent = Find(node.ParentItemId);
    return settings_.DropsOnFoldersOnly && parent && !parent->IsFolder;
}

// Refuses drops on the node itself, below itself, on its current parent, nodes tied to their
// parent, and folders where only folders take nodes; a folder takes any other item, else the
// catalog definition decides by item types.
bool TFrameTreeDataEditorModel::CanDrop(int targetId, int draggedId) const
{
    const TNode* target = Find(targetId);
    const TNode* dragged = Find(draggedId);
    if (!target || !dragged || targetId == draggedId || IsBelow(targetId, draggedId) ||
        dragged->ParentItemId == targetId || StaysWithItsParent(*dragged) ||
        (settings_.DropsOnFoldersOnly && dragged->IsFolder))
        return false;
    if (target->IsFolder && !dragged->IsFolder)
        return true;
    if (settings_.DropsOnFoldersOnly && !target->IsFolder)
        return false;
    return context_.Catalog.GetDefinition().CanContainItemType(target->ItemType, dragged->ItemType);
}

bool TFrameTreeDataEditorModel::Move(const std::vector<int>& ids, int targetId)
{
    TChange change;
    change.Kind = TChange::TKind::Move;
    change.ParentItemId = targetId;
    const TNode* target = Find(targetId);
    for (const int id : ids) {
        // Any node may go into a folder, as long as the folder is not below it.
        const TNode* node = Find(id);
        // Into a folder the type check of CanDrop is skipped; other targets go through CanDrop,
        // and ids already under the target are dropped by Push.
        const bool folderTarget = target && target->IsFolder && node && id != targetId && !IsBelow(targetId, id) &&
                                  !StaysWithItsParent(*node) && !(settings_.DropsOnFoldersOnly && node->IsFolder);
        if (folderTarget || CanDrop(targetId, id))
            change.Ids.push_back(id);
    }
    return !change.Ids.empty() && Push(change);
}

int TFrameTreeDataEditorModel::NewItem(int parentItemId, int itemType, const std::string& caption)
{
    TChange change;
    change.Kind = TChange::TKind::NewFolder;
    change.Ids = {nextTemporaryId_--};
    change.ParentItemId = parentItemId;
    change.Name = caption;
    change.ItemType = itemType;
    return Push(change) ? change.Ids.front() : 0;
}

// The folder becomes a sibling of the selected node, or goes under the root when nothing is
// selected.
int TFrameTreeDataEditorModel::NewFolder(int selectedId)
{
    const TNode* selected = Find(selectedId);
    TChange change;
    change.Kind = TChange::TKind::NewFolder;
    change.Ids = {nextTemporaryId_--};
    change.ParentItemId = selected ? selected->ParentItemId : settings_.TreeRoot;
    change.Name = TTranslation::OrEnglish(Translation).Translate(settings_.NewFolderCaption);
    change.ItemType = settings_.FolderItemType;
    Push(change);
    return change.Ids.front();
}

// ---- writing -------------------------------------------------------------------------------------

bool TFrameTreeDataEditorModel::WriteDelete(int itemId)
{
    // The catalog refuses an item that still has children.
    return context_.Catalog.DeleteItem(itemId, context_.CatalogCode, context_.Connection, false, true,
                                       TDeleteChildren::Refuse);
}

// Hangs the item below its new parent, as a drop in the tree does.
void TFrameTreeDataEditorModel::WriteMove(int itemId, int parentItemId)
{
    // The new parent's ancestors are read from the catalog, and an item that is the new parent or
    // one of its ancestors is not moved, so no item is hung below itself.
    const std::vector<int> ancestors = TTreeWalk::Ancestors(context_.Connection, context_.CatalogCode, parentItemId);
    if (itemId == parentItemId || ContainsId(ancestors, itemId))
        return;
    catalog_sql::Exec(context_.Connection,
                      "UPDATE Items SET ParentItemId = :ParentItemId, DateModified = :CurrentDate, "
                      "IsSynchronized = 0 WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId",
                      context_.CatalogCode,
                      {{"ParentItemId", parentItemId}, {"CurrentDate", catalog_sql::Now()}, {"ItemId", itemId}});
}

// Writes the applied commands in stack order, so a folder is created before the moves and renames
// that use it; undone commands above the index are not written.
std::vector<std::string> TFrameTreeDataEditorModel::Store()
{
    storedIds_.clear();
    createdIds_.clear();
    deletedIds_.clear();
    TStoreRun run{*this, {}, {}};
    for (int i = 0; i < undoStack_.index(); ++i)
        static_cast<const TCommand*>(undoStack_.command(i))->Write(run);
    // Kept so StoredIdOf can answer after the save.
    realIds_ = run.Created;
    return run.Errors;
}

int TFrameTreeDataEditorModel::StoredIdOf(int temporaryId) const
{
    // 0 for a temporary id the last Store did not create.
    const auto found = realIds_.find(temporaryId);
    return found == realIds_.end() ? 0 : found->second;
}

std::vector<int> TFrameTreeDataEditorModel::ChangedItemIds() const
{
    // Written items reached by applied deletes (whole subtrees), renames and moves; new folders
    // are not listed.
    std::vector<int> ids;
    const auto add = [&ids](int id) {
        // A temporary id is written by the Store as a new item.
        if (id > 0 && !ContainsId(ids, id))
            ids.push_back(id);
    };
    for (int i = 0; i < undoStack_.index(); ++i) {
        const QUndoCommand* command = undoStack_.command(i);
        if (const auto* deletion = dynamic_cast<const TDeleteCommand*>(command)) {
            for (const std::vector<TNode>& subtree : deletion->Removed())
                for (const TNode& node : subtree)
                    add(node.ItemId);
        } else if (const auto* rename = dynamic_cast<const TRenameCommand*>(command)) {
            add(rename->NamedItemId());
        } else if (const auto* move = dynamic_cast<const TMoveCommand*>(command)) {
            for (const int id : move->Change().Ids)
                add(id);
        }
    }
    return ids;
}

std::vector<int> TFrameTreeDataEditorModel::DeletedItemIds() const
{
    std::vector<int> ids;
    // The top node of each applied deletion, temporary ids included.
    for (int i = 0; i < undoStack_.index(); ++i)
        if (const auto* deletion = dynamic_cast<const TDeleteCommand*>(undoStack_.command(i)))
            for (const std::vector<TNode>& subtree : deletion->Removed())
                ids.push_back(subtree.front().ItemId);
    return ids;
}
