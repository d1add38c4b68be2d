// The HTML loader: pages decoded to UTF-8 by the charset the server sent, a
// byte-order mark or the page's meta element; markup only (scripts kept as
// text, no picture fetched); the limits of a load and its stop.
#include "publishing/HtmlLoader.h"

#include "support/LocalWebServer.h"
#include "publishing/HttpClient.h"

#include <gtest/gtest.h>

namespace {

// Gives "<no body>" when the loader has no body element. A case whose page lost its body then
// fails its comparison with a readable value, and no null node reaches Text.
std::string BodyText(THtmlLoader& loader)
{
    return loader.Body() ? THtmlLoader::Text(loader.Body()) : "<no body>";
}

// Each case gives raw bytes and the server's Content-Type, and checks the body text. Together the
// cases set the order: a byte-order mark beats the server's charset, which beats a meta element.
// With nothing declared, UTF-8 stays UTF-8 and other bytes fall back on ISO-8859-1.
TEST(HtmlLoader, TextIsDecodedToUtf8)
{
    // In ISO-8859-1 the byte 0xE9 stands alone, so this string is not valid UTF-8. Only a decoding
    // by the right charset gives the two-byte é of the expected text.
    const std::string latin1Cafe = "caf\xE9";
    struct TCase {
        const char* why;
        std::string bytes;
        std::string contentType;
        std::string text;
    };
    // The UTF-16 case is built with its length of 10 because its little-endian bytes hold zeros
    // that would end a C string. The last two cases show that text already valid as UTF-8 is kept
    // even when a legacy charset is declared.
    const TCase cases[] = {
        {"meta charset", "<html><head><meta charset=\"iso-8859-1\"></head><body>" + latin1Cafe + "</body></html>", "",
         "café"},
        {"meta http-equiv",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"></head><body>" +
             latin1Cafe + "</body></html>",
         "", "café"},
        {"server's charset", "<html><body>\x80 5</body></html>", "text/html; charset=windows-1252", "€ 5"},
        {"server's charset quoted and in capitals", "<html><body>" + latin1Cafe + "</body></html>",
         "text/html; Charset=\"ISO-8859-1\"", "café"},
        {"server's charset beats the meta element",
         "<html><head><meta charset=\"iso-8859-1\"></head><body>café</body></html>", "text/html; charset=utf-8",
         "café"},
        {"UTF-8 without any declaration", "<html><body>café</body></html>", "text/html", "café"},
        {"byte-order mark", "\xEF\xBB\xBF<html><body>café</body></html>", "", "café"},
        {"UTF-16 with its byte-order mark", std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10), "", "é"},
        {"a charset nobody knows is read as UTF-8", "<html><body>café</body></html>", "text/html; charset=x-nothing",
         "café"},
        {"undeclared Latin-1 falls back on ISO-8859-1", "<html><body>" + latin1Cafe + "</body></html>", "", "café"},
        {"a byte-order mark is final, a stray byte after it is one replacement character",
         "\xEF\xBB\xBF<html><body>café \xE9 crème</body></html>", "", "café \xEF\xBF\xBD crème"},
        {"a byte-order mark beats the server's charset", "\xEF\xBB\xBF<html><body>café</body></html>",
         "text/html; charset=windows-1252", "café"},
        {"a byte the declared charset cannot read is one replacement character, and the page goes on",
         "<html><head><meta charset=\"windows-1253\"></head><body>\xE1\x81\xE2 <a href=\"b.html\">\xE3</a>"
         "</body></html>",
         "", "α\xEF\xBF\xBDβ γ"},
        {"UTF-8 letters under a wrong legacy charset are kept",
         "<html><head><meta charset=\"windows-1253\"></head><body>Καλημέρα</body></html>", "", "Καλημέρα"},
        {"UTF-8 letters under a wrong charset from the server are kept", "<html><body>Tiramisù 12,50 €</body></html>",
         "text/html; charset=iso-8859-1", "Tiramisù 12,50 €"},
    };
    // A fresh loader per case, so no document or charset from an earlier case carries over.
    for (const TCase& c : cases) {
        THtmlLoader loader;
        // ASSERT leaves the whole test, not just this case, at the first page that fails to load,
        // since there would be no body to read.
        ASSERT_NE(loader.LoadFromMemory(c.bytes, "http://a.test/", c.contentType), nullptr) << c.why;
        EXPECT_EQ(BodyText(loader), c.text) << c.why;
    }
}

// The meta element alone decides the input charset here. The written page must hold UTF-8 text,
// keep the entity escaped, and declare utf-8, so that no reader decodes it as Latin-1 a second
// time.
TEST(HtmlLoader, ThePageWrittenBackIsUtf8AndSaysSo)
{
    THtmlLoader loader;
    ASSERT_TRUE(loader.LoadFromMemory("<html><head><meta charset=\"iso-8859-1\"><title>Caf\xE9</title></head>"
                                      "<body><p>Caf\xE9 &amp; cr\xE8me</p></body></html>",
                                      ""));
    const std::string html = loader.Html();
    EXPECT_NE(html.find("<title>Café</title>"), std::string::npos) << html;
    EXPECT_NE(html.find("Café &amp; crème"), std::string::npos) << html;
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos) << html;
    // No trace of the old declaration may remain anywhere in the written page.
    EXPECT_EQ(html.find("iso-8859-1"), std::string::npos) << html;
}

