// The item cache: items with their objects and value caches, the item and
// data factories, and the numbering of new objects, which must never give
// one item's id twice, whichever route (object factory or item cache)
// numbers the object.
#include "common/Exceptions.h"
#include "storage/DataFactory.h"
#include "storage/ItemFactory.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexItem.h"
#include "storage/TolvexObject.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Class ids. Room has members 1 (multilanguage Name) and 101 (Beds); Photo has 51, 201 and 251.
constexpr int kRoom = 50;
constexpr int kPhoto = 52;

class ItemCacheTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the factories already exist when the classes and
    // item 1001 are declared.
    ItemCacheTest()
    {
        catalog.DeclareClass(kRoom, "Room").Member(1, "Name", 1, mfIsMultiLang).Member(101, "Beds", 101);
        catalog.DeclareClass(kPhoto, "Photo")
            .Member(51, "Caption", 51)
            .Member(201, "Taken", 201)
            .Member(251, "Data", 251);
        catalog.AddItem(1001);
    }

    // Writes a raw instance row for catalog 'shop' with parent 0, bypassing every factory, so that
    // tests can start from ids already taken.
    void AddInstance(int itemId, int classId, int instanceId)
    {
        catalog.Exec("INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) "
                     "VALUES ('shop', :ItemId, :ClassId, 0, :InstanceId)",
                     {{"ItemId", itemId}, {"ClassId", classId}, {"InstanceId", instanceId}});
    }

    // Declared first because the two factories below take its context and connection in their
    // initializers.
    TCatalogFixture catalog;
    TTolvexItemFactory items{catalog.Context(), "shop", catalog.Connection()};
    TTolvexObjectFactory factory{catalog.Context()};
};

TEST_F(ItemCacheTest, AnItemIsMadeOnceWithOneReference)
{
    // A new item starts with one reference, and asking again returns the same pointer.
    TTolvexItem* item = items.GetItem(1001);
    EXPECT_EQ(items.GetItem(1001), item);
    EXPECT_FALSE(item->IsUnreferenced());
    item->Release();
    // The second Release finds the count at 0 and leaves it there.
    item->Release();  // never below 0
    EXPECT_TRUE(item->IsUnreferenced());
    item->AddRef();
    EXPECT_FALSE(item->IsUnreferenced());
    // Item id 0 gives no item.
    EXPECT_EQ(items.GetItem(0), nullptr);
}

TEST_F(ItemCacheTest, TheRowIsReadOnFirstUse)
{
    catalog.AddItem(1005, 120, 7, 1001, true);
    TTolvexItem* link = items.GetItem(1005);
    // Save reports false while the item's row has not been read. Any of the getters below reads
    // it.
    EXPECT_FALSE(link->Save()) << "the row was never read";
    EXPECT_EQ(link->GetItemType(), 120);
    EXPECT_EQ(link->GetParentItemId(), 7);
    EXPECT_TRUE(link->IsLink());
    EXPECT_FALSE(link->IsVisible());
    EXPECT_TRUE(link->CanDelete());
    EXPECT_TRUE(link->IsSynchronized());
    EXPECT_GT(link->GetLoadTime(), 40000);
    EXPECT_TRUE(link->Save()) << "nothing to save once the row is known";
}

TEST_F(ItemCacheTest, NewObjectsAreNumberedAboveTheHighestInstance)
{
    AddInstance(1001, kRoom, 1);
    AddInstance(1001, kRoom, 4);
    TTolvexItem* item = items.GetItem(1001);
    // Instances 1 and 4 exist, so the next id is 5. Then 6 follows for another class, because
    // numbering runs per item, not per class.
    EXPECT_EQ(item->CreateObject(kRoom, 0)->GetInstanceId(), 5);
    EXPECT_EQ(item->CreateObject(kPhoto, 0)->GetInstanceId(), 6);
    // Class 0 makes no object and takes no id, so the highest id stays 6.
    EXPECT_EQ(item->CreateObject(0, 0), nullptr);
    EXPECT_EQ(item->MaxInstanceId(), 6);
}

