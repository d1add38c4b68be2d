/*
 * One item of a catalog, known by its catalog code and item id, reads its Items row on first need.
 * Its object instances and cached values are read afterwards, keyed by the linked data item's id
 * from that row. Init must come before any other call, because every query uses the catalog code,
 * id and connection it stores. Creating and deleting objects coordinate instance ids with the
 * context's pending-id registry, so that no id is handed out twice. Saving writes the objects and
 * removes the deleted instances in one unit of work. LoadTogether fills many items with a few
 * statements per batch.
 */
#include "storage/TolvexItem.h"

#include "common/IdList.h"
#include "storage/AbstractDBConnection.h"
#include "storage/CatalogTables.h"
#include "storage/ItemFactory.h"
#include "storage/MemberValueText.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObjectContext.h"
#include "storage/TolvexObjectFields.h"
#include "storage/UnitOfWorkScope.h"

#include <algorithm>
#include <map>

// The factory supplies the context (Context) and is told when the reference count drops to zero.
TTolvexItem::TTolvexItem(TTolvexItemFactory& factory) : factory_(&factory) {}

// The objects go first; then the pending reservations of the removed instance ids are released.
TTolvexItem::~TTolvexItem()
{
    objects_.clear();
    ReleaseRemovedInstances();
}

// The connection is kept as a pointer and used by every later query. The loaded flags are left
// untouched.
void TTolvexItem::Init(const std::string& catalogCode, int itemId, TAbstractDBConnection& connection)
{
    catalogCode_ = catalogCode;
    itemId_ = itemId;
    connection_ = &connection;
}

TTolvexObjectContext& TTolvexItem::Context() const
{
    return factory_->GetContext();
}

void TTolvexItem::Release()
{
    // The count never goes below zero. At zero the factory is notified; the item is not destroyed
    // here.
    if (refCount_ > 0 && --refCount_ == 0)
        factory_->NoteUnreferencedItem();
}

// ---- the row ---------------------------------------------------------------------

void TTolvexItem::LoadRow()
{
    // The row is read once. An item with no row still counts as loaded: its fields keep the values
    // they had, so a new item keeps a linked id of 0 and LoadObjects reads nothing.
    if (rowLoaded_)
        return;
    TQueryGuard query(*connection_);
    query->SetSQL("SELECT a.* FROM Items a WHERE a.CatalogCode = :CatalogCode AND a.ItemId = :ItemId");
    query->SetParam("CatalogCode", catalogCode_);
    query->SetParam("ItemId", itemId_);
    TAbstractRecordset& row = query->Open(true);
    if (!row.Eof())
        TakeRow(row);
    query->Close();
    rowLoaded_ = true;
}

void TTolvexItem::TakeRow(const TAbstractRecordset& row)
{
    using object_fields::ToInt;
    loadTime_ = TMemberValueText::Now();
    linkedItemId_ = ToInt(row.Field("LinkedItemId"));
    itemType_ = ToInt(row.Field("ItemType"));
    parentItemId_ = ToInt(row.Field("ParentItemId"));
    orderNum_ = ToInt(row.Field("OrderNum"));
    dateModified_ = object_fields::ToDouble(row.Field("DateModified"));
    expandedImageCode_ = object_fields::ToText(row.Field("ExpandedImageCode"));
    collapsedImageCode_ = object_fields::ToText(row.Field("CollapsedImageCode"));
    // Three columns store the negation, so a value of 0 means visible, deletable and sorted;
    // IsSynchronized is stored as is.
    isVisible_ = ToInt(row.Field("NotVisible")) == 0;
    canDelete_ = ToInt(row.Field("DontDelete")) == 0;
    isSorted_ = ToInt(row.Field("DontSort")) == 0;
    isSynchronized_ = ToInt(row.Field("IsSynchronized")) != 0;
}

int TTolvexItem::GetLinkedItemId()
{
    LoadRow();
    return linkedItemId_;
}

int TTolvexItem::GetItemType()
{
    LoadRow();
    return itemType_;
}

int TTolvexItem::GetParentItemId()
{
    LoadRow();
    return parentItemId_;
}

bool TTolvexItem::IsLink()
{
    LoadRow();
    // An item whose own id equals its linked id is the data item itself; any other item is a
    // placement that links to one.
    return itemId_ != linkedItemId_;
}

bool TTolvexItem::IsVisible()
{
    LoadRow();
    return isVisible_;
}

bool TTolvexItem::CanDelete()
{
    LoadRow();
    return canDelete_;
}

