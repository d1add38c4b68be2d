// The picture and binary-object libraries in the program: a picture used by
// a product or named in a page of any language cannot be deleted, an unused
// one goes with the Save and comes back with Cancel, "Delete All
// Unreferenced" keeps what is used and copies in use, and a binary object
// stored through its dialog exports byte-identical.
#include "ImageDialogFixture.h"
#include "../business/BusinessPaneHelpers.h"
#include "../../shell/MainWindowClicks.h"
#include "../../shell/QtApplication.h"

#include "catalog/CatalogFolders.h"
#include "catalog/media/BinaryObjectStore.h"
#include "catalog/media/MediaFiles.h"
#include "common/WellKnownIds.h"
#include "editors/media/images/library/DeleteUnreferencedWindow.h"
#include "editors/media/images/library/FrameMediaLibrary.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/lists/TreeDataView.h"
#include "editors/RightClick.h"
#include "editors/DragAndDrop.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"
#include "common/FileContent.h"
#include "shell/PublishingCommands.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <regex>

namespace {

class MediaLibraryTest : public TImageDialogFixture {
protected:
    // The images manager in the editor pane, with its library frame.
    TFrameMediaLibrary& OpenManager(const char* editorName = "ImagesManager", const char* frameName = "TFrameImageDB")
    {
        f.Shell().ExecuteAction(std::string("Action=MainPageEditor&EditorName=") + editorName, false);
        QCoreApplication::processEvents();
        auto* frame = f.Window().findChild<TFrameMediaLibrary*>(frameName);
        EXPECT_NE(frame, nullptr);
        return *frame;
    }
    void Select(TFrameMediaLibrary& frame, int itemId)
    {
        frame.findChild<TTreeDataView*>("tvTreeData")->Select(itemId);
        QCoreApplication::processEvents();
    }
    bool Shown(TFrameMediaLibrary& frame, int itemId)
    {
        return frame.findChild<TTreeDataView*>("tvTreeData")->IndexOf(itemId).isValid();
    }
    void Exec(const std::string& sql, const std::vector<std::pair<std::string, TVariant>>& values)
    {
        TQueryGuard query(f.Main());
        query->SetSQL(sql);
        for (const auto& [name, value] : values)
            query->SetParam(name, value);
        query->ExecSQL();
    }
    // A product's member of type 106 holds the picture's id.
    void ProductShows(int imageId)
    {
        static int index = 0;
        ++index;
        Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
             "NumberValue) VALUES (:Code, 999001, 4004, 1, 40, 'XXX', :Index, 106, :Id)",
             {{"Code", Code()}, {"Id", imageId}, {"Index", index}});
    }
    void PageNames(const std::string& lang, const std::string& html)
    {
        Exec("INSERT INTO CText (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
             "TextValue) VALUES (:Code, :Home, 4, 1, 90, :Lang, 0, 52, :Html)",
             {{"Code", Code()}, {"Home", kHomePageItemId}, {"Lang", lang}, {"Html", html}});
    }
    void SetAltName(int itemId, const std::string& name)
    {
        Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
             "StringValue) VALUES (:Code, :Id, 1, 1, 2, 'XXX', 0, 1, :Name)",
             {{"Code", Code()}, {"Id", itemId}, {"Name", name}});
    }
    int ThumbnailOf(int imageId)
    {
        TImageSave save({f.Root().Catalog(), f.Data(), f.Root().Catalog().GetObjectFactory(), &f.Data().GetFolders()},
                        f.Main());
        return save.GetThumbnailItemId(imageId);
    }
};

TEST_F(MediaLibraryTest, APictureInUseIsRefusedAndAnUnusedOneGoesWithSaveAndComesBackWithCancel)
{
    const int product = StoreImage("On a product", Jpeg(40, 30));
    const int named = StoreImage("Named in a page", Jpeg(40, 30));
    SetAltName(named, "harbour");
    const int unused = StoreImage("Unused", Jpeg(40, 30));
    ProductShows(product);
    PageNames("DE", "<p><img src=\"../images/Harbour.jpeg\"></p>");

    TFrameMediaLibrary& frame = OpenManager();
    // The refusal names what uses the picture: the item whose value holds it, the page whose text shows it.
    for (const auto& [used, user] : {std::pair{product, std::string("\"999001\"")}, std::pair{named, std::string("\"Home\"")}}) {
        Gui().Clear();
        Select(frame, used);
        EXPECT_TRUE(frame.findChild<QPushButton*>("btnDelete")->isEnabled()) << "a picture goes with its copies";
        Gui().QueueAnswer(mrYes);
        Click(frame, "btnDelete");
        EXPECT_EQ(Gui().Messages("error"),
                  std::vector<std::string>{"Cannot delete the image because there is a link to it in catalog\n\n"
                                           "Used by: " + user});
        EXPECT_TRUE(Shown(frame, used));
    }

    Select(frame, unused);
    Gui().QueueAnswer(mrYes);
    Click(frame, "btnDelete");
    EXPECT_FALSE(Shown(frame, unused));
    EXPECT_TRUE(ItemExists(unused)) << "written by the Save only";
    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown(frame, unused)) << "Cancel brings it back";

    const int unusedCopy = ThumbnailOf(unused);
    Select(frame, unused);
    Gui().QueueAnswer(mrYes);
    Click(frame, "btnDelete");
    Shot(*f.Window().window(), "images-manager");
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ItemExists(unused));
    EXPECT_FALSE(ItemExists(unusedCopy)) << "its copy went with it";
    for (const int kept : {product, named})
        EXPECT_TRUE(ItemExists(kept));
}

