// Publishing a catalog's site to a real FTP server on 127.0.0.1: the first
// run sends every file and the change list; later "changed" runs send only
// what changed; a file that did not reach the server stays out of the
// change list; the login dialog, the stored credentials and the default
// directory; names that would leave the site's folder on the server.
#include "common/WellKnownIds.h"
#include "PublishSiteFixture.h"

#include "catalog/Catalog.h"
#include "common/CRC32.h"
#include "common/CommonFunctions.h"
#include "publishing/FtpAuthorization.h"
#include "publishing/FtpChangeList.h"
#include "publishing/PublishFtp.h"
#include "support/FtpTestServer.h"
#include "support/KilledChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = "web";
constexpr const char* kPassword = "s3cret-pw";

// The authorization dialog pressed by a test: each showing takes the next
// queued login, or is cancelled when none is left.
class TScriptedLogin : public TFtpAuthorizationDialog {
public:
    std::deque<TFtpLogin> logins;
    std::vector<TFtpLogin> shown;

    bool Execute(TFtpLogin& login) override
    {
        shown.push_back(login);
        if (logins.empty())
            return false;
        login = logins.front();
        logins.pop_front();
        return true;
    }
    void Queue(const std::string& user, const std::string& password, bool save = true)
    {
        logins.push_back({"", user, password, save});
    }
};

class FtpPublish : public ::testing::Test {
protected:
    TPublishSite site;
    TTempFolder serverRoot;
    TFtpTestServer server{serverRoot.Path(), kUser, kPassword};
    TScriptedLogin dialog;
    std::vector<std::string> params;

    // The staging folder keeps the last run's site when set.
    bool keepStaging = false;

    // Empties the staging folder (as the entry point does) and publishes.
    // Host: the server's address unless given.
    std::unique_ptr<TPublishFtp> Make(const std::string& method, const std::string& defaultDirectory = "",
                                      const std::string& host = "", const std::vector<std::string>& more = {})
    {
        for (const auto& entry : fs::directory_iterator(site.Site().Path()))
            if (!keepStaging)
                fs::remove_all(entry.path());
        params = site.Params();
        params.push_back("HostName=" + (host.empty() ? server.HostName() : host));
        params.push_back("DefaultDirectory=" + defaultDirectory);
        params.push_back("UpdateMethod=" + method);
        params.insert(params.end(), more.begin(), more.end());
        return std::make_unique<TPublishFtp>(
            params, site.Connection(),
            TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(), &site.Program().Root(), nullptr},
            &dialog);
    }

    std::unique_ptr<TPublishFtp> Publish(const std::string& method, const std::string& defaultDirectory = "")
    {
        if (dialog.logins.empty())
            dialog.Queue(kUser, kPassword);
        server.ClearCommands();
        auto publish = Make(method, defaultDirectory);
        publish->Run();
        return publish;
    }

    // A "changed" run cancelled the first time CancelNow answers true (asked
    // whenever the run lets the window work).
    std::unique_ptr<TPublishFtp> PublishCancellingWhen(const std::function<bool()>& cancelNow)
    {
        std::unique_ptr<TPublishFtp> publish;
        site.Runner().onProcessMessages = [&] {
            if (!publish->IsCancelled() && cancelNow())
                publish->Cancel();
        };
        dialog.Queue(kUser, kPassword);
        server.ClearCommands();
        publish = Make("changed");
        publish->Run();
        site.Runner().onProcessMessages = nullptr;
        return publish;
    }

    // A "changed" run cancelled at the Nth log line that starts with Prefix;
    // CancelledAt receives that line.
    std::unique_ptr<TPublishFtp> PublishCancellingAt(const std::string& prefix, int nth, std::string* cancelledAt = nullptr)
    {
        int count = 0;
        std::size_t seen = 0;
        return PublishCancellingWhen([&] {
            if (site.Runner().lines.size() == seen)
                return false;
            seen = site.Runner().lines.size();
            if (site.Runner().Last().rfind(prefix, 0) != 0 || ++count != nth)
                return false;
            if (cancelledAt)
                *cancelledAt = site.Runner().Last();
            return true;
        });
    }

    // The site's files in the staging folder, without the run's log.
    std::map<std::string, std::string> SiteFiles() const
    {
        std::map<std::string, std::string> files = site.Files();
        files.erase("publish.info");
        return files;
    }

    // The site's files in the staging folder as change-list entries: name -> CRC-32 text.
    std::map<std::string, std::string> StagingEntries() const
    {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(site.Site().Path()))
            if (entry.is_regular_file() && entry.path() != fs::path(site.Site().File("publish.info")))
                entries[TFtpChangeList::EntryName(site.Site().Path(), entry.path().string())] =
                    TFtpChangeList::CrcText(TCommonFunctions::GetFileCRC32(entry.path().string()));
        return entries;
    }

    TFtpChangeList RemoteChangeList(const std::string& folder = "") const
    {
        TFtpChangeList list;
        list.Load(TTempFolder::Read(serverRoot.File(folder.empty() ? "siteinfo.zip" : folder + "/siteinfo.zip")));
        return list;
    }

    static std::map<std::string, std::string> AsMap(const TFtpChangeList& list)
    {
        return {list.Entries().begin(), list.Entries().end()};
    }

    // The staging folder's files with their bytes, as relative paths.
    std::map<std::string, std::string> ServerFiles(const std::string& folder = "") const
    {
        std::map<std::string, std::string> files;
        const std::string root = folder.empty() ? serverRoot.Path() : serverRoot.File(folder);
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().filename() != "siteinfo.zip")
                files[fs::relative(entry.path(), root).string()] = TTempFolder::Read(entry.path().string());
        return files;
    }

    std::vector<int> AddImages(int count)
    {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            const int id = site.AddItem(kImageItemType, 3);
            site.AddBinary(id, 5, "image/gif", "GIF89a-picture-" + std::to_string(i));
            ids.push_back(id);
        }
        return ids;
    }

    void ChangeImage(int itemId, const std::string& bytes)
    {
        TQueryGuard query(site.Connection());
        query->SetSQL("UPDATE CBinary SET DataBlob = :Blob WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId");
        query->SetParam("Blob", TVariant(TBytes{bytes}));
        query->SetParam("CatalogCode", std::string(TPublishSite::kCode));
        query->SetParam("ItemId", itemId);
        query->ExecSQL();
    }
};

std::multiset<std::string> AsSet(const std::vector<std::string>& paths)
{
    return {paths.begin(), paths.end()};
}

