// The preview resolver over a real catalog database: cached pages by item id,
// "index", alternative file name and page number; images, binary objects,
// style sheets and scripts; member catalogs; the style-preview host and the
// style-preview mode; imported web resources of other hosts; the content
// hooks; and the addresses it refuses.
#include "PreviewCatalogFixture.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexCatalog.h"
#include "catalog/TransformCache.h"
#include "common/WellKnownIds.h"
#include "generation/PreviewResolver.h"
#include "generation/PreviewSource.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

using TStatus = TPreviewResponse::TStatus;

const std::string kResolverPreview = TTolvex::kPreviewHost;
const std::string kResolverStyle = TTolvex::kStylePreviewHost;

// Binary bytes, with a NUL inside, as images and binary objects are.
std::string ResolverBytes(const std::string& text)
{
    return std::string("\x89\0", 2) + text;
}

// The open catalog "shop" (type 1) of a real database, with its member
// catalog "c#shop1"; the definition database holds the style catalog "t#1"
// and the style-preview catalog "p#1". Item lookups are the catalog object's.
class TFixturePreviewSource : public TPreviewSource {
public:
    // env_ supplies the open catalog's connection and item lookups. definition_ is the database
    // returned as the definition connection.
    TFixturePreviewSource(TCatalogEnvironment& env, TCatalogFixture& definition) : env_(env), definition_(definition)
    {
    }

    // Public fields let each test change what the source reports. open and stylePreview drive
    // IsOpen and IsStylePreview, edited is what GetEditedItem returns, and cache feeds
    // GetTransformResult.
    bool open = true;
    bool stylePreview = false;
    std::optional<TEditedItem> edited;
    TTransformCache cache;

    std::string GetPreviewHostAddress() override { return kResolverPreview; }
    std::string GetStylePreviewHostAddress() override { return kResolverStyle; }
    bool IsOpen() override { return open; }
    bool IsStylePreview() override { return stylePreview; }
    std::string GetCatalogCode() override { return "shop"; }
    std::string GetStylePreviewCode() override { return "p#1"; }
    std::string GetStyleCatalogCode() override { return "t#1"; }
    TAbstractDBConnection& GetCurrentConnection() override { return env_.Connection(); }
    TAbstractDBConnection* GetDefinitionConnection() override { return &definition_.Connection(); }
    // A code counts as a catalog only when ReadCatalogType finds a type for it on the given
    // connection. That is how c#nope and codes with quotes come out missing.
    bool CatalogExists(const std::string& code, TAbstractDBConnection& connection) override
    {
        return TTolvexCatalog::ReadCatalogType(connection, code).has_value();
    }
    // A fixed home page id, cached below as home EN, which index.html resolves to.
    int GetHomePageId() override { return kHomePageItemId; }
    bool ItemExists(int itemId, const std::string& code, TAbstractDBConnection& connection) override
    {
        return env_.Catalog().ItemExists(itemId, code, connection);
    }
    int FindItemByAltFileName(const std::string& name, TAbstractDBConnection& connection,
                              const std::string& code) override
    {
        return env_.Catalog().FindItemByAltFileName(name, connection, code, 0);
    }
    std::optional<TEditedItem> GetEditedItem() override { return edited; }
    // Pages come only from this in-memory cache, never from the database. That is why
    // FailingQueryAnswersNotFound still gets page 1234 after a table is dropped.
    std::string GetTransformResult(int itemId, int pageNo, const std::string& langCode) override
    {
        return cache.GetTransformResult(itemId, pageNo, langCode);
    }

private:
    TCatalogEnvironment& env_;
    TCatalogFixture& definition_;
};

