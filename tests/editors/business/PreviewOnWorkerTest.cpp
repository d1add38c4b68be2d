// The preview's page made on a worker thread from the editor's unsaved
// values: byte for byte the page the window's thread makes, for a page of
// HTML, a product with options and a hotel's new room; a page that cannot
// be made tells the same reason; an editor and its catalog closed while the
// worker runs get no page, and the worker leaves nothing behind.
#include "BusinessPaneHelpers.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/PreviewGeneration.h"
#include "editors/framework/PreviewWorkerCatalog.h"
#include "editors/Registration.h"
#include "generation/Templates.h"
#include "gui/BackgroundJob.h"
#include "storage/ChangeRecorder.h"
#include "storage/ObjectCollection.h"
#include "storage/SQLiteModule.h"

#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>
#include <utility>

using namespace business_test;

namespace {

// The edited item's page made by a worker thread from the rows its unsaved values write.
struct TWorkerPage {
    bool Made = false;
    std::string Text;
    bool NeedsWindowThread = false;
};

TWorkerPage MakeOnWorker(TMainWindowFixture& f)
{
    TItemEditingContext& context = *f.Editor().Context();
    const std::string lang = context.GetCurrentLangCode();
    TPreviewWorkerCatalog view(f.Data(), f.Root(), lang, nullptr);
    std::string changes;
    {
        TChangeRecorder recorder(context.GetConnection());
        EXPECT_TRUE(context.WithUnsavedValues([&](TAbstractDBConnection&) { changes = recorder.Take(); }));
    }
    const TPreviewWorkerCatalog::TPage page{context.GetTreeItemId(), context.GetItemType(), 0, lang, "", changes,
                                            nullptr};
    TWorkerPage made;
    TTransformerWorkFiles kept;
    std::thread worker([&] {
        try {
            made.Made = view.Generate(page, made.Text, kept);
        } catch (const std::exception& error) {
            made.Text = error.what();
        }
    });
    worker.join();
    made.NeedsWindowThread = view.NeedsWindowThread();
    return made;
}

// The same page made on the window's thread, as the preview made it so far.
std::string MakeOnWindowThread(TMainWindowFixture& f, bool* made = nullptr)
{
    TItemEditingContext& context = *f.Editor().Context();
    std::string text;
    const bool ok = GenerateWithUnsavedValues(context, context.GetTreeItemId(), context.GetItemType(), 0,
                                              context.GetCurrentLangCode(), "", nullptr, text);
    if (made)
        *made = ok;
    return text;
}

// What the preview tells through GenerateWithUnsavedValuesLater.
struct TToldPage {
    bool Told = false;
    bool Made = false;
    std::string Text;
};

// Prepare runs where the page is made, before its making begins.
void GenerateLater(TMainWindowFixture& f, QObject& receiver, TToldPage& told,
                   const std::function<void(TTransformer&)>& prepare = nullptr)
{
    TItemEditingContext& context = *f.Editor().Context();
    GenerateWithUnsavedValuesLater(context, context.GetTreeItemId(), context.GetItemType(), 0,
                                   context.GetCurrentLangCode(), "", prepare, receiver,
                                   [&told](bool made, const std::string& text) {
                                       told.Told = true;
                                       told.Made = made;
                                       told.Text = text;
                                   });
}

std::string PreviewDir(TMainWindowFixture& f)
{
    return f.Data().GetPageGeneration().GetTemplates().GetPreviewDir();
}

// What pages left in the work folders of preview workers: a worker's
// folder stays, empty, while its view is kept for the next page.
std::vector<std::string> WorkerFiles(const std::string& previewDir)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(previewDir))
        if (entry.path().filename().string().rfind("worker-", 0) == 0 && entry.is_directory())
            for (const auto& file : std::filesystem::recursive_directory_iterator(entry.path()))
                files.push_back(file.path().string());
    return files;
}

void OpenPage(TMainWindowFixture& f, int page)
{
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(page) +
                                "&ItemType=" + std::to_string(kHtmlPageType),
                            false);
    QCoreApplication::processEvents();
}

struct TEditCase {
    const char* Name;
    const char* CatalogCode;
    int CatalogType;
    // Opens an item's editor and changes it without saving.
    std::function<void(TMainWindowFixture&)> OpenAndEdit;
    // What the page shows of the change.
    const char* Shown;
};

class PreviewOnWorker : public ::testing::TestWithParam<TEditCase> {};

