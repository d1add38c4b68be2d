// What a visitor reads on the published pages of a hotel and of a service
// business: every date of a room's page in one form, the season dialog's
// ("01 June 2027", the month named in the page's language), whether it
// comes from a season or was typed for a period as a day in numbers; a
// season that no period or price names is not listed without a price; a
// service's price is followed by its units ("per person"); a restaurant's
// e-mail that is no address is not made a link to write to.
#include "PublishSiteFixture.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "common/WellKnownIds.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>

namespace {

const std::string kNbsp = "\xC2\xA0";
const std::string kDash = " \xE2\x80\x93 ";

class TSite {
public:
    explicit TSite(int catalogType) : site({}, catalogType) {}

    std::unique_ptr<TTolvexObject> Object(int itemId, const std::string& tag)
    {
        TTolvexObjectFactory& factory = site.Program().Root().Catalog().GetObjectFactory();
        const int classId = site.Program().Root().ObjectContext().GetClassId(tag);
        std::unique_ptr<TTolvexObject> object =
            factory.GetObjectTyped(itemId, classId, site.Connection(), TPublishSite::kCode);
        if (!object || object->GetInstanceId() == 0)
            object = factory.CreateObjectTyped(itemId, classId, 0, site.Connection(), TPublishSite::kCode);
        return object;
    }
    int Named(int itemType, int parentId, const std::string& name)
    {
        const int id = site.AddItem(itemType, parentId);
        site.SetName(id, name, name);
        return id;
    }
    int Season(const std::string& name, int fromDay, int fromMonth, int toDay, int toMonth, int year)
    {
        const int id = Named(6009, 21, name);
        auto dates = Object(id, "ZOZSeason");
        for (const auto& [member, value] : std::map<std::string, int>{{"FromDay", fromDay}, {"FromMonth", fromMonth},
                                                                      {"FromYear", year}, {"ToDay", toDay},
                                                                      {"ToMonth", toMonth}, {"ToYear", year}})
            dates->SetNumber(member, value, 0);
        dates->Save();
        return id;
    }
    // The pages published in Lang, by file name.
    std::map<std::string, std::string> Publish(const std::string& lang)
    {
        std::vector<std::string> params = site.Params(lang);
        site.Make(params)->Run();
        EXPECT_EQ(site.Runner().Last(), "Successfully published.");
        return site.Files();
    }

