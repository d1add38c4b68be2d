// Which pictures and binary objects are in use, and deleting those that are
// not, on a real catalog database: member values, page texts in any
// language (by id or alternative name), a style's lists, copies below a main
// picture, items marked not to delete, a stopped run, and a delete inside
// the caller's transaction that its rollback undoes.
#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/media/MediaUsage.h"
#include "storage/AbstractDBConnection.h"
#include "storage/ItemRowsSnapshot.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class MediaUsageTest : public ::testing::Test {
protected:
    void Image(int itemId, int parentItemId = 3, const std::string& altName = "")
    {
        env.Db().AddItem(itemId, 301, parentItemId);
        if (!altName.empty())
            String(itemId, 1, 2, "EN", altName);
    }
    void String(int itemId, int classId, int memberId, const std::string& lang, const std::string& value,
                int index = 0)
    {
        env.Db().Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, StringValue) VALUES ('shop', :I, :C, 1, :M, :L, :X, 1, :V)",
                      {{"I", itemId}, {"C", classId}, {"M", memberId}, {"L", lang}, {"X", index}, {"V", value}});
    }
    // A member of type 106 (an image item's id) of Holder that refers to Image.
    void Refers(int holder, int image, int memberId = 3)
    {
        env.Db().Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, NumberValue) VALUES ('shop', :I, 5, 1, :M, 'XXX', 0, 106, :V)",
                      {{"I", holder}, {"M", memberId}, {"V", image}});
    }
    void PageText(int itemId, const std::string& lang, const std::string& html)
    {
        env.Db().Exec("INSERT INTO CText (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, TextValue) VALUES ('shop', :I, 4, 1, 1, :L, 0, 52, :H)",
                      {{"I", itemId}, {"L", lang}, {"H", html}});
    }
    std::set<int> Left(int itemType = 301)
    {
        std::set<int> ids;
        for (int id : {3001, 3002, 3010, 3020, 3030, 3040, 3050, 3051, 3060, 3070, 4001, 4002})
            if (env.Db().Count("Items", "ItemId = " + std::to_string(id) + " AND ItemType = " +
                                            std::to_string(itemType)))
                ids.insert(id);
        return ids;
    }
    TMediaUsage Usage(TMediaKind kind = TMediaKind::Images)
    {
        return TMediaUsage(env.Connection(), "shop", kind);
    }

    // The library: a main picture with its thumbnail copy, and one of each way to be in use.
    void FillLibrary()
    {
        env.Db().AddItem(3, 2, 0);
        env.Db().AddItem(500, 200, 1);  // a product
        env.Db().AddItem(501, 200, 1);
        env.Db().AddItem(600, 100, 1);  // a page
        Image(3001);
        Image(3002, 3001);
        Refers(3001, 3002);  // its thumbnail: the main picture's own member
        Image(3010);
        Refers(500, 3010);
        Image(3020, 3, "Boat");
        PageText(600, "DE", "<p><img src=\"../images/boat.jpg\"></p>");
        Image(3030);
        PageText(600, "EN", "<img src='../images/3030.gif'> and ../images/{placeholder}.gif");
        Image(3040);
        env.Db().Exec("UPDATE Items SET DontDelete = 1 WHERE ItemId = 3040");
        Image(3050);
        Image(3051, 3050);
        Refers(3050, 3051);
        Refers(501, 3051);  // a product shows the copy
        Image(3060);
        String(700, 510, 1, "XXX", "3060");  // a predefined style loads it
        Image(3070);
    }

    TCatalogEnvironment env;
};

TEST_F(MediaUsageTest, DeleteAllUnreferencedRemovesExactlyTheUnusedSubtrees)
{
    FillLibrary();
    std::vector<std::string> told;
    const TMediaUsage::TResult result = Usage().DeleteUnreferenced([&](int, int count, const std::string&) {
        told.push_back(std::to_string(count));
        return true;
    });
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(result.Candidates, 10);
    EXPECT_EQ(told.size(), 10u);
    // The unused main picture goes with its copy; the plain unused one goes.
    EXPECT_EQ(result.Deleted, 3);
    EXPECT_EQ(Left(), (std::set<int>{3010, 3020, 3030, 3040, 3050, 3051, 3060}));
    EXPECT_EQ(env.Db().Count("CNumbers", "ItemId = 3001"), 0);

    // A second run finds nothing and counts nothing.
    EXPECT_EQ(Usage().DeleteUnreferenced({}).Deleted, 0);
}

