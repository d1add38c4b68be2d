// The preview resolver over the program's open catalog (TCatalogPreviewSource):
// pages from the open catalog's page cache, resources from its database, the
// style catalog of its type's definition database, the style-preview mode,
// and the item editor's connection and tree place when the window side tells them.
#include "PreviewCatalogFixture.h"

#include "catalog/CatalogDataFixture.h"
#include "generation/CatalogPreviewSource.h"
#include "generation/PreviewResolver.h"
#include "support/FreePort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using TStatus = TPreviewResponse::TStatus;

// Both hosts come from the program's own constants, so these addresses follow whatever TTolvex
// defines.
const std::string kPreview = TTolvex::kPreviewHost;
const std::string kStyle = TTolvex::kStylePreviewHost;
// The image server of these tests listens here, not on the program's port.
const int kImageServerPort = FreeLocalPort();

class PreviewCatalogSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp then writes the rows through the open catalog's own connection, so the resolver
        // reads what the program would read.
        fixture.MakeCatalog({.code = "shop"});
        // Open returns an empty string on success. Any text is the error, which ASSERT_EQ prints.
        ASSERT_EQ(fixture.Open("shop", "admin", "secret"), "");
        data = fixture.Data();
        ASSERT_NE(data, nullptr);
        TPreviewRows shop(data->GetConnectionFactory().GetConnection());
        // The home page id is whatever the root reports, so index.html is checked against that id
        // rather than a fixed number.
        home = fixture.Root().GetHomePageId();
        shop.Item("shop", home);
        shop.Item("shop", 1234);
        shop.Item("shop", 2100);
        // Gives item 2100 the name draft, which /EN/draft.html looks up. Its page is cached only
        // under 2101, the tree place used in the editor test.
        shop.String("shop", 2100, 1, 2, "draft");
        shop.Image("shop", 55, "gif bytes of 55", "image/gif");
        shop.Item("shop", 77, 304);
        shop.Blob("shop", 77, 304, 2, "pdf bytes", "application/pdf");
        shop.Item("shop", 88, 504);
        shop.Text("shop", 88, 504, "h1 { color: shop; }");
        shop.Item("shop", 89, 506);
        shop.Text("shop", 89, 506, "var shop;");
        // Cached pages are keyed by item id, page number and language. 2101 has a page but no item
        // row, so it can only be reached through an edited item's tree place.
        data->GetTransformCache().PutTransformResult(home, 1, "home page", "EN");
        data->GetTransformCache().PutTransformResult(1234, 2, "page two", "EN");
        data->GetTransformCache().PutTransformResult(2101, 1, "draft in the tree", "EN");

        // The style catalog t#1 lives in the definition database of the open catalog's type, not
        // in the catalog's own database.
        TAbstractDBConnectionFactory* definition =
            fixture.Root().Catalog().GetDefinition().GetDefinitionDatabase(kOpenCatalogType);
        ASSERT_NE(definition, nullptr);
        TPreviewRows style(definition->GetConnection());
        style.Item("t#1", 999988, 504);
        style.Text("t#1", 999988, 504, "h1 { color: style; }");
        // 1000057 is written only to p#1, so it can be found only in style-preview mode.
        style.Image("p#1", 1000057, "style preview image", "image/gif");
    }

    TRootFixture fixture{true, kImageServerPort};
    TCatalogData* data = nullptr;
    int home = 0;
    // source and resolver both hold on to fixture's root, so fixture must be declared before them,
    // as it is.
    TCatalogPreviewSource source{fixture.Root().Catalog(), fixture.Root()};
    TPreviewContentHooks hooks;
    TPreviewResolver resolver{source, hooks};
};

