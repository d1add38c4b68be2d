// What the editors store for a shop, a hotel and a restaurant reaches the published
// site: every field meant for visitors is filled as the editors store it,
// the site is published into a folder and each value is looked for on the
// page it belongs to; the fields left off the pages are listed with the
// reason. The shop's cart forms are parsed and checked against PayPal's
// documented variables and the product's price, options and stock code.
#include "PublishSiteFixture.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "common/PictureCodec.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"

#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Nbsp = "\xC2\xA0";

// ---- filling the catalog as the editors store it -----------------------------------

class TFilledSite {
public:
    explicit TFilledSite(int catalogType) : site({}, catalogType) {}

    TTolvexObjectFactory& Factory() { return site.Program().Root().Catalog().GetObjectFactory(); }
    int ClassId(const std::string& tag) { return site.Program().Root().ObjectContext().GetClassId(tag); }

    // The item's object of the class, made when it has none.
    std::unique_ptr<TTolvexObject> Object(int itemId, const std::string& tag)
    {
        std::unique_ptr<TTolvexObject> object =
            Factory().GetObjectTyped(itemId, ClassId(tag), site.Connection(), TPublishSite::kCode);
        if (!object || object->GetInstanceId() == 0)
            object = Factory().CreateObjectTyped(itemId, ClassId(tag), 0, site.Connection(), TPublishSite::kCode);
        return object;
    }
    // A sub-object appended to Member of Parent, as the editors add price rows and combinations.
    std::unique_ptr<TAbstractCObject> Sub(TTolvexObject& parent, const std::string& member, const std::string& tag)
    {
        std::unique_ptr<TAbstractCObject> sub(parent.AddSubObject(member, tag, "XXX"));
        EXPECT_NE(sub, nullptr) << tag;
        parent.Save();
        return sub;
    }
    void Property(int number, const std::string& value)
    {
        site.Program().Root().Catalog().SetCatalogProperty(number, value, site.Connection(), TPublishSite::kCode);
    }
    // An image item of Width x Height pixels; Large and Thumbnail name its copies.
    int Image(int width, int height, int large = 0, int thumbnail = 0)
    {
        const int id = site.AddItem(301, 3);
        site.AddBinary(id, 5, "image/png", Png(width, height, ++images_));
        auto image = Object(id, "Image");
        image->SetNumber("ImageWidth", width, 0);
        image->SetNumber("ImageHeight", height, 0);
        image->SetNumber("LargeItemId", large, 0);
        image->SetNumber("ThumbnailItemId", thumbnail, 0);
        image->Save();
        return id;
    }
    int Named(int itemType, int parentId, const std::string& name)
    {
        const int id = site.AddItem(itemType, parentId);
        site.SetName(id, name, name);
        return id;
    }
    // Publishes in English; the pages by file name. With TOLVEX_KEEP_SITES
    // set, the site is also copied into that folder (to look at it).
    std::map<std::string, std::string> Publish(const std::string& name)
    {
        std::vector<std::string> params = site.Params("EN");
        site.Make(params)->Run();
        EXPECT_EQ(site.Runner().Last(), "Successfully published.");
        if (const char* keep = std::getenv("TOLVEX_KEEP_SITES"); keep && !name.empty())
            fs::copy(site.Site().Path(), fs::path(keep) / name,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return site.Files();
    }

    TPublishSite site;

private:
    // A real picture (the published sites are looked at in a browser): a
    // soft diagonal blend from one colour of a small palette to the next.
    static std::string Png(int width, int height, int n)
    {
        static constexpr std::uint8_t kPalette[][3] = {
            {46, 94, 138}, {196, 122, 68}, {92, 140, 92}, {170, 86, 96}, {214, 184, 110}, {110, 96, 160}};
        const std::uint8_t* from = kPalette[n % 6];
        const std::uint8_t* to = kPalette[(n + 1) % 6];
        TPicture picture(width, height, TPictureKind::Png);
        std::uint8_t* pixel = picture.Pixels();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double t = (static_cast<double>(x) / width + static_cast<double>(y) / height) / 2;
                for (int c = 0; c < 3; ++c)
                    *pixel++ = static_cast<std::uint8_t>(from[c] + (to[c] - from[c]) * t);
                *pixel++ = 255;
            }
        return TPictureCodec::ForKind(TPictureKind::Png).Encode(picture);
    }
    int images_ = 0;
};

// A value meant for visitors, the page it belongs on and the text that shows it.
struct TShown {
    const char* Field;
    std::string Page;
    std::string Text;
};

void ExpectShown(const std::map<std::string, std::string>& files, const std::vector<TShown>& shown)
{
    for (const TShown& s : shown) {
        SCOPED_TRACE(s.Field);
        const auto page = files.find(s.Page);
        ASSERT_NE(page, files.end()) << s.Page;
        EXPECT_NE(page->second.find(s.Text), std::string::npos) << s.Text << "\n--- " << s.Page;
    }
}

// ---- reading the published forms -----------------------------------------------------

struct TForm {
    std::string Action;
    std::multimap<std::string, std::string> Fields;  // hidden and chosen values; a select's first option
    std::map<std::string, std::vector<std::string>> Choices;  // every option of each select
    std::string Field(const std::string& name) const
    {
        const auto at = Fields.find(name);
        return at == Fields.end() ? std::string("(none)") : at->second;
    }
};

std::string Attr(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

std::vector<xmlNodePtr> XPath(xmlDocPtr doc, const std::string& path, xmlNodePtr from)
{
    std::vector<xmlNodePtr> nodes;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(xmlXPathNewContext(doc),
                                                                             xmlXPathFreeContext);
    context->node = from;
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), context.get()), xmlXPathFreeObject);
    if (result && result->nodesetval)
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            nodes.push_back(result->nodesetval->nodeTab[i]);
    return nodes;
}

std::vector<TForm> Forms(const std::string& html)
{
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "utf-8",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        xmlFreeDoc);
    std::vector<TForm> forms;
    for (xmlNodePtr form : XPath(doc.get(), "//form", xmlDocGetRootElement(doc.get()))) {
        TForm f{Attr(form, "action"), {}, {}};
        for (xmlNodePtr input : XPath(doc.get(), ".//input", form))
            f.Fields.emplace(Attr(input, "name"), Attr(input, "value"));
        for (xmlNodePtr select : XPath(doc.get(), ".//select", form)) {
            const std::vector<xmlNodePtr> options = XPath(doc.get(), "option", select);
            f.Fields.emplace(Attr(select, "name"), options.empty() ? "" : Attr(options.front(), "value"));
            for (xmlNodePtr option : options)
                f.Choices[Attr(select, "name")].push_back(Attr(option, "value"));
        }
        forms.push_back(std::move(f));
    }
    return forms;
}

