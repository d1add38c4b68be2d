// What the publishing dialogs decide without a window: the index file name
// sent for what was typed, the FTP answers of the last run and their
// parameter list, an FTP address typed as the host, the refusal without a
// host name, and the staging folder of its own for every FTP run.
#include "PublishSiteFixture.h"

#include "publishing/ExportFileName.h"
#include "common/CommonFunctions.h"
#include "common/IniSettings.h"
#include "publishing/FtpAddress.h"
#include "publishing/FtpPublishParameters.h"
#include "publishing/HostPublishParameters.h"
#include "publishing/PublishParameters.h"
#include "publishing/WorkFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(PublishEntryChoices, IndexFileNameIsTheDefaultOnlyWhenNothingButBlanksWasTyped)
{
    // Whatever is not all blanks is sent exactly as typed, surrounding spaces included: "
    // start.html " stays " start.html ".
    const std::pair<std::string, std::string> cases[] = {
        {"", "index.html"}, {"   ", "index.html"}, {"start.html", "start.html"}, {" start.html ", " start.html "}};
    for (const auto& [typed, sent] : cases)
        EXPECT_EQ(TPublishParameters::IndexFileNameToSend(typed), sent) << "'" << typed << "'";
}

TEST(PublishEntryChoices, FtpAnswersComeBackFromTheLastRun)
{
    TPublishSite site;
    // Before anything is remembered, the entries pair shown text and value around "===", and
    // Problem() refuses a missing host.
    TFtpPublishParameters answers = TFtpPublishParameters::ForOpenCatalog(site.Program().Root(), nullptr);
    EXPECT_EQ(answers.Languages.front(), "[All possible]===");
    EXPECT_EQ(answers.Methods, (std::vector<std::string>{"Update all files===all", "Update changed files===changed"}));
    EXPECT_EQ(answers.IndexFileName, "index.html");
    EXPECT_EQ(answers.UpdateMethod, "changed");
    EXPECT_EQ(answers.Problem(), "Enter FTP host name");

    answers.LangCode = "DE";
    // Blanks here are sent and remembered as index.html, as both the run parameters and the reload
    // below show.
    answers.IndexFileName = "   ";
    answers.UpdateMethod = "all";
    answers.HostName = "ftp.example.com";
    answers.DefaultDirectory = "www";
    answers.WebSiteUrl = "http://www.example.com";
    answers.ServerSideScripts = true;
    answers.PageId = 100002;
    EXPECT_EQ(answers.Problem(), "");
    // The parameters come in a fixed order. WebSiteUrl is not among them, while PageId becomes
    // PublishPage.
    EXPECT_EQ(answers.RunParameters("/stage"),
              (std::vector<std::string>{"Path=/stage", "LangCode=DE", "UpdateMethod=all",
                                        "HostName=ftp.example.com", "DefaultDirectory=www",
                                        "IndexFileName=index.html", "MakeServerSideScripts=yes",
                                        "PublishPage=100002"}));
    answers.Remember(site.Data(), site.Connection());

    const TFtpPublishParameters again = TFtpPublishParameters::ForOpenCatalog(site.Program().Root(), nullptr);
    EXPECT_EQ(again.LangCode, "DE");
    EXPECT_EQ(again.IndexFileName, "index.html");
    EXPECT_EQ(again.UpdateMethod, "all");
    EXPECT_EQ(again.HostName, "ftp.example.com");
    EXPECT_EQ(again.DefaultDirectory, "www");
    EXPECT_EQ(again.WebSiteUrl, "http://www.example.com");
    // Neither the page nor the scripts box is remembered.
    EXPECT_EQ(again.PageId, 0);
    EXPECT_FALSE(again.ServerSideScripts);
}

