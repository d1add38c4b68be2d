// The root object: life cycle, remembered login, home page, page file names
// and what the catalog object asks of the program around it. Opening,
// closing and maintenance of catalogs are in TolvexCatalogs.cpp, the
// software-update hand-over in TolvexUpdate.cpp.
#include "catalog/Tolvex.h"

#include "catalog/CatalogPageGeneration.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDataUI.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogUpgrader.h"
#include "catalog/HostDownload.h"
#include "catalog/ImageServer.h"
#include "catalog/Singletons.h"
#include "catalog/StartupCleanup.h"
#include "catalog/StyleSelector.h"
#include "catalog/TolvexGuiControl.h"
#include "catalog/TolvexHelpSystem.h"
#include "catalog/TolvexShell.h"
#include "common/AsciiText.h"
#include "common/BorrowGate.h"
#include "common/CommonFunctions.h"
#include "common/CommonProcedures.h"
#include "common/Deployment.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/TolvexException.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "generation/StyleDialog.h"
#include "generation/StyleManager.h"
#include "generation/StyleOperation.h"
#include "generation/Templates.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/ClassesList.h"
#include "storage/ConfiguredDatabase.h"
#include "storage/GlobalDefinition.h"
#include "storage/IdRanges.h"
#include "storage/MemberValueText.h"
#include "storage/ProgramDatabases.h"
#include "storage/References.h"
#include "storage/SQLiteModule.h"
#include "storage/SettingsModuleContext.h"
#include "storage/ShippedData.h"
#include "storage/TolvexObjectContext.h"

#include <filesystem>
#include <utility>

TTolvex* RootObject = nullptr;

namespace {

// Page extensions of the item types with server-side pages.
const std::pair<int, const char*> kServerPageTypes[] = {
    {402, ".asp"}, {403, ".jsp"}, {404, ".php"}, {405, ".shtml"}};
// Page extensions by the bits of an item type's flag word; the lowest set bit wins.
const std::pair<int, const char*> kExtensionFlags[] = {
    {0x1, ".html"}, {0x2, ".jsp"}, {0x4, ".php"}, {0x8, ".asp"}, {0x10, ".shtml"}, {0x80, ".pdf"}, {0x100, ".doc"}};

}  // namespace

// Every shell call below dereferences environment_.Shell without a check, so a missing shell is
// refused here, at construction.
TTolvex::TTolvex(TEnvironment environment) : environment_(std::move(environment))
{
    if (!environment_.Shell)
        throw EDeveloperTolvexException("The root object needs a shell");
}

TTolvex::~TTolvex()
{
    // Resetting an empty unique_ptr does nothing, and the settings and hook steps are guarded, so
    // this call is harmless after an explicit Destroy.
    Destroy();
}

std::string TTolvex::Translate(const std::string& text) const
{
    return TTranslation::OrEnglish(::Translation).Translate(text);
}

std::string TTolvex::FormatMessage(const std::string& text, const std::vector<std::string>& args) const
{
    const std::vector<TFormatArg> formatArgs(args.begin(), args.end());
    return TTranslation::OrEnglish(::Translation).FormatMessage(text, formatArgs, true);
}

std::tm TTolvex::Now() const
{
    // An environment clock takes precedence over system time, and CreateSettings puts the same
    // clock into the database module context, so both read one time.
    if (environment_.Now)
        return environment_.Now();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this caller-owned struct, so concurrent callers do not share the static
    // buffer that localtime uses.
    localtime_r(&now, &local);
    return local;
}

// ---- life cycle --------------------------------------------------------------------------

