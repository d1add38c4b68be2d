// Changing the code of the open catalog: the database file and every row
// take the new code together, or neither does.
#include "CatalogCreationFixture.h"

#include "catalog/Catalog.h"
#include "catalog/Singletons.h"
#include "catalog/TolvexCatalog.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DBManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test starts with catalog "shop" of type 1 created and open as admin. The host's calls and
// the GUI are then cleared, so every expectation on them begins with the code change itself.
class CatalogCodeChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(env.Definition().CreateCatalog(env.Request("shop", 1)));
        ASSERT_EQ(env.Open("shop", "admin", "secret"), "");
        env.Host().calls.clear();
        env.Gui().Clear();
    }

    // The codes of the rows of every catalog table of the catalog's file.
    std::vector<std::string> CodesInFile(const std::string& code)
    {
        // Queries every table listed in sqlite_master for its distinct CatalogCode values. Only an
        // entry equal to `code` is deduplicated. Any other code carries the table it was found in,
        // so a file with "market" everywhere plus a stray "shop" row in Items gives {"market",
        // "shop in Items"}, and the failing expectation names the table.
        std::vector<std::string> codes;
        for (const std::string& table : env.Values(code, "SELECT name FROM sqlite_master WHERE type = 'table'"))
            for (const std::string& found : env.Values(code, "SELECT DISTINCT CatalogCode FROM " + table))
                if (std::find(codes.begin(), codes.end(), found) == codes.end())
                    codes.push_back(found + (found == code ? "" : " in " + table));
        return codes;
    }
    // Tells whether the catalog object still holds an open catalog after a change attempt.
    bool IsOpen() { return env.Catalog().GetOpenCatalog() != nullptr; }

    TCreationEnvironment env;
};

TEST_F(CatalogCodeChange, TheFileAndEveryRowTakeTheNewCodeAndTheCatalogIsReopened)
{
    // "shop" is put in the third recent slot so the test can see it replaced. The new code
    // "Market" is given in mixed case, and the expectations below use "market".
    TIniSettings& recent = env.Settings().IniSettings();
    recent.SetString(siLastUsed3, "shop");
    env.Host().newCode = "Market";
    env.Definition().ChangeCatalogCode("shop");
    // The recent list names the catalog by its new code only: the old one no longer opens.
    std::vector<std::string> listed;
    // Reads slots siLastUsed1 to siLastUsed5 by stepping the setting number, so these constants
    // are taken as consecutive.
    for (int setting = siLastUsed1; setting <= siLastUsed5; ++setting)
        listed.push_back(recent.GetString(setting));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "shop"), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "market"), 1);
    // The whole sequence in order: ask for the code, check the main page editor, close, stop the
    // image server, store the lower-cased code, and post a reopen.
    EXPECT_EQ(env.Host().calls,
              (std::vector<std::string>{"AskNewCatalogCode shop", "ExecuteAction Action=MainPageEditor&ItemId=-1 check",
                                        "CloseCatalog", "StopImageServer", "SetCatalogCode market",
                                        "PostReopenCatalog"}));
    EXPECT_TRUE(env.Gui().Shown().empty());
    // The old file must be gone, not copied, and every row in the renamed file must carry only the
    // new code.
    EXPECT_FALSE(fs::exists(env.CatalogFile("shop")));
    EXPECT_EQ(CodesInFile("market"), std::vector<std::string>{"market"});
    EXPECT_EQ(env.Open("market", "admin", "secret"), "");
}

