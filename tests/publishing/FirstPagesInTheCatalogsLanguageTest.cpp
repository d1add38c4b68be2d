// What the program gives a new catalog for visitors speaks the catalog's
// language: the first pages' names and the home page's welcome of every
// shipped catalog type, in German and in Russian as in English; and the
// captions of the lists a page shows (a room's features, the payment forms
// of a hotel and of a restaurant) in a catalog whose language is German, as
// the initial settings make it.
#include "PublishSiteFixture.h"

#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Runs one statement on the site's connection and always binds :CatalogCode to the fixture's
// catalog code, so each statement given here names that parameter to stay within the test catalog.
void ExecOnSite(TPublishSite& site, const std::string& sql)
{
    TQueryGuard query(site.Connection());
    query->SetSQL(sql);
    query->SetParam("CatalogCode", std::string(TPublishSite::kCode));
    query->ExecSQL();
}

// Adds a language after the catalog's others.
void AddSiteLanguage(TPublishSite& site, const std::string& lang)
{
    // Copies the last language row of the catalog (the highest IndexId of item 601, class 601,
    // member 1) one place further and puts Lang in it: with EN at index 0 and DE at 1, "RU" goes
    // in at index 2.
    ExecOnSite(site, "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
               "MemberType, StringValue) SELECT CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
               "IndexId + 1, MemberType, '" + lang + "' FROM CStrings WHERE CatalogCode = :CatalogCode AND "
               "ItemId = 601 AND ClassId = 601 AND MemberId = 1 ORDER BY IndexId DESC LIMIT 1");
    // The site's data reads the languages again, so the publish that follows makes pages for the
    // new one too.
    site.Data().LoadLanguages(site.Connection());
}

// Makes Lang the catalog's only language, as the initial settings of a
// one-language catalog do.
void MakeOnlyLanguage(TPublishSite& site, const std::string& lang)
{
    // Removes every language row after index 0 first, so one row is left for the update to set.
    ExecOnSite(site, "DELETE FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 601 AND ClassId = 601 AND "
               "MemberId = 1 AND IndexId > 0");
    // Both members 1 and 2 take Lang, so member 1's single row names only that language.
    ExecOnSite(site, "UPDATE CStrings SET StringValue = '" + lang + "' WHERE CatalogCode = :CatalogCode AND "
               "ItemId = 601 AND ClassId = 601 AND MemberId IN (1, 2)");
    site.Data().LoadLanguages(site.Connection());
}

// Publishes with the fixture's parameters, expects the run's last log line to report success, and
// returns the staging folder's files by relative path, such as "DE/index.html".
std::map<std::string, std::string> PublishSite(TPublishSite& site)
{
    std::vector<std::string> params = site.Params();
    site.Make(params)->Run();
    EXPECT_EQ(site.Runner().Last(), "Successfully published.");
    return site.Files();
}

// A plain substring search; an empty Text is always found.
bool Shows(const std::string& page, const std::string& text)
{
    return page.find(text) != std::string::npos;
}

// A first page's id with its expected name for each of EN, DE and RU.
struct TFirstPage {
    int id;
    std::map<std::string, std::string> names;  // by language
};

TEST(FirstPagesInTheCatalogsLanguage, EveryShippedTypePublishesItsFirstPagesInTheLanguageOfThePage)
{
    const std::map<std::string, std::string> welcome{
        {"EN", "Welcome to our web site."},
        {"DE", "Willkommen auf unserer Website."},
        {"RU", "Добро пожаловать на наш сайт."}};
    const TFirstPage home{100001, {{"EN", "Home"}, {"DE", "Startseite"}, {"RU", "Главная"}}};
    const TFirstPage products{100002, {{"EN", "Products"}, {"DE", "Produkte"}, {"RU", "Продукция"}}};
    const TFirstPage about{100003, {{"EN", "About Us"}, {"DE", "Über uns"}, {"RU", "О нас"}}};
    const TFirstPage contact{100004, {{"EN", "Contact Us"}, {"DE", "Kontakt"}, {"RU", "Контакты"}}};
    // The ampersand is written as the page holds it, HTML-escaped; the Russian name has none.
    const TFirstPage rooms{100002, {{"EN", "Rooms &amp; Rates"}, {"DE", "Zimmer &amp; Preise"}, {"RU", "Номера и цены"}}};
    const TFirstPage location{100003, {{"EN", "Location"}, {"DE", "Lage"}, {"RU", "Расположение"}}};
    const TFirstPage categories{100002,
                                {{"EN", "Product Categories"}, {"DE", "Produktkategorien"}, {"RU", "Категории продукции"}}};
    const TFirstPage profile{100003,
                             {{"EN", "Company Profile"}, {"DE", "Unternehmensprofil"}, {"RU", "Профиль компании"}}};
    // Catalog types with their first pages; the same id (100002, 100003) stands for a different
    // page in different types, and types not listed here are not checked.
    const std::map<int, std::vector<TFirstPage>> firstPages{
        {1, {home, products, about, contact}}, {2, {home, about, contact}},
        {3, {home, rooms, location, contact}}, {5, {home, rooms, location, contact}},
        {7, {home, about, contact}},           {8, {home, rooms, location, contact}},
        {12, {home, categories, profile, contact}}};
    for (const auto& [catalogType, pages] : firstPages) {
        SCOPED_TRACE("catalog type " + std::to_string(catalogType));
        TPublishSite site({}, catalogType);  // English, then German
        // The catalog then holds three languages: English, German, Russian.
        AddSiteLanguage(site, "RU");
        const std::map<std::string, std::string> files = PublishSite(site);
        for (const std::string lang : {"EN", "DE", "RU"}) {
            SCOPED_TRACE(lang);
            // at() throws when a page is missing, and that fails the test.
            const std::string& index = files.at(lang + "/index.html");
            EXPECT_TRUE(Shows(index, welcome.at(lang))) << index;
            for (const TFirstPage& page : pages) {
                // Each page in its own title, and by its name in the home page's menu.
                const std::string& own = files.at(lang + "/" + std::to_string(page.id) + ".html");
                // The name must start the title, right after "<title>".
                EXPECT_TRUE(Shows(own, "<title>" + page.names.at(lang))) << page.id;
                // Bounded by ">" and "<", only a menu text that is the name alone counts, not a
                // longer text that contains it.
                EXPECT_TRUE(Shows(index, ">" + page.names.at(lang) + "<")) << page.id;
                if (lang != "EN") {
                    // In German and Russian the English name must not be left in the menu as well.
                    EXPECT_FALSE(Shows(index, ">" + page.names.at("EN") + "<")) << page.names.at("EN");
                }
            }
            if (lang != "EN") {
                EXPECT_FALSE(Shows(index, welcome.at("EN")));
            }
        }
    }
}

