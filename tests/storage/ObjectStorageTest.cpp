// Loading and saving catalog objects on a real SQLite catalog: every member
// type in several languages, the rows each save leaves, instance ids and
// rows, binary data and sub-objects.
#include "common/BinaryDataInfo.h"
#include "common/Exceptions.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>

namespace {

// kArticle is the class whose members cover every member type in the storage tests; kOption is the
// class the sub-object test creates through the reference members Options and Choices.
constexpr int kArticle = 20;
constexpr int kOption = 21;

// Each test gets its own catalog with both classes declared and item 1001 added, plus a factory
// bound to that catalog's context, so no rows carry over between tests.
class ObjectStorageTest : public ::testing::Test {
protected:
    ObjectStorageTest()
    {
        // The third argument of Member decides the value table, as the row counts in the first
        // test show: types 1, 6 and 7 go to CStrings, 51, 52, 56 and 90 to CText, 101, 102, 104,
        // 152 and 153 to CNumbers, and 201 to 203 to CDates.
        catalog.DeclareClass(kArticle, "Article")
            .Member(1, "Title", 1, mfIsMultiLang)
            .Member(6, "Colors", 6, mfIsList | mfIsMultiple)
            .Member(7, "Url", 7)
            .Member(51, "Summary", 51, mfIsMultiLang)
            .Member(52, "Body", 52, mfIsMultiLang)
            .Member(56, "Lines", 56)
            .Member(90, "Template", 90)
            .Member(101, "Quantity", 101)
            .Member(102, "Link", 102)
            .Member(104, "Visible", 104)
            .Member(105, "Options", 105, mfIsMultiple)
            .Member(152, "Weight", 152)
            .Member(153, "Price", 153, mfIsMultiLang)
            .Member(201, "Published", 201)
            .Member(202, "OpensAt", 202)
            .Member(203, "Updated", 203, mfIsMultiLang)
            .Member(251, "Document", 251, mfIsMultiLang);
        // Option has a reference member of its own, Choices, so that a sub-object can hold
        // sub-objects; the delete test needs one that does.
        catalog.DeclareClass(kOption, "Option").Member(1, "Label", 1).Member(105, "Choices", 105, mfIsMultiple);
        // Item 1001 exists before any test runs, so Article() can open its object without further
        // setup.
        catalog.AddItem(1001);
    }

    // Each call builds a new object through the factory, so a test that calls it after a save sees
    // what the save left in the database, not what an earlier object held in memory.
    std::unique_ptr<TTolvexObject> Article(int itemId = 1001)
    {
        return factory.GetObjectTyped(itemId, kArticle, catalog.Connection(), "");
    }