    TPublishSite site;
};

std::string PageOf(const std::string& lang, int id) { return lang + "/" + std::to_string(id) + ".html"; }

// The dates a page writes as a day in numbers ("2027-06-01"), which no page should.
bool HasNumericDate(const std::string& html)
{
    static const std::regex numeric("\\b[12][0-9]{3}-[01][0-9]-[0-3][0-9]\\b");
    return std::regex_search(html, numeric);
}

// A hotel of the type with two fixed periods: the period named after a
// season shows the season's dates, the other the days typed for it; both
// in the dialog's form, in English and in German. A season no period names
// has no price and is not shown.
TEST(PublishedHotelPages, EveryDateOfARoomIsInTheDialogsFormAndNoSeasonWithoutAPriceIsListed)
{
    TSite f(3);
    f.Season("Summer", 1, 6, 31, 8, 2027);
    f.Season("Christmas week", 20, 12, 27, 12, 2027);
    const int room = f.Named(6003, 100002, "Garden room");
    auto info = f.Object(room, "RoomInfo");
    info->SetString("Currency", "EUR", 0);
    info->SetNumber("Price1", 120, 0);
    info->SetNumber("Price2", 80, 0);
    for (const char* lang : {"EN", "DE"}) {
        info->SetLangString("Price1Text", lang, "Summer", 0);
        info->SetLangString("PriceValidStart2", lang, "2027-09-01", 0);
        info->SetLangString("PriceValidEnd2", lang, "2027-10-15", 0);
    }
    info->Save();

    struct TCase {
        const char* Lang;
        std::string Season;
        std::string Typed;
    };
    for (const TCase& c : {TCase{"EN", "01 June 2027" + kDash + "31 August 2027",
                                 "01 September 2027" + kDash + "15 October 2027"},
                           TCase{"DE", "01 Juni 2027" + kDash + "31 August 2027",
                                 "01 September 2027" + kDash + "15 Oktober 2027"}}) {
        SCOPED_TRACE(c.Lang);
        const std::string page = f.Publish(c.Lang).at(PageOf(c.Lang, room));
        EXPECT_NE(page.find("Summer<br><small>" + c.Season + "</small>"), std::string::npos) << page;
        EXPECT_NE(page.find("<small>" + c.Typed + "</small>"), std::string::npos) << page;
        EXPECT_FALSE(HasNumericDate(page));
        EXPECT_EQ(page.find("Christmas week"), std::string::npos) << "a season without a price";
    }
}

// The booking type prices each season: the season's row has its dates in the same form.
TEST(PublishedHotelPages, ASeasonPriceRowHasItsDatesInTheDialogsForm)
{
    TSite f(5);
    const int summer = f.Season("Summer", 1, 7, 15, 9, 2027);
    f.Season("Christmas week", 20, 12, 27, 12, 2027);
    const int room = f.Named(6003, 100002, "Lake room");
    std::unique_ptr<TTolvexObject> price = f.site.Program().Root().Catalog().GetObjectFactory().CreateObjectTyped(
        room, f.site.Program().Root().ObjectContext().GetClassId("RoomSeasonPrice"), 0, f.site.Connection(),
        TPublishSite::kCode);
    price->SetNumber("Season", summer, 0);
    price->SetString("Currency", "EUR", 0);
    price->SetNumber("SinglePrice", 95, 0);
    price->SetNumber("DoublePrice", 130, 0);
    price->Save();
    const std::string page = f.Publish("EN").at(PageOf("EN", room));
    EXPECT_NE(page.find("<th scope=\"row\">Summer<br><small>01 July 2027" + kDash + "15 September 2027</small>"),
              std::string::npos)
        << page;
    EXPECT_FALSE(HasNumericDate(page));
    EXPECT_EQ(page.find("Christmas week"), std::string::npos) << "a season the room has no price for";
}

// A service's price says what it is for: its units follow the amount, a
// subscription's after its period; a service without units shows the amount alone.
TEST(PublishedServicePages, APriceIsFollowedByTheServicesUnits)
{
    TSite f(1);
    struct TCase {
        const char* Name;
        const char* Units;
        bool OneTime;
        std::string Shown;
    };
    const TCase cases[] = {
        {"Weekend package", "per person", true,
         "230.00" + kNbsp + "EUR <span class=\"price-unit\">per person</span>"},
        {"Boat mooring", "per boat", false, "40.00" + kNbsp + "EUR / month <span class=\"price-unit\">per boat</span>"},
        {"Guided walk", "", true, "230.00" + kNbsp + "EUR</span>"},
    };
    std::map<int, const TCase*> pages;
    for (const TCase& c : cases) {
        const int id = f.Named(3301, 100003, c.Name);
        auto service = f.Object(id, "Service");
        service->SetNumber("Cost", c.OneTime ? 230 : 40, 0);
        service->SetLangString("CurrencyCode", "EN", "EUR", 0);
        service->SetLangString("Units", "EN", c.Units, 0);
        service->SetBoolean("IsOneTimeService", c.OneTime, 0);
        service->SetLangString("Period", "EN", c.OneTime ? "" : "month", 0);
        service->Save();
        pages[id] = &c;
    }
    const auto files = f.Publish("EN");
    for (const auto& [id, c] : pages) {
        SCOPED_TRACE(c->Name);
        const std::string& page = files.at(PageOf("EN", id));
        EXPECT_NE(page.find(c->Shown), std::string::npos) << page;
    }
}

// A link to write to is made only of an e-mail address; any other text is shown as typed.
TEST(PublishedRestaurantPages, AnEmailThatIsNoAddressIsShownWithoutALink)
{
    TSite f(7);
    std::map<int, std::pair<std::string, bool>> restaurants;
    for (const auto& [email, linked] : {std::pair{"table@mill.example", true}, {"not-an-email", false},
                                        {"two@at@mill.example", false}, {"@mill.example", false},
                                        {"ask at the bar", false}}) {
        const int id = f.Named(6010, f.site.HomePageId(), std::string("Restaurant ") + email);
        auto r = f.Object(id, "Restaurant");
        r->SetString("RestaurantName", std::string("Restaurant ") + email, 0);
        r->SetString("Email", email, 0);
        r->Save();
        restaurants[id] = {email, linked};
    }
    const auto files = f.Publish("EN");
    for (const auto& [id, expected] : restaurants) {
        const auto& [email, linked] = expected;
        SCOPED_TRACE(email);
        const std::string& page = files.at(PageOf("EN", id));
        EXPECT_NE(page.find(email), std::string::npos) << "shown all the same";
        EXPECT_EQ(page.find("mailto:" + email) != std::string::npos, linked) << page;
    }
}

}  // namespace
