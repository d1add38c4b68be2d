// Image members edited in the running program: the company's logo (select
// through the image dialog, save, reopen shows it; Cancel brings the old
// logo back and takes the new image away), and the image member tabs, one
// image ("LinkedImage...", "...CommonImageEditor" configured by its editor's
// parameters) and a list of images.
#include "ImageDialogFixture.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/media/images/CommonImageEditor.h"
#include "editors/media/images/FrameImageContainer.h"
#include "editors/media/images/FrameImageSource.h"
#include "editors/media/images/FrameImageDataEditor.h"
#include "editors/media/images/FrameMultipleImageDataEditor.h"
#include "editors/media/images/ImageMemberModel.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Fixture for the company logo test: it opens the company's basic tab, drives the logo's image
// dialog and reads back what the save stored.
class ImageMemberTabsTest : public TImageDialogFixture {
protected:
    void OpenCompany()
    {
        // The home page is opened first so that each call, the second one in the test included,
        // switches to the company from another item and loads it anew.
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(kHomePageItemId, f.Editor().GetItemType(), "", ""));
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(kCompanyItemId, kCompanyItemId, "", ""));
        // Lets the queued work of the open finish before its tabs are looked up.
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("CompanyEditor-basic"));
    }
    // Chooses the picture file in the image dialog the button opens.
    void ChooseLogo(const std::string& file)
    {
        // The file and the dialog's handler are set up before the click, because the click opens
        // the modal dialog and returns only once it is closed.
        Gui().QueueInput(file);
        WhenShown([&](TfrmFrameContainer& window) {
            // The search button takes the queued file; OK then stores it and closes the dialog.
            Click(window, "btnSearch");
            window.btnContainerOk->click();
        });
        QTest::mouseClick(f.EditorPane()->findChild<QPushButton*>("btnSelectLogo"), Qt::LeftButton);
    }
    // The logo the company item holds, read through the main connection.
    int StoredLogo()
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT NumberValue FROM CNumbers WHERE CatalogCode = :Code AND ItemId = 2001 AND ClassId = 3 "
                      "AND MemberId = 3");
        query->SetParam("Code", Code());
        TAbstractRecordset& rows = query->Open(true);
        // No row means no logo is stored. That reads as 0, which the ASSERT_GT after the save
        // tells apart from a stored id.
        return rows.Eof() ? 0 : FieldInteger(rows, "NumberValue");
    }
    std::string ShownCaption()
    {
        // The preview frame exists only once the form shows a logo, so its absence is reported as
        // "(no preview)", the value expected before any logo is chosen.
        auto* preview = f.EditorPane()->findChild<TFrameImageContainer*>("prvLogo");
        return preview ? preview->Model().CaptionText() : "(no preview)";
    }
};

}  // namespace

TEST_F(ImageMemberTabsTest, TheCompanyLogoIsKeptBySaveAndRestoredByCancel)
{
    OpenCompany();
    EXPECT_EQ(ShownCaption(), "(no preview)");
    ChooseLogo(Folder().Write("acme.png", Png(180, 60)));
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    // rfind with start 0 is a starts-with test: the image's id in the address is known only after
    // the save.
    EXPECT_EQ(ShownCaption().rfind("acme (url: ../images/", 0), 0u) << ShownCaption();
    Shoot(f, "company-logo");
    PressSave(f);
    // The id the save wrote; the reopened caption below must name the same id with the .png the
    // file had.
    const int logo = StoredLogo();
    ASSERT_GT(logo, 0);

    OpenCompany();
    EXPECT_EQ(ShownCaption(), "acme (url: ../images/" + std::to_string(logo) + ".png)") << "reopened, it shows";

    ChooseLogo(Folder().Write("other.gif", Gif(50, 50)));
    EXPECT_EQ(ShownCaption().rfind("other", 0), 0u);
    // Counted after the second dialog stored its image, so the Cancel must bring the count one
    // lower.
    const int images = ImageCount();
    PressCancel(f);
    // Cancel leaves the stored member at the saved id rather than the one chosen after it.
    EXPECT_EQ(StoredLogo(), logo);
    EXPECT_EQ(ImageCount(), images - 1) << "the image made for the cancelled logo is gone";
    EXPECT_EQ(ShownCaption().rfind("acme", 0), 0u) << "the old logo shows again";
}

