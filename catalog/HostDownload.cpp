/*
 * Manages the download folder below the database folder, where catalogs from the hosting service
 * are built. It names and recognises that folder, and clears what interrupted downloads left there
 * while reporting the catalog codes they belonged to. It also composes the two-sentence note the
 * user gets when a download ends without its catalog being put in place. Messages go through the
 * translation, or English when there is none, with the catalog code as $1.
 */
#include "catalog/HostDownload.h"

#include "common/Translation.h"
#include "storage/SQLiteModule.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace host_download {

namespace {

constexpr const char* kFolderName = "download";

std::string Formatted(const TTranslation* translation, const std::string& text, const std::string& code)
{
    const std::vector<TFormatArg> args{TFormatArg(code)};
    return TTranslation::OrEnglish(translation).FormatMessage(text, args, true);
}

}  // namespace

std::string Folder(const std::string& databaseFolder)
{
    return (fs::path(databaseFolder) / kFolderName).string();
}

bool IsDownloadFolder(const std::string& folder, const std::string& databaseFolder)
{
    std::error_code error;
    // An empty folder is rejected before any filesystem call; a path that cannot be compared sets
    // error, and the result is then false.
    return !folder.empty() && fs::equivalent(folder, Folder(databaseFolder), error) && !error;
}

std::vector<std::string> RemoveLeftDownloads(const std::string& databaseFolder)
{
    std::vector<std::string> codes;
    std::vector<fs::path> files;
    std::error_code error;
    const std::string extension = std::string(".") + SQLiteFileExt;
    // A missing or unreadable download folder sets error and the loop runs zero times, so the list
    // comes back empty; an entry whose kind cannot be read is skipped, as are directories.
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder(databaseFolder), error)) {
        std::error_code kind;
        if (!entry.is_regular_file(kind))
            continue;
        files.push_back(entry.path());
        // Only files with the SQLite extension count as left catalogs, and their stem is the code:
        // "shop.sqlite" gives "shop". Other files are removed but not reported.
        if (entry.path().extension() == extension)
            codes.push_back(entry.path().stem().string());
    }
    // The database's log goes before the database, so that it is never applied to another file.
    std::sort(files.begin(), files.end(), [&extension](const fs::path& a, const fs::path& b) {
        // False sorts before true, so every non-database file comes before every database file;
        // the order within each group is unspecified.
        return (a.extension() == extension) < (b.extension() == extension);
    });
    for (const fs::path& file : files)
        fs::remove(file, error);
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string EndNote(TEnd end, const std::string& code, bool catalogHere, const TTranslation* translation)
{
    std::string what;
    switch (end) {
    case TEnd::Cancelled:
        what = "The download of catalog \"$1\" from the hosting service was cancelled.";
        break;
    case TEnd::Failed:
        what = "The download of catalog \"$1\" from the hosting service did not finish.";
        break;
    case TEnd::CutOff:
        what = "The download of catalog \"$1\" from the hosting service was cut off: the program was stopped "
               "during it.";
        break;
    case TEnd::NotPlaced:
        what = "The catalog \"$1\" downloaded from the hosting service could not take the place of the catalog "
               "here (it is open in another program, or the download is damaged).";
        break;
    }
    // The second sentence depends only on whether a catalog of that code was here before the
    // download.
    const std::string state = catalogHere ? "The catalog \"$1\" on this computer is as it was."
                                          : "No catalog \"$1\" was made on this computer.";
    return Formatted(translation, what, code) + "\n" + Formatted(translation, state, code);
}

}  // namespace host_download
