// The synchronisation with a stand-in host on 127.0.0.1: two catalog files
// of one code exchanging edits and deletions both ways, the lock, the
// global ids, and the ways a run must fail without losing data.
#include "HostSyncFixture.h"

#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/IniSettings.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <deque>
#include <future>
#include <thread>

namespace {

using TFailure = THostStandIn::TFailure;

TFailure ErrorReply(const std::string& text = "The request failed")
{
    TFailure failure;
    failure.Kind = TFailure::ErrorReply;
    failure.Text = text;
    return failure;
}

TFailure Failure(TFailure::TKind kind)
{
    TFailure failure;
    failure.Kind = kind;
    return failure;
}

TEST(HostSync, TwoCatalogFilesOfOneCodeExchangeEditsAndDeletionsBothWays)
{
    THostStandIn host;
    THostSyncSite site(host);
    TTempFolder other;
    const int alpha = site.AddPage("Alpha");
    const int beta = site.AddPage("Beta");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    // The new items carry global ids now.
    EXPECT_FALSE(site.Exists(alpha));
    const int alphaGlobal = site.Data().GetQueries().FindItemByName("Alpha", THostSyncSite::kCode, site.Connection());
    const int betaGlobal = site.Data().GetQueries().FindItemByName("Beta", THostSyncSite::kCode, site.Connection());
    EXPECT_GT(alphaGlobal, 100000000);
    EXPECT_GT(betaGlobal, 100000000);
    EXPECT_NE(beta, betaGlobal);
    EXPECT_EQ(site.Count("Items", "IsSynchronized = 0"), 0);
    EXPECT_EQ(site.Runner().reopenRequests, 0) << "the run posts the reopen when it is freed";

    // B: a second file of the same catalog.
    site.CopyTo(other.Path());
    site.Open();

    // A: Alpha renamed, Beta deleted, Gamma new.
    site.SetName(alphaGlobal, "Alpha 2");
    site.SetDate(alphaGlobal, 60);
    site.Delete(betaGlobal);
    const int gamma = site.AddPage("Gamma");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    EXPECT_EQ(site.Count("DeletedItems"), 0) << "the host applied the deletion";
    EXPECT_FALSE(site.Exists(gamma));
    const int gammaGlobal = site.Data().GetQueries().FindItemByName("Gamma", THostSyncSite::kCode, site.Connection());
    EXPECT_GT(gammaGlobal, betaGlobal) << "the host hands out ids once";

    // B takes all three changes, then renames Gamma and deletes Alpha.
    site.Close();
    site.Open(other.Path());
    EXPECT_EQ(site.Name(alphaGlobal), "Alpha");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    EXPECT_EQ(site.Name(alphaGlobal), "Alpha 2");
    EXPECT_FALSE(site.Exists(betaGlobal));
    EXPECT_EQ(site.Name(gammaGlobal), "Gamma");
    site.SetName(gammaGlobal, "Gamma 2");
    site.SetDate(gammaGlobal, 120);
    site.Delete(alphaGlobal, 180);  // after A's rename of it
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    const std::vector<std::string> rowsOfB = site.ItemRows();

    // A takes them back: both files hold the same items.
    site.Close();
    site.Open();
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    EXPECT_EQ(site.Name(gammaGlobal), "Gamma 2");
    EXPECT_FALSE(site.Exists(alphaGlobal));
    EXPECT_EQ(site.ItemRows(), rowsOfB);
    EXPECT_EQ(host.Lock(THostSyncSite::kCode).Date, 0) << "every run unlocked the host";
}


std::vector<std::string> CopyFromHostParams()
{
    return {"SendPacketSize=100", "Synchronization=HostToLocal", "ChangesHost=Immediately",
            "ChangesLocal=Immediately"};
}

TEST(HostSync, ALockYoungerThanHalfAnHourRefusesAnotherComputerAndAsksTheSameOne)
{
    struct TCase {
        const char* why;
        std::int64_t age;  // seconds before now; negative: in the future
        const char* computer;
        int answer;  // to the override question; 0: none asked
        bool runs;
    };
    const TCase cases[] = {
        {"29 minutes old, another computer", 29 * 60, "computer-b", 0, false},
        {"31 minutes old, another computer", 31 * 60, "computer-b", 0, true},
        {"10 minutes ahead, another computer", -10 * 60, "computer-b", 0, false},
        {"two hours ahead: not fresh for ever", -2 * 3600, "computer-b", 0, true},
        {"same computer, override refused", 60, "computer-a", mrNo, false},
        {"same computer, override taken", 60, "computer-a", mrYes, true},
    };
    THostStandIn host;
    THostSyncSite site(host);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::int64_t date = static_cast<std::int64_t>(std::time(nullptr)) - c.age;
        host.SetLock(THostSyncSite::kCode, {date, "other-session", c.computer});
        site.Program().Gui().Clear();
        if (c.answer)
            site.Program().Gui().QueueAnswer(c.answer);
        host.ClearRequests();
        EXPECT_EQ(site.Sync(THostSyncSite::MergeParams()), c.runs);
        EXPECT_EQ(site.Program().Gui().Messages("question").size(), c.answer ? 1u : 0u);
        const std::vector<std::string> actions = host.Actions();
        const bool locked = std::find(actions.begin(), actions.end(), "lockcatalog") != actions.end();
        EXPECT_EQ(locked, c.runs);
        if (!c.runs && !c.answer) {
            EXPECT_EQ(site.Program().Gui().Messages("error").front(),
                      "Cannot publish the catalog to host. Host database locked. Try again later.");
        }
        if (!c.runs) {
            EXPECT_EQ(host.Lock(THostSyncSite::kCode).Session, "other-session") << "the other lock stays";
        }
    }
}

