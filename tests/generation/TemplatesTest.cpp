// The shipped page templates and styles: every page kind rendered with every
// style from a hand-written page document, through libxslt as the
// transformer does it (a generated style sheet including master, body and
// common templates, the page's parameters, the language resource and the
// page's own top and bottom HTML), and the result checked as an accessible
// HTML5 page with the expected content. Besides: the generation rules in
// the templates name only known actions, keys, classes, item types and
// item ids; the language resources are complete; the colour sheets keep
// their contrasts; the fixtures use the real member names.
#include "ShippedTemplates.h"

#include "common/XmlPtr.h"
#include "generation/TolvexNamespace.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// This URI is bound to the prefix "xsl" in queries and is written into the generated style sheet.
const char* const XsltNamespace = "http://www.w3.org/1999/XSL/Transform";
const char* const TextsNamespace = "urn:tolvex:texts";  // built-in texts of the common templates
// These are the UTF-8 bytes of the no-break space U+00A0. The expected prices use it between the
// amount and the currency code, for example "189.00" + Nbsp + "NOK".
const std::string Nbsp = "\xC2\xA0";

// ---- XML documents ---------------------------------------------------------

using TDoc = TXmlDocPtr;

// A null pointer from libxml2, such as an absent attribute or node content, becomes an empty
// string. Callers can then compare results without checking for null.
std::string Text(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string NodeName(xmlNodePtr node)
{
    return Text(node->name);
}

// xmlGetProp returns a copy that the caller must free with xmlFree. A missing attribute and an
// empty one both give "".
std::string Attribute(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string result = Text(value);
    xmlFree(value);
    return result;
}

// xmlNodeGetContent concatenates the text of the node and all its descendants. For an attribute
// node it gives the attribute value.
std::string Content(xmlNodePtr node)
{
    xmlChar* value = xmlNodeGetContent(node);
    std::string result = Text(value);
    xmlFree(value);
    return result;
}

// XPath over one document, with the prefixes the tests use.
class TQuery {
public:
    // The context is owned by TXPathContextPtr. Three prefixes are registered here, so every path
    // in the tests may use "xsl:", "txt:" and the generation rules' own prefix.
    explicit TQuery(xmlDocPtr doc) : context_(xmlXPathNewContext(doc))
    {
        Register("xsl", XsltNamespace);
        Register("txt", TextsNamespace);
        Register(TolvexNamespacePrefix, TolvexNamespaceUri);
    }

    // Evaluates the path with From as the context node, or the root element when From is null. An
    // expression that fails to evaluate records a test failure and yields no nodes. The returned
    // pointers belong to the document, so they stay valid only while that document lives.
    std::vector<xmlNodePtr> Nodes(const std::string& path, xmlNodePtr from = nullptr)
    {
        std::vector<xmlNodePtr> nodes;
        // The context node only affects relative paths. Paths starting with "/" or "//" always
        // search from the document root.
        context_->node = from ? from : xmlDocGetRootElement(context_->doc);
        const TXPathObjectPtr result(
            xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), context_.get()));
        EXPECT_NE(result, nullptr) << "XPath " << path;
        if (result && result->nodesetval)
            for (int i = 0; i < result->nodesetval->nodeNr; ++i)
                nodes.push_back(result->nodesetval->nodeTab[i]);
        return nodes;
    }
    // This is the number of nodes the path selects from the root element. A count of zero is how
    // the tests assert that something is absent.
    std::size_t Count(const std::string& path) { return Nodes(path).size(); }
    // Returns the content of the first selected node in document order. When no node is selected
    // it returns "", so a missing node and an empty one compare the same. Attribute paths such as
    // "(//body//a)[1]/@href" give the attribute's value.
    std::string String(const std::string& path)
    {
        const std::vector<xmlNodePtr> nodes = Nodes(path);
        return nodes.empty() ? "" : Content(nodes.front());
    }

private:
    void Register(const char* prefix, const char* uri)
    {
        xmlXPathRegisterNs(context_.get(), reinterpret_cast<const xmlChar*>(prefix),
                           reinterpret_cast<const xmlChar*>(uri));
    }
    TXPathContextPtr context_;
};

// XML_PARSE_NONET stops the parser from fetching anything over the network. A document that is not
// well-formed records a failure and returns a null document, which callers then ASSERT on.
TDoc ReadXml(const std::string& path)
{
    TDoc doc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET));
    EXPECT_TRUE(doc) << "not well-formed: " << path;
    return doc;
}

