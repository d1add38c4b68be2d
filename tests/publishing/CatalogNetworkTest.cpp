// The catalog network's core against the stand-in host: the code
// characters, a member's rows fetched into the local database under its own
// code and read back, and the management request with its retry.
#include "HostSyncFixture.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/Tolvex.h"
#include "publishing/CacheDataFromHost.h"
#include "publishing/CatalogNetwork.h"
#include "publishing/PublishCoCManagement.h"
#include "support/MemberCatalogOnHost.h"
#include "common/CommonFunctions.h"
#include "storage/QueryGuard.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using TFailure = THostStandIn::TFailure;

TEST(CatalogNetwork, CodesKeepOnlyCodeCharacters)
{
    // Typed input, whether an underscore survives, and the code expected back.
    struct TCase {
        const char* typed;
        bool underscore;
        const char* stored;
    };
    const TCase cases[] = {
        {"Ac me/1", false, "acme1"},           // capitals made small, blank and slash dropped
        {"my_shop-2", false, "myshop-2"},      // the member code has no underscore
        {"my_shop-2", true, "my_shop-2"},      // the lists' codes have
        {"caf\xc3\xa9 \t\r\n", false, "caf"},  // no letter beyond a-z, no control character
        {"", true, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(catalog_network::CodeCharacters(c.typed, c.underscore), c.stored) << c.typed;
}

// Runs the host data cache for one object, as the member's refresh does.
bool Fetch(THostSyncSite& site, const std::string& code, const catalog_network::TFetch& fetch)
{
    // The object's code, item and class come first, then the fetch's extra lines as given.
    std::vector<std::string> params{"catalogcode=" + code, "itemid=" + std::to_string(fetch.ItemId),
                                    "classid=" + std::to_string(fetch.ClassId)};
    params.insert(params.end(), fetch.ExtraLines.begin(), fetch.ExtraLines.end());
    // The site's runner goes into the environment; the tests read its Texts() and set the answers
    // it gives.
    TCacheDataFromHost cache(params, site.Connection(),
                             TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(),
                                                   &site.Program().Root(), nullptr});
    cache.SetRequestTimeout(60);
    cache.QueueAction = [](const std::string&) {};
    cache.Run();
    return cache.Succeeded();
}

TEST(CatalogNetwork, AFetchedMemberIsReadUnderItsOwnCode)
{
    THostStandIn host;
    THostSyncSite site(host);
    // The host holds member "acme" with its company name, catalog type 1 and logo image 3500.
    PutMemberCatalogOnHost(host, "acme", "Member Works", 1, 3500);
    TCatalog& catalog = site.Program().Root().Catalog();

    // Before any fetch, catalog type 0 is what marks the member as not fetched.
    EXPECT_EQ(catalog_network::ReadCachedMember(catalog, site.Connection(), "acme").CatalogType, 0) << "not fetched";
    for (const catalog_network::TFetch& fetch : catalog_network::MemberFetches("acme"))
        EXPECT_TRUE(Fetch(site, "acme", fetch)) << site.Runner().Texts().back();
    const catalog_network::TCachedMember member = catalog_network::ReadCachedMember(catalog, site.Connection(), "acme");
    EXPECT_EQ(member.CatalogType, 1);
    EXPECT_EQ(member.LogoImageId, 3500);
    // The logo is fetched by the id read back from the cached member; its row must be stored under
    // the code "c#acme", not under "acme".
    EXPECT_TRUE(Fetch(site, "acme", catalog_network::LogoFetch("acme", member.LogoImageId)));
    EXPECT_TRUE(catalog_sql::HasRow(site.Connection(),
                                    "SELECT ItemId FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND "
                                    "ItemId = 3500 AND ClassId = 5",
                                    "c#acme"));
    // The open catalog's own company record is left alone.
    EXPECT_NE(site.Data().GetQueries().ReadStringMember(2001, 3, 1, "XXX", site.Connection()), "Member Works");

    // A code the host does not know: nothing comes, no catalog type.
    Fetch(site, "nobody", catalog_network::MemberFetches("nobody").back());
    // The result of the unknown code's fetch is not checked; only the missing catalog type is.
    EXPECT_EQ(catalog_network::ReadCachedMember(catalog, site.Connection(), "nobody").CatalogType, 0);
}

// A member's cached rows come only as the host's rows of the object asked
// for, under the member's code: whatever the reply's markup, it reaches no
// other item and writes no row without that code.
TEST(CatalogNetwork, ACachedReplyReachesOnlyTheObjectAskedFor)
{
    THostStandIn host;
    THostSyncSite site(host);
    PutMemberCatalogOnHost(host, "acme", "Member Works", 1, 3500);
    for (const catalog_network::TFetch& fetch : catalog_network::MemberFetches("acme"))
        ASSERT_TRUE(Fetch(site, "acme", fetch)) << site.Runner().Texts().back();
    // Every row of the object tables, of any catalog code.
    const auto rows = [&site] {
        std::vector<std::string> all;
        for (const char* table : {"CStrings", "CObjectInstances", "CNumbers"}) {
            TQueryGuard query(site.Connection());
            query->SetSQL(std::string("SELECT * FROM ") + table);
            for (TAbstractRecordset& found = query->Open(true); !found.Eof(); found.Next()) {
                std::string line = table;
                for (int i = 0; i < found.FieldCount(); ++i)
                    line += "|" + TCommonFunctions::VariantToString(found.Field(i));
                all.push_back(line);
            }
        }
        // Sorting lets the before and after snapshots be compared regardless of row order.
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> before = rows();
    // The first of the member's fetches is the company object; the cases are built around its item
    // id.
    const catalog_network::TFetch company = catalog_network::MemberFetches("acme").front();
    const std::string asked = std::to_string(company.ItemId);
    const std::string text = "<ClassId>3</ClassId><InstanceId>1</InstanceId><MemberId>1</MemberId>"
                             "<LangCode>XXX</LangCode><StringValue>Theirs</StringValue></Action>";
    // Each reply tries to write outside the object asked for: another item (7), a delete naming
    // only the code, a code marked null, no code, or an item id marked null in an update.
    const std::string cases[] = {
        "<Action Table=\"CStrings\" Method=\"insert\"><CatalogCode>acme</CatalogCode><ItemId>7</ItemId>" + text,
        "<Action Table=\"CStrings\" Method=\"delete\"><CatalogCode>acme</CatalogCode></Action>",
        "<Action Table=\"CStrings\" Method=\"insert\"><CatalogCode IsNull=\"1\">acme</CatalogCode><ItemId>" + asked +
            "</ItemId>" + text,
        "<Action Table=\"CStrings\" Method=\"insert\"><ItemId>" + asked + "</ItemId>" + text,
        "<Action Table=\"CStrings\" Method=\"update\"><CatalogCode>acme</CatalogCode><ItemId IsNull=\"1\">" +
            asked + "</ItemId>" + text,
    };
    for (const std::string& actions : cases) {
        SCOPED_TRACE(actions);
        THostStandIn::TFailure reply;
        // The host answers the tabledata request with this compressed recordset in place of the
        // real rows.
        reply.Kind = THostStandIn::TFailure::Reply;
        reply.Text = CompressedRecordset("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><StoredRecordset>" +
                                         actions + "</StoredRecordset>");
        host.Fail("tabledata", reply);
        // The runner's one prepared answer is caIgnore, and the fetch must still report failure.
        site.Runner().answers = {caIgnore};
        EXPECT_FALSE(Fetch(site, "acme", company));
        host.ClearFailures();
        // Whatever the reply held, every row of the three tables must match the snapshot.
        EXPECT_EQ(rows(), before);
    }
}

// The outcome of one management run, read after Run returns.
struct TManagementRun {
    bool succeeded = false;
    bool cancelled = false;
};

// prepare runs after the timeout is set and before Run, so a test can change the account first.
TManagementRun Manage(THostSyncSite& site, std::vector<std::string> params,
                      const std::function<void(TPublishCoCManagement&)>& prepare = {})
{
    TPublishCoCManagement manage(params, site.Connection(),
                                 TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(),
                                                       &site.Program().Root(), nullptr});
    manage.SetRequestTimeout(60);
    if (prepare)
        prepare(manage);
    manage.Run();
    return {manage.Succeeded(), manage.IsCancelled()};
}

TEST(CatalogNetwork, TheManagementRequestCarriesTheChoiceAndTheAccount)
{
    THostStandIn host;
    THostSyncSite site(host);

    // With choice "0" and no member code, the request's actionvalue must be empty.
    EXPECT_TRUE(Manage(site, catalog_network::ManagementParams("0", "")).succeeded);
    THostStandIn::TRequest own = host.Requests().back();
    EXPECT_EQ(own.Path, THostStandIn::kCoCManagementScript);
    // The code, user name and password come from the open catalog and the program's root.
    EXPECT_EQ(own.Field("catalogcode"), "shop");
    EXPECT_EQ(own.Field("username"), site.Program().Root().GetUserName());
    EXPECT_EQ(own.Field("password"), site.Program().Root().GetPassword());
    EXPECT_EQ(own.Field("actionvalue"), "") << "the catalog's own templates";

    // Every value travels URL-encoded and arrives as it was.
    EXPECT_TRUE(Manage(site, catalog_network::ManagementParams("100200", "acme"), [](TPublishCoCManagement& m) {
                    // A blank, "&", "=", "?" and "#" would split or end a query if sent unencoded.
                    m.SetAccount("ad min", "p&ss=word?#");
                }).succeeded);
    const THostStandIn::TRequest member = host.Requests().back();
    EXPECT_EQ(member.Field("actionvalue"), "acme");
    EXPECT_EQ(member.Field("username"), "ad min");
    EXPECT_EQ(member.Field("password"), "p&ss=word?#");
    // No runner text may contain the password, which rules out a logged address that carries it.
    for (const std::string& line : site.Runner().Texts())
        EXPECT_EQ(line.find("p&ss"), std::string::npos) << "the address holds the password: " << line;
}

TEST(CatalogNetwork, AFailedManagementRequestIsRetriedOrCancelled)
{
    THostStandIn host;
    THostSyncSite site(host);
    TFailure failure;
    failure.Kind = TFailure::HttpStatus;
    failure.Status = 503;
    // The host answers cocmanagement with HTTP 503 and the runner answers caRetry; the test
    // expects the run to succeed with exactly two requests sent.
    host.Fail("cocmanagement", failure);
    site.Runner().answers = {caRetry};
    EXPECT_TRUE(Manage(site, catalog_network::ManagementParams("0", "")).succeeded);
    EXPECT_EQ(host.Requests().size(), 2u) << "Retry sends the request again";
    const std::vector<std::string> texts = site.Runner().Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Error: "); }));

    // Requests and runner lines are cleared and the failure is set again, so the counts and the
    // last text below belong only to the cancelled run.
    host.ClearRequests();
    host.Fail("cocmanagement", failure);
    site.Runner().lines.clear();
    site.Runner().answers = {caCancel};
    const TManagementRun cancelled = Manage(site, catalog_network::ManagementParams("0", ""));
    EXPECT_FALSE(cancelled.succeeded);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(host.Requests().size(), 1u);
    // After caCancel only the one failed request was sent, and the last text the runner shows is
    // the cancel message.
    EXPECT_EQ(site.Runner().Texts().back(), "Operation was canceled by user.");
}

}  // namespace