// The names PayPal's Website Payments Standard documents for buttons and carts.
const std::set<std::string> kPayPalVariables = {
    "cmd",      "add",         "display",       "business", "item_name", "item_number", "amount", "charset",
    "currency_code", "quantity", "shipping", "shipping2", "no_note",   "no_shipping", "custom",
    "image_url", "on0", "os0", "on1", "os1", "on2", "os2", "on3", "os3", "on4", "os4", "on5", "os5", "on6", "os6"};

const std::string kPayPal = "https://www.paypal.com/cgi-bin/webscr";

// ---- the shop ---------------------------------------------------------------------------

struct TShop {
    int product = 0, apron = 0, unpriced = 0, logo = 0, blue = 0, red = 0;
};

// A product with two public schedules (retail and trade) and a hidden one,
// per-option retail prices with a stock code for one combination, a volume
// price, and the cart's settings; a product whose options are chosen in
// the cart; and a product without a price.
TShop FillShop(TFilledSite& f, const std::string& cart)
{
    TShop shop;
    {
        TQueryGuard query(f.site.Connection());
        query->SetSQL("DELETE FROM Items WHERE ItemType = 2002");
        query->ExecSQL();
    }
    const auto schedule = [&](const std::string& name, const std::string& currency, int visibility) {
        const int id = f.Named(2002, 12, name);
        auto s = f.Object(id, "CommonPriceSchedule");
        s->SetString("CurrencyCode", currency, 0);
        s->SetNumber("PriceVisibility", visibility, 0);
        s->Save();
        return id;
    };
    const int retail = schedule("Retail", "EUR", 0);
    const int trade = schedule("Trade", "EUR", 0);
    const int hidden = schedule("Staff", "EUR", 3);
    f.Property(706, "EUR");
    f.Property(731, cart);
    f.Property(734, "sales@harbour.example");

    // Catalog options and the cart's settings of the company item.
    shop.logo = f.Image(150, 50);
    auto paypal = f.Object(kCompanyItemId, "PaypalSettings");
    paypal->SetString("Custom", "order-42", 0);
    paypal->SetBoolean("NoNote", true, 0);
    paypal->SetBoolean("NoShipping", true, 0);
    paypal->SetNumber("Shipping", 4.5, 0);
    paypal->SetNumber("Shipping2", 1.25, 0);
    paypal->SetNumber("PaypalLogo", shop.logo, 0);
    paypal->Save();
    auto company = f.Object(kCompanyItemId, "CommonCompanyInfo");
    company->SetString("CompanyEmail", "hello@harbour.example", 0);
    company->Save();

    // The option library: Colour with Blue and Red.
    const int colour = f.Named(302, 13, "Colour");
    shop.blue = f.Named(302, colour, "Blue");
    shop.red = f.Named(302, colour, "Red");

    shop.product = f.site.AddItem(4002, f.site.HomePageId());
    f.site.SetName(shop.product, "Harbour mug (MUG-1)", "Hafenbecher (MUG-1)");
    auto product = f.Object(shop.product, "Product");
    product->SetString("Code", "MUG-1", 0);
    product->SetLangString("Name", "EN", "Harbour mug", 0);
    product->SetLangString("Description", "EN", "Stoneware, glazed by hand.\nSafe in the dishwasher.", 0);
    product->SetLangString("History", "EN", "First thrown in 1998.", 0);
    product->Save();
    auto specs = f.Object(shop.product, "ProductSpecs");
    specs->SetString("Height", "11", 0);
    specs->SetString("DimensionsUnit", "cm", 0);
    specs->SetString("Weight", "0.4", 0);
    specs->SetString("WeightUnit", "kg", 0);
    specs->SetLangString("Material", "EN", "Stoneware", 0);
    specs->SetLangString("PackingDetails", "EN", "Boxed singly", 0);
    specs->SetString("DominantColor", "Pantone 2945", 0);
    specs->Save();
    auto shipping = f.Object(shop.product, "ProductShipping");
    shipping->SetString("MonthlyCapacity", "400", 0);
    shipping->SetString("PreparationTimeToShip", "3", 0);
    shipping->Save();
    const int photo = f.Image(240, 180);
    auto images = f.Object(shop.product, "ProductImages");
    images->SetNumber("MainImage", photo, 0);
    images->Save();

    auto options = f.Object(shop.product, "ProductOptions");
    options->SetBoolean("HasOptions", true, 0);
    options->SetNumber("Options", colour, 0);
    options->Save();
    auto combination = f.Sub(*options, "OptionObjects", "ProductOption");
    combination->SetNumber("OptionItemId", shop.blue, 0);
    combination->SetString("SKU", "MUG-1-BLUE", 0);
    combination->Save();

    auto prices = f.Object(shop.product, "Prices");
    prices->SetBoolean("HasPricesForEachOption", true, 0);
    prices->Save();
    const auto row = [&](int scheduleId, double value, int option, int minimum) {
        auto price = f.Sub(*prices, "Price", "Price");
        price->SetNumber("PriceSchedule", scheduleId, 0);
        price->SetNumber("PriceValue", value, 0);
        price->SetNumber("QuantityAtStock", 20, 0);
        price->SetNumber("MinimumQuantity", minimum, 0);
        price->SetBoolean("IsMinimumQuantity", minimum > 0, 0);
        if (option)
            price->SetNumber("OptionItemId", option, 0);
        price->Save();
    };
    row(retail, 12.5, shop.blue, 0);
    row(retail, 13.75, shop.red, 0);
    row(retail, 8, shop.blue, 10);
    row(trade, 9.1, shop.blue, 0);
    row(hidden, 5.55, shop.blue, 0);

    // A product with options chosen in the cart (one price for every
    // combination) and a price in each public schedule.
    const int size = f.Named(302, 13, "Size");
    for (const char* value : {"S", "M", "L"})
        f.Named(302, size, value);
    shop.apron = f.site.AddItem(4002, f.site.HomePageId());
    f.site.SetName(shop.apron, "Linen apron", "Leinenschürze");
    auto apron = f.Object(shop.apron, "Product");
    apron->SetString("Code", "APR-2", 0);
    apron->SetLangString("Name", "EN", "Linen apron", 0);
    apron->SetLangString("Description", "EN", "Heavy linen with a deep front pocket.", 0);
    apron->Save();
    auto apronImages = f.Object(shop.apron, "ProductImages");
    apronImages->SetNumber("MainImage", f.Image(240, 240), 0);
    apronImages->Save();
    auto apronOptions = f.Object(shop.apron, "ProductOptions");
    apronOptions->SetBoolean("HasOptions", true, 0);
    apronOptions->SetNumber("Options", size, 0);
    apronOptions->Save();
    auto apronPrices = f.Object(shop.apron, "Prices");
    apronPrices->Save();
    for (const auto& [scheduleId, value] : {std::pair{retail, 24.0}, std::pair{trade, 18.0}}) {
        auto price = f.Sub(*apronPrices, "Price", "Price");
        price->SetNumber("PriceSchedule", scheduleId, 0);
        price->SetNumber("PriceValue", value, 0);
        price->Save();
    }

    shop.unpriced = f.site.AddItem(4002, f.site.HomePageId());
    f.site.SetName(shop.unpriced, "Teapot", "Teekanne");
    auto teapot = f.Object(shop.unpriced, "Product");
    teapot->SetLangString("Name", "EN", "Teapot", 0);
    teapot->Save();
    return shop;
}