void TTolvex::Start()
{
    // The steps below need these singletons: the exception hook uses the translation and the GUI,
    // CreateSettings uses the application directory and the translation, and the database and
    // catalog steps use DBManager.
    if (!CommonProcedures || !::Translation || !::DBManager)
        throw EDeveloperTolvexException("The root object starts after the process singletons");
    TTolvexShell& shell = *environment_.Shell;
    // The hook ends the program through the captured shell reference; Destroy detaches the hook
    // from the shell before freeing it.
    exceptionHook_ = std::make_unique<TTolvexException>(*::Translation, CommonProcedures->Gui(),
                                                        [&shell] { shell.Terminate(); }, Deployment::kSupportAddress);
    shell.SetExceptionHandler(exceptionHook_.get());
    // The order follows dependencies: settings first, since the session count and the advanced
    // flag read them, then the databases the catalog is built on, then the GUI parts that take the
    // catalog.
    CreateSettings();
    if (environment_.CountsSession)
        CountSession();
    // Advanced mode is on only when the value is exactly "1"; a missing value reads as empty.
    advancedMode_ = settings_->IniSettings().ReadValue("Key", "advanced", "") == "1";
    CreateDatabases();
    CreateCatalog();
    CreateGuiParts();
}

void TTolvex::CreateSettings()
{
    settings_ = std::make_unique<TGlobalSettings>(CommonProcedures->App().GetAppDir(), ::Translation);
    std::vector<std::string> cutDownloads;
    // The removal count is ignored; when another instance holds a share, Run returns -1 without
    // clearing, and cutDownloads stays empty.
    TStartupCleanup::Run(*settings_, &cutDownloads);
    for (const std::string& code : cutDownloads) {
        std::error_code error;
        // The error_code overload keeps a failed check from throwing; the check then reads as
        // false, so the note reports the catalog as not present.
        const bool here = std::filesystem::exists(SQLiteDatabaseFileName(settings_->GetDatabasePath(), code), error);
        startupNotes_.push_back(host_download::EndNote(host_download::TEnd::CutOff, code, here, ::Translation));
    }
    TDatabaseModuleContext context = MakeSettingsModuleContext(*settings_, *::Translation, &CommonProcedures->Gui());
    // The injected clock replaces the context's own, matching Now().
    if (environment_.Now)
        context.now = environment_.Now;
    SetDefaultDatabaseModuleContext(context);
}

void TTolvex::CountSession()
{
    TIniSettings& ini = settings_->IniSettings();
    // The computer id is written once, from a tick-count string, and kept on later starts; the
    // session counter starts from 0, so the first counted session stores 1.
    if (ini.GetString(siComputerId).empty())
        ini.SetString(siComputerId, TCommonFunctions::GetTickCountString());
    ini.SetInteger(siSessionId, ini.GetInteger(siSessionId, 0) + 1);
}

void TTolvex::CreateDatabases()
{
    // Shipped databases are put in place only when a data folder is given; an empty DataDir skips
    // this.
    if (!environment_.DataDir.empty())
        EnsureShippedDatabases(settings_->AppDir(), environment_.DataDir);
    const TDatabaseModuleCreator modules = DatabaseModuleCreatorOf(*::DBManager);
    references_ = std::make_unique<TReferences>(*settings_, modules);
    globalDefinition_ = std::make_unique<TGlobalDefinition>(*settings_, modules, CommonProcedures->Functions(),
                                                            CommonProcedures->Gui());
    programDatabases_ = std::make_unique<TProgramDatabases>(*globalDefinition_, *references_);
    classesList_ = std::make_unique<TClassesList>(*programDatabases_);
    // Both lambdas capture this and reach classesList_ on each call; Destroy resets objectContext_
    // before classesList_, so the context never outlives what they read.
    objectContext_ = std::make_unique<TTolvexObjectContext>(
        [this](int classId) -> TAbstractCClassDefinition* { return classesList_->GetClassDefinition(classId); },
        [this](const std::string& tag) { return classesList_->GetClassId(tag); });
}

