// Adding, placing, moving and ordering items in a tree manager's tree.
#include "catalog/CatalogItemsSql.h"
#include "catalog/TreeManager.h"
#include "catalog/TreeManagerHost.h"
#include "catalog/TreeManagerObserver.h"
#include "catalog/TreeWalk.h"
#include "storage/AbstractDBConnection.h"
#include "storage/UnitOfWorkScope.h"

#include <algorithm>

using std::to_string;

namespace {

// Caption of every node added by AddCreatedNode; it stays until the caption is edited or the node
// is read again from the database.
const char* const kNewItemCaption = "New Item";

}  // namespace

// ---- new items -------------------------------------------------------------------------

TTreeNode* TTreeManager::FindParentForNew(int itemType, int& parentItemId, int linkedItemId, bool toAllowedAncestor)
{
    // Returns the node the new item will hang under and sets ParentItemId to its item id; null,
    // with nothing set, when no item node is selected. Parent() yields null for top-level nodes,
    // so each walk below stops there and never reaches the invisible root.
    TTreeNode* selected = GetSelectedNode();
    if (!selected || !selected->IsItem())
        return nullptr;
    const int givenParentId = parentItemId;
    // A given parent is kept unless it is 0 or LinkedItemId is -2; with -2 the selected item
    // always becomes the parent. Example: given 0 with item 40 selected gives 40.
    parentItemId = givenParentId != 0 && linkedItemId != -2 ? givenParentId : selected->ItemId();
    // The first node from the selection upward whose type may hold the new type wins, overriding
    // ParentItemId; none found means null.
    if (toAllowedAncestor) {
        for (TTreeNode* node = selected; node; node = Parent(node))
            if (node->IsItem() && host_.CanContainItemType(node->Data->ItemType, itemType)) {
                parentItemId = node->ItemId();
                return node;
            }
        return nullptr;
    }
    // A parent id other than the selection is looked up among the selection's loaded ancestors; if
    // it is not found, the selected node is still returned.
    if (parentItemId != selected->ItemId())
        for (TTreeNode* node = selected; node; node = Parent(node))
            if (node->IsItem() && node->ItemId() == parentItemId)
                return node;
    return selected;
}

// The node joins the parent's children, becomes the only selection and is scrolled into view
// before caption editing may start.
void TTreeManager::AddCreatedNode(TTreeNode* parentNode, std::unique_ptr<TItemDescription> data)
{
    auto node = std::make_unique<TTreeNode>();
    node->Caption = kNewItemCaption;
    node->Data = std::move(data);
    SetNodeImages(*node);
    TTreeNode* added = AppendChild(parentNode, std::move(node));
    SetSelected(added);
    RevealNode(added);
    if ((options_ & toEditNewCaption) && observer_)
        observer_->EditCaption(added);
}

// Only the tree changes: the node carries ItemId -2 and ifNew, and no row is written.
bool TTreeManager::AddNewItemNode(int itemType, int linkedItemId, int parentItemId, bool toAllowedAncestor)
{
    TTreeNode* parentNode = FindParentForNew(itemType, parentItemId, linkedItemId, toAllowedAncestor);
    if (!parentNode)
        return false;
    auto data = std::make_unique<TItemDescription>();
    data->ItemType = itemType;
    data->ItemId = -2;
    data->LinkedItemId = linkedItemId;
    data->Flags = ifNew;
    data->Visible = true;
    data->ParentItemId = parentItemId;
    // Expanding first loads the parent's existing children, so the new node joins them instead of
    // being added before they are read.
    Expand(parentNode);
    AddCreatedNode(parentNode, std::move(data));
    return true;
}

