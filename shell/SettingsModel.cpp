/*
 * Builds the language lists and reads and writes the values of the program settings dialog over an
 * ini settings object. ProgramLanguages and HelpLanguages scan folders for language codes and pass
 * them to Entries, which pairs each code with its display name. Load reads each value through the
 * numbered settings plus the raw Key/advanced entry. Save maps the same values back to sections
 * and keys and writes them all in one call.
 */
#include "shell/SettingsModel.h"

#include "common/AsciiText.h"
#include "common/IniFile.h"
#include "common/IniSettings.h"
#include "shell/HelpFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix)
{
    // The strict > means a name that is only the suffix, such as ".lng" alone, does not count.
    // Only the tail is lowered, so the suffix must be given in lower case.
    return text.size() > suffix.size() &&
           ascii_text::LowerCase(text.substr(text.size() - suffix.size())) == suffix;
}

}  // namespace

TSettingsModel::TSettingsModel(TIniSettings& ini, std::string programFolder, TLanguageName languageName)
    : ini_(ini), programFolder_(std::move(programFolder)), languageName_(std::move(languageName))
{
}

std::vector<std::string> TSettingsModel::Entries(const std::vector<std::string>& codes) const
{
    std::vector<std::string> entries;
    for (const std::string& code : codes)
        entries.push_back((languageName_ ? languageName_(code) : code) + "===" + code);
    return entries;
}

std::vector<std::string> TSettingsModel::ProgramLanguages() const
{
    // The built-in English comes first; a language file of its own for
    // English gives a second entry.
    std::vector<std::string> codes{"EN"};
    std::error_code error;
    // The error_code forms never throw, so a folder that cannot be listed, or an error partway
    // through, quietly ends the scan with the codes found so far.
    for (fs::directory_iterator it(programFolder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && EndsWithIgnoringCase(name, ".lng"))
            codes.push_back(ascii_text::UpperCase(name.substr(0, name.find('.'))));
    }
    std::sort(codes.begin(), codes.end());
    return Entries(codes);
}

std::vector<std::string> TSettingsModel::HelpLanguages() const
{
    std::vector<std::string> codes;
    const std::string helpFolder = HelpFiles::HelpFolder(programFolder_);
    std::error_code error;
    // An empty help folder path yields no codes; otherwise each subfolder's name is taken as a
    // code.
    if (!helpFolder.empty()) {
        for (fs::directory_iterator it(helpFolder, error), end; !error && it != end; it.increment(error))
            if (it->is_directory(error))
                codes.push_back(ascii_text::UpperCase(it->path().filename().string()));
    }
    std::sort(codes.begin(), codes.end());
    // Folder names that differ only in case collapse to one code after upper-casing, so duplicates
    // are removed after the sort.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return Entries(codes);
}

TProgramSettingsValues TSettingsModel::Load() const
{
    TProgramSettingsValues values;
    values.ProxyName = ini_.GetString(siProxyName);
    values.ProxyPort = ini_.GetString(siProxyPort);
    values.FixedFontName = ini_.GetString(siFixedFontName);
    values.FixedFontSize = ini_.GetString(siFixedFontSize);
    values.FontName = ini_.GetString(siFontName);
    values.FontSize = ini_.GetString(siFontSize);
    values.BackupRemind = ini_.GetString(siBackupRemind);
    values.BackupKeep = ini_.GetString(siBackupKeep);
    values.DontRemindBackup = ini_.GetBool(siBackupDontRemind, false);
    // Advanced is on only for the exact text "1"; a missing entry reads as off.
    values.AdvancedVersion = ini_.ReadValue("Key", "advanced", "") == "1";
    values.DatabasePath = ini_.GetString(siDatabaseDefaultPath);
    values.HelpLanguage = ini_.GetString(siDefaultHelpLanguageCode);
    values.Language = ini_.GetString(siDefaultLanguageCode);
    return values;
}

void TSettingsModel::Save(const TProgramSettingsValues& values)
{
    const std::pair<int, std::string> numbered[] = {
        {siFontName, values.FontName},
        {siFontSize, values.FontSize},
        {siFixedFontName, values.FixedFontName},
        {siFixedFontSize, values.FixedFontSize},
        {siProxyName, values.ProxyName},
        {siProxyPort, values.ProxyPort},
        {siBackupRemind, values.BackupRemind},
        {siBackupKeep, values.BackupKeep},
        {siDefaultLanguageCode, values.Language},
        {siDefaultHelpLanguageCode, values.HelpLanguage},
        {siDatabaseDefaultPath, values.DatabasePath},
        {siBackupDontRemind, TIniSettings::BoolText(values.DontRemindBackup)},
    };
    std::vector<TIniFile::TValue> entries;
    for (const auto& [id, value] : numbered) {
        std::string section, key;
        // An id that has no section and key is skipped rather than written.
        if (TIniSettings::GetSectionAndKey(id, section, key))
            entries.push_back({section, key, value});
    }
    // Advanced is written as "1" or "0", so Load reads it back unchanged.
    entries.push_back({"Key", "advanced", values.AdvancedVersion ? "1" : "0"});
    // One write of the file for all of them: a crash or a failed write
    // leaves either every old value or every new one, never a mix. The
    // settings object reads the file again when it changed on disk.
    TIniFile(ini_.FileName()).WriteStrings(entries);
}
