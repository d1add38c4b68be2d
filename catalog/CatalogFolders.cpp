/*
 * Implements the catalog item helpers declared in CatalogFolders.h on top of the open catalog's
 * services. Folder lookup is a single SQL match on folder names, and creating a folder writes the
 * item and its name in one unit of work. Both image imports end in ImportPicture, which decodes
 * and re-encodes the bytes before anything is written. CreateImageItem then finds or creates the
 * subfolder, picks a free name with MakeUniqueItemName, and writes the item, its name and its
 * image data together. Fetch turns every HTTP failure into a reply that the URL import rejects.
 */
#include "catalog/CatalogFolders.h"

#include "storage/AbstractCatalog.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogQueries.h"
#include "common/AtomicFile.h"
#include "common/CommonFunctions.h"
#include "common/AsciiText.h"
#include "common/CommonGui.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "common/GlobalSettings.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "storage/UnitOfWorkScope.h"

#include <filesystem>
#include <sstream>

using namespace catalog_sql;
using std::to_string;

namespace {

// The tag under which an editing context's collection gives out an item's names object.
const char* const kNamesClassTag = "CommonNames";

// The error_code overload makes a missing or inaccessible path give false instead of throwing.
bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string ReadWholeFile(const std::string& path)
{
    std::optional<std::string> content = ReadFileContent(path);
    if (!content)
        throw ECriticalTolvexException("Cannot read the file " + path);
    return std::move(*content);
}

// The MIME type of a reply without parameters, lower case.
std::string BareMimeType(const std::string& contentType)
{
    // Keeps the part before any ';', trimmed and in lower case. For example, "Image/PNG; q=1"
    // gives "image/png".
    return ascii_text::LowerCase(ascii_text::Trim(contentType.substr(0, contentType.find(';'))));
}

// The item name an address gives: its path's last part, without query and
// without anything from a colon on.
std::string NameFromUrl(const std::string& url)
{
    std::string name = url.substr(0, url.find('?'));
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    return name.substr(0, name.find(':'));
}

}  // namespace

// ---- folders and names ---------------------------------------------------------------------------

int TCatalogFolders::FindOrCreateFolder(int parentId, const std::string& name, bool create,
                                        TAbstractDBConnection& connection, const std::string& langCode)
{
    // Returns before any query runs.
    if (name.empty() || langCode.empty())
        return 0;
    const std::string code = services_.Catalog.GetCatalogCode();
    // Matches the name rows of folders that sit directly under parentId, in langCode only, so a
    // folder named differently in this language is not found.
    const int found = IntOf(FirstField(
        connection,
        "SELECT * FROM CStrings AS a WHERE CatalogCode = :CatalogCode AND ClassId = " + to_string(kNamesClassId) +
            " AND MemberId = " + to_string(kItemNameMemberId) +
            " AND LangCode = :LangCode AND StringValue = :StringValue AND a.ItemId IN (SELECT b.ItemId FROM Items "
            "AS b WHERE b.CatalogCode = a.CatalogCode AND b.ItemType = " + to_string(kFolderItemType) +
            " AND b.ParentItemId = " + to_string(parentId) + ")",
        code, "ItemId", {{"LangCode", langCode}, {"StringValue", name}}));
    if (found != 0 || !create)
        return found;
    // A folder without its name would not be found again.
    TUnitOfWorkScope unit(connection);
    unit.Enter("Items");
    // The item is created and then named inside the same unit. NameItem is given no collection, so
    // it loads the names object from the database.
    const int folderId = services_.CatalogObject.CreateItem(kFolderItemType, parentId, 0, code, connection, 0);
    NameItem(folderId, name, langCode, connection, nullptr);
    unit.Commit();
    return folderId;
}

