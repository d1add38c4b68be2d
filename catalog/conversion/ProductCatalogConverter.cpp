/*
 * Converts one vendor of an old catalog database into items and objects of the new catalog,
 * written through the DAL. ConvertCatalog finds the vendor row and deletes the parts of the new
 * catalog that the conversion builds again. ConvertVendor then runs a fixed sequence of steps,
 * each reading old tables through TOldRows and creating items under their roots. The maps from old
 * codes to new item ids (images, objects, pages, products, stories, schedules, options, fields)
 * are filled by earlier steps and read by later ones, so the order of the steps is required.
 * Cancelling is asked through StopHere between steps and between rows; once it is seen, it stays.
 */
#include "catalog/conversion/ProductCatalogConverter.h"

#include "catalog/conversion/ConversionProgress.h"
#include "common/Amount.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/CommonImages.h"
#include "common/ParamList.h"
#include "common/RegexPattern.h"
#include "common/Exceptions.h"
#include "common/XmlPtr.h"
#include "storage/AbstractDBQuery.h"
#include "storage/CatalogTables.h"
#include "storage/ConcreteDAL.h"
#include "storage/LWDefinitionLookup.h"
#include "storage/LWItem.h"
#include "storage/LWItemCondition.h"
#include "storage/LWObject.h"
#include "storage/QueryGuard.h"

#include <libxml/HTMLparser.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

using ascii_text::Trim;
using ascii_text::UpperCase;
using std::to_string;

namespace {

using TParams = std::vector<std::pair<std::string, TVariant>>;
using TColumn = TLWItemCondition::TColumn;

// One open read of the old file; closed and given back however the reader ends.
class TOldRows {
public:
    // Each parameter is bound by name before the query opens; rows_ points into the recordset that
    // query_ owns, so it is valid only while this object lives.
    TOldRows(TAbstractDBConnection& connection, const std::string& sql, const TParams& params) : query_(connection)
    {
        query_->SetSQL(sql);
        for (const auto& [name, value] : params)
            query_->SetParam(name, value);
        rows_ = &query_->Open(true);
    }
    // Close runs on every exit, including when the reader ends by an exception; an exception from
    // Close is swallowed because a destructor that throws during unwinding would end the program.
    ~TOldRows()
    {
        try {
            query_->Close();
        } catch (...) {
            // closing a read cannot lose anything
        }
    }
    TOldRows(const TOldRows&) = delete;
    TOldRows& operator=(const TOldRows&) = delete;