TEST_F(MediaLibraryTest, ACaptionEmptiedInItsFieldIsRefusedAtTheSaveWithTheReason)
{
    const int picture = StoreImage("Harbour", Jpeg(40, 30));
    TFrameMediaLibrary& frame = OpenManager();
    Select(frame, picture);
    auto* caption = frame.findChild<QLineEdit*>("edtCaption");
    auto* alt = frame.findChild<QLineEdit*>("edtAltFileName");
    caption->setFocus();
    QTest::keyClick(caption, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caption, Qt::Key_Delete);
    alt->setFocus();
    QTest::keyClicks(alt, "harbour");
    Gui().Clear();
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(Gui().Messages("error"),
              std::vector<std::string>{"The caption cannot be empty: an item of the library keeps a name."});
    EXPECT_TRUE(f.Editor().Context()->IsModified()) << "nothing is saved";
    EXPECT_EQ(caption->text(), "");
    QTest::keyClicks(caption, "Harbour at dawn");
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(ItemName(picture), "Harbour at dawn");
}

// A caption emptied and left with Tab is refused there with the reason, in
// the picture library and the binary-object library alike, and the Save it
// enables refuses it again: nothing is renamed, and the name typed next is
// the one saved. Emptied and left for another item (a click in the tree),
// the item keeps its name, with the reason said.
TEST_F(MediaLibraryTest, ACaptionEmptiedAndLeftIsRefusedThereWithTheReasonInBothLibraries)
{
    const int picture = StoreImage("Harbour", Jpeg(40, 30));
    const int otherPicture = StoreImage("Quay", Jpeg(30, 40));
    TBinaryObjectStore store({f.Root().Catalog(), f.Root().Catalog().GetObjectFactory(), &f.Data().GetFolders()},
                             f.Main(), Code());
    auto storeObject = [&](const std::string& file, const std::string& name) {
        TBinaryObjectStore::TRequest request;
        request.FileName = Folder().Write(file, "%PDF-1.4 " + name);
        request.Names = {f.Data().GetDefaultLangCode() + "=" + name};
        return store.Store(request).ItemId;
    };
    const int object = storeObject("price list.pdf", "Price list");
    const int otherObject = storeObject("menu.pdf", "Menu");
    ASSERT_GT(object, 0);
    ASSERT_GT(otherObject, 0);
    const std::string reason = "The caption cannot be empty: an item of the library keeps a name.";
    const struct {
        const char* Editor;
        const char* Frame;
        int Item;
        std::string Name;
        int Other;
        std::string OtherName;
    } libraries[] = {{"ImagesManager", "TFrameImageDB", picture, "Harbour", otherPicture, "Quay"},
                     {"BinaryObjectsManager", "TFrameObjectDB", object, "Price list", otherObject, "Menu"}};
    for (const auto& library : libraries) {
        SCOPED_TRACE(library.Editor);
        Gui().Clear();
        TFrameMediaLibrary& frame = OpenManager(library.Editor, library.Frame);
        Select(frame, library.Item);
        auto* caption = frame.findChild<QLineEdit*>("edtCaption");
        ASSERT_NE(caption, nullptr);
        ASSERT_EQ(caption->text().toStdString(), library.Name);
        caption->setFocus();
        QTest::keyClick(caption, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caption, Qt::Key_Delete);
        QTest::keyClick(caption, Qt::Key_Tab);
        EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
        EXPECT_EQ(QToolTip::text().toStdString(), reason);
        EXPECT_TRUE(f.SaveButton()->isEnabled());
        PressSave(f);
        QCoreApplication::processEvents();
        EXPECT_EQ(Gui().Messages("error"), std::vector<std::string>{reason});
        EXPECT_EQ(ItemName(library.Item), library.Name) << "nothing is renamed";
        QTest::keyClicks(caption, "Renamed");
        PressSave(f);
        QCoreApplication::processEvents();
        EXPECT_EQ(ItemName(library.Item), "Renamed");

        Gui().Clear();
        caption->setFocus();
        QTest::keyClick(caption, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caption, Qt::Key_Delete);
        auto* tree = frame.findChild<TTreeDataView*>("tvTreeData");
        const QRect other = tree->visualRect(tree->IndexOf(library.Other));
        ASSERT_TRUE(other.isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, other.center());
        QCoreApplication::processEvents();
        EXPECT_EQ(caption->text().toStdString(), library.OtherName);
        EXPECT_EQ(Gui().Messages("error"), std::vector<std::string>{reason});
        PressSave(f);
        QCoreApplication::processEvents();
        EXPECT_EQ(ItemName(library.Item), "Renamed") << "the item left keeps its name";
        Select(frame, library.Item);
        EXPECT_EQ(caption->text().toStdString(), "Renamed");
    }
}

