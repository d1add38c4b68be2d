// Opening a catalog: structure version, login and roles, catalog type,
// style check and the catalog-type hook, on real catalog files opened
// through the root object.
#include "catalog/CatalogDataFixture.h"

#include "catalog/CatalogDefinition.h"
#include "common/CommonFunctions.h"
#include "common/IniSettings.h"
#include "storage/SQLiteFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The first of the two questions the style-update offer can ask; the decline test expects it ahead
// of the "next time" question.
const char* const kStyleQuestion = "Your database contains old styles. Do want to update them now?";

// Reads the recorded declined style version straight from the catalog file, not through the open
// catalog. It is empty while nothing is recorded. After No and No it holds the offered version
// text, "1.0".
std::vector<std::string> Declined(const std::string& file)
{
    return ColumnOfFile(file, "SELECT StringValue FROM CStrings WHERE ItemId = 600101 AND ClassId = 505 AND "
                              "MemberId = 2");
}

// Whole file as raw bytes; a refused open is checked by comparing this string before and after the
// attempt.
std::string BytesOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Role words are matched without regard to case, so "admin", "Admin" and "CLERK" all map. An empty
// word or an unknown one such as "boss" falls back to urOther.
TEST(CatalogDataTest, EveryRoleWordGivesItsRole)
{
    struct Case {
        const char* user;
        const char* roleWord;
        std::uint8_t role;
    } cases[] = {
        {"anna", "admin", urAdministrator}, {"bert", "Admin", urAdministrator}, {"carl", "power", urPowerUser},
        {"dora", "publisher", urPublisher}, {"emil", "user", urUser},          {"fay", "CLERK", urClerk},
        {"gus", "", urOther},               {"hal", "boss", urOther},
    };
    TRootFixture fixture;
    TTestCatalog layout;
    // The default layout's users are dropped so that only the eight users below exist, each with
    // the password "pw".
    layout.users.clear();
    for (const Case& c : cases)
        layout.users.push_back({c.user, "pw", c.roleWord});
    fixture.MakeCatalog(layout);
    for (const Case& c : cases) {
        // Each user opens and closes in turn. CloseCatalog must succeed so that the next open
        // starts from a closed root.
        ASSERT_EQ(fixture.Open("shop", c.user, "pw"), "") << c.user;
        ASSERT_NE(fixture.Data(), nullptr);
        EXPECT_EQ(fixture.Data()->GetUserRole(), c.role) << "role word '" << c.roleWord << "'";
        ASSERT_TRUE(fixture.Root().CloseCatalog());
    }
}

TEST(CatalogDataTest, LoginComparesThePasswordUnscrambledAndExactly)
{
    TRootFixture fixture;
    TCommonFunctions functions;
    // bob's stored password is the scrambled form of "secret". The login must unscramble it before
    // comparing, which is why typing the stored form itself fails.
    const std::string scrambled = functions.ScramblePassword("secret");
    TTestCatalog layout;
    layout.users = {{"bob", scrambled, "user"}, {"plain", "Secret", "clerk"}, {"nopass", "", "user"}};
    fixture.MakeCatalog(layout);

    const std::string wrongBob = "Wrong password for user \"bob\" in catalog \"shop\"";
    struct Case {
        const char* user;
        std::string password;
        std::string error;
    } cases[] = {
        {"bob", "secret", ""},
        {"BOB", "secret", ""},  // the database compares names without regard to case
        {"bob", "Secret", wrongBob},
        {"bob", scrambled, wrongBob},  // the stored form itself is no password
        {"plain", "Secret", ""},       // a value without the scrambled form is the password
        {"plain", "secret", "Wrong password for user \"plain\" in catalog \"shop\""},
        {"nopass", "", ""},
        {"nobody", "secret", "User \"nobody\" in catalog \"shop\" not exists"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixture.Open("shop", c.user, c.password), c.error) << c.user << " / " << c.password;
        // A successful login leaves the catalog open and a failed one leaves it closed, so the
        // state must follow the error text exactly.
        EXPECT_EQ(fixture.Root().Catalog().IsOpen(), c.error.empty()) << "a failed login leaves nothing open";
        // Closed after every case, whether or not it opened, so each case starts from the same
        // state; the result is not checked.
        fixture.Root().CloseCatalog();
    }
}

