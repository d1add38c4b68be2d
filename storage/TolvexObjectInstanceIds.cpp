/*
 * Keeps the instance ids reserved per catalog and item in memory and checks them against stored
 * CObjectInstances rows, so that a new id is used by neither. Reserve and Release maintain the
 * in-memory sets, keyed by lower-cased catalog code and item id. Highest and HighestStored give
 * the largest reserved and the largest stored id, which NextAfterHighest combines. DrawFree takes
 * ids from a caller's generator until one is neither reserved nor stored.
 */
#include "storage/TolvexObjectInstanceIds.h"

#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObjectFields.h"

#include <algorithm>

namespace {

// How often a drawn number may turn out to be taken already.
constexpr int kDrawAttempts = 1000;

}  // namespace

TTolvexObjectInstanceIds::TKey TTolvexObjectInstanceIds::Key(const std::string& catalogCode, int itemId)
{
    // The catalog code is lower-cased, so "ABC" and "abc" name the same reservations; the database
    // queries below get the code as passed.
    return {ascii_text::LowerCase(catalogCode), itemId};
}

void TTolvexObjectInstanceIds::Reserve(const std::string& catalogCode, int itemId, int instanceId)
{
    reserved_[Key(catalogCode, itemId)].insert(instanceId);
}

void TTolvexObjectInstanceIds::Release(const std::string& catalogCode, int itemId, int instanceId)
{
    // Releasing an id that was never reserved does nothing.
    const auto item = reserved_.find(Key(catalogCode, itemId));
    if (item == reserved_.end())
        return;
    const auto id = item->second.find(instanceId);
    if (id != item->second.end())
        item->second.erase(id);
    // An item left with no reserved ids loses its entry, so the map holds only items with at least
    // one reservation.
    if (item->second.empty())
        reserved_.erase(item);
}

bool TTolvexObjectInstanceIds::IsReserved(const std::string& catalogCode, int itemId, int instanceId) const
{
    const auto item = reserved_.find(Key(catalogCode, itemId));
    return item != reserved_.end() && item->second.count(instanceId) > 0;
}

int TTolvexObjectInstanceIds::Highest(const std::string& catalogCode, int itemId) const
{
    const auto item = reserved_.find(Key(catalogCode, itemId));
    // The sets are ordered, so rbegin is the largest reserved id; an item with none gives 0.
    return item == reserved_.end() || item->second.empty() ? 0 : *item->second.rbegin();
}

int TTolvexObjectInstanceIds::HighestStored(TAbstractDBConnection& connection, const std::string& catalogCode,
                                            int itemId)
{
    TQueryGuard query(connection);
    query->SetSQL("SELECT MAX(InstanceId) AS MaxInstanceId FROM CObjectInstances WHERE CatalogCode = "
                  ":CatalogCode AND ItemId = :ItemId");
    query->SetParam("CatalogCode", catalogCode);
    query->SetParam("ItemId", itemId);
    TAbstractRecordset& rows = query->Open(true);
    // No row gives 0, the same as no reservation in Highest.
    const int highest = rows.Eof() ? 0 : object_fields::ToInt(rows.Field("MaxInstanceId"));
    query->Close();
    return highest;
}

bool TTolvexObjectInstanceIds::IsStored(TAbstractDBConnection& connection, const std::string& catalogCode,
                                        int itemId, int instanceId)
{
    TQueryGuard query(connection);
    query->SetSQL("SELECT * FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId"
                  " AND InstanceId = :InstanceId");
    query->SetParam("CatalogCode", catalogCode);
    query->SetParam("ItemId", itemId);
    query->SetParam("InstanceId", instanceId);
    const bool stored = !query->Open(true).Eof();
    query->Close();
    return stored;
}

int TTolvexObjectInstanceIds::NextAfterHighest(TAbstractDBConnection& connection, const std::string& catalogCode,
                                               int itemId, int known) const
{
    // One past the largest of stored, reserved and caller-known ids: stored 7, reserved 9, known 4
    // gives 10.
    return std::max({HighestStored(connection, catalogCode, itemId), Highest(catalogCode, itemId), known}) + 1;
}

int TTolvexObjectInstanceIds::DrawFree(const std::function<int()>& draw, TAbstractDBConnection& connection,
                                       const std::string& catalogCode, int itemId) const
{
    // Each drawn id is checked against the reservations first and only then against the database;
    // after kDrawAttempts taken ids the draw fails with an exception.
    for (int attempt = 0; attempt < kDrawAttempts; ++attempt) {
        const int id = draw();
        if (!IsReserved(catalogCode, itemId, id) && !IsStored(connection, catalogCode, itemId, id))
            return id;
    }
    throw ECriticalTolvexException("No free object instance id in item " + std::to_string(itemId));
}