TEST_F(MediaUsageTest, OneItemIsRefusedWhileAnythingOutsideItsSubtreeUsesIt)
{
    FillLibrary();
    struct TCase {
        int ItemId;
        bool InUse;
        int Deleted;
    };
    for (const TCase& c : {TCase{3010, true, 0}, TCase{3020, true, 0}, TCase{3030, true, 0}, TCase{3060, true, 0},
                           TCase{3050, true, 0}, TCase{3051, true, 0}, TCase{3002, true, 0}, TCase{3040, false, 0},
                           TCase{3001, false, 2}, TCase{3070, false, 1}}) {
        EXPECT_EQ(Usage().IsInUse(c.ItemId), c.InUse) << c.ItemId;
        EXPECT_EQ(Usage().DeleteIfUnused(c.ItemId), c.Deleted) << c.ItemId;
    }
    EXPECT_EQ(Left(), (std::set<int>{3010, 3020, 3030, 3040, 3050, 3051, 3060}));
}

TEST_F(MediaUsageTest, AStoppedRunKeepsWhatItDeletedAndTheCallersRollbackBringsItBack)
{
    FillLibrary();
    env.Connection().BeginTrans();
    int asked = 0;
    const TMediaUsage::TResult result =
        Usage().DeleteUnreferenced([&](int, int, const std::string&) { return ++asked <= 2; });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(result.Deleted, 2);  // 3001 with its copy, then the stop
    EXPECT_EQ(Left().count(3001), 0u);
    env.Connection().RollbackTrans();
    EXPECT_EQ(Left().count(3001), 1u);
    EXPECT_EQ(Left().count(3002), 1u);
}

// Deleting one item frees another: a picture whose only user is a link
// copy, a main picture's large copy in another folder, a chain of three.
// Each comes in both orders of ids, so that the freed item is looked at
// before and after the one that frees it.
TEST_F(MediaUsageTest, TheTrialListsEveryItemTheRunDeletesAlsoThoseAnotherDeletionFrees)
{
    const auto fill = [this] {
        env.Db().AddItem(3, 2, 0);
        env.Db().AddItem(5, 2, 3);  // another folder of the library
        env.Db().AddItem(500, 200, 1);
        Image(3010);
        env.Db().AddItem(3011, 301, 5, 3010);  // its link copy, after it
        env.Db().AddItem(3020, 301, 5, 3021);  // a link copy, before its picture
        Image(3021);
        Image(3030);
        Image(3031, 5);
        Refers(3030, 3031);  // the large copy in the other folder, after its picture
        Image(3040, 5);
        Image(3041);
        Refers(3041, 3040);  // ... and before it
        Image(3050, 5);
        Image(3051, 5);
        Image(3052);
        Refers(3052, 3051);
        Refers(3051, 3050);
        // Kept: a picture whose link copy a product shows.
        Image(3060);
        env.Db().AddItem(3061, 301, 5, 3060);
        Refers(500, 3061);
    };
    const std::set<int> freed{3010, 3011, 3020, 3021, 3030, 3031, 3040, 3041, 3050, 3051, 3052};
    const auto left = [this] {
        std::set<int> ids;
        for (const TVariant& id : catalog_sql::Column(env.Connection(),
                                                      "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND "
                                                      "ItemType = 301",
                                                      "shop", "ItemId"))
            ids.insert(catalog_sql::IntOf(id));
        return ids;
    };
    fill();

    int count = 0;
    std::vector<int> items;
    Usage().Unreferenced(&count, &items);
    EXPECT_EQ(std::set<int>(items.begin(), items.end()), freed);
    EXPECT_EQ(count, static_cast<int>(freed.size()));

    // A snapshot of the trial's items puts back everything the run deleted.
    const TItemRowsSnapshot before = TItemRowsSnapshot::Take(env.Connection(), "shop", items);
    const TMediaUsage::TResult run = Usage().DeleteUnreferenced({});
    EXPECT_EQ(run.Deleted, count);
    EXPECT_EQ(left(), (std::set<int>{3060, 3061}));
    before.Restore(env.Connection());
    EXPECT_EQ(left().size(), freed.size() + 2);

    // A run stopped at any step leaves no kept item referring to a deleted one.
    for (int steps = 1; steps < 20; ++steps) {
        env.Connection().BeginTrans();
        int asked = 0;
        Usage().DeleteUnreferenced([&](int, int, const std::string&) { return ++asked <= steps; });
        EXPECT_EQ(catalog_sql::IntOf(catalog_sql::FirstField(
                      env.Connection(),
                      "SELECT COUNT(*) AS N FROM Items AS i WHERE i.CatalogCode = :CatalogCode AND ((i.LinkedItemId "
                      "<> 0 AND i.LinkedItemId NOT IN (SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode)) "
                      "OR EXISTS (SELECT 1 FROM CNumbers AS n WHERE n.CatalogCode = :CatalogCode AND n.ItemId = "
                      "i.ItemId AND n.MemberType = 106 AND n.NumberValue NOT IN (SELECT ItemId FROM Items WHERE "
                      "CatalogCode = :CatalogCode)))",
                      "shop", "N")),
                  0)
            << "stopped after " << steps;
        env.Connection().RollbackTrans();
    }
}

