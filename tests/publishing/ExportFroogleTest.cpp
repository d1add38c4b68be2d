// The product feed of a created catalog: exactly the expected bytes, the
// choice of prices, cleaned texts, category paths, and the catalogs that
// give no feed.
#include "PublishSiteFixture.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/Exceptions.h"
#include "publishing/ExportFroogle.h"
#include "publishing/FroogleSettings.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class TFeedCatalog {
public:
    // A shop that knows its web site's address (typed with a closing "/"),
    // its home page named Harbour Goods.
    TFeedCatalog()
    {
        // Only the schedules of the test.
        TQueryGuard query(site.Connection());
        query->SetSQL("DELETE FROM Items WHERE ItemType = 2002");
        query->ExecSQL();
        SetSiteAddress("https://harbour.example/shop/");
        site.SetName(site.HomePageId(), "Harbour Goods", "Hafenwaren");
    }

    void SetSiteAddress(const std::string& address)
    {
        site.Program().Root().Catalog().SetCatalogProperty(718, address, site.Connection(), TPublishSite::kCode);
    }

    int AddSchedule(const std::string& currency, int visibility)
    {
        const int id = site.AddItem(2002, 12);
        auto schedule = Object(id, "CommonPriceSchedule");
        schedule->SetString("CurrencyCode", currency, 0);
        schedule->SetNumber("PriceVisibility", visibility, 0);
        schedule->Save();
        return id;
    }

    int AddCategory(int parentId, const std::string& name)
    {
        const int id = site.AddItem(4001, parentId);
        site.SetName(id, name, name);
        return id;
    }

    // A product page with its name and description in English and its price rows (schedule, value).
    int AddProduct(int parentId, const std::string& name, const std::string& description,
                   const std::vector<std::pair<int, double>>& prices, const std::string& imageMember = "", int imageId = 0)
    {
        const int id = site.AddItem(4002, parentId);
        auto product = Object(id, "Product");
        product->SetLangString("Name", "EN", name, 0);
        product->SetLangString("Description", "EN", description, 0);
        product->Save();
        if (!imageMember.empty()) {
            auto images = Object(id, "ProductImages");
            images->SetNumber(imageMember, imageId, 0);
            images->Save();
        }
        auto rows = Object(id, "Prices");
        for (const auto& [schedule, value] : prices) {
            std::unique_ptr<TTolvexObject> price = Factory().CreateObjectTyped(
                id, ClassId("Price"), rows->GetInstanceId(), site.Connection(), TPublishSite::kCode);
            price->SetNumber("PriceSchedule", schedule, 0);
            price->SetNumber("PriceValue", value, 0);
            price->Save();
        }
        lastProduct_ = id;
        return id;
    }

    // Sets Member of the product's Index-th price row.
    void SetRow(int productId, std::size_t index, const std::string& member, double value)
    {
        std::vector<std::string> instances;
        site.Data().GetQueries().ListInstanceIds(productId, ClassId("Price"), site.Connection(), TPublishSite::kCode,
                                                 instances);
        ASSERT_LT(index, instances.size());
        std::unique_ptr<TAbstractCObject> row = Factory().GetObjectByInstance(
            productId, std::stoi(instances[index]), site.Connection(), TPublishSite::kCode);
        ASSERT_NE(row, nullptr);
        row->SetNumber(member, value, 0);
        row->Save();
    }
    int LastProduct() const { return lastProduct_; }

    int AddImage()
    {
        const int id = site.AddItem(301, 3);
        site.AddBinary(id, 5, "image/jpeg", "jpeg-bytes");
        return id;
    }

    std::unique_ptr<TExportFroogle> Make(std::vector<std::string>& params)
    {
        return std::make_unique<TExportFroogle>(params, site.Connection(),
                                                TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(),
                                                                      &site.Program().Root(), nullptr});
    }

    TPublishSite site;

private:
    int lastProduct_ = 0;
    TTolvexObjectFactory& Factory() { return site.Program().Root().Catalog().GetObjectFactory(); }
    int ClassId(const std::string& tag) { return site.Program().Root().ObjectContext().GetClassId(tag); }
    std::unique_ptr<TTolvexObject> Object(int itemId, const std::string& tag)
    {
        return Factory().CreateObjectTyped(itemId, ClassId(tag), 0, site.Connection(), TPublishSite::kCode);
    }
};