TEST_F(MediaLibraryTest, DeleteAllUnreferencedKeepsWhatIsUsedAndACopyInUse)
{
    const int product = StoreImage("On a product", Jpeg(40, 30));
    const int unused = StoreImage("Unused", Jpeg(40, 30));
    const int copyUsed = StoreImage("Its copy is used", Jpeg(40, 30));
    const int unusedCopy = ThumbnailOf(unused);
    const int usedCopy = ThumbnailOf(copyUsed);
    ASSERT_GT(unusedCopy, 0);
    ASSERT_GT(usedCopy, 0);
    ProductShows(product);
    ProductShows(usedCopy);
    Exec("UPDATE Items SET DontDelete = 1 WHERE CatalogCode = :Code AND ItemType = 301 AND ItemId NOT IN "
         "(:A, :B, :C, :D, :E, :F)",
         {{"Code", Code()}, {"A", product}, {"B", unused}, {"C", copyUsed}, {"D", unusedCopy}, {"E", usedCopy},
          {"F", ThumbnailOf(product)}});

    TFrameMediaLibrary& frame = OpenManager();
    Gui().Clear();
    Gui().QueueAnswer(mrYes);
    Click(frame, "btnDeleteUnreferenced");
    // The unused picture with its thumbnail; a thumbnail its own picture names stays with it.
    EXPECT_EQ(Gui().Messages("information"),
              std::vector<std::string>{"Were deleted 2 unreferenced image(s) from the catalog."});
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ItemExists(unused));
    EXPECT_FALSE(ItemExists(unusedCopy));
    for (const int kept : {product, copyUsed, usedCopy})
        EXPECT_TRUE(ItemExists(kept)) << kept;

    Gui().Clear();
    Gui().QueueAnswer(mrYes);
    Click(frame, "btnDeleteUnreferenced");
    EXPECT_EQ(Gui().Messages("information"),
              std::vector<std::string>{"There is no unreferenced images in the catalog."});
}

TEST_F(MediaLibraryTest, DeleteAllUnreferencedRunsInAProgressWindowThatCancelsAndReportsWhatWent)
{
    // The catalog's own pictures stay out of the way; four unused ones and
    // one outside the library's tree (below the home page).
    Exec("UPDATE Items SET DontDelete = 1 WHERE CatalogCode = :Code AND ItemType = 301", {{"Code", Code()}});
    std::vector<int> unused;
    for (int i = 0; i < 4; ++i)
        unused.push_back(StoreImage("Unused " + std::to_string(i), Jpeg(40, 30)));
    const int outside = StoreImage("Elsewhere", Jpeg(40, 30));
    Exec("UPDATE Items SET ParentItemId = :Home WHERE CatalogCode = :Code AND ItemId = :Id",
         {{"Code", Code()}, {"Home", kHomePageItemId}, {"Id", outside}});

    const int firstCopy = ThumbnailOf(unused[0]);
    ASSERT_GT(firstCopy, 0);
    TFrameMediaLibrary& frame = OpenManager();
    // "Cancel" when the third picture comes to be checked.
    std::string title, caption;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* run = qobject_cast<TDeleteUnreferencedWindow*>(top)) {
                title = run->windowTitle().toStdString();
                caption = run->findChild<QLabel*>("lblProgressCaption")->text().toStdString();
                run->OnStep = [run](int) {
                    if (run->ItemLabel()->text() != "Unused 2")
                        return;
                    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
                        run->grab().save(QString("%1/media-delete-unreferenced.png").arg(dir));
                    run->CancelButton()->click();
                };
            }
    });
    Gui().Clear();
    Gui().QueueAnswer(mrYes);
    Click(frame, "btnDeleteUnreferenced");
    EXPECT_EQ(title, "Deleting Images");
    EXPECT_EQ(caption, "Checking Image:");
    EXPECT_EQ(Gui().Messages("information"), std::vector<std::string>{"Process was canceled by user"});
    EXPECT_FALSE(ItemExists(unused[0]));
    EXPECT_FALSE(ItemExists(firstCopy)) << "a picture goes with its copy";
    EXPECT_FALSE(ItemExists(unused[1]));
    EXPECT_TRUE(ItemExists(unused[2])) << "the run stopped before it";
    EXPECT_FALSE(Shown(frame, unused[0])) << "the tree shows what is left";
    EXPECT_TRUE(Shown(frame, unused[2]));

    // The rest, and only the library's: the count is of what was deleted.
    Gui().Clear();
    Gui().QueueAnswer(mrYes);
    Click(frame, "btnDeleteUnreferenced");
    EXPECT_EQ(Gui().Messages("information"),
              std::vector<std::string>{"Were deleted 4 unreferenced image(s) from the catalog."});
    EXPECT_TRUE(ItemExists(outside));

    // The editor's Cancel brings every one of them back.
    PressCancel(f);
    QCoreApplication::processEvents();
    for (const int id : unused)
        EXPECT_TRUE(ItemExists(id)) << id;
}

