// The image item's editor and the images manager in the running program:
// the item's editor has the one tab "Image", whose "Update From File" keeps
// the new picture in the item until Save and detaches the copies; the
// manager's "Image Editor" tab, on the picture chosen in its library tab,
// crops, turns, resamples, applies an effect and changes JPEG to GIF, and
// Save stores that picture (offering to make the copies again), Cancel
// gives the old one back; leaving the editing tab with a preview not
// applied asks first.
#include "../../ImageDialogFixture.h"

#include "common/GifCodec.h"
#include "common/JpegCodec.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/lists/TreeDataView.h"
#include "editors/media/images/edit/FrameEditImages.h"
#include "editors/media/images/edit/FrameImageEditor.h"
#include "editors/media/images/library/FrameMediaLibrary.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectFactory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <sstream>

#include "TransparentGif.h"

namespace {

class ImageItemEditorTest : public TImageDialogFixture {
protected:
    // The picture edited as a user does: the images manager from its menu
    // action, the picture chosen on its library tab, then "Image Editor".
    TFrameEditImages* OpenEditingTab(int imageId)
    {
        f.Shell().ExecuteAction("Action=MainPageEditor&EditorName=ImagesManager", false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.Editor().Container()->ActivateTabByName("ImageEditor-database"));
        QCoreApplication::processEvents();
        auto* library = FrameOfTab<TFrameMediaLibrary>(f, "ImageEditor-database");
        EXPECT_NE(library, nullptr);
        if (!library)
            return nullptr;
        library->findChild<TTreeDataView*>("tvTreeData")->Select(imageId);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.Editor().Container()->ActivateTabByName("ImageEditor-editor"));
        QCoreApplication::processEvents();
        return FrameOfTab<TFrameEditImages>(f, "ImageEditor-editor");
    }
    // The captions of the editor pane's tabs around the frame.
    static std::vector<std::string> PaneTabCaptions(QWidget& frame)
    {
        std::vector<std::string> captions;
        for (QWidget* w = &frame; w; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    captions.push_back(tabs->tabText(i).remove('&').toStdString());
                break;
            }
        return captions;
    }
    // The image item in its own editor, on its "Image" tab.
    TFrameImageEditor* OpenItem(int imageId)
    {
        EXPECT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(imageId, kImageItemType, "", ""));
        QCoreApplication::processEvents();
        return FrameOfTab<TFrameImageEditor>(f, "ImageEditor-basic");
    }
    // A picture stored as the given bytes under its own MIME type, committed.
    int StoreImageAs(const std::string& name, const std::string& bytes, const std::string& mimeType)
    {
        TImageSave save({f.Root().Catalog(), f.Data(), f.Root().Catalog().GetObjectFactory(), &f.Data().GetFolders()},
                        f.Main());
        TImageSave::TRequest request;
        request.Names = {f.Data().GetDefaultLangCode() + "=" + name};
        request.MimeType = mimeType;
        return save.Write(request, TImageSave::Prepare(TPictureFile::Decode(bytes), request)).Main.ItemId;
    }
    std::string StoredData(int itemId)
    {
        const std::unique_ptr<TAbstractCObject> image =
            f.Root().Catalog().GetObjectFactory().GetObject(itemId, kImageClassId, f.Main(), Code());
        std::ostringstream bytes;
        if (image)
            image->GetBinaryData("ImageData", kNoLanguageCode, bytes, 0, nullptr);
        return bytes.str();
    }
    // Presses the tool bar's button of the action.
    static void PressTool(TFrameEditImages& frame, const char* action)
    {
        auto* toolBar = frame.findChild<QToolBar*>();
        QAction* found = frame.findChild<QAction*>(action);
        ASSERT_TRUE(toolBar && found) << action;
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(found));
        ASSERT_NE(button, nullptr) << action;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void PressButton(TFrameEditImages& frame, const QString& caption)
    {
        for (QPushButton* button : frame.findChildren<QPushButton*>())
            if (button->text().remove('&') == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
    int StoredNumber(int itemId, const char* member)
    {
        const std::unique_ptr<TAbstractCObject> image =
            f.Root().Catalog().GetObjectFactory().GetObject(itemId, kImageClassId, f.Main(), Code());
        return image ? image->GetLangInteger(member, kNoLanguageCode, 0) : -1;
    }
    // A hand-made link in a page text, as a user types it.
    void LinkFromPage(const std::string& html)
    {
        TQueryGuard query(f.Main());
        query->SetSQL("INSERT INTO CText (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, TextValue) VALUES (:Code, :Id, 4, 990001, 1, 'XXX', 0, 52, :Html)");
        query->SetParam("Code", Code());
        query->SetParam("Id", kHomePageItemId);
        query->SetParam("Html", html);
        query->ExecSQL();
    }
    std::string PageLink()
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT TextValue FROM CText WHERE CatalogCode = :Code AND InstanceId = 990001");
        query->SetParam("Code", Code());
        return FieldText(query->Open(true), "TextValue");
    }
    void Darken(TFrameEditImages& frame)
    {
        frame.ShowPage(TFrameEditImages::TPage::Effects);
        frame.findChild<QListWidget*>("lstEffects")->setCurrentRow(6);  // Darkness
        ASSERT_TRUE(frame.ApplyPage());
    }
    // Crop, turn and resample, darken, then GIF.
    void EditEverything(TFrameEditImages& frame)
    {
        frame.ShowPage(TFrameEditImages::TPage::Crop);
        frame.findChild<QSpinBox*>("spnLeft")->setValue(11);
        frame.findChild<QSpinBox*>("spnTop")->setValue(11);
        frame.findChild<QSpinBox*>("spnRight")->setValue(160);
        frame.findChild<QSpinBox*>("spnBottom")->setValue(90);
        Shoot(f, "image-crop");
        ASSERT_TRUE(frame.ApplyPage());
        frame.ShowPage(TFrameEditImages::TPage::Sizes);
        frame.Model().RotateRight();
        frame.findChild<QSpinBox*>("spnWidth")->setValue(40);
        EXPECT_EQ(frame.findChild<QSpinBox*>("spnHeight")->value(), 75);
        ASSERT_TRUE(frame.ApplyPage());
        frame.ShowPage(TFrameEditImages::TPage::Effects);
        frame.findChild<QListWidget*>("lstEffects")->setCurrentRow(6);  // Darkness
        ASSERT_TRUE(frame.ApplyPage());
        frame.ShowPage(TFrameEditImages::TPage::Type);
        auto* format = frame.findChild<QComboBox*>("cmbFormat");
        format->setCurrentIndex(format->findText("GIF"));
        ASSERT_TRUE(frame.ApplyPage());
    }
};

}  // namespace