void TTolvex::CreateCatalog()
{
    // The upgrader is built before the catalog that takes it and is bound to that catalog
    // afterwards, since each refers to the other.
    upgrader_ = std::make_unique<TCatalogUpgrader>(*globalDefinition_);
    catalog_ = std::make_unique<TCatalog>(TCatalog::TServices{*settings_, *::DBManager, CommonProcedures->Gui(),
                                                              ::Translation, *objectContext_, *this, *this,
                                                              *upgrader_});
    upgrader_->Bind(*catalog_);
    if (environment_.MakeImageServer)
        imageServer_ = environment_.MakeImageServer(settings_->GetTempDir(), environment_.ImageServerPort);
    catalog_->GetDefinition().SetCreationServices({*catalog_, *globalDefinition_, *settings_,
                                                   CommonProcedures->Functions(), ::Translation, *this});
    objectContext_->SetItemIdResolver([this](const std::string& text, int currentId, int currentTreeId) {
        return catalog_->GetDefinition().ResolveItemId(text, currentId, currentTreeId);
    });
    // Both sources are asked on each use and give null when nothing fits: no open catalog, an open
    // one without a connection factory, or no definition database of the open-catalog type.
    programDatabases_->SetCatalogSource([this]() -> TAbstractDBConnection* {
        TTolvexCatalog* open = catalog_->GetOpenCatalog();
        return open && open->HasConnectionFactory() ? &open->GetConnectionFactory().GetConnection() : nullptr;
    });
    programDatabases_->SetStyleSource([this]() -> TAbstractDBConnection* {
        TAbstractDBConnectionFactory* definition = catalog_->GetDefinition().GetDefinitionDatabase(kOpenCatalogType);
        return definition ? &definition->GetConnection() : nullptr;
    });
    catalog_->Initialize();
}

void TTolvex::CreateGuiParts()
{
    TTolvexShell& shell = *environment_.Shell;
    guiControl_ = shell.CreateGuiControl(*this);
    // The shell may return no GUI control or help system; each is initialized only when present,
    // and the definition receives an image cache only from a GUI control.
    if (guiControl_) {
        guiControl_->Initialize();
        catalog_->GetDefinition().SetImageCache(guiControl_->GetImageCache());
    }
    styleManager_ = std::make_unique<TStyleManager>(TStyleManager::TServices{
        *catalog_, *globalDefinition_, CommonProcedures->Gui(), ::Translation, *this, settings_->AppDir()});
    styleManager_->Initialize();
    helpSystem_ = shell.CreateHelpSystem(*this);
    if (helpSystem_)
        helpSystem_->Initialize();
}

void TTolvex::Destroy()
{
    // Workers that read the classes and the catalog object end first.
    RootBorrowGate().WaitUntilNone();
    // Teardown runs in exactly the reverse order of creation in Start, so no part is freed while a
    // part built on it still exists.
    helpSystem_.reset();
    styleManager_.reset();
    if (catalog_)
        catalog_->GetDefinition().SetImageCache(nullptr);
    guiControl_.reset();
    // Stopped before the catalog whose connection it reads goes.
    imageServer_.reset();
    catalog_.reset();
    upgrader_.reset();
    objectContext_.reset();
    classesList_.reset();
    programDatabases_.reset();
    globalDefinition_.reset();
    references_.reset();
    if (settings_) {
        // The module context refers to the settings.
        SetDefaultDatabaseModuleContext({});
        settings_.reset();
    }
    if (exceptionHook_) {
        // The shell holds only a raw pointer to the hook, so the hook is detached before it is
        // freed.
        environment_.Shell->SetExceptionHandler(nullptr);
        exceptionHook_.reset();
    }
}

void TTolvex::Quit()
{
    // This only posts a close request; nothing is torn down here.
    environment_.Shell->PostCloseRequest();
}

TCatalogData* TTolvex::GetCatalogData()
{
    // Null when there is no catalog object or when its data is not a TCatalogData.
    return catalog_ ? dynamic_cast<TCatalogData*>(catalog_->GetData()) : nullptr;
}

// ---- remembered login ----------------------------------------------------------------------

