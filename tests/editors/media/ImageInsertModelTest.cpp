// The rules of the image dialog's disk and internet tabs without widgets:
// which boxes a loaded picture ticks for the dialog's sizes and offered
// copies, the alternative file name's characters, the addresses the
// internet tab accepts and the type a download is stored as.
#include "editors/media/images/ImageInsertModel.h"

#include <gtest/gtest.h>

namespace {

struct TRuleCase {
    const char* what;
    std::vector<std::string> params;
    int width, height;
    // Expected: main scale, save large, scale large, save thumbnail, scale thumbnail, large panel, thumbnail panel.
    bool mainScale, saveLarge, scaleLarge, saveThumbnail, scaleThumbnail, largePanel, thumbnailPanel;
};

}  // namespace

// One row of the table: params are "Name=value" lines handed to ReadParams, width and height go to
// PictureLoaded, and the seven flags are compared with the TControls fields of the same names, in
// the order the loop below checks them.
TEST(ImageInsertModel, ALoadedPictureTicksWhatItsSizeCallsFor)
{
    // Worked through the first row: 1200 is over the main size 400, so MainScale is ticked, and
    // over the large size 1000, so the large copy is saved and scaled; with no thumbnail size the
    // thumbnail panel stays hidden. In the second row 150 is under 400, 1000 and 200, so nothing
    // is scaled and the needed thumbnail is saved at the picture's own size.
    const TRuleCase cases[] = {
        {"larger than every size, large copy needed",
         {"MainImageSize=400", "LargeImageSize=1000", "NeedLargeCopy=yes"}, 1200, 900,
         true, true, true, false, false, true, false},
        {"smaller than every size",
         {"MainImageSize=400", "LargeImageSize=1000", "ThumbnailImageSize=200", "NeedLargeCopy=yes",
          "NeedThumbnailCopy=yes"}, 150, 100,
         false, false, false, true, false, false, true},
        {"a large copy only offered is still ticked for a picture over the main size",
         {"MainImageSize=400", "LargeImageSize=1000", "CanLargeCopy=yes"}, 800, 600,
         true, true, false, false, false, true, false},
        {"no main scaling by itself",
         {"MainImageSize=400", "LargeImageSize=1000", "NeedLargeCopy=yes", "DontDefaultMainScale=yes"}, 1200, 900,
         false, true, true, false, false, false, false},
        {"a large size of 0 keeps the copy at the picture's own size: nothing to scale it to",
         {"MainImageSize=400", "LargeImageSize=0", "NeedLargeCopy=yes"}, 1200, 900,
         true, true, false, false, false, true, false},
        {"a thumbnail offered but not needed",
         {"ThumbnailImageSize=100", "CanThumbnailCopy=yes"}, 300, 200,
         false, false, false, false, false, false, true},
        {"a thumbnail without a thumbnail size is not offered",
         {"MustThumbnailCopy=yes"}, 300, 200,
         false, false, false, false, false, false, false},
    };
    for (const TRuleCase& c : cases) {
        // Names the failing row in the test output, since every row runs through the same EXPECT
        // lines.
        SCOPED_TRACE(c.what);
        // A fresh model for each row, so no tick or parameter from an earlier row carries over.
        TImageInsertModel model;
        model.ReadParams(c.params, nullptr);
        // The ticks are worked out here from the parameters already read, so ReadParams comes
        // first.
        model.PictureLoaded(c.width, c.height);
        const TImageInsertModel::TControls& got = model.Controls();
        EXPECT_EQ(got.MainScale, c.mainScale);
        EXPECT_EQ(got.SaveLarge, c.saveLarge);
        EXPECT_EQ(got.ScaleLarge, c.scaleLarge);
        EXPECT_EQ(got.SaveThumbnail, c.saveThumbnail);
        EXPECT_EQ(got.ScaleThumbnail, c.scaleThumbnail);
        EXPECT_EQ(got.LargePanel, c.largePanel);
        EXPECT_EQ(got.ThumbnailPanel, c.thumbnailPanel);
    }

    // Unticking the main scaling takes the large copy's panel away; a
    // thumbnail the dialog must store stays ticked.
    TImageInsertModel model;
    // A picture over the main size, with a needed large copy and a thumbnail the parameters make
    // compulsory.
    model.ReadParams({"MainImageSize=400", "LargeImageSize=1000", "NeedLargeCopy=yes", "ThumbnailImageSize=50",
                      "MustThumbnailCopy=yes"},
                     nullptr);
    model.PictureLoaded(1200, 900);
    model.SetMainScale(false);
    EXPECT_FALSE(model.Controls().LargePanel);
    model.SetSaveThumbnail(false);
    EXPECT_TRUE(model.Controls().SaveThumbnail);
    // The compulsory thumbnail is kept by greying its box rather than by obeying the untick.
    EXPECT_FALSE(model.Controls().SaveThumbnailEnabled);
}

TEST(ImageInsertModel, NamesAndAddresses)
{
    // The two cases show the filter: space, '!' and '.' are dropped, while letters, digits, '_'
    // and '-' stay.
    EXPECT_EQ(TImageInsertModel::FilterAltFileName("my pic!.jpg"), "mypicjpg");
    EXPECT_EQ(TImageInsertModel::FilterAltFileName("Front_2-b"), "Front_2-b");
    // The name is the last path part after either separator, cut at its first dot: "Boat.trip.jpg"
    // gives "Boat".
    EXPECT_EQ(TImageInsertModel::NameOfPath("C:\\Photos\\Boat.trip.jpg"), "Boat");
    EXPECT_EQ(TImageInsertModel::NameOfPath("http://example.com/img/shoe.png"), "shoe");
    // Two upper-case hex digits per component: 255 is FF, 0 is 00, 171 is AB.
    EXPECT_EQ(TImageHtmlAttributes::ColorText(255, 0, 171), "#FF00AB");

    struct TAddress { const char* typed; const char* address; const char* error; };
    const TAddress addresses[] = {
        {"  example.com/a.jpg ", "http://example.com/a.jpg", ""},
        {"http://example.com/a.jpg", "http://example.com/a.jpg", ""},
        {"HTTPS://example.com/a.jpg", "HTTPS://example.com/a.jpg", ""},
        {"ftp://example.com/a.jpg", "", "Unsupported protocol"},
        {"   ", "", "Please, enter URL of an image first"},
    };
    for (const TAddress& a : addresses) {
        std::string error;
        // The error comes back through the out parameter and stays empty when the address is
        // accepted.
        EXPECT_EQ(TImageInsertModel::ImageAddress(a.typed, error), a.address) << a.typed;
        EXPECT_EQ(error, a.error) << a.typed;
    }

    struct TType { const char* address; const char* contentType; const char* stored; };
    // The address's extension outranks the server's content type. Without one, an image content
    // type is kept and a non-image one falls back to a generic type. A fragment is ignored and the
    // extension's case does not matter, so "a.JPG#top" names JPEG with no content type at all. The
    // dots of "example.com.au" belong to the host and give no extension.
    const TType types[] = {
        {"http://example.com/a.gif", "image/png", "image/gif"},  // the extension names it
        {"http://example.com/pictures/7?size=big", "image/png", "image/png"},
        {"http://example.com/photo", "image/jpg", "image/jpg"},
        {"http://example.com.au/", "text/html", "application/octet-stream"},  // stored as JPEG
        {"http://example.com/a.JPG#top", "", "image/jpeg"},
    };
    for (const TType& t : types)
        EXPECT_EQ(TImageInsertModel::MimeTypeOfDownload(t.address, t.contentType), t.stored) << t.address;
}