// InRange picks CreateItemInRange (an id between MinId and MaxId) or CreateItem (the wanted
// ItemId); a result of 0 means nothing was created.
bool TTreeManager::CreateChild(int itemId, int minId, int maxId, bool inRange, int itemType, int linkedItemId,
                               int parentItemId, bool toAllowedAncestor)
{
    TTreeNode* parentNode = FindParentForNew(itemType, parentItemId, linkedItemId, toAllowedAncestor);
    if (!parentNode)
        return false;
    TAbstractDBConnection& connection = GetConnection();
    auto create = [&](int parentId, int linkedId, int wantedId) {
        return inRange ? host_.CreateItemInRange(minId, maxId, itemType, parentId, linkedId, catalogCode_, connection)
                       : host_.CreateItem(itemType, parentId, linkedId, catalogCode_, connection, wantedId);
    };
    // The data item and its placement are created together or not at all.
    TUnitOfWorkScope scope(connection);
    scope.Enter("Items");
    // LinkedItemId -2 asks for a data item as well, created under the item type's parent. Example:
    // type parent 50, ItemId 900: the data item is created under 50 asking for 900, and the
    // placement then asks for no particular id. A type parent of 0 creates no data item, and the
    // placement links to itself below.
    if (linkedItemId == -2) {
        const int dataParentId = host_.GetItemTypeParentId(itemType);
        // A wanted id goes to the data item; its placement takes the next id.
        linkedItemId = dataParentId != 0 ? create(dataParentId, 0, itemId) : 0;
        if (dataParentId != 0)
            itemId = 0;
    }
    const int newId = create(parentItemId, linkedItemId, itemId);
    scope.Commit();
    if (newId == 0)
        return false;
    if (linkedItemId == 0)
        linkedItemId = newId;

    auto data = std::make_unique<TItemDescription>();
    data->ItemType = itemType;
    data->ItemId = newId;
    data->LinkedItemId = linkedItemId;
    data->Flags = ifNew;
    data->Visible = true;
    data->ParentItemId = parentItemId;
    // Expanding a collapsed parent reads the new row from the database too; that loaded copy is
    // dropped so the node built here, flagged ifNew, is the only one shown.
    if (!parentNode->Expanded) {
        Expand(parentNode);
        for (auto& child : parentNode->Children)
            if (child->ItemId() == newId) {
                DeleteNode(child.get());
                break;
            }
    }
    AddCreatedNode(parentNode, std::move(data));
    return true;
}

// A wanted id and no range.
bool TTreeManager::CreateChildItem(int itemId, int itemType, int linkedItemId, int parentItemId,
                                   bool toAllowedAncestor)
{
    return CreateChild(itemId, 0, 0, false, itemType, linkedItemId, parentItemId, toAllowedAncestor);
}

// An id from the range and no wanted id.
bool TTreeManager::CreateChildItemInRange(int minId, int maxId, int itemType, int linkedItemId, int parentItemId,
                                          bool toAllowedAncestor)
{
    return CreateChild(0, minId, maxId, true, itemType, linkedItemId, parentItemId, toAllowedAncestor);
}

// Adds a node for an item that already exists, linked to itself; nothing is written.
void TTreeManager::AddNode(int itemId, int itemType, int parentItemId, const std::string& caption,
                           TTreeNode* parentNode, bool editCaption)
{
    auto node = std::make_unique<TTreeNode>();
    node->Caption = caption;
    node->Data = std::make_unique<TItemDescription>();
    node->Data->ItemType = itemType;
    node->Data->ItemId = itemId;
    node->Data->LinkedItemId = itemId;
    node->Data->ParentItemId = parentItemId;
    SetNodeImages(*node);
    TTreeNode* added = AppendChild(parentNode, std::move(node));
    // A collapsed parent is expanded and the child is then selected by item id; on this branch
    // only toEditNewCaption decides caption editing and the EditCaption argument is not read.
    if (parentNode && !parentNode->Expanded) {
        Expand(parentNode);
        SelectChildNode(parentNode, itemId, (options_ & toEditNewCaption) != 0);
        return;
    }
    SetSelected(added);
    RevealNode(added);
    // Caption editing needs the option, the argument, an observer and a view that is not
    // read-only.
    if ((options_ & toEditNewCaption) && editCaption && observer_ && !observer_->IsReadOnly())
        observer_->EditCaption(added);
}

// ---- tests ------------------------------------------------------------------------------------