std::vector<std::string> Without(std::vector<std::string> paths, const std::string& path)
{
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    return paths;
}

// The change-list name of a path on the server.
std::string EntryOf(const std::string& path)
{
    return TFtpChangeList::EntryName("", "/" + path);
}

}  // namespace

TEST_F(FtpPublish, ChangedRunsSendOnlyWhatChangedAndAlwaysTheChangeList)
{
    const std::vector<int> images = AddImages(300);

    // The first run: no change list yet, so every file goes.
    auto first = Publish("changed");
    ASSERT_TRUE(first->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(ServerFiles(), SiteFiles());
    const TFtpChangeList list = RemoteChangeList();
    EXPECT_EQ(list.CatalogCode(), TPublishSite::kCode);
    EXPECT_EQ(AsMap(list), StagingEntries());
    // Every file once; the change list also on the way, every hundred files.
    EXPECT_EQ(Without(server.PlacedPaths(), "siteinfo.zip").size(), SiteFiles().size());
    EXPECT_GT(SiteFiles().size(), 300u);

    // No change: nothing but the change list is read and stored again.
    auto second = Publish("changed");
    ASSERT_TRUE(second->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(AsSet(server.PathsOf("RETR")), AsSet({"siteinfo.zip"}));
    EXPECT_EQ(AsSet(server.PlacedPaths()), AsSet({"siteinfo.zip"}));
    EXPECT_EQ(second->GetUploadedFiles(), 0);

    // One picture changed: exactly its file, and the change list before it
    // (without the file's entry) and after it.
    ChangeImage(images[123], "GIF89a-changed");
    auto third = Publish("changed");
    ASSERT_TRUE(third->Succeeded()) << site.Runner().Last();
    const std::string changed = "images/" + std::to_string(images[123]) + ".gif";
    EXPECT_EQ(server.PlacedPaths(), (std::vector<std::string>{"siteinfo.zip", changed, "siteinfo.zip"}));
    EXPECT_EQ(TTempFolder::Read(serverRoot.File(changed)), "GIF89a-changed");
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
}

// Published again into a staging folder that holds the last run's site,
// whose unchanged files are left as they were: a "changed" run still sends
// exactly the files whose bytes changed (it compares the bytes, not times).
TEST_F(FtpPublish, AStagingFolderHoldingTheLastSiteSendsExactlyTheFilesWhoseBytesChanged)
{
    keepStaging = true;
    const int page = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(page, "Teapot", "Teekanne");
    ASSERT_TRUE(Publish("changed")->Succeeded()) << site.Runner().Last();
    const std::map<std::string, std::string> before = SiteFiles();

    site.SetName(page, "Kettle", "Kessel");
    ASSERT_TRUE(Publish("changed")->Succeeded()) << site.Runner().Last();
    std::set<std::string> changed;
    for (const auto& [name, bytes] : SiteFiles())
        if (before.count(name) == 0 || before.at(name) != bytes)
            changed.insert(name);
    const std::vector<std::string> stored = Without(server.PlacedPaths(), "siteinfo.zip");
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), changed);
    EXPECT_EQ(stored.size(), changed.size()) << "each once";
    EXPECT_TRUE(changed.count("EN/" + std::to_string(page) + ".html"));
    EXPECT_LT(changed.size(), before.size());
    EXPECT_EQ(ServerFiles(), SiteFiles());
}