TEST_F(ImageItemEditorTest, EditedPictureIsStoredBySaveAndDroppedByCancel)
{
    const int image = StoreImage("Boat", Jpeg(200, 100));
    const int thumbnail = StoredNumber(image, "ThumbnailItemId");
    ASSERT_GT(thumbnail, 0);
    const std::string before = StoredRows(image);

    TFrameEditImages* frame = OpenEditingTab(image);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Model().Picture().Width(), 200);
    EditEverything(*frame);
    Shoot(f, "image-editing");
    PressCancel(f);
    EXPECT_EQ(StoredRows(image), before) << "Cancel leaves the stored picture as it was";
    EXPECT_EQ(StoredSize(image), "200 x 100");

    frame = OpenEditingTab(image);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Model().Picture().Width(), 200) << "after Cancel the old picture shows again";
    EditEverything(*frame);
    Gui().QueueAnswer(mrYes);  // make the copies again
    PressSave(f);
    EXPECT_EQ(StoredSize(image), "40 x 75");
    EXPECT_EQ(StoredMimeType(image), "image/gif");
    EXPECT_EQ(StoredNumber(image, "ImageWidth"), 40);
    EXPECT_EQ(StoredNumber(image, "ThumbnailItemId"), thumbnail) << "the copy keeps its item";
    EXPECT_EQ(StoredSize(thumbnail), "10 x 20") << "the thumbnail is made again from the turned picture";
    bool offered = false;
    for (const std::string& question : Gui().Messages("question"))
        offered = offered || question.find("copies again") != std::string::npos;
    EXPECT_TRUE(offered);
}