bool TTreeManager::CanAddChild(int itemType, bool searchAncestors)
{
    // False when nothing or a non-item is selected or when the view is not showing.
    TTreeNode* selected = GetSelectedNode();
    if (!selected || !selected->IsItem() || (observer_ && !observer_->IsShowing()))
        return false;
    // Without the ancestor search any selected item passes and the type is not checked.
    if (!searchAncestors)
        return true;
    // The same upward walk FindParentForNew makes for toAllowedAncestor, so a true answer means
    // that call finds a parent.
    for (TTreeNode* node = selected; node; node = Parent(node))
        if (node->IsItem() && host_.CanContainItemType(node->Data->ItemType, itemType))
            return true;
    return false;
}

bool TTreeManager::MayContainType(int parentItemType, int childItemType)
{
    return host_.CanContainItemType(parentItemType, childItemType);
}

// The range and the further argument are ignored.
bool TTreeManager::CanAddChildEx(int, int, int itemType, int, bool searchAncestors)
{
    return CanAddChild(itemType, searchAncestors);
}

// Refuses a node that already has a loaded child being the item or linking to it, a node whose
// type may not hold the item type, and a node that is the item or lies below one of its
// placements. Only loaded children are checked.
bool TTreeManager::CanPlaceItem(TTreeNode* node, int itemId, int itemType, bool)
{
    if (!node || !node->IsItem())
        return false;
    for (auto& child : node->Children)
        if (child->IsItem() && (child->Data->ItemId == itemId || child->Data->LinkedItemId == itemId))
            return false;
    if (!host_.CanContainItemType(node->Data->ItemType, itemType))
        return false;
    for (TTreeNode* up = node; up; up = Parent(up))
        if (up->IsItem() && (up->Data->ItemId == itemId || up->Data->LinkedItemId == itemId))
            return false;
    return true;
}

// ---- further placements and moves ---------------------------------------------------------------

void TTreeManager::LinkItemUnderNode(TTreeNode* node, int itemId, int itemType, const std::string& caption)
{
    if (!node || !node->IsItem() || itemId == 0 || itemType == 0)
        return;
    // Expanding loads the children, so CanPlaceItem sees every existing placement.
    Expand(node);
    if (!CanPlaceItem(node, itemId, itemType))
        return;
    const int newId = host_.CreateItem(itemType, node->ItemId(), itemId, catalogCode_, GetConnection(), 0);
    if (newId == 0)
        return;
    // Expand leaves a node without children collapsed; then a placeholder is added and the second
    // Expand reads the new row from the database. An expanded node gets the new child directly,
    // drawn with the type's image, or "DotLine" when that has no name or no cached image.
    if (node->Expanded) {
        auto child = std::make_unique<TTreeNode>();
        child->Caption = caption;
        child->Data = std::make_unique<TItemDescription>();
        child->Data->ItemId = newId;
        child->Data->ItemType = itemType;
        child->Data->ParentItemId = node->ItemId();
        child->Data->LinkedItemId = itemId;
        child->ImageName = host_.GetItemTypeImageName(itemType);
        if (child->ImageName.empty() || !host_.HasCachedImage(child->ImageName))
            child->ImageName = "DotLine";
        AppendChild(node, std::move(child));
    } else {
        AddPlaceholder(node);
        Expand(node);
    }
    RevealChild(node, newId);
}

// Checks against the database, not the loaded tree, then writes the new parent, the modification
// date and IsSynchronized = 0. Example: item 10 with child 20; moving 10 under 20 finds 10 among
// 20's ancestors and is refused.
bool TTreeManager::MoveItemInDatabase(int itemId, int newParentItemId)
{
    TAbstractDBConnection& connection = GetConnection();
    if (itemId == newParentItemId)
        return false;
    // Hanging an item below its own descendant would cut the subtree off
    // every root and make a loop.
    const std::vector<int> ancestors = TTreeWalk::Ancestors(connection, catalogCode_, newParentItemId);
    if (std::find(ancestors.begin(), ancestors.end(), itemId) != ancestors.end())
        return false;
    catalog_sql::Exec(connection,
                      "UPDATE Items SET ParentItemId = " + to_string(newParentItemId) +
                          ", DateModified = :CurrentDate, IsSynchronized = 0 WHERE CatalogCode = :CatalogCode AND "
                          "ItemId = " + to_string(itemId),
                      catalogCode_, {{"CurrentDate", catalog_sql::Now()}});
    return true;
}

