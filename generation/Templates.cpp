/*
 * Reads templates and their texts from a catalog's tables for page generation. Between BeginRun
 * and EndRun, values read are remembered in a TRunCache under keys that include the connection's
 * identity; runs may nest and share one cache, and outside a run every call reads the database
 * again. The template list is read once, depth first from kTemplatesRootId, and kept until
 * ResetTemplateList. The default template of an item type comes from the template folder's class
 * object; when that object has none, the folder's first template is stored as its default.
 */
#include "generation/Templates.h"

#include "common/CommonFunctions.h"
#include "common/AsciiText.h"
#include "common/CommonGui.h"
#include "common/WellKnownIds.h"
#include "generation/TransformerCatalog.h"
#include "generation/TemplatesRuleCache.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectFactory.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/QueryGuard.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

std::string Decimal(int value)
{
    return std::to_string(value);
}

// The value of a named field of the first row of an opened query; Null when there is no row.
TVariant FirstRowField(TQueryGuard& query, const std::string& field)
{
    // The field is taken before Close, so the returned value does not depend on the open
    // recordset.
    TAbstractRecordset& rows = query->Open(true);
    TVariant value = rows.Eof() ? TVariant() : rows.Field(field);
    query->Close();
    return value;
}

// Null, text and other kinds give 0; floats are truncated toward zero, so 9.7 gives 9.
int ToInteger(const TVariant& value)
{
    switch (value.Kind()) {
    case TVariantKind::Integer: return static_cast<int>(value.AsInteger());
    case TVariantKind::Float: return static_cast<int>(value.AsFloat());
    case TVariantKind::Boolean: return value.AsBoolean() ? 1 : 0;
    default: return 0;
    }
}

}  // namespace

TTemplates::TTemplates(TTransformerCatalog& catalog)
    : catalog_(catalog), previewDir_(catalog.GetPreviewDir()), reportDir_(catalog.GetReportDir()),
      ruleCache_(std::make_unique<TTemplatesRuleCache>())
{
}

TTemplates::~TTemplates() = default;

// ---- one publishing run -----------------------------------------------------------------

// A run opened inside another one shares its values; the outer one ends them.
void TTemplates::BeginRun()
{
    // runDepth_ counts nesting. For example, Begin, Begin, End keeps the cache, and the second End
    // frees it.
    if (runDepth_++ == 0)
        run_ = std::make_unique<TRunCache>();
}

void TTemplates::EndRun()
{
    if (--runDepth_ == 0)
        run_.reset();
}

std::string TTemplates::RunKey(const std::string& what, const TAbstractDBConnection& connection)
{
    // The connection's address follows a NUL separator, so the same query on two connections is
    // cached separately, and the parts cannot run together.
    return what + '\0' + std::to_string(reinterpret_cast<std::uintptr_t>(&connection));
}

namespace {

// Read(), remembered in Values under Key.
template <typename TValue, typename TRead>
TValue Remembered(std::map<std::string, TValue>& values, const std::string& key, const TRead& read)
{
    // Read is called only on a miss; its result is stored even when it is 0 or empty, so it is not
    // read again in this run.
    const auto known = values.find(key);
    if (known != values.end())
        return known->second;
    return values.emplace(key, read()).first->second;
}

}  // namespace

int TTemplates::RunValue(const std::string& key, const std::function<int()>& read)
{
    return run_ ? Remembered(run_->values, key, read) : read();
}

std::string TTemplates::RunText(const std::string& key, const std::function<std::string()>& read)
{
    return run_ ? Remembered(run_->texts, key, read) : read();
}

std::string TTemplates::CodeOrOpen(const std::string& catalogCode) const
{
    return catalogCode.empty() ? catalog_.GetCatalogCode() : catalogCode;
}

// ---- the templates list -------------------------------------------------------------

void TTemplates::ResetTemplateList()
{
    templateList_.reset();
}