// Inside the picture dialog the library is organised as in the manager:
// a new folder, a picture dropped into it, a rename and a deletion, all
// dropped by the dialog's Cancel and kept by its OK; a folder is never
// dropped onto another.
TEST_F(MediaLibraryTest, TheDialogsLibraryOrganisesThePicturesUntilItsCancel)
{
    const int boat = StoreImage("Boat", Jpeg(40, 30));
    const int unused = StoreImage("Unused", Jpeg(40, 30));
    const auto organise = [&](TfrmFrameContainer& window, bool ok) {
        ShowTab(window, "Image From Database");
        auto* frame = window.findChild<TFrameMediaLibrary*>("TFrameImageDB");
        ASSERT_NE(frame, nullptr);
        TMediaLibraryModel& library = *frame->Library();
        EXPECT_TRUE(Find<QPushButton>(*frame, "btnTreeDataNewFolder")->isVisible());
        const int folder = library.NewFolder(0);
        ASSERT_NE(folder, 0);
        library.Rename(folder, "Harbour");
        const int second = library.NewFolder(0);
        EXPECT_FALSE(library.CanDrop(folder, second)) << "a folder is not dropped onto a folder";
        EXPECT_FALSE(library.Move({second}, folder));
        EXPECT_FALSE(library.CanDrop(unused, boat)) << "nor a picture onto a picture";
        EXPECT_TRUE(library.Move({boat}, folder));
        library.Rename(boat, "Sailing boat");
        Select(*frame, unused);
        Gui().QueueAnswer(mrYes);
        Click(*frame, "btnDelete");
        EXPECT_FALSE(Shown(*frame, unused));
        Select(*frame, boat);
        if (ok)
            window.btnContainerOk->click();
        else
            window.btnContainerCancel->click();
    };

    std::vector<std::string> params;
    WhenShown([&](TfrmFrameContainer& window) { organise(window, false); });
    EXPECT_FALSE(RunDialog("image", params));
    EXPECT_EQ(ParentOf(boat), 3) << "Cancel leaves the library as it was";
    EXPECT_EQ(ItemName(boat), "Boat");
    EXPECT_TRUE(ItemExists(unused));

    const int unusedCopy = ThumbnailOf(unused);
    ASSERT_GT(unusedCopy, 0);
    WhenShown([&](TfrmFrameContainer& window) { organise(window, true); });
    ASSERT_TRUE(RunDialog("image", params));
    EXPECT_EQ(Number(params, "ImageItemId"), boat);
    const int harbour = ParentOf(boat);
    EXPECT_EQ(ItemName(harbour), "Harbour");
    EXPECT_EQ(ItemName(boat), "Sailing boat");
    EXPECT_FALSE(ItemExists(unused));
    EXPECT_FALSE(ItemExists(unusedCopy));

    // The OK committed them for the page; the page's Cancel takes them back.
    f.Editor().Context()->SetModified(true);
    PressCancel(f);
    EXPECT_EQ(ParentOf(boat), 3);
    EXPECT_EQ(ItemName(boat), "Boat");
    EXPECT_FALSE(ItemExists(harbour));
    EXPECT_TRUE(ItemExists(unused));
    EXPECT_TRUE(ItemExists(unusedCopy));
    EXPECT_EQ(ThumbnailOf(unused), unusedCopy);
}

// "Scale image to" in the dialog's library: a picture larger than the size
// gets a smaller main copy below it; a smaller one is returned itself, even
// with the box ticked by hand.
TEST_F(MediaLibraryTest, TheDialogsLibraryScalesOnlyAPictureLargerThanTheSize)
{
    const int large = StoreImage("Large", Jpeg(1000, 500));
    const int small = StoreImage("Small", Jpeg(100, 50));
    const auto choose = [&](int image, bool tickByHand, bool* ticked) {
        WhenShown([=, this](TfrmFrameContainer& window) {
            ShowTab(window, "Image From Database");
            auto* frame = window.findChild<TFrameMediaLibrary*>("TFrameImageDB");
            ASSERT_NE(frame, nullptr);
            Find<QSpinBox>(*frame, "sbScaleSize")->setValue(300);
            Find<QComboBox>(*frame, "cbScaleType")->setCurrentIndex(0);
            Select(*frame, image);
            auto* scale = Find<QCheckBox>(*frame, "cbScale");
            *ticked = scale->isChecked();
            if (tickByHand)
                scale->setChecked(true);
            window.btnContainerOk->click();
        });
    };
    std::vector<std::string> params{"AllowDBScale=yes"};
    bool ticked = true;
    choose(small, true, &ticked);
    ASSERT_TRUE(RunDialog("image", params));
    EXPECT_FALSE(ticked);
    EXPECT_EQ(Number(params, "ImageItemId"), small) << "no copy of the same size";
    EXPECT_EQ(Number(params, "ImageWidth"), 100);

    params = {"AllowDBScale=yes"};
    choose(large, false, &ticked);
    ASSERT_TRUE(RunDialog("image", params));
    EXPECT_TRUE(ticked);
    EXPECT_NE(Number(params, "ImageItemId"), large);
    EXPECT_EQ(ParentOf(Number(params, "ImageItemId")), large);
    EXPECT_EQ(Number(params, "ImageWidth"), 300);
    EXPECT_EQ(Number(params, "ImageHeight"), 150);
    EXPECT_EQ(Number(params, "LargeImageItemId"), large);
}