// Messages of libxml2 and libxslt while an object of this class lives.
class TMessageCapture {
public:
    // Routes the generic error output of both libraries into one shared list, which is emptied
    // when a capture starts. The list is static, so captures should not overlap: the first one
    // destroyed puts both libraries back on their default handlers.
    TMessageCapture()
    {
        Messages().clear();
        xmlSetGenericErrorFunc(nullptr, Collect);
        xsltSetGenericErrorFunc(nullptr, Collect);
    }
    ~TMessageCapture()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    static std::string Text()
    {
        std::string all;
        for (const std::string& m : Messages())
            all += m;
        return all;
    }

private:
    // A function-local static is used so the list exists before the first message arrives,
    // whenever that happens.
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    // Each call formats one piece into a 1024-byte buffer, so vsnprintf cuts off anything longer.
    // Text joins the pieces without a separator.
    static void Collect(void*, const char* format, ...)
    {
        char buffer[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        Messages().emplace_back(buffer);
    }
};

// ---- rendering a page --------------------------------------------------------

struct TPageRequest {
    // Most tests rely on these defaults. Every rendered page gets the same own texts, style sheet
    // numbers and background image, which the shared page expectations look for. A PageNumber of 0
    // is passed to the sheet as page 1.
    std::string Style = "harbor";  // folder below data/styles
    std::string Body;              // below data/templates
    std::string Fixture;           // below tests/generation/fixtures/pages
    std::string Lang = "EN";
    int PageNumber = 0;
    int CountOnPage = 9;
    std::string Top = "<p>Our own <strong>words</strong> above.</p>";
    std::string Bottom = "<p>And our own words below.</p>";
    std::string Css = "504001";
    std::string Css2 = "505001";
    std::string BgImage = "610001.png";
    // Texts of the page document replaced before it is transformed.
    std::vector<std::pair<std::string, std::string>> Edits;
};

// Escapes the four characters that matter in element text and double-quoted attributes, for
// example "a<b" becomes "a&lt;b". An apostrophe is left as it is.
std::string EscapeXml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The generated style sheet of a page as the transformer writes it: output,
// includes, parameters, the resource variable, the page's top and bottom.
std::string OutXsl(const TPageRequest& r, bool hasResource)
{
    // The three includes resolve against the folder of out.xsl. RenderPage writes master.xsl,
    // body.xsl and common.xsl under exactly these names beside it.
    std::string x = "<?xml version =\"1.0\" encoding=\"utf-8\"?>\n"
                    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"" + std::string(XsltNamespace) + "\">"
                    "<xsl:output method=\"html\" encoding=\"utf-8\" indent=\"no\"/>"
                    "<xsl:include href=\"master.xsl\"/><xsl:include href=\"body.xsl\"/>"
                    "<xsl:include href=\"common.xsl\"/>";
    // The date parameters are fixed so that the output is the same on every run. The "\xC2\xA9
    // 2026" footer text expected by the page tests comes from "year".
    const std::vector<std::pair<std::string, std::string>> params = {
        {"lang", r.Lang}, {"out", "html"}, {"linkext", "html"}, {"dynamicext", "jsp"},
        {"staticext", "html"}, {"css", r.Css}, {"css2", r.Css2}, {"bgimage", r.BgImage},
        {"pagenum", std::to_string(r.PageNumber == 0 ? 1 : r.PageNumber)},
        {"countonpage", std::to_string(r.CountOnPage)}, {"host", "0"}, {"publish", "preview"},
        {"dynamic", "0"}, {"charset", ""}, {"year", "2026"}, {"day", "10"}, {"month", "12"},
        {"monthname", "December"}};
    for (const auto& [name, value] : params)
        x += "<xsl:param name=\"" + name + "\">" + EscapeXml(value) + "</xsl:param>";
    // When a resource exists, document() loads "XX.xml" relative to the sheet, and RenderPage
    // copies the file there. Otherwise "empty" selects child elements named "empty" of the
    // document root. There are none, so the variable is an empty node-set and the templates use
    // their built-in texts.
    x += hasResource ? "<xsl:variable name=\"resource\" select=\"document( '" + r.Lang + ".xml' )\"/>"
                     : "<xsl:variable name=\"resource\" select=\"empty\"/>";
    // The page's own HTML is escaped so that it is legal text inside the sheet.
    // disable-output-escaping then writes the tags back out unescaped, so "<strong>words</strong>"
    // reaches the page as markup.
    for (const auto& [name, html] : {std::pair{"top", r.Top}, std::pair{"bottom", r.Bottom}})
        x += std::string("<xsl:template name=\"") + name +
             "\"><xsl:text disable-output-escaping=\"yes\">" + EscapeXml(html) +
             "</xsl:text></xsl:template>";
    return x + "</xsl:stylesheet>\n";
}

// The page fixture with the site-wide part (what the master's rules write)
// appended to its root.
std::string PageDocument(const std::string& fixture)
{
    // Splices everything between "<Site>" and "</Site>" of site.xml in just before the fixture's
    // closing "</Page>"; the +6 skips the "<Site>" tag itself. If "</Page>" is missing, the
    // expectation fails and std::string::insert then throws std::out_of_range.
    std::string page = TTempFolder::Read(FixturePath("pages/" + fixture));
    const std::string site = TTempFolder::Read(FixturePath("site.xml"));
    const std::size_t from = site.find("<Site>") + 6;
    const std::string siteContent = site.substr(from, site.find("</Site>") - from);
    const std::size_t end = page.rfind("</Page>");
    EXPECT_NE(end, std::string::npos) << fixture;
    return page.insert(end, siteContent);
}

// Writes the work files of a page into Work and transforms them; libxml2 or
// libxslt messages fail the test.
std::string RenderPage(const TTempFolder& work, const TPageRequest& r)
{
    // A language resource is optional. For a language without one, such as "PL" in the language
    // test, the generated sheet binds the resource variable to an empty node-set.
    const std::string resource = "templates/shared/resources/" + r.Lang + ".xml";
    const bool hasResource = fs::exists(DataPath(resource));
    // The style's master, the page kind's body and the shared common templates are copied under
    // fixed names into one fresh work folder. This keeps each render independent of the others.
    work.Write("master.xsl", ReadDataFile("styles/" + r.Style + "/master.xsl"));
    work.Write("body.xsl", ReadDataFile("templates/" + r.Body));
    work.Write("common.xsl", ReadDataFile("templates/shared/common.xsl"));
    if (hasResource)
        work.Write(r.Lang + ".xml", ReadDataFile(resource));
    const std::string xslPath = work.Write("out.xsl", OutXsl(r, hasResource));
    std::string document = PageDocument(r.Fixture);
    // Each edit replaces only the first occurrence of its text. An edit whose text is not found
    // fails the test and leaves the document unchanged.
    for (const auto& [from, to] : r.Edits) {
        const std::size_t at = document.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            document.replace(at, from.size(), to);
    }
    const std::string xmlPath = work.Write("out.xml", document);

    // The capture starts before parsing, so messages from parsing the sheet and the document are
    // collected along with those from the transform. It ends when the function returns.
    TMessageCapture messages;
    std::string html;
    // The sheet is parsed from its path rather than from memory, so the includes and document()
    // resolve against the work folder.
    xsltStylesheetPtr style = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(xslPath.c_str()));
    TDoc page(xmlReadFile(xmlPath.c_str(), nullptr, XML_PARSE_NONET));
    // If the sheet or the document fails to parse, no transform runs. The html stays empty, and
    // the expectations below report that together with the collected messages.
    if (style && page) {
        TDoc result(xsltApplyStylesheet(style, page.get(), nullptr));
        xmlChar* text = nullptr;
        int length = 0;
        // xsltSaveResultToString serialises the result as the sheet's xsl:output asks: HTML
        // method, UTF-8, no indentation. It returns 0 on success. The library allocates the
        // buffer, and it is released with xmlFree.
        if (result && xsltSaveResultToString(&text, &length, result.get(), style) == 0 && text)
            html.assign(reinterpret_cast<const char*>(text), length);
        xmlFree(text);
    }
    // xsltFreeStylesheet also frees the parsed sheet document. The page and the result are freed
    // by their TDoc holders.
    if (style)
        xsltFreeStylesheet(style);
    // Any message at all from either library, even a warning, fails the render.
    EXPECT_EQ(TMessageCapture::Text(), "") << r.Style << " " << r.Body;
    EXPECT_FALSE(html.empty()) << r.Style << " " << r.Body;
    return html;
}