std::string PageOf(int id)
{
    return "EN/" + std::to_string(id) + ".html";
}

TEST(PublishLocallyShop, EveryFieldMeantForVisitorsIsOnItsPage)
{
    TFilledSite f(1);
    const TShop shop = FillShop(f, "paypal");
    const auto files = f.Publish("shop");
    const std::string page = PageOf(shop.product);
    ExpectShown(files, {
        // Product Info
        {"Product.Name", page, "<h1"},
        {"Product.Name", page, "Harbour mug"},
        {"Product.Code", page, "MUG-1"},
        {"Product.Description, its line break kept", page, "Stoneware, glazed by hand.<br>Safe in the dishwasher."},
        {"Product.History", page, "First thrown in 1998."},
        // Specs and Shipping
        {"ProductSpecs.Height with its unit", page, "11 cm"},
        {"ProductSpecs.Weight with its unit", page, "0.4 kg"},
        {"ProductSpecs.Material", page, "Stoneware</dd>"},
        {"ProductSpecs.PackingDetails", page, "Boxed singly"},
        {"ProductSpecs.DominantColor", page, "Pantone 2945"},
        {"ProductShipping.MonthlyCapacity", page, "400"},
        {"ProductShipping.PreparationTimeToShip", page, "Ready to ship in (days)</dt><dd>3<"},
        // Main Image
        {"ProductImages.MainImage", page, "../images/"},
        // Options: the values and the stock code of the combination
        {"ProductOptions.Options", page, "<dt>Colour</dt>"},
        {"option value", page, "<li>Red</li>"},
        {"ProductOption.SKU", page, "<td>MUG-1-BLUE</td>"},
        // Prices: the retail price for one piece, the schedules named, the volume price with its quantity
        {"retail price for one piece", page, "<span class=\"price-from\">from</span> 12.50" + Nbsp + "EUR"},
        {"schedule name", page, ">Retail</td>"},
        {"second public schedule's name", page, ">Trade</td>"},
        {"trade price with its currency", page, "9.10" + Nbsp + "EUR"},
        {"volume price", page, "8.00" + Nbsp + "EUR"},
        {"volume price's minimum quantity", page, "data-label=\"Minimum order\">10</td>"},
        {"price of the other option", page, "13.75" + Nbsp + "EUR"},
        // The home page's card: retail, one piece
        {"card price", "EN/index.html", "<span class=\"price-from\">from</span> 12.50" + Nbsp + "EUR"},
    });
    const std::string& html = files.at(page);
    // Deliberately not published: the hidden schedule's prices (its buyers
    // log in at the hosting service), the stock quantity (an internal
    // count), the specs' keywords and internal notes, the shipping tab's
    // storage location, tax class and date introduced (the shop's own
    // records).
    EXPECT_EQ(html.find("5.55"), std::string::npos);
    EXPECT_EQ(html.find("Staff"), std::string::npos);
    EXPECT_EQ(files.at("EN/index.html").find("from</span> 8.00"), std::string::npos);
    EXPECT_EQ(files.at("EN/index.html").find("from</span> 9.10"), std::string::npos);
}

// The cart forms of each kind of cart, field by field.
TEST(PublishLocallyShop, TheCartFormsCarryPayPalsVariablesWithThePriceOptionsAndStockCode)
{
    for (const std::string cart : {"paypal", "paypalbuyitnow"}) {
        SCOPED_TRACE(cart);
        TFilledSite f(1);
        const TShop shop = FillShop(f, cart);
        const bool buyNow = cart == "paypalbuyitnow";
        // PayPal shows the logo from its full address: the site's address
        // the catalog knows (here typed with a closing "/"); the Buy It Now
        // shop knows none, so its forms go without the logo.
        if (!buyNow)
            f.Property(718, "https://harbour.example/shop/");
        const auto files = f.Publish("shop-" + cart);
        const std::vector<TForm> forms = Forms(files.at(PageOf(shop.product)));
        // Blue and red at retail and blue at the trade price for one piece
        // (each price the page lists for one piece can be paid), and (cart
        // only) the view of the cart.
        ASSERT_EQ(forms.size(), buyNow ? 3u : 4u);
        for (const TForm& form : forms) {
            EXPECT_EQ(form.Action, kPayPal);
            for (const auto& [name, value] : form.Fields)
                EXPECT_EQ(kPayPalVariables.count(name), 1u) << name;
            EXPECT_EQ(form.Field("business"), "sales@harbour.example");
        }
        struct TRow {
            std::string Value, Amount, ItemNumber;
        };
        const TRow rows[] = {{"Blue", "12.50", "MUG-1-BLUE"}, {"Red", "13.75", "MUG-1"}, {"Blue", "9.10", "MUG-1-BLUE"}};
        for (std::size_t i = 0; i < 3; ++i) {
            const TForm& form = forms[i];
            SCOPED_TRACE(rows[i].Value);
            EXPECT_EQ(form.Field("cmd"), buyNow ? "_xclick" : "_cart");
            EXPECT_EQ(form.Field("add"), buyNow ? "(none)" : "1");
            EXPECT_EQ(form.Field("item_name"), "Harbour mug");
            EXPECT_EQ(form.Field("item_number"), rows[i].ItemNumber);
            EXPECT_EQ(form.Field("amount"), rows[i].Amount);
            EXPECT_EQ(form.Field("currency_code"), "EUR");
            EXPECT_EQ(form.Field("charset"), "utf-8");
            EXPECT_EQ(form.Field("on0"), "Colour");
            EXPECT_EQ(form.Field("os0"), rows[i].Value);
            EXPECT_EQ(form.Field("shipping"), "4.50");
            EXPECT_EQ(form.Field("shipping2"), "1.25");
            EXPECT_EQ(form.Field("no_note"), "1");
            EXPECT_EQ(form.Field("no_shipping"), "2") << "a buyer who pays shipping gives an address";
            EXPECT_EQ(form.Field("custom"), "order-42");
            EXPECT_EQ(form.Field("image_url"), buyNow ? std::string("(none)")
                                                       : "https://harbour.example/shop/images/" +
                                                             std::to_string(shop.logo) + ".png");
        }
        const std::vector<std::string> log = f.site.Runner().Texts();
        const bool logged = std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("PayPal logo is left out") != std::string::npos;
        });
        EXPECT_EQ(logged, buyNow);
        if (!buyNow) {
            EXPECT_EQ(forms[3].Field("cmd"), "_cart");
            EXPECT_EQ(forms[3].Field("display"), "1");
            EXPECT_EQ(forms[3].Field("amount"), "(none)");
        }
        // A price for every combination: the buyer chooses the option's
        // value in the form, at the retail and at the trade price.
        const std::vector<TForm> apron = Forms(files.at(PageOf(shop.apron)));
        ASSERT_EQ(apron.size(), buyNow ? 2u : 3u);
        EXPECT_EQ(apron[1].Field("amount"), "18.00");
        EXPECT_EQ(apron[1].Choices.at("os0"), (std::vector<std::string>{"S", "M", "L"}));
        EXPECT_EQ(apron[0].Field("item_number"), "APR-2");
        EXPECT_EQ(apron[0].Field("amount"), "24.00");
        EXPECT_EQ(apron[0].Field("on0"), "Size");
        EXPECT_EQ(apron[0].Field("os0"), "S");
        // A product without a price gets no button.
        EXPECT_TRUE(Forms(files.at(PageOf(shop.unpriced))).empty());
    }
}