// Two runs never share a staging folder: each gets an empty one of its own,
// which goes with the run; what a killed run or an older version left is
// removed, a folder still in use is not.
TEST(PublishEntryChoices, EveryFtpRunStagesInAnEmptyFolderOfItsOwn)
{
    // Leftovers of an older version sit loose in FtpPublish. A run-* folder, back-dated five
    // minutes, stands for a killed run.
    TTempFolder program;
    program.Write("FtpPublish/index.html", "left by an older version");
    program.Write("FtpPublish/EN/1.html", "left by an older version");
    const std::string killed = program.Write("FtpPublish/run-AbC123/index.html", "left by a killed run");
    fs::last_write_time(fs::path(killed).parent_path(), fs::file_time_type::clock::now() - std::chrono::minutes(5));

    auto first = TFtpPublishParameters::PrepareStagingFolder(program.File("FtpPublish"));
    auto second = TFtpPublishParameters::PrepareStagingFolder(program.File("FtpPublish"));
    // Two calls in a row yield different folders, both directly inside FtpPublish and empty.
    EXPECT_NE(first->Path(), second->Path());
    for (const auto* run : {first.get(), second.get()}) {
        EXPECT_EQ(fs::path(run->Path()).parent_path(), fs::path(program.File("FtpPublish")));
        EXPECT_TRUE(fs::is_directory(run->Path()) && fs::is_empty(run->Path()));
    }
    std::ofstream(first->Path() + "/index.html") << "the first run's";
    // The first run's folder is aged like the killed one, but its handle is still held, so the
    // third call must keep it while removing the loose leftovers and the killed run's folder.
    fs::last_write_time(first->Path(), fs::file_time_type::clock::now() - std::chrono::minutes(5));
    auto third = TFtpPublishParameters::PrepareStagingFolder(program.File("FtpPublish"));
    EXPECT_EQ(TTempFolder::Read(first->Path() + "/index.html"), "the first run's");
    EXPECT_FALSE(fs::exists(program.File("FtpPublish/index.html")));
    EXPECT_FALSE(fs::exists(program.File("FtpPublish/EN")));
    EXPECT_FALSE(fs::exists(fs::path(killed).parent_path()));

    // The path is copied before reset, because resetting the handle removes the folder.
    const std::string path = first->Path();
    first.reset();
    EXPECT_FALSE(fs::exists(path));
}

struct TAddressCase {
    const char* typed;
    const char* host;  // as sent: the port added when it is not 21
    const char* login;
    const char* folder;
    const char* problem;
};

TEST(PublishEntryChoices, AnFtpAddressTypedAsTheHostIsSplitIntoItsParts)
{
    // Worked cases: the scheme is matched in any case and a trailing slash leaves the folder. Port
    // 21 is dropped from the host while 2121 stays. %20 becomes a space, and a login before @ is
    // split off. IPv6 hosts keep their brackets, and CR LF inside the address is refused.
    const TAddressCase cases[] = {
        {"ftp.example.com", "ftp.example.com", "", "", ""},
        {" ftp://ftp.example.com ", "ftp.example.com", "", "", ""},
        {"FTP://ftp.example.com:2121/www/shop/", "ftp.example.com:2121", "", "www/shop", ""},
        {"ftp://web@127.0.0.1:21/my%20site", "127.0.0.1", "web", "my site", ""},
        {"127.0.0.1:2121", "127.0.0.1:2121", "", "", ""},
        {"[::1]:2121", "[::1]:2121", "", "", ""},
        {"ftp://[::1]", "[::1]", "", "", ""},
        {"http://www.example.com", "", "", "", "Only addresses of FTP servers (ftp://) can be used"},
        {"ftp://:2121", "", "", "", "Enter FTP host name"},
        {"host:99999", "", "", "", "The port must be a number from 1 to 65535"},
        {"host:ftp", "", "", "", "The port must be a number from 1 to 65535"},
        {"ftp://host\r\nDELE x", "", "", "", "The server address has characters that cannot be in it"},
    };
    for (const TAddressCase& c : cases) {
        const TFtpAddress address = TFtpAddress::Parse(c.typed);
        EXPECT_EQ(address.Problem, c.problem) << c.typed;
        // Once parsing reports a problem, the other parts are not checked.
        if (*c.problem != '\0')
            continue;
        EXPECT_EQ(address.HostAndPort(), c.host) << c.typed;
        EXPECT_EQ(address.LoginName, c.login) << c.typed;
        EXPECT_EQ(address.Folder, c.folder) << c.typed;
    }
}

