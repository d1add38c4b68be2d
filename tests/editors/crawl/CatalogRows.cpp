/*
 * Reads every value of one catalog from its database into a map, for a crawl to compare before and
 * after a save. It walks the catalog table definitions, skipping any that are not plain tables or
 * have no primary key, and selects each row with the given catalog code. Each non-key column of a
 * row becomes one entry. The entry carries the row's item, class, member, language, instance and
 * index, plus the column's value rendered as text by AsText. Map keys are the table name, the key
 * values other than CatalogCode, and the column, joined by "|".
 */
#include "crawl/CatalogRows.h"

#include "storage/AbstractDBQuery.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"

#include <charconv>
#include <set>
#include <sstream>

namespace crawl {
namespace {

// Renders a value as text so that rows compare as strings. A null value becomes "(null)", which
// differs from an empty text. Booleans become "1" or "0", and dates become "date " followed by the
// date's `days` value. Any kind not listed yields empty text.
std::string AsText(const TVariant& value)
{
    switch (value.Kind()) {
    case TVariantKind::Null:
        return "(null)";
    case TVariantKind::Integer:
        return std::to_string(value.AsInteger());
    case TVariantKind::Float: {
        char buffer[64];
        // `to_chars` with no precision writes the shortest text that reads back as the same
        // double, so 2.5 gives "2.5".
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.AsFloat()).ptr;
        return std::string(buffer, end);
    }
    case TVariantKind::Text:
        return value.AsText();
    case TVariantKind::Boolean:
        return value.AsBoolean() ? "1" : "0";
    case TVariantKind::DateTime: {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.AsDateTime().days).ptr;
        return "date " + std::string(buffer, end);
    }
    case TVariantKind::Bytes: {
        // A blob by its size and a checksum: a changed picture shows as a changed value.
        const std::string& data = value.AsBytes().data;
        // Each byte is XORed in and then multiplied, with the 64-bit product wrapping on overflow.
        // The result is shown in hex.
        std::uint64_t hash = 1469598103934665603ull;
        for (const unsigned char c : data)
            hash = (hash ^ c) * 1099511628211ull;
        std::ostringstream text;
        text << "blob of " << data.size() << " bytes, " << std::hex << hash;
        return text.str();
    }
    }
    return {};
}

// Splits on commas without trimming, so "CatalogCode,ItemId" gives two names. A trailing comma
// adds no empty part, and an empty list gives none.
std::vector<std::string> Split(const std::string& list)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(list);
    while (std::getline(in, part, ','))
        parts.push_back(part);
    return parts;
}

// Floats are truncated toward zero, and any other kind, null included, gives 0.
int IntegerOf(const TVariant& value)
{
    if (value.Kind() == TVariantKind::Integer)
        return static_cast<int>(value.AsInteger());
    if (value.Kind() == TVariantKind::Float)
        return static_cast<int>(value.AsFloat());
    return 0;
}

}  // namespace

TCatalogRows ReadCatalogRows(TAbstractDBConnection& connection, const std::string& catalogCode)
{
    TCatalogRows rows;
    for (const TCatalogTableDefinition& table : TCatalogTables::Definitions()) {
        // A table without a key (the log) has no row to follow from one reading to the next.
        if (table.DataType != "table" || table.PrimaryKeyInfo.empty())
            continue;
        // The vector keeps the key order used to build `rowKey`; the set only speeds up skipping
        // key columns.
        const std::vector<std::string> keyColumns = Split(table.PrimaryKeyInfo);
        const std::set<std::string> keys(keyColumns.begin(), keyColumns.end());
        TQueryGuard query(connection);
        query->SetSQL("SELECT * FROM " + table.TableName + " WHERE CatalogCode = :Code");
        query->SetParam("Code", catalogCode);
        TAbstractRecordset& r = query->Open(true);
        for (; !r.Eof(); r.Next()) {
            TCatalogValue value;
            value.table = table.TableName;
            // CatalogCode is the same for every row read here, so it is left out of the key. For
            // example, key values 2001 and 8101 in table T give "T|2001|8101".
            std::string rowKey = table.TableName;
            for (const std::string& column : keyColumns)
                if (column != "CatalogCode")
                    rowKey += "|" + AsText(r.Field(column));
            if (r.HasField("ItemId"))
                value.itemId = IntegerOf(r.Field("ItemId"));
            if (r.HasField("ClassId"))
                value.classId = IntegerOf(r.Field("ClassId"));
            if (r.HasField("MemberId"))
                value.memberId = IntegerOf(r.Field("MemberId"));
            if (r.HasField("LangCode"))
                value.lang = NormalLangCode(AsText(r.Field("LangCode")));
            if (r.HasField("InstanceId"))
                value.instanceId = IntegerOf(r.Field("InstanceId"));
            if (r.HasField("IndexId"))
                value.indexId = IntegerOf(r.Field("IndexId"));
            // One entry per remaining column. `value` is reused, so only `column` and `text`
            // change between entries, and a repeated key keeps the last one written.
            for (int i = 0; i < r.FieldCount(); ++i) {
                const std::string column = r.FieldName(i);
                // The key, and what follows from the value: the member's type, a blob's size and checksum.
                if (keys.count(column) || column == "MemberType" || column == "DataCrc" || column == "DataBytes")
                    continue;
                value.column = column;
                value.text = AsText(r.Field(i));
                rows[rowKey + "|" + column] = value;
            }
        }
    }
    return rows;
}

}  // namespace crawl
