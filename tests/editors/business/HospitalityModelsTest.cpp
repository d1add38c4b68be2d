// The hotel and service models on real catalogs: a room deleted from the
// rooms list goes with the save, stays with the cancel and is refused while
// it has children or (unless the user agrees) page links; seasons refused
// when they end before they start and kept while a room's price uses them; room
// prices refused when no price (not a number, read two ways, below zero)
// or for a season priced already, in the season price dialog too; captions
// with a room's name; packages and custom templates that store only what
// was changed; a service's data field refused without a name or a tag.
#include "editors/site/SiteModelFixture.h"

#include "editors/framework/ItemWrites.h"
#include "editors/business/hotels/AllRoomsModel.h"
#include "editors/business/hotels/HospitalityEditors.h"
#include "editors/business/hotels/HospitalityFields.h"
#include "editors/business/hotels/PriceDialogModel.h"
#include "editors/business/hotels/RoomPricesModel.h"
#include "editors/business/hotels/SeasonsModel.h"
#include "editors/business/services/CustomTemplatesModel.h"
#include "editors/business/services/ServiceFieldModel.h"
#include "editors/business/services/ServicePackagesModel.h"
#include "common/MemberTypes.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/IdRanges.h"
#include "storage/NameValueLines.h"

#include <gtest/gtest.h>

