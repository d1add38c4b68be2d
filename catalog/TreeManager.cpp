// Loading and display of a tree manager: the children query, captions,
// images, expanding and collapsing, drawing, refreshing and sorting.
#include "catalog/TreeManager.h"

#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogQueriesRows.h"
#include "catalog/TreeManagerHost.h"
#include "catalog/TreeManagerObserver.h"
#include "common/AsciiText.h"
#include "common/CaptionOrder.h"
#include "common/Exceptions.h"
#include "storage/AbstractDBConnection.h"

#include <algorithm>

using catalog_sql::IntOf;
using catalog_sql::TextOf;
using std::to_string;

namespace {

// The name, has-children and visibility columns of every node statement.
// Whether a node has children is all the tree asks: EXISTS stops at the
// first child, where a count walked every child of every section of a
// large catalog's top level. The visibility is the data item's: a node
// that is its own data item has it in its row, and only a further placement
// looks its data item up (a level of hundreds of stories read one lookup
// less each).
const char* const kNodeColumns =
    "(SELECT Max( StringValue ) FROM CStrings AS c WHERE c.CatalogCode = a.CatalogCode AND "
    "c.ItemId = a.LinkedItemId AND c.ClassId = 1 AND c.MemberId = 1 AND "
    "(c.LangCode = :LangCode OR c.LangCode = :AllLangCode)) AS NodeName, "
    "EXISTS (SELECT 1 FROM Items AS b WHERE b.CatalogCode = a.CatalogCode AND b.ParentItemId = a.ItemId) "
    "AS HasChildren, "
    "CASE WHEN a.LinkedItemId = a.ItemId THEN a.NotVisible ELSE "
    "(SELECT MAX( NotVisible ) FROM Items AS d WHERE d.CatalogCode = a.CatalogCode AND "
    "d.ItemId = a.LinkedItemId) END AS ItemNotVisible ";

// The order here is the order ReadRows reads, from r[0] to r[13]. Moving a name breaks the mapping
// of every row field after it.
const std::vector<std::string> kRowFields{
    "ItemId",         "ItemType",        "ParentItemId",       "LinkedItemId",     "OrderNum",
    "DontDelete",     "DontSort",        "IsSynchronized",     "ExpandedImageCode", "CollapsedImageCode",
    "UserPriority",   "NodeName",        "HasChildren",        "ItemNotVisible"};

// This text goes through host_.Translate when a node has no name by any fallback in CaptionOf.
const char* const kNoName = "(No name for the language)";

// Keeps the hourglass for the lifetime of the object, also when a query raises.
class THostWait {
public:
    // The constructor and destructor pair BeginWait with EndWait. Copying is deleted so the pair
    // can never run twice.
    explicit THostWait(TTreeManagerHost& host) : host_(host) { host_.BeginWait(); }
    ~THostWait() { host_.EndWait(); }
    THostWait(const THostWait&) = delete;
    THostWait& operator=(const THostWait&) = delete;

private:
    TTreeManagerHost& host_;
};

}  // namespace


TTreeManager::TTreeManager(TTreeManagerHost& host) : host_(host) {}

TTreeManager::~TTreeManager()
{
    // A view still attached is emptied first; it must not outlive the manager.
    Clear();
    // The observer still receives the reset notifications from Clear before it is dropped.
    observer_ = nullptr;
}

void TTreeManager::Attach(TAbstractDBConnection& connection, const std::string& captionLangCode,
                          const std::string& catalogCode)
{
    // The connection is not owned and must stay valid while the manager uses it. Before Attach,
    // GetConnection throws.
    connection_ = &connection;
    captionLang_ = captionLangCode;
    catalogCode_ = catalogCode;
}

bool TTreeManager::SetHiddenItemTypes(const std::vector<int>& itemTypes)
{
    hiddenItemTypes_ = itemTypes;
    // The hidden types apply from the next load on. The result tells whether any type is hidden.
    return !hiddenItemTypes_.empty();
}