TEST_P(PreviewOnWorker, MakesThePageOfTheUnsavedEditThatTheWindowsThreadMakes)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen(GetParam().CatalogCode, GetParam().CatalogType), "");
    GetParam().OpenAndEdit(f);
    ASSERT_TRUE(f.Editor().Context()->IsModified());

    bool windowMade = false;
    const std::string window = MakeOnWindowThread(f, &windowMade);
    ASSERT_TRUE(windowMade) << window;
    EXPECT_NE(window.find(GetParam().Shown), std::string::npos) << window;
    const TWorkerPage worker = MakeOnWorker(f);
    EXPECT_FALSE(worker.NeedsWindowThread) << worker.Text;
    EXPECT_TRUE(worker.Made) << worker.Text;
    EXPECT_EQ(worker.Text, window);
    EXPECT_TRUE(f.Editor().Context()->IsModified()) << "the edit stays unsaved";
    EXPECT_EQ(WorkerFiles(PreviewDir(f)), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Items, PreviewOnWorker,
    testing::Values(
        TEditCase{"PageOfHtml", "shop", 1,
                  [](TMainWindowFixture& f) {
                      OpenPage(f, f.Root().Catalog().CreateItem(kHtmlPageType, 1, 0, "shop", f.Main(), 0));
                      ASSERT_TRUE(TypeIntoPageSource(f, "<html><body><p id=\"typed\">Autumn offers</p></body></html>"));
                  },
                  "Autumn offers"},
        TEditCase{"ProductWithOptions", "shop", 1,
                  [](TMainWindowFixture& f) {
                      std::vector<int> options;
                      for (const char* name : {"Size", "Colour"}) {
                          const int option = AddNamedItem(f, 302, 13, name);
                          for (const char* value : {"one", "two", "three"})
                              AddNamedItem(f, 302, option, std::string(name) + " " + value);
                          options.push_back(option);
                      }
                      const TProduct product = AddProduct(f, "TEA-1", "Green tea");
                      {
                          TObjectCollection objects(f.Root().ObjectContext());
                          objects.Open("shop", f.Main());
                          TAbstractCObject* productOptions = objects.GetObject(product.Data, "ProductOptions");
                          productOptions->SetLangBoolean("HasOptions", "XXX", true, 0);
                          for (int option : options)
                              productOptions->SetLangNumber("Options", "XXX", option, -1);
                          ASSERT_TRUE(objects.SaveAll());
                      }
                      OpenItem(f, product.Placement);
                      f.Editor().Context()->GetObjectCollection().GetObject(product.Data, "Product")->SetLangString(
                          "Name", "EN", "Green tea of the autumn", 0);
                      f.Editor().Context()->SetModified(true);
                  },
                  "Green tea of the autumn"},
        TEditCase{"NewHotelRoom", "hotel", 3,
                  [](TMainWindowFixture& f) {
                      f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002",
                                              false);
                      QCoreApplication::processEvents();
                      TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden room");
                      ShowTab(f, "Room-price");
                      TypeOver(Find<QLineEdit>(f, "edtPrice1"), "1234.5");
                  },
                  "1,234.50"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The home page, made from the catalog's templates, renamed without saving.
class PreviewOnWorkerEdges : public ::testing::Test {
protected:
    PreviewOnWorkerEdges() : f(RegisterFrameworkClasses, false)
    {
        EXPECT_EQ(f.CreateAndOpen(), "");
        page = f.Root().GetHomePageId();
        OpenItem(f, page);
        f.Editor().Context()->GetObjectCollection().GetObject(page, "CommonNames")->SetLangString(
            "ItemName", "EN", "Winter offers", 0);
        f.Editor().Context()->SetModified(true);
    }

    TMainWindowFixture f;
    int page = 0;
};

// The page common templates of the catalog broken: the worker tells the
// reason the window's thread tells, and the preview shows it as the page.
TEST_F(PreviewOnWorkerEdges, APageThatCannotBeMadeTellsTheReasonTheWindowsThreadTells)
{
    {
        TQueryGuard query(f.Main());
        query->SetSQL("UPDATE CText SET TextValue = '<xsl:stylesheet version=\"1.0\"' WHERE CatalogCode = 'shop' AND "
                      "ClassId = 503 AND ItemId IN (SELECT ItemId FROM Items WHERE CatalogCode = 'shop' AND "
                      "ItemType = 512)");
        query->ExecSQL();
    }
    bool windowMade = true;
    const std::string window = MakeOnWindowThread(f, &windowMade);
    ASSERT_FALSE(windowMade);
    const TWorkerPage worker = MakeOnWorker(f);
    EXPECT_FALSE(worker.Made);
    EXPECT_FALSE(worker.NeedsWindowThread) << worker.Text;
    EXPECT_EQ(worker.Text, window);

    QObject receiver;
    TToldPage told;
    GenerateLater(f, receiver, told);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.Told; }, 60000));
    EXPECT_FALSE(told.Made);
    EXPECT_FALSE(told.Text.empty());
    EXPECT_EQ(told.Text, window);
}

// Template folders without a default template: the page stores the first
// template as the folder's default through the catalog's main connection,
// which only the window's thread may write. The worker refuses, and the
// page is made there, as before: what that tells is what the preview tells.
TEST_F(PreviewOnWorkerEdges, APageThatWritesThroughTheMainConnectionIsMadeOnTheWindowsThread)
{
    const std::string defaults = "SELECT COUNT(*) FROM CNumbers WHERE CatalogCode = :CatalogCode AND ClassId = 513 "
                                 "AND MemberId = 1";
    ASSERT_NE(Committed(f, defaults), "0");
    {
        TQueryGuard query(f.Main());
        query->SetSQL("DELETE FROM CNumbers WHERE CatalogCode = 'shop' AND ClassId = 513 AND MemberId = 1");
        query->ExecSQL();
    }
    const TWorkerPage worker = MakeOnWorker(f);
    EXPECT_TRUE(worker.NeedsWindowThread) << worker.Text;
    EXPECT_EQ(Committed(f, defaults), "0") << "the worker wrote nothing that stays";

    QObject receiver;
    TToldPage told;
    GenerateLater(f, receiver, told);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.Told; }, 60000));
    bool windowMade = false;
    const std::string window = MakeOnWindowThread(f, &windowMade);
    EXPECT_EQ(told.Made, windowMade);
    EXPECT_EQ(told.Text, window);
}

