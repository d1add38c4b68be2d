// A catalog network's home page shows each member as a card with what the
// user entered or fetched about it: its logo from its own catalog, and the
// description typed in the member page's properties when its company record
// has none (a company description wins).
#include "generation/StyleFixture.h"

#include "catalog/Catalog.h"
#include "common/WellKnownIds.h"
#include "publishing/CatalogNetwork.h"
#include "publishing/PublishLocally.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A GIF of one transparent pixel.
constexpr char kLogoGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00"
                            "\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";

// Gives each test its own program, whose home page gets member pages and cached company records
// and is then published to a temporary folder so the written home page can be read back.
class TNetworkSite {
public:
    // The members are initialised in declaration order, and program is declared before code and
    // lang, so it already exists when Code() and Data() are read here.
    TNetworkSite() : program(2), code(program.Code()), lang(program.Data().GetDefaultLangCode()) {}

    TTolvexObjectFactory& Factory() { return program.Root().Catalog().GetObjectFactory(); }
    // Fetches the object of a class for an item in the given catalog. If no instance is stored yet
    // (instance id 0), it creates one, so callers can set values and save either way.
    std::unique_ptr<TTolvexObject> Object(int itemId, int classId, const std::string& catalogCode)
    {
        std::unique_ptr<TTolvexObject> object =
            Factory().GetObjectTyped(itemId, classId, program.Connection(), catalogCode);
        if (object->GetInstanceId() == 0)
            object = Factory().CreateObjectTyped(itemId, classId, 0, program.Connection(), catalogCode);
        return object;
    }
    // A member page below the home page for the member catalog Member, its
    // description typed in its properties.
    int AddMember(const std::string& member, const std::string& pageDescription)
    {
        // Creates the member page under the home page. The returned id is the page's file name,
        // which CardOf looks for as href="<id>.html".
        TCatalog& catalog = program.Root().Catalog();
        const int id = catalog.CreateItem(kMemberCatalogItemType, program.Root().GetHomePageId(), 0, code,
                                          program.Connection(), 0);
        auto names = Object(id, program.Root().ObjectContext().GetClassId("CommonNames"), code);
        names->SetLangString("ItemName", lang, member, 0);
        names->Save();
        auto coc = Object(id, catalog_network::kMemberClassId, code);
        // The catalog code is written under both "XXX" and the site's default language, each time
        // as the member name passed in.
        coc->SetLangString("CatalogCode", "XXX", member, 0);
        coc->SetLangString("CatalogCode", lang, member, 0);
        coc->Save();
        auto page = Object(id, program.Root().ObjectContext().GetClassId("CommonWebPage"), code);
        page->SetLangString("MetaDescription", lang, pageDescription, 0);
        page->Save();
        return id;
    }
    // The member's company record as a refresh from the host leaves it, with a logo item when LogoId is not 0.
    void PutCompany(const std::string& member, const std::string& name, const std::string& description, int logoId)
    {
        // The company and its logo go into the member's cached catalog, not into the site's own
        // catalog code.
        const std::string cached = catalog_network::CachedCode(member);
        TQueryGuard items(program.Connection());
        // The item row is written with plain SQL before the company object is created in the same
        // cached catalog.
        items->SetSQL("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) VALUES "
                      "(:CatalogCode, 2001, 2001, 2, 2001)");
        items->SetParam("CatalogCode", cached);
        items->ExecSQL();
        // Released before PutLogo opens its own guard on the same connection.
        items.Release();
        if (logoId != 0)
            PutLogo(cached, logoId);
        std::unique_ptr<TTolvexObject> company =
            Factory().CreateObjectTyped(kCompanyItemId, kCompanyClassId, 0, program.Connection(), cached);
        company->SetLangString("CompanyName", "XXX", name, 0);
        // An empty description is not written at all, so the record has no CompanyDescription. The
        // elaia case relies on this so that the page's typed description shows.
        if (!description.empty())
            company->SetLangString("CompanyDescription", "XXX", description, 0);
        // Written even when it is 0. In the test, olea's 0 is what leaves its card without a
        // picture.
        company->SetNumber("CompanyLogoImage", logoId, 0);
        company->Save();
    }
    std::string PublishedHome()
    {
        // The page is written to <Path>/<lang>/index.html. Fixing IndexFileName here keeps the
        // path read below correct.
        std::vector<std::string> params{"Path=" + site.Path(), "LangCode=" + lang, "IndexFileName=index.html"};
        TPublishLocally publish(params, program.Connection(),
                                TPublisherEnvironment{program.fixture.Gui(), nullptr, nullptr, &program.Root()});
        publish.Run();
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void. A failed run is recorded, but the file is still read.
        EXPECT_TRUE(publish.Succeeded());
        return TTempFolder::Read((fs::path(site.Path()) / lang / "index.html").string());
    }

