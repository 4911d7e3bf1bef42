#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/DatabaseUpdater.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "foundation/category/OtherUnit.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include "DatabaseSetupFixture.h"
#include "DbTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "testsupport/Wait.h"

#include <atomic>
#include <future>
#include <semaphore>

namespace {

using dbtest::MigratingModule;

class DatabaseInterfaceInstanceTest : public dbtest::DatabaseSetupFixture {
protected:
    std::shared_ptr<MigratingModule> addModule(const QString& accessor, std::function<QString()> database,
                                               MigratingModule::Steps steps = {})
    {
        return dbtest::addModule(registry, accessor, std::make_shared<MigratingModule>(std::move(database), std::move(steps)));
    }

    QString version(const QString& path) const { return DatabaseUpdater::getDBInfoValue(path).sValue; }

    // Writes a note into each database through its queue.
    void writeNotes(const QString& userNote, const QString& snsNote)
    {
        databases->userDatabaseQueue()->inDatabase([&](DbConnection& db) {
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE IF NOT EXISTS notes (body text)")));
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {userNote}));
        });
        databases->snsDatabaseQueue()->inDatabase([&](DbConnection& db) {
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE IF NOT EXISTS notes (body text)")));
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {snsNote}));
        });
    }

    QStringList userNotes() const { return dbtest::readNotes(userPath(), SqliteDBEncryptManager::databasePassphrase()); }
    QStringList snsNotes() const { return dbtest::readNotes(snsPath()); }

    std::function<QString()> userDatabase() const
    {
        return [this] { return databases->userDatabasePath(); };
    }
};

TEST_F(DatabaseInterfaceInstanceTest, TheRegistryCreatesOneDatabaseInterface)
{
    EXPECT_EQ(DatabaseInterfaceInstance::instance(registry), databases);
    EXPECT_EQ(registry.databaseInterface(), databases);
    EXPECT_EQ(registry.interfaces().size(), 1);
}

TEST_F(DatabaseInterfaceInstanceTest, AStudentsFirstLoginCopiesStampsAndEncryptsTheUserDatabase)
{
    auto module = addModule(QStringLiteral("recorder"), userDatabase());
    ASSERT_TRUE(databases->setupDatabase(context(DatabaseInterfaceInstance::kStudentUserType)));

    EXPECT_EQ(databases->userDatabasePath(), userPath());
    EXPECT_EQ(databases->snsDatabasePath(), snsPath());
    EXPECT_TRUE(QFileInfo(cache.filePath(QStringLiteral("12"))).isDir());
    for (const QString& path : {cache.filePath(QStringLiteral("12")), snsPath()})
        EXPECT_TRUE(platform::Sandbox::isExcludedFromBackup(path)) << path.toStdString();
    EXPECT_TRUE(module->asked.empty()) << "databases made from their templates now need no migration";
    EXPECT_EQ(version(userPath()), QStringLiteral("1"));
    EXPECT_EQ(version(snsPath()), QStringLiteral("1"));

    ASSERT_TRUE(databases->userDatabaseQueue());
    ASSERT_TRUE(databases->snsDatabaseQueue());
    EXPECT_TRUE(databases->userDatabaseQueue()->isKeyed());
    EXPECT_FALSE(dbtest::readsPlain(userPath()));
    EXPECT_TRUE(dbtest::readsPlain(snsPath()));
    writeNotes(QStringLiteral("mine"), QStringLiteral("social"));
    EXPECT_EQ(userNotes(), QStringList{QStringLiteral("mine")});
    EXPECT_EQ(snsNotes(), QStringList{QStringLiteral("social")});
    // The copy just exported commits through the write-ahead log, without a sync per commit.
    databases->userDatabaseQueue()->inDatabase([](DbConnection& db) {
        const auto pragma = [&db](const char* name) {
            auto rows = db.executeQuery(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
            return rows && rows.value().next() ? rows.value().text(0) : QString();
        };
        EXPECT_EQ(pragma("journal_mode"), QStringLiteral("wal"));
        EXPECT_EQ(pragma("synchronous"), QStringLiteral("1"));
    });
}

TEST_F(DatabaseInterfaceInstanceTest, TheUserDatabasesReaderReadsBesideItsQueueAndOnlyReads)
{
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("committed"), QStringLiteral("social"));
    const auto reader = databases->userDatabaseReaderQueue();
    ASSERT_TRUE(reader);
    EXPECT_NE(reader, databases->userDatabaseQueue());
    EXPECT_TRUE(reader->isKeyed());
    const auto readNotes = [&reader] {
        QStringList notes;
        reader->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(QStringLiteral("SELECT body FROM notes ORDER BY rowid"));
            while (rows && rows.value().next())
                notes << rows.value().text(0);
        });
        return notes;
    };
    // Read while a block of the queue holds a write it has not committed: the reader does not
    // wait for the block, and sees the last commit.
    const platform::Status written = databases->userDatabaseQueue()->inTransaction([&](DbConnection& db, bool&) {
        ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {QStringLiteral("pending")}));
        EXPECT_EQ(readNotes(), QStringList{QStringLiteral("committed")});
    });
    ASSERT_TRUE(written);
    EXPECT_EQ(readNotes(), (QStringList{QStringLiteral("committed"), QStringLiteral("pending")}));
    reader->inDatabase([](DbConnection& db) {
        EXPECT_FALSE(db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {QStringLiteral("stray")}));
    });
    EXPECT_EQ(userNotes(), (QStringList{QStringLiteral("committed"), QStringLiteral("pending")}));

    databases->releaseDatabases();
    EXPECT_FALSE(databases->userDatabaseReaderQueue());
}

