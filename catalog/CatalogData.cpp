// The open catalog: life cycle, the opening sequence, the login check, the
// style check and the catalog-type hook.
#include "catalog/CatalogData.h"

#include <algorithm>
#include <cctype>

#include "catalog/CatalogPageGeneration.h"
#include "common/Exceptions.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDataHost.h"
#include "catalog/CatalogDataUI.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogDefinitionRows.h"
#include "catalog/HelperOpenFlag.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/PartnerCategoryPages.h"
#include "catalog/StyleSelector.h"
#include "catalog/TolvexGuiControl.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/GlobalSettings.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/MemberValueText.h"
#include "storage/NameValueLines.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/SQLiteErrors.h"
#include "storage/TolvexObject.h"

#include <utility>

using namespace catalog_sql;
using std::to_string;

namespace {

// Catalog users: the user name, the password and the role word.
constexpr int kUserNameMember = 1;
// The password is stored scrambled; CheckUser unscrambles it before comparing it with the password
// typed at the login.
constexpr int kPasswordMember = 2;
// RoleOfWord turns the text of this member into a user role once the password has matched.
constexpr int kRoleMember = 4;
// The version of a style item: member 1 the version, member 2
// the version up to which the user declined updates.
constexpr int kVersionMember = 1;
// Both version members are read in one walk by LoadLanguagesAndStyleVersions, or one at a time by
// ReadStyleVersions, and are kept in separate maps keyed by the style item's id.
constexpr int kDeclinedVersionMember = 2;
// DeclineStyleUpdates stores the declined version under this name on the style item's version
// object.
constexpr const char* kDeclinedVersionTag = "DontAskUpToVersion";
// A catalog code with this prefix names a style catalog, which lives in a definition database
// rather than in a database of its own name (see DatabaseNameOf).
constexpr const char* kStyleCatalogPrefix = "t#";

// Matched against the lowercased role word, so "Admin" and "ADMIN" both give urAdministrator; any
// other word gives urOther.
const std::pair<const char*, std::uint8_t> kRoleWords[] = {
    {"admin", urAdministrator}, {"power", urPowerUser}, {"publisher", urPublisher},
    {"user", urUser},           {"clerk", urClerk},
};

}  // namespace

// Members are initialized in declaration order, and folders_ is handed queries_, so queries_ must
// stay declared before folders_. The services must outlive this object.
TCatalogData::TCatalogData(TCatalog& catalog, const TServices& services)
    : TTolvexCatalog(catalog),
      catalog_(catalog),
      services_(services),
      queries_(*this, services.ObjectContext),
      bookkeeping_(*this, services.Gui),
      renumbering_(*this),
      copier_(*this, services.ObjectContext),
      folders_({*this, catalog, queries_, services.ObjectContext, services.Gui, services.Settings})
{
}

// The UI is told it is going away before Close clears it and releases it, so it can react while
// the catalog data is still intact.
TCatalogData::~TCatalogData()
{
    if (ui_)
        ui_->Destroying();
    Close();
}

// The $1 and $2 in Text are replaced by the two arguments; with no translation set, the English
// text is used.
std::string TCatalogData::Format(const std::string& text, const std::string& arg1, const std::string& arg2) const
{
    return TTranslation::OrEnglish(services_.Translation).Format(text, {arg1, arg2});
}

// rfind with position 0 tests for the prefix. For example, "t#abc" gives the definition database
// name for "abc", while "shop" is returned unchanged as its own database name.
std::string TCatalogData::DatabaseNameOf(const std::string& catalogCode, const TIniSettings& settings)
{
    if (catalogCode.rfind(kStyleCatalogPrefix, 0) != 0)
        return catalogCode;
    return TCatalogDefinition::DefinitionDatabaseName(settings, catalogCode.substr(2));
}

// Only an exact match after lowercasing counts; an empty or unknown word gives urOther.
std::uint8_t TCatalogData::RoleOfWord(const std::string& roleWord)
{
    const std::string word = ascii_text::LowerCase(roleWord);
    for (const auto& [text, role] : kRoleWords)
        if (word == text)
            return role;
    return urOther;
}

