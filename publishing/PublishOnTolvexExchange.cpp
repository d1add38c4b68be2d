// The exchange of items with the hosting service: the packets, the applying
// of the host's replies, copy to the host, copy from the host, the two-way
// merge with its deletion lists, and emptying either side. Items travel
// whole, in record-set packets, through the run's session (THostSession).
#include "common/WellKnownIds.h"
#include "common/IdList.h"
#include "publishing/PublishOnTolvex.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "publishing/PublisherRunner.h"
#include "storage/GlobalDefinition.h"
#include "storage/QueryGuard.h"
#include "storage/RecordsetToXml.h"
#include "storage/RecordsetXmlContext.h"
#include "storage/XmlToRecordset.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

using catalog_sql::IntOf;
using std::to_string;

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Raised by the pause of a reply's writing once the run is cancelled: the
// reply's rows written so far are undone and nothing more is written.
struct TReplyWritingCancelled {};

// A date field as a day number; nothing for Null.
std::optional<double> DaysOf(const TVariant& value)
{
    switch (value.Kind()) {
    case TVariantKind::DateTime:
        return value.AsDateTime().days;
    case TVariantKind::Float:
        return value.AsFloat();
    case TVariantKind::Integer:
        return static_cast<double>(value.AsInteger());
    default:
        return std::nullopt;
    }
}

// Local and host dates of one item, in seconds apart (local minus host).
double SecondsApart(const TVariant& local, const TVariant& host)
{
    return (DaysOf(local).value_or(0) - DaysOf(host).value_or(0)) * kSecondsPerDay;
}

// The context with the primary keys of the tables a reply may write read
// now, on the window's thread: the program's table definitions come through
// a connection of that thread, and the rows are written on another. A table
// not among them is refused, as the reply's check refuses it.
TRecordsetXmlContext WithPrimaryKeysOf(TRecordsetXmlContext context, const std::vector<std::string>& tables)
{
    std::map<std::string, std::string> keys;
    for (const std::string& table : tables)
        keys[ascii_text::LowerCase(table)] = context.primaryKeyInfo ? context.primaryKeyInfo(table) : std::string();
    context.primaryKeyInfo = [keys = std::move(keys)](const std::string& table) {
        const auto found = keys.find(ascii_text::LowerCase(table));
        if (found == keys.end())
            throw EPublisherTolvexException("The data names the table \"" + table + "\", which was not asked for");
        return found->second;
    };
    return context;
}

}  // namespace

// A packet being filled: the record-set writer (made with the first item),
// the items whose rows it carries, the items it asks for and their estimated size.
struct TPublishOnTolvex::TPacket {
    std::unique_ptr<TRecordsetToXml> writer;
    std::vector<int> itemIds;
    std::vector<std::string> requestedIds;
    std::int64_t requestedSize = 0;
    int requestedItems = 0;

    bool HasActions() const { return writer && writer->GetActionCount() > 0; }
    void Reset()
    {
        writer.reset();
        itemIds.clear();
        requestedIds.clear();
        requestedSize = 0;
        requestedItems = 0;
    }
};

// ---- packets and replies ------------------------------------------------------------------------

std::unique_ptr<TRecordsetToXml> TPublishOnTolvex::NewPacket(TAbstractDBConnection& connection)
{
    return std::make_unique<TRecordsetToXml>(connection, RecordsetContext());
}

