/*
 * Lets the user choose a style for the open catalog and copies it in. The style's items come from
 * the definition database of the catalog type. SelectStyle runs the dialog, stores the chosen ids
 * through SetSelection and asks before the user's own edited templates are replaced. LoadStyle
 * then copies the items, default templates and version marks inside one unit of work on a second
 * connection, so either all of it is committed or none of it. FindCurrentStyle scores every style
 * against the catalog's master template and scheme to find the style in use. ExportStylesTables
 * and ImportStylesTables move the definition tables, one XML file per catalog code, through the
 * "stylesxml" folder.
 */
#include "generation/StyleManager.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinitionRows.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/TolvexCatalog.h"
#include "common/WellKnownIds.h"
#include "common/CommonGui.h"
#include "common/Translation.h"
#include "common/Exceptions.h"
#include "generation/StyleDialog.h"
#include "generation/StyleLoader.h"
#include "generation/StyleManagerHost.h"
#include "generation/StyleMultipleLoader.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/AbstractDBQuery.h"
#include "storage/CatalogTables.h"
#include "storage/ConfiguredDatabase.h"
#include "storage/GlobalDefinition.h"
#include "storage/MemberValueText.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/RecordsetToXml.h"
#include "storage/RecordsetXmlFolder.h"
#include "storage/TolvexObject.h"
#include "storage/UnitOfWorkScope.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;
using catalog_sql::Column;
using catalog_sql::IntOf;
using catalog_sql::TextOf;
using std::to_string;

namespace {

// The class-505 members: the version and the version the user declined.
constexpr int kVersionMember = 1;
// The action that leaves the item being edited.
constexpr const char* kLeaveEditorAction = "Action=MainPageEditor&ItemId=-1";

// The score of a style against a catalog's current scheme.
constexpr int kMasterScore = 500;
// Points added to kMasterScore only for a style whose master template is the current one. For
// example, with the same colour scheme and two of the catalog's default templates among its
// default styles, a style scores 500 + 50 + 2 × 5 = 560.
constexpr int kColorScore = 50;
constexpr int kFontScore = 25;
constexpr int kBackgroundScore = 10;
constexpr int kDefaultTemplateScore = 5;

// The catalog tables exchanged per catalog code: the order of the "delete"
// actions, and of the "insert" rows with their sort orders.
const char* const kDeletedTables[] = {"Items",          "CObjectInstances", "CStrings",        "CNumbers",
                                      "CText",          "CDates",           "CBinary",         "DeletedItems",
                                      "HostDeletedItems", "LocalSequences", "LocalSettings"};
// The shared ORDER BY of the value tables, so rows of one item and instance come out together and
// in a fixed order.
const char* const kValueOrder = "CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId";
// A table to export, paired with the ORDER BY that fixes its row order in the written file.
struct TExportedRows {
    const char* table;
    const char* orderBy;
};
// The order of the insert rows in each exported file. A table is still skipped when the global
// definition gives it no primary key.
const TExportedRows kExportedRows[] = {
    {"Items", "ItemId"},
    {"CObjectInstances", "CatalogCode, ItemId, ClassId, InstanceId"},
    {"CStrings", kValueOrder},
    {"CNumbers", kValueOrder},
    {"CText", kValueOrder},
    {"CBinary", kValueOrder},
    {"CDates", kValueOrder},
    {"DeletedItems", "CatalogCode, ItemId"},
    {"HostDeletedItems", "CatalogCode, ItemId"},
    {"LocalSequences", "CatalogCode, SequenceName"},
    {"LocalSettings", "CatalogCode, DataKey"},
};

// Sorted and without duplicates, as the selection is kept.
std::vector<std::string> SortedUnique(const std::vector<std::string>& values)
{
    // The set compares text, so {"9", "10", "9"} becomes {"10", "9"}: duplicates go, and the order
    // is by characters, not by number.
    const std::set<std::string> unique(values.begin(), values.end());
    return {unique.begin(), unique.end()};
}

// The scheme as name=value lines, e.g. colour 3, font 0, background 7 give "color=3", "font=0" and
// "background=7". TStyleLoader joins such lines with "&" into one parameter text.
std::vector<std::string> SchemeParams(const TStyleManager::TCurrentScheme& scheme)
{
    return {"color=" + to_string(scheme.ColorScheme), "font=" + to_string(scheme.FontScheme),
            "background=" + to_string(scheme.BackgroundImageCode)};
}

}  // namespace