// libxml2's HTML parser does not know HTML5 elements such as header, main and nav, and would
// report each one. Errors and warnings are therefore switched off, and only a parse that yields no
// document counts as a failure.
TDoc ParseHtml(const std::string& html)
{
    return TDoc(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "utf-8",
                               HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
}

// The rules every page of every style keeps: an HTML5 document with one
// language, title and viewport; landmarks; a skip link first; one h1 and no
// skipped heading levels; alternative texts; named links and navigation;
// unique ids; nothing of the generation rules or the editor's markup.
void ExpectAccessibleHtml5Page(const std::string& html)
{
    // An rfind at position 0 is a starts-with test, so the doctype must be the very first text of
    // the page.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    // These are raw-text searches for things that must never reach a visitor: the generation
    // rules' prefix, bdo elements, namespace declarations and the built-in texts' "txt:" prefix.
    for (const char* leak : {"tolvex", "<bdo", "xmlns:", "txt:"})
        EXPECT_EQ(html.find(leak), std::string::npos) << leak;

    TDoc doc = ParseHtml(html);
    ASSERT_TRUE(doc);
    TQuery q(doc.get());
    // Exactly one html root carrying a language code of exactly two characters.
    EXPECT_EQ(q.Count("/html[string-length(@lang) = 2]"), 1u);
    EXPECT_NE(q.String("/html/head/title"), "");
    EXPECT_EQ(q.Count("//meta[@name = 'viewport']"), 1u);
    // translate turns the capitals of "CONTENT-TYPE" into lower case, so http-equiv is matched in
    // any letter case. A charset meta and an http-equiv meta count together, and exactly one
    // declaration is allowed.
    EXPECT_EQ(q.Count("//meta[@charset or translate(@http-equiv, 'CONTENTYP', 'contentyp') = 'content-type']"), 1u)
        << "one declaration of the charset";
    EXPECT_EQ(q.Count("//header"), 1u);
    EXPECT_EQ(q.Count("//main[@id = 'main']"), 1u);
    EXPECT_EQ(q.Count("//main"), 1u);
    EXPECT_EQ(q.Count("//footer"), 1u);
    EXPECT_GE(q.Count("//nav"), 1u);
    EXPECT_EQ(q.Count("//nav[not(@aria-label)]"), 0u);
    // The first link in the body must point at "#main", which is the id the main element is
    // required to have above.
    EXPECT_EQ(q.String("(//body//a)[1]/@href"), "#main") << "the skip link comes first";
    EXPECT_EQ(q.Count("//h1"), 1u);
    EXPECT_EQ(q.Count("//img[not(@alt)]"), 0u);
    EXPECT_EQ(q.Count("//a[not(@href)]"), 0u);
    // A link has a name when it contains non-blank text or an image with non-blank alternative
    // text.
    EXPECT_EQ(q.Count("//a[not(normalize-space()) and not(.//img[normalize-space(@alt)])]"), 0u)
        << "every link has a name";
    // Every aria-labelledby value must equal some id in the page. A value listing several ids
    // would not match and would fail.
    EXPECT_EQ(q.Count("//*[@aria-labelledby][not(@aria-labelledby = //@id)]"), 0u);

    // The level is the digit of the tag name, so "h3" gives 3. A heading may go at most one level
    // deeper than the one before it, and may climb back up by any amount. previous starts at 0, so
    // the first heading must be an h1. For example, h1, h2, h4 fails at the h4, because 4 > 2 + 1.
    int previous = 0;
    for (xmlNodePtr h : q.Nodes("//h1 | //h2 | //h3 | //h4 | //h5 | //h6")) {
        const int level = NodeName(h)[1] - '0';
        EXPECT_LE(level, previous + 1) << "heading " << NodeName(h) << " " << Content(h);
        previous = level;
    }
    // set::insert reports false for an id already present, which marks it as a duplicate.
    std::set<std::string> ids;
    for (xmlNodePtr node : q.Nodes("//*[@id]"))
        EXPECT_TRUE(ids.insert(Attribute(node, "id")).second) << "duplicate id " << Attribute(node, "id");

    // One landmark for each role and name: a region (a named section or
    // role "region"), a navigation, ... is told from the others by its name.
    std::set<std::pair<std::string, std::string>> landmarks;
    // Collects every element that can be a landmark. Without a role attribute, the role comes from
    // the element name through the implicit map. Roles outside the landmark set are skipped. A
    // landmark's name is its aria-label, replaced by the text of the element its aria-labelledby
    // names. Two landmarks with the same role and the same name fail. header and footer are only
    // counted when they carry an explicit role.
    for (xmlNodePtr node : q.Nodes("//nav | //main | //aside | //section[@aria-label or @aria-labelledby] | //*[@role]")) {
        static const std::map<std::string, std::string> implicit = {
            {"nav", "navigation"}, {"main", "main"}, {"aside", "complementary"}, {"section", "region"}};
        static const std::set<std::string> landmarkRoles = {"banner", "complementary", "contentinfo", "form",
                                                            "main", "navigation", "region", "search"};
        std::string role = Attribute(node, "role");
        if (role.empty())
            role = implicit.at(NodeName(node));
        if (!landmarkRoles.count(role))
            continue;
        std::string name = Attribute(node, "aria-label");
        if (const std::string by = Attribute(node, "aria-labelledby"); !by.empty())
            name = q.String("//*[@id = '" + by + "']");
        EXPECT_TRUE(landmarks.insert({role, name}).second) << "two landmarks " << role << " \"" << name << "\"";
    }
}

// These are plain substring searches in the serialised HTML. Expected texts therefore include
// markup and escaping exactly as written out, for example "href=\"100010.html\"".
void ExpectContains(const std::string& html, const std::vector<std::string>& present,
                    const std::vector<std::string>& absent)
{
    for (const std::string& text : present)
        EXPECT_NE(html.find(text), std::string::npos) << "missing: " << text;
    for (const std::string& text : absent)
        EXPECT_EQ(html.find(text), std::string::npos) << "unexpected: " << text;
}

// ---- every page kind with every style ------------------------------------------

struct TPageCase {
    // Name labels the case in test names, and Body and Fixture are paths below the templates and
    // the page fixtures folder. Present lists texts the page must contain, and Absent lists texts
    // it must not.
    const char* Name;
    const char* Body;
    const char* Fixture;
    std::vector<std::string> Present;
    std::vector<std::string> Absent;
};

// Each entry pairs one page kind's body sheet with its fixture. Absent entries check that hidden
// pages, non-public prices and internal notes stay out of the page.
std::vector<TPageCase> PageCases()
{
    return {
        {"ProductLine", "1/productline.xsl", "productline.xml",
         // public prices only; the lowest of several; a request for quote;
         // the page hidden from the navigation is left out
         {"Ethiopia Yirgacheffe", "189.00" + Nbsp + "NOK", "1,649.50" + Nbsp + "NOK",
          "Price on request", "href=\"100010.html\"", "href=\"100101.html\"",
          "Our own <strong>words</strong> above.", "And our own words below.",
          "href=\"https://shop.fjordline.example/\""},
         {"150.00", "100006.html"}},
        {"Product", "1/product.xsl", "product.xml",
         {"ETH-YIR-250", "Bag size", "1 kg", "649.00" + Nbsp + "NOK", "Altitude", "1,900-2,200 m",
          "18 cm", "250 g", "Recyclable paper bag", "href=\"../images/600203.jpeg\"",
          "alt=\"Ethiopia Yirgacheffe (2)\"", "since 2019", "href=\"100010.html\"",
          // the cart: a form for each option's price, the stock code of its combination
          "<td>ETH-YIR-250-S</td>", "name=\"item_number\" value=\"ETH-YIR-250-S\"", "Add to cart", "View cart"},
         {"150.00", "Reorder at 10 bags"}},
        {"Info", "shared/info.xsl", "info.xml",
         {"Our roasting", "Slow drum roasting", "href=\"100020.html\""}, {"Staff notes"}},
        {"Contact", "shared/contact.xsl", "contact.xml",
         {"Ingrid Dahl", "href=\"tel:+4755123456\"", "href=\"mailto:hello@fjordline.example\""}, {}},
        {"StoryList", "shared/storylist.xsl", "storylist.xml",
         {"<strong>2026 harvest</strong>", "Cupping on Saturdays", "Closed for the holidays"}, {}},
        {"ProductList", "1/productlist.xsl", "productlist.xml",
         {"href=\"100101.html\"", "Sample pack"}, {"200009.html"}},
        {"VendorList", "2/vendorlist.xsl", "vendorlist.xml",
         {"Fjordline Coffee Roasters", "Nordic Wool Studio", "href=\"100202.html\"", "Bergen"}, {}},
        {"Vendor", "2/vendor.xsl", "vendor.xml",
         {"href=\"https://fjordline.example/\"", "Small-batch coffee, roasted"}, {}},
        {"Hotel", "8/hotel.xsl", "hotel.xml",
         {"Seaview Guesthouse", "Guesthouse", "<em>eight rooms</em>", "Internet access", "Visa",
          "Norwegian", "15:00", "bus 2", "href=\"100002.html\""},
         {}},
        {"Rooms", "8/rooms.xsl", "rooms.xml",
         {"Harbour double", "950.00" + Nbsp + "NOK", "Attic single", "Double room"}, {"1,450.00"}},
        {"Room", "8/room.xsl", "room.xml",
         {"Twin", "1,400.00" + Nbsp + "NOK", "01 June 2026", "Easter week", "250.00" + Nbsp + "NOK",
          "Cots on request", "Balcony"},
         {"Triple"}},
        {"Restaurants", "7/restaurants.xsl", "restaurants.xml",
         // the restaurant's card once, with its town and hours; the hidden one left out
         {"The Harbour Kitchen", "href=\"100040.html\"", "Bergen \xC2\xB7 Tue-Sat 17:00-23:00",
          "href=\"100042.html\"", "Rooms for twelve."},
         {"Winter pop-up", "100041.html"}},
        {"Restaurant", "7/restaurant.xsl", "restaurant.xml",
         {"The Harbour Kitchen", "Tue-Sat 17:00-23:00", "Lars Holm, Owner", "href=\"tel:+4755987654\"",
          "href=\"mailto:table@fjordline.example\"", "href=\"https://kitchen.fjordline.example/\"", "Visa",
          "Bryggen 4", "Norway", "href=\"../images/600402.jpeg\"", "src=\"../images/600403.jpeg\"",
          "src=\"../images/600404.png\"", "src=\"../images/600401.jpeg\""},
         {}},
        {"Category", "12/category.xsl", "category.xml", {"Ethiopia Yirgacheffe", "href=\"100101.html\""},
         {"Gooseneck kettle"}},
        {"Profile", "12/profile.xsl", "profile.xml",
         {"<dd>Manufacturer</dd>", "<dd>Limited company</dd>", "<dd>1987</dd>", "since 1987.<br>Family owned.",
          "<th scope=\"row\">Ethiopia Yirgacheffe (ETH-YIR-250)</th>", ">1200 bags<", ">Germany<", ">40<",
          "Organic roaster</strong> (Certificate, 2019)", "Harbour Hotel</strong> (Customer)", "href=\"100030.html\""},
         {"Afghanistan", "<strong></strong>"}},
    };
}

// GoogleTest uses this overload to print a case by its name instead of dumping its bytes.
void PrintTo(const TPageCase& page, std::ostream* out)
{
    *out << page.Name;
}

// Each parameter is one shipped style folder together with one page case.
class PageOfStyle : public ::testing::TestWithParam<std::tuple<std::string, TPageCase>> {};

TEST_P(PageOfStyle, IsAnAccessibleHtml5PageWithItsContent)
{
    // Only the style, body and fixture are set. Every other field keeps its default, so the
    // default own texts, style sheets and background must show on every page, as the shared
    // expectations below check.
    const auto& [style, page] = GetParam();
    TTempFolder work;
    TPageRequest request;
    request.Style = style;
    request.Body = page.Body;
    request.Fixture = page.Fixture;
    const std::string html = RenderPage(work, request);
    ExpectAccessibleHtml5Page(html);
    ExpectContains(html, page.Present, page.Absent);
    // These expectations hold for every page. The style sheet links and the background come from
    // the request defaults, the business name and address from the site part of the fixture, and
    // the year from the "year" parameter.
    ExpectContains(html, {"href=\"../css/504001.css\"", "href=\"../css/505001.css\"",
                          "style=\"background-image: url('../images/610001.png')\"", "Fjordline Coffee Roasters",
                          "Harbour Road 12", "\xC2\xA9 2026"},
                   {});
}

// Combine crosses every shipped style with every page case. The name generator gives "style_Name".
// GoogleTest accepts only letters, digits and underscores in parameter names, so the style folder
// names must keep to those.
INSTANTIATE_TEST_SUITE_P(
    Templates, PageOfStyle,
    ::testing::Combine(::testing::ValuesIn(ShippedStyleFolders()), ::testing::ValuesIn(PageCases())),
    [](const ::testing::TestParamInfo<PageOfStyle::ParamType>& info) {
        return std::get<0>(info.param) + "_" + std::get<1>(info.param).Name;
    });

// ---- languages, pages of a list, the page's own texts and style ---------------------

TEST(Templates, PageInALanguageWithResourceUsesItsTextsNamesAndNumbers)
{
    // Lang is the language code passed to the sheet. Present lists texts that the page in that
    // language must contain.
    struct TCase {
        const char* Lang;
        std::vector<std::string> Present;
    };
    const std::vector<TCase> cases = {
        {"DE", {"lang=\"de\"", "Zum Inhalt springen", "Kategorien", "\xC3\x84thiopien Yirgacheffe",
                "189,00" + Nbsp + "NOK", "1.649,50" + Nbsp + "NOK", ">Kontakt<", ">Onlineshop<",
                "shop.fjordline.example/de/", "Alle Rechte vorbehalten."}},
        {"FR", {"lang=\"fr\"", "Aller au contenu principal", "1" + Nbsp + "649,50" + Nbsp + "NOK"}},
        // no resource: the built-in English texts; names in the default language
        {"PL", {"lang=\"pl\"", "Skip to main content", "Ethiopia Yirgacheffe", "1,649.50" + Nbsp + "NOK",
                ">Online shop<"}},
    };
    // Each language renders the product-line page in its own work folder. "DE" and "FR" check
    // translated texts and local number formats, while "PL", which has no resource, falls back to
    // English texts and number format.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Lang);
        TTempFolder work;
        TPageRequest request;
        request.Body = "1/productline.xsl";
        request.Fixture = "productline.xml";
        request.Lang = c.Lang;
        const std::string html = RenderPage(work, request);
        ExpectAccessibleHtml5Page(html);
        ExpectContains(html, c.Present, {});
    }
}

