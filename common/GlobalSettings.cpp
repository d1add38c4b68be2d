/*
 * Builds the settings service around tolvex.ini in the program folder. Construction removes what
 * interrupted writes of that file left behind, creates the temp and preview folders, and
 * configures the translation service when one is given. Folder queries return the program folder
 * plus a fixed name, except the database folder, which comes from a setting. The window placement
 * is kept as four integer settings, with UndefinedInteger marking one that is absent.
 */
#include "common/GlobalSettings.h"

#include "common/AtomicFile.h"
#include "common/Exceptions.h"
#include "common/IniFile.h"
#include "common/Translation.h"

#include <filesystem>

namespace {

const char* const kSettingsFileName = "tolvex.ini";
const char* const kDatabasePathWord = ":dbpath";

// Replaces the value only when the setting is stored.
void ReadDefined(const TIniSettings& settings, int id, int& value)
{
    // Reading with UndefinedInteger as the default separates a stored value from an absent one.
    int stored = settings.GetInteger(id, UndefinedInteger);
    if (stored != UndefinedInteger)
        value = stored;
}

}  // namespace

TGlobalSettings::TGlobalSettings(const std::string& appDir, TTranslation* translation)
    : appDir_(appDir), iniSettings_(appDir + "/" + kSettingsFileName)
{
    // What a killed write of the settings file left beside it (the file
    // is written through WriteFileAtomically's temporary names).
    RemoveAbandonedTempFiles(iniSettings_.FileName());
    TIniFile::RemoveAbandonedWritersLock(iniSettings_.FileName());
    // Either failure throws from the constructor, so the translation service is then never set up.
    CreateFolder(GetTempDir());
    CreateFolder(GetPreviewDir());
    if (translation)
        SetUpTranslation(*translation);
}

void TGlobalSettings::CreateFolder(const std::string& folder) const
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories reports no error when the folder already exists; the is_directory check
    // catches a path that exists as something else.
    if (ec || !std::filesystem::is_directory(folder))
        throw EFatalTolvexException("Cannot create the folder \"" + folder + "\"");
}

void TGlobalSettings::SetUpTranslation(TTranslation& translation) const
{
    // The interface font defaults to size 9 and the fixed font to 10 when none is stored.
    translation.SetFont(iniSettings_.GetString(siFontName), iniSettings_.GetInteger(siFontSize, 9));
    translation.SetFixedFont(iniSettings_.GetString(siFixedFontName),
                             iniSettings_.GetInteger(siFixedFontSize, 10));
    translation.SetAppDir(appDir_);
    // The program folder is handed over before the language is loaded, since that is where the
    // dictionary files are found.
    translation.LoadLanguage(iniSettings_.GetString(siDefaultLanguageCode));
}

std::string TGlobalSettings::GetDatabasePath() const
{
    std::string path = iniSettings_.GetString(siDatabaseDefaultPath);
    return path.empty() ? appDir_ + "/UserData" : path;
}

// The program folder's separators are already "/" here, so the temp,
// preview and report folders need no separator conversion.
std::string TGlobalSettings::GetTempDir() const
{
    return appDir_ + "/temp";
}

std::string TGlobalSettings::GetPreviewDir() const
{
    return appDir_ + "/preview";
}

std::string TGlobalSettings::GetFtpStagingDir() const
{
    return appDir_ + "/FtpPublish";
}

std::string TGlobalSettings::GetReportDir() const
{
    return appDir_ + "/report";
}

std::string TGlobalSettings::ExpandPath(const std::string& value) const
{
    // Only the exact word matches; a value such as ":dbpath/x" comes back unchanged.
    return value == kDatabasePathWord ? GetDatabasePath() : value;
}

void TGlobalSettings::RestoreWindowPlacement(TWindowPlacement& placement) const
{
    int left = iniSettings_.GetInteger(siWindowLeft, UndefinedInteger);
    // With no stored left edge the other fields keep the caller's values.
    if (left == UndefinedInteger) {
        placement.maximised = true;
        return;
    }
    placement.maximised = false;
    placement.left = left;
    ReadDefined(iniSettings_, siWindowTop, placement.top);
    ReadDefined(iniSettings_, siWindowWidth, placement.width);
    ReadDefined(iniSettings_, siWindowHeight, placement.height);
}

void TGlobalSettings::SaveWindowPlacement(const TWindowPlacement& placement)
{
    // Maximised is not stored, so a later restore with a stored left edge always gives a window
    // that is not maximised.
    iniSettings_.SetInteger(siWindowLeft, placement.left);
    iniSettings_.SetInteger(siWindowTop, placement.top);
    iniSettings_.SetInteger(siWindowWidth, placement.width);
    iniSettings_.SetInteger(siWindowHeight, placement.height);
}