std::string TTreeManager::GetLangCode()
{
    return host_.GetCurrentLangCode();
}

std::string TTreeManager::CaptionLanguage()
{
    // The caption language is chosen in this order: the one given to Attach, then the default
    // language under toDefaultLanguage, then the current language.
    if (!captionLang_.empty())
        return captionLang_;
    if (options_ & toDefaultLanguage)
        return host_.GetDefaultLangCode();
    return host_.GetCurrentLangCode();
}

TAbstractDBConnection& TTreeManager::GetConnection()
{
    if (!connection_)
        throw EDeveloperTolvexException("The tree manager is not attached to a connection");
    return *connection_;
}

void TTreeManager::Setup(int rootItemId, std::uint16_t options, int initialItemId,
                         const std::vector<std::string>* parameters)
{
    // Parameter lines are appended, not replaced, so repeated Setup calls accumulate them. Reload
    // needs an attached connection, or it throws.
    rootItemId_ = rootItemId;
    options_ = options;
    initialItemId_ = initialItemId;
    if (parameters)
        parameters_.insert(parameters_.end(), parameters->begin(), parameters->end());
    Reload(nullptr);
}

// ---- the node tree ------------------------------------------------------------------------

TTreeNode* TTreeManager::AppendChild(TTreeNode* parent, std::unique_ptr<TTreeNode> node)
{
    // A null parent stands for the invisible root_, whose children are the top level.
    TTreeNode* into = parent ? parent : &root_;
    node->Parent = into;
    // The new child's row is the old child count. With 3 children, the observer is told
    // BeginInsert(into, 3, 3).
    const int row = static_cast<int>(into->Children.size());
    if (observer_)
        observer_->BeginInsert(into, row, row);
    into->Children.push_back(std::move(node));
    if (observer_)
        observer_->EndInsert();
    return into->Children.back().get();
}

void TTreeManager::AddPlaceholder(TTreeNode* parent)
{
    AppendChild(parent, std::make_unique<TTreeNode>());
}

void TTreeManager::RemoveChild(TTreeNode* parent, int index)
{
    TTreeNode* into = parent ? parent : &root_;
    if (observer_)
        observer_->BeginRemove(into, index, index);
    // The node leaves the tree before it is freed, so that no notification
    // of the freeing can reach it.
    std::unique_ptr<TTreeNode> gone = std::move(into->Children[index]);
    into->Children.erase(into->Children.begin() + index);
    if (observer_)
        observer_->EndRemove();
}

void TTreeManager::RemoveChildren(TTreeNode* node)
{
    TTreeNode* into = node ? node : &root_;
    if (into->Children.empty())
        return;
    if (observer_)
        observer_->BeginRemove(into, 0, static_cast<int>(into->Children.size()) - 1);
    // The nodes are freed when gone leaves scope, which is after EndRemove.
    std::vector<std::unique_ptr<TTreeNode>> gone = std::move(into->Children);
    // A moved-from vector is only valid, not known to be empty, so clear makes it empty.
    into->Children.clear();
    if (observer_)
        observer_->EndRemove();
}

// The result is a pre-order walk in view order. Children are pushed in reverse so the first one
// pops first. With root children A and B, and A1 under A, the result is A, A1, B.
std::vector<TTreeNode*> TTreeManager::AllNodes() const
{
    std::vector<TTreeNode*> nodes;
    std::vector<TTreeNode*> stack;
    for (auto it = root_.Children.rbegin(); it != root_.Children.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        TTreeNode* node = stack.back();
        stack.pop_back();
        nodes.push_back(node);
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            stack.push_back(it->get());
    }
    return nodes;
}

bool TTreeManager::InScope(TTreeNode* node) const
{
    // A node is in scope only if its parent chain reaches root_. A chain that ends without it
    // gives false.
    for (TTreeNode* up = node; up; up = up->Parent)
        if (up == &root_)
            return true;
    return false;
}

