// The rows one connection writes, recorded and written again into another
// connection's unit: the other connection sees exactly them until it rolls
// back, nobody else ever sees them, and rows changed or deleted by others
// in between do not stop the rest.
#include "SQLiteFixture.h"

#include "storage/ChangeRecorder.h"

#include <thread>

namespace {

class ChangeRecorderTest : public SQLiteFixture {
protected:
    void SetUp() override
    {
        factory = CreateAndOpen();
        Exec(Main(), "INSERT INTO Items (ItemId, Name) VALUES (1, 'one'), (2, 'two'), (3, 'three')");
    }

    TAbstractDBConnection& Main() { return factory->GetConnection(); }

    // The rows of Items as "id:name," in id order.
    static std::string Rows(TAbstractDBConnection& connection)
    {
        return Scalar(connection, "SELECT group_concat(ItemId || ':' || Name, ',') FROM "
                                  "(SELECT ItemId, Name FROM Items ORDER BY ItemId)")
            .AsText();
    }

    // Writes an update, an insert and a delete on an editor's connection, as
    // the preview writes unsaved values: recorded, then rolled back.
    std::string RecordAnEdit()
    {
        auto editor = factory->OpenSecondConnection();
        TChangeRecorder recorder(*editor);
        Exec(*editor, "UPDATE Items SET Name = 'one edited' WHERE ItemId = 1");
        Exec(*editor, "INSERT INTO Items (ItemId, Name) VALUES (4, 'four')");
        Exec(*editor, "DELETE FROM Items WHERE ItemId = 3");
        EXPECT_EQ(Rows(*editor), "1:one edited,2:two,4:four");
        std::string changes = recorder.Take();
        editor->RollbackTrans();
        return changes;
    }

    std::unique_ptr<TSQLiteConnectionFactory> factory;
};

TEST_F(ChangeRecorderTest, AnotherConnectionSeesTheRecordedRowsUntilItRollsBack)
{
    const std::string changes = RecordAnEdit();
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(Rows(Main()), "1:one,2:two,3:three") << "the editor's writes were rolled back";

    // Written on a thread of its own, as the preview's worker does.
    std::string seen;
    std::thread worker([&] {
        auto connection = factory->DetachedConnectionOpener()();
        WriteRecordedChanges(*connection, changes);
        seen = Rows(*connection);
        connection->RollbackTrans();
    });
    worker.join();
    EXPECT_EQ(seen, "1:one edited,2:two,4:four");
    EXPECT_EQ(Rows(Main()), "1:one,2:two,3:three") << "nothing of them stays";

    auto empty = factory->OpenSecondConnection();
    WriteRecordedChanges(*empty, "");
    TChangeRecorder nothing(*empty);
    EXPECT_EQ(nothing.Take(), "");
}

TEST_F(ChangeRecorderTest, RowsChangedOrDeletedMeanwhileLeaveTheRestAsRecorded)
{
    const std::string changes = RecordAnEdit();
    // Committed by another connection after the recording.
    Exec(Main(), "UPDATE Items SET Name = 'one by another' WHERE ItemId = 1");
    Exec(Main(), "DELETE FROM Items WHERE ItemId = 3");
    Exec(Main(), "INSERT INTO Items (ItemId, Name) VALUES (4, 'four by another')");

    auto connection = factory->OpenSecondConnection();
    WriteRecordedChanges(*connection, changes);
    EXPECT_EQ(Rows(*connection), "1:one edited,2:two,4:four");
    connection->RollbackTrans();
    EXPECT_EQ(Rows(Main()), "1:one by another,2:two,4:four by another");
}

}  // namespace