TStyleManager::TStyleManager(const TServices& services) : services_(services) {}

std::string TStyleManager::GetStyleCatalogCode(int catalogType)
{
    // The style catalog is derived from the catalog type alone, so all catalogs of one type share
    // it.
    return catalog_definition::DefinitionCatalogCode(catalogType);
}

TAbstractDBConnection& TStyleManager::DefinitionConnection()
{
    TAbstractDBConnectionFactory* definition =
        services_.Catalog.GetDefinition().GetDefinitionDatabase(kOpenCatalogType);
    // Throws rather than returning null, so every caller may use the connection as a reference.
    if (!definition)
        throw ECriticalTolvexException("The definition database of the catalog type is not open");
    return definition->GetConnection();
}

void TStyleManager::SetSelection(const std::vector<std::string>& itemIds,
                                 const std::vector<std::string>& defaultTemplateIds,
                                 const std::vector<std::string>& params)
{
    itemIds_ = SortedUnique(itemIds);
    defaultTemplateIds_ = SortedUnique(defaultTemplateIds);
    // The params are kept as given, in their order and with any duplicates; only the two id lists
    // are normalised.
    params_ = params;
}

// ---- choosing and loading a style ---------------------------------------------------------

bool TStyleManager::SelectStyle(int mode, bool postReopen)
{
    TTolvexCatalog* open = services_.Catalog.GetOpenCatalog();
    // Without an open catalog or a dialog from the host nothing is shown, and false means no style
    // was loaded.
    if (!open)
        return false;
    std::unique_ptr<TStyleDialog> dialog = services_.Host.CreateStyleDialog();
    if (!dialog)
        return false;
    // The current scheme preselects the dialog on the master template, colours, fonts and
    // background in use.
    const TCurrentScheme current = ReadCurrentScheme(*open, open->GetConnectionFactory().GetConnection());
    dialog->Setup(mode, DefinitionConnection(), current.MasterTemplateId, current.ColorScheme, current.FontScheme,
                  current.BackgroundImageCode);
    if (!dialog->Execute())
        return false;
    // This runs after the dialog is accepted but before the question below, so the editor has been
    // left even when the user then declines.
    services_.Host.ExecuteAction(kLeaveEditorAction, true);
    std::vector<std::string> itemIds;
    std::vector<std::string> defaultTemplateIds;
    std::vector<std::string> params;
    dialog->CollectSelection(itemIds, defaultTemplateIds, params);
    // The selection is stored before the question, so a declined answer still leaves it set even
    // though nothing is loaded.
    SetSelection(itemIds, defaultTemplateIds, params);
    // The style's copies replace the catalog's items of the same ids: the
    // user's own edits among them are named first and replaced only when agreed.
    const std::vector<std::string> edited = EditedItemsReplaced(*open, open->GetConnectionFactory().GetConnection());
    if (!edited.empty()) {
        std::string list;
        for (const std::string& name : edited)
            list += "\n- " + name;
        const TTranslation& text = TTranslation::OrEnglish(services_.Translation);
        const std::string question =
            text.Format("Applying the style replaces these templates and style sheets you have changed with the "
                        "style's own:$1\n\nYour changes to them will be lost. Apply the style anyway?",
                        {list});
        // Any answer but mrYes cancels the whole load.
        if (services_.Gui.AskQuestion(question, "", false) != mrYes)
            return false;
    }
    const bool loaded = LoadStyle();
    if (loaded && postReopen)
        services_.Host.PostReopenCatalog();
    return loaded;
}

