/*
 * Caches the items of one catalog by id. GetItem returns a cached item, or makes, initialises and
 * stores a new one in both the owning vector and the id map, trimming first when due. SaveAll,
 * WriteAll and ForgetWrittenRemovals walk the vector in the order the items were made. Items leave
 * both containers only through RemoveItems.
 */
#include "storage/ItemFactory.h"

#include "storage/MemberValueText.h"
#include "storage/TolvexItem.h"

namespace {

constexpr std::size_t kTrimAboveItems = 100;
constexpr double kTrimAfterDays = 1.0 / 144;  // ten minutes

}  // namespace

TTolvexItemFactory::TTolvexItemFactory(TTolvexObjectContext& context, std::string catalogCode,
                                       TAbstractDBConnection& connection)
    : context_(context), catalogCode_(std::move(catalogCode)), connection_(connection)
{
}

TTolvexItemFactory::~TTolvexItemFactory() = default;

TTolvexItem* TTolvexItemFactory::GetItem(int itemId)
{
    if (itemId == 0)
        return nullptr;
    if (const auto cached = byItemId_.find(itemId); cached != byItemId_.end())
        return cached->second;
    auto item = std::make_unique<TTolvexItem>(*this);
    item->Init(catalogCode_, itemId, connection_);
    // Trimming before the new item is stored keeps it, still without a reference, out of the walk.
    // Because lastTrim_ starts at 0, the first new item trims at once.
    if (items_.size() > kTrimAboveItems || TMemberValueText::Now() - lastTrim_ > kTrimAfterDays)
        Trim();
    item->AddRef();
    byItemId_[itemId] = item.get();
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TTolvexItemFactory::LoadItems(const std::vector<int>& itemIds)
{
    std::vector<TTolvexItem*> fresh;
    // Ids 0 and cached ids are skipped. A repeated id is made by its first occurrence, so it
    // appears only once in the batch.
    for (const int itemId : itemIds)
        if (itemId != 0 && !byItemId_.contains(itemId))
            fresh.push_back(GetItem(itemId));
    TTolvexItem::LoadTogether(fresh);
}

template <class TPredicate>
void TTolvexItemFactory::RemoveItems(TPredicate remove)
{
    // Walks backwards so that an erase does not shift the entries still to visit. The map entry
    // goes first, while the item still exists to give its id.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (!remove(*items_[i]))
            continue;
        byItemId_.erase(items_[i]->GetItemId());
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TTolvexItemFactory::Trim()
{
    if (unreferencedItems_)
        RemoveItems([](const TTolvexItem& item) { return item.IsUnreferenced(); });
    unreferencedItems_ = false;
    lastTrim_ = TMemberValueText::Now();
}

bool TTolvexItemFactory::SaveAll()
{
    bool result = true;
    for (const auto& item : items_)
        if (item->HasChanges() && !item->Save())
            result = false;
    return result;
}

bool TTolvexItemFactory::WriteAll()
{
    bool result = true;
    for (const auto& item : items_)
        if (item->HasChanges() && !item->WriteKeepingPending())
            result = false;
    return result;
}

void TTolvexItemFactory::ForgetWrittenRemovals()
{
    for (const auto& item : items_)
        item->ForgetWrittenRemovals();
}

void TTolvexItemFactory::DiscardChanges()
{
    RemoveItems([](const TTolvexItem& item) { return item.HasChanges(); });
}