// The item's objects asked for by their class's XML tag: a stored one is
// found, a new one is numbered as any other, a tag of no class gives none.
TEST_F(ItemCacheTest, ObjectsAreFoundAndMadeByTheirClassTag)
{
    AddInstance(1001, kRoom, 3);
    TTolvexItem* item = items.GetItem(1001);
    TTolvexObject* room = item->FindObjectByName("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetInstanceId(), 3);
    EXPECT_EQ(item->FindObjectByName("Photo"), nullptr);
    // The second argument is the parent instance, 3. The new id is 4, one above the highest id, 3.
    TTolvexObject* photo = item->CreateObjectByName("Photo", 3);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetClassId(), kPhoto);
    EXPECT_EQ(photo->GetInstanceId(), 4);
    EXPECT_EQ(photo->GetParentInstanceId(), 3);
    EXPECT_EQ(item->FindObjectByName("Photo"), photo);
    EXPECT_EQ(item->FindObjectByName("NoSuchClass"), nullptr);
    EXPECT_EQ(item->CreateObjectByName("NoSuchClass", 0), nullptr);
}

TEST_F(ItemCacheTest, SavingAfterADeletionRemovesTheInstanceFromEveryTableOnce)
{
    // Made through the object factory, not the item cache, and saved before the binary data is
    // set.
    auto photo = factory.CreateObject(1001, kPhoto, 0, catalog.Connection(), "");
    photo->SetStringById(51, "XXX", "Sunset", 0);
    photo->SetNumberById(201, "XXX", 38000, 0);
    photo->Save();
    std::istringstream bytes("jpeg");
    photo->SetBinaryDataById(251, "XXX", "image/jpeg", bytes, 0, nullptr);
    auto room = factory.CreateObject(1001, kRoom, 0, catalog.Connection(), "");
    room->SetNumberById(101, "XXX", 2, 0);
    room->Save();
    catalog.Exec("UPDATE Items SET IsSynchronized = 1");

    TTolvexItem* item = items.GetItem(1001);
    // A deletion through the item cache counts as a change.
    item->DeleteObject(photo->GetInstanceId());
    EXPECT_TRUE(item->HasChanges());
    EXPECT_TRUE(item->Save());
    const std::string photoRows = "InstanceId = " + std::to_string(photo->GetInstanceId());
    // None of the photo's rows may remain in any of these tables.
    for (const char* table : {"CText", "CDates", "CBinary", "CObjectInstances"})
        EXPECT_EQ(catalog.Count(table, photoRows), 0) << table;
    EXPECT_EQ(catalog.Count("CNumbers"), 1) << "the room keeps its value";
    EXPECT_EQ(catalog.Count("Items", "IsSynchronized = 0"), 1);

    catalog.Exec("UPDATE Items SET IsSynchronized = 1");
    EXPECT_FALSE(item->HasChanges());
    EXPECT_TRUE(item->Save());
    // With no changes, the save reports success but leaves the flag as it is.
    EXPECT_EQ(catalog.Count("Items", "IsSynchronized = 0"), 0) << "a second save changes nothing";
}

