// A host that misbehaves: a refused lock, a missing list of deleted items,
// replies about another catalog or about more than was asked, a reply that
// inflates beyond any use, and answers that stall or trickle (a table
// download that reaches every catalog's rows is in HostTablesTest.cpp).
// Each run must end as failed with a reason and leave what it was not
// asked to change as it was.
#include "HostSyncFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace {

using TFailure = THostStandIn::TFailure;

TFailure RefusalOf(const std::string& text)
{
    TFailure failure;
    failure.Kind = TFailure::ErrorReply;
    failure.Text = text;
    return failure;
}

TFailure HostAnswer(const std::string& body)
{
    TFailure failure;
    failure.Kind = TFailure::Reply;
    failure.Text = body;
    return failure;
}

TFailure SlowAnswer(TFailure::TKind kind, int milliseconds)
{
    TFailure failure;
    failure.Kind = kind;
    failure.StallMs = milliseconds;
    return failure;
}

// A compressed record set of the actions given.
std::string RecordsetOf(const std::string& actions)
{
    return CompressedRecordset("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><StoredRecordset>" + actions +
                               "</StoredRecordset>");
}

bool Holds(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> RecoveryParams()
{
    return {"SendPacketSize=100", "Synchronization=HostToLocal", "ChangesHost=Immediately",
            "ChangesLocal=Immediately"};
}

TEST(HostMisbehaving, ARefusedLockStopsTheRunAndTheOtherRunsLockStays)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Alpha");
    // Another computer takes the lock between this run's check and its lock.
    host.RefuseHeldLocks(true);
    host.OnRequest([&](const THostStandIn::TRequest& request) {
        if (request.Action == "lockcatalog")
            host.SetLock(THostSyncSite::kCode,
                         {static_cast<std::int64_t>(std::time(nullptr)), "other-session", "computer-b"});
    });
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
    host.OnRequest(nullptr);
    const std::vector<std::string> actions = host.Actions();
    EXPECT_EQ(actions.back(), "lockcatalog") << "nothing exchanged, and no unlock";
    EXPECT_FALSE(Holds(actions, "unlockcatalog"));
    EXPECT_EQ(host.Lock(THostSyncSite::kCode).Session, "other-session");
    EXPECT_TRUE(site.Runner().Has(" locked by computer-b"));
    EXPECT_TRUE(site.Runner().Has("Published and 1 error(s) occur")) << site.Runner().Last();
    EXPECT_EQ(site.Count("Items", "ItemId > 1000000 AND ItemId < 50000000"), 1) << "no global ids taken";
}

TEST(HostMisbehaving, AMergeWithoutTheHostsDeletionsSendsNothingBack)
{
    struct TCase {
        const char* why;
        TFailure failure;
    };
    const TCase cases[] = {
        {"an \"Error:\" reply", RefusalOf("Table is busy")},
        {"\"OK\"", HostAnswer("OK")},
        {"nothing", HostAnswer("")},
    };
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Gone elsewhere");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    const int gone = site.Data().GetQueries().FindItemByName("Gone elsewhere", THostSyncSite::kCode, site.Connection());
    // Another computer deleted it on the host.
    host.Exec("DELETE FROM Items WHERE ItemId = " + std::to_string(gone));
    host.Exec("INSERT INTO HostDeletedItems VALUES ('shop', " + std::to_string(gone) +
              ", julianday('now', 'localtime') - 2415018.5)");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        host.Fail("gettable", c.failure);
        host.ClearRequests();
        site.Runner().lines.clear();
        EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
        EXPECT_EQ(host.Count("Items", "ItemId = " + std::to_string(gone)), 0) << "not uploaded again";
        EXPECT_FALSE(Holds(host.Actions(), "xmldata"));
        EXPECT_EQ(host.Actions().back(), "unlockcatalog");
        EXPECT_TRUE(site.Runner().Has("The host's list of deleted items was not received: nothing was exchanged"));
        EXPECT_FALSE(site.Runner().Has("Succesfully Transfered. Website will be viewable online in a few minutes."));
        EXPECT_TRUE(site.Exists(gone));
    }
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    EXPECT_FALSE(site.Exists(gone)) << "the list, once received, deletes it here";
}

