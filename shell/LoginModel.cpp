/*
 * Holds the state of the login dialog's pages apart from its widgets: the catalog list at the
 * start, a new catalog, opening a catalog, taking a catalog from the hosting service, and the
 * hosting-service account. Each Start call sets page_ and fills the fields the page shows. Each
 * Confirm call checks the input, shows any errors through the GUI and fills request_. ProcessLogin
 * then creates the catalog if that was asked for and opens it through the root object. A
 * registration read from a browser cookie prefills a new catalog, and user names and scrambled
 * passwords are kept in INI sections named by a prefix and the catalog code.
 */
#include "shell/LoginModel.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogUpgrades.h"
#include "catalog/HostDownload.h"
#include "catalog/PluginLoader.h"
#include "catalog/PluginsManager.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexCatalog.h"
#include "common/CaptionValue.h"
#include "common/CommonFunctions.h"
#include "common/AsciiText.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/ParamList.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTypes.h"
#include "storage/DBManager.h"
#include "storage/GlobalDefinition.h"
#include "storage/IdRanges.h"
#include "storage/QueryGuard.h"
#include "storage/SQLiteModule.h"

#include <algorithm>
#include <filesystem>
#include <memory>

using ascii_text::LowerCase;

namespace {

// With the lowercase catalog code this names the INI section of a remembered login, e.g.
// "catalog-shop".
const char* const kCatalogSection = "catalog-";
const char* const kDefaultUserName = "Administrator";

TCommonFunctions& Functions()
{
    return CommonProcedures->Functions();
}

// The description the definition of a catalog type gives (string member 3
// of its header object, item and class 806).
std::string ReadTypeDescription(TCatalogDefinition& definition, int catalogType)
{
    const std::unique_ptr<TAbstractDBConnectionFactory> database = definition.OpenDefinitionDatabase(catalogType);
    TQueryGuard query(database->GetConnection());
    query->SetSQL("SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 806 AND "
                  "ClassId = 806 AND MemberId = 3");
    query->SetParam("CatalogCode", DefinitionCatalogCode(catalogType));
    TAbstractRecordset& rows = query->Open(true);
    // No row gives an empty description, which CatalogTypeDescription passes on as empty.
    return rows.Eof() ? std::string() : TCommonFunctions::VariantToString(rows.Field("StringValue"));
}

int IntegerOr0(const std::string& text)
{
    try {
        std::size_t used = 0;
        // "12" gives 12. "12a" gives 0, because stoi used only 2 of 3 characters. "" and
        // out-of-range text make stoi throw, which also gives 0.
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// ---- the registration -------------------------------------------------------------------------

TRegistration TRegistration::Parse(const std::string& text)
{
    TRegistration registration;
    std::size_t start = 0;
    // The loop runs while start <= size, so empty text or a trailing '&' still gives one empty
    // pair, and the loop ends at size + 1.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals);
        // The value is split at the first '=' and taken as written, with no decoding: "passwd=a=b"
        // gives the password "a=b". Names are matched with their case, unknown names are ignored,
        // and a repeated name keeps its last value.
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        if (name == "catalogtype")
            registration.CatalogType = IntegerOr0(value);
        else if (name == "catalogcode")
            registration.CatalogCode = value;
        else if (name == "username")
            registration.UserName = value;
        else if (name == "companyname")
            registration.CompanyName = value;
        else if (name == "email")
            registration.Email = value;
        else if (name == "passwd")
            registration.Password = value;
        start = end + 1;
    }
    return registration;
}

// ---- life cycle ----------------------------------------------------------------------------------

TLoginModel::TLoginModel(TTolvex& root, TCommonGui& gui, const TTranslation* translation)
    : root_(root), gui_(gui), translation_(translation)
{
    // The database type stays the configured default until an open page sets one.
    request_.DbType = root_.Settings().IniSettings().GetString(siDatabaseDefaultType);
}

TLoginModel::~TLoginModel()
{
    // A registration prefills one login dialog at most.
    if (cookieRead_)
        Functions().DeleteCookie(cookieUrl_, root_.Settings().IniSettings().GetString(siCookieName));
}

std::string TLoginModel::Tr(const std::string& text) const
{
    return TTranslation::OrEnglish(translation_).Translate(text);
}

std::string TLoginModel::Format(const std::string& text, const std::string& arg) const
{
    return TTranslation::OrEnglish(translation_).Format(text, {arg});
}

bool TLoginModel::HasOnlyCodeCharacters(const std::string& code)
{
    // An empty code passes here, so that ValidateNewCatalog reports it once, as missing, rather
    // than as having wrong symbols.
    return code.empty() || TCatalogDefinition::IsValidCatalogCode(code);
}

// ---- remembered logins ----------------------------------------------------------------------------

TRememberedLogin TLoginModel::ReadLogin(const std::string& sectionPrefix, const std::string& code) const
{
    const TIniSettings& ini = root_.Settings().IniSettings();
    TRememberedLogin login;
    login.UserName = ini.ReadValue(sectionPrefix + code, "UserName", "");
    login.Password = TCommonFunctions::UnscramblePassword(ini.ReadValue(sectionPrefix + code, "Password", ""));
    // An empty stored password counts as not saved.
    login.PasswordSaved = !login.Password.empty();
    return login;
}

void TLoginModel::WriteLogin(const std::string& sectionPrefix, const std::string& code, const std::string& userName,
                             const std::string& password, bool savePassword)
{
    TIniSettings& ini = root_.Settings().IniSettings();
    ini.WriteValue(sectionPrefix + code, "UserName", userName);
    // Without savePassword an empty value replaces any password already stored.
    ini.WriteValue(sectionPrefix + code, "Password", savePassword ? Functions().ScramblePassword(password) : "");
}

// ---- the registration cookie -------------------------------------------------------------------

void TLoginModel::ReadRegistration()
{
    const TIniSettings& ini = root_.Settings().IniSettings();
    const std::string name = ini.GetString(siCookieName);
    std::string url = ini.GetString(siCookieHost);
    std::string cookie;
    // With no cookie name configured, or no cookie, nothing changes.
    if (name.empty() || !Functions().GetCookie(url, name, cookie))
        return;
    // The store gives the cookie's value; a whole cookie line holds it as one
    // of its "name=value" entries.
    std::string value = cookie;
    std::size_t start = 0;
    // The text is split at ';' and each entry is trimmed; the last entry starting with the name
    // and '=' wins. With name "reg", "x=1; reg=catalogtype=3" gives "catalogtype=3". Text with no
    // such entry is used whole.
    while (start < cookie.size()) {
        std::size_t end = cookie.find(';', start);
        if (end == std::string::npos)
            end = cookie.size();
        const std::string entry = ascii_text::Trim(cookie.substr(start, end - start));
        if (entry.compare(0, name.size() + 1, name + "=") == 0)
            value = entry.substr(name.size() + 1);
        start = end + 1;
    }
    const TRegistration registration = TRegistration::Parse(value);
    // An incomplete registration changes no field.
    if (!registration.IsComplete())
        return;
    registration_ = registration;
    cookieRead_ = true;
    cookieUrl_ = url;
    request_.CatalogType = registration.CatalogType;
    request_.CatalogCode = registration.CatalogCode;
    // ValidateNewCatalog uses the registered code and password to check the password typed for
    // that code.
    request_.RegisteredCode = registration.CatalogCode;
    request_.UserName = registration.UserName;
    request_.CompanyName = registration.CompanyName;
    request_.Email = registration.Email;
    request_.RegisteredPassword = registration.Password;
}

// ---- the start page --------------------------------------------------------------------------------

void TLoginModel::StartWelcome(const std::string& catalogCode, bool autoOpen)
{
    // An empty code falls back to the catalog of the last session, and either one is lowercased.
    const std::string code =
        LowerCase(catalogCode.empty() ? root_.Settings().IniSettings().GetString(siLastSessionDatabaseName)
                                      : catalogCode);
    root_.Catalog().GetCatalogList(entries_);
    // The list is sorted without regard to case; the stable sort keeps list order among texts that
    // differ only in case.
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        return LowerCase(a.Text) < LowerCase(b.Text);
    });

