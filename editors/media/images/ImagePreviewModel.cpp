/*
 * Holds the picture a preview shows together with its facts, and builds the preview's text lines
 * from them. Every load path ends in TakePicture, which swaps in the new shared picture and hands
 * the old one to TPictureWork::Release. The file and byte paths go through TakeRead, which also
 * clears the item fields, while the two item paths set the name, alternative file name, item id
 * and MIME type themselves. Reading is split into the static ReadFile and ReadBytes, which touch
 * no member, and TakeRead, so decoding can run away from the window's thread. A load that fails
 * returns before any member changes.
 */
#include "editors/media/images/ImagePreviewModel.h"

#include "catalog/Catalog.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/BinaryDataInfo.h"
#include "common/CommonFunctions.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/PictureFile.h"
#include "common/PictureTransform.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/media/images/PictureWork.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <filesystem>
#include <sstream>
#include <utility>

namespace {

// Upper-cases the subtype part that GetMimeSubtype takes from a MIME type, giving the format
// label.
std::string PreviewUpperSubtype(const std::string& mimeType)
{
    return ascii_text::UpperCase(TCommonFunctions::GetMimeSubtype(mimeType));
}

// Labels a decoded picture kind for bytes that came without a file name. A kind missing from the
// switch gives an empty label.
const char* FormatName(TPictureKind kind)
{
    switch (kind) {
    case TPictureKind::Jpeg: return "JPEG";
    case TPictureKind::Gif: return "GIF";
    case TPictureKind::Png: return "PNG";
    case TPictureKind::Icon: return "ICO";
    case TPictureKind::Bitmap: return "BMP";
    }
    return "";
}

const TTranslation& Texts()
{
    return TTranslation::OrEnglish(::Translation);
}

}  // namespace

TImagePreviewModel::TServices TImagePreviewModel::ServicesOf(TItemEditingContext& context)
{
    // The language is read through the captured pointer on each call, so the preview follows
    // language switches. The context must therefore outlive the returned services.
    TItemEditingContext* at = &context;
    return {&context.Services().Root.Catalog(), &context.GetConnection(), context.GetCatalogCode(),
            [at] { return at->GetCurrentLangCode(); }};
}

std::string TImagePreviewModel::CodeOr(const std::string& catalogCode) const
{
    // An empty code means the catalog code stored in the services when they were built.
    return catalogCode.empty() ? services_.OpenCatalogCode : catalogCode;
}

TImagePreviewModel::~TImagePreviewModel()
{
    // Releasing through TPictureWork lets a large picture that nothing else holds be freed away
    // from the window's thread.
    TPictureWork::Release(std::move(picture_));
}

void TImagePreviewModel::TakeTurned(std::shared_ptr<const TPicture> picture)
{
    // Only the picture is swapped. The byte count, type text and item fields keep their values.
    TPictureWork::Release(std::exchange(picture_, std::move(picture)));
}

void TImagePreviewModel::TakePicture(std::shared_ptr<const TPicture> picture, std::int64_t bytes,
                                     std::string typeText)
{
    TPictureWork::Release(std::exchange(picture_, std::move(picture)));
    bytes_ = bytes;
    typeText_ = std::move(typeText);
}

const TPicture& TImagePreviewModel::Picture() const
{
    // A static empty picture lets callers use Picture() before any load without checking for null.
    static const TPicture none;
    return picture_ ? *picture_ : none;
}

std::optional<TImagePreviewModel::TRead> TImagePreviewModel::ReadFile(const std::string& fileName)
{
    std::error_code error;
    // A missing path or a directory gives nullopt. Passing the error code keeps std::filesystem
    // from throwing here.
    if (!std::filesystem::is_regular_file(fileName, error))
        return std::nullopt;
    TRead read;
    read.Picture = std::make_shared<const TPicture>(TPictureFile::Load(fileName));
    read.Bytes = static_cast<std::int64_t>(std::filesystem::file_size(fileName, error));
    // For a file, the type label comes from the file name, not from the decoded picture kind.
    read.TypeText = PreviewUpperSubtype(TCommonFunctions::GetMimeTypeByFileName(fileName));
    return read;
}

std::optional<TImagePreviewModel::TRead> TImagePreviewModel::ReadBytes(const std::string& bytes,
                                                                       const std::string& mimeType)
{
    // This is a case-insensitive starts-with test: "Image/PNG" passes and
    // "application/octet-stream" does not.
    if (ascii_text::LowerCase(mimeType).rfind("image/", 0) != 0)
        return std::nullopt;
    TRead read;
    read.Picture = std::make_shared<const TPicture>(TPictureFile::Decode(bytes));
    read.Bytes = static_cast<std::int64_t>(bytes.size());
    // Bytes carry no file name, so the label comes from the kind found while decoding.
    read.TypeText = FormatName(read.Picture->Kind());
    return read;
}

void TImagePreviewModel::TakeRead(TRead read)
{
    TakePicture(std::move(read.Picture), read.Bytes, std::move(read.TypeText));
    // A picture from a file or from bytes belongs to no item, so the item fields are cleared.
    // PublishedAddress and CaptionText then return empty strings.
    mimeType_.clear();
    name_.clear();
    altFileName_.clear();
    itemId_ = 0;
}

