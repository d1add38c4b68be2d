// The import commands of the main window and the new catalog that starts
// from a web site, each run with real parts: a story and a template from
// files the file dialog gives, the template picker answered as a user would,
// web sites served on 127.0.0.1, the runner windows run to their end; the
// pictures of a style catalog, written without a dialog.
#include "DialogWaits.h"
#include "MainWindowClicks.h"
#include "NewCatalogFromWebSite.h"
#include "ShellFixture.h"

#include "catalog/CatalogQueries.h"
#include "gui/MainWindowMessages.h"
#include "publishing/ui/frmDetailProcess.h"
#include "publishing/ui/frmImportWebSite.h"
#include "shell/frmLogin.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "shell/CatalogWindowUI.h"
#include "shell/PublishingCommands.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "support/LocalWebServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Waits for the one runner window to finish and frees it.
void FinishRunner(TShellFixture& f)
{
    ASSERT_TRUE(WaitFor([] {
        const auto windows = TfrmDetailProcess::ProcessWindows();
        return windows.size() == 1 && windows.front()->IsFinished();
    }));
    f.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
    WaitFor([] { return TfrmDetailProcess::ProcessWindows().empty(); });
}

int CountOfType(TShellFixture& f, int itemType)
{
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT COUNT(*) AS N FROM Items WHERE ItemType = " + std::to_string(itemType));
    return query->Open(true).Field("N").AsInteger();
}

// Whether a node of the web tree has that caption.
bool WebTreeShows(TShellFixture& f, const QString& caption)
{
    QAbstractItemModel* model = f.Shell().CatalogUI()->WebTreeView()->model();
    return !model->match(model->index(0, 0), Qt::DisplayRole, caption, 1, Qt::MatchRecursive | Qt::MatchExactly)
                .isEmpty();
}

// The names of the folders under the image library's root.
std::vector<std::string> ImageFolders(TShellFixture& f)
{
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT s.StringValue AS Name FROM Items AS i JOIN CStrings AS s ON s.ItemId = i.ItemId AND "
                  "s.CatalogCode = i.CatalogCode AND s.ClassId = 1 AND s.MemberId = 1 WHERE i.ItemType = 2 AND "
                  "i.ParentItemId = 3 ORDER BY 1");
    std::vector<std::string> names;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        names.push_back(FieldText(rows, "Name"));
    return names;
}

const char* const kSite = "<html><head><title>Pier</title><link rel=\"stylesheet\" href=\"s.css\"></head>"
                          "<body><h1>Pier</h1><a href=\"b.html\">b</a></body></html>";

TEST(ImportEntryPoints, TheStoryActionImportsTheChosenFile)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder disk;
    const int before = CountOfType(f, 3002);
    f.Boxes().QueueInput(disk.Write("news.html", "<html><body><p>Spring news</p></body></html>"));
    f.Shell().ExecuteAction("Action=Import&Type=Story&Check=yes", false);
    FinishRunner(f);
    EXPECT_EQ(CountOfType(f, 3002), before + 1);
    for (const std::string& message : f.Boxes().Messages("information"))
        EXPECT_EQ(message.find("story import"), std::string::npos) << message;
}

TEST(ImportEntryPoints, TemplateFromHtmlAsksForAMasterOrBodyTemplate)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder disk;
    const int masters = CountOfType(f, 501);
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT MIN(ItemId) AS F, (SELECT MIN(ItemId) FROM Items WHERE ItemType = 501) AS M FROM Items "
                  "WHERE ItemType = 2 AND ParentItemId = 5");
    TAbstractRecordset& row = query->Open(true);
    const int folder = static_cast<int>(row.Field("F").AsInteger());
    const int master = static_cast<int>(row.Field("M").AsInteger());
    query.Release();
    f.AnswerPagesInTurn({folder, master});
    f.Boxes().QueueInput(disk.Write("page.html", kSite));
    f.Window().Actions().ImportTemplateFromHtml->trigger();
    FinishRunner(f);
    EXPECT_EQ(f.Boxes().Messages("error").front(), "Please select master or body template.") << "a folder first";
    EXPECT_EQ(CountOfType(f, 501), masters + 1);
}