TEST_F(PreviewCatalogSourceTest, ServesTheOpenCatalog)
{
    struct TCase {
        std::string url;
        std::string mimeType;
        std::string body;
    } cases[] = {
        {kPreview + "/EN/index.html", "text/html", "home page"},
        {kPreview + "/EN/1234-2.html", "text/html", "page two"},
        {kPreview + "/images/55.gif", "image/gif", "gif bytes of 55"},
        {kPreview + "/bin/77.pdf", "application/pdf", "pdf bytes"},
        {kPreview + "/css/88.css", "text/css", "h1 { color: shop; }"},
        {kPreview + "/js/89.js", "application/x-javascript", "var shop;"},
        {kStyle + "/css/999988.css", "text/css", "h1 { color: style; }"},
    };
    for (const TCase& c : cases) {
        const TPreviewResponse response = resolver.Resolve(c.url);
        EXPECT_EQ(response.Status, TStatus::Served) << c.url;
        EXPECT_EQ(response.MimeType, c.mimeType) << c.url;
        EXPECT_EQ(response.Body, c.body) << c.url;
    }
    // 56 has no image row here, so the address is answered as not found rather than passed on.
    EXPECT_EQ(resolver.Resolve(kPreview + "/images/56.gif").Status, TStatus::NotFound);
    // A page of a member catalog that is not there goes on as any page not
    // found; its pictures cannot be loaded.
    EXPECT_EQ(resolver.Resolve(kPreview + "/c#nope/EN/1234.html").Status, TStatus::PassOn);
    EXPECT_EQ(resolver.Resolve(kPreview + "/c#nope/images/55.gif").Status, TStatus::NotFound);

    ASSERT_TRUE(fixture.Root().CloseCatalog());
    // With the catalog closed, page addresses are passed on instead of being answered.
    EXPECT_EQ(resolver.Resolve(kPreview + "/EN/index.html").Status, TStatus::PassOn) << "no catalog open";
}

TEST_F(PreviewCatalogSourceTest, StylePreviewFlagReadsTheStylePreviewCatalog)
{
    // With the flag off, the open catalog is read, and it has no 1000057.
    EXPECT_EQ(resolver.Resolve(kPreview + "/images/1000057.gif").Status, TStatus::NotFound);
    data->SetStylePreview(true);
    const TPreviewResponse response = resolver.Resolve(kPreview + "/images/1000057.gif");
    EXPECT_EQ(response.Status, TStatus::Served);
    EXPECT_EQ(response.Body, "style preview image");
    // Turning the flag off again brings back reading from the open catalog.
    data->SetStylePreview(false);
    EXPECT_EQ(resolver.Resolve(kPreview + "/images/1000057.gif").Status, TStatus::NotFound);
}

TEST_F(PreviewCatalogSourceTest, ItemEditorShowsItsUnsavedDataInItsTreePlace)
{
    // The editor's second connection writes item 58 in a transaction that the resolver's usual
    // connection does not see.
    std::unique_ptr<TAbstractDBConnection> editor = data->GetConnectionFactory().OpenSecondConnection();
    TPreviewRows(*editor).Image("shop", 58, "unsaved image", "image/gif");
    EXPECT_EQ(resolver.Resolve(kPreview + "/images/58.gif").Status, TStatus::NotFound) << "not saved yet";
    EXPECT_EQ(resolver.Resolve(kPreview + "/EN/draft.html").Body, "") << "no page of 2100 is cached";

    // The first function hands over the editor's connection. The second says item 2100 is being
    // edited in tree place 2101, so draft.html is answered from 2101's cached page.
    source.SetEditorState({[&editor] { return editor.get(); },
                           [] { return std::optional<TPreviewSource::TEditedItem>({2100, 2101}); }});
    EXPECT_EQ(resolver.Resolve(kPreview + "/images/58.gif").Body, "unsaved image") << "the editor's connection";
    EXPECT_EQ(resolver.Resolve(kPreview + "/EN/draft.html").Body, "draft in the tree");
    // The rollback removes the unsaved row again before the fixture goes away.
    editor->RollbackTrans();
}

}  // namespace