    // catalog must be declared before factory: members are initialised in declaration order, and
    // the initialiser of factory calls catalog.Context().
    TCatalogFixture catalog;
    TTolvexObjectFactory factory{catalog.Context()};
};

// One value for the round trip; lang is "XXX" for members declared without mfIsMultiLang, and a
// language code for the others.
struct TValueCase {
    int member;
    const char* lang;
    const char* text;  // set and read through the text form
};

// The texts are compared as strings, so each one is written the way the getter gives it back
// (19.9, not 19.90). Members that depend on language appear in two languages so that each language
// needs its own row.
const TValueCase kEveryType[] = {
    {1, "EN", "Spring offer"},       {1, "DE", "Frühlingsangebot"},
    {6, "XXX", "red"},               {7, "XXX", "http://example.com/a?b=1&c=2"},
    {51, "EN", "A summary"},         {51, "DE", "Eine Zusammenfassung"},
    {52, "EN", "<p>Body & more</p>"}, {52, "DE", "<p>Inhalt</p>"},
    {56, "XXX", "one;two"},          {90, "XXX", "Price: <Article/Price>"},
    {101, "XXX", "12"},              {102, "XXX", "1002"},
    {104, "XXX", "1"},               {152, "XXX", "0.375"},
    {153, "EN", "19.9"},             {153, "DE", "21.5"},
    {201, "XXX", "2004-01-14"},      {203, "EN", "2004-01-14"},
    {203, "DE", "2004-03-01"},
};

TEST_F(ObjectStorageTest, EveryMemberTypeRoundTripsInSeveralLanguages)
{
    auto object = Article();
    // The tag comes from the class definition, so each value goes through the tag-based text
    // setter rather than the setter for its type.
    for (const TValueCase& c : kEveryType) {
        const std::string tag = object->GetClassDefinition()->GetMemberXmlTag(c.member);
        object->SetValueText(tag, c.lang, c.text, 0);
    }
    // The time member holds a fraction of a day: 0.75 × 24 h = 18 h. It is not in kEveryType and
    // is checked by number below.
    object->SetNumberById(202, "XXX", 0.75, 0);  // 18:00
    // ASSERT stops the test here if the save fails, so the loop below never compares against rows
    // that were never written.
    ASSERT_TRUE(object->Save());

    // Read back by the object's own queries and through an item's value caches.
    TObjectCollection collection(catalog.Context());
    // The collection is opened after the save, so its value caches are filled from the rows just
    // written.
    collection.Open("shop", catalog.Connection());
    std::unique_ptr<TTolvexObject> fresh = Article();
    // Both routes of reading must give the same values; fresh keeps its object alive for the
    // length of the loop.
    for (TTolvexObject* loaded : {fresh.get(), collection.GetObject(1001, "Article")}) {
        for (const TValueCase& c : kEveryType) {
            const std::string tag = loaded->GetClassDefinition()->GetMemberXmlTag(c.member);
            EXPECT_EQ(loaded->GetValueText(tag, c.lang, 0, false), c.text) << tag << " " << c.lang;
        }
        EXPECT_DOUBLE_EQ(loaded->GetNumberById(202, "XXX", 0), 0.75);
        // A freshly loaded object has no pending changes, so a later Save would have nothing new
        // to write.
        EXPECT_FALSE(loaded->IsModified());
    }
    // Each language of a member that depends on language is its own row, so Title in EN and DE
    // accounts for two of these four.
    EXPECT_EQ(catalog.Count("CStrings"), 4);  // Title x2, Colors, Url
    EXPECT_EQ(catalog.Count("CText"), 6);     // Summary x2, Body x2, Lines, Template
    EXPECT_EQ(catalog.Count("CNumbers"), 6);  // Quantity, Link, Visible, Weight, Price x2
    EXPECT_EQ(catalog.Count("CDates"), 4);    // Published, OpensAt, Updated x2
}

TEST_F(ObjectStorageTest, EachSaveRewritesTheRowsOfTheObject)
{
    auto object = Article();
    object->SetNumberById(101, "XXX", 5, 0);
    object->SetNumberById(201, "XXX", 38000, 0);
    object->SetStringById(1, "EN", "Title", 0);
    object->SetStringById(7, "XXX", "http://x", 0);
    object->Save();
    // The counts of 1 below show that the second save replaces the object's rows instead of adding
    // to them.
    object->Save();  // still modified: written again
    EXPECT_EQ(catalog.Count("CNumbers"), 1);
    EXPECT_EQ(catalog.Count("CDates"), 1);

    // Clearing Title and zeroing Quantity removes their rows; Url keeps its own, which is why
    // CStrings drops to 1 and not to 0.
    object->SetStringById(1, "EN", "", 0);
    object->SetNumberById(101, "XXX", 0, 0);
    object->Save();
    EXPECT_EQ(catalog.Count("CStrings"), 1) << "an empty text leaves no row";
    EXPECT_EQ(catalog.Count("CNumbers"), 0) << "nor does the number 0";
    // Reading a value that has no row gives the empty string.
    EXPECT_EQ(Article()->GetStringById(1, "EN", 0), "");
}

TEST_F(ObjectStorageTest, AValueOfAMemberTheClassLacksNeverBreaksASave)
{
    // Counter defines only member 101, so the string set under id 12 belongs to no member of the
    // class.
    catalog.DeclareClass(22, "Counter").Member(101, "Count", 101);
    auto counter = factory.GetObjectTyped(1001, 22, catalog.Connection(), "");
    counter->SetNumberById(101, "XXX", 1, 0);
    counter->SetStringById(12, "XXX", "no such member", 0);  // an id the class does not define
    // Two saves, so that the second one, which rewrites rows that already exist, also runs with
    // the stray value still in the object.
    EXPECT_NO_THROW(counter->Save());
    EXPECT_NO_THROW(counter->Save());
    EXPECT_EQ(catalog.Count("CStrings"), 0) << "no table of the class holds it";
    EXPECT_EQ(catalog.Count("CNumbers"), 1);
}

TEST_F(ObjectStorageTest, ARowOfALanguageTheCatalogLacksIsNeitherLoadedNorKept)
{
    auto object = Article();
    object->SetStringById(1, "EN", "English", 0);
    object->Save();
    // The instance id is needed to attach the hand-written row to this object.
    const int instanceId = object->GetInstanceId();
    // The FR row is inserted directly with SQL, past the object's setters, which is how a row in a
    // language the catalog lacks can exist at all.
    catalog.Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                 "MemberType, StringValue) VALUES ('shop', 1001, 20, :InstanceId, 1, 'FR', 0, 1, 'Français')",
                 {{"InstanceId", instanceId}});
    auto loaded = Article();
    EXPECT_FALSE(loaded->HasValueById(1, "FR"));
    loaded->SetStringById(1, "EN", "Changed", 0);
    // The save rewrites the object's rows from the values it loaded; the FR row was never loaded,
    // so it is not written back, and only the EN row remains.
    loaded->Save();
    EXPECT_EQ(catalog.Count("CStrings", "LangCode = 'FR'"), 0);
    EXPECT_EQ(catalog.Count("CStrings", "LangCode = 'EN'"), 1);
}