bool TPublishOnTolvex::ApplyReply(TAbstractDBConnection& connection, std::uint8_t mode,
                                  const std::vector<std::string>& tables, const TReplyKey& key)
{
    const THostReply& reply = session_->Reply();
    if (!reply.CarriesData())
        return false;
    // The rows of a reply into the run's own connection are written on a
    // thread while the window works, like the run's other long statements
    // (nothing else uses that connection meanwhile). Another connection
    // (the program's tables) belongs to the window's thread: written there,
    // the window working between rows.
    const bool writtenAside = &connection == &connection_;
    auto reader = std::make_unique<TXmlToRecordset>(
        connection, writtenAside ? WithPrimaryKeysOf(RecordsetContext(), tables) : RecordsetContext());
    reader->SetMaxDocumentSize(static_cast<std::size_t>(largestReply_));
    reader->SetAllowedTables(tables);
    if (mode == kRecordsetReadCatalog)
        reader->SetRequiredCatalogCode(catalogCode_);
    if (!key.Field.empty())
        reader->SetRequiredKey(key.Field, key.Values);
    // Inflating and parsing take their time: the window keeps working
    // meanwhile. Only the reader and the reply's bytes are used there.
    WhileWindowWorks([loaded = reader.get(), body = &reply.Body(), mode] {
        std::istringstream stream(*body);
        loaded->Load(stream, true, mode);
    });
    // Written in one transaction. A Cancel pressed meanwhile stops the
    // writing at the next pause: the reply's rows are undone, and the
    // catalog keeps what it had before the reply.
    bool applied = true;
    if (writtenAside) {
        const std::chrono::milliseconds pauseEvery(writingPauseHook_ ? 0 : 20);
        reader->SetPause(
            [this, &connection] {
                if (writingPauseHook_)
                    writingPauseHook_(connection);
                if (writingStopped_)
                    throw TReplyWritingCancelled();
            },
            pauseEvery);
        // The parsed reply (megabytes of elements) is freed there too.
        WhileWindowWorks([&reader, &applied] {
            try {
                reader->ApplyLoaded();
            } catch (const TReplyWritingCancelled&) {
                applied = false;
            }
            reader.reset();
        });
        return applied;
    }
    reader->SetPause([this] {
        if (Runner())
            Runner()->ProcessMessages();
        if (cancelled_)
            throw TReplyWritingCancelled();
    });
    try {
        reader->ApplyLoaded();
    } catch (const TReplyWritingCancelled&) {
        applied = false;
    }
    WhileWindowWorks([&reader] { reader.reset(); });
    return applied;
}

// ---- names ---------------------------------------------------------------------------------------

std::string TPublishOnTolvex::ItemName(int itemId)
{
    TCatalogData* open = OpenCatalog();
    std::string name = open->GetItemName(itemId, connection_, open->GetDefaultLangCode());
    if (name.empty())
        name = Root()->GlobalDefinition().GetItemIdName(itemId);
    return name.empty() ? to_string(itemId) : name;
}

std::string TPublishOnTolvex::ItemTypeDescription(int itemType)
{
    return Root()->GlobalDefinition().GetItemTypeDescription(itemType);
}

std::int64_t TPublishOnTolvex::ItemDataBytes(int itemId)
{
    const auto sum = [&](const std::string& sql) {
        const std::vector<TVariant> values = catalog_sql::Column(connection_, sql, catalogCode_, "N");
        return !values.empty() && values.front().Kind() == TVariantKind::Integer ? values.front().AsInteger()
                                                                                  : std::int64_t{0};
    };
    const std::string item = " WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId);
    const std::int64_t blobs = sum("SELECT COALESCE(SUM(LENGTH(DataBlob)), 0) AS N FROM CBinary" + item);
    const std::int64_t texts = sum("SELECT COALESCE(SUM(LENGTH(TextValue)), 0) AS N FROM CText" + item);
    // Base64 takes four characters for three bytes.
    return (blobs + 2) / 3 * 4 + texts;
}

// ---- filling packets ----------------------------------------------------------------------------

