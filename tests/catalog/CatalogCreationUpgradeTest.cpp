// Bringing a catalog up to a newer version of its type's definition when it
// is opened, and what the upgrades answer about previous-generation catalogs.
#include "CatalogCreationFixture.h"

#include "catalog/Catalog.h"
#include "catalog/Singletons.h"
#include "common/Exceptions.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DBManager.h"

#include <gtest/gtest.h>

namespace {

// Version 2 of catalog type 77: the update list brings 600101 and 600102,
// the delete list drops 600103.
const char* const kDefinition = R"(
  <Item id="1" type="2" parent="0"/>
  <Item id="5" type="2" parent="0"/>
  <Item id="6" type="2" parent="0"/>
  <Item id="7" type="2" parent="0"/>
  <Item id="8" type="2" parent="0"/>
  <Item id="9" type="2" parent="0"/>
  <Item id="806" type="806" parent="8"><Object class="806" instance="1">
    <Number member="1">50</Number><String member="2">Upgrade test</String><String member="8">2</String>
    <Number member="9">77</Number>
  </Object></Item>
  <Item id="521" type="820" parent="8"><Object class="521" instance="1">
    <String member="1">1</String><String member="1" index="1">5</String><String member="1" index="2">6</String>
    <String member="1" index="3">7</String><String member="1" index="4">8</String><String member="1" index="5">9</String>
    <String member="1" index="6">601</String><String member="1" index="7">602</String>
    <String member="1" index="8">604</String><String member="1" index="9">613</String>
    <String member="1" index="10">2001</String><String member="1" index="11">600001</String>
    <String member="1" index="12">600101</String>
    <String member="2">100001</String>
    <String member="3">600101</String><String member="3" index="1">600102</String>
    <String member="4">600103</String>
  </Object></Item>
  <Item id="601" type="601" parent="6"><Object class="601" instance="1">
    <String member="1">EN</String><String member="2">EN</String>
  </Object></Item>
  <Item id="602" type="602" parent="7"><Object class="602" instance="1"/></Item>
  <Item id="604" type="604" parent="9"><Object class="604" instance="1"/></Item>
  <Item id="613" type="2" parent="9"><Object class="613" instance="1"/></Item>
  <Item id="2001" type="2001" parent="9"><Object class="3" instance="1"/></Item>
  <Item id="600001" type="2" parent="5"/>
  <Item id="600101" type="501" parent="600001"><Object class="1" instance="1"><String member="1">Master</String></Object></Item>
  <Item id="600102" type="502" parent="600001"><Object class="1" instance="1"><String member="1">Body</String></Object></Item>
  <Item id="100001" type="4001" parent="1"><Object class="1" instance="1"><String member="1">Home</String></Object></Item>
)";

// Each test gets a fresh fixture. Its constructor turns a newly created type-77 catalog back into
// what version 1 of the definition would have left, so opening it has an upgrade to run.
class CatalogUpgrade : public ::testing::Test {
protected:
    // A catalog made with version 1 of the definition: the user renamed the
    // master template; 600102 did not exist yet; 600103 (with an item below
    // it) was still part of the definition.
    CatalogUpgrade()
    {
        env.BuildDefinition(77, kDefinition);
        // A failed creation throws here, so no test runs against a half-made catalog.
        if (!env.Definition().CreateCatalog(env.Request("shop", 77)))
            throw std::runtime_error("the catalog was not created");
        // Item 733 holds the catalog's definition version. Setting it to '1' puts the catalog
        // behind the '2' the first test later expects, so opening upgrades it from 1.
        env.Exec("shop", "UPDATE CStrings SET StringValue = '1' WHERE ItemId = 733");
        // This stands for a user's edit to an item that the update list names; the first test
        // checks that the upgrade keeps it.
        env.Exec("shop", "UPDATE CStrings SET StringValue = 'My master' WHERE ItemId = 600101");
        // 600102 is removed from all three tables so it looks as if it was never created. The
        // update list must then add it back under its definition name "Body".
        for (const char* table : {"Items", "CObjectInstances", "CStrings"})
            env.Exec("shop", std::string("DELETE FROM ") + table + " WHERE ItemId = 600102");
        // 600103 is on the delete list, and 600104 has 600103 as its parent. Both rows set
        // LinkedItemId to their own ItemId, as created items have it.
        env.Exec("shop", "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) VALUES "
                         "('shop', 600103, 502, 600001, 600103), ('shop', 600104, 502, 600103, 600104)");
    }

    std::string Name(int itemId)
    {
        // The class-1 string of the item, used here as its name.
        return env.Value("shop", "SELECT StringValue FROM CStrings WHERE ClassId = 1 AND ItemId = " +
                                     std::to_string(itemId));
    }
    std::string Items(const std::string& ids)
    {
        // Gives the listed ids found in Items, sorted and comma-joined, so results compare as
        // fixed strings. For example, with only 600101 and 600102 present, "(600101, 600102,
        // 600103)" gives "600101,600102".
        return env.Value("shop", "SELECT GROUP_CONCAT(ItemId) FROM (SELECT ItemId FROM Items WHERE ItemId IN " + ids +
                                     " ORDER BY ItemId)");
    }

