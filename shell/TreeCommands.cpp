/*
 * Carries out the web and templates tree commands over the services passed in. These cover
 * deleting pages and templates with a refusal that names the reason, copying, adding new items by
 * type, id or id range, placing found items, and selecting or refreshing nodes. Most commands
 * first check that the tree they need is present and give false, 0 or nothing when it is not.
 * Deleting a page runs on a second connection held by TOwnUnit, so the page and its linked item
 * are removed together or not at all. User texts go through the services' translation, falling
 * back to English.
 */
#include "shell/TreeCommands.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogQueries.h"
#include "catalog/TreeManager.h"
#include "common/CommonGui.h"
#include "common/ItemDescription.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/IdRanges.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace {

// The product's name (member 2, per language) and its code (member 1, for every language).
constexpr int kProductClassId = 4004;
constexpr int kProductNameMemberId = 2;
constexpr int kProductCodeMemberId = 1;
// The language code under which a product's code is read, since that member is shared by all
// languages.
constexpr const char* kAllLanguages = "XXX";

// Answers of the two-choice box.
constexpr int kPageOnly = 101;
// The only two answers DeletePage accepts from AskChoice; any other answer cancels the delete.
constexpr int kPageAndItem = 102;

// The link marker of a further placement of a new item.
constexpr int kFurtherPlacement = -2;

// Whether the node is the item's node or lies below it.
bool IsAtOrBelow(const TTreeNode* node, int itemId)
{
    // Walks from the node up through its parents. A null node gives false, and the first matching
    // item ends the walk.
    for (; node; node = node->Parent)
        if (node->IsItem() && node->ItemId() == itemId)
            return true;
    return false;
}

// Parses the whole text as a decimal int. "12" gives 12, while "12a", an empty text or an
// out-of-range number give 0.
int DecimalOrZero(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

bool IsOwnPlacement(const TItemDescription& data)
{
    // A node is its item's own placement when it links to nothing (0) or to itself. Otherwise it
    // is a page placing another item, and DeletePage asks separately about that item.
    return data.LinkedItemId == 0 || data.LinkedItemId == data.ItemId;
}

// A connection of its own for a change made of several deletions: rolled
// back unless Commit was called, and freed in any case.
class TOwnUnit {
public:
    // Each unit opens a fresh second connection, so its changes stay apart from the tree's
    // connection until Commit.
    explicit TOwnUnit(TCatalogData& data) : connection_(data.GetConnectionFactory().OpenSecondConnection()) {}
    ~TOwnUnit()
    {
        // Leaving scope without Commit, including through an exception, rolls the changes back.
        if (!done_)
            Rollback();
    }
    TOwnUnit(const TOwnUnit&) = delete;
    TOwnUnit& operator=(const TOwnUnit&) = delete;

    TAbstractDBConnection& Connection() { return *connection_; }
    void Commit()
    {
        connection_->CommitTrans();
        done_ = true;
    }
    void Rollback() noexcept
    {
        // done_ is set first so the destructor never rolls back a second time, even when
        // RollbackTrans throws.
        done_ = true;
        try {
            connection_->RollbackTrans();
        } catch (...) {
            // The connection is freed next; SQLite drops what it still holds.
        }
    }

private:
    std::unique_ptr<TAbstractDBConnection> connection_;
    bool done_ = false;
};

}  // namespace

TTreeCommands::TTreeCommands(TServices services) : s_(std::move(services)) {}

std::string TTreeCommands::Translate(const std::string& text) const
{
    // OrEnglish gives a usable translation even when the services carry none.
    return TTranslation::OrEnglish(s_.Translation).Translate(text);
}

std::string TTreeCommands::Format(const std::string& text, const std::string& arg) const
{
    return TTranslation::OrEnglish(s_.Translation).Format(text, {arg});
}

bool TTreeCommands::MayLeave() const
{
    // Without a CanLeave callback, leaving is always allowed; with one, its answer decides.
    return !s_.CanLeave || s_.CanLeave();
}

// ---- web tree ---------------------------------------------------------------------------