// ---- opening ------------------------------------------------------------------------------

void TCatalogData::Open(const std::string& dbPath, const std::string& dbType, const std::string& dbParams,
                        const std::string& catalogCode, const std::string& userName, const std::string& password,
                        std::uint8_t flags, std::string& error)
{
    // Empty Error means success. Every step below that fails sets Error and returns, so nothing
    // after it runs.
    error.clear();
    const TLoginParams login{dbPath, dbType, dbParams, catalogCode, userName, password};
    // An empty path means the database folder from the settings.
    const std::string folder = dbPath.empty() ? services_.Settings.GetDatabasePath() : dbPath;
    const std::string name = DatabaseNameOf(catalogCode, services_.Settings.IniSettings());
    // A file that is no catalog is refused before anything in it changes.
    if (!CheckDatabaseUnchanged(dbType, dbParams, folder, name, [&](TAbstractDBConnection& reading) {
            return CheckStructureVersion(catalogCode, reading, error);
        }))
        return;
    // Opening beside its program uses a plain connect, which can only succeed or fail. Only the
    // editing connect can report that another program holds the catalog.
    const TConnectResult connected =
        (flags & kOpenBesideItsProgram)
            ? (ConnectDatabase(dbType, dbParams, folder, name) ? TConnectResult::Connected : TConnectResult::Failed)
            : ConnectDatabaseForEditing(dbType, dbParams, folder, name);
    switch (connected) {
    case TConnectResult::Connected:
        break;
    case TConnectResult::OpenElsewhere:
        // Two programs editing one catalog would each write over what the
        // other saved, unseen: the first keeps it.
        error = Format(kOpenElsewhere, catalogCode, "");
        return;
    case TConnectResult::Failed:
        error = "Cannot connect to database";
        return;
    }
    // The connection factory's warning is only shown to the user; the opening goes on.
    const std::string warning = GetConnectionFactory().GetOpenWarning();
    if (!warning.empty())
        services_.Gui.ShowWarning(warning, true);

    // Everything up to the commit runs in one unit of work on a connection of
    // its own; a failed opening leaves it without a commit.
    std::unique_ptr<TAbstractDBConnection> connection = GetConnectionFactory().OpenSecondConnection();
    // The structure is checked again on the second connection, because this is the connection the
    // whole unit of work runs on.
    if (!CheckStructureVersion(catalogCode, *connection, error))
        return;
    // With kOpenSkipUserCheck no password is tested and userRole_ is not set by this opening.
    if (!(flags & kOpenSkipUserCheck)) {
        CheckUser(catalogCode, userName, password, *connection, error);
        if (!error.empty())
            return;
    }
    if (!LearnCatalogType(catalogCode, *connection, flags, error) || !CheckStyles(login, flags, *connection, error))
        return;
    // Only a fully successful opening reaches this point and commits.
    FinishOpening(catalogCode, *connection);
}

// Reads the structure version row of the catalog from LocalSettings and compares its text with
// kStructureVersion; a missing row counts as a wrong structure.
bool TCatalogData::CheckStructureVersion(const std::string& catalogCode, TAbstractDBConnection& connection,
                                         std::string& error)
{
    bool correct = false;
    try {
        const std::vector<TVariant> row =
            FirstRow(connection,
                     "SELECT * FROM LocalSettings WHERE CatalogCode = :CatalogCode AND DataKey = :DataKey",
                     catalogCode, {"DataValue"}, {{"DataKey", std::string(kStructureVersionKey)}});
        correct = !row.empty() && TextOf(row.front()) == kStructureVersion;
    } catch (const ESQLiteDamaged& damage) {
        // Not another structure: a file of ours, damaged.
        error = damage.what();
        return false;
    } catch (const std::exception&) {
        // A database of another structure (no such table) is no catalog of ours.
        correct = false;
    }
    if (!correct)
        error = "Not correct Tolvex database structure.";
    return correct;
}

