// The catalog object's list of catalog files that can be opened (login
// dialog and File menu) and the menu entries made from it.
#include "catalog/Catalog.h"

#include "catalog/CatalogDefinition.h"
#include "catalog/PluginLoader.h"
#include "catalog/PluginsManager.h"
#include "common/AsciiText.h"
#include "common/CaptionValue.h"
#include "common/GlobalSettings.h"
#include "storage/DBManager.h"
#include "storage/SQLiteModule.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using ascii_text::LowerCase;

namespace {

// This prefix goes in front of the names of catalogs found in the old install folder, giving
// entries like "prefix / name".
const char* const kOldInstallPrefix = "Tolvex 2.50";
const char* const kAccessFileExt = "mdb";

// Whether two folder names name the same folder (whatever separators,
// trailing separators or "." and ".." parts they are written with).
bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code error;
    const fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
    const fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
    // Appending an empty part gives both paths a trailing separator, so "dir" and "dir/" compare
    // equal after normalisation.
    return (first / "").lexically_normal() == (second / "").lexically_normal();
}

// The regular files of Dir with the extension Ext (any letter case), by name.
std::vector<std::string> FilesWithExtension(const std::string& dir, const std::string& ext)
{
    // For "mdb" the suffix is ".mdb". The name must be longer than the suffix, so a file named
    // just ".mdb" is skipped.
    std::string suffix(1, '.');
    suffix += LowerCase(ext);
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be read sets error and gives an empty loop instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        const std::string lower = LowerCase(name);
        if (entry.is_regular_file(error) && lower.size() > suffix.size() &&
            lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    // The sort is byte-wise, so names starting with capitals come before lowercase ones.
    std::sort(names.begin(), names.end());
    return names;
}

// Copies Source to Target through a temporary name.
void CopyFileInto(const std::string& source, const std::string& target)
{
    // The copy is written under target + ".tmp" and renamed afterwards, so target only appears
    // once the copy is complete. Any error removes the temporary file.
    const std::string temporary = target + ".tmp";
    std::error_code error;
    if (fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error))
        fs::rename(temporary, target, error);
    if (error)
        fs::remove(temporary, error);
}

}  // namespace

// The list is rebuilt from scratch on each call. Every entry's tag is the index of the module
// whose extension matched, which CatalogMenuItemClick uses to pick that module again.
void TCatalog::GetCatalogList(std::vector<TListEntry>& list)
{
    list.clear();
    const std::string programDir = services_.Settings.AppDir();
    const std::string dbDir = DatabaseDir();
    // When the program folder and the database folder are the same, it is scanned only once so its
    // files are not listed twice.
    const bool both = !SameFolder(programDir, dbDir);
    TPluginsManager& modules = services_.DBManager.GetPluginsManager();
    for (int i = 0; i < modules.GetCount(); ++i) {
        const TPluginLoader* module = modules.GetPlugin(i);
        const std::string ext = module->GetParam("FileExt");
        const std::string prefix = module->GetParam("OpenPrefix");
        // Duplicates are allowed here, so a catalog of the same name in both folders gives two
        // entries.
        AddCatalogFiles(dbDir, list, ext, prefix, i, true);
        if (both)
            AddCatalogFiles(programDir, list, ext, prefix, i, true);
    }
    // Old catalogs kept as Access files open through the login, which converts them.
    for (int i = 0; i < modules.GetCount(); ++i)
        if (modules.GetPlugin(i)->GetName() == SQLiteModuleName)
            AddCatalogFiles(dbDir, list, kAccessFileExt, "", i, false);
    AddOldInstallCatalogs(list);
}

void TCatalog::AddCatalogFiles(const std::string& dir, std::vector<TListEntry>& list, const std::string& ext,
                               const std::string& prefix, int tag, bool allowDuplicates)
{
    std::error_code error;
    if (ext.empty() || !fs::is_directory(dir, error))
        return;
    for (const std::string& fileName : FilesWithExtension(dir, ext)) {
        // The name is taken up to the first dot and lowercased, so "Shop.v2.db" becomes "shop".
        const std::string name = LowerCase(fileName.substr(0, fileName.find('.')));
        if (IsCreationWorkName(name))
            continue;  // a creation cut short left it: no catalog
        const bool listed = std::any_of(list.begin(), list.end(), [&](const TListEntry& entry) {
            // An entry counts as listed when its text before the first "=" equals the bare name.
            return entry.Text.substr(0, entry.Text.find('=')) == name;
        });
        // The listed check only matters when duplicates are not allowed.
        if (!allowDuplicates && listed)
            continue;
        // The entry text is the optional "prefix / ", the lowercased name, the caption-value
        // separator and the full path dir + "/" + fileName.
        list.push_back({(prefix.empty() ? "" : prefix + " / ") + name + CaptionValue::kSeparator + dir + "/" + fileName, tag});
    }
}