std::string TTreeCommands::ItemNameForQuestion(const TTreeNode& node)
{
    // Only products are named from the database; every other node uses its caption.
    if (node.Data->ItemType != kProductType)
        return node.Caption;
    TCatalogQueries& queries = s_.Data->GetQueries();
    TAbstractDBConnection& connection = s_.WebTree->GetConnection();
    // The product is the item the page links to. Its name is read in the current language and the
    // code suffix is appended, so name "Chair" and code "C12" give "Chair (C12)".
    const int product = node.Data->LinkedItemId;
    return queries.ReadStringMember(product, kProductClassId, kProductNameMemberId, s_.Data->GetCurrentLangCode(),
                                    connection) +
           CaptionSuffix(node, *s_.Data, connection);
}

std::string TTreeCommands::CaptionSuffix(const TTreeNode& node, TCatalogData& data, TAbstractDBConnection& connection)
{
    // Only item nodes of products get a suffix; anything else gives an empty string.
    if (!node.IsItem() || node.Data->ItemType != kProductType)
        return {};
    return " (" +
           data.GetQueries().ReadStringMember(node.Data->GetDataItemId(), kProductClassId, kProductCodeMemberId,
                                              kAllLanguages, connection) +
           ")";
}

int TTreeCommands::SelectedWebItemId() const
{
    const TTreeNode* node = s_.WebTree ? s_.WebTree->GetSelectedNode() : nullptr;
    return node && node->IsItem() ? node->ItemId() : 0;
}

std::string TTreeCommands::DeleteRefusal(int itemId, TAbstractDBConnection& connection)
{
    // The reason, so that the user knows what to do first.
    const std::uint8_t references = s_.Data->GetItemReferences(
        itemId, TCatalog::kRefChildren | TCatalog::kRefLinkCopies | TCatalog::kRefMemberValue, connection);
    // Only the first reason found is named, checked in the order sub-pages, other placements,
    // referring items.
    std::string refusal = Translate("Cannot delete the item.");
    if (references & TCatalog::kRefChildren)
        refusal += " " + Translate("It has sub-pages: delete them or move them to another page first.");
    else if (references & TCatalog::kRefLinkCopies)
        refusal += " " + Translate("It is placed on other pages of the web tree too: delete it there first.");
    else if (references & TCatalog::kRefMemberValue)
        refusal += " " + Format("Other items refer to it: remove those references first ($1).",
                                ReferringItemsText(itemId, connection));
    return refusal;
}

std::string TTreeCommands::ReferringItemsText(int itemId, TAbstractDBConnection& connection)
{
    // At most ten referring items are named. With 13 referring items the list names ten and ends
    // with "and 3 more".
    constexpr std::size_t kMostNamed = 10;
    const std::vector<int> items = s_.Data->ItemsReferringTo(itemId, connection);
    std::string list;
    for (std::size_t i = 0; i < items.size() && i < kMostNamed; ++i) {
        std::string name = s_.Data->GetItemName(items[i], connection, s_.Data->GetCurrentLangCode());
        // An item with no name in the current language falls back to the default language, and
        // then to its bare id.
        if (name.empty())
            name = s_.Data->GetItemName(items[i], connection, s_.Data->GetDefaultLangCode());
        // Names are quoted and ids are not, with entries joined by commas, as in "Lamp", 57.
        list += (list.empty() ? "" : ", ") + (name.empty() ? std::to_string(items[i]) : "\"" + name + "\"");
    }
    if (items.size() > kMostNamed)
        list += " " + Format("and $1 more", std::to_string(items.size() - kMostNamed));
    return list;
}

std::string TTreeCommands::TemplateDeleteRefusal(int itemId, TAbstractDBConnection& connection)
{
    const std::uint8_t references = s_.Data->GetItemReferences(
        itemId, TCatalog::kRefChildren | TCatalog::kRefLinkCopies | TCatalog::kRefMemberValue, connection);
    // An empty result tells DeleteTemplate that the refusal had some other cause, so no error is
    // shown.
    if (references == 0)
        return {};
    std::string refusal = Translate("Cannot delete the item.");
    // Unlike DeleteRefusal, referring items are checked before other placements, so a template in
    // use names the items using it.
    if (references & TCatalog::kRefChildren)
        refusal += " " + Translate("It holds other items: delete them or move them first.");
    else if (references & TCatalog::kRefMemberValue)
        refusal += " " + Format("It is used by $1: choose another one for them first.",
                                ReferringItemsText(itemId, connection));
    else if (references & TCatalog::kRefLinkCopies)
        refusal += " " + Translate("It is placed elsewhere in the tree too: delete it there first.");
    return refusal;
}