namespace {

// The product's list of additional images, as a product tab would configure it.
class TAdditionalImagesFrame : public TFrameMultipleImageDataEditor {
public:
    // The list's class, member and folder are set in the constructor, before the frame reads or
    // shows anything.
    explicit TAdditionalImagesFrame(TFrameSite& site) : TFrameMultipleImageDataEditor(site)
    {
        Config.ClassTag = "MultipleAdditionalImages";
        Config.Member = "AdditionalImage";
        Config.FolderName = "Products";
    }
};

void RegisterAdditionalImages(TInternalPluginsManager& registry)
{
    // Registered under "TestAdditionalImages", the name OpenWith passes to open this frame.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TAdditionalImagesFrame>>(
        "TestAdditionalImages", "TAdditionalImagesFrame", "Photos", "Photos-basic", false));
    // A catalog definition's image tab for the company's logo, with its parameters.
    registry.RegisterPluginClass("TestLogo", pkItemEditor, [](const std::string& name, const std::string&) {
        // Names and values in the parameter string are trimmed: "itemid=2001& " and " tabcaption =
        // Logo " still give the tab caption "Logo" checked below. foldername=Logos and
        // savelarge=yes reach the image dialog as FolderName "Logos" and NeedLargeCopy "yes".
        return std::unique_ptr<TAbstractPluginClass>(new TCommonImageEditor(
            name, "class=CommonCompanyInfo&member=CompanyLogoImage&savelarge=yes&foldername=Logos&itemid=2001& "
                  "tabcaption = Logo "));
    });
}

class ImageMemberFramesTest : public TImageDialogFixture {
protected:
    // The registration runs through the fixture's constructor, so both test editors exist by name
    // before any test opens them.
    ImageMemberFramesTest() : TImageDialogFixture(RegisterAdditionalImages) {}

    // The home page opened in the main editor with that one editor.
    void OpenWith(const std::string& editor)
    {
        // The home page's item type, which OpenItemWithEditor needs along with the editor's name.
        const int type = f.Data().GetItemDescription(kHomePageItemId, Code(), f.Main()).ItemType;
        // The company is opened first so that the home page open below is a switch to another
        // item.
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(kCompanyItemId, kCompanyItemId, "", ""));
        f.Editor().PrepareOpen(0, 0, "", "");
        ASSERT_TRUE(f.Editor().OpenItemWithEditor(kHomePageItemId, kHomePageItemId, type, editor, "", nullptr));
        QCoreApplication::processEvents();
    }
    // Presses Button and stores the file in the image dialog it opens; the dialog's parameters seen.
    void AddThrough(const char* button, const std::string& file, std::vector<std::string>* seen = nullptr)
    {
        Gui().QueueInput(file);
        // seen is captured by value as a pointer. The dialog's parameters are copied before the
        // search, that is, as the editor passed them in.
        WhenShown([&, seen](TfrmFrameContainer& window) {
            if (seen)
                *seen = *window.findChild<TFrameImageSource*>()->GetContext()->GetParams();
            Click(window, "btnSearch");
            window.btnContainerOk->click();
        });
        QTest::mouseClick(f.EditorPane()->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    std::vector<int> StoredMember(int itemId, int classId, int memberId)
    {
        TQueryGuard query(f.Main());
        // ORDER BY IndexId returns a list member's values in row order; no row gives an empty
        // vector.
        query->SetSQL("SELECT NumberValue FROM CNumbers WHERE CatalogCode = :Code AND ItemId = :Id AND ClassId = :C "
                      "AND MemberId = :M ORDER BY IndexId");
        query->SetParam("Code", Code());
        query->SetParam("Id", itemId);
        query->SetParam("C", classId);
        query->SetParam("M", memberId);
        std::vector<int> values;
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            values.push_back(FieldInteger(rows, "NumberValue"));
        return values;
    }
};

}  // namespace