TEST(CatalogDataTest, OnlyStructureVersion300Opens)
{
    TRootFixture fixture;
    // Only the exact text "3.0.0" passes: a shorter version, an older one or a trailing space is
    // refused, so the value is neither trimmed nor compared as a number. "-" leaves the version
    // out of the catalog.
    const std::pair<const char*, bool> versions[] = {
        {"3.0.0", true}, {"-", false}, {"3.0", false}, {"3.0.0 ", false}, {"2.5", false}};
    int n = 0;
    for (const auto& [version, opens] : versions) {
        TTestCatalog layout;
        // Each version gets its own catalog file, v0 to v4, so one case's layout never reuses
        // another's file.
        layout.code = "v" + std::to_string(n++);
        layout.structureVersion = version;
        fixture.MakeCatalog(layout);
        EXPECT_EQ(fixture.Open(layout.code, "admin", "secret"), opens ? "" : "Not correct Tolvex database structure.")
            << "version '" << version << "'";
        fixture.Root().CloseCatalog();
    }

    // A database without the catalog tables: the failed read gives the same answer.
    auto factory = CreateSQLiteConnectionFactory(SQLiteModuleName, "");
    ASSERT_TRUE(factory->CreateDatabase(fixture.DatabaseDir(), "", "empty", "", "", 0));
    EXPECT_EQ(fixture.Open("empty", "admin", "secret"), "Not correct Tolvex database structure.");
    // With no file at all the connection itself fails, which gives a different message from a file
    // that exists but lacks the catalog tables.
    EXPECT_EQ(fixture.Open("missing", "admin", "secret"), "Cannot connect to database");
    EXPECT_FALSE(fixture.Root().Catalog().IsOpen());
}

TEST(CatalogDataTest, AFileThatIsRefusedIsLeftAsItWas)
{
    TRootFixture fixture;
    const std::string dir = fixture.DatabaseDir();
    // No catalog has been made yet in this test, so the database directory may not exist before
    // the raw sqlite3 call writes into it.
    std::filesystem::create_directories(dir);
    // Another program's database, in its own journal mode.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir + "/foreign.sqlite").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Text TEXT);"
                                   "INSERT INTO Notes (Text) VALUES ('kept');", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // A zero-byte file, which sqlite treats as an empty database.
    TCommonFunctions::SaveStringToFile("", dir + "/blank.sqlite");
    // A catalog's tables without the structure version.
    TTestCatalog noVersion;
    noVersion.code = "noversion";
    noVersion.structureVersion = "-";
    fixture.MakeCatalog(noVersion);

    for (const char* code : {"foreign", "blank", "noversion"}) {
        const std::string file = dir + "/" + code + ".sqlite";
        // The bytes are taken before the open, so any write by the refused open would show in the
        // comparison below.
        const std::string before = BytesOf(file);
        EXPECT_EQ(fixture.Open(code, "admin", "secret"), "Not correct Tolvex database structure.") << code;
        EXPECT_FALSE(fixture.Root().Catalog().IsOpen());
        EXPECT_EQ(BytesOf(file), before) << code << ": the bytes are unchanged";
        // A leftover -wal file would mean the refused open had switched the file to write-ahead
        // logging.
        EXPECT_FALSE(std::filesystem::exists(file + "-wal")) << code;
    }
}