void TTemplates::GetTemplateList(std::vector<std::string>& list, int folderItemId, TAbstractDBConnection& connection)
{
    // Rebuilt when absent or empty, so a catalog without templates reads its tree on every call.
    if (!templateList_ || templateList_->empty()) {
        TWaitCursor wait(catalog_.GetGui());
        templateList_ = std::make_unique<std::vector<TTemplateData>>();
        // The root starts as visited, so a child whose parent link leads back to the root is not
        // read again.
        std::vector<int> visited{kTemplatesRootId};
        ReadTemplateLevel(kTemplatesRootId, connection, visited);
    }
    list.clear();
    // Gives "name=id" for the direct children of the folder; folders themselves are never in the
    // list.
    for (const TTemplateData& entry : *templateList_)
        if (entry.ParentItemId == folderItemId)
            list.push_back(entry.NodeName + "=" + Decimal(entry.ItemId));
}

// Reads the children of a parent into the list, depth first. Visited keeps
// a damaged tree whose parent links run in a circle from being read forever.
void TTemplates::ReadTemplateLevel(int parentItemId, TAbstractDBConnection& connection, std::vector<int>& visited)
{
    struct TRow {
        TTemplateData data;
        int childCount;
    };
    std::vector<TRow> rows;
    {
        TQueryGuard query(connection);
        // NodeName is the largest name in either the default language or the no-language code;
        // NumChilds decides whether to descend.
        query->SetSQL("SELECT a.*, "
                      "(SELECT MAX( StringValue ) AS ItemName FROM CStrings AS c WHERE c.CatalogCode = a.CatalogCode "
                      "AND c.ItemId = a.ItemId AND c.ClassId = 1 AND c.MemberId = 1 "
                      "AND (c.LangCode = :LangCode OR c.LangCode = :AllLangCode)) AS NodeName, "
                      "(SELECT COUNT(*) FROM Items AS b WHERE b.CatalogCode = a.CatalogCode "
                      "AND b.ParentItemId = a.ItemId) AS NumChilds "
                      "FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ParentItemId = " + Decimal(parentItemId));
        query->SetParam("CatalogCode", catalog_.GetCatalogCode());
        query->SetParam("LangCode", catalog_.GetDefaultLangCode());
        query->SetParam("AllLangCode", kNoLanguageCode);
        // The rows are collected and the query is closed before recursing, so only one query is
        // open on the connection at a time.
        for (TAbstractRecordset& set = query->Open(true); !set.Eof(); set.Next()) {
            TRow row;
            row.data.ItemId = ToInteger(set.Field("ItemId"));
            row.data.ItemType = ToInteger(set.Field("ItemType"));
            row.data.ParentItemId = ToInteger(set.Field("ParentItemId"));
            row.data.NodeName = TCommonFunctions::VariantToString(set.Field("NodeName"));
            row.childCount = ToInteger(set.Field("NumChilds"));
            rows.push_back(std::move(row));
        }
    }
    for (const TRow& row : rows) {
        // Folders are left out of the list but are still descended into.
        if (row.data.ItemType != kTemplateFolderType)
            templateList_->push_back(row.data);
        if (row.childCount > 0 && std::find(visited.begin(), visited.end(), row.data.ItemId) == visited.end()) {
            visited.push_back(row.data.ItemId);
            ReadTemplateLevel(row.data.ItemId, connection, visited);
        }
    }
}

// ---- default and page templates --------------------------------------------------------

int TTemplates::GetDefaultTemplateId(int itemType, int kind, TAbstractDBConnection& connection)
{
    // Remembered per item type, kind and connection for the run.
    return RunValue(RunKey("default " + Decimal(itemType) + " " + Decimal(kind), connection),
                    [&] { return ReadDefaultTemplateId(itemType, kind, connection); });
}

int TTemplates::ReadDefaultTemplateId(int itemType, int kind, TAbstractDBConnection& connection)
{
    const int folder = catalog_.GetItemTypeTemplateId(itemType, kind);
    // An item type with no template folder for this kind has no default.
    if (folder == 0)
        return 0;
    std::unique_ptr<TAbstractCObject> object =
        catalog_.GetObjectFactory().GetObject(folder, kTemplateFolderClass, connection, "");
    if (object) {
        object->Load();
        if (const int stored = object->GetInteger("TemplateItemId", 0); stored != 0)
            return stored;
    }
    // When the folder object is missing or holds 0, the first template becomes the default.
    return StoreFirstTemplateAsDefault(folder, connection);
}