bool TTreeCommands::DeletePage()
{
    TTreeNode* chosen = s_.WebTree ? s_.WebTree->GetSelectedNode() : nullptr;
    if (!chosen || !chosen->IsItem() || !s_.Data)
        return false;
    // The id is kept because the node may be freed while the user is being asked; later steps
    // compare against this id.
    const int chosenId = chosen->ItemId();
    // A page the delete would refuse (sub-pages, other placements, items
    // referring to it) is refused before anything is asked: a question
    // answered Yes must not end in "cannot".
    if (s_.Data->GetItemReferences(chosenId,
                                   TCatalog::kRefChildren | TCatalog::kRefLinkCopies | TCatalog::kRefMemberValue,
                                   s_.WebTree->GetConnection()) != 0) {
        s_.Gui->ShowError(DeleteRefusal(chosenId, s_.WebTree->GetConnection()), false);
        return false;
    }
    // The editor's unsaved work is dropped below: the user decides about it
    // first. Saving it may load the tree anew and free its nodes: the page
    // is the selected node still showing the same item, or nothing.
    if (!MayLeave())
        return false;
    // The selection is read again after MayLeave, since the earlier node pointer may no longer be
    // valid.
    TTreeNode* node = s_.WebTree->GetSelectedNode();
    if (!node || !node->IsItem() || node->ItemId() != chosenId)
        return false;
    // The description is copied, so the deletions below do not depend on the node staying alive.
    const TItemDescription data = *node->Data;
    int choice = kPageOnly;
    std::string cannotDeleteItem;
    // A page that is its own item needs only a yes/no. A page placing another item also asks
    // whether to delete that item.
    if (IsOwnPlacement(data)) {
        if (s_.Gui->AskQuestion(Format("Do you really want to delete \"$1\"?", node->Caption), Translate("Question"),
                                false) != mrYes)
            return false;
    } else {
        const std::string name = ItemNameForQuestion(*node);
        // The kind of the linked item picks the wording. The texts are filled with the name
        // through Format only after the choice.
        std::string second = "Delete the page from web tree and also the item \"$1\" from the database?";
        cannotDeleteItem = "Cannot delete the item \"$1\" from the database. Continue anyway?";
        if (data.ItemType == kStoryItemType) {
            second = "Delete the page from web tree and also the story \"$1\" from the database?";
            cannotDeleteItem = "Cannot delete the story \"$1\" from the database. Continue anyway?";
        } else if (data.ItemType == kProductType) {
            second = "Delete the page from web tree and also the product \"$1\" from the database?";
            cannotDeleteItem = "Cannot delete the product \"$1\" from the database. Continue anyway?";
        }
        choice = s_.Gui->AskChoice(Translate("Delete the page from web tree?"), Format(second, name),
                                   Translate("Question"));
        // Closing the choice box gives neither accepted answer and stops the delete.
        if (choice != kPageOnly && choice != kPageAndItem)
            return false;
        cannotDeleteItem = Format(cannotDeleteItem, name);
    }

    // From here every deletion uses the unit's connection, so any failure undoes all of them
    // together.
    TOwnUnit unit(*s_.Data);
    // The editor is told with false before the delete, and with true again when the delete fails.
    if (s_.CancelEditor)
        s_.CancelEditor(false);
    // The page is deleted with TDeleteChildren::Refuse, so a page that gained references while the
    // questions were open is refused and explained.
    if (!s_.Data->DeleteItem(data.ItemId, unit.Connection(), true, true, TDeleteChildren::Refuse)) {
        s_.Gui->ShowError(DeleteRefusal(data.ItemId, unit.Connection()), false);
        unit.Rollback();
        if (s_.CancelEditor)
            s_.CancelEditor(true);
        return false;
    }
    // The linked item is deleted only when it was asked for. If that fails, answering Yes keeps
    // the page deletion; any other answer rolls back the page deletion as well.
    if (choice == kPageAndItem &&
        !s_.Data->DeleteItem(data.LinkedItemId, unit.Connection(), true, true, TDeleteChildren::Refuse) &&
        s_.Gui->AskQuestion(cannotDeleteItem, Translate("Question"), false) != mrYes)
        return false;  // the unit rolls back
    unit.Commit();
    // The node may have been replaced while the questions were open.
    if (TTreeNode* same = s_.WebTree->GetSelectedNode(); same && same->ItemId() == data.ItemId)
        s_.WebTree->DeleteNode(same);
    else
        s_.WebTree->RefreshItemNodes(data.ParentItemId, s_.WebTree->GetConnection());
    // True only after the commit and the tree update.
    return true;
}

