// Renumbering local items to global ids on a real catalog database: every
// table and reference, ids inside unpublished texts, the "Items" sequence,
// cancelling, and all or nothing when a statement fails.
#include "catalog/ItemRenumbering.h"
#include "common/Exceptions.h"
#include "storage/AbstractDBConnection.h"
#include "storage/CatalogTables.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// With kStart 5000, the first global id is 100005000, and each further renumbered item takes the
// next one.
constexpr int kStart = 5000;
constexpr int kFirstGlobal = kStart + 100000000;

// Fixture whose 'Items' local sequence starts at 7, so the tests can tell a reset to 0 apart from
// an untouched sequence.
class RenumberingTest : public ::testing::Test {
protected:
    RenumberingTest()
    {
        catalog.Exec("INSERT INTO LocalSequences (CatalogCode, SequenceName, LastId) VALUES ('shop', 'Items', 7)");
    }

    // Inserts a member row with ClassId 10, InstanceId 1, language 'XXX' and IndexId 0. The table
    // and column names are pasted into the SQL, while all values are bound.
    void Row(const std::string& table, const std::string& column, int itemId, const TVariant& value,
             int memberType = 1, int memberId = 1)
    {
        catalog.Exec("INSERT INTO " + table + " (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                     "IndexId, MemberType, " + column + ") VALUES ('shop', :ItemId, 10, 1, :MemberId, 'XXX', 0, "
                     ":MemberType, :Value)",
                     {{"ItemId", itemId}, {"MemberId", memberId}, {"MemberType", memberType}, {"Value", value}});
    }
    // Texts use member type 52 in CText.
    void Text(int itemId, const std::string& text, int memberId = 1) { Row("CText", "TextValue", itemId, text, 52, memberId); }
    std::string TextOf(int itemId, int memberId = 1)
    {
        return catalog.Scalar("SELECT TextValue FROM CText WHERE ItemId = :Id AND MemberId = :M",
                              {{"Id", itemId}, {"M", memberId}}).AsText();
    }
    std::int64_t ItemsSequence()
    {
        return catalog.Scalar("SELECT LastId FROM LocalSequences WHERE SequenceName = 'Items'").AsInteger();
    }
    void Renumber(int start = kStart)
    {
        // The callback records every (id, kind) report. It raises cancel once the count of
        // renumbered items reaches cancelAfter. With cancelAfter 0 this never happens, because the
        // count is at least 1 when compared.
        renumbering.RenumberNewItems(start, catalog.Connection(), [&](int id, int kind) {
            reports.push_back({id, kind});
            if (kind == TItemRenumbering::pkItemRenumbered && ++renumbered == cancelAfter)
                cancel = true;
        }, cancel);
    }

    TCatalogFixture catalog;
    TItemRenumbering renumbering{catalog};
    std::vector<std::pair<int, int>> reports;
    int renumbered = 0;
    int cancelAfter = 0;
    bool cancel = false;
};

}  // namespace

TEST_F(RenumberingTest, StandAloneIdsInTextsAreRewritten)
{
    // Each case fixes where an id may be replaced. An id needs a non-digit character on both
    // sides, so one at the very start or the very end stays. Replacing one id does not consume the
    // character that lets the next match, as in "\"1000001 1000001".
    const TItemRenumbering::TMapping mapping{{1000001, 101000000}, {1000002, 101000001}};
    struct TCase {
        std::string text;
        std::string expected;
        const char* why;
    } cases[] = {
        {"a 1000001 b", "a 101000000 b", "between blanks"},
        {"a 1000001 b 10000012 c", "a 101000000 b 10000012 c", "not the first digits of a longer number"},
        {"1000001 b", "1000001 b", "not at the very start"},
        {"a 1000001", "a 1000001", "not at the very end"},
        {"x1000001;", "x101000000;", "one non-digit character on each side"},
        {"\"1000001 1000001 x", "\"101000000 101000000 x", "two in a row"},
        {"1000001 1000001 x", "1000001 101000000 x", "one left alone does not hide the next"},
        {"?id=1000002&p=1000001#", "?id=101000001&p=101000000#", "several ids"},
    };
    for (const TCase& c : cases) {
        bool changed = false;
        EXPECT_EQ(TItemRenumbering::RewriteIds(c.text, mapping, changed), c.expected) << c.why;
        // changed must be true exactly when the text was altered.
        EXPECT_EQ(changed, c.text != c.expected) << c.why;
    }
}