// One word for one thing: the trail of a page outside the home page's
// branch starts with the home page as the menu names it (its own name,
// here the default language's for want of a French one), not with a word
// of the templates.
TEST(Templates, TheTrailStartsWithTheHomePageAsTheMenuNamesIt)
{
    // For each language, the breadcrumb's first link must read exactly like the menu's link to
    // "index.html".
    for (const char* lang : {"EN", "DE", "FR"}) {
        SCOPED_TRACE(lang);
        TTempFolder work;
        TPageRequest request;
        request.Body = "shared/info.xsl";
        request.Fixture = "info.xml";
        request.Lang = lang;
        const std::string html = RenderPage(work, request);
        TDoc doc = ParseHtml(html);
        ASSERT_TRUE(doc);
        TQuery q(doc.get());
        // The menu is found either by a "site-nav" class on the nav or by a "menu" list inside it.
        // String takes the text of the first matching link.
        const std::string menu = q.String("//nav[contains(@class, 'site-nav') or .//ul[contains(@class, 'menu')]]//a[@href = 'index.html']");
        ASSERT_NE(menu, "");
        EXPECT_EQ(q.String("//nav[@class = 'breadcrumbs']//li[1]/a"), menu);
    }
}

// A photo on a page is its main picture, linked to its full-size copy;
// that copy is offered to screens that show the photo wider only when a
// screen shows it (at most 1600 pixels wide and 1 MB), never a full-size
// original of a camera.
TEST(Templates, APhotoLoadsWhatAScreenShowsAndLinksItsFullSize)
{
    // Width and Bytes replace the large copy's values in the fixture. Offered says whether the
    // srcset may name that copy.
    struct TCase {
        const char* Name;
        std::string Width, Bytes;
        bool Offered;
    };
    const TCase cases[] = {{"large copy of a screen's size", "960", "90000", true},
                           {"a camera's original", "4000", "90000", false},
                           {"a picture of many bytes", "1200", "5700000", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder work;
        TPageRequest request;
        request.Body = "7/restaurant.xsl";
        request.Fixture = "restaurant.xml";
        // The replaced text must match the fixture exactly, or the edit check in RenderPage fails.
        // Only the large copy's width and size change; its height stays 640.
        request.Edits = {{"<Image ItemId=\"600402\" TreeItemId=\"600402\"><ImageWidth>960</ImageWidth><ImageHeight>640</ImageHeight><ImageData><Size>90000</Size>",
                          "<Image ItemId=\"600402\" TreeItemId=\"600402\"><ImageWidth>" + c.Width +
                              "</ImageWidth><ImageHeight>640</ImageHeight><ImageData><Size>" + c.Bytes + "</Size>"}};
        const std::string html = RenderPage(work, request);
        TDoc doc = ParseHtml(html);
        ASSERT_TRUE(doc);
        TQuery q(doc.get());
        // This selects the image linked inside the first main-picture block of the gallery.
        const std::vector<xmlNodePtr> photo = q.Nodes("(//div[@class = 'gallery-main'])[1]/a/img");
        ASSERT_EQ(photo.size(), 1u);
        EXPECT_EQ(Attribute(photo[0], "src"), "../images/600401.jpeg");
        EXPECT_EQ(Attribute(photo[0]->parent, "href"), "../images/600402.jpeg");
        // The large copy is found in the srcset only in the first case (960 wide, 90000 bytes).
        // The camera original is 4000 wide, more than 1600, and the last picture is 5700000 bytes,
        // more than 1 MB, so neither may be offered.
        EXPECT_EQ(Attribute(photo[0], "srcset").find("600402") != std::string::npos, c.Offered)
            << Attribute(photo[0], "srcset");
    }
}

// With two products a page, page 1 shows the first two and links "100001-2.html" as next. Page 2
// shows the third and links back to "index.html" rather than to a numbered page 1.
TEST(Templates, ListShowsItsPageAndLinksTheOthersByPageFileName)
{
    struct TCase {
        int PageNumber;
        std::vector<std::string> Present;
        std::vector<std::string> Absent;
    };
    // Three products, two a page, on the home page 100001: the publisher
    // finds page 2 by the link "100001-2.html"; page 1 is the index page.
    const std::vector<TCase> cases = {
        {1, {"Ethiopia Yirgacheffe", "Colombia Huila", "\"100001-2.html\"", "rel=\"next\""},
         {"Green coffee sampler", "rel=\"prev\""}},
        {2, {"Green coffee sampler", "rel=\"prev\" href=\"index.html\"", "aria-current=\"page\">2<"},
         {"Ethiopia Yirgacheffe", "Colombia Huila", "rel=\"next\""}},
    };
    // Each page number renders in a fresh work folder and must also pass the accessibility rules.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.PageNumber);
        TTempFolder work;
        TPageRequest request;
        request.Body = "1/productline.xsl";
        request.Fixture = "productline.xml";
        request.PageNumber = c.PageNumber;
        request.CountOnPage = 2;
        const std::string html = RenderPage(work, request);
        ExpectAccessibleHtml5Page(html);
        ExpectContains(html, c.Present, c.Absent);
    }
}