// Gives the alphabetically first other catalog code in the same database that has the right
// structure version. It answers empty when there is none, or when the database has no
// LocalSettings table.
std::string TCatalogData::OtherCatalogCode(const std::string& catalogCode, TAbstractDBConnection& connection)
{
    try {
        const std::vector<TVariant> row = FirstRow(
            connection,
            "SELECT CatalogCode FROM LocalSettings WHERE CatalogCode <> :CatalogCode AND DataKey = :DataKey AND "
            "DataValue = :DataValue ORDER BY CatalogCode",
            catalogCode, {"CatalogCode"},
            {{"DataKey", std::string(kStructureVersionKey)}, {"DataValue", std::string(kStructureVersion)}});
        return row.empty() ? std::string() : TextOf(row.front());
    } catch (const std::exception&) {
        return {};  // no table of ours: no catalog of this program
    }
}

// Catalog code and type are set, the home page is reset and the catalog's menu items are removed
// before the definition is loaded, so a refused type returns after these steps have already run.
bool TCatalogData::LearnCatalogType(const std::string& catalogCode, TAbstractDBConnection& connection,
                                    std::uint8_t flags, std::string& error)
{
    std::string lowerCode;
    int catalogType = 0;
    if (!catalog_.GetCatalogInfo(catalogCode, connection, lowerCode, catalogType, error))
        return false;
    // Type 0 is accepted only when the caller passes kOpenAcceptTypeZero.
    if (catalogType == 0 && !(flags & kOpenAcceptTypeZero)) {
        error = "Unknown catalog type";
        return false;
    }
    // From here on, queries use the code as stored in the catalog information, not the code the
    // caller passed.
    SetCatalogCode(lowerCode);
    SetCatalogType(catalogType);
    services_.Host.ResetHomePageId();
    if (TTolvexGuiControl* gui = services_.Host.GetGuiControl())
        gui->RemoveCatalogMenuItems();
    try {
        catalog_.GetDefinition().Load(catalogType);
    } catch (const EFatalTolvexException&) {
        // The type's definition cannot be opened (a foreign or damaged
        // file names a type this program does not have): the catalog is
        // refused, the program goes on.
        error = "Unknown catalog type";
        return false;
    }
    // Must follow SetCatalogCode, because the query filters on GetCatalogCode.
    LoadLanguagesAndStyleVersions(connection);
    return true;
}

// Language rows are passed on as (member, value) pairs in query order. Version rows are split by
// member into Versions and Declined keyed by ItemId, and emplace keeps the first row read for each
// item. Rows of any other member are ignored.
void TCatalogData::LoadLanguagesAndStyleVersions(TAbstractDBConnection& connection)
{
    // No index of the strings leads with the class: each read of one class
    // walks every string of the catalog, so the two are read in one walk.
    std::vector<std::pair<int, std::string>> languages;
    TOwnStyleVersions versions;
    TQueryGuard query(connection);
    query->SetSQL("SELECT ClassId, ItemId, MemberId, StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND "
                  "ClassId IN (" + to_string(TTolvexCatalog::kLanguagesClassId) + ", " + to_string(kVersionClass) +
                  ") ORDER BY ItemId, InstanceId, IndexId, MemberId, LangCode");
    query->SetParam("CatalogCode", GetCatalogCode());
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        const int member = IntOf(rows.Field("MemberId"));
        std::string value = TextOf(rows.Field("StringValue"));
        if (IntOf(rows.Field("ClassId")) == TTolvexCatalog::kLanguagesClassId)
            languages.emplace_back(member, std::move(value));
        else if (member == kVersionMember)
            versions.Versions.emplace(IntOf(rows.Field("ItemId")), std::move(value));
        else if (member == kDeclinedVersionMember)
            versions.Declined.emplace(IntOf(rows.Field("ItemId")), std::move(value));
    }
    query->Close();
    TTolvexCatalog::SetLanguagesFromRows(languages);
    // Each opening starts in the catalog's default language.
    currentLangCode_ = GetDefaultLangCode();
    openingVersions_ = std::move(versions);
}