    ReadRegistration();
    // A registration counts only while its catalog has no file yet, i.e. while it is still to be
    // created.
    const bool registered = registration_.IsComplete() && !root_.Catalog().CatalogFileExists(
                                                               LowerCase(registration_.CatalogCode));
    page_ = TLoginPage::Welcome;

    const std::string prefix = code + CaptionValue::kSeparator;
    selectedEntry_ = -1;
    // An entry is taken when its text starts with the code and the separator. The entry text keeps
    // its case, while the code is lowercase.
    for (std::size_t i = 0; i < entries_.size() && selectedEntry_ < 0; ++i)
        if (!code.empty() && entries_[i].Text.compare(0, prefix.size(), prefix) == 0)
            selectedEntry_ = static_cast<int>(i);
    const bool found = selectedEntry_ >= 0;
    // An unknown code selects the first entry.
    if (!found && !entries_.empty())
        selectedEntry_ = 0;

    // A pending registration, or no catalogs at all, goes straight to the new-catalog page.
    if (registered || entries_.empty())
        StartNewCatalog();
    if (autoOpen && !found)
        gui_.ShowError(Format("Cannot open \"$1\" catalog.", code), false, "");
    // Set only when the catalog asked for was found in the list.
    autoPressOk_ = autoOpen && found;
}