TEST_F(DatabaseInterfaceInstanceTest, AReturningLoginKeepsTheDataAndStampsTheVersionAgain)
{
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("kept"), QStringLiteral("kept too"));
    const auto firstQueue = databases->userDatabaseQueue();
    ASSERT_TRUE(DatabaseUpdater::setDBInfoValue(QStringLiteral("0"), snsPath()));

    auto module = addModule(QStringLiteral("recorder"), userDatabase());
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_TRUE(module->asked.empty());
    EXPECT_NE(databases->userDatabaseQueue(), firstQueue) << "every set-up opens new queues";
    EXPECT_EQ(version(snsPath()), QStringLiteral("1")) << "the user database's version alone decides; both are stamped";
    EXPECT_EQ(userNotes(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(snsNotes(), QStringList{QStringLiteral("kept too")});
}

TEST_F(DatabaseInterfaceInstanceTest, AnUpdateMigratesBothDatabasesThroughSeveralVersions)
{
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("old message"), QStringLiteral("old post"));

    schemaVersion = 3;
    auto messages = addModule(QStringLiteral("messages"), userDatabase(),
                              {{2, {QStringLiteral("CREATE TABLE probe (id integer, body text)")}},
                               {3, {QStringLiteral("ALTER TABLE probe ADD COLUMN state integer DEFAULT 3")}}});
    auto square = addModule(QStringLiteral("square"), [this] { return databases->snsDatabasePath(); },
                            {{3, {QStringLiteral("CREATE TABLE square_probe (json text)")}}});
    ASSERT_TRUE(databases->setupDatabase(context()));

    EXPECT_EQ(messages->asked, std::vector<std::int64_t>{1});
    EXPECT_EQ(square->asked, std::vector<std::int64_t>{1});
    EXPECT_EQ(version(userPath()), QStringLiteral("3"));
    EXPECT_EQ(version(snsPath()), QStringLiteral("3"));
    EXPECT_EQ(userNotes(), QStringList{QStringLiteral("old message")});
    EXPECT_EQ(snsNotes(), QStringList{QStringLiteral("old post")});
    databases->userDatabaseQueue()->inDatabase([](DbConnection& db) {
        EXPECT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO probe (id, body) VALUES (1, 'hi')")));
        auto state = db.executeQuery(QStringLiteral("SELECT state FROM probe"));
        ASSERT_TRUE(state && state.value().next());
        EXPECT_EQ(state.value().int64(0), 3);
    });
    databases->snsDatabaseQueue()->inDatabase(
        [](DbConnection& db) { EXPECT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO square_probe VALUES ('{}')"))); });
}

TEST_F(DatabaseInterfaceInstanceTest, AFailedMigrationBacksUpThenResetsBothDatabases)
{
    // The second login opens the encrypted user database by path, which puts it in
    // write-ahead-log mode.
    ASSERT_TRUE(databases->setupDatabase(context()));
    ASSERT_TRUE(databases->setupDatabase(context()));
    // The user database keeps its last rows in its write-ahead log while its queue is open.
    databases->userDatabaseQueue()->inDatabase(
        [](DbConnection& db) { ASSERT_TRUE(db.executeUpdate(QStringLiteral("PRAGMA wal_autocheckpoint=0"))); });
    writeNotes(QStringLiteral("precious"), QStringLiteral("precious post"));
    ASSERT_GT(QFileInfo(userPath() + QStringLiteral("-wal")).size(), 0);

    schemaVersion = 2;
    auto failing = addModule(QStringLiteral("failing"), userDatabase(), {{2, {QStringLiteral("INSERT INTO missing VALUES (1)")}}});
    auto later = addModule(QStringLiteral("later"), userDatabase(), {{2, {QStringLiteral("CREATE TABLE later (x)")}}});
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_EQ(later->asked, std::vector<std::int64_t>{1}) << "modules after the failing one are still asked";

    // The data is in the backups, the logged rows included.
    EXPECT_EQ(dbtest::readNotes(userPath() + QStringLiteral(".bak"), SqliteDBEncryptManager::databasePassphrase()),
              QStringList{QStringLiteral("precious")});
    EXPECT_EQ(dbtest::readNotes(snsPath() + QStringLiteral(".bak")), QStringList{QStringLiteral("precious post")});

    // Both databases are their templates again, at the running version, the user one encrypted.
    EXPECT_TRUE(userNotes().isEmpty());
    EXPECT_TRUE(snsNotes().isEmpty());
    EXPECT_EQ(version(userPath()), QStringLiteral("2"));
    EXPECT_EQ(version(snsPath()), QStringLiteral("2"));
    EXPECT_TRUE(databases->userDatabaseQueue()->isKeyed());

    failing->asked.clear();
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_TRUE(failing->asked.empty()) << "the next set-up finds equal versions";
}

TEST_F(DatabaseInterfaceInstanceTest, ABackupTakesTheCompanionFilesThatExist)
{
    const QString path = cache.filePath(QStringLiteral("live.db"));
    dbtest::makePlainDatabase(path, {QStringLiteral("in the file")});
    // A stale companion backup from an earlier backup must not be restored with this one.
    QFile staleShm(path + QStringLiteral("-shm.bak"));
    ASSERT_TRUE(staleShm.open(QIODevice::WriteOnly));
    staleShm.close();

    DbConnection writer(path);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.executeStatements(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;")));
    ASSERT_TRUE(writer.executeUpdate(QStringLiteral("INSERT INTO notes VALUES ('in the log')")));
    ASSERT_TRUE(databases->backUpDataBaseWithPath(path));
    writer.close();

    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal.bak")));
    const QString restored = cache.filePath(QStringLiteral("restored.db"));
    ASSERT_TRUE(QFile::copy(path + QStringLiteral(".bak"), restored));
    ASSERT_TRUE(QFile::copy(path + QStringLiteral("-wal.bak"), restored + QStringLiteral("-wal")));
    EXPECT_EQ(dbtest::readNotes(restored), (QStringList{QStringLiteral("in the file"), QStringLiteral("in the log")}));

    // Backing up again replaces the old backups; without a log now, its old backup goes.
    ASSERT_TRUE(databases->backUpDataBaseWithPath(path));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal.bak")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm.bak")));
    EXPECT_EQ(dbtest::readNotes(path + QStringLiteral(".bak")), (QStringList{QStringLiteral("in the file"), QStringLiteral("in the log")}));
}

