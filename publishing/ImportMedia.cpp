/*
 * Imports picture and binary files into the catalog. ImportStyleImages stores pictures directly:
 * it reads and checks every file first, then creates or reuses image items named after each file's
 * stem inside one unit of work, with each file on its own nested scope. ImportImages and
 * ImportBinaryObjects instead open an item dialog per file through services.RunDialog, passing it
 * name=value parameters, and ask whether to continue after a file that fails. Each returns how
 * many files were imported and which were skipped, and logs outcomes through services.Log when one
 * is set.
 */
#include "publishing/ImportMedia.h"

#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/CommonFunctions.h"
#include "common/Picture.h"
#include "common/PictureFile.h"
#include "common/WellKnownIds.h"
#include "publishing/ImportedItems.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/NameValueLines.h"
#include "storage/UnitOfWorkScope.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <utility>

namespace {

// Never asks after the last file: with 3 files, a failure at index 2 gives 3 >= 3 and returns
// true, and the loop then ends by itself.
bool AskToGoOn(TCommonGui& gui, const std::string& question, std::size_t index, std::size_t count)
{
    return index + 1 >= count || gui.AskQuestion(question, "", true) == mrYes;
}

// Without a log function the line is simply dropped.
void Log(const TImportMedia::TServices& services, const std::string& line)
{
    if (services.Log)
        services.Log(line);
}

// Style images take ids of the templates' image range, below its upper tenth.
constexpr int kStyleImageIdHigh = 690000;

// The alternative file name is what style sheets and pages use to name the
// picture; only the image of that name, or none, may take it.
bool UsableStyleImageName(TImportedItems& items, const std::string& name, int itemId)
{
    // An empty name fails at once, before any item is touched; otherwise the answer of
    // SetAltFileName decides.
    return !name.empty() && items.SetAltFileName(itemId, name);
}

}  // namespace

std::string TImportMedia::StyleImageName(const std::string& path)
{
    // The stem drops the folder and the last extension, then only letters, digits, '-' and '_'
    // remain: "/css/top bar.v2.png" gives "topbarv2".
    return AltNameOfPath(std::filesystem::path(path).stem().string());
}

TImportMedia::TResult TImportMedia::ImportStyleImages(const TServices& services, TImportedItems& items,
                                                      const std::vector<std::string>& files,
                                                      const std::string& folderName)
{
    TWaitCursor wait(services.Gui);
    TResult result;
    const auto skip = [&](const std::string& file, const std::string& why) {
        result.Skipped.push_back(file);
        Log(services, "Skipped \"" + file + "\": " + why);
    };
    // Every picture is read and checked before anything is written; its file's bytes are what is stored.
    std::vector<std::pair<std::string, TImportedItems::TEncodedPicture>> pictures;
    for (const std::string& file : files) {
        try {
            // Only ECriticalTolvexException skips a single file; any other exception ends the
            // whole import before anything is written.
            if (std::optional<TImportedItems::TEncodedPicture> picture = TImportedItems::PreparePicture(
                    TPictureFile::ReadBytes(file), TCommonFunctions::GetMimeTypeByFileName(file)))
                pictures.emplace_back(file, std::move(*picture));
            else
                skip(file, "the file holds no picture of a known format");
        } catch (const ECriticalTolvexException& error) {
            skip(file, error.what());
        }
    }
    // With nothing usable, no unit of work is opened and no folder is created.
    if (pictures.empty())
        return result;

    TUnitOfWorkScope unit(items.Connection());
    unit.Enter("Items");
    // The folder is found or made under the images root inside the outer unit, so it is written
    // only if that unit commits.
    const int folderId = items.Folder(kImagesRootId, folderName.empty() ? "Imported Images" : folderName);
    for (const auto& [file, picture] : pictures) {
        const std::string name = StyleImageName(file);
        // Each file on its own savepoint: one whose name cannot be taken leaves nothing behind.
        TUnitOfWorkScope one(items.Connection());
        one.Enter("Items");
        // An image item that already has this base name is reused, so importing the same file
        // again stores the new picture on the old item. Only otherwise is a new id taken between
        // kTemplateImageIdLow and kStyleImageIdHigh.
        int itemId = name.empty() ? 0 : items.ItemForBaseName(name, kImageItemType);
        if (itemId == 0 && !name.empty())
            itemId = items.CreateInRange(kImageItemType, folderId, kTemplateImageIdLow, kStyleImageIdHigh);
        if (!UsableStyleImageName(items, name, itemId)) {
            skip(file, "\"" + name + "\" is no file name an image can have here");
            continue;
        }
        items.SetName(itemId, name);
        items.SetName(itemId, name, kNoLanguageCode);
        items.StorePicture(itemId, picture, true);
        one.Commit();
        ++result.Imported;
        Log(services, "Imported \"" + file + "\" as \"" + name + "\"");
    }
    // A run that imported nothing leaves no folder behind either.
    if (result.Imported > 0)
        unit.Commit();
    return result;
}

