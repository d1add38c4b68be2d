// Table transfers and the host data cache against the stand-in host: the
// reference tables up and back again, the rows a download may reach, and
// cached rows of another catalog stored under that catalog's code alone.
#include "HostSyncFixture.h"

#include "publishing/CacheDataFromHost.h"
#include "publishing/PublishTables.h"
#include "common/CommonFunctions.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/GlobalDefinition.h"
#include "storage/QueryGuard.h"
#include "storage/References.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TFailure = THostStandIn::TFailure;

const std::vector<std::string> kReferenceTables{"AllReferences", "Countries",  "CountryCurrency", "Currencies",
                                                "Languages",     "RegionCountry", "Regions",        "Units"};

// Builds the options of one table transfer: the connection, one Table= entry per table in the
// given order, then fixed settings. Delete names the host side for an upload and the local side
// for a download. For example, "HostToLocal", "tolvex" and {"Units"} give Connection=tolvex,
// Table=Units, SendPacketSize=100, Synchronization=HostToLocal, Delete=Local,
// DontGeneratePages=yes and the user name and password.
std::vector<std::string> TableParams(const std::string& direction, const std::string& connection,
                                     const std::vector<std::string>& tables)
{
    std::vector<std::string> params{"Connection=" + connection};
    for (const std::string& table : tables)
        params.push_back("Table=" + table);
    params.insert(params.end(), {"SendPacketSize=100", "Synchronization=" + direction,
                                 direction == "LocalToHost" ? "Delete=Host" : "Delete=Local", "DontGeneratePages=yes",
                                 "UserName=admin", "Password=secret"});
    return params;
}

// Runs a table transfer; whether it succeeded.
bool Transfer(THostSyncSite& site, std::vector<std::string> params)
{
    // The transfer gets a second connection of its own from the site's factory, owned here and
    // destroyed when the function returns, after the run has finished with it.
    std::unique_ptr<TAbstractDBConnection> connection = site.Data().GetConnectionFactory().OpenSecondConnection();
    TPublishTables transfer(params, *connection,
                            TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(),
                                                  &site.Program().Root(), nullptr});
    transfer.SetRequestTimeout(60);
    transfer.Run();
    // Both the run's own success flag and a zero error count are needed, so a run that reports
    // success while counting errors still counts as failed. Exceptions from the run are not caught
    // here and reach the test.
    return transfer.Succeeded() && transfer.GetErrorCount() == 0;
}

// Every row of the tables, as text lines in a stable order.
std::vector<std::string> TableRows(TAbstractDBConnection& connection, const std::vector<std::string>& tables)
{
    // The order of the given tables is kept, so two reads of the same tables compare line by line.
    std::vector<std::string> rows;
    for (const std::string& table : tables) {
        TQueryGuard query(connection);
        // Sorting by the first two columns gives a repeatable order to compare. Every table read
        // this way needs at least two columns.
        query->SetSQL("SELECT * FROM " + table + " ORDER BY 1, 2");
        for (TAbstractRecordset& found = query->Open(true); !found.Eof(); found.Next()) {
            // The table name leads each line, so equal rows of two tables stay distinct. A row of
            // Units with fields 1 and kg reads as "Units|1|kg".
            std::string line = table;
            for (int i = 0; i < found.FieldCount(); ++i)
                line += "|" + (found.Field(i).IsNull() ? std::string("<null>")
                                                       : TCommonFunctions::VariantToString(found.Field(i)));
            rows.push_back(line);
        }
    }
    return rows;
}

