// A picture inserted into a page the way a user inserts it: the page's
// visual editor, Insert Picture, a large JPEG from disk with its main size
// and both copies, OK. The page shows it; after Save and a local publish the
// site's images/ holds the three files at their sizes, under the name the
// page links to; Cancel of the page instead leaves no new image item. A PDF
// inserted with Insert Object is published into bin/ byte for byte. A
// picture picked from the library tab carries the HTML attributes typed there.
#include "ImageDialogFixture.h"
#include "PublishIntoFolder.h"

#include "common/FileContent.h"
#include "common/WellKnownIds.h"
#include "editors/media/images/library/FrameMediaLibrary.h"
#include "editors/framework/html/DesignView.h"
#include "editors/framework/html/FrameHtmlDataEditor.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "editors/framework/lists/TreeDataView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Fixture owning a fresh HTML page item and the catalog properties the picture dialog reads for
// it.
class InsertPictureIntoPageTest : public TImageDialogFixture {
protected:
    InsertPictureIntoPageTest()
    {
        // A new item of the HTML page type, stored through the main connection; its id is kept in
        // page.
        page = f.Root().Catalog().CreateItem(kHtmlPageType, 1, 0, Code(), f.Main(), 0);
        // The three catalog properties are written before the page is opened, so the dialog opened
        // later reads these values.
        for (const auto& [property, value] : {std::pair{702, "400"}, std::pair{703, "1000"}, std::pair{705, "200"}})
            f.Data().SetCatalogProperty(property, value, f.Main());
    }

    // Opens the page in the main editor, shows its HTML tab and waits until its visual editor is
    // ready; returns null when the tab's frame is not found.
    THtmlEditorWidget* OpenPage()
    {
        EXPECT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(page, kHtmlPageType, "", ""));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
        auto* frame = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html");
        if (!frame)
            return nullptr;
        THtmlEditorWidget* editor = frame->Editor();
        // The visual editor loads its page asynchronously; the wait gives up after a minute and
        // fails the expectation instead of hanging.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->IsReady(); }, 60000));
        return editor;
    }

    // Insert Picture with the photo, its large copy ticked; the main image's id.
    int InsertPicture(THtmlEditorWidget& editor, const std::string& photo)
    {
        QString html;
        // Reads the page's body each time and keeps the last text in html, which the error message
        // and the id lookup below use.
        const auto pictures = [&] {
            html = EvaluateInPage(*editor.TopView()->page(), "document.body.innerHTML").toString();
            return html.count("<img");
        };
        // Pictures already on the page, so the insert is seen as the count rising, on the second
        // insert too.
        const int before = pictures();
        // Queued for the file prompt the search button raises in the dialog.
        Gui().QueueInput(photo);
        WhenShown([&](TfrmFrameContainer& window) {
            Click(window, "btnSearch");
            EXPECT_FALSE(Find<QCheckBox>(window, "chkSaveThumbnail")->isVisible())
                << "no thumbnail copy is offered: the page never shows one";
            // The dialog ticks the large copy for this photo without any click.
            EXPECT_TRUE(Find<QCheckBox>(window, "chkSaveLarge")->isChecked());
            window.btnContainerOk->click();
        });
        // The caret at the end of the page, where the picture goes.
        EvaluateInPage(*editor.TopView()->page(),
                       "var range = document.createRange(); range.selectNodeContents(document.body);"
                       "range.collapse(false); var s = window.getSelection(); s.removeAllRanges(); s.addRange(range); 1");
        // The editor keeps the focus so Insert Picture puts the picture at the caret set above.
        editor.TopView()->setFocus();
        editor.Actions().InsertPicture->trigger();
        // Inserting is asynchronous: the page text gains an img element, and the editor becomes
        // modified, some time after the dialog closes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pictures() > before; }, 60000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->IsModified(); }, 60000));
        EXPECT_EQ(Gui().Messages("error"), std::vector<std::string>{}) << html.toStdString();
        // The last "../images/" link is the picture just inserted at the end of the page.
        const int at = html.lastIndexOf("../images/");
        // "../images/" is 10 characters long, and the text up to the next dot is the id, so
        // "../images/1234.jpeg" gives 1234; no link gives 0.
        return at < 0 ? 0 : html.mid(at + 10).section('.', 0, 0).toInt();
    }

    // Publishes the site locally into Folder; the log when it fails.
    std::string Publish(const std::string& folder) { return PublishIntoFolder(f, folder); }

    int page = 0;
};

}  // namespace

TEST_F(InsertPictureIntoPageTest, StoredWithBothCopiesPublishedAfterSaveGoneAfterCancel)
{
    const std::string photo = Folder().Write("harbour.jpg", Jpeg(2400, 1600));
    THtmlEditorWidget* editor = OpenPage();
    ASSERT_NE(editor, nullptr);

    const int main = InsertPicture(*editor, photo);
    ASSERT_GT(main, 0) << "the page shows the picture";
    Shoot(f, "insert-picture-page");
    AnotherEditorSaves();
    PressSave(f);
    // Save must leave the editor unmodified before the site is published.
    ASSERT_FALSE(f.Editor().Context()->IsModified());

    TTempFolder site;
    // Publish returns an empty string on success and the log otherwise, so the log shows in a
    // failure.
    ASSERT_EQ(Publish(site.Path()), "");
    // Published pictures are named item id plus ".jpeg" under images/; a missing file reads
    // "(missing)" rather than failing the load.
    const auto sizeOf = [&](int itemId) {
        const std::string file = site.Path() + "/images/" + std::to_string(itemId) + ".jpeg";
        if (!std::filesystem::exists(file))
            return std::string("(missing)");
        const TPicture picture = TPictureFile::Load(file);
        return std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
    };
    // Used only to find the large and thumbnail copies stored for the main image.
    TImageSave save({f.Root().Catalog(), f.Data(), f.Root().Catalog().GetObjectFactory()}, f.Main());
    // Scaling 2400 x 1600 to width 400 keeps the ratio with the fraction dropped: 1600 × 400 /
    // 2400 = 266.67, giving 266; the large copy's width of 1000 likewise gives 666.
    EXPECT_EQ(sizeOf(main), "400 x 266");
    EXPECT_EQ(sizeOf(save.GetLargeItemId(main)), "1000 x 666");
    EXPECT_LE(save.GetThumbnailItemId(main), 0) << "no thumbnail copy";

    const int images = ImageCount();
    Gui().QueueAnswer(mrNo);  // an image of that name exists: store another one
    const int other = InsertPicture(*editor, photo);
    ASSERT_GT(other, 0);
    // Each insert stores two image items: the main picture and its large copy.
    EXPECT_EQ(ImageCount(), images + 2);
    PressCancel(f);
    // The page's Cancel removes the image items its dialog stored.
    EXPECT_FALSE(ItemExists(other)) << "Cancel of the page leaves no new image item";
    EXPECT_EQ(ImageCount(), images);
}