// The catalogs, the page cache, the hooks and the resolver of one test.
class PreviewResolverFixture {
public:
    // Members are built in declaration order. env and definition exist before shop and style write
    // into them, and source exists before the resolver that refers to it.
    PreviewResolverFixture() : shop(env.Db()), style(definition), source(env, definition), resolver(source, hooks)
    {
        // Pages of the open catalog.
        shop.Item("shop", kHomePageItemId);
        shop.Item("shop", 1234);
        shop.Item("shop", 2000);
        // The name about-us contains a dash, so a trailing -2 has to be told apart from the name
        // itself.
        shop.String("shop", 2000, 1, 2, "about-us");
        shop.Item("shop", 2001);
        // summer-2024 ends in a dash and a number, yet it resolves as the whole name, not as item
        // summer, page 2024.
        shop.String("shop", 2001, 1, 2, "summer-2024");
        shop.Item("shop", 2100);
        shop.String("shop", 2100, 1, 2, "draft");
        // 1234 has cached pages 1 and 3 but not 2. 2101 and 300 have pages but no item in shop,
        // and 5 belongs to the member catalog.
        source.cache.PutTransformResult(kHomePageItemId, 1, "home EN", "EN");
        source.cache.PutTransformResult(1234, 1, "1234 page 1", "EN");
        source.cache.PutTransformResult(1234, 3, "1234 page 3", "EN");
        source.cache.PutTransformResult(2000, 1, "about us", "EN");
        source.cache.PutTransformResult(2000, 2, "about us page 2", "EN");
        source.cache.PutTransformResult(2001, 1, "summer", "EN");
        source.cache.PutTransformResult(2101, 1, "draft in its tree place", "EN");
        source.cache.PutTransformResult(5, 1, "member page 5", "EN");
        source.cache.PutTransformResult(300, 1, "style preview catalog page", "EN");
        // The style preview page is cached under the resolver's own constant id.
        source.cache.PutTransformResult(TPreviewResolver::kStylePreviewPageId, 1, "style preview", "EN");

        // Resources of the open catalog.
        shop.Image("shop", 55, ResolverBytes("shop image 55"), "image/gif");
        shop.Image("shop", 56, ResolverBytes("shop logo"), "image/png");
        // 56 also gets the name logo, so images/logo.png finds it by alternative file name.
        shop.String("shop", 56, 1, 2, "logo");
        // 1000055 exists only in shop, while 1000056 also exists in t#1. This shows which catalog
        // the style host reads first.
        shop.Image("shop", 1000055, ResolverBytes("shop image 1000055"), "image/jpeg");
        shop.Image("shop", 1000056, ResolverBytes("shop image 1000056"), "image/jpeg");
        shop.Item("shop", 77, 304);
        shop.Blob("shop", 77, 304, 2, ResolverBytes("pdf of 77"), "application/pdf");
        shop.Item("shop", 88, 504);
        shop.Text("shop", 88, 504, "body { color: shop; }");
        shop.Item("shop", 89, 506);
        shop.Text("shop", 89, 506, "var shop = 1;");
        shop.Item("shop", 90, 504);
        // 90 is a style sheet in shop only. On the style host, css is read from t#1 alone, so it
        // is not found there.
        shop.Text("shop", 90, 504, "/* only in the shop */");
        // A web resource imported from another site.
        shop.Item("shop", 3000, 301);
        // 3000 stores its source address as a string and its bytes as a binary value. A request
        // for that exact address is answered with the imported bytes.
        shop.String("shop", 3000, 7, 1, "http://example.com/logo.gif");
        shop.Blob("shop", 3000, 5, 6, ResolverBytes("imported logo"), "image/gif");

        // The member catalog.
        shop.CatalogInfo("c#shop1", 1);
        shop.Item("c#shop1", 5);

        // The definition database: style catalog and style-preview catalog.
        style.Item("t#1", 88, 504);
        style.Text("t#1", 88, 504, "body { color: style; }");
        style.Image("t#1", 1000056, ResolverBytes("style image 1000056"), "image/jpeg");
        style.Image("p#1", 1000057, ResolverBytes("style preview image"), "image/gif");
        style.Item("p#1", 300);
    }

    TCatalogEnvironment env;
    TCatalogFixture definition{"t#1"};
    TPreviewRows shop;
    TPreviewRows style;
    TFixturePreviewSource source;
    TPreviewContentHooks hooks;
    TPreviewResolver resolver;
};

struct TCase {
    std::string name;
    std::string url;
    TStatus status;
    std::string mimeType;  // checked when served
    std::string body;      // checked when served
};

// Lets gtest print a failing parameter as its name and URL instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TCase& c)
{
    return out << c.name << ": " << c.url;
}

// The table's cases only read: they share one catalog.
class PreviewResolverTest : public ::testing::TestWithParam<TCase> {
protected:
    // Built in SetUpTestSuite and reset in TearDownTestSuite, so the cases of one suite run share
    // one fixture.
    static void SetUpTestSuite() { world = std::make_unique<PreviewResolverFixture>(); }
    static void TearDownTestSuite() { world.reset(); }
    static std::unique_ptr<PreviewResolverFixture> world;
};

