// The root object: its start and end order, the session count, the
// application error handler, a program without a main window, the home
// page and the names and addresses of page files.
#include "catalog/CatalogDataFixture.h"

#include "catalog/CatalogDefinition.h"
#include "common/Deployment.h"
#include "common/Exceptions.h"
#include "common/IniSettings.h"
#include "common/TolvexException.h"
#include "storage/TolvexObjectContext.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

TEST(RootObjectTest, StartCreatesAndDestroyFreesInFixedOrder)
{
    // A fixture built with false leaves Start to the test, so the log holds only Start's own
    // calls.
    TRootFixture fixture(false);
    fixture.Root().Start();
    // The exact start order: the error handler first, then the GUI control and the help system,
    // each created before it is initialized.
    EXPECT_EQ(fixture.Log().calls, (Calls{"SetExceptionHandler", "CreateGuiControl", "GuiControl.Initialize",
                                          "CreateHelpSystem", "HelpSystem.Initialize"}));
    TTolvex& root = fixture.Root();
    EXPECT_TRUE(fs::is_directory(root.Settings().GetTempDir()));
    EXPECT_TRUE(fs::is_directory(root.Settings().GetPreviewDir()));
    EXPECT_TRUE(fs::exists(fixture.Home().File("databases/catalogs.sqlite"))) << "shipped databases built at start";
    // Start points the default database module context at the home folder.
    EXPECT_EQ(DefaultDatabaseModuleContext().programFolder, fixture.Home().Path());
    EXPECT_EQ(root.Catalog().GetDefinition().GetLoadedCatalogType(), 0) << "menus come from type 0 at first";
    EXPECT_EQ(root.ObjectContext().GetClassId("CommonNames"), 1) << "the object model reads the classes list";
    // Start gives the shell its exception handler.
    EXPECT_NE(fixture.Shell().handler, nullptr);

    // With a catalog open, its window side goes with the catalog object,
    // after the GUI parts and before the error handler.
    fixture.MakeCatalog({});
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    fixture.Log().Clear();
    root.Destroy();
    // The exact end order: help, GUI, the open catalog's UI, then the error handler last.
    EXPECT_EQ(fixture.Log().calls, (Calls{"FreeHelpSystem", "FreeGuiControl", "ClearCatalogUI",
                                          "FreeCatalogUI", "RemoveExceptionHandler"}));
    EXPECT_TRUE(DefaultDatabaseModuleContext().programFolder.empty()) << "the module context left with the settings";
    // The second Destroy adds no calls, so the log still holds five.
    root.Destroy();
    EXPECT_EQ(fixture.Log().calls.size(), 5u) << "a second Destroy does nothing";
}

TEST(RootObjectTest, EveryStartCountsASessionOnOneComputerId)
{
    TRootFixture fixture(false);
    // advanced=1 in the Key section is read at Start.
    fixture.Home().Write("tolvex.ini", "[Key]\nadvanced=1\n");
    fixture.Root().Start();
    TIniSettings& first = fixture.Root().Settings().IniSettings();
    const std::string computerId = first.GetString(siComputerId);
    EXPECT_FALSE(computerId.empty());
    // The first start counts session 1.
    EXPECT_EQ(first.GetInteger(siSessionId, 0), 1);
    EXPECT_TRUE(fixture.Root().IsAdvancedMode());

    // "yes" is written before the restart, which reads it again.
    fixture.Root().Settings().IniSettings().WriteValue("Key", "advanced", "yes");
    fixture.Restart();
    TIniSettings& second = fixture.Root().Settings().IniSettings();
    EXPECT_EQ(second.GetString(siComputerId), computerId);
    // The second start keeps the computer id and counts session 2.
    EXPECT_EQ(second.GetInteger(siSessionId, 0), 2);
    EXPECT_FALSE(fixture.Root().IsAdvancedMode()) << "only \"1\" switches the advanced version on";
}

TEST(RootObjectTest, ErrorHandlerEndsTheProgramOnlyAfterFatalErrors)
{
    TRootFixture fixture;
    TTolvexException& handler = *fixture.Shell().handler;
    // A critical error is shown but does not terminate.
    handler.HandleException(ECriticalTolvexException("Cannot open the database"));
    EXPECT_FALSE(fixture.Log().Has("Terminate"));
    handler.HandleException(EFatalTolvexException("Cannot open reference database"));
    EXPECT_TRUE(fixture.Log().Has("Terminate"));
    const std::vector<std::string> errors = fixture.Gui().Messages("error");
    ASSERT_EQ(errors.size(), 2u);
    // The second, fatal error's message carries the support address and the original message.
    EXPECT_NE(errors[1].find(Deployment::kSupportAddress), std::string::npos);
    EXPECT_NE(errors[1].find("Error message: Cannot open reference database"), std::string::npos);
}