TEST_F(InsertPictureIntoPageTest, AnObjectInsertedIntoThePageIsPublishedByteIdentical)
{
    // After publishing, this content is compared whole with what was written to disk.
    const std::string pdf = std::string("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n") + std::string(5000, 'x') + "\n%%EOF\n";
    const std::string file = Folder().Write("manual.pdf", pdf);
    THtmlEditorWidget* editor = OpenPage();
    ASSERT_NE(editor, nullptr);

    Gui().QueueInput(file);
    WhenShown([&](TfrmFrameContainer& window) {
        // btnChoose takes the queued file in the object dialog.
        Click(window, "btnChoose");
        window.btnContainerOk->click();
    });
    QString html;
    const auto objects = [&] {
        html = EvaluateInPage(*editor->TopView()->page(), "document.body.innerHTML").toString();
        // Objects on the page are counted by their "../bin/" links.
        return html.count("../bin/");
    };
    EvaluateInPage(*editor->TopView()->page(),
                   "var range = document.createRange(); range.selectNodeContents(document.body);"
                   "range.collapse(false); var s = window.getSelection(); s.removeAllRanges(); s.addRange(range); 1");
    editor->TopView()->setFocus();
    editor->Actions().InsertObject->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return objects() > 0; }, 60000)) << html.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->IsModified(); }, 60000));
    const int at = html.indexOf("../bin/");
    // "../bin/" is 7 characters long; the name runs up to the closing quote of the attribute.
    const QString name = html.mid(at + 7).section('"', 0, 0);
    ASSERT_TRUE(name.endsWith(".pdf")) << name.toStdString();
    PressSave(f);
    ASSERT_FALSE(f.Editor().Context()->IsModified());

    TTempFolder site;
    ASSERT_EQ(Publish(site.Path()), "");
    // The published file must equal the written bytes; a missing file compares as "(missing)".
    EXPECT_EQ(ReadFileContent(site.Path() + "/bin/" + name.toStdString()).value_or("(missing)"), pdf);
}

TEST_F(InsertPictureIntoPageTest, APictureFromTheLibraryTabGetsTheAttributesTypedThere)
{
    // A picture already in the library, picked by id on the library tab rather than loaded from
    // disk.
    const int image = StoreImage("Lighthouse", Jpeg(120, 80));
    THtmlEditorWidget* editor = OpenPage();
    ASSERT_NE(editor, nullptr);

    // The handler is set before Insert Picture opens the dialog modally.
    WhenShown([&](TfrmFrameContainer& window) {
        ShowTab(window, "Image From Database");
        auto* library = window.findChild<TFrameMediaLibrary*>("TFrameImageDB");
        ASSERT_NE(library, nullptr);
        // Selecting the picture fills the library tab's fields, which the events processed next
        // let happen.
        library->findChild<TTreeDataView*>("tvTreeData")->Select(image);
        QCoreApplication::processEvents();
        auto* alt = library->findChild<QLineEdit*>("edtAlt");
        ASSERT_NE(alt, nullptr) << "the library tab has the HTML attributes";
        EXPECT_TRUE(alt->isVisible());
        TypeOver(alt, "Lit at dusk");
        auto* alignment = library->findChild<QComboBox*>("cbAlignment");
        // The alignment is chosen by its item data, not by the displayed text.
        alignment->setCurrentIndex(alignment->findData("Right"));
        Shot(window, "image-dialog-library-html");
        window.btnContainerOk->click();
    });
    QString html;
    const auto pictures = [&] {
        html = EvaluateInPage(*editor->TopView()->page(), "document.body.innerHTML").toString();
        return html.count("<img");
    };
    EvaluateInPage(*editor->TopView()->page(),
                   "var range = document.createRange(); range.selectNodeContents(document.body);"
                   "range.collapse(false); var s = window.getSelection(); s.removeAllRanges(); s.addRange(range); 1");
    editor->TopView()->setFocus();
    editor->Actions().InsertPicture->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pictures() > 0; }, 60000)) << html.toStdString();
    // A library picture is linked by its own id with the .jpeg name.
    EXPECT_TRUE(html.contains("../images/" + QString::number(image) + ".jpeg")) << html.toStdString();
    // The attribute checks ignore case, so the match does not depend on the case the page's HTML
    // uses for them.
    EXPECT_TRUE(html.contains("alt=\"Lit at dusk\"", Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_TRUE(html.contains("align=\"Right\"", Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_EQ(f.Data().GetCatalogProperty(728, f.Main()), "Right") << "the next picture's default";
}