// Static storage for the shared fixture. It is null outside a suite's run.
std::unique_ptr<PreviewResolverFixture> PreviewResolverTest::world;

TEST_P(PreviewResolverTest, AnswersTheAddress)
{
    const TCase& c = GetParam();
    const TPreviewResponse response = world->resolver.Resolve(c.url);
    // Served maps to HTTP 200. NotFound and PassOn both map to 404, as the else branch checks.
    EXPECT_EQ(response.Status, c.status);
    if (c.status == TStatus::Served) {
        EXPECT_EQ(response.MimeType, c.mimeType);
        EXPECT_EQ(response.Body, c.body);
        EXPECT_EQ(response.HttpStatus(), 200);
    } else {
        EXPECT_EQ(response.Body, "") << "nothing is served for a refused or foreign address";
        EXPECT_EQ(response.HttpStatus(), 404);
    }
}

const std::string kHtml = "text/html";

// Page addresses are /language/name.ext, where name is index, an item id or an alternative file
// name, optionally followed by -page. Any page extension counts, query and fragment are cut, and
// escapes are decoded first. index ignores its page number, and a name ending in a dash and number
// resolves as the whole name. An existing item without a cached page is served empty, while
// unknown items, names and member catalogs are passed on.
INSTANTIATE_TEST_SUITE_P(
    Pages, PreviewResolverTest,
    ::testing::Values(
        TCase{"HomePageByIndex", kResolverPreview + "/EN/index.html", TStatus::Served, kHtml, "home EN"},
        TCase{"IndexPageNumberIsNotRead", kResolverPreview + "/EN/index-2.html", TStatus::Served, kHtml, "home EN"},
        TCase{"ItemById", kResolverPreview + "/EN/1234.html", TStatus::Served, kHtml, "1234 page 1"},
        TCase{"PageNumberAfterDash", kResolverPreview + "/EN/1234-3.html", TStatus::Served, kHtml, "1234 page 3"},
        TCase{"EveryPageExtension", kResolverPreview + "/EN/1234-3.shtml", TStatus::Served, kHtml, "1234 page 3"},
        TCase{"PhpPage", kResolverPreview + "/EN/1234.php", TStatus::Served, kHtml, "1234 page 1"},
        TCase{"QueryAndFragmentIgnored", kResolverPreview + "/EN/1234-3.html?x=1&y=2#top", TStatus::Served, kHtml,
              "1234 page 3"},
        TCase{"AltFileNameWithDash", kResolverPreview + "/EN/about-us.html", TStatus::Served, kHtml, "about us"},
        TCase{"AltFileNameWithPageNumber", kResolverPreview + "/EN/about-us-2.html", TStatus::Served, kHtml,
              "about us page 2"},
        TCase{"AltFileNameEndingInNumber", kResolverPreview + "/EN/summer-2024.html", TStatus::Served, kHtml, "summer"},
        TCase{"EncodedFileName", kResolverPreview + "/EN/about%2Dus.html", TStatus::Served, kHtml, "about us"},
        TCase{"UncachedPageIsEmpty", kResolverPreview + "/DE/1234.html", TStatus::Served, kHtml, ""},
        TCase{"StylePreviewPageInFolderLanguage", kResolverStyle + "/EN/stylepreview.jsp", TStatus::Served, kHtml, "style preview"},
        TCase{"MemberCatalogPage", kResolverPreview + "/c#shop1/EN/5.html", TStatus::Served, kHtml, "member page 5"},
        TCase{"MemberCatalogEncoded", kResolverPreview + "/c%23shop1/EN/5.html", TStatus::Served, kHtml,
              "member page 5"},
        TCase{"MemberItemNotInOpenCatalog", kResolverPreview + "/EN/5.html", TStatus::PassOn, "", ""},
        // A page of a member catalog that is not there goes on as any page not found.
        TCase{"UnknownMemberCatalogPage", kResolverPreview + "/c#nope/EN/5.html", TStatus::PassOn, "", ""},
        TCase{"EmptyMemberCodePage", kResolverPreview + "/c#/EN/5.html", TStatus::PassOn, "", ""},
        TCase{"MemberCodeWithQuotePage", kResolverPreview + "/c%23shop1'--/EN/5.html", TStatus::PassOn, "", ""},
        TCase{"UnknownItemIsPassedOn", kResolverPreview + "/EN/999.html", TStatus::PassOn, "", ""},
        TCase{"UnknownAltNameIsPassedOn", kResolverPreview + "/EN/nowhere.html", TStatus::PassOn, "", ""}),
    [](const ::testing::TestParamInfo<TCase>& info) { return info.param.name; });

