// The category pages of a partner-portal supplier catalog: one per leaf
// category that items of the catalog are assigned to.
#include "CatalogCreationFixture.h"
#include "CatalogDataFixture.h"

#include "catalog/Catalog.h"
#include "catalog/PartnerCategoryPages.h"
#include "catalog/TolvexCatalog.h"
#include "common/Exceptions.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/GlobalDefinition.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Fixture with two stores: categories lives in its own "zudi" fixture, and items and pages live in
// the catalog environment. The category connection goes to TPartnerCategoryPages separately from
// the catalog database. A page's id is the category id modulo 10000 plus 110000, so 2000 gives
// 112000, and 1234 and 11234 both give 111234.
class PartnerCategoryPages : public ::testing::Test {
protected:
    PartnerCategoryPages()
    {
        // AddCategory fills this table with parent 1 and level 2 for every row, so the tests vary
        // only the id, the name and the leaf flag.
        categories.Exec("CREATE TABLE ZUDICategories (CategoryId INTEGER PRIMARY KEY, CategoryName TEXT, "
                        "CategoryParentId INTEGER, CategoryLevel INTEGER, LeafCategory INTEGER)");
        // Categories 1 and 100 are not leaves, so they never get a page; 1234, 2000, 3000 and
        // 11234 are leaves.
        AddCategory(1, "All Categories", 0);
        AddCategory(100, "Machines", 0);
        AddCategory(1234, "Pumps", 1);
        AddCategory(2000, "Valves", 1);
        AddCategory(3000, "Seals", 1);
        AddCategory(11234, "Pumps, used", 1);  // shares the page of 1234
        // Item 100002 is the parent that the tests expect every page under. 5001 and 5002 are
        // ordinary items that get assigned to categories. 2001 is the item whose assignments the
        // first test expects to be ignored.
        env.Db().AddItem(100002, 4001, 1);
        env.Db().AddItem(5001, 3001, 100002);
        env.Db().AddItem(5002, 3001, 100002);
        env.Db().AddItem(2001, 2001, 9);
    }

    void AddCategory(int id, const std::string& name, int leaf)
    {
        categories.Exec("INSERT INTO ZUDICategories (CategoryId, CategoryName, CategoryParentId, CategoryLevel, "
                        "LeafCategory) VALUES (:Id, :Name, 1, 2, :Leaf)",
                        {{"Id", id}, {"Name", name}, {"Leaf", leaf}});
    }
    // An assignment is a CNumbers row with ClassId 8001, MemberId 2 and MemberType 101 whose
    // number is the category id. IndexId counts the item's existing rows of that class, so
    // assigning 5001 to 2000 and then to 100 gives IndexId 0 and then 1 instead of repeating 0.
    void Assign(int itemId, int categoryId)
    {
        env.Db().Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, NumberValue) VALUES ('shop', :ItemId, 8001, 1, 2, 'XXX', "
                      "(SELECT COUNT(*) FROM CNumbers WHERE ItemId = :ItemId AND ClassId = 8001), 101, :Category)",
                      {{"ItemId", itemId}, {"Category", categoryId}});
    }
    // This removes every CNumbers row of the item, not only its category assignments.
    void Unassign(int itemId) { env.Db().Exec("DELETE FROM CNumbers WHERE ItemId = :ItemId", {{"ItemId", itemId}}); }
    // Each call builds a fresh TPartnerCategoryPages, so only what is stored in the databases
    // carries over from one update to the next.
    void Update() { TPartnerCategoryPages(env.Catalog(), env.Db(), categories.Connection()).UpdatePages("shop", env.Connection()); }

    // "visible" or "hidden" (with "*" when marked for publishing), "none" without the page.
    std::string Page(int pageId)
    {
        // A null NotVisible is taken to mean the page has no Items row.
        const TVariant hidden = env.Db().Scalar("SELECT NotVisible FROM Items WHERE ItemId = :Id", {{"Id", pageId}});
        if (hidden.IsNull())
            return "none";
        const TVariant synced = env.Db().Scalar("SELECT IsSynchronized FROM Items WHERE ItemId = :Id", {{"Id", pageId}});
        // A page is marked when IsSynchronized is 0. For example, NotVisible 0 with IsSynchronized
        // 0 gives "visible*", and NotVisible 1 with IsSynchronized 1 gives "hidden".
        return std::string(hidden.AsInteger() == 1 ? "hidden" : "visible") + (synced.AsInteger() == 0 ? "*" : "");
    }
    // Reads the page's name, which is stored as the ClassId 1, MemberId 1 string in the given
    // language. A missing row yields an empty string.
    std::string Name(int pageId, const std::string& lang)
    {
        const TVariant name = env.Db().Scalar("SELECT StringValue FROM CStrings WHERE ItemId = :Id AND ClassId = 1 "
                                              "AND MemberId = 1 AND LangCode = :Lang",
                                              {{"Id", pageId}, {"Lang", lang}});
        return name.IsNull() ? "" : name.AsText();
    }
    // Clears the mark so that a later update can be checked for whether it marks the page again.
    void MarkPublished(int pageId)
    {
        env.Db().Exec("UPDATE Items SET IsSynchronized = 1 WHERE ItemId = :Id", {{"Id", pageId}});
    }

    TCatalogEnvironment env;
    TCatalogFixture categories{"zudi"};
};