TEST_F(DatabaseInterfaceInstanceTest, AFailedBackupKeepsEveryDatabaseAndTriesAgainNextTime)
{
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("precious"), QStringLiteral("precious post"));
    // A folder where the social database's backup must go: the copy cannot replace it.
    ASSERT_TRUE(QDir().mkpath(snsPath() + QStringLiteral(".bak")));

    schemaVersion = 2;
    auto failing = addModule(QStringLiteral("failing"), userDatabase(), {{2, {QStringLiteral("INSERT INTO missing VALUES (1)")}}});
    EXPECT_TRUE(databases->setupDatabase(context())) << "the queues open over the kept databases";
    EXPECT_EQ(failing->asked, std::vector<std::int64_t>{1});
    EXPECT_EQ(userNotes(), QStringList{QStringLiteral("precious")});
    EXPECT_EQ(snsNotes(), QStringList{QStringLiteral("precious post")});
    EXPECT_EQ(version(userPath()), QStringLiteral("1")) << "no version is written, so the next login tries again";

    ASSERT_TRUE(QDir(snsPath() + QStringLiteral(".bak")).removeRecursively());
    failing->asked.clear();
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_EQ(failing->asked, std::vector<std::int64_t>{1});
    EXPECT_EQ(dbtest::readNotes(snsPath() + QStringLiteral(".bak")), QStringList{QStringLiteral("precious post")});
    EXPECT_EQ(version(userPath()), QStringLiteral("2"));
}

