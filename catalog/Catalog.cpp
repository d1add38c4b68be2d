// The catalog object: life cycle, login entry points, opening and closing,
// the recent list and the catalog properties. The catalog list is in
// CatalogList.cpp, the item operations in CatalogItems*.cpp.
#include "catalog/Catalog.h"

#include "catalog/AbstractCatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogHost.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogUpgrades.h"
#include "catalog/TolvexCatalog.h"
#include "catalog/conversion/OldCatalogConversion.h"
#include "common/AsciiText.h"
#include "common/CaptionValue.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/GlobalSettings.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/DBManager.h"
#include "storage/IdRanges.h"
#include "storage/MemberValueText.h"
#include "storage/ObjectFactory.h"
#include "storage/SQLiteModule.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"
#include "storage/UnitOfWorkScope.h"

#include <filesystem>

using namespace catalog_sql;
using std::to_string;

namespace {

// The action that shows the about page.
constexpr int kAboutActionId = 10;
// What the catalog data answers for a database of the previous generation.
constexpr const char* kWrongStructure = "Not correct Tolvex database structure.";

// The recent list: settings n1 to n5.
constexpr int kRecentCount = 5;
// Maps a recent-list position from 1 to 5 onto consecutive setting ids starting at siLastUsed1.
// For example, position 3 gives siLastUsed1 + 2. Callers keep the position within 1..kRecentCount.
int RecentSetting(int position)
{
    return siLastUsed1 + position - 1;
}

}  // namespace

// The object factory works on the shared object context. The definition gets the ini settings, the
// database manager, the application folder, the GUI and the definition lookup from the same
// services.
TCatalog::TCatalog(const TServices& services) : services_(services)
{
    objectFactory_ = std::make_unique<TTolvexObjectFactory>(services_.ObjectContext);
    definition_ = std::make_unique<TCatalogDefinition>(services_.Settings.IniSettings(), services_.DBManager,
                                                       services_.Settings.AppDir(), services_.Gui,
                                                       services_.DefinitionLookup);
}

// Clears the context's open catalog only when it still points at this object's catalog. A catalog
// registered there by someone else is left alone.
TCatalog::~TCatalog()
{
    if (data_ && services_.ObjectContext.GetOpenCatalog() == &data_->GetCatalog())
        services_.ObjectContext.SetOpenCatalog(nullptr);
}

// Initialises the definition and then loads it with 0. Load runs after Initialize.
void TCatalog::Initialize()
{
    definition_->Initialize();
    definition_->Load(0);
}

// Returns null whenever no catalog data is held.
TTolvexCatalog* TCatalog::GetOpenCatalog()
{
    return data_ ? &data_->GetCatalog() : nullptr;
}

// Translates through TTranslation::OrEnglish over the services' translation.
std::string TCatalog::Translate(const std::string& text) const
{
    return TTranslation::OrEnglish(services_.Translation).Translate(text);
}

// Passes a single argument, which fills the $1 placeholder used by this file's messages.
std::string TCatalog::Format(const std::string& text, const std::string& arg) const
{
    return TTranslation::OrEnglish(services_.Translation).Format(text, {arg});
}

// Used as the folder whenever a login or database path is empty.
std::string TCatalog::DatabaseDir() const
{
    return services_.Settings.GetDatabasePath();
}

// ---- login entry points -------------------------------------------------------------

void TCatalog::OpenWithLogin(const std::string& catalogName, bool autoOpen)
{
    // Like the other login entry points below, this shows the host's login only after QueryClose
    // agrees, so a refused close leaves the open catalog untouched.
    if (QueryClose())
        services_.Host.LoginShowWelcome(catalogName, autoOpen);
}

void TCatalog::OpenFileWithLogin(const std::string& dbDir, const std::string& catalogName, const std::string& dbType)
{
    if (QueryClose())
        services_.Host.LoginOpenCatalog(dbDir, catalogName, dbType);
}

void TCatalog::NewCatalog()
{
    if (QueryClose())
        services_.Host.LoginNewCatalog();
}

void TCatalog::NewCatalogFromHost()
{
    if (QueryClose())
        services_.Host.LoginNewCatalogFromHost();
}

void TCatalog::OpenRecentCatalog(int index)
{
    // Positions outside 1..kRecentCount do nothing, and so do empty slots just below.
    if (index < 1 || index > kRecentCount)
        return;
    const std::string name = services_.Settings.IniSettings().GetString(RecentSetting(index));
    if (name.empty())
        return;
    // A catalog deleted or moved away since it was listed: the open catalog
    // stays open, the user is told, and the entry leaves the list.
    if (!IsInCatalogList(name)) {
        ForgetRecentCatalog(name);
        services_.Gui.ShowError(Format("Cannot open \"$1\" catalog.", name), false, "");
        return;
    }
    OpenWithLogin(name, true);
}

