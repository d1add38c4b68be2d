// A visitor reaches every page a site publishes: a new catalog of every
// shipped type, with a page of every kind its home page may hold made under
// the home page (and one more level below the first of them), published
// with every shipped style; a crawler follows the links of the published
// files from the start page and must find every page of the language folder,
// and the publish names in its log exactly the pages the crawler does not reach.
#include "generation/StyleFixture.h"
#include "ScriptedRunner.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/TolvexItemTypeDetail.h"
#include "common/WellKnownIds.h"
#include "publishing/CatalogNetwork.h"
#include "publishing/PublishLocally.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A GIF of one transparent pixel.
constexpr char kLogoGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00"
                            "\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
std::string LogoGif()
{
    return std::string(kLogoGif, sizeof kLogoGif - 1);
}

// The local targets of a page's links (a and area elements, a refresh),
// relative to the site folder.
std::vector<std::string> LinksOf(const fs::path& site, const std::string& page)
{
    const std::string bytes = TTempFolder::Read((site / page).string());
    htmlDocPtr doc = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "utf-8",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    std::vector<std::string> links;
    if (!doc)
        return links;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathObjectPtr found = xmlXPathEvalExpression(
        BAD_CAST "//a/@href | //area/@href | //meta[translate(@http-equiv,'REFSH','refsh')='refresh']/@content",
        context);
    const fs::path folder = fs::path(page).parent_path();
    for (int i = 0; found && found->nodesetval && i < found->nodesetval->nodeNr; ++i) {
        xmlChar* value = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
        std::string href = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        if (const std::size_t url = href.find("url="); url != std::string::npos)
            href = href.substr(url + 4);
        if (const std::size_t url = href.find("URL="); url != std::string::npos)
            href = href.substr(url + 4);
        href = href.substr(0, href.find_first_of("?#"));
        if (href.empty() || href.find(':') != std::string::npos || href.front() == '/')
            continue;
        std::string decoded;
        for (std::size_t k = 0; k < href.size(); ++k) {
            if (href[k] == '%' && k + 2 < href.size()) {
                decoded += static_cast<char>(std::stoi(href.substr(k + 1, 2), nullptr, 16));
                k += 2;
            } else {
                decoded += href[k];
            }
        }
        links.push_back((folder / decoded).lexically_normal().generic_string());
    }
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return links;
}

// The pages reached from the start page.
std::set<std::string> Reached(const fs::path& site, const std::string& start)
{
    std::set<std::string> seen{start};
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        const std::string page = queue.front();
        queue.pop_front();
        for (const std::string& link : LinksOf(site, page)) {
            if (fs::path(link).extension() != ".html" || !fs::is_regular_file(site / link))
                continue;
            if (seen.insert(link).second)
                queue.push_back(link);
        }
    }
    return seen;
}

struct TSiteCase {
    int catalogType;
    int styleId;
};

class SiteReachability : public ::testing::TestWithParam<TSiteCase> {};