void TPublishOnTolvex::AddItemRecords(int itemId, int itemType, TPacket& packet)
{
    if (cancelled_)
        return;
    WriteLog(Format("Preparing item $1 ($2)", {ItemName(itemId), ItemTypeDescription(itemType)}));
    if (!packet.writer)
        packet.writer = NewPacket(connection_);
    for (const std::string& table : ItemTables()) {
        packet.writer->AddKeyAction(table, "delete", "ItemId", to_string(itemId));
        TQueryGuard query(connection_);
        query->SetSQL("SELECT * FROM " + table + " WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId));
        query->SetParam("CatalogCode", catalogCode_);
        packet.writer->AddRecordset(table, "insert", query->Open(true));
    }
    // Marked synchronised once the host accepted the packet (SendUploadPacket).
    packet.itemIds.push_back(itemId);
}

void TPublishOnTolvex::AddDeleteItem(int itemId, TRecordsetToXml& packet)
{
    for (const std::string& table : ItemTables())
        packet.AddKeyAction(table, "delete", "ItemId", to_string(itemId));
}

void TPublishOnTolvex::RequestItem(int itemId, TPacket& packet)
{
    if (cancelled_)
        return;
    WriteLog(Format("Request item ($1)", {ItemName(itemId)}));
    if (!packet.writer)
        packet.writer = NewPacket(connection_);
    for (const std::string& table : ItemTables())
        packet.writer->AddKeyAction(table, "requestupdate", "ItemId", to_string(itemId));
    packet.requestedIds.push_back(to_string(itemId));
}

// ---- sending packets ----------------------------------------------------------------------------

void TPublishOnTolvex::BeginPacketRequest(TRecordsetToXml& packet, bool asksForData)
{
    session_->BeginRequest();
    // What a packet asks for is answered from what the host has now.
    if (asksForData && session_->Request().Field("postponded").empty())
        session_->AddField("postponded", "no");
    session_->AddField("action", "xmldata");
    std::ostringstream bytes;
    packet.SaveToStream(bytes, true);
    session_->WriteDataPart("xmldata", bytes.str());
}

bool TPublishOnTolvex::SendPacketOnce(TRecordsetToXml& packet)
{
    BeginPacketRequest(packet, false);
    return SendRequest();
}

bool TPublishOnTolvex::SendUploadPacket(TPacket& packet)
{
    bool accepted = false;
    const TStepEnd end = RunStep(
        [&] {
            BeginPacketRequest(*packet.writer, false);
            WriteLog(Tr("Uploading/Downloading data"));
            // Until the host answers, it may or may not have the packet.
            itemsUnderWay_ = packet.itemIds.size();
            accepted = SendRequest();
            itemsUnderWay_ = 0;
            return true;
        },
        Tr("The data could not be sent to the host"));
    if (end != TStepEnd::Stopped)
        itemsUnderWay_ = 0;
    if (end != TStepEnd::Done)
        return false;  // ignored: the actions travel with the next packet
    dataSent_ = true;
    if (accepted)
        itemsSent_ += packet.itemIds.size();
    if (accepted && !packet.itemIds.empty()) {
        catalog_sql::Exec(connection_,
                          "UPDATE Items SET IsSynchronized = 1 WHERE CatalogCode = :CatalogCode AND ItemId IN (" +
                              SqlIdList(packet.itemIds) + ")",
                          catalogCode_);
    } else if (!accepted) {
        WriteLog(Format("The host refused $1 item(s)", {to_string(packet.itemIds.size())}), 3);
        itemsLeftUnsent_ = true;
        ++errorCount_;
    }
    CommitLocalIfImmediate();
    packet.Reset();
    return true;
}

TPublishOnTolvex::TStepEnd TPublishOnTolvex::SendDownloadPacket(TRecordsetToXml& packet,
                                                                TAbstractDBConnection& connection, std::uint8_t mode,
                                                                const std::vector<std::string>& tables,
                                                                const TReplyKey& key)
{
    const std::vector<std::string>& allowed = tables.empty() ? ItemTables() : tables;
    bool applied = false;
    bool tooLarge = false;
    const TStepEnd end = RunStep(
        [&] {
            BeginPacketRequest(packet, true);
            WriteLog(Tr("Uploading/Downloading data"));
            try {
                applied = SendRequest() && ApplyReply(connection, mode, allowed, key);
            } catch (const ETooLargeTolvexException&) {
                // Asking again would bring the same: the caller splits the request or gives it up.
                tooLarge = true;
                return true;
            }
            if (applied && &connection == &connection_)
                CommitLocalIfImmediate();
            return true;
        },
        Tr("The data could not be received from the host"));
    if (end == TStepEnd::Done && tooLarge)
        return TStepEnd::TooLarge;
    if (end == TStepEnd::Done && !applied) {
        // Nothing of what was asked for arrived: the run must not end as a success.
        WriteLog(Tr("The host sent no data for the request"), 3);
        ++errorCount_;
    }
    return end;
}

TPublishOnTolvex::TStepEnd TPublishOnTolvex::SendItemRequests(TPacket& packet)
{
    // The answer may replace the rows of the items asked for and no others.
    const TStepEnd end =
        SendDownloadPacket(*packet.writer, connection_, kRecordsetReadCatalog, {}, {"ItemId", packet.requestedIds});
    if (end != TStepEnd::TooLarge)
        return end;
    const std::string largest = to_string(largestReply_);
    if (packet.requestedIds.size() > 1) {
        // Each item alone is within the bound (no larger one is ever sent):
        // the items are asked for in two halves, each split again as needed.
        WriteLog(Format("The host's answer for $1 items is larger than $2 bytes: they are asked for in two parts",
                        {to_string(packet.requestedIds.size()), largest}));
        const std::vector<std::string> ids = packet.requestedIds;
        const std::size_t half = ids.size() / 2;
        for (const auto& [from, to] : {std::pair{std::size_t{0}, half}, std::pair{half, ids.size()}}) {
            if (cancelled_)
                return TStepEnd::Stopped;
            TPacket part;
            part.writer = NewPacket(connection_);
            for (std::size_t i = from; i < to; ++i) {
                for (const std::string& table : ItemTables())
                    part.writer->AddKeyAction(table, "requestupdate", "ItemId", ids[i]);
                part.requestedIds.push_back(ids[i]);
            }
            if (SendItemRequests(part) == TStepEnd::Ignored)
                ++errorCount_;  // what it asked for never arrived
        }
        return cancelled_ ? TStepEnd::Stopped : TStepEnd::Done;
    }
    // One item whose answer alone is too large: it is given up, not asked for again.
    const std::string name = packet.requestedIds.empty() ? std::string() : ItemName(std::stoi(packet.requestedIds.front()));
    WriteLog(Format("Item $1 was not downloaded: the host's answer for it is larger than the $2 bytes a reply may "
                    "have",
                    {name, largest}),
             3);
    ++errorCount_;
    return TStepEnd::Done;
}

void TPublishOnTolvex::SendLastDownloadPacket(TPacket& packet)
{
    if (!packet.HasActions() || cancelled_)
        return;
    if (SendItemRequests(packet) == TStepEnd::Ignored)
        ++errorCount_;  // what it asked for never arrived
    packet.Reset();
}

// ---- copy to the host ---------------------------------------------------------------------------

void TPublishOnTolvex::UploadItems(bool everyItem, bool mergeRule)
{
    struct TRow {
        int itemId;
        int itemType;
        bool hasSyncRow;
        double apart;
    };
    std::vector<TRow> rows;
    // Every item of the catalog: read while the window keeps working.
    WhileWindowWorks([&] {
        TQueryGuard query(connection_);
        query->SetSQL("SELECT a.ItemId, a.ItemType, b.ItemId AS SyncItemId, a.DateModified, b.DateModified AS "
                      "SyncDateModified FROM Items AS a LEFT JOIN SyncItems AS b ON ((a.ItemId = b.ItemId) AND "
                      "(a.CatalogCode = b.CatalogCode)) WHERE a.CatalogCode = :CatalogCode ORDER BY a.ItemId");
        query->SetParam("CatalogCode", catalogCode_);
        for (TAbstractRecordset& found = query->Open(true); !found.Eof(); found.Next())
            rows.push_back({IntOf(found.Field("ItemId")), IntOf(found.Field("ItemType")),
                            !found.Field("SyncItemId").IsNull(),
                            SecondsApart(found.Field("DateModified"), found.Field("SyncDateModified"))});
    });
    const auto chosen = [&](const TRow& row) {
        if (everyItem || !row.hasSyncRow)
            return true;
        return mergeRule ? row.apart > kToleranceSeconds : std::abs(row.apart) > kToleranceSeconds;
    };
    itemsToSend_ += static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), chosen));
    TPacket packet;
    for (const TRow& row : rows) {
        if (cancelled_)
            return;
        if (!chosen(row))
            continue;
        // An item that could not be downloaded again is not sent.
        if (const std::int64_t bytes = ItemDataBytes(row.itemId); bytes > largestReply_ / 2) {
            WriteLog(Format("Item $1 ($2) was not sent: its data take $3 bytes, and an item may take at most $4 "
                            "bytes to be downloaded again",
                            {ItemName(row.itemId), ItemTypeDescription(row.itemType), to_string(bytes),
                             to_string(largestReply_ / 2)}),
                     3);
            itemsLeftUnsent_ = true;
            ++errorCount_;
            continue;
        }
        AddItemRecords(row.itemId, row.itemType, packet);
        if (!bulkSend_ || packet.writer->GetEstimatedSize() > packetSize_)
            SendUploadPacket(packet);
    }
    if (packet.HasActions() && !cancelled_ && !SendUploadPacket(packet) && !cancelled_) {
        // The last packet was ignored: its items did not reach the host.
        itemsLeftUnsent_ = true;
        ++errorCount_;
    }
}