TEST(RootObjectTest, ProgramWithoutMainWindowOpensAndClosesCatalogs)
{
    TRootFixture fixture(false);
    // With withWindow false, Start creates no GUI control.
    fixture.Shell().withWindow = false;
    fixture.Root().Start();
    EXPECT_EQ(fixture.Root().GuiControl(), nullptr);
    fixture.MakeCatalog({});
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    EXPECT_TRUE(fixture.Root().Catalog().IsOpen());
    EXPECT_TRUE(fixture.Root().CloseCatalog());
    EXPECT_FALSE(fixture.Root().Catalog().IsOpen());

    // Without a style dialog a catalog without style cannot get one.
    TTestCatalog noStyle;
    noStyle.code = "bare";
    // A style version of "-" makes a catalog without style. Open then returns no error but leaves
    // the catalog closed.
    noStyle.styleVersion = "-";
    fixture.MakeCatalog(noStyle);
    EXPECT_EQ(fixture.Open("bare", "admin", "secret"), "");
    EXPECT_FALSE(fixture.Root().Catalog().IsOpen());
}

TEST(RootObjectTest, HomePageIsTheCatalogPropertyOr100001)
{
    TRootFixture fixture;
    // 100001 is the home page when no catalog is open.
    EXPECT_EQ(fixture.Root().GetHomePageId(), 100001) << "no catalog open";
    TTestCatalog withHome;
    withHome.code = "home";
    withHome.homePage = "100005";
    fixture.MakeCatalog(withHome);
    TTestCatalog zeroHome;
    zeroHome.code = "zero";
    zeroHome.homePage = "0";
    fixture.MakeCatalog(zeroHome);

    ASSERT_EQ(fixture.Open("home", "admin", "secret"), "");
    EXPECT_EQ(fixture.Root().GetHomePageId(), 100005);
    EXPECT_TRUE(fixture.Log().Has("Select 100005")) << "opening selects the home page";
    // The home page's id with the index flag is named index.html.
    EXPECT_EQ(fixture.Root().GetPageFileName(100005, 9999, 0, true, nullptr, ""), "index.html");

    ASSERT_EQ(fixture.Open("zero", "admin", "secret"), "");
    // A home page property of "0" falls back to 100001.
    EXPECT_EQ(fixture.Root().GetHomePageId(), 100001) << "each opening reads the property again";
}