TEST_F(ObjectStorageTest, AFirstSaveNumbersTheObjectFromTheInstanceSequenceAndMarksTheItem)
{
    auto object = Article();
    // An object that has never been saved has instance id 0 and reads every value as empty.
    ASSERT_EQ(object->GetInstanceId(), 0);
    EXPECT_EQ(object->GetStringById(1, "EN", 0), "");
    object->SetStringById(7, "XXX", "http://x", 0);
    object->Save();
    // In a fresh fixture the instance sequence yields 1000001 first, so the first save takes that
    // number.
    EXPECT_EQ(object->GetInstanceId(), 1000001);
    // A top-level object has ParentInstanceId 0; sub-objects carry their parent's instance id
    // instead.
    EXPECT_EQ(catalog.Count("CObjectInstances", "ItemId = 1001 AND InstanceId = 1000001 AND ClassId = 20 "
                                                "AND ParentInstanceId = 0"),
              1);
    // The save also flags the item for synchronisation. The test checks only that DateModified is
    // above 40000, not its exact value.
    EXPECT_EQ(catalog.Count("Items", "ItemId = 1001 AND IsSynchronized = 0 AND DateModified > 40000"), 1);
    // A new object for the same item and class finds the saved instance again.
    EXPECT_EQ(Article()->GetInstanceId(), 1000001) << "the factory finds the object again";
}

