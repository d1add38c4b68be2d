/*
 * Copies and later puts back the rows of some items of one catalog. Take reads every row of those
 * items from the item tables and DeletedItems into name, column and row lists, querying the ids in
 * batches of kIdsPerStatement. Restore walks the same tables and batches. It deletes the rows the
 * items have now and inserts the stored rows, all inside one unit of work that is committed at the
 * end.
 */
#include "storage/ItemRowsSnapshot.h"

#include "common/IdList.h"
#include "storage/AbstractDBConnection.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"
#include "storage/SqlIdentifier.h"
#include "storage/UnitOfWorkScope.h"

#include <algorithm>

namespace {


// " WHERE CatalogCode = :CatalogCode AND ItemId IN (...)" for the ids from First.
std::string SnapshotItemCondition(const std::vector<int>& itemIds, std::size_t first)
{
    // The ids go into the statement text; the catalog code goes as a parameter.
    return " WHERE CatalogCode = :CatalogCode AND ItemId IN (" + SqlIdList(itemIds, first, kIdsPerStatement) + ")";
}

// The item tables and the tombstones: an item deleted after the snapshot
// has a tombstone that the next synchronisation would send to the hosting
// service, which would delete the item there although it is back here.
std::vector<const char*> SnapshotTables()
{
    std::vector<const char*> tables(kItemTables.begin(), kItemTables.end());
    tables.push_back("DeletedItems");
    return tables;
}

}  // namespace

TItemRowsSnapshot TItemRowsSnapshot::Take(TAbstractDBConnection& connection, const std::string& catalogCode,
                                          const std::vector<int>& itemIds)
{
    TItemRowsSnapshot snapshot;
    snapshot.catalogCode_ = catalogCode;
    snapshot.itemIds_ = itemIds;
    if (itemIds.empty())
        return snapshot;
    for (const char* table : SnapshotTables()) {
        // A table is kept even when it holds no rows, so that Restore still deletes rows the items
        // gained later.
        TTable rows{table, {}, {}};
        for (std::size_t first = 0; first < itemIds.size(); first += kIdsPerStatement) {
            TQueryGuard query(connection);
            query->SetSQL("SELECT * FROM " + QuoteSqlIdentifier(table) + SnapshotItemCondition(itemIds, first));
            query->SetParam("CatalogCode", catalogCode);
            TAbstractRecordset& records = query->Open(true);
            // Column names are taken only once. Every batch selects * from the same table, so
            // later batches yield the columns in the same order.
            if (rows.columns.empty())
                for (int i = 0; i < records.FieldCount(); ++i)
                    rows.columns.push_back(records.FieldName(i));
            for (; !records.Eof(); records.Next()) {
                std::vector<TVariant> values;
                values.reserve(rows.columns.size());
                for (int i = 0; i < records.FieldCount(); ++i)
                    values.push_back(records.Field(i));
                rows.rows.push_back(std::move(values));
            }
        }
        snapshot.tables_.push_back(std::move(rows));
    }
    return snapshot;
}

void TItemRowsSnapshot::Restore(TAbstractDBConnection& connection) const
{
    if (itemIds_.empty())
        return;
    TUnitOfWorkScope unit(connection);
    unit.Enter("Items");
    for (const TTable& table : tables_) {
        for (std::size_t first = 0; first < itemIds_.size(); first += kIdsPerStatement) {
            TQueryGuard query(connection);
            // Deleting before inserting removes rows added after the snapshot and keeps the
            // inserts from meeting rows with the same key.
            query->SetSQL("DELETE FROM " + QuoteSqlIdentifier(table.name) + SnapshotItemCondition(itemIds_, first));
            query->SetParam("CatalogCode", catalogCode_);
            query->ExecSQL();
        }
        if (table.rows.empty())
            continue;
        std::string columns;
        std::string values;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            columns += (i ? ", " : "") + QuoteSqlIdentifier(table.columns[i]);
            // For columns A and B this builds the quoted list of A and B and the parameters :V0,
            // :V1, which the loop below fills by position.
            values += (i ? ", :V" : ":V") + std::to_string(i);
        }
        const std::string insert =
            "INSERT INTO " + QuoteSqlIdentifier(table.name) + " (" + columns + ") VALUES (" + values + ")";
        for (const std::vector<TVariant>& row : table.rows) {
            TQueryGuard query(connection);
            query->SetSQL(insert);
            for (std::size_t i = 0; i < row.size(); ++i)
                query->SetParam("V" + std::to_string(i), row[i]);
            query->ExecSQL();
        }
    }
    unit.Commit();
}
