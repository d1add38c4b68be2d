/*
 * Reads an XML document of record-set actions and turns each Action element into SQL statements on
 * one database connection. Load parses the input, rewrites catalog codes in remap mode, saves a
 * debug copy and checks that the document stays within the allowed tables, catalog and key values,
 * all before anything is written. ApplyLoaded then runs every action inside a single unit of work
 * and commits once at the end, calling an optional pause callback at intervals. Update is a delete
 * by primary key followed by an insert. WHERE clauses and inserts are built with numbered
 * parameters by TStatementBuilder.
 */
#include "storage/XmlToRecordset.h"

#include "storage/UnitOfWorkScope.h"

#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"
#include "storage/QueryGuard.h"
#include "storage/RecordsetXmlInput.h"
#include "storage/RecordsetXmlNames.h"

#include <chrono>
#include <map>
#include <utility>

using ascii_text::SameText;
using recordset_xml::kCatalogCodeField;

namespace {

// "p" and the index, with Prefix before it.
std::string ParamName(std::size_t index, const char* prefix = "")
{
    std::string name = prefix;
    name += 'p';
    name.append(std::to_string(index));
    return name;
}

// Binds values to the parameters ":p0", ":p1", ... of a statement in the
// order they are added.
class TStatementBuilder {
public:
    // Returns the placeholder text for the SQL, while Run binds the value under the name without
    // the colon. For example, the first Add returns ":p0" and its value is bound as "p0".
    // Numbering starts at 0 for each builder, so values must be added in the same order as their
    // placeholders appear in the text.
    std::string Add(const TVariant& value)
    {
        values_.push_back(value);
        return ParamName(values_.size() - 1, ":");
    }
    void Run(TAbstractDBConnection& connection, const std::string& sql) const
    {
        TQueryGuard query(connection);
        query->SetSQL(sql);
        for (std::size_t i = 0; i < values_.size(); ++i)
            query->SetParam(ParamName(i), values_[i]);
        query->ExecSQL();
    }
    // The first column of the first row of a query.
    TVariant Value(TAbstractDBConnection& connection, const std::string& sql) const
    {
        TQueryGuard query(connection);
        query->SetSQL(sql);
        for (std::size_t i = 0; i < values_.size(); ++i)
            query->SetParam(ParamName(i), values_[i]);
        TAbstractRecordset& rows = query->Open(true);
        // A query that returns no rows gives a null variant.
        return rows.Eof() ? TVariant() : rows.Field(0);
    }

    const std::vector<TVariant>& Values() const { return values_; }

private:
    std::vector<TVariant> values_;
};

// The current local date-time as a day number, for the names of debug copies.
std::string NowAsNumber(const TCommonFunctions& functions)
{
    using namespace std::chrono;
    // Milliseconds are split into seconds with three decimals. Adding 1000 and then dropping the
    // first digit pads the remainder, so 10007 ms gives "10" and "1007" minus its first digit,
    // "007": "10.007".
    const auto millis = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::string seconds = std::to_string(millis / 1000) + "." + std::to_string(1000 + millis % 1000).substr(1);
    return TCommonFunctions::VariantToString(TVariant(functions.UnixTimeToDateTime(seconds)));
}

}  // namespace

TXmlToRecordset::TXmlToRecordset(TAbstractDBConnection& connection, TRecordsetXmlContext context)
    : connection_(connection), context_(std::move(context))
{
    // Later steps call the common functions without checking for null, so the reader refuses to
    // start without them.
    if (!context_.functions)
        throw EDeveloperTolvexException("The record-set reader needs the common functions");
}

void TXmlToRecordset::ApplyStreamRemapped(std::istream& stream, bool compressed,
                                          const std::vector<std::string>& map)
{
    // The map stays in map_ after this call, and Remap and MissingCatalogCode read it during
    // loading and applying.
    map_ = map;
    ApplyStream(stream, compressed, kRecordsetReadCatalogRemapped);
}

void TXmlToRecordset::ApplyStream(std::istream& stream, bool compressed, std::uint8_t mode)
{
    Load(stream, compressed, mode);
    ApplyLoaded();
}

// Remapping comes before the reach check, so the check sees the rewritten catalog codes. Every
// check finishes before ApplyLoaded writes anything.
void TXmlToRecordset::Load(std::istream& stream, bool compressed, std::uint8_t mode)
{
    mode_ = mode;
    document_ = TRecordsetXmlDocument::Parse(ReadRecordsetXmlInput(stream, compressed, maxDocumentSize_));
    if (IsRemapMode())
        Remap();
    SaveDebugCopy();
    CheckReach();
}