// The dialog's check of what is in use sees the page being edited as it is
// typed: a picture its unsaved text names is kept by Delete, and by OK when
// the text came to name it after the Delete.
TEST_F(MediaLibraryTest, APictureTheUnsavedPageNamesIsKeptByTheDialog)
{
    const int named = StoreImage("Named", Jpeg(40, 30));
    const int later = StoreImage("Named later", Jpeg(40, 30));
    TItemEditingContext& page = *f.Editor().Context();
    const auto pageNames = [&](int image) {
        page.GetObjectCollection()
            .GetObject(kHomePageItemId, "CommonDesign")
            ->SetLangString("TopHTMLValue", page.GetCurrentLangCode(),
                            "<p><img src=\"../images/" + std::to_string(image) + ".jpeg\"></p>", 0);
        page.SetModified(true);
    };
    pageNames(named);
    std::vector<std::string> params;
    WhenShown([&](TfrmFrameContainer& window) {
        ShowTab(window, "Image From Database");
        auto* frame = window.findChild<TFrameMediaLibrary*>("TFrameImageDB");
        ASSERT_NE(frame, nullptr);
        Gui().Clear();
        Select(*frame, named);
        Gui().QueueAnswer(mrYes);
        Click(*frame, "btnDelete");
        EXPECT_EQ(Gui().Messages("error"),
                  std::vector<std::string>{"Cannot delete the image because there is a link to it in catalog\n\n"
                                           "Used by: \"Home\""});
        EXPECT_TRUE(Shown(*frame, named));
        Select(*frame, later);
        Gui().QueueAnswer(mrYes);
        Click(*frame, "btnDelete");
        EXPECT_FALSE(Shown(*frame, later));
        pageNames(later);
        window.btnContainerOk->click();
    });
    RunDialog("image", params);
    EXPECT_TRUE(ItemExists(named));
    EXPECT_TRUE(ItemExists(later)) << "the OK's deletion sees the text too";
}

// The library's right-click menu offers what the library does, not the Add
// and Edit it has no buttons for.
TEST_F(MediaLibraryTest, TheTreesMenuOffersOnlyWhatTheLibraryDoes)
{
    const int boat = StoreImage("Boat", Jpeg(40, 30));
    TFrameMediaLibrary& frame = OpenManager();
    Select(frame, boat);
    QStringList entries;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* entry : menu->actions())
                if (!entry->isSeparator())
                    entries << entry->text().remove('&');
            menu->close();
        }
    });
    auto* tree = frame.findChild<TTreeDataView*>("tvTreeData");
    RightClickAt(tree->viewport(), tree->visualRect(tree->IndexOf(boat)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(entries, (QStringList{"Rename", "Delete", "New Folder", "Undo", "Redo"}));
}

TEST_F(MediaLibraryTest, APublishAfterDeletingAllUnreferencedHasNoBrokenPictureLink)
{
    const int named = StoreImage("Named by its id", Jpeg(40, 30));
    const int unused = StoreImage("Unused", Jpeg(40, 30));
    const std::string file = std::to_string(named) + ".jpeg";
    // The home page's welcome text names it.
    Exec("UPDATE CText SET TextValue = TextValue || :Img WHERE CatalogCode = :Code AND ItemId = :Home AND "
         "TextValue LIKE '%Welcome to our web site%'",
         {{"Code", Code()}, {"Home", kHomePageItemId}, {"Img", "<p><img src=\"../images/" + file + "\"></p>"}});

    TFrameMediaLibrary& frame = OpenManager();
    Gui().Clear();
    Gui().QueueAnswer(mrYes);
    Click(frame, "btnDeleteUnreferenced");
    PressSave(f);
    QCoreApplication::processEvents();
    ASSERT_FALSE(ItemExists(unused));
    ASSERT_TRUE(ItemExists(named));

    const TTempFolder site;
    business_test::PublishLocally(f, site.Path());
    // Every picture or object a published page links to was published.
    const std::regex link(R"re(\.\./(images|bin)/([^"'\s)?#]+))re");
    int pages = 0;
    bool namedLinked = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(site.Path())) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        const std::string html = business_test::ReadFile(entry.path());
        for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
            const std::filesystem::path target = std::filesystem::path(site.Path()) / (*it)[1].str() / (*it)[2].str();
            EXPECT_TRUE(std::filesystem::exists(target)) << entry.path() << " links to " << (*it)[0];
            namedLinked = namedLinked || (*it)[2].str() == file;
        }
    }
    EXPECT_GT(pages, 0);
    EXPECT_TRUE(namedLinked) << "the home page shows the picture it names";
}

