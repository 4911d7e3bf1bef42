#include "foundation/db/DatabaseQueueRecusive.h"
#include "foundation/db/DbError.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/UserDatabaseCalls.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "platform/DispatchQueue.h"
#include "platform/SoftAssert.h"

#include "DbTestSupport.h"
#include "HeldFileOpening.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

class DbQueueTest : public ::testing::Test {
protected:
    qint64 count(DbQueue& queue)
    {
        qint64 rows = -1;
        queue.inDatabase([&](DbConnection& db) {
            auto result = db.executeQuery(QStringLiteral("SELECT count(*) FROM notes"));
            if (result && result.value().next())
                rows = result.value().int64(0);
        });
        return rows;
    }

    testsupport::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("q.db"));
};

TEST_F(DbQueueTest, BlocksRunOneAtATimeOnTheQueuesOwnThread)
{
    dbtest::makePlainDatabase(path, {});
    auto queue = DbQueue::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    QThread* queueThread = nullptr;
    queue->inDatabase([&](DbConnection&) { queueThread = QThread::currentThread(); });
    EXPECT_NE(queueThread, QThread::currentThread());

    // Writers on several threads, each a read-modify-write that would lose updates if two
    // blocks overlapped.
    ASSERT_TRUE(queue->inTransaction([](DbConnection& db, bool&) {
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE counter (n integer)")));
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO counter VALUES (0)")));
    }));
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                queue->inDatabase([](DbConnection& db) {
                    auto read = db.executeQuery(QStringLiteral("SELECT n FROM counter"));
                    const qint64 n = read && read.value().next() ? read.value().int64(0) : -1;
                    read.value().close();
                    (void)db.executeUpdate(QStringLiteral("UPDATE counter SET n = ?"), {n + 1});
                });
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    qint64 total = 0;
    queue->inDatabase([&](DbConnection& db) {
        auto read = db.executeQuery(QStringLiteral("SELECT n FROM counter"));
        ASSERT_TRUE(read && read.value().next());
        total = read.value().int64(0);
    });
    EXPECT_EQ(total, 100);
}

TEST_F(DbQueueTest, AFileThatCannotBeOpenedGivesNoQueue)
{
    EXPECT_FALSE(DbQueue::databaseQueueWithPath(dir.filePath(QStringLiteral("missing/dir/q.db"))));
    EXPECT_FALSE(DatabaseQueueRecusive::databaseQueueWithPath(dir.filePath(QStringLiteral("missing/dir/q.db"))));
    EXPECT_FALSE(ZqEncryptoDatabaseQueue::databaseQueueWithPath(dir.filePath(QStringLiteral("missing/dir/q.db"))));
}

TEST_F(DbQueueTest, TransactionsCommitRollBackAndRefuseToNest)
{
    dbtest::makePlainDatabase(path, {});
    auto queue = DatabaseQueueRecusive::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    EXPECT_TRUE(queue->inTransaction([](DbConnection& db, bool&) {
        (void)db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES ('committed')"));
    }));
    EXPECT_TRUE(queue->inDeferredTransaction([](DbConnection& db, bool& rollback) {
        (void)db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES ('rolled back')"));
        rollback = true;
    }));
    EXPECT_EQ(count(*queue), 1);

    platform::setSoftAssertStops(false);
    bool innerRan = false;
    platform::Status nested;
    queue->inDatabase([&](DbConnection&) {
        nested = queue->inTransaction([&](DbConnection&, bool&) { innerRan = true; });
    });
    ASSERT_FALSE(nested);
    EXPECT_EQ(nested.error().code, dberror::Reentrant);
    EXPECT_FALSE(innerRan);
}