TEST_F(RenumberingTest, LocalItemsGetGlobalIdsInEveryTableAndReference)
{
    // 1000000 and 50000000 lie outside the renumbered range and keep their ids, while 1000001 to
    // 49999999 are renumbered.
    for (int id : {1000000, 1000001, 1000002, 49999999, 50000000})
        catalog.AddItem(id, 100, 1);
    catalog.AddItem(1000003, 100, 1000001, 1000002);  // below 1000001, a placement of 1000002
    catalog.AddItem(300, 100, 1000002);
    Row("CStrings", "StringValue", 1000001, "name");
    Text(1000001, "text");
    Row("CBinary", "DataMimeType", 1000001, "image/png", 252);
    Row("CNumbers", "NumberValue", 1000001, 3.5, 101);
    Row("CDates", "DateValue", 1000001, 45000.0, 201);
    catalog.Exec("INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, InstanceId) VALUES ('shop', 1000001, 10, 1)");
    // Member type 102 marks an item reference, which follows the renumbering. Member type 101 is a
    // plain number, which keeps its value even when it equals a renumbered id.
    Row("CNumbers", "NumberValue", 300, 1000002.0, 102, 2);   // an item reference
    Row("CNumbers", "NumberValue", 300, 1000002.0, 101, 3);   // a plain number

    Renumber();

    // The new ids follow the order in which the items were found.
    std::map<int, int> newIds;
    // New ids are handed out in the order of the reports. For example, the first renumbered item
    // gets 100005000 and the second 100005001.
    int expected = kFirstGlobal;
    for (const auto& [id, kind] : reports)
        if (kind == TItemRenumbering::pkItemRenumbered)
            newIds[id] = expected++;
    ASSERT_EQ(newIds.size(), 4u) << "1000001, 1000002, 1000003 and 49999999";
    EXPECT_FALSE(newIds.count(1000000));
    EXPECT_FALSE(newIds.count(50000000));
    EXPECT_EQ(catalog.Count("Items", "ItemId > 1000000 AND ItemId < 50000000"), 0);

    const std::string a = std::to_string(newIds[1000001]);
    const std::string b = std::to_string(newIds[1000002]);
    const std::string c = std::to_string(newIds[1000003]);
    // Every object table must hold exactly one row under the new id of 1000001.
    for (const char* table : kObjectTables)
        EXPECT_EQ(catalog.Count(table, "ItemId = " + a), 1) << table;
    EXPECT_EQ(catalog.Count("Items", "ItemId = " + c + " AND ParentItemId = " + a + " AND LinkedItemId = " + b), 1);
    EXPECT_EQ(catalog.Count("Items", "ItemId = 300 AND ParentItemId = " + b), 1);
    EXPECT_EQ(catalog.Count("Items", "ItemId = " + b + " AND LinkedItemId = " + b), 1);
    EXPECT_EQ(catalog.Count("CNumbers", "MemberId = 2 AND NumberValue = " + b), 1) << "the reference follows";
    EXPECT_EQ(catalog.Count("CNumbers", "MemberId = 3 AND NumberValue = 1000002"), 1) << "a plain number stays";
    // The local sequence is reset to 0.
    EXPECT_EQ(ItemsSequence(), 0) << "new local items start again at 1000001";
}

// Only texts of items with IsSynchronized 0 are rewritten. Item 200 is reported once, and its text
// without ids gives no report.
TEST_F(RenumberingTest, TextsOfUnpublishedItemsAreRewritten)
{
    catalog.AddItem(1000001, 100, 1);
    catalog.AddItem(200, 100, 1);
    catalog.AddItem(201, 100, 1);
    catalog.Exec("UPDATE Items SET IsSynchronized = 0 WHERE ItemId = 200");  // unpublished
    Text(200, "<a href=\"1000001.html\">");
    Text(200, "no ids here", 2);
    Text(201, "<a href=\"1000001.html\">");  // published

    Renumber();

    EXPECT_EQ(TextOf(200), "<a href=\"" + std::to_string(kFirstGlobal) + ".html\">");
    EXPECT_EQ(TextOf(200, 2), "no ids here");
    EXPECT_EQ(TextOf(201), "<a href=\"1000001.html\">") << "a published item's text stays";
    const std::vector<std::pair<int, int>> expected{{1000001, TItemRenumbering::pkItemRenumbered},
                                                    {200, TItemRenumbering::pkTextRewritten}};
    EXPECT_EQ(reports, expected);
    // The rewritten item stays unpublished and gets a DateModified.
    EXPECT_EQ(catalog.Count("Items", "ItemId = 200 AND IsSynchronized = 0 AND DateModified > 0"), 1);
}