TEST_F(MediaLibraryTest, BinaryObjectsAreStoredThroughTheirDialogAndExportByteIdentical)
{
    std::string movie("FWS\x09\0\0\x01\xff", 8);
    movie += std::string(3000, '\x33');
    const std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    std::vector<int> stored;
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"intro.swf", movie}, {"manual.pdf", pdf}}) {
        const std::string file = Folder().Write(name, bytes);
        std::vector<std::string> params = {"FolderName=Documents"};
        Gui().QueueInput(file);
        WhenShown([&](TfrmFrameContainer& window) {
            Click(window, "btnChoose");
            EXPECT_EQ(Find<QLineEdit>(window, "edtCaption")->text().toStdString(), name);
            EXPECT_EQ(Find<QWidget>(window, "pnlObject")->isVisible(), name == "intro.swf");
            // A pasted alternative name keeps what a published file name takes.
            auto* alt = Find<QLineEdit>(window, "edtAltFileName");
            QApplication::clipboard()->setText("my file (2).v1");
            alt->selectAll();
            alt->paste();
            EXPECT_EQ(alt->text().toStdString(), "myfile2v1");
            Shot(window, ("object-dialog-" + name).c_str());
            window.btnContainerOk->click();
        });
        ASSERT_TRUE(RunDialog("insertbinaryobject", params));
        const int id = Number(params, "ObjectItemId");
        ASSERT_GT(id, 0);
        EXPECT_EQ(ValueOfName(params, "ObjectBytes"), std::to_string(bytes.size()));
        EXPECT_EQ(ValueOfName(params, "AltFileName"), "myfile2v1");
        const std::string exported = Folder().Path() + "/exported-" + name;
        ASSERT_TRUE(TMediaFiles::ExportStored(f.Main(), Code(), id, exported));
        EXPECT_EQ(ReadFileContent(exported).value_or(""), bytes);
        stored.push_back(id);
        stored.push_back(ParentOf(id));
    }
    EXPECT_EQ(ItemName(stored[1]), "Documents");
    // The page's Cancel takes the objects away, and the folder made for them.
    f.Editor().Context()->SetModified(true);
    PressCancel(f);
    for (const int item : stored)
        EXPECT_FALSE(ItemExists(item)) << item;
}

// An object stored under the caption of one in the library asks first: Yes
// puts the new bytes into that object, No keeps both, and Cancel stores
// nothing and leaves the dialog open with what was typed.
TEST_F(MediaLibraryTest, AnObjectOfTheSameCaptionIsReplacedOnlyWhenTheUserSaysSo)
{
    auto objectCount = [this] {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT COUNT(*) AS N FROM Items WHERE CatalogCode = :Code AND ItemType = 304");
        query->SetParam("Code", Code());
        return FieldInteger(query->Open(true), "N");
    };
    auto store = [&](const std::string& bytes, int answer, bool& stayedOpen) {
        const std::string file = Folder().Write("price list.pdf", bytes);
        std::vector<std::string> params;
        Gui().QueueInput(file);
        if (answer != 0)
            Gui().QueueAnswer(answer);
        stayedOpen = false;
        WhenShown([&](TfrmFrameContainer& window) {
            Click(window, "btnChoose");
            window.btnContainerOk->click();
            if (window.isVisible()) {
                stayedOpen = true;
                EXPECT_EQ(Find<QLineEdit>(window, "edtCaption")->text().toStdString(), "price list.pdf");
                window.btnContainerCancel->click();
            }
        });
        const bool ok = RunDialog("insertbinaryobject", params);
        return ok ? Number(params, "ObjectItemId") : 0;
    };
    auto exported = [&](int id) {
        const std::string path = Folder().Path() + "/exported.pdf";
        EXPECT_TRUE(TMediaFiles::ExportStored(f.Main(), Code(), id, path));
        return ReadFileContent(path).value_or("");
    };
    bool stayedOpen = false;
    const int first = store("%PDF-1.4 first", 0, stayedOpen);
    ASSERT_GT(first, 0);
    const int objects = objectCount();

    EXPECT_EQ(store("%PDF-1.4 cancelled", mrCancel, stayedOpen), 0);
    EXPECT_TRUE(stayedOpen) << "Cancel of the question closed the dialog";
    EXPECT_EQ(objectCount(), objects);
    EXPECT_EQ(exported(first), "%PDF-1.4 first");

    const int second = store("%PDF-1.4 second", mrNo, stayedOpen);
    EXPECT_FALSE(stayedOpen);
    EXPECT_NE(second, first);
    EXPECT_GT(second, 0);
    EXPECT_EQ(objectCount(), objects + 1);
    EXPECT_EQ(exported(first), "%PDF-1.4 first");

    // Both objects now carry the caption; Yes replaces the first found.
    const int replaced = store("%PDF-1.4 third", mrYes, stayedOpen);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(replaced == first || replaced == second) << replaced;
    EXPECT_EQ(objectCount(), objects + 1);
    EXPECT_EQ(exported(replaced), "%PDF-1.4 third");
}

// Presses OK in the next Count image dialogs, each once it is shown and
// ready: the modal window on top (no picture work's window over it), not
// the one answered before (its OK stores the picture in a wait of its own,
// the window still up), and its OK enabled, which the dialog does once its
// picture was read. A dialog that is never ready within a minute is
// cancelled and fails the test instead of hanging it.
void AcceptDialogs(int count, QPointer<TfrmFrameContainer> answered = nullptr)
{
    if (count == 0)
        return;
    auto* poll = new QTimer;
    poll->setInterval(20);
    auto deadline = std::make_shared<QDeadlineTimer>(60000);
    QObject::connect(poll, &QTimer::timeout, [poll, count, answered, deadline] {
        auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
        const bool fresh = window && window->isVisible() && window != answered;
        if (!(fresh && window->btnContainerOk->isEnabled()) && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!fresh || !window->btnContainerOk->isEnabled()) {
            ADD_FAILURE() << "no image dialog was ready to be answered";
            if (window && window->isVisible())
                window->btnContainerCancel->click();
            return;
        }
        AcceptDialogs(count - 1, window);
        window->btnContainerOk->click();
    });
    poll->start();
}