TEST_F(MediaUsageTest, BinaryObjectsAreInUseWhenAPageLinksThemByIdOrName)
{
    env.Db().AddItem(4, 2, 0);
    env.Db().AddItem(600, 100, 1);
    env.Db().AddItem(4001, 304, 4);
    String(4001, 1, 2, "DE", "manual");
    env.Db().AddItem(4002, 304, 4);
    env.Db().AddItem(4003, 304, 4);
    PageText(600, "DE", "<a href=\"../bin/Manual.pdf\">PDF</a> <embed src=\"../bin/4003.swf\">");
    const TMediaUsage::TResult result = Usage(TMediaKind::BinaryObjects).DeleteUnreferenced({});
    EXPECT_EQ(result.Deleted, 1);
    EXPECT_EQ(Left(304), (std::set<int>{4001}));
    EXPECT_EQ(env.Db().Count("Items", "ItemId = 4003"), 1);
}

TEST_F(MediaUsageTest, HandMadeReferencesInShortTextsAndRootPathsKeepWhatTheyName)
{
    env.Db().AddItem(3, 2, 0);
    env.Db().AddItem(4, 2, 0);
    env.Db().AddItem(600, 100, 1);
    env.Db().AddItem(700, 501, 5);  // a template
    Image(3001);
    Image(3010, 3, "logo");
    Image(3020);
    Image(3030, 3, "boat");
    Image(3040);
    Image(3050, 3, "Sky");
    Image(3070);
    env.Db().AddItem(4001, 304, 4);
    String(4001, 1, 2, "XXX", "brochure");
    env.Db().AddItem(4002, 304, 4);
    String(600, 103, 2, "EN", "../images/3001.jpeg");      // a link group's URL
    String(600, 103, 3, "EN", "../bin/brochure.pdf");
    String(700, 518, 2, "XXX", "logo.gif");                 // a template setting naming a picture
    PageText(600, "EN", "<img src=\"/images/3020.png\"> <a href='http://shop.example/images/boat.jpeg'>");
    // No references: another folder's file, a word that ends in "images",
    // a placeholder, and an image item's own name.
    PageText(600, "DE", "../pictures/3040.gif myimages/3040.gif ../images/{3070}.gif");
    String(3070, 1, 1, "EN", "sky.png");

    const TMediaUsage::TResult images = Usage().DeleteUnreferenced({});
    EXPECT_EQ(images.Deleted, 3);
    EXPECT_EQ(Left(), (std::set<int>{3001, 3010, 3020, 3030}));
    EXPECT_EQ(Usage(TMediaKind::BinaryObjects).DeleteUnreferenced({}).Deleted, 1);
    EXPECT_EQ(Left(304), (std::set<int>{4001}));
}

TEST_F(MediaUsageTest, ACatalogWithoutPicturesEndsWithNothingToDo)
{
    const TMediaUsage::TResult result = Usage().DeleteUnreferenced({});
    EXPECT_EQ(result.Candidates, 0);
    EXPECT_EQ(result.Deleted, 0);
    EXPECT_FALSE(result.Cancelled);
}

}  // namespace