TEST_F(ObjectStorageTest, AnObjectOpenedOnAFurtherPlacementBelongsToTheDataItem)
{
    catalog.AddItem(1005, 100, 1, 1001);  // a further placement of item 1001
    auto viaPlacement = Article(1005);
    viaPlacement->SetStringById(7, "XXX", "http://x", 0);
    viaPlacement->Save();
    // The object opened on placement 1005 reports 1001 as its data item, and its rows are written
    // under that item.
    EXPECT_EQ(viaPlacement->GetLinkedItemId(), 1001);
    EXPECT_EQ(catalog.Count("CStrings", "ItemId = 1001"), 1);
    // No instance row exists under the placement itself; 1005 reaches the object through 1001.
    EXPECT_EQ(catalog.Count("CObjectInstances", "ItemId = 1005"), 0);
    EXPECT_EQ(Article(1001)->GetStringById(7, "XXX", 0), "http://x");
    // Both placements open the same instance.
    EXPECT_EQ(Article(1005)->GetInstanceId(), viaPlacement->GetInstanceId());
}

TEST_F(ObjectStorageTest, ControlCharactersAreStoredAsBlanks)
{
    auto object = Article();
    // The literal is split after \x01 because a hex escape swallows every hex digit that follows
    // it; written as one literal, "\x01b" would be a single character.
    object->SetStringById(7, "XXX", "a\x01" "b\tc\nd", 0);
    object->Save();
    // Only the \x01 turns into a blank; tab and newline are kept as they are.
    EXPECT_EQ(Article()->GetStringById(7, "XXX", 0), "a b\tc\nd");
}

TEST_F(ObjectStorageTest, BinaryDataIsWrittenAtOnceWithItsCrcSizeAndMimeType)
{
    auto object = Article();
    std::istringstream empty("");
    TBinaryDataInfo info;
    // An empty stream writes no CBinary row.
    object->SetBinaryDataById(251, "EN", "image/png", empty, 0, &info);
    EXPECT_EQ(catalog.Count("CBinary"), 0);

    // The length 15 is given explicitly because the bytes contain a NUL, where construction from a
    // plain C string would stop.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\xff data", 15);
    std::istringstream data(bytes);
    object->SetBinaryDataById(251, "EN", "image/png", data, 0, &info);
    // The expected CRC is zlib's crc32 over the same 15 bytes, starting from 0.
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), 15));
    EXPECT_EQ(info.Crc, crc);
    EXPECT_EQ(info.Bytes, 15);
    EXPECT_EQ(info.MimeType, "image/png");
    // Binary data goes to the database as soon as it is set, so the object is not left modified
    // and needs no Save.
    EXPECT_FALSE(object->IsModified());

    // Stored with the instance it belongs to, even though nothing else was saved.
    auto loaded = Article();
    // The object is loaded fresh, so the data can only come from the stored row.
    std::ostringstream out;
    TBinaryDataInfo read;
    ASSERT_TRUE(loaded->GetBinaryDataById(251, "EN", out, 0, &read));
    EXPECT_EQ(out.str(), bytes);
    EXPECT_EQ(read.Crc, crc);
    // There is no DE row, so the info call returns false; it also accepts a null info pointer.
    EXPECT_FALSE(loaded->GetBinaryInfoById(251, "DE", 0, nullptr));

    // Written again: the one row takes the new value, its size, CRC and type.
    std::istringstream other("other");
    // Writing again to the same member and language replaces the existing row, which is why the
    // count stays at 1.
    loaded->SetBinaryDataById(251, "EN", "text/plain", other, 0, nullptr);
    EXPECT_EQ(catalog.Count("CBinary"), 1);
    std::ostringstream again;
    ASSERT_TRUE(Article()->GetBinaryDataById(251, "EN", again, 0, &read));
    EXPECT_EQ(again.str(), "other");
    EXPECT_EQ(read.Bytes, 5);
    EXPECT_EQ(read.MimeType, "text/plain");
    EXPECT_EQ(read.Crc, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>("other"), 5)));
    // Deleting binary data also acts on the database at once, with no Save.
    loaded->DeleteBinaryDataById(251, "EN", 0);
    EXPECT_EQ(catalog.Count("CBinary"), 0);
}

