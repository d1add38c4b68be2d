// The image editing tab's decisions without widgets: the chain crop, turn,
// resample, effect and change of type gives stored bytes of the expected
// size and format; the size fields follow the aspect; sizes too large for
// the decoders (or for 32-bit arithmetic) are refused; a crop to the whole
// picture does nothing.
#include "editors/media/images/edit/ImageEditModel.h"

#include "common/BmpCodec.h"
#include "common/GifCodec.h"
#include "common/JpegCodec.h"
#include "common/PictureCodec.h"
#include "common/PictureFile.h"

#include "support/TempFolder.h"

#include "TransparentGif.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

std::string Jpeg(int width, int height)
{
    TPicture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 2), 90, 255});
    return TPictureCodec::ForKind(TPictureKind::Jpeg).Encode(picture);
}

}  // namespace

TEST(ImageEditModelTest, CropTurnResampleEffectAndGifGiveTheExpectedStoredPicture)
{
    TImageEditModel model;
    ASSERT_TRUE(model.Load(Jpeg(200, 100), "image/jpeg"));
    EXPECT_EQ(model.Options.Format, TImageEditModel::TFormat::Jpeg);
    EXPECT_FALSE(model.PictureChanged());

    model.StartCrop();
    model.CropRect = {11, 11, 160, 90};
    ASSERT_TRUE(model.ApplyCrop(nullptr));
    EXPECT_EQ(model.Picture().Width(), 150);
    EXPECT_EQ(model.Picture().Height(), 80);

    model.StartResample();
    model.RotateRight();
    EXPECT_TRUE(model.HasPendingPreview());
    EXPECT_EQ(model.Sizes.Width, 80) << "a turn puts the new size into the fields";
    EXPECT_EQ(model.Sizes.Height, 150);
    model.WidthTyped(40);
    EXPECT_EQ(model.Sizes.Height, 75);
    EXPECT_EQ(model.Sizes.WidthPercent, 50);
    ASSERT_TRUE(model.ApplyResample(nullptr));
    EXPECT_FALSE(model.HasPendingPreview());

    model.PreviewEffect(7, 50);  // darkness 100
    EXPECT_LT(model.WorkingCopy().GetPixel(20, 20).Blue, model.Picture().GetPixel(20, 20).Blue);
    ASSERT_TRUE(model.ApplyPreview(nullptr));

    model.Options.Format = TImageEditModel::TFormat::Gif;
    ASSERT_TRUE(model.ApplyType(nullptr));
    EXPECT_EQ(model.MimeType(), "image/gif");
    EXPECT_TRUE(model.PictureChanged());
    EXPECT_TRUE(model.ShapeChanged());
    EXPECT_EQ(TPictureFile::KindOfBytes(model.StoredBytes()), TPictureKind::Gif);
    const TPicture stored = TPictureCodec::ForKind(TPictureKind::Gif).Decode(model.StoredBytes());
    EXPECT_EQ(stored.Width(), 40);
    EXPECT_EQ(stored.Height(), 75);
    EXPECT_EQ(model.FileText().rfind("GIF: ", 0), 0u);
}

// "Color Format": a bitmap's depth shows when it is loaded, and the depth
// chosen is the depth stored.
TEST(ImageEditModelTest, ABitmapIsStoredAtTheChosenColourDepth)
{
    TImageEditModel model;
    ASSERT_TRUE(model.Load(Jpeg(30, 20), "image/jpeg"));
    EXPECT_EQ(model.Options.Depth, 24) << "a picture that is no bitmap";
    model.Options.Format = TImageEditModel::TFormat::Bitmap;
    model.Options.Depth = 4;
    ASSERT_TRUE(model.ApplyType(nullptr));
    EXPECT_EQ(model.MimeType(), "image/bmp");
    EXPECT_EQ(TBmpCodec::DepthOf(model.StoredBytes()), 4u);

    TImageEditModel again;
    ASSERT_TRUE(again.Load(model.StoredBytes(), "image/bmp"));
    EXPECT_EQ(again.Options.Format, TImageEditModel::TFormat::Bitmap);
    EXPECT_EQ(again.Options.Depth, 4);
    again.Options.Depth = 16;
    ASSERT_TRUE(again.ApplyType(nullptr));
    EXPECT_EQ(TBmpCodec::DepthOf(again.StoredBytes()), 16u);
}