bool TTreeManager::MoveNode(TTreeNode* target, TTreeNode* source)
{
    if (!target || !source || !target->IsItem() || !source->IsItem() || target == source)
        return false;
    // Read before Data is moved away below.
    const int dataItemId = source->Data->GetDataItemId();
    const int sourceType = source->Data->ItemType;
    // The drop target may lie in the source's own subtree: refused whatever the item types say.
    for (TTreeNode* up = target; up; up = Parent(up))
        if (up == source)
            return false;
    // The first check avoids loading a target that may not take the item's type anyway; the
    // second, with the target's children loaded, also refuses a target that already holds a
    // placement of the item.
    if (CanPlaceItem(target, dataItemId, sourceType))
        Expand(target);
    if (!CanPlaceItem(target, dataItemId, sourceType))
        return false;
    if (!MoveItemInDatabase(source->ItemId(), target->ItemId()))
        return false;

    // Taken before the source is deleted; a moved node that had children gets a placeholder so
    // they load when it is expanded.
    const bool hadChildren = !source->Children.empty();
    // An expanded target takes a new node carrying the source's data, now with the new parent and
    // without ifPublished; a collapsed one gets a placeholder so the Expand below reads the moved
    // row.
    if (target->Expanded) {
        auto moved = std::make_unique<TTreeNode>();
        moved->Caption = source->Caption;
        moved->ImageName = source->ImageName;
        moved->Data = std::move(source->Data);
        moved->Data->ParentItemId = target->ItemId();
        moved->Data->Flags &= static_cast<std::uint8_t>(~ifPublished);
        TTreeNode* added = AppendChild(target, std::move(moved));
        if (hadChildren)
            AddPlaceholder(added);
    } else {
        AddPlaceholder(target);
    }
    DeleteNode(source);
    Expand(target);
    SortLoaded(target);
    SelectChildNode(target, dataItemId, false);
    return true;
}

// ---- order -------------------------------------------------------------------------------------

void TTreeManager::SortLoaded(TTreeNode* node)
{
    // A null node sorts the top-level nodes. stable_sort keeps nodes that NodeLess finds equal in
    // their current order, and the observer brackets the change.
    TTreeNode* into = node ? node : &root_;
    if (into->Children.size() < 2)
        return;
    if (observer_)
        observer_->BeginReorder(into);
    std::stable_sort(into->Children.begin(), into->Children.end(),
                     [](const auto& a, const auto& b) { return NodeLess(*a, *b); });
    if (observer_)
        observer_->EndReorder(into);
}

// Touch also stamps DateModified; the exchanges in MoveUp and MoveDown touch, renumbering does
// not.
void TTreeManager::WriteOrderNum(int itemId, int orderNum, bool touch)
{
    if (touch)
        catalog_sql::Exec(GetConnection(),
                          "UPDATE Items SET OrderNum = " + to_string(orderNum) +
                              ", DateModified = :CurrentDate WHERE CatalogCode = :CatalogCode AND ItemId = " +
                              to_string(itemId),
                          catalogCode_, {{"CurrentDate", catalog_sql::Now()}});
    else
        catalog_sql::Exec(GetConnection(),
                          "UPDATE Items SET OrderNum = " + to_string(orderNum) +
                              " WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId),
                          catalogCode_);
}

// Erase then insert: with A B C, from 0 to 1 gives B A C. For adjacent siblings this exchanges the
// two.
void TTreeManager::MoveChild(TTreeNode* parent, int from, int to)
{
    if (from == to)
        return;
    if (observer_)
        observer_->BeginReorder(parent);
    auto node = std::move(parent->Children[from]);
    parent->Children.erase(parent->Children.begin() + from);
    parent->Children.insert(parent->Children.begin() + to, std::move(node));
    if (observer_)
        observer_->EndReorder(parent);
}