// True when the catalog's file exists. Otherwise the catalog list is scanned for an entry whose
// text begins with the name followed by the separator. Because the separator is required, "shop"
// does not match an entry for "shop2".
bool TCatalog::IsInCatalogList(const std::string& catalogName)
{
    if (CatalogFileExists(catalogName))
        return true;
    std::vector<TListEntry> list;
    GetCatalogList(list);
    const std::string prefix = catalogName + CaptionValue::kSeparator;
    for (const TListEntry& entry : list)
        if (entry.Text.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

// Keeps, in order, every non-empty slot that differs from the code, then rewrites all five slots
// in a single write, with empty strings padding the end. For example, [a, b, "", c, b] without b
// becomes [a, c, "", "", ""], so gaps are closed as well.
void TCatalog::ForgetRecentCatalog(const std::string& catalogCode)
{
    TIniSettings& settings = services_.Settings.IniSettings();
    std::vector<std::string> kept;
    for (int k = 1; k <= kRecentCount; ++k)
        if (const std::string entry = settings.GetString(RecentSetting(k)); !entry.empty() && entry != catalogCode)
            kept.push_back(entry);
    std::vector<std::pair<int, std::string>> list;
    for (int k = 1; k <= kRecentCount; ++k)
        list.emplace_back(RecentSetting(k), k <= static_cast<int>(kept.size()) ? kept[k - 1] : std::string());
    settings.SetStrings(list);
}

// Replaces every slot equal to the old code. Unlike the other list updates, this one writes the
// settings once per matching slot.
void TCatalog::RenameRecentCatalog(const std::string& oldCode, const std::string& newCode)
{
    TIniSettings& settings = services_.Settings.IniSettings();
    for (int k = 1; k <= kRecentCount; ++k)
        if (settings.GetString(RecentSetting(k)) == oldCode)
            settings.SetString(RecentSetting(k), newCode);
}

// ---- open and close ----------------------------------------------------------------------

void TCatalog::Open(const std::string& dbPath, const std::string& dbType, const std::string& dbParams,
                    const std::string& catalogCode, const std::string& userName, const std::string& password,
                    std::uint8_t flags, std::string& error)
{
    // Any catalog that is already open is closed first, so the image server is stopped, the
    // context is cleared and the recent list is updated before the new data is made.
    Close();
    // A catalog of the previous generation that converts with this password
    // is offered the conversion. Every way that does not end with the
    // converted catalog to open again (a refused password or kind, No, a
    // cancel, the conversion's own failure) keeps the structure's message
    // for the login to show.
    const auto offerConversion = [&] {
        // Only a Convertible answer leads to the question. For any other answer, error keeps the
        // structure message.
        if (services_.Upgrades.CheckOldCatalog(dbPath, catalogCode, password) == TOldCatalogCheck::Convertible)
            OfferConversion(dbPath, dbParams, catalogCode, error);
    };
    // An old catalog kept as an Access file has no database to open: it can only be converted.
    if (dbType == SQLiteModuleName &&
        TOldCatalogConversion::IsAccessFileOnly(services_.DBManager, dbType, dbPath.empty() ? DatabaseDir() : dbPath,
                                                catalogCode)) {
        // The message is set before the offer, so a declined or failed conversion still reports
        // it. Only a successful conversion replaces it.
        error = kWrongStructure;
        offerConversion();
        return;
    }
    // The host makes fresh catalog data for each open. Close has already dropped any earlier data.
    data_ = services_.Host.CreateCatalogData(*this);
    data_->Open(dbPath, dbType, dbParams, catalogCode, userName, password, flags, error);
    // An empty error is the only sign of success used here.
    if (error.empty()) {
        TTolvexCatalog& catalog = data_->GetCatalog();
        // The catalog is registered in the object context before the start sequence, which reads
        // and writes catalog properties.
        services_.ObjectContext.SetOpenCatalog(&catalog);
        // Catalogs whose type is 0 or below open without the start sequence.
        if (catalog.GetCatalogType() > 0)
            RunStartSequence(*data_);
        return;
    }
    // Conversion after a failed open is offered only for the SQLite module and only for the exact
    // structure message. Other errors pass through unchanged.
    if (dbType == SQLiteModuleName && error == kWrongStructure)
        offerConversion();
}

// Starts the image server, brings the definition up to date, then handles the start action, builds
// the UI and picks the first view.
void TCatalog::RunStartSequence(TAbstractCatalogData& data)
{
    TTolvexCatalog& catalog = data.GetCatalog();
    TAbstractDBConnection& connection = catalog.GetConnectionFactory().GetConnection();
    services_.Host.StartImageServer();
    UpgradeDefinition(catalog);

    const int startActionId = data.GetStartActionId();
    // The start action runs only when one is set and the Initialised property is still empty.
    const bool runStart = startActionId != 0 && catalog.GetCatalogProperty(kPropertyInitialised, connection).empty();
    // "Post=yes" in the action's string makes it posted after BuildUI instead of executed before
    // it.
    const bool postIt =
        runStart && services_.Host.GetActionString(startActionId).find("Post=yes") != std::string::npos;
    if (runStart && !postIt)
        services_.Host.ExecuteActionById(startActionId, true);
    data.BuildUI();
    if (runStart && postIt)
        services_.Host.PostActionById(startActionId, true);
    else if (catalog.GetCatalogProperty(kPropertyStartOnAbout, connection) == "yes")
        services_.Host.PostActionById(kAboutActionId, false);
    else
        data.SelectWebTreeItem(services_.Host.GetHomePageId());
    WriteDefaultCustomXsl();
}

// Compares the stored definition version with the version for this catalog type. Only an older
// stored version triggers the upgrade, which starts from the stored number, and the newest number
// is stored afterwards. For example, stored 3 and type version 5 upgrade from 3 and then store
// "5".
void TCatalog::UpgradeDefinition(TTolvexCatalog& catalog)
{
    TAbstractDBConnection& connection = catalog.GetConnectionFactory().GetConnection();
    const int current =
        TMemberValueText::ReadInteger(catalog.GetCatalogProperty(kPropertyDefinitionVersion, connection));
    const int version = services_.Upgrades.GetCatalogTypeVersion(catalog.GetCatalogType());
    if (current >= version)
        return;
    services_.Upgrades.UpgradeDefinition(catalog.GetCatalogCode(), catalog.GetCatalogType(), current, connection);
    catalog.SetCatalogProperty(kPropertyDefinitionVersion, to_string(version), connection);
}

// Writes the default custom.xsl only when none exists, so a file already in the preview folder is
// kept. With the error_code overload, a failed check counts as absent.
void TCatalog::WriteDefaultCustomXsl()
{
    const std::string fileName = services_.Settings.GetPreviewDir() + "/custom.xsl";
    std::error_code error;
    if (!std::filesystem::exists(fileName, error))
        TCommonFunctions::SaveStringToFile(services_.Host.GetDefaultCustomXsl(), fileName);
}

void TCatalog::OfferConversion(const std::string& dbPath, const std::string& dbParams,
                               const std::string& catalogCode, std::string& error)
{
    // Any answer other than Yes leaves error as the caller set it.
    if (services_.Gui.AskQuestion(Format("Do you want to convert \"$1\" database to Tolvex 3?", catalogCode), "",
                                  false) != mrYes)
        return;
    // The catalog is closed before converting, so the conversion does not run beside open catalog
    // data.
    Close();
    std::string folder = dbPath;
    std::string userName;
    std::string password;
    // folder starts as dbPath, and userName and password start empty. Whatever they hold after a
    // successful conversion becomes the new login.
    if (!services_.Upgrades.ConvertOldCatalog(folder, catalogCode, userName, password))
        return;
    services_.Host.SetLoginParams({folder, SQLiteModuleName, dbParams, catalogCode, userName, password});
    // "reopen" is set only after a successful conversion, once the login params for the converted
    // catalog are in place.
    error = "reopen";
}

// Does nothing when no data is held.
void TCatalog::Close()
{
    if (!data_)
        return;
    services_.Host.StopImageServer();
    TTolvexCatalog& catalog = data_->GetCatalog();
    // The code is copied before the data is freed, because the recent list is updated after the
    // reset.
    const std::string code = catalog.GetCatalogCode();
    if (services_.ObjectContext.GetOpenCatalog() == &catalog)
        services_.ObjectContext.SetOpenCatalog(nullptr);
    catalog.Close();
    data_.reset();
    UpdateRecentList(code);
}

// Puts the closed code in slot 1 and shifts slots 1 to 4 down by one, which drops slot 5. An older
// copy of the code becomes an empty slot. For example, [a, b, c, d, e] closing c gives [c, a, b,
// "", d]. The gap is left in place here.
void TCatalog::UpdateRecentList(const std::string& closedCode)
{
    TIniSettings& settings = services_.Settings.IniSettings();
    // A catalog that never got its code (a failed open) is not listed.
    if (closedCode.empty() || closedCode == settings.GetString(RecentSetting(1)))
        return;
    // The list is written once: each write of the settings file waits for the disk.
    std::vector<std::pair<int, std::string>> list;
    // Goes from the bottom slot upward so each entry is read before its own slot is planned.
    for (int k = kRecentCount - 1; k >= 1; --k) {
        const std::string entry = settings.GetString(RecentSetting(k));
        list.emplace_back(RecentSetting(k + 1), entry == closedCode ? std::string() : entry);
    }
    list.emplace_back(RecentSetting(1), closedCode);
    settings.SetStrings(list);
}

// Asks the user only when a catalog is open. The host's CloseCatalog still has the final say, even
// when nothing is open.
bool TCatalog::QueryClose()
{
    if (TTolvexCatalog* open = GetOpenCatalog()) {
        const std::string question = Format("Do you want to close \"$1\" catalog?", open->GetCatalogCode());
        if (services_.Gui.AskQuestion(question, "", false) != mrYes)
            return false;
    }
    return services_.Host.CloseCatalog();
}

// Deletes only the catalog of the current login params and returns false for any other code. The
// database plugin is made from the login's type and params.
bool TCatalog::DeleteCatalogDatabase(const std::string& catalogCode)
{
    const TLoginParams login = services_.Host.GetLoginParams();
    if (catalogCode != login.CatalogCode)
        return false;
    std::unique_ptr<TAbstractDBConnectionFactory> factory =
        services_.DBManager.CreateDatabasePlugin(login.DbType, login.DbParams);
    const std::string folder = login.DbPath.empty() ? DatabaseDir() : login.DbPath;
    return factory->DeleteDatabase(folder, "", catalogCode, login.UserName, login.Password);
}

// ---- properties and catalog information ----------------------------------------------------

std::string TCatalog::GetCatalogProperty(int propertyId, TAbstractDBConnection& connection,
                                         const std::string& catalogCode)
{
    // A property is the string stored for item propertyId under the property class and member. The
    // catalog code is bound as a parameter, while the ids are spliced in as integers.
    return TextOf(FirstField(connection,
                             "SELECT * FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                 to_string(propertyId) + " AND ClassId = " + to_string(kPropertyClassId) +
                                 " AND MemberId = " + to_string(kPropertyMemberId),
                             catalogCode, "StringValue"));
}

void TCatalog::SetCatalogProperty(int propertyId, const std::string& value, TAbstractDBConnection& connection,
                                  const std::string& catalogCode)
{
    // The property's item and its value are written together.
    TUnitOfWorkScope unit(connection);
    // Every step below runs inside one unit of work on the Items table. It is committed only at
    // the end.
    unit.Enter("Items");
    const int items = IntOf(FirstField(connection,
                                       "SELECT COUNT(*) AS NumItems FROM Items WHERE CatalogCode = :CatalogCode AND "
                                       "ItemId = " + to_string(propertyId),
                                       catalogCode, "NumItems"));
    // The property's item is created on first write, under the properties root, with propertyId as
    // its own id.
    if (items == 0)
        CreateItem(kPropertyItemType, kCatalogPropertiesRootId, 0, catalogCode, connection, propertyId);
    std::unique_ptr<TTolvexObject> object =
        objectFactory_->GetObjectTyped(propertyId, kPropertyClassId, connection, catalogCode);
    // When no object is found, the method returns without Commit.
    if (!object)
        return;
    object->Load();
    // Property values are stored under the no-language code, so they do not vary by language.
    object->SetStringById(kPropertyMemberId, kNoLanguageCode, value, 0);
    object->Save();
    unit.Commit();
}

bool TCatalog::GetCatalogInfo(const std::string& catalogCode, TAbstractDBConnection& connection,
                              std::string& lowerCode, int& catalogType, std::string& error)
{
    // Codes beginning "t#" are definition catalogs. They get the definition type and a lowercase
    // code without reading the database.
    if (catalogCode.rfind("t#", 0) == 0) {
        catalogType = kDefinitionCatalogType;
        lowerCode = ascii_text::LowerCase(catalogCode);
        error.clear();
        return true;
    }
    // Any other code needs its type read from the database. When it cannot be read, a translated
    // message is returned with false.
    const std::optional<int> type = TTolvexCatalog::ReadCatalogType(connection, catalogCode);
    if (!type) {
        error = Translate("Cannot read catalog information");
        return false;
    }
    catalogType = *type;
    lowerCode = ascii_text::LowerCase(catalogCode);
    return true;
}