// "No Shipping" with the costs the shop charges: the payment page asks for
// the buyer's address and requires it (no_shipping 2: what is shipped needs
// it); with no cost charged it asks for none (1); without "No Shipping" the
// page's own choice stands (no field). The stored settings stay as typed.
TEST(PublishLocallyShop, ABuyerWhoPaysShippingIsAskedForTheAddress)
{
    struct TCase {
        bool NoShipping;
        double Shipping, Shipping2;
        std::string Field;  // no_shipping of the form; "(none)": not sent
    };
    const TCase cases[] = {{true, 4.5, 1.25, "2"}, {true, 0, 3, "2"}, {true, 0, 0, "1"}, {false, 0, 0, "(none)"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "NoShipping " << c.NoShipping << ", costs " << c.Shipping << " and "
                                        << c.Shipping2);
        TFilledSite f(1);
        const TShop shop = FillShop(f, "paypal");
        auto paypal = f.Object(kCompanyItemId, "PaypalSettings");
        paypal->SetBoolean("NoShipping", c.NoShipping, 0);
        paypal->SetNumber("Shipping", c.Shipping, 0);
        paypal->SetNumber("Shipping2", c.Shipping2, 0);
        paypal->Save();
        const auto files = f.Publish("shop-paypal");
        const std::vector<TForm> forms = Forms(files.at(PageOf(shop.product)));
        ASSERT_FALSE(forms.empty());
        for (const TForm& form : forms) {
            if (form.Field("cmd") == "_cart" && form.Field("display") != "1") {
                EXPECT_EQ(form.Field("no_shipping"), c.Field);
            }
        }
        EXPECT_EQ(f.Object(kCompanyItemId, "PaypalSettings")->GetBoolean("NoShipping", 0), c.NoShipping);
    }
}