// Both template imports read a file, not a web address, and their file
// dialogs say so in their titles.
TEST(ImportEntryPoints, TemplateImportsSayTheyTakeAFile)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    const struct {
        QAction* action;
        std::string kind;
    } cases[] = {{f.Window().Actions().ImportTemplateFromHtml, "an HTML file"},
                 {f.Window().Actions().ImportTemplateFromXhtml, "an XHTML file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::size_t before = f.Boxes().Shown().size();
        f.Boxes().QueueInput("", false);
        c.action->trigger();
        ASSERT_EQ(f.Boxes().Shown().size(), before + 1) << "the file dialog alone, cancelled";
        const TShownBox& dialog = f.Boxes().Shown().back();
        EXPECT_EQ(dialog.kind, "open");
        EXPECT_NE(dialog.caption.find("select " + c.kind + " on this computer"), std::string::npos) << dialog.caption;
    }
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
}

TEST(ImportEntryPoints, FileImportWebSiteAsksForTheSiteAndImportsIt)
{
    TLocalWebServer web;
    web.Serve("/a.html", kSite);
    web.Serve("/b.html", "<html><head><title>B</title></head><body>b</body></html>");
    web.Serve("/s.css", "h1 { color: teal }", "text/css");
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    const int pages = CountOfType(f, 401);
    WhenShown<TfrmImportWebSite>([&web](TfrmImportWebSite& dialog) {
        dialog.AddressEdit()->setText("ftp://nowhere");
        dialog.ImportButton()->click();
        EXPECT_TRUE(dialog.isVisible()) << "an address that is no web address keeps the dialog";
        EXPECT_FALSE(dialog.ProblemLabel()->text().isEmpty());
        dialog.AddressEdit()->setText(QString::fromStdString(web.Url("/a.html")));
        dialog.DepthBox()->setValue(2);
        dialog.UnderlyingBox()->setChecked(false);
        Screenshot(dialog, "import-web-site");
        dialog.ImportButton()->click();
    });
    f.Window().Actions().ImportWebSite->trigger();
    ASSERT_TRUE(WaitFor([] { return TfrmDetailProcess::ProcessWindows().size() == 1; }));
    TfrmDetailProcess* runner = TfrmDetailProcess::ProcessWindows().front();
    ASSERT_TRUE(WaitFor([runner] { return runner->IsFinished(); }));
    Screenshot(*runner, "import-web-site-runner");
    // The web tree shows the imported start page while the runner window is still open.
    EXPECT_TRUE(WebTreeShows(f, "Pier"));
    FinishRunner(f);
    EXPECT_EQ(CountOfType(f, 401), pages + 2);
    EXPECT_EQ(web.RequestsFor("/b.html"), 1);

    // The same site again: the user is asked first, and No changes nothing.
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrNo);
    WhenShown<TfrmImportWebSite>([](TfrmImportWebSite& dialog) { dialog.ImportButton()->click(); });
    f.Window().Actions().ImportWebSite->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Boxes().Messages("question").size(), 1u);
    EXPECT_EQ(f.Boxes().Messages("question").front().rfind("The site 127.0.0.1:", 0), 0u)
        << f.Boxes().Messages("question").front();
    EXPECT_NE(f.Boxes().Messages("question").front().find("was imported into this catalog before"), std::string::npos);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty()) << "No started the import all the same";
    EXPECT_EQ(CountOfType(f, 401), pages + 2);
    EXPECT_EQ(web.RequestsFor("/a.html"), 1);

    // Opened again, the dialog offers the last address selected: what is typed replaces it.
    QString offered;
    QString selected;
    QString typed;
    WhenShown<TfrmImportWebSite>([&](TfrmImportWebSite& dialog) {
        offered = dialog.AddressEdit()->text();
        selected = dialog.AddressEdit()->selectedText();
        QTest::keyClicks(dialog.AddressEdit(), "http://other.test/");
        typed = dialog.AddressEdit()->text();
        dialog.reject();
    });
    f.Window().Actions().ImportWebSite->trigger();
    EXPECT_EQ(offered.toStdString(), web.Url("/a.html"));
    EXPECT_EQ(selected, offered);
    EXPECT_EQ(typed.toStdString(), "http://other.test/");
}

// The text that a UTF-8 page holds, stored for the start page of a new catalog.
std::string StoredPageText(TShellFixture& f, int itemId)
{
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT TextValue AS T FROM CText WHERE ItemId = " + std::to_string(itemId) +
                  " AND ClassId = 17 AND MemberId = 1");
    TAbstractRecordset& rows = query->Open(true);
    return rows.Eof() ? std::string() : FieldText(rows, "T");
}