// Cancel on the Resample page gives the picture back and its sizes with it:
// Width and Height leave the values typed and cancelled.
TEST_F(ImageItemEditorTest, CancelGivesTheSizesOfTheRestoredPictureBack)
{
    const int image = StoreImage("Boat", Jpeg(200, 100));
    TFrameEditImages* frame = OpenEditingTab(image);
    ASSERT_NE(frame, nullptr);
    frame->ShowPage(TFrameEditImages::TPage::Sizes);
    auto* width = frame->findChild<QSpinBox*>("spnWidth");
    auto* height = frame->findChild<QSpinBox*>("spnHeight");
    width->setValue(1000);
    ASSERT_EQ(height->value(), 500);
    ASSERT_TRUE(frame->ApplyPage());
    PressCancel(f);
    frame = FrameOfTab<TFrameEditImages>(f, "ImageEditor-editor");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Model().Picture().Width(), 200);
    EXPECT_EQ(frame->findChild<QSpinBox*>("spnWidth")->value(), 200);
    EXPECT_EQ(frame->findChild<QSpinBox*>("spnHeight")->value(), 100);
}

// Cancel on the Effects page takes the effect chosen back too: the preview
// shows the picture as it is stored, and nothing is left to apply.
TEST_F(ImageItemEditorTest, CancelOnTheEffectsPageShowsThePictureWithoutTheEffect)
{
    const int image = StoreImage("Boat", Jpeg(120, 80));
    TFrameEditImages* frame = OpenEditingTab(image);
    ASSERT_NE(frame, nullptr);
    frame->ShowPage(TFrameEditImages::TPage::Effects);
    auto* effects = frame->findChild<QListWidget*>("lstEffects");
    QTest::mouseClick(effects->viewport(), Qt::LeftButton, {}, effects->visualItemRect(effects->item(6)).center());
    auto* amount = frame->findChild<QSlider*>("sldAmount");
    ASSERT_TRUE(amount->isVisible()) << "Darkness chosen";
    amount->setFocus();
    QTest::keyClick(amount, Qt::Key_End);
    ASSERT_EQ(amount->value(), 100);
    ASSERT_TRUE(frame->Model().HasUnappliedChange());
    PressCancel(f);
    frame = FrameOfTab<TFrameEditImages>(f, "ImageEditor-editor");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->Model().HasUnappliedChange()) << "the preview is the picture as stored";
    EXPECT_EQ(frame->Model().WorkingCopy().GetPixel(60, 40), frame->Model().Picture().GetPixel(60, 40));
    EXPECT_EQ(frame->findChild<QListWidget*>("lstEffects")->currentRow(), -1);
    EXPECT_FALSE(frame->findChild<QSlider*>("sldAmount")->isVisible());
    EXPECT_FALSE(f.Editor().Context()->IsModified());
}

TEST_F(ImageItemEditorTest, UpdateFromFileWaitsForSaveAndDetachesTheCopies)
{
    const int image = StoreImage("Boat", Jpeg(200, 100));
    const int thumbnail = StoredNumber(image, "ThumbnailItemId");
    TFrameImageEditor* frame = OpenItem(image);
    ASSERT_NE(frame, nullptr);
    // The item's own editor has the one tab "Image": the picture is edited in the images manager.
    const TTolvexUIEditor* imageEdit = nullptr;
    for (const auto& editor : f.Editor().Container()->Editors())
        if (editor->GetName() == "ImageEdit")
            imageEdit = editor.get();
    ASSERT_NE(imageEdit, nullptr);
    EXPECT_EQ(imageEdit->TabCount(), 1u);
    EXPECT_EQ(PaneTabCaptions(*frame), (std::vector<std::string>{"Image", "Properties"}))
        << "the item's editor, then the item's properties";
    EXPECT_FALSE(f.Editor().Container()->ActivateTabByName("ImageEditor-editor"));
    const std::string file = Folder().Write("new.png", Png(64, 48));

    ASSERT_TRUE(frame->UpdateFromFile(file));
    EXPECT_EQ(StoredSize(image), "200 x 100") << "nothing is written before Save";
    Shoot(f, "image-item");
    PressCancel(f);
    EXPECT_EQ(StoredSize(image), "200 x 100");
    EXPECT_EQ(StoredNumber(image, "ThumbnailItemId"), thumbnail);

    frame = OpenItem(image);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->UpdateFromFile(file));
    PressSave(f);
    EXPECT_EQ(StoredSize(image), "64 x 48");
    EXPECT_EQ(StoredMimeType(image), "image/png");
    EXPECT_EQ(StoredNumber(image, "ThumbnailItemId"), 0);
    EXPECT_TRUE(ItemExists(thumbnail)) << "the detached copy stays in the library";
}