    // Both operators hand out the open recordset; neither reference may be kept past the TOldRows.
    TAbstractRecordset& operator*() const { return *rows_; }
    TAbstractRecordset* operator->() const { return rows_; }

private:
    TQueryGuard query_;
    TAbstractRecordset* rows_ = nullptr;
};

// A missing column gives a null value, so callers treat a missing column and a null one alike.
TVariant FieldOrNull(const TAbstractRecordset& rows, const std::string& column)
{
    return rows.HasField(column) ? rows.Field(column) : TVariant();
}

// A column as trimmed text; "" when it is missing or null.
std::string Text(const TAbstractRecordset& rows, const std::string& column)
{
    const TVariant value = FieldOrNull(rows, column);
    return value.IsNull() ? std::string() : Trim(TCommonFunctions::VariantToString(value));
}

// A column as a whole number; nothing when it is missing, null or no number.
std::optional<long long> Number(const TAbstractRecordset& rows, const std::string& column)
{
    // A float is truncated toward zero by the cast (2.9 gives 2, -2.9 gives -2); a boolean gives 1
    // or 0; any other kind gives nothing.
    const TVariant value = FieldOrNull(rows, column);
    switch (value.Kind()) {
    case TVariantKind::Integer: return value.AsInteger();
    case TVariantKind::Float: return static_cast<long long>(value.AsFloat());
    case TVariantKind::Boolean: return value.AsBoolean() ? 1 : 0;
    case TVariantKind::Text: {
        const std::string text = Trim(value.AsText());
        long long number = 0;
        // The whole trimmed text must be one number: " 12 " gives 12, "12a" and "" give nothing,
        // and a number outside long long makes from_chars fail, which gives nothing too.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            return number;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// The first column of that name (a join may have two).
TVariant FirstField(const TAbstractRecordset& rows, const std::string& column)
{
    // Fields are searched by position with a case-insensitive name comparison, so of two columns
    // of the same name the earlier one in the select list is returned; with no match the result is
    // null.
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (ascii_text::SameText(rows.FieldName(i), column))
            return rows.Field(i);
    return TVariant();
}

long long NumberOr(const TAbstractRecordset& rows, const std::string& column, long long otherwise)
{
    // Missing, null and non-numeric values all give Otherwise.
    return Number(rows, column).value_or(otherwise);
}

// A price column as the round-trip text of its amount; "" when it is none.
std::string AmountText(const TAbstractRecordset& rows, const std::string& column)
{
    // An integer is widened to double before it is written; a float is written as it is.
    const TVariant value = FieldOrNull(rows, column);
    switch (value.Kind()) {
    case TVariantKind::Integer: return TAmount::ToText(static_cast<double>(value.AsInteger()));
    case TVariantKind::Float: return TAmount::ToText(value.AsFloat());
    case TVariantKind::Text: {
        // Stored text, not typed: a lone mark before three digits is the decimal point, as it always was here.
        const std::string text = Trim(value.AsText());
        // The Decimal reading of Ambiguity is taken only when Read rejects the text and Ambiguity
        // reports two readings; text that neither accepts gives "".
        std::optional<double> amount = TAmount::Read(text);
        if (const std::optional<TAmount::TReadings> two = TAmount::Ambiguity(text); !amount && two)
            amount = two->Decimal;
        return amount ? TAmount::ToText(*amount) : std::string();
    }
    default: return {};
    }
}

// The bytes of a blob column (the text of any other value).
std::string BlobBytes(const TAbstractRecordset& rows, const std::string& column)
{
    // Only a Bytes value gives its raw bytes; every other kind goes through VariantToString.
    const TVariant blob = FieldOrNull(rows, column);
    return blob.Kind() == TVariantKind::Bytes ? blob.AsBytes().data : TCommonFunctions::VariantToString(blob);
}

// A page number of the web tree: digits only.
std::optional<long long> PageNumber(const std::string& text)
{
    // Leading blanks are not skipped here, so callers trim first; "007" gives 7, "-3" parses but
    // is refused as negative, and "+3" is refused by from_chars.
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 0)
        return std::nullopt;
    return number;
}

std::string Attribute(const xmlNode* element, const char* name)
{
    // The string that xmlGetProp returns is freed by TXmlStringPtr; a missing attribute gives "",
    // so an absent id and an empty id look the same to callers.
    TXmlStringPtr value(xmlGetProp(element, reinterpret_cast<const xmlChar*>(name)));
    return value ? std::string(reinterpret_cast<const char*>(value.get())) : std::string();
}

const xmlNode* FirstElement(const xmlNode* node)
{
    // The search starts at Node itself, so passing a child's next gives the next element sibling,
    // skipping text and comment nodes.
    for (; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE)
            return node;
    return nullptr;
}

}  // namespace

// Only references are kept: the old connection, the DAL and the progress must outlive the
// converter.
TProductCatalogConverter::TProductCatalogConverter(TAbstractDBConnection& oldConnection, TConcreteDAL& dataAccess,
                                                   TConversionProgress& progress)
    : old_(oldConnection), dal_(dataAccess), progress_(progress)
{
}

TProductCatalogConverter::~TProductCatalogConverter() = default;

// Once Cancelled has returned true, progress is no longer asked and every later call returns true,
// so every loop and step that checks it stops.
bool TProductCatalogConverter::StopHere()
{
    if (!cancelled_ && progress_.Cancelled())
        cancelled_ = true;
    return cancelled_;
}

// The key is trimmed before the search; 0 stands for no item, which callers test with if (const
// int id = ...).
int TProductCatalogConverter::Lookup(const TMap& map, const std::string& key)
{
    const auto found = map.find(Trim(key));
    return found == map.end() ? 0 : found->second;
}

// The lambda holds a reference to the map, so it may be used only while the converter is alive.
TLWIdMap TProductCatalogConverter::IdMap(const TMap& map) const
{
    return [&map](const std::string& oldKey) { return Lookup(map, oldKey); };
}

// An unknown kind, or a key that was not converted, gives 0.
int TProductCatalogConverter::NewId(const std::string& kind, const std::string& oldKey) const
{
    const std::map<std::string, const TMap*> maps = {
        {"image", &imageMap_},       {"page", &pageMap_},     {"product", &productMap_},
        {"story", &storyMap_},       {"object", &objectMap_}, {"schedule", &priceScheduleMap_},
        {"option", &optionMap_},     {"optionvalue", &optionValueMap_}, {"field", &additionalFieldMap_}};
    const auto found = maps.find(kind);
    return found == maps.end() ? 0 : Lookup(*found->second, oldKey);
}

std::string TProductCatalogConverter::ReadOldSetting(const std::string& key, const std::string& defaultValue,
                                                     const std::string& map) const
{
    // A missing LocalSettings row keeps the default; the stored text is passed through the map
    // when one is given, and an empty result of either step also falls back to the default.
    std::string value = defaultValue;
    TOldRows rows(old_, "SELECT * FROM LocalSettings WHERE KeyName = :KeyName", {{"KeyName", key}});
    if (!rows->Eof()) {
        value = Text(*rows, "KeyValue");
        if (!map.empty())
            value = TParamList(map).Value(value);
    }
    return value.empty() ? defaultValue : value;
}

// ---- the whole catalog -------------------------------------------------------------------

bool TProductCatalogConverter::ConvertCatalog(const std::string& vendorCode, const std::string& scrambledPassword)
{
    // The code is trimmed and upper-cased because the query compares it with
    // UPPER(Vendors.VendorCode).
    vendorCode_ = UpperCase(Trim(vendorCode));
    password_ = scrambledPassword;
    // The LEFT JOIN keeps a vendor that has no VendorSettings row; its settings columns then read
    // as null.
    TOldRows vendor(old_,
                    "SELECT * FROM Vendors LEFT JOIN VendorSettings ON Vendors.VendorCode = VendorSettings.VendorCode "
                    "WHERE UPPER(Vendors.VendorCode) = :VendorCode",
                    {{"VendorCode", vendorCode_}});
    // Returning here leaves the new catalog untouched: nothing has been removed yet.
    if (vendor->Eof())
        return false;
    // The items that the steps create again are deleted first, so the rebuilt items take their
    // place instead of being added beside them.
    RemoveRebuiltParts();
    // The join can give more than one row for the vendor, one for each matching VendorSettings
    // row; each row runs the whole vendor conversion until a cancel is seen.
    for (; !vendor->Eof() && !StopHere(); vendor->Next())
        ConvertVendor(*vendor);
    return true;
}

void TProductCatalogConverter::RemoveItem(int itemId)
{
    // Only the item of that id is named; its objects are cleaned before the item itself, in the
    // same order as in RemoveRebuiltParts.
    const TLWItemCondition where = TLWItemCondition::Where(TColumn::ItemId, {itemId});
    dal_.CleanObjects(where);
    dal_.CleanItems(where);
}

void TProductCatalogConverter::RemoveRebuiltParts()
{
    // Each condition selects items by id, by type or by parent as the numbers stand; for each of
    // them the objects go first, then the items.
    const std::vector<TLWItemCondition> conditions = {
        TLWItemCondition::Where(TColumn::ItemId, {6}),
        TLWItemCondition::Where(TColumn::ItemId, {601}),
        TLWItemCondition::Where(TColumn::ItemType, {4002}),
        TLWItemCondition::Where(TColumn::ParentItemId, {11}),
        TLWItemCondition::Where(TColumn::ParentItemId, {3}),
        TLWItemCondition::Where(TColumn::ItemType, {4001, 4002, 3001, 3002, 3003, 1}),
        TLWItemCondition::Where(TColumn::ItemId, {18}).Or(TColumn::ParentItemId, {18}),
        TLWItemCondition::Where(TColumn::ItemId, {3}),
        TLWItemCondition::Where(TColumn::ItemType, {302}),
        TLWItemCondition::Where(TColumn::ItemType, {2002}),
    };
    for (const TLWItemCondition& where : conditions) {
        dal_.CleanObjects(where);
        dal_.CleanItems(where);
    }
    // The sample pictures go too, but not those the shipped templates show:
    // the converted catalog is published with those templates.
    std::vector<int> unused;
    {
        TQueryGuard query(dal_.Connection());
        // Items of type 301 are collected unless some CNumbers row of member type 106 in this
        // catalog holds their id as its value.
        query->SetSQL("SELECT ItemId FROM Items i WHERE CatalogCode = :CatalogCode AND ItemType = 301 AND NOT EXISTS "
                      "(SELECT 1 FROM CNumbers n WHERE n.CatalogCode = :CatalogCode AND n.MemberType = 106 AND "
                      "n.NumberValue = i.ItemId)");
        query->SetParam("CatalogCode", dal_.LowerCatalogCode());
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            unused.push_back(static_cast<int>(NumberOr(rows, "ItemId", 0)));
        query->Close();
    }
    // The removal runs only when ids were found, so no condition with an empty list is built.
    if (!unused.empty()) {
        const TLWItemCondition where = TLWItemCondition::Where(TColumn::ItemId, unused);
        dal_.CleanObjects(where);
        dal_.CleanItems(where);
    }
}

void TProductCatalogConverter::ConvertVendor(const TAbstractRecordset& vendor)
{
    const std::string code = Text(vendor, "VendorCode");
    progress_.Log("Convert vendor " + code);
    // The type follows the same rule as the vendor check: CatalogType when it is a number, else 1,
    // and 2 whenever isCoCVendor is 1 or more.
    catalogType_ = static_cast<int>(NumberOr(vendor, "CatalogType", 1));
    if (NumberOr(vendor, "isCoCVendor", 0) >= 1)
        catalogType_ = 2;
    // Languages come first because every object is created with languages_; images and objects
    // come before the company (logo), products and FixLinks, which look them up; schedules,
    // options and fields come before products, whose prices and values need their maps; products
    // or members and stories come before the web tree, which links them; EnsureHomePage follows
    // the web tree, and FixLinks precedes LinkPublishedFiles, which expects links that already
    // name the new items. An empty label logs nothing.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"Process languages", [&] { ConvertLanguages(vendor); }},
        {"", [&] { ConvertBinaryObjects(); }},
        {"", [&] { ConvertAllImages(vendor); }},
        {"", [&] { ConvertCompany(vendor); }},
        {"Process settings", [&] { ConvertSettings(vendor); }},
        {"Process user info", [&] { ConvertUser(); }},
        {"Process catalog info", [&] { ConvertCatalogInfo(); }},
        {"", [&] { ConvertPriceSchedules(); }},
        {"", [&] { ConvertOptions(); }},
        {"", [&] { ConvertAdditionalFields(vendor); }},
        {"", [&] { catalogType_ == 2 ? ConvertCoCMembers() : ConvertProducts(); }},
        {"", [&] { ConvertStories(); }},
        {"", [&] { ConvertWebTree(TCommonFunctions::VariantToString(FieldOrNull(vendor, "WebTreeXml"))); }},
        {"", [&] { EnsureHomePage(); }},
        {"", [&] { dal_.FixLinks(IdMap(objectMap_), IdMap(pageMap_), IdMap(imageMap_)); }},
        {"", [&] { LinkPublishedFiles(); }},
    };
    // Cancelling is checked before each step; a step stopped halfway by StopHere returns here, and
    // the next check ends the vendor.
    for (const auto& [line, step] : steps) {
        if (StopHere())
            return;
        if (*line)
            progress_.Log(line);
        step();
    }
}

// ---- languages, objects, pictures --------------------------------------------------------------

void TProductCatalogConverter::ConvertLanguages(const TAbstractRecordset& vendor)
{
    // The three slots come from DataLanguageCode1 to DataLanguageCode3, upper-cased.
    for (int slot = 0; slot < 3; ++slot)
        languages_.SetSlot(slot, UpperCase(Text(vendor, "DataLanguageCode" + to_string(slot + 1))));
    std::string defaultCode = Text(vendor, "DefaultDataLanguage");
    // Example: DefaultDataLanguage null or "0" and DataLanguageCode1 "de" give "DE"; with no first
    // code either, "EN".
    if (defaultCode.empty() || defaultCode == "0")
        defaultCode = languages_.Codes[0].empty() ? "EN" : languages_.Codes[0];
    languages_.DefaultLanguageCode = UpperCase(defaultCode);

    // The root is made sure of before ReplaceItem, which uses it as the parent when Languages has
    // none yet.
    TLWItem::CreateRoot("LanguagesRoot", "Folder", "");
    std::unique_ptr<TLWItem> item = ReplaceItem("Languages", "Languages", "LanguagesRoot");
    std::unique_ptr<TLWObject> object = item->AddObject("Languages", &languages_, 0);
    // Only used slots are written, at packed indexes: with slots 0 and 2 used, their codes go to
    // indexes 0 and 1.
    int index = 0;
    for (int slot = 0; slot < 3; ++slot)
        if (languages_.SlotUsed[slot])
            object->SetValue(languages_.Codes[slot], index++, kNoLanguageCode, "LangCode");
    object->SetValue(languages_.DefaultLanguageCode, 0, kNoLanguageCode, "DefaultLangCode");
}

void TProductCatalogConverter::ConvertBinaryObjects()
{
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("BinaryObjectsRoot", "Folder", "");
    TOldRows rows(old_, "SELECT * FROM Objects WHERE VendorCode = :VendorCode", {{"VendorCode", vendorCode_}});
    for (; !rows->Eof() && !StopHere(); rows->Next()) {
        progress_.Log("Binary object \"" + Text(*rows, "Caption") + "\"");
        std::unique_ptr<TLWItem> item = root->AddNewChild("BinaryObject", 0, "", 0, false);
        NameFromField(*item, *rows, "Caption");
        std::unique_ptr<TLWObject> object = item->AddObject("BinaryObject", &languages_, 0);
        std::string mimeType = Text(*rows, "ObjectMimeType");
        // The MIME type is the stored one, else the one of a file name "1.<ext>" made from the
        // extension, else application/octet-stream.
        if (mimeType.empty() && !Text(*rows, "ObjectExt").empty())
            mimeType = TCommonFunctions::GetMimeTypeByFileName("1." + Text(*rows, "ObjectExt"));
        if (mimeType.empty())
            mimeType = "application/octet-stream";
        std::istringstream data(BlobBytes(*rows, "ObjectBlob"));
        object->SetBinary(data, mimeType, "", 0, "BinaryData");
        // The old site served the object as its code and extension; that
        // name is the object's original file name, and publishing takes the
        // extension of a type that has none of its own ("application/pdf")
        // from it.
        const std::string code = Text(*rows, "ObjectCode");
        const std::string extension = Text(*rows, "ObjectExt");
        const std::string fileName = extension.empty() ? std::string() : code + "." + extension;
        if (!fileName.empty())
            object->SetValue(fileName, 0, "", "BinaryDataFileName");
        // The map is keyed by the trimmed object code, as Lookup expects; the published name "<new
        // id>.<ext>" is what LinkPublishedFiles writes into links.
        objectMap_[code] = item->ItemId;
        publishedObjects_[item->ItemId] =
            to_string(item->ItemId) + "." + TCommonFunctions::GetExtensionByMimeType(mimeType, fileName);
    }
}

void TProductCatalogConverter::ConvertAllImages(const TAbstractRecordset& vendor)
{
    // The four passes run in this order and ConvertImages skips codes already converted, so each
    // picture lands in the first folder whose query selects it: logo, then ProductImageType 0,
    // then pictures named by products, then the rest.
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("ImagesRoot", "Folder", "");
    const std::string logo = Text(vendor, "LogoImageCode");
    if (!logo.empty()) {
        progress_.Log("Company logo");
        ConvertImages("SELECT * FROM Images WHERE VendorCode = :VendorCode AND ImageCode = :Extra", "Extra", logo,
                      *root, "Logo images");
    }
    // A cancel seen during a pass ends the remaining passes as well.
    if (StopHere())
        return;
    progress_.Log("Process images");
    ConvertImages("SELECT * FROM Images WHERE VendorCode = :VendorCode AND ProductImageType = 0", "", "", *root,
                  "Imported Images");
    if (StopHere())
        return;
    progress_.Log("Process product images");
    ConvertImages("SELECT i.* FROM Images AS i, Products AS p WHERE i.VendorCode = p.VendorCode AND "
                  "(p.ImageCodeMedium = i.ImageCode OR p.ImageCodeLarge = i.ImageCode OR "
                  "p.ImageCodeSmall = i.ImageCode) AND i.VendorCode = :VendorCode",
                  "", "", *root, "Product images");
    if (StopHere())
        return;
    progress_.Log("Process design images");
    ConvertImages("SELECT * FROM Images WHERE VendorCode = :VendorCode AND "
                  "(ProductImageType <> 12 OR ProductImageType IS NULL)",
                  "", "", *root, "Design images");
}

void TProductCatalogConverter::ConvertImages(const std::string& sql, const std::string& extraName,
                                             const std::string& extraValue, const TLWItem& parent,
                                             const std::string& folderName)
{
    // The extra parameter is bound only when it has a name; the other three passes have none.
    TParams params = {{"VendorCode", vendorCode_}};
    if (!extraName.empty())
        params.emplace_back(extraName, extraValue);
    // The folder is created before the read, so it exists even when the query gives no rows.
    std::unique_ptr<TLWItem> folder = parent.AddNewChild("Folder", 0, "", 0, false);
    NameFromText(*folder, folderName);
    TOldRows rows(old_, sql, params);
    for (; !rows->Eof() && !StopHere(); rows->Next()) {
        const std::string code = Text(*rows, "ImageCode");
        // Duplicates come both from earlier passes and from this one: the product join returns a
        // picture once for each product that names it.
        if (imageMap_.count(code))
            continue;
        progress_.Log("Image \"" + Text(*rows, "Caption") + "\"");
        std::unique_ptr<TLWItem> item = folder->AddNewChild("Image", 0, "", 0, false);
        NameFromField(*item, *rows, "Caption");
        std::unique_ptr<TLWObject> image = item->AddObject("Image", &languages_, 0);
        FromField(*image, *rows, "ImageHeight", "ImageHeight");
        FromField(*image, *rows, "ImageWidth", "ImageWidth");
        // Only the value 1 marks a background picture; a missing or other value writes nothing.
        if (NumberOr(*rows, "IsBackground", 0) == 1)
            image->SetValue("1", 0, "", "IsBackgroundImage");
        std::istringstream data(BlobBytes(*rows, "ImageBlob"));
        image->SetBinary(data, Text(*rows, "ImageMimeType"), "", 0, "ImageData");
        imageMap_[code] = item->ItemId;
        // The published file name is keyed by the new item id, for LinkPublishedFiles.
        publishedImages_[item->ItemId] =
            TCommonImages::PublishedFileName(to_string(item->ItemId), "", Text(*rows, "ImageMimeType"));
    }
}

// ---- company, settings, user, catalog information -----------------------------------------------

void TProductCatalogConverter::ConvertCompany(const TAbstractRecordset& vendor)
{
    // Company is created again under its current parent, or under CatalogInfoRoot when it does not
    // exist yet.
    std::unique_ptr<TLWItem> company = ReplaceItem("Company", "Company", "CatalogInfoRoot");
    std::unique_ptr<TLWObject> info = company->AddObject("CommonCompanyInfo", &languages_, 0);
    // Each pair is a member of the new object and the old vendor column it is read from; FromField
    // skips a column the row lacks.
    const std::pair<const char*, const char*> members[] = {
        {"CompanyName", "VendorName"},
        {"CompanyDescription", "VendorDescription"},
        {"CompanyCountry", "CountryCode"},
        {"CompanyAddressLine1", "AddressStr1"},
        {"CompanyAddressLine2", "AddressStr2"},
        {"CompanyAddressCity", "AddressCity1"},
        {"CompanyAddressState", "AddressStateProv"},
        {"CompanyAddressPostalCode", "AddressPostalCode"},
        {"CompanyAlternateURL", "AlternateWebAddress"},
        {"CompanyContactName", "ContactMain"},
        {"CompanyTechnicalContact", "ContactTechnical"},
        {"CompanyEmail", "VendorEmail"},
        {"CompanyPhone", "VendorPhone"},
        {"CompanyFax", "VendorFax"},
    };
    for (const auto& [member, column] : members)
        FromField(*info, vendor, column, member);
    // A logo that was not converted, or no logo code at all, gives 0 and sets nothing.
    if (const int logo = Lookup(imageMap_, Text(vendor, "LogoImageCode")))
        info->SetValue(to_string(logo), 0, "", "CompanyLogoImage");
}

void TProductCatalogConverter::ConvertSettings(const TAbstractRecordset& vendor)
{
    // Property 731 is set only when HasShoppingCart is exactly 1; 707 is always set to "yes".
    if (NumberOr(vendor, "HasShoppingCart", 0) == 1)
        dal_.SetCatalogProperty(731, "yes");
    dal_.SetCatalogProperty(706, Text(vendor, "CurrencyCode"));
    dal_.SetCatalogProperty(707, "yes");
    // Each of these reads a LocalSettings row and keeps the given default when the row is missing
    // or its value is empty; the last three pass the stored value through the map text given.
    dal_.SetCatalogProperty(702, ReadOldSetting("DefaultSizeMainImage", "240"));
    dal_.SetCatalogProperty(703, ReadOldSetting("MaxSizeOfFullSizeImage", "640"));
    dal_.SetCatalogProperty(704, ReadOldSetting("DefaultSizeLogoImage", "100"));
    dal_.SetCatalogProperty(705, ReadOldSetting("DefaultSizeIconImage", "120"));
    dal_.SetCatalogProperty(732, ReadOldSetting("FullSizeImage", "yes", "0=no&1=yes"));
    dal_.SetCatalogProperty(724, ReadOldSetting("UnitWeight", "kg", "1=lbs&2=g&3=oz"));
    dal_.SetCatalogProperty(725, ReadOldSetting("UnitLength", "cm", "1=m&2=in&3=ft"));
}

void TProductCatalogConverter::ConvertUser()
{
    // The root is made sure of so that ReplaceItem has a parent for a new Administrator item.
    TLWItem::CreateRoot("UsersRoot", "Folder", "");
    std::unique_ptr<TLWItem> user = ReplaceItem("Administrator", "Users", "UsersRoot");
    std::unique_ptr<TLWObject> object = user->AddObject("Users", &languages_, 0);
    object->SetValue("Administrator", 0, "", "UserName");
    object->SetValue("Administrator user", 0, "", "Description");
    // Stored scrambled: the login unscrambles what it reads.
    object->SetValue(password_, 0, "", "Passwd");
    object->SetValue("Admin", 0, "", "Role");
}

void TProductCatalogConverter::ConvertCatalogInfo()
{
    TLWItem::CreateRoot("CatalogInfoRoot", "Folder", "");
    std::unique_ptr<TLWItem> info = ReplaceItem("CatalogInfo", "CatalogInfo", "CatalogInfoRoot");
    // The catalog type is stored as decimal text, "1" or "2" for the types the check accepts.
    info->AddObject("CatalogInfo", &languages_, 0)->SetValue(to_string(catalogType_), 0, "", "CatalogType");
}

// ---- schedules, options, additional fields --------------------------------------------------------

void TProductCatalogConverter::ConvertPriceSchedules()
{
    // The item of id 12 and its objects are removed before the root is created again; options,
    // fields and stories do the same with 13, 11 and 10.
    RemoveItem(12);
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("PriceSchedulesRoot", "Folder", "");
    TOldRows rows(old_, "SELECT * FROM PricingSchedules WHERE VendorCode = :VendorCode",
                  {{"VendorCode", vendorCode_}});
    for (; !rows->Eof() && !StopHere(); rows->Next()) {
        progress_.Log("Price schedule \"" + Text(*rows, "ScheduleName") + "\"");
        std::unique_ptr<TLWItem> item = root->AddNewChild("PriceSchedule", 0, "", 0, false);
        NameFromField(*item, *rows, "ScheduleName");
        std::unique_ptr<TLWObject> schedule = item->AddObject("CommonPriceSchedule", &languages_, 0);
        schedule->SetValue(Text(*rows, "CurrencyCode"), 0, "", "CurrencyCode");
        // A visibility of 2 is not written; any other value is copied, and a row without the
        // column writes nothing.
        if (NumberOr(*rows, "PriceVisibility", 0) != 2)
            FromField(*schedule, *rows, "PriceVisibility", "PriceVisibility");
        // The schedule is keyed by the text of its PricingSchedulesID, which ConvertPrices looks
        // up from the price rows.
        priceScheduleMap_[Text(*rows, "PricingSchedulesID")] = item->ItemId;
    }
}

void TProductCatalogConverter::ConvertOptions()
{
    RemoveItem(13);
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("ItemOptionsRoot", "Folder", "");
    TOldRows rows(old_, "SELECT * FROM ProductOptionNames WHERE VendorCode = :VendorCode",
                  {{"VendorCode", vendorCode_}});
    for (; !rows->Eof() && !StopHere(); rows->Next()) {
        progress_.Log("Product option \"" + Text(*rows, "OptionName") + "\"");
        std::unique_ptr<TLWItem> option = root->AddNewChild("ItemOption", 0, "", 0, false);
        NameFromField(*option, *rows, "OptionName");
        const std::string product = Text(*rows, "ProductCode");
        // Example: product "P1" and option id 7 give the key "P1_7", and value id 3 of it gives
        // "P1_7-3"; ConvertPrices builds the same keys from the trimmed product code.
        const std::string optionKey = product + "_" + Text(*rows, "ProductOptionNamesID");
        optionMap_[optionKey] = option->ItemId;
        // The product's options are kept in reading order; ConvertPrices lists them in that order.
        productOptions_[product].push_back(option->ItemId);
        // The raw field values are bound, so the values are matched against the codes as stored,
        // untrimmed.
        TOldRows values(old_,
                        "SELECT * FROM ProductOptionValues WHERE VendorCode = :VendorCode AND "
                        "ProductCode = :ProductCode AND ProductOptionNamesID = :OptionId",
                        {{"VendorCode", vendorCode_},
                         {"ProductCode", FieldOrNull(*rows, "ProductCode")},
                         {"OptionId", FieldOrNull(*rows, "ProductOptionNamesID")}});
        // Values are read to the end without a cancel check; each becomes a child of its option.
        for (; !values->Eof(); values->Next()) {
            std::unique_ptr<TLWItem> value = option->AddNewChild("ItemOption", 0, "", 0, false);
            NameFromField(*value, *values, "OptionValue");
            optionValueMap_[optionKey + "-" + Text(*values, "ProductOptionValuesID")] = value->ItemId;
        }
    }
}

void TProductCatalogConverter::ConvertAdditionalFields(const TAbstractRecordset& vendor)
{
    RemoveItem(11);
    std::unique_ptr<TLWItem> root;
    // Only the names UserFieldName1 to UserFieldName5 that are not null become fields; the root is
    // created with the first of them, so a vendor without any gets no root.
    for (int n = 1; n <= 5; ++n) {
        const std::string column = "UserFieldName" + to_string(n);
        if (FieldOrNull(vendor, column).IsNull())
            continue;
        if (!root)
            root = TLWItem::CreateRoot("AdditionalItemsRoot", "Folder", "");
        std::unique_ptr<TLWItem> field = root->AddNewChild("AdditionalField", 0, "", 0, false);
        std::unique_ptr<TLWObject> object = field->AddObject("AdditionalField", &languages_, 0);
        FromField(*object, vendor, column, "XmlTag");
        // The key "UserField<n>" is the name of the product column that holds the field's value.
        additionalFieldMap_["UserField" + to_string(n)] = field->ItemId;
        NameFromField(*field, vendor, column);
    }
}

// ---- products and member catalogs ------------------------------------------------------------------

std::set<std::string> TProductCatalogConverter::CodesInNewCatalog(const std::string& classTag)
{
    // Read once: a query per row would scan the growing value table each time.
    std::set<std::string> codes;
    TQueryGuard query(dal_.Connection());
    // The codes come back as stored, untrimmed; callers test both the raw and the trimmed code
    // against the set.
    query->SetSQL("SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = :ClassId AND "
                  "MemberId = 1");
    query->SetParam("CatalogCode", dal_.LowerCatalogCode());
    query->SetParam("ClassId", dal_.Definitions().GetClassId(classTag));
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        codes.insert(TCommonFunctions::VariantToString(rows.Field("StringValue")));
    query->Close();
    return codes;
}

void TProductCatalogConverter::ConvertProducts()
{
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("ProductsRoot", "Folder", "");
    std::unique_ptr<TLWItem> folder = root->AddNewChild("Folder", 0, "", 0, false);
    NameFromText(*folder, "All Products");
    // The LEFT JOIN keeps products that have no page; the page columns then read as null.
    TOldRows rows(old_,
                  "SELECT p.*, v.* FROM Products p LEFT JOIN VendorPages v ON p.VendorCode = v.VendorCode AND "
                  "p.ProductCode = v.ProductCode WHERE p.VendorCode = :VendorCode",
                  {{"VendorCode", vendorCode_}});
    std::set<std::string> existing = CodesInNewCatalog("Product");
    for (; !rows->Eof() && !StopHere(); rows->Next()) {
        // The product's own column, never the page's namesake of the join.
        const std::string rawCode = TCommonFunctions::VariantToString(FirstField(*rows, "ProductCode"));
        const std::string code = Trim(rawCode);
        // Rows without a code, and codes already in the new catalog or already converted in this
        // run, are skipped; inserting the trimmed code makes a second row for "A" or "A " skip, as
        // happens when a product has two page rows.
        if (code.empty() || existing.count(rawCode) || existing.count(code))
            continue;
        existing.insert(code);
        const std::string name = Text(*rows, "ProductName");
        progress_.Log("Product \"" + name + "\"");
        std::unique_ptr<TLWItem> item = folder->AddNewChild("ProductPage", 0, "", 0, false);
        // Example: a blank ProductName with code "A1" gives " (A1)", which NameFromText trims to
        // "(A1)".
        if (!NameFromField(*item, *rows, "ProductName"))
            NameFromText(*item, name + " (" + code + ")");
        ApplyDesignAndMeta(*item, *rows);
        // A value object is added only for a converted field whose product column is not empty.
        for (int n = 1; n <= 5; ++n) {
            const std::string column = "UserField" + to_string(n);
            const int fieldId = Lookup(additionalFieldMap_, column);
            if (Text(*rows, column).empty() || fieldId == 0)
                continue;
            std::unique_ptr<TLWObject> value = item->AddObject("ProductAdditionalField", &languages_, 0);
            value->SetValue(to_string(fieldId), 0, "", "AdditionalField");
            FromField(*value, *rows, column, "FieldData");
        }
        std::unique_ptr<TLWObject> product = item->AddObject("Product", &languages_, 0);
        product->SetValue(code, 0, "", "Code");
        FromField(*product, *rows, "ProductName", "Name");
        DescriptionFromField(*product, *rows, "DescriptionLong", "Description");
        FromField(*product, *rows, "ProductHistory", "History");

        std::unique_ptr<TLWObject> shipping = item->AddObject("ProductShipping", &languages_, 0);
        FromField(*shipping, *rows, "ProductionCapacity", "MonthlyCapacity");
        FromField(*shipping, *rows, "TimeToShip", "PreparationTimeToShip");
        FromField(*shipping, *rows, "Location", "StorageLocation");
        FromField(*shipping, *rows, "TaxClass", "TaxClass");
        FromField(*shipping, *rows, "DateIntroduced", "DateIntroduced");

        std::unique_ptr<TLWObject> details = item->AddObject("ProductSpecs", &languages_, 0);
        FromField(*details, *rows, "DimLength", "Length");
        FromField(*details, *rows, "DimWidth", "Width");
        FromField(*details, *rows, "DimHeight", "Height");
        FromField(*details, *rows, "DimDia", "Diameter");
        details->SetValue(TParamList("0=cm&1=m&2=in&3=ft").Value(Text(*rows, "DimUnit")), 0, "", "DimensionsUnit");
        FromField(*details, *rows, "Weight", "Weight");
        details->SetValue(TParamList("0=kg&1=lbs&2=g&3=oz").Value(Text(*rows, "WeightUnit")), 0, "", "WeightUnit");
        FromField(*details, *rows, "Material", "Material");
        FromField(*details, *rows, "PackingRequirements", "PackingDetails");
        FromField(*details, *rows, "PantoneColors", "DominantColor");
        FromField(*details, *rows, "Keywords", "Keywords");
        FromField(*details, *rows, "Comments", "Comments");

        // Each missing picture looks up to 0; the object is added only when at least one is found,
        // and 0 is written for the others.
        const int medium = Lookup(imageMap_, Text(*rows, "ImageCodeMedium"));
        const int small = Lookup(imageMap_, Text(*rows, "ImageCodeSmall"));
        const int large = Lookup(imageMap_, Text(*rows, "ImageCodeLarge"));
        if (medium || small || large) {
            std::unique_ptr<TLWObject> images = item->AddObject("ProductImages", &languages_, 0);
            images->SetValue(to_string(medium), 0, "", "MainImage");
            images->SetValue(to_string(small), 0, "", "ThumbnailImage");
            images->SetValue(to_string(large), 0, "", "LargeImage");
        }
        {
            // The raw code is bound because the old table is compared with the code as stored.
            TOldRows more(old_,
                          "SELECT * FROM Images WHERE VendorCode = :VendorCode AND ProductCode = :ProductCode "
                          "AND ProductImageType = 4",
                          {{"VendorCode", vendorCode_}, {"ProductCode", rawCode}});
            if (!more->Eof()) {
                std::unique_ptr<TLWObject> additional = item->AddObject("MultipleAdditionalImages", &languages_, 0);
                // Pictures that were not converted are skipped without using an index, so indexes
                // run 1, 2, ... without gaps.
                int index = 1;
                for (; !more->Eof(); more->Next())
                    if (const int id = Lookup(imageMap_, Text(*more, "ImageCode")))
                        additional->SetValue(to_string(id), index++, kNoLanguageCode, "AdditionalImage");
            }
        }
        // The raw code goes on for the same reason; productMap_ is keyed by the trimmed code,
        // which ConvertPage looks up for page types 2 and 4.
        ConvertPrices(rawCode, *item);
        productMap_[code] = item->ItemId;
    }
}

void TProductCatalogConverter::ConvertPrices(const std::string& productCode, const TLWItem& product)
{
    // The LEFT JOIN keeps price rows that have no SKU row; their SKU columns read as null.
    TOldRows rows(old_,
                  "SELECT * FROM ProductSKUPrices p LEFT JOIN ProductSKUs s ON p.VendorCode = s.VendorCode AND "
                  "p.ProductCode = s.ProductCode AND p.ProductSKUsID = s.ProductSKUsID "
                  "WHERE p.ProductCode = :ProductCode AND p.VendorCode = :VendorCode",
                  {{"VendorCode", vendorCode_}, {"ProductCode", productCode}});
    // With no price rows no Prices object is made, and the product's options are then not listed
    // either.
    if (rows->Eof())
        return;
    std::unique_ptr<TLWObject> prices = product.AddObject("Prices", &languages_, 0);
    // The prefix is the product part of the keys built in ConvertOptions.
    const std::string prefix = Trim(productCode) + "_";
    const auto options = productOptions_.find(Trim(productCode));
    const bool hasOptions = options != productOptions_.end();
    if (hasOptions) {
        prices->SetValue("1", 0, "", "HasPricesForEachOption");
        std::unique_ptr<TLWObject> list = product.AddObject("ProductOptions", &languages_, 0);
        list->SetValue("1", 0, "", "HasOptions");
        int index = 1;
        // The option ids go to indexes from 1, in the order ConvertOptions read them.
        for (const int id : options->second)
            list->SetValue(to_string(id), index++, "", "Options");
    }
    int index = 1;
    for (; !rows->Eof(); rows->Next()) {
        std::unique_ptr<TLWObject> price = prices->AddSubObject("Price");
        prices->SetValue(to_string(price->InstanceId), index++, kNoLanguageCode, "Price");
        // A schedule that was not converted is written as 0.
        price->SetValue(to_string(Lookup(priceScheduleMap_, Text(*rows, "PricingSchedulesID"))), 0, "",
                        "PriceSchedule");
        // An amount that cannot be read is written as "".
        price->SetValue(AmountText(*rows, "Price"), 0, "", "PriceValue");
        // The minimum quantity is written only when MinOrder is a number above 0.
        if (NumberOr(*rows, "MinOrder", 0) > 0) {
            price->SetValue("1", 0, "", "IsMinimumQuantity");
            FromField(*price, *rows, "MinOrder", "MinimumQuantity");
        }
        if (hasOptions) {
            TOldRows combination(old_,
                                 "SELECT * FROM ProductSKUOptions WHERE VendorCode = :VendorCode AND "
                                 "ProductCode = :ProductCode AND ProductSKUsID = :SkuId",
                                 {{"VendorCode", vendorCode_},
                                  {"ProductCode", productCode},
                                  {"SkuId", FieldOrNull(*rows, "ProductSKUsID")}});
            int optionIndex = 1;
            // Example: prefix "P1_", option 7 and value 3 give "P1_7-3"; pairs without a converted
            // value are skipped, and the indexes stay without gaps.
            for (; !combination->Eof(); combination->Next()) {
                const std::string key = prefix + Text(*combination, "ProductOptionNamesID") + "-" +
                                        Text(*combination, "ProductOptionValuesID");
                if (const int id = Lookup(optionValueMap_, key))
                    price->SetValue(to_string(id), optionIndex++, "", "OptionItemId");
            }
        }
        FromField(*price, *rows, "QtyInStock", "QuantityAtStock");
    }
}

void TProductCatalogConverter::ConvertCoCMembers()
{
    // A catalog of catalogs runs this instead of ConvertProducts: its members go into productMap_,
    // so pages of type 4 link them just as type 2 links products.
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("CoCRoot", "Folder", "");
    std::unique_ptr<TLWItem> folder = root->AddNewChild("Folder", 0, "", 0, false);
    NameFromText(*folder, "All catalogs");
    TOldRows rows(old_,
                  "SELECT * FROM CoCVendors c LEFT JOIN VendorPages v ON c.VendorCode = v.VendorCode AND "
                  "c.CoCVendorCode = v.ProductCode WHERE c.VendorCode = :VendorCode",
                  {{"VendorCode", vendorCode_}});
    std::set<std::string> existing = CodesInNewCatalog("CoCMember");
    for (; !rows->Eof() && !StopHere(); rows->Next()) {
        // The member code is read and checked in the same way as a product code, raw and trimmed.
        const std::string rawCode = TCommonFunctions::VariantToString(FieldOrNull(*rows, "CoCVendorCode"));
        const std::string code = Trim(rawCode);
        if (code.empty() || existing.count(rawCode) || existing.count(code))
            continue;
        existing.insert(code);
        progress_.Log("Catalog \"" + code + "\"");
        std::unique_ptr<TLWItem> item = folder->AddNewChild("VendorPage", 0, "", 0, false);
        // A member whose page has no name is named after its code.
        if (!NameFromField(*item, *rows, "PageName"))
            NameFromText(*item, code);
        ApplyDesignAndMeta(*item, *rows);
        item->AddObject("CoCMember", &languages_, 0)->SetValue(code, 0, "", "CatalogCode");
        productMap_[code] = item->ItemId;
    }
}

void TProductCatalogConverter::ConvertStories()
{
    RemoveItem(10);
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("StoriesRoot", "Folder", "");
    TOldRows rows(old_, "SELECT * FROM VendorPages WHERE VendorCode = :VendorCode AND PageType = 5",
                  {{"VendorCode", vendorCode_}});
    // Stories are the pages of type 5; they are converted here, before the web tree, so that the
    // tree can link them.
    for (; !rows->Eof() && !StopHere(); rows->Next()) {
        progress_.Log("Story \"" + Text(*rows, "PageName") + "\"");
        std::unique_ptr<TLWItem> item = root->AddNewChild("StoryPage", 0, "", 0, false);
        // The story is keyed by the text of its PageId; ConvertPage finds it through the decimal
        // digits of the page's id.
        storyMap_[Text(*rows, "PageId")] = item->ItemId;
        NameFromField(*item, *rows, "PageName");
        ApplyDesignAndMeta(*item, *rows);
    }
}

// ---- the web tree ------------------------------------------------------------------------------------

void TProductCatalogConverter::ConvertWebTree(const std::string& xml)
{
    // A blank tree creates nothing here; EnsureHomePage adds the home page later.
    if (Trim(xml).empty())
        return;
    // No entity is expanded, no DTD or network is read: the text comes from the old file.
    TXmlDocPtr document(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // A document that does not parse, or has no root element, is logged and skipped, and the
    // conversion goes on.
    const xmlNode* top = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!top) {
        progress_.Log("The web tree of the old catalog cannot be read");
        return;
    }
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("WebTreeRoot", "Folder", "");
    // Only the first element below the root element is converted, with its subtree, at order 1 and
    // depth 1.
    if (const xmlNode* first = FirstElement(top->children))
        ConvertPageTree(first, *root, 1, 1);
}

void TProductCatalogConverter::ConvertPageTree(const void* node, const TLWItem& parent, int orderNum, int depth)
{
    // The node is passed as void* and cast back to the libxml node it always is.
    const auto* element = static_cast<const xmlNode*>(node);
    std::unique_ptr<TLWItem> item = ConvertPage(element, parent, orderNum);
    // Children of a page without an item, or below the deepest level, go
    // under the nearest page that was converted.
    const TLWItem& place = item && depth < kMaxWebTreeDepth ? *item : parent;
    // Children are given orders 200, 300, 400, ... in document order.
    int childOrder = 200;
    for (const xmlNode* child = FirstElement(element->children); child && !StopHere();
         child = FirstElement(child->next)) {
        // Once the depth limit is reached, each further child logs this line and is converted at
        // the same depth, under the page at the limit.
        if (depth >= kMaxWebTreeDepth)
            progress_.Log("The web tree is nested too deeply; deeper pages are placed higher");
        ConvertPageTree(child, place, childOrder, depth < kMaxWebTreeDepth ? depth + 1 : depth);
        childOrder += 100;
    }
}

std::unique_ptr<TLWItem> TProductCatalogConverter::ConvertPage(const void* node, const TLWItem& parent, int orderNum)
{
    const auto* element = static_cast<const xmlNode*>(node);
    // A missing, empty, negative or non-numeric id gives no item, and the node's children go under
    // the parent.
    const std::optional<long long> pageId = PageNumber(Trim(Attribute(element, "id")));
    if (!pageId)
        return nullptr;
    TOldRows rows(old_, "SELECT * FROM VendorPages WHERE VendorCode = :VendorCode AND PageId = :PageId",
                  {{"VendorCode", vendorCode_}, {"PageId", static_cast<std::int64_t>(*pageId)}});
    // An id that has no page row in the old file gives no item either.
    if (rows->Eof())
        return nullptr;
    const long long id = *pageId;
    // The home and contact pages show their own pictures in the tree.
    const std::string image = id == 0 ? "Home" : id == 2 ? "Contact" : "";
    // Pages with ids 1 to 49 get order 0, whatever their place in the tree.
    if (id >= 1 && id <= 49)
        orderNum = 0;
    // A page is hidden only when isVisible reads as 0; a missing, null or non-numeric value keeps
    // it visible, because an empty optional is never equal to 0.
    const bool hidden = Number(*rows, "isVisible") == 0;
    progress_.Log("Page \"" + Text(*rows, "PageName") + "\"");
    const long long pageType = NumberOr(*rows, "PageType", 0);
    std::unique_ptr<TLWItem> item;
    // Type 1 with id 0 replaces HomeRoot: the old item is removed and a new one is added under
    // that fixed id, of the list type of the catalog type. Types 2 and 4 link the converted
    // product or member, type 5 the story, and id 2 of type 4 is the contact page.
    switch (pageType) {
    case 1:
        if (id == 0) {
            const char* type = catalogType_ == 2 ? "VendorListPage" : "ProductLinePage";
            RemoveItem(dal_.Definitions().ResolveItemId("HomeRoot"));
            item = parent.AddChild("HomeRoot", type, image, orderNum, hidden, 0);
        } else {
            item = parent.AddNewChild("ProductLinePage", 0, image, orderNum, hidden);
        }
        break;
    case 2:
        item = parent.AddNewChild("ProductPage", Lookup(productMap_, Text(*rows, "ProductCode")), image,
                                  orderNum, hidden);
        break;
    case 3: item = parent.AddNewChild("VendorListPage", 0, image, orderNum, hidden); break;
    case 4:
        item = id == 2 ? parent.AddNewChild("ContactPage", 0, image, orderNum, hidden)
                       : parent.AddNewChild("VendorPage", Lookup(productMap_, Text(*rows, "ProductCode")), image,
                                            orderNum, hidden);
        break;
    case 5:
        item = parent.AddNewChild("StoryPage", Lookup(storyMap_, to_string(id)), image, orderNum, hidden);
        break;
    default: item = parent.AddNewChild("InfoPage", 0, image, orderNum, hidden); break;
    }
    // A place of a product, member or story shows that item's data, which
    // has its name, design and meta data already.
    if (item->LinkedItemId == item->ItemId) {
        NameFromField(*item, *rows, "PageName");
        if (pageType < 5 || pageType == 6)
            ApplyDesignAndMeta(*item, *rows);
    }
    // The page is keyed by its id text for FixLinks; a later node with the same id replaces the
    // entry.
    pageMap_[to_string(id)] = item->ItemId;
    return item;
}

// The old site kept its pictures in images/ and its binary objects in
// objects/, each under its code and the extension of the file it was made
// from. After FixLinks such a link names the new item, still with the old
// folder and extension; the new site publishes pictures as
// images/<id>.<extension of the type> and binary objects as bin/<id>.<ext>.
// Each link of a converted item is given the name of the file that is
// published for it; other links stay as they are.
void TProductCatalogConverter::LinkPublishedFiles()
{
    // The key columns are kept as read, so the update below matches exactly the row that was read.
    struct TText {
        TVariant itemId, instanceId, memberId, langCode, indexId;
        std::string text;
    };
    // All rows are read and the query closed before any update runs on the same connection.
    std::vector<TText> texts;
    {
        TQueryGuard query(dal_.Connection());
        query->SetSQL("SELECT ItemId, InstanceId, MemberId, LangCode, IndexId, TextValue FROM CText "
                      "WHERE CatalogCode = :CatalogCode AND ClassId = 4 AND MemberId IN (1, 2)");
        query->SetParam("CatalogCode", dal_.LowerCatalogCode());
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            texts.push_back({rows.Field("ItemId"), rows.Field("InstanceId"), rows.Field("MemberId"),
                             rows.Field("LangCode"), rows.Field("IndexId"),
                             TCommonFunctions::VariantToString(rows.Field("TextValue"))});
        query->Close();
    }
    // Matches "../images/123.gif", "..\objects\45.pdf" or "../images/12.tar.gz", in any case; the
    // digits are the new item id written by FixLinks, and the extension may be empty.
    const TRegexPattern link(R"(\.\.[/\\](images|objects)[/\\](\d+)\.\w*(?:\.\w+)*)", roCaseless);
    for (const TText& row : texts) {
        std::string result;
        std::size_t copied = 0;
        const int rc = link.ForEachMatch(row.text, [&](const TRegexMatch& match) {
            const bool isImage = ascii_text::SameText(match.Group(row.text, 1), "images");
            const std::map<int, std::string>& files = isImage ? publishedImages_ : publishedObjects_;
            // An id that cannot be read, is above INT32_MAX, or has no published file leaves that
            // link unchanged.
            const std::optional<long long> id = PageNumber(match.Group(row.text, 2));
            const auto found = id && *id <= INT32_MAX ? files.find(static_cast<int>(*id)) : files.end();
            if (found == files.end())
                return;
            // The text between the end of the last replaced link and this match is copied first.
            // Example: with publishedImages_[123] = "123.png", "see ../images/123.gif" becomes
            // "see ../images/123.png".
            result.append(row.text, copied, match.Start() - copied);
            result += (isImage ? "../images/" : "../bin/") + found->second;
            copied = match.End();
        });
        // A negative code is a failure of the search itself and stops the conversion.
        if (rc < 0)
            throw ECriticalTolvexException("The links of a page text cannot be searched");
        // No link was replaced: the row stays as it is and no update runs.
        if (copied == 0)
            continue;
        // The rest of the text after the last replaced link is appended.
        result.append(row.text, copied, std::string::npos);
        TQueryGuard update(dal_.Connection());
        update->SetSQL("UPDATE CText SET TextValue = :TextValue WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId "
                       "AND ClassId = 4 AND InstanceId = :InstanceId AND MemberId = :MemberId AND "
                       "LangCode = :LangCode AND IndexId = :IndexId");
        update->SetParam("TextValue", result);
        update->SetParam("CatalogCode", dal_.LowerCatalogCode());
        update->SetParam("ItemId", row.itemId);
        update->SetParam("InstanceId", row.instanceId);
        update->SetParam("MemberId", row.memberId);
        update->SetParam("LangCode", row.langCode);
        update->SetParam("IndexId", row.indexId);
        update->ExecSQL();
    }
}

void TProductCatalogConverter::EnsureHomePage()
{
    // The home page was removed with the first pages; a web tree that could
    // not be read (or had no home page) must not leave the site without one.
    if (dal_.ItemExists(dal_.Definitions().ResolveItemId("HomeRoot")))
        return;
    std::unique_ptr<TLWItem> root = TLWItem::CreateRoot("WebTreeRoot", "Folder", "");
    // The home page gets order 1, is visible and is named "Home".
    std::unique_ptr<TLWItem> home =
        root->AddChild("HomeRoot", catalogType_ == 2 ? "VendorListPage" : "ProductLinePage", "", 1, false, 0);
    NameFromText(*home, "Home");
}

// ---- shared rules ----------------------------------------------------------------------------------

std::unique_ptr<TLWItem> TProductCatalogConverter::ReplaceItem(const std::string& idName,
                                                               const std::string& typeName,
                                                               const std::string& fallbackParent)
{
    // The item keeps its current parent when it exists; otherwise the parent is the fallback root.
    // Example: a Company item under some item X is created again under X; a missing one goes under
    // CatalogInfoRoot.
    const int itemId = dal_.Definitions().ResolveItemId(idName);
    TLWItem parent;
    parent.ItemId = dal_.Definitions().ResolveItemId(fallbackParent);
    {
        TQueryGuard query(dal_.Connection());
        query->SetSQL("SELECT ParentItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId");
        query->SetParam("CatalogCode", dal_.LowerCatalogCode());
        query->SetParam("ItemId", itemId);
        TAbstractRecordset& rows = query->Open(true);
        // A null ParentItemId keeps the fallback parent.
        if (!rows.Eof())
            parent.ItemId = static_cast<int>(NumberOr(rows, "ParentItemId", parent.ItemId));
        query->Close();
    }
    // The local item has only its ids set; it is the parent of the new item and is not itself
    // stored.
    parent.LinkedItemId = parent.ItemId;
    RemoveItem(itemId);
    return parent.AddChild(idName, typeName, "", 0, false, 0);
}

bool TProductCatalogConverter::FromField(TLWObject& object, const TAbstractRecordset& rows,
                                         const std::string& column, const std::string& member, int index)
{
    // False when the column is missing or SetFromField reports failure.
    return rows.HasField(column) && object.SetFromField(rows, column, index, member);
}

void TProductCatalogConverter::DescriptionFromField(TLWObject& object, const TAbstractRecordset& rows,
                                                    const std::string& column, const std::string& member)
{
    if (!rows.HasField(column))
        return;
    // Slot 0 reads Column itself and slots 1 and 2 read Column + "Lang2" and "Lang3"; a slot whose
    // column is missing falls back to Column, so its language gets the first text. Null values and
    // texts that come out empty are skipped.
    for (std::size_t slot = 0; slot < languages_.SlotUsed.size(); ++slot) {
        if (!languages_.SlotUsed[slot])
            continue;
        std::string name = slot == 0 ? column : column + "Lang" + std::to_string(slot + 1);
        if (!rows.HasField(name))
            name = column;
        const TVariant value = rows.Field(name);
        if (value.IsNull())
            continue;
        const std::string text = DescriptionText(value.AsText());
        if (!text.empty())
            object.SetValue(text, 0, languages_.Codes[slot], member);
    }
}

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A tag ("<b", "</p", "<!--") or a character reference ("&amp;", "&#39;").
bool HoldsMarkup(const std::string& text)
{
    // "a < b" is no markup, because a blank follows the '<'; "&amp;" and "&#39;" are, "R&D" is
    // not, having no ';'.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        const char next = text[at + 1];
        if (text[at] == '<' && (IsAsciiLetter(next) || next == '/' || next == '!'))
            return true;
        if (text[at] == '&' && (IsAsciiLetter(next) || next == '#')) {
            // A reference counts only when its ';' is found within 12 characters of the '&':
            // "&nbsp;" has '&' at 0 and ';' at 5.
            std::size_t end = at + 2;
            while (end < text.size() && end - at < 12 && (IsAsciiLetter(text[end]) || std::isxdigit(static_cast<unsigned char>(text[end])) || text[end] == 'x'))
                ++end;
            if (end < text.size() && text[end] == ';')
                return true;
        }
    }
    return false;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The text a browser shows for the nodes below Node: blanks collapsed, a
// line break where an element breaks the line.
void AppendShownText(const xmlNode* node, std::string& text)
{
    // These elements start and end a line.
    static const std::set<std::string> kBlocks{"p",  "div", "li", "tr", "h1",    "h2",         "h3", "h4",
                                               "h5", "h6",  "ul", "ol", "table", "blockquote", "dl", "dt",
                                               "dd", "pre", "hr", "center", "address"};
    // Trailing spaces are dropped and at most one line break added, so "<p>a</p><p>b</p>" gives
    // "a\nb\n" with no empty line between.
    const auto breakLine = [&text] {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (!text.empty() && text.back() != '\n')
            text += '\n';
    };
    for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            // Runs of blanks become one space, and none is added at the start or right after a
            // line break.
            for (const xmlChar* at = child->content; at && *at; ++at) {
                const char c = static_cast<char>(*at);
                if (!IsBlank(c))
                    text += c;
                else if (!text.empty() && text.back() != ' ' && text.back() != '\n')
                    text += ' ';
            }
        } else if (child->type == XML_ELEMENT_NODE) {
            const std::string name = ascii_text::LowerCase(reinterpret_cast<const char*>(child->name));
            // These elements are skipped with all their content.
            if (name == "script" || name == "style" || name == "head")
                continue;
            // Each br adds a line break, even after another: "a<br><br>b" gives "a\n\nb".
            if (name == "br") {
                while (!text.empty() && text.back() == ' ')
                    text.pop_back();
                text += '\n';
                continue;
            }
            const bool block = kBlocks.count(name) != 0;
            if (block)
                breakLine();
            AppendShownText(child, text);
            if (block)
                breakLine();
        }
    }
}

}  // namespace