// A run that fails after locking unlocks the host, whichever way it ends.
TEST(HostSync, EveryWayOutAfterTheLockUnlocksTheHost)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Alpha");

    // A refused list, a refused range of ids, a cancel in the middle of the
    // exchange, and an exception of a packet sent once.
    host.Fail("getprimarykeyanddatemodified", ErrorReply());
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
    EXPECT_EQ(host.Actions().back(), "unlockcatalog");
    EXPECT_EQ(host.Lock(THostSyncSite::kCode).Date, 0);

    host.ClearRequests();
    site.Runner().onProcessMessages = nullptr;
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams(), [&](TPublishOnTolvex& sync) {
        site.Runner().onProcessMessages = [&] {
            if (!sync.IsCancelled() && site.Runner().Has("Uploading/Downloading data"))
                sync.Cancel();
        };
    }));
    site.Runner().onProcessMessages = nullptr;
    EXPECT_EQ(host.Actions().back(), "unlockcatalog");
    EXPECT_EQ(host.Lock(THostSyncSite::kCode).Date, 0);

    host.ClearRequests();
    host.Fail("xmldata", Failure(TFailure::Drop));
    std::vector<std::string> params{"SendPacketSize=100", "Synchronization=LocalToHost", "Delete=Host",
                                    "ChangesHost=Immediately"};
    EXPECT_THROW(site.Sync(params), ETolvexException) << "the packet that empties the host is sent once";
    EXPECT_EQ(host.Actions().back(), "unlockcatalog");
    EXPECT_EQ(host.Lock(THostSyncSite::kCode).Date, 0);
}