// Ids whose text reads as 0 are dropped. Then one query names the selected items that the open
// catalog flags as changed by the user. For example, itemIds_ {"12", "7"} give the IN list "12,7".
std::vector<std::string> TStyleManager::EditedItemsReplaced(TTolvexCatalog& catalog,
                                                          TAbstractDBConnection& connection) const
{
    std::vector<int> ids;
    for (const std::string& text : itemIds_)
        if (const int id = TMemberValueText::ReadInteger(text); id != 0)
            ids.push_back(id);
    std::vector<std::string> names;
    // With no ids the query is not built at all; an empty IN list would not be valid SQL.
    if (ids.empty())
        return names;
    std::string idList;
    for (int id : ids)
        idList += (idList.empty() ? "" : ",") + to_string(id);
    // The flag is member 3 of the version object; the name the tree shows
    // is the default language's, else the one for every language.
    TQueryGuard query(connection);
    query->SetSQL("SELECT n.ItemId, (SELECT s.StringValue FROM CStrings AS s WHERE s.CatalogCode = n.CatalogCode "
                  "AND s.ItemId = n.ItemId AND s.ClassId = " + to_string(kNamesClassId) + " AND s.MemberId = " +
                  to_string(kItemNameMemberId) + " AND s.IndexId = 0 ORDER BY CASE s.LangCode WHEN :LangCode THEN 0 "
                  "WHEN 'XXX' THEN 1 ELSE 2 END LIMIT 1) AS Name FROM CNumbers AS n WHERE n.CatalogCode = "
                  ":CatalogCode AND n.ClassId = " + to_string(kVersionClass) + " AND n.MemberId = 3 AND "
                  "n.NumberValue <> 0 AND n.ItemId IN (" + idList + ") GROUP BY n.ItemId ORDER BY n.ItemId");
    query->SetParam("CatalogCode", catalog.GetCatalogCode());
    query->SetParam("LangCode", catalog.GetDefaultLangCode());
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        std::string name = FieldText(rows, "Name");
        // An item with no name in any language is listed by its id, e.g. "#12".
        names.push_back(name.empty() ? "#" + to_string(FieldInteger(rows, "ItemId")) : name);
    }
    return names;
}

bool TStyleManager::LoadStyle()
{
    TTolvexCatalog* open = services_.Catalog.GetOpenCatalog();
    // An empty selection loads nothing, and false tells SelectStyle not to post a reopen.
    if (!open || itemIds_.empty())
        return false;
    TAbstractDBConnection& definition = DefinitionConnection();
    // The load writes through its own connection, so its transaction and rollback cover only its
    // own writes.
    std::unique_ptr<TAbstractDBConnection> connection = open->GetConnectionFactory().OpenSecondConnection();
    try {
        TUnitOfWorkScope unit(*connection);
        unit.Enter("Items");
        TStyleLoader(services_.Catalog, open->GetCatalogCode(), GetStyleCatalogCode(open->GetCatalogType()))
            .CopyItems(itemIds_, *connection, definition, &params_, false, true);
        // The default templates are set on the same connection, inside the same unit, after their
        // items have been copied.
        for (const std::string& id : defaultTemplateIds_)
            open->MakeDefaultTemplate(TMemberValueText::ReadInteger(id), *connection);
        // The version marks are written last, so they see the item versions the copy has just
        // written.
        MarkNewerStyleVersions(*connection);
        unit.Commit();
        // The unit is committed first, then the connection's own transaction.
        connection->CommitTrans();
    } catch (...) {
        // Nothing of the load stays; the failure goes on to the caller.
        if (connection->InTransaction())
            connection->RollbackTrans();
        throw;
    }
    return true;
}