TEST_F(DatabaseInterfaceInstanceTest, ReleasedDatabasesKeepTheirDataAndOpenAgainAtTheNextSetUp)
{
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("kept"), QStringLiteral("kept too"));

    databases->releaseDatabases();
    EXPECT_FALSE(databases->userDatabaseQueue());
    EXPECT_FALSE(databases->snsDatabaseQueue());
    EXPECT_EQ(userNotes(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(snsNotes(), QStringList{QStringLiteral("kept too")});

    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_TRUE(databases->userDatabaseQueue());
    EXPECT_TRUE(databases->snsDatabaseQueue());
}

// A background block may still hold a queue when the stores are let go (the process quits, a
// test's folder goes): a block running then finishes whole, and one coming later finds the
// connection closed and never opens (or makes) the file again.
TEST_F(DatabaseInterfaceInstanceTest, AQueueStillHeldWhenTheDatabasesAreReleasedFinishesItsBlockAndNeverOpensTheFileAgain)
{
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("kept"), QStringLiteral("social"));
    const std::shared_ptr<DbQueue> held = databases->userDatabaseQueue();
    // Closed, so the block below opens the connection again on the queue's thread.
    held->close();

    std::binary_semaphore goOn{0};
    std::atomic<bool> inside{false};
    auto running = std::async(std::launch::async, [&] {
        platform::Status written;
        held->inDatabase([&](DbConnection& db) {
            inside = true;
            goOn.acquire();
            written = db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {QStringLiteral("late but whole")});
        });
        return written;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return inside.load(); }));
    auto releasing = std::async(std::launch::async, [&] { databases->releaseDatabases(); });
    goOn.release();
    EXPECT_TRUE(running.get());
    releasing.get();
    EXPECT_EQ(userNotes(), (QStringList{QStringLiteral("kept"), QStringLiteral("late but whole")}));

    ASSERT_TRUE(QFile::remove(userPath()));
    const platform::Status late = held->inTransaction([](DbConnection& db, bool&) {
        (void)db.executeUpdate(QStringLiteral("CREATE TABLE notes (body text)"));
    });
    EXPECT_FALSE(late);
    EXPECT_FALSE(QFileInfo::exists(userPath())) << "a late block made the released store again";
}