void TXmlToRecordset::ApplyLoaded()
{
    table_.reset();  // the schema may have changed since the last document
    ApplyActions();
}

void TXmlToRecordset::SaveDebugCopy() const
{
    if (!context_.debugFolder.empty())
        document_.SaveToFile(context_.debugFolder + "/" + NowAsNumber(*context_.functions) + ".xml");
}

// ---- remapping ------------------------------------------------------------------

std::string TXmlToRecordset::FromCatalog() const
{
    // The first map line whose name is "fromcatalog", compared case-insensitively, decides the
    // source catalog; with no such line the result is empty and remapping does nothing.
    for (const std::string& line : map_)
        if (SameText(TParamList::NameOf(line), "fromcatalog"))
            return TParamList::ValueOf(line);
    return {};
}

std::string TXmlToRecordset::MissingCatalogCode() const
{
    const std::string fromCatalog = IsRemapMode() ? FromCatalog() : std::string();
    // In remap mode with a source catalog "A", rows are matched under "c#A"; in every other case
    // the context's catalog code is used.
    return fromCatalog.empty() ? context_.catalogCode : "c#" + fromCatalog;
}

void TXmlToRecordset::Remap()
{
    const std::string fromCatalog = FromCatalog();
    if (fromCatalog.empty())
        return;
    // Every element is walked with an explicit stack. Only the three listed spellings of
    // CatalogCode are rewritten, and only when their text equals the source catalog exactly.
    std::vector<xmlNodePtr> pending{document_.Root()};
    while (!pending.empty()) {
        xmlNodePtr element = pending.back();
        pending.pop_back();
        const std::string name = TRecordsetXmlDocument::Name(element);
        if ((name == "CatalogCode" || name == "CATALOGCODE" || name == "catalogcode") &&
            TRecordsetXmlDocument::Text(element) == fromCatalog)
            TRecordsetXmlDocument::SetText(element, "c#" + fromCatalog);
        for (xmlNodePtr child : TRecordsetXmlDocument::ChildElements(element))
            pending.push_back(child);
    }
}

// ---- actions --------------------------------------------------------------------

std::string TXmlToRecordset::MapTableName(const std::string& name)
{
    // Both names are compared case-insensitively; any other name passes through unchanged.
    if (SameText(name, "styleimages"))
        return "Images";
    if (SameText(name, "styletemplates"))
        return "Templates";
    return name;
}

// Each child element becomes one field, in document order. A field is null only when its IsNull
// attribute is exactly "1".
TXmlToRecordset::TFieldElements TXmlToRecordset::FieldElements(xmlNodePtr parent)
{
    TFieldElements fields;
    for (xmlNodePtr element : TRecordsetXmlDocument::ChildElements(parent)) {
        TFieldElement field;
        field.name = TRecordsetXmlDocument::Name(element);
        std::string isNull;
        field.isNull = TRecordsetXmlDocument::GetAttribute(element, "IsNull", isNull) && isNull == "1";
        field.text = TRecordsetXmlDocument::Text(element);
        fields.push_back(std::move(field));
    }
    return fields;
}

const TRecordsetXmlTable& TXmlToRecordset::OpenTable(const std::string& name)
{
    // The open table is reused while the name matches case-insensitively. The returned reference
    // stays valid only until OpenTable opens a different table.
    if (!table_ || !SameText(table_->Name(), name))
        table_ = TRecordsetXmlTable::Open(connection_, name);
    return *table_;
}