void TStyleManager::MarkNewerStyleVersions(TAbstractDBConnection& connection)
{
    // Versions are read through TCatalogData, so any other kind of data object is refused with a
    // developer exception.
    auto* open = dynamic_cast<TCatalogData*>(services_.Catalog.GetData());
    if (!open)
        throw EDeveloperTolvexException("Style versions are marked in the open catalog only");
    const std::map<int, std::string> offered = TCatalogData::ReadStyleVersions(
        DefinitionConnection(), GetStyleCatalogCode(open->GetCatalogType()), kVersionMember);
    std::map<int, std::string> newer;
    for (const auto& [itemId, version] :
         TCatalogData::ReadStyleVersions(connection, open->GetCatalogCode(), kVersionMember)) {
        const auto offer = offered.find(itemId);
        // Versions are compared as numbers, not as text. An offered "1.10" is not newer than an
        // installed "1.9", because 1.1 < 1.9. An equal version is not newer either. Items that the
        // definition does not offer are left out.
        if (offer != offered.end() &&
            TMemberValueText::ReadFloat(offer->second) > TMemberValueText::ReadFloat(version))
            newer.emplace(itemId, offer->second);
    }
    // Only the newer versions are handed on, each with its offered version text.
    open->DeclineStyleUpdates(newer, connection);
}

void TStyleManager::ApplyStyleToMembers()
{
    // The host takes ownership of the multiple loader and runs it as a style operation; this call
    // does not wait for it.
    services_.Host.StartStyleOperation(
        std::make_unique<TStyleMultipleLoader>(*this, services_.Catalog, services_.Translation));
}

// ---- the current style ---------------------------------------------------------------------

TStyleManager::TCurrentScheme TStyleManager::ReadCurrentScheme(TTolvexCatalog& catalog,
                                                               TAbstractDBConnection& connection)
{
    TCurrentScheme scheme;
    const int folder = services_.Catalog.GetDefinition().GetItemTypeTemplateId(kMasterTemplateType, 0);
    scheme.MasterTemplateId = catalog.GetDefaultTemplateId(folder, connection);
    // With no default master template the scheme is returned as TCurrentScheme starts it, and no
    // object is loaded.
    if (scheme.MasterTemplateId == 0)
        return scheme;
    std::unique_ptr<TTolvexObject> master = services_.Catalog.GetObjectFactory().GetObjectTyped(
        scheme.MasterTemplateId, kMasterTemplateClass, connection, catalog.GetCatalogCode());
    if (!master)
        return scheme;
    master->Load();
    // A missing value reads as 0, the same value used for "none".
    scheme.ColorScheme = master->GetInteger("ColorScheme", 0);
    scheme.FontScheme = master->GetInteger("FontScheme", 0);
    scheme.BackgroundImageCode = master->GetInteger("BackgroundImageCode", 0);
    return scheme;
}

// Only styles whose master template is the current one are scored, and the highest score wins. If
// the current master is 0, styles without a master template match. When params is given, it
// receives the current scheme as name=value lines.
int TStyleManager::FindCurrentStyle(TTolvexCatalog& catalog, const std::string& styleCatalogCode,
                                    std::vector<std::string>* params, TAbstractDBConnection& styleConnection,
                                    TAbstractDBConnection& catalogConnection)
{
    const TCurrentScheme current = ReadCurrentScheme(catalog, catalogConnection);
    if (params)
        *params = SchemeParams(current);
    std::vector<std::string> defaults;
    catalog.ListDefaultTemplateIds(defaults, catalogConnection);
    // The catalog's ids are compared as text. Each style default is put into canonical form
    // through ReadInteger first, so "007" matches "7", but only if the catalog's own text is "7".
    const std::set<std::string> defaultIds(defaults.begin(), defaults.end());

    std::vector<std::string> styles;
    services_.Catalog.GetChildItemIds(kStylesRootItemId, styles, styleCatalogCode, styleConnection, true);
    int best = 0;
    int bestScore = -1;
    for (const std::string& text : styles) {
        const int styleId = TMemberValueText::ReadInteger(text);
        std::unique_ptr<TTolvexObject> style =
            services_.Catalog.GetObjectFactory().GetObjectTyped(styleId, kStyleClassId, styleConnection,
                                                                styleCatalogCode);
        if (!style)
            continue;
        style->Load();
        if (style->GetInteger("MasterTemplateItemId", 0) != current.MasterTemplateId)
            continue;
        int score = kMasterScore;
        if (style->GetInteger("ColorCssItemId", 0) == current.ColorScheme)
            score += kColorScore;
        if (style->GetInteger("FontCssItemId", 0) == current.FontScheme)
            score += kFontScore;
        if (style->GetInteger("BackgroundImage", 0) == current.BackgroundImageCode)
            score += kBackgroundScore;
        std::vector<std::string> styleDefaults;
        style->GetLangValues("DefaultStyles", kNoLanguageCode, nullptr, styleDefaults);
        for (const std::string& id : styleDefaults)
            if (defaultIds.count(to_string(TMemberValueText::ReadInteger(id))))
                score += kDefaultTemplateScore;
        // Strict "greater than": when scores tie, the style listed first is kept.
        if (score > bestScore) {
            best = styleId;
            bestScore = score;
        }
    }
    // If no style matches the master template, the first child style is returned. With no styles
    // at all the result is 0.
    if (bestScore < 0 && !styles.empty())
        return TMemberValueText::ReadInteger(styles.front());
    return best;
}