void TCatalogFolders::NameItem(int itemId, const std::string& name, const std::string& langCode,
                               TAbstractDBConnection& connection, TAbstractObjectCollection* collection)
{
    // Holds the names object only when it was loaded here, so it lives until the end of this call.
    std::unique_ptr<TTolvexObject> own;
    TAbstractCObject* names = nullptr;
    if (collection) {
        names = collection->GetObject(itemId, kNamesClassTag);
    } else {
        own = TTolvexObjectFactory(services_.ObjectContext)
                  .GetObjectTyped(itemId, kNamesClassId, connection, services_.Catalog.GetCatalogCode());
        names = own.get();
    }
    if (!names)
        return;
    const std::string defaultLang = services_.Catalog.GetDefaultLangCode();
    names->SetStringById(kItemNameMemberId, langCode, name, 0);
    // This compares the current language, not langCode, with the default. A call in the current
    // language therefore also writes the default-language name whenever the two differ.
    if (services_.Catalog.GetCurrentLangCode() != defaultLang)
        names->SetStringById(kItemNameMemberId, defaultLang, name, 0);
    names->Save();
}

std::string TCatalogFolders::SetItemName(int itemId, const TNewItemCaption& newItemCaption, const std::string& text,
                                         TAbstractDBConnection& connection, TAbstractObjectCollection* collection)
{
    // Without a caption function nothing is named, even when text is given.
    if (!newItemCaption)
        return {};
    const std::string name = text.empty() ? newItemCaption() : text;
    NameItem(itemId, name, services_.Catalog.GetCurrentLangCode(), connection, collection);
    return name;
}

std::string TCatalogFolders::MakeUniqueItemName(const std::string& baseName, TAbstractDBConnection& connection)
{
    std::string candidate = baseName;
    // Each candidate is built from baseName, not from the previous try. If "Logo" and "Logo (1)"
    // are both taken, the result is "Logo (2)".
    for (int counter = 1; services_.Queries.FindItemByName(candidate, "", connection) != 0; ++counter)
        candidate = baseName + " (" + to_string(counter) + ")";
    return candidate;
}

// ---- images --------------------------------------------------------------------------------------

int TCatalogFolders::ImportImageFromFile(const std::string& folder, const std::string& fileName,
                                         const std::string& subfolder, TAbstractDBConnection& connection)
{
    const std::string path = folder + "/" + fileName;
    if (!IsRegularFile(path))
        return 0;
    // Only the last part of fileName names the picture. For example, "sub/logo.png" gives the name
    // "logo.png" and the base name "logo".
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A name with no dot, such as "photo", or with a non-image extension imports nothing.
    if (dot == std::string::npos || !TCommonImages::IsImageExtension(name.substr(dot + 1)))
        return 0;
    const std::string mimeType = TCommonFunctions::GetMimeTypeByFileName(name);
    return ImportPicture(ReadWholeFile(path), name, mimeType, name.substr(0, dot), subfolder, connection);
}

int TCatalogFolders::ImportImageFromUrl(const std::string& url, const THttpGet& httpGet,
                                        const std::string& subfolder, TAbstractDBConnection& connection)
{
    // The hourglass is shown for the whole fetch, decode and write.
    TWaitCursor wait(services_.Gui);
    const THttpReply reply = Fetch(url, httpGet);
    const std::string sent = BareMimeType(reply.ContentType);
    if (reply.Body.empty() || !TCommonImages::IsImageMimeType(sent))
        return 0;
    // Only the known picture extension at the type's end is taken: nothing
    // else the server sent becomes part of a file name or path of ours.
    const std::string extension = sent.substr(sent.rfind('/') + 1);
    // The decoder gets the type from the name "picture." plus the extension. For example,
    // "image/png" gives "picture.png", which is encoded as "image/png".
    return ImportPicture(reply.Body, "picture." + extension, "image/" + extension, NameFromUrl(url), subfolder,
                         connection);
}

// Uses the given client, or else the static HttpGet with the proxy host and port from the ini
// settings.
TCatalogFolders::THttpReply TCatalogFolders::Fetch(const std::string& url, const THttpGet& httpGet)
{
    THttpReply reply;
    try {
        if (httpGet) {
            reply = httpGet(url);
        } else {
            const TIniSettings& settings = services_.Settings.IniSettings();
            reply = HttpGet(url, settings.GetString(siProxyName), settings.GetInteger(siProxyPort, 0));
        }
    } catch (...) {
        // Any failure of the transfer imports nothing, without a message.
        return {};
    }
    // Outside 2xx, the body is kept but the content type is cleared.
    if (reply.Status < 200 || reply.Status > 299)
        reply.ContentType.clear();
    return reply;
}