TEST_F(ImageItemEditorTest, LeavingTheTabWithAPreviewNotAppliedAsks)
{
    const int image = StoreImage("Boat", Jpeg(120, 80));
    TFrameEditImages* frame = OpenEditingTab(image);
    ASSERT_NE(frame, nullptr);
    frame->ShowPage(TFrameEditImages::TPage::Effects);
    frame->findChild<QListWidget*>("lstEffects")->setCurrentRow(4);  // Contrast
    ASSERT_TRUE(frame->Model().HasPendingPreview());
    Shoot(f, "image-effects");

    Gui().QueueAnswer(mrCancel);  // stay
    f.Editor().Container()->ActivateTabByName("ImageEditor-database");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Editor().Container()->GetActiveTabName(), "ImageEditor-editor");
    EXPECT_TRUE(frame->Model().HasPendingPreview());

    Gui().QueueAnswer(mrYes);  // apply, then leave
    f.Editor().Container()->ActivateTabByName("ImageEditor-database");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Editor().Container()->GetActiveTabName(), "ImageEditor-database");
    EXPECT_TRUE(frame->Model().PictureChanged());
    EXPECT_TRUE(f.Editor().Context()->IsModified());
}

// A change shown and not applied (a turn, typed sizes, a crop rectangle,
// an effect) is asked about on Save and on leaving the item as on leaving
// the tab: Yes applies it, No drops it, Cancel stays.
TEST_F(ImageItemEditorTest, AChangeShownButNotAppliedIsAskedAboutOnSaveAndOnLeavingTheItem)
{
    const auto rotateRight = [](TFrameEditImages& frame) {
        frame.ShowPage(TFrameEditImages::TPage::Sizes);
        for (QPushButton* button : frame.findChildren<QPushButton*>())
            if (button->text() == "Rotate Right")
                button->click();
    };
    const auto typeSize = [](TFrameEditImages& frame) {
        frame.ShowPage(TFrameEditImages::TPage::Sizes);
        frame.findChild<QSpinBox*>("spnWidth")->setValue(60);
    };
    const auto cropRectangle = [](TFrameEditImages& frame) {
        frame.ShowPage(TFrameEditImages::TPage::Crop);
        frame.findChild<QSpinBox*>("spnLeft")->setValue(21);
    };
    const auto contrast = [](TFrameEditImages& frame) {
        frame.ShowPage(TFrameEditImages::TPage::Effects);
        frame.findChild<QListWidget*>("lstEffects")->setCurrentRow(4);
    };
    const auto leaveItem = [this] {
        const int type = f.Data().GetItemDescription(kHomePageItemId, Code(), f.Main()).ItemType;
        f.Shell().CatalogUI()->OpenInMainEditor(kHomePageItemId, type, "", "");
        QCoreApplication::processEvents();
    };
    struct TCase {
        const char* Name;
        std::function<void(TFrameEditImages&)> Show;
        bool LeaveItem;  // else Save
        int Apply;       // the answer to "Apply it before leaving?"
        std::string Stored;
    };
    const TCase cases[] = {
        {"turn, Save, apply", rotateRight, false, mrYes, "80 x 120"},
        {"typed size, leave, apply", typeSize, true, mrYes, "60 x 40"},
        {"crop, Save, apply", cropRectangle, false, mrYes, "100 x 80"},
        {"effect, leave, drop", contrast, true, mrNo, "120 x 80"},
        {"turn, Save, stay", rotateRight, false, mrCancel, "120 x 80"},
    };
    // Every picture is in the library before the manager first shows it.
    std::map<std::string, int> images;
    for (const TCase& c : cases)
        images[c.Name] = StoreImage(c.Name, Jpeg(120, 80));
    for (const TCase& c : cases) {
        const int image = images.at(c.Name);
        TFrameEditImages* frame = OpenEditingTab(image);
        ASSERT_NE(frame, nullptr) << c.Name;
        c.Show(*frame);
        EXPECT_TRUE(f.Editor().Context()->IsModified()) << c.Name << ": the shown change is a change";
        Gui().Clear();
        Gui().SetAnswerer([&c](const TShownBox& box) {
            if (box.message.find("not applied") != std::string::npos)
                return c.Apply;
            return box.message.find("Save it now") != std::string::npos ? int(mrYes) : int(mrNo);
        });
        if (c.LeaveItem)
            leaveItem();
        else
            PressSave(f);
        bool asked = false;
        for (const std::string& question : Gui().Messages("question"))
            asked = asked || question.find("not applied") != std::string::npos;
        EXPECT_TRUE(asked) << c.Name;
        EXPECT_EQ(StoredSize(image), c.Stored) << c.Name;
        if (!c.LeaveItem && c.Apply == mrYes) {
            EXPECT_FALSE(frame->ShowsUnappliedChange()) << c.Name << ": what was applied shows as no change";
        }
        if (c.Apply == mrCancel) {
            EXPECT_TRUE(f.Editor().Context()->IsModified()) << c.Name << ": the item stays as it was typed";
            PressCancel(f);
        }
        Gui().SetAnswerer({});
    }
}

