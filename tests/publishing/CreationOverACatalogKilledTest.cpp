// Create Catalog over a catalog of the same code, starting from an existing
// web site, with the program killed in a child process on the way: among the
// import's pages, and inside a write of the new catalog. The catalog of that
// code stays as it was, byte for byte; the next start removes what the cut
// creation left, and what it says about the cut import is so. A creation
// that fails instead of being killed keeps the old catalog too, and says so.
#include "ImportFixture.h"

#include "catalog/CatalogDefinition.h"
#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "publishing/ImportWebSite.h"
#include "publishing/RunJournal.h"
#include "storage/SQLiteModule.h"
#include "support/KilledChild.h"
#include "support/LocalWebServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kOwnPageName = "Only here";

// A start page and a chain of five pages behind it.
void ServeSiteChain(TLocalWebServer& web)
{
    for (int i = 0; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        std::string page = "<html><head><title>Page " + n + "</title></head><body><p>Page " + n + "</p>";
        if (i < 5)
            page += "<a href=\"c" + std::to_string(i + 1) + ".html\">next</a>";
        web.Serve("/c/c" + n + ".html", page + "</body></html>");
    }
}

std::string FileBytes(const std::string& file)
{
    return ReadFileContent(file).value_or(std::string());
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    return names;
}

class CreationOverACatalog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServeSiteChain(web);
        const int page = site.AddItem(3001, 1);
        site.SetName(page, kOwnPageName, "Nur hier");
        databaseDir = site.Program().DatabaseDir();
        site.Program().Stop();
        file = SQLiteDatabaseFileName(databaseDir, TImportSite::kCode);
        before = FileBytes(file);
        ASSERT_FALSE(before.empty());
    }
    const std::string& DatabaseDir() const { return databaseDir; }

    // Creates "shop" again, as the login does, over the one there, starting
    // from the web site; the import is the real one, on the creation's
    // connection, with OnMessages run at each of its log lines.
    bool CreateOverIt(const std::function<void()>& onMessages = {})
    {
        site.Program().Shell().runWebSiteImport = [this, onMessages](std::vector<std::string>& params,
                                                                     TAbstractDBConnection& connection) {
            site.Runner().onProcessMessages = onMessages;
            TImportWebSite import(params, connection,
                                  TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(),
                                                        &site.Program().Root(), nullptr});
            try {
                import.Run();
            } catch (const ETolvexException&) {
            }
            return import.Succeeded();
        };
        site.Program().Gui().QueueAnswer(mrYes);  // "… already exists. Do you want to overwrite …?"
        TCatalogDefinition& definition = site.Program().Root().Catalog().GetDefinition();
        definition.SetWebSiteImport(web.Url("/c/c0.html"), 10, 0, false, 100001, 1);
        return site.Program().CreateCatalog(TImportSite::kCode, 1);
    }
    // The catalog of that code opens and holds its own page.
    void ExpectTheOldCatalog()
    {
        EXPECT_TRUE(FileBytes(file) == before) << "the catalog of that code is as it was";
        ASSERT_EQ(site.Program().Open(TImportSite::kCode, "admin", "secret"), "");
        bool found = false;
        for (const int page : site.ItemsOfType(3001))
            found = found || site.Name(page) == kOwnPageName;
        EXPECT_TRUE(found);
        site.Program().Root().CloseCatalog();
    }

    TLocalWebServer web;
    TImportSite site;
    std::string databaseDir;
    std::string file;
    std::string before;
};

TEST_F(CreationOverACatalog, KilledOnTheWayTheCatalogOfThatCodeStaysAsItWas)
{
    const std::string programFolder = site.Program().Home().Path();
    const std::string creating = CreationWorkFolder(DatabaseDir());
    struct TKillPoint {
        const char* name;
        std::string fatal;  // the import's log line at which the program is killed
        rlim_t fileSizeLimit;
    };
    for (const TKillPoint& point :
         {TKillPoint{"among the import's pages", "Loading data: " + web.Url("/c/c3.html"), RLIM_INFINITY},
          TKillPoint{"inside a write of the new catalog, before the import", "", 64 * 1024}}) {
        SCOPED_TRACE(point.name);
        const int status = RunKilledBeyondFileSize(point.fileSizeLimit, [&] {
            site.Program().Restart();
            CreateOverIt([&] {
                if (!point.fatal.empty() && site.Runner().Has(point.fatal))
                    std::raise(SIGKILL);
            });
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended without the kill";
        EXPECT_TRUE(FileBytes(file) == before) << "the catalog of that code is as it was";
        EXPECT_FALSE(NamesIn(creating).empty()) << "the new catalog was under way in its own folder";

        site.Program().Restart();
        EXPECT_EQ(NamesIn(creating), std::vector<std::string>{}) << "the next start removes what it left";
        const std::vector<TRunJournal::TRecord> cut = TRunJournal::FindCut(programFolder);
        if (!point.fatal.empty()) {
            ASSERT_EQ(cut.size(), 1u);
            EXPECT_TRUE(cut[0].Creating);
            // What the next start says is so: no catalog was made, the one of that code is as it was.
            const std::string said = TRunJournal::Information(cut[0], nullptr);
            EXPECT_NE(said.find("the catalog was not created, and a catalog of that code made before is as it was"),
                      std::string::npos)
                << said;
            TRunJournal::Forget(cut[0]);
        } else {
            EXPECT_EQ(cut.size(), 0u) << "no import had started";
        }
        ExpectTheOldCatalog();
        site.Program().Stop();
    }
}

// An import that fails (a database error ends the creation) keeps the old
// catalog and says so; the one made then replaces it, with the site.
TEST_F(CreationOverACatalog, AFailedCreationKeepsTheCatalogOfThatCodeAndSaysSo)
{
    site.Program().Restart();
    site.Program().Shell().importThrows = true;
    site.Program().Gui().QueueAnswer(mrYes);
    site.Program().Root().Catalog().GetDefinition().SetWebSiteImport(web.Url("/c/c0.html"), 10, 0, false, 100001, 1);
    try {
        site.Program().CreateCatalog(TImportSite::kCode, 1);
        ADD_FAILURE() << "the creation did not fail";
    } catch (const ECriticalTolvexException& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "The import failed\nThe catalog \"shop\" on this computer is as it was.");
    }
    EXPECT_EQ(NamesIn(CreationWorkFolder(DatabaseDir())), std::vector<std::string>{});
    ExpectTheOldCatalog();

    site.Program().Shell().importThrows = false;
    ASSERT_TRUE(CreateOverIt());
    EXPECT_FALSE(FileBytes(file) == before) << "replaced";
    ASSERT_EQ(site.Program().Open(TImportSite::kCode, "admin", "secret"), "");
    EXPECT_EQ(site.ItemsOfType(401).size(), 6u) << "the whole site";
    for (const int page : site.ItemsOfType(3001))
        EXPECT_NE(site.Name(page), kOwnPageName) << "the old catalog is gone";
}

}  // namespace