TEST(RootObjectTest, PageFileNamesFollowTypePageAndHomePage)
{
    TRootFixture fixture;
    TTolvex& root = fixture.Root();
    // 9999 is no item type of the definition: no flags, ".html".
    struct Case {
        int itemId, itemType, pageNo;
        bool index;
        const char* name;
    } cases[] = {
        {100001, 9999, 0, true, "index.html"}, {100001, 9999, 2, true, "index-2.html"},
        {100001, 9999, 0, false, "100001.html"}, {4711, 403, 2, false, "4711-2.jsp"},
        {4711, 403, 1, false, "4711.jsp"},     {4711, 403, 0, false, "4711.jsp"},
        {4711, 403, -1, false, "4711--1.jsp"},  {4711, 402, 3, false, "4711-3.asp"},
        {4711, 404, 0, false, "4711.php"},     {4711, 405, 0, false, "4711.shtml"},
        {4711, 7001, 0, false, "4711.pdf"},    {4711, 401, 0, false, "4711.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(root.GetPageFileName(c.itemId, c.itemType, c.pageNo, c.index, nullptr, ""), c.name)
            << c.itemId << " type " << c.itemType << " page " << c.pageNo;
    // GetPageFileNameWithExt puts the given extension in place of ".html"; type 403's ".jsp" stays
    // as it is.
    EXPECT_EQ(root.GetPageFileNameWithExt(100001, 9999, 0, "jsp", true, nullptr), "index.jsp");
    EXPECT_EQ(root.GetPageFileNameWithExt(4711, 403, 0, "php", false, nullptr), "4711.jsp") << "no .html: unchanged";
}

// An installation whose hosting service is a placeholder (example.com)
// gives no published page an address before the catalog's own is set: Page
// Properties then says "(not published)". An item made here gets its
// address after publishing, whatever the site.
TEST(RootObjectTest, APlaceholderHostingSiteGivesNoPageAnAddress)
{
    TRootFixture fixture;
    fixture.MakeCatalog({});
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    TTolvex& root = fixture.Root();
    // A placeholder host (see Deployment::IsPlaceholder).
    root.SetHostingSite("http://www.example.com");
    TAbstractDBConnection& connection = fixture.Data()->GetConnectionFactory().GetConnection();
    // Ids 1000000 and 50000000 still get the "assigned after publishing" text. The published ids
    // around them and the home page get no address, and the site address is empty.
    for (int id : {1000000, 50000000})
        EXPECT_EQ(root.GetHostedPageUrl(id, 9999, 0, "EN", &connection, ""), "Will be assigned after publishing") << id;
    for (int id : {999999, 50000001, 100001})
        EXPECT_EQ(root.GetHostedPageUrl(id, 9999, 0, "EN", &connection, ""), "") << id;
    EXPECT_EQ(root.GetSiteAddress(&connection), "");
}

// On a hosting service of the installation's own a page has an address once
// it is published there.
TEST(RootObjectTest, HostedAddressesOnlyForPublishedIds)
{
    TRootFixture fixture;
    fixture.MakeCatalog({});
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    TTolvex& root = fixture.Root();
    const std::string host = "https://harbour-goods.com";
    root.SetHostingSite(host);
    TAbstractDBConnection& connection = fixture.Data()->GetConnectionFactory().GetConnection();
    // The address is the host, the catalog code, the language argument, then the page file name.
    const std::string site = host + "/shop/pages/";
    // No connection is needed for these addresses.
    EXPECT_EQ(root.GetHostedPageUrl(1000000, 9999, 0, "pages", nullptr, ""), "Will be assigned after publishing");
    EXPECT_EQ(root.GetHostedPageUrl(50000000, 9999, 0, "pages", nullptr, ""), "Will be assigned after publishing");
    EXPECT_EQ(root.GetHostedPageUrl(999999, 9999, 0, "pages", nullptr, ""), site + "999999.html");
    EXPECT_EQ(root.GetHostedPageUrl(50000001, 403, 2, "pages", nullptr, ""), site + "50000001-2.jsp");
    EXPECT_EQ(root.GetHostedPageUrl(100001, 9999, 0, "pages", nullptr, ""), site + "index.html");
    EXPECT_EQ(root.GetHostedPageUrl(1000000, 9999, 0, "EN", &connection, ""), "Will be assigned after publishing");
    // The site address is the host plus the catalog code.
    EXPECT_EQ(root.GetSiteAddress(&connection), host + "/shop");
}

TEST(RootObjectTest, OnlyReservedExampleHostsArePlaceholders)
{
    // Reserved example and test names, localhost and an empty address all count as placeholders.
    // Hosts that merely contain such a name do not.
    for (const char* address : {"http://www.example.com", "https://example.org/x", "http://shop.test:8080/",
                                "ftp://a.invalid", "http://localhost/", ""})
        EXPECT_TRUE(Deployment::IsPlaceholder(address)) << address;
    for (const char* address : {"https://harbour-goods.com", "http://myexample.com", "http://example.com.au"})
        EXPECT_FALSE(Deployment::IsPlaceholder(address)) << address;
}

// The page address is the hosting service's, whatever site the catalog
// publishes to besides: an item made here (1000000 to 50000000) has none
// before it is published there, and a published one is in the catalog's
// folder of the hosting service, its file name percent-encoded.
TEST(RootObjectTest, ASiteAddressOfTheCatalogsOwnGivesNoLocalItemAnAddress)
{
    TRootFixture fixture;
    fixture.MakeCatalog({});
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    TTolvex& root = fixture.Root();
    root.SetHostingSite("https://harbour-goods.com");
    TAbstractDBConnection& connection = fixture.Data()->GetConnectionFactory().GetConnection();
    // The catalog's own web site, given with spaces and a trailing slash.
    fixture.Data()->SetCatalogProperty(kPropertyWebSiteUrl, " http://shop.example.com/ ", connection);
    // Ids from 1000000 to 50000000, 1000001 among them, get no address before publishing.
    for (int id : {1000000, 1000001, 50000000})
        EXPECT_EQ(root.GetHostedPageUrl(id, 9999, 0, "EN", &connection, ""), "Will be assigned after publishing") << id;
    EXPECT_EQ(root.GetHostedPageUrl(100001, 9999, 0, "DE", &connection, ""),
              "https://harbour-goods.com/shop/DE/index.html");
    // A file name is given in place of the id. Its non-ASCII bytes are percent-encoded one by one,
    // its space as %20, and page 2 adds "-2".
    EXPECT_EQ(root.GetHostedPageUrl(4711, 9999, 2, "EN", &connection, "\xc3\x9c" "ber uns"),
              "https://harbour-goods.com/shop/EN/%C3%9Cber%20uns-2.html");
    // The catalog's own address comes back trimmed and without its trailing slash.
    EXPECT_EQ(root.GetSiteAddress(&connection), "http://shop.example.com") << "the site's own address stays the feed's";
}