// A returning user's database in the legacy encrypted layout is rewritten in the current one by
// the set-up, before its queue opens it, with every row. While a queue of an earlier set-up still
// has the file open, replacing it would pull the file from under that queue: then it stays as it
// is and works, until a set-up finds it unused.
TEST_F(DatabaseInterfaceInstanceTest, AUserDatabaseOfTheLegacyLayoutIsConvertedOnceNoConnectionHasItOpen)
{
    const QByteArray passphrase = SqliteDBEncryptManager::databasePassphrase();
    const int legacyPageSize = SqliteDBEncryptManager::kLegacyCipherPageSize;
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("kept"), QStringLiteral("social"));
    databases->releaseDatabases();
    const QString legacy = userPath() + QStringLiteral(".legacy");
    dbtest::exportEncrypted(userPath(), passphrase, legacy, passphrase, legacyPageSize);
    ASSERT_TRUE(QFile::remove(userPath()));
    ASSERT_TRUE(QFile::rename(legacy, userPath()));
    ASSERT_EQ(dbtest::readNotes(userPath(), passphrase, legacyPageSize), QStringList{QStringLiteral("kept")});

    auto earlier = ZqEncryptoDatabaseQueue::databaseQueueWithPath(userPath());
    ASSERT_TRUE(earlier && earlier->isKeyed());
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("while legacy"), QStringLiteral("social"));
    EXPECT_EQ(dbtest::readNotes(userPath(), passphrase, legacyPageSize),
              (QStringList{QStringLiteral("kept"), QStringLiteral("while legacy")}));
    earlier.reset();

    databases->releaseDatabases();
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_EQ(userNotes(), (QStringList{QStringLiteral("kept"), QStringLiteral("while legacy")}));
    EXPECT_TRUE(dbtest::readNotes(userPath(), passphrase, legacyPageSize).isEmpty());
    EXPECT_EQ(version(userPath()), QStringLiteral("1"));
    writeNotes(QStringLiteral("after"), QStringLiteral("social"));
    EXPECT_EQ(userNotes().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(userPath())));
}

// The busy retry belongs to every opening of a connection: a queue closed and opened again
// still waits for another connection's write lock instead of failing at once.
TEST_F(DatabaseInterfaceInstanceTest, AReopenedQueueStillWaitsForAnotherConnectionsWriteLock)
{
    using namespace std::chrono_literals;
    ASSERT_TRUE(databases->setupDatabase(context()));
    for (const std::shared_ptr<DbQueue>& queue : {std::shared_ptr<DbQueue>(databases->userDatabaseQueue()), databases->snsDatabaseQueue()}) {
        SCOPED_TRACE(queue->path().toStdString());
        queue->close();
        qint64 busyTimeout = 0;
        queue->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(QStringLiteral("PRAGMA busy_timeout"));
            ASSERT_TRUE(rows && rows.value().next());
            busyTimeout = rows.value().int64(0);
        });
        EXPECT_EQ(busyTimeout, 60'000);

        DbConnection writer(queue->path());
        ASSERT_TRUE(writer.open());
        if (queue == databases->userDatabaseQueue()) {
            ASSERT_TRUE(SqliteDBEncryptManager::pragmaKey(SqliteDBEncryptManager::databasePassphrase(), &writer));
        }
        ASSERT_TRUE(writer.beginTransaction()); // exclusive: holds the write lock
        auto write = std::async(std::launch::async, [&queue] {
            platform::Status status;
            queue->inDatabase([&](DbConnection& db) { status = db.executeUpdate(QStringLiteral("CREATE TABLE waited (x)")); });
            return status;
        });
        EXPECT_EQ(write.wait_for(200ms), std::future_status::timeout) << "a locked database fails at once";
        ASSERT_TRUE(writer.rollback());
        ASSERT_EQ(write.wait_for(30s), std::future_status::ready);
        EXPECT_TRUE(write.get());
    }
}