// A room's features, its category and the hotel's payment forms; a
// restaurant's payment forms.
TEST(FirstPagesInTheCatalogsLanguage, TheListsAPageShowsSpeakTheCatalogsLanguage)
{
    {
        TPublishSite site({}, 8);
        // Only German: no English pages exist to fall back on.
        MakeOnlyLanguage(site, "DE");
        TTolvexObjectFactory& factory = site.Program().Root().Catalog().GetObjectFactory();
        const int room = site.AddItem(6003, 100002);
        site.SetName(room, "Seaside", "Meerblick");
        std::unique_ptr<TTolvexObject> info = factory.CreateObjectTyped(room, 6003, 0, site.Connection(), "shop");
        // The values are keys stored under the language "XXX", so the German captions the page
        // must show come from the catalog's language, not from the tag the values were stored
        // with; the last argument is the place in the list.
        info->SetLangString("RoomCategory", "XXX", "double", 0);
        info->SetLangString("Smoking", "XXX", "nonsmoking", 0);
        info->SetLangString("Characteristics", "XXX", "bath", 0);
        info->SetLangString("Characteristics", "XXX", "balcony", 1);
        info->Save();
        // Item 2001's object of class 6001 carries the payment forms, which the German home page
        // must show.
        std::unique_ptr<TTolvexObject> hotel = factory.CreateObjectTyped(2001, 6001, 0, site.Connection(), "shop");
        hotel->SetLangString("Payments", "XXX", "cash", 0);
        hotel->SetLangString("Payments", "XXX", "banktransfer", 1);
        hotel->Save();
        const std::map<std::string, std::string> files = PublishSite(site);
        const std::string& page = files.at("DE/" + std::to_string(room) + ".html");
        for (const char* text : {"Eigenes Bad", "Balkon", "Doppelzimmer", "Nichtraucher"})
            EXPECT_TRUE(Shows(page, text)) << text << "\n" << page;
        // The English captions of the same keys must be absent, not merely outnumbered.
        for (const char* text : {"Private bathroom", "Balcony", "Double room", "Non-smoking"})
            EXPECT_FALSE(Shows(page, text)) << text;
        const std::string& index = files.at("DE/index.html");
        for (const char* text : {"Bargeld", "Banküberweisung"})
            EXPECT_TRUE(Shows(index, text)) << text << "\n" << index;
        EXPECT_FALSE(Shows(index, "Bank transfer"));
    }
    {
        TPublishSite site({}, 7);
        MakeOnlyLanguage(site, "DE");
        const int restaurant = site.AddItem(6010, 100001);
        site.SetName(restaurant, "Pier", "Pier");
        std::unique_ptr<TTolvexObject> info = site.Program().Root().Catalog().GetObjectFactory().CreateObjectTyped(
            restaurant, 6010, 0, site.Connection(), "shop");
        // Here the values are stored under "DE", and the captions are expected on the restaurant's
        // own page rather than on the home page.
        info->SetLangString("RestaurantName", "DE", "Pier", 0);
        info->SetLangString("Payments", "DE", "cash", 0);
        info->SetLangString("Payments", "DE", "banktransfer", 1);
        info->Save();
        const std::map<std::string, std::string> files = PublishSite(site);
        const std::string& page = files.at("DE/" + std::to_string(restaurant) + ".html");
        for (const char* text : {"Bargeld", "Banküberweisung"})
            EXPECT_TRUE(Shows(page, text)) << text << "\n" << page;
    }
}

}  // namespace