// The local server records each request, which lets the test prove that loading a URL fetches the
// page and nothing the page refers to.
TEST(HtmlLoader, OnlyTheMarkupIsLoaded)
{
    TLocalWebServer server;
    server.Serve("/page.html", "<html><body><script>document.write('<p id=\"written\">x</p>')</script>"
                               "<img src=\"pic.png\"><iframe src=\"inner.html\"></iframe>"
                               "<link rel=\"stylesheet\" href=\"s.css\"></body></html>");
    THtmlLoader loader;
    THttpClient client("", 0);
    ASSERT_NE(loader.LoadFromUrl(server.Url("/page.html"), client), nullptr) << loader.Error();
    std::vector<xmlNode*> scripts, images;
    THtmlLoader::CollectElements(loader.Root(), "script", scripts);
    THtmlLoader::CollectElements(loader.Root(), "img", images);
    ASSERT_EQ(scripts.size(), 1u);
    // The script is kept as its source text, and the markup inside it is not parsed.
    EXPECT_EQ(THtmlLoader::Text(scripts[0]), "document.write('<p id=\"written\">x</p>')");
    // Had the script run, document.write would have added a p element to the tree.
    EXPECT_EQ(THtmlLoader::FindElement(loader.Root(), "p"), nullptr) << "the script never ran";
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(THtmlLoader::Attribute(images[0], "src"), "pic.png");
    // Only the page was requested, so the img, iframe and stylesheet link were left unfetched.
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/page.html"}) << "no picture, frame or sheet fetched";

    // A second load replaces the first document with a tree of its own.
    ASSERT_TRUE(loader.LoadFromMemory("<p>second</p>", ""));
    // None of the first page's elements survive into the tree of the second load.
    EXPECT_EQ(THtmlLoader::FindElement(loader.Root(), "img"), nullptr);
    EXPECT_EQ(BodyText(loader), "second");
}

TEST(HtmlLoader, ALoadOverItsLimitsOrStoppedGivesNothing)
{
    // Some 300 KiB of text plus its tags, over the 200 KiB limit set next.
    const std::string big = "<html><body>" + std::string(300 * 1024, 'x') + "</body></html>";
    THtmlLoader loader;
    loader.SetLimits(200 * 1024, 60);
    EXPECT_EQ(loader.LoadFromMemory(big, ""), nullptr);
    EXPECT_NE(loader.Error().find("larger than"), std::string::npos) << loader.Error();

    loader.SetLimits(1024 * 1024, 60);
    int asked = 0;
    // Stopped answers true only from its third call, so the load must ask it at least three times
    // to fail. This shows the page is read in pieces with a check between them.
    loader.Stopped = [&asked] { return ++asked > 2; };
    EXPECT_EQ(loader.LoadFromMemory(big, ""), nullptr) << "stopped between two pieces of the page";
    // A stopped load leaves no partial document behind.
    EXPECT_EQ(loader.Document(), nullptr);

    // Without the callback the same page loads, and Error is cleared of the earlier failure.
    loader.Stopped = nullptr;
    ASSERT_NE(loader.LoadFromMemory(big, ""), nullptr) << loader.Error();
    EXPECT_TRUE(loader.Error().empty());

    // Empty input and a missing file both give null, with no exception.
    EXPECT_EQ(loader.LoadFromMemory("", ""), nullptr);
    EXPECT_EQ(loader.LoadFromFile("/no/such/file.html"), nullptr);

    // Over the size limit on the wire: the client gives up while receiving.
    TLocalWebServer server;
    server.Serve("/big.html", big);
    THttpClient client("", 0);
    loader.SetLimits(100 * 1024, 60);
    // This path ends in an exception, where the loads from memory returned null.
    EXPECT_ANY_THROW(loader.LoadFromUrl(server.Url("/big.html"), client));
}

// MediaType lowercases the type and drops its parameters. Charset finds the charset parameter
// after others, strips its quotes, keeps its case, and gives an empty string when there is none.
TEST(HtmlLoader, ContentTypes)
{
    EXPECT_EQ(THtmlLoader::MediaType("Text/HTML; charset=utf-8"), "text/html");
    EXPECT_EQ(THtmlLoader::MediaType("image/png"), "image/png");
    EXPECT_EQ(THtmlLoader::Charset("text/html; q=1; charset=\"UTF-8\""), "UTF-8");
    EXPECT_EQ(THtmlLoader::Charset("text/html"), "");
}

}  // namespace