void TXmlToRecordset::CheckReach() const
{
    // Without any restriction there is nothing to check.
    if (allowedTables_.empty() && requiredCatalogCode_.empty() && requiredKeyField_.empty())
        return;
    // An empty list of allowed tables allows every table.
    const auto allowed = [this](const std::string& table) {
        for (const std::string& name : allowedTables_)
            if (SameText(name, table))
                return true;
        return allowedTables_.empty();
    };
    // A CatalogCode field with any other code, or marked IsNull even when its text matches, stops
    // the whole document before anything is written.
    const auto checkCodes = [this](xmlNodePtr parent) {
        if (requiredCatalogCode_.empty())
            return;
        std::string isNull;
        for (xmlNodePtr field : TRecordsetXmlDocument::ChildElements(parent))
            if (SameText(TRecordsetXmlDocument::Name(field), kCatalogCodeField) &&
                (!SameText(TRecordsetXmlDocument::Text(field), requiredCatalogCode_) ||
                 (TRecordsetXmlDocument::GetAttribute(field, "IsNull", isNull) && isNull == "1")))
                throw EPublisherTolvexException("The data holds rows of the catalog \"" +
                                                TRecordsetXmlDocument::Text(field) + "\", which were not asked for");
    };
    // A row or a delete condition must name one of the key values asked for.
    // A field marked IsNull is written as the null, whatever its text.
    const auto checkKey = [this](xmlNodePtr action, const std::string& tableName) {
        // Each field named after the required key must carry one of the asked-for values, and at
        // least one such field must be present. With asked-for values {"7"}, the text "7" passes,
        // but "7" marked IsNull fails.
        if (requiredKeyField_.empty())
            return;
        bool named = false;
        for (xmlNodePtr field : TRecordsetXmlDocument::ChildElements(action)) {
            if (!SameText(TRecordsetXmlDocument::Name(field), requiredKeyField_))
                continue;
            std::string isNull;
            const bool null = TRecordsetXmlDocument::GetAttribute(field, "IsNull", isNull) && isNull == "1";
            const std::string value = TRecordsetXmlDocument::Text(field);
            bool asked = false;
            for (const std::string& wanted : requiredKeyValues_)
                asked = asked || (!null && value == wanted);
            if (!asked)
                throw EPublisherTolvexException("The data reaches the rows of the table \"" + tableName + "\" whose " +
                                                requiredKeyField_ + " is " + (null ? "empty" : "\"" + value + "\"") +
                                                ", which were not asked for");
            named = true;
        }
        if (!named)
            throw EPublisherTolvexException("The data reaches rows of the table \"" + tableName + "\" without naming the " +
                                            requiredKeyField_ + " asked for");
    };
    for (xmlNodePtr action : TRecordsetXmlDocument::ChildElements(document_.Root())) {
        std::string tableName;
        std::string method;
        if (TRecordsetXmlDocument::Name(action) != "Action" ||
            !TRecordsetXmlDocument::GetAttribute(action, "Table", tableName) ||
            !TRecordsetXmlDocument::GetAttribute(action, "Method", method))
            continue;
        if (method != "update" && method != "insert" && method != "delete" && method != "primarykey")
            continue;
        // Primarykey actions write to the "sync" table, so the allowed list has to name that
        // table. Their Key children are checked only for catalog codes, never for the required
        // key.
        const std::string table = method == "primarykey" ? "sync" + MapTableName(tableName) : MapTableName(tableName);
        if (!allowed(table))
            throw EPublisherTolvexException("The data names the table \"" + tableName + "\", which was not asked for");
        checkCodes(action);
        if (method == "primarykey") {
            for (xmlNodePtr key : TRecordsetXmlDocument::ChildElements(action))
                checkCodes(key);
        } else {
            checkKey(action, tableName);
        }
    }
}

void TXmlToRecordset::ApplyActions()
{
    // All actions share one unit of work, and Commit is reached only after every action has been
    // applied without throwing.
    TUnitOfWorkScope scope(connection_);
    lastPause_ = std::chrono::steady_clock::now();
    for (xmlNodePtr action : TRecordsetXmlDocument::ChildElements(document_.Root()))
        if (TRecordsetXmlDocument::Name(action) == "Action") {
            ApplyAction(action, scope);
            PauseWhenDue();
        }
    scope.Commit();
}

void TXmlToRecordset::PauseWhenDue()
{
    if (!pause_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPause_ < pauseInterval_)
        return;
    pause_();
    // The clock is read again after the pause, so time spent inside the callback does not count
    // toward the next interval.
    lastPause_ = std::chrono::steady_clock::now();
}

void TXmlToRecordset::ApplyAction(xmlNodePtr action, TUnitOfWorkScope& scope)
{
    std::string tableName;
    std::string method;
    // An action without a Table or Method attribute, or with an unknown method, is skipped
    // silently.
    if (!TRecordsetXmlDocument::GetAttribute(action, "Table", tableName) ||
        !TRecordsetXmlDocument::GetAttribute(action, "Method", method))
        return;
    if (method != "update" && method != "insert" && method != "delete" && method != "primarykey")
        return;
    tableName = MapTableName(tableName);
    if (method == "primarykey") {
        const TRecordsetXmlTable& table = OpenTable("sync" + tableName);
        scope.Enter(table.Name());
        for (xmlNodePtr key : TRecordsetXmlDocument::ChildElements(action))
            if (TRecordsetXmlDocument::Name(key) == "Key") {
                // Rows of the sync table are inserted without the key-value check, and the pause
                // check runs after each one.
                Insert(table, FieldElements(key), false);
                PauseWhenDue();
            }
        return;
    }
    const TRecordsetXmlTable& table = OpenTable(tableName);
    scope.Enter(table.Name());
    const TFieldElements fields = FieldElements(action);
    if (method == "update")
        Update(table, fields);
    else if (method == "insert")
        Insert(table, fields, true);
    else
        Delete(table, fields);
}