void TTreeManager::Clear()
{
    // Every node is freed between the reset notifications, and nothing is reloaded here.
    if (observer_)
        observer_->BeginReset();
    root_.Children.clear();
    if (observer_)
        observer_->EndReset();
}

// ---- loading ---------------------------------------------------------------------------------

std::string TTreeManager::ChildrenSql(int parentItemId) const
{
    std::string filter;
    auto typeList = [](const std::vector<int>& types) {
        std::string list;
        for (int type : types)
            list += (list.empty() ? "" : ", ") + to_string(type);
        return " AND ItemType IN (" + list + ")";
    };
    if (options_ & toPageTypesOnly) {
        const std::vector<int> types = host_.GetPageItemTypes();
        // When there are no page types, " AND 0" makes the level match no row.
        filter += types.empty() ? std::string(" AND 0") : typeList(types);
    }
    if (options_ & toAllowedTypesOnly) {
        // Only numbers reach the statement text: a parameter that is not one is left out.
        std::vector<int> types;
        for (const std::string& line : parameters_) {
            // Only lines named AllowItemType, in any case, count. "AllowItemType=5" adds 5.
            // "AllowItemType=5x" is skipped because not all of the value was used, and
            // "AllowItemType=x" raises inside stoi and is skipped.
            const auto eq = line.find('=');
            if (eq == std::string::npos || !ascii_text::SameText(line.substr(0, eq), "AllowItemType"))
                continue;
            try {
                std::size_t used = 0;
                const std::string value = line.substr(eq + 1);
                const int type = std::stoi(value, &used);
                if (used == value.size())
                    types.push_back(type);
            } catch (const std::exception&) {
            }
        }
        // If no line gave a valid type, this option filters nothing and every type passes.
        if (!types.empty())
            filter += typeList(types);
    }
    if (options_ & toDataItemsOnly)
        filter += " AND a.ItemId = a.LinkedItemId";
    // Rows are ordered by OrderNum, then by name in caption_order's SQL collation.
    return std::string("SELECT * FROM (SELECT *,") + kNodeColumns +
           "FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ParentItemId = " + to_string(parentItemId) +
           filter + ") ORDER BY OrderNum, NodeName COLLATE " + caption_order::kSqlCollation;
}

std::string TTreeManager::ItemSql(int itemId) const
{
    // This uses the same columns as ChildrenSql for one item, so RefreshNode reads a row shaped
    // like a loaded one.
    return std::string("SELECT *,") + kNodeColumns + "FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ItemId = " +
           to_string(itemId);
}

std::vector<TTreeManager::TRow> TTreeManager::ReadRows(TAbstractDBConnection& connection, const std::string& sql)
{
    // Names in the caption language or under the AllLangCode value both match kNodeColumns. Max
    // picks one when both exist.
    const auto rows = catalog_queries::Rows(connection, sql, catalogCode_, kRowFields,
                                            {{"LangCode", CaptionLanguage()}, {"AllLangCode", "XXX"}});
    std::vector<TRow> result;
    result.reserve(rows.size());
    for (const auto& r : rows) {
        TRow row;
        row.ItemId = IntOf(r[0]);
        row.ItemType = IntOf(r[1]);
        row.ParentItemId = IntOf(r[2]);
        row.LinkedItemId = IntOf(r[3]);
        row.OrderNum = IntOf(r[4]);
        // The flag columns count as set only when they equal 1; any other value reads as unset.
        row.DontDelete = IntOf(r[5]) == 1;
        row.DontSort = IntOf(r[6]) == 1;
        row.Published = IntOf(r[7]) == 1;
        row.ExpandedImageCode = TextOf(r[8]);
        row.CollapsedImageCode = TextOf(r[9]);
        row.UserPriority = IntOf(r[10]);
        row.NodeName = TextOf(r[11]);
        row.HasChildren = IntOf(r[12]) != 0;
        row.NotVisible = IntOf(r[13]) == 1;
        result.push_back(std::move(row));
    }
    return result;
}