TEST_F(MediaLibraryTest, FileImportImagesBringsAFolderOfPicturesSkippingAnUndecodableOne)
{
    QMenu* import = f.Window().findChild<QMenu*>("miFileImport");
    ASSERT_NE(import, nullptr);
    QAction* images = f.Window().findChild<QAction*>("miFileImportImages");
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(import->actions().contains(images));

    const std::vector<std::string> files = {Folder().Write("Sea.png", Png(64, 48)), Folder().Write("broken.jpg", "no"),
                                            Folder().Write("Boat.jpg", Jpeg(80, 60))};
    const int before = ImageCount();
    Gui().Clear();
    AcceptDialogs(2);
    EXPECT_TRUE(f.Shell().Publishing().ImportImages(&files));
    EXPECT_EQ(Gui().Messages("warning").size(), 1u);
    EXPECT_NE(Gui().Messages("warning").front().find("broken.jpg"), std::string::npos);
    EXPECT_GE(ImageCount(), before + 2);
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT COUNT(*) AS N FROM Items AS i WHERE i.CatalogCode = :Code AND i.ItemType = 301 AND "
                  "i.ParentItemId IN (SELECT ItemId FROM Items WHERE CatalogCode = :Code AND ItemType = 2 AND "
                  "ParentItemId = 3)");
    query->SetParam("Code", Code());
    EXPECT_EQ(FieldInteger(query->Open(true), "N"), 2) << "both in the import folder";
}

// "Import Image" with a folder inside another chosen in the library: the
// picture goes into that folder, and no folder of its name is made beside.
TEST_F(MediaLibraryTest, ImportImageIntoAChosenSubfolderPutsThePictureThere)
{
    TCatalogFolders& folders = f.Data().GetFolders();
    const std::string lang = f.Data().GetDefaultLangCode();
    const int photos = folders.FindOrCreateFolder(kImagesRootId, "Photos", true, f.Main(), lang);
    const int boats = folders.FindOrCreateFolder(photos, "Boats", true, f.Main(), lang);
    ASSERT_GT(boats, 0);
    TFrameMediaLibrary& frame = OpenManager();
    Select(frame, boats);
    const std::string file = Folder().Write("Yacht.png", Png(64, 48));
    const int before = ImageCount();

    // The file chooser gets the picture's path; the image dialog is accepted.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, file] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        AcceptDialogs(1);
        EXPECT_TRUE(ChooseInFileDialog(*chooser, QString::fromStdString(file))) << "the chooser did not take the file";
    });
    poll->start();
    Click(frame, "btnImport");
    ASSERT_EQ(ImageCount(), before + 1);

    TQueryGuard query(f.Main());
    query->SetSQL("SELECT MAX(ItemId) AS Id FROM Items WHERE CatalogCode = :Code AND ItemType = 301 AND "
                  "ItemId = LinkedItemId");
    query->SetParam("Code", Code());
    const int image = FieldInteger(query->Open(true), "Id");
    EXPECT_EQ(ParentOf(image), boats) << "the picture went to folder " << ParentOf(image) << ", "
                                      << ItemName(ParentOf(image));
    EXPECT_EQ(folders.FindOrCreateFolder(kImagesRootId, "Boats", false, f.Main(), lang), 0)
        << "a top-level folder of the same name was made";
}

TEST_F(MediaLibraryTest, FileImportImagesInAStyleCatalogNamesEachPictureAfterItsFileWithoutADialog)
{
    f.OpenStyleCatalog(1);
    ASSERT_EQ(Code(), "t#1");
    const std::vector<std::string> files = {Folder().Write("Logo Blue.gif", Gif(12, 8))};
    // No dialog is answered here: a picture dialog would leave the import waiting.
    EXPECT_TRUE(f.Shell().Publishing().ImportImages(&files));
    const int id = f.Root().Catalog().FindItemByAltFileName("LogoBlue", f.Main(), Code(), 301);
    EXPECT_GT(id, 600000);
    EXPECT_LT(id, 690000);
    EXPECT_EQ(ItemName(id), "LogoBlue");
}