TEST(PublishLocallyShop, OtherCartsOfferAQuoteOrTheirOwnFormOrNothing)
{
    struct TCase {
        std::string Cart;
        std::size_t Forms;
        std::string Action;  // of the first form
        std::string Text;    // on the product's page; empty: nothing to find
    };
    const TCase cases[] = {
        {"rfq", 0, "", "href=\"mailto:hello@harbour.example?subject=Request%20a%20quote%3A%20Harbour%20mug%20(MUG-1)\""},
        {"yes", 3, "", "data-cart=\"yes\""},
        {"https://cart.harbour.example/add", 3, "https://cart.harbour.example/add", ""},
        {"no", 0, "", ""},
        // PayPal without an account cannot sell.
        {"paypal-without-account", 0, "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Cart);
        TFilledSite f(1);
        const bool noAccount = c.Cart == "paypal-without-account";
        const TShop shop = FillShop(f, noAccount ? "paypal" : c.Cart);
        if (noAccount)
            f.Property(734, "");
        const auto files = f.Publish("");
        const std::string& html = files.at(PageOf(shop.product));
        const std::vector<TForm> forms = Forms(html);
        ASSERT_EQ(forms.size(), c.Forms);
        if (!forms.empty()) {
            EXPECT_EQ(forms[0].Action, c.Action);
            EXPECT_EQ(forms[0].Field("item_number"), "MUG-1-BLUE");
            EXPECT_EQ(forms[0].Field("amount"), "12.50");
            EXPECT_EQ(forms[0].Field("quantity"), "1");
        }
        if (!c.Text.empty()) {
            EXPECT_NE(html.find(c.Text), std::string::npos) << html;
        }
        EXPECT_EQ(html.find("paypal.com"), std::string::npos);
    }
}

// A shop selling through PayPal's cart in the schedules Name, Currency and
// Visibility; answers the schedules' ids.
std::vector<int> SimpleShop(TFilledSite& f, const std::vector<std::tuple<std::string, std::string, int>>& schedules)
{
    {
        TQueryGuard query(f.site.Connection());
        query->SetSQL("DELETE FROM Items WHERE ItemType = 2002");
        query->ExecSQL();
    }
    std::vector<int> ids;
    for (const auto& [name, currency, visibility] : schedules) {
        const int id = f.Named(2002, 12, name);
        auto s = f.Object(id, "CommonPriceSchedule");
        s->SetString("CurrencyCode", currency, 0);
        s->SetNumber("PriceVisibility", visibility, 0);
        s->Save();
        ids.push_back(id);
    }
    f.Property(706, std::get<1>(schedules.front()));
    f.Property(731, "paypal");
    f.Property(734, "sales@harbour.example");
    return ids;
}

// A product under Home with its code and name; its Prices object.
std::unique_ptr<TTolvexObject> SimpleProduct(TFilledSite& f, int& id, const std::string& code, const std::string& name)
{
    id = f.site.AddItem(4002, f.site.HomePageId());
    f.site.SetName(id, name, name);
    auto product = f.Object(id, "Product");
    product->SetString("Code", code, 0);
    product->SetLangString("Name", "EN", name, 0);
    product->Save();
    return f.Object(id, "Prices");
}

void AddPrice(TFilledSite& f, TTolvexObject& prices, int schedule, double value, const std::vector<int>& options = {})
{
    auto price = f.Sub(prices, "Price", "Price");
    price->SetNumber("PriceSchedule", schedule, 0);
    price->SetNumber("PriceValue", value, 0);
    for (std::size_t i = 0; i < options.size(); ++i)
        price->SetNumber("OptionItemId", options[i], static_cast<int>(i));
    price->Save();
}

// A cap whose combinations of Size and Colour have prices of their own
// (24.90 for any, 27.50 for L/Red, 29.90 for M/Blue) and two have stock
// codes: whatever a visitor can choose in a form, the form sends that
// combination's price and stock code; every combination can be bought.
TEST(PublishLocallyShop, EveryCombinationAFormOffersIsSoldAtItsOwnPriceAndStockCode)
{
    TFilledSite f(1);
    const int retail = SimpleShop(f, {{"Retail", "USD", 0}}).front();
    const int size = f.Named(302, 13, "Size");
    const int s = f.Named(302, size, "S"), m = f.Named(302, size, "M"), l = f.Named(302, size, "L");
    const int colour = f.Named(302, 13, "Colour");
    const int red = f.Named(302, colour, "Red"), blue = f.Named(302, colour, "Blue");
    int cap = 0;
    auto prices = SimpleProduct(f, cap, "CAP-001", "Field cap");
    prices->SetBoolean("HasPricesForEachOption", true, 0);
    prices->Save();
    auto options = f.Object(cap, "ProductOptions");
    options->SetBoolean("HasOptions", true, 0);
    options->SetNumber("Options", size, 0);
    options->SetNumber("Options", colour, 1);
    options->Save();
    for (const auto& [ids, sku] : {std::pair{std::vector<int>{l, red}, "CAP-L-RED"},
                                   std::pair{std::vector<int>{s, blue}, "CAP-S-BLUE"}}) {
        auto combination = f.Sub(*options, "OptionObjects", "ProductOption");
        for (std::size_t i = 0; i < ids.size(); ++i)
            combination->SetNumber("OptionItemId", ids[i], static_cast<int>(i));
        combination->SetString("SKU", sku, 0);
        combination->Save();
    }
    AddPrice(f, *prices, retail, 24.9);
    AddPrice(f, *prices, retail, 27.5, {l, red});
    AddPrice(f, *prices, retail, 29.9, {m, blue});
    (void)s;

    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"S/Red", {"24.90", "CAP-001"}},  {"S/Blue", {"24.90", "CAP-S-BLUE"}}, {"M/Red", {"24.90", "CAP-001"}},
        {"M/Blue", {"29.90", "CAP-001"}}, {"L/Red", {"27.50", "CAP-L-RED"}},   {"L/Blue", {"24.90", "CAP-001"}}};
    // Generated more than once: the forms are the same each time.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto files = f.Publish("");
        std::map<std::string, int> offered;
        for (const TForm& form : Forms(files.at(PageOf(cap)))) {
            if (form.Field("display") == "1")
                continue;
            // The combinations the form lets the visitor choose: a list of
            // whole combinations ("Size, Colour"), lists of values option by
            // option, or fixed values.
            std::vector<std::map<std::string, std::string>> choices{{}};
            for (int n = 0; form.Fields.count("on" + std::to_string(n)); ++n) {
                const std::string option = form.Field("on" + std::to_string(n));
                const std::string field = "os" + std::to_string(n);
                const auto listed = form.Choices.find(field);
                const std::vector<std::string> values =
                    listed != form.Choices.end() ? listed->second : std::vector<std::string>{form.Field(field)};
                std::vector<std::map<std::string, std::string>> grown;
                for (const auto& choice : choices)
                    for (const std::string& value : values) {
                        auto next = choice;
                        if (option == "Size, Colour") {
                            const std::size_t comma = value.find(", ");
                            ASSERT_NE(comma, std::string::npos) << value;
                            next["Size"] = value.substr(0, comma);
                            next["Colour"] = value.substr(comma + 2);
                        } else {
                            next[option] = value;
                        }
                        grown.push_back(next);
                    }
                choices = grown;
            }
            for (const auto& choice : choices) {
                ASSERT_EQ(choice.size(), 2u) << form.Field("amount");
                const std::string key = choice.at("Size") + "/" + choice.at("Colour");
                SCOPED_TRACE(key);
                ++offered[key];
                EXPECT_EQ(form.Field("amount"), expected.at(key).first);
                EXPECT_EQ(form.Field("item_number"), expected.at(key).second);
            }
        }
        // Each combination once: a visitor can buy it, and at one price only.
        std::map<std::string, int> once;
        for (const auto& [key, price] : expected)
            once[key] = 1;
        EXPECT_EQ(offered, once);
    }
}

// Each price the page lists for one piece is a price the visitor can pay:
// both public schedules are sold, each form at its schedule's price and
// named by it; a schedule for approved buyers is neither shown nor sold.
TEST(PublishLocallyShop, EveryPublicScheduleListedIsSoldAtItsPrice)
{
    TFilledSite f(1);
    const std::vector<int> ids =
        SimpleShop(f, {{"Retail", "USD", 0}, {"Winter Season", "USD", 0}, {"Dealers", "USD", 1}});
    int jacket = 0;
    auto prices = SimpleProduct(f, jacket, "SKI-9", "Ski jacket");
    AddPrice(f, *prices, ids[0], 299);
    AddPrice(f, *prices, ids[1], 259);
    AddPrice(f, *prices, ids[2], 199);
    const auto files = f.Publish("");
    const std::string& html = files.at(PageOf(jacket));
    EXPECT_NE(html.find("259.00" + Nbsp + "USD"), std::string::npos);
    EXPECT_EQ(html.find("199"), std::string::npos);
    std::vector<std::string> amounts;
    for (const TForm& form : Forms(html))
        if (form.Field("display") != "1")
            amounts.push_back(form.Field("amount"));
    EXPECT_EQ(amounts, (std::vector<std::string>{"299.00", "259.00"}));
    EXPECT_NE(html.find("<span class=\"cart-variant\">Winter Season</span>"), std::string::npos);
}