void TTolvex::SetLoginParams(const TLoginParams& params)
{
    login_ = params;
    // Each replacement of the whole login bumps the epoch; SetUserCredentials changes fields
    // without bumping it.
    ++loginEpoch_;
}

void TTolvex::SetUserCredentials(const std::string& userName, const std::string& password)
{
    const bool changed = password != login_.Password;
    login_.UserName = userName;
    login_.Password = password;
    // A password remembered for this login follows the change, so that the
    // next login is prefilled with the password that works.
    if (!changed || !settings_ || login_.CatalogCode.empty())
        return;
    TIniSettings& ini = settings_->IniSettings();
    const std::string section = "catalog-" + login_.CatalogCode;
    // The password is rewritten only when one is already remembered for this catalog under the
    // same user name, and it is stored scrambled.
    if (!ini.ReadValue(section, "Password", "").empty() && ini.ReadValue(section, "UserName", "") == userName)
        ini.WriteValue(section, "Password", TCommonFunctions().ScramblePassword(password));
}

// ---- home page ---------------------------------------------------------------------------------

int TTolvex::GetHomePageId()
{
    // Zero means not loaded yet. Once loaded, the id stays cached until LoadHomePageId runs again,
    // so a changed home-page property is not seen before then.
    if (homePageId_ == 0)
        LoadHomePageId();
    return homePageId_;
}

void TTolvex::LoadHomePageId()
{
    homePageId_ = 0;
    if (TTolvexCatalog* open = catalog_ ? catalog_->GetOpenCatalog() : nullptr)
        homePageId_ = TMemberValueText::ReadInteger(
            open->GetCatalogProperty(kPropertyHomePage, open->GetConnectionFactory().GetConnection()));
    // Without an open catalog, or with a property that reads as 0, the well-known home item is
    // used.
    if (homePageId_ == 0)
        homePageId_ = kHomePageItemId;
}

// ---- page file names and addresses ------------------------------------------------------------

std::string TTolvex::GetPageExtension(int itemType)
{
    const int flags = catalog_->GetDefinition().GetItemTypeFlags(itemType);
    // The table is in ascending bit order, so the lowest set bit decides: flags 0x6 give ".jsp",
    // and flags with none of these bits give ".html".
    for (const auto& [bit, extension] : kExtensionFlags)
        if (flags & bit)
            return extension;
    return ".html";
}

std::string TTolvex::GetPageFileName(int itemId, int itemType, int pageNo, bool useIndexForHome,
                                     TAbstractDBConnection* connection, const std::string& altName)
{
    std::string suffix;
    // Pages 0 and 1 get no suffix; page 3 of item 500 gives "500-3" before the extension.
    if (pageNo != 0 && pageNo != 1)
        suffix.append("-").append(std::to_string(pageNo));
    std::string extension;
    // A server-page type fixes the extension whatever its flags say: item 500 of type 404 on page
    // 2 becomes "500-2.php".
    for (const auto& [type, serverExtension] : kServerPageTypes)
        if (type == itemType)
            extension = serverExtension;
    if (extension.empty())
        extension = GetPageExtension(itemType);
    // The home item is named "index" only on request; GetHomePageId may read the open catalog's
    // property on first use.
    const std::string base = useIndexForHome && itemId == GetHomePageId() ? "index" : std::to_string(itemId);
    std::string fileName = base + suffix + extension;
    if (TTolvexCatalog* open = catalog_->GetOpenCatalog())
        fileName = catalog_->GetPageFileNameByAltName(itemId, itemType, pageNo, fileName, connection,
                                                      open->GetCatalogCode(), altName);
    return fileName;
}