// Resources are found by the id or alternative name in the file name. Images take the MIME type of
// the extension asked for, so 55.jpg of a gif is image/jpeg. Unknown folder kinds and missing rows
// are not found. On the style host, style sheets and small ids come only from t#1, while large ids
// try t#1 first and then the open catalog. The preview host never reads t#1.
INSTANTIATE_TEST_SUITE_P(
    Resources, PreviewResolverTest,
    ::testing::Values(
        TCase{"ImageAsGif", kResolverPreview + "/images/55.gif", TStatus::Served, "image/gif", ResolverBytes("shop image 55")},
        TCase{"ImageFolderAnyExtension", kResolverPreview + "/images/55.png", TStatus::Served, "image/png",
              ResolverBytes("shop image 55")},
        TCase{"JpgInAnyFolder", kResolverPreview + "/pics/55.jpg", TStatus::Served, "image/jpeg", ResolverBytes("shop image 55")},
        TCase{"ImageByAltFileName", kResolverPreview + "/images/logo.png", TStatus::Served, "image/png",
              ResolverBytes("shop logo")},
        TCase{"BinaryObject", kResolverPreview + "/bin/77.pdf", TStatus::Served, "application/pdf", ResolverBytes("pdf of 77")},
        TCase{"StyleSheet", kResolverPreview + "/css/88.css", TStatus::Served, "text/css", "body { color: shop; }"},
        TCase{"Script", kResolverPreview + "/js/89.js", TStatus::Served, "application/x-javascript", "var shop = 1;"},
        TCase{"ResourceQueryIgnored", kResolverPreview + "/images/55.gif?v=3", TStatus::Served, "image/gif",
              ResolverBytes("shop image 55")},
        TCase{"MissingImage", kResolverPreview + "/images/99.gif", TStatus::NotFound, "", ""},
        TCase{"ImageOfItemWithout", kResolverPreview + "/images/77.gif", TStatus::NotFound, "", ""},
        TCase{"UnknownKind", kResolverPreview + "/docs/55.txt", TStatus::NotFound, "", ""},
        TCase{"NameThatIsNoItem", kResolverPreview + "/images/nothing.gif", TStatus::NotFound, "", ""},
        TCase{"StyleHostCssFromStyleCatalog", kResolverStyle + "/css/88.css", TStatus::Served, "text/css",
              "body { color: style; }"},
        TCase{"StyleHostCssOnlyInStyleCatalog", kResolverStyle + "/css/90.css", TStatus::NotFound, "", ""},
        TCase{"StyleHostSmallIdOnlyInStyleCatalog", kResolverStyle + "/images/55.gif", TStatus::NotFound, "", ""},
        TCase{"StyleHostLargeIdFallsBackToCatalog", kResolverStyle + "/images/1000055.jpg", TStatus::Served, "image/jpeg",
              ResolverBytes("shop image 1000055")},
        TCase{"StyleHostLargeIdStyleCatalogFirst", kResolverStyle + "/images/1000056.jpg", TStatus::Served, "image/jpeg",
              ResolverBytes("style image 1000056")},
        TCase{"PreviewHostLargeIdFromCatalog", kResolverPreview + "/images/1000056.jpg", TStatus::Served, "image/jpeg",
              ResolverBytes("shop image 1000056")}),
    [](const ::testing::TestParamInfo<TCase>& info) { return info.param.name; });

// Another host's address is served only when it matches an imported resource's stored source with
// the query ignored. Anything else, including a host that merely starts like the preview host, is
// passed on.
INSTANTIATE_TEST_SUITE_P(
    OtherAddresses, PreviewResolverTest,
    ::testing::Values(
        TCase{"ImportedResourceBySource", "http://example.com/logo.gif?v=2", TStatus::Served, "image/gif",
              ResolverBytes("imported logo")},
        TCase{"OtherAddressPassedOn", "http://example.com/other.gif", TStatus::PassOn, "", ""},
        TCase{"HostNameThatBeginsAnother", "tolvex://previewer/EN/1234.html", TStatus::PassOn, "", ""}),
    [](const ::testing::TestParamInfo<TCase>& info) { return info.param.name; });

