/*
 * Keeps three in-memory lists of item ids (insert, update, delete), read from the item's lists
 * object, together with the header item's data version. Add and Remove change the lists only
 * through snapshot commands on the undo stack. Load fills lists_ and copies it into loaded_. Store
 * compares against that copy and rewrites only the lists that differ, and it treats the data
 * version the same way against loadedDataVersion_. Load has to run first, because hasLists_ stays
 * false until then and Add answers NoLists. Load and Store both mark the stack clean, so
 * IsModified reports only what changed since the last of them.
 */
#include "editors/media/definitions/InitializationListsModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/UpgradeDeletionRule.h"
#include "editors/media/definitions/SnapshotCommand.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/GlobalDefinition.h"
#include "storage/MemberValueText.h"

#include <algorithm>

namespace {

// Language code passed to every read and write of the lists and of the data version.
constexpr const char* kAllLanguages = "XXX";

}  // namespace

TInitializationListsModel::TInitializationListsModel(const TModelContext& context,
                                                     TGlobalDefinition& globalDefinition)
    : context_(context), global_(globalDefinition)
{
}

TInitializationListsModel::~TInitializationListsModel()
{
    // The stack's commands go with it; nobody is told.
    undoStack_.blockSignals(true);
}

const char* TInitializationListsModel::MemberOf(TList list)
{
    // Each enumerator maps to its own stored member name; the empty string after the switch is
    // reached only for a value outside the enum.
    switch (list) {
    case TList::Insert: return "IncludeItem";
    case TList::Update: return "UpdateItem";
    case TList::Delete: return "DeleteItem";
    }
    return "";
}

TAbstractCObject* TInitializationListsModel::ListsObject() const
{
    return context_.Objects.GetObject(context_.ItemId, "InitCatalog");
}

TAbstractCObject* TInitializationListsModel::HeaderObject() const
{
    // A missing header item yields null, so Load leaves the data version empty and Store writes no
    // version.
    if (!context_.Catalog.ItemExists(kHeaderItemId, context_.CatalogCode, context_.Connection))
        return nullptr;
    return context_.Objects.GetObject(kHeaderItemId, "CatalogDescription");
}

std::string TInitializationListsModel::CaptionOf(int itemId) const
{
    // Falls back step by step, e.g. an id 4711 with neither a catalog name nor a global name is
    // shown as "4711".
    std::string caption = context_.Data.GetItemName(itemId, context_.Connection, kAllLanguages);
    if (caption.empty())
        caption = global_.GetItemIdName(itemId);
    return caption.empty() ? std::to_string(itemId) : caption;
}

void TInitializationListsModel::Load()
{
    // Clearing first drops commands that hold snapshots of the previous lists.
    undoStack_.clear();
    lists_ = {};
    if (TAbstractCObject* header = HeaderObject())
        dataVersion_ = header->GetLangString("DataVersion", kAllLanguages, 0);
    TAbstractCObject* lists = ListsObject();
    hasLists_ = lists != nullptr;
    for (TList list : {TList::Insert, TList::Update, TList::Delete}) {
        // With no lists object, all three lists stay empty and the loop ends on its first turn.
        if (!lists)
            break;
        std::vector<std::string> values;
        lists->GetLangValues(MemberOf(list), kAllLanguages, nullptr, values);
        std::vector<TRow>& rows = lists_[Index(list)];
        for (const std::string& value : values) {
            const int id = TMemberValueText::ReadInteger(value);
            // Each item once, also when the stored list repeats it.
            if (std::none_of(rows.begin(), rows.end(), [id](const TRow& row) { return row.ItemId == id; }))
                rows.push_back({id, CaptionOf(id)});
        }
    }
    // The baseline that Store compares each list against.
    loaded_ = lists_;
    loadedDataVersion_ = dataVersion_;
    undoStack_.setClean();
}

void TInitializationListsModel::Change(const QString& text, TLists next)
{
    // The lists change only through this command, which gets the setter together with both the
    // present and the next copy of all three lists.
    undoStack_.push(new TSnapshotCommand<TLists>(
        text, [this](const TLists& lists) { lists_ = lists; }, lists_, std::move(next)));
}

TInitializationListsModel::TAddResult TInitializationListsModel::Add(TList list, int itemId,
                                                                   const std::string& caption)
{
    // Checks run before anything is copied: no lists object, then a duplicate in the chosen list,
    // then the deletion rule for Delete only. A refusal pushes no command.
    if (!hasLists_)
        return TAddResult::NoLists;
    const std::vector<TRow>& rows = lists_[Index(list)];
    if (std::any_of(rows.begin(), rows.end(), [itemId](const TRow& row) { return row.ItemId == itemId; }))
        return TAddResult::AlreadyListed;
    if (list == TList::Delete && !TUpgradeDeletionRule::MayDelete(itemId, global_))
        return TAddResult::Refused;
    TLists next = lists_;
    next[Index(list)].push_back({itemId, caption});
    Change("Add Item", std::move(next));
    return TAddResult::Added;
}

void TInitializationListsModel::Remove(TList list, int row)
{
    // An out-of-range row is ignored and no command is pushed.
    if (row < 0 || row >= static_cast<int>(lists_[Index(list)].size()))
        return;
    TLists next = lists_;
    next[Index(list)].erase(next[Index(list)].begin() + row);
    Change("Remove Item", std::move(next));
}

void TInitializationListsModel::Store()
{
    // Nothing is written when no command is pending and the data version is unchanged.
    if (!IsModified())
        return;
    if (dataVersion_ != loadedDataVersion_)
        if (TAbstractCObject* header = HeaderObject())
            header->SetLangString("DataVersion", kAllLanguages, dataVersion_, 0);
    // hasLists_ from Load decides whether to write, but the object is fetched anew here.
    if (TAbstractCObject* lists = hasLists_ ? ListsObject() : nullptr)
        for (TList list : {TList::Insert, TList::Update, TList::Delete}) {
            const std::vector<TRow>& rows = lists_[Index(list)];
            // An unchanged list is not rewritten; e.g. after an Add to Insert, the Update and
            // Delete lists equal loaded_ and are skipped.
            if (rows == loaded_[Index(list)])
                continue;
            // The member is cleared first so that a shortened list leaves no old entries behind.
            // Each row is then written at index i as the id's decimal text, and captions are not
            // stored.
            lists->ClearMember(MemberOf(list), "");
            for (std::size_t i = 0; i < rows.size(); ++i)
                lists->SetLangString(MemberOf(list), kAllLanguages, std::to_string(rows[i].ItemId),
                                     static_cast<int>(i));
        }
    // The stored lists become the new baseline without a reload, so captions and row order stay as
    // shown.
    loaded_ = lists_;
    loadedDataVersion_ = dataVersion_;
    undoStack_.setClean();
}