// Empty own texts, style sheet numbers of "0" and no background image must produce no user-content
// block, no link into "../css/" and no inline background style, in every shipped style.
TEST(Templates, PageWithoutOwnTextsStyleSheetsOrBackgroundWritesNoneOfThem)
{
    for (const std::string& style : ShippedStyleFolders()) {
        SCOPED_TRACE(style);
        TTempFolder work;
        TPageRequest request;
        request.Style = style;
        request.Body = "shared/info.xsl";
        request.Fixture = "info.xml";
        request.Top = "";
        request.Bottom = "";
        request.Css = "0";
        request.Css2 = "0";
        request.BgImage = "";
        const std::string html = RenderPage(work, request);
        ExpectAccessibleHtml5Page(html);
        ExpectContains(html, {"Our roasting"}, {"class=\"user-content", "../css/", "style=\"background-image"});
    }
}

// ---- what a visitor sees: no empty parts, no repeated headings -----------------

std::string NormalisedSpace(const std::string& text)
{
    // Collapses every run of space, newline, tab or carriage return into one space and drops
    // leading and trailing ones, so "\n  Menu \n" becomes "Menu". A no-break space is not treated
    // as space and is kept.
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (space && (out.empty() || out.back() == ' '))
            continue;
        out += space ? ' ' : c;
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Each case renders one page and checks exact node counts. Zero asserts absence, and one or more
// asserts that a part is present once and not repeated.
TEST(Templates, PagesWriteNoEmptyColumnsOrListsAndNoRepeatedHeadings)
{
    struct TCase {
        const char* Name;
        const char* Body;
        const char* Fixture;
        bool OwnText;
        // Each pair is an XPath over the parsed page and the exact number of nodes it must select.
        std::vector<std::pair<std::string, std::size_t>> Counts;  // XPath, number of nodes
    };
    const std::vector<TCase> cases = {
        // The address alone, without an empty column for the missing text beside it.
        {"contact without text", "shared/contact.xsl", "contact.xml", false,
         {{"//div[@class = 'detail']/*", 1}, {"//div[@class = 'detail']/section[@aria-labelledby = 'contact-title']", 1}}},
        {"contact with text", "shared/contact.xsl", "contact.xml", true,
         {{"//div[@class = 'detail']/*", 2}, {"//div[@class = 'detail']/div/div[contains(@class, 'user-content')]", 1}}},
        {"member without text", "2/vendor.xsl", "vendor-bare.xml", false,
         {{"//div[@class = 'detail']/*", 1}, {"//div[@class = 'detail']/section[@aria-labelledby = 'vendor-contact-title']", 1}}},
        {"member with a description", "2/vendor.xsl", "vendor.xml", false,
         {{"//div[@class = 'detail']/*", 2}, {"//div[@class = 'detail']/div/p[@class = 'lead']", 1}}},
        // The home page is headed by the business's name, other pages by their own.
        {"home page", "1/productline.xsl", "productline.xml", true,
         {{"//h1[normalize-space() = 'Fjordline Coffee Roasters']", 1}, {"//h2[@id = 'lines-title']", 1},
          {"//h2[@id = 'products-title']", 1}, {"//h3[@class = 'card-title']", 5}}},
        {"other page", "shared/info.xsl", "info.xml", true, {{"//h1[normalize-space() = 'About us']", 1}}},
        // A page named like its one list has no second heading of the same words.
        {"page named like its list", "1/productline.xsl", "productline-named.xml", true,
         {{"//h1[normalize-space() = 'Products']", 1}, {"//h2[normalize-space() = 'Products']", 0},
          {"//*[@aria-labelledby = 'products-title']", 0}, {"//h2[@class = 'card-title']", 3}}},
        // A hotel's own name heads its home page; an empty hotel record gives
        // the business's name, no empty facts list and no empty column.
        {"hotel", "8/hotel.xsl", "hotel.xml", false,
         {{"//h1[normalize-space() = 'Seaview Guesthouse']", 1}, {"//dl[@class = 'facts']/div", 4}}},
        {"hotel without data", "8/hotel.xsl", "hotel-bare.xml", false,
         {{"//h1[normalize-space() = 'Fjordline Coffee Roasters']", 1}, {"//dl", 0},
          {"//div[@class = 'detail']/*", 1}}},
        // A period price without text is named by its period (high or low
        // season); the notes are the room's own words, not the muted
        // "nothing to show" note.
        {"room", "8/room.xsl", "room.xml", false,
         {{"//th[@scope = 'row'][not(normalize-space())]", 0},
          {"//th[@scope = 'row'][normalize-space() = 'High season' or normalize-space() = 'Low season']", 1},
          {"//th[@scope = 'row'][starts-with(normalize-space(), 'Easter week')]/small", 1},
          {"//p[@class = 'note'][normalize-space() = 'Cots on request.']", 1}, {"//*[@class = 'empty-note']", 0},
          // labels for the prices when phones show each row as a block
          {"//table[contains(@class, 'stack-narrow')]//td[@data-label = 'Single']", 2},
          {"//table[contains(@class, 'stack-narrow')]//td[@data-label = 'Twin']", 2},
          {"//table[contains(@class, 'stack-narrow')]//td[@data-label = 'Price']", 2}}},
        // A room without season prices shows the lowest of its own rates.
        {"rooms", "8/rooms.xsl", "rooms.xml", true,
         {{"//li[.//a[normalize-space() = 'Attic single']]//p[@class = 'price'][contains(., '720.00')]", 1},
          {"//li[.//a[normalize-space() = 'Attic single']]//p[@class = 'price-note']"
           "[normalize-space() = 'Per night, breakfast included']", 1},
          {"//li[.//a[normalize-space() = 'Harbour double']]//p[@class = 'price'][contains(., '950.00')]", 1},
          {"//p[@class = 'price-note']", 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder work;
        TPageRequest request;
        request.Body = c.Body;
        request.Fixture = c.Fixture;
        // Cases without their own text clear the top and bottom HTML. Otherwise the user-content
        // blocks would add children to the columns these counts check.
        if (!c.OwnText) {
            request.Top = "";
            request.Bottom = "";
        }
        const std::string html = RenderPage(work, request);
        ExpectAccessibleHtml5Page(html);
        TDoc doc = ParseHtml(html);
        ASSERT_TRUE(doc);
        TQuery q(doc.get());
        // Count evaluates each path from the root element, so every path here is absolute.
        for (const auto& [path, count] : c.Counts)
            EXPECT_EQ(q.Count(path), count) << path;
    }
}

// The English caption is built in, and the German one comes from the DE resource. Each pair must
// render with the same folding menu and footer address in every style.
TEST(Templates, EveryStyleFoldsALongMenuBehindAButtonAndKeepsTheAddressInTheFooter)
{
    // The sample site's menu has six entries: more than a phone shows in a
    // line or two. The button is a check box with its label, so the menu
    // opens without script.
    for (const std::string& style : ShippedStyleFolders()) {
        for (const auto& [lang, caption] : {std::pair<std::string, std::string>{"EN", "Menu"}, {"DE", "Men\xC3\xBC"}}) {
            SCOPED_TRACE(style + " " + lang);
            TTempFolder work;
            TPageRequest request;
            request.Style = style;
            request.Body = "shared/info.xsl";
            request.Fixture = "info.xml";
            request.Lang = lang;
            const std::string html = RenderPage(work, request);
            ExpectAccessibleHtml5Page(html);
            TDoc doc = ParseHtml(html);
            ASSERT_TRUE(doc);
            TQuery q(doc.get());
            // Padding the class list with spaces matches "menu-collapsible" only as a whole class
            // token, never as part of a longer class name.
            const std::string nav = "//header//nav[contains(concat(' ', @class, ' '), ' menu-collapsible ')]";
            EXPECT_EQ(q.Count(nav + "/input[@type = 'checkbox'][@id = 'menu-toggle']"), 1u);
            // The label must directly follow the check box. The style folds the menu with a "~"
            // sibling selector, which only reaches elements after the check box.
            EXPECT_EQ(q.Count(nav + "/input[@id = 'menu-toggle']/following-sibling::*[1][self::label[@for = 'menu-toggle']]"), 1u);
            EXPECT_EQ(NormalisedSpace(q.String("//label[@for = 'menu-toggle']")), caption);
            // All six menu links must sit in the list that follows the label, so the check box
            // state controls them.
            EXPECT_EQ(q.Count(nav + "/label/following-sibling::ul/li/a"), 6u) << "the menu follows the button";
            // The folding rule is searched in the raw page text, so the style must write it into
            // the page itself.
            EXPECT_NE(html.find(".menu-toggle:not(:checked)~"), std::string::npos) << "the style folds the menu";
            // Phone visitors find the address and the ways of contact at the foot of every page.
            EXPECT_EQ(q.Count("//footer//address//a[starts-with(@href, 'tel:')]"), 1u);
            EXPECT_EQ(q.Count("//footer//address//a[starts-with(@href, 'mailto:')]"), 1u);
        }
    }
}

// A site in two languages: every style's pages link to the same page in
// the other language (named in that language) and name both languages'
// pages as alternates for search engines.
TEST(Templates, EveryStyleLinksEachPageToItselfInTheOtherLanguage)
{
    for (const std::string& style : ShippedStyleFolders()) {
        // Each tuple gives the page's language, the other language's tag, and the name the link
        // must show, written in that other language.
        for (const auto& [lang, other, name] : {std::tuple<std::string, std::string, std::string>{"EN", "de", "Deutsch"},
                                                {"DE", "en", "English"}}) {
            SCOPED_TRACE(style + " " + lang);
            TTempFolder work;
            TPageRequest request;
            request.Style = style;
            request.Body = "shared/info.xsl";
            request.Fixture = "info.xml";
            request.Lang = lang;
            const std::string html = RenderPage(work, request);
            ExpectAccessibleHtml5Page(html);
            TDoc doc = ParseHtml(html);
            ASSERT_TRUE(doc);
            TQuery q(doc.get());
            // The link must carry the other language's tag as both hreflang and lang. It must
            // point to the same page in that language's folder, whose name is the upper-case code,
            // such as "../DE/100002.html".
            const std::string link = "//nav[@class = 'language-links'][@aria-label]//a[@hreflang = '" + other +
                                     "'][@lang = '" + other + "'][@href = '../" +
                                     (other == "de" ? std::string("DE") : std::string("EN")) + "/100002.html']";
            EXPECT_EQ(q.Count(link), 1u) << html;
            EXPECT_EQ(NormalisedSpace(q.String(link)), name);
            EXPECT_EQ(q.Count("//nav[@class = 'language-links']//a"), 1u) << "only the other language";
            // Both alternates are required, the page's own language included, each exactly once.
            for (const std::string code : {"EN", "DE"}) {
                std::string tag = code == "EN" ? "en" : "de";
                EXPECT_EQ(q.Count("//head/link[@rel = 'alternate'][@hreflang = '" + tag + "'][@href = '../" + code +
                                  "/100002.html']"),
                          1u);
            }
        }
    }
}

// ---- generation rules ---------------------------------------------------------

// Values of the record-set XML of a global table: every Field of its rows.
std::set<std::string> GlobalColumn(const std::string& table, const std::string& field)
{
    // If the table file is missing or malformed, ReadXml records a failure and the set stays
    // empty, so every name looked up in it is then unknown.
    TDoc doc = ReadXml(DataPath("catalogsxml/" + table + ".xml"));
    std::set<std::string> values;
    if (!doc)
        return values;
    TQuery q(doc.get());
    for (xmlNodePtr node : q.Nodes("//Action[@Method = 'insert']/" + field))
        values.insert(Content(node));
    return values;
}

// The text of a row's column in record-set XML.
std::string Column(xmlNodePtr row, const std::string& name)
{
    // Returns the text of the first direct child element with that name, or "" when the row has
    // none.
    for (xmlNodePtr child = xmlFirstElementChild(row); child; child = xmlNextElementSibling(child))
        if (NodeName(child) == name)
            return Content(child);
    return "";
}

// Class tag -> member tags, from the shipped class description.
std::map<std::string, std::set<std::string>> ClassMembers()
{
    // The first pass maps class ids to tags. Every known class then gets an entry, even one
    // without members, so counting a tag tests whether the class exists. A member row whose class
    // id is not known is filed under an empty tag by map::operator[].
    std::map<std::string, std::string> classTags;  // class id -> tag
    TDoc classes = ReadXml(DataPath("catalogsxml/GlobalClasses.xml"));
    TQuery qc(classes.get());
    for (xmlNodePtr row : qc.Nodes("//Action[@Method = 'insert']"))
        classTags[Column(row, "ClassId")] = Column(row, "ClassXmlTag");

    std::map<std::string, std::set<std::string>> members;
    for (const auto& [id, tag] : classTags)
        members[tag];
    TDoc doc = ReadXml(DataPath("catalogsxml/GlobalClassMembers.xml"));
    TQuery q(doc.get());
    for (xmlNodePtr row : q.Nodes("//Action[@Method = 'insert']"))
        members[classTags[Column(row, "ClassId")]].insert(Column(row, "MemberXmlTag"));
    return members;
}

// The text the rule reader builds from a rule element: for each child node,
// its name, "=", its text and "&".
std::string RuleText(xmlNodePtr rule)
{
    // Child nodes include text nodes, which libxml2 names "text". Whitespace between the fields of
    // a rule therefore ends up in the text as "text=...&", which the check for line breaks then
    // catches.
    std::string text;
    for (xmlNodePtr child = rule->children; child; child = child->next)
        text += NodeName(child) + "=" + Content(child) + "&";
    return text;
}

// The same children are returned as name and content pairs. A whitespace text node appears as the
// key "text", which is not among the known keys.
std::vector<std::pair<std::string, std::string>> RuleFields(xmlNodePtr rule)
{
    std::vector<std::pair<std::string, std::string>> fields;
    for (xmlNodePtr child = rule->children; child; child = child->next)
        fields.emplace_back(NodeName(child), Content(child));
    return fields;
}

// Only a non-empty run of the digits 0 to 9 counts, so "-5" and "" do not.
bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(Templates, RulesNameOnlyKnownActionsKeysClassesItemTypesAndItemIds)
{
    // This is the complete list of actions a rule may name. Any other action fails the test.
    const std::set<std::string> actions = {
        "Object", "AllObjects", "ObjectAndChilds", "Childs", "AllChilds", "Hierarchy",
        "HierarchyAndRoot", "ObjectAndParents", "ObjectOrParents", "MemberObjectAndChilds",
        "TreeInfo", "GroupData", "Statistic", "ClassInfo", "CategoryInfo"};
    const std::set<std::string> keys = {
        "Action", "ClassXmlTag", "ItemId", "ItemType", "TagName", "ItemTagName", "Condition",
        "XmlCondition", "AddPageItemId", "CatalogCode", "CatalogCodeItemId", "LinkGroup",
        "ProcessFor", "ProcessForItemId", "ProcessForItemType", "ProcessForTagName",
        "ProcessForAddItemType", "ProcessForMaxLevel", "ProcessForCheckAll", "ProcessForCondition",
        "ProcessForXmlCondition", "RootItemId", "CountChildItemType", "MemberXmlTag",
        "IncludeClassXmlTag", "GroupBy", "Max", "Min", "Sum", "CategoryName"};
    const std::set<std::string> itemIdWords = {"current", "process", "currenttree", "mastertemplate",
                                               "bodytemplate", "Home", "parent"};
    const std::set<std::string> itemIds = GlobalColumn("GlobalItemIds", "XmlTagName");
    const std::set<std::string> itemTypes = GlobalColumn("GlobalItemTypes", "XmlTagName");
    const auto members = ClassMembers();

    std::size_t ruleCount = 0;
    // These are the shipped items of types 501 and 502. 501 is the type the style list requires of
    // its master entries.
    for (int type : {501, 502}) {
        for (const TShippedItem& item : ShippedItemsOfType(type)) {
            SCOPED_TRACE(item.File);
            TDoc doc = ReadXml(DataPath(item.File));
            ASSERT_TRUE(doc);
            TQuery q(doc.get());
            // Counting top-level rule elements of any namespace against those in the rules'
            // namespace catches a rule written under another namespace. The second check finds
            // every rule at the top level, none of them nested.
            EXPECT_EQ(q.Count("/xsl:stylesheet/*[local-name() = 'xml-generation-rule']"),
                      q.Count("/xsl:stylesheet/tolvex:xml-generation-rule"))
                << "every rule in the product's namespace, at the top level";
            EXPECT_EQ(q.Count("//tolvex:xml-generation-rule"), q.Count("/xsl:stylesheet/tolvex:xml-generation-rule"));
            for (xmlNodePtr rule : q.Nodes("//tolvex:xml-generation-rule")) {
                ++ruleCount;
                const std::string text = RuleText(rule);
                SCOPED_TRACE(text);
                // The rule text may contain no line break and no double quote.
                EXPECT_EQ(text.find_first_of("\r\n\""), std::string::npos);
                std::map<std::string, std::string> single;
                std::string cls;
                for (const auto& [key, value] : RuleFields(rule)) {
                    EXPECT_EQ(keys.count(key), 1u) << "key " << key;
                    EXPECT_FALSE(value.empty()) << key;
                    // A value may not contain "&", because the rule text uses it to separate
                    // fields: "a&b" would split into two fields.
                    EXPECT_EQ(value.find('&'), std::string::npos) << key;
                    // When a key repeats, single keeps its last value.
                    single[key] = value;
                    if (key == "ClassXmlTag" || key == "IncludeClassXmlTag") {
                        EXPECT_EQ(members.count(value), 1u) << "class " << value;
                    }
                    if (key == "ClassXmlTag")
                        cls = value;
                    if (key == "ItemType" || key == "ProcessForItemType" || key == "CountChildItemType") {
                        EXPECT_TRUE(itemTypes.count(value) || IsNumber(value)) << "item type " << value;
                    }
                    if (key == "ItemId" || key == "ProcessForItemId" || key == "RootItemId" ||
                        key == "CatalogCodeItemId") {
                        EXPECT_TRUE(itemIds.count(value) || itemIdWords.count(value) || IsNumber(value))
                            << "item id " << value;
                    }
                }
                if (single.count("Action"))
                    EXPECT_EQ(actions.count(single["Action"]), 1u) << single["Action"];
                else
                    EXPECT_TRUE(single.count("LinkGroup")) << "a rule without action is a link group";
                // operator[] inserts an empty value for a missing TagName, so a missing TagName
                // and an empty one both fail.
                EXPECT_FALSE(single["TagName"].empty()) << "every rule writes into its own element";
                if (single.count("MemberXmlTag")) {
                    // The member must be one of the members of the class the rule names in
                    // ClassXmlTag.
                    EXPECT_EQ(members.at(cls).count(single["MemberXmlTag"]), 1u) << single["MemberXmlTag"];
                }
                if (Attribute(rule, "isLink") == "1") {
                    EXPECT_TRUE(single.count("LinkGroup"));
                }
                if (single.count("CatalogCode")) {
                    EXPECT_EQ(single["CatalogCode"], "CoCMember");
                }
            }
        }
    }
    // This makes sure the test fails if no rules were found at all, instead of passing without
    // checking anything.
    EXPECT_GT(ruleCount, 0u);
}

// ---- shipped files ---------------------------------------------------------------

TEST(Templates, ListsNameEveryShippedFileAndEveryListedFileExists)
{
    // Every listed file must exist, be listed only once and have a name.
    std::set<std::string> listed;
    for (const TShippedItem& item : ReadShippedItems()) {
        EXPECT_TRUE(fs::exists(DataPath(item.File))) << item.File;
        EXPECT_TRUE(listed.insert(item.File).second) << "listed twice: " << item.File;
        EXPECT_FALSE(item.Name.empty()) << item.File;
    }
    // Walks the templates and styles folders for the four shipped extensions. generic_string
    // writes the path relative to the data folder with forward slashes, the form the list uses.
    for (const char* folder : {"templates", "styles"})
        for (const auto& entry : fs::recursive_directory_iterator(DataPath(folder))) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".xsl" && ext != ".xml" && ext != ".css" && ext != ".png")
                continue;
            const std::string relative = fs::relative(entry.path(), DataPath("")).generic_string();
            // The styles' preview catalogs (the style dialog's sample pages) are catalogs, not templates.
            if (relative.starts_with("styles/preview/"))
                continue;
            EXPECT_EQ(listed.count(relative), 1u) << "not listed: " << relative;
        }

    // A file the list does not hold maps to 0 through operator[], so a style naming it fails the
    // type check.
    std::map<std::string, int> types;
    for (const TShippedItem& item : ReadShippedItems())
        types[item.File] = item.ItemType;
    const std::vector<TShippedStyle> styles = ReadShippedStyles();
    // At least three shipped styles are required. Each must name a master, colours, fonts and
    // backgrounds of the expected item types, and have a description.
    EXPECT_GE(styles.size(), 3u);
    for (const TShippedStyle& style : styles) {
        EXPECT_EQ(types[style.Master], 501) << style.Name;
        EXPECT_EQ(types[style.Colours], 504) << style.Name;
        EXPECT_EQ(types[style.Fonts], 505) << style.Name;
        EXPECT_EQ(types[style.Backgrounds], 301) << style.Name;
        EXPECT_FALSE(style.Description.empty()) << style.Name;
    }
}

TEST(Templates, EveryLanguageResourceHasEveryTextAndNamesOnlyItsOwnLanguage)
{
    // The ids of the built-in texts at the top level of common.xsl are the set that every resource
    // is measured against.
    TDoc common = ReadXml(DataPath("templates/shared/common.xsl"));
    ASSERT_TRUE(common);
    TQuery qc(common.get());
    std::set<std::string> builtIn;
    for (xmlNodePtr text : qc.Nodes("/xsl:stylesheet/txt:text"))
        builtIn.insert(Attribute(text, "id"));
    ASSERT_FALSE(builtIn.empty());

    const std::vector<TShippedItem> resources = ShippedItemsOfType(503);
    ASSERT_FALSE(resources.empty());
    for (const TShippedItem& item : resources) {
        SCOPED_TRACE(item.File);
        TDoc doc = ReadXml(DataPath(item.File));
        ASSERT_TRUE(doc);
        TQuery q(doc.get());
        const std::string lang = q.String("/resources/@lang");
        EXPECT_EQ(fs::path(item.File).stem().string(), lang);
        std::set<std::string> ids;
        for (xmlNodePtr text : q.Nodes("/resources/text")) {
            EXPECT_TRUE(ids.insert(Attribute(text, "id")).second) << Attribute(text, "id");
            EXPECT_NE(Content(text), "") << Attribute(text, "id");
        }
        // A country whose name is the same as in English may be left to the built-in name.
        std::set<std::string> wanted;
        for (const std::string& id : builtIn)
            if (id.rfind("country-", 0) != 0 || ids.count(id))
                wanted.insert(id);
        EXPECT_EQ(ids, wanted);
        // The transformer finds a language's resource by the text lang="XX"
        // in it: only its own language may appear so.
        const std::string source = ReadDataFile(item.File);
        // Only the resource's own code may appear in the form lang="XX". Finding another
        // language's code in it fails, because the transformer could pick the wrong file.
        for (const TShippedItem& other : resources) {
            const std::string code = fs::path(other.File).stem().string();
            EXPECT_EQ(source.find("lang=\"" + code + "\"") != std::string::npos, code == lang) << code;
        }
    }
}

// ---- colours --------------------------------------------------------------------

double Luminance(const std::string& hex)
{
    // Takes a "#rrggbb" colour and linearises each channel, dividing by 12.92 at or below 0.03928
    // and raising to the power 2.4 above. The channels are then weighted 0.2126, 0.7152 and
    // 0.0722. "#ffffff" gives 1 and "#000000" gives 0.
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
        sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The ratio puts the lighter colour over the darker one, each plus 0.05, so the order of the
// arguments does not matter. White on black gives 1.05 / 0.05 = 21.
double Contrast(const std::string& a, const std::string& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Templates, ColourSheetsKeepReadableContrasts)
{
    // foreground, background, least ratio: 4.5 for text, 3 for focus marks.
    const std::vector<std::tuple<std::string, std::string, double>> pairs = {
        {"text", "bg", 4.5}, {"text", "surface", 4.5}, {"muted", "bg", 4.5},
        {"muted", "surface", 4.5}, {"muted", "surface-alt", 4.5}, {"link", "bg", 4.5},
        {"link", "surface", 4.5}, {"link-hover", "surface", 4.5}, {"on-accent", "accent", 4.5},
        {"price", "surface", 4.5}, {"nav-text", "bg", 4.5}, {"header-text", "header-bg", 4.5},
        {"header-muted", "header-bg", 4.5}, {"header-link", "header-bg", 4.5},
        {"header-active-text", "header-active", 4.5}, {"footer-text", "footer-bg", 4.5},
        {"footer-link", "footer-bg", 4.5}, {"focus", "bg", 3}, {"focus", "surface", 3},
        {"focus-inverse", "header-bg", 3}, {"focus-inverse", "footer-bg", 3}};
    // The regex captures the name after "--c-" and a six-digit hex value only. Three-digit or
    // named colours are not read. When a name is declared more than once, the later value
    // overwrites the earlier one in the map.
    const std::regex property("--c-([a-z-]+):\\s*(#[0-9a-fA-F]{6})");
    const std::vector<TShippedItem> sheets = ShippedItemsOfType(504);
    ASSERT_FALSE(sheets.empty());
    for (const TShippedItem& sheet : sheets) {
        SCOPED_TRACE(sheet.File);
        const std::string css = ReadDataFile(sheet.File);
        std::map<std::string, std::string> colours;
        for (auto it = std::sregex_iterator(css.begin(), css.end(), property); it != std::sregex_iterator(); ++it)
            colours[(*it)[1]] = (*it)[2];
        // These eight colours must be present in every colour sheet.
        for (const char* needed : {"text", "bg", "surface", "muted", "link", "accent", "on-accent", "focus"})
            EXPECT_TRUE(colours.count(needed)) << needed;
        // A pair is checked only when the sheet defines both of its colours, so optional colours
        // may be left out.
        for (const auto& [fore, back, least] : pairs)
            if (colours.count(fore) && colours.count(back)) {
                EXPECT_GE(Contrast(colours[fore], colours[back]), least) << fore << " on " << back;
            }
    }
}

// ---- fixtures ----------------------------------------------------------------------

TEST(Templates, FixturesUseTheMemberNamesOfTheirClasses)
{
    // Covers site.xml and every page fixture.
    const auto members = ClassMembers();
    std::vector<std::string> files = {FixturePath("site.xml")};
    for (const auto& entry : fs::directory_iterator(FixturePath("pages")))
        files.push_back(entry.path().string());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TDoc doc = ReadXml(file);
        ASSERT_TRUE(doc);
        TQuery q(doc.get());
        // Each element with both ItemId and TreeItemId whose name is a known class tag may only
        // have children named like that class's members. Other elements are wrappers and are
        // skipped.
        for (xmlNodePtr object : q.Nodes("//*[@ItemId and @TreeItemId]")) {
            const auto found = members.find(NodeName(object));
            if (found == members.end())
                continue;  // a wrapper the rules name
            for (xmlNodePtr child = xmlFirstElementChild(object); child; child = xmlNextElementSibling(child))
                EXPECT_EQ(found->second.count(NodeName(child)), 1u)
                    << NodeName(object) << "/" << NodeName(child);
        }
    }
}

}  // namespace