bool TTolvexItem::IsSorted()
{
    LoadRow();
    return isSorted_;
}

bool TTolvexItem::IsSynchronized()
{
    LoadRow();
    return isSynchronized_;
}

int TTolvexItem::GetStateByte()
{
    return 0;  // no state is kept in a byte: nothing to read from the row
}

// ---- objects ---------------------------------------------------------------------

void TTolvexItem::LoadObjects()
{
    // The row comes first, because objects are read for the linked id it gives. A linked id of 0
    // returns without setting objectsLoaded_.
    LoadRow();
    if (objectsLoaded_ || linkedItemId_ == 0)
        return;
    TQueryGuard query(*connection_);
    query->SetSQL("SELECT a.* FROM CObjectInstances a WHERE a.CatalogCode = :CatalogCode AND a.ItemId = :ItemId");
    query->SetParam("CatalogCode", catalogCode_);
    // The query is bound to the linked id, not the item's own id, so every placement of one data
    // item sees the same instances.
    query->SetParam("ItemId", linkedItemId_);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        TakeObject(object_fields::ToInt(rows.Field("ClassId")), object_fields::ToInt(rows.Field("InstanceId")));
    query->Close();
    objectsLoaded_ = true;
}

void TTolvexItem::TakeObject(int classId, int instanceId)
{
    // The item owns its objects through objects_, so they are marked as not to be freed elsewhere.
    auto object = TTolvexObject::CreateFromItem(Context(), *this, classId, instanceId);
    object->SetCanBeFreed(false);
    objects_.push_back(std::move(object));
}

int TTolvexItem::MaxInstanceId() const
{
    int highest = 0;
    for (const auto& object : objects_)
        highest = std::max(highest, object->GetInstanceId());
    return highest;
}

int TTolvexItem::HighestKnownInstanceId() const
{
    // The highest id also counts the last id CreateObject handed out and the removed ids still
    // pending, so neither is reused. With objects 1 and 2 held, 5 removed and 4 last handed out,
    // the floor passed on is 5.
    int highest = std::max(maxInstanceId_, MaxInstanceId());
    for (int removed : removedInstances_)
        highest = std::max(highest, removed);
    return highest;
}