TEST(HostMisbehaving, ARecoveryTakesNoRowsOfAnotherCatalogNorOfItemsItDidNotAskFor)
{
    THostStandIn host;
    THostSyncSite site(host);
    for (const char* name : {"One", "Two", "Three"})
        site.AddPage(name);
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    TCatalogQueries& queries = site.Data().GetQueries();
    const std::string asked = std::to_string(queries.FindItemByName("One", THostSyncSite::kCode, site.Connection()));
    const std::string other = std::to_string(queries.FindItemByName("Two", THostSyncSite::kCode, site.Connection()));
    // Older here than on the host: the recovery asks for it alone.
    site.SetDate(std::stoi(asked), -60);
    const std::vector<std::string> before = site.ItemRows();
    const int items = site.Count("Items");

    struct TCase {
        const char* why;
        std::string actions;
    };
    const TCase cases[] = {
        {"every row of another catalog deleted", "<Action Table=\"Items\" Method=\"delete\"><CatalogCode>other"
                                                 "</CatalogCode></Action>"},
        {"the item's rows deleted in another catalog",
         "<Action Table=\"Items\" Method=\"delete\"><CatalogCode>other</CatalogCode><ItemId>" + asked +
             "</ItemId></Action>"},
        {"a row of another catalog",
         "<Action Table=\"CStrings\" Method=\"insert\"><CatalogCode>other</CatalogCode><ItemId>" + asked +
             "</ItemId><ClassId>1</ClassId><InstanceId>1</InstanceId><MemberId>1</MemberId><LangCode>EN</LangCode>"
             "<StringValue>Theirs</StringValue></Action>"},
        {"every item of this catalog deleted", "<Action Table=\"Items\" Method=\"delete\"><CatalogCode>shop"
                                               "</CatalogCode></Action>"},
        {"an item that was not asked for", "<Action Table=\"Items\" Method=\"delete\"><ItemId>" + other +
                                               "</ItemId></Action>"},
        {"a row without an item", "<Action Table=\"CStrings\" Method=\"delete\"><ClassId>1</ClassId></Action>"},
        {"the item asked for, its id written as null",
         "<Action Table=\"Items\" Method=\"update\"><ItemId IsNull=\"1\">" + asked +
             "</ItemId><ItemType>1</ItemType><ParentItemId>1</ParentItemId></Action>"},
        {"a text of the item asked for, its id written as null",
         "<Action Table=\"CStrings\" Method=\"insert\"><ItemId IsNull=\"1\">" + asked +
             "</ItemId><ClassId>1</ClassId><InstanceId>1</InstanceId><MemberId>1</MemberId><LangCode>EN</LangCode>"
             "<StringValue>Null</StringValue></Action>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        host.Fail("xmldata", HostAnswer(RecordsetOf(c.actions)));
        site.Runner().answers = {caIgnore};
        site.Runner().lines.clear();
        EXPECT_FALSE(site.Sync(RecoveryParams()));
        host.ClearFailures();
        EXPECT_EQ(site.Count("Items"), items);
        EXPECT_EQ(site.ItemRows(), before);
        EXPECT_TRUE(site.Runner().Has("Recovered and 1 error(s) occur")) << site.Runner().Last();
        EXPECT_FALSE(site.Runner().Has("Successfully recovered."));
    }
    // The host's own answer is taken.
    EXPECT_TRUE(site.Sync(RecoveryParams())) << site.Runner().Last();
    EXPECT_EQ(site.Count("Items"), items);
}

// A proxy's error page in place of the host's answer is a failed request
// with its reason: never read as "the catalog does not exist".
TEST(HostMisbehaving, AWebPageInPlaceOfTheHostsAnswerIsAFailedRequest)
{
    THostStandIn host;
    THostSyncSite site(host);
    host.Fail("checkcatalog", HostAnswer("\r\n<!DOCTYPE html>\n<html><head><title>502 Proxy Error</title>"
                                         "<meta http-equiv=\"Content-Type\" content=\"text/html\"></head>"
                                         "<body>Registered=yes&amp;x=1</body></html>"));
    site.Runner().answers = {caIgnore};
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
    ASSERT_EQ(site.Runner().questions.size(), 1u);
    EXPECT_NE(site.Runner().questions.front().find("502 Proxy Error"), std::string::npos)
        << site.Runner().questions.front();
    for (const std::string& question : site.Program().Gui().Messages("question"))
        EXPECT_EQ(question.find("register"), std::string::npos) << question;
    for (const std::string& line : site.Runner().Texts())
        EXPECT_EQ(line.find("doesn`t exist"), std::string::npos) << line;

    // The host's own answer is taken again.
    EXPECT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
}

TEST(HostMisbehaving, AReplyThatInflatesBeyondTheBoundIsRefusedWhileInflating)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Kept");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    const std::vector<std::string> before = site.ItemRows();
    // A few tens of kilobytes of zlib that would inflate to 40 MiB.
    const std::string bomb = RecordsetOf("<Action Table=\"items\" Method=\"primarykey\"><Key><ItemId>1</ItemId><Pad>" +
                                       std::string(40u << 20, 'a') + "</Pad></Key></Action>");
    ASSERT_LT(bomb.size(), std::size_t{1} << 20);
    host.Fail("getprimarykeyanddatemodified", HostAnswer(bomb));
    site.Runner().answers = {caIgnore};
    EXPECT_FALSE(site.Sync(RecoveryParams(), [](TPublishOnTolvex& sync) { sync.SetLargestReply(32 << 20); }));
    EXPECT_EQ(site.Runner().questions.size(), 1u);
    EXPECT_EQ(site.Runner().countdowns, std::vector<bool>{false}) << "asking again would bring the same";
    EXPECT_NE(site.Runner().questions.front().find("larger than the allowed"), std::string::npos)
        << site.Runner().questions.front();
    EXPECT_EQ(site.ItemRows(), before);
}