void TTreeManager::FillData(TItemDescription& data, const TRow& row) const
{
    data.ItemId = row.ItemId;
    data.ItemType = row.ItemType;
    data.ParentItemId = row.ParentItemId;
    data.LinkedItemId = row.LinkedItemId;
    data.OrderNum = row.OrderNum;
    data.Visible = !row.NotVisible;
    data.Flags = 0;
    if (row.DontDelete)
        data.Flags |= ifNotDeletable;
    // The flag is inverted here: a row without DontSort gets ifManualOrder.
    if (!row.DontSort)
        data.Flags |= ifManualOrder;
    if (row.Published)
        data.Flags |= ifPublished;
    data.ExpandedImageCode = row.ExpandedImageCode;
    data.CollapsedImageCode = row.CollapsedImageCode;
    data.UserPriority = row.UserPriority;
    // A filled node is fresh, so CustomDrawItem does not read its caption again.
    data.Stale = false;
}

std::string TTreeManager::CaptionOf(const TRow& row, TAbstractDBConnection& connection, bool tryGlobalName)
{
    std::string caption = row.NodeName;
    const std::string lang = CaptionLanguage();
    const std::string defaultLang = host_.GetDefaultLangCode();
    // The caption falls back in this order: the node's name; the default language's name, unless
    // toNoNameFallback is set or the languages match; the global id name, only when tryGlobalName
    // and toGlobalIdNames are both set; and last the translated kNoName.
    if (caption.empty() && !(options_ & toNoNameFallback) && !ascii_text::SameText(defaultLang, lang))
        caption = host_.GetItemName(row.ItemId, connection, defaultLang);
    if (caption.empty() && tryGlobalName && (options_ & toGlobalIdNames))
        caption = host_.GetItemIdName(row.ItemId);
    if (caption.empty())
        caption = host_.Translate(kNoName);
    return caption;
}

void TTreeManager::SetNodeImages(TTreeNode& node)
{
    if (!node.Data)
        return;
    std::string name = node.Data->ExpandedImageCode;
    // A cached expanded image wins. When the code is empty, the type's image is tried. A code that
    // is set but not cached, or a type image that is not cached, falls to "DotLine".
    if (name.empty() || !host_.HasCachedImage(name)) {
        name = node.Data->ExpandedImageCode.empty() ? host_.GetItemTypeImageName(node.Data->ItemType) : "";
        if (name.empty() || !host_.HasCachedImage(name))
            name = "DotLine";
    }
    node.ImageName = name;
}

void TTreeManager::LoadChildren(int parentItemId, TTreeNode* parentNode, TAbstractDBConnection& connection)
{
    // The hourglass stays until the function returns or a query raises.
    THostWait wait(host_);
    TTreeNode* into = parentNode ? parentNode : &root_;
    // A node added before the parent was first expanded is not loaded twice.
    int skipId = 0;
    // Only the first child is checked. Its id is skipped so that an item added before the first
    // expanding does not appear twice.
    if (into->FirstChild() && into->FirstChild()->IsItem())
        skipId = into->FirstChild()->ItemId();
    if ((options_ & toTemplateFolders) && parentNode && parentNode->IsItem())
        parentNode->Data->DefaultTemplateId = IntOf(catalog_sql::FirstField(
            connection,
            "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                to_string(parentItemId) + " AND ClassId = 513 AND MemberId = 1",
            catalogCode_, "NumberValue"));

    const std::vector<TRow> rows = ReadRows(connection, ChildrenSql(parentItemId));
    std::vector<std::unique_ptr<TTreeNode>> nodes;
    for (const TRow& row : rows) {
        // Under toHideEmptyFolders, rows of type 2 without children are left out.
        if ((options_ & toHideEmptyFolders) && row.ItemType == 2 && !row.HasChildren)
            continue;
        if (std::find(hiddenItemTypes_.begin(), hiddenItemTypes_.end(), row.ItemType) != hiddenItemTypes_.end())
            continue;
        if (skipId != 0 && row.ItemId == skipId)
            continue;
        auto node = std::make_unique<TTreeNode>();
        node->Data = std::make_unique<TItemDescription>();
        FillData(*node->Data, row);
        node->Caption = CaptionOf(row, connection, true);
        SetNodeImages(*node);
        node->Parent = into;
        // A placeholder child gives the node an expander without loading its level. Expanding
        // replaces it.
        if (row.HasChildren) {
            auto placeholder = std::make_unique<TTreeNode>();
            placeholder->Parent = node.get();
            node->Children.push_back(std::move(placeholder));
        }
        nodes.push_back(std::move(node));
    }
    if (nodes.empty())
        return;
    // One notification for the whole level: a level of many thousands of
    // children is added at once.
    const int first = static_cast<int>(into->Children.size());
    // For example, 2 existing children and 5 new nodes give BeginInsert(into, 2, 6).
    if (observer_)
        observer_->BeginInsert(into, first, first + static_cast<int>(nodes.size()) - 1);
    for (auto& node : nodes)
        into->Children.push_back(std::move(node));
    if (observer_)
        observer_->EndInsert();
}