TTolvexObject* TTolvexItem::CreateObject(int classId, int parentInstanceId)
{
    // Class id 0 yields null without touching the database.
    if (classId == 0)
        return nullptr;
    // Loaded first, so that the stored instances count toward the highest id.
    LoadObjects();
    // One above every id of the item anywhere: stored, held here, or held
    // pending by another cache; the object factory numbers the same way.
    maxInstanceId_ = Context().PendingInstanceIds().NextAfterHighest(*connection_, catalogCode_, linkedItemId_,
                                                                     HighestKnownInstanceId());
    auto object = TTolvexObject::CreateFromItem(Context(), *this, classId, maxInstanceId_);
    object->SetParentInstanceId(parentInstanceId);
    object->SetCanBeFreed(false);
    // A new object has nothing to read, so it counts as loaded from the start.
    object->MarkLoaded();
    object->HoldPendingInstanceId();
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

TTolvexObject* TTolvexItem::CreateObjectByName(const std::string& classXmlTag, int parentInstanceId)
{
    return CreateObject(Context().GetClassId(classXmlTag), parentInstanceId);
}

TTolvexObject* TTolvexItem::FindObject(int classId)
{
    LoadObjects();
    // Returns the first object of the class in load order; further instances of that class are
    // found with FindObjectByInstance or GetInstanceIds.
    for (const auto& object : objects_)
        if (object->GetClassId() == classId)
            return object.get();
    return nullptr;
}

TTolvexObject* TTolvexItem::FindObjectByName(const std::string& classXmlTag)
{
    return FindObject(Context().GetClassId(classXmlTag));
}

TTolvexObject* TTolvexItem::FindObjectByInstance(int instanceId)
{
    LoadObjects();
    for (const auto& object : objects_)
        if (object->GetInstanceId() == instanceId)
            return object.get();
    return nullptr;
}

void TTolvexItem::DeleteObject(int instanceId)
{
    // Loaded first, so that a later first access cannot bring the object back.
    LoadObjects();
    // The matching objects are destroyed. The id is recorded as removed even when no object had
    // it.
    std::erase_if(objects_, [&](const auto& object) { return object->GetInstanceId() == instanceId; });
    removedInstances_.push_back(instanceId);
    // Until its rows are deleted, the id must not be given to a new object.
    Context().PendingInstanceIds().Reserve(catalogCode_, linkedItemId_, instanceId);
}

void TTolvexItem::GetInstanceIds(int classId, std::vector<std::string>& list)
{
    LoadObjects();
    list.clear();
    // Class id 0 lists every object. The ids are decimal strings, in load and creation order.
    for (const auto& object : objects_)
        if (classId == 0 || object->GetClassId() == classId)
            list.push_back(std::to_string(object->GetInstanceId()));
}

// ---- saving ------------------------------------------------------------------------

bool TTolvexItem::HasChanges() const
{
    // Only removals and the objects' own modified flags count; an instance row that is due for an
    // unmodified sub-object does not.
    return !removedInstances_.empty() ||
           std::any_of(objects_.begin(), objects_.end(), [](const auto& object) { return object->IsModified(); });
}

bool TTolvexItem::Save()
{
    // On success, the removed ids are released; WriteKeepingPending leaves them reserved instead.
    return SaveRows(false);
}

bool TTolvexItem::WriteKeepingPending()
{
    return SaveRows(true);
}

void TTolvexItem::ForgetWrittenRemovals()
{
    // After a WriteKeepingPending, this releases the removed ids that were written.
    ReleaseRemovedInstances();
}

bool TTolvexItem::SaveRows(bool keepPending)
{
    // An item whose row was never read has nothing to save, and reports false just as a failed
    // save does.
    if (!rowLoaded_)
        return false;
    bool changed = !removedInstances_.empty();
    bool result = true;
    // Every object of the item is saved, or none is. The unit begins with
    // the first write: an item without changes takes no write lock inside
    // a caller's unit of work.
    TUnitOfWorkScope unit(*connection_);
    // Called before each write, so the first write is what begins the unit.
    const auto enter = [&] { unit.Enter("CObjectInstances"); };
    try {
        for (const auto& object : objects_) {
            if (object->IsModified()) {
                changed = true;
                enter();
            } else if (object->GetParentInstanceId() != 0 && object->IsInstanceRowDue()) {
                // A sub-object without values of its own is still referred to:
                // its instance must exist, or its id could be given away again.
                enter();
                object->SaveInstanceRow();
            }
            // Save is called for every object, modified or not. A failure only makes the result
            // false: the other objects are still saved and the unit still commits.
            if (!object->Save())
                result = false;
        }
        if (!removedInstances_.empty())
            enter();
        for (int instanceId : removedInstances_)
            DeleteInstanceRows(instanceId);
        if (changed)
            TTolvexObject::MarkItemChanged(*connection_, catalogCode_, itemId_, linkedItemId_);
        unit.Commit();
    } catch (...) {
        // The instance rows written by this save are undone with the rest.
        for (const auto& object : objects_)
            object->MarkInstanceRowDirty();
        throw;
    }
    if (keepPending) {
        // The unit may still be rolled back: the rows written here must be
        // looked for again, and the removed instances deleted again.
        for (const auto& object : objects_)
            object->MarkInstanceRowDirty();
        return result;
    }
    // The removed ids are released only when every object saved; otherwise they stay for the next
    // save.
    if (result)
        ReleaseRemovedInstances();
    return result;
}

void TTolvexItem::ReleaseRemovedInstances()
{
    for (int instanceId : removedInstances_)
        Context().PendingInstanceIds().Release(catalogCode_, linkedItemId_, instanceId);
    removedInstances_.clear();
}

void TTolvexItem::DeleteInstanceRows(int instanceId)
{
    // With no data item or instance id 0 there is nothing to delete.
    if (linkedItemId_ == 0 || instanceId == 0)
        return;
    TQueryGuard query(*connection_);
    // One query object is reused for each table, and its parameters are bound again after every
    // SetSQL.
    for (const char* table : kObjectTables) {
        query->SetSQL(std::string("DELETE FROM ") + table +
                      " WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND InstanceId = :InstanceId");
        query->SetParam("CatalogCode", catalogCode_);
        query->SetParam("ItemId", linkedItemId_);
        query->SetParam("InstanceId", instanceId);
        query->ExecSQL();
    }
}

// ---- value caches -------------------------------------------------------------------

bool TTolvexItem::HasValueCache()
{
    // The caches are reloaded only while caching is on and they are stale. hasCache_ can still be
    // true from LoadBatch when caching is off.
    if (cachingOn_ && cacheStale_)
        LoadValueCaches();
    return hasCache_;
}

const std::vector<TCachedStringValue>& TTolvexItem::GetStringCache()
{
    HasValueCache();
    return stringCache_;
}

const std::vector<TCachedNumberValue>& TTolvexItem::GetNumberCache()
{
    HasValueCache();
    return numberCache_;
}

void TTolvexItem::DropValueCache()
{
    stringCache_.clear();
    numberCache_.clear();
    hasCache_ = false;
    cacheStale_ = true;
}

void TTolvexItem::LoadValueCaches()
{
    // Dropped first, so a load that fails leaves empty, stale caches. With linked id 0 they stay
    // stale, and every call tries again.
    DropValueCache();
    if (linkedItemId_ == 0)
        return;
    // Strings and long texts share the string cache; numbers and dates share the number cache,
    // with dates read as doubles.
    LoadStringCache("CStrings", "StringValue");
    LoadStringCache("CText", "TextValue");
    LoadNumberCache("CNumbers", "NumberValue");
    LoadNumberCache("CDates", "DateValue");
    cacheStale_ = false;
    hasCache_ = true;
}

namespace {

std::string CacheStatement(const std::string& table)
{
    // The ordering groups each item's values by class, instance, member, language and index.
    return "SELECT * FROM " + table + " WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId"
           " ORDER BY CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId";
}

// Reads the key fields that string and number values share; the callers add the value column.
template <class TCached>
TCached CachedKey(const TAbstractRecordset& row)
{
    using object_fields::ToInt;
    TCached cached;
    cached.InstanceId = ToInt(row.Field("InstanceId"));
    cached.ClassId = ToInt(row.Field("ClassId"));
    cached.MemberId = ToInt(row.Field("MemberId"));
    cached.MemberType = ToInt(row.Field("MemberType"));
    cached.IndexId = ToInt(row.Field("IndexId"));
    cached.LangCode = object_fields::ToText(row.Field("LangCode"));
    return cached;
}

TCachedStringValue CachedString(const TAbstractRecordset& row, const std::string& valueColumn)
{
    TCachedStringValue cached = CachedKey<TCachedStringValue>(row);
    cached.Value = object_fields::ToText(row.Field(valueColumn));
    return cached;
}

TCachedNumberValue CachedNumber(const TAbstractRecordset& row, const std::string& valueColumn)
{
    TCachedNumberValue cached = CachedKey<TCachedNumberValue>(row);
    cached.Value = object_fields::ToDouble(row.Field(valueColumn));
    return cached;
}

// The value tables in the order the caches are filled, strings first.
struct TValueTable {
    const char* Name;
    const char* ValueColumn;
    bool Numbers;
};
// These are the tables LoadValueCaches reads, in the same order.
constexpr TValueTable kCachedValueTables[] = {{"CStrings", "StringValue", false},
                                              {"CText", "TextValue", false},
                                              {"CNumbers", "NumberValue", true},
                                              {"CDates", "DateValue", true}};


}  // namespace

void TTolvexItem::LoadStringCache(const std::string& table, const std::string& valueColumn)
{
    TQueryGuard query(*connection_);
    query->SetSQL(CacheStatement(table));
    query->SetParam("CatalogCode", catalogCode_);
    query->SetParam("ItemId", linkedItemId_);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        stringCache_.push_back(CachedString(rows, valueColumn));
    query->Close();
}

void TTolvexItem::LoadNumberCache(const std::string& table, const std::string& valueColumn)
{
    TQueryGuard query(*connection_);
    query->SetSQL(CacheStatement(table));
    query->SetParam("CatalogCode", catalogCode_);
    query->SetParam("ItemId", linkedItemId_);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        numberCache_.push_back(CachedNumber(rows, valueColumn));
    query->Close();
}

// ---- loading many items at once ------------------------------------------------------

void TTolvexItem::LoadTogether(const std::vector<TTolvexItem*>& items)
{
    // The items are read in batches of kIdsPerStatement, the last one shorter: 2N+1 items with N =
    // kIdsPerStatement make batches of N, N and 1.
    for (std::size_t start = 0; start < items.size(); start += kIdsPerStatement) {
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
        const std::vector<TTolvexItem*> batch(
            first, first + static_cast<std::ptrdiff_t>(std::min(kIdsPerStatement, items.size() - start)));
        // Only the failing batch is reset; earlier batches stay loaded and later ones are never
        // read.
        try {
            LoadBatch(batch);
        } catch (...) {
            // A read that failed half way leaves the items unread, as they
            // were made: their first uses read them by themselves.
            for (TTolvexItem* item : batch)
                item->ForgetLoaded();
            throw;
        }
    }
}

void TTolvexItem::ForgetLoaded()
{
    // Removed instance ids are left alone, so their reservations stay.
    objects_.clear();
    DropValueCache();
    objectsLoaded_ = false;
    rowLoaded_ = false;
    // Every field a row sets goes back to how a new item has it, so that a
    // row gone by the next read leaves nothing of the failed batch.
    loadTime_ = 0;
    linkedItemId_ = 0;
    itemType_ = 0;
    parentItemId_ = 0;
    orderNum_ = 0;
    dateModified_ = 0;
    expandedImageCode_.clear();
    collapsedImageCode_.clear();
    isVisible_ = false;
    canDelete_ = false;
    isSorted_ = false;
    isSynchronized_ = false;
}

void TTolvexItem::LoadBatch(const std::vector<TTolvexItem*>& batch)
{
    // The whole batch is read through the first item's connection and catalog code; LoadTogether
    // never passes an empty batch.
    TAbstractDBConnection& connection = *batch.front()->connection_;
    const std::string& catalogCode = batch.front()->catalogCode_;
    TQueryGuard query(connection);

    // Items with the same id share one map entry, and each of them takes the row; the map also
    // gives the IN list distinct ids in ascending order.
    std::map<int, std::vector<TTolvexItem*>> byItemId;
    for (TTolvexItem* item : batch)
        byItemId[item->itemId_].push_back(item);
    std::vector<int> ids;
    for (const auto& [id, unused] : byItemId)
        ids.push_back(id);
    query->SetSQL("SELECT a.* FROM Items a WHERE a.CatalogCode = :CatalogCode AND a.ItemId IN (" + SqlIdList(ids) +
                  ")");
    query->SetParam("CatalogCode", catalogCode);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        for (TTolvexItem* item : byItemId[object_fields::ToInt(rows.Field("ItemId"))])
            item->TakeRow(rows);
    query->Close();
    // Every item is marked as read, including ids with no row, just as LoadRow does.
    for (TTolvexItem* item : batch)
        item->rowLoaded_ = true;

    // Objects and values belong to the data item a placement links to.
    std::map<int, std::vector<TTolvexItem*>> byDataItem;
    // Items with no data item get neither objects nor caches here, and their objectsLoaded_ stays
    // false.
    for (TTolvexItem* item : batch)
        if (item->linkedItemId_ != 0)
            byDataItem[item->linkedItemId_].push_back(item);
    if (byDataItem.empty())
        return;
    ids.clear();
    for (const auto& [id, unused] : byDataItem)
        ids.push_back(id);
    const std::string idList = SqlIdList(ids);
    // In instance order within an item, as the index on (CatalogCode,
    // ItemId, InstanceId) gives them to the query of one item.
    query->SetSQL("SELECT a.* FROM CObjectInstances a WHERE a.CatalogCode = :CatalogCode AND a.ItemId IN (" +
                  idList + ") ORDER BY a.ItemId, a.InstanceId");
    query->SetParam("CatalogCode", catalogCode);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        const int classId = object_fields::ToInt(rows.Field("ClassId"));
        const int instanceId = object_fields::ToInt(rows.Field("InstanceId"));
        for (TTolvexItem* item : byDataItem[object_fields::ToInt(rows.Field("ItemId"))])
            item->TakeObject(classId, instanceId);
    }
    query->Close();
    // Each placement counts as loaded even when its data item has no instances, and its caches are
    // emptied before the value tables fill them.
    for (const auto& [id, placements] : byDataItem)
        for (TTolvexItem* item : placements) {
            item->objectsLoaded_ = true;
            item->DropValueCache();
        }
    // One statement per value table, all sharing the same id list.
    for (const TValueTable& table : kCachedValueTables) {
        query->SetSQL("SELECT * FROM " + std::string(table.Name) +
                      " WHERE CatalogCode = :CatalogCode AND ItemId IN (" + idList +
                      ") ORDER BY CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId");
        query->SetParam("CatalogCode", catalogCode);
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            for (TTolvexItem* item : byDataItem[object_fields::ToInt(rows.Field("ItemId"))]) {
                if (table.Numbers)
                    item->numberCache_.push_back(CachedNumber(rows, table.ValueColumn));
                else
                    item->stringCache_.push_back(CachedString(rows, table.ValueColumn));
            }
        query->Close();
    }
    // The caches are marked current whatever the caching switch says.
    for (const auto& [id, placements] : byDataItem)
        for (TTolvexItem* item : placements) {
            item->cacheStale_ = false;
            item->hasCache_ = true;
        }
}
