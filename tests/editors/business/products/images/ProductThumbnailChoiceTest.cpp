// A thumbnail chosen apart from the product's main image is a picture of its
// own: the main image keeps its thumbnail copy, and ticking "Use main image
// for thumbnail" again brings that copy back, unchanged.
#include "../../BusinessPaneHelpers.h"
#include "../../../media/ImageDialogFixture.h"

#include "editors/Registration.h"
#include "support/TempFolder.h"

#include <QCheckBox>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

// Each test starts from a new catalog holding the one product "LM-2", with its Main Image tab
// open.
class ProductThumbnailChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(f.CreateAndOpen(), "");
        product_ = AddProduct(f, "LM-2", "Desk lamp");
        OpenItem(f, product_.Placement, "ProductBasicEditor-allimages");
        ASSERT_NE(Find<QPushButton>(f, "btnSelectMainImage"), nullptr) << "the Main Image tab shows";
    }

    // "Select..." of the panel, the image dialog answered with the file.
    void Choose(const char* selectButton, const std::string& file)
    {
        // The file is queued before the click so the dialog's search can take it. The handler
        // presses search, lets it run, then presses OK.
        f.Boxes().QueueInput(file);
        WhenShown([](TfrmFrameContainer& dialog) {
            dialog.findChild<QPushButton*>("btnSearch")->click();
            QCoreApplication::processEvents();
            dialog.btnContainerOk->click();
        });
        QTest::mouseClick(Find<QPushButton>(f, selectButton), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QCheckBox* UseMain() { return Find<QCheckBox>(f, "chkUseMainImageForThumbnail"); }
    std::string Number(int itemId, int classId, int memberId)
    {
        // Gives the committed text, or "(none)" when there is no such row, as Stored checks.
        return Committed(f, "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                std::to_string(itemId) + " AND ClassId = " + std::to_string(classId) +
                                " AND MemberId = " + std::to_string(memberId));
    }
    // The committed ProductImages member (1 main, 2 thumbnail); 0 when none.
    int Stored(int memberId)
    {
        const std::string value = Number(product_.Data, 4007, memberId);
        return value == "(none)" ? 0 : std::stoi(value);
    }
    // An image's stored size and bytes, as one text.
    std::string Picture(int imageId)
    {
        // Size and bytes joined into one string, so a single comparison catches any change to the
        // copy.
        return Number(imageId, 5, 1) + "x" + Number(imageId, 5, 2) + " " +
               Committed(f, "SELECT DataBytes FROM CBinary WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                std::to_string(imageId) + " AND ClassId = 5 AND MemberId = 6");
    }
    int ParentOf(int itemId)
    {
        return f.Data().GetItemDescription(itemId, f.Data().GetCatalogCode(), f.Main()).ParentItemId;
    }

    TMainWindowFixture f{RegisterFrameworkClasses};
    TTempFolder folder_;
    TProduct product_;
};

}  // namespace

// Saving a main image stores its copy below it. Unticking and choosing a 37 by 23 picture stores a
// new, separate thumbnail. Ticking again points the thumbnail back at the first copy, and each
// picture keeps its own bytes.
TEST_F(ProductThumbnailChoiceTest, TickingTheBoxAgainBringsBackTheMainImagesOwnCopyUntouched)
{
    ASSERT_TRUE(UseMain()->isChecked());
    Choose("btnSelectMainImage", folder_.Write("lamp.png", TImageDialogFixture::Png(500, 400)));
    PressSave(f);
    const int main = Stored(1);
    const int copy = Stored(2);
    ASSERT_GT(copy, 0);
    ASSERT_EQ(ParentOf(copy), main) << "the main image's thumbnail copy";
    const std::string copyPicture = Picture(copy);

    // Unticking frees "btnSelectThumbnail" for the second Choose.
    QTest::mouseClick(UseMain(), Qt::LeftButton);
    ASSERT_FALSE(UseMain()->isChecked());
    Choose("btnSelectThumbnail", folder_.Write("small.png", TImageDialogFixture::Png(37, 23)));
    PressSave(f);
    const int own = Stored(2);
    ASSERT_GT(own, 0);
    EXPECT_NE(own, copy) << "the separate thumbnail is a picture of its own";
    EXPECT_NE(ParentOf(own), main);
    // 37 is the first size given to Png(37, 23), which tells the chosen picture apart from the
    // copy.
    EXPECT_EQ(Number(own, 5, 1), "37");
    EXPECT_EQ(Picture(copy), copyPicture) << "the main image's copy is not overwritten";

    QTest::mouseClick(UseMain(), Qt::LeftButton);
    ASSERT_TRUE(UseMain()->isChecked());
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // The same item id as before, not a new copy made on ticking.
    EXPECT_EQ(Stored(2), copy) << "the thumbnail is the main image's copy again";
    EXPECT_EQ(Picture(copy), copyPicture);
    EXPECT_EQ(Number(own, 5, 1), "37") << "and the chosen thumbnail stays as it was";
}
