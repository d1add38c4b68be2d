/*
 * Builds a record-set XML document and saves it to a stream, optionally compressed. Each Action
 * element under the root carries Table and Method attributes and holds one child element per
 * field. AddRecordset writes one action for each remaining row of a data set. AddKeyAction writes
 * an action that holds a single key field plus the catalog code. Field values are written as
 * Base64 for binary types, as the common functions' Unix time for date types, and as text
 * otherwise, while blobChars_ and textChars_ add up the lengths of the texts written.
 */
#include "storage/RecordsetToXml.h"

#include "common/AsciiText.h"
#include "common/Base64.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "storage/AbstractDBQuery.h"
#include "storage/RecordsetXmlNames.h"
#include "storage/RecordsetXmlOutput.h"
#include "storage/SQLiteFieldTypes.h"

#include <charconv>
#include <utility>

namespace {

// The form a field value takes in the document, chosen from the field's declared type and not from
// the kind of the value.
enum class TWrittenAs { Blob, Date, Text };

TWrittenAs WrittenAs(TFieldType type)
{
    switch (type) {
    case TFieldType::Blob: case TFieldType::Graphic: case TFieldType::TypedBinary:
    // FmtMemo is grouped with the binary types, so its value goes out as Base64; every type not
    // listed here is written as text.
    case TFieldType::FmtMemo:
        return TWrittenAs::Blob;
    case TFieldType::Date: case TFieldType::Time: case TFieldType::DateTime:
        return TWrittenAs::Date;
    default:
        return TWrittenAs::Text;
    }
}

// Byte arrays and texts are encoded as they are; any other kind is first turned into its common
// text form, so a number stored in a blob column is encoded as that text.
std::string BytesOf(const TVariant& value)
{
    switch (value.Kind()) {
    case TVariantKind::Bytes: return value.AsBytes().data;
    case TVariantKind::Text: return value.AsText();
    default: return TCommonFunctions::VariantToString(value);
    }
}

// The shortest text that reads back as the same number.
std::string FloatText(double value)
{
    char text[64];
    // Without a format, to_chars gives the shortest round-trip form, so 0.1 becomes "0.1" rather
    // than a long expansion; "0" is written if the conversion fails.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// The day number of a date value; false when the value is none.
bool DaysOf(const TVariant& value, double& days)
{
    switch (value.Kind()) {
    case TVariantKind::DateTime: days = value.AsDateTime().days; return true;
    case TVariantKind::Float: days = value.AsFloat(); return true;
    case TVariantKind::Integer: days = static_cast<double>(value.AsInteger()); return true;
    // A text counts as a date only when it parses as an ISO date-time; otherwise the caller writes
    // the text itself.
    case TVariantKind::Text:
        if (auto parsed = ParseIsoDateTime(value.AsText())) {
            days = parsed->days;
            return true;
        }
        return false;
    default:
        return false;
    }
}

std::string TextOf(const TVariant& value)
{
    // Floats go through FloatText so that they read back exactly, and every other kind uses the
    // common conversion.
    return value.Kind() == TVariantKind::Float ? FloatText(value.AsFloat())
                                               : TCommonFunctions::VariantToString(value);
}

}  // namespace

TRecordsetToXml::TRecordsetToXml(TAbstractDBConnection& connection, TRecordsetXmlContext context)
    : connection_(connection), context_(std::move(context))
{
    // AddValue needs the common functions to turn days into Unix time, so a missing set fails here
    // at construction and not at the first date field.
    if (!context_.functions)
        throw EDeveloperTolvexException("The record-set writer needs the common functions");
}

xmlNodePtr TRecordsetToXml::AddAction(const std::string& table, const std::string& method)
{
    xmlNodePtr action = TRecordsetXmlDocument::AddElement(document_.Root(), "Action");
    TRecordsetXmlDocument::SetAttribute(action, "Table", table);
    TRecordsetXmlDocument::SetAttribute(action, "Method", method);
    return action;
}

void TRecordsetToXml::AddRecordset(const std::string& table, const std::string& method,
                                   TAbstractRecordset& dataSet)
{
    // Without a primaryKeyInfo callback the key list is empty, so rows are written only in global
    // mode.
    const std::string keyInfo = context_.primaryKeyInfo ? context_.primaryKeyInfo(table) : std::string();
    const std::vector<std::string> keys = recordset_xml::ParsePrimaryKeyInfo(keyInfo);
    // Outside global mode a table with no primary key writes nothing, yet the loop still walks the
    // data set to Eof, so the caller finds it at its end either way.
    const bool written = !keys.empty() || IsGlobalMode();
    // Reading starts at the current row; rows before it are not written.
    for (; !dataSet.Eof(); dataSet.Next())
        if (written)
            AddRow(AddAction(table, method), keys, dataSet);
}

void TRecordsetToXml::AddRow(xmlNodePtr action, const std::vector<std::string>& keys,
                             const TAbstractRecordset& dataSet)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const std::string name = dataSet.FieldName(i);
        xmlNodePtr element = TRecordsetXmlDocument::AddElement(action, name);
        // Key names are lower case, so a key list {"id"} marks a field named "ID" with PK="1".
        if (recordset_xml::IsKeyField(keys, name))
            TRecordsetXmlDocument::SetAttribute(element, "PK", "1");
        AddValue(element, dataSet.FieldType(i), dataSet.Field(i));
    }
}

