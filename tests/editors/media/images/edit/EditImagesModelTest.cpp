// The image editing tab's storing without widgets, on a real catalog: the
// texts and the edited picture go into the item's objects and reach the
// catalog only with the save; the cancel leaves the stored image as it was;
// a picture of a new shape has its thumbnail made again from it, in the
// save's unit, keeping the copy's item; the image edited is the opened one
// or the one the editor parameter names.
#include "editors/site/SiteModelFixture.h"

#include "catalog/ImageSave.h"
#include "common/PictureCodec.h"
#include "common/WellKnownIds.h"
#include "editors/media/images/edit/EditImagesModel.h"
#include "storage/AbstractCObject.h"
#include "storage/CatalogTables.h"
#include "storage/TolvexObject.h"

#include <gtest/gtest.h>

namespace {

TPicture Pattern(int width, int height)
{
    TPicture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 2), 90, 255});
    return picture;
}

// A committed 200 x 100 JPEG named Name with a thumbnail of 20 pixels.
int StoreImage(TSiteModelFixture& site, const std::string& name)
{
    TImageSave save({site.Catalog(), site.Data(), site.Catalog().GetObjectFactory(), &site.Data().GetFolders()},
                    site.MainConnection());
    TImageSave::TRequest request;
    request.Names = {site.Data().GetDefaultLangCode() + "=" + name};
    request.MimeType = "image/jpeg";
    request.Thumbnail = {true, {true, 20, TImageScaleType::Maximal}};
    return save.Write(request, TImageSave::Prepare(Pattern(200, 100), request)).Main.ItemId;
}

int Committed(TSiteModelFixture& site, int itemId, const char* member)
{
    const std::unique_ptr<TTolvexObject> image = site.Committed(itemId, kImageClassId);
    return image ? image->GetLangInteger(member, kNoLanguageCode, 0) : -1;
}

std::string CommittedName(TSiteModelFixture& site, int itemId, const std::string& lang, const char* member)
{
    const std::unique_ptr<TTolvexObject> names = site.Committed(itemId, kNamesClassId);
    return names ? names->GetLangString(member, lang, 0) : "(none)";
}

// Crops the picture and turns it: a new shape.
void Reshape(TImageEditModel& picture)
{
    picture.StartCrop();
    picture.CropRect = {11, 11, 160, 90};
    ASSERT_TRUE(picture.ApplyCrop(nullptr));
    picture.StartResample();
    picture.RotateRight();
    ASSERT_TRUE(picture.ApplyResample(nullptr));
}

TEST(EditImagesModel, StoredTextsAndPictureReachTheCatalogWithTheSaveOnly)
{
    TSiteModelFixture site;
    const std::string lang = site.Data().GetDefaultLangCode();
    const int image = StoreImage(site, "Boat");
    const int thumbnail = Committed(site, image, "ThumbnailItemId");
    ASSERT_GT(thumbnail, 0);

    TEditImagesModel model(site.Context(image));
    model.SetImageItemId(image);
    TEditImagesModel::TTexts texts = model.Load(lang);
    EXPECT_EQ(texts.Caption, "Boat");
    EXPECT_FALSE(texts.Background);
    ASSERT_EQ(model.Picture().Picture().Width(), 200);

    // Cancelled: nothing reaches the catalog, and nothing is left to copy.
    Reshape(model.Picture());
    model.Store({"Boat at sea", "boat", true});
    site.Cancel();
    model.Cancelled();
    EXPECT_FALSE(model.TakeOutdatedCopies());
    EXPECT_EQ(Committed(site, image, "ImageWidth"), 200);
    EXPECT_EQ(CommittedName(site, image, lang, "ItemName"), "Boat");

    // Saved: the picture, the texts and the thumbnail made again from the new shape.
    texts = model.Load(lang);
    EXPECT_EQ(texts.Caption, "Boat");
    Reshape(model.Picture());
    model.Store({"Boat at sea", "boat", true});
    ASSERT_TRUE(model.TakeOutdatedCopies());
    model.RemakeCopiesAtSave();
    EXPECT_EQ(Committed(site, thumbnail, "ImageHeight"), 10) << "nothing is committed before the save";
    site.Save();
    EXPECT_EQ(Committed(site, image, "ImageWidth"), 80);
    EXPECT_EQ(Committed(site, image, "ImageHeight"), 150);
    EXPECT_TRUE(site.Committed(image, kImageClassId)->GetLangBoolean("IsBackgroundImage", kNoLanguageCode, 0));
    EXPECT_EQ(CommittedName(site, image, lang, "ItemName"), "Boat at sea");
    EXPECT_EQ(CommittedName(site, image, kNoLanguageCode, "AltFileName"), "boat");
    EXPECT_EQ(Committed(site, image, "ThumbnailItemId"), thumbnail) << "the copy keeps its item";
    EXPECT_EQ(Committed(site, thumbnail, "ImageHeight"), 20) << "the thumbnail is made again from the turned picture";
    EXPECT_LT(Committed(site, thumbnail, "ImageWidth"), 20);
    EXPECT_FALSE(model.TakeOutdatedCopies()) << "asked once for each stored change of shape";
}

TEST(EditImagesModel, APictureOfTheSameShapeLeavesTheCopiesAndAnotherTabsPictureIsSeen)
{
    TSiteModelFixture site;
    const int image = StoreImage(site, "Boat");
    TEditImagesModel model(site.Context(image));
    model.SetImageItemId(image);
    model.Load(site.Data().GetDefaultLangCode());
    model.Picture().PreviewEffect(7, 50);
    ASSERT_TRUE(model.Picture().ApplyPreview(nullptr));
    model.Store({"Boat", "", false});
    EXPECT_FALSE(model.TakeOutdatedCopies()) << "an effect keeps the shape: the copies still fit";

    // "Update From File" of the item's other tab puts another picture into the object.
    model.Load(site.Data().GetDefaultLangCode());
    EXPECT_FALSE(model.ObjectPictureReplaced());
    TAbstractCObject* object = site.Objects().GetObject(image, "Image");
    ASSERT_NE(object, nullptr);
    TImageEditModel other;
    ASSERT_TRUE(other.Load(TPictureCodec::ForKind(TPictureKind::Png).Encode(Pattern(64, 48)), "image/png"));
    other.Options.Format = TImageEditModel::TFormat::Png;
    ASSERT_TRUE(other.ApplyType(nullptr));
    other.Store(*object, false);
    EXPECT_TRUE(model.ObjectPictureReplaced());
    model.LoadPicture();
    EXPECT_EQ(model.Picture().Picture().Width(), 64);
}

TEST(EditImagesModel, TheImageEditedIsTheOpenedImageOrTheOneTheParameterNames)
{
    const std::vector<std::string> params{"CurrentImageItemId=57"};
    EXPECT_EQ(TEditImagesModel::ImageItemIdOf(kImageItemType, 12, &params), 12);
    EXPECT_EQ(TEditImagesModel::ImageItemIdOf(3001, 12, &params), 57);
    EXPECT_EQ(TEditImagesModel::ImageItemIdOf(3001, 12, nullptr), 0);
}

}  // namespace
