/*
 * Edits an image item held in the editor's object collection: its caption and alternative file
 * name in CommonNames, and its picture and background flag in the Image object. Load reads the
 * texts and the picture and remembers the stored bytes, so that ObjectPictureReplaced can tell
 * when the stored picture has changed since then. Store writes the texts and the picture back and
 * notes when a changed picture also changed shape. TakeOutdatedCopies then looks up the thumbnail
 * and large copies to remake, and RemakeCopiesAtSave queues their rebuild for the save. The copy
 * state depends on this call order: Store, then TakeOutdatedCopies, then RemakeCopiesAtSave.
 */
#include "editors/media/images/edit/EditImagesModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/ImageSave.h"
#include "catalog/Singletons.h"
#include "common/WellKnownIds.h"
#include "editors/media/images/ImageFileNamesFollower.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"
#include "storage/NameValueLines.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

// writes_ is the object through which both the file-name follower and the copy remake are queued.
TEditImagesModel::TEditImagesModel(const TModelContext& context)
    : context_(context), writes_(TItemWrites::Direct(context))
{
}

int TEditImagesModel::ImageItemIdOf(int itemType, int itemId, const std::vector<std::string>* params)
{
    // An image item is its own image. For any other item the id comes from the CurrentImageItemId
    // parameter, and a null parameter list or a non-numeric value gives 0.
    if (itemType == kImageItemType)
        return itemId;
    return params ? std::atoi(ValueOfName(*params, "CurrentImageItemId").c_str()) : 0;
}

TAbstractCObject* TEditImagesModel::Object(const char* classXmlTag) const
{
    // With no image item every lookup returns null, so the later reads come back empty and Store
    // writes nothing.
    return imageItemId_ ? context_.Objects.GetObject(imageItemId_, classXmlTag) : nullptr;
}

std::string TEditImagesModel::ObjectBytes() const
{
    std::ostringstream bytes;
    if (TAbstractCObject* image = Object("Image"))
        image->GetBinaryData("ImageData", kNoLanguageCode, bytes, 0, nullptr);
    return bytes.str();
}

TEditImagesModel::TTexts TEditImagesModel::Load(const std::string& lang)
{
    // The language is kept so that Store writes the caption back in the same language it was read
    // in.
    namesLang_ = lang;
    TTexts texts;
    if (TAbstractCObject* names = Object("CommonNames")) {
        texts.Caption = names->GetLangString("ItemName", namesLang_, 0);
        if (texts.Caption.empty())
            texts.Caption = names->GetLangString("ItemName", kNoLanguageCode, 0);
        // The alternative file name is read without a language first, which is the reverse of the
        // caption's order.
        texts.AltFileName = names->GetLangString("AltFileName", kNoLanguageCode, 0);
        if (texts.AltFileName.empty())
            texts.AltFileName = names->GetLangString("AltFileName", namesLang_, 0);
    }
    texts.Background = LoadPicture();
    return texts;
}

bool TEditImagesModel::LoadPicture()
{
    TAbstractCObject* image = Object("Image");
    // A missing object or an unreadable picture resets the editor to an empty picture instead of
    // keeping the previous item's picture.
    if (!image || !picture_.LoadFromObject(*image))
        picture_ = TImageEditModel();
    // The raw bytes are captured here so that ObjectPictureReplaced can compare against them
    // later.
    loadedBytes_ = ObjectBytes();
    return image && image->GetLangBoolean("IsBackgroundImage", kNoLanguageCode, 0);
}

bool TEditImagesModel::ObjectPictureReplaced() const
{
    // Any change to ImageData since the last LoadPicture makes this true.
    return ObjectBytes() != loadedBytes_;
}

void TEditImagesModel::Store(const TTexts& texts)
{
    if (imageItemId_ == 0)
        return;
    TImageFileNamesFollower::Defer(context_, writes_, imageItemId_);
    // stored_ keeps the texts for RemakeCopiesAtSave, which passes this caption on to the remade
    // copies.
    stored_ = texts;
    if (TAbstractCObject* names = Object("CommonNames")) {
        names->SetLangString("ItemName", namesLang_, texts.Caption, 0);
        names->SetLangString("AltFileName", kNoLanguageCode, texts.AltFileName, 0);
    }
    if (TAbstractCObject* image = Object("Image")) {
        // The flag stays set across several Stores: once a stored picture has changed shape, it
        // remains true until TakeOutdatedCopies consumes it.
        shapeStored_ = shapeStored_ || (picture_.PictureChanged() && picture_.ShapeChanged());
        // When the picture is unchanged, only the background flag is written and the image data is
        // left as it is.
        if (picture_.PictureChanged())
            picture_.Store(*image, texts.Background);
        else
            image->SetLangBoolean("IsBackgroundImage", kNoLanguageCode, texts.Background, 0);
    }
}