void TXmlToRecordset::Insert(const TRecordsetXmlTable& table, const TFieldElements& fields, bool heldToKey)
{
    // Fields the table lacks and the vendorcode field are skipped. The map keeps the columns in
    // field-index order, which is the order of the INSERT's column list.
    std::map<int, TVariant> values;  // by field index: a field given twice takes the last value
    for (const TFieldElement& field : fields) {
        const int index = table.IndexOf(field.name);
        if (index < 0 || ascii_text::LowerCase(field.name) == "vendorcode")
            continue;
        if (!field.isNull && field.text.empty())
            continue;  // the field keeps what a new row has
        const std::optional<TVariant> value =
            context_.functions->SetFieldFromString(table.FieldType(index), field.isNull ? "" : field.text);
        if (value)
            values[index] = *value;
    }
    const int catalogCode = table.IndexOf(kCatalogCodeField);
    // Outside remap and global modes the row always gets the context's catalog code, whatever the
    // document says.
    if (catalogCode >= 0 && !IsRemapMode() && !IsGlobalMode())
        values[catalogCode] = context_.catalogCode;
    // The row is judged by the values written, not by the document's text.
    if (catalogCode >= 0 && !requiredCatalogCode_.empty()) {
        const auto found = values.find(catalogCode);
        const std::string code = found == values.end() || found->second.IsNull()
                                     ? std::string()
                                     : TCommonFunctions::VariantToString(found->second);
        if (!SameText(code, requiredCatalogCode_))
            throw EPublisherTolvexException("The data holds a row of the table \"" + table.Name() +
                                            "\" outside the catalog \"" + requiredCatalogCode_ + "\" asked for");
    }
    // Only ordinary inserts and updates are held to the required key.
    if (heldToKey)
        CheckKeyValue(table, values);

    TStatementBuilder statement;
    std::string names;
    std::string marks;
    for (const auto& [index, value] : values) {
        names += (names.empty() ? "" : ", ") + table.SqlFieldName(index);
        marks += (marks.empty() ? "" : ", ") + statement.Add(value);
    }
    // When no value was kept, the row is inserted with DEFAULT VALUES.
    statement.Run(connection_, "INSERT INTO " + table.SqlName() +
                                   (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")"));
}

void TXmlToRecordset::Delete(const TRecordsetXmlTable& table, const TFieldElements& fields)
{
    // A delete without fields is ignored except in global mode, where it becomes a DELETE with no
    // WHERE clause and removes every row of the table.
    if (fields.empty() && !IsGlobalMode())
        return;
    DeleteWhere(table, fields, !IsGlobalMode(), !IsRemapMode() && !IsGlobalMode());
}

void TXmlToRecordset::CheckKeyValue(const TRecordsetXmlTable& table, const std::map<int, TVariant>& values) const
{
    if (requiredKeyField_.empty())
        return;
    // A table without the key field is not checked. When the field exists, a missing or null value
    // always fails, and each asked-for value is converted to the field's type before it is
    // compared with the written one.
    const int index = table.IndexOf(requiredKeyField_);
    if (index < 0)
        return;
    const auto found = values.find(index);
    if (found != values.end() && !found->second.IsNull())
        for (const std::string& wanted : requiredKeyValues_)
            if (context_.functions->SetFieldFromString(table.FieldType(index), wanted) == found->second)
                return;
    throw EPublisherTolvexException("The data holds a row of the table \"" + table.Name() + "\" whose " +
                                    requiredKeyField_ + " was not asked for");
}