// With cancelAfter 1, the run stops after the first item. That item's new id appears in the text
// while its old id is gone. The other two items keep their ids, and the sequence stays at 7.
TEST_F(RenumberingTest, ACancelledRunKeepsWhatItDidAndTheSequence)
{
    for (int id : {1000001, 1000002, 1000003})
        catalog.AddItem(id, 100, 1);
    catalog.AddItem(200, 100, 1);
    catalog.Exec("UPDATE Items SET IsSynchronized = 0 WHERE ItemId = 200");
    Text(200, " 1000001 1000002 1000003 ");
    cancelAfter = 1;

    Renumber();

    ASSERT_EQ(reports.front().second, TItemRenumbering::pkItemRenumbered);
    const int first = reports.front().first;
    EXPECT_EQ(catalog.Count("Items", "ItemId > 1000000 AND ItemId < 50000000"), 2) << "two items keep their ids";
    EXPECT_EQ(catalog.Count("Items", "ItemId = " + std::to_string(kFirstGlobal)), 1);
    EXPECT_EQ(ItemsSequence(), 7) << "the items left must not get their ids handed out again";
    const std::string text = TextOf(200);
    EXPECT_EQ(text.find(std::to_string(first) + " "), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(kFirstGlobal)), std::string::npos) << text;
}

// An existing item already holds the second new id, so the run throws. Everything, the first
// renumbering included, is expected to be rolled back.
TEST_F(RenumberingTest, AFailureLeavesTheCatalogAsItWas)
{
    catalog.AddItem(1000001, 100, 1);
    catalog.AddItem(1000002, 100, 1000001);
    catalog.AddItem(kFirstGlobal + 1, 100, 1);  // the second new id is taken
    Row("CStrings", "StringValue", 1000001, "one");
    Row("CStrings", "StringValue", 1000002, "two");

    EXPECT_ANY_THROW(Renumber());
    EXPECT_EQ(catalog.Count("Items", "ItemId IN (1000001, 1000002)"), 2);
    EXPECT_EQ(catalog.Count("CStrings", "ItemId IN (1000001, 1000002)"), 2);
    EXPECT_EQ(catalog.Count("Items", "ItemId = " + std::to_string(kFirstGlobal)), 0);
    EXPECT_EQ(ItemsSequence(), 7);
}

TEST_F(RenumberingTest, StartIdsThatGiveNoValidIdsAreRefused)
{
    catalog.AddItem(1000001, 100, 1);
    catalog.AddItem(1000002, 100, 1);
    // A start of 2147483647 minus 100000000 makes the first id 2147483647, the int maximum, so the
    // second id cannot fit. A negative start is refused as well. Both cases throw before any row
    // changes.
    EXPECT_THROW(Renumber(2147483647 - 100000000), ECriticalTolvexException) << "the second id would overflow";
    EXPECT_THROW(Renumber(-1), ECriticalTolvexException);
    EXPECT_EQ(catalog.Count("Items", "ItemId IN (1000001, 1000002)"), 2);
}

TEST_F(RenumberingTest, RunsInsideTheCallersUnitOfWork)
{
    catalog.AddItem(1000001, 100, 1);
    {
        auto connection = catalog.OpenSecondConnection();
        // The renumbering runs on a connection the test owns, with an empty callback. The rollback
        // that follows must undo everything, which shows that RenumberNewItems does not commit on
        // its own.
        renumbering.RenumberNewItems(kStart, *connection, {}, cancel);
        connection->RollbackTrans();
    }
    EXPECT_EQ(catalog.Count("Items", "ItemId = 1000001"), 1) << "nothing is committed for the caller";
    EXPECT_EQ(ItemsSequence(), 7);
}

TEST_F(RenumberingTest, ARenumberedHomePageStaysTheHomePage)
{
    catalog.AddItem(1000001, 100, 1);
    // Item 708 of type 603 holds the home page's id as a string in its class 603 row. The test
    // expects that string to become the new id.
    catalog.AddItem(708, 603, 8);
    catalog.Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                 "MemberType, StringValue) VALUES ('shop', 708, 603, 1, 1, 'XXX', 0, 1, '1000001')");

    Renumber();

    EXPECT_EQ(catalog.Scalar("SELECT StringValue FROM CStrings WHERE ItemId = 708 AND ClassId = 603").AsText(),
              std::to_string(kFirstGlobal));
}
