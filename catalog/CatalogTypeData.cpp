/*
 * Turns a catalog-type definition XML file into checked items in memory, then writes them as rows
 * into a new SQLite catalog database. TDefinitionReader parses the file with libxml2 and walks
 * CatalogDefinition, then Item, then Object, then the value elements. At the first broken rule it
 * throws ECriticalTolvexException naming the file and line, so no half-read result is ever
 * returned. TCatalogTypeData::WriteRows inserts each item, its instances and its values through
 * one query. BuildCatalogTypeDatabase reads the definition file and an optional preview file,
 * writes both under a temporary ".building" name, and only then replaces the target.
 */
#include "catalog/CatalogTypeData.h"

#include "catalog/CatalogBookkeeping.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogItemsSql.h"

#include "common/CRC32.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "common/MemberTypes.h"
#include "common/XmlPtr.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBQuery.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"
#include "storage/SQLiteConnectionFactory.h"
#include "storage/SQLiteFieldTypes.h"
#include "storage/SQLiteFiles.h"
#include "storage/SQLiteModule.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <charconv>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// ---- reading ---------------------------------------------------------------------------

// The value kinds of the format: element name, value table, the range of
// member types it takes and the member type of an element without "type".
struct TValueKind {
    // The element name is matched exactly and case-sensitively by FindValueKind.
    const char* element;
    // The table name decides which path a value takes later: ReadFromFile, ReadContent,
    // ValueColumns and BindValue all branch on this string.
    const char* table;
    int lowType;
    int highType;
    // Must lie within lowType..highType, otherwise CheckValueKey would refuse every element of
    // this kind that has no type attribute.
    int defaultType;
};

// Lists exactly the five value elements accepted inside an Object; any other element name fails in
// ReadValue.
const TValueKind kValueKinds[] = {
    {"String", "CStrings", kFirstStringMemberType, kLastStringMemberType, 1},
    {"Text", "CText", kFirstTextMemberType, kLastTextMemberType, 51},
    {"Number", "CNumbers", kFirstIntegerMemberType, kLastFloatMemberType, 101},
    {"Date", "CDates", kFirstDateMemberType, kLastDateMemberType, 203},
    {"Binary", "CBinary", kFirstBinaryMemberType, kLastBinaryMemberType, 251},
};

// Returns a pointer into kValueKinds, or nullptr for any name not listed there, including
// differences in case.
const TValueKind* FindValueKind(const std::string& element)
{
    for (const TValueKind& kind : kValueKinds)
        if (element == kind.element)
            return &kind;
    return nullptr;
}

// libxml2 stores names as xmlChar (UTF-8 bytes), so a plain cast gives a std::string copy.
std::string NodeName(const xmlNode* node)
{
    return reinterpret_cast<const char*>(node->name);
}

// A string that libxml2 allocated, as text; the string is freed.
std::string TakeXmlString(xmlChar* text)
{
    // A null result from libxml2 becomes an empty string, so callers never have to test for null.
    std::string result = text ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return result;
}

// xmlNodeGetContent joins the text of the node and all of its descendants, so comments are not the
// only children that can contribute text.
std::string NodeText(const xmlNode* node)
{
    return TakeXmlString(xmlNodeGetContent(node));
}

// Only element nodes pass; text, comment and processing-instruction nodes do not.
bool IsElement(const xmlNode* node)
{
    return node->type == XML_ELEMENT_NODE;
}

bool IsBlankText(const xmlNode* node)
{
    // True only for a text node made of whitespace alone. Such nodes are the indentation between
    // elements and are skipped wherever children are walked.
    return node->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(node));
}

// The attributes of one element, checked against the names its element
// takes; each read removes the attribute, so that what is left over is
// unknown.
class TAttributes {
public:
    // Copies every attribute value with entities resolved (inLine = 1) into values_. Later reads
    // work on this copy, not on the tree.
    explicit TAttributes(const xmlNode* node)
    {
        for (const xmlAttr* attr = node->properties; attr; attr = attr->next)
            values_[reinterpret_cast<const char*>(attr->name)] =
                TakeXmlString(xmlNodeListGetString(attr->doc, attr->children, 1));
    }