void TPublishOnTolvex::UploadChanges()
{
    if (cancelled_)
        return;
    exchangeBegun_ = true;
    UploadItems(HasOption(soDeleteHost), false);
    if (cancelled_)
        return;
    DeleteHostItemsWithoutLocalItem();
}

void TPublishOnTolvex::DeleteHostItemsWithoutLocalItem()
{
    std::vector<TVariant> ids;
    WhileWindowWorks([&] {
        ids = catalog_sql::Column(connection_,
                                  "SELECT a.ItemId FROM SyncItems AS a LEFT JOIN Items AS b ON (a.ItemId = b.ItemId) "
                                  "AND (a.CatalogCode = b.CatalogCode) WHERE a.CatalogCode = :CatalogCode AND "
                                  "b.ItemId IS NULL",
                                  catalogCode_, "ItemId");
    });
    if (ids.empty())
        return;
    std::unique_ptr<TRecordsetToXml> packet = NewPacket(connection_);
    for (const TVariant& id : ids)
        AddDeleteItem(IntOf(id), *packet);
    dataSent_ = true;
    if (!SendPacketOnce(*packet))
        ++errorCount_;
}

// ---- copy from the host -------------------------------------------------------------------------

void TPublishOnTolvex::DeleteLocalItem(int itemId)
{
    Root()->Catalog().DeleteItem(itemId, catalogCode_, connection_, false, false, TDeleteChildren::Cascade);
}