TEST(CatalogDataTest, CatalogTypeMustBeKnownUnlessFlagsAcceptTypeZero)
{
    TRootFixture fixture;
    TTestCatalog noInfo;
    noInfo.code = "noinfo";
    // Without the catalog information the open stops with its own message before the catalog type
    // is looked at.
    noInfo.withCatalogInfo = false;
    fixture.MakeCatalog(noInfo);
    EXPECT_EQ(fixture.Open("noinfo", "admin", "secret"), "Cannot read catalog information");

    TTestCatalog typeZero;
    typeZero.code = "zero";
    typeZero.type = 0;
    typeZero.styleVersion = "-";
    fixture.MakeCatalog(typeZero);
    // Type 0 is refused when no flag permits it, and that check comes before the user check and
    // the style check.
    EXPECT_EQ(fixture.Open("zero", "admin", "secret"), "Unknown catalog type");

    // Flags 3: no user check (an unknown user opens), no style check, role administrator.
    EXPECT_EQ(fixture.Open("zero", "stranger", "", kOpenAcceptTypeZero | kOpenSkipUserCheck), "");
    ASSERT_NE(fixture.Data(), nullptr);
    EXPECT_EQ(fixture.Data()->GetCatalogType(), 0);
    // When the user check is skipped the session gets the administrator role, even for a user the
    // catalog does not list.
    EXPECT_EQ(fixture.Data()->GetUserRole(), urAdministrator);
    EXPECT_FALSE(fixture.Log().Has("StyleDialog mode 0"));
}

TEST(CatalogDataTest, ACatalogTypeWithoutDefinitionIsRefusedAndTheProgramGoesOn)
{
    TRootFixture fixture;
    TTestCatalog foreign;
    foreign.code = "foreign";
    foreign.type = 987;  // no definition database for this type
    foreign.styleVersion = "-";
    fixture.MakeCatalog(foreign);
    // The default layout is the catalog "shop" of type 1, which is opened after the refusal.
    fixture.MakeCatalog(TTestCatalog{});

    std::string error;
    // A type without a definition database must come back as an error text, not as an exception
    // escaping the open.
    ASSERT_NO_THROW(error = fixture.Open("foreign", "admin", "secret"));
    EXPECT_EQ(error, "Unknown catalog type");
    EXPECT_FALSE(fixture.Root().Catalog().IsOpen());
    // The refused open must leave the root able to open another catalog.
    EXPECT_EQ(fixture.Open("shop", "admin", "secret"), "") << "another catalog opens afterwards";
    ASSERT_NE(fixture.Data(), nullptr);
    EXPECT_EQ(fixture.Data()->GetCatalogType(), 1);
}

TEST(CatalogDataTest, OpeningLoadsTheTypeDefinitionLanguagesAndMenus)
{
    TRootFixture fixture;
    TTestCatalog layout;
    layout.code = "Shop";
    layout.languages = {"EN", "DE"};
    layout.defaultLanguage = "DE";
    fixture.MakeCatalog(layout);
    // Cleared so that only the menu calls made by this open are matched below.
    fixture.Log().Clear();
    ASSERT_EQ(fixture.Open("Shop", "admin", "secret"), "");
    TCatalogData& data = *fixture.Data();
    // The code "Shop" was given in mixed case, and the open catalog reports it in lower case.
    EXPECT_EQ(data.GetCatalogCode(), "shop");
    EXPECT_EQ(data.GetCatalogType(), 1);
    EXPECT_EQ(fixture.Root().Catalog().GetDefinition().GetLoadedCatalogType(), 1);
    EXPECT_EQ(data.GetDefaultLangCode(), "DE");
    EXPECT_EQ(data.GetCurrentLangCode(), "DE") << "the current language starts as the default one";
    EXPECT_EQ(data.GetLanguages(), (std::vector<std::string>{"EN", "DE"}));
    // A code is taken trimmed and in upper case; one the catalog lacks is refused.
    EXPECT_TRUE(data.SetCurrentLangCode(" en "));
    EXPECT_EQ(data.GetCurrentLangCode(), "EN");
    EXPECT_FALSE(data.SetCurrentLangCode("fr"));
    EXPECT_EQ(data.GetCurrentLangCode(), "EN");
    // Opening replaces the catalog menus: the old entries are removed once, then menu, search and
    // toolbar entries are added in that order.
    EXPECT_EQ(fixture.Log().Matching("Remove"), std::vector<std::string>{"RemoveCatalogMenuItems"});
    const std::vector<std::string> added = fixture.Log().Matching("Add");
    EXPECT_EQ(added, (std::vector<std::string>{"AddMenuActions", "AddSearchItems", "AddToolbarActions"}));
}