// Sorting and moving act on the current selection; without a web tree they do nothing or return
// false.
void TTreeCommands::ToggleSort()
{
    if (s_.WebTree)
        s_.WebTree->ToggleSort(s_.WebTree->GetSelectedNode());
}

bool TTreeCommands::MoveUp()
{
    return s_.WebTree && s_.WebTree->MoveUp(s_.WebTree->GetSelectedNode());
}

bool TTreeCommands::MoveDown()
{
    return s_.WebTree && s_.WebTree->MoveDown(s_.WebTree->GetSelectedNode());
}

void TTreeCommands::ForceRepublish()
{
    if (s_.WebTree)
        s_.WebTree->ForceRepublish(s_.WebTree->GetSelectedNode());
}

std::string TTreeCommands::NodeInfo(const TTreeNode* node)
{
    // A null or non-item node gives an empty string. Otherwise the lines are separated by CRLF, as
    // in "TreeItemId: 5\r\nLinkedItemId: 0…".
    if (!node || !node->IsItem())
        return {};
    const TItemDescription& d = *node->Data;
    return "TreeItemId: " + std::to_string(d.ItemId) + "\r\nLinkedItemId: " + std::to_string(d.LinkedItemId) +
           "\r\nParentItemId: " + std::to_string(d.ParentItemId) + "\r\nItemType: " + std::to_string(d.ItemType) +
           "\r\nOrderNum: " + std::to_string(d.OrderNum);
}

// ---- templates tree ---------------------------------------------------------------------

bool TTreeCommands::DeleteTemplate()
{
    TTreeNode* node = s_.TemplatesTree ? s_.TemplatesTree->GetSelectedNode() : nullptr;
    if (!node || !node->IsItem() || !s_.Data)
        return false;
    // Templates are confirmed before any reference check; a refused delete is explained
    // afterwards.
    if (s_.Gui->AskQuestion(Format("Do you really want to delete \"$1\"?", node->Caption), Translate("Question"),
                            false) != mrYes)
        return false;
    // The template is deleted on the factory's main connection, without a unit of its own.
    TAbstractDBConnection& connection = s_.Data->GetConnectionFactory().GetConnection();
    const int itemId = node->ItemId();
    if (!s_.Data->DeleteItem(itemId, connection, true, true, TDeleteChildren::Refuse)) {
        // With the reason and the items that keep it; nothing after the user's own No to the
        // question about the pages that link to it.
        if (const std::string refusal = TemplateDeleteRefusal(itemId, connection); !refusal.empty())
            s_.Gui->ShowError(refusal, false);
        return false;
    }
    // The node is removed only once the delete succeeded, and then listeners are told the
    // templates changed.
    s_.TemplatesTree->DeleteNode(node);
    if (s_.TemplatesChanged)
        s_.TemplatesChanged();
    return true;
}

int TTreeCommands::CopyToNewTemplate()
{
    // MayLeave is asked first, so the user settles the editor's work before anything is copied.
    if (!s_.TemplatesTree || !MayLeave())
        return 0;
    const TTreeNode* source = s_.TemplatesTree->GetSelectedNode();
    // A top-level node sits directly under the tree's root. Its type and parent are taken before
    // copying, while the source node is still known.
    const bool topLevel = source && source->IsItem() && source->Parent == &s_.TemplatesTree->Root();
    const int itemType = topLevel ? source->Data->ItemType : 0;
    const int parentItemId = topLevel ? source->Data->ParentItemId : 0;
    // A result of 0 means no copy was made, and none of the steps below run.
    const int copy = s_.TemplatesTree->CopyItemNode(nullptr, 0);
    // The copy of a top-level node (a templates folder) is one too, which
    // the manager does not show: its node is added, so that it shows,
    // selected, and can be deleted.
    if (copy != 0 && topLevel)
        s_.TemplatesTree->AddNode(copy, itemType, parentItemId,
                                  s_.Data->GetItemName(copy, s_.TemplatesTree->GetConnection(),
                                                       s_.Data->GetCurrentLangCode()),
                                  nullptr, false);
    if (copy != 0 && s_.TemplatesChanged)
        s_.TemplatesChanged();
    return copy;
}