TEST_F(FtpPublish, TheRunsLogStaysOnThisComputer)
{
    // The log names every binary object's file by its local path.
    const int manual = site.AddItem(304, 4);  // a binary object
    site.AddBinary(manual, 304, "application/pdf", "%PDF-1.4 manual", "manual.pdf");
    auto first = Publish("changed");
    ASSERT_TRUE(first->Succeeded()) << site.Runner().Last();
    EXPECT_NE(TTempFolder::Read(site.Site().File("publish.info")).find(site.Site().Path()), std::string::npos);
    EXPECT_FALSE(fs::exists(serverRoot.File("publish.info")));
    EXPECT_EQ(AsMap(RemoteChangeList()).count("\\publish.info"), 0u);
    EXPECT_EQ(ServerFiles(), SiteFiles());

    // A run with nothing changed stores the change list alone.
    auto second = Publish("changed");
    ASSERT_TRUE(second->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(AsSet(server.PlacedPaths()), AsSet({"siteinfo.zip"}));
}

TEST_F(FtpPublish, AllFilesModeIgnoresThePreviousListAndListsExactlyThisRun)
{
    TFtpChangeList stale;
    stale.EnsureRoot("shop");
    stale.Record("\\gone\\old.html", 7);
    stale.Record("\\index.html", 1);
    serverRoot.Write("siteinfo.zip", stale.Compressed());

    // Before the first file the change list stops naming the file whose
    // bytes change (index.html), and it is stored whole at the end. Files
    // this run no longer makes are deleted (one that is gone already is just dropped).
    auto publish = Publish("all");
    ASSERT_TRUE(publish->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(server.PathsOf("RETR"), std::vector<std::string>{"siteinfo.zip"});
    EXPECT_EQ(server.PathsOf("DELE"), std::vector<std::string>{"gone/old.html"});
    EXPECT_EQ(server.PlacedPaths().size(), SiteFiles().size() + 2);
    EXPECT_EQ(server.PlacedPaths().front(), "siteinfo.zip");
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());

    // A second run in the same mode sends everything again; with no bytes
    // changed the list keeps naming every file while it runs, and is stored once, at the end.
    auto again = Publish("all");
    EXPECT_EQ(server.PlacedPaths().size(), SiteFiles().size() + 1);
    EXPECT_EQ(server.PlacedPaths().back(), "siteinfo.zip");
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
}

// What the user deletes leaves the server: the files an earlier run sent
// (the change list names them, with their paths as sent) and this run no
// longer makes are deleted, in either mode; a file no run of ours sent stays.
TEST_F(FtpPublish, FilesThatARunNoLongerMakesAreDeletedFromTheServer)
{
    for (const std::string method : {"changed", "all"}) {
        SCOPED_TRACE(method);
        const int page = site.AddItem(kInfoPageType, site.HomePageId());
        site.SetName(page, "Teapot", "Teekanne");
        const int picture = AddImages(1).front();
        serverRoot.Write("EN/own.html", "mine");
        auto first = Publish(method);
        ASSERT_TRUE(first->Succeeded()) << site.Runner().Last();
        const std::vector<std::string> gone = {"EN/" + std::to_string(page) + ".html",
                                               "DE/" + std::to_string(page) + ".html",
                                               "images/" + std::to_string(picture) + ".gif"};
        for (const std::string& path : gone)
            ASSERT_TRUE(fs::exists(serverRoot.File(path))) << path;
        EXPECT_EQ(RemoteChangeList().PathOf(EntryOf(gone[0])), gone[0]);

        ASSERT_TRUE(site.Program().Root().Catalog().DeleteItem(page, TPublishSite::kCode, site.Connection(), false,
                                                               false, TDeleteChildren::Cascade));
        ASSERT_TRUE(site.Program().Root().Catalog().DeleteItem(picture, TPublishSite::kCode, site.Connection(), false,
                                                               false, TDeleteChildren::Cascade));
        auto second = Publish(method);
        ASSERT_TRUE(second->Succeeded()) << site.Runner().Last();
        EXPECT_EQ(AsSet(server.PathsOf("DELE")), AsSet(gone));
        for (const std::string& path : gone)
            EXPECT_FALSE(fs::exists(serverRoot.File(path))) << path;
        EXPECT_EQ(ServerFiles(), [&] {
            auto files = SiteFiles();
            files["EN/own.html"] = "mine";
            return files;
        }());
        EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
        EXPECT_TRUE(site.Runner().Has("Delete file " + gone[0]));
    }
}

TEST_F(FtpPublish, AMissingOrDamagedChangeListCountsAsEmpty)
{
    for (const std::string& damaged : {std::string("not compressed at all"), std::string()}) {
        SCOPED_TRACE(damaged);
        serverRoot.Write("siteinfo.zip", damaged);
        auto publish = Publish("changed");
        ASSERT_TRUE(publish->Succeeded()) << site.Runner().Last();
        EXPECT_EQ(server.PlacedPaths().size(), SiteFiles().size() + 1);
        EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
    }
}

TEST_F(FtpPublish, AFileThatDidNotReachTheServerIsSentAgainByTheNextRun)
{
    const std::vector<int> images = AddImages(3);
    const std::string refused = std::to_string(images[1]) + ".gif";
    auto first = Publish("changed");
    ASSERT_TRUE(first->Succeeded());

    // The picture changes but the server refuses it; the user skips it.
    ChangeImage(images[1], "GIF89a-new");
    server.Refuse({refused});
    site.Runner().answers = {caIgnore};
    auto second = Publish("changed");
    EXPECT_EQ(site.Runner().questions.size(), 1u);
    EXPECT_NE(site.Runner().questions.back().find("Cannot upload file \"" + refused + "\""), std::string::npos);
    const std::map<std::string, std::string> entries = AsMap(RemoteChangeList());
    const std::string name = "\\images\\" + refused;
    // The list keeps the CRC-32 of the bytes that are really on the server.
    EXPECT_EQ(entries.at(name),
              TFtpChangeList::CrcText(TCommonFunctions::GetFileCRC32(serverRoot.File("images/" + refused))));
    EXPECT_NE(entries.at(name), StagingEntries().at(name));

    // Once the server takes it again, the next run sends it.
    server.Refuse({});
    site.Runner().answers.clear();
    auto third = Publish("changed");
    ASSERT_TRUE(third->Succeeded());
    EXPECT_EQ(AsSet(server.PlacedPaths()), AsSet({"images/" + refused, "siteinfo.zip", "siteinfo.zip"}));
    EXPECT_EQ(TTempFolder::Read(serverRoot.File("images/" + refused)), "GIF89a-new");
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
}

TEST_F(FtpPublish, ACancelledRunLeavesAChangeListOfWhatArrivedAndTheNextRunSendsTheRest)
{
    AddImages(250);
    auto publish = PublishCancellingAt("Upload file", 180);
    EXPECT_FALSE(publish->Succeeded());
    const std::vector<std::string> firstStored = server.PlacedPaths();
    EXPECT_LT(firstStored.size(), SiteFiles().size());

    // Every listed file is on the server with the listed bytes.
    const std::map<std::string, std::string> listed = AsMap(RemoteChangeList());
    EXPECT_GE(listed.size(), 170u);
    std::map<std::string, std::string> onServer;
    for (const auto& [path, bytes] : ServerFiles())
        onServer[EntryOf(path)] = TFtpChangeList::CrcText(TCRC32::CalcStringCRC(bytes));
    for (const auto& [name, crc] : listed) {
        ASSERT_EQ(onServer.count(name), 1u) << name;
        EXPECT_EQ(onServer.at(name), crc) << name;
    }

    auto resumed = Publish("changed");
    ASSERT_TRUE(resumed->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
    EXPECT_EQ(ServerFiles(), SiteFiles());
    // Nothing that was listed is sent twice.
    for (const std::string& path : server.PlacedPaths())
        EXPECT_EQ(listed.count(EntryOf(path)), 0u) << path;
}

// A run with "Update all files" that dies while it stores a file (here the
// server goes away in the middle of it: no later change list reaches the
// server, as when the run is killed). The bytes go to the file's upload
// name, so visitors keep getting the earlier file whole; the change list
// must not vouch for the new one, so that the next "changed" run sends it
// (and its upload copy goes by the rename).
TEST_F(FtpPublish, AFileCutShortByARunThatDiedStaysWholeOnTheServerAndIsSentAgain)
{
    constexpr std::size_t kSize = 32u * 1024 * 1024;
    const int big = site.AddItem(kImageItemType, 3);
    site.AddBinary(big, 5, "image/gif", std::string(kSize, 'g'));
    const std::string path = "images/" + std::to_string(big) + ".gif";
    auto first = Publish("changed");
    ASSERT_TRUE(first->Succeeded()) << site.Runner().Last();
    ChangeImage(big, std::string(kSize, 'h'));

    auto dying = std::make_unique<TFtpTestServer>(serverRoot.Path(), kUser, kPassword);
    long long sentBefore = -1;
    site.Runner().onProcessMessages = [&] {
        if (!dying || site.Runner().Last() != "Upload file " + std::to_string(big) + ".gif")
            return;
        if (sentBefore < 0)
            sentBefore = site.Runner().sent;
        else if (site.Runner().sent > sentBefore + 1024 * 1024)
            dying.reset();  // killed, and waited for
    };
    site.Runner().answers = {caCancel};
    dialog.Queue(kUser, kPassword);
    auto died = Make("all", "", dying->HostName());
    died->Run();
    site.Runner().onProcessMessages = nullptr;
    ASSERT_EQ(dying, nullptr) << "the server was not stopped during the transfer";
    EXPECT_FALSE(died->Succeeded());
    // The file as visitors get it: its size and the bytes it holds, not 32 MB of them in a message.
    const auto held = [&](const std::string& file) {
        const std::string bytes = TTempFolder::Read(serverRoot.File(file));
        const std::size_t other = bytes.find_first_not_of(bytes.empty() ? '\0' : bytes.front());
        return std::to_string(bytes.size()) + " bytes of '" + (bytes.empty() ? "" : bytes.substr(0, 1)) + "'" +
               (other == std::string::npos ? "" : " and others");
    };
    EXPECT_EQ(held(path), std::to_string(kSize) + " bytes of 'g'") << "visitors get the earlier file whole";
    ASSERT_LT(TTempFolder::Read(serverRoot.File("images/." + std::to_string(big) + ".gif.tolvex-tmp-upload")).size(),
              kSize);
    EXPECT_EQ(AsMap(RemoteChangeList()).count("\\images\\" + std::to_string(big) + ".gif"), 0u);

    auto next = Publish("changed");
    ASSERT_TRUE(next->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(held(path), std::to_string(kSize) + " bytes of 'h'");
    EXPECT_TRUE(ServerFiles() == SiteFiles());
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
}

// A server that cannot rename onto a file gets every file under its own
// name, and no upload copy is left there.
TEST_F(FtpPublish, AServerThatCannotRenameGetsTheFilesUnderTheirOwnNames)
{
    AddImages(3);
    server.RefuseRenames();
    auto publish = Publish("changed");
    ASSERT_TRUE(publish->Succeeded()) << site.Runner().Last();
    EXPECT_TRUE(ServerFiles() == SiteFiles());
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
    // Only the first file was tried under its upload name.
    const std::vector<std::string> stored = server.PathsOf("STOR");
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [](const std::string& path) { return path.ends_with(".tolvex-tmp-upload"); }),
              1);
}

// A cancel that comes while the run deletes the files of earlier runs:
// every file of the site is on the server, and the log says what is left.
// At the last deletion the cancel came too late: the run ends as the whole
// run it is.
TEST_F(FtpPublish, ACancelDuringTheDeletionsSaysWhatTheServerHolds)
{
    struct TCase {
        const char* why;
        int cancelAtDeletion;
        std::vector<std::string> linesAfterIt;
        bool succeeded;
    };
    for (const TCase& c :
         {TCase{"at the first of three", 1,
                {"Process cancelled by user",
                 "Cancelled after every file of the site reached the server ($1 uploaded by this run): the site on the "
                 "server is whole.",
                 "2 file(s) that earlier runs sent are still on the server: the next run deletes them.",
                 "Operation was canceled by user."},
                false},
          TCase{"at the last", 3,
                {"Process cancelled by user", "The cancel came too late: the run had already done its work.",
                 "Successfully published."},
                true}}) {
        SCOPED_TRACE(c.why);
        const int page = site.AddItem(kInfoPageType, site.HomePageId());
        site.SetName(page, "Teapot", "Teekanne");
        const int picture = AddImages(1).front();
        ASSERT_TRUE(Publish("changed")->Succeeded()) << site.Runner().Last();
        ASSERT_TRUE(site.Program().Root().Catalog().DeleteItem(page, TPublishSite::kCode, site.Connection(), false,
                                                               false, TDeleteChildren::Cascade));
        ASSERT_TRUE(site.Program().Root().Catalog().DeleteItem(picture, TPublishSite::kCode, site.Connection(),
                                                               false, false, TDeleteChildren::Cascade));
        const std::map<std::string, std::string> before = ServerFiles();

        site.Runner().lines.clear();
        std::string cancelledAt;
        auto publish = PublishCancellingAt("Delete file ", c.cancelAtDeletion, &cancelledAt);
        const std::vector<std::string> log = site.Runner().Texts();
        const auto at = std::find(log.begin(), log.end(), cancelledAt);
        ASSERT_NE(at, log.end());
        std::vector<std::string> said = c.linesAfterIt;
        for (std::string& line : said)
            if (const std::size_t count = line.find("$1"); count != std::string::npos)
                line.replace(count, 2, std::to_string(publish->GetUploadedFiles()));
        EXPECT_GT(publish->GetUploadedFiles(), 0) << "the pages that linked to the deleted one";
        EXPECT_EQ(std::vector<std::string>(at + 1, log.end()), said);
        EXPECT_EQ(publish->Succeeded(), c.succeeded);

        // The server holds the whole site, the files of earlier runs not
        // deleted yet, and a change list that names exactly these.
        std::map<std::string, std::string> expected = SiteFiles();
        std::map<std::string, std::string> listed = StagingEntries();
        for (const std::string& path : server.PathsOf("DELE"))
            ASSERT_TRUE(before.count(path)) << path;
        for (const auto& [path, bytes] : before)
            if (!expected.count(path) && fs::exists(serverRoot.File(path))) {
                expected[path] = bytes;
                listed[EntryOf(path)] = TFtpChangeList::CrcText(TCRC32::CalcStringCRC(bytes));
            }
        EXPECT_EQ(expected.size(), SiteFiles().size() + 3 - c.cancelAtDeletion);
        EXPECT_TRUE(ServerFiles() == expected);
        EXPECT_EQ(AsMap(RemoteChangeList()), listed);
    }
}

TEST_F(FtpPublish, WrongCredentialsAskAgainAndTheGoodOnesAreStoredScrambled)
{
    dialog.Queue(kUser, "wrong");
    dialog.Queue(kUser, kPassword, true);
    auto publish = Publish("changed");
    ASSERT_TRUE(publish->Succeeded()) << site.Runner().Last();
    ASSERT_EQ(dialog.shown.size(), 2u);
    EXPECT_EQ(dialog.shown[0].Address, "ftp://" + server.HostName());
    EXPECT_EQ(dialog.shown[0].Password, "");
    EXPECT_FALSE(dialog.shown[0].SavePassword);
    EXPECT_TRUE(site.Runner().Has("Authorizating on " + server.HostName() + " using login name web"));

    TAbstractDBConnection& connection = site.Connection();
    EXPECT_EQ(TCatalog::GetCatalogProperty(kPropertyFtpLoginName, connection, TPublishSite::kCode), kUser);
    const std::string stored =
        TCatalog::GetCatalogProperty(kPropertyFtpPassword, connection, TPublishSite::kCode);
    EXPECT_NE(stored, kPassword);
    EXPECT_EQ(TCommonFunctions::UnscramblePassword(stored), kPassword);
    for (const std::string& line : site.Runner().Texts())
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;

}

// A saved password is used without asking again; the dialog comes only
// when the server refuses it. A login given for one run without saving
// leaves no password behind.
TEST_F(FtpPublish, ASavedPasswordIsUsedWithoutAskingUntilTheServerRefusesIt)
{
    TAbstractDBConnection& connection = site.Connection();
    TCatalog& catalog = site.Program().Root().Catalog();
    catalog.SetCatalogProperty(kPropertyFtpLoginName, kUser, connection, TPublishSite::kCode);
    catalog.SetCatalogProperty(kPropertyFtpPassword, TCommonFunctions().ScramblePassword(kPassword),
                               connection, TPublishSite::kCode);
    server.ClearCommands();
    auto saved = Make("changed");
    saved->Run();
    EXPECT_TRUE(saved->Succeeded()) << site.Runner().Last();
    EXPECT_TRUE(dialog.shown.empty());

    // The server no longer takes it: asked once, with the saved login filled in.
    catalog.SetCatalogProperty(kPropertyFtpPassword, TCommonFunctions().ScramblePassword("old"),
                               connection, TPublishSite::kCode);
    dialog.Queue(kUser, kPassword, true);
    auto refused = Make("changed");
    refused->Run();
    EXPECT_TRUE(refused->Succeeded()) << site.Runner().Last();
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].LoginName, kUser);
    EXPECT_EQ(dialog.shown[0].Password, "old");

    // Given for this run only (the FTP dialog's fields, not saved).
    dialog.shown.clear();
    auto given = Make("changed");
    given->SetLogin({"", kUser, kPassword, false});
    given->Run();
    EXPECT_TRUE(given->Succeeded()) << site.Runner().Last();
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_EQ(TCatalog::GetCatalogProperty(kPropertyFtpPassword, connection, TPublishSite::kCode), "");
}

