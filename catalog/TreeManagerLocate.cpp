// Locating, searching and selection in a tree manager's tree.
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogQueriesRows.h"
#include "catalog/TreeManager.h"
#include "catalog/TreeManagerHost.h"
#include "catalog/TreeManagerObserver.h"
#include "catalog/TreeWalk.h"
#include "common/AsciiText.h"

#include <algorithm>

using std::to_string;

namespace {

// Deeper trees than this are not searched further: a catalog tree is never
// nearly as deep, and the search must not exhaust the stack.
constexpr int kMaxSearchDepth = 1000;

// LocateOtherPlace treats ids 0 through 99 as roots, both for the placement's parent and while
// walking its ancestors; LocateItem uses its own test on the parent chain.
bool IsRootId(int itemId)
{
    return itemId >= 0 && itemId <= 99;
}

}  // namespace

// Scans the nodes already built, in AllNodes order, and reads nothing from the database. When From
// is given, the scan starts at From itself; a From that is not among the nodes makes std::find
// return end, so nothing is found. Only item nodes match.
TTreeNode* TTreeManager::FindLoaded(int itemId, TTreeNode* from) const
{
    const std::vector<TTreeNode*> nodes = AllNodes();
    auto it = from ? std::find(nodes.begin(), nodes.end(), from) : nodes.begin();
    for (; it != nodes.end(); ++it)
        if ((*it)->IsItem() && (*it)->ItemId() == itemId)
            return *it;
    return nullptr;
}

// Follows only the sibling chain that starts at First and never descends into children; a null
// First gives null.
TTreeNode* TTreeManager::FindAmongSiblings(TTreeNode* first, int itemId) const
{
    for (TTreeNode* node = first; node; node = node->NextSibling())
        if (node->IsItem() && node->ItemId() == itemId)
            return node;
    return nullptr;
}

// Sets Expanded directly on every collapsed ancestor and tells the observer about each one, then
// asks it to bring the node into view. A null node does nothing, and expanded ancestors are left
// alone.
void TTreeManager::RevealNode(TTreeNode* node)
{
    if (!node)
        return;
    for (TTreeNode* up = Parent(node); up; up = Parent(up))
        if (!up->Expanded) {
            up->Expanded = true;
            if (observer_)
                observer_->ExpandedChanged(up);
        }
    if (observer_)
        observer_->MakeVisible(node);
}

void TTreeManager::SelectItem(int itemId)
{
    TTreeNode* first = root_.FirstChild();
    if (!first)
        return;
    // Id 0, or an id that no loaded node has, falls back to the first top-level node. A tree with
    // no top-level nodes keeps its selection.
    TTreeNode* node = itemId == 0 ? first : FindLoaded(itemId);
    SetSelected(node ? node : first);
    RevealNode(node ? node : first);
}

// Returns at once when the item is already selected, then tries the loaded nodes. Only after that
// does it walk the path from the top down, expanding each level so that its children exist before
// the next lookup.
void TTreeManager::LocateItem(int itemId, const std::vector<int>* givenPath)
{
    TTreeNode* selected = GetSelectedNode();
    if (selected && selected->IsItem() && selected->ItemId() == itemId)
        return;
    if (TTreeNode* loaded = FindLoaded(itemId)) {
        SetSelected(loaded);
        RevealNode(loaded);
        return;
    }
    std::vector<int> path;
    if (givenPath)
        path = *givenPath;
    else
        for (int id : host_.GetParentChain(itemId, GetConnection()))
            // A tree of the whole catalog (root 0) shows the roots as its top-level nodes.
            if (id >= 100 || (rootItemId_ == 0 && id > 0))
                path.push_back(id);
    // The tree's own root and what lies above it are not nodes of the tree.
    const auto rootAt = std::find(path.begin(), path.end(), rootItemId_);
    // The chain lists the nearest ancestor first, which is why it is walked backwards below.
    // Everything from the tree's root upward is cut; a chain without the root loses nothing.
    path.erase(rootAt, path.end());

    TTreeNode* parentNode = nullptr;
    TTreeNode* level = root_.FirstChild();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        // A 0 in a given path never matches. It ends the walk like a missing id or a childless
        // node would, with nothing selected.
        TTreeNode* found = *it != 0 ? FindAmongSiblings(level, *it) : nullptr;
        if (!found || found->Children.empty())
            return;
        Expand(found);
        parentNode = found;
        level = found->FirstChild();
    }
    // An empty path, or one that was cut away entirely, makes the item be looked for among the
    // top-level nodes.
    TTreeNode* node = FindAmongSiblings(parentNode ? parentNode->FirstChild() : root_.FirstChild(), itemId);
    if (node) {
        SetSelected(node);
        RevealNode(node);
    }
}