TEST(HostTables, TheReferenceTablesGoUpInOnePacketAndComeBackIdentically)
{
    THostStandIn host;
    THostSyncSite site(host);
    TAbstractDBConnection& references = site.Program().Root().References().GetReferencesDatabase().GetConnection();
    const std::vector<std::string> before = TableRows(references, kReferenceTables);
    // The round trip below is only meaningful on tables that hold rows, so more than 100 lines are
    // required first.
    ASSERT_GT(before.size(), 100u);

    // All eight reference tables go up over the tolvex connection in one run.
    ASSERT_TRUE(Transfer(site, TableParams("LocalToHost", "tolvex", kReferenceTables))) << site.Runner().Last();
    // The first line names the direction: it is written before the run reads its options.
    EXPECT_EQ(site.Runner().lines.front().Text, "Start uploading");
    EXPECT_EQ(host.Actions(), std::vector<std::string>{"xmldata"}) << "no lock, no ids, no page generation";
    const THostStandIn::TRequest upload = host.Requests().front();
    EXPECT_EQ(upload.Field("postponded"), "no");
    // For each table in order: a delete of every row, then its rows.
    std::size_t at = 0;
    // Each search starts from the insert found for the previous table, so the tables must appear
    // in list order. If Countries' delete came before AllReferences' insert, the search from that
    // insert would miss it and the test would stop at Countries.
    for (const std::string& table : kReferenceTables) {
        const std::size_t erase = upload.Packet.find("Table=\"" + table + "\" Method=\"delete\"", at);
        ASSERT_NE(erase, std::string::npos) << table;
        at = upload.Packet.find("Table=\"" + table + "\" Method=\"insert\"", erase);
        ASSERT_NE(at, std::string::npos) << table;
    }
    EXPECT_TRUE(site.Runner().Has("Succesfully uploaded."));
    // After the upload, the host holds as many Countries rows as the local table.
    EXPECT_EQ(host.Count("Countries"), static_cast<int>(TableRows(references, {"Countries"}).size()));

    // Damage the local tables, then take them back.
    for (const char* sql : {"DELETE FROM Countries", "DELETE FROM Units WHERE rowid IN (SELECT rowid FROM Units LIMIT 3)"}) {
        // Each statement runs in its own guarded query. rowid and LIMIT in a subquery are SQLite
        // forms, here removing three Units rows.
        TQueryGuard query(references);
        query->SetSQL(sql);
        query->ExecSQL();
    }
    // The damage must show before the download, or the final equality would prove nothing about
    // the download restoring it.
    ASSERT_NE(TableRows(references, kReferenceTables), before);
    host.ClearRequests();
    // The log position before the download, so the check after it reads the download's first line
    // rather than the upload's.
    const std::size_t firstOfDownload = site.Runner().lines.size();
    ASSERT_TRUE(Transfer(site, TableParams("HostToLocal", "tolvex", kReferenceTables))) << site.Runner().Last();
    EXPECT_EQ(site.Runner().lines.at(firstOfDownload).Text, "Start downloading");
    EXPECT_EQ(TableRows(references, kReferenceTables), before);
    EXPECT_TRUE(site.Runner().Has("Successfully downloaded."));
}

TEST(HostTables, ADownloadReachesOnlyTheRowsAndTablesAskedFor)
{
    THostStandIn host;
    THostSyncSite site(host);
    TAbstractDBConnection& references = site.Program().Root().References().GetReferencesDatabase().GetConnection();
    // Units and Countries go up first so the host has rows to send back. The snapshot is taken
    // after this upload.
    ASSERT_TRUE(Transfer(site, TableParams("LocalToHost", "tolvex", {"Units", "Countries"})));
    const std::vector<std::string> before = TableRows(references, kReferenceTables);

    // A reply that also empties a table that was not asked for changes nothing.
    TFailure reply;
    reply.Kind = TFailure::Reply;
    reply.Text = CompressedRecordset("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><StoredRecordset>"
                                     "<Action Table=\"Units\" Method=\"delete\"/>"
                                     "<Action Table=\"Countries\" Method=\"delete\"/></StoredRecordset>");
    host.Fail("xmldata", reply);
    // One answer is queued for the single question the failed run asks, and the count after the
    // run shows there was exactly one.
    site.Runner().answers = {caIgnore};
    EXPECT_FALSE(Transfer(site, TableParams("HostToLocal", "tolvex", {"Units"})));
    // Even Units is unchanged, so the whole reply is refused, not only its Countries part.
    EXPECT_EQ(TableRows(references, kReferenceTables), before);
    EXPECT_EQ(site.Runner().questions.size(), 1u);

    // Partner categories: only the rows of the open catalog's code.
    host.Exec("CREATE TABLE ZUDICategories (CatalogCode, CategoryId, Name)");
    host.Exec("INSERT INTO ZUDICategories VALUES ('shop', 1, 'Ours'), ('other', 2, 'Theirs')");
    host.ClearRequests();
    std::vector<std::string> params = TableParams("HostToLocal", "zarivuro", {"ZUDICategories"});
    params.insert(params.end(), {"requestfieldname=CatalogCode", "requestfieldvalue=shop"});
    // Only the request packet is checked here, not whether the run succeeded.
    Transfer(site, params);
    const std::string packet = host.Requests().front().Packet;
    // The filter value must appear in both the requestdelete and the requestinsert action of the
    // request.
    EXPECT_NE(packet.find("Method=\"requestdelete\"><CatalogCode>shop</CatalogCode>"), std::string::npos) << packet;
    EXPECT_NE(packet.find("Method=\"requestinsert\"><CatalogCode>shop</CatalogCode>"), std::string::npos);
}

