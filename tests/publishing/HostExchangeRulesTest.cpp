// The rules of the item exchange with the hosting service, against the
// stand-in host: which items travel (the five seconds' tolerance, the
// emptied host), how many go in one packet, what a copy from the host
// deletes here, and which requests a run sends (the ids asked for, the
// commit, the page generation).
#include "HostSyncFixture.h"

#include "catalog/CatalogItemsSql.h"
#include "common/WellKnownIds.h"
#include "storage/QueryGuard.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using TRequest = THostStandIn::TRequest;

// The item ids of the Items actions of one method keyed by ItemId in a
// packet, in order: "delete" for the items it sends (each goes with its
// rows) or deletes, "requestupdate" for the items it asks for.
std::vector<int> ItemsOf(const std::string& packet, const std::string& method)
{
    std::vector<int> ids;
    const std::regex action("Table=\"Items\" Method=\"" + method + "\"[^>]*>\\s*<ItemId>(\\d+)<");
    for (auto it = std::sregex_iterator(packet.begin(), packet.end(), action); it != std::sregex_iterator(); ++it)
        ids.push_back(std::stoi((*it)[1].str()));
    return ids;
}

// The number of items each packet asking for items asked for, in order.
std::vector<std::size_t> RequestedPerPacket(THostStandIn& host)
{
    std::vector<std::size_t> counts;
    for (const TRequest& request : host.Requests())
        if (request.Action == "xmldata" && !ItemsOf(request.Packet, "requestupdate").empty())
            counts.push_back(ItemsOf(request.Packet, "requestupdate").size());
    return counts;
}

std::set<int> AllOf(THostStandIn& host, const std::string& method)
{
    std::set<int> ids;
    for (const TRequest& request : host.Requests())
        if (request.Action == "xmldata")
            for (int id : ItemsOf(request.Packet, method))
                ids.insert(id);
    return ids;
}

// Sets the item's local date this many seconds away from the date the host has for it.
void SetDateFromHosts(THostSyncSite& site, int itemId, double seconds)
{
    const TVariant hostDate = catalog_sql::FirstField(
        site.Connection(),
        "SELECT DateModified FROM SyncItems WHERE CatalogCode = :CatalogCode AND ItemId = " + std::to_string(itemId),
        THostSyncSite::kCode, "DateModified");
    ASSERT_EQ(hostDate.Kind(), TVariantKind::DateTime) << "item " << itemId << " has no date on the host";
    TQueryGuard query(site.Connection());
    query->SetSQL("UPDATE Items SET DateModified = :Date WHERE CatalogCode = :Code AND ItemId = :Id");
    query->SetParam("Date", TDateTime{hostDate.AsDateTime().days + seconds / 86400.0});
    query->SetParam("Code", std::string(THostSyncSite::kCode));
    query->SetParam("Id", itemId);
    query->ExecSQL();
}

int IdOf(THostSyncSite& site, const std::string& name)
{
    return site.Data().GetQueries().FindItemByName(name, THostSyncSite::kCode, site.Connection());
}

std::vector<std::string> Params(const std::string& direction, const std::vector<std::string>& more = {})
{
    std::vector<std::string> params{"SendPacketSize=100", "Synchronization=" + direction, "ChangesHost=Immediately",
                                    "ChangesLocal=Immediately"};
    params.insert(params.end(), more.begin(), more.end());
    return params;
}

}  // namespace

// Dates within five seconds of the host's are the same change; a later date
// on one side travels to the other.
TEST(HostExchange, DatesWithinFiveSecondsAreLeftAloneOnBothSides)
{
    THostStandIn host;
    THostSyncSite site(host);
    for (const char* name : {"Plus3", "Plus6", "Minus3", "Minus6"})
        site.AddPage(name);
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    // The second run brings the host's list of the items the first one sent.
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    const struct {
        const char* name;
        double seconds;
    } cases[] = {{"Plus3", 3}, {"Plus6", 6}, {"Minus3", -3}, {"Minus6", -6}};
    for (const auto& c : cases)
        SetDateFromHosts(site, IdOf(site, c.name), c.seconds);

    host.ClearRequests();
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    EXPECT_EQ(AllOf(host, "delete"), std::set<int>{IdOf(site, "Plus6")}) << "only the item changed here 6 s later";
    EXPECT_EQ(AllOf(host, "requestupdate"), std::set<int>{IdOf(site, "Minus6")})
        << "only the item the host holds 6 s later";
}