// True lets the opening go on. When styles are missing or the user wants an update, the style
// selector is offered, in mode 1 for an update and 0 for a first style. A selection asks the
// caller to reopen with the saved login. If the user declines the selector, the opening goes on
// only when this was an update; a catalog with no style gets "closecatalog".
bool TCatalogData::CheckStyles(const TLoginParams& login, std::uint8_t flags, TAbstractDBConnection& connection,
                               std::string& error)
{
    bool updateOffered = false;
    if ((flags & kOpenAcceptTypeZero) || CheckStyleVersions(updateOffered, connection))
        return true;
    TStyleSelector* selector = services_.Host.GetStyleSelector();
    if (selector && selector->SelectStyle(updateOffered ? 1 : 0, false)) {
        error = "reopen";
        // The caller reopens with these parameters after the style change.
        services_.Host.SetLoginParams(login);
        return false;
    }
    if (updateOffered)
        return true;
    error = "closecatalog";
    return false;
}

void TCatalogData::FinishOpening(const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // Versions read for a check that did not run are not kept for a later one.
    openingVersions_.reset();
    // The catalog-type hook runs inside the opening's unit of work, so what it writes is committed
    // together with the opening or not at all.
    AfterOpen(catalogCode, connection);
    connection.CommitTrans();
    catalog_.GetDefinition().Load(GetCatalogType());
    // Page generation exists only from here until Close; GetPageGeneration throws outside that
    // span.
    pageGeneration_ = services_.Host.CreatePageGeneration(*this);
    // Without a GUI control the catalog opens with no menu, search or toolbar additions.
    if (TTolvexGuiControl* gui = services_.Host.GetGuiControl()) {
        gui->AddMenuActions();
        gui->AddSearchItems();
        gui->AddToolbarActions();
    }
}

// ---- login ------------------------------------------------------------------------------------

void TCatalogData::CheckUser(const std::string& catalogCode, const std::string& userName,
                             const std::string& password, TAbstractDBConnection& connection, std::string& error)
{
    // Only the first row that matches the user name is used. All members of that user item are
    // then read into one map.
    error.clear();
    const std::string notExists = "User \"$1\" in catalog \"$2\" not exists";
    const std::vector<TVariant> user =
        FirstRow(connection,
                 "SELECT ItemId FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = " +
                     to_string(kUserClassId) + " AND StringValue = :UserName AND MemberId = " +
                     to_string(kUserNameMember),
                 catalogCode, {"ItemId"}, {{"UserName", userName}});
    if (user.empty()) {
        error = Format(notExists, userName, catalogCode);
        return;
    }
    // Member id -> value; for a member held twice the first row read wins.
    std::map<int, std::string> members;
    TQueryGuard query(connection);
    query->SetSQL("SELECT StringValue, MemberId FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = " +
                  to_string(kUserClassId) + " AND ItemId = " + to_string(IntOf(user.front())));
    query->SetParam("CatalogCode", catalogCode);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        members.emplace(IntOf(rows.Field("MemberId")), TextOf(rows.Field("StringValue")));
    query->Close();
    // A user item with no string rows at all is treated as not existing.
    if (members.empty()) {
        error = Format(notExists, userName, catalogCode);
        return;
    }
    // The comparison is exact, so passwords are case-sensitive.
    if (TCommonFunctions::UnscramblePassword(members[kPasswordMember]) != password) {
        error = Format("Wrong password for user \"$1\" in catalog \"$2\"", userName, catalogCode);
        return;
    }
    // The role is set only after the password matched; a user with no role member gets an empty
    // word and so urOther.
    userRole_ = RoleOfWord(members[kRoleMember]);
}

// ---- styles -------------------------------------------------------------------------------------