void TXmlToRecordset::Update(const TRecordsetXmlTable& table, const TFieldElements& fields)
{
    // The primary key comes from the context's callback. Without a callback, or without any key
    // field among the fields, nothing is deleted and the update becomes a plain insert.
    const std::string keyInfo = context_.primaryKeyInfo ? context_.primaryKeyInfo(table.Name()) : std::string();
    const std::vector<std::string> keys = recordset_xml::ParsePrimaryKeyInfo(keyInfo);
    TFieldElements keyFields;
    for (const TFieldElement& field : fields)
        if (recordset_xml::IsKeyField(keys, field.name))
            keyFields.push_back(field);
    // Global tables have no catalog code: their rows are replaced by key alone.
    const bool addCatalogCode = !IsGlobalMode();
    const bool overrideCatalogCode = !IsRemapMode();
    if (!keyFields.empty()) {
        // Held to a key that the primary key leaves out, the update may
        // replace only a row of the key asked for: the row its primary key
        // names must carry the same key value as the row it writes.
        if (!requiredKeyField_.empty() && !recordset_xml::IsKeyField(keys, requiredKeyField_)) {
            TFieldElements held = keyFields;
            for (const TFieldElement& field : fields)
                if (SameText(field.name, requiredKeyField_))
                    held.push_back(field);
            // For example, if Id=5 matches one row and Id=5 together with the required key's value
            // also matches one, the update goes ahead; if the row carries another key value, the
            // counts are 1 and 0 and the document is stopped. The delete then includes the key
            // field too.
            if (CountWhere(table, keyFields, addCatalogCode, overrideCatalogCode) !=
                CountWhere(table, held, addCatalogCode, overrideCatalogCode))
                throw EPublisherTolvexException("The data replaces a row of the table \"" + table.Name() +
                                                "\" whose " + requiredKeyField_ + " was not asked for");
            keyFields = std::move(held);
        }
        DeleteWhere(table, keyFields, addCatalogCode, overrideCatalogCode);
    }
    Insert(table, fields, true);
}

void TXmlToRecordset::DeleteWhere(const TRecordsetXmlTable& table, const TFieldElements& fields,
                                  bool addCatalogCode, bool overrideCatalogCode)
{
    const TConditions where = Where(table, fields, addCatalogCode, overrideCatalogCode);
    TStatementBuilder statement;
    for (const TVariant& value : where.values)
        statement.Add(value);
    statement.Run(connection_, "DELETE FROM " + table.SqlName() + (where.sql.empty() ? "" : " WHERE " + where.sql));
}

std::string TXmlToRecordset::CountWhere(const TRecordsetXmlTable& table, const TFieldElements& fields,
                                        bool addCatalogCode, bool overrideCatalogCode)
{
    const TConditions where = Where(table, fields, addCatalogCode, overrideCatalogCode);
    TStatementBuilder statement;
    for (const TVariant& value : where.values)
        statement.Add(value);
    return TCommonFunctions::VariantToString(statement.Value(
        connection_, "SELECT COUNT(*) FROM " + table.SqlName() + (where.sql.empty() ? "" : " WHERE " + where.sql)));
}

TXmlToRecordset::TConditions TXmlToRecordset::Where(const TRecordsetXmlTable& table, const TFieldElements& fields,
                                                    bool addCatalogCode, bool overrideCatalogCode) const
{
    TStatementBuilder statement;
    std::string conditions;
    // Conditions are joined with AND, and each gets the next parameter number: "A = :p0 AND B =
    // :p1".
    const auto addCondition = [&](int index, const TVariant& value) {
        conditions += (conditions.empty() ? "" : " AND ") + table.SqlFieldName(index) + " = " + statement.Add(value);
    };
    bool hasCatalogCode = false;
    for (const TFieldElement& field : fields) {
        // Leaving out a condition would delete more rows than the document
        // meant: a field the table does not have stops the document.
        const int index = table.IndexOf(field.name);
        if (index < 0)
            throw EPublisherTolvexException("The table \"" + table.Name() + "\" has no field \"" + field.name +
                                            "\" to delete rows by");
        const bool isCatalogCode = SameText(table.FieldName(index), kCatalogCodeField);
        hasCatalogCode = hasCatalogCode || isCatalogCode;
        // Unless overriding is switched off for remap mode, a CatalogCode field given in the
        // document is replaced by the context's catalog code.
        addCondition(index, isCatalogCode && overrideCatalogCode ? TVariant(context_.catalogCode)
                                                                 : ConditionValue(table, index, field));
    }
    // When the fields name no catalog code, one is added from MissingCatalogCode, so a delete
    // never reaches other catalogs; a table without that field stops the document.
    if (addCatalogCode && !hasCatalogCode) {
        const int index = table.IndexOf(kCatalogCodeField);
        if (index < 0)
            throw EPublisherTolvexException("The table \"" + table.Name() + "\" has no field CatalogCode");
        addCondition(index, TVariant(MissingCatalogCode()));
    }
    // The values are returned in placeholder order, and DeleteWhere and CountWhere add them to
    // fresh builders in that same order so the numbers line up.
    return {conditions, statement.Values()};
}

// A field without text matches no row: "= Null" is never true.
TVariant TXmlToRecordset::ConditionValue(const TRecordsetXmlTable& table, int index,
                                         const TFieldElement& field) const
{
    if (field.isNull)
        return TVariant();
    // The text is converted to the field's own type so that it compares with the stored column.
    return context_.functions->StringToVariant(table.FieldType(index), field.text);
}