// Emptying the host first sends every item, whatever its date.
TEST(HostExchange, ACopyToAnEmptiedHostSendsEveryItem)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Alpha");
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    host.ClearRequests();
    ASSERT_TRUE(site.Sync(Params("LocalToHost", {"Delete=Host"}))) << site.Runner().Last();
    std::set<int> local;
    for (const TVariant& id : catalog_sql::Column(site.Connection(), "SELECT ItemId FROM Items WHERE CatalogCode = "
                                                                     ":CatalogCode",
                                                  THostSyncSite::kCode, "ItemId"))
        local.insert(catalog_sql::IntOf(id));
    EXPECT_EQ(AllOf(host, "delete"), local);
    EXPECT_EQ(host.Count("Items", "CatalogCode = 'shop'"), static_cast<int>(local.size()));
}

// A copy from the host deletes here what the host does not have, without a
// tombstone, so that the next merge leaves the host alone; the catalog-type
// item is asked for last.
TEST(HostExchange, ACopyFromTheHostDeletesWithoutTombstonesAndAsksForTheCatalogTypeLast)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Alpha");
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    const int onHost = host.Count("Items", "CatalogCode = 'shop'");
    // An item the host never saw.
    const int local = site.Data().GetQueries().FindItemByName("Alpha", THostSyncSite::kCode, site.Connection());
    host.Exec("DELETE FROM Items WHERE CatalogCode = 'shop' AND ItemId = " + std::to_string(local));
    for (const char* table : {"CStrings", "CText", "CNumbers", "CDates", "CBinary", "CObjectInstances"})
        host.Exec(std::string("DELETE FROM ") + table + " WHERE CatalogCode = 'shop' AND ItemId = " +
                  std::to_string(local));
    host.Exec("DELETE FROM HostDeletedItems WHERE CatalogCode = 'shop'");

    host.ClearRequests();
    ASSERT_TRUE(site.Sync(Params("HostToLocal", {"Delete=Local"}))) << site.Runner().Last();
    EXPECT_FALSE(site.Exists(local));
    EXPECT_EQ(site.Count("DeletedItems"), 0) << "no tombstone";
    std::vector<int> asked;
    for (const TRequest& request : host.Requests())
        for (int id : ItemsOf(request.Packet, "requestupdate"))
            asked.push_back(id);
    ASSERT_EQ(static_cast<int>(asked.size()), onHost - 1);
    EXPECT_EQ(asked.back(), kCatalogInfoItemId) << "the catalog-type item comes last";

    host.ClearRequests();
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    EXPECT_EQ(host.Count("Items", "CatalogCode = 'shop'"), onHost - 1) << "the merge deleted nothing on the host";
    EXPECT_TRUE(AllOf(host, "delete").empty());
}

// A merge asks for five items a packet; a copy from the host fills a packet
// up to its size by the host's sizes of the items (plus 200 bytes each).
TEST(HostExchange, PacketsOfFiveItemsInAMergeAndOfTheirSizeInACopy)
{
    THostStandIn host;
    THostSyncSite site(host);
    TTempFolder other;
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    site.CopyTo(other.Path());
    site.Open();
    for (int i = 0; i < 11; ++i)
        site.AddPicture(site.AddPage("Page " + std::to_string(i)), 30000);
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    site.Close();

    // The second file of the catalog has none of the eleven.
    const std::string copy = other.Path() + "/copy";
    site.Open(other.Path());
    site.CopyTo(copy);
    site.Open(other.Path());
    host.ClearRequests();
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    EXPECT_EQ(RequestedPerPacket(host), (std::vector<std::size_t>{5, 5, 1}));

    // 30000 bytes and 200 a piece: a packet of 100 KB (102400 bytes) is full at the fourth.
    site.Close();
    site.Open(copy);
    host.ClearRequests();
    ASSERT_TRUE(site.Sync(Params("HostToLocal"))) << site.Runner().Last();
    EXPECT_EQ(RequestedPerPacket(host), (std::vector<std::size_t>{4, 4, 3}));
    EXPECT_EQ(site.Count("Items", "ItemId > 100000000"), 11);
}