TEST(ExportFroogle, TheFeedIsTheExpectedBytes)
{
    TFeedCatalog catalog;
    const int usd = catalog.AddSchedule("USD", 0);
    const int hidden = catalog.AddSchedule("USD", 3);
    const int eur = catalog.AddSchedule("EUR", 0);
    const int image = catalog.AddImage();
    const int tools = catalog.AddCategory(catalog.site.HomePageId(), "Tools");
    const int saws = catalog.AddCategory(tools, "Saws & Blades");
    const int saw = catalog.AddProduct(saws, "Saw \"Deluxe\" caf\xc3\xa9", "Sharp.\tCuts wood;\r\nfast", {{usd, 12.5}},
                                       "MainImage", image);
    catalog.AddProduct(saws, "Hidden saw", "", {{hidden, 9}});
    const int blade = catalog.AddProduct(tools, "Blade 10/20", "", {{eur, 10}, {usd, 0}, {usd, 7}},
                                         "ThumbnailImage", image);
    const int file = catalog.AddProduct(catalog.site.HomePageId(), "File", "Fine", {{usd, 1234.567}});
    catalog.AddProduct(tools, "", "no name", {{usd, 3}});

    TTempFolder folder;
    std::vector<std::string> params{"FileName=" + folder.File("feed.txt")};
    auto exporter = catalog.Make(params);
    exporter->Run();
    // The shop's own address; a product directly under Home has no
    // category (the home page's name is never one); a product without a
    // description has none in the feed, and the log says what each lacks.
    const std::string site = "https://harbour.example/shop";
    const std::string imageUrl = site + "/images/" + std::to_string(image) + ".jpeg";
    const std::string expected =
        "product_url\tname\tdescription\timage_url\tcategory\tprice\r\n" +
        site + "/EN/" + std::to_string(saw) + ".html\tSaw Deluxe caf\tSharp. Cuts wood fast\t" + imageUrl +
        "\tTools > Saws  Blades\t12.50\r\n" +
        site + "/EN/" + std::to_string(blade) + ".html\tBlade 10/20\t\t" + imageUrl + "\tTools\t7.00\r\n" +
        site + "/EN/" + std::to_string(file) + ".html\tFile\tFine\t\t\t1234.57\r\n";
    EXPECT_EQ(TTempFolder::Read(folder.File("feed.txt")), expected);
    EXPECT_TRUE(exporter->Succeeded());
    EXPECT_TRUE(catalog.site.Runner().Has("Added: Saw Deluxe caf"));
    EXPECT_TRUE(catalog.site.Runner().Has("Blade 10/20 has no description"));
    EXPECT_TRUE(catalog.site.Runner().Has("File has no category: place it below a product line"));
    EXPECT_TRUE(catalog.site.Runner().Has("File has no picture"));
    EXPECT_FALSE(catalog.site.Runner().Has("Saw Deluxe caf has no picture"));
    EXPECT_EQ(catalog.site.Runner().Last(), "Successfully exported.");
}

TEST(ExportFroogle, CatalogsWithoutDollarPricesOrProductsGiveNoFile)
{
    struct TCase {
        const char* name;
        std::vector<std::string> currencies;  // public schedules
        bool withProduct;
        const char* boxKind;
        const char* message;
    };
    // The currency code must be exactly "USD".
    const TCase cases[] = {
        {"OnlyEuroAndLowerCaseDollar", {"EUR", "usd"}, true, "error", "Only prices in USD are valid at Froogle"},
        {"NoProducts", {"USD"}, false, "information", "There is no products to export"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFeedCatalog catalog;
        int schedule = 0;
        for (const std::string& currency : c.currencies)
            schedule = catalog.AddSchedule(currency, 0);
        if (c.withProduct)
            catalog.AddProduct(catalog.site.HomePageId(), "Saw", "", {{schedule, 10}});
        TTempFolder folder;
        std::vector<std::string> params{"FileName=" + folder.File("feed.txt")};
        auto exporter = catalog.Make(params);
        exporter->Run();
        EXPECT_FALSE(fs::exists(folder.File("feed.txt")));
        EXPECT_FALSE(exporter->Succeeded());
        const std::vector<std::string> shown = catalog.site.Program().Gui().Messages(c.boxKind);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), c.message);
        if (std::string(c.boxKind) == "error") {
            EXPECT_TRUE(catalog.site.Runner().Has(c.message)) << "the log says why";
        }
    }
}