// The item's "Update From File", saved on the way to the images manager,
// is the picture its editing tab works on.
TEST_F(ImageItemEditorTest, AnEffectAfterUpdateFromFileWorksOnTheNewPicture)
{
    const int image = StoreImage("Boat", Jpeg(200, 100));
    TFrameImageEditor* basic = OpenItem(image);
    ASSERT_NE(basic, nullptr);
    ASSERT_TRUE(basic->UpdateFromFile(Folder().Write("new.png", Png(64, 48))));

    Gui().QueueAnswer(mrYes);  // save the item before leaving it
    TFrameEditImages* editing = OpenEditingTab(image);
    ASSERT_NE(editing, nullptr);
    EXPECT_EQ(editing->Model().Picture().Width(), 64) << "the editing tab shows the picture taken from the file";
    Darken(*editing);
    PressSave(f);
    EXPECT_EQ(StoredSize(image), "64 x 48");
    EXPECT_EQ(StoredMimeType(image), "image/png");
}

TEST_F(ImageItemEditorTest, AnotherFormatTakesThePagesLinksToTheNewFileName)
{
    // Update From File with a PNG over a JPEG.
    const int image = StoreImage("Boat", Jpeg(200, 100));
    const std::string id = std::to_string(image);
    LinkFromPage("<img src=\"../images/" + id + ".jpeg\">");
    TFrameImageEditor* basic = OpenItem(image);
    ASSERT_NE(basic, nullptr);
    ASSERT_TRUE(basic->UpdateFromFile(Folder().Write("new.png", Png(64, 48))));
    EXPECT_EQ(PageLink(), "<img src=\"../images/" + id + ".jpeg\">") << "nothing changes before Save";
    PressSave(f);
    EXPECT_EQ(PageLink(), "<img src=\"../images/" + id + ".png\">");

    // JPEG... now PNG to GIF in the editing tab, with a new alternative file name.
    TFrameEditImages* editing = OpenEditingTab(image);
    ASSERT_NE(editing, nullptr);
    auto* format = editing->findChild<QComboBox*>("cmbFormat");
    format->setCurrentIndex(format->findText("GIF"));
    ASSERT_TRUE(editing->ApplyPage());
    auto* alt = editing->findChild<QLineEdit*>("edtAltFileName");
    ASSERT_NE(alt, nullptr);
    alt->setText("boat");
    PressSave(f);
    EXPECT_EQ(StoredMimeType(image), "image/gif");
    EXPECT_EQ(PageLink(), "<img src=\"../images/" + id + ".gif\">");
}