// The worker keeps its view of the catalog, with the style sheets it
// compiled, from one page to the next: a template changed through the
// program between two previews shows in the second, and changed back, the
// first page comes back byte for byte.
TEST_F(PreviewOnWorkerEdges, ATemplateChangedBetweenTwoPreviewsShowsInTheSecond)
{
    const int common = std::stoi(Committed(
        f, "SELECT MIN(ItemId) FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = 512"));
    auto writeCommon = [&](const std::string& from, const std::string& to) {
        std::unique_ptr<TTolvexObject> source =
            f.Root().Catalog().GetObjectFactory().GetObjectTyped(common, kXslSourceClass, f.Main(), "shop");
        ASSERT_NE(source, nullptr);
        source->Load();
        std::string xsl = source->GetLangString("SourceCode", "XXX", 0);
        const std::size_t at = xsl.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        source->SetLangString("SourceCode", "XXX", xsl.replace(at, from.size(), to), 0);
        source->Save();
    };
    auto preview = [&] {
        QObject receiver;
        TToldPage told;
        GenerateLater(f, receiver, told);
        EXPECT_TRUE(QTest::qWaitFor([&] { return told.Told; }, 60000));
        EXPECT_TRUE(told.Made) << told.Text;
        return told.Text;
    };
    const std::string shipped = "initial-scale=1\"";
    const std::string edited = "initial-scale=1\" data-edited=\"autumn\"";

    const std::string first = preview();
    EXPECT_NE(first.find("Winter offers"), std::string::npos) << first;
    EXPECT_EQ(first.find("data-edited"), std::string::npos);
    EXPECT_EQ(preview(), first) << "shown again unchanged";

    writeCommon(shipped, edited);
    const std::string second = preview();
    EXPECT_NE(second.find("data-edited=\"autumn\""), std::string::npos) << second;
    EXPECT_EQ(second, MakeOnWindowThread(f));

    writeCommon(edited, shipped);
    EXPECT_EQ(preview(), first);
    EXPECT_EQ(WorkerFiles(PreviewDir(f)), std::vector<std::string>{});
}

// The preview's frame goes with its editor, and the catalog closes, while
// the worker makes the page: nothing is told, the worker stops and leaves
// no work folder, and the catalog holds nothing of the unsaved edit.
TEST_F(PreviewOnWorkerEdges, AnEditorAndCatalogClosedWhileTheWorkerRunsGetNoPage)
{
    const std::string previewDir = PreviewDir(f);
    const std::string names = "SELECT group_concat(StringValue) FROM CStrings WHERE CatalogCode = :CatalogCode AND "
                              "ClassId = 1 AND ItemId = " + std::to_string(page);
    const std::string stored = Committed(f, names);
    auto* receiver = new QObject;
    TToldPage told;
    // The worker, once it has begun the page, waits until the editor and
    // the catalog have gone.
    std::atomic<bool> begun = false;
    std::atomic<bool> onWorker = false;
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    const auto letGo = [release, done = std::make_shared<bool>(false)] {
        if (!std::exchange(*done, true))
            release->set_value();
    };
    // A failed assertion below still lets the worker go.
    const std::unique_ptr<void, std::function<void(void*)>> atEnd(&begun, [letGo](void*) { letGo(); });
    GenerateLater(f, *receiver, told, [&begun, &onWorker, released](TTransformer&) {
        onWorker = QThread::currentThread() != QCoreApplication::instance()->thread();
        begun = true;
        if (onWorker)
            released.wait();
    });
    auto* job = receiver->findChild<TBackgroundJob*>();
    ASSERT_NE(job, nullptr);
    const std::function<bool()> ended = job->EndedProbe();
    ASSERT_TRUE(QTest::qWaitFor([&] { return begun.load(); }, 60000)) << "the worker begins the page";
    ASSERT_TRUE(onWorker) << "the page is made on the worker";
    delete receiver;
    PressCancel(f);
    ASSERT_TRUE(f.Root().CloseCatalog());
    EXPECT_FALSE(ended()) << "the worker was held while the editor and the catalog went";
    letGo();
    ASSERT_TRUE(QTest::qWaitFor(ended, 60000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(told.Told);
    EXPECT_EQ(WorkerFiles(previewDir), std::vector<std::string>{});

    std::string error;
    f.Root().OpenCatalog("", SQLiteModuleName, "", "shop", "admin", "secret", 0, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(Committed(f, names), stored);
    EXPECT_EQ(stored.find("Winter offers"), std::string::npos);
}

}  // namespace