    TStyleProgram program;
    const std::string code;
    const std::string lang;
    TTempFolder site;

private:
    // Adds a logo image to the cached catalog: an item row, an image object sized 1 by 1, and a
    // binary row holding the GIF bytes.
    void PutLogo(const std::string& cached, int logoId)
    {
        TQueryGuard items(program.Connection());
        items->SetSQL("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) VALUES "
                      "(:CatalogCode, :ItemId, 301, 3, :ItemId)");
        items->SetParam("CatalogCode", cached);
        items->SetParam("ItemId", logoId);
        items->ExecSQL();
        items.Release();
        std::unique_ptr<TTolvexObject> logo =
            Factory().CreateObjectTyped(logoId, kImageClassId, 0, program.Connection(), cached);
        logo->SetNumber("ImageWidth", 1, 0);
        logo->SetNumber("ImageHeight", 1, 0);
        logo->Save();
        // The length drops the zero that ends the literal. The pointer-and-length constructor
        // keeps the zero bytes inside the GIF, which a plain C-string constructor would stop at.
        const std::string gif(kLogoGif, sizeof kLogoGif - 1);
        TQueryGuard query(program.Connection());
        query->SetSQL("INSERT INTO CBinary (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, DataBlob, DataBytes, DataMimeType) VALUES (:CatalogCode, :ItemId, :ClassId, "
                      ":InstanceId, 6, 'XXX', 0, 252, :Blob, :Bytes, 'image/gif')");
        query->SetParam("CatalogCode", cached);
        query->SetParam("ItemId", logoId);
        query->SetParam("ClassId", kImageClassId);
        // Taken from the logo object saved above, so the blob row belongs to that instance.
        query->SetParam("InstanceId", logo->GetInstanceId());
        query->SetParam("Blob", TVariant(TBytes{gif}));
        query->SetParam("Bytes", static_cast<int>(gif.size()));
        query->ExecSQL();
    }
};

// The card of the home page that links to the member's page (the menu may link to it too).
std::string CardOf(const std::string& home, int memberPage)
{
    // Looks at each <li class="card" up to the next </li>, or to the end of the page if none
    // follows. It returns the first card holding the link: for page 1234 that is href="1234.html".
    // It returns an empty string when no card matches.
    const std::string href = "href=\"" + std::to_string(memberPage) + ".html\"";
    for (std::size_t start = home.find("<li class=\"card\""); start != std::string::npos;
         start = home.find("<li class=\"card\"", start + 1)) {
        const std::size_t end = home.find("</li>", start);
        const std::string card = home.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (card.find(href) != std::string::npos)
            return card;
    }
    return {};
}

TEST(NetworkMemberCards, AMembersCardShowsItsLogoAndTheDescriptionEnteredForIt)
{
    TNetworkSite s;
    const int elaia = s.AddMember("elaia", "Cold-pressed oil from Crete");
    s.PutCompany("elaia", "Elaia Groves", "", 3500);
    const int olea = s.AddMember("olea", "Typed for the page");
    s.PutCompany("olea", "Olea Press", "Olive presses since 1921", 0);

    const std::string home = s.PublishedHome();
    const std::string first = CardOf(home, elaia);
    // ASSERT stops the checks below from running on an empty card, and prints the whole page for
    // diagnosis.
    ASSERT_FALSE(first.empty()) << home;
    EXPECT_NE(first.find("Elaia Groves"), std::string::npos) << first;
    EXPECT_NE(first.find("Cold-pressed oil from Crete"), std::string::npos) << first;
    // The path starts with ../ because index.html sits in the language folder while images sits
    // next to it, at the top of the site folder.
    EXPECT_NE(first.find("src=\"../images/member-elaia-3500.gif\""), std::string::npos) << first;
    EXPECT_TRUE(fs::exists(fs::path(s.site.Path()) / "images" / "member-elaia-3500.gif"));

    const std::string second = CardOf(home, olea);
    ASSERT_FALSE(second.empty()) << home;
    EXPECT_NE(second.find("Olive presses since 1921"), std::string::npos) << second;
    // olea has both a company description and a typed one, and only the company's may appear.
    EXPECT_EQ(second.find("Typed for the page"), std::string::npos) << "the company's own description wins";
    EXPECT_EQ(second.find("<img"), std::string::npos) << "no logo, no picture";
}

}  // namespace