TEST_F(ImageItemEditorTest, TheEditingTabsAlternativeFileNameTakesWhatAFileNameMayHave)
{
    // As in the library's tab: a blank or a letter beyond ASCII is refused as it is typed, and the
    // name stored is the one the field shows.
    const int image = StoreImage("Harbour", Jpeg(40, 30));
    TFrameEditImages* editing = OpenEditingTab(image);
    ASSERT_NE(editing, nullptr);
    auto* alt = editing->findChild<QLineEdit*>("edtAltFileName");
    ASSERT_NE(alt, nullptr);
    alt->setFocus();
    QTest::keyClick(alt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(alt, Qt::Key_Delete);
    QTest::keyClicks(alt, "Green tea-2");
    QTest::sendKeyEvent(QTest::Click, alt, Qt::Key_unknown, QString::fromUtf8("\u00e9"), Qt::NoModifier);
    EXPECT_EQ(alt->text(), "Greentea-2");
    PressSave(f);
    EXPECT_EQ(f.Root().Catalog().GetAltFileName(image, &f.Main(), Code()), "Greentea-2");
}

// The tool bar reads Open File, the page buttons up to Crop, the zoom
// (in, out, the box), then Border, Monochrome and Effects; a JPEG shows
// the quality it was written with on the quality slider.
TEST_F(ImageItemEditorTest, TheToolBarsOrderAndAJpegsOwnQuality)
{
    const int image = StoreImage("Harbour", TJpegCodec(37).Encode(Picture(60, 40)));
    TFrameEditImages* frame = OpenEditingTab(image);
    ASSERT_NE(frame, nullptr);
    QStringList order;
    for (QAction* action : frame->findChild<QToolBar*>()->actions())
        if (!action->isSeparator())
            order << action->objectName();
    EXPECT_EQ(order.join(' ').toStdString(),
              "actOpenFile actProperties actResample actCrop actZoomIn actZoomOut actZoomBox actBorder actMonochrome "
              "actEffects");
    EXPECT_EQ(frame->findChild<QSlider*>("sldQuality")->value(), 37);
    Shoot(f, "image-editor-toolbar");
}

// A transparent GIF shows "Transparent" ticked with its transparent colour;
// Rotate Right, Apply and Save store a GIF that still has its transparent
// pixel and colour.
TEST_F(ImageItemEditorTest, ATurnedTransparentGifIsSavedWithItsTransparency)
{
    const int image = StoreImageAs("Sign", transparent_gif::Bytes(), "image/gif");
    ASSERT_EQ(StoredMimeType(image), "image/gif");
    TFrameEditImages* frame = OpenEditingTab(image);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->findChild<QCheckBox*>("chkTransparent")->isChecked());
    EXPECT_EQ(frame->findChild<QSpinBox*>("transparentRed")->value(), transparent_gif::Red);
    EXPECT_EQ(frame->findChild<QSpinBox*>("transparentGreen")->value(), transparent_gif::Green);
    EXPECT_EQ(frame->findChild<QSpinBox*>("transparentBlue")->value(), transparent_gif::Blue);
    Shoot(f, "image-editor-transparent-gif");

    PressTool(*frame, "actResample");
    PressButton(*frame, "Rotate Right");
    PressButton(*frame, "Apply");
    Gui().QueueAnswer(mrNo);  // the copies are not made again
    PressSave(f);

    const std::string stored = StoredData(image);
    EXPECT_EQ(TGifCodec::TransparentColor(stored),
              (TRgba{transparent_gif::Red, transparent_gif::Green, transparent_gif::Blue, 0}));
    const TPicture picture = TPictureFile::Decode(stored);
    ASSERT_EQ(picture.Width(), transparent_gif::Height) << "the picture was turned";
    // Turned right: (x, y) goes to (height - 1 - y, x).
    const auto turned = [&](int x, int y) { return picture.GetPixel(picture.Width() - 1 - y, x); };
    EXPECT_EQ(turned(transparent_gif::TransparentX, transparent_gif::TransparentY).Alpha, 0);
    EXPECT_EQ(turned(transparent_gif::BlackX, transparent_gif::BlackY), (TRgba{0, 0, 0, 255}));
    EXPECT_EQ(turned(transparent_gif::OpaqueKeyX, transparent_gif::OpaqueKeyY).Alpha, 255)
        << "an opaque pixel of the transparent colour stays";
}