// Filters the whole string, keeping letters and digits (by the current locale), '-' and '_'. Given
// a full path, it keeps the folder's characters too: "/img/a-1.png" gives "imga-1png".
std::string TImportMedia::AltNameOfPath(const std::string& path)
{
    std::string name;
    for (const char c : path)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            name += c;
    return name;
}

TImportMedia::TResult TImportMedia::ImportImages(const TServices& services, const std::vector<std::string>& files,
                                                 const std::string& folderName, const std::string& thumbnailSize,
                                                 const std::string& largeSize, int folderItemId)
{
    TResult result;
    // A folder item id above 0 takes precedence over the name; with neither, the dialog gets
    // "FolderName=Imported Images".
    const std::string folder = folderItemId > 0    ? "FolderItemId=" + std::to_string(folderItemId)
                               : folderName.empty() ? "FolderName=Imported Images"
                                                    : "FolderName=" + folderName;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        try {
            // A critical exception here skips the file without showing the dialog or asking
            // whether to go on.
            TPictureFile::Load(file);  // size and format checked before the dialog shows it
        } catch (const ECriticalTolvexException& error) {
            result.Skipped.push_back(file);
            Log(services, "Skipped \"" + file + "\": " + error.what());
            continue;
        }
        // The dialog reads these name=value lines and writes its answers back into params, where
        // ImageItemId is read after it closes.
        std::vector<std::string> params = {folder,
                                           "AltFileName=" + AltNameOfPath(file),
                                           "DontShowDatabaseList=yes",
                                           "InitFileName=" + file,
                                           "CanBackground=yes",
                                           "ThumbnailImageSize=" + thumbnailSize,
                                           "CanThumbnailCopy=yes",
                                           "LargeImageSize=" + largeSize,
                                           "CanLargeCopy=yes",
                                           "DontDefaultMainScale=yes"};
        // The dialog may close with OK and store nothing (the user kept an
        // image of the same caption): only a stored image counts.
        if (services.RunDialog("image", params) && std::atoi(ValueOfName(params, "ImageItemId").c_str()) > 0) {
            // A missing or non-numeric ImageItemId reads as 0 through atoi, so the file counts as
            // not stored and leads to the question below.
            ++result.Imported;
            Log(services, "Imported \"" + file + "\"");
        } else if (!AskToGoOn(services.Gui, "Continue with import images?", i, files.size())) {
            break;
        }
    }
    return result;
}

TImportMedia::TResult TImportMedia::ImportBinaryObjects(const TServices& services,
                                                        const std::vector<std::string>& files,
                                                        const std::string& folderName)
{
    TResult result;
    // Binary objects default to the folder "Imported Objects".
    const std::string folder = folderName.empty() ? "Imported Objects" : folderName;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<std::string> params = {"DontShowInsert=yes", "FolderName=" + folder, "DontShowDatabaseList=yes",
                                           "InitFileName=" + files[i]};
        // Here a dialog closed with OK counts as imported, without any item id being checked;
        // otherwise the user is asked to go on, except after the last file.
        if (services.RunDialog("insertbinaryobject", params))
            ++result.Imported;
        else if (!AskToGoOn(services.Gui, "Continue with import objects?", i, files.size()))
            break;
    }
    return result;
}
