// What a user fills in for visitors reaches the published site, in the
// page's language. For each shipped catalog type, every member of every
// class that the editors of a visitor's item write is given a value of its
// own (a marker unique to the field and the language) through the object
// model the editors save through; the site is published into a folder in
// English and German, and each value is looked for on the page it belongs
// to, in that language's folder. A value in one language must not show on
// the other language's page.
//
// The members are read from the class definitions of the catalog
// description, so a member added to a class later is checked too: it needs
// a rule here (how it shows, or why it is kept from visitors) or the check
// reports it. Fields kept from visitors are listed below with the reason.
#include "PublishSiteFixture.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "common/PictureCodec.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kLanguages = {"EN", "DE"};

// A text of the pages in Lang: the language resource's text of that id.
std::string Res(const std::string& lang, const std::string& id)
{
    static std::map<std::string, std::map<std::string, std::string>> texts;
    if (!texts.count(lang)) {
        const std::string xml =
            TTempFolder::Read(ShippedDataSourceDir() + "/templates/shared/resources/" + lang + ".xml");
        const std::regex text("<text id=\"([^\"]+)\">([^<]*)</text>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), text); it != std::sregex_iterator(); ++it)
            texts[lang][(*it)[1]] = (*it)[2];
    }
    const auto found = texts[lang].find(id);
    return found == texts[lang].end() ? std::string() : found->second;
}

// ---- what is kept from visitors, and why --------------------------------------------

// Members the editors write that no page shows, each with its reason. The
// key is "Class.Member".
const std::map<std::string, std::string>& KeptFromVisitors()
{
    static const std::map<std::string, std::string> kept = {
        // Settings of a page: they choose how it is made, they are no text.
        {"CommonWebPage.MasterTemplate", "the page's layout, chosen; no value shown"},
        {"CommonWebPage.BodyTemplate", "the page's layout, chosen; no value shown"},
        {"CommonWebPage.LinkedJSP", "a server-side page published for other outputs"},
        {"CommonWebPage.NotVisible", "takes the page out of the menus"},
        {"CommonWebPage.NotUseParentProperties", "the editor's switch between own and parent's values"},
        {"CommonKeywords.UseParentKeywords", "chooses whether the parent's keywords are added (tested apart)"},
        {"CommonKeywords.NotUseParentProperties", "the editor's switch between own and parent's values"},
        {"WebDocument.NotUseParentProperties", "the editor's switch between own and parent's values"},
        {"WebDocumentOther.NotUseParentProperties", "the editor's switch between own and parent's values"},
        {"SearchEngine.NotUseParentProperties", "the editor's switch between own and parent's values"},
        {"DocumentLanguages.NotUseParentProperties", "the editor's switch between own and parent's values"},
        {"IEEffects.NotUseParentProperties", "the editor's switch between own and parent's values"},
        {"DocumentLanguages.Charset",
         "pages are written in UTF-8 and say so; another character set named in the head would misread them"},
        {"DocumentLanguages.CharsetOther",
         "pages are written in UTF-8 and say so; another character set named in the head would misread them"},
        {"PublishingSettings.DontPublishItem", "keeps the page off the site"},
        {"PublishingSettings.DontPublishChildren", "keeps the pages below off the site"},
        // The company's records that are the shop's own.
        {"CommonCompanyInfo.CompanyTechnicalContact", "the person who looks after the site, for the maker"},
        {"HotelInfo.HotelCityCode", "the association's code of the city, for its booking site"},
        {"HotelInfo.NumberRoomsForInstantConfirmation", "the association's booking allotment"},
        {"ZOZHotelInfo.OnlyCurrencyForLanguage", "chooses which prices a language's pages show (tested apart)"},
        {"VIDOHotelInfo.OwnerProcessBooking", "tells the association who answers booking requests"},
        {"RoomInfo.RoomCode", "the hotel's own reference of the room"},
        {"RoomInfo.Currency", "the currency of the room's prices, shown with each price"},
        {"RoomSeasonPrice.Season", "names the season the row is for, shown by the season's name"},
        {"RoomSeasonPrice.Currency", "the currency of the row's prices, shown with each price"},
        // Products: the shop's own records.
        {"ProductSpecs.Keywords", "words for the program's search"},
        {"ProductSpecs.Comments", "internal notes"},
        {"ProductShipping.StorageLocation", "the shop's own record"},
        {"ProductShipping.TaxClass", "the shop's own record"},
        {"ProductShipping.DateIntroduced", "the shop's own record"},
        {"ProductImages.NotUseMainImageThumbnail", "the editor's switch for the thumbnail copy"},
        {"ProductImages.ThumbnailImage", "shown in lists (the product's card), not on its page"},
        {"Price.QuantityAtStock", "an internal count"},
        {"Price.PriceSchedule", "names the schedule the row is for, shown by the schedule's name"},
        {"Price.IsMinimumQuantity", "switches the minimum quantity on, shown with it"},
        {"Price.OptionItemId", "names the row's option values, shown by their names"},
        {"ProductOptions.HasOptions", "the editor's switch for the options tab"},
        {"ProductOptions.Options", "names the product's options, shown by their names"},
        {"ProductOptions.OptionObjects", "holds the stock codes, shown with their combinations"},
        {"ProductOption.OptionItemId", "names the combination's values, shown by their names"},
        {"Prices.HasPricesForEachOption", "the editor's switch for prices by option"},
        {"Prices.Price", "holds the price rows, shown each"},
        {"CommonPriceSchedule.Calculated", "no part of the program derives prices from it: stored with the schedule"},
        {"CommonPriceSchedule.CalculatedType", "no part of the program derives prices from it: stored with the schedule"},
        {"CommonPriceSchedule.CalculatedValue", "no part of the program derives prices from it: stored with the schedule"},
        {"CommonPriceSchedule.PriceVisibility", "chooses who sees the schedule's prices (tested apart)"},
        // Listings and codes for other services than the site.
        {"ProductSearchLimits.ThumbnailSize", "a limit for the hosting service's search results"},
        {"ProductSearchLimits.ProductNameLength", "a limit for the hosting service's search results"},
        {"eBayPrice.MinimalBid", "the auction listing's, sent to the auction site"},
        {"eBayPrice.Quantity", "the auction listing's, sent to the auction site"},
        {"eBayPrice.ReservedPrice", "the auction listing's, sent to the auction site"},
        {"eBayPrice.BuyItNowPrice", "the auction listing's, sent to the auction site"},
        {"eBayPrice.DontUseDefaultSettings", "the auction listing's, sent to the auction site"},
        {"eBayPrice.PayPalAccount", "the auction listing's, sent to the auction site"},
        {"eBayPrice.Duration", "the auction listing's, sent to the auction site"},
        {"eBayPrice.CounterType", "the auction listing's, sent to the auction site"},
        {"eBayPrice.SiteId", "the auction listing's, sent to the auction site"},
        {"eBayPrice.CurrencyCode", "the auction listing's, sent to the auction site"},
        {"eBayPrice.AcceptablePaymentMethods", "the auction listing's, sent to the auction site"},
        {"eBayImages.GalleryImage", "the auction listing's, sent to the auction site"},
        {"eBayImages.IsFeaturedGallery", "the auction listing's, sent to the auction site"},
        {"eBayImages.PhotoImages", "the auction listing's, sent to the auction site"},
        {"UNSPSC.UNSPSCCode", "a classification for product feeds and the hosting service"},
        {"Harmonized.HarmonizedCode", "a classification for customs and product feeds"},
        {"eBay.CategoryId", "the auction site's category of the listing"},
        {"ZUDIProductCategories.CategoryId", "places the product on the portal's category pages, made by the program"},
        // The catalog's accounts.
        {"ChatSettings.ChatName", "an account of a live-chat service; no page of this program carries a chat service's code"},
        {"ChatSettings.ChatId", "an account of a live-chat service; no page of this program carries a chat service's code"},
        {"IncludedToCatalog.CatalogCode", "the catalogs of catalogs the catalog belongs to, at the hosting service"},
        // Services: what the hosting service keeps for orders.
        {"Service.GUID", "identifies the service to the hosting service and in packages (the cart's item number)"},
        {"Service.OnlyForCatalog", "limits the service to a catalog at the hosting service"},
        {"Service.AskConfirmation", "asked by the hosting service when the service is ordered"},
        {"Service.Confirmation", "asked by the hosting service when the service is ordered"},
        {"Service.AllowMultipleInstances", "an ordering rule of the hosting service"},
        {"Service.IsNotActive", "a switch: takes the service's price and cart off its page"},
        {"Service.AllowOnlyInPackages", "a switch: takes the service's cart off its page (it is sold in packages)"},
        {"Service.IsOneTimeService", "a switch: one price instead of a price for each period"},
        {"Service.IsPackage", "a switch: the page lists the package's services"},
        {"ServicePackage.ServiceGUID", "names the packaged service, shown by its name"},
        {"ServicePackage.FreeTrialRestrictions", "a term of the hosting service's orders"},
        {"ServicePackage.TrialRestrictions", "a term of the hosting service's orders"},
        {"ServiceGroup.IsExclusive", "an ordering rule of the hosting service"},
        {"InitService.ServiceProviderGUID", "the state the hosting service gives an ordered service"},
        {"InitService.ExpirationTerm", "the state the hosting service gives an ordered service"},
        {"InitService.ExpirationPeriod", "the state the hosting service gives an ordered service"},
        {"InitService.Quantity", "the state the hosting service gives an ordered service"},
        {"InitService.ServiceGUID", "the state the hosting service gives an ordered service"},
        {"InitService.InitStatus", "the state the hosting service gives an ordered service"},
        {"InitService.InitPaymentStatus", "the state the hosting service gives an ordered service"},
        {"InitService.InitShippingStatus", "the state the hosting service gives an ordered service"},
        {"InitService.OrderedItemType", "the state the hosting service gives an ordered service"},
        {"CustomXslTemplate.TemplateType", "a template of the hosting service's pages of the order"},
        {"CustomXslTemplate.UseTemplate", "a template of the hosting service's pages of the order"},
        {"CustomXslTemplate.Template", "a template of the hosting service's pages of the order"},
        {"ServiceField.FieldName", "a field the buyer fills in on the hosting service's order form"},
        {"ServiceField.FieldTag", "a field the buyer fills in on the hosting service's order form"},
        {"ServiceField.FieldType", "a field the buyer fills in on the hosting service's order form"},
        {"ServiceField.Description", "a field the buyer fills in on the hosting service's order form"},
        {"CoCMember.CatalogCode", "names the member's catalog, whose record the page shows"},
        {"CoCMember.CatalogType", "the member catalog's type, for the hosting service"},
        {"CoCMember.RegenerateIfChanged", "a rule of the hosting service"},
    };
    return kept;
}

// ---- the site --------------------------------------------------------------------

// A value looked for on a page: Text on the page of tree item Page in
// Lang's folder, or (Absent) not there.
struct TExpected {
    std::string Field;
    int Page = 0;
    std::string Lang;
    std::string Text;
    bool Absent = false;
    bool Number = false;  // Text must stand apart from other digits
};

class TVisitorSite {
public:
    explicit TVisitorSite(int catalogType) : site({}, catalogType), type_(catalogType) {}

    TTolvexObjectFactory& Factory() { return site.Program().Root().Catalog().GetObjectFactory(); }
    TTolvexObjectContext& Context() { return site.Program().Root().ObjectContext(); }
    int Type() const { return type_; }

    std::unique_ptr<TTolvexObject> Object(int itemId, const std::string& tag)
    {
        const int classId = Context().GetClassId(tag);
        std::unique_ptr<TTolvexObject> object =
            Factory().GetObjectTyped(itemId, classId, site.Connection(), TPublishSite::kCode);
        if (!object || object->GetInstanceId() == 0)
            object = Factory().CreateObjectTyped(itemId, classId, 0, site.Connection(), TPublishSite::kCode);
        return object;
    }
    void Property(int number, const std::string& value)
    {
        site.Program().Root().Catalog().SetCatalogProperty(number, value, site.Connection(), TPublishSite::kCode);
    }
    int Add(int itemType, int parentId) { return site.AddItem(itemType, parentId); }
    // An image item with a real picture of Width x Height pixels.
    int Image(int width = 64, int height = 48)
    {
        const int id = site.AddItem(301, 3);
        TPicture picture(width, height, TPictureKind::Png);
        std::uint8_t* pixel = picture.Pixels();
        for (int i = 0; i < width * height; ++i) {
            *pixel++ = static_cast<std::uint8_t>(40 + images_ * 30);
            *pixel++ = 120;
            *pixel++ = 160;
            *pixel++ = 255;
        }
        ++images_;
        site.AddBinary(id, 5, "image/png", TPictureCodec::ForKind(TPictureKind::Png).Encode(picture));
        auto image = Object(id, "Image");
        image->SetNumber("ImageWidth", width, 0);
        image->SetNumber("ImageHeight", height, 0);
        image->Save();
        return id;
    }

    // The page file of tree item Page in Lang's folder.
    std::string PageFile(int page, const std::string& lang) const
    {
        const auto alt = altNames_.find({page, lang});
        if (alt != altNames_.end())
            return lang + "/" + alt->second + ".html";
        return lang + "/" + (page == kHomePageItemId ? std::string("index") : std::to_string(page)) + ".html";
    }
    void PublishedAs(int page, const std::string& lang, const std::string& name) { altNames_[{page, lang}] = name; }

    TPublishSite site;

private:
    int type_;
    int images_ = 0;
    std::map<std::pair<int, std::string>, std::string> altNames_;
};

// ---- filling every member of a class ----------------------------------------------

class TFieldCheck;
// How one member is filled and where its value shows.
using TRule = std::function<void(TFieldCheck&, TTolvexObject&, int memberId, const std::string& field, int page)>;

class TFieldCheck {
public:
    explicit TFieldCheck(TVisitorSite& site) : site_(site) {}

    TVisitorSite& Site() { return site_; }
    const std::vector<TExpected>& Expected() const { return expected_; }
    const std::vector<std::string>& Unhandled() const { return unhandled_; }
    const std::set<std::string>& Kept() const { return kept_; }

    // A marker unique to the field and the language.
    std::string Marker(const std::string& lang)
    {
        char text[32];
        std::snprintf(text, sizeof text, "zq%04d%s", ++count_, lang == "XXX" ? "x" : lang == "EN" ? "en" : "de");
        return text;
    }
    // A whole number of its own (below 1000, so no language groups its
    // digits), looked for apart from other digits.
    int Number()
    {
        EXPECT_LT(numbers_, 499) << "more numbers than the check can tell apart";
        return 500 + numbers_++;
    }

    void Expect(const std::string& field, int page, const std::string& lang, const std::string& text,
                bool number = false)
    {
        expected_.push_back({field, page, lang, text, false, number});
    }
    void ExpectAbsent(const std::string& field, int page, const std::string& lang, const std::string& text)
    {
        expected_.push_back({field, page, lang, text, true, false});
    }
    // The same text on both languages' pages.
    void ExpectBoth(const std::string& field, int page, const std::string& text, bool number = false)
    {
        for (const std::string& lang : kLanguages)
            Expect(field, page, lang, text, number);
    }

    // A text member: a marker per language (language-dependent members) or
    // one for both; Wrap puts it into the stored text.
    void Text(TTolvexObject& object, int memberId, const std::string& field, int page,
              const std::function<std::string(const std::string&)>& wrap = nullptr)
    {
        if (IsMultiLang(object, memberId)) {
            std::map<std::string, std::string> markers;
            for (const std::string& lang : kLanguages) {
                markers[lang] = Marker(lang);
                object.SetStringById(memberId, lang, wrap ? wrap(markers[lang]) : markers[lang], 0);
            }
            for (const std::string& lang : kLanguages) {
                Expect(field, page, lang, markers[lang]);
                for (const std::string& other : kLanguages)
                    if (other != lang)
                        ExpectAbsent(field + " (the other language's)", page, lang, markers[other]);
            }
        } else {
            const std::string marker = Marker("XXX");
            object.SetStringById(memberId, "XXX", wrap ? wrap(marker) : marker, 0);
            ExpectBoth(field, page, marker);
        }
    }

    // Every member of the object's class, by its rule.
    void Fill(TTolvexObject& object, int page, const std::string& where);
    void Fill(int itemId, const std::string& tag, int page, const std::string& where)
    {
        auto object = site_.Object(itemId, tag);
        Fill(*object, page, where);
        object->Save();
    }

    static bool IsMultiLang(TTolvexObject& object, int memberId)
    {
        return object.GetClassDefinition()->GetMemberFlags(memberId) & mfIsMultiLang;
    }
    static std::string Tag(TTolvexObject& object, int memberId)
    {
        return object.GetClassDefinition()->GetMemberXmlTag(memberId);
    }
    // The first code of a list member and its text in Lang.
    static std::pair<std::string, std::string> FirstListValue(TTolvexObject& object, int memberId,
                                                              const std::string& lang, std::size_t which = 0)
    {
        std::vector<std::string> lines;
        object.GetClassDefinition()->FillListChoices(memberId, lang, lines);
        if (lines.empty())
            object.GetClassDefinition()->FillListChoices(memberId, "EN", lines);
        if (lines.empty())
            return {};
        const std::string& line = lines[std::min(which, lines.size() - 1)];
        const std::size_t eq = line.find('=');
        return {line.substr(0, eq), line.substr(eq + 1)};
    }

    void AddRule(const std::string& key, TRule rule) { rules_[key] = std::move(rule); }

private:
    void ByType(TTolvexObject& object, int memberId, const std::string& field, int page);

    TVisitorSite& site_;
    std::vector<TExpected> expected_;
    std::vector<std::string> unhandled_;
    std::set<std::string> kept_;
    std::map<std::string, TRule> rules_;
    int count_ = 0;
    int numbers_ = 0;
};

void TFieldCheck::Fill(TTolvexObject& object, int page, const std::string& where)
{
    TAbstractCClassDefinition* definition = object.GetClassDefinition();
    const std::string tag = object.GetClassXmlTag();
    for (int i = 0; i < definition->GetMemberCount(); ++i) {
        const int memberId = definition->GetMemberIdByIndex(i);
        const std::string key = tag + "." + definition->GetMemberXmlTag(memberId);
        const std::string field = key + " (" + where + ")";
        // A rule of a kept member stores what the editor stores (a switch).
        if (const auto rule = rules_.find(key); rule != rules_.end())
            rule->second(*this, object, memberId, field, page);
        if (KeptFromVisitors().count(key))
            kept_.insert(key);
        if (rules_.count(key) || KeptFromVisitors().count(key))
            continue;
        ByType(object, memberId, field, page);
    }
}

// The rule of a member without one of its own, by its type.
void TFieldCheck::ByType(TTolvexObject& object, int memberId, const std::string& field, int page)
{
    TAbstractCClassDefinition* definition = object.GetClassDefinition();
    const int type = definition->GetMemberType(memberId);
    const bool list = definition->GetMemberFlags(memberId) & mfIsList;
    const std::string lang = IsMultiLang(object, memberId) ? "EN" : "XXX";
    if (list && (type == 1 || type == 101)) {
        // A code of the member's list: the list's text in each language.
        const auto [code, text] = FirstListValue(object, memberId, "EN", 1);
        if (IsMultiLang(object, memberId)) {
            for (const std::string& l : kLanguages)
                object.SetStringById(memberId, l, code, 0);
        } else {
            object.SetStringById(memberId, "XXX", code, 0);
        }
        // Each language's page names the code in its language.
        const std::string id = "list-" + Tag(object, memberId) + "-" + code;
        for (const std::string& l : kLanguages) {
            const std::string shown = Res(l, id);
            if (shown.empty())
                unhandled_.push_back(field + ": no text \"" + id + "\" in the " + l + " pages' texts (\"" + text + "\")");
            else
                Expect(field, page, l, shown);
        }
        return;
    }
    switch (type) {
    case 1:
    case 51:
        Text(object, memberId, field, page);
        return;
    case 52:
        Text(object, memberId, field, page, [](const std::string& m) { return "<p>" + m + "</p>"; });
        return;
    case 101: {
        const int n = Number();
        object.SetNumberById(memberId, lang, n, 0);
        ExpectBoth(field, page, std::to_string(n), true);
        return;
    }
    case 153: {
        const int n = Number();
        object.SetNumberById(memberId, lang, n + 0.25, 0);
        Expect(field, page, "EN", std::to_string(n) + ".25", true);
        Expect(field, page, "DE", std::to_string(n) + ",25", true);
        return;
    }
    case 106: {
        const int image = site_.Image();
        object.SetNumberById(memberId, lang, image, 0);
        ExpectBoth(field, page, "images/" + std::to_string(image) + ".png");
        return;
    }
    default:
        unhandled_.push_back(field + ": no rule for a member of type " + std::to_string(type));
    }
}

// ---- rules shared by every catalog type -----------------------------------------------

// A Boolean member set; Text (of the page's language) shows it.
TRule Shows(const std::map<std::string, std::string>& texts)
{
    return [texts](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        o.SetBooleanById(id, "XXX", true, 0);
        for (const auto& [lang, text] : texts)
            c.Expect(field, page, lang, text);
    };
}

// A Boolean member set; the page's text Id (in the page's language) shows it.
TRule ShowsText(const std::string& id)
{
    return [id](TFieldCheck& c, TTolvexObject& o, int member, const std::string& field, int page) {
        o.SetBooleanById(member, "XXX", true, 0);
        for (const std::string& lang : kLanguages)
            c.Expect(field, page, lang, Res(lang, id));
    };
}

// A member filled by its type's rule, looked for on another page.
TRule OnPage(int other)
{
    return [other](TFieldCheck& c, TTolvexObject& o, int member, const std::string& field, int) {
        c.Text(o, member, field, other, [](const std::string& m) { return "<p>" + m + "</p>"; });
    };
}

// A text member whose value the page shows inside Pattern ("%" stands for it).
TRule TextAs(const std::string& pattern)
{
    return [pattern](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        const std::string marker = c.Marker("XXX");
        o.SetStringById(id, TFieldCheck::IsMultiLang(o, id) ? "EN" : "XXX", marker, 0);
        if (TFieldCheck::IsMultiLang(o, id))
            o.SetStringById(id, "DE", marker, 0);
        std::string text = pattern;
        text.replace(text.find('%'), 1, marker);
        c.ExpectBoth(field, page, text);
    };
}

// A stored Value whose text on each language's page is given.
TRule ValueShows(const std::string& value, const std::map<std::string, std::string>& texts)
{
    return [value, texts](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        const int type = o.GetClassDefinition()->GetMemberType(id);
        const std::string lang = TFieldCheck::IsMultiLang(o, id) ? "EN" : "XXX";
        for (const std::string& l : TFieldCheck::IsMultiLang(o, id) ? kLanguages : std::vector<std::string>{lang}) {
            if (type >= 100 && type < 200)
                o.SetNumberById(id, l, std::stod(value), 0);
            else
                o.SetStringById(id, l, value, 0);
        }
        for (const auto& [l, text] : texts)
            c.Expect(field, page, l, text);
    };
}

void AddPageRules(TFieldCheck& c)
{
    // The page's alternative file name is the name it is published under,
    // one for every language's folder.
    c.AddRule("CommonNames.AltFileName", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string&, int page) {
        if (page == kHomePageItemId || o.GetItemId() != page)
            return;  // the home page is each language's index page; an item shown on another page has no file
        const std::string marker = c.Marker("XXX");
        o.SetStringById(id, "XXX", marker, 0);
        for (const std::string& lang : kLanguages)
            c.Site().PublishedAs(page, lang, marker);
    });
    // The title, description and keywords in the page's head.
    c.AddRule("CommonWebPage.Title", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        c.Text(o, id, field, page);
        o.SetBooleanById(o.GetClassDefinition()->GetMemberId("NotUseParentProperties"), "XXX", true, 0);
    });
    for (const char* group : {"WebDocument", "WebDocumentOther", "SearchEngine", "DocumentLanguages", "IEEffects"})
        c.AddRule(std::string(group) + ".NotUseParentProperties",
                  [](TFieldCheck&, TTolvexObject& o, int id, const std::string&, int) {
                      o.SetBooleanById(id, "XXX", true, 0);
                  });
    // Document facts: "<meta name=... content=...>".
    const std::map<std::string, std::string> documentMeta = {
        {"Author", "author"},         {"AuthorEmail", "reply-to"},       {"Copyright", "copyright"},
        {"Publisher", "publisher"},   {"PublisherEmail", "publisher-email"}, {"Placename", "geo.placename"},
        {"Contributors", "contributors"}, {"Class", "document-class"},  {"Rights", "document-rights"},
        {"Type", "document-type"},    {"State", "document-state"},       {"Distribution", "document-distribution"},
        {"Rating", "rating"},         {"Classification", "document-classification"}};
    for (const auto& [member, name] : documentMeta)
        c.AddRule("WebDocument." + member, TextAs("<meta name=\"" + name + "\" content=\"%\">"));
    c.AddRule("SearchEngine.AtomzAbstract", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        for (const std::string& lang : kLanguages) {
            const std::string marker = c.Marker(lang);
            o.SetStringById(id, lang, marker, 0);
            c.Expect(field, page, lang, "<meta name=\"abstract\" content=\"" + marker + "\">");
        }
    });
    c.AddRule("SearchEngine.AtomzTarget", TextAs("<meta name=\"target\" content=\"%\">"));
    c.AddRule("SearchEngine.Robot", TextAs("<meta name=\"robots\" content=\"%\">"));
    c.AddRule("SearchEngine.CacheControl", TextAs("<meta http-equiv=\"cache-control\" content=\"%\">"));
    c.AddRule("SearchEngine.Revisit", ValueShows("15", {{"EN", "<meta name=\"revisit-after\" content=\"15 days\">"},
                                                        {"DE", "<meta name=\"revisit-after\" content=\"15 days\">"}}));
    // Languages: the language and the dialect the page's text is in.
    c.AddRule("DocumentLanguages.Language", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        o.SetStringById(id, "EN", "FR", 0);
        o.SetStringById(id, "DE", "IT", 0);
        c.Expect(field, page, "EN", "<meta name=\"language\" content=\"fr\">");
        c.Expect(field, page, "DE", "<meta name=\"language\" content=\"it\">");
    });
    c.AddRule("DocumentLanguages.LanguageOther", [](TFieldCheck&, TTolvexObject&, int, const std::string&, int) {
        // Shown in place of "Language" when no language of the list is chosen (tested apart).
    });
    c.AddRule("DocumentLanguages.Dialect", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        o.SetStringById(id, "EN", "en-GB", 0);
        o.SetStringById(id, "DE", "de-AT", 0);
        c.Expect(field, page, "EN", "<meta http-equiv=\"content-language\" content=\"en-GB\">");
        c.Expect(field, page, "DE", "<meta http-equiv=\"content-language\" content=\"de-AT\">");
    });
    c.AddRule("DocumentLanguages.DialectOther", [](TFieldCheck&, TTolvexObject&, int, const std::string&, int) {
        // Shown in place of "Dialect" when no dialect of the list is chosen (tested apart).
    });
    c.AddRule("DocumentLanguages.CharsetWindowTarget",
              Shows({{"EN", "<meta http-equiv=\"window-target\" content=\"_top\">"},
                     {"DE", "<meta http-equiv=\"window-target\" content=\"_top\">"}}));
    // Transitions of the page.
    c.AddRule("IEEffects.Enter", ValueShows("1001", {}));
    c.AddRule("IEEffects.EnterTime", ValueShows("3", {{"EN", "<meta http-equiv=\"page-enter\" content=\"blendTrans(Duration=3)\">"},
                                                      {"DE", "<meta http-equiv=\"page-enter\" content=\"blendTrans(Duration=3)\">"}}));
    c.AddRule("IEEffects.Exit", ValueShows("23", {}));
    c.AddRule("IEEffects.ExitTime",
              ValueShows("2", {{"EN", "<meta http-equiv=\"page-exit\" content=\"revealTrans(Duration=2,Transition=23)\">"},
                               {"DE", "<meta http-equiv=\"page-exit\" content=\"revealTrans(Duration=2,Transition=23)\">"}}));
    // Refresh, referral and expiry.
    c.AddRule("WebDocumentOther.Refresh", ValueShows("7", {}));
    c.AddRule("WebDocumentOther.RefreshURL", TextAs("<meta http-equiv=\"refresh\" content=\"7; url=%\">"));
    c.AddRule("WebDocumentOther.ReferalURL", TextAs("<meta name=\"url\" content=\"%\">"));
    c.AddRule("WebDocumentOther.ReferalGenerator", Shows({{"EN", "<meta name=\"generator\" content=\"Tolvex\">"},
                                                          {"DE", "<meta name=\"generator\" content=\"Tolvex\">"}}));
    c.AddRule("WebDocumentOther.ReferalPragma", Shows({{"EN", "<meta http-equiv=\"pragma\" content=\"no-cache\">"},
                                                       {"DE", "<meta http-equiv=\"pragma\" content=\"no-cache\">"}}));
    c.AddRule("WebDocumentOther.Expires", ValueShows("1", {}));
    c.AddRule("WebDocumentOther.ExpiresValue",
              ValueShows("Sat, 01 Jan 2000 10:30:00 GMT",
                         {{"EN", "<meta http-equiv=\"expires\" content=\"Sat, 01 Jan 2000 10:30:00 GMT\">"},
                          {"DE", "<meta http-equiv=\"expires\" content=\"Sat, 01 Jan 2000 10:30:00 GMT\">"}}));
}