std::vector<std::string> TLoginModel::EntryCaptions() const
{
    std::vector<std::string> captions;
    for (const TCatalog::TListEntry& entry : entries_)
        captions.push_back(CaptionValue::CaptionOf(entry.Text));
    return captions;
}

void TLoginModel::WelcomeOk(bool createNew, int entryIndex)
{
    if (createNew) {
        StartNewCatalog();
        return;
    }
    // An index out of range is ignored, and the page stays as it is.
    if (entryIndex < 0 || entryIndex >= static_cast<int>(entries_.size()))
        return;
    selectedEntry_ = entryIndex;
    TakeEntry(entryIndex);
}

void TLoginModel::TakeEntry(int index)
{
    const TCatalog::TListEntry& entry = entries_[static_cast<std::size_t>(index)];
    std::string path = CaptionValue::ValueOf(entry.Text);
    // An old installation's catalog is copied first, and the path from then on is that of the
    // copy.
    if (entry.Tag == kOldInstallCatalogTag)
        path = root_.Catalog().CopyOldInstallCatalog(path);
    // Both '/' and '\' are accepted; a path with neither has no folder and is taken whole as the
    // file name.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // The first dot splits: "shop.v2.db" gives the code "shop" and the extension "v2.db".
    const std::size_t dot = fileName.find('.');
    const std::string code = fileName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);

    // The module the list filed the entry under, as the File menu's entries
    // open it: an old catalog's Access file is listed under the module that
    // converts it, and has no module of its own extension.
    TPluginsManager& modules = root_.Catalog().GetDBManager().GetPluginsManager();
    const TPluginLoader* module = entry.Tag == kOldInstallCatalogTag ? modules.FindPlugin(SQLiteModuleName)
                                  : entry.Tag >= 0 && entry.Tag < modules.GetCount() ? modules.GetPlugin(entry.Tag)
                                                                                      : nullptr;
    // A tag outside the module list falls back to the module whose FileExt is the extension; with
    // none found the module name is empty.
    if (!module)
        module = modules.FindPluginByProperty("FileExt", ext);
    StartOpenCatalog(dir, code, module ? module->GetName() : std::string());
}