// What the synchronisation sends it can take back. An item too large to
// come back within the largest reply is not sent, and the log names it. A
// reply for several items that is too large is asked for again in parts; an
// item whose reply alone is too large (sent by another program) is given
// up and named, without a question and without asking for it again.
TEST(HostMisbehaving, WhatTheSyncSendsItCanReceiveAndAReplyTooLargeIsSplitOrNamed)
{
    THostStandIn host;
    THostSyncSite site(host);
    constexpr std::int64_t kLargest = 1 << 20;
    const auto oneMegabyte = [](TPublishOnTolvex& sync) { sync.SetLargestReply(kLargest); };
    const auto logged = [&site](const std::string& start, const std::string& part) {
        for (const std::string& line : site.Runner().Texts())
            if (line.rfind(start, 0) == 0 && line.find(part) != std::string::npos)
                return true;
        return false;
    };
    // 400 KiB each in Base64; the huge one 1200 KiB, more than a whole reply.
    for (const char* name : {"Alpha", "Beta"})
        site.AddPicture(site.AddPage(name), 300 * 1024);
    site.AddPicture(site.AddPage("Huge"), 900 * 1024);
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams(), oneMegabyte));
    EXPECT_TRUE(logged("Item Huge (", "was not sent")) << site.Runner().Last();
    EXPECT_TRUE(site.Runner().Has("Published and 1 error(s) occur")) << site.Runner().Last();
    EXPECT_EQ(host.Count("CBinary", "CatalogCode = 'shop' AND LENGTH(DataBlob) > 500000"), 0);
    EXPECT_EQ(host.Count("CBinary", "CatalogCode = 'shop' AND LENGTH(DataBlob) > 300000"), 2);
    // Another program, with a larger bound, sends it.
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    ASSERT_EQ(host.Count("CBinary", "CatalogCode = 'shop' AND LENGTH(DataBlob) > 500000"), 1);

    // Everything downloaded again, in packets of four megabytes.
    site.Runner().lines.clear();
    site.Runner().questions.clear();
    host.ClearRequests();
    std::vector<std::string> everything = RecoveryParams();
    everything.front() = "SendPacketSize=4096";
    everything.push_back("Delete=Local");
    EXPECT_FALSE(site.Sync(everything, oneMegabyte));
    EXPECT_TRUE(site.Runner().questions.empty()) << site.Runner().questions.front();
    EXPECT_TRUE(logged("The host's answer for ", "they are asked for in two parts")) << site.Runner().Last();
    EXPECT_TRUE(logged("Item ", "was not downloaded: the host's answer for it is larger than the 1048576 bytes"))
        << site.Runner().Last();
    EXPECT_TRUE(site.Runner().Has("Recovered and 1 error(s) occur")) << site.Runner().Last();
    for (const char* name : {"Alpha", "Beta"}) {
        const int id = site.Data().GetQueries().FindItemByName(name, THostSyncSite::kCode, site.Connection());
        ASSERT_NE(id, 0) << name;
        EXPECT_EQ(site.Count("CBinary", "ItemId = " + std::to_string(id) + " AND LENGTH(DataBlob) = 307200"), 1)
            << name;
    }
    int packets = 0;
    for (const THostStandIn::TRequest& request : host.Requests())
        packets += request.Action == "xmldata" ? 1 : 0;
    EXPECT_LT(packets, 40) << "the huge item's request is not sent again and again";
}