std::vector<int> TPublishOnTolvex::ItemsToFetch(bool everyItem, bool mergeRule)
{
    // Every item of the host's list: read while the window keeps working.
    std::vector<int> ids;
    WhileWindowWorks([&] { ids = ItemsToFetchFromList(everyItem, mergeRule); });
    return ids;
}

std::vector<int> TPublishOnTolvex::ItemsToFetchFromList(bool everyItem, bool mergeRule)
{
    std::vector<int> ids;
    TQueryGuard query(connection_);
    query->SetSQL("SELECT a.ItemId AS SyncItemId, b.ItemId AS ItemId, a.DateModified AS SyncDateModified, "
                  "b.DateModified AS DateModified FROM SyncItems AS a LEFT JOIN Items AS b ON (a.ItemId = b.ItemId) "
                  "AND (a.CatalogCode = b.CatalogCode) WHERE a.CatalogCode = :CatalogCode ORDER BY a.ItemId");
    query->SetParam("CatalogCode", catalogCode_);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        const bool hasLocal = !rows.Field("ItemId").IsNull();
        const double apart = SecondsApart(rows.Field("DateModified"), rows.Field("SyncDateModified"));
        bool fetch = everyItem || !hasLocal;
        if (!fetch)
            fetch = mergeRule ? -apart > kToleranceSeconds : std::abs(apart) > kToleranceSeconds;
        if (fetch)
            ids.push_back(IntOf(rows.Field("SyncItemId")));
    }
    return ids;
}

void TPublishOnTolvex::DownloadChanges()
{
    exchangeBegun_ = true;
    // Safe only because the run stopped before here unless the host's list
    // was applied in this run (RefreshSyncTables).
    std::vector<TVariant> missing;
    WhileWindowWorks([&] {
        missing = catalog_sql::Column(connection_,
                                      "SELECT a.ItemId FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND "
                                      "a.ItemId NOT IN (SELECT b.ItemId FROM SyncItems AS b WHERE b.CatalogCode = "
                                      ":CatalogCode)",
                                      catalogCode_, "ItemId");
    });
    for (const TVariant& id : missing) {
        if (cancelled_)
            return;
        DeleteLocalItem(IntOf(id));
    }

    std::vector<int> ids = ItemsToFetch(HasOption(soDeleteLocal), false);
    // The catalog-type item comes last: what it names must be there first.
    const auto catalogType = std::find(ids.begin(), ids.end(), kCatalogInfoItemId);
    if (catalogType != ids.end()) {
        ids.erase(catalogType);
        ids.push_back(kCatalogInfoItemId);
    }
    TPacket packet;
    for (int id : ids) {
        if (cancelled_)
            return;
        RequestItem(id, packet);
        const auto size = itemSizes_.find(id);
        packet.requestedSize += (size == itemSizes_.end() ? 0 : size->second) + kItemOverhead;
        // An ignored packet keeps its requests: they go with the next one.
        if ((!bulkSend_ || packet.requestedSize >= packetSize_) && SendItemRequests(packet) == TStepEnd::Done)
            packet.Reset();
    }
    SendLastDownloadPacket(packet);
}