// The folder's first template becomes its default, stored through the
// catalog's main connection; 0 when the folder holds no template.
int TTemplates::StoreFirstTemplateAsDefault(int folderItemId, TAbstractDBConnection& connection)
{
    int first = 0;
    {
        TQueryGuard query(connection);
        query->SetSQL("SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ParentItemId = " +
                      Decimal(folderItemId) + " AND ItemType <> " + Decimal(kTemplateFolderType));
        query->SetParam("CatalogCode", catalog_.GetCatalogCode());
        first = ToInteger(FirstRowField(query, "ItemId"));
    }
    if (first != 0) {
        // The new default is written through the catalog's main connection, not the one passed in,
        // and only when a template was found.
        std::unique_ptr<TAbstractCObject> object = catalog_.GetObjectFactory().GetObject(
            folderItemId, kTemplateFolderClass, catalog_.GetMainConnection(), "");
        if (object) {
            object->Load();
            object->SetNumber("TemplateItemId", first, 0);
            object->Save();
        }
    }
    return first;
}

void TTemplates::GetPageTemplates(TAbstractCObject& pageObject, int itemType, int& masterTemplateId,
                                  int& bodyTemplateId, TAbstractDBConnection& connection)
{
    // The page's own templates win; a 0 falls back to the item type's default for that kind.
    masterTemplateId = pageObject.GetInteger("MasterTemplate", 0);
    bodyTemplateId = pageObject.GetInteger("BodyTemplate", 0);
    if (masterTemplateId == 0)
        masterTemplateId = GetDefaultTemplateId(itemType, kMasterTemplateKind, connection);
    if (bodyTemplateId == 0)
        bodyTemplateId = GetDefaultTemplateId(itemType, kBodyTemplateKind, connection);
}

// ---- sources ---------------------------------------------------------------------------

// The text of the field TextValue (or StringValue) of the first row of SQL,
// run with :CatalogCode and, when given, :LangCode.
std::string TTemplates::FirstText(const std::string& sql, const std::string& catalogCode,
                                  TAbstractDBConnection& connection, const std::string& langCode)
{
    return *SharedFirstText(sql, catalogCode, connection, langCode);
}

std::shared_ptr<const std::string> TTemplates::SharedFirstText(const std::string& sql, const std::string& catalogCode,
                                                               TAbstractDBConnection& connection,
                                                               const std::string& langCode)
{
    std::string key;
    if (run_) {
        // The key holds the SQL, the resolved catalog code, the language and the connection.
        key = RunKey(sql + '\0' + CodeOrOpen(catalogCode) + '\0' + langCode, connection);
        const auto known = run_->firstTexts.find(key);
        if (known != run_->firstTexts.end())
            return known->second;
    }
    TQueryGuard query(connection);
    query->SetSQL(sql);
    query->SetParam("CatalogCode", CodeOrOpen(catalogCode));
    if (!langCode.empty())
        query->SetParam("LangCode", langCode);
    // The field is chosen by whether the SQL reads CStrings.
    const std::string field = sql.find("FROM CStrings") != std::string::npos ? "StringValue" : "TextValue";
    // Empty when there is no row. Callers in a run share the same cached text through the shared
    // pointer.
    auto text = std::make_shared<const std::string>(TCommonFunctions::VariantToString(FirstRowField(query, field)));
    if (run_)
        run_->firstTexts.emplace(std::move(key), text);
    return text;
}

std::string TTemplates::GetTemplateXsl(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    return *SharedTemplateXsl(itemId, catalogCode, connection);
}

std::shared_ptr<const std::string> TTemplates::SharedTemplateXsl(int itemId, const std::string& catalogCode,
                                                                 TAbstractDBConnection& connection)
{
    // The XSL source is member 1 of kXslSourceClass in the no-language code.
    return SharedFirstText("SELECT TextValue FROM CText WHERE CatalogCode = :CatalogCode AND ItemId = " + Decimal(itemId) +
                         " AND ClassId = " + Decimal(kXslSourceClass) + " AND MemberId = 1 AND LangCode = :LangCode",
                     catalogCode, connection, kNoLanguageCode);
}