// Nothing is added when no old install folder is set, when it is missing, or when it is the
// program folder. Duplicates are refused, so names already listed from the own folders take
// precedence.
void TCatalog::AddOldInstallCatalogs(std::vector<TListEntry>& list)
{
    std::error_code error;
    if (oldInstallFolder_.empty() || !fs::is_directory(oldInstallFolder_, error) ||
        SameFolder(oldInstallFolder_, services_.Settings.AppDir()))
        return;
    AddCatalogFiles(oldInstallFolder_, list, SQLiteFileExt, kOldInstallPrefix, kOldInstallCatalogTag, false);
    AddCatalogFiles(oldInstallFolder_, list, kAccessFileExt, kOldInstallPrefix, kOldInstallCatalogTag, false);
}

std::vector<TCatalog::TMenuEntry> TCatalog::FillCatalogsMenu()
{
    std::vector<TListEntry> list;
    GetCatalogList(list);
    const auto lowerText = [](const TListEntry& entry) { return LowerCase(entry.Text); };
    // Entries are sorted case-insensitively on their whole text, then neighbours equal in
    // lowercase are dropped. Because the sort is stable, the copy listed first is the one kept.
    // The text includes the path, so the same name in two folders stays as two entries.
    std::stable_sort(list.begin(), list.end(),
                     [&](const TListEntry& a, const TListEntry& b) { return lowerText(a) < lowerText(b); });
    list.erase(std::unique(list.begin(), list.end(),
                           [&](const TListEntry& a, const TListEntry& b) { return lowerText(a) == lowerText(b); }),
               list.end());
    std::vector<TMenuEntry> entries;
    // File is empty when the entry text carries no value part.
    for (const TListEntry& entry : list)
        entries.push_back({CaptionValue::CaptionOf(entry.Text),
                           CaptionValue::HasValue(entry.Text) ? CaptionValue::ValueOf(entry.Text) : std::string(),
                           entry.Tag});
    return entries;
}

void TCatalog::CatalogMenuItemClick(const TMenuEntry& entry)
{
    // A caption like "prefix / shop" is reduced to "shop" by trimming what follows the first
    // slash. A caption without a slash is used as it is.
    std::string name = entry.Caption;
    if (const std::size_t slash = name.find('/'); slash != std::string::npos)
        name = ascii_text::Trim(name.substr(slash + 1));
    const std::size_t lastSeparator = entry.File.find_last_of("/\\");
    // dir is empty when File has no separator.
    const std::string dir = lastSeparator == std::string::npos ? std::string() : entry.File.substr(0, lastSeparator);

    TPluginsManager& modules = services_.DBManager.GetPluginsManager();
    const TPluginLoader* module = nullptr;
    if (entry.Tag == kOldInstallCatalogTag) {
        CopyOldInstallCatalog(entry.File);
        module = modules.FindPlugin(SQLiteModuleName);
    } else {
        // For other entries, the tag is the module index stored by GetCatalogList.
        module = modules.GetPlugin(entry.Tag);
    }
    // When no module is found, nothing is opened.
    if (module)
        OpenFileWithLogin(dir, name, module->GetName());
}

// The copy is made only when the database folder has no file of that name yet, so an existing file
// there is never overwritten. The target path is returned whether or not the copy succeeded.
std::string TCatalog::CopyOldInstallCatalog(const std::string& file)
{
    const std::size_t lastSeparator = file.find_last_of("/\\");
    const std::string fileName = lastSeparator == std::string::npos ? file : file.substr(lastSeparator + 1);
    const std::string target = DatabaseDir() + "/" + fileName;
    std::error_code error;
    if (!fs::exists(target, error))
        CopyFileInto(file, target);
    return target;
}

bool TCatalog::CatalogFileExists(const std::string& catalogName) const
{
    std::error_code error;
    // Only the SQLite form of the file name in the database folder is checked.
    return fs::exists(SQLiteDatabaseFileName(DatabaseDir(), catalogName), error);
}