// The classes of a web page that its editors write.
const std::vector<std::string> kPageClasses = {"CommonNames", "CommonWebPage", "CommonKeywords", "CommonDesign",
                                               "WebDocument", "WebDocumentOther", "SearchEngine",
                                               "DocumentLanguages", "IEEffects", "PublishingSettings"};

// Every page class of Page, but Except.
void FillPage(TFieldCheck& c, int page, const std::string& where, const std::string& except = "")
{
    for (const std::string& tag : kPageClasses)
        if (tag != except)
            c.Fill(page, tag, page, where);
}

// ---- the check ---------------------------------------------------------------------

bool ShownApart(const std::string& html, const std::string& number)
{
    for (std::size_t at = html.find(number); at != std::string::npos; at = html.find(number, at + 1)) {
        const auto digitOrSeparator = [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == ','; };
        const bool before = at > 0 && digitOrSeparator(html[at - 1]);
        const std::size_t end = at + number.size();
        const bool after = end < html.size() && std::isdigit(static_cast<unsigned char>(html[end]));
        if (!before && !after)
            return true;
    }
    return false;
}

// Publishes every language and lists every expectation the site does not
// keep, with the page it was looked for on.
std::vector<std::string> Findings(TVisitorSite& site, const TFieldCheck& check)
{
    std::vector<std::string> params = site.site.Params("");
    site.site.Make(params)->Run();
    EXPECT_EQ(site.site.Runner().Last(), "Successfully published.");
    const std::map<std::string, std::string> files = site.site.Files();
    std::vector<std::string> findings = check.Unhandled();
    // Field -> what is wrong with it, page by page.
    std::map<std::string, std::vector<std::string>> wrong;
    std::vector<std::string> order;
    for (const TExpected& e : check.Expected()) {
        const std::string file = site.PageFile(e.Page, e.Lang);
        const auto page = files.find(file);
        std::string fault;
        if (page == files.end()) {
            fault = "no page " + file;
        } else {
            const bool found = e.Number ? ShownApart(page->second, e.Text) : page->second.find(e.Text) != std::string::npos;
            if (found == e.Absent)
                fault = (e.Absent ? "shown on " : "not on ") + file + " (\"" + e.Text + "\")";
        }
        if (fault.empty())
            continue;
        if (!wrong.count(e.Field))
            order.push_back(e.Field);
        wrong[e.Field].push_back(fault);
    }
    for (const std::string& field : order) {
        std::string line = field + ":";
        for (const std::string& fault : wrong[field])
            line += " " + fault + ";";
        findings.push_back(line);
    }
    if (const char* keep = std::getenv("TOLVEX_KEEP_SITES"))
        std::filesystem::copy(site.site.Site().Path(),
                              std::filesystem::path(keep) / ("visitor-type" + std::to_string(site.Type())),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    return findings;
}

std::string Listed(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "  " << line << "\n";
    return out.str();
}

// ---- the catalog types ---------------------------------------------------------------

// The company record: its address and contact data on the contact page.
void FillCompany(TFieldCheck& c)
{
    if (c.Site().Type() == 3 || c.Site().Type() == 5 || c.Site().Type() == 8)
        c.AddRule("CommonCompanyInfo.CompanyLogoImage", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string&, int) {
            // A hotel's logo is its editor's Logo tab (HotelInfo.Logotype),
            // shown also where the company record has one (a converted or
            // downloaded catalog); no hotel editor shows the company's.
            o.SetNumberById(id, "XXX", c.Site().Image(), 0);
        });
    c.AddRule("CommonCompanyInfo.CompanyCountry",
              ValueShows("AT", {{"EN", "Austria"}, {"DE", "\xC3\x96sterreich"}}));
    c.Fill(kCompanyItemId, "CommonCompanyInfo", 100004, "company");
}