std::string TTemplates::GetTemplateCss(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    return FirstText("SELECT TextValue FROM CText WHERE CatalogCode = :CatalogCode AND ItemId = " + Decimal(itemId) +
                         " AND ClassId = " + Decimal(kCssDataClass) + " AND MemberId = 1 AND LangCode = :LangCode",
                     catalogCode, connection, kNoLanguageCode);
}

std::string TTemplates::GetTemplateXslOfType(int itemType, const std::string& catalogCode,
                                             TAbstractDBConnection& connection)
{
    return *SharedTemplateXslOfType(itemType, catalogCode, connection);
}

std::shared_ptr<const std::string> TTemplates::SharedTemplateXslOfType(int itemType, const std::string& catalogCode,
                                                                       TAbstractDBConnection& connection)
{
    // Takes the XSL source of the first item of that type that the query returns.
    return SharedFirstText("SELECT a.TextValue FROM CText AS a WHERE a.CatalogCode = :CatalogCode AND a.ItemId IN "
                     "(SELECT b.ItemId FROM Items AS b WHERE b.CatalogCode = :CatalogCode AND b.ItemType = " +
                         Decimal(itemType) + ") AND a.ClassId = " + Decimal(kXslSourceClass) +
                         " AND a.MemberId = 1 AND a.LangCode = :LangCode",
                     catalogCode, connection, kNoLanguageCode);
}

std::string TTemplates::GetItemText(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // No class, member or language filter is applied, so this is the first CText row of the item.
    return FirstText("SELECT TextValue FROM CText WHERE CatalogCode = :CatalogCode AND ItemId = " + Decimal(itemId),
                     catalogCode, connection);
}

double TTemplates::GetTemplateVersion(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    const std::string text = ascii_text::Trim(FirstText(
        "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " + Decimal(itemId) +
            " AND ClassId = " + Decimal(kVersionClass) + " AND MemberId = 1 AND LangCode = :LangCode",
        catalogCode, connection, kNoLanguageCode));
    double value = 0;
    // The whole trimmed text must parse; for example, "1.5" gives 1.5, while "1.5a" or an empty
    // text gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void TTemplates::GetStyleSchemes(int itemId, int& colorScheme, int& fontScheme, int& backgroundImageCode,
                                 TAbstractDBConnection& connection)
{
    // Zeroed first, so a missing object leaves all three at 0.
    colorScheme = fontScheme = backgroundImageCode = 0;
    const std::string key = RunKey("schemes " + Decimal(itemId), connection);
    std::unique_ptr<TAbstractCObject> object;
    // Each member is cached under its own key. The object is loaded at most once per call, on the
    // first miss, and is then shared by the later members.
    const auto member = [&](const char* name) {
        return RunValue(key + name, [&] {
            if (!object) {
                object = catalog_.GetObjectFactory().GetObject(itemId, kMasterTemplateClass, connection, "");
                if (!object)
                    return 0;
                object->Load();
            }
            return object->GetLangInteger(name, kNoLanguageCode, 0);
        });
    };
    colorScheme = member("ColorScheme");
    fontScheme = member("FontScheme");
    backgroundImageCode = member("BackgroundImageCode");
}

int TTemplates::GetCountOnPage(int bodyTemplateId, TAbstractDBConnection& connection)
{
    return RunValue(RunKey("count on page " + Decimal(bodyTemplateId), connection), [&] {
        return ReadCountOnPage(bodyTemplateId, connection);
    });
}

int TTemplates::ReadCountOnPage(int bodyTemplateId, TAbstractDBConnection& connection)
{
    TQueryGuard query(connection);
    query->SetSQL("SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                  Decimal(bodyTemplateId) + " AND ClassId = " + Decimal(kBodyTemplateClass) + " AND MemberId = 1");
    query->SetParam("CatalogCode", catalog_.GetCatalogCode());
    const int count = ToInteger(FirstRowField(query, "NumberValue"));
    // A missing or zero count gives 9 entries per page.
    return count == 0 ? 9 : count;
}