TEST_F(DbQueueTest, TheUserDatabaseTransactionAnswersFalseWhenItsBlockRollsBack)
{
    dbtest::makePlainDatabase(path, {});
    const std::shared_ptr<DbQueue> queue = DatabaseQueueRecusive::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    const auto insert = [](const char* note) {
        return [note](DbConnection& db) {
            (void)db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {QString::fromUtf8(note)});
            return std::string_view(note) == "kept";
        };
    };
    EXPECT_TRUE(user_db::inTransaction(queue, insert("kept")));
    EXPECT_FALSE(user_db::inTransaction(queue, insert("rolled back")));
    EXPECT_FALSE(user_db::inTransaction(nullptr, insert("kept")));
    EXPECT_EQ(count(*queue), 1);
}

TEST_F(DbQueueTest, AFailedCommitIsRolledBackAndReported)
{
    dbtest::makePlainDatabase(path, {});
    auto queue = DbQueue::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    ASSERT_TRUE(queue->inTransaction([](DbConnection& db, bool&) {
        ASSERT_TRUE(db.executeStatements(QStringLiteral(
            "CREATE TABLE parent (id integer PRIMARY KEY);"
            "CREATE TABLE child (parent integer REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED);")));
    }));
    queue->inDatabase([](DbConnection& db) { ASSERT_TRUE(db.executeUpdate(QStringLiteral("PRAGMA foreign_keys = ON"))); });
    // A deferred constraint fails only at the commit.
    const platform::Status status = queue->inTransaction([](DbConnection& db, bool&) {
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO child VALUES (7)")));
    });
    EXPECT_FALSE(status);
    queue->inDatabase([](DbConnection& db) {
        EXPECT_FALSE(db.isInTransaction());
        auto rows = db.executeQuery(QStringLiteral("SELECT count(*) FROM child"));
        ASSERT_TRUE(rows && rows.value().next());
        EXPECT_EQ(rows.value().int64(0), 0);
    });
}

TEST_F(DbQueueTest, TheRecursiveQueueRunsANestedBlockAtOnceOnTheSameConnection)
{
    dbtest::makePlainDatabase(path, {});
    auto queue = DatabaseQueueRecusive::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    std::vector<int> order;
    DbConnection* outerConnection = nullptr;
    DbConnection* innerConnection = nullptr;
    const platform::Status status = queue->inTransaction([&](DbConnection& db, bool&) {
        outerConnection = &db;
        order.push_back(1);
        queue->inDatabase([&](DbConnection& inner) {
            innerConnection = &inner;
            order.push_back(2);
            EXPECT_TRUE(inner.isInTransaction()) << "inside the outer block's transaction";
            EXPECT_TRUE(inner.executeUpdate(QStringLiteral("INSERT INTO notes VALUES ('nested')")));
        });
        order.push_back(3);
    });
    EXPECT_TRUE(status);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(innerConnection, outerConnection);
    EXPECT_EQ(count(*queue), 1);
}

TEST_F(DbQueueTest, ClosingDropsTheConnectionAndTheNextBlockReopensIt)
{
    dbtest::makePlainDatabase(path);
    auto queue = DbQueue::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    queue->close();
    EXPECT_EQ(count(*queue), 2);
}

TEST_F(DbQueueTest, TheEncryptedQueueKeysEncryptedFilesAlsoAfterReopening)
{
    dbtest::makePlainDatabase(path);
    ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(path, SqliteDBEncryptManager::databasePassphrase()));
    auto queue = ZqEncryptoDatabaseQueue::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    EXPECT_TRUE(queue->isKeyed());
    EXPECT_EQ(count(*queue), 2);
    queue->close();
    EXPECT_EQ(count(*queue), 2);
}

TEST_F(DbQueueTest, TheEncryptedQueueUsesAPlainFileWithoutAKey)
{
    dbtest::makePlainDatabase(path);
    auto queue = ZqEncryptoDatabaseQueue::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    EXPECT_FALSE(queue->isKeyed());
    EXPECT_EQ(count(*queue), 2);
    queue.reset();
    EXPECT_TRUE(dbtest::readsPlain(path));
}

