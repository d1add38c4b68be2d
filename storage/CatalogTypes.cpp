/*
 * Builds one TCatalogTypes record for a catalog from the value rows of a single header object,
 * read out of three value tables. ReadHeaderValues runs one query per table and passes each row's
 * member id and value to a callback. Read supplies three callbacks that pick out the members they
 * know and ignore all other rows. The text table is read after the string table, so a body
 * template found there replaces the one from CStrings.
 */
#include "storage/CatalogTypes.h"

#include "common/AsciiText.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <functional>

namespace {

// The item and class of a catalog type's header object.
const char* const kHeaderItemId = "806";
const char* const kHeaderClassId = "806";

// Runs the statement over one value table for the header object and hands
// each row's member id and value to Take.
void ReadHeaderValues(TAbstractDBConnection& connection, const std::string& catalogCode, const std::string& table,
                      const std::string& valueColumn,
                      const std::function<void(int memberId, const TVariant& value)>& take)
{
    TQueryGuard query(connection);
    // Table and value column come only from Read's literal arguments; the catalog code is the one
    // bound parameter.
    query->SetSQL("SELECT MemberId, " + valueColumn + " FROM " + table +
                  " WHERE CatalogCode = :CatalogCode AND ItemId = " + kHeaderItemId +
                  " AND ClassId = " + kHeaderClassId);
    query->SetParam("CatalogCode", catalogCode);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        take(FieldInteger(rows, "MemberId"), rows.Field(valueColumn));
}

}  // namespace

std::unique_ptr<TCatalogTypes> TCatalogTypes::Read(TAbstractDBConnection& connection, const std::string& catalogCode)
{
    auto type = std::make_unique<TCatalogTypes>();
    // Member 8's text is trimmed before conversion, so a version stored as " 3 " still reads as 3.
    ReadHeaderValues(connection, catalogCode, "CStrings", "StringValue", [&](int memberId, const TVariant& value) {
        if (memberId == 2)
            type->Name = TCommonFunctions::VariantToString(value);
        else if (memberId == 6)
            type->BodyTemplate = TCommonFunctions::VariantToString(value);
        else if (memberId == 8)
            type->Version = VariantToInteger(ascii_text::Trim(TCommonFunctions::VariantToString(value)));
    });
    // Runs after the CStrings read, so a member 6 row here overwrites any BodyTemplate taken from
    // CStrings.
    ReadHeaderValues(connection, catalogCode, "CText", "TextValue", [&](int memberId, const TVariant& value) {
        if (memberId == 6)
            type->BodyTemplate = TCommonFunctions::VariantToString(value);
    });
    // Members missing from a table leave their fields at the TCatalogTypes defaults.
    ReadHeaderValues(connection, catalogCode, "CNumbers", "NumberValue", [&](int memberId, const TVariant& value) {
        if (memberId == 1)
            type->OrderNum = VariantToInteger(value);
        else if (memberId == 4)
            type->Listed = VariantToInteger(value);
        else if (memberId == 9)
            type->CatalogType = VariantToInteger(value);
    });
    return type;
}