TEST_F(ObjectStorageTest, ClearAllEmptiesTheObjectAndDeletesItsBinaryRows)
{
    auto object = Article();
    object->SetStringById(7, "XXX", "http://x", 0);
    object->Save();
    std::istringstream data("bytes");
    // This DE binary row is written immediately, even though the object is not saved again.
    object->SetBinaryDataById(251, "DE", "application/pdf", data, 0, nullptr);

    // This object has never read the stored values before ClearAll is called.
    auto unloaded = Article();
    // ClearAll deletes the stored binary rows even though the object never loaded them.
    unloaded->ClearAll();
    EXPECT_EQ(catalog.Count("CBinary"), 0);
    EXPECT_TRUE(unloaded->IsEmpty()) << "the stored values do not come back";
    // After ClearAll a save writes only what was set afterwards, so the stored Url row is gone as
    // well.
    unloaded->SetNumberById(101, "XXX", 3, 0);
    unloaded->Save();
    EXPECT_EQ(catalog.Count("CStrings"), 0);
    EXPECT_EQ(Article()->GetIntegerById(101, "XXX", 0), 3);
}

TEST_F(ObjectStorageTest, SubObjectsAreCreatedAndDeletedThroughTheirReference)
{
    auto article = Article();
    // AddSubObject takes the reference member's tag, the class name of the sub-object and a
    // language; the handle keeps the returned sub-object.
    TCObjectHandle first(article->AddSubObject("Options", "Option", "XXX"));
    TCObjectHandle second(article->AddSubObject("Options", "Option", "XXX"));
    ASSERT_TRUE(first && second);
    // It returns null when the member is not a reference member or the class name is unknown.
    EXPECT_EQ(nullptr, article->AddSubObject("Title", "Option", "XXX")) << "not a reference member";
    EXPECT_EQ(nullptr, article->AddSubObject("Options", "Nothing", "XXX"));
    first->SetStringById(1, "XXX", "Size", 0);
    // first is saved before its own sub-object is added, and saved again after nested is created
    // under it.
    first->Save();
    TCObjectHandle nested(first->AddSubObject("Choices", "Option", "XXX"));
    first->Save();
    article->Save();
    // Exactly two instance rows have the article as parent, first and second; nested hangs under
    // first and is not counted.
    EXPECT_EQ(catalog.Count("CObjectInstances", "ParentInstanceId = " + std::to_string(article->GetInstanceId())), 2);

    // A sub-object with sub-objects of its own stays, and so does its reference.
    EXPECT_FALSE(article->DeleteNumberValueById(105, "XXX", first->GetInstanceId(), 0));
    // The refused delete leaves both references of Options in place.
    EXPECT_EQ(article->GetValueCountById(105, "XXX"), 2);
    // One without goes with its rows.
    EXPECT_TRUE(article->DeleteNumberValueById(105, "XXX", second->GetInstanceId(), 0));
    // Deleting second drops the reference count to 1 and removes second's instance row.
    EXPECT_EQ(article->GetValueCountById(105, "XXX"), 1);
    EXPECT_EQ(catalog.Count("CObjectInstances", "InstanceId = " + std::to_string(second->GetInstanceId())), 0);
    // first's Label row is still stored, since first was not deleted.
    EXPECT_EQ(catalog.Count("CStrings", "InstanceId = " + std::to_string(first->GetInstanceId())), 1);
}