std::map<int, std::string> TCatalogData::ReadStyleVersions(TAbstractDBConnection& connection,
                                                           const std::string& catalogCode, int memberId)
{
    // Maps each style item's id to the value of one member; when an item has several rows, the
    // first one read wins.
    std::map<int, std::string> versions;
    TQueryGuard query(connection);
    query->SetSQL("SELECT ItemId, StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = " +
                  to_string(kVersionClass) + " AND MemberId = " + to_string(memberId));
    query->SetParam("CatalogCode", catalogCode);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        versions.emplace(IntOf(rows.Field("ItemId")), TextOf(rows.Field("StringValue")));
    query->Close();
    return versions;
}

// Answers true when no update has to be offered, and false when the catalog has no master template
// (UpdateOffered false) or the user wants an update now. Example: the catalog has "1.2" for an
// item and the definition offers "1.5", so the item is outdated with "1.5". If "1.5" was declined
// earlier, it is dropped and nothing is asked; a later "1.6" is offered again.
bool TCatalogData::CheckStyleVersions(bool& updateOffered, TAbstractDBConnection& connection)
{
    // The opening read the catalog's own versions already (once).
    std::optional<TOwnStyleVersions> read = std::exchange(openingVersions_, std::nullopt);
    updateOffered = true;
    const int masterTemplates =
        IntOf(FirstField(connection,
                         "SELECT COUNT(*) AS NumTemplates FROM Items WHERE CatalogCode = :CatalogCode AND "
                         "ItemType = " + to_string(kMasterTemplateType),
                         GetCatalogCode(), "NumTemplates"));
    if (masterTemplates == 0) {
        updateOffered = false;  // no style yet: opening asks for one
        return false;
    }

    TAbstractDBConnectionFactory* definition = catalog_.GetDefinition().GetDefinitionDatabase(GetCatalogType());
    const std::map<int, std::string> available =
        ReadStyleVersions(definition->GetConnection(),
                          catalog_definition::DefinitionCatalogCode(GetCatalogType()), kVersionMember);
    std::map<int, std::string> outdated;
    const std::map<int, std::string> own =
        read ? std::move(read->Versions) : ReadStyleVersions(connection, GetCatalogCode(), kVersionMember);
    // Only style items the catalog already has are compared; items that exist only in the
    // definition are never offered. Versions are compared as numbers, not as text.
    for (const auto& [itemId, version] : own) {
        const auto offer = available.find(itemId);
        if (offer != available.end() &&
            TMemberValueText::ReadFloat(offer->second) > TMemberValueText::ReadFloat(version))
            outdated.emplace(itemId, offer->second);
    }
    if (!outdated.empty()) {
        const std::map<int, std::string> declinedOnes =
            read ? std::move(read->Declined)
                 : ReadStyleVersions(connection, GetCatalogCode(), kDeclinedVersionMember);
        for (const auto& [itemId, declined] : declinedOnes) {
            const auto found = outdated.find(itemId);
            if (found != outdated.end() && found->second == declined)
                outdated.erase(found);
        }
    }
    if (outdated.empty())
        return true;

    if (services_.Gui.AskQuestion("Your database contains old styles. Do want to update them now?",
                                  "New Visual Styles Available", true) == mrYes)
        return false;
    // Answering No records the offered versions as declined through the factory's main connection,
    // not the connection the opening runs on.
    if (services_.Gui.AskQuestion("Propose to update styles next time you open the database?", "", true) == mrNo)
        DeclineStyleUpdates(outdated, GetConnectionFactory().GetConnection());
    return true;
}

// Items whose version object cannot be found are skipped; the others are loaded, given the offered
// version as declined, and saved.
void TCatalogData::DeclineStyleUpdates(const std::map<int, std::string>& outdated, TAbstractDBConnection& connection)
{
    for (const auto& [itemId, version] : outdated) {
        std::unique_ptr<TTolvexObject> object =
            catalog_.GetObjectFactory().GetObjectTyped(itemId, kVersionClass, connection, GetCatalogCode());
        if (!object)
            continue;
        object->Load();
        object->SetLangString(kDeclinedVersionTag, kNoLanguageCode, version, 0);
        object->Save();
    }
}