// The answers are remembered at Start with the port; a login name typed
// into the address goes to the run, which stores it only once the server
// took it.
TEST(PublishEntryChoices, TheFtpServerAndPortAreRememberedAtStartButNotTheLogin)
{
    TPublishSite site;
    TFtpPublishParameters answers = TFtpPublishParameters::ForOpenCatalog(site.Program().Root(), nullptr);
    EXPECT_EQ(answers.Port, 21);
    answers.HostName = "ftp://webmaster@ftp.example.com:2121/www";
    EXPECT_EQ(answers.Problem(), "");
    // Normalised splits the typed address into host, port, login and folder, while answers itself
    // keeps the address as typed.
    const TFtpPublishParameters split = answers.Normalised();
    EXPECT_EQ(split.HostName, "ftp.example.com");
    EXPECT_EQ(split.Port, 2121);
    EXPECT_EQ(split.LoginName, "webmaster");
    EXPECT_EQ(split.DefaultDirectory, "www");
    // Entries 3 and 4 follow the order shown in the earlier test: the host is sent with its
    // non-default port and the folder from the address.
    EXPECT_EQ(answers.RunParameters("/stage")[3], "HostName=ftp.example.com:2121");
    EXPECT_EQ(answers.RunParameters("/stage")[4], "DefaultDirectory=www");
    answers.Remember(site.Data(), site.Connection());
    // Remember stores the host together with its port, and the other two properties read here stay
    // empty.
    EXPECT_EQ(site.Data().GetCatalogProperty(714, site.Connection()), "ftp.example.com:2121");
    EXPECT_EQ(site.Data().GetCatalogProperty(720, site.Connection()), "");
    EXPECT_EQ(site.Data().GetCatalogProperty(719, site.Connection()), "");

    const TFtpPublishParameters again = TFtpPublishParameters::ForOpenCatalog(site.Program().Root(), nullptr);
    // On reload the stored host:port is split again into HostName and Port.
    EXPECT_EQ(again.HostName, "ftp.example.com");
    EXPECT_EQ(again.Port, 2121);
    EXPECT_EQ(again.DefaultDirectory, "www");
}

TEST(PublishEntryChoices, TheSyncsAdvancedChoicesComeBackAsSavedAndAListSavesOnlyThePackets)
{
    TTempFolder folder;
    TIniSettings settings(folder.Path() + "/tolvex.ini");
    THostSyncChoices choices;
    choices.SendInPackets = false;
    choices.PacketSizeKb = 250;
    choices.StartPageGeneration = false;
    choices.ApplyHostImmediately = false;
    choices.ApplyLocalImmediately = true;
    choices.Save(settings);
    // Read back from the file, as the next run reads it.
    THostSyncChoices again = THostSyncChoices::FromSettings(TIniSettings(settings.FileName()));
    EXPECT_FALSE(again.SendInPackets);
    EXPECT_EQ(again.PacketSizeKb, 250);
    EXPECT_FALSE(again.StartPageGeneration);
    EXPECT_FALSE(again.ApplyHostImmediately);
    EXPECT_TRUE(again.ApplyLocalImmediately);

    // Saved from a list, only the packet choices are written. StartPageGeneration and
    // ApplyHostImmediately, set to true here, read back as the false saved before.
    THostSyncChoices fromList = again;
    fromList.FromList = true;
    fromList.SendInPackets = true;
    fromList.PacketSizeKb = 40;
    fromList.StartPageGeneration = true;
    fromList.ApplyHostImmediately = true;
    fromList.Save(settings);
    again = THostSyncChoices::FromSettings(TIniSettings(settings.FileName()));
    EXPECT_TRUE(again.SendInPackets);
    EXPECT_EQ(again.PacketSizeKb, 40);
    EXPECT_FALSE(again.StartPageGeneration);
    EXPECT_FALSE(again.ApplyHostImmediately);
}

TEST(PublishEntryChoices, ExportFileGetsItsExtensionOnlyWithoutADot)
{
    // The extension is added only when the file name part has no dot. The dot in "my.folder" does
    // not count, and "feed." keeps its trailing dot with nothing added.
    const std::pair<std::string, std::string> cases[] = {{"/tmp/feed", "/tmp/feed.txt"},
                                                         {"/tmp/feed.csv", "/tmp/feed.csv"},
                                                         {"/tmp/my.folder/feed", "/tmp/my.folder/feed.txt"},
                                                         {"feed.", "feed."}};
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(ExportFileName(chosen, ".txt"), written) << chosen;
}

}  // namespace