TEST_P(SiteReachability, EveryPublishedPageIsLinkedFromTheStartPage)
{
    TStyleProgram program(GetParam().catalogType);
    if (GetParam().styleId != 600901)
        program.ApplyStyle(GetParam().styleId);
    const std::string code = program.Code();
    const std::string lang = program.Data().GetDefaultLangCode();
    TCatalog& catalog = program.Root().Catalog();
    const int namesClass = program.Root().ObjectContext().GetClassId("CommonNames");
    const auto add = [&](int type, int parent) {
        const int id = catalog.CreateItem(type, parent, 0, code, program.Connection(), 0);
        std::unique_ptr<TTolvexObject> names =
            catalog.GetObjectFactory().GetObjectTyped(id, namesClass, program.Connection(), code);
        if (names->GetInstanceId() == 0)
            names = catalog.GetObjectFactory().CreateObjectTyped(id, namesClass, 0, program.Connection(), code);
        names->SetLangString("ItemName", lang, "Page " + std::to_string(id), 0);
        names->Save();
        return id;
    };
    // What New Page and its siblings make with the home page selected, and
    // what each of them may hold in turn.
    const int home = program.Root().GetHomePageId();
    const int homeType = program.Data().GetQueries().GetItemType(home, code, program.Connection());
    const TTolvexItemTypeDetail* homeDetail = catalog.GetDefinition().FindItemTypeDetail(homeType);
    ASSERT_NE(homeDetail, nullptr);
    int memberWithoutRecord = 0;
    for (const int type : homeDetail->GetAllowedChildTypes()) {
        const int child = add(type, home);
        if (type == kMemberCatalogItemType)
            memberWithoutRecord = child;
        if (const TTolvexItemTypeDetail* detail = catalog.GetDefinition().FindItemTypeDetail(type))
            for (const int grandChildType : detail->GetAllowedChildTypes())
                add(grandChildType, child);
    }

    // A catalog network's member added to "All Member Catalogs" only, with
    // its company record as a refresh from the host leaves it.
    int listOnlyMember = 0;
    if (GetParam().catalogType == 2) {
        listOnlyMember = add(kMemberCatalogItemType, catalog_network::kMembersRoot);
        TTolvexObjectFactory& factory = catalog.GetObjectFactory();
        std::unique_ptr<TTolvexObject> member =
            factory.GetObjectTyped(listOnlyMember, catalog_network::kMemberClassId, program.Connection(), code);
        if (member->GetInstanceId() == 0)
            member = factory.CreateObjectTyped(listOnlyMember, catalog_network::kMemberClassId, 0,
                                               program.Connection(), code);
        member->SetLangString("CatalogCode", "XXX", "acme", 0);
        member->SetLangString("CatalogCode", lang, "acme", 0);
        member->Save();
        // Its logo, item 3500 of its own catalog (an id the open catalog may use too).
        const std::string cached = catalog_network::CachedCode("acme");
        {
            TQueryGuard items(program.Connection());
            items->SetSQL("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) VALUES "
                          "(:CatalogCode, 2001, 2001, 2, 2001), (:CatalogCode, 3500, 301, 3, 3500)");
            items->SetParam("CatalogCode", cached);
            items->ExecSQL();
        }
        std::unique_ptr<TTolvexObject> logo =
            factory.CreateObjectTyped(3500, kImageClassId, 0, program.Connection(), cached);
        logo->SetNumber("ImageWidth", 2, 0);
        logo->SetNumber("ImageHeight", 1, 0);
        logo->Save();
        TQueryGuard query(program.Connection());
        query->SetSQL("INSERT INTO CBinary (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, DataBlob, DataBytes, DataMimeType) VALUES (:CatalogCode, 3500, :ClassId, "
                      ":InstanceId, 6, 'XXX', 0, 252, :Blob, :Bytes, 'image/gif')");
        query->SetParam("CatalogCode", cached);
        query->SetParam("ClassId", kImageClassId);
        query->SetParam("InstanceId", logo->GetInstanceId());
        query->SetParam("Blob", TVariant(TBytes{LogoGif()}));
        query->SetParam("Bytes", static_cast<int>(LogoGif().size()));
        query->ExecSQL();
        query.Release();
        std::unique_ptr<TTolvexObject> company =
            factory.CreateObjectTyped(kCompanyItemId, kCompanyClassId, 0, program.Connection(), cached);
        company->SetLangString("CompanyName", "XXX", "Acme Member Works", 0);
        company->SetNumber("CompanyLogoImage", 3500, 0);
        company->Save();
    }

    TTempFolder site;
    std::vector<std::string> params{"Path=" + site.Path(), "LangCode=" + lang, "IndexFileName=index.html"};
    TScriptedRunner runner;
    TPublishLocally publish(params, program.Connection(),
                            TPublisherEnvironment{program.fixture.Gui(), nullptr, &runner, &program.Root()});
    publish.Run();
    ASSERT_TRUE(publish.Succeeded());
    // The pages the publish names as reached by no link from the start page.
    std::set<std::string> named;
    for (const std::string& line : runner.Texts())
        if (const std::size_t end = line.find(", but no link leads to it from the start page");
            end != std::string::npos) {
            const std::size_t at = line.find(" is published as ") + 17;
            named.insert(line.substr(at, end - at));
        }

    const fs::path root(site.Path());
    const std::string start = fs::exists(root / "index.html") ? "index.html" : lang + "/index.html";
    const std::set<std::string> reached = Reached(root, start);
    std::set<std::string> pages;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".html")
            pages.insert(fs::relative(entry.path(), root).generic_string());
    EXPECT_GT(pages.size(), 4u);
    if (memberWithoutRecord != 0) {
        const std::string page = TTempFolder::Read((root / lang / (std::to_string(memberWithoutRecord) + ".html")).string());
        EXPECT_EQ(page.find("vendor-contact-title"), std::string::npos) << "no empty contact box";
    }
    if (listOnlyMember != 0) {
        const std::string page = lang + "/" + std::to_string(listOnlyMember) + ".html";
        ASSERT_EQ(pages.count(page), 1u) << "the list-only member has its page";
        const std::string memberPage = TTempFolder::Read((root / page).string());
        EXPECT_NE(memberPage.find("Acme Member Works"), std::string::npos);
        // Its logo is on its page and in the site, apart from the catalog's own pictures.
        EXPECT_NE(memberPage.find("src=\"../images/member-acme-3500.gif\""), std::string::npos) << memberPage;
        ASSERT_TRUE(fs::exists(root / "images" / "member-acme-3500.gif"));
        EXPECT_EQ(TTempFolder::Read((root / "images" / "member-acme-3500.gif").string()), LogoGif());
        EXPECT_NE(TTempFolder::Read((root / lang / "index.html").string()).find("Acme Member Works"),
                  std::string::npos)
            << "the start page lists it";
    }
    // The home page is published under its own name too, with the bytes of index.html.
    std::set<std::string> reachedBytes;
    for (const std::string& page : reached)
        reachedBytes.insert(TTempFolder::Read((root / page).string()));
    for (const std::string& page : pages)
        EXPECT_TRUE(reached.count(page) == 1 || reachedBytes.count(TTempFolder::Read((root / page).string())) == 1)
            << page << " is linked from no page a visitor reaches from " << start;
    // The publish's own check agrees with this crawl: it names no page the
    // crawl reaches, and each the crawl does not reach unless it is another
    // name of a reached page's bytes (the home page's; empty pages alike).
    for (const std::string& page : pages) {
        if (reached.count(page)) {
            EXPECT_EQ(named.count(page), 0u) << page << " is reached, yet the publish names it";
        } else if (reachedBytes.count(TTempFolder::Read((root / page).string())) == 0) {
            EXPECT_EQ(named.count(page), 1u) << page << " is reached by no link, yet the publish does not name it";
        }
    }
}

std::vector<TSiteCase> EveryTypeAndStyle()
{
    std::vector<TSiteCase> cases;
    for (const int type : {1, 2, 3, 5, 7, 8, 12})
        for (const int style : {600901, 600902, 600903})
            cases.push_back({type, style});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedTypesAndStyles, SiteReachability, ::testing::ValuesIn(EveryTypeAndStyle()),
                         [](const ::testing::TestParamInfo<TSiteCase>& info) {
                             return "Type" + std::to_string(info.param.catalogType) + "Style" +
                                    std::to_string(info.param.styleId);
                         });

}  // namespace