TEST(HostTables, AMergeOfTablesIsNotAnOperation)
{
    THostStandIn host;
    THostSyncSite site(host);
    // The options name a table but no Synchronization direction. The run throws rather than
    // returning false, and Transfer lets the exception through.
    std::vector<std::string> params{"Connection=tolvex", "Table=Units", "UserName=a", "Password=b"};
    EXPECT_THROW(Transfer(site, params), EDeveloperTolvexException);
}

// A reply of the body given instead of the host's own.
TFailure PlainReply(const std::string& body)
{
    TFailure failure;
    failure.Kind = TFailure::Reply;
    failure.Text = body;
    return failure;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    // Matches whole lines only, not parts of them.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The partner categories of the program's category database, as "code|id|name" lines.
std::vector<std::string> PartnerCategories(TAbstractDBConnection& connection)
{
    std::vector<std::string> rows;
    TQueryGuard query(connection);
    // Rows sorted by code and then id, so two reads compare as lists.
    query->SetSQL("SELECT CatalogCode, CategoryId, CategoryName FROM ZUDICategories ORDER BY CatalogCode, CategoryId");
    for (TAbstractRecordset& found = query->Open(true); !found.Eof(); found.Next())
        rows.push_back(TCommonFunctions::VariantToString(found.Field(0)) + "|" +
                       TCommonFunctions::VariantToString(found.Field(1)) + "|" +
                       TCommonFunctions::VariantToString(found.Field(2)));
    return rows;
}

TEST(HostTables, APartnerCategoryDownloadReachesOnlyItsCatalogsRows)
{
    THostStandIn host;
    THostSyncSite site(host);
    // The partner categories live in the database reached through GlobalDefinition, not the
    // references database.
    TAbstractDBConnection& categories = site.Program().Root().GlobalDefinition().GetZarivuroDatabase().GetConnection();
    {
        // Local rows are shop 9001 "Old ours" and other 9002 "Theirs". The host holds shop 9001
        // "Ours" and other 9003, so a correct download changes only the shop row.
        TQueryGuard query(categories);
        query->SetSQL("INSERT INTO ZUDICategories (CatalogCode, CategoryId, CategoryName) VALUES ('shop', 9001, "
                      "'Old ours'), ('other', 9002, 'Theirs')");
        query->ExecSQL();
    }
    host.Exec("CREATE TABLE ZUDICategories (CatalogCode, CategoryId, CategoryName)");
    host.Exec("INSERT INTO ZUDICategories VALUES ('shop', 9001, 'Ours'), ('other', 9003, 'Not for us')");
    std::vector<std::string> params = TableParams("HostToLocal", "zarivuro", {"ZUDICategories"});
    params.insert(params.end(), {"requestfieldname=CatalogCode", "requestfieldvalue=shop"});
    // The same options serve every refused reply below and the final real download.
    const auto download = [&] { return Transfer(site, params); };

    const std::string otherRow = "<CatalogCode>other</CatalogCode><CategoryId>9003</CategoryId><CategoryName>Not "
                                 "for us</CategoryName>";
    const std::string ours = "<Action Table=\"ZUDICategories\" Method=\"insert\"><CatalogCode>shop</CatalogCode>"
                             "<CategoryId>9001</CategoryId><CategoryName>Ours</CategoryName></Action>";
    // Three replies that each reach past the shop rows: a delete of the whole table, a delete of
    // the other code's rows, and a correct shop delete followed by an insert of the other code's
    // row 9003. Each must fail and leave the local rows as they were.
    const std::string replies[] = {
        "<Action Table=\"ZUDICategories\" Method=\"delete\"/>" + ours,
        "<Action Table=\"ZUDICategories\" Method=\"delete\"><CatalogCode>other</CatalogCode></Action>" + ours,
        "<Action Table=\"ZUDICategories\" Method=\"delete\"><CatalogCode>shop</CatalogCode></Action>" + ours +
            "<Action Table=\"ZUDICategories\" Method=\"insert\">" + otherRow + "</Action>",
    };
    const std::vector<std::string> before = PartnerCategories(categories);
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        host.Fail("xmldata", PlainReply(CompressedRecordset(
                                 "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><StoredRecordset>" + reply +
                                 "</StoredRecordset>")));
        // One answer for the single question each refused reply raises.
        site.Runner().answers = {caIgnore};
        EXPECT_FALSE(download());
        EXPECT_EQ(PartnerCategories(categories), before);
    }
    // The host answers with its own rows again.
    host.ClearFailures();
    ASSERT_TRUE(download()) << site.Runner().Last();
    const std::vector<std::string> after = PartnerCategories(categories);
    // The count is unchanged because shop 9001 is replaced rather than added and other 9003 never
    // arrives.
    EXPECT_EQ(after.size(), before.size()) << "the shipped rows stay";
    EXPECT_TRUE(HasLine(after, "other|9002|Theirs"));
    EXPECT_TRUE(HasLine(after, "shop|9001|Ours"));
    EXPECT_FALSE(HasLine(after, "shop|9001|Old ours"));
}