TEST_F(ObjectStorageTest, LanguageCodesMatchWithoutRegardToCase)
{
    // A row stored under a lower-case code by another route.
    auto object = Article();
    // The object is saved first so that it has an instance id to attach the hand-inserted row to.
    object->SetStringById(1, "EN", "Title", 0);
    object->Save();
    catalog.Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                 "MemberType, StringValue) VALUES ('shop', 1001, 20, :InstanceId, 51, 'de', 0, 51, 'Alt')",
                 {{"InstanceId", object->GetInstanceId()}});

    auto mixed = Article();
    // A row stored under "de" is found when asking for "DE".
    EXPECT_EQ(mixed->GetStringById(51, "DE", 0), "Alt");
    // Codes in mixed case name the same languages as their upper-case forms, so each setter here
    // overwrites rather than adds.
    mixed->SetStringById(1, "en", "Title EN", 0);
    mixed->SetStringById(1, "De", "Titel", 0);
    mixed->SetStringById(51, "dE", "Neu", 0);
    // Price is set under "de" and then under "DE"; since both name one language, the later 3.5 is
    // the value that gets stored.
    mixed->SetNumberById(153, "de", 2.5, 0);
    mixed->SetNumberById(153, "DE", 3.5, 0);
    ASSERT_NO_THROW(mixed->Save());

    EXPECT_EQ(catalog.Count("CStrings"), 2) << "one row per language";
    EXPECT_EQ(catalog.Count("CText"), 1);
    EXPECT_EQ(catalog.Count("CNumbers"), 1);
    TObjectCollection collection(catalog.Context());
    collection.Open("shop", catalog.Connection());
    std::unique_ptr<TTolvexObject> fresh = Article();
    for (TTolvexObject* loaded : {fresh.get(), collection.GetObject(1001, "Article")}) {
        // Every spelling of a language code must find the same value, whether the object was
        // loaded fresh or taken from the collection's cache.
        for (const char* lang : {"EN", "en"})
            EXPECT_EQ(loaded->GetStringById(1, lang, 0), "Title EN") << lang;
        for (const char* lang : {"DE", "de", "De"}) {
            EXPECT_EQ(loaded->GetStringById(1, lang, 0), "Titel") << lang;
            EXPECT_EQ(loaded->GetStringById(51, lang, 0), "Neu") << lang;
            EXPECT_DOUBLE_EQ(loaded->GetNumberById(153, lang, 0), 3.5) << lang;
            EXPECT_TRUE(loaded->HasValueById(1, lang)) << lang;
            // One value per language, however the code is spelled.
            EXPECT_EQ(loaded->GetValueCountById(1, lang), 1) << lang;
        }
    }
}