// "Open File" takes the file as it is: a photo is stored as the bytes the
// user gave (a JPEG of its own quality is not encoded again at the editor's
// quality, nor a PNG made into other bytes), until an Apply changes it.
TEST(ImageEditModelTest, AFileOpenedIsStoredAsItsOwnBytes)
{
    TPicture photo(120, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            photo.SetPixel(x, y, {static_cast<std::uint8_t>((x * 37 + y * 11) % 256), static_cast<std::uint8_t>(x * y % 256),
                                  static_cast<std::uint8_t>((x ^ y) * 5 % 256), 255});
    TTempFolder folder;
    const std::string jpeg = TJpegCodec(98).Encode(photo);
    const std::string png = TPictureCodec::ForKind(TPictureKind::Png).Encode(photo);
    for (const auto& [name, bytes, mime] : {std::tuple{"photo.jpg", jpeg, "image/jpeg"}, std::tuple{"photo.png", png, "image/png"}}) {
        SCOPED_TRACE(name);
        TImageEditModel model;
        ASSERT_TRUE(model.OpenFile(folder.Write(name, bytes), nullptr));
        EXPECT_TRUE(model.PictureChanged());
        EXPECT_EQ(model.MimeType(), mime);
        EXPECT_EQ(model.Bytes(), static_cast<std::int64_t>(bytes.size()));
        EXPECT_TRUE(model.StoredBytes() == bytes) << "stored " << model.Bytes() << " bytes of the file's " << bytes.size();
    }
}

TEST(ImageEditModelTest, SizeFieldsFollowTheAspectAndHugeSizesAreRefused)
{
    TImageEditModel model;
    ASSERT_TRUE(model.Load(Jpeg(200, 100), "image/jpeg"));
    model.StartResample();
    model.WidthTyped(50);
    EXPECT_EQ(model.Sizes.WidthPercent, 25);
    EXPECT_EQ(model.Sizes.Height, 25);
    EXPECT_EQ(model.Sizes.HeightPercent, 25);
    model.HeightPercentTyped(300);
    EXPECT_EQ(model.Sizes.Height, 300);
    EXPECT_EQ(model.Sizes.Width, 600);

    // 20000 x 20000 is over the decoders' limit; 70000 x 70000 also wraps
    // round in 32 bits to a size that would look small.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{20000, 20000}, {70000, 70000}, {65536, 65537}}) {
        model.Sizes.Width = width;
        model.Sizes.Height = height;
        std::string reason;
        EXPECT_FALSE(model.ApplyResample(&reason)) << width << "x" << height;
        EXPECT_NE(reason.find("at most"), std::string::npos);
    }
    EXPECT_EQ(model.Picture().Width(), 200);
    EXPECT_FALSE(model.PictureChanged());
}

TEST(ImageEditModelTest, CropToTheWholePictureDoesNothing)
{
    TImageEditModel model;
    ASSERT_TRUE(model.Load(Jpeg(30, 20), "image/jpeg"));
    const std::string before = model.StoredBytes();
    model.StartCrop();
    EXPECT_EQ(model.CropRect.Right, 30);
    EXPECT_EQ(model.CropRect.Bottom, 20);
    EXPECT_FALSE(model.ApplyCrop(nullptr));
    model.CropRect = {0, -5, 99, 99};  // clamped to the picture: the whole of it again
    EXPECT_FALSE(model.ApplyCrop(nullptr));
    EXPECT_EQ(model.StoredBytes(), before);
    EXPECT_FALSE(model.PictureChanged());
}

TEST(ImageEditModelTest, ZoomStepsThroughTheListAndSmallNumbersMeanHundred)
{
    TImageEditModel model;
    model.SetZoomText("5");
    EXPECT_EQ(model.Zoom, 100);
    model.ZoomIn();
    EXPECT_EQ(model.Zoom, 150);
    model.SetZoomText("120");
    model.ZoomOut();
    EXPECT_EQ(model.Zoom, 100);
    model.SetZoomText("800");
    model.ZoomIn();
    EXPECT_EQ(model.Zoom, 800);
}