// The host as the user may type it: an address with the port and the
// folder, whose folder is used when no default directory is given.
TEST_F(FtpPublish, AnAddressTypedAsTheHostIsUsed)
{
    dialog.Queue(kUser, kPassword);
    auto publish = Make("all", "", "ftp://" + server.HostName() + "/www/");
    site.Program().Gui().QueueAnswer(mrYes);  // "Create directory?"
    publish->Run();
    ASSERT_TRUE(publish->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(dialog.shown.at(0).Address, "ftp://" + server.HostName() + "/www");
    EXPECT_TRUE(fs::exists(serverRoot.File("www/index.html")));
    EXPECT_TRUE(site.Runner().Has("Process directory /www/css"));

    // A default directory typed from the root reads the same in the address
    // (the password saved by the run before is forgotten, so that the dialog shows).
    site.Program().Root().Catalog().SetCatalogProperty(kPropertyFtpPassword, "", site.Connection(), TPublishSite::kCode);
    dialog.Queue(kUser, kPassword);
    Make("all", "/www")->Run();
    EXPECT_EQ(dialog.shown.at(1).Address, "ftp://" + server.HostName() + "/www");
}

TEST_F(FtpPublish, ADefaultDirectoryTypedWithItsSlashShowsOneSlashAfterTheHost)
{
    dialog.Queue(kUser, kPassword);
    auto publish = Make("all", "/www");
    site.Program().Gui().QueueAnswer(mrYes);  // "Create directory?"
    publish->Run();
    ASSERT_FALSE(dialog.shown.empty());
    EXPECT_EQ(dialog.shown.front().Address, "ftp://" + server.HostName() + "/www");
    // The log names the folders of the server with one slash in front too.
    EXPECT_TRUE(site.Runner().Has("Process directory /www")) << ::testing::PrintToString(site.Runner().Texts());
    EXPECT_TRUE(site.Runner().Has("Process directory /www/css"));
    for (const std::string& line : site.Runner().Texts())
        EXPECT_EQ(line.find("//www"), std::string::npos) << line;
}

// The log speaks to the user: no trace of the items each page reads, and
// what went wrong is in it.
TEST_F(FtpPublish, TheLogHoldsTheFailuresAndNoLinesForDevelopers)
{
    server.Refuse({"index.html"});
    site.Runner().answers = {caIgnore};
    auto publish = Publish("all");
    const std::vector<std::string> log = site.Runner().Texts();
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("item id"), std::string::npos) << line;
        EXPECT_EQ(line.find(site.Site().Path()), std::string::npos) << line;
    }
    EXPECT_TRUE(std::any_of(site.Runner().lines.begin(), site.Runner().lines.end(), [](const auto& line) {
        return line.Level == 3 && line.Text.rfind("Cannot upload file \"index.html\", exit with message", 0) == 0;
    }));
}

