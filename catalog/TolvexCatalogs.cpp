// The root object's catalog operations: opening, closing, reopening and
// deleting the catalog, backing up, restoring and compacting its database,
// and the backup reminder.
#include "catalog/Tolvex.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/TolvexGuiControl.h"
#include "catalog/TolvexShell.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "common/GlobalSettings.h"
#include "common/StallRecorder.h"
#include "common/IniSettings.h"
#include "catalog/Singletons.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DBManager.h"
#include "storage/DatabaseModuleContext.h"
#include "storage/GlobalDefinition.h"
#include "storage/MemberValueText.h"
#include "storage/SQLiteFiles.h"

namespace {

// The answers of a catalog opening that ask the root object to act.
constexpr const char* kReopen = "reopen";
// The other answer the opening can give. OpenCatalog clears the error and closes the catalog, so
// the caller shows no failure.
constexpr const char* kCloseCatalog = "closecatalog";

}  // namespace

// ---- opening and closing ----------------------------------------------------------------

void TTolvex::OpenCatalog(const std::string& dbPath, const std::string& dbType, const std::string& dbParams,
                          const std::string& catalogCode, const std::string& userName, const std::string& password,
                          std::uint8_t flags, std::string& error)
{
    error.clear();
    // An empty catalog code opens nothing and leaves the error empty, so the caller sees the same
    // result as a success.
    if (catalogCode.empty())
        return;
    stall_activity::Note("catalog", "opening");
    try {
        catalog_->Open(dbPath, dbType, dbParams, catalogCode, userName, password, flags, error);
    } catch (...) {
        // A failure that raised leaves no half-open catalog behind.
        if (catalog_->IsOpen())
            catalog_->Close();
        throw;
    }
    // A failure is either a non-empty error or a catalog that did not end up open. In both cases
    // the login is not remembered and nothing is shown as opened.
    if (!error.empty() || !catalog_->IsOpen()) {
        // The error is cleared so the caller reports nothing. The reopening is posted to run after
        // the current event, not inside this opening.
        if (error == kReopen) {
            error.clear();
            environment_.Shell->PostReopenCatalog();
        } else if (error == kCloseCatalog) {
            error.clear();
            catalog_->Close();
        } else if (catalog_->IsOpen()) {
            catalog_->Close();
        }
        return;
    }
    // Only a successful opening is remembered. OpenRememberedCatalog, DeleteCatalog and the
    // backup, restore and compaction functions all work from these parameters.
    SetLoginParams({dbPath, dbType, dbParams, catalogCode, userName, password});
    // Only catalog types above zero get the backup reminder, the GUI state, the main caption and
    // CatalogOpened. Other types open without them.
    if (catalog_->GetOpenCatalog()->GetCatalogType() > 0)
        ShowCatalogOpened(catalogCode);
}

void TTolvex::ShowCatalogOpened(const std::string& catalogCode)
{
    // Under the database's name, as the backup keeps it (a style catalog's
    // database is named otherwise than its code).
    if (AskBackupReminder(CatalogDatabaseName()))
        AutoBackupCatalog();
    // guiControl_ is null in a program without a main window. The caption and CatalogOpened still
    // go to the shell.
    if (guiControl_) {
        guiControl_->UpdateCatalogState(true);
        guiControl_->SetStatusText(FormatMessage("Catalog \"$1\" opened", {catalogCode}), false, 0);
    }
    const int catalogType = catalog_->GetOpenCatalog()->GetCatalogType();
    environment_.Shell->SetMainCaption(
        FormatMessage("$1 $2 <Tolvex>", {catalogCode, globalDefinition_->GetCatalogTypeName(catalogType)}));
    environment_.Shell->CatalogOpened(catalogCode);
}

bool TTolvex::CloseCatalog()
{
    if (TCatalogData* data = GetCatalogData()) {
        stall_activity::Note("catalog", "closing");
        // A catalog that refuses to close stays open. Nothing is written to the settings, and
        // false tells callers such as ReopenCatalog, RestoreCatalog and CompactCatalog to stop.
        if (!data->CanClose())
            return false;
        TIniSettings& ini = settings_->IniSettings();
        // The last database name is stored globally. The user name is stored in the catalog's own
        // section, "catalog-" followed by its code.
        ini.SetString(siLastSessionDatabaseName, data->GetCatalogCode());
        ini.WriteValue("catalog-" + data->GetCatalogCode(), "UserName", login_.UserName);
    }
    if (guiControl_)
        guiControl_->RemoveCatalogActions();
    catalog_->Close();
    catalog_->GetDefinition().Load(0);
    if (guiControl_) {
        guiControl_->AddMenuActions();
        guiControl_->AddSearchItems();
        guiControl_->UpdateCatalogState(false);
    }
    environment_.Shell->SetMainCaption(Translate("Tolvex"));
    return true;
}

void TTolvex::ReopenCatalog()
{
    // If the close is refused, the catalog stays open and is not reopened.
    if (CloseCatalog())
        OpenRememberedCatalog();
}

void TTolvex::OpenRememberedCatalog()
{
    if (catalog_->IsOpen())
        return;
    // The copy is needed because the arguments would otherwise be references into login_, which
    // SetLoginParams overwrites during the opening.
    const TLoginParams login = login_;
    std::string error;  // the opening has shown its failures already
    OpenCatalog(login.DbPath, login.DbType, login.DbParams, login.CatalogCode, login.UserName, login.Password, 0,
                error);
}