std::string TProductCatalogConverter::DescriptionText(const std::string& oldText)
{
    // Text without markup is returned unchanged, blanks included.
    if (!HoldsMarkup(oldText))
        return oldText;
    // The text is parsed as UTF-8 HTML with errors and warnings silenced; if nothing is parsed the
    // old text is returned.
    const TXmlDocPtr doc(htmlReadMemory(oldText.data(), static_cast<int>(oldText.size()), nullptr, "UTF-8",
                                        HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!doc)
        return oldText;
    std::string text;
    // The document is walked as a node because its children field sits where a node's does.
    AppendShownText(reinterpret_cast<const xmlNode*>(doc.get()), text);
    // No blank at the start or the end of a line, no line break at the end.
    std::string result;
    std::size_t start = 0;
    // The bound includes text.size() so the part after the last line break is handled as a line
    // too. Leading empty lines are dropped, empty lines between text are kept: "\n a \n\nb\n"
    // gives "a\n\nb".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.front() == ' ')
            line.erase(0, 1);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!result.empty() || !line.empty())
            result += (result.empty() ? "" : "\n") + line;
        start = end + 1;
    }
    // Empty lines at the end left by the loop are removed.
    while (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}

bool TProductCatalogConverter::NameFromField(const TLWItem& item, const TAbstractRecordset& rows,
                                             const std::string& column)
{
    if (!rows.HasField(column))
        return false;
    const TVariant value = rows.Field(column);
    // A missing, null or blank text column adds no object and returns false, so the caller can
    // name the item another way; a value of another kind is passed on.
    if (value.IsNull() || (value.Kind() == TVariantKind::Text && Trim(value.AsText()).empty()))
        return false;
    std::unique_ptr<TLWObject> names = item.AddObject("CommonNames", &languages_, 0);
    return names->SetFromField(rows, column, 0, "ItemName");
}

void TProductCatalogConverter::NameFromText(const TLWItem& item, const std::string& text)
{
    // The name is trimmed and stored once, for no particular language.
    item.AddObject("CommonNames", &languages_, 0)->SetValue(Trim(text), 0, kNoLanguageCode, "ItemName");
}

void TProductCatalogConverter::ApplyDesignAndMeta(const TLWItem& item, const TAbstractRecordset& rows)
{
    // The design object is added only when either template column has text; each meta object only
    // when its column is not null.
    if (!Text(rows, "XslTop").empty() || !Text(rows, "XslBottom").empty()) {
        std::unique_ptr<TLWObject> design = item.AddObject("CommonDesign", &languages_, 0);
        FromField(*design, rows, "XslTop", "TopHTMLValue");
        FromField(*design, rows, "XslBottom", "BottomHTMLValue");
    }
    if (!FieldOrNull(rows, "DescriptionMetaTag").IsNull())
        FromField(*item.AddObject("CommonWebPage", &languages_, 0), rows, "DescriptionMetaTag", "MetaDescription");
    if (!FieldOrNull(rows, "KeywordMetaTag").IsNull())
        FromField(*item.AddObject("CommonKeywords", &languages_, 0), rows, "KeywordMetaTag", "MetaKeywords");
}