TEST(CatalogDataTest, StyleCatalogCodeOpensTheTypesDefinitionDatabase)
{
    TRootFixture fixture;
    // Setting 14 names the database; the code stays "t#1" in every query.
    const std::string dir = fixture.Home().File("styles");
    std::filesystem::create_directories(dir);
    const std::string file = SQLiteDatabaseFileName(dir, "catalog_1");
    std::filesystem::copy_file(fixture.Home().File("databases/catalog_1.sqlite"), file);
    // The structure version that the global definition expects for type 4. Writing it into the
    // copy lets the version check of the open pass.
    const int version = fixture.Root().GlobalDefinition().GetCatalogTypeVersion(4);
    // The shipped definition database carries the structure version already.
    ExecOnFile(file, "INSERT OR REPLACE INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                     "IndexId, MemberType, StringValue) VALUES ('t#1', 733, 603, 1, 1, 'XXX', 0, 1, '" +
                         std::to_string(version) + "')");

    // The database directory is passed explicitly, so the copy in "styles" is opened rather than a
    // file in the fixture's database directory.
    EXPECT_EQ(fixture.Open("t#1", "", "", kOpenAcceptTypeZero | kOpenSkipUserCheck, dir), "");
    ASSERT_NE(fixture.Data(), nullptr);
    EXPECT_EQ(fixture.Data()->GetCatalogCode(), "t#1");
    EXPECT_EQ(fixture.Data()->GetCatalogType(), 4) << "a style catalog opens as a catalog-type definition";
    TIniSettings& ini = fixture.Root().Settings().IniSettings();
    // With the default setting, "t#" is replaced by the setting's pattern and the number goes into
    // its placeholder: "t#12" becomes "catalog_12".
    EXPECT_EQ(TCatalogData::DatabaseNameOf("t#12", ini), "catalog_12");
    // A code that does not start with exactly "t#" is returned unchanged.
    EXPECT_EQ(TCatalogData::DatabaseNameOf("T#12", ini), "T#12") << "the prefix is case-sensitive";
    ini.SetString(siStylesDatabaseName, "defs_$CatalogType$_$CatalogType$");
    EXPECT_EQ(TCatalogData::DatabaseNameOf("t#3", ini), "defs_3_$CatalogType$") << "only the first is replaced";
}

TEST(CatalogDataTest, CatalogWithoutStyleAsksForTheFirstOne)
{
    TRootFixture fixture;
    TTestCatalog layout;
    layout.styleVersion = "-";
    fixture.MakeCatalog(layout);

    // Cancelled: the catalog is closed again and nothing is reported.
    EXPECT_EQ(fixture.Open("shop", "admin", "secret"), "");
    // Mode 0 is the dialog that asks for the first style.
    EXPECT_TRUE(fixture.Log().Has("StyleDialog mode 0"));
    EXPECT_FALSE(fixture.Root().Catalog().IsOpen());

    // Chosen: the login is remembered and the catalog opens again afterwards.
    fixture.Log().Clear();
    // The shell's style dialog now reports a style as chosen.
    fixture.Shell().style.answers = {true};
    EXPECT_EQ(fixture.Open("shop", "admin", "secret"), "");
    EXPECT_EQ(fixture.Log().Matching("StyleDialog"), std::vector<std::string>{"StyleDialog mode 0"});
    // After a style is chosen the catalog is not kept open here; a reopen is posted instead, using
    // the login remembered below.
    EXPECT_TRUE(fixture.Log().Has("PostReopenCatalog"));
    EXPECT_EQ(fixture.Root().GetLoginParams().CatalogCode, "shop");
    EXPECT_EQ(fixture.Root().GetLoginParams().Password, "secret");

    // Without the check (flags bit 1) no style is asked for.
    fixture.Log().Clear();
    EXPECT_EQ(fixture.Open("shop", "admin", "secret", kOpenAcceptTypeZero), "");
    EXPECT_TRUE(fixture.Root().Catalog().IsOpen());
    EXPECT_TRUE(fixture.Log().Matching("StyleDialog").empty());
}