// The site's own transitions (the catalog options' Advanced tab) on a page
// without its own.
void FillSiteEffects(TFieldCheck& c, int page)
{
    auto effects = c.Site().Object(kCompanyItemId, "IEEffects");
    effects->SetNumber("Enter", 5, 0);
    effects->SetNumber("EnterTime", 4, 0);
    effects->SetNumber("Exit", 1001, 0);
    effects->SetNumber("ExitTime", 6, 0);
    effects->Save();
    c.ExpectBoth("IEEffects.Enter, EnterTime (the site's)", page,
                 "<meta http-equiv=\"page-enter\" content=\"revealTrans(Duration=4,Transition=5)\">");
    c.ExpectBoth("IEEffects.Exit, ExitTime (the site's)", page,
                 "<meta http-equiv=\"page-exit\" content=\"blendTrans(Duration=6)\">");
}

// A page of the type's own, under Parent, with every page class filled.
int NewPage(TFieldCheck& c, int itemType, int parent, const std::string& where)
{
    const int page = c.Site().Add(itemType, parent);
    FillPage(c, page, where);
    return page;
}

// Products: a product with every tab filled, its options, prices,
// schedules and custom field, under Parent.
void FillProducts(TFieldCheck& c, int parent)
{
    TVisitorSite& s = c.Site();
    s.Property(706, "EUR");
    const int product = s.Add(4002, parent);
    // The product's colours: samples named by their values.
    c.AddRule("ProductSpecs.DominantRGB", ValueShows("3366CC", {{"EN", "#CC6633"}, {"DE", "#CC6633"}}));
    c.AddRule("ProductSpecs.RGB", ValueShows("1E90AA", {{"EN", "#1E90AA"}, {"DE", "#1E90AA"}}));
    for (const char* tag : {"CommonNames", "CommonWebPage", "CommonDesign", "PublishingSettings", "Product",
                            "ProductSpecs", "ProductShipping", "ProductImages", "MultipleAdditionalImages"})
        c.Fill(product, tag, product, "product");
    // Two public schedules (a page names the schedule of each price only
    // when there are several), an option with a value, and a custom field,
    // each named.
    const int schedule = s.Add(2002, 12);
    c.Fill(schedule, "CommonNames", product, "price schedule");
    c.AddRule("CommonPriceSchedule.CurrencyCode", ValueShows("CHF", {{"EN", "CHF"}, {"DE", "CHF"}}));
    c.Fill(schedule, "CommonPriceSchedule", product, "price schedule");
    const int trade = s.Add(2002, 12);
    c.Fill(trade, "CommonNames", product, "second price schedule");
    c.Fill(trade, "CommonPriceSchedule", product, "second price schedule");
    const int option = s.Add(302, 13);
    c.Fill(option, "CommonNames", product, "option");
    const int value = s.Add(302, option);
    c.Fill(value, "CommonNames", product, "option value");
    auto options = s.Object(product, "ProductOptions");
    options->SetBoolean("HasOptions", true, 0);
    options->SetNumber("Options", option, 0);
    options->Save();
    std::unique_ptr<TAbstractCObject> combination(options->AddSubObject("OptionObjects", "ProductOption", "XXX"));
    combination->SetNumber("OptionItemId", value, 0);
    options->Save();
    c.Fill(*static_cast<TTolvexObject*>(combination.get()), product, "option combination");
    combination->Save();
    auto prices = s.Object(product, "Prices");
    prices->Save();
    std::unique_ptr<TAbstractCObject> price(prices->AddSubObject("Price", "Price", "XXX"));
    price->SetNumber("PriceSchedule", schedule, 0);
    prices->Save();
    c.AddRule("Price.MinimumQuantity", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        o.SetNumberById(id, "XXX", 12, 0);
        o.SetBooleanById(o.GetClassDefinition()->GetMemberId("IsMinimumQuantity"), "XXX", true, 0);
        c.ExpectBoth(field, page, ">12</td>");
    });
    c.AddRule("Price.IsRequestForQuote", [](TFieldCheck&, TTolvexObject&, int, const std::string&, int) {
        // A price row is either a price or a request for a quote (tested apart).
    });
    c.Fill(*static_cast<TTolvexObject*>(price.get()), product, "price row");
    price->Save();
    std::unique_ptr<TAbstractCObject> tradePrice(prices->AddSubObject("Price", "Price", "XXX"));
    tradePrice->SetNumber("PriceSchedule", trade, 0);
    tradePrice->SetNumber("PriceValue", 77.5, 0);
    tradePrice->Save();
    prices->Save();
    const int field = s.Add(306, 18);
    c.Fill(field, "CommonNames", product, "custom field");
    c.AddRule("AdditionalField.XmlTag", [](TFieldCheck&, TTolvexObject&, int, const std::string&, int) {
        // The field's tag in page XML: the page shows the field by its name.
    });
    c.Fill(field, "AdditionalField", product, "custom field");
    // What the shop sends to PayPal with the cart's forms.
    s.Property(731, "paypal");
    s.Property(734, "sales@harbour.example");
    s.Property(718, "https://harbour.example/");
    c.AddRule("PaypalSettings.Custom", TextAs("name=\"custom\" value=\"%\""));
    c.AddRule("PaypalSettings.NoNote", Shows({{"EN", "name=\"no_note\" value=\"1\""}, {"DE", "name=\"no_note\" value=\"1\""}}));
    c.AddRule("PaypalSettings.NoShipping", Shows({{"EN", "name=\"no_shipping\""}, {"DE", "name=\"no_shipping\""}}));
    c.AddRule("PaypalSettings.Shipping", ValueShows("4.5", {{"EN", "name=\"shipping\" value=\"4.50\""}, {"DE", "name=\"shipping\" value=\"4.50\""}}));
    c.AddRule("PaypalSettings.Shipping2", ValueShows("1.25", {{"EN", "name=\"shipping2\" value=\"1.25\""}, {"DE", "name=\"shipping2\" value=\"1.25\""}}));
    c.AddRule("PaypalSettings.PaypalLogo", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
        const int image = c.Site().Image();
        o.SetNumberById(id, "XXX", image, 0);
        c.ExpectBoth(field, page, "name=\"image_url\" value=\"https://harbour.example/images/" + std::to_string(image) + ".png\"");
    });
    c.Fill(kCompanyItemId, "PaypalSettings", product, "cart settings");
    for (const char* tag : {"ProductSearchLimits", "eBayPrice", "eBayImages", "UNSPSC", "Harmonized", "eBay", "ZUDIProductCategories"})
        c.Fill(product, tag, product, "product");
    auto custom = s.Object(product, "ProductAdditionalField");
    custom->SetNumber("AdditionalField", field, 0);
    c.AddRule("ProductAdditionalField.AdditionalField", [](TFieldCheck&, TTolvexObject&, int, const std::string&, int) {
        // Names the custom field, shown by its name.
    });
    c.Fill(*custom, product, "custom field's value");
    custom->Save();
}