// A run cancelled while it sends items (each in a packet of its own, the
// cancel pressed as the sixth is prepared) says what the host now holds,
// and the host holds just that: the five items sent, as they are here, and
// its other items as they were; only those five when it was told to empty
// its catalog first; none of them when it applies packets only at the
// commit that the cancel left out.
TEST(HostSync, ACancelledUploadSaysWhatTheHostNowHolds)
{
    enum THolds { kSentAndEarlier, kOnlySent, kAsItWas };
    struct TCase {
        const char* why;
        std::vector<std::string> params;
        THolds holds;
        // What the run says after "Cancelled after 5 of <n> item(s) were sent".
        std::string said;
    };
    const TCase cases[] = {
        {"a merge the host applies at once",
         {"Synchronization=Merge", "ChangesHost=Immediately", "ChangesLocal=Immediately"},
         kSentAndEarlier,
         ": the catalog on the host holds those 5 as they are here, and its other items as they were. The next run "
         "sends the rest."},
        {"a copy to the host, emptied first",
         {"Synchronization=LocalToHost", "Delete=Host", "ChangesHost=Immediately"},
         kOnlySent,
         ": the catalog on the host was emptied first and holds only those 5. The next run sends the rest."},
        {"a merge the host applies at the commit",
         {"Synchronization=Merge"},
         kAsItWas,
         ", before the host applied them: the catalog on the host is as it was."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        THostStandIn host;
        THostSyncSite site(host);
        for (int i = 0; i < 3; ++i)
            site.AddPage("Earlier " + std::to_string(i));
        ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
        const std::string names =
            "SELECT StringValue FROM CStrings WHERE CatalogCode = 'shop' AND ClassId = 1 AND MemberId = 1";
        const std::vector<std::string> earlier = host.Rows(names);
        for (int i = 0; i < 12; ++i)
            site.AddPage("New " + std::to_string(i));

        site.Runner().lines.clear();
        EXPECT_FALSE(site.Sync(c.params, [&](TPublishOnTolvex& sync) {
            site.Runner().onProcessMessages = [&] {
                if (!sync.IsCancelled() && site.Runner().Last().rfind("Preparing item ", 0) == 0 &&
                    std::count_if(site.Runner().lines.begin(), site.Runner().lines.end(), [](const auto& line) {
                        return line.Text.rfind("Preparing item ", 0) == 0;
                    }) == 6)
                    sync.Cancel();
            };
        }));
        site.Runner().onProcessMessages = nullptr;

        // The items prepared, in order: the first five were sent.
        std::vector<std::string> prepared;
        for (const auto& line : site.Runner().lines)
            if (line.Text.rfind("Preparing item ", 0) == 0)
                prepared.push_back(line.Text.substr(15, line.Text.rfind(" (") - 15));
        ASSERT_EQ(prepared.size(), 6u);
        const std::vector<std::string> held = host.Rows(names);
        const auto onHost = [&](const std::string& name) { return std::count(held.begin(), held.end(), name) > 0; };
        for (std::size_t i = 0; i < prepared.size(); ++i) {
            if (prepared[i].rfind("New ", 0) == 0) {
                EXPECT_EQ(onHost(prepared[i]), i < 5 && c.holds != kAsItWas) << prepared[i];
            }
        }
        if (c.holds == kOnlySent) {
            EXPECT_EQ(host.Count("Items", "CatalogCode = 'shop'"), 5);
        } else {
            for (const std::string& name : earlier)
                EXPECT_TRUE(onHost(name)) << name;
        }

        const std::vector<std::string> log = site.Runner().Texts();
        const auto line = std::find_if(log.begin(), log.end(), [](const std::string& text) {
            return text.rfind("Cancelled after 5 of ", 0) == 0;
        });
        ASSERT_NE(line, log.end()) << ::testing::PrintToString(log);
        const std::size_t end = line->find(" item(s) were sent");
        ASSERT_NE(end, std::string::npos) << *line;
        EXPECT_GE(std::stoi(line->substr(21, end - 21)), 12) << *line;
        EXPECT_EQ(line->substr(end + 18), c.said);
        EXPECT_EQ(log.back(), "Operation was canceled by user.");
    }
}

TEST(HostSync, AShortOrOverlappingRangeOfGlobalIdsRenumbersNothing)
{
    struct TCase {
        const char* why;
        const char* reply;
    };
    const TCase cases[] = {
        {"one id for two items", "StartId=7&EndId=7"},
        {"the range lands on an item the catalog has", "StartId=1&EndId=2"},
        {"a range that is not a range", "StartId=9&EndId=3"},
        {"a malformed escape", "StartId=%zz&EndId=9"},
    };
    THostStandIn host;
    THostSyncSite site(host);
    const int first = site.AddPage("One");
    const int second = site.AddPage("Two");
    // An item already holding the first global id of the second case.
    site.Program().Root().Catalog().CreateItem(kInfoPageType, site.Program().Root().GetHomePageId(), 0,
                                               THostSyncSite::kCode, site.Connection(), 100000002);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TFailure reply;
        reply.Kind = TFailure::Reply;
        reply.Text = c.reply;
        host.Fail("requestglobalids", reply, std::string(c.why) == "a malformed escape" ? 0 : 1);
        site.Runner().answers = {caCancel};
        EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
        host.ClearFailures();
        EXPECT_TRUE(site.Exists(first));
        EXPECT_TRUE(site.Exists(second));
        const std::vector<std::string> actions = host.Actions();
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "xmldata"), 0) << "nothing was sent";
        EXPECT_EQ(actions.back(), "unlockcatalog");
        host.ClearRequests();
    }
    // The host's own answer renumbers both.
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    EXPECT_FALSE(site.Exists(first));
    EXPECT_EQ(site.Count("Items", "ItemId > 1000000 AND ItemId < 50000000"), 0);
}

