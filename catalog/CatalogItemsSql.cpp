/*
 * Helpers that each run one statement on a query borrowed from the connection and held by a
 * TQueryGuard for the function's scope. Prepare sets the statement text and binds :CatalogCode,
 * then binds the caller's named parameters in the order given. FirstField, FirstRow, HasRow and
 * Column open the query and read the first row or every row. NodeNameExpression builds a name
 * subquery as text; NodeName runs it on its own, and other statements can embed it.
 */
#include "catalog/CatalogItemsSql.h"

#include "storage/CatalogTables.h"
#include "storage/MemberValueText.h"
#include "storage/QueryGuard.h"

namespace catalog_sql {

namespace {

void Prepare(TAbstractDBQuery& query, const std::string& sql, const std::string& catalogCode,
             const TParams& params)
{
    query.SetSQL(sql);
    // :CatalogCode is bound on every statement, before any of the caller's parameters.
    query.SetParam("CatalogCode", catalogCode);
    for (const auto& [name, value] : params)
        query.SetParam(name, value);
}

}  // namespace

void Exec(TAbstractDBConnection& connection, const std::string& sql, const std::string& catalogCode,
          const TParams& params)
{
    TQueryGuard query(connection);
    Prepare(*query, sql, catalogCode, params);
    query->ExecSQL();
}

TVariant FirstField(TAbstractDBConnection& connection, const std::string& sql, const std::string& catalogCode,
                    const std::string& field, const TParams& params)
{
    TQueryGuard query(connection);
    Prepare(*query, sql, catalogCode, params);
    TAbstractRecordset& rows = query->Open(true);
    // With no row, the result is a default-constructed TVariant. Only the first row is read, even
    // when more rows match.
    return rows.Eof() ? TVariant() : rows.Field(field);
}

std::vector<TVariant> FirstRow(TAbstractDBConnection& connection, const std::string& sql,
                               const std::string& catalogCode, const std::vector<std::string>& fields,
                               const TParams& params)
{
    TQueryGuard query(connection);
    Prepare(*query, sql, catalogCode, params);
    TAbstractRecordset& rows = query->Open(true);
    std::vector<TVariant> values;
    // An empty vector, rather than one filled with Nulls, signals that there was no row, so
    // callers must check for empty before indexing.
    if (!rows.Eof())
        for (const std::string& field : fields)
            values.push_back(rows.Field(field));
    return values;
}

bool HasRow(TAbstractDBConnection& connection, const std::string& sql, const std::string& catalogCode,
            const TParams& params)
{
    TQueryGuard query(connection);
    Prepare(*query, sql, catalogCode, params);
    return !query->Open(true).Eof();
}

std::vector<TVariant> Column(TAbstractDBConnection& connection, const std::string& sql,
                             const std::string& catalogCode, const std::string& field, const TParams& params)
{
    TQueryGuard query(connection);
    Prepare(*query, sql, catalogCode, params);
    std::vector<TVariant> values;
    // The recordset reference lives in the loop header, and Next is called until Eof.
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        values.push_back(rows.Field(field));
    return values;
}

std::string NodeNameExpression(const std::string& itemColumn, const std::string& catalogColumn)
{
    // MAX reduces the matching rows to a single value, the greatest string, so it does not prefer
    // the :LangCode row over the no-language row. Any statement that embeds this text must bind
    // :LangCode and :AllLangCode.
    return "(SELECT MAX( StringValue ) FROM CStrings AS c WHERE c.CatalogCode = " + catalogColumn +
           " AND c.ItemId = " + itemColumn +
           " AND c.ClassId = 1 AND c.MemberId = 1 AND (c.LangCode = :LangCode OR c.LangCode = :AllLangCode))";
}

std::string NodeName(TAbstractDBConnection& connection, const std::string& catalogCode, int itemId,
                     const std::string& langCode)
{
    // The item id is bound as :ItemId here instead of being written into the text. A missing name
    // comes back as Null, which TextOf turns into the empty text.
    return TextOf(FirstField(connection, "SELECT " + NodeNameExpression(":ItemId", ":CatalogCode") + " AS NodeName",
                             catalogCode, "NodeName",
                             {{"ItemId", itemId}, {"LangCode", langCode}, {"AllLangCode", kNoLanguageCode}}));
}

TDateTime Now()
{
    return TDateTime{TMemberValueText::Now()};
}

}  // namespace catalog_sql