TEST(ImageEditModelTest, TurnsAndFlipsMoveTheCornerAndTurnsSwapTheSizeFields)
{
    // A 3 x 2 picture, black but for a red top-left corner.
    TPicture picture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture.SetPixel(x, y, {0, 0, 0, 255});
    picture.SetPixel(0, 0, {255, 0, 0, 255});
    const std::string png = TPictureCodec::ForKind(TPictureKind::Png).Encode(picture);

    struct TCase {
        const char* Name;
        void (TImageEditModel::*Step)();
        int Width, Height, RedX, RedY;
    };
    const TCase cases[] = {
        {"turn right", &TImageEditModel::RotateRight, 2, 3, 1, 0},
        {"turn left", &TImageEditModel::RotateLeft, 2, 3, 0, 2},
        {"flip horizontally", &TImageEditModel::FlipHorizontal, 3, 2, 2, 0},
        {"flip vertically", &TImageEditModel::FlipVertical, 3, 2, 0, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TImageEditModel model;
        ASSERT_TRUE(model.Load(png, "image/png"));
        model.StartResample();
        (model.*c.Step)();
        EXPECT_TRUE(model.HasPendingPreview());
        EXPECT_EQ(model.WorkingCopy().Width(), c.Width);
        EXPECT_EQ(model.WorkingCopy().Height(), c.Height);
        EXPECT_EQ(model.Sizes.Width, c.Width);
        EXPECT_EQ(model.Sizes.Height, c.Height);
        EXPECT_EQ(model.WorkingCopy().GetPixel(c.RedX, c.RedY).Red, 255);
    }
}

// Loading reads the options a stored picture carries: a JPEG's quality
// (as libjpeg wrote it), a GIF's transparent colour. Loading a picture
// without one leaves none of the picture shown before.
TEST(ImageEditModelTest, LoadingReadsTheJpegQualityAndTheGifTransparentColour)
{
    TImageEditModel model;
    for (int quality : {1, 12, 50, 75, 90, 100}) {
        ASSERT_TRUE(model.Load(TJpegCodec(quality).Encode(TPictureFile::Decode(Jpeg(40, 30))), "image/jpeg"));
        EXPECT_EQ(model.Options.Quality, quality);
    }

    ASSERT_TRUE(model.Load(transparent_gif::Bytes(), "image/gif"));
    EXPECT_TRUE(model.Options.Transparent);
    EXPECT_EQ(std::tie(model.Options.TransparentColor.Red, model.Options.TransparentColor.Green,
                       model.Options.TransparentColor.Blue),
              std::tie(transparent_gif::Red, transparent_gif::Green, transparent_gif::Blue));

    TPicture opaque(4, 4);
    opaque.Fill({0, 255, 0, 255});
    ASSERT_TRUE(model.Load(TPictureCodec::ForKind(TPictureKind::Gif).Encode(opaque), "image/gif"));
    EXPECT_FALSE(model.Options.Transparent) << "a GIF without a transparent colour";
    ASSERT_TRUE(model.Load(transparent_gif::Bytes(), "image/gif"));
    ASSERT_TRUE(model.Load(Jpeg(10, 10), "image/jpeg"));
    EXPECT_FALSE(model.Options.Transparent) << "a JPEG after a transparent GIF";
}

// A turn applied to a transparent GIF keeps its transparent pixel and
// colour, and so does a second turn after the result is read again (as
// after Save and reopening): black pixels stay opaque.
TEST(ImageEditModelTest, ATurnAppliedToATransparentGifKeepsItsTransparency)
{
    const auto transparentPixels = [](const TPicture& picture) {
        int count = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                count += picture.GetPixel(x, y).Alpha == 0 ? 1 : 0;
        return count;
    };
    const TRgba key{transparent_gif::Red, transparent_gif::Green, transparent_gif::Blue, 0};
    std::string stored = transparent_gif::Bytes();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TImageEditModel model;
        ASSERT_TRUE(model.Load(stored, "image/gif"));
        model.StartResample();
        model.RotateRight();
        ASSERT_TRUE(model.ApplyResample(nullptr));
        stored = model.StoredBytes();
        EXPECT_EQ(TGifCodec::TransparentColor(stored), key);
        const TPicture picture = TPictureFile::Decode(stored);
        ASSERT_EQ(picture.Width(), round == 0 ? transparent_gif::Height : transparent_gif::Width);
        EXPECT_EQ(transparentPixels(picture), 1);
        // Turned right: (x, y) goes to (height - 1 - y, x).
        const auto turned = [&](int x, int y) { return picture.GetPixel(picture.Width() - 1 - y, x); };
        if (round == 0) {
            EXPECT_EQ(turned(transparent_gif::TransparentX, transparent_gif::TransparentY).Alpha, 0);
            EXPECT_EQ(turned(transparent_gif::BlackX, transparent_gif::BlackY), (TRgba{0, 0, 0, 255}));
            EXPECT_EQ(turned(transparent_gif::OpaqueKeyX, transparent_gif::OpaqueKeyY).Alpha, 255)
                << "an opaque pixel of the transparent colour stays";
        }
    }

    // A colour the user chooses makes its pixels transparent too.
    TImageEditModel model;
    ASSERT_TRUE(model.Load(transparent_gif::Bytes(), "image/gif"));
    model.Options.TransparentColor = {255, 0, 0};
    ASSERT_TRUE(model.ApplyType(nullptr));
    EXPECT_EQ(transparentPixels(model.Picture()), 2);
    EXPECT_EQ(model.Picture().GetPixel(0, 0).Alpha, 0) << "the red pixel";
}