// ---- adding items -----------------------------------------------------------------------

bool TTreeCommands::CanAddNewItem(int itemType, int linkMarker, bool possibleOnly, int rangeStart, int rangeEnd)
{
    // Type 0 stands for no type and can never be added.
    if (itemType == 0 || !s_.WebTree)
        return false;
    // A non-zero range uses the range-aware check; otherwise the plain type check decides.
    if (rangeStart != 0 || rangeEnd != 0)
        return s_.WebTree->CanAddChildEx(rangeStart, rangeEnd, itemType, linkMarker, possibleOnly);
    return s_.WebTree->CanAddChild(itemType, possibleOnly);
}

std::string TTreeCommands::WhereToAdd(int itemType, const std::string& what) const
{
    if (itemType == 0 || !s_.WebTree)
        return {};
    // At most four places are quoted and the rest are only counted. Six candidate pages give "A",
    // "B", "C", "D" or another page that can hold it.
    constexpr std::size_t kPlacesNamed = 4;
    std::vector<std::string> places;
    std::size_t more = 0;
    for (const TTreeNode* node : s_.WebTree->AllNodes()) {
        if (!node->IsItem() || !s_.WebTree->MayContainType(node->Data->ItemType, itemType))
            continue;
        if (places.size() < kPlacesNamed)
            places.push_back("\"" + node->Caption + "\"");
        else
            ++more;
    }
    const TTranslation& text = TTranslation::OrEnglish(s_.Translation);
    if (places.empty())
        return text.Format("No page shown in the web tree can hold a new $1.", {what});
    std::string list = places.front();
    // The last place is joined with " or " only when nothing more follows, so three places give
    // "A", "B" or "C".
    for (std::size_t i = 1; i < places.size(); ++i)
        list += (i + 1 == places.size() && more == 0 ? text.Format(" or ", {}) : ", ") + places[i];
    if (more != 0)
        list += text.Format(" or another page that can hold it", {});
    return text.Format("A new $1 goes under $2: select one of them in the web tree.", {what, list});
}

bool TTreeCommands::WebTreeCanShow(int itemId) const
{
    if (!s_.WebTree || !s_.Data)
        return false;
    // A tree without a root item can show anything. Otherwise the item must be the root or have
    // the root among its parents.
    const int root = s_.WebTree->GetRootItemId();
    if (root == 0 || itemId == root)
        return true;
    const std::vector<int> chain = s_.Data->GetQueries().GetParentChain(itemId, s_.WebTree->GetConnection());
    return std::find(chain.begin(), chain.end(), root) != chain.end();
}

bool TTreeCommands::AddNewItem(int itemType, int linkMarker, bool possibleOnly, int rangeStart, int rangeEnd,
                               int parentItemId)
{
    if (!s_.WebTree)
        return false;
    int singleId = 0;
    // When no type is given, the chooser may supply a type and an id range. A range holding one id
    // becomes a fixed id.
    if (itemType == 0 && s_.ChooseItemType) {
        int first = 0;
        int last = 0;
        int chosen = 0;
        if (s_.ChooseItemType(chosen, first, last)) {
            itemType = chosen;
            if (first == last) {
                singleId = first;
            } else {
                rangeStart = first;
                rangeEnd = last;
            }
        }
    }
    // A cancelled chooser, or no chooser at all, leaves the type at 0 and nothing is added.
    if (itemType == 0)
        return false;
    // A new item of a parent named by the request goes under that parent's
    // node, wherever the selection stands (on a page elsewhere, or on none
    // while an item that is no node of the tree is edited).
    if (parentItemId != 0 && linkMarker != kFurtherPlacement && !possibleOnly &&
        !IsAtOrBelow(s_.WebTree->GetSelectedNode(), parentItemId))
        s_.WebTree->LocateItem(parentItemId, nullptr);
    bool added = false;
    // A fixed id is tried first, then an id range, then a plain new node.
    if (singleId != 0)
        added = s_.WebTree->CreateChildItem(singleId, itemType, linkMarker, parentItemId, possibleOnly);
    else if (rangeStart != 0 || rangeEnd != 0)
        added = s_.WebTree->CreateChildItemInRange(rangeStart, rangeEnd, itemType, linkMarker, parentItemId,
                                                   possibleOnly);
    else
        added = s_.WebTree->AddNewItemNode(itemType, linkMarker, parentItemId, possibleOnly);
    // The command succeeds as soon as one of these ways added the item; otherwise the message
    // below tells which case applies.
    if (added)
        return true;
    // Where no page of the selection's branch may hold the item, saving would not help.
    if (!CanAddNewItem(itemType, linkMarker, possibleOnly, rangeStart, rangeEnd))
        s_.Gui->ShowError("An item of this kind cannot be added here. Select a page that can hold it.");
    else
        s_.Gui->ShowError("You cannot create a new item without first saving your current one.");
    return false;
}