// A trigger that refuses one text, so that a save fails half way through its inserts.
void RefuseText(TCatalogFixture& catalog, const std::string& text)
{
    // The text is placed inside the SQL string literal exactly as given, so it must contain no
    // single quote. RAISE(ABORT) makes the insert that carries the text fail.
    catalog.Exec("CREATE TRIGGER RefuseText BEFORE INSERT ON CStrings WHEN NEW.StringValue = '" + text +
                 "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

TEST_F(ObjectStorageTest, ASaveThatFailsHalfWayKeepsEveryStoredValue)
{
    auto object = Article();
    object->SetStringById(1, "EN", "Title", 0);
    object->SetStringById(1, "DE", "Titel", 0);
    object->SetStringById(7, "XXX", "http://x", 0);
    object->SetNumberById(101, "XXX", 5, 0);
    // This save sets up the stored state that the failing save must leave untouched.
    ASSERT_TRUE(object->Save());

    RefuseText(catalog, "refused");
    auto changed = Article();
    changed->SetStringById(1, "DE", "refused", 0);
    changed->SetNumberById(101, "XXX", 9, 0);
    // The DE insert is refused partway through the save, and the save throws.
    EXPECT_THROW(changed->Save(), ETolvexException);

    auto stored = Article();
    EXPECT_EQ(stored->GetStringById(1, "EN", 0), "Title");
    EXPECT_EQ(stored->GetStringById(1, "DE", 0), "Titel");
    EXPECT_EQ(stored->GetStringById(7, "XXX", 0), "http://x");
    // Quantity is still 5, not 9, so the rows the failed save had already changed are back as they
    // were.
    EXPECT_EQ(stored->GetIntegerById(101, "XXX", 0), 5);
    // Three CStrings rows, just as the first save left them.
    EXPECT_EQ(catalog.Count("CStrings"), 3);
}

TEST_F(ObjectStorageTest, AFirstSaveThatFailsWritesTheInstanceRowWhenSavedAgain)
{
    RefuseText(catalog, "refused");
    auto object = Article();
    object->SetStringById(7, "XXX", "refused", 0);
    EXPECT_THROW(object->Save(), ETolvexException);
    // The failed first save leaves no instance row behind.
    EXPECT_EQ(catalog.Count("CObjectInstances"), 0) << "the failed save left nothing";

    object->SetStringById(7, "XXX", "http://x", 0);
    // Saving the same object again writes the instance row now, so the object did not count it as
    // written after the failure.
    ASSERT_TRUE(object->Save());
    EXPECT_EQ(catalog.Count("CObjectInstances", "InstanceId = " + std::to_string(object->GetInstanceId())), 1);
    EXPECT_EQ(Article()->GetStringById(7, "XXX", 0), "http://x");
}

TEST_F(ObjectStorageTest, ASaveThatFailsInsideAUnitOfWorkUndoesOnlyItself)
{
    auto object = Article();
    object->SetStringById(1, "EN", "Title", 0);
    object->SetStringById(7, "XXX", "http://x", 0);
    ASSERT_TRUE(object->Save());
    RefuseText(catalog, "refused");

    // Objects opened on this connection write inside its transaction until CommitTrans is called.
    std::unique_ptr<TAbstractDBConnection> unit = catalog.OpenSecondConnection();
    catalog.AddItem(1002);
    auto earlier = factory.GetObjectTyped(1002, kArticle, *unit, "");
    earlier->SetStringById(7, "XXX", "kept", 0);
    // This save is made inside the unit before the failing save and must survive it.
    ASSERT_TRUE(earlier->Save());
    auto failing = factory.GetObjectTyped(1001, kArticle, *unit, "");
    failing->SetNumberById(101, "XXX", 3, 0);
    failing->SetStringById(1, "EN", "refused", 0);
    // The failing save undoes only its own writes; the transaction stays open for the commit that
    // follows.
    EXPECT_THROW(failing->Save(), ETolvexException);
    unit->CommitTrans();

    EXPECT_EQ(Article(1002)->GetStringById(7, "XXX", 0), "kept") << "the unit's earlier write stays";
    auto stored = Article();
    EXPECT_EQ(stored->GetStringById(1, "EN", 0), "Title");
    EXPECT_EQ(stored->GetStringById(7, "XXX", 0), "http://x");
    // No CNumbers row: the Quantity 3 written by the failing save is gone.
    EXPECT_EQ(catalog.Count("CNumbers"), 0);
}

}  // namespace

TEST_F(ObjectStorageTest, DeletingFromAnObjectNotYetReadTakesEffect)
{
    {
        auto article = Article();
        // The setters that take a name write through the same rows as the ones that take an id;
        // the reads at the end use names as well.
        article->SetString("Url", "http://example.com", 0);
        article->SetNumber("Quantity", 5, 0);
        article->SetLangString("Title", "EN", "Old", 0);
        ASSERT_TRUE(article->Save());
    }
    {
        // Fresh objects: nothing read yet when the deletes come.
        auto article = Article();
        EXPECT_EQ(article->GetValueCountById(7, "XXX"), 1) << "counting reads the stored values";
    }
    {
        auto article = Article();
        // Both deletes are made on an object that has never read its values; the check below shows
        // they still remove the stored Url and the EN Title.
        article->DeleteValueById(7, "XXX", 0);
        article->ClearMemberById(1, "");
        ASSERT_TRUE(article->Save());
    }
    auto again = Article();
    EXPECT_EQ(again->GetString("Url", 0), "");
    EXPECT_EQ(again->GetLangString("Title", "EN", 0), "");
    EXPECT_EQ(again->GetInteger("Quantity", 0), 5) << "other values stay";
}