// Remembers ItemId, reads the catalog's items linked to it, and opens the tree down to one
// placement. It expands and reveals that placement but does not select it, and it repaints on
// every path that does not throw.
void TTreeManager::LocateOtherPlace(int itemId)
{
    locatedItemId_ = itemId;
    const auto rows = catalog_queries::Rows(
        GetConnection(),
        "SELECT ItemId, ParentItemId FROM Items WHERE CatalogCode = :CatalogCode AND LinkedItemId = " +
            to_string(itemId),
        catalogCode_, {"ItemId", "ParentItemId"});
    if (rows.empty()) {
        if (observer_)
            observer_->Repaint();
        return;
    }
    // Prefers the first row whose own id differs from ItemId and falls back to row 0. For example,
    // rows with ids 12 and 40 for itemId 12 pick 40.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (catalog_sql::IntOf(rows[i][0]) != itemId) {
            chosen = i;
            break;
        }
    const int placementId = catalog_sql::IntOf(rows[chosen][0]);
    const int parentId = catalog_sql::IntOf(rows[chosen][1]);
    // The path from the top down to the placement's parent, bounded against loops.
    std::vector<int> path;
    // A parent that is a root id or the tree's root leaves the path empty, so the placement is
    // looked for among the top-level nodes.
    if (!IsRootId(parentId) && parentId != rootItemId_) {
        path.push_back(parentId);
        for (int id : TTreeWalk::Ancestors(GetConnection(), catalogCode_, parentId)) {
            if (IsRootId(id) || id == rootItemId_)
                break;
            path.push_back(id);
        }
    }
    // Ancestors come nearest first; reversed, the path runs from the top level down to the parent.
    std::reverse(path.begin(), path.end());
    TTreeNode* level = root_.FirstChild();
    for (int id : path) {
        TTreeNode* found = FindAmongSiblings(level, id);
        // A missing level ends the walk, and the placement is then looked for among the children
        // of the last node that was found.
        if (!found)
            break;
        Expand(found);
        level = found->FirstChild();
    }
    if (TTreeNode* placement = FindAmongSiblings(level, placementId)) {
        Expand(placement);
        RevealNode(placement);
    }
    if (observer_)
        observer_->Repaint();
}

// Matches a case-insensitive substring of node names, in tree order, after the selected node or
// from the first top-level node. Children are read from the database, so parts of the tree that
// are not loaded are searched as well. Returns true only when the selection moved.
bool TTreeManager::FindNext(const std::string& text)
{
    const std::string wanted = ascii_text::LowerCase(text);
    TTreeNode* start = GetSelectedNode();
    if (!start)
        start = root_.FirstChild();
    if (!start)
        return false;
    std::vector<int> path;
    // Inserting at the front while walking up leaves the path top-first and ending with the start
    // node's id.
    for (TTreeNode* node = start; node; node = Parent(node))
        if (node->IsItem())
            path.insert(path.begin(), node->ItemId());
    // The start node's subtree is searched first; after a finished subtree
    // the search goes on with the node after it, never into it again.
    bool found = SearchBelow(wanted, path, 0, true);
    // Each failed SearchBelow leaves the path one id shorter, so the search climbs one level per
    // call. Once the path is empty, the search ends without wrapping around to the top.
    while (!path.empty() && !found)
        found = SearchBelow(wanted, path, 0, false);
    if (!found)
        return false;
    TTreeNode* before = GetSelectedNode();
    SelectPath(path);
    // SelectPath selects nothing when a level is missing, so comparing with the earlier selection
    // tells whether it succeeded.
    return GetSelectedNode() != before;
}