TEST(HostSync, CopyFromHostDeletesNothingWithoutTheHostsList)
{
    const TFailure damaged = Failure(TFailure::DamagedZlib);
    const TFailure empty = Failure(TFailure::ShortBody);
    const TFailure refused = ErrorReply("Catalog is busy");
    const TFailure status = [] {
        TFailure f = Failure(TFailure::HttpStatus);
        f.Status = 503;
        return f;
    }();
    struct TCase {
        const char* why;
        TFailure failure;
        std::deque<int> answers;  // of the continue dialog
    };
    const TCase cases[] = {
        {"an \"Error:\" reply", refused, {}},
        {"an empty reply", empty, {}},
        {"damaged data, ignored", damaged, {caIgnore}},
        {"a failing status, ignored", status, {caIgnore}},
        {"damaged data, cancelled", damaged, {caCancel}},
    };
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Kept");
    const int items = site.Count("Items");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        host.Fail("getprimarykeyanddatemodified", c.failure);
        site.Runner().answers = c.answers;
        site.Runner().lines.clear();
        std::vector<std::string> params = CopyFromHostParams();
        params.push_back("Delete=Local");
        EXPECT_FALSE(site.Sync(params));
        host.ClearFailures();
        EXPECT_EQ(site.Count("Items"), items) << "the local catalog is whole";
        EXPECT_FALSE(site.Runner().Has("Successfully recovered."));
    }
}

TEST(HostSync, TheDeletionsHereAreForgottenOnlyOnceTheHostCommittedThem)
{
    THostStandIn host;
    THostSyncSite site(host);
    const int page = site.AddPage("Gone");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams()));
    const int global = site.Data().GetQueries().FindItemByName("Gone", THostSyncSite::kCode, site.Connection());
    site.Delete(global);

    // Postponed on the host, and the commit refused: the tombstone stays.
    std::vector<std::string> postponed{"SendPacketSize=100", "Synchronization=Merge", "ChangesLocal=Immediately"};
    host.Fail("commitchanges", ErrorReply());
    EXPECT_FALSE(site.Sync(postponed));
    EXPECT_EQ(site.Count("DeletedItems", "ItemId = " + std::to_string(global)), 1);
    EXPECT_EQ(host.Count("Items", "ItemId = " + std::to_string(global)), 1) << "nothing committed on the host";
    EXPECT_FALSE(site.Exists(global)) << "and the item does not come back";

    ASSERT_TRUE(site.Sync(postponed)) << site.Runner().Last();
    EXPECT_EQ(site.Count("DeletedItems"), 0);
    EXPECT_EQ(host.Count("Items", "ItemId = " + std::to_string(global)), 0);
    EXPECT_FALSE(site.Exists(global));
    EXPECT_NE(page, global);
}