// Yen have no decimals: the forms send whole amounts (PayPal refuses
// decimals in JPY, HUF and TWD) and the page shows none; a price with
// decimals in yen cannot be charged as shown and gets no form. The forms
// name their character set, so that a name beyond ASCII arrives as typed.
TEST(PublishLocallyShop, AmountsHaveTheirCurrencysDecimalsAndFormsTheirCharacterSet)
{
    TFilledSite f(1);
    const int retail = SimpleShop(f, {{"Retail", "JPY", 0}}).front();
    auto paypal = f.Object(kCompanyItemId, "PaypalSettings");
    paypal->SetNumber("Shipping", 450, 0);
    paypal->Save();
    int tea = 0, odd = 0;
    auto prices = SimpleProduct(f, tea, "TEA-1", "Café crème");
    AddPrice(f, *prices, retail, 2400);
    auto oddPrices = SimpleProduct(f, odd, "TEA-2", "Sencha");
    AddPrice(f, *oddPrices, retail, 24.5);
    const auto files = f.Publish("");
    const std::string& html = files.at(PageOf(tea));
    const std::vector<TForm> forms = Forms(html);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].Field("amount"), "2400");
    EXPECT_EQ(forms[0].Field("shipping"), "450");
    EXPECT_EQ(forms[0].Field("currency_code"), "JPY");
    EXPECT_EQ(forms[0].Field("charset"), "utf-8");
    EXPECT_EQ(forms[0].Field("item_name"), "Café crème");
    EXPECT_NE(html.find(">2,400" + Nbsp + "JPY<"), std::string::npos);
    for (const TForm& form : Forms(files.at(PageOf(odd))))
        EXPECT_EQ(form.Field("amount"), "(none)");
}

// ---- the hotel --------------------------------------------------------------------------

struct THotelCase {
    int CatalogType;
    std::string ExtraLabel;  // the extra-person price's column
    bool ExtraIsFrom;        // whether it is a room's price for "from"
};

class PublishLocallyHotel : public testing::TestWithParam<THotelCase> {};