TEST_F(CatalogCodeChange, NothingChangesWithoutANewCodeThatIsFree)
{
    // A second catalog "market" is created so that code is taken. "shop" is then opened again as
    // the catalog under change.
    env.Catalog().Close();
    ASSERT_TRUE(env.Definition().CreateCatalog(env.Request("market", 1)));
    ASSERT_EQ(env.Open("shop", "admin", "secret"), "");
    const struct {
        bool dialogOk;
        std::string newCode;
        std::vector<std::string> errors;
        const char* why;
    } cases[] = {
        {false, "other", {}, "the dialog was cancelled"},
        {true, "market", {"Cannot change \"shop\" catalog code to \"market\""}, "the name is taken"},
        {true, "shop", {"Cannot change \"shop\" catalog code to \"shop\""}, "the same code"},
        {true, "", {"Cannot change \"shop\" catalog code to \"\""}, "an empty code"},
        {true, "a/b", {"Cannot change \"shop\" catalog code to \"a/b\""}, "not a catalog code"},
    };
    // Each case starts from empty calls and messages, so `calls.back()` and the error list belong
    // to that case alone. A cancelled dialog shows no error. Every refusal ends by queuing a
    // checked return to the last tree item, and the catalog stays open.
    for (const auto& c : cases) {
        env.Host().calls.clear();
        env.Gui().Clear();
        env.Host().dialogAnswer = c.dialogOk;
        env.Host().newCode = c.newCode;
        env.Definition().ChangeCatalogCode("shop");
        EXPECT_EQ(env.Gui().Messages("error"), c.errors) << c.why;
        EXPECT_EQ(env.Host().calls.back(), "QueueAction Action=LastWebTreeItem check") << c.why;
        EXPECT_TRUE(IsOpen()) << c.why;
    }
    // Both files are checked only after closing, and each must still hold just its own code.
    env.Catalog().Close();
    EXPECT_EQ(CodesInFile("shop"), std::vector<std::string>{"shop"});
    EXPECT_EQ(CodesInFile("market"), std::vector<std::string>{"market"});
}

TEST_F(CatalogCodeChange, AnEditorThatMayNotBeLeftKeepsTheCatalog)
{
    env.Host().newCode = "market";
    // The host refuses to close, so the change stops before any file is touched. It then queues
    // the return to the last tree item and leaves the catalog open.
    env.Host().closeCatalogAnswer = false;
    env.Definition().ChangeCatalogCode("shop");
    EXPECT_EQ(env.Host().calls.back(), "QueueAction Action=LastWebTreeItem check");
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(fs::exists(env.CatalogFile("market")));
}

TEST_F(CatalogCodeChange, AFileThatCannotBeRenamedKeepsItsCode)
{
    // Another part of the program still has the file open.
    std::unique_ptr<TAbstractDBConnectionFactory> other = DBManager->CreateDatabasePlugin(SQLiteModuleName, "");
    // This second connection keeps "shop.sqlite" open, so renaming the file fails after the
    // catalog has closed.
    ASSERT_TRUE(other->OpenDatabase(env.DatabaseFolder(), "shop", "", ""));
    env.Host().newCode = "market";
    env.Definition().ChangeCatalogCode("shop");
    EXPECT_EQ(env.Gui().Messages("error"), std::vector<std::string>{"Cannot change database catalog code."});
    // The catalog was closed and the image server stopped, but SetCatalogCode was never called.
    // The program therefore still remembers "shop".
    EXPECT_EQ(env.Host().calls.back(), "StopImageServer") << "closed; the remembered code stays the old one";
    // The second connection is released before the files are inspected and the catalog is
    // reopened.
    other.reset();
    EXPECT_FALSE(fs::exists(env.CatalogFile("market")));
    EXPECT_EQ(CodesInFile("shop"), std::vector<std::string>{"shop"});
    EXPECT_EQ(env.Open("shop", "admin", "secret"), "");
}

TEST_F(CatalogCodeChange, RowsThatCannotBeChangedGiveTheFileItsOldNameBack)
{
    // Dropping a table that the change expects makes the update of rows fail partway. The
    // exception must propagate, and the file must end up under its old name with the rows already
    // changed rolled back.
    env.Exec("shop", "DROP TABLE DeletedItems");  // listed among the catalog tables, so the change fails
    env.Host().newCode = "market";
    EXPECT_THROW(env.Definition().ChangeCatalogCode("shop"), ECriticalTolvexException);
    EXPECT_EQ(env.Host().calls.back(), "StopImageServer") << "closed; the remembered code stays the old one";
    EXPECT_FALSE(fs::exists(env.CatalogFile("market")));
    EXPECT_EQ(CodesInFile("shop"), std::vector<std::string>{"shop"}) << "the rows changed so far are undone";
    EXPECT_EQ(env.Open("shop", "admin", "secret"), "");
}

}  // namespace