TEST_F(ItemCacheTest, AnItemSaveThatFailsKeepsTheStoredValuesOfEveryObject)
{
    auto room = factory.CreateObject(1001, kRoom, 0, catalog.Connection(), "");
    room->SetStringById(1, "EN", "Blue", 0);
    room->Save();
    auto photo = factory.CreateObject(1001, kPhoto, 0, catalog.Connection(), "");
    photo->SetStringById(51, "XXX", "Sunset", 0);
    photo->Save();
    catalog.Exec("UPDATE Items SET IsSynchronized = 1");
    // The trigger rejects only the photo's caption, so the save fails after the room's new name
    // may have been written.
    catalog.Exec("CREATE TRIGGER RefuseCaption BEFORE INSERT ON CText WHEN NEW.TextValue = 'refused' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    TTolvexItem* item = items.GetItem(1001);
    item->FindObject(kRoom)->SetStringById(1, "EN", "Green", 0);
    item->FindObject(kPhoto)->SetStringById(51, "XXX", "refused", 0);
    EXPECT_THROW(item->Save(), ETolvexException);

    // Both objects, read again from the factory, still hold their old values, and the item stays
    // synchronized.
    EXPECT_EQ(factory.GetObjectTyped(1001, kRoom, catalog.Connection(), "")->GetStringById(1, "EN", 0), "Blue");
    EXPECT_EQ(factory.GetObjectTyped(1001, kPhoto, catalog.Connection(), "")->GetStringById(51, "XXX", 0), "Sunset");
    EXPECT_EQ(catalog.Count("Items", "IsSynchronized = 0"), 0);
}

TEST_F(ItemCacheTest, SavingAnItemWithoutChangesInsideAUnitTakesNoWriteLock)
{
    auto room = factory.CreateObject(1001, kRoom, 0, catalog.Connection(), "");
    room->SetNumberById(101, "XXX", 2, 0);
    room->Save();
    // The unit's connection stays in a transaction until RollbackTrans at the end.
    std::unique_ptr<TAbstractDBConnection> unit = catalog.OpenSecondConnection();
    TTolvexItemFactory unitItems{catalog.Context(), "shop", *unit};
    TTolvexItem* item = unitItems.GetItem(1001);
    ASSERT_NE(item->FindObject(kRoom), nullptr);
    // A save with nothing to write succeeds, and the main connection can still write while the
    // unit is open.
    EXPECT_TRUE(item->Save());
    EXPECT_NO_THROW(catalog.Exec("UPDATE Items SET IsSynchronized = 1")) << "other connections may still write";
    unit->RollbackTrans();
}

TEST_F(ItemCacheTest, DiscardingKeepsItemsWithoutChanges)
{
    catalog.AddItem(1002);
    TTolvexItem* kept = items.GetItem(1001);
    // Loading an object is not a change, so 1001 survives the discard while 1002, with a pending
    // value, is dropped.
    kept->FindObject(kRoom);
    items.GetItem(1002)->CreateObject(kRoom, 0)->SetNumberById(101, "XXX", 3, 0);
    items.DiscardChanges();
    EXPECT_EQ(items.Count(), 1u);
    EXPECT_EQ(items.GetItem(1001), kept);
}

TEST_F(ItemCacheTest, TrimmingDropsOnlyUnreferencedItems)
{
    catalog.AddItem(1002);
    // Drops 1001 to no references, while 1002 keeps the one its GetItem gave. Trim removes only
    // 1001.
    items.GetItem(1001)->Release();
    TTolvexItem* held = items.GetItem(1002);
    items.Trim();
    EXPECT_EQ(items.Count(), 1u);
    EXPECT_EQ(items.GetItem(1002), held);
}

TEST_F(ItemCacheTest, ObjectsLoadFromTheValueCachesWhichEverySaveDrops)
{
    auto room = factory.CreateObject(1001, kRoom, 0, catalog.Connection(), "");
    room->SetStringById(1, "EN", "Blue", 0);
    room->SetStringById(1, "DE", "Blau", 0);
    room->SetNumberById(101, "XXX", 2, 0);
    room->Save();
    // A raw row in a language the catalog lacks, written outside the factory.
    catalog.Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                 "MemberType, StringValue) VALUES ('shop', 1001, 50, 1, 1, 'FR', 0, 1, 'Bleu')");

    TTolvexItem* item = items.GetItem(1001);
    TTolvexObject* cached = item->FindObject(kRoom);
    EXPECT_EQ(cached->GetStringById(1, "DE", 0), "Blau");
    EXPECT_TRUE(item->HasValueCache());
    // The string cache holds all three rows of the item, FR included, though the object skips it.
    EXPECT_EQ(item->GetStringCache().size(), 3u) << "every row of the item";
    EXPECT_FALSE(cached->HasValueById(1, "FR")) << "a language the catalog lacks is skipped";

    cached->SetNumberById(101, "XXX", 4, 0);
    EXPECT_TRUE(item->Save());
    catalog.Exec("UPDATE CNumbers SET NumberValue = 5");
    // The save dropped the caches, so Load reads the changed value 5 from the database.
    cached->Load();
    EXPECT_EQ(cached->GetIntegerById(101, "XXX", 0), 5) << "the caches were read afresh";
}

TEST_F(ItemCacheTest, TheDataFactoryKeepsOneItemCachePerCatalogAndSavesThemAll)
{
    TTolvexDataFactory data(catalog.Context(), catalog.Connection());
    TTolvexItemFactory& shop = data.GetItemFactory("shop");
    EXPECT_EQ(&data.GetItemFactory("shop"), &shop);
    // Catalog codes are compared case-sensitively, so "SHOP" gets its own item cache.
    EXPECT_NE(&data.GetItemFactory("SHOP"), &shop) << "letter case counts";
    shop.GetItem(1001)->CreateObject(kRoom, 0)->SetNumberById(101, "XXX", 3, 0);
    EXPECT_TRUE(data.SaveAll(""));
    EXPECT_EQ(catalog.Count("CNumbers"), 1);
    data.DiscardChanges("shop");
    EXPECT_EQ(shop.Count(), 0u);
    data.Clear();
}