// ---- the catalog-type hook ---------------------------------------------------------------------

void TCatalogData::AfterOpen(const std::string& catalogCode, TAbstractDBConnection& connection)
{
    UpdateCategoryPages(catalogCode, connection);
}

// Only partner catalogs have category pages. The answer is the list of ids from
// TPartnerCategoryPages::UpdatePages, and empty for other types or when the host has no category
// database.
std::vector<int> TCatalogData::UpdateCategoryPages(const std::string& catalogCode, TAbstractDBConnection& connection)
{
    if (GetCatalogType() != kPartnerCatalogType)
        return {};
    // Without the category database there are no categories to build pages for.
    if (TAbstractDBConnection* categories = services_.Host.GetCategoryConnection())
        return TPartnerCategoryPages(catalog_, *this, *categories).UpdatePages(catalogCode, connection);
    return {};
}

// ---- languages ------------------------------------------------------------------------------------

void TCatalogData::LoadLanguages(TAbstractDBConnection& connection)
{
    // Reloading the languages also resets the current language to the default.
    TTolvexCatalog::LoadLanguages(connection);
    currentLangCode_ = GetDefaultLangCode();
}

// ---- the window side ------------------------------------------------------------------------------

int TCatalogData::GetStartActionId()
{
    return catalog_.GetDefinition().GetStartActionId();
}

// The code is trimmed and uppercased, so " en " becomes "EN". An unknown language answers false
// and leaves the current language as it was.
bool TCatalogData::SetCurrentLangCode(const std::string& langCode)
{
    const std::string code = ascii_text::UpperCase(ascii_text::Trim(langCode));
    if (!HasLanguage(code))
        return false;
    currentLangCode_ = code;
    return true;
}

// Answers false when there is no UI or the name is unknown. A name containing "image" opens editor
// type 202, and the known image names add size parameters taken from catalog properties. For
// example, "LogoImage" adds MainImageSize with the logo size; any other image name opens type 202
// with no added parameters. Every other name must be in the table.
bool TCatalogData::RunDialog(const std::string& dialogName, TAbstractDBConnection& connection,
                             std::vector<std::string>& params)
{
    if (!ui_)
        return false;
    const std::string name = ascii_text::LowerCase(dialogName);
    const auto property = [&](int id) { return GetCatalogProperty(id, connection); };
    int itemType = 0;
    if (name.find("image") != std::string::npos) {
        itemType = 202;
        if (name == "logoimage") {
            params.push_back("MainImageSize=" + property(kPropertyLogoImageSize));
        } else if (name == "htmlimage") {
            params.push_back("ShowHtmlAttributes=yes");
        } else if (name == "image") {
            params.push_back("MainImageSize=" + property(kPropertyMainImageSize));
            params.push_back("ThumbnailImageSize=" + property(kPropertyThumbnailSize));
            params.push_back("LargeImageSize=" + property(kPropertyLargeImageSize));
        } else if (name == "imagethumbnail") {
            params.push_back("MainImageSize=" + property(kPropertyThumbnailSize));
        } else if (name == "iconimage") {
            // Set, not added: the icon filter stands in place of one the caller gave.
            SetValueOfName(params, "OnlyImageFormat", "Icon files (*.ico)|*.ico");
        }
    } else {
        // Dialog names in lowercase, mapped to the editor's item type.
        static const std::map<std::string, int> kDialogTypes = {
            {"inserttable", 201},      {"selectpage", 203},       {"enterhyperlink", 204},
            {"selectpageorhyperlink", 205}, {"insertbinaryobject", 207}, {"editprice", 208},
            {"selectitemoption", 209}, {"edithtmlsource", 210},   {"edititemoptions", 302}};
        const auto found = kDialogTypes.find(name);
        if (found == kDialogTypes.end())
            return false;
        itemType = found->second;
    }
    return ui_->RunEditorDialog(itemType, params, connection);
}