// A subscription with its trial periods and term, in a group, and a
// package holding it.
void FillServices(TFieldCheck& c)
{
    TVisitorSite& s = c.Site();
    const int group = s.Add(3302, 100003);
    c.Fill(group, "CommonNames", group, "service group");
    c.Fill(group, "ServiceGroup", group, "service group");
    const int service = s.Add(3301, group);
    c.Fill(service, "CommonNames", service, "service");
    c.AddRule("Service.Period", ValueShows("month", {{"EN", " / " + Res("EN", "list-Period-month")},
                                                     {"DE", " / " + Res("DE", "list-Period-month")}}));
    c.AddRule("Service.CurrencyCode", ValueShows("CHF", {{"EN", "CHF"}, {"DE", "CHF"}}));
    // The subscription's terms, on the page and in PayPal's subscription form.
    for (const char* member : {"FreeTrialPeriod", "TrialPeriod"})
        c.AddRule(std::string("Service.") + member,
                  ValueShows("week", {{"EN", Res("EN", "period-n-week")}, {"DE", Res("DE", "period-n-week")}}));
    c.AddRule("Service.FreeTrialNumPeriods", ValueShows("2", {{"EN", "Free trial: 2 weeks"}, {"DE", "Kostenloser Testzeitraum: 2 Wochen"}}));
    c.AddRule("Service.TrialNumPeriods", ValueShows("3", {{"EN", "Trial: 3 weeks"}, {"DE", "Testzeitraum: 3 Wochen"}}));
    c.AddRule("Service.MinPeriods", ValueShows("4", {{"EN", "Minimum term: 4 months"}, {"DE", "Mindestlaufzeit: 4 Monate"}}));
    c.AddRule("Service.MaxPeriods", ValueShows("12", {{"EN", "name=\"srt\" value=\"12\""}, {"DE", "Laufzeit: 12 Monate"}}));
    c.ExpectBoth("Service free trial in the subscription form", service,
                 "<input type=\"hidden\" name=\"a1\" value=\"0\"><input type=\"hidden\" name=\"p1\" value=\"2\"><input type=\"hidden\" name=\"t1\" value=\"W\">");
    c.ExpectBoth("Service trial in the subscription form", service, "name=\"p2\" value=\"3\"><input type=\"hidden\" name=\"t2\" value=\"W\">");
    c.Fill(service, "Service", service, "service");
    auto guid = s.Object(service, "Service");
    guid->SetString("GUID", "0123456789ABCDEF0123456789ABCDEF", 0);
    guid->Save();
    const int package = s.Add(3301, group);
    c.Fill(package, "CommonNames", package, "package");
    auto isPackage = s.Object(package, "Service");
    isPackage->SetBoolean("IsPackage", true, 0);
    isPackage->Save();
    std::unique_ptr<TTolvexObject> entry = s.Factory().CreateObjectTyped(
        package, s.Context().GetClassId("ServicePackage"), 0, s.site.Connection(), TPublishSite::kCode);
    entry->SetString("ServiceGUID", "0123456789ABCDEF0123456789ABCDEF", 0);
    c.Fill(*entry, package, "package");
    entry->Save();
    for (const char* tag : {"InitService", "CustomXslTemplate"})
        c.Fill(service, tag, service, "service");
    std::unique_ptr<TTolvexObject> field = s.Factory().CreateObjectTyped(
        service, s.Context().GetClassId("ServiceField"), 0, s.site.Connection(), TPublishSite::kCode);
    c.Fill(*field, service, "service's field");
    field->Save();
}