bool TImagePreviewModel::LoadFromFile(const std::string& fileName)
{
    std::optional<TRead> read = ReadFile(fileName);
    if (!read)
        return false;
    TakeRead(std::move(*read));
    return true;
}

bool TImagePreviewModel::LoadFromStream(const std::string& bytes, const std::string& mimeType)
{
    std::optional<TRead> read = ReadBytes(bytes, mimeType);
    if (!read)
        return false;
    TakeRead(std::move(*read));
    return true;
}

bool TImagePreviewModel::LoadImageItem(int itemId, const std::string& catalogCode)
{
    // Services without a catalog or a connection cannot look up an item, so nothing loads.
    if (!services_.Catalog || !services_.Connection)
        return false;
    const std::string code = CodeOr(catalogCode);
    TPicture picture;
    std::int64_t size = 0;
    std::string mimeType;
    if (!TCommonImages::LoadImageToPicture(code, itemId, picture, size, mimeType, *services_.Connection))
        return false;
    // Without a language callback, the no-language code is used to look up the name.
    const std::string lang = services_.LangCode ? services_.LangCode() : std::string(kNoLanguageCode);
    const std::unique_ptr<TTolvexObject> names =
        services_.Catalog->GetObjectFactory().GetObjectTyped(itemId, kNamesClassId, *services_.Connection, code);
    name_ = names->GetLangString("ItemName", lang, 0);
    // Falls back to the name stored without a language when the current language has none.
    if (name_.empty())
        name_ = names->GetLangString("ItemName", kNoLanguageCode, 0);
    // The name publishing writes the file under.
    altFileName_ = services_.Catalog->GetAltFileName(itemId, services_.Connection, code);
    itemId_ = itemId;
    mimeType_ = mimeType;
    // On this path the type text is the stored MIME type, and FormatLabel shows its upper-cased
    // subtype.
    TakePicture(std::make_shared<const TPicture>(std::move(picture)), size, mimeType);
    return true;
}

bool TImagePreviewModel::LoadImageFromCollection(int itemId, const std::string& catalogCode,
                                                 TAbstractObjectCollection& collection)
{
    TPicture picture;
    std::int64_t size = 0;
    std::string mimeType;
    if (!TCommonImages::LoadCollectionImageToPicture(itemId, picture, size, mimeType, collection))
        return false;
    const std::string lang = services_.LangCode ? services_.LangCode() : std::string(kNoLanguageCode);
    name_.clear();
    altFileName_.clear();
    // A missing CommonNames object leaves the name and alternative file name empty instead of
    // failing the load.
    if (TAbstractCObject* names = collection.GetObject(itemId, "CommonNames")) {
        name_ = names->GetLangString("ItemName", lang, 0);
        if (name_.empty())
            name_ = names->GetLangString("ItemName", kNoLanguageCode, 0);
        // The alternative file name is looked up without a language first, which is the reverse of
        // the item name's order.
        altFileName_ = names->GetLangString("AltFileName", kNoLanguageCode, 0);
        if (altFileName_.empty())
            altFileName_ = names->GetLangString("AltFileName", lang, 0);
    }
    (void)catalogCode;
    itemId_ = itemId;
    mimeType_ = mimeType;
    TakePicture(std::make_shared<const TPicture>(std::move(picture)), size, mimeType);
    return true;
}

TPicture TImagePreviewModel::Turned(const TPicture& picture, bool right)
{
    return TPictureTransform::Apply(picture, right ? TTransformMode::RotateClockwise
                                                   : TTransformMode::RotateCounterClockwise);
}

std::string TImagePreviewModel::FormatLabel() const
{
    // An item's stored MIME type takes precedence. File and byte loads clear it, so for those the
    // type text is shown as it was read.
    return mimeType_.empty() ? typeText_ : PreviewUpperSubtype(mimeType_);
}

std::string TImagePreviewModel::DimensionsText() const
{
    // Width and Height are both 0 when no picture has been taken.
    return Texts().Format("Image size: $1 x $2", {Width(), Height()});
}

std::string TImagePreviewModel::FileText() const
{
    return Texts().Format("$1: $2 bytes", {FormatLabel(), static_cast<long long>(bytes_)});
}

std::string TImagePreviewModel::PublishedAddress() const
{
    // The result is empty only when there is neither an item id nor an alternative file name. For
    // item 57 with no alternative name and MIME type "image/png", it is "../images/" followed by
    // PublishedFileName("57", "", "image/png").
    if (itemId_ == 0 && altFileName_.empty())
        return {};
    return "../images/" + TCommonImages::PublishedFileName(std::to_string(itemId_), altFileName_, mimeType_);
}

std::string TImagePreviewModel::CaptionText() const
{
    if (name_.empty())
        return {};
    const std::string address = PublishedAddress();
    // A name without a published address is shown on its own; otherwise the address follows the
    // name in parentheses.
    return address.empty() ? name_ : Texts().Format("$1 (url: $2)", {name_, address});
}