bool TTolvex::DeleteCatalog(const std::string& catalogCode)
{
    // An empty code means the remembered catalog. Only that catalog can be deleted: asking for "A"
    // while "B" is remembered shows the error and deletes nothing.
    const std::string code = catalogCode.empty() ? login_.CatalogCode : catalogCode;
    // Nothing remembered means nothing that could be deleted.
    if (code.empty() || code != login_.CatalogCode || !catalog_->DeleteCatalogDatabase(code)) {
        CommonProcedures->Gui().ShowError(FormatMessage("Catalog \"$1\" cannot be deleted.", {code}), false);
        return false;
    }
    // The login is emptied, so later openings and backups no longer name the deleted catalog.
    login_ = {};
    ++loginEpoch_;
    catalog_->ForgetRecentCatalog(code);
    return true;
}

// ---- backup, restore, compaction -----------------------------------------------------------
//
// They work on the database of the remembered login: its folder (the
// database folder when the login named none) and its database name.

std::string TTolvex::CatalogFolder() const
{
    return login_.DbPath.empty() ? settings_->GetDatabasePath() : login_.DbPath;
}

std::string TTolvex::CatalogDatabaseName() const
{
    return TCatalogData::DatabaseNameOf(login_.CatalogCode, settings_->IniSettings());
}

std::unique_ptr<TAbstractDBConnectionFactory> TTolvex::CreateRememberedModule()
{
    return ::DBManager->CreateDatabasePlugin(login_.DbType, login_.DbParams);
}

void TTolvex::BackupCatalog()
{
    if (TTolvexCatalog* open = catalog_->GetOpenCatalog())
        open->GetConnectionFactory().BackupDatabase(CatalogFolder(), "", CatalogDatabaseName(), "", "");
}

void TTolvex::AutoBackupCatalog()
{
    if (TTolvexCatalog* open = catalog_->GetOpenCatalog())
        open->GetConnectionFactory().AutoBackup(CatalogFolder(), "", CatalogDatabaseName(), "", "");
}

void TTolvex::RestoreCatalog()
{
    if (!catalog_->IsOpen())
        return;
    // A module of its own is built from the remembered type and parameters, because the restore
    // runs after the open catalog and its connection factory are closed.
    std::unique_ptr<TAbstractDBConnectionFactory> module = CreateRememberedModule();
    // A database still open for the item being edited is never replaced.
    if (!CloseCatalog())
        return;
    // A backup the catalog could not be opened from (another catalog's, a
    // file of no catalog) is refused by name, the catalog left as it was.
    const std::string code = login_.CatalogCode;
    // The callback returns an empty string to accept a backup, or the message that refuses it.
    module->RestoreDatabase(CatalogFolder(), "", CatalogDatabaseName(), "", "",
                            [this, code](TAbstractDBConnection& backup, const std::string& file) {
                                std::string error;
                                if (TCatalogData::CheckStructureVersion(code, backup, error))
                                    return std::string();
                                // This is empty when the backup names no other catalog. The file
                                // is then refused as no catalog's backup.
                                const std::string other = TCatalogData::OtherCatalogCode(code, backup);
                                if (!other.empty())
                                    return FormatMessage("The file \"$1\" is a backup of the catalog \"$2\", not "
                                                         "of \"$3\". It was not restored: the catalog \"$3\" is "
                                                         "as it was.",
                                                         {file, other, code});
                                return FormatMessage("The file \"$1\" is no backup of a catalog that this program "
                                                     "can open. It was not restored: the catalog \"$2\" is as "
                                                     "it was.",
                                                     {file, code});
                            });
    // The reopening is posted whatever the restore did, so the catalog opens again from the
    // remembered login.
    environment_.Shell->PostReopenCatalog();
}

void TTolvex::CompactCatalog()
{
    if (!catalog_->IsOpen())
        return;
    std::unique_ptr<TAbstractDBConnectionFactory> module = CreateRememberedModule();
    if (!CloseCatalog())
        return;
    // The success message appears only when compaction reports true. The reopening is posted
    // either way.
    if (module->CompactDatabase(CatalogFolder(), "", CatalogDatabaseName(), "", ""))
        CommonProcedures->Gui().ShowInformation("Database has been successfully compressed", true);
    environment_.Shell->PostReopenCatalog();
}

// ---- backup reminder ---------------------------------------------------------------------------

bool TTolvex::AskBackupReminder(const std::string& databaseName)
{
    TIniSettings& ini = settings_->IniSettings();
    const std::string section = DatabaseBackupSection(databaseName);
    // The global flag turns the reminder off for every database. The section's "DontRemind" value
    // of "1" turns it off for this database only.
    if (ini.GetBool(siBackupDontRemind, false) || ini.ReadValue(section, "DontRemind", "") == "1")
        return false;
    // The interval counts days and defaults to 7. Zero or a negative value disables the reminder.
    const int interval = ini.GetInteger(siBackupRemind, 7);
    if (interval <= 0)
        return false;
    const int today = DayNumber(Now());
    const int last = TMemberValueText::ReadInteger(ini.ReadValue(section, "LastBackup", ""));
    // When no last backup is recorded, today is stored and nothing is asked, so counting starts at
    // this opening.
    if (last == 0) {
        ini.WriteValue(section, "LastBackup", std::to_string(today));
        return false;
    }
    // For example, with interval 7 and last backup on day 100, days 100 to 106 ask nothing and day
    // 107 asks.
    if (today - last < interval)
        return false;
    bool dontRemind = false;
    const int answer = CommonProcedures->Gui().AskQuestionWithCheckBox(
        FormatMessage("You have not backed-up your catalog database in more than $1 days. Backup now?",
                      {std::to_string(interval)}),
        FormatMessage("Don\\`t remind me again", {}), dontRemind, Translate("Process backup?"), false);
    // The checkbox is stored in the global flag, not in the database's section, and it is stored
    // whatever the answer was.
    ini.SetBool(siBackupDontRemind, dontRemind);
    // Only "Yes" returns true. ShowCatalogOpened then runs AutoBackupCatalog.
    return answer == mrYes;
}