// ---- the new-catalog page ---------------------------------------------------------------------------

void TLoginModel::StartNewCatalog()
{
    page_ = TLoginPage::NewCatalog;
    // The cookie is read only when no earlier call has taken a registration from it.
    if (!cookieRead_)
        ReadRegistration();
    root_.GlobalDefinition().FillCatalogTypes(catalogTypes_, false);
    typeDescriptions_.clear();
    // The descriptions keep the order of catalogTypes_, so one index serves both lists.
    for (const std::string& line : catalogTypes_)
        typeDescriptions_.push_back(
            ReadTypeDescription(root_.Catalog().GetDefinition(), IntegerOr0(CaptionValue::ValueOf(line))));
    const std::string preferred = root_.Settings().IniSettings().GetString(siCatalogPreferable);
    // Gives the index of the first type whose value part equals the value, or -1 when there is
    // none.
    const auto typeIndex = [this](const std::string& value) {
        for (std::size_t i = 0; i < catalogTypes_.size(); ++i)
            if (CaptionValue::ValueOf(catalogTypes_[i]) == value)
                return static_cast<int>(i);
        return -1;
    };
    selectedType_ = typeIndex(preferred);
    if (selectedType_ < 0 && !catalogTypes_.empty())
        selectedType_ = 0;
    newFields_ = {};
    newFields_.UserName = kDefaultUserName;
    if (registration_.IsComplete()) {
        newFields_.Code = registration_.CatalogCode;
        newFields_.UserName = registration_.UserName;
        // A registered type missing from the list leaves no type selected, overriding the fallback
        // to the first type, so validation asks for a type.
        selectedType_ = typeIndex(std::to_string(registration_.CatalogType));
    }
    newFields_.TypeSelected = selectedType_ >= 0;
    if (newFields_.TypeSelected)
        newFields_.TypeValue = CaptionValue::ValueOf(catalogTypes_[static_cast<std::size_t>(selectedType_)]);
}

std::string TLoginModel::CatalogTypeDescription(int index) const
{
    // An empty description is returned as it is rather than translated.
    if (index < 0 || index >= static_cast<int>(typeDescriptions_.size()) ||
        typeDescriptions_[static_cast<std::size_t>(index)].empty())
        return {};
    return Tr(typeDescriptions_[static_cast<std::size_t>(index)]);
}

bool TLoginModel::ShowsUserName() const
{
    return root_.IsAdvancedMode();
}

std::string TLoginModel::NewCodeHint(const std::string& typedCode) const
{
    const std::string code = LowerCase(typedCode);
    // The rule text is shown both for a code that breaks the rules and for a valid code with no
    // catalog yet. "Shop" becomes "shop", and when "shop" exists the lowercase hint follows.
    if (!TCatalogDefinition::IsValidCatalogCode(code) || !root_.Catalog().CatalogFileExists(code))
        return Tr("3 to 20 characters: a-z, 0-9, \"-\" and \"_\", without blanks");
    // Capitals are worth a word only when the code has them.
    if (code != typedCode)
        return TTranslation::OrEnglish(translation_).Format(
            "Codes are lowercase: the catalog \"$1\" exists already.", {code});
    return TTranslation::OrEnglish(translation_).Format("The catalog \"$1\" exists already.", {code});
}