// Valves is a leaf with an assigned item, so only it gets a page. Machines is not a leaf, Seals is
// assigned only through item 2001, and nothing is assigned to 1234 or 11234, so no page is created
// for their shared id either.
TEST_F(PartnerCategoryPages, APageForEveryLeafCategoryWithAssignedItems)
{
    // With DE as the default language, the page name is written only in DE and the EN row stays
    // absent.
    env.Db().SetLanguages({"DE", "EN"}, "DE");
    Assign(5001, 2000);
    Assign(5001, 100);   // not a leaf
    Assign(2001, 3000);  // the company item does not count
    Update();
    EXPECT_EQ(Page(112000), "visible*");
    // The page has item type 8006 and hangs under item 100002.
    EXPECT_EQ(env.Db().Scalar("SELECT ItemType || '/' || ParentItemId FROM Items WHERE ItemId = 112000"),
              TVariant("8006/100002"));
    EXPECT_EQ(Name(112000, "DE"), "Valves") << "named in the default language";
    EXPECT_EQ(Name(112000, "EN"), "");
    EXPECT_EQ(Page(110100), "none");
    EXPECT_EQ(Page(113000), "none");
    EXPECT_EQ(Page(111234), "none");
}

// Removing the only assignment hides page 112000 rather than deleting it. A later assignment
// through another item shows it again. Each change of visibility marks the page for publishing.
TEST_F(PartnerCategoryPages, PagesAreHiddenAndShownAgainButNeverRenamedOrDeleted)
{
    Assign(5001, 2000);
    Update();
    MarkPublished(112000);

    Unassign(5001);
    Update();
    EXPECT_EQ(Page(112000), "hidden*");

    categories.Exec("UPDATE ZUDICategories SET CategoryName = 'Gate valves' WHERE CategoryId = 2000");
    Assign(5002, 2000);
    Update();
    EXPECT_EQ(Page(112000), "visible*");
    // The category was renamed before the last update, yet the page keeps the name it got when it
    // was created.
    EXPECT_EQ(Name(112000, "EN"), "Valves");
}

// An update that leaves the visibility unchanged keeps IsSynchronized at 1, both for a visible
// page and for a hidden one.
TEST_F(PartnerCategoryPages, APageThatStaysAsItIsIsNotMarkedForPublishingAgain)
{
    Assign(5001, 2000);
    Update();
    MarkPublished(112000);
    Update();
    EXPECT_EQ(Page(112000), "visible");

    Unassign(5001);
    Update();
    MarkPublished(112000);
    Update();
    EXPECT_EQ(Page(112000), "hidden");
}

// Both categories map to page 111234 and are processed one after the other. The page is created
// from 1234, which has an item, and then hidden for 11234, which has none. Its name stays the one
// from 1234.
TEST_F(PartnerCategoryPages, CategoriesWithTheSameRemainderShareAPageTheLastOneDecides)
{
    Assign(5001, 1234);
    Update();
    EXPECT_EQ(Page(111234), "hidden*") << "created for 1234, then hidden for 11234, which has no items";
    EXPECT_EQ(Name(111234, "EN"), "Pumps");

    Unassign(5001);
    Assign(5001, 11234);
    Update();
    // After the assignment moves to 11234, the last category to be processed has items, so the
    // page is shown.
    EXPECT_EQ(Page(111234), "visible*");
}