std::string TTolvex::GetPageFileNameWithExt(int itemId, int itemType, int pageNo, const std::string& ext,
                                            bool useIndexForHome, TAbstractDBConnection* connection,
                                            const std::string& altName)
{
    std::string fileName = GetPageFileName(itemId, itemType, pageNo, useIndexForHome, connection, altName);
    // Only the first ".html" is replaced, and a name with another extension comes back unchanged:
    // "12.html" with ext "xml" gives "12.xml".
    const std::size_t html = fileName.find(".html");
    if (html != std::string::npos)
        fileName.replace(html, 5, "." + ext);
    return fileName;
}

std::string TTolvex::GetHostedPageUrl(int itemId, int itemType, int pageNo, const std::string& dir,
                                      TAbstractDBConnection* connection, const std::string& altName)
{
    // An item made here has its address on the hosting service only once it
    // is published there (and renumbered), whatever other site the catalog has.
    if (itemId >= kLocalIdOffset && itemId <= kLocalItemIdLimit)
        return Translate("Will be assigned after publishing");
    // An installation without a hosting service of its own knows no address for the others.
    const std::string hostingSite = HostingSite();
    if (Deployment::IsPlaceholder(hostingSite))
        return {};
    TTolvexCatalog* open = catalog_->GetOpenCatalog();
    // Hosted addresses always name the home item "index", and without an open catalog the code
    // segment is empty; only the dir and file part is URL-encoded.
    return hostingSite + "/" + (open ? open->GetCatalogCode() : std::string()) + "/" +
           TCommonFunctions::EncodeUrlPath(dir + "/" + GetPageFileName(itemId, itemType, pageNo, true, connection, altName));
}

std::string TTolvex::GetSiteAddress(TAbstractDBConnection* connection)
{
    TTolvexCatalog* open = catalog_->GetOpenCatalog();
    std::string site = ascii_text::Trim(
        open && connection ? TCatalog::GetCatalogProperty(kPropertyWebSiteUrl, *connection, open->GetCatalogCode()) : "");
    // Trailing slashes are dropped, so a property ending in "/" or "//" gives the same address as
    // one without.
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    if (!site.empty()) {
        // One typed without its scheme is a web address, as the cart's logo takes it.
        if (site.find("://") == std::string::npos)
            site = "http://" + site;
        return site;
    }
    const std::string hostingSite = HostingSite();
    // With no site property, the address is the hosting site plus the catalog code; it is empty
    // when the hosting site is a placeholder or no catalog is open.
    if (Deployment::IsPlaceholder(hostingSite) || !open)
        return {};
    return hostingSite + "/" + open->GetCatalogCode();
}

std::string TTolvex::HostingSite() const
{
    // The hostingSite_ override comes first, then the trimmed ini setting; the deployment default
    // is used whenever the chosen value is empty.
    std::string site = hostingSite_ ? *hostingSite_
                       : settings_  ? ascii_text::Trim(settings_->IniSettings().GetString(siPublishOnTolvexHost))
                                    : std::string();
    if (site.empty())
        site = Deployment::kHostingSite;
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    return site;
}

// ---- what the catalog object asks ----------------------------------------------------------------

std::unique_ptr<TAbstractCatalogData> TTolvex::CreateCatalogData(TCatalog& catalog)
{
    // Each catalog data object receives this root object together with the shared settings, GUI,
    // translation and object context.
    return std::make_unique<TCatalogData>(
        catalog,
        TCatalogData::TServices{*this, *settings_, CommonProcedures->Gui(), ::Translation, *objectContext_});
}

void TTolvex::LoginShowWelcome(const std::string& catalogName, bool autoOpen)
{
    // This method and the shell calls below are plain forwards; the constructor guarantees the
    // shell exists.
    environment_.Shell->LoginShowWelcome(catalogName, autoOpen);
}

void TTolvex::LoginOpenCatalog(const std::string& dbDir, const std::string& catalogName, const std::string& dbType)
{
    environment_.Shell->LoginOpenCatalog(dbDir, catalogName, dbType);
}

void TTolvex::LoginNewCatalog()
{
    environment_.Shell->LoginNewCatalog();
}