// The host refusing to make the pages again after the data went up: the
// data stays sent, and the run does not end as a success.
TEST(HostSync, AHostRefusingToMakeThePagesEndsTheRunWithAnError)
{
    THostStandIn host;
    THostSyncSite site(host);
    const int page = site.AddPage("Sent");
    host.Fail("startpublish", ErrorReply());
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
    const std::vector<std::string> actions = host.Actions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "startpublish"), actions.end());
    const int global = site.Data().GetQueries().FindItemByName("Sent", THostSyncSite::kCode, site.Connection());
    EXPECT_EQ(host.Count("Items", "ItemId = " + std::to_string(global)), 1) << "the data went up all the same";
    EXPECT_NE(page, 0);
}

TEST(HostSync, AnItemTheHostDeletedButEditedHereLaterIsKept)
{
    THostStandIn host;
    THostSyncSite site(host);
    site.AddPage("Edited");
    site.AddPage("Untouched");
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams()));
    TCatalogQueries& queries = site.Data().GetQueries();
    const int edited = queries.FindItemByName("Edited", THostSyncSite::kCode, site.Connection());
    const int untouched = queries.FindItemByName("Untouched", THostSyncSite::kCode, site.Connection());
    // Another computer deleted both half a minute from now; this one edited one of them after that.
    const std::string deleted = "julianday('now', 'localtime') - 2415018.5 + 30.0 / 86400";
    for (int id : {edited, untouched}) {
        host.Exec("DELETE FROM Items WHERE ItemId = " + std::to_string(id));
        host.Exec("INSERT INTO HostDeletedItems VALUES ('shop', " + std::to_string(id) + ", " + deleted + ")");
    }
    site.SetName(edited, "Edited again");
    site.SetDate(edited, 90);
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    EXPECT_FALSE(site.Exists(untouched));
    EXPECT_TRUE(site.Exists(edited));
    EXPECT_TRUE(site.Runner().Has("Item Edited again (Information page) was deleted on the host but changed here "
                                  "afterwards: it is kept"))
        << site.Runner().Last();
    EXPECT_EQ(host.Count("Items", "ItemId = " + std::to_string(edited)), 1) << "it went back to the host";
    EXPECT_EQ(host.Count("HostDeletedItems", "ItemId = " + std::to_string(edited)), 0);
}

TEST(HostSync, ItemsAreMarkedSynchronisedOnlyOnceTheHostAcceptedTheirPacket)
{
    THostStandIn host;
    THostSyncSite site(host);
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams()));
    const int page = site.AddPage("Refused");
    site.SetDate(page, 30);
    ASSERT_EQ(site.Count("Items", "IsSynchronized = 0"), 1);
    // Ids first, then the packet of the new page is refused.
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams(), [&](TPublishOnTolvex&) { host.Fail("xmldata", ErrorReply()); }) ==
                false);
    EXPECT_EQ(site.Count("Items", "IsSynchronized = 0"), 1);
    EXPECT_TRUE(site.Runner().Has("Published and 1 error(s) occur")) << site.Runner().Last();
    // The next run sends it.
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    EXPECT_EQ(site.Count("Items", "IsSynchronized = 0"), 0);
}

namespace {

// A page "Long" synced once; the host then holds it with Lines lines of
// text more, each its own value, and here it is older, so that a recovery
// asks for it. Answers the page's id.
int PageTheHostHoldsWithMoreLines(THostStandIn& host, THostSyncSite& site, int lines)
{
    site.AddPage("Long");
    EXPECT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    const int page = site.Data().GetQueries().FindItemByName("Long", THostSyncSite::kCode, site.Connection());
    EXPECT_NE(page, 0);
    host.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(lines) +
              ") INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
              "MemberType, StringValue) SELECT 'shop', " + std::to_string(page) +
              ", 1, 1, 2, 'EN', n.i, 1, 'Line ' || n.i FROM n");
    site.SetDate(page, -60);
    return page;
}

}  // namespace