// A supplier catalog made from the shipped definition, with the shipped categories.
TEST(PartnerCategoryPagesShipped, ASupplierCatalogGetsThePageOfItsProductsCategory)
{
    TCreationEnvironment env;
    ASSERT_TRUE(env.Definition().CreateCatalog(env.Request("supplier", kPartnerCatalogType)));
    TAbstractDBConnection& categories = env.GlobalDefinition().GetZarivuroDatabase().GetConnection();
    const std::string shipped = env.ProgramDatabase("zarivuro");
    // The leaf category is read straight from the shipped program database file: it is the lowest
    // leaf id there. Its name is read the same way, so the test holds for whatever categories are
    // shipped.
    const std::string leaf = ColumnOfFile(shipped, "SELECT CategoryId FROM ZUDICategories WHERE LeafCategory = 1 "
                                                   "ORDER BY CategoryId LIMIT 1").front();
    const std::string name =
        ColumnOfFile(shipped, "SELECT CategoryName FROM ZUDICategories WHERE CategoryId = " + leaf).front();
    // Adds a product under the parent item 100002 that the pages hang under, with its link
    // pointing to itself.
    env.Exec("supplier", "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) VALUES "
                         "('supplier', 1000001, 3001, 100002, 1000001)");
    // Assigns the product to the leaf, using the same row shape as the fixture's Assign with
    // IndexId 0.
    env.Exec("supplier", "INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                         "IndexId, MemberType, NumberValue) VALUES ('supplier', 1000001, 8001, 1, 2, 'XXX', 0, 101, " +
                             leaf + ")");
    // Open returns an empty string when it succeeds.
    ASSERT_EQ(env.Open("supplier", "admin", "secret"), "");
    TTolvexCatalog& open = *env.Catalog().GetOpenCatalog();
    TPartnerCategoryPages(env.Catalog(), open, categories).UpdatePages("supplier", open.GetConnectionFactory().GetConnection());

    // For example, a leaf "2000" gives page "112000".
    const std::string page = std::to_string(std::stoi(leaf) % 10000 + 110000);
    // Exactly one page of type 8006 is expected in the supplier catalog.
    EXPECT_EQ(env.Values("supplier", "SELECT ItemId FROM Items WHERE ItemType = 8006"), std::vector<std::string>{page});
    EXPECT_EQ(env.Value("supplier", "SELECT StringValue FROM CStrings WHERE ClassId = 1 AND LangCode = 'EN' AND "
                                    "ItemId = " + page),
              name);
}

// Without a category database that opens, a supplier catalog cannot build its
// category pages: opening it raises the program's fatal message (which its
// handler of errors shows before it ends the program) instead of going on
// with pages that silently lost their categories; no catalog stays half open.
TEST(PartnerCategoryPagesShipped, ACategoryDatabaseThatCannotBeOpenedIsSaidWhenASupplierCatalogOpens)
{
    TRootFixture f;
    ASSERT_TRUE(f.CreateCatalog("supplier", kPartnerCatalogType));
    f.Stop();
    // A file the start does not build again, but that is no database.
    int broken = 0;
    // Every regular file under the home directory whose name starts with "zarivuro" is overwritten
    // with plain text, and the files are counted.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(f.Home().Path()))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("zarivuro", 0) == 0) {
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "not a database";
            ++broken;
        }
    // Without this check, finding no file would let the test pass without breaking anything.
    ASSERT_GT(broken, 0) << "the category database was not where the program keeps it";
    f.Restart();
    std::string raised;
    // Only EFatalTolvexException is caught, so any other exception fails the test instead of
    // leaving raised empty.
    try {
        f.Open("supplier", "admin", "secret");
    } catch (const EFatalTolvexException& e) {
        raised = e.what();
    }
    EXPECT_NE(raised.find("Cannot open Zarivuro catalog database"), std::string::npos) << raised;
    // After the failure, neither the catalog is left open nor any data set.
    EXPECT_FALSE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(f.Data(), nullptr);
}

}  // namespace