void TRecordsetToXml::AddValue(xmlNodePtr element, TFieldType type, const TVariant& value)
{
    // A null writes no text, and when writeNulls_ is off the element is left empty with no
    // attribute to tell it apart from an empty text.
    if (value.IsNull()) {
        if (writeNulls_)
            TRecordsetXmlDocument::SetAttribute(element, "IsNull", "1");
        return;
    }
    std::string text;
    double days = 0;
    switch (WrittenAs(type)) {
    case TWrittenAs::Blob:
        text = Base64Encode(BytesOf(value));
        // The counters hold characters of the written text, not source bytes: a 3-byte blob adds 4
        // to blobChars_.
        blobChars_ += static_cast<std::int64_t>(text.size());
        break;
    case TWrittenAs::Date:
        // A value that gives no day number, such as an unparsable text, is written as its plain
        // text rather than dropped.
        text = DaysOf(value, days) ? context_.functions->DateTimeToUnixTime(days) : TextOf(value);
        textChars_ += static_cast<std::int64_t>(text.size());
        break;
    case TWrittenAs::Text:
        text = TextOf(value);
        textChars_ += static_cast<std::int64_t>(text.size());
        break;
    }
    TRecordsetXmlDocument::SetText(element, text);
}

void TRecordsetToXml::AddKeyAction(const std::string& table, const std::string& method,
                                   const std::string& fieldName, const std::string& value)
{
    xmlNodePtr action = AddAction(table, method);
    // With an empty field name the action has no key element, but the catalog code is still added
    // outside global mode.
    if (!fieldName.empty()) {
        TRecordsetXmlDocument::SetText(TRecordsetXmlDocument::AddElement(action, fieldName), value);
        textChars_ += static_cast<std::int64_t>(value.size());
    }
    // Compared without case, so the catalog code is not added a second time when it is itself the
    // key field.
    if (IsGlobalMode() || ascii_text::SameText(fieldName, recordset_xml::kCatalogCodeField))
        return;
    TRecordsetXmlDocument::SetText(TRecordsetXmlDocument::AddElement(action, recordset_xml::kCatalogCodeField),
                                   context_.catalogCode);
    textChars_ += static_cast<std::int64_t>(context_.catalogCode.size());
}

int TRecordsetToXml::GetActionCount() const
{
    // Counts every child element of the root, that is, each action added so far.
    return static_cast<int>(xmlChildElementCount(document_.Root()));
}

void TRecordsetToXml::SaveToStream(std::ostream& stream, bool compress) const
{
    // With a debug folder set, a copy named by the tick count is saved before the stream is
    // written.
    if (!context_.debugFolder.empty())
        document_.SaveToFile(context_.debugFolder + "/" + TCommonFunctions::GetTickCountString() + ".xml");
    TRecordsetXmlOutput output(stream, compress);
    // The document reaches the stream in pieces through the output, which compresses them when
    // asked; Finish must follow the last piece to end the compressed data and flush the stream.
    document_.Save([&output](const char* data, std::size_t size) { output.Write(data, size); });
    output.Finish();
}