// Nothing is ever read from a path the address builds; these are refused outright.
INSTANTIATE_TEST_SUITE_P(
    Refused, PreviewResolverTest,
    ::testing::Values(
        TCase{"ParentSegment", kResolverPreview + "/EN/../1234.html", TStatus::NotFound, "", ""},
        TCase{"EncodedParentSegment", kResolverPreview + "/EN/%2e%2E/1234.html", TStatus::NotFound, "", ""},
        TCase{"CurrentSegment", kResolverPreview + "/./images/55.gif", TStatus::NotFound, "", ""},
        TCase{"BackslashParent", kResolverPreview + "/images\\..\\55.gif", TStatus::NotFound, "", ""},
        TCase{"EncodedSlashInFile", kResolverPreview + "/images/%2Fetc%2F55.gif", TStatus::NotFound, "", ""},
        TCase{"EncodedBackslashInFile", kResolverPreview + "/images/..%5C55.gif", TStatus::NotFound, "", ""},
        TCase{"EncodedNulInFile", kResolverPreview + "/images/55%00.gif", TStatus::NotFound, "", ""},
        TCase{"AbsolutePathAfterHost", kResolverPreview + "//etc/images/55.gif", TStatus::NotFound, "", ""},
        TCase{"MalformedEscape", kResolverPreview + "/EN/12%zz.html", TStatus::NotFound, "", ""},
        TCase{"TruncatedEscape", kResolverPreview + "/images/55.gif%2", TStatus::NotFound, "", ""},
        TCase{"UnknownMemberCatalogPicture", kResolverPreview + "/c#nope/images/55.gif", TStatus::NotFound, "", ""},
        TCase{"MemberCodeWithQuotePicture", kResolverPreview + "/c%23shop1'--/images/55.gif", TStatus::NotFound, "",
              ""}),
    [](const ::testing::TestParamInfo<TCase>& info) { return info.param.name; });

// Each mode test gets a fresh fixture, because it changes the source's fields or the database.
class PreviewResolverModeTest : public PreviewResolverFixture, public ::testing::Test {};

TEST_F(PreviewResolverModeTest, NoOpenCatalogPassesEveryAddressOn)
{
    // With no open catalog, even the imported resource of another host is passed on.
    source.open = false;
    for (const std::string& url : {kResolverPreview + "/EN/index.html", kResolverPreview + "/images/55.gif",
                                   std::string("http://example.com/logo.gif")})
        EXPECT_EQ(resolver.Resolve(url).Status, TStatus::PassOn) << url;
}

TEST_F(PreviewResolverModeTest, StylePreviewReadsTheStylePreviewCatalog)
{
    source.stylePreview = true;
    // 1000057 exists only in p#1 and is found because style-preview mode reads that catalog.
    const TPreviewResponse image = resolver.Resolve(kResolverPreview + "/images/1000057.gif");
    EXPECT_EQ(image.Status, TStatus::Served);
    EXPECT_EQ(image.Body, ResolverBytes("style preview image"));
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/EN/300.html").Body, "style preview catalog page")
        << "page 300 exists in the style-preview catalog only";
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/images/55.gif").Status, TStatus::NotFound)
        << "the open catalog's images are not read in style-preview mode";
}

TEST_F(PreviewResolverModeTest, EditedItemIsShownInItsTreePlace)
{
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/EN/draft.html").Status, TStatus::Served);
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/EN/draft.html").Body, "") << "no page of 2100 is cached";
    // Item 2100 is edited in tree place 2101. A request that resolves to 2100 is answered from
    // 2101's cached page.
    source.edited = TPreviewSource::TEditedItem{2100, 2101};
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/EN/draft.html").Body, "draft in its tree place");
    // With 2000 edited instead, draft still resolves to 2100, whose own page is empty.
    source.edited = TPreviewSource::TEditedItem{2000, 2101};
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/EN/draft.html").Body, "") << "another item is being edited";
}

TEST_F(PreviewResolverModeTest, RequestPartsMakeTheSameAddress)
{
    // The parts are scheme, host, path and query. Here they form the preview and style-preview
    // hosts, so they resolve like the joined addresses.
    const TPreviewResponse response = resolver.Resolve(TPreviewRequest{"tolvex", "preview", "/EN/1234-3.html", "a=1"});
    EXPECT_EQ(response.Status, TStatus::Served);
    EXPECT_EQ(response.Body, "1234 page 3");
    EXPECT_EQ(resolver.Resolve(TPreviewRequest{"tolvex", "stylepreview", "/css/88.css", ""}).Body,
              "body { color: style; }");
}