// The new catalog has its type's own pages, and the whole site lies below
// its home page: the start page first, the pages it links to under it. The
// home page stays the type's: a restaurant can be added to it.
TEST(ImportEntryPoints, ANewCatalogStartsFromTheWebSiteChosenOnTheLoginsNewCatalogPage)
{
    TLocalWebServer web;
    // UTF-8 without any declaration, as File / Import / Web Site reads it.
    web.Serve("/a.html", "<html><head><title>Pier</title><link rel=\"stylesheet\" href=\"s.css\"></head>"
                         "<body><h1>Pier</h1><p>Tiramisù 12,50 €</p><a href=\"b.html\">b</a></body></html>");
    web.Serve("/b.html", "<html><head><title>B</title></head><body>b</body></html>");
    web.Serve("/s.css", "h1 { color: teal }", "text/css");
    for (const char* catalogType : {"1", "7"}) {
        SCOPED_TRACE(catalogType);
        TShellFixture f;
        const bool acted = CreateFromWebSite(f, web.Url("/a.html"), catalogType);
        ASSERT_TRUE(acted);
        ASSERT_TRUE(f.Root().Catalog().IsOpen()) << testing::PrintToString(f.Boxes().Messages("error"));
        EXPECT_EQ(CountOfType(f, 401), 2);
        EXPECT_EQ(f.Data().GetQueries().GetItemType(100001, "pier", f.Main()), std::string(catalogType) == "1" ? 4001 : 2004)
            << "the type's home page";
        EXPECT_EQ(CountOfType(f, 3003), 1) << "the type's contact page";
        EXPECT_EQ(f.Root().GetHomePageId(), 100001);
        TQueryGuard pagesQuery(f.Main());
        pagesQuery->SetSQL("SELECT ItemId AS I, ParentItemId AS P FROM Items WHERE ItemType = 401 ORDER BY ItemId");
        std::vector<std::pair<long long, long long>> sitePages;
        for (TAbstractRecordset& rows = pagesQuery->Open(true); !rows.Eof(); rows.Next())
            sitePages.emplace_back(rows.Field("I").AsInteger(), rows.Field("P").AsInteger());
        pagesQuery.Release();
        ASSERT_EQ(sitePages.size(), 2u);
        EXPECT_EQ(sitePages[0].second, 100001) << "the site's start page below the home page";
        EXPECT_EQ(sitePages[1].second, sitePages[0].first) << "the page it links to below the start page";
        QAbstractItemModel* tree = f.Shell().CatalogUI()->WebTreeView()->model();
        const QModelIndexList shown =
            tree->match(tree->index(0, 0), Qt::DisplayRole, "Pier", 1, Qt::MatchRecursive | Qt::MatchExactly);
        ASSERT_EQ(shown.size(), 1) << "the web tree shows the start page";
        EXPECT_EQ(shown.front().parent().data(Qt::DisplayRole).toString(), "Home") << "under the home page";
        const std::string stored = StoredPageText(f, static_cast<int>(sitePages[0].first));
        EXPECT_NE(stored.find("Tiramisù 12,50 €"), std::string::npos) << stored;
        EXPECT_NE(stored.find("<meta charset=\"utf-8\">"), std::string::npos) << "the page says what it is: " << stored;
        EXPECT_TRUE(f.Root().Catalog().GetDefinition().GetWebSiteImport().Url.empty()) << "imported once";
        if (std::string(catalogType) == "7") {
            f.Shell().CatalogUI()->WebTree()->SelectItem(100001);
            QCoreApplication::processEvents();
            f.Shell().ExecuteAction("Action=AddNewPossibleItem&ItemType=6010", false);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
            EXPECT_EQ(CountOfType(f, 6010), 1) << "a new restaurant is made";
        }
    }
}