// ---- one item, two ways of numbering its objects ----------------------------------

TEST_F(ItemCacheTest, TheFactoryNeverTakesAnIdThatACacheHoldsForAnUnsavedObject)
{
    // Instance 1 exists. The collection numbers its photo 2 and holds it unsaved, so the factory
    // must use 3 and SaveAll must meet no duplicate id.
    AddInstance(1001, kRoom, 1);
    TObjectCollection collection(catalog.Context());
    collection.Open("shop", catalog.Connection());
    TTolvexObject* cached = collection.CreateObject(1001, kPhoto, 0);
    EXPECT_EQ(cached->GetInstanceId(), 2);
    cached->SetStringById(51, "XXX", "cached", 0);

    auto direct = factory.CreateObject(1001, kPhoto, 0, catalog.Connection(), "");
    EXPECT_EQ(direct->GetInstanceId(), 3);
    EXPECT_NO_THROW(EXPECT_TRUE(collection.SaveAll()));
    EXPECT_EQ(catalog.Count("CObjectInstances", "ItemId = 1001"), 3);
}

TEST_F(ItemCacheTest, ACacheNeverTakesAnIdTheFactoryStoredAfterTheItemWasLoaded)
{
    TObjectCollection collection(catalog.Context());
    collection.Open("shop", catalog.Connection());
    // GetObject by tag makes a room numbered 1, still pending. The factory then takes 2, and the
    // cache must go on at 3, not at 2.
    collection.GetObject(1001, "Room")->SetNumberById(101, "XXX", 1, 0);  // id 1, pending
    auto direct = factory.CreateObject(1001, kPhoto, 0, catalog.Connection(), "");
    EXPECT_EQ(direct->GetInstanceId(), 2);
    TTolvexObject* cached = collection.CreateObject(1001, kPhoto, 0);
    EXPECT_EQ(cached->GetInstanceId(), 3);
    cached->SetStringById(51, "XXX", "cached", 0);
    EXPECT_NO_THROW(EXPECT_TRUE(collection.SaveAll()));
    EXPECT_EQ(catalog.Count("CObjectInstances", "ItemId = 1001"), 3);
}

TEST_F(ItemCacheTest, TheIdOfADeletedObjectIsNotGivenAwayBeforeItsRowsAreDeleted)
{
    TObjectCollection collection(catalog.Context());
    collection.Open("shop", catalog.Connection());
    // Id 1 is never saved and is deleted. The factory still skips it and gives 2, and the
    // collection's later save does not touch instance 2's rows.
    TTolvexObject* dropped = collection.GetObject(1001, "Room");  // id 1, never saved
    dropped->SetNumberById(101, "XXX", 1, 0);
    collection.DeleteObject(1001, dropped->GetInstanceId());  // its rows go at the next save

    auto direct = factory.CreateObject(1001, kRoom, 0, catalog.Connection(), "");
    EXPECT_EQ(direct->GetInstanceId(), 2);
    direct->SetNumberById(101, "XXX", 7, 0);
    direct->Save();
    EXPECT_TRUE(collection.SaveAll());
    EXPECT_EQ(factory.GetObjectByInstance(1001, 2, catalog.Connection(), "")->GetIntegerById(101, "XXX", 0), 7)
        << "the factory's object keeps its rows";
}

TEST_F(ItemCacheTest, AnIdFromTheInstanceSequenceSkipsIdsTheItemAlreadyHas)
{
    // The item already holds 1000001, so the room gets 1000002 and its save meets no duplicate id.
    AddInstance(1001, kPhoto, 1000001);  // numbered as "highest plus 1" long ago
    auto room = factory.GetObject(1001, kRoom, catalog.Connection(), "");
    room->SetNumberById(101, "XXX", 3, 0);
    EXPECT_NO_THROW(room->Save());
    EXPECT_EQ(room->GetInstanceId(), 1000002);
}

}  // namespace