int TCatalogFolders::ImportPicture(const std::string& bytes, const std::string& decodeAs, const std::string& mimeType,
                                   const std::string& baseName, const std::string& subfolder,
                                   TAbstractDBConnection& connection)
{
    // The picture is made ready first: an item is created only for a
    // picture that can be stored, and with the type of the bytes written.
    const std::unique_ptr<TPicture> picture =
        TCommonImages::LoadGraphicFromBytes(TCommonFunctions::GetMimeTypeByFileName(decodeAs), bytes);
    if (!picture)
        return 0;
    std::stringstream encoded;
    int width = 0;
    int height = 0;
    std::int64_t size = 0;
    std::string writtenMimeType;
    // The picture is encoded at its own size into encoded. Its measured size and actual MIME type
    // come back through the output arguments.
    if (!TCommonImages::SavePictureToStream(*picture, mimeType, false, 0, TImageScaleType::Maximal, encoded, width,
                                            height, size, writtenMimeType))
        return 0;
    // The MIME type the encoder reports is stored, not the one that was asked for.
    return CreateImageItem(encoded, width, height, writtenMimeType, baseName, subfolder, connection);
}

// Writes everything inside one unit of work. The folder stays the images root unless the
// subfolder, looked up or created under that root in kNoLanguageCode, gives a nonzero id.
int TCatalogFolders::CreateImageItem(std::istream& encoded, int width, int height, const std::string& mimeType,
                                     const std::string& baseName, const std::string& subfolder,
                                     TAbstractDBConnection& connection)
{
    const std::string code = services_.Catalog.GetCatalogCode();
    TUnitOfWorkScope unit(connection);
    unit.Enter("Items");
    int folderId = kImagesRootId;
    if (!subfolder.empty())
        if (const int found = FindOrCreateFolder(kImagesRootId, subfolder, true, connection, kNoLanguageCode))
            folderId = found;
    const std::string name = MakeUniqueItemName(baseName, connection);
    const int itemId = services_.CatalogObject.CreateItem(kImageItemType, folderId, 0, code, connection, 0);
    TTolvexObjectFactory factory(services_.ObjectContext);
    const std::unique_ptr<TTolvexObject> names = factory.GetObjectTyped(itemId, kNamesClassId, connection, code);
    // The name is written in the default language only.
    names->SetStringById(kItemNameMemberId, services_.Catalog.GetDefaultLangCode(), name, 0);
    names->Save();
    const std::unique_ptr<TTolvexObject> image = factory.GetObjectTyped(itemId, kImageClassId, connection, code);
    image->SetLangNumber("ImageWidth", kNoLanguageCode, width, 0);
    image->SetLangNumber("ImageHeight", kNoLanguageCode, height, 0);
    image->SetBinaryDataById(kImageDataMemberId, kNoLanguageCode, mimeType, encoded, 0, nullptr);
    image->Save();
    unit.Commit();
    return itemId;
}

std::string TCatalogFolders::GetImageFileUrl(int itemId, TAbstractDBConnection& connection)
{
    // Id 0 returns without a query.
    if (itemId == 0)
        return {};
    const std::string subtype = TCommonFunctions::GetMimeSubtype(TextOf(FirstField(
        connection,
        "SELECT DataMimeType FROM CBinary WHERE CatalogCode = :CatalogCode AND ItemId = " + to_string(itemId) +
            " AND ClassId = " + to_string(kImageClassId) + " AND MemberId = " + to_string(kImageDataMemberId),
        services_.Catalog.GetCatalogCode(), "DataMimeType")));
    // For example, a stored type of "image/png" for item 42 gives "../images/42.png".
    return subtype.empty() ? std::string() : "../images/" + to_string(itemId) + "." + subtype;
}