// ---- expanding and collapsing ---------------------------------------------------------------

void TTreeManager::Expanding(TTreeNode* node)
{
    // Only item nodes that already have a child, either a placeholder or an item, can be loaded.
    if (!node || !node->IsItem() || node->Children.empty())
        return;
    // Removal runs backwards, so the indices still to visit stay valid.
    for (int i = static_cast<int>(node->Children.size()) - 1; i >= 0; --i)
        if (node->Children[i]->IsPlaceholder())
            RemoveChild(node, i);
    // The level is loaded when only placeholders were there, or when the first remaining child is
    // an item that LoadChildren then skips.
    if (node->Children.empty() || node->FirstChild()->IsItem())
        LoadChildren(node->ItemId(), node, GetConnection());
}

void TTreeManager::Collapsed(TTreeNode* node)
{
    if (!node || !node->IsItem() || node->Children.empty())
        return;
    // The loaded subtree is freed and a placeholder is put back, so the next expanding reads the
    // level again from the database.
    RemoveChildren(node);
    AddPlaceholder(node);
}

void TTreeManager::Expand(TTreeNode* node)
{
    if (!node || node->Expanded || node->Children.empty())
        return;
    Expanding(node);
    // A node whose placeholder brought no rows ends up with no children and stays marked
    // collapsed.
    node->Expanded = !node->Children.empty();
    if (observer_)
        observer_->ExpandedChanged(node);
}

void TTreeManager::Collapse(TTreeNode* node)
{
    if (!node || !node->Expanded)
        return;
    node->Expanded = false;
    // Selected nodes below go with the subtree: the node itself takes the selection.
    bool selectedBelow = false;
    // The whole subtree is searched before Collapsed frees it.
    std::vector<TTreeNode*> stack(1, node);
    while (!stack.empty()) {
        TTreeNode* n = stack.back();
        stack.pop_back();
        for (auto& child : n->Children) {
            selectedBelow = selectedBelow || child->Selected;
            stack.push_back(child.get());
        }
    }
    if (observer_)
        observer_->ExpandedChanged(node);
    Collapsed(node);
    if (selectedBelow)
        SetSelected(node);
}

void TTreeManager::ExpandAll(TTreeNode* node)
{
    // Level by level, without recursion: a deep tree cannot exhaust the stack.
    std::vector<TTreeNode*> pending;
    for (auto& child : (node ? node : &root_)->Children)
        pending.push_back(child.get());
    while (!pending.empty()) {
        TTreeNode* n = pending.back();
        pending.pop_back();
        // A damaged catalog whose parents form a loop shows an item below
        // itself again; it is not expanded a second time, or this would never end.
        bool again = false;
        // An ancestor with the same ItemId marks a loop. ExpandAll does not expand that node or
        // descend into it.
        for (TTreeNode* up = Parent(n); up && !again; up = Parent(up))
            again = up->ItemId() == n->ItemId();
        if (again)
            continue;
        Expand(n);
        for (auto& child : n->Children)
            pending.push_back(child.get());
    }
}