// ---- the merge ----------------------------------------------------------------------------------

bool TPublishOnTolvex::GetTable(const std::string& table)
{
    bool applied = false;
    const TStepEnd end = RunStep(
        [&] {
            session_->BeginRequest();
            session_->AddField("action", "gettable");
            session_->AddField("table", table);
            applied = SendRequest() && ApplyReply(connection_, kRecordsetReadCatalog, {table});
            if (applied)
                CommitLocalIfImmediate();
            return true;
        },
        Tr("The host's table could not be read"));
    return end == TStepEnd::Done && applied;
}

void TPublishOnTolvex::SendDeletions()
{
    std::unique_ptr<TRecordsetToXml> packet = NewPacket(connection_);
    std::vector<int> ids;
    {
        TQueryGuard query(connection_);
        query->SetSQL("SELECT * FROM DeletedItems WHERE CatalogCode = :CatalogCode ORDER BY ItemId");
        query->SetParam("CatalogCode", catalogCode_);
        packet->AddRecordset("HostDeletedItems", "update", query->Open(true));
    }
    for (const TVariant& id : catalog_sql::Column(
             connection_, "SELECT ItemId FROM DeletedItems WHERE CatalogCode = :CatalogCode ORDER BY ItemId",
             catalogCode_, "ItemId"))
        ids.push_back(IntOf(id));
    if (ids.empty())
        return;
    for (int id : ids)
        AddDeleteItem(id, *packet);
    bool accepted = false;
    const TStepEnd end = RunStep(
        [&] {
            accepted = SendPacketOnce(*packet);
            return true;
        },
        Tr("The deletions could not be sent to the host"));
    if (end != TStepEnd::Done)
        return;
    dataSent_ = true;
    if (accepted) {
        sentDeletions_ = ids;
    } else {
        WriteLog(Tr("The host refused the deletions"), 3);
        ++errorCount_;
    }
}

void TPublishOnTolvex::ForgetSentDeletions()
{
    // The host has committed them: the tombstones have done their work.
    if (sentDeletions_.empty())
        return;
    catalog_sql::Exec(connection_,
                      "DELETE FROM DeletedItems WHERE CatalogCode = :CatalogCode AND ItemId IN (" +
                          SqlIdList(sentDeletions_) + ")",
                      catalogCode_);
    sentDeletions_.clear();
}

void TPublishOnTolvex::DeleteItemsTheHostDeleted()
{
    struct TRow {
        int itemId;
        int itemType;
        double apart;  // local change after the host's deletion, in seconds
    };
    std::vector<TRow> rows;
    {
        TQueryGuard query(connection_);
        query->SetSQL("SELECT a.ItemId, a.ItemType, a.DateModified, b.DateModified AS DeletedDate FROM Items AS a, "
                      "HostDeletedItems AS b WHERE a.CatalogCode = :CatalogCode AND b.CatalogCode = a.CatalogCode "
                      "AND a.ItemId = b.ItemId ORDER BY a.ItemId");
        query->SetParam("CatalogCode", catalogCode_);
        for (TAbstractRecordset& found = query->Open(true); !found.Eof(); found.Next()) {
            const TVariant deleted = found.Field("DeletedDate");
            rows.push_back({IntOf(found.Field("ItemId")), IntOf(found.Field("ItemType")),
                            deleted.IsNull() ? 0.0 : SecondsApart(found.Field("DateModified"), deleted)});
        }
    }
    std::vector<TRow> pending;
    for (const TRow& row : rows) {
        if (row.apart > kToleranceSeconds)
            WriteLog(Format("Item $1 ($2) was deleted on the host but changed here afterwards: it is kept",
                            {ItemName(row.itemId), ItemTypeDescription(row.itemType)}));
        else
            pending.push_back(row);
    }
    // Children before their parents; an item that still has items below it
    // (kept ones, or new ones made here) stays, with its children.
    bool progress = true;
    while (progress && !pending.empty() && !cancelled_) {
        progress = false;
        std::vector<TRow> refused;
        for (const TRow& row : pending) {
            if (cancelled_)
                return;
            if (Root()->IsAdvancedMode())
                WriteLog(Format("Deleting item $1 ($2)", {ItemName(row.itemId), ItemTypeDescription(row.itemType)}));
            if (Root()->Catalog().DeleteItem(row.itemId, catalogCode_, connection_, false, false,
                                             TDeleteChildren::Refuse))
                progress = true;
            else
                refused.push_back(row);
        }
        pending = std::move(refused);
    }
    for (const TRow& row : pending)
        WriteLog(Format("Item $1 ($2) was deleted on the host but has items below it here: it is kept",
                        {ItemName(row.itemId), ItemTypeDescription(row.itemType)}));
}