// Only children with a positive order number are renumbered, in their current order; the others
// keep theirs. Example: 5, 5, 0, 7 become 100, 200, 0, 300. The children are sorted again only
// when a number changed.
void TTreeManager::RenumberOrderedChildren(TTreeNode* node, bool write)
{
    if (!node)
        return;
    int counter = 100;
    bool changed = false;
    for (auto& child : node->Children) {
        if (!child->IsItem() || child->Data->OrderNum <= 0)
            continue;
        changed = changed || child->Data->OrderNum != counter;
        child->Data->OrderNum = counter;
        if (write)
            WriteOrderNum(child->ItemId(), counter, false);
        counter += 100;
    }
    if (changed)
        SortLoaded(node);
}

// Only children with order number 0 are numbered, from 100 upward in current order; the children
// are always sorted again afterwards.
void TTreeManager::NumberUnorderedChildren(TTreeNode* node, bool write)
{
    if (!node)
        return;
    int counter = 100;
    for (auto& child : node->Children) {
        if (!child->IsItem() || child->Data->OrderNum != 0)
            continue;
        child->Data->OrderNum = counter;
        if (write)
            WriteOrderNum(child->ItemId(), counter, false);
        counter += 100;
    }
    SortLoaded(node);
}

bool TTreeManager::MoveUp(TTreeNode* node)
{
    TTreeNode* parent = Parent(node);
    // Manual order on the parent is required; MoveUp also requires a positive order number on the
    // previous sibling.
    if (!node || !node->IsItem() || !parent || !parent->IsItem() || !(parent->Data->Flags & ifManualOrder))
        return false;
    TTreeNode* previous = node->PreviousSibling();
    if (!previous || !previous->IsItem() || previous->Data->OrderNum <= 0)
        return false;
    // The renumbering and the exchange are one unit: on a main connection
    // committed together, inside a caller's unit of work left to it.
    TUnitOfWorkScope scope(GetConnection());
    scope.Enter("Items");
    // Equal numbers cannot be exchanged, so the siblings are renumbered first (written in the same
    // unit); renumbering may re-sort them, so the neighbour is found again.
    if (node->Data->OrderNum == previous->Data->OrderNum) {
        RenumberOrderedChildren(parent, true);
        previous = node->PreviousSibling();
        if (!previous || !previous->IsItem())
            return false;
    }
    MoveChild(parent, node->Index(), previous->Index());
    // Each row gets the other's number before the numbers are swapped in memory. Example: node
    // 300, previous 200: the node is written 200 and the previous 300, then the fields swap.
    WriteOrderNum(node->ItemId(), previous->Data->OrderNum, true);
    WriteOrderNum(previous->ItemId(), node->Data->OrderNum, true);
    scope.Commit();
    std::swap(node->Data->OrderNum, previous->Data->OrderNum);
    return true;
}

bool TTreeManager::MoveDown(TTreeNode* node)
{
    TTreeNode* parent = Parent(node);
    if (!node || !node->IsItem() || !parent || !parent->IsItem() || !(parent->Data->Flags & ifManualOrder))
        return false;
    TTreeNode* next = node->NextSibling();
    if (!next || !next->IsItem())
        return false;
    TUnitOfWorkScope scope(GetConnection());
    scope.Enter("Items");
    // As in MoveUp: equal numbers are renumbered first and the neighbour is found again.
    if (node->Data->OrderNum == next->Data->OrderNum) {
        RenumberOrderedChildren(parent, true);
        next = node->NextSibling();
        if (!next || !next->IsItem())
            return false;
    }
    MoveChild(parent, node->Index(), next->Index());
    WriteOrderNum(node->ItemId(), next->Data->OrderNum, true);
    WriteOrderNum(next->ItemId(), node->Data->OrderNum, true);
    scope.Commit();
    std::swap(node->Data->OrderNum, next->Data->OrderNum);
    return true;
}