std::vector<std::string> TLoginModel::ValidateNewCatalog(const TNewCatalogFields& fields) const
{
    std::vector<std::string> messages;
    // Every check runs, so the dialog shows all problems together.
    if (!fields.TypeSelected)
        messages.push_back(Tr("Catalog type must be selected"));
    if (!HasOnlyCodeCharacters(fields.Code))
        messages.push_back(Tr("Catalog code contains wrong symbols"));
    if (fields.Code.empty())
        messages.push_back(Tr("Catalog code must be entered"));
    if (fields.UserName.empty())
        messages.push_back(Tr("User name must be entered"));
    if (fields.Password.size() < static_cast<std::size_t>(kMinPasswordLength))
        messages.push_back(TTranslation::OrEnglish(translation_).Format("Password must be at least $1 chars",
                                                                         {kMinPasswordLength}));
    if (fields.Password != fields.Confirmation)
        messages.push_back(Tr("Passwords differ"));
    // The registered password applies only to the registered code, compared with its case.
    if (!request_.RegisteredPassword.empty() && fields.Password != request_.RegisteredPassword &&
        fields.Code == request_.RegisteredCode)
        messages.push_back(Tr("Password you have registered at server doesn\\`t match"));
    return messages;
}

bool TLoginModel::ConfirmNewCatalog(const TNewCatalogFields& fields)
{
    const std::vector<std::string> messages = ValidateNewCatalog(fields);
    if (!messages.empty()) {
        std::string text;
        for (const std::string& message : messages)
            text += message + "\r\n";
        gui_.ShowError(text, false, "");
        return false;
    }
    request_.Mode = TLoginMode::NewCatalog;
    // A type value that is no number becomes 0.
    request_.CatalogType = IntegerOr0(fields.TypeValue);
    request_.CatalogCode = fields.Code;
    request_.UserName = fields.UserName;
    request_.Password = fields.Password;
    // Clears what an earlier open page put in the request, so that those values do not carry over
    // into the creation.
    request_.DbDir.clear();
    request_.ServerName.clear();
    request_.DbUserName.clear();
    request_.DbPassword.clear();
    request_.SaveDbPassword = false;
    // Remembered once the catalog exists with this password: a creation that
    // is refused or fails leaves the remembered login of the code as it was.
    savePassword_ = fields.SavePassword;
    return true;
}

std::string TLoginModel::RegistrationUrl(const std::string& code, const std::string& typeValue) const
{
    // The code is URL-encoded; the type value is appended as it is.
    return root_.Settings().IniSettings().GetString(siURLRegistration) +
           "?inputCatalogCode=" + TParamList::UrlEncode(code, true) + "&lstCatalogType=" + typeValue;
}

// ---- the open page --------------------------------------------------------------------------------

void TLoginModel::StartOpenCatalog(const std::string& dbDir, const std::string& catalogCode, const std::string& dbType)
{
    page_ = TLoginPage::OpenCatalog;
    request_.Mode = TLoginMode::OpenCatalog;
    request_.DbDir = dbDir;
    request_.DbType = dbType;
    // The lowercase code is both the catalog opened and the INI section its login is read from.
    request_.CatalogCode = LowerCase(catalogCode);
    const TRememberedLogin login = ReadLogin(kCatalogSection, request_.CatalogCode);
    request_.UserName = login.UserName;
    request_.Password = login.Password;
    // Kept so that ConfirmOpenCatalog can tell an unchanged stored password from a newly typed
    // one.
    openFilledPassword_ = login.Password;
    openSavePassword_ = login.PasswordSaved;
}

std::string TLoginModel::OpenUserName() const
{
    return request_.UserName.empty() ? std::string(kDefaultUserName) : request_.UserName;
}

void TLoginModel::ConfirmOpenCatalog(const std::string& userName, const std::string& password, bool savePassword)
{
    request_.Mode = TLoginMode::OpenCatalog;
    request_.UserName = userName;
    request_.Password = password;
    const std::string section = kCatalogSection + request_.CatalogCode;
    TIniSettings& ini = root_.Settings().IniSettings();
    // The user name is remembered at once, before the open is tried.
    ini.WriteValue(section, "UserName", userName);
    // An unchanged remembered password is left as it is stored; a new one is
    // remembered once it opened the catalog, so that a mistyped password
    // never takes the place of one that works.
    savePassword_ = savePassword && password != openFilledPassword_;
    // Unticking the box forgets the stored password at once, whether or not the open succeeds.
    if (!savePassword)
        ini.WriteValue(section, "Password", "");
}