// A catalog started from a web site is still a catalog of its kind: each
// shipped type's own command adds its own item, from the menu, where the
// type's first pages put it (a room under "Rooms & Rates", a product, a
// member catalog below the home page). The site's pages are HTML pages,
// which take no such item, and a hotel's rooms have their own page.
TEST(ImportEntryPoints, ACatalogStartedFromAWebSiteTakesTheItemsOfItsKind)
{
    TLocalWebServer web;
    web.Serve("/a.html", "<html><head><title>Pier</title></head><body><a href=\"b.html\">b</a></body></html>");
    web.Serve("/b.html", "<html><head><title>B</title></head><body>b</body></html>");
    const struct {
        const char* catalogType;
        QString entry;  // in Catalog / New
        int itemType;
        int parentItemId;  // of the new item's place in the web tree
    } cases[] = {
        {"3", "Room", 6003, 100002},
        {"8", "Room", 6003, 100002},
        {"1", "Product", 4002, 100001},
        {"12", "Product", 4002, 100001},
        {"2", "Member Catalog", 5002, 100001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalogType);
        TShellFixture f;
        ASSERT_TRUE(CreateFromWebSite(f, web.Url("/a.html"), c.catalogType));
        ASSERT_TRUE(f.Root().Catalog().IsOpen()) << testing::PrintToString(f.Boxes().Messages("error"));
        ASSERT_EQ(CountOfType(f, 401), 2) << "the site was imported";
        // The tool bar's "Home Page", then the type's own entry of Catalog / New.
        QAction* home = nullptr;
        for (QAction* button : f.Window().CatalogActionButtons())
            if (button->isVisible() && button->text() == "Home Page")
                home = button;
        Trigger(home);
        Trigger(MenuEntry(f.Window(), {"Catalog", "New", c.entry}));
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT COUNT(*) AS N FROM Items WHERE ItemType = " + std::to_string(c.itemType) +
                      " AND ParentItemId = " + std::to_string(c.parentItemId) +
                      " AND ParentItemId IN (SELECT ItemId FROM Items)");
        EXPECT_EQ(query->Open(true).Field("N").AsInteger(), 1) << "the new item in its place, in the web tree";
    }
}

// File / Import / Images in a style catalog: the pictures go to "Style
// images" (in the in-house mode to the folder the user names), only once the
// item being edited may be left, and the image library in the templates
// pane shows them at once.
TEST(ImportEntryPoints, ImagesOfAStyleCatalogGoToTheStyleImagesOnceTheEditorMayBeLeft)
{
    TShellFixture f;
    f.OpenStyleCatalog(1);
    ASSERT_EQ(f.Data().GetCatalogCode(), "t#1");
    TTempFolder disk;
    const std::vector<std::string> files = {
        disk.Write("Logo Blue.png", TPictureCodec::ForKind(TPictureKind::Png).Encode(TPicture(12, 8)))};
    f.Shell().ExecuteAction("Action=SelectTree&ItemId=3&Caption=Images", false);
    QCoreApplication::processEvents();

    // An edited item the user will not leave stops the import before anything is written.
    const std::vector<std::string> before = ImageFolders(f);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(f.Root().GetHomePageId()), false);
    QCoreApplication::processEvents();
    f.Editor().SetModified();
    f.Boxes().QueueAnswer(mrCancel);
    EXPECT_FALSE(f.Shell().Publishing().ImportImages(&files));
    EXPECT_EQ(f.Boxes().Messages("question").size(), 1u) << "asked whether to save the edited item";
    EXPECT_EQ(ImageFolders(f), before);

    f.Boxes().QueueAnswer(mrNo);
    ASSERT_TRUE(f.Shell().Publishing().ImportImages(&files));
    const std::vector<std::string> after = ImageFolders(f);
    EXPECT_NE(std::find(after.begin(), after.end(), "Style images"), after.end());
    EXPECT_EQ(std::find(after.begin(), after.end(), "Imported Images"), after.end());
    QCoreApplication::processEvents();
    QAbstractItemModel* library = f.Shell().CatalogUI()->TemplatesTreeView()->model();
    EXPECT_FALSE(library->match(library->index(0, 0), Qt::DisplayRole, "Style images", 1,
                                Qt::MatchRecursive | Qt::MatchExactly).isEmpty())
        << "the library in the templates pane shows the new folder";
}

TEST(ImportEntryPoints, ImagesOfAStyleCatalogInTheInHouseModeGoToTheFolderNamed)
{
    TShellFixture f;
    f.Root().Settings().IniSettings().WriteValue("Key", "Name", "zoziva");
    f.OpenStyleCatalog(1);
    TTempFolder disk;
    const std::vector<std::string> files = {
        disk.Write("Wave.png", TPictureCodec::ForKind(TPictureKind::Png).Encode(TPicture(12, 8)))};
    f.Boxes().QueueInput("", false);
    EXPECT_FALSE(f.Shell().Publishing().ImportImages(&files)) << "cancelled at the folder's name";
    f.Boxes().QueueInput("Buttons");
    EXPECT_TRUE(f.Shell().Publishing().ImportImages(&files));
    const std::vector<std::string> folders = ImageFolders(f);
    EXPECT_NE(std::find(folders.begin(), folders.end(), "Buttons"), folders.end());
    EXPECT_EQ(std::find(folders.begin(), folders.end(), "Style images"), folders.end());
}

}  // namespace