TEST_F(PreviewResolverModeTest, FailingQueryAnswersNotFound)
{
    // Dropping the binary table makes the binary-object query fail. The failure comes back as not
    // found rather than as an exception.
    env.Db().Exec("DROP TABLE CBinary");
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/bin/77.pdf").Status, TStatus::NotFound);
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/EN/1234.html").Body, "1234 page 1") << "pages need no value table";
}

// ---- content hooks ---------------------------------------------------------------------------

TEST_F(PreviewResolverModeTest, HookAnswersFirstEvenWithoutCatalog)
{
    // Hooks are asked before the open-catalog check, so they answer even with no catalog open.
    source.open = false;
    // The handle keeps the hook installed until the handle goes at the end of the test.
    auto handle = hooks.Install([](const std::string& url) -> std::optional<std::string> {
        if (url.find("/EN/1234.html") != std::string::npos)
            return "from the editor";
        if (url.find("pic.gif") != std::string::npos)
            return ResolverBytes("hooked picture");
        return std::nullopt;
    });
    const TPreviewResponse page = resolver.Resolve(kResolverPreview + "/EN/1234.html");
    EXPECT_EQ(page.Status, TStatus::Served);
    EXPECT_EQ(page.Body, "from the editor");
    // The MIME type follows the extension in the address: html here, gif for the picture below.
    EXPECT_EQ(page.MimeType, "text/html");
    const TPreviewResponse picture = resolver.Resolve("tolvex://editor/pic.gif?x");
    EXPECT_EQ(picture.Body, ResolverBytes("hooked picture"));
    EXPECT_EQ(picture.MimeType, "image/gif");
    EXPECT_EQ(resolver.Resolve(kResolverPreview + "/EN/index.html").Status, TStatus::PassOn)
        << "what the hook does not answer goes on as usual";
}

TEST(PreviewContentHooksTest, HooksStackAndEachHandleRemovesOnlyItsOwn)
{
    TPreviewContentHooks hooks;
    // Builds a hook that answers text for any URL starting with prefix, and nothing otherwise.
    const auto answer = [](std::string text, std::string prefix) {
        return [text, prefix](const std::string& url) -> std::optional<std::string> {
            if (url.rfind(prefix, 0) == 0)
                return text;
            return std::nullopt;
        };
    };
    auto editorA = hooks.Install(answer("editor A", "a:"));
    // import and editor A answer the same prefix, so their order of installation decides which one
    // wins.
    auto import = hooks.Install(answer("import", "a:"));
    auto editorB = hooks.Install(answer("editor B", "b:"));

    EXPECT_EQ(hooks.Ask("a:x"), "import") << "the newest hook that answers wins";
    EXPECT_EQ(hooks.Ask("b:x"), "editor B");
    EXPECT_EQ(hooks.Ask("c:x"), std::nullopt);

    import.Reset();
    EXPECT_EQ(hooks.Ask("a:x"), "editor A") << "the older hook answers again";
    import.Reset();
    EXPECT_EQ(hooks.Count(), 2u) << "removing twice removes nothing else";

    {
        // Moving the handle hands removal over to moved, which removes the hook when the block
        // ends.
        TPreviewContentHooks::THookHandle moved = std::move(editorB);
        EXPECT_FALSE(editorB.IsInstalled());
        editorB.Reset();
        EXPECT_EQ(hooks.Ask("b:x"), "editor B") << "a moved-from handle removes nothing";
    }
    EXPECT_EQ(hooks.Ask("b:x"), std::nullopt) << "the handle that went removed its hook";
    EXPECT_EQ(hooks.Ask("a:x"), "editor A") << "and only that one";
}

TEST(PreviewContentHooksTest, HookMayRemoveItselfWhileAnswering)
{
    TPreviewContentHooks hooks;
    TPreviewContentHooks::THookHandle self;
    // The hook resets its own handle while Ask is still calling it. Ask must still return the
    // answer and leave no hook installed.
    self = hooks.Install([&self](const std::string&) -> std::optional<std::string> {
        self.Reset();
        return "once";
    });
    EXPECT_EQ(hooks.Ask("x"), "once");
    EXPECT_EQ(hooks.Ask("x"), std::nullopt);
    EXPECT_EQ(hooks.Count(), 0u);
}

}  // namespace