// What a run asks the host besides the items: the number of new items and
// the highest id above the global range, the commit only for changes kept
// on the host, the page generation only after data went up (or when forced).
TEST(HostExchange, TheIdsAskedForTheCommitAndThePageGenerationFollowTheOptions)
{
    THostStandIn host;
    THostSyncSite site(host);
    host.SetNextGlobalId(THostSyncSite::kCode, 249);
    site.AddPage("Alpha");
    site.AddPage("Beta");
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    const auto fieldOf = [&host](const std::string& action, const std::string& field) {
        for (const TRequest& request : host.Requests())
            if (request.Action == action)
                return request.Field(field);
        return std::string("<none>");
    };
    EXPECT_EQ(fieldOf("requestglobalids", "number"), "2");
    EXPECT_EQ(IdOf(site, "Beta"), 100000250);

    // The highest id lies 250 above the global range.
    host.ClearRequests();
    site.AddPage("Gamma");
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    EXPECT_EQ(fieldOf("requestglobalids", "number"), "1");
    EXPECT_EQ(fieldOf("requestglobalids", "maxclientitemid"), "250");
    EXPECT_EQ(fieldOf("commitchanges", "action"), "<none>") << "the host applied every packet at once";
    for (const TRequest& request : host.Requests())
        EXPECT_EQ(request.Field("postponded"), "no") << request.Action;
    EXPECT_NE(fieldOf("startpublish", "action"), "<none>") << "data went up";

    // Nothing to send: no page generation unless it is forced.
    host.ClearRequests();
    ASSERT_TRUE(site.Sync({"SendPacketSize=100", "Synchronization=Merge", "ChangesLocal=Immediately"}))
        << site.Runner().Last();
    EXPECT_EQ(fieldOf("requestglobalids", "action"), "<none>") << "no new items";
    EXPECT_EQ(fieldOf("startpublish", "action"), "<none>");
    EXPECT_EQ(fieldOf("commitchanges", "action"), "commitchanges") << "changes kept on the host are committed";
    EXPECT_EQ(fieldOf("checkcatalog", "postponded"), "");
    host.ClearRequests();
    ASSERT_TRUE(site.Sync(Params("Merge", {"ForceRegeneratePages=yes"}))) << site.Runner().Last();
    EXPECT_EQ(fieldOf("startpublish", "action"), "startpublish");
}

// An unregistered catalog that the user does not register ends as a failed publish.
TEST(HostExchange, AnUnregisteredCatalogNotRegisteredEndsWithTheErrorBox)
{
    THostStandIn host;
    THostSyncSite site(host);
    host.Fail("checkcatalog", [] {
        THostStandIn::TFailure answer;
        answer.Kind = THostStandIn::TFailure::Reply;
        answer.Text = "Registered=no";
        return answer;
    }());
    site.Program().Gui().QueueAnswer(mrNo);
    EXPECT_FALSE(site.Sync(Params("Merge")));
    EXPECT_EQ(site.Runner().Last(), "Errors occurred during the publish operation");
    const std::vector<std::string> boxes = site.Program().Gui().Messages("error");
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Errors occurred during the publish operation"), std::string::npos) << boxes.back();
    EXPECT_EQ(host.Lock(THostSyncSite::kCode).Date, 0) << "the run stopped before the lock";
}

// A packet whose sending failed and was ignored keeps its items: they go up
// with the next packet, and the host ends with every item.
TEST(HostExchange, TheItemsOfAnIgnoredPacketGoUpWithTheNextOne)
{
    THostStandIn host;
    THostSyncSite site(host);
    ASSERT_TRUE(site.Sync(Params("Merge"))) << site.Runner().Last();
    site.AddPage("Alpha");
    site.AddPage("Beta");
    THostStandIn::TFailure refused;
    refused.Kind = THostStandIn::TFailure::HttpStatus;
    refused.Status = 500;
    host.Fail("xmldata", refused, 1);
    site.Runner().answers = {caIgnore};
    host.ClearRequests();
    // Without a packet size every item travels in a packet of its own.
    EXPECT_TRUE(site.Sync({"Synchronization=LocalToHost", "ChangesHost=Immediately", "ChangesLocal=Immediately"}))
        << site.Runner().Last();
    std::vector<std::vector<int>> packets;
    for (const TRequest& request : host.Requests())
        if (request.Action == "xmldata")
            packets.push_back(ItemsOf(request.Packet, "delete"));
    const int alpha = IdOf(site, "Alpha");
    const int beta = IdOf(site, "Beta");
    ASSERT_EQ(packets.size(), 2U);
    EXPECT_EQ(packets[0], std::vector<int>{alpha});
    EXPECT_EQ(packets[1], (std::vector<int>{alpha, beta})) << "the ignored item goes again";
    EXPECT_EQ(host.Count("Items", "CatalogCode = 'shop' AND ItemId IN (" + std::to_string(alpha) + ", " +
                                      std::to_string(beta) + ")"),
              2);
}