void TTreeManager::Reload(TAbstractDBConnection* connection)
{
    // The top level is loaded from the given connection, or from the attached one when none is
    // given.
    Clear();
    LoadChildren(rootItemId_, nullptr, connection ? *connection : GetConnection());
    // toExpandAll overrides toExpandFirst. Selection and toExpandTopLevel apply after either.
    if (options_ & toExpandAll)
        ExpandAll(nullptr);
    else if ((options_ & toExpandFirst) && root_.FirstChild())
        Expand(root_.FirstChild());
    if (options_ & toSelectInitial)
        SelectItem(initialItemId_);
    if (options_ & toExpandTopLevel)
        for (auto& node : root_.Children)
            Expand(node.get());
}

// ---- order -------------------------------------------------------------------------------------

bool TTreeManager::NodeLess(const TTreeNode& a, const TTreeNode& b)
{
    // Two items compare by OrderNum first. Equal numbers, or a placeholder on either side, fall
    // back to the caption order.
    if (a.IsItem() && b.IsItem() && a.Data->OrderNum != b.Data->OrderNum)
        return a.Data->OrderNum < b.Data->OrderNum;
    return caption_order::Less(a.Caption, b.Caption);
}

void TTreeManager::SortChildren(TTreeNode* node)
{
    // Expanding first makes sure the children are loaded before they are sorted.
    if (node)
        Expand(node);
    SortLoaded(node);
}

// ---- drawing ------------------------------------------------------------------------------------

TNodeStyle TTreeManager::CustomDrawItem(TTreeNode* node, bool drawnSelected)
{
    TNodeStyle style;
    if (!node || !node->IsItem())
        return style;
    TItemDescription& data = *node->Data;
    // Captions that InvalidateAll marked stale are read again here, at drawing, in the caption
    // language.
    if (data.Stale) {
        node->Caption = host_.GetItemName(data.ItemId, GetConnection(), CaptionLanguage());
        data.Stale = false;
    }
    if (!(options_ & toNoUnpublishedColor) && !(data.Flags & ifPublished))
        style.FontColor = kUnpublishedColor;
    style.StrikeOut = !data.Visible;
    // The priority backgrounds appear only when the node is not drawn selected: 2 gives the
    // warning background and 4 the error background.
    if (!drawnSelected) {
        if (data.UserPriority == 2)
            style.Background = kWarningBackground;
        else if (data.UserPriority == 4)
            style.Background = kErrorBackground;
    }
    // Every placement of the located item, matched by LinkedItemId, draws as a button face with no
    // background.
    if (locatedItemId_ != 0 && data.LinkedItemId == locatedItemId_) {
        style.ButtonFace = true;
        style.Background.reset();
    }
    if (options_ & toTemplateFolders) {
        TTreeNode* parent = Parent(node);
        // A node is bold when its parent's DefaultTemplateId, which LoadChildren or RefreshNode
        // read, is this item.
        style.Bold = parent && parent->IsItem() && parent->Data->DefaultTemplateId == data.ItemId;
    }
    return style;
}

// ---- refreshing ---------------------------------------------------------------------------------

bool TTreeManager::RefreshNode(TTreeNode* node, TAbstractDBConnection* connection)
{
    // Null gives false. A placeholder or an out-of-scope node is left untouched and gives true.
    if (!node || !node->IsItem() || !InScope(node))
        return node != nullptr;
    TAbstractDBConnection& db = connection ? *connection : GetConnection();
    const std::vector<TRow> rows = ReadRows(db, ItemSql(node->ItemId()));
    // When the row is gone, or it became an empty folder that is hidden, the node is deleted. The
    // selection is cleared first if the node held it. False tells the caller the node is freed.
    if (rows.empty() || ((options_ & toHideEmptyFolders) && rows[0].ItemType == 2 && !rows[0].HasChildren)) {
        if (node->Selected)
            SetSelected(nullptr);
        DeleteNode(node);
        return false;
    }
    const TRow& row = rows[0];
    FillData(*node->Data, row);
    node->Caption = CaptionOf(row, db, false);
    SetNodeImages(*node);
    // A node without children whose row now has some gets a placeholder, so it can be expanded.
    if (node->Children.empty() && row.HasChildren)
        AddPlaceholder(node);
    if (observer_)
        observer_->NodeChanged(node);
    // Only template folders draw their default template.
    if (row.ParentItemId != 0 && (options_ & toTemplateFolders)) {
        TTreeNode* parent = Parent(node);
        if (parent && parent->IsItem())
            parent->Data->DefaultTemplateId = host_.GetDefaultTemplateId(row.ParentItemId, db);
    }
    return true;
}