// The host may create no UI; the window calls below then do nothing, and CanLeave and CanClose
// answer true.
void TCatalogData::BuildUI()
{
    ui_ = services_.Host.CreateCatalogUI(*this);
    if (ui_)
        ui_->Build();
}

void TCatalogData::SelectWebTreeItem(int itemId)
{
    if (ui_)
        ui_->SelectWebTreeItem(itemId);
}

// With no UI there is no editor that could refuse.
bool TCatalogData::CanLeave(bool navigating)
{
    return !ui_ || ui_->CanLeave(navigating);
}

bool TCatalogData::CanClose()
{
    return !ui_ || ui_->CanClose();
}

// Runs from the destructor and on closing. The UI is cleared and released, page generation is
// dropped and the transform cache and preview history are emptied before the base class closes the
// catalog.
void TCatalogData::Close()
{
    if (ui_) {
        ui_->Clear();
        ui_.reset();
    }
    pageGeneration_.reset();
    transformCache_ = TTransformCache();
    previewHistory_ = TPreviewHistory();
    TTolvexCatalog::Close();
}

// Only valid between FinishOpening and Close; at any other time it throws a developer exception.
TCatalogPageGeneration& TCatalogData::GetPageGeneration()
{
    if (!pageGeneration_)
        throw EDeveloperTolvexException("Page generation of a catalog that is not open");
    return *pageGeneration_;
}

// ---- what the page XML builder reads ---------------------------------------------------------

std::string TCatalogData::GetItemName(int itemId, TAbstractDBConnection& connection, const std::string& langCode)
{
    return queries_.GetItemName(itemId, connection, langCode);
}

int TCatalogData::ResolveItemId(const std::string& text, int currentId, int currentTreeId)
{
    // Resolution follows the definition of the catalog type loaded during the opening.
    return catalog_.GetDefinition().ResolveItemId(text, currentId, currentTreeId);
}

int TCatalogData::ResolveItemType(const std::string& text, int currentType)
{
    return catalog_.GetDefinition().ResolveItemType(text, currentType);
}

int TCatalogData::GetParentItemId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // Goes to the catalog object's lookup, where an empty code stands for the open catalog.
    return catalog_.GetParentItemId(itemId, catalogCode, connection);
}

int TCatalogData::FindVisibleLinkCopy(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    return catalog_.FindVisibleLinkCopy(itemId, catalogCode, connection);
}

TItemDescription TCatalogData::GetItemDescription(int itemId, const std::string& catalogCode,
                                                  TAbstractDBConnection& connection)
{
    return queries_.GetItemDescription(itemId, catalogCode, connection);
}

int TCatalogData::GetNextSiblingId(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection,
                                   bool sameTypeOnly)
{
    return queries_.GetNextSiblingId(itemId, catalogCode, connection, sameTypeOnly);
}

int TCatalogData::GetPreviousSiblingId(int itemId, const std::string& catalogCode,
                                       TAbstractDBConnection& connection, bool sameTypeOnly)
{
    return queries_.GetPreviousSiblingId(itemId, catalogCode, connection, sameTypeOnly);
}

std::vector<int> TCatalogData::GetItemPath(int itemId, const std::vector<int>& itemTypes,
                                           const std::string& catalogCode, TAbstractDBConnection& connection)
{
    // queries_ takes the connection before the catalog code, the reverse of this method's order.
    return queries_.GetItemPath(itemId, itemTypes, connection, catalogCode);
}

int TCatalogData::CountItemsOfType(int parentId, int itemType, const std::string& catalogCode,
                                   TAbstractDBConnection& connection)
{
    return queries_.CountItemsOfType(parentId, itemType, connection, catalogCode);
}

TAbstractDBConnection* TCatalogData::GetCategoryConnection()
{
    // Null when the host has no category database.
    return services_.Host.GetCategoryConnection();
}