TEST(CatalogDataTest, OutdatedStylesAreOfferedByNumberUnlessDeclined)
{
    // The definition offers version 1.0 of the master template.
    struct Case {
        const char* version;
        const char* declined;
        bool offered;
    } cases[] = {
        {"0.5", "", true},  {"abc", "", true},       // unreadable counts as 0
        {"1.0", "", false}, {"1.00", "", false},     // equal as numbers
        {"2.0", "", false}, {"0.5", "1.0", false},   // declined up to the offered version
        {"0.5", "1.00", true},                       // declined text must equal the offered text
    };
    TRootFixture fixture;
    int n = 0;
    for (const Case& c : cases) {
        TTestCatalog layout;
        // A fresh catalog per case, s0 to s6, so a declined version recorded in one case cannot
        // affect another.
        layout.code = "s" + std::to_string(n++);
        layout.styleVersion = c.version;
        layout.declinedStyleVersion = c.declined;
        fixture.MakeCatalog(layout);
        // The message and log records are cleared so that questions from the previous case are not
        // counted.
        fixture.Gui().Clear();
        fixture.Log().Clear();
        // Yes is queued only where an offer is expected; an unexpected question then shows up in
        // the "asked" comparison.
        if (c.offered)
            fixture.Gui().QueueAnswer(mrYes);
        ASSERT_EQ(fixture.Open(layout.code, "admin", "secret"), "");
        // Any question at all counts as an offer.
        const bool asked = !fixture.Gui().Messages("question").empty();
        EXPECT_EQ(asked, c.offered) << c.version << " declined '" << c.declined << "'";
        if (asked) {
            EXPECT_EQ(fixture.Gui().Shown().front().caption, "New Visual Styles Available");
            EXPECT_TRUE(fixture.Log().Has("StyleDialog mode 1")) << "Yes runs the optional style dialog";
        }
        EXPECT_TRUE(fixture.Root().Catalog().IsOpen()) << "an update not taken keeps the catalog's styles";
        fixture.Root().CloseCatalog();
    }
}

TEST(CatalogDataTest, DecliningAStyleUpdateForGoodStopsTheQuestion)
{
    TRootFixture fixture;
    TTestCatalog layout;
    layout.styleVersion = "0.5";
    // MakeCatalog returns the file path, which Declined reads directly.
    const std::string file = fixture.MakeCatalog(layout);

    // No, then Yes to "next time": nothing is recorded.
    fixture.Gui().QueueAnswer(mrNo);
    fixture.Gui().QueueAnswer(mrYes);
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    // After No, the second question asks about next time; answering Yes records nothing and runs
    // no style dialog.
    EXPECT_EQ(fixture.Gui().Messages("question").size(), 2u);
    EXPECT_TRUE(fixture.Log().Matching("StyleDialog").empty());
    EXPECT_TRUE(Declined(file).empty());
    fixture.Root().CloseCatalog();

    // No and No: the offered version is recorded as declined.
    fixture.Gui().Clear();
    fixture.Gui().QueueAnswer(mrNo);
    fixture.Gui().QueueAnswer(mrNo);
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    EXPECT_EQ(fixture.Gui().Messages("question"),
              (std::vector<std::string>{kStyleQuestion,
                                        "Propose to update styles next time you open the database?"}));
    // What is recorded is the text of the offered version, "1.0". The offer test shows that a
    // declined "1.00" does not suppress a "1.0" offer.
    EXPECT_EQ(Declined(file), std::vector<std::string>{"1.0"});
    fixture.Root().CloseCatalog();

    fixture.Gui().Clear();
    // The declined text now equals the offered one, so no question is asked at all.
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    EXPECT_TRUE(fixture.Gui().Messages("question").empty());
}