TEST(HostSync, AReplysRowsWrittenOnTheirThreadArriveEveryOneAsTheHostHoldsThem)
{
    THostStandIn host;
    THostSyncSite site(host);
    int page = 0;
    ASSERT_NO_FATAL_FAILURE(page = PageTheHostHoldsWithMoreLines(host, site, 5000));
    const std::string id = std::to_string(page);
    const std::string lines = "SELECT IndexId || '=' || StringValue FROM CStrings WHERE ItemId = " + id +
                              " AND MemberId = 2 ORDER BY IndexId";
    const std::vector<std::string> onTheHost = host.Rows(lines);
    ASSERT_EQ(onTheHost.size(), 5000u);

    std::vector<std::string> params{"SendPacketSize=100", "Synchronization=HostToLocal", "ChangesHost=Immediately",
                                    "ChangesLocal=Immediately"};
    std::unique_ptr<TAbstractDBConnection> connection;
    std::unique_ptr<TPublishOnTolvex> sync = site.Make(params, connection);
    sync->SetRequestTimeout(600);
    // The writing pauses after every row; the window's thread is never the one writing.
    const std::thread::id windowThread = std::this_thread::get_id();
    std::atomic<int> pauses{0};
    std::atomic<int> pausesOnTheWindowsThread{0};
    sync->SetWritingPauseHook([&](TAbstractDBConnection&) {
        ++pauses;
        if (std::this_thread::get_id() == windowThread)
            ++pausesOnTheWindowsThread;
    });
    sync->Run();
    ASSERT_TRUE(sync->Succeeded()) << site.Runner().Last();
    sync.reset();
    connection.reset();
    EXPECT_GT(pauses, 5000);
    EXPECT_EQ(pausesOnTheWindowsThread, 0);
    // Every line, each under its own index.
    std::vector<std::string> here;
    TQueryGuard query(site.Connection());
    query->SetSQL(lines);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        here.push_back(TCommonFunctions::VariantToString(rows.Field(0)));
    EXPECT_EQ(here, onTheHost);
}

