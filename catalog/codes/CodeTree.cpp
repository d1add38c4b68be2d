/*
 * Keeps a lazily loaded tree of one code system's rows under an invisible root at level -1. Nodes
 * are read from TCodeDatabase when expanded, and Locate walks a path from PathTo, expanding on the
 * way. A search builds a key for each hit from its rows' folded names and padded codes, from the
 * top level down. Sorting these keys puts the hits in tree order, so NextHit can binary-search
 * them without loading any branch. hits_, hitKeys_ and hitSet_ hold the same codes and are
 * replaced together.
 */
#include "catalog/codes/CodeTree.h"

#include "common/AsciiText.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace {

// Deeper than any code system's tree: bounds the walks up a damaged table.
constexpr int kMaxDepth = 32;

}  // namespace

TCodeTree::TCodeTree(TCodeDatabase& database) : database_(database)
{
    Reload();
}

// With Loaded cleared and HasChildren set, Expand reads the root's children. The root's Level is
// -1, so ReadChildren asks for level 0.
void TCodeTree::Reload()
{
    root_.Children.clear();
    root_.Loaded = false;
    root_.Row.HasChildren = true;
    ClearHits();
    Expand(root_);
}

std::vector<TCodeRow> TCodeTree::ReadChildren(const TCodeNode& node)
{
    // Gives nothing for a node that was already read, so a second expansion cannot attach
    // duplicate children.
    if (node.Loaded || !node.Row.HasChildren)
        return {};
    return database_.Children(node.Row.Code, node.Level + 1);
}

void TCodeTree::Attach(TCodeNode& node, std::vector<TCodeRow> rows)
{
    node.Loaded = true;
    for (TCodeRow& row : rows) {
        auto child = std::make_unique<TCodeNode>();
        child->Row = std::move(row);
        child->Level = node.Level + 1;
        child->Parent = &node;
        // A childless row counts as read, so Expand never queries the database for it.
        child->Loaded = !child->Row.HasChildren;
        // Row_ is the child's position, which Index returns.
        child->Row_ = static_cast<int>(node.Children.size());
        node.Children.push_back(std::move(child));
    }
}

void TCodeTree::Expand(TCodeNode& node)
{
    if (!node.Loaded)
        Attach(node, ReadChildren(node));
}

// The root has no parent and is left alone. Erasing the unique_ptr frees the node's subtree, so
// Node must not be used afterwards. The siblings are renumbered so that Index stays equal to the
// position.
void TCodeTree::Remove(TCodeNode& node)
{
    if (!node.Parent)
        return;
    auto& siblings = node.Parent->Children;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](const auto& n) { return n.get() == &node; }),
                   siblings.end());
    for (std::size_t i = 0; i < siblings.size(); ++i)
        siblings[i]->Row_ = static_cast<int>(i);
}

std::vector<std::string> TCodeTree::PathTo(const std::string& code)
{
    const TCodeSystem system = database_.System();
    std::vector<std::string> path;
    // Here the path follows from the code alone. "43211500" gives 43000000, 43210000 and 43211500.
    if (!CodeSystemInfo(system).Numeric) {
        const int level = WrittenCodeLevel(system, code);
        if (level < 0)
            return {};
        for (int l = 0; l <= level; ++l)
            path.push_back(AncestorCode(system, code, l));
        return path;
    }
    // For numeric systems the walk climbs ParentCode through the rows. A code seen twice, a
    // missing row, or more than kMaxDepth steps gives an empty path.
    std::string current = code;
    for (int depth = 0; depth < kMaxDepth && !current.empty(); ++depth) {
        if (std::find(path.begin(), path.end(), current) != path.end())
            return {};
        const std::optional<TCodeRow> row = database_.Find(current);
        if (!row)
            return {};
        path.push_back(current);
        current = row->ParentCode;
    }
    // A code still left here means the depth bound ended the walk before the top was reached.
    if (!current.empty())
        return {};
    std::reverse(path.begin(), path.end());
    return path;
}

// An empty path leaves Node at the root, so the result is null. Expand is called only on unread
// nodes, so a caller's wrapper announces only new rows.
TCodeNode* TCodeTree::Locate(const std::string& code, const TExpand& expand)
{
    TCodeNode* node = &root_;
    for (const std::string& step : PathTo(code)) {
        if (!node->Loaded)
            expand(*node);
        const auto found = std::find_if(node->Children.begin(), node->Children.end(),
                                        [&](const auto& child) { return child->Row.Code == step; });
        if (found == node->Children.end())
            return nullptr;
        node = found->get();
    }
    return node == &root_ ? nullptr : node;
}

TCodeNode* TCodeTree::Locate(const std::string& code)
{
    return Locate(code, [this](TCodeNode& node) { Expand(node); });
}