void FillHotel(TFieldCheck& c)
{
    TVisitorSite& s = c.Site();
    s.Property(706, "CHF");
    for (int page : {100002, 100003})
        FillPage(c, page, "page " + std::to_string(page));
    // The home page: its text and names; the hotel's meta tags stand for its own.
    for (const char* tag : {"CommonNames", "CommonDesign"})
        c.Fill(100001, tag, 100001, "home page");
    c.AddRule("HotelInfo.FullboarIncluded", ShowsText("full-board"));
    c.AddRule("HotelInfo.InstantConfirmation", ShowsText("instant-confirmation"));
    c.AddRule("HotelInfo.RoomDescription", OnPage(100002));
    c.AddRule("RoomInfo.Breakfast", ShowsText("breakfast-included"));
    c.Fill(kCompanyItemId, "HotelInfo", 100001, "hotel");
    if (s.Type() == 5)
        c.Fill(kCompanyItemId, "ZOZHotelInfo", 100001, "hotel's meta tags");
    if (s.Type() == 8)
        c.Fill(kCompanyItemId, "VIDOHotelInfo", 100001, "guesthouse");
    // A room with its prices, and a season named by a price.
    const int room = s.Add(6003, 100002);
    c.Fill(room, "CommonNames", room, "room");
    c.Fill(room, "RoomInfo", room, "room");
    const int season = s.Add(6009, 21);
    c.Fill(season, "CommonNames", room, "season");
    for (const auto& [member, value] : std::map<std::string, int>{{"FromDay", 5}, {"FromMonth", 6}, {"FromYear", 2031},
                                                                  {"ToDay", 28}, {"ToMonth", 9}, {"ToYear", 2031}})
        c.AddRule("ZOZSeason." + member, ValueShows(std::to_string(value), {}));
    c.Fill(season, "ZOZSeason", room, "season");
    c.Expect("ZOZSeason dates", room, "EN", "05 June 2031 \xE2\x80\x93 28 September 2031");
    c.Expect("ZOZSeason dates", room, "DE", "05 Juni 2031 \xE2\x80\x93 28 September 2031");
    std::unique_ptr<TTolvexObject> price =
        s.Factory().CreateObjectTyped(room, s.Context().GetClassId("RoomSeasonPrice"), 0, s.site.Connection(),
                                      TPublishSite::kCode);
    price->SetNumber("Season", season, 0);
    c.Fill(*price, room, "season price");
    price->Save();
}

