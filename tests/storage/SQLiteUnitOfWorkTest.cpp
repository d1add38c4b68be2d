// How units of work on several connections of one database file behave:
// isolation, rollback, when the write lock is held, and what a writer that
// cannot get it is told.
#include "SQLiteFixture.h"

#include "storage/SQLiteDBConnection.h"
#include "storage/SQLiteErrors.h"

#include <sqlite3.h>

#include <thread>

namespace {

// SetUp opens the database through CreateAndOpen and adds one row, ItemId 1 named "committed".
// TryInsert turns a failed write into its message, so a test can compare busy errors as strings.
class SQLiteUnitOfWorkTest : public SQLiteFixture {
protected:
    void SetUp() override
    {
        factory = CreateAndOpen();
        // Written through the main connection. The tests below expect other connections to see its
        // writes without any CommitTrans call, and every row count below starts from this one row.
        Exec(Main(), "INSERT INTO Items (ItemId, Name) VALUES (1, 'committed')");
    }

    TAbstractDBConnection& Main() { return factory->GetConnection(); }

    static void InsertItem(TAbstractDBConnection& connection, int id)
    {
        Exec(connection, "INSERT INTO Items (ItemId, Name) VALUES (:Id, :Name)",
             {{"Id", id}, {"Name", "item " + std::to_string(id)}});
    }

    // Runs a write and returns the message it raised ("" when it succeeded).
    static std::string TryInsert(TAbstractDBConnection& connection, int id)
    {
        // Only ECriticalTolvexException is caught and turned into its message, which is how a busy
        // database reports itself here. Any other exception leaves the test as a failure.
        try {
            InsertItem(connection, id);
            return "";
        } catch (const ECriticalTolvexException& e) {
            return e.what();
        }
    }