// A user's store whose connection was closed (a failed upgrade closes the queues before it
// resets the files; the stores were let go) is opened again by the next block on its queue. When
// its write-ahead log opens but the log's shared memory cannot be had then (the user's folder
// went between the two, a folder stands in its place), the connection is not in that mode: the
// block fails as any block on an unreadable store does, and the checkpoint of a log that is not
// there is never asked for (SQLite reads through a null shared memory there).
TEST_F(DbQueueTest, AStoreReopenedWithoutItsLogsSharedMemoryFailsItsBlockAndStaysWhole)
{
    struct Case {
        const char* what;
        bool holdWhileTheLogOpens;
        std::function<void(const QString& folder, const QString& store)> spoil;
        bool storeStays;
    };
    const Case cases[] = {
        {"the user's folder goes between the log and its shared memory", true,
         [](const QString& folder, const QString&) { ASSERT_TRUE(QDir(folder).removeRecursively()); }, false},
        {"a folder stands in the shared memory's place", false,
         [](const QString&, const QString& store) { ASSERT_TRUE(QDir().mkdir(store + QStringLiteral("-shm"))); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(QString::fromUtf8(c.what).left(12));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString store = folder + QStringLiteral("/103100001.db");
        dbtest::makePlainDatabase(store, {QStringLiteral("kept")});
        ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(store, SqliteDBEncryptManager::databasePassphrase()));
        auto queue = ZqEncryptoDatabaseQueue::databaseQueueWithPath(store);
        ASSERT_TRUE(queue);
        ASSERT_TRUE(queue->isKeyed());
        queue->close();

        std::optional<HeldFileOpening> held;
        if (c.holdWhileTheLogOpens)
            held.emplace(QStringLiteral("-wal"));
        else
            c.spoil(folder, store);
        auto writing = std::async(std::launch::async, [&] {
            return queue->inTransaction([](DbConnection& db, bool&) {
                (void)db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {QStringLiteral("late")});
            });
        });
        if (held) {
            // Released whatever the wait says, so a failure never leaves the queue's thread held.
            EXPECT_TRUE(testsupport::waitUntil([&] { return held->isHolding(); }));
            c.spoil(folder, store);
            held->release();
        }
        EXPECT_FALSE(writing.get()) << "a write on a store that cannot be read is told as done";
        held.reset();

        if (c.storeStays) {
            ASSERT_TRUE(QDir().rmdir(store + QStringLiteral("-shm")));
            EXPECT_EQ(count(*queue), 1) << "the store reads again once its shared memory can be had";
        }
        queue.reset();
        EXPECT_EQ(QFileInfo::exists(store), c.storeStays);
    }
}

// The set-up of a returning user converts the store in place (a plain one is encrypted) only
// while no connection of the process has it open. A queue of the earlier set-up that is opening
// the file again just then counts as having it open: otherwise its rows would go into the file
// the conversion took away, and be lost.
TEST_F(DbQueueTest, AStoreIsNotConvertedUnderAQueueThatIsOpeningIt)
{
    dbtest::makePlainDatabase(path, {QStringLiteral("kept")});
    auto queue = DbQueue::databaseQueueWithPath(path);
    ASSERT_TRUE(queue);
    queue->close();

    HeldFileOpening held(QStringLiteral("/q.db"));
    auto writing = std::async(std::launch::async, [&] {
        return queue->inTransaction([](DbConnection& db, bool&) {
            (void)db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {QStringLiteral("late")});
        });
    });
    // Released whatever the wait says, so a failure never leaves the queue's thread held.
    EXPECT_TRUE(testsupport::waitUntil([&] { return held.isHolding(); }));
    const platform::Status converted = SqliteDBEncryptManager::encryptExistDatabase(path, SqliteDBEncryptManager::databasePassphrase());
    held.release();
    EXPECT_TRUE(writing.get());
    queue.reset();

    EXPECT_FALSE(converted);
    const QStringList notes = dbtest::readsPlain(path) ? dbtest::readNotes(path)
                                                       : dbtest::readNotes(path, SqliteDBEncryptManager::databasePassphrase());
    EXPECT_EQ(notes, (QStringList{QStringLiteral("kept"), QStringLiteral("late")}));
}

} // namespace
