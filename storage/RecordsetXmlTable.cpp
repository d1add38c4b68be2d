/*
 * Opens a table by name for the record-set XML code. It finds the table's stored name in
 * sqlite_master without regard to case, then reads the field names and types from a query that
 * returns no rows. Looking up a field by name also ignores case.
 */
#include "storage/RecordsetXmlTable.h"

#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "storage/QueryGuard.h"
#include "storage/RecordsetXmlNames.h"

TRecordsetXmlTable TRecordsetXmlTable::Open(TAbstractDBConnection& connection, const std::string& name)
{
    TRecordsetXmlTable table;
    TQueryGuard query(connection);
    // SQLite's internal tables, whose names start with sqlite_, are excluded and cannot be opened
    // this way.
    query->SetSQL("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :Name COLLATE NOCASE "
                  "AND lower(substr(name, 1, 7)) <> 'sqlite_'");
    query->SetParam("Name", name);
    TAbstractRecordset& names = query->Open(true);
    if (names.Eof())
        throw EPublisherTolvexException("The table \"" + name + "\" does not exist in the database");
    // The stored spelling is kept, so a request for "orders" yields the name as the schema writes
    // it.
    table.name_ = names.Field(0).AsText();

    // WHERE 0 returns no rows but still reports every column.
    query->SetSQL("SELECT * FROM " + table.SqlName() + " WHERE 0");
    TAbstractRecordset& fields = query->Open(true);
    for (int i = 0; i < fields.FieldCount(); ++i)
        table.fields_.push_back({fields.FieldName(i), fields.FieldType(i)});
    return table;
}

std::string TRecordsetXmlTable::SqlName() const
{
    return recordset_xml::QuoteIdentifier(name_);
}

std::string TRecordsetXmlTable::SqlFieldName(int index) const
{
    return recordset_xml::QuoteIdentifier(FieldName(index));
}

int TRecordsetXmlTable::IndexOf(const std::string& fieldName) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (ascii_text::SameText(fields_[i].name, fieldName))
            return static_cast<int>(i);
    // -1 when no field has that name.
    return -1;
}