TEST_F(DatabaseInterfaceInstanceTest, AMissingSocialDatabaseIsCopiedAndTheUserDatabaseDecides)
{
    ASSERT_TRUE(databases->setupDatabase(context()));
    writeNotes(QStringLiteral("mine"), QStringLiteral("lost"));
    databases->snsDatabaseQueue()->close();
    ASSERT_TRUE(QFile::remove(snsPath()));
    // A write-ahead log left behind by the lost file must not be read against the new one.
    QFile staleLog(snsPath() + QStringLiteral("-wal"));
    ASSERT_TRUE(staleLog.open(QIODevice::WriteOnly));
    staleLog.write(QByteArray(4096, 'x'));
    staleLog.close();

    auto module = addModule(QStringLiteral("recorder"), userDatabase());
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_TRUE(module->asked.empty());
    EXPECT_EQ(version(snsPath()), QStringLiteral("1"));
    EXPECT_TRUE(dbtest::readsPlain(snsPath()));
    EXPECT_TRUE(snsNotes().isEmpty());
    EXPECT_EQ(userNotes(), QStringList{QStringLiteral("mine")});
}

TEST_F(DatabaseInterfaceInstanceTest, AChangeOfUserTypeKeepsTheExistingUserDatabase)
{
    ASSERT_TRUE(databases->setupDatabase(context(DatabaseInterfaceInstance::kStudentUserType)));
    writeNotes(QStringLiteral("as a student"), QStringLiteral("post"));
    ASSERT_TRUE(databases->setupDatabase(context(3)));
    EXPECT_EQ(userNotes(), QStringList{QStringLiteral("as a student")});
}

TEST_F(DatabaseInterfaceInstanceTest, AMissingTemplateSkipsTheUpgradeButStillOpensTheQueues)
{
    // Resources with the social template only.
    testsupport::TempDir partial;
    ASSERT_TRUE(QFile::copy(resources + QStringLiteral("/SNS.db"), partial.filePath(QStringLiteral("SNS.db"))));
    resources = partial.path();
    schemaVersion = 2;
    auto module = addModule(QStringLiteral("recorder"), userDatabase());

    EXPECT_TRUE(databases->setupDatabase(context()));
    EXPECT_TRUE(module->asked.empty());
    EXPECT_TRUE(databases->userDatabaseQueue());
    EXPECT_TRUE(databases->snsDatabaseQueue());
}

TEST_F(DatabaseInterfaceInstanceTest, AUserFolderThatCannotBeMadeFailsTheSetUp)
{
    // A file where the cache folder should be.
    QFile blocker(cache.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DatabaseSetupContext blocked = context();
    blocked.cachePath = blocker.fileName();
    EXPECT_FALSE(databases->setupDatabase(blocked));
    EXPECT_FALSE(databases->userDatabaseQueue());
    EXPECT_FALSE(databases->snsDatabaseQueue());
}

} // namespace

// The set-up at a login reads the logged-in user, the configured cache folder, the bundle's
// templates and the running version on its own.
TEST_F(DatabaseInterfaceInstanceTest, TheSetUpOfTheLoggedInUserUsesTheApplicationsOwnContext)
{
    platform::Bundle::setMainResourcePath(resources);
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(kUid);
    user.setUserType(DatabaseInterfaceInstance::kStudentUserType);

    const DatabaseSetupContext current = DatabaseInterfaceInstance::currentSetupContext();
    EXPECT_EQ(current.cachePath, ZqBaseFileConfigManager::shareManager().cachePath());
    EXPECT_EQ(current.uid, kUid);
    EXPECT_EQ(current.userType, DatabaseInterfaceInstance::kStudentUserType);
    EXPECT_EQ(current.appVersion, OtherUnit::getLocAppVersionInt());
    EXPECT_FALSE(current.schemaVersions.isEmpty());

    EXPECT_TRUE(databases->setupDatabase());
    EXPECT_EQ(databases->userDatabasePath(), QDir(current.cachePath).filePath(QStringLiteral("10312.db")));
    EXPECT_TRUE(QFileInfo::exists(databases->userDatabasePath()));
    EXPECT_TRUE(QFileInfo::exists(databases->snsDatabasePath()));

    user.setQwUid(0);
    user.setUserType(0);
}