void TPublishOnTolvex::MergeChanges()
{
    if (cancelled_)
        return;
    exchangeBegun_ = true;
    catalog_sql::Exec(connection_, "DELETE FROM HostDeletedItems WHERE CatalogCode = :CatalogCode", catalogCode_);
    if (!GetTable("HostDeletedItems")) {
        if (cancelled_)
            return;
        // Without the host's deletions the upload would send back every
        // item another computer deleted.
        WriteLog(Tr("The host's list of deleted items was not received: nothing was exchanged"), 3);
        ++errorCount_;
        exchangeStopped_ = true;
        return;
    }
    if (cancelled_)
        return;
    SendDeletions();
    if (cancelled_)
        return;
    DeleteItemsTheHostDeleted();
    CommitLocalIfImmediate();
    if (cancelled_)
        return;
    // The items deleted here are not fetched back; the tombstones stay until
    // the host has committed the deletions (ForgetSentDeletions).
    catalog_sql::Exec(connection_,
                      "DELETE FROM SyncItems WHERE CatalogCode = :CatalogCode AND ItemId IN (SELECT b.ItemId FROM "
                      "DeletedItems AS b WHERE b.CatalogCode = :CatalogCode)",
                      catalogCode_);
    CommitLocalIfImmediate();

    UploadItems(false, true);
    if (cancelled_)
        return;

    TPacket packet;
    for (int id : ItemsToFetch(false, true)) {
        if (cancelled_)
            return;
        RequestItem(id, packet);
        ++packet.requestedItems;
        if ((!bulkSend_ || packet.requestedItems >= kMergeDownloadItems) && SendItemRequests(packet) == TStepEnd::Done)
            packet.Reset();
    }
    SendLastDownloadPacket(packet);
}

// ---- emptying either side -----------------------------------------------------------------------

void TPublishOnTolvex::ClearHostCatalog()
{
    std::unique_ptr<TRecordsetToXml> packet = NewPacket(connection_);
    for (const char* table :
         {"CStrings", "CNumbers", "CText", "CBinary", "CDates", "CObjectInstances", "Items", "HostDeletedItems"})
        packet->AddKeyAction(table, "delete", "CatalogCode", catalogCode_);
    {
        TQueryGuard query(connection_);
        query->SetSQL("SELECT * FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = " +
                      to_string(kUserClassId));
        query->SetParam("CatalogCode", catalogCode_);
        packet->AddRecordset("CStrings", "insert", query->Open(true));
    }
    dataSent_ = dataSent_ || packet->GetActionCount() > 0;
    exchangeBegun_ = true;
    if (SendPacketOnce(*packet))
        hostEmptied_ = true;
    else
        ++errorCount_;
}

void TPublishOnTolvex::ClearLocalCatalog()
{
    for (const char* table : {"CStrings", "CNumbers", "CText", "CBinary", "CDates", "CObjectInstances", "Items",
                              "DeletedItems", "HostDeletedItems"})
        catalog_sql::Exec(connection_, std::string("DELETE FROM ") + table + " WHERE CatalogCode = :CatalogCode",
                          catalogCode_);
}