// A run that sent nothing is no success: a cancelled login ends as cancelled.
TEST_F(FtpPublish, ACancelledLoginSendsNothingAndEndsAsCancelled)
{
    dialog.Queue(kUser, "wrong");
    server.ClearCommands();
    auto publish = Make("changed");
    publish->Run();
    EXPECT_EQ(dialog.shown.size(), 2u) << "a refused password asks again";
    EXPECT_TRUE(site.Runner().Has("Authorization process was canceled by user"));
    EXPECT_FALSE(publish->Succeeded());
    EXPECT_TRUE(publish->IsCancelled());
    EXPECT_TRUE(site.Runner().Has("Operation was canceled by user."));
    EXPECT_FALSE(site.Runner().Has("Successfully published."));
    EXPECT_TRUE(server.Commands().empty());
    EXPECT_FALSE(fs::exists(serverRoot.File("siteinfo.zip")));
}

TEST_F(FtpPublish, AMissingDefaultDirectoryIsCreatedOnYesAndLeftOutOnNo)
{
    site.Program().Gui().QueueAnswer(mrYes);
    auto yes = Publish("changed", "www/shop");
    ASSERT_TRUE(yes->Succeeded()) << site.Runner().Last();
    EXPECT_TRUE(site.Runner().Has("Cannot change to directory: www/shop (No such file or directory.)") ||
                std::any_of(site.Runner().lines.begin(), site.Runner().lines.end(),
                            [](const auto& line) { return line.Text.rfind("Cannot change to directory: www/shop", 0) == 0; }));
    EXPECT_EQ(ServerFiles("www/shop"), SiteFiles());
    EXPECT_EQ(AsMap(RemoteChangeList("www/shop")), StagingEntries());

    // Now it exists: no question, and the change list there is used.
    auto again = Publish("changed", "www/shop");
    EXPECT_EQ(AsSet(server.PlacedPaths()), AsSet({"www/shop/siteinfo.zip"}));

    site.Program().Gui().QueueAnswer(mrNo);
    auto no = Publish("changed", "elsewhere");
    ASSERT_TRUE(no->Succeeded());
    EXPECT_FALSE(fs::exists(serverRoot.File("elsewhere")));
    EXPECT_TRUE(fs::exists(serverRoot.File("siteinfo.zip")));
    EXPECT_TRUE(fs::exists(serverRoot.File("index.html")));
}