    TCreationEnvironment env;
};

TEST_F(CatalogUpgrade, OpeningAnOlderCatalogAddsWhatItLacksAndDropsWhatTheDefinitionDropped)
{
    // Open answers with error text; empty means the catalog opened.
    ASSERT_EQ(env.Open("shop", "admin", "secret"), "");
    // 600102 has been added, while 600103 and its child 600104 are gone.
    EXPECT_EQ(Items("(600101, 600102, 600103, 600104)"), "600101,600102");
    EXPECT_EQ(Name(600101), "My master") << "an item the catalog has is left as it is";
    EXPECT_EQ(Name(600102), "Body");
    // The deletions are recorded in DeletedItems, with the child deleted along with its parent.
    EXPECT_EQ(env.Value("shop", "SELECT GROUP_CONCAT(ItemId) FROM DeletedItems"), "600103,600104");
    // After the upgrade the version is raised from 1 to 2.
    EXPECT_EQ(env.Value("shop", "SELECT StringValue FROM CStrings WHERE ItemId = 733"), "2");

    // Up to date now: opening again changes nothing.
    env.Catalog().Close();
    // 600102 is removed behind the catalog's back. If the reopen upgraded again, 600102 would come
    // back, so the empty list below shows that no second upgrade ran.
    env.Exec("shop", "DELETE FROM Items WHERE ItemId = 600102");
    ASSERT_EQ(env.Open("shop", "admin", "secret"), "");
    EXPECT_EQ(Items("(600102)"), "");
}

TEST_F(CatalogUpgrade, TheDeleteListNeverTakesARootOrAWellKnownItem)
{
    // A definition whose delete list also names the web tree's root, the
    // company item and the home page: each would go with everything below it.
    const std::string insert = "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                               "IndexId, MemberType, StringValue) VALUES ";
    // Adds indexes 1 to 3 to member 4 of object 521, the delete list, in the definition file;
    // index 0 already holds 600103.
    ExecOnFile(env.DefinitionFile(77), insert + "('t#77', 521, 521, 1, 4, 'XXX', 1, 1, '1'), "
                                                    "('t#77', 521, 521, 1, 4, 'XXX', 2, 1, '2001'), "
                                                    "('t#77', 521, 521, 1, 4, 'XXX', 3, 1, '100001')");
    ASSERT_EQ(env.Open("shop", "admin", "secret"), "");
    // The root, the company item and the home page survive, while 600103 is still taken.
    EXPECT_EQ(Items("(1, 2001, 100001, 600103)"), "1,2001,100001");
    // The guarded entries leave the real deletion and its child untouched.
    EXPECT_EQ(env.Value("shop", "SELECT GROUP_CONCAT(ItemId) FROM DeletedItems"), "600103,600104");
}

TEST_F(CatalogUpgrade, AFailedUpgradeChangesNothing)
{
    // Without this table the upgrade cannot record its deletions, so it must fail partway.
    env.Exec("shop", "DROP TABLE DeletedItems");
    // The test opens its own connection to the shop file so it can call the upgrade from version 1
    // directly, without going through Open.
    std::unique_ptr<TAbstractDBConnectionFactory> factory = DBManager->CreateDatabasePlugin(SQLiteModuleName, "");
    ASSERT_TRUE(factory->OpenDatabase(env.DatabaseFolder(), "shop", "", ""));
    EXPECT_THROW(env.Definition().UpgradeDefinition("shop", 77, 1, factory->GetConnection()),
                 ECriticalTolvexException);
    // The result still matches the catalog as the constructor left it: 600102 absent, and 600103
    // with 600104 present.
    EXPECT_EQ(Items("(600101, 600102, 600103, 600104)"), "600101,600103,600104");
}

TEST(CatalogUpgrader, ACatalogOfThisGenerationIsNoOldCatalog)
{
    // This test uses its own environment, not the type-77 fixture.
    TCreationEnvironment env;
    ASSERT_TRUE(env.Definition().CreateCatalog(env.Request("shop", 1)));
    // A catalog just created as type 1 and a code with no catalog both answer NotOldCatalog.
    EXPECT_EQ(env.Upgrader().CheckOldCatalog("", "shop", "secret"), TOldCatalogCheck::NotOldCatalog);
    EXPECT_EQ(env.Upgrader().CheckOldCatalog("", "missing", "secret"), TOldCatalogCheck::NotOldCatalog);
    // Neither check puts anything in front of the user.
    EXPECT_TRUE(env.Gui().Shown().empty());
}

}  // namespace