namespace {


// Builds the answer lines a season dialog sends back. Both ends fall in 2027, so only day and
// month decide the order. For example, Season("Backwards", 10, 5, 1, 5) runs from 10 May to 1 May
// and must be refused.
std::vector<std::string> Season(const std::string& name, int fromDay, int fromMonth, int toDay, int toMonth)
{
    return {"SeasonName=" + name, "FromDay=" + std::to_string(fromDay), "FromMonth=" + std::to_string(fromMonth),
            "FromYear=2027", "ToDay=" + std::to_string(toDay), "ToMonth=" + std::to_string(toMonth), "ToYear=2027"};
}

// Keeps the order that Rooms() gives, so the comparisons below check the order of the list as well
// as which rooms are in it.
std::vector<std::string> RoomNames(const TAllRoomsModel& rooms)
{
    std::vector<std::string> names;
    for (const TAllRoomsModel::TRoom& room : rooms.Rooms())
        names.push_back(room.Name);
    return names;
}

// Counts rows through CountOnMain for the fixture's catalog code and one item id. It is what shows
// whether a change has reached the main store. The table name is pasted into the SQL text, while
// the catalog code is bound as a parameter.
int CommittedRows(TSiteModelFixture& site, const char* table, int itemId)
{
    return site.CountOnMain(std::string("SELECT COUNT(*) FROM ") + table +
                            " WHERE CatalogCode = :CatalogCode AND ItemId = " + std::to_string(itemId));
}

// A deletion passes through three states. It waits in the model, is dropped by Cancel plus
// ForgetDeletions, and is carried out by Save. The room leaves the loaded list as soon as the
// deletion waits.
TEST(AllRoomsModel, ADeletedRoomLeavesTheListAtOnceAndTheCatalogWithTheSaveOnly)
{
    TSiteModelFixture site(3);
    const int garden = site.AddItem(6003, kMainListPageItemId, "Garden");
    site.AddItem(6003, kMainListPageItemId, "Attic");
    TAllRoomsModel rooms(site.Context(kMainListPageItemId));
    rooms.Load();
    EXPECT_EQ(rooms.Root(), kMainListPageItemId);
    ASSERT_EQ(RoomNames(rooms), (std::vector<std::string>{"Garden", "Attic"}));

    // The empty string means accepted. The false argument declines deleting despite page links,
    // which does not matter here since nothing links to Garden.
    EXPECT_EQ(rooms.Delete(garden, false), "");
    EXPECT_TRUE(rooms.HasDeletions());
    EXPECT_EQ(RoomNames(rooms), (std::vector<std::string>{"Attic"}));
    // The catalog row is still there: Delete only queues the room.
    EXPECT_EQ(CommittedRows(site, "Items", garden), 1) << "nothing is committed before the save";
    // Cancel alone is not enough. A waiting deletion keeps the room out of Load, as the check
    // after the second Delete shows, so ForgetDeletions must clear the queue before reloading.
    site.Cancel();
    rooms.ForgetDeletions();
    rooms.Load();
    EXPECT_EQ(RoomNames(rooms), (std::vector<std::string>{"Garden", "Attic"})) << "the cancel keeps the room";

    EXPECT_EQ(rooms.Delete(garden, false), "");
    rooms.Load();
    EXPECT_EQ(RoomNames(rooms), (std::vector<std::string>{"Attic"})) << "a waiting deletion stays out of the list";
    EXPECT_EQ(rooms.CheckDeletions(), "");
    // A value that names the room by now holds the save back.
    const auto reference = [&](const std::string& sql) {
        TQueryGuard query(site.Connection());
        query->SetSQL(sql);
        query->SetParam("CatalogCode", std::string(TSiteModelFixture::kCode));
        query->ExecSQL();
    };
    // A stored number of kItemIdMemberType whose value is Garden's id refers to the room.
    // CheckDeletions refuses while such a value exists.
    reference("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
              "MemberType, NumberValue) VALUES (:CatalogCode, 1, 4, 990002, 1, 'XXX', 0, " +
              std::to_string(kItemIdMemberType) + ", " + std::to_string(garden) + ")");
    EXPECT_EQ(rooms.CheckDeletions(), "Cannot delete the room.");
    // CheckDeletions looks again each time it is called. Once the referring row is gone, the same
    // queued deletion passes.
    reference("DELETE FROM CNumbers WHERE CatalogCode = :CatalogCode AND InstanceId = 990002");
    EXPECT_EQ(rooms.CheckDeletions(), "");
    // Save commits the queued deletion. ForgetDeletions then empties the queue, so a later Load
    // does not hide a room by a stale entry.
    site.Save();
    rooms.ForgetDeletions();
    EXPECT_EQ(CommittedRows(site, "Items", garden), 0);
    EXPECT_EQ(CommittedRows(site, "CStrings", garden), 0) << "its name goes with it";
    // IsLocalItemId decides the expected count: a local id leaves no DeletedItems row, and any
    // other id leaves exactly one.
    EXPECT_EQ(CommittedRows(site, "DeletedItems", garden), IsLocalItemId(garden) ? 0 : 1)
        << "a published room is recorded for the hosting service";
    rooms.Load();
    EXPECT_EQ(RoomNames(rooms), (std::vector<std::string>{"Attic"}));
}

// Two kinds of refusal. A room with a child is refused even when the user accepts. A room only
// linked from a page needs the accepting flag.
TEST(AllRoomsModel, ARoomWithChildrenIsRefusedAndOneAPageLinksToGoesOnlyWhenAccepted)
{
    TSiteModelFixture site(3);
    const int garden = site.AddItem(6003, kMainListPageItemId, "Garden");
    // Annex is Garden's child, so Garden gets TDeleteCheck::Refused.
    site.AddItem(6003, garden, "Annex");
    const int attic = site.AddItem(6003, kMainListPageItemId, "Attic");
    {
        // Written straight to the main connection as a text value whose HTML links to Attic's page
        // file. That link is what CheckDelete reports as PageLinks.
        TQueryGuard query(site.MainConnection());
        query->SetSQL("INSERT INTO CText (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, TextValue) VALUES (:CatalogCode, 1, 4, 990001, 1, 'XXX', 0, 52, :Html)");
        query->SetParam("CatalogCode", std::string(TSiteModelFixture::kCode));
        query->SetParam("Html", "<a href=\"" + std::to_string(attic) + ".html\">Attic</a>");
        query->ExecSQL();
    }
    TAllRoomsModel rooms(site.Context(kMainListPageItemId));
    rooms.Load();
    EXPECT_EQ(rooms.CheckDelete(garden), TAllRoomsModel::TDeleteCheck::Refused);
    // Passing true does not override children.
    EXPECT_EQ(rooms.Delete(garden, true), "Cannot delete the room.");
    EXPECT_EQ(rooms.CheckDelete(attic), TAllRoomsModel::TDeleteCheck::PageLinks);
    // A page-linked room deleted without acceptance is refused, and nothing is queued, as the next
    // two checks confirm.
    EXPECT_EQ(rooms.Delete(attic, false), "Cannot delete the room.");
    EXPECT_FALSE(rooms.HasDeletions());
    EXPECT_EQ(RoomNames(rooms), (std::vector<std::string>{"Garden", "Attic"}));
    // With acceptance the page-linked room is queued. The save then removes Attic and leaves
    // Garden.
    EXPECT_EQ(rooms.Delete(attic, true), "");
    site.Save();
    EXPECT_EQ(CommittedRows(site, "Items", attic), 0);
    EXPECT_EQ(CommittedRows(site, "Items", garden), 1);
}

TEST(SeasonsModel, RefusesASeasonEndingBeforeItStartsAndOneARoomPriceUses)
{
    TSiteModelFixture site(5);
    // Add returns a refusal text, or the empty string on success. Its optional pointer receives
    // the new season's id.
    TSeasonsModel seasons(site.Context(2001));
    seasons.Load();
    EXPECT_TRUE(seasons.Rows().empty());
    // The dates are checked even with a name present, and a blank name is refused with valid
    // dates.
    EXPECT_EQ(seasons.Add(Season("Backwards", 10, 5, 1, 5)), "The season ends before it starts.");
    EXPECT_EQ(seasons.Add(Season("", 1, 5, 10, 5)), "Enter the season name");
    int summer = 0;
    ASSERT_EQ(seasons.Add(Season("Summer", 1, 6, 31, 8), &summer), "");
    ASSERT_EQ(seasons.Rows().size(), 1u);
    EXPECT_EQ(seasons.Rows()[0].Name, "Summer");
    // From is display text, not the raw numbers. The test only requires it to contain the day
    // followed by ", 2027".
    EXPECT_NE(seasons.Rows()[0].From.find("1, 2027"), std::string::npos) << seasons.Rows()[0].From;
    // Change applies the same date rule to an existing season.
    EXPECT_EQ(seasons.Change(summer, Season("Summer", 1, 6, 1, 5)), "The season ends before it starts.");
    // The season is committed before a room price refers to it.
    site.Save();

    // A room's price for the season keeps it.
    const int room = site.AddItem(6003, kMainListPageItemId, "Double");
    TRoomPricesModel prices(site.Context(room));
    // An id of 0 asks Apply to add a new price. The Season line carries the season's item id.
    ASSERT_EQ(prices.Apply(0, {"Season=" + std::to_string(summer), "Currency=EUR", "Single=90", "Double=120"}), "");
    site.Save();
    seasons.Load();
    // The refusal lists every room whose price uses the season, each name in quotes. The season
    // then stays in Rows.
    EXPECT_EQ(seasons.Delete(summer), "Cannot delete the season. Remove the season from price first.\n"
                                      "The prices of these rooms use it: \"Double\".");
    EXPECT_EQ(seasons.Rows().size(), 1u);
}

TEST(SeasonsModel, EditParamsCarryTheStoredValues)
{
    TSiteModelFixture site(5);
    TSeasonsModel seasons(site.Context(2001));
    int winter = 0;
    ASSERT_EQ(seasons.Add(Season("Winter", 2, 1, 28, 2), &winter), "");
    // EditParams prefixes each stored field with Init. Winter runs from 2 January to 28 February,
    // so InitFromDay and InitToMonth are both 2.
    const std::vector<std::string> params = seasons.EditParams(winter);
    EXPECT_EQ(ValueOfName(params, "InitSeasonName"), "Winter");
    EXPECT_EQ(ValueOfName(params, "InitFromDay"), "2");
    EXPECT_EQ(ValueOfName(params, "InitToMonth"), "2");
}

TEST(RoomPricesModel, RefusesWhatIsNoPriceAndASecondPriceForASeason)
{
    TSiteModelFixture site(5);
    // The season is made directly as a catalog item, so the price model finds it without a
    // TSeasonsModel.
    const int season = site.AddItem(6009, 21, "Summer");
    const int room = site.AddItem(6003, kMainListPageItemId, "Double");
    TRoomPricesModel prices(site.Context(room));
    const std::string s = "Season=" + std::to_string(season);
    // Each answer must fail with exactly its text. The refusal names the caption, such as "Extra
    // Person", not the key "Extra".
    struct TCase {
        std::vector<std::string> Answer;
        std::string Error;
    } cases[] = {
        {{"Season=0", "Single=1"}, "Choose the season."},
        {{s, "Single=ninety"}, "The price \"Single\" is not a number."},
        {{s, "Single=90", "Extra=12,5.1"}, "The price \"Extra Person\" is not a number."},
        {{s, "Single=-90"}, "The price \"Single\" cannot be below zero."},
        {{s, "Double=1.500"}, "The price \"Double\" (\"1.500\") can be read as 1500 or as 1.5: type 1500 or 1.5."},
    };
    // No refused answer may leave a row, which the emptiness check after the loop confirms.
    for (const TCase& c : cases)
        EXPECT_EQ(prices.Apply(0, c.Answer), c.Error);
    EXPECT_TRUE(prices.Rows().empty());

    // Stored values are shown differently. 1234.5 shows as "1234.50", a Double of 0 shows as
    // empty, and EditParams gives Extra back as typed, "12.5".
    ASSERT_EQ(prices.Apply(0, {s, "Currency=EUR", "Single=1234.5", "Double=0", "Extra=12.5"}), "");
    ASSERT_EQ(prices.Rows().size(), 1u);
    EXPECT_EQ(prices.Rows()[0].SeasonName, "Summer");
    EXPECT_EQ(prices.Rows()[0].Single, "1234.50") << "two decimals, no grouping";
    EXPECT_EQ(prices.Rows()[0].Double, "") << "a price of 0 shows as none";
    EXPECT_EQ(ValueOfName(prices.EditParams(prices.Rows()[0].InstanceId), "Extra"), "12.5");
    // A second new price for a season that already has one is refused. The same answer with that
    // price's own InstanceId counts as changing it, not adding one.
    EXPECT_EQ(prices.Apply(0, {s, "Single=80"}), "The room has a price for the season \"Summer\" already.");
    // Changing the one price of the season is no second price.
    EXPECT_EQ(prices.Apply(prices.Rows()[0].InstanceId, {s, "Single=80"}), "");
    // Delete returns nothing checked here, and Rows is empty right after it.
    prices.Delete(prices.Rows()[0].InstanceId);
    EXPECT_TRUE(prices.Rows().empty());
}

// In the hotel association's catalogs any price passes the season price
// dialog, but none below zero.
TEST(PriceDialogModel, RefusesAPriceBelowZeroInTheAssociationsCatalogsToo)
{
    TSiteModelFixture site(5);
    const int season = site.AddItem(6009, 21, "Summer");
    // The true argument marks an association catalog. There a price dialog with only a season and
    // a currency is accepted.
    const TPriceDialogModel association(site.Context(kMainListPageItemId), true);
    TPriceDialogModel::TValues values;
    values.Season = std::to_string(season);
    values.Currency = "EUR";
    EXPECT_EQ(association.Refusal(values), "") << "no price needed there";
    values.Single = "-90";
    // Even there, a negative price gets the same refusal as in the room prices model.
    EXPECT_EQ(association.Refusal(values), "The price \"Single\" cannot be below zero.");
}

// A booking site without any season: the price dialog cannot be accepted,
// and says where seasons are made instead of only asking for one.
TEST(PriceDialogModel, WithoutAnySeasonSaysWhereSeasonsAreMade)
{
    TSiteModelFixture site(5);
    TPriceDialogModel::TValues values;
    values.Currency = "EUR";
    values.Single = "90";
    values.Double = "120";
    // With no season item at all, Seasons() is empty. The refusal then points to the Payments tab
    // and Hotel instead of asking to choose a season.
    const TPriceDialogModel none(site.Context(kMainListPageItemId), false);
    EXPECT_TRUE(none.Seasons().empty());
    const std::string refusal = none.Refusal(values);
    EXPECT_NE(refusal.find("\"Payments\" tab"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("Hotel"), std::string::npos) << refusal;

    site.AddItem(6009, 21, "Summer");
    // A fresh model is built after the season is added. Its refusal falls back to the plain
    // request, since values.Season is left empty.
    const TPriceDialogModel one(site.Context(kMainListPageItemId), false);
    EXPECT_EQ(one.Refusal(values), "Choose the season.") << "once a season exists, it is to be chosen";
}

// A count (the hotel's number of rooms) that is no whole number of 0 or
// more is refused with its reason and never written; blank is 0.
TEST(MemberFormModel, RefusesACountBelowZeroOrNoWholeNumberAndKeepsTheStoredOne)
{
    TSiteModelFixture site(5);
    // The form is built from the ZOZHotelInfo field list for the company item. edtNumberRooms must
    // be among its controls.
    TMemberFormModel model(site.Context(kCompanyItemId), hospitality_fields::ZOZHotelInfo());
    model.Load();
    ASSERT_TRUE(model.HasObject("edtNumberRooms"));
    model.SetValue("edtNumberRooms", "12");
    EXPECT_EQ(model.Refusal().second, "");
    // Stores 12 as the value each refused entry is later compared against.
    model.Store();
    struct TCase {
        const char* Typed;
        const char* Refusal;
    } cases[] = {
        {"-3", "\"Number of rooms\" cannot be below zero: \"-3\" is refused."},
        {"3.5", "\"Number of rooms\" must be a whole number: \"3.5\" is refused."},
        {"twelve", "\"Number of rooms\" must be a whole number: \"twelve\" is refused."},
        {"+4", "\"Number of rooms\" must be a whole number: \"+4\" is refused."},
    };
    for (const TCase& c : cases) {
        model.SetValue("edtNumberRooms", c.Typed);
        // Refusal returns the control to focus together with the reason.
        const auto [control, refusal] = model.Refusal();
        EXPECT_EQ(control, "edtNumberRooms") << c.Typed;
        EXPECT_EQ(refusal, c.Refusal);
        // Store is called even for a refused value. The reload below shows that it writes nothing
        // then.
        model.Store();
    }
    model.Load();
    EXPECT_EQ(model.Value("edtNumberRooms"), "12") << "a refused count is never written";
    // Whitespace counts as blank, is accepted, and is read back as "0".
    model.SetValue("edtNumberRooms", " ");
    EXPECT_EQ(model.Refusal().second, "");
    model.Store();
    model.Load();
    EXPECT_EQ(model.Value("edtNumberRooms"), "0");
}

TEST(HospitalityCaptions, NameTheItemOrTheKind)
{
    struct TCase {
        const char* WithName;
        const char* Plain;
        bool HasName;
        const char* Name;
        bool Double;
        const char* Expected;
    } cases[] = {
        {"Room: $1", "Room", true, "Sea view", false, "Room: Sea view"},
        {"Room: $1", "Room", false, "", false, "Room"},
        {"$1", "Rooms && Rates", true, "Bed & Breakfast & more", true, "Bed && Breakfast && more"},
        {"$1", "Rooms && Rates", false, "", true, "Rooms && Rates"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(THospitalityItemManager::Caption(c.WithName, c.Plain, c.HasName, c.Name, c.Double), c.Expected);
}

// A service with a name and an identifier, committed.
int AddService(TSiteModelFixture& site, const std::string& name, const std::string& guid, bool package = false)
{
    // Sets GUID and IsPackage at index 0 in the default language, then saves, so every service is
    // committed before the model reads it.
    const int id = site.AddItem(3301, 100001, name);
    TAbstractCObject* service = site.Objects().GetObject(id, "Service");
    service->SetLangString("GUID", site.Data().GetDefaultLangCode(), guid, 0);
    service->SetLangBoolean("IsPackage", site.Data().GetDefaultLangCode(), package, 0);
    site.Save();
    return id;
}

// Candidates leaves out services marked as packages, such as Bundle. It keeps Starter, though
// Starter is the context itself, because Starter is not marked as a package.
TEST(ServicePackagesModel, OffersServicesThatAreNoPackagesAndRefusesAnEntryWithoutOne)
{
    TSiteModelFixture site(1);
    AddService(site, "Hosting", "AAA");
    AddService(site, "Bundle", "BBB", true);
    const int mail = AddService(site, "Mail", "CCC");
    const int package = AddService(site, "Starter", "DDD");
    const TServicePackagesModel::TCandidates candidates =
        TServicePackagesModel::Candidates(site.Context(package));
    std::vector<std::string> names;
    for (const auto& candidate : candidates)
        names.push_back(candidate.second);
    EXPECT_EQ(names, (std::vector<std::string>{"Hosting", "Mail", "Starter"}));

    TServicePackagesModel model(site.Context(package));
    model.Load();
    // An empty ServiceGUID is refused and adds no entry.
    EXPECT_EQ(model.Apply(0, {"ServiceGUID=", "Restrictions=x"}), "Service GUID must not be empty");
    EXPECT_TRUE(model.Entries().empty());
    // SetPackage set before Apply survives the Apply, then Store and Save commit both.
    model.SetPackage(true);
    ASSERT_EQ(model.Apply(0, {"ServiceGUID=CCC", "Restrictions=one"}), "");
    EXPECT_TRUE(model.IsPackage()) << "an entry keeps what was ticked";
    model.Store();
    site.Save();

    // The contained service deleted: its entry shows its identifier and no name.
    site.Catalog().DeleteItem(mail, TSiteModelFixture::kCode, site.MainConnection(), false, false,
                              TDeleteChildren::Cascade);
    site.Cancel();
    TServicePackagesModel again(site.Context(package));
    again.Load();
    ASSERT_EQ(again.Entries().size(), 1u);
    EXPECT_EQ(again.Entries()[0].Guid, "CCC");
    EXPECT_EQ(again.Entries()[0].Name, "");
    EXPECT_TRUE(again.IsPackage());
}

TEST(CustomTemplatesModel, StoresOnlyChangedTypesAndFindsTheLineOfAFault)
{
    TSiteModelFixture site(1);
    const int service = AddService(site, "Hosting", "AAA");
    TCustomTemplatesModel model(site.Context(service));
    model.Load();
    // Four template rows are loaded, each with its default text.
    ASSERT_EQ(model.Rows().size(), 4u);
    EXPECT_FALSE(model.Rows()[0].Text.empty()) << "the default text";
    // Storing the untouched defaults writes no object instance of that class, as the count
    // afterwards shows.
    model.Store();
    site.Save();
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ClassId "
                               "= 1014"),
              0);

    // The closing tag on the third line does not match the open b. FirstFault returns row index 1
    // and fills Line with 3.
    model.SetText(1, "<a>\n<b>\n</a>");
    TCustomTemplatesModel::TXmlFault fault;
    // FirstFault returns -1 when every row parses.
    EXPECT_EQ(model.FirstFault(fault), 1);
    EXPECT_EQ(fault.Line, 3);
    EXPECT_FALSE(fault.Reason.empty());
    model.SetText(1, "<a/>");
    // Row 1 has a changed text and is ticked as used, so it is stored. After rereading, row 0
    // still reads as unused.
    model.SetUsed(1, true);
    EXPECT_EQ(model.FirstFault(fault), -1);
    model.Store();
    site.Save();
    TCustomTemplatesModel reread(site.Context(service));
    reread.Load();
    EXPECT_TRUE(reread.Rows()[1].Used);
    EXPECT_EQ(reread.Rows()[1].Text, "<a/>");
    EXPECT_FALSE(reread.Rows()[0].Used);
}

TEST(ServiceFieldModel, OffersTheTypesAndKeepsAStoredOneItDoesNotOffer)
{
    struct Case {
        const char* stored;
        int index;
        std::size_t types;
    };
    // Six types are offered by default. A blank stored type maps to index 0 with value "text", and
    // "email" is the sixth, captioned "E-mail". "url" is not offered, so it is appended as a
    // seventh type with its value as caption.
    const Case cases[] = {{"", 0, 6}, {"date", 3, 6}, {"email", 5, 6}, {"url", 6, 7}};
    for (const Case& c : cases) {
        TServiceFieldModel model;
        // Load reads the name=value lines a field dialog would send.
        model.Load({"FieldName=Domain", "FieldTag=domain", std::string("FieldType=") + c.stored, "Description=Yours"});
        const std::vector<TServiceFieldModel::TType> types = model.Types();
        ASSERT_EQ(types.size(), c.types) << c.stored;
        EXPECT_EQ(model.TypeIndex(), c.index) << c.stored;
        EXPECT_EQ(types[static_cast<std::size_t>(c.index)].Value, *c.stored ? c.stored : "text");
        EXPECT_EQ(types.back().Caption, c.types == 7 ? "url" : "E-mail") << "kept as it is";
        EXPECT_EQ(model.Name, "Domain");
        EXPECT_EQ(model.Description, "Yours");
    }
}

TEST(ServiceFieldModel, ANameOrTagOfWhiteSpaceIsRefusedAndWhatWasTypedKept)
{
    struct Case {
        const char* name;
        const char* tag;
        const char* refusal;
    };
    // Any Unicode white space counts as empty, including the em space.
    const Case cases[] = {
        {"Domain name", "domain", ""},
        {"", "domain", "Enter field name"},
        {" \t", "", "Enter field name"},
        {"\u00a0\u3000", "domain", "Enter field name"},  // no-break and ideographic spaces
        {"Domain name", "  ", "Enter field tag"},
        {"Domain name", "\u2003", "Enter field tag"},
    };
    for (const Case& c : cases) {
        TServiceFieldModel model;
        model.Name = c.name;
        model.Tag = c.tag;
        model.Type = "memo";
        model.Description = "Line 1\nLine 2";
        // Save writes what was typed back into params in every case. FieldName=Old is replaced,
        // ServiceId passes through, and reedit reads "yes" only when a refusal is returned.
        std::vector<std::string> params = {"FieldName=Old", "reedit=yes", "ServiceId=7"};
        EXPECT_EQ(model.Save(params), c.refusal) << c.name << "|" << c.tag;
        EXPECT_EQ(ValueOfName(params, "reedit"), *c.refusal ? "yes" : "") << c.name << "|" << c.tag;
        EXPECT_EQ(ValueOfName(params, "FieldName"), c.name);
        EXPECT_EQ(ValueOfName(params, "FieldTag"), c.tag);
        EXPECT_EQ(ValueOfName(params, "FieldType"), "memo");
        EXPECT_EQ(ValueOfName(params, "Description"), "Line 1\nLine 2");
        EXPECT_EQ(ValueOfName(params, "ServiceId"), "7");
    }
}

}  // namespace