bool TEditImagesModel::TakeOutdatedCopies()
{
    // The copy ids are reset on every call, so RemakeCopiesAtSave does nothing unless this call
    // found copies.
    thumbnail_ = large_ = 0;
    if (!shapeStored_)
        return false;
    // The flag is consumed even when there is no item, so one shape change leads to at most one
    // lookup.
    shapeStored_ = false;
    if (imageItemId_ == 0)
        return false;
    TImageSave reader({context_.Catalog, context_.Data, context_.Catalog.GetObjectFactory(),
                       &context_.Data.GetFolders(), ::Translation},
                      context_.Connection);
    // The flag chooses the thumbnail (true) or the large copy (false). An id of 0 is treated as no
    // copy to remake.
    thumbnail_ = reader.UsableCopyId(imageItemId_, true);
    large_ = reader.UsableCopyId(imageItemId_, false);
    return thumbnail_ != 0 || large_ != 0;
}

void TEditImagesModel::RemakeCopiesAtSave()
{
    if (thumbnail_ == 0 && large_ == 0)
        return;
    std::vector<std::string> names;
    // The caption is passed as a lang=caption line such as "en=Boat". An empty caption passes no
    // names.
    if (!stored_.Caption.empty())
        names.push_back(namesLang_ + "=" + stored_.Caption);
    // A copy's longer side is read from that copy's own Image object. A missing object gives 0,
    // which makes the first field of the scale settings below false.
    const auto longerSide = [&](int copyId) {
        TAbstractCObject* copy = context_.Objects.GetObject(copyId, "Image");
        return copy ? std::max(copy->GetLangInteger("ImageWidth", kNoLanguageCode, 0),
                               copy->GetLangInteger("ImageHeight", kNoLanguageCode, 0))
                    : 0;
    };
    // Everything the deferred work needs is copied into locals and captured by value, because it
    // runs at save time, when this model's fields may have changed.
    const int thumbnail = thumbnail_;
    const int large = large_;
    const int thumbnailSide = thumbnail ? longerSide(thumbnail) : 0;
    const int largeSide = large ? longerSide(large) : 0;
    const TPicture picture = picture_.Picture();
    const std::string mimeType = picture_.MimeType();
    const std::string alt = stored_.AltFileName;
    const int mainId = imageItemId_;
    const TImageSave::TServices services{context_.Catalog, context_.Data, context_.Catalog.GetObjectFactory(),
                                         &context_.Data.GetFolders(), ::Translation};
    // Each copy keeps its item and the longer side it had; only its picture
    // is made anew, inside the save's unit, so that the save stays whole.
    writes_.AtSave("RemakeCopies:" + std::to_string(mainId),
                   [services, names, thumbnail, large, thumbnailSide, largeSide, picture, mimeType, alt,
                    mainId](TAbstractDBConnection& connection) {
                       // The TImageSave is built on the connection the save passes in, not on the
                       // model's own connection.
                       TImageSave save(services, connection);
                       if (thumbnail) {
                           // Each call gets its own modifiable copy of the alternative name, so
                           // both calls start from the same value.
                           std::string copyAlt = alt;
                           save.SaveThumbnailCopy(mainId, picture, copyAlt, names,
                                                  {thumbnailSide > 0, thumbnailSide, TImageScaleType::Maximal},
                                                  mimeType);
                       }
                       if (large) {
                           std::string copyAlt = alt;
                           save.SaveLargeCopy(mainId, picture, copyAlt, names,
                                              {largeSide > 0, largeSide, TImageScaleType::Maximal}, mimeType);
                       }
                   });
    // The ids are cleared so that a second call before the next TakeOutdatedCopies queues nothing.
    thumbnail_ = large_ = 0;
}