// The feed advertises the price the product's page gives for one piece: of
// the first public dollar schedule (in the schedules' order) that has a row
// for one piece, the lowest such row, whatever order the product's rows
// were entered in; never a volume price or a request for a quote; a
// schedule without a currency has the catalog's default one; a product left
// out is logged with the reason.
TEST(ExportFroogle, ThePriceIsTheOnePiecePriceOfTheFirstScheduleThePageLists)
{
    TFeedCatalog catalog;
    const int retail = catalog.AddSchedule("USD", 0);
    const int trade = catalog.AddSchedule("", 0);  // the default currency, USD below
    const int hidden = catalog.AddSchedule("USD", 1);
    catalog.site.Program().Root().Catalog().SetCatalogProperty(706, "USD", catalog.site.Connection(),
                                                               TPublishSite::kCode);
    const int lamp = catalog.AddProduct(catalog.site.HomePageId(), "Lamp", "", {{trade, 8}, {retail, 10}});
    const int mug = catalog.AddProduct(catalog.site.HomePageId(), "Mug", "",
                                       {{hidden, 5}, {retail, 0}, {trade, 7.5}, {retail, 9}, {retail, 8.25}});
    const int volume = catalog.AddProduct(catalog.site.HomePageId(), "Cup", "", {{retail, 4}, {trade, 4.5}});
    // A minimum of ten pieces: a volume price; and a request for quote.
    catalog.SetRow(volume, 0, "MinimumQuantity", 10);
    catalog.AddProduct(catalog.site.HomePageId(), "Bowl", "", {{retail, 6}});
    catalog.SetRow(catalog.LastProduct(), 0, "IsRequestForQuote", 1);

    TTempFolder folder;
    std::vector<std::string> params{"FileName=" + folder.File("feed.txt")};
    catalog.Make(params)->Run();
    const std::string feed = TTempFolder::Read(folder.File("feed.txt"));
    const std::string page = "https://harbour.example/shop/EN/";
    EXPECT_NE(feed.find(page + std::to_string(lamp) + ".html\tLamp\t\t\t\t10.00\r\n"), std::string::npos) << feed;
    EXPECT_NE(feed.find(page + std::to_string(mug) + ".html\tMug\t\t\t\t8.25\r\n"), std::string::npos) << feed;
    EXPECT_NE(feed.find(page + std::to_string(volume) + ".html\tCup\t\t\t\t4.50\r\n"), std::string::npos) << feed;
    EXPECT_EQ(feed.find("\tBowl\t"), std::string::npos);
    EXPECT_TRUE(catalog.site.Runner().Has("Left out: Bowl (no public price in USD for one piece)"));
}

// A shop that knows no address of its site has no addresses to give the
// feed (the installation's placeholder is nobody's site): the box says why
// and where the address is entered, and no file is written.
TEST(ExportFroogle, WithoutTheSitesAddressTheBoxSaysWhereToEnterIt)
{
    TFeedCatalog catalog;
    catalog.SetSiteAddress("");
    const int usd = catalog.AddSchedule("USD", 0);
    catalog.AddProduct(catalog.site.HomePageId(), "Kettle", "Steel", {{usd, 10}});
    TTempFolder folder;
    std::vector<std::string> params{"FileName=" + folder.File("feed.txt")};
    auto exporter = catalog.Make(params);
    const std::string why = "There is no products to export: the feed gives the address of each product's page, "
                            "and the catalog has no web site address. Type it as \"Web Site URL\" in Web > "
                            "Publish by FTP... and start that publish: the address is kept once a publish by FTP "
                            "starts (Cancel keeps nothing). Then export again.";
    // Raised, the reason is what the runner window's one box says.
    try {
        exporter->Run();
        ADD_FAILURE() << "the export ran without the site's address";
    } catch (const EPublisherTolvexException& error) {
        EXPECT_EQ(error.what(), why);
    }
    EXPECT_FALSE(fs::exists(folder.File("feed.txt")));
    EXPECT_FALSE(exporter->Succeeded());
    EXPECT_TRUE(catalog.site.Program().Gui().Messages("error").empty()) << "no second box";
    EXPECT_EQ(catalog.site.Runner().Last(), why);
    for (const std::string& line : catalog.site.Runner().Texts())
        EXPECT_EQ(line.find("example.com"), std::string::npos) << line;
}

TEST(ExportFroogle, CleaningKeepsOnlyTheFeedsCharacters)
{
    // A line break (CR LF once) or a tab parts words as one blank; blanks stay as typed.
    EXPECT_EQ(TExportFroogle::CleanText("a\tb\r\nc \"d\" 'e' caf\xc3\xa9 *+,-./\\_ 09 AZ  az <>&;:!?#"),
              "a b c d e caf *+,-./\\_ 09 AZ  az ");
    EXPECT_EQ(TExportFroogle::CleanText("Brass.\nLinen shade.\r\n"), "Brass. Linen shade. ");
}

}  // namespace

namespace {

TEST(FroogleSettings, AreStoredInItem1511AndLoadedBack)
{
    TPublishSite site;
    TTolvex& root = site.Program().Root();
    const TFroogleSettings initial = TFroogleSettings::Load(root, site.Connection(), "EN");
    EXPECT_EQ(initial.FTPSite, TFroogleSettings::kDefaultFtpSite);
    EXPECT_EQ(initial.UserName, "");
    EXPECT_FALSE(root.Catalog().ItemExists(1511, TPublishSite::kCode, site.Connection()));

    TFroogleSettings settings{"ftp://upload.test", "shop-user", "p\"w d"};
    settings.Store(root, site.Connection(), "EN");
    settings.UserName = "second";
    settings.Store(root, site.Connection(), "EN");
    const TItemDescription item = site.Data().GetItemDescription(1511, TPublishSite::kCode, site.Connection());
    EXPECT_EQ(item.ItemType, 1511);
    EXPECT_EQ(item.ParentItemId, 0);
    const TFroogleSettings loaded = TFroogleSettings::Load(root, site.Connection(), "EN");
    EXPECT_EQ(loaded.FTPSite, "ftp://upload.test");
    EXPECT_EQ(loaded.UserName, "second");
    EXPECT_EQ(loaded.Password, "p\"w d");
}

}  // namespace
