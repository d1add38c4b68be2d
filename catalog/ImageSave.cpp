/*
 * Writes pictures into image items of the open catalog. Prepare encodes the main picture and any
 * wanted thumbnail and large copy in parallel. Write then stores them, creating the main item in
 * the target folder when no item is given, and each copy as a child of the main item unless an
 * existing child copy can be reused. Per-language names and a single alt file name go to the
 * item's names object; dimensions, copy links and bytes go to its image object. Created items and
 * folders are recorded in created_, and the Last* members describe the picture stored last.
 */
#include "catalog/ImageSave.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFolders.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/PictureFile.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCatalog.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObject.h"

#include <future>
#include <sstream>

namespace {

// Member of the names object that holds the alt file name, always written without a language code.
constexpr int kAltFileNameMemberId = 2;

// The language and the name of a "LANG=name" entry.
std::pair<std::string, std::string> SplitEntry(const std::string& entry)
{
    // Splits at the first '=': an entry without one is all language and no name, and "en=a=b"
    // gives "en" and "a=b".
    const std::size_t equals = entry.find('=');
    if (equals == std::string::npos)
        return {entry, {}};
    return {entry.substr(0, equals), entry.substr(equals + 1)};
}

// The picture encoded as asked; raises with a message for the user (Failure,
// with the encoder's reason as $1) when it cannot be. A picture stored at its
// own size in its own format, its pixels unchanged since it was read, is
// stored as the bytes it was read from: encoding them again would only lose
// quality (a photo) or grow the file.
TEncodedPicture EncodeOrRaise(const TPicture& picture, const std::string& mimeType, const TPictureScaling& scaling,
                              const char* failure, const TTranslation* translation)
{
    int width = picture.Width();
    int height = picture.Height();
    // The stored bytes are reused only when there are any, the picture is not empty and ScaledSize
    // reports no resizing.
    if (const std::shared_ptr<const std::string>& source = picture.SourceBytes();
        source && !picture.IsEmpty() && !TPictureEncoding::ScaledSize(scaling, width, height)) {
        const TPictureKind kind = TPictureEncoding::KindForMimeType(mimeType);
        // The source bytes must also already be in the asked format: PNG bytes with a JPEG mime
        // type go through Encode even at the same size. The returned mime type is the canonical
        // one for the kind.
        if (TPictureFile::KindOfBytes(*source) == kind)
            return {*source, picture.Width(), picture.Height(), PictureKindMimeType(kind)};
    }
    std::string reason;
    std::optional<TEncodedPicture> encoded = TPictureEncoding::Encode(picture, mimeType, scaling, &reason);
    if (!encoded)
        throw ECriticalTolvexException(TTranslation::OrEnglish(translation).Format(failure, {reason}));
    return std::move(*encoded);
}

}  // namespace

TImageSave::TImageSave(const TServices& services, TAbstractDBConnection& connection)
    : services_(services), connection_(connection)
{
}

std::string TImageSave::Code() const
{
    return services_.Open.GetCatalogCode();
}

// ---- a whole image ---------------------------------------------------------------------------------