TEST_F(FtpPublish, NamesThatWouldLeaveTheSiteFolderOnTheServerAreNotSent)
{
    // Files left in the staging folder are sent with the site; these names
    // must not become paths on the server.
    for (const auto& entry : fs::directory_iterator(site.Site().Path()))
        fs::remove_all(entry.path());
    auto publish = Make("all");
    site.Site().Write("..\\escape.html", "x");
    site.Site().Write("line\r\nDELE index.html", "x");
    dialog.Queue(kUser, kPassword);
    publish->Run();
    EXPECT_FALSE(fs::exists(fs::path(serverRoot.Path()).parent_path() / "escape.html"));
    for (const std::string& path : server.PlacedPaths())
        EXPECT_TRUE(path.find("escape") == std::string::npos && path.find("DELE") == std::string::npos) << path;
    EXPECT_TRUE(fs::exists(serverRoot.File("index.html")));
    EXPECT_TRUE(site.Runner().Has("Invalid file name \"..\\escape.html\""));
    EXPECT_GE(publish->GetErrorCount(), 2);
}

TEST_F(FtpPublish, NamesWithBlanksAndAccentedLettersReachTheServerAsTheyAre)
{
    site.SetAltFileName(100002, "\xc3\x9c" "ber uns #1");
    auto publish = Publish("all");
    ASSERT_TRUE(publish->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(TTempFolder::Read(serverRoot.File("EN/\xc3\x9c" "ber uns #1.html")),
              TTempFolder::Read(serverRoot.File("EN/100002.html")));
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
}

TEST_F(FtpPublish, AFolderThatCannotBeMadeOnTheServerLeavesOutTheRestOfItsParent)
{
    // A file where the folder "css" should be: it can be neither entered nor made.
    serverRoot.Write("css", "in the way");
    auto blocked = Publish("changed");
    EXPECT_GE(blocked->GetErrorCount(), 1);
    EXPECT_TRUE(std::any_of(site.Runner().lines.begin(), site.Runner().lines.end(), [](const auto& line) {
        return line.Level == 3 && line.Text.rfind("Cannot create directory \"css\". Exit with message", 0) == 0;
    }));
    // What comes after "css" in the site's folder was not sent, nor listed.
    EXPECT_FALSE(fs::exists(serverRoot.File("index.html")));
    EXPECT_TRUE(fs::exists(serverRoot.File("bin")));
    const std::map<std::string, std::string> listed = AsMap(RemoteChangeList());
    EXPECT_EQ(listed.count("\\index.html"), 0u);
    EXPECT_EQ(listed.count("\\publish.info"), 0u);

    // Once the way is free, the next run sends what was left out, and only that.
    fs::remove(serverRoot.File("css"));
    auto freed = Publish("changed");
    ASSERT_TRUE(freed->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(ServerFiles(), SiteFiles());
    for (const std::string& path : server.PlacedPaths())
        EXPECT_EQ(listed.count(EntryOf(path)), 0u) << path;
}

TEST_F(FtpPublish, ACancelDuringATransferAbortsItAndTheFileIsNotListed)
{
    // A file of the bin folder: the pictures go before it.
    const int big = site.AddItem(304, 4);
    site.AddBinary(big, 304, "application/pdf", std::string(32 * 1024 * 1024, 'g'), "big.pdf");
    const std::string name = "\\bin\\" + std::to_string(big) + ".pdf";
    // Cancelled once the big file's bytes are on their way.
    long long sentBefore = -1;
    auto publish = PublishCancellingWhen([&] {
        if (site.Runner().Last() != "Upload file " + std::to_string(big) + ".pdf")
            return false;
        if (sentBefore < 0)
            sentBefore = site.Runner().sent;
        return site.Runner().sent > sentBefore;
    });
    EXPECT_TRUE(publish->IsCancelled());
    EXPECT_FALSE(publish->Succeeded());
    // The cut bytes went under the upload name, never under the file's own,
    // and were removed after the transfer stopped.
    const std::vector<std::string> stored = server.PathsOf("STOR");
    const std::string upload = "bin/." + std::to_string(big) + ".pdf.tolvex-tmp-upload";
    EXPECT_NE(std::find(stored.begin(), stored.end(), upload), stored.end());
    const std::vector<std::string> deleted = server.PathsOf("DELE");
    EXPECT_NE(std::find(deleted.begin(), deleted.end(), upload), deleted.end());
    EXPECT_FALSE(fs::exists(serverRoot.File(upload)));
    EXPECT_FALSE(fs::exists(serverRoot.File("bin/" + std::to_string(big) + ".pdf")));
    // What was sent before is listed; the aborted file is not.
    const std::map<std::string, std::string> listed = AsMap(RemoteChangeList());
    EXPECT_EQ(listed.count(name), 0u);
    EXPECT_FALSE(listed.empty());
    const std::vector<std::string> log = site.Runner().Texts();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Cancelled after " + std::to_string(publish->GetUploadedFiles()) +
                                       " file(s) were uploaded: the site on the server is incomplete.");
}

// No password was wrong where no server answered: the run fails with the reason, without asking again.
TEST_F(FtpPublish, AServerThatCannotBeReachedFailsTheRunWithItsReason)
{
    dialog.Queue(kUser, kPassword);
    // Nothing listens on port 1 of 127.0.0.1.
    auto publish = Make("changed", "", "127.0.0.1:1");
    publish->Run();
    EXPECT_EQ(dialog.shown.size(), 1u);
    EXPECT_TRUE(std::any_of(site.Runner().lines.begin(), site.Runner().lines.end(), [](const auto& line) {
        return line.Level == 3 && line.Text.rfind("Cannot connect: ", 0) == 0 && line.Text.size() > 16;
    }));
    EXPECT_FALSE(publish->Succeeded());
    EXPECT_FALSE(publish->IsCancelled());
    EXPECT_FALSE(site.Runner().Has("Successfully published."));
    EXPECT_TRUE(site.Runner().Has("Errors occurred during the publish operation"));
}

namespace {

// The place of the first path of Paths that starts with one of Prefixes (Paths' size when none).
std::size_t FirstOf(const std::vector<std::string>& paths, const std::vector<std::string>& prefixes)
{
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (const std::string& prefix : prefixes)
            if (paths[i].rfind(prefix, 0) == 0)
                return i;
    return paths.size();
}

std::size_t LastOf(const std::vector<std::string>& paths, const std::vector<std::string>& prefixes)
{
    std::size_t last = 0;
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (const std::string& prefix : prefixes)
            if (paths[i].rfind(prefix, 0) == 0)
                last = i;
    return last;
}

}  // namespace

// A run stopped half-way never leaves a page on the server that shows a
// picture, a style sheet or a script not there yet: what pages use is sent
// first, the pages after it, the page at the top of the site last. Both the
// first run and a run that sends a changed page with a new picture.
TEST_F(FtpPublish, WhatThePagesUseReachesTheServerBeforeThePages)
{
    AddImages(3);
    auto first = Publish("changed");
    ASSERT_TRUE(first->Succeeded()) << site.Runner().Last();
    const std::vector<std::string> placed = Without(server.PlacedPaths(), "siteinfo.zip");
    ASSERT_LT(FirstOf(placed, {"images/"}), placed.size());
    ASSERT_LT(FirstOf(placed, {"css/"}), placed.size());
    ASSERT_LT(FirstOf(placed, {"EN/"}), placed.size());
    EXPECT_LT(LastOf(placed, {"images/", "bin/", "css/", "js/"}), FirstOf(placed, {"EN/", "DE/"}))
        << ::testing::PrintToString(placed);
    EXPECT_EQ(placed.back(), "index.html");

    // A new picture on a page that changes: the picture goes before the page.
    const int picture = AddImages(1).front();
    const int page = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(page, "Teapot", "Teekanne");
    auto second = Publish("changed");
    ASSERT_TRUE(second->Succeeded()) << site.Runner().Last();
    const std::vector<std::string> changed = Without(server.PlacedPaths(), "siteinfo.zip");
    const std::size_t at = FirstOf(changed, {"images/" + std::to_string(picture) + "."});
    ASSERT_LT(at, changed.size()) << ::testing::PrintToString(changed);
    EXPECT_LT(at, FirstOf(changed, {"EN/", "DE/"})) << ::testing::PrintToString(changed);
}

// What a cancelled run says is what the server holds: a transfer stopped
// under an upload name leaves the earlier copy whole (with the same bytes
// the site is whole; with other bytes it is an earlier run's copy); a
// transfer stopped under the file's own name (a server that cannot rename)
// leaves part of the file, and the log names it; a cancel after the change
// list alone was stored says so.
TEST_F(FtpPublish, ACancelledRunSaysWhatTheServerHolds)
{
    constexpr std::size_t kSize = 24u * 1024 * 1024;
    struct TCase {
        const char* why;
        const char* method;
        bool changeTheBigPicture;
        bool refuseRenames;
        bool cancelAtTheFirstUpload;
        std::string said;  // $1: the files this run uploaded, $2: the big picture's path
        bool succeeded;
    };
    for (const TCase& c :
         {TCase{"all, the earlier copy holds the same bytes", "all", false, false, false,
                "The cancel came too late: the run had already done its work.", true},
          TCase{"changed, the earlier copy holds other bytes", "changed", true, false, false,
                "Cancelled after $1 file(s) were uploaded: every file of the site is whole on the server, 1 of them "
                "still as an earlier run sent them. The next run sends them.",
                false},
          TCase{"a server that cannot rename", "changed", true, true, false,
                "Cancelled after $1 file(s) were uploaded: the site on the server is incomplete, and the server holds "
                "only part of $2, whose transfer was stopped. The next run sends it again.",
                false},
          TCase{"stopped before the first file, after the change list", "changed", true, false, true,
                "Cancelled before any file of the site was sent: the site on the server is as it was (only its "
                "change list was stored).",
                false}}) {
        SCOPED_TRACE(c.why);
        fs::remove_all(serverRoot.Path());
        fs::create_directories(serverRoot.Path());
        server.RefuseRenames(false);
        // A small picture sent before the big one (its name sorts first).
        const int small = AddImages(1).front();
        const int big = site.AddItem(kImageItemType, 3);
        site.AddBinary(big, 5, "image/gif", std::string(kSize, 'g'));
        const std::string path = "images/" + std::to_string(big) + ".gif";
        ASSERT_TRUE(Publish("changed")->Succeeded()) << site.Runner().Last();
        if (c.changeTheBigPicture) {
            ChangeImage(small, "GIF89a-other");
            ChangeImage(big, std::string(kSize, 'h'));
        }
        server.RefuseRenames(c.refuseRenames);

        site.Runner().lines.clear();
        long long sentBefore = -1;
        std::unique_ptr<TPublishFtp> publish;
        site.Runner().onProcessMessages = [&] {
            if (publish->IsCancelled())
                return;
            if (c.cancelAtTheFirstUpload) {
                if (site.Runner().Last().rfind("Upload file ", 0) == 0)
                    publish->Cancel();
                return;
            }
            if (site.Runner().Last() != "Upload file " + std::to_string(big) + ".gif")
                return;
            if (sentBefore < 0)
                sentBefore = site.Runner().sent;
            else if (site.Runner().sent > sentBefore)
                publish->Cancel();
        };
        dialog.Queue(kUser, kPassword);
        server.ClearCommands();
        publish = Make(c.method);
        publish->Run();
        site.Runner().onProcessMessages = nullptr;
        ASSERT_TRUE(site.Runner().Has("Process cancelled by user")) << ::testing::PrintToString(site.Runner().Texts());
        std::string said = c.said;
        if (const std::size_t count = said.find("$1"); count != std::string::npos)
            said.replace(count, 2, std::to_string(publish->GetUploadedFiles()));
        if (const std::size_t name = said.find("$2"); name != std::string::npos)
            said.replace(name, 2, path);
        EXPECT_TRUE(site.Runner().Has(said)) << ::testing::PrintToString(site.Runner().Texts());
        EXPECT_EQ(publish->Succeeded(), c.succeeded);

        // The change list names only files whose copy on the server holds the bytes it names.
        std::map<std::string, std::string> onServer;
        for (const auto& [file, bytes] : ServerFiles())
            onServer[EntryOf(file)] = TFtpChangeList::CrcText(TCRC32::CalcStringCRC(bytes));
        for (const auto& [name, crc] : AsMap(RemoteChangeList())) {
            ASSERT_EQ(onServer.count(name), 1u) << name;
            EXPECT_EQ(onServer.at(name), crc) << name;
        }
        if (c.refuseRenames) {
            EXPECT_LT(TTempFolder::Read(serverRoot.File(path)).size(), kSize) << "the test cut no file";
        }
        for (const int picture : {small, big})
            ASSERT_TRUE(site.Program().Root().Catalog().DeleteItem(picture, TPublishSite::kCode, site.Connection(),
                                                                   false, false, TDeleteChildren::Cascade));
    }
}

// An "Update all files" run that dies half-way (the server goes away, as
// when the program is killed: no later change list reaches it) leaves the
// list naming every file whose bytes did not change, so the next "changed"
// run sends only what changed, not the whole site again.
TEST_F(FtpPublish, AnAllFilesRunThatDiesLeavesTheChangeListForTheNextChangedRun)
{
    const std::vector<int> images = AddImages(20);
    ASSERT_TRUE(Publish("changed")->Succeeded()) << site.Runner().Last();
    ChangeImage(images[15], "GIF89a-changed");

    auto dying = std::make_unique<TFtpTestServer>(serverRoot.Path(), kUser, kPassword);
    int uploads = 0;
    std::size_t seen = 0;
    site.Runner().onProcessMessages = [&] {
        if (!dying || site.Runner().lines.size() == seen)
            return;
        seen = site.Runner().lines.size();
        if (site.Runner().Last().rfind("Upload file ", 0) == 0 && ++uploads == 5)
            dying.reset();
    };
    site.Runner().answers = {caCancel};
    dialog.Queue(kUser, kPassword);
    auto died = Make("all", "", dying->HostName());
    died->Run();
    site.Runner().onProcessMessages = nullptr;
    ASSERT_EQ(dying, nullptr) << "the server was not stopped during the run";
    EXPECT_FALSE(died->Succeeded());

    auto next = Publish("changed");
    ASSERT_TRUE(next->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(AsSet(Without(server.PlacedPaths(), "siteinfo.zip")),
              AsSet({"images/" + std::to_string(images[15]) + ".gif"}));
    EXPECT_TRUE(ServerFiles() == SiteFiles());
    EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
}

// The program killed while an FTP run sends (in a child process, at the
// points below): the next "Update changed files" run sends only what the
// server does not hold whole, not the files the killed run put in place
// (also a first run's, before any change list was stored), and removes the
// part of a file a killed transfer left under its upload name, also when it
// has nothing to send for that file.
TEST_F(FtpPublish, AfterAKilledRunTheNextSendsOnlyWhatIsMissingAndRemovesTheCutUpload)
{
    constexpr std::size_t kSize = 8u * 1024 * 1024;
    const std::vector<int> small = AddImages(12);
    // The last picture sent.
    const int big = site.AddItem(kImageItemType, 3);
    site.AddBinary(big, 5, "image/gif", std::string(kSize, 'g'));
    const std::string bigPath = "images/" + std::to_string(big) + ".gif";
    const int page = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(page, "Teapot", "Teekanne");

    // Killed at the runner's turn where this holds (Mark: what it keeps between turns).
    using TWhen = std::function<bool(const TScriptedRunner& runner, long long& mark)>;
    const TWhen insideTheBigPicture = [&](const TScriptedRunner& runner, long long& mark) {
        if (runner.Last() != "Upload file " + std::to_string(big) + ".gif")
            return false;
        if (mark < 0)
            mark = runner.sent;
        return runner.sent > mark + 1024 * 1024;
    };
    const TWhen afterTheFirstPage = [](const TScriptedRunner& runner, long long&) {
        return std::count_if(runner.lines.begin(), runner.lines.end(), [](const auto& line) {
                   return line.Text.rfind("Upload file ", 0) == 0 && line.Text.ends_with(".html");
               }) == 2;
    };
    struct TCase {
        const char* why;
        bool publishedBefore;
        const char* method;
        bool onePage;
        TWhen when;
        bool sendsTheBigPicture;
        bool removesAnUpload;
    };
    const TCase cases[] = {
        {"a first run, inside the big picture", false, "changed", false, insideTheBigPicture, true, true},
        {"a first run, after its first page", false, "changed", false, afterTheFirstPage, false, false},
        {"an all-files run of one page, inside the big picture whose copy is whole", true, "all", true,
         insideTheBigPicture, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all(serverRoot.Path());
        fs::create_directories(serverRoot.Path());
        if (c.publishedBefore) {
            ASSERT_TRUE(Publish("changed")->Succeeded()) << site.Runner().Last();
        }
        site.Program().Stop();
        const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
            site.Program().Restart();
            if (!site.Program().Open(TPublishSite::kCode, "admin", "secret").empty())
                return;
            dialog.Queue(kUser, kPassword);
            site.Runner().lines.clear();
            auto killed = Make(c.method, "", "",
                               c.onePage ? std::vector<std::string>{"PublishPage=" + std::to_string(page)}
                                         : std::vector<std::string>{});
            long long mark = -1;
            site.Runner().onProcessMessages = [&] {
                if (c.when(site.Runner(), mark))
                    std::raise(SIGKILL);
            };
            killed->Run();
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended without the kill";
        site.Program().Restart();
        ASSERT_EQ(site.Program().Open(TPublishSite::kCode, "admin", "secret"), "");

        site.Runner().lines.clear();
        auto next = Publish("changed");
        ASSERT_TRUE(next->Succeeded()) << site.Runner().Last();
        const std::vector<std::string> placed = server.PlacedPaths();
        for (const int picture : small)
            EXPECT_EQ(std::count(placed.begin(), placed.end(), "images/" + std::to_string(picture) + ".gif"), 0)
                << picture << " was whole on the server";
        EXPECT_EQ(std::count(placed.begin(), placed.end(), bigPath), c.sendsTheBigPicture ? 1 : 0);
        EXPECT_EQ(site.Runner().Has("Removed 1 unfinished file(s) of an earlier run"), c.removesAnUpload);
        for (const auto& entry : fs::recursive_directory_iterator(serverRoot.Path()))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tolvex-tmp-upload")) << entry.path();
        EXPECT_TRUE(ServerFiles() == SiteFiles());
        EXPECT_EQ(AsMap(RemoteChangeList()), StagingEntries());
    }
}