// ---- the host data cache ----------------------------------------------------------------------

struct TCacheRun {
    bool succeeded = false;
    std::vector<std::string> queued;
};

TCacheRun Cache(THostSyncSite& site, std::vector<std::string> params)
{
    TCacheRun run;
    // Unlike Transfer, the cache works on the site's main connection.
    TAbstractDBConnection& connection = site.Connection();
    TCacheDataFromHost cache(params, connection,
                             TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(),
                                                   &site.Program().Root(), nullptr});
    cache.SetRequestTimeout(60);
    // The hook keeps a reference to run, which is declared before cache and so outlives it.
    cache.QueueAction = [&run](const std::string& action) { run.queued.push_back(action); };
    cache.Run();
    // Every cache run, whether it succeeds or fails, must report that it closes by itself.
    EXPECT_TRUE(cache.AutoClose());
    run.succeeded = cache.Succeeded();
    return run;
}

TEST(HostCache, RowsOfTheRemoteCatalogAreStoredUnderItsOwnCode)
{
    THostStandIn host;
    THostSyncSite site(host);
    // Host rows of catalog "remote" for item 2001 of class 3.
    host.Exec("INSERT INTO CStrings VALUES ('remote', 2001, 3, 1, 1, 'XXX', 0, 1, 'Remote Ltd')");
    host.Exec("INSERT INTO CObjectInstances VALUES ('remote', 2001, 3, 0, 1)");
    // The own catalog's value of the same member, read before the run so the check after it can
    // show it is untouched.
    const std::string ownName = site.Data().GetQueries().ReadStringMember(2001, 3, 1, "XXX", site.Connection());

    const TCacheRun run = Cache(site, {"catalogcode=remote", "itemid=2001", "classid=3"});
    EXPECT_TRUE(run.succeeded) << site.Runner().Last();
    EXPECT_EQ(run.queued, std::vector<std::string>{"Action=RefreshMainPageEditor&Modified=yes"});
    // The cached value is read back under "c#remote", not under the own catalog.
    EXPECT_EQ(site.Data().GetQueries().ReadStringMemberOfCatalog(2001, 3, 1, "XXX", site.Connection(), "c#remote"),
              "Remote Ltd");
    EXPECT_EQ(site.Data().GetQueries().ReadStringMember(2001, 3, 1, "XXX", site.Connection()), ownName);
    const THostStandIn::TRequest request = host.Requests().back();
    // The cache fetch is a GET request that asks for a zipped answer.
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Field("zipped"), "yes");
}

TEST(HostCache, RowsOfAnyOtherCodeAndEmptyAnswersStoreNothing)
{
    THostStandIn host;
    THostSyncSite site(host);
    const int rows = site.Count("CStrings");
    // The host answers rows of this catalog's own code.
    TFailure foreign;
    foreign.Kind = TFailure::Reply;
    foreign.Text = CompressedRecordset("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><StoredRecordset>"
                                       "<Action Table=\"CStrings\" Method=\"delete\"><CatalogCode>shop</CatalogCode>"
                                       "<ItemId>2001</ItemId></Action></StoredRecordset>");
    // Rows of shop answer a request about remote, so nothing may be stored and the row count stays
    // the same.
    host.Fail("tabledata", foreign);
    site.Runner().answers = {caIgnore};
    EXPECT_FALSE(Cache(site, {"catalogcode=remote", "itemid=2001", "classid=3"}).succeeded);
    EXPECT_EQ(site.Count("CStrings"), rows);

    TFailure empty;
    // An answer with a short body fails the run without queuing a refresh.
    empty.Kind = TFailure::ShortBody;
    host.Fail("tabledata", empty);
    const TCacheRun emptyRun = Cache(site, {"catalogcode=remote", "itemid=2001", "classid=3"});
    EXPECT_FALSE(emptyRun.succeeded);
    EXPECT_TRUE(emptyRun.queued.empty());

    // An empty code and the own code shop are refused before any request is sent, so the host sees
    // no requests at all.
    host.ClearRequests();
    EXPECT_FALSE(Cache(site, {"catalogcode=", "itemid=2001", "classid=3"}).succeeded);
    EXPECT_FALSE(Cache(site, {"catalogcode=shop", "itemid=2001", "classid=3"}).succeeded) << "not our own code";
    EXPECT_TRUE(host.Requests().empty());
    EXPECT_EQ(site.Count("CStrings"), rows);
}

}  // namespace