bool TTreeManager::RefreshItem(int itemId, TAbstractDBConnection& connection)
{
    // The result is false when no loaded node has the id, and nothing is read in that case.
    TTreeNode* node = FindLoaded(itemId);
    if (!node)
        return false;
    // Collapsing first frees the subtree, so an expanded node reloads its children after the
    // refresh.
    const bool wasExpanded = node->Expanded;
    Collapse(node);
    // A node whose row is gone is freed by the refresh: nothing is left to expand.
    if (RefreshNode(node, &connection) && wasExpanded && InScope(node))
        Expand(node);
    return true;
}

bool TTreeManager::RefreshItemNodes(int itemId, TAbstractDBConnection& connection)
{
    // Refreshing works on a snapshot, because RefreshNode can delete nodes from the live tree.
    std::vector<TTreeNode*> nodes = AllNodes();
    bool any = false;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        TTreeNode* node = *it;
        // From the last node to the first: a refresh that removes a node
        // frees only nodes after it in view order, which are done already.
        if (node->IsItem() && (node->Data->ItemId == itemId || node->Data->LinkedItemId == itemId)) {
            RefreshNode(node, &connection);
            any = true;
        }
    }
    return any;
}

void TTreeManager::InvalidateAll()
{
    // Only the stale mark is set here. Each caption is read again when CustomDrawItem draws its
    // node.
    for (TTreeNode* node : AllNodes())
        if (node->IsItem())
            node->Data->Stale = true;
    if (observer_)
        observer_->Repaint();
}

void TTreeManager::UpdateSelectedCaption(int itemId, TAbstractDBConnection& connection)
{
    TTreeNode* node = GetSelectedNode();
    if (!node || !node->IsItem() || node->ItemId() != itemId)
        return;
    // The own name is read in the current language, not in CaptionLanguage.
    node->Caption = host_.ReadOwnName(itemId, connection, host_.GetCurrentLangCode());
    if (observer_)
        observer_->NodeChanged(node);
}

// ---- selection and the current node -------------------------------------------------------

TTreeNode* TTreeManager::GetSelectedNode() const
{
    // The first selected node in view order is returned. With multi-select, later ones are ignored
    // here.
    for (TTreeNode* node : AllNodes())
        if (node->Selected)
            return node;
    return nullptr;
}

void TTreeManager::SetSelected(TTreeNode* node, bool add)
{
    // Other selections are cleared unless add is set under toMultiSelect. A null node only clears
    // them.
    if (!(add && (options_ & toMultiSelect)))
        for (TTreeNode* n : AllNodes())
            n->Selected = false;
    if (node)
        node->Selected = true;
    if (observer_)
        observer_->SelectionChanged();
}

int TTreeManager::SetCurrentNode(TTreeNode* node)
{
    // A null or placeholder node gives 0 and leaves the current item unchanged.
    if (!node || !node->IsItem())
        return 0;
    currentItemId_ = node->ItemId();
    return currentItemId_;
}

int TTreeManager::GetCurrentItemId() const
{
    // With no current item set, the first top-level item is used, or 0 when there is none.
    if (currentItemId_ != 0)
        return currentItemId_;
    TTreeNode* first = root_.FirstChild();
    return first && first->IsItem() ? first->ItemId() : 0;
}