bool TCodeTree::IsChoosable(const TCodeNode& node) const
{
    switch (database_.System()) {
    // A UNSPSC node is choosable on the fourth level, with an eight-character code whose last part
    // is not "00".
    case TCodeSystem::Unspsc: return node.Level == 3 && node.Row.Code.size() == 8 && node.Row.Code.substr(6) != "00";
    case TCodeSystem::Harmonized: return node.Level == 2 && node.Row.Code.size() == 6;
    // For the numeric systems, any real node (the root excluded) without children is choosable.
    default: return node.Level >= 0 && !node.Row.HasChildren;
    }
}

// ---- search ---------------------------------------------------------------------------------------

std::pair<std::string, std::string> TCodeTree::KeyPart(TCodeSystem system, const TCodeRow& row)
{
    // Padding makes string order match numeric order for ids of up to 12 digits: "123" becomes
    // "000000000123".
    std::string code = row.Code;
    // Category ids sort as numbers.
    if (CodeSystemInfo(system).Numeric && code.size() < 12)
        code.insert(0, 12 - code.size(), '0');
    // As SQLite's NOCASE compares: ASCII letters folded, other bytes as they are.
    return {ascii_text::LowerCase(row.Name), code};
}

TCodeTree::TTreeKey TCodeTree::KeyOf(const TCodeNode& node) const
{
    TTreeKey key;
    // The walk stops at the root (Level -1), so the root adds no part to the key.
    for (const TCodeNode* n = &node; n && n->Level >= 0; n = n->Parent)
        key.push_back(KeyPart(database_.System(), n->Row));
    std::reverse(key.begin(), key.end());
    return key;
}

void TCodeTree::ClearHits()
{
    hits_.clear();
    hitKeys_.clear();
    hitSet_.clear();
}

std::size_t TCodeTree::Search(const std::string& keywords)
{
    return SetHits(FindHits(database_, keywords));
}

TCodeTree::THits TCodeTree::FindHits(TCodeDatabase& database, const std::string& keywords)
{
    // Each hit's ancestors are found through the known map. A row read for one hit is cached
    // there, so ancestors shared by many hits are read once.
    std::vector<TCodeRow> rows = database.Search(keywords);
    std::unordered_map<std::string, TCodeRow> known;
    for (const TCodeRow& row : rows)
        known.emplace(row.Code, row);
    // The row of an ancestor: from the hits or read once.
    const auto rowOf = [&](const std::string& code) -> const TCodeRow* {
        if (const auto found = known.find(code); found != known.end())
            return &found->second;
        const std::optional<TCodeRow> read = database.Find(code);
        if (!read)
            return nullptr;
        // The pointer stays valid after later emplaces, because unordered_map does not move its
        // elements when it rehashes.
        return &known.emplace(code, *read).first->second;
    };
    const TCodeSystem system = database.System();
    std::vector<std::pair<TTreeKey, std::string>> keyed;
    keyed.reserve(rows.size());
    for (const TCodeRow& row : rows) {
        TTreeKey key{KeyPart(system, row)};
        const TCodeRow* current = &row;
        bool whole = true;
        for (int depth = 0; !current->ParentCode.empty(); ++depth) {
            // A walk deeper than kMaxDepth counts as a missing ancestor, which ends a cycle in the
            // table.
            current = depth < kMaxDepth ? rowOf(current->ParentCode) : nullptr;
            if (!current) {
                whole = false;
                break;
            }
            key.push_back(KeyPart(system, *current));
        }
        // A row whose ancestors the table lacks is not in the tree.
        if (!whole)
            continue;
        std::reverse(key.begin(), key.end());
        keyed.emplace_back(std::move(key), row.Code);
    }
    // A parent's key is a prefix of its children's keys and sorts before them. Lexicographic order
    // of the keys is therefore a depth-first walk of the tree.
    std::sort(keyed.begin(), keyed.end());
    THits hits;
    for (auto& [key, code] : keyed) {
        // When a code appears twice, only its first occurrence in tree order is kept.
        if (!hits.Set.insert(code).second)
            continue;
        hits.Keys.push_back(std::move(key));
        hits.Codes.push_back(std::move(code));
    }
    return hits;
}

std::size_t TCodeTree::SetHits(THits hits)
{
    ClearHits();
    hits_ = std::move(hits.Codes);
    hitKeys_ = std::move(hits.Keys);
    hitSet_ = std::move(hits.Set);
    return hits_.size();
}

std::string TCodeTree::NextHit(const TCodeNode* after) const
{
    if (hits_.empty())
        return {};
    if (!after || after->Level < 0)
        return hits_.front();
    // upper_bound finds the first key strictly greater than the node's key. A descendant's key
    // extends the node's key, so the next hit may lie inside the node's own branch.
    const auto next = std::upper_bound(hitKeys_.begin(), hitKeys_.end(), KeyOf(*after));
    return next == hitKeys_.end() ? std::string() : hits_[next - hitKeys_.begin()];
}