void TTolvex::LoginNewCatalogFromHost()
{
    environment_.Shell->LoginNewCatalogFromHost();
}

std::string TTolvex::GetActionString(int actionId)
{
    return environment_.Shell->GetActionString(actionId);
}

void TTolvex::ExecuteActionById(int actionId, bool check)
{
    environment_.Shell->ExecuteActionById(actionId, check);
}

void TTolvex::PostActionById(int actionId, bool check)
{
    environment_.Shell->PostActionById(actionId, check);
}

// The image server reads the open catalog through a connection of its own,
// on its own threads; a failed start is in its log file only.
void TTolvex::StartImageServer()
{
    TCatalogData* data = GetCatalogData();
    if (!imageServer_ || !data)
        return;
    TAbstractDBConnectionFactory& factory = data->GetConnectionFactory();
    // The factory is captured by reference and used from the server's threads; Destroy resets the
    // image server before the catalog, so the factory outlives the server.
    imageServer_->Start(data->GetCatalogCode(), [&factory] { return factory.OpenSecondConnection(); });
}

void TTolvex::StopImageServer()
{
    if (imageServer_)
        imageServer_->Stop();
}

std::string TTolvex::GetDefaultCustomXsl()
{
    return TTemplates::GetDefaultCustomXsl();
}

// ---- what catalog creation and the code change ask ---------------------------------------------

bool TTolvex::AskNewCatalogCode(const std::string& oldCode, std::string& newCode)
{
    return environment_.Shell->AskNewCatalogCode(oldCode, newCode);
}

void TTolvex::ExecuteAction(const std::string& action, bool check)
{
    environment_.Shell->ExecuteAction(action, check);
}

void TTolvex::QueueAction(const std::string& action, bool check)
{
    environment_.Shell->QueueAction(action, check);
}

void TTolvex::PostReopenCatalog()
{
    environment_.Shell->PostReopenCatalog();
}

bool TTolvex::RunWebSiteImport(std::vector<std::string>& params, TAbstractDBConnection& connection)
{
    return environment_.Shell->RunWebSiteImport(params, connection);
}

// ---- definition lookups and the open catalog's needs -----------------------------------------------------

int TTolvex::GetItemIdByName(const std::string& name)
{
    // Lookups go straight to the global definition, which exists only from CreateDatabases until
    // Destroy.
    return globalDefinition_->GetItemIdByName(name);
}

int TTolvex::GetItemTypeByName(const std::string& name)
{
    return globalDefinition_->GetItemTypeByName(name);
}

TAbstractDBConnection* TTolvex::GetCategoryConnection()
{
    // A category database that cannot be opened raises the program's fatal
    // message: pages that silently lost their categories would be published.
    return &globalDefinition_->GetZarivuroDatabase().GetConnection();
}

std::unique_ptr<TCatalogDataUI> TTolvex::CreateCatalogUI(TCatalogData& data)
{
    return environment_.Shell->CreateCatalogUI(data);
}

TStyleSelector* TTolvex::GetStyleSelector()
{
    // The style manager serves as the selector; this is null before CreateGuiParts and after
    // Destroy.
    return styleManager_.get();
}

std::unique_ptr<TStyleDialog> TTolvex::CreateStyleDialog()
{
    return environment_.Shell->CreateStyleDialog();
}

void TTolvex::StartStyleOperation(std::unique_ptr<TStyleOperation> operation)
{
    environment_.Shell->StartStyleOperation(std::move(operation));
}

std::unique_ptr<TCatalogPageGeneration> TTolvex::CreatePageGeneration(TCatalogData& data)
{
    // Each call builds a new page generation over the given data, wired to the same shared
    // services as the catalog data.
    return std::make_unique<TCatalogPageGeneration>(
        data, TCatalogPageGeneration::TServices{*catalog_, *settings_, *globalDefinition_, *references_,
                                                CommonProcedures->Gui(), ::Translation, *objectContext_});
}