void FillRestaurants(TFieldCheck& c)
{
    TVisitorSite& s = c.Site();
    const int restaurant = s.Add(6010, 100001);
    for (const char* tag : {"CommonNames", "CommonWebPage", "CommonDesign", "PublishingSettings"})
        c.Fill(restaurant, tag, restaurant, "restaurant");
    c.AddRule("Restaurant.AddressCountry", ValueShows("AT", {{"EN", "Austria"}, {"DE", "\xC3\x96sterreich"}}));
    c.Fill(restaurant, "Restaurant", restaurant, "restaurant");
}

void FillSupplierProfile(TFieldCheck& c)
{
    c.Fill(kCompanyItemId, "ZUDISupplierProfile", 100003, "supplier profile");
    c.AddRule("ZUDISupplierExport.CountryCode", ValueShows("AT", {{"EN", "Austria"}, {"DE", "\xC3\x96sterreich"}}));
    for (const char* tag : {"ZUDISupplierCertificateAward", "ZUDISupplierReferences", "ZUDISupplierExport"})
        c.Fill(kCompanyItemId, tag, 100003, "supplier profile");
}

// What each shipped catalog type gives a visitor to see.
void FillType(TFieldCheck& c)
{
    TVisitorSite& s = c.Site();
    FillCompany(c);
    // The contact page takes the site's transitions.
    FillPage(c, 100004, "contact page", "IEEffects");
    FillSiteEffects(c, 100004);
    switch (s.Type()) {
    case 1: {
        for (int page : {100001, 100002, 100003})
            FillPage(c, page, "page " + std::to_string(page));
        NewPage(c, 3001, 100001, "information page");
        NewPage(c, 3002, 100003, "story");
        const int line = NewPage(c, 4001, 100002, "product line");
        FillProducts(c, line);
        FillServices(c);
        // A page of the user's own HTML.
        const int html = s.Add(401, 100003);
        c.AddRule("HtmlData.SourceCode", [](TFieldCheck& c, TTolvexObject& o, int id, const std::string& field, int page) {
            const std::string marker = c.Marker("XXX");
            o.SetStringById(id, "XXX", "<html><body><p>" + marker + "</p></body></html>", 0);
            c.ExpectBoth(field, page, marker);
        });
        // Its name is the menus' and its parent's cards': its own text is the user's.
        c.Fill(html, "CommonNames", 100003, "HTML page");
        c.Fill(html, "HtmlData", html, "HTML page");
        for (const char* tag : {"ChatSettings", "IncludedToCatalog"})
            c.Fill(kCompanyItemId, tag, 100001, "company");
        break;
    }
    case 2:
        for (int page : {100001, 100003})
            FillPage(c, page, "page " + std::to_string(page));
        NewPage(c, 3001, 100001, "information page");
        NewPage(c, 5001, 100001, "member list page");
        {
            const int member = NewPage(c, 5002, 100001, "member catalog");
            c.Fill(member, "CoCMember", member, "member catalog");
            c.Fill(kCompanyItemId, "IncludedToCatalog", 100001, "company");
        }
        break;
    case 3:
    case 5:
    case 8:
        FillHotel(c);
        break;
    case 7:
        for (int page : {100001, 100003})
            FillPage(c, page, "page " + std::to_string(page));
        FillRestaurants(c);
        break;
    case 12:
        for (int page : {100001, 100002, 100003})
            FillPage(c, page, "page " + std::to_string(page));
        FillProducts(c, 100001);
        FillSupplierProfile(c);
        break;
    }
}