    // Leaves value untouched when the attribute is absent. Callers that preset value (for example
    // langCode = "XXX") therefore keep that preset. A present but empty attribute still overwrites
    // it with "".
    bool Take(const std::string& name, std::string& value)
    {
        auto found = values_.find(name);
        if (found == values_.end())
            return false;
        value = found->second;
        values_.erase(found);
        return true;
    }

    // The name of an attribute that no read took; empty when none is left.
    std::string Unknown() const { return values_.empty() ? "" : values_.begin()->first; }

private:
    // A sorted map, so Unknown reports the alphabetically first attribute left over, which keeps
    // the error message stable.
    std::map<std::string, std::string> values_;
};

// The whole text must be consumed: "12" passes, while "12x", "+12" and "" fail. Callers pass
// trimmed text, so surrounding whitespace is allowed.
bool ParseInteger(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Uses from_chars in general format, so "2.5" and "1e3" parse, but "2,5", "+2" and "2.5 kg" do
// not.
bool ParseNumber(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Strips spaces, tabs, CR and LF at both ends, e.g. "  12\n" becomes "12"; text made only of
// whitespace becomes "".
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The first error the parser reports: later ones are mostly its echoes.
struct TParseError {
    // Once set, all later reports are ignored, so message and line always describe the first
    // error.
    bool found = false;
    std::string message;
    int line = 0;
};

// Installed as the structured error handler in Parse; it reaches the TParseError through the
// parser context's _private, which Parse sets before reading.
void RecordParseError(void* userData, xmlErrorPtr error)
{
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    auto* first = static_cast<TParseError*>(context->_private);
    // Warnings rank below XML_ERR_ERROR and are dropped here.
    if (first->found || !error || error->level < XML_ERR_ERROR)
        return;
    first->found = true;
    first->message = Trimmed(error->message ? error->message : "");
    first->line = error->line;
}

// Reads one definition file into items, checking every rule of the format.
class TDefinitionReader {
public:
    // One reader per file: Read moves items_ out, so calling it a second time would not repeat the
    // result.
    explicit TDefinitionReader(std::string fileName) : fileName_(std::move(fileName)) {}

    // Order matters: parse, check the root element, read the root attributes, then each Item
    // child. The first failure throws, so the constructor call at the end runs only for a file
    // that passed every check.
    TCatalogTypeData Read()
    {
        TXmlDocPtr doc = Parse();
        const xmlNode* root = xmlDocGetRootElement(doc.get());
        if (!root || NodeName(root) != "CatalogDefinition")
            Fail(root ? root->line : 1, "the document element must be CatalogDefinition");
        ReadRoot(root);
        for (const xmlNode* child = root->children; child; child = child->next)
            if (Expect(child, "Item"))
                items_.push_back(ReadItem(child));
        return TCatalogTypeData(catalogType_, catalogCode_, std::move(items_));
    }

private:
    [[noreturn]] void Fail(long line, const std::string& message) const
    {
        throw ECriticalTolvexException(fileName_ + ", line " + std::to_string(line) + ": " + message);
    }

    // NONET keeps the parser off the network. NOERROR and NOWARNING stop the default printing
    // while the serror handler still receives errors. BIG_LINES keeps line numbers above 65535
    // exact. NOCDATA turns CDATA into ordinary text nodes, so NodeText and IsBlankText treat them
    // the same.
    TXmlDocPtr Parse() const
    {
        const TXmlParserPtr context(xmlNewParserCtxt());
        if (!context)
            throw ECriticalTolvexException(fileName_ + ": out of memory");
        TParseError error;
        context->_private = &error;
        context->sax->serror = RecordParseError;
        TXmlDocPtr doc(xmlCtxtReadFile(context.get(), fileName_.c_str(), nullptr,
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                                           XML_PARSE_BIG_LINES | XML_PARSE_NOCDATA));
        // Both the returned document and wellFormed are tested. An error reported without a usable
        // line falls back to a message with only the file name.
        if (!doc || !context->wellFormed) {
            if (error.found && error.line > 0)
                Fail(error.line, error.message);
            throw ECriticalTolvexException(fileName_ + ": " +
                                           (error.found ? error.message : "cannot read the file"));
        }
        return doc;
    }

    // True for an element of the expected name; comments and blank text are
    // skipped; anything else is refused.
    bool Expect(const xmlNode* node, const std::string& name) const
    {
        // Non-blank text, processing instructions and elements of another name all end in Fail.
        // The message only names the found element when the node is an element.
        if (node->type == XML_COMMENT_NODE || IsBlankText(node))
            return false;
        if (!IsElement(node) || NodeName(node) != name)
            Fail(node->line, "expected an element " + name + (IsElement(node) ? ", found " + NodeName(node) : ""));
        return true;
    }

    // A null defaultValue marks the attribute as required. Values are trimmed before parsing, so
    // type=" 3 " reads as 3.
    int IntegerAttribute(const xmlNode* node, TAttributes& attributes, const std::string& name,
                         const int* defaultValue) const
    {
        std::string text;
        if (!attributes.Take(name, text)) {
            if (!defaultValue)
                Fail(node->line, NodeName(node) + " needs the attribute " + name);
            return *defaultValue;
        }
        int value = 0;
        if (!ParseInteger(Trimmed(text), value))
            Fail(node->line, "attribute " + name + " is no integer: \"" + text + "\"");
        return value;
    }

    int Required(const xmlNode* node, TAttributes& attributes, const std::string& name) const
    {
        return IntegerAttribute(node, attributes, name, nullptr);
    }

    int Optional(const xmlNode* node, TAttributes& attributes, const std::string& name, int defaultValue) const
    {
        return IntegerAttribute(node, attributes, name, &defaultValue);
    }

    // Must be called only after every known attribute has been taken, since whatever is left
    // counts as unknown.
    void RefuseUnknown(const xmlNode* node, const TAttributes& attributes) const
    {
        if (!attributes.Unknown().empty())
            Fail(node->line, NodeName(node) + " has an unknown attribute " + attributes.Unknown());
    }

    void ReadRoot(const xmlNode* root)
    {
        TAttributes attributes(root);
        // For catalogType 7, expected is "t#7" and the preview is "p#7". A missing code attribute
        // takes "t#7"; any other code, such as "t#8", fails.
        catalogType_ = Required(root, attributes, "catalogType");
        const std::string expected = "t#" + std::to_string(catalogType_);
        // The type's style preview catalog, beside its definition catalog.
        const std::string preview = "p#" + std::to_string(catalogType_);
        if (!attributes.Take("code", catalogCode_))
            catalogCode_ = expected;
        if (catalogCode_ != expected && catalogCode_ != preview)
            Fail(root->line, "the code of catalog type " + std::to_string(catalogType_) + " must be " + expected +
                                 " or " + preview);
        RefuseUnknown(root, attributes);
    }

    // Attributes are read before the duplicate-id check, so a malformed attribute is reported even
    // on a repeated item.
    TCatalogTypeItem ReadItem(const xmlNode* node)
    {
        TAttributes attributes(node);
        TCatalogTypeItem item;
        item.itemId = Required(node, attributes, "id");
        item.itemType = Required(node, attributes, "type");
        item.parentItemId = Required(node, attributes, "parent");
        item.orderNum = Optional(node, attributes, "order", 0);
        const int visible = Optional(node, attributes, "visible", 1);
        const int flags = Optional(node, attributes, "flags", 0);
        item.linkedItemId = Optional(node, attributes, "linked", 0);
        attributes.Take("expandedImage", item.expandedImageCode);
        attributes.Take("collapsedImage", item.collapsedImageCode);
        RefuseUnknown(node, attributes);
        // visible is accepted only as 0 or 1 and is then stored inverted as notVisible.
        if (visible != 0 && visible != 1)
            Fail(node->line, "visible must be 0 or 1");
        // Only bits 1 and 2 may be set: flags 3 sets both dontDelete and dontSort, while flags 4
        // fails.
        if (flags & ~3)
            Fail(node->line, "flags takes only 1 (may not be deleted) and 2 (children in manual order)");
        if (!itemIds_.insert(item.itemId).second)
            Fail(node->line, "item " + std::to_string(item.itemId) + " is defined twice");
        item.notVisible = visible == 0;
        item.dontDelete = flags & 1;
        item.dontSort = flags & 2;
        // linked 0 or a missing linked attribute means the item links to itself. Any other value
        // marks a further placement, which ReadObjects forbids from carrying objects.
        if (item.linkedItemId == 0)
            item.linkedItemId = item.itemId;
        ReadObjects(node, item);
        return item;
    }

    // valueKeys_ is reset for each item, so the (table, class, instance, member, lang, index) keys
    // only need to be unique within one item.
    void ReadObjects(const xmlNode* itemNode, TCatalogTypeItem& item)
    {
        std::set<int> instances;
        valueKeys_.clear();
        for (const xmlNode* child = itemNode->children; child; child = child->next) {
            if (!Expect(child, "Object"))
                continue;
            // Checked per Object child, so an item that carries no Object elements may link
            // elsewhere.
            if (item.linkedItemId != item.itemId)
                Fail(child->line, "a further placement of an item carries no objects; they belong to item " +
                                      std::to_string(item.linkedItemId));
            TCatalogTypeObject object = ReadObject(child);
            if (!instances.insert(object.instanceId).second)
                Fail(child->line, "instance " + std::to_string(object.instanceId) + " is used twice in item " +
                                      std::to_string(item.itemId));
            item.objects.push_back(std::move(object));
        }
    }

    // classId and instanceId must be above 0; parentInstanceId defaults to 0 and is not
    // range-checked here.
    TCatalogTypeObject ReadObject(const xmlNode* node)
    {
        TAttributes attributes(node);
        TCatalogTypeObject object;
        object.classId = Required(node, attributes, "class");
        object.instanceId = Required(node, attributes, "instance");
        object.parentInstanceId = Optional(node, attributes, "parentInstance", 0);
        RefuseUnknown(node, attributes);
        if (object.classId <= 0 || object.instanceId <= 0)
            Fail(node->line, "class and instance must be above 0");
        // Any child that is not a comment or blank text goes to ReadValue, which refuses
        // non-elements and unknown names.
        for (const xmlNode* child = node->children; child; child = child->next) {
            if (child->type == XML_COMMENT_NODE || IsBlankText(child))
                continue;
            object.values.push_back(ReadValue(child, object));
        }
        return object;
    }

    // Steps run in a fixed order: key attributes, then lang and file (or mime), then
    // RefuseUnknown. Because file is only taken for Text and Binary, a file attribute on String,
    // Number or Date is left over and reported as unknown.
    TCatalogTypeValue ReadValue(const xmlNode* node, const TCatalogTypeObject& object)
    {
        const TValueKind* kind = IsElement(node) ? FindValueKind(NodeName(node)) : nullptr;
        if (!kind)
            Fail(node->line, "expected a value element String, Text, Number, Date or Binary");
        TAttributes attributes(node);
        TCatalogTypeValue value;
        value.table = kind->table;
        value.memberId = Required(node, attributes, "member");
        value.indexId = Optional(node, attributes, "index", 0);
        value.memberType = Optional(node, attributes, "type", kind->defaultType);
        // Without a lang attribute, langCode keeps the struct's default "XXX".
        attributes.Take("lang", value.langCode);
        const bool fromFile = ReadFromFile(node, attributes, value);
        RefuseUnknown(node, attributes);
        CheckValueKey(node, *kind, object, value);
        if (!fromFile)
            ReadContent(node, *kind, value);
        return value;
    }

    // Binary values, and Text values that name a file, take their bytes from
    // that file; answers whether the value did.
    bool ReadFromFile(const xmlNode* node, TAttributes& attributes, TCatalogTypeValue& value) const
    {
        // Binary always comes from a file, so ReadContent never sees CBinary and its else branch
        // handles only CDates.
        if (value.table == "CBinary") {
            ReadBinary(node, attributes, value);
            return true;
        }
        std::string file;
        if (value.table != "CText" || !attributes.Take("file", file))
            return false;
        value.text = ReadNamedFile(node, file, "Text");
        // Texts are UTF-8 without NUL, like the texts written out in the file.
        if (value.text.find('\0') != std::string::npos ||
            !xmlCheckUTF8(reinterpret_cast<const xmlChar*>(value.text.c_str())))
            Fail(node->line, "the file " + file + " is no UTF-8 text");
        return true;
    }

    void CheckValueKey(const xmlNode* node, const TValueKind& kind, const TCatalogTypeObject& object,
                       const TCatalogTypeValue& value)
    {
        // memberId must be positive and indexId must not be negative.
        if (value.memberId <= 0 || value.indexId < 0)
            Fail(node->line, "member must be above 0 and index not below 0");
        if (value.memberType < kind.lowType || value.memberType > kind.highType)
            Fail(node->line, "member type " + std::to_string(value.memberType) + " does not belong to " +
                                 kind.element + " values (" + std::to_string(kind.lowType) + "-" +
                                 std::to_string(kind.highType) + ")");
        // An empty lang, from lang="", and the code "DEF" are refused.
        if (value.langCode.empty() || value.langCode == "DEF")
            Fail(node->line, "lang must name a language or XXX");
        // Two String elements for member 5, lang XXX, index 0 on the same object collide; changing
        // the index to 1 makes them distinct.
        auto key = std::make_tuple(value.table, object.classId, object.instanceId, value.memberId,
                                   value.langCode, value.indexId);
        if (!valueKeys_.insert(key).second)
            Fail(node->line, "member " + std::to_string(value.memberId) + " of class " +
                                 std::to_string(object.classId) + " has this language and index twice");
    }

    // Empty texts and numbers or dates equal to 0 are never stored: such a
    // value is written by leaving its element out.
    void ReadContent(const xmlNode* node, const TValueKind& kind, TCatalogTypeValue& value) const
    {
        // Strings and texts are stored exactly as written, surrounding whitespace included. Only
        // numbers and dates are trimmed before parsing.
        const std::string text = NodeText(node);
        const std::string table = kind.table;
        if (table == "CStrings" || table == "CText") {
            if (text.empty())
                Fail(node->line, "an empty text is not stored; leave the element out");
            value.text = text;
        } else if (table == "CNumbers") {
            if (!ParseNumber(Trimmed(text), value.number))
                Fail(node->line, "not a number: \"" + text + "\"");
        } else {
            std::optional<TDateTime> date = ParseIsoDateTime(Trimmed(text));
            if (!date)
                Fail(node->line, "not a date (yyyy-mm-dd or yyyy-mm-dd hh:nn:ss): \"" + text + "\"");
            // Only the day count of the parsed date is stored in number, which BindValue turns
            // back into a TDateTime.
            value.number = date->days;
        }
        // Applies after parsing, so a Number of "0.0" or a date whose day count is 0 is refused in
        // the same way as "0".
        if (table != "CStrings" && table != "CText" && value.number == 0.0)
            Fail(node->line, "a value of 0 is not stored; leave the element out");
    }

    void ReadBinary(const xmlNode* node, TAttributes& attributes, TCatalogTypeValue& value) const
    {
        std::string file;
        // mime must be present and non-empty; file is checked next, and then its bytes are read.
        if (!attributes.Take("mime", value.mimeType) || value.mimeType.empty())
            Fail(node->line, "Binary needs the attribute mime");
        if (!attributes.Take("file", file))
            Fail(node->line, "Binary needs the attribute file");
        value.text = ReadNamedFile(node, file, "Binary");
    }

    // The bytes of the file that a value element names, relative to the
    // definition file's folder; the element itself holds no text then.
    std::string ReadNamedFile(const xmlNode* node, const std::string& file, const std::string& element) const
    {
        if (file.empty())
            Fail(node->line, element + " needs a file name in its attribute file");
        if (Trimmed(NodeText(node)) != "")
            Fail(node->line, element + " takes its bytes from its file, not from its text");
        // Relative to the folder of the definition file: for "defs/catalog_7.xml" and file
        // "img/a.png" the path is "defs/img/a.png". Through std::filesystem's operator/, an
        // absolute file name replaces the folder.
        const fs::path path = fs::path(fileName_).parent_path() / file;
        std::optional<std::string> content = ReadFileContent(path.string());
        if (!content)
            Fail(node->line, "cannot read the file " + path.string());
        std::string bytes = std::move(*content);
        // An empty file is refused because such a value would hold no bytes.
        if (bytes.empty())
            Fail(node->line, "the file " + path.string() + " is empty");
        return bytes;
    }

    std::string fileName_;
    // Set by ReadRoot and used only to build the returned TCatalogTypeData.
    int catalogType_ = 0;
    std::string catalogCode_;
    std::vector<TCatalogTypeItem> items_;
    // Item ids seen so far across the whole file; it is never cleared, unlike valueKeys_.
    std::set<int> itemIds_;
    // Keys of the values of the current item only; ReadObjects clears it for each item.
    std::set<std::tuple<std::string, int, int, int, std::string, int>> valueKeys_;
};

// ---- writing ---------------------------------------------------------------------------

TVariant TextOrNull(const std::string& text)
{
    // An empty image code is bound as a default-constructed TVariant instead of an empty string.
    return text.empty() ? TVariant() : TVariant(text);
}

// IsSynchronized and UserPriority are fixed at 0 in the SQL text. All items of one WriteRows call
// get the same DateModified.
void InsertItem(TAbstractDBQuery& query, const std::string& code, const TCatalogTypeItem& item, TDateTime now)
{
    query.SetSQL("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, "
                 "ExpandedImageCode, CollapsedImageCode, OrderNum, DontDelete, DontSort, IsSynchronized, "
                 "DateModified, UserPriority) VALUES (:CatalogCode, :ItemId, :ItemType, :ParentItemId, "
                 ":LinkedItemId, :NotVisible, :ExpandedImageCode, :CollapsedImageCode, :OrderNum, :DontDelete, "
                 ":DontSort, 0, :DateModified, 0)");
    query.SetParam("CatalogCode", code);
    query.SetParam("ItemId", item.itemId);
    query.SetParam("ItemType", item.itemType);
    query.SetParam("ParentItemId", item.parentItemId);
    query.SetParam("LinkedItemId", item.linkedItemId);
    query.SetParam("NotVisible", item.notVisible ? 1 : 0);
    query.SetParam("ExpandedImageCode", TextOrNull(item.expandedImageCode));
    query.SetParam("CollapsedImageCode", TextOrNull(item.collapsedImageCode));
    query.SetParam("OrderNum", item.orderNum);
    query.SetParam("DontDelete", item.dontDelete ? 1 : 0);
    query.SetParam("DontSort", item.dontSort ? 1 : 0);
    query.SetParam("DateModified", now);
    query.ExecSQL();
}

// The itemId passed in is the item's linkedItemId, which for any item that carries objects equals
// its own id.
void InsertInstance(TAbstractDBQuery& query, const std::string& code, int itemId, const TCatalogTypeObject& object)
{
    query.SetSQL("INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) "
                 "VALUES (:CatalogCode, :ItemId, :ClassId, :ParentInstanceId, :InstanceId)");
    query.SetParam("CatalogCode", code);
    query.SetParam("ItemId", itemId);
    query.SetParam("ClassId", object.classId);
    query.SetParam("ParentInstanceId", object.parentInstanceId);
    query.SetParam("InstanceId", object.instanceId);
    query.ExecSQL();
}

// The value columns of a value table; each is bound to the parameter of its name.
std::vector<std::string> ValueColumns(const std::string& table)
{
    if (table == "CStrings")
        return {"StringValue"};
    if (table == "CText")
        return {"TextValue"};
    if (table == "CNumbers")
        return {"NumberValue"};
    if (table == "CDates")
        return {"DateValue"};
    return {"DataBlob", "DataCrc", "DataBytes", "DataMimeType"};
}

// The branches match the table strings of kValueKinds; any other table falls to the binary branch.
void BindValue(TAbstractDBQuery& query, const TCatalogTypeValue& value)
{
    if (value.table == "CStrings")
        query.SetParam("StringValue", value.text);
    else if (value.table == "CText")
        query.SetParam("TextValue", value.text);
    else if (value.table == "CNumbers")
        query.SetParam("NumberValue", value.number);
    else if (value.table == "CDates")
        query.SetParam("DateValue", TDateTime{value.number});
    else {
        // The checksum is stored as a signed 32-bit integer.
        const auto crc = static_cast<std::int32_t>(TCRC32::CalcStringCRC(value.text));
        // DataBytes records the length of the same bytes, as a 64-bit integer.
        query.SetParam("DataBlob", TBytes{value.text});
        query.SetParam("DataCrc", static_cast<int>(crc));
        query.SetParam("DataBytes", static_cast<std::int64_t>(value.text.size()));
        query.SetParam("DataMimeType", value.mimeType);
    }
}

// value.table is placed into the SQL text rather than bound; the reader only ever sets it from
// kValueKinds. For CNumbers the statement ends "..., MemberType, NumberValue) VALUES (...,
// :MemberType, :NumberValue)".
void InsertValue(TAbstractDBQuery& query, const std::string& code, int itemId, const TCatalogTypeObject& object,
                 const TCatalogTypeValue& value)
{
    std::string columns;
    std::string parameters;
    for (const std::string& column : ValueColumns(value.table)) {
        columns += ", " + column;
        parameters += ", :" + column;
    }
    query.SetSQL("INSERT INTO " + value.table + " (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                 "IndexId, MemberType" + columns + ") VALUES (:CatalogCode, :ItemId, :ClassId, :InstanceId, "
                 ":MemberId, :LangCode, :IndexId, :MemberType" + parameters + ")");
    query.SetParam("CatalogCode", code);
    query.SetParam("ItemId", itemId);
    query.SetParam("ClassId", object.classId);
    query.SetParam("InstanceId", object.instanceId);
    query.SetParam("MemberId", value.memberId);
    query.SetParam("LangCode", value.langCode);
    query.SetParam("IndexId", value.indexId);
    query.SetParam("MemberType", value.memberType);
    BindValue(query, value);
    query.ExecSQL();
}

// ---- the database file ---------------------------------------------------------------------

void RemoveDatabaseFile(const std::string& file)
{
    // The error_code overload does not throw, so a file that is missing is simply passed over
    // before the side files are removed.
    std::error_code ec;
    fs::remove(file, ec);
    RemoveSQLiteSideFiles(file);
}

// Writes the rows of each catalog into a new database Dir/Name.sqlite and closes it again.
void WriteNewDatabase(const std::vector<TCatalogTypeData>& catalogs, const std::string& dir, const std::string& name)
{
    // Creates and opens the database, then writes through the second connection the factory
    // provides. Catalogs are written in the order given, definition first, then preview.
    TSQLiteConnectionFactory factory(SQLiteModuleName, "", TDatabaseModuleContext{});
    if (!factory.CreateDatabase(dir, "", name, "", "", 0))
        throw ECriticalTolvexException("Cannot create the database " + SQLiteDatabaseFileName(dir, name));
    if (!factory.OpenDatabase(dir, name, "", ""))
        throw ECriticalTolvexException("Cannot open the database " + SQLiteDatabaseFileName(dir, name));
    std::unique_ptr<TAbstractDBConnection> connection = factory.OpenSecondConnection();
    // The catalog tables must exist before any WriteRows call inserts into them.
    CreateCatalogTables(*connection);
    for (const TCatalogTypeData& data : catalogs)
        data.WriteRows(*connection);
    // Nothing is committed unless every catalog's rows were written without an exception.
    connection->CommitTrans();
}

}  // namespace

TCatalogTypeData TCatalogTypeData::ReadFile(const std::string& xmlFile)
{
    // A temporary reader per call, so no state is carried over between files.
    return TDefinitionReader(xmlFile).Read();
}

void TCatalogTypeData::WriteRows(TAbstractDBConnection& connection) const
{
    {
        // The inner braces end the guard's scope before WriteLocalSetting uses the same
        // connection.
        TQueryGuard query(connection);
        const TDateTime now = catalog_sql::Now();
        for (const TCatalogTypeItem& item : items_) {
            InsertItem(*query, catalogCode_, item, now);
            for (const TCatalogTypeObject& object : item.objects) {
                // Instances and values are keyed by linkedItemId; the reader only allows objects
                // on an item whose linkedItemId is its own id.
                InsertInstance(*query, catalogCode_, item.linkedItemId, object);
                for (const TCatalogTypeValue& value : object.values)
                    InsertValue(*query, catalogCode_, item.linkedItemId, object, value);
            }
        }
    }
    // The definition catalog opens as a catalog too (File / Styles), and
    // opening requires the structure version that creation gives a catalog.
    TCatalogBookkeeping::WriteLocalSetting(connection, catalogCode_, kStructureVersionKey, kStructureVersion);
}

// The steps run in order: check the target name, read and check both files, clear any leftover
// temporary file, write, then replace. Any failure before ReplaceFile leaves an existing target as
// it was.
void BuildCatalogTypeDatabase(const std::string& xmlFile, const std::string& targetSqliteFile,
                              const std::string& previewXmlFile)
{
    const std::string extension = std::string(".") + SQLiteFileExt;
    const fs::path target(targetSqliteFile);
    // Besides the extension, a stem is required, since it names the temporary file.
    if (target.extension() != extension || target.stem().empty())
        throw ECriticalTolvexException("The definition database " + targetSqliteFile + " must be a " + extension +
                                       " file");
    std::vector<TCatalogTypeData> catalogs{TCatalogTypeData::ReadFile(xmlFile)};
    // The reader accepts either t#N or p#N, so the definition file's role as "t#" is enforced
    // here.
    const std::string definitionCode = "t#" + std::to_string(catalogs.front().CatalogType());
    if (catalogs.front().CatalogCode() != definitionCode)
        throw ECriticalTolvexException(xmlFile + ": the definition catalog's code must be " + definitionCode);
    if (!previewXmlFile.empty()) {
        catalogs.push_back(TCatalogTypeData::ReadFile(previewXmlFile));
        // The preview code must match the definition's type, so the preview file has to declare
        // the same catalogType; a p# code with another number is refused.
        const std::string previewCode = "p#" + std::to_string(catalogs.front().CatalogType());
        if (catalogs.back().CatalogCode() != previewCode)
            throw ECriticalTolvexException(previewXmlFile + ": the style preview catalog's code must be " +
                                           previewCode);
    }
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    // For the target "out/types.sqlite", dir is "out" and name is "types.building".
    // SQLiteDatabaseFileName builds the actual file name from these.
    const std::string name = target.stem().string() + ".building";
    const std::string building = SQLiteDatabaseFileName(dir, name);
    RemoveDatabaseFile(building);  // left over by a build that was stopped
    try {
        WriteNewDatabase(catalogs, dir, name);
        // Side files are removed before the move, so only the main database file takes the
        // target's place.
        RemoveSQLiteSideFiles(building);
        ReplaceFile(building, targetSqliteFile);
    } catch (...) {
        // Removes the partial temporary database and its WAL and SHM files before rethrowing the
        // original exception.
        std::error_code ec;
        fs::remove(building, ec);
        fs::remove(SQLiteWalFileName(building), ec);
        fs::remove(SQLiteShmFileName(building), ec);
        throw;
    }
}