// ---- the new-catalog-from-host page ----------------------------------------------------------

void TLoginModel::StartNewCatalogFromHost()
{
    page_ = TLoginPage::NewCatalogFromHost;
}

bool TLoginModel::ConfirmNewCatalogFromHost(const std::string& code, const std::string& userName,
                                            const std::string& password)
{
    // All empty fields are reported together; the code is not checked for its characters here.
    std::string text;
    if (code.empty())
        text += Tr("Catalog code must be entered") + "\r\n";
    if (userName.empty())
        text += Tr("User name must be entered") + "\r\n";
    if (password.empty())
        text += Tr("Password must be entered") + "\r\n";
    if (!text.empty()) {
        gui_.ShowError(text, false, "");
        return false;
    }
    request_.Mode = TLoginMode::NewCatalogFromHost;
    request_.CatalogType = kCatalogTypeFromHost;
    request_.CatalogCode = code;
    request_.UserName = userName;
    request_.Password = password;
    request_.DbDir.clear();
    request_.ServerName.clear();
    request_.DbUserName.clear();
    request_.DbPassword.clear();
    request_.SaveDbPassword = false;
    return true;
}

// ---- the hosting-service account ----------------------------------------------------------------

TRememberedLogin TLoginModel::StartHostAccount()
{
    page_ = TLoginPage::HostAccount;
    TTolvexCatalog* open = root_.Catalog().GetOpenCatalog();
    // With no catalog open the section is "catalogauth-" with an empty code.
    hostAccountCode_ = open ? open->GetCatalogCode() : std::string();
    TRememberedLogin login = ReadLogin("catalogauth-", hostAccountCode_);
    if (login.UserName.empty())
        login.UserName = kDefaultUserName;
    return login;
}

void TLoginModel::ConfirmHostAccount(const std::string& userName, const std::string& password, bool savePassword)
{
    WriteLogin("catalogauth-", hostAccountCode_, userName, password, savePassword);
}

// ---- carrying out ------------------------------------------------------------------------------------

bool TLoginModel::ProcessLogin(bool accepted)
{
    // A cancelled dialog counts as done, and nothing is created or opened.
    if (!accepted)
        return true;
    if (request_.CatalogCode.empty()) {
        gui_.ShowError(Tr("Empty catalog code"), false, "");
        return false;
    }
    const bool fromHost = request_.Mode == TLoginMode::NewCatalogFromHost;
    // Only a catalog taken from the hosting service may open with catalog type zero.
    const std::uint8_t flags = fromHost ? kOpenAcceptTypeZero : 0;
    if (request_.Mode == TLoginMode::NewCatalog || fromHost) {
        if (!CreateRequestedCatalog())
            return false;
        // The password of a new catalog is remembered only after the creation succeeded, under the
        // lowercase code.
        if (request_.Mode == TLoginMode::NewCatalog && savePassword_)
            WriteLogin(kCatalogSection, LowerCase(request_.CatalogCode), request_.UserName, request_.Password, true);
    }
    // With no mode set there is nothing to open.
    if (request_.Mode == TLoginMode::Nothing)
        return true;

    std::string error;
    try {
        // Errors arrive either in error or as an ETolvexException; both end in the same message
        // below.
        root_.OpenCatalog(request_.DbDir, request_.DbType, "", request_.CatalogCode, request_.UserName,
                          request_.Password, flags, error);
    } catch (const EFatalTolvexException&) {
        // The program cannot go on: the handler of errors says so and ends it.
        throw;
    } catch (const ETolvexException& e) {
        error = e.what();
    }
    if (!error.empty() && fromHost) {
        // The download's catalog that did not open goes; the catalog here stays.
        std::unique_ptr<TAbstractDBConnectionFactory> files =
            ::DBManager->CreateDatabasePlugin(request_.DbType, "");
        files->DeleteDatabase(request_.DbDir, "", LowerCase(request_.CatalogCode), "", "");
    }
    if (!error.empty()) {
        gui_.ShowError(error, false, "");
        return false;
    }
    TTolvexCatalog* open = root_.Catalog().GetOpenCatalog();
    // The open page's new password is stored only once it has opened the catalog.
    if (open && request_.Mode == TLoginMode::OpenCatalog && savePassword_)
        root_.Settings().IniSettings().WriteValue(kCatalogSection + request_.CatalogCode, "Password",
                                                  Functions().ScramblePassword(request_.Password));
    // The hosting service's download runs after a catalog of the hosting type opened; a problem it
    // reports is shown, but the login still counts as done.
    if (open && open->GetCatalogType() == kCatalogTypeFromHost && hostDownload_) {
        const std::string problem = hostDownload_(request_);
        if (!problem.empty())
            gui_.ShowError(problem, false, "");
    }
    return true;
}