void TTreeManager::ToggleSort(TTreeNode* node)
{
    if (!node || !node->IsItem())
        return;
    TAbstractDBConnection& connection = GetConnection();
    TUnitOfWorkScope scope(connection);
    scope.Enter("Items");
    const catalog_sql::TParams now{{"CurrentDate", catalog_sql::Now()}};
    const char* dontSort = "";
    // Manual order is turned off by zeroing every positive order number of the children in the
    // database, loaded or not, and writing DontSort = 1; turned on by numbering the loaded
    // unordered children and writing DontSort = 0.
    if (node->Data->Flags & ifManualOrder) {
        catalog_sql::Exec(connection,
                          "UPDATE Items SET OrderNum = 0, DateModified = :CurrentDate WHERE CatalogCode = :CatalogCode "
                          "AND ParentItemId = " + to_string(node->ItemId()) + " AND OrderNum > 0",
                          catalogCode_, now);
        dontSort = "1";
    } else {
        NumberUnorderedChildren(node, true);
        dontSort = "0";
    }
    catalog_sql::Exec(connection,
                      std::string("UPDATE Items SET DontSort = ") + dontSort +
                          ", DateModified = :CurrentDate WHERE CatalogCode = :CatalogCode AND ItemId = " +
                          to_string(node->ItemId()),
                      catalogCode_, now);
    scope.Commit();
    // The tree follows once the rows are written.
    if (node->Data->Flags & ifManualOrder) {
        node->Data->Flags &= static_cast<std::uint8_t>(~ifManualOrder);
        for (auto& child : node->Children)
            if (child->IsItem() && child->Data->OrderNum > 0)
                child->Data->OrderNum = 0;
        SortLoaded(node);
    } else {
        node->Data->Flags |= ifManualOrder;
    }
}

// ---- copying, deleting, republishing ------------------------------------------------------------

int TTreeManager::CopyItemNode(TTreeNode* node, int newItemId)
{
    // A null node means the selected node. Returns the copy's id, 0 when nothing was copied; the
    // copy appears in the tree only under an item parent that refreshes, is in scope and has
    // loaded children.
    if (!node)
        node = GetSelectedNode();
    if (!node || !node->IsItem())
        return 0;
    const int copyId = host_.CopyItem(node->ItemId(), newItemId, GetConnection());
    TTreeNode* parent = Parent(node);
    if (copyId == 0 || !parent || !parent->IsItem())
        return copyId;
    if (RefreshNode(parent, nullptr) && InScope(parent) && !parent->Children.empty()) {
        RereadChildren(parent);
        SelectChildNode(parent, copyId, false);
    }
    return copyId;
}

void TTreeManager::RereadChildren(TTreeNode* node)
{
    // Marked collapsed and given a placeholder so Expand treats the node as not yet loaded and
    // reads its children again; the observer learns of the collapse first.
    node->Expanded = false;
    RemoveChildren(node);
    AddPlaceholder(node);
    if (observer_)
        observer_->ExpandedChanged(node);
    Expand(node);
}

// Removes the node from the tree only; nothing is written. Null or out-of-scope nodes are ignored,
// and the selection moves only when the removed node was selected.
void TTreeManager::DeleteNode(TTreeNode* node)
{
    if (!node || !InScope(node))
        return;
    const bool wasSelected = node->Selected;
    node->Selected = false;
    // The node to select next: the parent, else the next node shown, else the previous one.
    TTreeNode* next = Parent(node);
    if (!next)
        next = node->NextSibling();
    // For the last top-level node, the previous sibling's last shown descendant is taken. Example:
    // the previous sibling is expanded with children X and Y, Y collapsed, so Y is selected.
    if (!next) {
        next = node->PreviousSibling();
        while (next && next->Expanded && !next->Children.empty())
            next = next->Children.back().get();
    }
    RemoveChild(node->Parent, node->Index());
    if (wasSelected && next)
        SetSelected(next);
}

void TTreeManager::ForceRepublish(TTreeNode* node)
{
    if (!node || !node->IsItem())
        return;
    // Starting at 7 means a node without children asks nothing and passes false; an answer of 2
    // cancels, and only 6 passes true.
    int answer = 7;
    if (!node->Children.empty()) {
        answer = host_.AskYesNoCancel("Republish all childs too?");
        if (answer == 2)
            return;
    }
    host_.MarkUnsynchronized(node->ItemId(), node->Data->LinkedItemId, GetConnection(), answer == 6);
}
