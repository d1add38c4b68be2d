/*
 * Stores a file as a binary object item of the catalog. Store reads the whole file through
 * TMediaFiles before it touches the database, then finds or creates the target item (optionally in
 * a named folder under the binary-objects root). It writes the per-language names and the
 * alternative file name on the names object, and the file name and bytes on the binary object.
 * Created lists each folder and item this call made; FindByCaption and IsEmbeddable are separate
 * lookups.
 */
#include "catalog/media/BinaryObjectStore.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFolders.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/media/MediaFiles.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "storage/IdRanges.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <filesystem>
#include <sstream>

namespace {

// Item type and class share one number; member ids belong to their class, so the alternative file
// name (names class) and the data (binary object class) can both be 2.
constexpr int kBinaryObjectItemType = 304;
constexpr int kBinaryObjectClassId = 304;
constexpr int kFileNameMemberId = 1;
constexpr int kDataMemberId = 2;
constexpr int kAltFileNameMemberId = 2;

}  // namespace

TBinaryObjectStore::TBinaryObjectStore(const TServices& services, TAbstractDBConnection& connection,
                                       std::string catalogCode)
    : services_(services), connection_(connection), code_(std::move(catalogCode))
{
}

bool TBinaryObjectStore::IsEmbeddable(const std::string& fileName)
{
    // Only the last extension counts and case is ignored: "Menu.SWF" is embeddable, while
    // "a.swf.txt" and a name without an extension are not.
    const std::string extension = ascii_text::LowerCase(std::filesystem::path(fileName).extension().string());
    return extension == ".swf" || extension == ".jar" || extension == ".class";
}

int TBinaryObjectStore::FindByCaption(const std::string& caption)
{
    // A blank caption matches nothing; otherwise the id comes from the first binary object whose
    // name member (class 1, member 1) equals the caption exactly.
    if (ascii_text::Trim(caption).empty())
        return 0;
    return catalog_sql::IntOf(catalog_sql::FirstField(
        connection_,
        "SELECT a.ItemId FROM CStrings a WHERE a.CatalogCode = :CatalogCode AND a.ClassId = 1 AND a.MemberId = 1 "
        "AND a.StringValue = :StringValue AND a.ItemId IN (SELECT b.ItemId FROM Items b WHERE b.CatalogCode = "
        "a.CatalogCode AND b.ItemType = " + std::to_string(kBinaryObjectItemType) + ")",
        code_, "ItemId", {{"StringValue", caption}}));
}

TBinaryObjectStore::TResult TBinaryObjectStore::Store(const TRequest& request)
{
    // Read first: a refused file writes nothing.
    const std::string bytes = TMediaFiles::ReadObjectFile(request.FileName);
    TResult result;
    result.FileName = std::filesystem::path(request.FileName).filename().string();
    result.MimeType = TCommonFunctions::GetMimeTypeByFileName(request.FileName);
    result.Bytes = static_cast<std::int64_t>(bytes.size());

    // A nonzero ReplaceItemId skips creation and overwrites that item's values in place.
    int itemId = request.ReplaceItemId;
    if (itemId == 0) {
        // The folder is looked up first without creating it and is created only when missing, so
        // Created holds only a folder this call made; when neither step yields one, the item goes
        // to the root.
        int folder = kBinaryObjectsRootId;
        if (!request.FolderName.empty() && services_.Folders) {
            const int existing =
                services_.Folders->FindOrCreateFolder(kBinaryObjectsRootId, request.FolderName, false, connection_, "XXX");
            const int found = existing ? existing
                                       : services_.Folders->FindOrCreateFolder(kBinaryObjectsRootId, request.FolderName,
                                                                               true, connection_, "XXX");
            if (found)
                folder = found;
            if (found && !existing)
                result.Created.push_back(found);
        }
        itemId = services_.Catalog.CreateItem(kBinaryObjectItemType, folder, 0, code_, connection_, 0);
        if (itemId == 0)
            throw ECriticalTolvexException("The binary object cannot be created");
        result.Created.push_back(itemId);
    }
    result.ItemId = itemId;

    const std::unique_ptr<TTolvexObject> names =
        services_.Objects.GetObjectTyped(itemId, kNamesClassId, connection_, code_);
    const std::unique_ptr<TTolvexObject> object =
        services_.Objects.GetObjectTyped(itemId, kBinaryObjectClassId, connection_, code_);
    if (!names || !object)
        throw ECriticalTolvexException("The binary object cannot be stored");
    // Each entry is "lang=name": "en=Manual" names the item "Manual" for en; an entry without '='
    // or starting with it is skipped.
    for (const std::string& entry : request.Names) {
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos && equals > 0)
            names->SetStringById(kItemNameMemberId, entry.substr(0, equals), entry.substr(equals + 1), 0);
    }
    names->SetStringById(kAltFileNameMemberId, request.LangCode, request.AltFileName, 0);
    names->Save();

    object->SetStringById(kFileNameMemberId, request.LangCode, result.FileName, 0);
    std::istringstream stream(bytes);
    object->SetBinaryDataById(kDataMemberId, request.LangCode, result.MimeType, stream, 0, nullptr);
    object->Save();
    return result;
}