bool TLoginModel::CreateRequestedCatalog()
{
    // A catalog taken from the hosting service is made only when the service answers.
    if (request_.Mode == TLoginMode::NewCatalogFromHost && !hostDownload_) {
        gui_.ShowError(Tr("The hosting service is not reachable, so no catalog can be taken from it now."),
                       false, "");
        return false;
    }
    // A fresh program folder has no database folder yet.
    std::error_code folderError;
    // Any error is ignored here; a creation that then cannot write reports that itself.
    std::filesystem::create_directories(root_.Settings().GetDatabasePath(), folderError);
    TCatalogDefinition::TNewCatalog creation;
    creation.DbType = request_.DbType;
    creation.CatalogType = request_.CatalogType;
    creation.ServerName = request_.ServerName;
    creation.CatalogCode = request_.CatalogCode;
    creation.AdminUserName = request_.UserName;
    creation.AdminPassword = request_.Password;
    creation.DbUserName = request_.DbUserName;
    creation.DbPassword = request_.DbPassword;
    creation.SaveDbPassword = request_.SaveDbPassword;
    creation.CompanyName = request_.CompanyName;
    creation.Email = request_.Email;
    creation.InitStructure = true;
    creation.WithInitPages = true;
    // The site's start page is asked for the home page's id under the web
    // tree's root; the type's home page holds that id, so the creation
    // puts the whole site below it.
    if (webSite_ && request_.Mode != TLoginMode::NewCatalogFromHost)
        root_.Catalog().GetDefinition().SetWebSiteImport(webSite_->StartUrl(), webSite_->DownloadDepth,
                                                         webSite_->MaxPages, webSite_->OnlyUnderlying, kHomePageItemId, kWebTreeRootId);
    // False from the creation comes after its own message (the code is
    // taken, the file cannot be deleted …): the dialog says what it meant.
    try {
        if (request_.Mode == TLoginMode::NewCatalogFromHost) {
            // Built and filled beside the catalog of that code (if there is
            // one), which it replaces only once the download is whole.
            const std::string downloads = host_download::Folder(root_.Settings().GetDatabasePath());
            if (!root_.Catalog().GetDefinition().CreateCatalogForDownload(creation, downloads))
                return false;
            // ProcessLogin then opens the catalog in the downloads folder, and deletes it there if
            // the open fails.
            request_.DbDir = downloads;
            return true;
        }
        if (root_.Catalog().GetDefinition().CreateCatalog(creation))
            return true;
        gui_.ShowError(Tr("Cannot create catalog"), false, "");
        return false;
    } catch (const EFatalTolvexException&) {
        // The program cannot go on: the handler of errors says so and ends it.
        throw;
    } catch (const ETolvexException& e) {
        gui_.ShowError(Tr("Cannot create catalog") + "\r\n" + e.what(), false, "");
        return false;
    }
}