// ---- exchanging the style tables -------------------------------------------------------------

std::string TStyleManager::StylesXmlFolder() const
{
    // The folder sits in the databases folder of the program folder, and export and import share
    // it.
    return DatabasesFolder(services_.ProgramFolder) + "/stylesxml";
}

void TStyleManager::ExportStylesTables()
{
    TWaitCursor wait(services_.Gui);
    TAbstractDBConnection& connection = DefinitionConnection();
    const std::string folder = StylesXmlFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    // The error code is turned into a critical exception that names the folder.
    if (error)
        throw ECriticalTolvexException("Cannot create the folder \"" + folder + "\"");
    std::vector<std::string> codes;
    // The catalog codes come from Items only; a code with rows in other tables alone gets no file.
    for (const TVariant& code : Column(connection, "SELECT CatalogCode FROM Items GROUP BY CatalogCode", "",
                                       "CatalogCode"))
        codes.push_back(TextOf(code));
    // Only the catalog tables this program keeps are exchanged (a table of
    // the list that the catalog description does not name is left out).
    const auto exchanged = [this](const char* table) {
        return !services_.GlobalDefinition.GetTablePrimaryKey(table).empty();
    };
    for (const std::string& code : codes) {
        // A new writer for each code, so each file holds that code's rows only.
        TRecordsetToXml writer(connection, services_.GlobalDefinition.RecordsetContext());
        // NULL columns are left out of the written rows.
        writer.SetWriteNulls(false);
        for (const char* table : kDeletedTables)
            if (exchanged(table))
                writer.AddKeyAction(table, "delete", "CatalogCode", code);
        for (const TExportedRows& rows : kExportedRows) {
            if (!exchanged(rows.table))
                continue;
            TQueryGuard query(connection);
            // Table and order names come from the constant lists above. ORDER BY keeps the row
            // order of a file the same between exports.
            query->SetSQL(std::string("SELECT * FROM ") + rows.table + " WHERE CatalogCode = :CatalogCode ORDER BY " +
                          rows.orderBy);
            query->SetParam("CatalogCode", code);
            writer.AddRecordset(rows.table, "insert", query->Open(true));
        }
        // Each file is named after its catalog code, e.g. "stylesxml/XYZ.xml" for code XYZ.
        WriteRecordsetFile(writer, folder + "/" + code + ".xml");
    }
    services_.Gui.ShowInformation("Styles tables successfully exported");
}

void TStyleManager::ImportStylesTables()
{
    TWaitCursor wait(services_.Gui);
    // Every file found in the folder is applied to the definition database. Nothing is asked
    // first, and nothing is read from anywhere else.
    ApplyRecordsetFolder(StylesXmlFolder(), DefinitionConnection(), services_.GlobalDefinition.RecordsetContext(),
                         kRecordsetReadGlobalExport);
    services_.Gui.ShowInformation("Styles tables successfully imported");
}