    // Owned by the fixture. One test resets it while a connection it opened is still alive.
    std::unique_ptr<TSQLiteConnectionFactory> factory;
};

TEST_F(SQLiteUnitOfWorkTest, UnitSeesItsOwnWritesAndNobodyElseDoesBeforeCommit)
{
    // Second connections come back already inside a unit of work, so their writes stay private
    // until CommitTrans. The test on out-of-order calls shows BeginTrans failing on a fresh one.
    auto editor = factory->OpenSecondConnection();
    auto runner = factory->OpenSecondConnection();
    InsertItem(*editor, 2);
    Exec(*editor, "UPDATE Items SET Name = 'changed' WHERE ItemId = 1");

    EXPECT_EQ(Count(*editor, "Items"), 2);
    EXPECT_EQ(Scalar(*editor, "SELECT Name FROM Items WHERE ItemId = 1"), TVariant("changed"));
    EXPECT_EQ(Count(*runner, "Items"), 1);
    EXPECT_EQ(Count(Main(), "Items"), 1);
    EXPECT_EQ(Scalar(Main(), "SELECT Name FROM Items WHERE ItemId = 1"), TVariant("committed"));

    // CommitTrans ends the unit and BeginTrans opens the next, so the editor stays in a unit like
    // a fresh connection. The runner read before this commit yet sees 2 rows afterwards, so its
    // open unit keeps no snapshot of its earlier reads.
    editor->CommitTrans();
    editor->BeginTrans();
    EXPECT_EQ(Count(*runner, "Items"), 2);
    EXPECT_EQ(Scalar(Main(), "SELECT Name FROM Items WHERE ItemId = 1"), TVariant("changed"));
}

TEST_F(SQLiteUnitOfWorkTest, RollbackUndoesEveryWriteOfTheUnit)
{
    auto editor = factory->OpenSecondConnection();
    InsertItem(*editor, 2);
    InsertItem(*editor, 3);
    Exec(*editor, "UPDATE Items SET Name = 'changed' WHERE ItemId = 1");
    Exec(*editor, "DELETE FROM Items WHERE ItemId = 1");
    ASSERT_EQ(Count(*editor, "Items"), 2);

    // Rolling back undoes both inserts, the update and the delete together. The count goes from 2
    // (ids 2 and 3) back to 1, with the original name. Afterwards the connection is outside any
    // unit, so BeginTrans is needed before it is used again.
    editor->RollbackTrans();
    EXPECT_FALSE(editor->InTransaction());
    editor->BeginTrans();
    EXPECT_EQ(Count(*editor, "Items"), 1);
    EXPECT_EQ(Scalar(Main(), "SELECT Name FROM Items WHERE ItemId = 1"), TVariant("committed"));
}

TEST_F(SQLiteUnitOfWorkTest, UnitThatOnlyReadsHoldsNoLockAndSeesNewCommits)
{
    auto editor = factory->OpenSecondConnection();
    auto runner = factory->OpenSecondConnection();
    // A read alone takes no write lock, so the writes below on other connections go through
    // instead of getting the busy message.
    ASSERT_EQ(Count(*editor, "Items"), 1);  // the editor reads and then "waits for the user"

    EXPECT_EQ(TryInsert(Main(), 2), "");
    EXPECT_EQ(TryInsert(*runner, 3), "");
    runner->CommitTrans();
    runner->BeginTrans();

    EXPECT_FALSE(static_cast<TSQLiteDBConnection&>(*editor).HoldsWriteLock());
    // 3 rows: the seeded 1, id 2 written by the main connection and id 3 committed by the runner,
    // all seen by a unit that had already read.
    EXPECT_EQ(Count(*editor, "Items"), 3);
}

TEST_F(SQLiteUnitOfWorkTest, WritingUnitBlocksOtherWritersOnlyUntilItEnds)
{
    auto editor = factory->OpenSecondConnection();
    auto runner = factory->OpenSecondConnection();
    // The lock stays with the editor until its unit commits, rolls back or its connection goes
    // away, as the tests below show.
    InsertItem(*editor, 2);  // unsaved preview values: the editor now holds the lock

    // Both other writers are refused with SQLiteBusyMessage while the editor's unit is open.
    EXPECT_EQ(TryInsert(Main(), 10), SQLiteBusyMessage);
    EXPECT_EQ(TryInsert(*runner, 11), SQLiteBusyMessage);
    EXPECT_EQ(Count(*runner, "Items"), 1) << "reads go on while the lock is held";

    editor->CommitTrans();  // save
    editor->BeginTrans();
    // The failed insert did not end the runner's unit. Its retry now succeeds and takes the lock
    // in turn.
    EXPECT_EQ(TryInsert(*runner, 11), "") << "the runner's unit is still usable after the busy error";
    EXPECT_EQ(TryInsert(*editor, 12), SQLiteBusyMessage) << "now the runner holds the lock";
    // Rolling back drops id 11 and frees the lock, which is why the final list has no 11.
    runner->RollbackTrans();
    runner->BeginTrans();
    EXPECT_EQ(TryInsert(Main(), 10), "");
    EXPECT_EQ(TryInsert(*editor, 12), "");
    editor->CommitTrans();
    editor->BeginTrans();

    std::vector<std::int64_t> ids;
    TQueryGuard query(Main());
    query->SetSQL("SELECT ItemId FROM Items ORDER BY ItemId");
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        ids.push_back(rows.Field("ItemId").AsInteger());
    // Expected ids: 1 from SetUp, 2 and 12 committed by the editor, and 10 from the main
    // connection. Id 11 was rolled back.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 10, 12}));
}

TEST_F(SQLiteUnitOfWorkTest, DisconnectAndDestructionRollBackAndGiveUpTheLock)
{
    auto editor = factory->OpenSecondConnection();
    InsertItem(*editor, 2);
    // Disconnect rolls back the pending insert of 2 and gives up the lock, so the main connection
    // can then write 3.
    editor->Disconnect();
    EXPECT_FALSE(editor->InTransaction());
    EXPECT_EQ(TryInsert(Main(), 3), "");

    auto runner = factory->OpenSecondConnection();
    InsertItem(*runner, 4);
    // Destroying a connection with a pending write likewise rolls it back and frees the lock. The
    // final count of 3 is ids 1, 3 and 5.
    runner.reset();
    EXPECT_EQ(TryInsert(Main(), 5), "");
    EXPECT_EQ(Count(Main(), "Items"), 3);
}

// A pool job may hold the last share of a connection and free it on its
// thread while the window's thread opens the next one; the factory's list
// of its connections stays whole, and a connection that outlives its
// factory is freed on its thread all the same.
TEST_F(SQLiteUnitOfWorkTest, ConnectionsFreedOnOtherThreadsWhileMoreAreOpened)
{
    const std::size_t before = factory->LiveConnections()->Connections.size();
    std::vector<std::thread> freeing;
    for (int i = 0; i < 300; ++i) {
        std::shared_ptr<TAbstractDBConnection> connection = factory->OpenSecondConnection();
        // The connection is moved into the thread, so the thread drops the last reference and
        // destroys it there, while this loop keeps opening new ones.
        freeing.emplace_back([connection = std::move(connection)]() mutable { connection.reset(); });
    }
    for (std::thread& thread : freeing)
        thread.join();
    // Every connection freed on another thread has left the factory's list, which is back at its
    // size before the loop. The main connection still draws sequence numbers afterwards.
    EXPECT_EQ(factory->LiveConnections()->Connections.size(), before);
    EXPECT_GT(Main().NextSequenceId("SHOP", "Items"), 0);

    std::shared_ptr<TAbstractDBConnection> survivor = factory->OpenSecondConnection();
    InsertItem(*survivor, 2);
    // The factory goes first. The survivor, still holding the lock with its uncommitted insert, is
    // then destroyed on another thread.
    factory.reset();
    std::thread([survivor = std::move(survivor)]() mutable { survivor.reset(); }).join();
}

TEST_F(SQLiteUnitOfWorkTest, TransactionCallsOutOfOrderAreDeveloperErrors)
{
    auto editor = factory->OpenSecondConnection();
    // A fresh second connection is already inside a unit, so another BeginTrans is a developer
    // error. After CommitTrans no unit is open, so neither CommitTrans nor RollbackTrans is
    // allowed.
    EXPECT_THROW(editor->BeginTrans(), EDeveloperTolvexException);
    editor->CommitTrans();
    EXPECT_THROW(editor->CommitTrans(), EDeveloperTolvexException);
    EXPECT_THROW(editor->RollbackTrans(), EDeveloperTolvexException);
}

// A writer outside this program (here a plain SQLite connection) holds the
// lock: the program waits the busy timeout, then gets the busy message.
class SQLiteBusyTest : public SQLiteUnitOfWorkTest {
protected:
    void SetUp() override
    {
        SQLiteUnitOfWorkTest::SetUp();
        // A raw sqlite3 handle on the same file as the factory's "shop" database, outside the
        // program's connection classes.
        ASSERT_EQ(sqlite3_open(SQLiteDatabaseFileName(dir, "shop").c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, and the insert of 100 stays uncommitted
        // until ReleaseOther.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO Items (ItemId) VALUES (100)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    // SQLite rolls back a transaction still open when its handle is closed, so a test that never
    // calls ReleaseOther leaves no row 100.
    void TearDown() override { sqlite3_close(other); }

    // Commits row 100 and frees the lock; the ASSERT fails the test if the commit does not
    // succeed.
    void ReleaseOther() { ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }

    sqlite3* other = nullptr;
};

TEST_F(SQLiteBusyTest, WritesFailWithTheBusyMessageAndSucceedOnceTheLockIsFree)
{
    auto editor = factory->OpenSecondConnection();
    EXPECT_EQ(TryInsert(Main(), 2), SQLiteBusyMessage);
    EXPECT_EQ(TryInsert(*editor, 3), SQLiteBusyMessage);
    // The busy error leaves the editor's unit open, so the retry below runs in the same unit.
    EXPECT_TRUE(editor->InTransaction());
    try {
        // Drawing a sequence number is a write too, so it meets the same lock and must fail with
        // the busy message.
        factory->NextSequenceId("shop", "Items");
        ADD_FAILURE() << "a sequence number was drawn while the catalog was locked";
    } catch (const ECriticalTolvexException& e) {
        EXPECT_STREQ(e.what(), SQLiteBusyMessage);
    }

    ReleaseOther();
    EXPECT_EQ(TryInsert(Main(), 2), "");
    EXPECT_EQ(TryInsert(*editor, 3), "");
    editor->CommitTrans();
    editor->BeginTrans();
    EXPECT_EQ(factory->NextSequenceId("shop", "Items"), 1) << "the failed draw used no number";
    // 4 rows: id 1 from SetUp, 100 committed by ReleaseOther, and 2 and 3 written after the
    // release.
    EXPECT_EQ(Count(Main(), "Items"), 4);
}

TEST_F(SQLiteBusyTest, ReadsAreNeverBlockedByTheWriter)
{
    auto editor = factory->OpenSecondConnection();
    // The uncommitted row 100 is invisible to both readers, and neither read is refused while the
    // other handle holds the lock.
    EXPECT_EQ(Count(*editor, "Items"), 1);
    EXPECT_EQ(Count(Main(), "Items"), 1);
}

}  // namespace