TEST(HostSync, ACancelWhileAReplysRowsAreWrittenStopsTheWritingAndKeepsNoneOfThem)
{
    THostStandIn host;
    THostSyncSite site(host);
    int page = 0;
    ASSERT_NO_FATAL_FAILURE(page = PageTheHostHoldsWithMoreLines(host, site, 20000));
    const std::string id = std::to_string(page);
    const std::vector<std::string> before = site.ItemRows();

    // Cancel is pressed in the window's turn while the reply's rows are
    // written on their own thread and the run's connection holds some of
    // the item's new rows; local changes are committed after each reply.
    std::vector<std::string> params{"SendPacketSize=100", "Synchronization=HostToLocal", "ChangesHost=Immediately",
                                    "ChangesLocal=Immediately"};
    std::unique_ptr<TAbstractDBConnection> connection;
    std::unique_ptr<TPublishOnTolvex> sync = site.Make(params, connection);
    // No request times out on a loaded machine: the Cancel is the test's own.
    sync->SetRequestTimeout(600);
    const auto newRows = [&](TAbstractDBConnection& writing) {
        TQueryGuard query(writing);
        query->SetSQL("SELECT COUNT(*) AS N FROM CStrings WHERE ItemId = " + id + " AND MemberId = 2");
        return FieldInteger(query->Open(true), "N");
    };
    // The writing thread, at a pause with some new rows written, waits
    // until the window's thread has pressed Cancel (a minute at most).
    std::promise<void> cancelPressed;
    const std::shared_future<void> cancelDone = cancelPressed.get_future().share();
    std::atomic<bool> waitingForCancel{false};
    std::atomic<int> rowsAtCancel{0};
    std::atomic<int> pausesAfterCancel{0};
    std::atomic<bool> writingThreadSeen{false};
    const std::thread::id windowThread = std::this_thread::get_id();
    sync->SetWritingPauseHook([&](TAbstractDBConnection& writing) {
        writingThreadSeen = writingThreadSeen || std::this_thread::get_id() != windowThread;
        if (sync->IsCancelled()) {
            ++pausesAfterCancel;
            return;
        }
        if (rowsAtCancel > 0)
            return;
        const int rows = newRows(writing);
        if (rows == 0)
            return;
        rowsAtCancel = rows;
        waitingForCancel = true;
        cancelDone.wait_for(std::chrono::minutes(1));
    });
    site.Runner().onProcessMessages = [&] {
        if (waitingForCancel && !sync->IsCancelled()) {
            sync->Cancel();
            cancelPressed.set_value();
        }
    };
    sync->Run();
    site.Runner().onProcessMessages = {};
    ASSERT_TRUE(sync->IsCancelled());
    EXPECT_FALSE(sync->Succeeded());
    EXPECT_TRUE(writingThreadSeen);
    // The writing stopped at the pause that took the Cancel, not after 20,000 rows.
    EXPECT_GT(rowsAtCancel, 0) << site.Runner().Last();
    EXPECT_LT(rowsAtCancel, 20000);
    EXPECT_EQ(pausesAfterCancel, 0);
    sync.reset();
    connection.reset();
    EXPECT_EQ(site.ItemRows(), before);
    EXPECT_EQ(site.Count("CStrings", "ItemId = " + id + " AND MemberId = 2"), 0);
}

}  // namespace

// A catalog the host does not know: Yes to "register now?" opens the
// registration page; where no page can be opened (none configured, or no
// web browser), the log says so with the page's address and the run fails:
// it never reports a registration page that nobody saw.
TEST(HostSync, YesToRegisterOpensThePageOrSaysWhyNot)
{
    const struct {
        const char* page;
        bool opens;
        bool succeeds;
        const char* line;
    } cases[] = {
        {"http://127.0.0.1:9/register.jsp", true, true, "Please register your catalog on "},
        {"http://127.0.0.1:9/register.jsp", false, false,
         "The registration page could not be opened in a web browser. Open it yourself to register the catalog: "
         "http://127.0.0.1:9/register.jsp?inputCatalogCode=shop"},
        {"http://www.example.com/tolvex/EN/registercatalog.jsp", true, false,
         "This installation names no registration page of the hosting service"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + (c.opens ? " opens" : " does not open"));
        THostStandIn host;
        THostSyncSite site(host);
        TFailure unknown;
        unknown.Kind = TFailure::Reply;
        unknown.Text = "Registered=no&CatalogUniqId=";
        host.Fail("checkcatalog", unknown, 10);
        site.Program().Root().Settings().IniSettings().SetString(siURLRegistration, c.page);
        site.Program().Gui().QueueAnswer(mrYes);
        std::vector<std::string> opened;
        const bool succeeded = site.Sync(THostSyncSite::MergeParams(), [&](TPublishOnTolvex& sync) {
            sync.OpenUrl = [&, opens = c.opens](const std::string& url) {
                opened.push_back(url);
                return opens;
            };
        });
        const std::vector<std::string> lines = site.Runner().Texts();
        const auto said = [&lines](const std::string& start) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.rfind(start, 0) == 0; });
        };
        EXPECT_TRUE(said(c.line)) << ::testing::PrintToString(lines);
        EXPECT_EQ(said("Please register your catalog on "), c.succeeds) << ::testing::PrintToString(lines);
        EXPECT_EQ(opened.size(), std::string(c.page).find("example.com") == std::string::npos ? 1u : 0u);
        EXPECT_EQ(site.Program().Gui().Messages("question").size(), 1u);
        EXPECT_EQ(succeeded, c.succeeds);
    }
}