TEST(CatalogDataTest, PartnerPortalCatalogsBuildTheirCategoryPagesWhenTheyOpen)
{
    TRootFixture fixture;
    const std::string categories = fixture.Home().File("databases/zarivuro.sqlite");
    // The lowest leaf category of the shipped categories database.
    const std::string leaf = ColumnOfFile(categories, "SELECT CategoryId FROM ZUDICategories WHERE LeafCategory = 1 "
                                                      "ORDER BY CategoryId LIMIT 1").front();
    // The page id expected from that category: for example leaf 12345 gives 12345 % 10000 + 110000
    // = 112345.
    const std::string page = std::to_string(std::stoi(leaf) % 10000 + 110000);
    // Adds item 1000001 holding the leaf category as a number value. '$' stands for the catalog
    // code, filled in per catalog by assignIn.
    const std::string assign = "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) VALUES "
                               "('$', 1000001, 3001, 100002, 1000001); INSERT INTO CNumbers (CatalogCode, ItemId, "
                               "ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, NumberValue) VALUES "
                               "('$', 1000001, 8001, 1, 2, 'XXX', 0, 101, " + leaf + ")";
    const auto assignIn = [&](const std::string& code) {
        std::string sql = assign;
        // Replaces each '$' in turn, since the text holds the code twice.
        for (std::size_t at = sql.find('$'); at != std::string::npos; at = sql.find('$'))
            sql.replace(at, 1, code);
        ExecOnFile(SQLiteDatabaseFileName(fixture.DatabaseDir(), code), sql);
    };
    // Ids of the items of type 8006, the category pages built at open.
    const auto pages = [&](const std::string& code) {
        return ColumnOfFile(SQLiteDatabaseFileName(fixture.DatabaseDir(), code),
                            "SELECT ItemId FROM Items WHERE ItemType = 8006");
    };

    // Type 12 is the partner-portal type here; "shop" is the same data under type 1, for contrast.
    ASSERT_TRUE(fixture.CreateCatalog("portal", 12));
    ASSERT_TRUE(fixture.CreateCatalog("shop", 1));
    assignIn("portal");
    assignIn("shop");
    ASSERT_EQ(fixture.Open("portal", "admin", "secret"), "");
    EXPECT_EQ(pages("portal"), std::vector<std::string>{page}) << "the page of the product's category";
    fixture.Root().CloseCatalog();

    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    EXPECT_TRUE(pages("shop").empty()) << "only partner-portal catalogs have category pages";
}

TEST(CatalogDataTest, PageBuilderReadsTheOpenCatalogThroughIt)
{
    TRootFixture fixture;
    const std::string file = fixture.MakeCatalog({});
    // A small tree: 100001 named "Home" under root 1, with children 100002 (OrderNum 1) and 100003
    // (OrderNum 2).
    ExecOnFile(file, "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, "
                     "OrderNum) VALUES ('shop', 100001, 100, 1, 100001, 0, 1), ('shop', 100002, 100, 100001, "
                     "100002, 0, 1), ('shop', 100003, 100, 100001, 100003, 0, 2);"
                     "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                     "MemberType, StringValue) VALUES ('shop', 100001, 1, 1, 1, 'XXX', 0, 1, 'Home')");
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    TCatalogData& data = *fixture.Data();
    // The page builder sees the open catalog only through its TGenerationCatalog base.
    TGenerationCatalog& catalog = data;
    TAbstractDBConnection& connection = data.GetConnectionFactory().GetConnection();

    // "current" resolves to the current item id that was passed in.
    EXPECT_EQ(catalog.ResolveItemId("current", 100002, 0), 100002);
    // Any other text is resolved as an item name: "Home" finds 100001.
    EXPECT_EQ(catalog.ResolveItemId("Home", 0, 0), 100001);
    EXPECT_EQ(catalog.GetParentItemId(100002, "shop", connection), 100001);
    EXPECT_EQ(catalog.GetItemDescription(100003, "shop", connection).ParentItemId, 100001);
    EXPECT_EQ(catalog.GetNextSiblingId(100002, "shop", connection, false), 100003);
    // 100002 is the first child by OrderNum, so it has no previous sibling and 0 is returned.
    EXPECT_EQ(catalog.GetPreviousSiblingId(100002, "shop", connection, false), 0);
    // The path runs from the item upward and stops below the root: 100002, then 100001.
    EXPECT_EQ(catalog.GetItemPath(100002, {}, "shop", connection), (std::vector<int>{100002, 100001}));
    // Counts the children of 100001 with item type 100: 100002 and 100003.
    EXPECT_EQ(catalog.CountItemsOfType(100001, 100, "shop", connection), 2);
    EXPECT_NE(catalog.GetCategoryConnection(), nullptr);
    EXPECT_EQ(data.GetItemName(100001, connection, ""), "Home");
}