void ExpectAll(const std::string& html, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        EXPECT_NE(html.find(text), std::string::npos) << text;
}

class VisitorFields : public testing::TestWithParam<int> {};

TEST_P(VisitorFields, EveryValueMeantForVisitorsIsOnItsPageInItsLanguage)
{
    TVisitorSite site(GetParam());
    TFieldCheck check(site);
    AddPageRules(check);
    FillType(check);
    const std::vector<std::string> findings = Findings(site, check);
    std::cout << "Kept from visitors:\n";
    for (const std::string& key : check.Kept())
        std::cout << "  " << key << ": " << KeptFromVisitors().at(key) << "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " values do not reach their page:\n" << Listed(findings);
}

// A group of meta tags is the page's own when it keeps its own values,
// else that of the nearest page above it that does ("Use parent's
// properties"); keywords add the parents' unless a page says not to; a page
// without a title of its own is named with the nearest title above it.
TEST(VisitorMetaTags, AGroupComesFromTheNearestPageThatKeepsItsOwn)
{
    TVisitorSite site(1);
    const auto group = [&](int page, const std::string& tag, bool own, const std::map<std::string, std::string>& values) {
        auto object = site.Object(page, tag);
        object->SetBoolean("NotUseParentProperties", own, 0);
        for (const auto& [member, value] : values)
            object->SetLangString(member, TFieldCheck::IsMultiLang(*object, object->GetClassDefinition()->GetMemberId(member)) ? "EN" : "XXX", value, 0);
        object->Save();
    };
    const int home = kHomePageItemId;
    const int section = site.Add(3001, home);
    const int page = site.Add(3001, section);
    site.site.SetName(section, "Guides", "Anleitungen");
    site.site.SetName(page, "Knots", "Knoten");
    group(home, "CommonWebPage", true, {{"Title", "Harbour Sailing School"}, {"MetaDescription", "Learn to sail."}});
    group(home, "CommonKeywords", true, {{"MetaKeywords", "sailing\nschool"}});
    group(home, "WebDocument", true, {{"Author", "Harbour Crew"}});
    group(home, "DocumentLanguages", true, {{"Dialect", "en-GB"}});
    // The section takes everything from the home page, and adds a keyword.
    group(section, "WebDocument", false, {});
    group(section, "CommonKeywords", false, {{"MetaKeywords", "guides"}});
    // The page keeps its own author, its own language (typed, not from the
    // list) and its own keywords alone.
    group(page, "WebDocument", true, {{"Author", "Anna Berg"}});
    group(page, "DocumentLanguages", true, {{"Language", "XXX"}, {"LanguageOther", "Scots"}, {"DialectOther", "en-scotland"}});
    auto keywords = site.Object(page, "CommonKeywords");
    keywords->SetLangString("MetaKeywords", "EN", "knots", 0);
    keywords->SetNumber("UseParentKeywords", 1, 0);
    keywords->Save();

    std::vector<std::string> params = site.site.Params("EN");
    site.site.Make(params)->Run();
    const auto files = site.site.Files();
    const std::string& sectionPage = files.at(site.PageFile(section, "EN"));
    const std::string& ownPage = files.at(site.PageFile(page, "EN"));
    ExpectAll(sectionPage, {"<title>Guides | Harbour Sailing School</title>", "<meta name=\"description\" content=\"Learn to sail.\">",
                            "<meta name=\"keywords\" content=\"guides, sailing, school\">",
                            "<meta name=\"author\" content=\"Harbour Crew\">",
                            "<meta http-equiv=\"content-language\" content=\"en-GB\">"});
    ExpectAll(ownPage, {"<title>Knots | Harbour Sailing School</title>", "<meta name=\"keywords\" content=\"knots\">",
                        "<meta name=\"author\" content=\"Anna Berg\">", "<meta name=\"language\" content=\"Scots\">",
                        "<meta http-equiv=\"content-language\" content=\"en-scotland\">"});
    EXPECT_EQ(ownPage.find("Harbour Crew"), std::string::npos);
    EXPECT_EQ(ownPage.find("sailing, school"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedType, VisitorFields, testing::Values(1, 2, 3, 5, 7, 8, 12),
                         [](const testing::TestParamInfo<int>& info) { return "Type" + std::to_string(info.param); });

}  // namespace