TEST(HostMisbehaving, ARequestFailsOnSilenceAndNotOnItsLength)
{
    THostStandIn host;
    THostSyncSite site(host);
    const auto oneSecond = [](TPublishOnTolvex& sync) { sync.SetRequestTimeout(1); };
    const auto fourSeconds = [](TPublishOnTolvex& sync) { sync.SetRequestTimeout(4); };
    // An answer that takes ten seconds, more than twice the limit, but keeps
    // coming in pieces a few tenths of a second apart: a gap of four seconds
    // would take a scheduler that starves the stand-in far beyond a busy
    // machine's.
    host.Fail("checkcatalog", SlowAnswer(TFailure::Trickle, 10000));
    EXPECT_TRUE(site.Sync(THostSyncSite::MergeParams(), fourSeconds)) << site.Runner().Last();
    // Not failed and retried by itself either: the answer came the first time.
    for (const TScriptedRunner::TLine& line : site.Runner().lines)
        EXPECT_NE(line.Text.rfind("Error", 0), 0u) << line.Text;
    EXPECT_TRUE(site.Runner().questions.empty());
    // Three seconds of nothing.
    host.Fail("checkcatalog", SlowAnswer(TFailure::Stall, 3000));
    site.Runner().answers = {caCancel};
    site.Runner().lines.clear();
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams(), oneSecond));
    EXPECT_TRUE(site.Runner().Has("Error: Nothing was sent or received for 1 seconds")) << site.Runner().Last();
}

TEST(HostMisbehaving, AnUploadSlowerThanTheTimeOutArrivesWhileItKeepsMovingAndAStalledOneFailsWithItsReason)
{
    THostStandIn host(THostStandIn::TLine::Narrow);
    THostSyncSite site(host);
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    const int page = site.AddPage("Large");
    site.AddPicture(page, 1024 * 1024);
    // Eighty kilobytes a second: the packet takes about thirteen seconds to
    // go up, longer than the ten-second time-out. What the sockets of the
    // narrow line hold drains in a fraction of a second, and the host's work
    // on a packet of a megabyte stays a few seconds even on a machine busy
    // with other work (a larger packet's would not).
    const auto tenSeconds = [](TPublishOnTolvex& sync) { sync.SetRequestTimeout(10); };
    host.ReadRequestsSlowly(80 * 1024);
    host.ClearRequests();
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams(), tenSeconds)) << site.Runner().Last();
    // A time-out, retried, only after ten seconds in which nothing moved (a
    // host starved on a busy machine), never while the upload moved.
    for (const TScriptedRunner::TLine& line : site.Runner().lines) {
        if (line.Text == "Error: Nothing was sent or received for 10 seconds") {
            EXPECT_GT(line.QuietSeconds, 9.0) << "the counts had moved just before; the host answered each body "
                                              << "within " << host.LongestAnswerSeconds() << " s";
        }
    }
    double longest = 0;
    for (const THostStandIn::TRequest& request : host.Requests())
        longest = std::max(longest, request.BodySeconds);
    EXPECT_GT(longest, 10.0) << "one upload took longer than the time-out, moving all along";
    const int uploaded = site.Data().GetQueries().FindItemByName("Large", THostSyncSite::kCode, site.Connection());
    EXPECT_NE(uploaded, page) << "the item has its global id";
    EXPECT_EQ(host.Count("CBinary", "ItemId = " + std::to_string(uploaded)), 1);

    // The host takes the next upload in and then stays silent for three seconds.
    host.ReadRequestsSlowly(0);
    site.SetName(uploaded, "Larger");
    site.SetDate(uploaded, 60);
    host.Fail("xmldata", SlowAnswer(TFailure::Stall, 3000), 0);
    site.Runner().answers = {caCancel};
    site.Runner().lines.clear();
    const auto oneSecond = [](TPublishOnTolvex& sync) { sync.SetRequestTimeout(1); };
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams(), oneSecond));
    EXPECT_TRUE(site.Runner().Has("Error: Nothing was sent or received for 1 seconds")) << site.Runner().Last();
}

}  // namespace