// Each named dialog runs its item type with its parameter lines. Names are
// compared in lower case; one that merely holds "image" runs the image
// dialog as it stands, and one not listed shows nothing. The sizes are
// added after the caller's lines (a size the caller gave is the one found
// first); the icon dialog's file filter takes the place of the caller's.
TEST(CatalogDataTest, NamedDialogsPrepareTheirParametersAndRunTheirItemType)
{
    TRootFixture fixture;
    fixture.MakeCatalog({});
    ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
    TCatalogData& data = *fixture.Data();
    TAbstractDBConnection& connection = data.GetConnectionFactory().GetConnection();
    // Distinct values show which property feeds which size: image takes 400, 1000 and 120;
    // LogoImage takes 150; imagethumbnail takes 120.
    for (const auto& [property, value] : {std::pair{702, "400"}, {703, "1000"}, {704, "150"}, {705, "120"}})
        data.SetCatalogProperty(property, value, connection);
    struct Case {
        const char* name;
        std::vector<std::string> given;
        const char* call;
    } cases[] = {
        {"InsertTable", {}, "Dialog 201"},
        {"selectpage", {"A=1"}, "Dialog 203 A=1"},
        {"enterhyperlink", {}, "Dialog 204"},
        {"SelectPageOrHyperlink", {}, "Dialog 205"},
        {"insertbinaryobject", {}, "Dialog 207"},
        {"editprice", {}, "Dialog 208"},
        {"selectitemoption", {}, "Dialog 209"},
        {"edithtmlsource", {}, "Dialog 210"},
        {"edititemoptions", {}, "Dialog 302"},
        {"LogoImage", {"MainImageSize=99"}, "Dialog 202 MainImageSize=99 MainImageSize=150"},
        {"htmlimage", {}, "Dialog 202 ShowHtmlAttributes=yes"},
        {"image", {}, "Dialog 202 MainImageSize=400 ThumbnailImageSize=120 LargeImageSize=1000"},
        {"imagethumbnail", {}, "Dialog 202 MainImageSize=120"},
        {"IconImage", {"onlyimageformat=Pictures|*.png", "B=2"},
         "Dialog 202 OnlyImageFormat=Icon files (*.ico)|*.ico B=2"},
        {"productimagebox", {"C=3"}, "Dialog 202 C=3"},
    };
    for (const Case& c : cases) {
        fixture.Log().Clear();
        // A copy is passed, because RunDialog may change the lines it is given.
        std::vector<std::string> params = c.given;
        EXPECT_TRUE(data.RunDialog(c.name, connection, params)) << c.name;
        // Exactly one dialog call must be logged, carrying the item type and the final parameter
        // lines.
        EXPECT_EQ(fixture.Log().Matching("Dialog"), std::vector<std::string>{c.call}) << c.name;
    }
    fixture.Log().Clear();
    std::vector<std::string> params;
    // An unlisted name returns false, shows nothing and leaves the parameter lines as they were.
    EXPECT_FALSE(data.RunDialog("selectcolour", connection, params));
    EXPECT_TRUE(fixture.Log().Matching("Dialog").empty()) << "a name not listed shows nothing";
    EXPECT_TRUE(params.empty());
}