TEST_F(ImageMemberFramesTest, OneImageIsSelectedDeletedAndCancelledAsTheEditorSays)
{
    OpenWith("LinkedImageGallery");
    auto* frame = f.EditorPane()->findChild<TFrameImageDataEditor*>();
    ASSERT_NE(frame, nullptr);
    auto* remove = f.EditorPane()->findChild<QPushButton*>("btnDelete");
    // With no image in the member, the delete button starts greyed.
    EXPECT_FALSE(remove->isEnabled()) << "nothing to delete yet";

    std::vector<std::string> seen;
    AddThrough("btnSelect", Folder().Write("front.jpg", Jpeg(120, 80)), &seen);
    EXPECT_EQ(ValueOfName(seen, "FolderName"), "Imported");
    EXPECT_EQ(ValueOfName(seen, "NeedLargeCopy"), "") << "the LinkedImage tab asks for no copy";
    EXPECT_TRUE(remove->isEnabled());
    Shoot(f, "linked-image");
    PressSave(f);
    // The member is read from storage after the save; it holds one value, the image's id.
    const std::vector<int> stored = StoredMember(kHomePageItemId, 307, 1);
    ASSERT_EQ(stored.size(), 1u);
    const int image = stored[0];

    // Removing clears the member only; the image item itself is kept, as checked after the next
    // save.
    QTest::mouseClick(remove, Qt::LeftButton);
    Shoot(f, "linked-image-none");
    PressSave(f);
    EXPECT_EQ(StoredMember(kHomePageItemId, 307, 1), std::vector<int>{}) << "0, which is no value";
    EXPECT_TRUE(ItemExists(image)) << "the image stays in the library";

    AddThrough("btnSelect", Folder().Write("back.jpg", Jpeg(60, 40)));
    // Counted after the dialog stored the back.jpg image and before the page's Cancel.
    const int added = ImageCount();
    PressCancel(f);
    EXPECT_EQ(StoredMember(kHomePageItemId, 307, 1), std::vector<int>{}) << "the member keeps its stored value";
    EXPECT_EQ(ImageCount(), added - 1) << "and the image stored in the dialog goes with the Cancel";
}

TEST_F(ImageMemberFramesTest, AnImageTabConfiguredByItsParametersEditsTheCompanyLogo)
{
    OpenWith("TestLogo");
    // The first tab carries the trimmed tabcaption from the registered parameter string.
    EXPECT_EQ(f.EditorPane()->findChild<QTabWidget*>()->tabText(0), "Logo");
    std::vector<std::string> seen;
    AddThrough("btnSelect", Folder().Write("logo.png", Png(300, 100)), &seen);
    EXPECT_EQ(ValueOfName(seen, "FolderName"), "Logos");
    EXPECT_EQ(ValueOfName(seen, "NeedLargeCopy"), "yes");
    PressSave(f);
    const std::vector<int> logo = StoredMember(kCompanyItemId, 3, 3);
    ASSERT_EQ(logo.size(), 1u);
    // The logo's image lands in a folder named after the foldername parameter.
    EXPECT_EQ(ItemName(ParentOf(logo[0])), "Logos");
}

TEST_F(ImageMemberFramesTest, AListOfImagesIsStoredInRowOrder)
{
    OpenWith("TestAdditionalImages");
    auto* frame = f.EditorPane()->findChild<TFrameMultipleImageDataEditor*>();
    ASSERT_NE(frame, nullptr);
    // Each btnNew press opens the image dialog and appends one row.
    for (const char* name : {"first.jpg", "second.jpg", "third.jpg"})
        AddThrough("btnNew", Folder().Write(name, Jpeg(40, 30)));
    ASSERT_EQ(frame->List()->topLevelItemCount(), 3);
    // A row shows the file name without its extension.
    EXPECT_EQ(frame->List()->topLevelItem(2)->text(0), "third");
    Shoot(f, "additional-images");
    PressSave(f);
    const std::vector<int> three = StoredMember(kHomePageItemId, 4012, 1);
    ASSERT_EQ(three.size(), 3u);

    // The middle row is selected and the delete confirmation is answered Yes before the click.
    frame->List()->setCurrentItem(frame->List()->topLevelItem(1));
    Gui().QueueAnswer(mrYes);
    QTest::mouseClick(f.EditorPane()->findChild<QPushButton*>("btnDelete"), Qt::LeftButton);
    PressSave(f);
    // The deleted row's id leaves the member and the rest keep their order: first, then third.
    EXPECT_EQ(StoredMember(kHomePageItemId, 4012, 1), (std::vector<int>{three[0], three[2]}));
    // Deleting a row does not delete the image from the library.
    EXPECT_TRUE(ItemExists(three[1]));

    // In another language each image shows its name there, else the default language's.
    f.Editor().Context()->CommitNow([&](TAbstractDBConnection& connection) {
        const std::unique_ptr<TTolvexObject> names =
            f.Root().Catalog().GetObjectFactory().GetObjectTyped(three[2], 1, connection, Code());
        names->SetStringById(1, "DE", "dritte", 0);
        names->Save();
    });
    AddDataLanguage(f, "DE");
    // Switching the current language makes the list reread each row's name in that language.
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Editor().Context()->GetCurrentLangCode(), "DE");
    ASSERT_EQ(frame->List()->topLevelItemCount(), 2);
    // "first" has no German name and keeps its default one, while the former third row, now
    // second, shows "dritte".
    EXPECT_EQ(frame->List()->topLevelItem(0)->text(0), "first");
    EXPECT_EQ(frame->List()->topLevelItem(1)->text(0), "dritte");
}