// A picture renamed in the tree (F2, a new name, Enter) keeps the new name
// through the Save: the caption field beside the tree follows the rename
// and is not written back over it; a name typed into that field still
// renames the picture.
TEST_F(MediaLibraryTest, APictureRenamedInTheTreeKeepsItsNewNameThroughTheSave)
{
    const int image = StoreImage("Harbour", Jpeg(40, 30));
    TFrameMediaLibrary& frame = OpenManager();
    Select(frame, image);
    auto* tree = frame.findChild<TTreeDataView*>("tvTreeData");
    auto* caption = frame.findChild<QLineEdit*>("edtCaption");
    ASSERT_TRUE(tree && caption);
    ASSERT_EQ(caption->text(), "Harbour");
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    auto* inPlace = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(inPlace, nullptr) << "F2 opens the caption in place";
    inPlace->selectAll();
    QTest::keyClicks(inPlace, "Fishing boats");
    QTest::keyClick(inPlace, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(caption->text(), "Fishing boats") << "the field beside the tree shows the rename";
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(ItemName(image), "Fishing boats");
    EXPECT_EQ(frame.Library()->Find(image)->Name, "Fishing boats");

    // The field renames as well, and the tree shows it.
    caption->setFocus();
    caption->selectAll();
    QTest::keyClicks(caption, "Harbour at dusk");
    tree->setFocus();
    QCoreApplication::processEvents();
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(ItemName(image), "Harbour at dusk");
}

// Neither the library nor a picture has an item manager that names it, and
// each shows more than one tab: the pane keeps the program's name rather than
// the picture's name or its first tab's caption.
TEST_F(MediaLibraryTest, TheLibraryAndAPictureOpenedOnItsOwnAreCaptionedAsTheProgram)
{
    const int image = StoreImage("Harbour", Jpeg(40, 30));
    auto* captionLabel = f.Window().findChild<QLabel*>("pnlMainClientCaption");
    ASSERT_NE(captionLabel, nullptr);
    auto caption = [&] { return captionLabel->text(); };
    OpenManager();
    EXPECT_EQ(caption(), "Tolvex") << "the library itself is no item";
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(image), false);
    QCoreApplication::processEvents();
    Shot(*f.Window().window(), "image-item");
    EXPECT_EQ(caption(), "Tolvex") << "an image has two tabs and no item manager of its own";
}

// The manager's menu entry chosen while the manager is open changes
// nothing, and the page opened next shows its own editors, not the manager.
TEST_F(MediaLibraryTest, TheManagerChosenAgainLeavesTheNextItemItsOwnEditors)
{
    const int type = f.Data().GetItemDescription(kHomePageItemId, Code(), f.Main()).ItemType;
    OpenManager();
    OpenManager();
    ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(kHomePageItemId, type, "", ""));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Editor().Context()->GetItemId(), kHomePageItemId);
    std::vector<std::string> editors;
    for (const auto& editor : f.Editor().Container()->Editors())
        editors.push_back(editor->GetName());
    EXPECT_TRUE(std::find(editors.begin(), editors.end(), "ImagesManager") == editors.end());
    EXPECT_TRUE(std::find(editors.begin(), editors.end(), "HtmlEditor") != editors.end());
}

// Both libraries are entries of the View menu: choosing one while the
// other is open shows the one chosen.
TEST_F(MediaLibraryTest, EachLibraryOfTheViewMenuShowsItselfWhateverLibraryIsOpen)
{
    auto tabs = [this] {
        std::vector<std::string> captions;
        for (QTabWidget* pages : f.EditorPane()->findChildren<QTabWidget*>())
            if (pages->isVisible())
                for (int i = 0; i < pages->count(); ++i)
                    captions.push_back(pages->tabText(i).remove('&').toStdString());
        return captions;
    };
    using Captions = std::vector<std::string>;
    for (int round = 0; round < 2; ++round) {
        Trigger(MenuEntry(f.Window(), {"View", "Images Library"}));
        EXPECT_EQ(tabs(), (Captions{"Images Management", "Image Editor"})) << "round " << round;
        Trigger(MenuEntry(f.Window(), {"View", "Binary Objects Library"}));
        EXPECT_EQ(tabs(), Captions{"Binary Objects Management"}) << "round " << round;
    }
    // The catalog has no binary object: the greyed run says why.
    auto* unreferenced = f.EditorPane()->findChild<QPushButton*>("btnDeleteUnreferenced");
    ASSERT_NE(unreferenced, nullptr);
    EXPECT_FALSE(unreferenced->isEnabled());
    EXPECT_EQ(unreferenced->toolTip().toStdString(), "The library is empty: there is nothing to delete.");
}

TEST_F(MediaLibraryTest, OnlyAFolderTakesADroppedPictureAndACopyStaysWithItsPicture)
{
    const int first = StoreImage("First", Jpeg(40, 30));
    const int second = StoreImage("Second", Jpeg(40, 30));
    TFrameMediaLibrary& frame = OpenManager();
    TMediaLibraryModel& library = *frame.Library();
    const int folder = library.NewFolder(0);
    const int copy = ThumbnailOf(first);
    QCoreApplication::processEvents();
    auto* tree = frame.findChild<TTreeDataView*>("tvTreeData");
    ASSERT_NE(tree, nullptr);
    // Drags the node of an item onto another's, as the mouse does.
    const auto drag = [&](int itemId, int targetId) {
        tree->expandAll();
        Select(frame, itemId);
        const QModelIndex target = tree->IndexOf(targetId);
        EXPECT_TRUE(target.isValid()) << targetId;
        std::unique_ptr<QMimeData> data(tree->model()->mimeData(tree->selectionModel()->selectedIndexes()));
        return DragOnto(tree->viewport(), tree->visualRect(target).center(), *data, Qt::MoveAction | Qt::CopyAction);
    };

    EXPECT_FALSE(drag(second, first)) << "a picture onto a picture";
    EXPECT_FALSE(drag(copy, second)) << "a copy onto another picture";
    EXPECT_FALSE(drag(copy, folder)) << "a copy stays with its picture";
    EXPECT_EQ(library.Find(copy)->ParentItemId, first);
    EXPECT_TRUE(drag(first, folder));
    EXPECT_EQ(library.Find(first)->ParentItemId, folder);
    EXPECT_EQ(library.Find(copy)->ParentItemId, first) << "the copy went with its picture";
}

}  // namespace