TImageSave::TPrepared TImageSave::Prepare(const TPicture& picture, const TRequest& request,
                                          const TTranslation* translation)
{
    // The copies are encoded beside the main picture, each from the original.
    std::future<TEncodedPicture> thumbnail;
    std::future<TEncodedPicture> large;
    // Each task gets the picture by reference through cref, so it reads the caller's picture
    // without copying it, while the main picture is encoded on this thread.
    if (request.Thumbnail.Wanted)
        thumbnail = std::async(std::launch::async, EncodeOrRaise, std::cref(picture), request.MimeType,
                               request.Thumbnail.Scaling, "The thumbnail copy cannot be stored: $1", translation);
    if (request.Large.Wanted)
        large = std::async(std::launch::async, EncodeOrRaise, std::cref(picture), request.MimeType,
                           request.Large.Scaling, "The large copy cannot be stored: $1", translation);
    TPrepared prepared;
    std::exception_ptr failure;
    // A failure of the main encoding is held, not thrown, so that the copy tasks are still awaited
    // below before anything leaves.
    try {
        prepared.Main = EncodeOrRaise(picture, request.MimeType, request.Main, "The picture cannot be stored: $1", translation);
    } catch (...) {
        failure = std::current_exception();
    }
    // Every task ends before the picture it reads may go.
    for (auto* task : {&thumbnail, &large}) {
        // A copy that is not wanted has a default future, which is not valid, so it is skipped.
        if (!task->valid())
            continue;
        try {
            TEncodedPicture encoded = task->get();
            (task == &thumbnail ? prepared.Thumbnail : prepared.Large) = std::move(encoded);
        } catch (...) {
            // The first failure wins: the main picture's before either copy's, and the thumbnail's
            // before the large one's. Later failures are dropped.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // Thumbnail and Large stay empty when not wanted, and Write reads that as no copy to store.
    return prepared;
}

std::vector<int> TImageSave::ItemsChangedBy(const TRequest& request)
{
    std::vector<int> items;
    // A new image has no items yet, so nothing is reported. Otherwise the list holds the target
    // and each wanted copy that already exists as its child.
    if (request.TargetItemId == 0)
        return items;
    items.push_back(request.TargetItemId);
    if (request.Thumbnail.Wanted)
        if (const int copy = UsableCopy(request.TargetItemId, "ThumbnailItemId"))
            items.push_back(copy);
    if (request.Large.Wanted)
        if (const int copy = UsableCopy(request.TargetItemId, "LargeItemId"))
            items.push_back(copy);
    return items;
}

int TImageSave::TargetFolder(const TRequest& request)
{
    // Without a folder name or a folder service, the request's folder id is used as it is.
    if (request.FolderName.empty() || !services_.Folders)
        return request.FolderItemId;
    TCatalogFolders& folders = *services_.Folders;
    // First a lookup without creating, and only then a create, so only a folder made here is
    // recorded in created_. If creating yields 0, the request's folder id is the fallback.
    if (const int found = folders.FindOrCreateFolder(3, request.FolderName, false, connection_, kNoLanguageCode))
        return found;
    const int made = folders.FindOrCreateFolder(3, request.FolderName, true, connection_, kNoLanguageCode);
    if (made == 0)
        return request.FolderItemId;
    created_.push_back(made);
    return made;
}

TImageSave::TResult TImageSave::Write(const TRequest& request, const TPrepared& prepared)
{
    TResult result;
    // Target 0 asks for a new image item in the target folder, and the copies are then written
    // under that new item.
    int target = request.TargetItemId;
    if (target == 0)
        target = CreateImageItem(TargetFolder(request));
    if (prepared.Thumbnail) {
        // Each copy gets its own copy of the alt name, because WriteCopy appends its suffix in
        // place; the main item keeps request.AltFileName without a suffix.
        std::string alt = request.AltFileName;
        result.Thumbnail = WriteCopy(TCopy::Thumbnail, target, *prepared.Thumbnail, alt, request.Names);
    }
    if (prepared.Large) {
        std::string alt = request.AltFileName;
        result.Large = WriteCopy(TCopy::Large, target, *prepared.Large, alt, request.Names);
    }

    // On an overwritten item an empty alt file name keeps the stored one, while on a new item
    // WriteNames clears it.
    const bool overwritten = request.TargetItemId != 0;
    WriteNames(target, request.Names, request.DefaultName, request.AltFileName, overwritten);
    // The copy links take the ids WriteCopy returned, or 0 for none, so overwriting without copies
    // sets both links to 0.
    const std::unique_ptr<TTolvexObject> image =
        services_.Objects.GetObjectTyped(target, kImageClassId, connection_, Code());
    const TEncodedPicture& main = prepared.Main;
    image->SetLangNumber("ImageWidth", kNoLanguageCode, main.Width, 0);
    image->SetLangNumber("ImageHeight", kNoLanguageCode, main.Height, 0);
    image->SetLangNumber("ThumbnailItemId", kNoLanguageCode, result.Thumbnail ? result.Thumbnail->ItemId : 0, 0);
    image->SetLangNumber("LargeItemId", kNoLanguageCode, result.Large ? result.Large->ItemId : 0, 0);
    image->SetLangBoolean("IsBackgroundImage", kNoLanguageCode, request.IsBackground, 0);
    std::istringstream bytes(main.Bytes);
    image->SetBinaryDataById(kImageDataMemberId, kNoLanguageCode, main.MimeType, bytes, 0, nullptr);
    image->Save();

    // Bytes is the encoded size. The alt file name is read back from the catalog after saving, not
    // taken from the request.
    result.Main = {target, main.Width, main.Height, static_cast<std::int64_t>(main.Bytes.size()), main.MimeType,
                   services_.Catalog.GetAltFileName(target, &connection_, Code())};
    // Set after the copies, so the Last* values describe the main picture rather than the last
    // copy.
    LastItemId = target;
    LastWidth = main.Width;
    LastHeight = main.Height;
    LastBytes = result.Main.Bytes;
    LastMimeType = main.MimeType;
    return result;
}

// ---- single copies -----------------------------------------------------------------------------------

bool TImageSave::SaveThumbnailCopy(int mainItemId, const TPicture& picture, std::string& altFileName,
                                   const std::vector<std::string>& names, const TPictureScaling& scaling,
                                   const std::string& mimeType)
{
    return SaveCopy(TCopy::Thumbnail, mainItemId, picture, altFileName, names, scaling, mimeType);
}

bool TImageSave::SaveLargeCopy(int mainItemId, const TPicture& picture, std::string& altFileName,
                               const std::vector<std::string>& names, const TPictureScaling& scaling,
                               const std::string& mimeType)
{
    return SaveCopy(TCopy::Large, mainItemId, picture, altFileName, names, scaling, mimeType);
}

bool TImageSave::SaveMainCopy(int sourceItemId, const TPicture& picture, std::string& altFileName,
                              const std::vector<std::string>& names, const TPictureScaling& scaling,
                              const std::string& mimeType)
{
    return SaveCopy(TCopy::Main, sourceItemId, picture, altFileName, names, scaling, mimeType);
}

bool TImageSave::SaveCopy(TCopy kind, int ownerItemId, const TPicture& picture, std::string& altFileName,
                          const std::vector<std::string>& names, const TPictureScaling& scaling,
                          const std::string& mimeType)
{
    // Unlike Prepare, a failed encoding returns false with no message, and the source bytes are
    // never reused as they are.
    const std::optional<TEncodedPicture> encoded = TPictureEncoding::Encode(picture, mimeType, scaling);
    if (!encoded)
        return false;
    WriteCopy(kind, ownerItemId, *encoded, altFileName, names);
    return true;
}

TImageSave::TStored TImageSave::WriteCopy(TCopy kind, int ownerItemId, const TEncodedPicture& encoded,
                                          std::string& altFileName, const std::vector<std::string>& names)
{
    int itemId = 0;
    // Thumbnail and large copies reuse the child item the owner already links to, if it is usable;
    // a main copy always gets a new item under the owner. WriteCopy never writes the owner's links
    // itself.
    if (kind == TCopy::Thumbnail)
        itemId = UsableCopy(ownerItemId, "ThumbnailItemId");
    else if (kind == TCopy::Large)
        itemId = UsableCopy(ownerItemId, "LargeItemId");
    if (itemId == 0)
        itemId = CreateImageItem(ownerItemId);

    const TTranslation& translation = TTranslation::OrEnglish(services_.Translation);
    const char* pattern = kind == TCopy::Large ? "$1 (large)" : "$1 (thumbnail)";
    std::vector<std::string> copyNames;
    for (const std::string& entry : names) {
        // Each name is rebuilt for its language: with the English pattern, "en=Logo" becomes
        // "en=Logo (large)".
        const auto [lang, name] = SplitEntry(entry);
        copyNames.push_back(lang + "=" + translation.Format(pattern, {name}));
    }
    // The suffix goes into the caller's string, so the caller sees the copy's alt name: "logo"
    // becomes "logo_thumbnail". An empty alt name stays empty.
    if (!altFileName.empty())
        altFileName += kind == TCopy::Thumbnail ? "_thumbnail" : kind == TCopy::Large ? "_large" : "_main";
    // With no default name and keepAltFileName false, the copy's alt name is always replaced, and
    // it is cleared when empty.
    WriteNames(itemId, copyNames, "", altFileName, false);

    const std::unique_ptr<TTolvexObject> image =
        services_.Objects.GetObjectTyped(itemId, kImageClassId, connection_, Code());
    image->SetLangNumber("ImageWidth", kNoLanguageCode, encoded.Width, 0);
    image->SetLangNumber("ImageHeight", kNoLanguageCode, encoded.Height, 0);
    // A main copy made from an image links back to that source image as its large item.
    if (kind == TCopy::Main)
        image->SetLangNumber("LargeItemId", kNoLanguageCode, ownerItemId, 0);
    std::istringstream bytes(encoded.Bytes);
    image->SetBinaryDataById(kImageDataMemberId, kNoLanguageCode, encoded.MimeType, bytes, 0, nullptr);
    image->Save();

    LastItemId = itemId;
    LastWidth = encoded.Width;
    LastHeight = encoded.Height;
    LastBytes = static_cast<std::int64_t>(encoded.Bytes.size());
    LastMimeType = encoded.MimeType;
    return {itemId, encoded.Width, encoded.Height, LastBytes, encoded.MimeType, altFileName};
}

bool TImageSave::CreateMainFromImage(int imageItemId, int size)
{
    TPicture picture;
    std::int64_t bytes = 0;
    std::string mimeType;
    if (!TCommonImages::LoadImageToPicture(Code(), imageItemId, picture, bytes, mimeType, connection_))
        return false;
    std::string alt = services_.Catalog.GetAltFileName(imageItemId, &connection_, Code());
    // Scaling is enabled with size and the Maximal scale type, and the copy takes the source
    // image's stored names.
    return SaveMainCopy(imageItemId, picture, alt, StoredNames(imageItemId), {true, size, TImageScaleType::Maximal},
                        mimeType);
}

bool TImageSave::CreateThumbnailFromImage(int imageItemId)
{
    TPicture picture;
    std::int64_t bytes = 0;
    std::string mimeType;
    if (!TCommonImages::LoadImageToPicture(Code(), imageItemId, picture, bytes, mimeType, connection_))
        return false;
    std::string alt = services_.Catalog.GetAltFileName(imageItemId, &connection_, Code());
    // The size comes from the catalog's thumbnail-size property; atoi gives 0 for a missing or
    // non-numeric value, and that 0 is passed on unchanged.
    const int size = std::atoi(services_.Open.GetCatalogProperty(kPropertyThumbnailSize, connection_).c_str());
    return SaveThumbnailCopy(imageItemId, picture, alt, StoredNames(imageItemId),
                             {true, size, TImageScaleType::Maximal}, mimeType);
}

int TImageSave::GetThumbnailItemId(int mainItemId)
{
    return ReadImageNumber(mainItemId, "ThumbnailItemId");
}

int TImageSave::GetLargeItemId(int mainItemId)
{
    return ReadImageNumber(mainItemId, "LargeItemId");
}

// ---- rows ---------------------------------------------------------------------------------------------------

int TImageSave::ReadImageNumber(int itemId, const char* member)
{
    const std::unique_ptr<TTolvexObject> image =
        services_.Objects.GetObjectTyped(itemId, kImageClassId, connection_, Code());
    // A missing object reads as 0, the same as no link.
    return image ? image->GetLangInteger(member, kNoLanguageCode, 0) : 0;
}

int TImageSave::UsableCopy(int mainItemId, const char* member)
{
    const int copy = ReadImageNumber(mainItemId, member);
    // A zero, a negative id or the item itself is not a copy. A positive link counts only if it
    // names an image item directly under the main item in this catalog. A stale link therefore
    // gives 0, and the caller makes a new copy.
    if (copy <= 0 || copy == mainItemId)
        return 0;
    TQueryGuard query(connection_);
    query->SetSQL("SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND "
                  "ItemType = " + std::to_string(kImageItemType) + " AND ParentItemId = :ParentItemId");
    query->SetParam("CatalogCode", Code());
    query->SetParam("ItemId", copy);
    query->SetParam("ParentItemId", mainItemId);
    return query->Open(true).Eof() ? 0 : copy;
}

bool TImageSave::IsImageItem(int itemId)
{
    return IsItemOfType(itemId, kImageItemType);
}

bool TImageSave::IsFolderItem(int itemId)
{
    return IsItemOfType(itemId, kFolderItemType);
}

bool TImageSave::IsItemOfType(int itemId, int itemType)
{
    // True only when an item with that id exists in this catalog with that type.
    TQueryGuard query(connection_);
    query->SetSQL("SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND ItemType = " +
                  std::to_string(itemType));
    query->SetParam("CatalogCode", Code());
    query->SetParam("ItemId", itemId);
    return !query->Open(true).Eof();
}

int TImageSave::CreateImageItem(int parentItemId)
{
    // An id of 0 raises, so callers never get 0 from here.
    const int itemId = services_.Catalog.CreateItem(kImageItemType, parentItemId, 0, Code(), connection_, 0);
    if (itemId == 0)
        throw ECriticalTolvexException("The image item cannot be created");
    created_.push_back(itemId);
    return itemId;
}

void TImageSave::WriteNames(int itemId, const std::vector<std::string>& names, const std::string& defaultName,
                            const std::string& altFileName, bool keepAltFileName)
{
    const std::unique_ptr<TTolvexObject> object =
        services_.Objects.GetObjectTyped(itemId, kNamesClassId, connection_, Code());
    for (const std::string& entry : names) {
        const auto [lang, name] = SplitEntry(entry);
        // Entries without a language are skipped; a name given for a language replaces the one
        // stored for it.
        if (!lang.empty())
            object->SetStringById(kItemNameMemberId, lang, name, 0);
    }
    const std::string defaultLang = services_.Open.GetDefaultLangCode();
    // The default name fills only the default language, and only when it has no name yet,
    // including one just set from Names.
    if (!defaultName.empty() && !object->HasValueById(kItemNameMemberId, defaultLang))
        object->SetStringById(kItemNameMemberId, defaultLang, defaultName, 0);
    // One name for every language: the site has one file of the picture.
    if (!altFileName.empty() || !keepAltFileName) {
        // Cleared for every language by passing an empty language, before the single language-free
        // value is set.
        object->ClearMemberById(kAltFileNameMemberId, "");
        if (!altFileName.empty())
            object->SetStringById(kAltFileNameMemberId, kNoLanguageCode, altFileName, 0);
    }
    object->Save();
}

std::vector<std::string> TImageSave::StoredNames(int itemId)
{
    std::vector<std::string> names;
    const std::unique_ptr<TTolvexObject> object =
        services_.Objects.GetObjectTyped(itemId, kNamesClassId, connection_, Code());
    // Each entry is built in the "LANG=name" form that SplitEntry reads, one for each catalog
    // language with a non-empty name, so the list can be passed back as Names.
    for (const std::string& lang : services_.Open.GetLanguages()) {
        const std::string name = object->GetLangString("ItemName", lang, 0);
        if (!name.empty())
            names.push_back(lang + "=" + name);
    }
    return names;
}