TEST_P(PublishLocallyHotel, EveryFieldMeantForVisitorsIsOnItsPage)
{
    const THotelCase c = GetParam();
    TFilledSite f(c.CatalogType);
    f.Property(706, "CHF");
    const int logo = f.Image(100, 40);
    const int hotelPhoto = f.Image(240, 160);
    const int roomLarge = f.Image(640, 480);
    const int roomThumb = f.Image(120, 90);
    const int roomPhoto = f.Image(240, 180, roomLarge, roomThumb);
    const int moreLarge = f.Image(640, 427);
    const int moreThumb = f.Image(120, 80);
    const int morePhoto = f.Image(240, 160, moreLarge, moreThumb);

    // Hotel Info, Facilities, Payments, Logo, Photo and the description tabs.
    auto hotel = f.Object(kCompanyItemId, "HotelInfo");
    const auto both = [&](const std::string& member, const std::string& value) {
        hotel->SetLangString(member, "EN", value, 0);
        hotel->SetLangString(member, "DE", value, 0);
    };
    both("HotelName", "Hotel Seeblick");
    both("Proximity", "5 minutes from the station");
    both("LocationShort", "On the lake shore");
    hotel->SetString("Rating", "4", 0);
    hotel->SetString("ServiceChargePercent", "10", 0);
    hotel->SetString("BreakfastIncluded", "yes", 0);
    hotel->SetBoolean("FullboarIncluded", true, 0);
    hotel->SetBoolean("InstantConfirmation", true, 0);
    hotel->SetNumber("NumberRooms", 24, 0);
    hotel->SetNumber("NumberSmokingRooms", 3, 0);
    hotel->SetNumber("NumberRoomsForInstantConfirmation", 5, 0);
    hotel->SetString("Payments", "visa", 0);
    hotel->SetString("FacilitiesAvailable", "sauna", 0);
    hotel->SetString("FacilitiesAvailable", "lift", 1);
    both("FacilitiesOther", "Boat rental");
    hotel->SetString("Language", "IT", 0);
    both("LanguageOther", "Romansh");
    both("PriceNotes", "Tourist tax extra.\nDogs 15 CHF a night.");
    both("HtmlDescription", "<p>A <em>quiet</em> house.</p>");
    both("FacilitiesDescription", "<p>Sauna on the top floor.</p>");
    both("RoomDescription", "<p>All rooms face the lake.</p>");
    both("LocationDescription", "<p>Ten minutes to the old town.</p>");
    hotel->SetNumber("Logotype", logo, 0);
    hotel->SetNumber("HotelPhoto", hotelPhoto, 0);
    hotel->Save();
    auto meta = f.Object(kCompanyItemId, "ZOZHotelInfo");
    meta->SetLangString("Title", "EN", "Hotel Seeblick on the lake", 0);
    meta->SetLangString("MetaKeywords", "EN", "lake hotel, sauna", 0);
    meta->SetLangString("MetaDescription", "EN", "A quiet house on the lake shore.", 0);
    // English pages show the prices in francs alone.
    meta->SetLangString("OnlyCurrencyForLanguage", "EN", "CHF", 0);
    meta->Save();
    auto times = f.Object(kCompanyItemId, "VIDOHotelInfo");
    times->SetString("CheckInTime", "15:00", 0);
    times->SetString("CheckOutTime", "10:30", 0);
    times->Save();

    // A season and a room with its own prices, a price by season and photos.
    const int season = f.Named(6009, 21, "Summer 2026");
    auto dates = f.Object(season, "ZOZSeason");
    for (const auto& [member, value] : std::map<std::string, int>{{"FromDay", 1}, {"FromMonth", 6}, {"FromYear", 2026},
                                                                  {"ToDay", 31}, {"ToMonth", 8}, {"ToYear", 2026}})
        dates->SetNumber(member, value, 0);
    dates->Save();
    const int room = f.Named(6003, 100002, "Lake room");
    auto info = f.Object(room, "RoomInfo");
    const auto roomText = [&](const std::string& member, const std::string& value) {
        info->SetLangString(member, "EN", value, 0);
        info->SetLangString(member, "DE", value, 0);
    };
    info->SetString("RoomCategory", "double", 0);
    info->SetString("Smoking", "nonsmoking", 0);
    roomText("SpecialNotes", "Cot on request.");
    roomText("OtherCharacteristics", "Two armchairs by the window");
    info->SetString("RoomCode", "R-12", 0);
    info->SetNumber("NumRooms", 6, 0);
    info->SetBoolean("Breakfast", true, 0);
    info->SetString("Characteristics", "balcony", 0);
    info->SetNumber("RoomPhoto", roomPhoto, 0);
    info->SetNumber("AdditionalPhotos", morePhoto, 0);
    info->SetString("Currency", "CHF", 0);
    roomText("Rates", "per room and night");
    info->SetNumber("PriceValidPeople1", 2, 0);
    info->SetNumber("Price1", 210, 0);
    roomText("Price1Text", "High season");
    info->SetNumber("Price1Ext", 35, 0);
    roomText("Price1ExtText", "Half board");
    info->SetString("PriceValidStart1", "1 June", 0);
    info->SetString("PriceValidEnd1", "31 August", 0);
    info->SetNumber("PriceAdd1", 40, 0);
    info->SetNumber("Price2", 160.5, 0);
    roomText("Price2Text", "Low season");
    info->SetNumber("Price2Ext", 30, 0);
    roomText("Price2ExtText", "Half board");
    info->SetNumber("PriceAdd2", 35, 0);
    info->Save();
    std::unique_ptr<TTolvexObject> price =
        f.Factory().CreateObjectTyped(room, f.ClassId("RoomSeasonPrice"), 0, f.site.Connection(), TPublishSite::kCode);
    price->SetNumber("Season", season, 0);
    price->SetString("Currency", "CHF", 0);
    price->SetNumber("SinglePrice", 150, 0);
    price->SetNumber("DoublePrice", 190, 0);
    price->SetNumber("ExtraPersonPrice", 45.5, 0);
    price->Save();
    // The same season in euros: not on the English pages, whose currency is the franc.
    std::unique_ptr<TTolvexObject> euros =
        f.Factory().CreateObjectTyped(room, f.ClassId("RoomSeasonPrice"), 0, f.site.Connection(), TPublishSite::kCode);
    euros->SetNumber("Season", season, 0);
    euros->SetString("Currency", "EUR", 0);
    euros->SetNumber("SinglePrice", 139, 0);
    euros->SetNumber("DoublePrice", 176, 0);
    euros->Save();

    const auto files = f.Publish("hotel-" + std::to_string(c.CatalogType));
    const std::string home = "EN/index.html", rooms = "EN/100002.html", roomPage = PageOf(room);
    const std::string png = ".png";
    std::vector<TShown> shown = {
        // Hotel Info
        {"HotelName", home, "<h1 class=\"page-title\">Hotel Seeblick</h1>"},
        {"Proximity", home, "5 minutes from the station"},
        {"LocationShort", home, "On the lake shore"},
        {"Rating", home, "4 stars"},
        {"ServiceChargePercent", home, "10" + Nbsp + "%"},
        {"BreakfastIncluded", home, "Breakfast included"},
        {"FullboarIncluded", home, "Full board included"},
        {"InstantConfirmation", home, "Instant confirmation"},
        {"NumberRooms", home, "<dd>24</dd>"},
        {"NumberSmokingRooms", home, "<dd>3</dd>"},
        {"FacilitiesAvailable", home, "Sauna"},
        {"FacilitiesOther", home, "Boat rental"},
        {"Language", home, "Italian"},
        {"LanguageOther", home, "Romansh"},
        {"Payments", home, "Visa"},
        {"PriceNotes", home, "Tourist tax extra.<br>Dogs 15 CHF a night."},
        {"PriceNotes on the rates", rooms, "Tourist tax extra.<br>Dogs 15 CHF a night."},
        {"PriceNotes by the room's prices", roomPage, "Tourist tax extra.<br>Dogs 15 CHF a night."},
        // Description tabs
        {"HtmlDescription", home, "<p>A <em>quiet</em> house.</p>"},
        {"FacilitiesDescription", home, "<p>Sauna on the top floor.</p>"},
        {"LocationDescription", home, "<p>Ten minutes to the old town.</p>"},
        {"RoomDescription", rooms, "<p>All rooms face the lake.</p>"},
        // Logo (every page's header) and Photo
        {"Logotype", home, "src=\"../images/" + std::to_string(logo) + png + "\""},
        {"Logotype", roomPage, "src=\"../images/" + std::to_string(logo) + png + "\""},
        {"HotelPhoto", home, "src=\"../images/" + std::to_string(hotelPhoto) + png + "\""},
        // Meta Tags: the home page's
        {"ZOZHotelInfo.Title", home, "<title>Hotel Seeblick on the lake</title>"},
        {"ZOZHotelInfo.MetaKeywords", home, "<meta name=\"keywords\" content=\"lake hotel, sauna\">"},
        {"ZOZHotelInfo.MetaDescription", home, "<meta name=\"description\" content=\"A quiet house on the lake shore.\">"},
        // Room Info
        {"RoomCategory", roomPage, "Double room"},
        {"Smoking", roomPage, "Non-smoking"},
        {"NumRooms", roomPage, "<dd>6</dd>"},
        {"Breakfast", roomPage, "Breakfast included"},
        {"Characteristics", roomPage, "Balcony"},
        {"OtherCharacteristics", roomPage, "Two armchairs by the window"},
        {"SpecialNotes", roomPage, "Cot on request."},
        // Room Photo: the photo shown, linked to its large copy; further photos as thumbnails linked to their full size
        {"RoomPhoto", roomPage, "<a href=\"../images/" + std::to_string(roomLarge) + png + "\"><img src=\"../images/" +
                                    std::to_string(roomPhoto) + png + "\""},
        {"AdditionalPhotos", roomPage, "<a href=\"../images/" + std::to_string(moreLarge) + png +
                                           "\"><img src=\"../images/" + std::to_string(moreThumb) + png + "\""},
        {"RoomPhoto on the rates page", rooms, "src=\"../images/" + std::to_string(roomPhoto) + png + "\""},
        // A card as wide as a phone takes the large copy rather than stretch the photo.
        {"RoomPhoto's large copy on the rates page", rooms,
         "srcset=\"../images/" + std::to_string(roomPhoto) + png + " 240w, ../images/" + std::to_string(roomLarge) + png +
             " 640w\" sizes=\"(max-width: 40rem) 100vw, 20rem\""},
        // Room Price: both periods with their texts, dates, extras and persons
        {"Rates", roomPage, "per room and night"},
        {"PriceValidPeople1", roomPage, "Persons per rate: 2"},
        {"Price1Text and dates", roomPage, "High season<br><small>1 June " "\xE2\x80\x93" " 31 August</small>"},
        {"Price1", roomPage, "210.00" + Nbsp + "CHF"},
        {"Price1ExtText and Price1Ext", roomPage, "Half board: 35.00" + Nbsp + "CHF"},
        {"PriceAdd1", roomPage, "Additional person: 40.00" + Nbsp + "CHF"},
        {"Price2", roomPage, "160.50" + Nbsp + "CHF"},
        {"Price2Ext", roomPage, "Half board: 30.00" + Nbsp + "CHF"},
        {"PriceAdd2", roomPage, "Additional person: 35.00" + Nbsp + "CHF"},
        // Season price, the season named
        {"season name", roomPage, "<th scope=\"row\">Summer 2026<br><small>01 June 2026"},
        {"SinglePrice", roomPage, "data-label=\"Single\">150.00" + Nbsp + "CHF"},
        {"DoublePrice", roomPage, "data-label=\"Double\">190.00" + Nbsp + "CHF"},
        {"ExtraPersonPrice", roomPage, "data-label=\"" + c.ExtraLabel + "\">45.50" + Nbsp + "CHF"},
        {"ExtraPersonPrice's column", roomPage, "<th scope=\"col\" class=\"number\">" + c.ExtraLabel + "</th>"},
    };
    if (c.CatalogType == 8) {
        shown.push_back({"CheckInTime", home, "15:00"});
        shown.push_back({"CheckOutTime", home, "10:30"});
    }
    ExpectShown(files, shown);
    // The rates page's "from": the extra-person price is no room's price
    // outside the association's catalogs.
    const std::string from = "<span class=\"price-from\">from</span> ";
    EXPECT_NE(files.at(rooms).find(from + (c.ExtraIsFrom ? "45.50" : "150.00") + Nbsp + "CHF"), std::string::npos)
        << files.at(rooms);
    // ZOZHotelInfo.OnlyCurrencyForLanguage: the euro prices are left off, also as the rates page's "from".
    EXPECT_EQ(files.at(roomPage).find("EUR"), std::string::npos);
    EXPECT_EQ(files.at(rooms).find("139.00"), std::string::npos);
    // Deliberately not published: the rooms kept for instant confirmation
    // (the association's booking allotment), the room code (the hotel's
    // own reference).
    EXPECT_EQ(files.at(home).find("<dd>5</dd>"), std::string::npos);
    EXPECT_EQ(files.at(roomPage).find("R-12"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryHotelType, PublishLocallyHotel,
                         testing::Values(THotelCase{3, "Additional person", false},
                                         THotelCase{5, "Additional person", false},
                                         THotelCase{8, "Twin", true}),
                         [](const testing::TestParamInfo<THotelCase>& info) {
                             return "Type" + std::to_string(info.param.CatalogType);
                         });

// ---- the restaurants --------------------------------------------------------------------

TEST(PublishLocallyRestaurant, EveryFieldMeantForVisitorsIsOnItsPage)
{
    TFilledSite f(7);
    const int photoLarge = f.Image(960, 640);
    const int photo = f.Image(240, 160, photoLarge);
    const int dishes = f.Image(240, 180);
    const int map = f.Image(400, 300);
    const int restaurant = f.Named(6010, f.site.HomePageId(), "Mill House");

    // Info, Address and the three photo pages of the restaurant's tab.
    auto r = f.Object(restaurant, "Restaurant");
    r->SetLangString("RestaurantName", "EN", "The Mill House", 0);
    r->SetLangString("OpeningHours", "EN", "Tue-Sun 11:30-22:00", 0);
    r->SetString("ContactPerson", "Anna Berg", 0);
    r->SetString("ContactPersonTitle", "Head chef", 0);
    r->SetString("Email", "table@mill.example", 0);
    r->SetString("AlternateURL", "www.mill.example", 0);
    r->SetLangString("Payments", "EN", "visa", 0);
    r->SetLangString("Payments", "EN", "cash", 1);
    r->SetString("AddressCountry", "US", 0);
    r->SetString("AddressProvince", "CA", 0);
    r->SetString("AddressCity", "Sonoma", 0);
    r->SetString("AddressLine1", "12 Mill Lane", 0);
    r->SetString("AddressLine2", "Courtyard entrance", 0);
    r->SetString("Phone", "+1 707 555-0100", 0);
    r->SetString("Fax", "+1 707 555-0101", 0);
    r->SetNumber("RestaurantPhoto", photo, 0);
    r->SetNumber("MainDishesPhoto", dishes, 0);
    r->SetNumber("RestaurantMap", map, 0);
    r->Save();
    // The Description and Main Dishes Description pages edit the page's top and bottom text.
    auto design = f.Object(restaurant, "CommonDesign");
    design->SetLangString("TopHTMLValue", "EN", "<p>Bread from the <em>wood-fired</em> oven.</p>", 0);
    design->SetLangString("BottomHTMLValue", "EN", "<p>Trout from the river, grilled.</p>", 0);
    design->Save();

    const auto files = f.Publish("restaurant");
    const std::string page = PageOf(restaurant), home = "EN/index.html";
    const auto src = [](int image) { return "src=\"../images/" + std::to_string(image) + ".png\""; };
    ExpectShown(files, {
        // Info
        {"RestaurantName", page, "<h1 class=\"page-title\">The Mill House</h1>"},
        {"OpeningHours", page, "Opening hours</dt><dd>Tue-Sun 11:30-22:00</dd>"},
        {"ContactPerson and ContactPersonTitle", page, "<dd>Anna Berg, Head chef</dd>"},
        {"Email", page, "<a href=\"mailto:table@mill.example\">table@mill.example</a>"},
        {"AlternateURL, a web address without its scheme", page, "<a href=\"http://www.mill.example\">www.mill.example</a>"},
        {"Payments", page, "<li>Visa</li>"},
        {"Payments, second value", page, "<li>Cash</li>"},
        // Address
        {"AddressLine1", page, "12 Mill Lane<br>"},
        {"AddressLine2", page, "Courtyard entrance<br>"},
        {"AddressCity and AddressProvince", page, "Sonoma CA<br>"},
        {"AddressCountry, named", page, "United States"},
        {"Phone", page, "<a href=\"tel:+17075550100\">+1 707 555-0100</a>"},
        {"Fax", page, "+1 707 555-0101"},
        // Photo: the picture, linked to its large copy; Main Dishes Photo; Map
        {"RestaurantPhoto", page, "<a href=\"../images/" + std::to_string(photoLarge) + ".png\"><img " + src(photo)},
        {"MainDishesPhoto", page, src(dishes)},
        {"RestaurantMap", page, src(map) + " alt=\"Map: The Mill House\""},
        // Description and Main Dishes Description
        {"Description", page, "<p>Bread from the <em>wood-fired</em> oven.</p>"},
        {"Main dishes heading", page, ">Main dishes</h2>"},
        {"Main Dishes Description", page, "<p>Trout from the river, grilled.</p>"},
        // The home page's card: name, photo, town and opening hours
        {"card name", home, ">The Mill House</a>"},
        {"card photo", home, src(photo)},
        {"card town and hours", home, "Sonoma \xC2\xB7 Tue-Sun 11:30-22:00"},
    });
    // The payment forms, kept in one language (and the default language's copy), show once each.
    const std::string& html = files.at(page);
    EXPECT_EQ(html.find("<li>Visa</li>"), html.rfind("<li>Visa</li>"));
    // Deliberately not published: nothing; every member of the restaurant
    // tab is meant for its visitors. Hotels keep no restaurant record (their
    // restaurant is a facility, published with the facilities).
}

}  // namespace