int TTreeCommands::CopySelected(bool templatesTree, const std::string& newIdText)
{
    TTreeManager* tree = templatesTree ? s_.TemplatesTree : s_.WebTree;
    if (!tree)
        return 0;
    // The typed id goes through DecimalOrZero, so empty or non-numeric text passes 0.
    const int copy = tree->CopyItemNode(nullptr, DecimalOrZero(newIdText));
    // Only copies made in the templates tree notify the listeners.
    if (copy != 0 && templatesTree && s_.TemplatesChanged)
        s_.TemplatesChanged();
    return copy;
}

// ---- placing found items -----------------------------------------------------------------

bool TTreeCommands::CanPlace(TTreeNode* target, const std::vector<TEntry>& entries) const
{
    // An empty list cannot be placed, and every entry must pass the check for the list to be
    // placeable.
    if (!s_.WebTree || !target || entries.empty())
        return false;
    for (const TEntry& entry : entries)
        if (!s_.WebTree->CanPlaceItem(target, entry.ItemId, entry.ItemType, true))
            return false;
    return true;
}

int TTreeCommands::Place(TTreeNode* target, const std::vector<TEntry>& entries)
{
    if (!s_.WebTree || !target)
        return 0;
    // Entries that cannot be placed are skipped, so the count returned can be lower than the
    // number of entries.
    int placed = 0;
    for (const TEntry& entry : entries) {
        // The target's children are loaded by the first placement; ask again each time.
        if (!s_.WebTree->CanPlaceItem(target, entry.ItemId, entry.ItemType, true))
            continue;
        s_.WebTree->LinkItemUnderNode(target, entry.ItemId, entry.ItemType, entry.Caption);
        ++placed;
    }
    return placed;
}

// ---- selecting and refreshing ---------------------------------------------------------------

bool TTreeCommands::SelectLastItem()
{
    // A current item id of 0 means there is nothing to select.
    if (!s_.WebTree || s_.WebTree->GetCurrentItemId() == 0)
        return false;
    s_.WebTree->LocateItem(s_.WebTree->GetCurrentItemId(), nullptr);
    return true;
}

void TTreeCommands::SelectFirstItem()
{
    // Both the web tree and a HomePageId callback are needed; otherwise nothing happens.
    if (s_.WebTree && s_.HomePageId)
        s_.WebTree->SelectItem(s_.HomePageId());
}

void TTreeCommands::LocateOnWebTree(int itemId)
{
    if (s_.WebTree)
        s_.WebTree->LocateOtherPlace(itemId);
}

void TTreeCommands::RevealOnWebTree(int treeItemId)
{
    if (s_.WebTree)
        s_.WebTree->LocateItem(treeItemId, nullptr);
}

void TTreeCommands::SelectTemplatesRoot(int rootItemId)
{
    // A root id of 0 leaves the templates tree as it stands.
    if (s_.TemplatesTree && rootItemId != 0)
        s_.TemplatesTree->Setup(rootItemId, kSelectedTreeOptions, 0, nullptr);
}

void TTreeCommands::Refresh(bool templatesTree, int itemId)
{
    TTreeManager* tree = templatesTree ? s_.TemplatesTree : s_.WebTree;
    // The item is refreshed over the chosen tree's own connection; a missing tree is ignored.
    if (tree)
        tree->RefreshItem(itemId, tree->GetConnection());
}