// Pops the start id and reads the children of the id before it, or of the tree's root when there
// is none, then checks the rows after the start in query order. On a match the path ends with the
// match's id. On failure the path is left one element shorter than on entry.
bool TTreeManager::SearchBelow(const std::string& text, std::vector<int>& path, int depth, bool intoStart)
{
    if (path.empty() || depth > kMaxSearchDepth)
        return false;
    const int from = path.back();
    path.pop_back();
    const int parentId = path.empty() ? rootItemId_ : path.back();
    const auto rows = ReadRows(GetConnection(), ChildrenSql(parentId));
    // A start of 0 means every row is checked, from the first child on.
    bool matching = from == 0;
    for (const TRow& row : rows) {
        if ((options_ & toHideEmptyFolders) && row.ItemType == 2 && !row.HasChildren)
            continue;
        if (std::find(hiddenItemTypes_.begin(), hiddenItemTypes_.end(), row.ItemType) != hiddenItemTypes_.end())
            continue;
        // An item already on the path is a loop in the catalog: not entered again.
        if (row.ItemId == rootItemId_ || std::find(path.begin(), path.end(), row.ItemId) != path.end())
            continue;
        // Rows are passed over until the start row is met. If the start is not among the children,
        // no row is checked and this level fails.
        const bool isStart = !matching && row.ItemId == from;
        if (!matching && !isStart)
            continue;
        // Without IntoStart the start row is neither matched nor entered; checking begins with the
        // row after it.
        if (isStart && !intoStart) {
            matching = true;
            continue;
        }
        // The start row's own name is never matched, even with IntoStart; only its subtree is
        // searched.
        if (!isStart && ascii_text::LowerCase(row.NodeName).find(text) != std::string::npos) {
            path.push_back(row.ItemId);
            return true;
        }
        matching = true;
        if (row.HasChildren) {
            path.push_back(row.ItemId);
            // The pushed 0 makes the recursive call begin at the first child. A failed call has
            // already removed the 0, so the pop below removes the row's own id.
            path.push_back(0);
            if (SearchBelow(text, path, depth + 1, false))
                return true;
            path.pop_back();
        }
    }
    return false;
}

// Expands each node on the path before looking among its children. Where an id is missing, the
// walk stops and nothing is selected.
void TTreeManager::SelectPath(const std::vector<int>& path)
{
    if (path.empty())
        return;
    TTreeNode* node = FindAmongSiblings(root_.FirstChild(), path.front());
    for (std::size_t i = 1; node && i < path.size(); ++i) {
        Expand(node);
        node = FindAmongSiblings(node->FirstChild(), path[i]);
    }
    if (node) {
        SetSelected(node);
        RevealNode(node);
    }
}

void TTreeManager::SelectChildNode(TTreeNode* parentNode, int itemId, bool editCaption)
{
    TTreeNode* into = parentNode ? parentNode : &root_;
    for (auto& child : into->Children)
        if (child->IsItem() && (child->Data->ItemId == itemId || child->Data->LinkedItemId == itemId)) {
            SetSelected(child.get());
            RevealNode(child.get());
            if (editCaption && (options_ & toEditNewCaption) && observer_)
                observer_->EditCaption(child.get());
            return;
        }
}

void TTreeManager::RevealChild(TTreeNode* parentNode, int itemId)
{
    TTreeNode* into = parentNode ? parentNode : &root_;
    for (auto& child : into->Children)
        if (child->IsItem() && (child->Data->ItemId == itemId || child->Data->LinkedItemId == itemId)) {
            RevealNode(child.get());
            return;
        }
}

void TTreeManager::GetSelectedItemIds(std::vector<std::string>& list) const
{
    list.clear();
    // In multi-select mode this lists every selected item node in AllNodes order; otherwise it
    // lists only the single selected node. Ids are decimal text, and non-item nodes are never
    // listed.
    if (options_ & toMultiSelect) {
        for (TTreeNode* node : AllNodes())
            if (node->Selected && node->IsItem())
                list.push_back(to_string(node->ItemId()));
        return;
    }
    TTreeNode* selected = GetSelectedNode();
    if (selected && selected->IsItem())
        list.push_back(to_string(selected->ItemId()));
}

void TTreeManager::MakeSelectedVisible()
{
    RevealNode(GetSelectedNode());
}
