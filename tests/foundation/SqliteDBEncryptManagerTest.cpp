#include "foundation/db/DbConnection.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "DbTestSupport.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

const QByteArray kPlainSqliteHeader("SQLite format 3\0", 16);

class SqliteDBEncryptManagerTest : public ::testing::Test {
protected:
    QByteArray passphrase() const { return SqliteDBEncryptManager::databasePassphrase(); }

    testsupport::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("user.db"));
};

TEST_F(SqliteDBEncryptManagerTest, ThePassphraseIsASettingWithTheBuiltInDefault)
{
    EXPECT_EQ(passphrase(), QByteArrayLiteral("Qm9xUHZ3aEx0S2NuWWVmR2pUb1ppYWRrTm1YcQ=="));
    SqliteDBEncryptManager::setDatabasePassphrase("another");
    EXPECT_EQ(passphrase(), QByteArrayLiteral("another"));
}

TEST_F(SqliteDBEncryptManagerTest, APlainFileIsConvertedInPlaceWithEveryTableAndNoCompanionsLeft)
{
    dbtest::makePlainDatabase(path);
    platform::Error error;
    EXPECT_FALSE(SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(path, &error));
    EXPECT_TRUE(error.domain.isEmpty());

    ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(path, passphrase()));

    EXPECT_NE(dbtest::header(path), kPlainSqliteHeader);
    EXPECT_EQ(dbtest::readNotes(path, passphrase()), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_TRUE(dbtest::readNotes(path).isEmpty());
    EXPECT_TRUE(SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(path));
    // The probe of the plain file left its table, and the copy carries it along.
    DbConnection keyed(path);
    ASSERT_TRUE(keyed.open());
    ASSERT_TRUE(keyed.setKey(passphrase()));
    auto probeTable = keyed.executeQuery(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'testencrypto'"));
    ASSERT_TRUE(probeTable && probeTable.value().next());
    EXPECT_EQ(probeTable.value().int64(0), 1);

    const QStringList leftovers = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(leftovers, QStringList{QStringLiteral("user.db")});
}

TEST_F(SqliteDBEncryptManagerTest, AWalDatabaseIsCheckpointedIntoTheEncryptedCopy)
{
    // A database whose last rows are still in its write-ahead log, as a crash leaves it: the
    // files copied while a writer holds them.
    const QString live = dir.filePath(QStringLiteral("live.db"));
    dbtest::makePlainDatabase(live, {QStringLiteral("before")});
    {
        DbConnection writer(live);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.executeStatements(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;")));
        ASSERT_TRUE(writer.executeUpdate(QStringLiteral("INSERT INTO notes VALUES ('in the log')")));
        ASSERT_TRUE(QFile::copy(live, path));
        ASSERT_TRUE(QFile::copy(live + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
    }
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);

    ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(path, passphrase()));
    EXPECT_EQ(dbtest::readNotes(path, passphrase()), (QStringList{QStringLiteral("before"), QStringLiteral("in the log")}));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
}

TEST_F(SqliteDBEncryptManagerTest, AFailedConversionKeepsThePlainFileAndRemovesThePartialCopy)
{
    dbtest::makePlainDatabase(path);
    // Another connection reading from the write-ahead log: its pages could be missed, so the
    // conversion must not replace the file.
    DbConnection reader(path);
    ASSERT_TRUE(reader.open());
    ASSERT_TRUE(reader.executeUpdate(QStringLiteral("PRAGMA journal_mode=WAL")));
    ASSERT_TRUE(reader.executeUpdate(QStringLiteral("INSERT INTO notes VALUES ('third')")));
    ASSERT_TRUE(reader.beginDeferredTransaction());
    auto open = reader.executeQuery(QStringLiteral("SELECT body FROM notes"));
    ASSERT_TRUE(open && open.value().next());

    const platform::Status converted = SqliteDBEncryptManager::encryptExistDatabase(path, passphrase());
    EXPECT_FALSE(converted);
    open.value().close();
    ASSERT_TRUE(reader.rollback());
    reader.close();

    EXPECT_EQ(dbtest::header(path), kPlainSqliteHeader);
    EXPECT_EQ(dbtest::readNotes(path).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(path)));
}

// Arms a write by another connection into the write-ahead log at the moment the next connection
// opened in this process closes: the last instant before the conversion replaces the file.
class WriteWhenTheNextConnectionCloses {
public:
    explicit WriteWhenTheNextConnectionCloses(DbConnection& writer)
    {
        s_writer = &writer;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceNextConnection));
    }
    ~WriteWhenTheNextConnectionCloses()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&traceNextConnection));
        s_writer = nullptr;
    }
    WriteWhenTheNextConnectionCloses(const WriteWhenTheNextConnectionCloses&) = delete;
    WriteWhenTheNextConnectionCloses& operator=(const WriteWhenTheNextConnectionCloses&) = delete;

    static inline bool written = false;

private:
    static int traceNextConnection(sqlite3* db, char**, const void*)
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&traceNextConnection));
        sqlite3_trace_v2(db, SQLITE_TRACE_CLOSE, &onClose, nullptr);
        return SQLITE_OK;
    }
    static int onClose(unsigned, void*, void*, void*)
    {
        if (s_writer)
            written = static_cast<bool>(s_writer->executeUpdate(QStringLiteral("INSERT INTO notes VALUES ('late')")));
        return 0;
    }

    static inline DbConnection* s_writer = nullptr;
};

TEST_F(SqliteDBEncryptManagerTest, ALogWrittenByAnotherConnectionAfterTheCopyKeepsThePlainFile)
{
    dbtest::makePlainDatabase(path);
    DbConnection writer(path);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.executeStatements(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;")));
    platform::Status converted;
    {
        WriteWhenTheNextConnectionCloses armed(writer);
        converted = SqliteDBEncryptManager::encryptExistDatabase(path, passphrase());
    }
    ASSERT_TRUE(WriteWhenTheNextConnectionCloses::written) << "the late write did not happen";
    EXPECT_FALSE(converted) << "the row in the other connection's log would be lost";
    writer.close();

    EXPECT_EQ(dbtest::header(path), kPlainSqliteHeader);
    EXPECT_EQ(dbtest::readNotes(path), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("late")}));
    EXPECT_FALSE(QFileInfo::exists(SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(path)));
}

TEST_F(SqliteDBEncryptManagerTest, AnEncryptedFileIsNotConvertedAgain)
{
    dbtest::makePlainDatabase(path);
    ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(path, passphrase()));
    const QByteArray encrypted = dbtest::header(path);
    EXPECT_FALSE(SqliteDBEncryptManager::encryptExistDatabase(path, passphrase()));
    EXPECT_EQ(dbtest::header(path), encrypted);
    EXPECT_EQ(dbtest::readNotes(path, passphrase()).size(), 2);
}

TEST_F(SqliteDBEncryptManagerTest, APassphraseWithQuotesIsBoundNotSpliced)
{
    const QByteArray quoted("it's \"quoted\"; --");
    dbtest::makePlainDatabase(path);
    ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(path, quoted));
    EXPECT_EQ(dbtest::readNotes(path, quoted).size(), 2);
}

TEST_F(SqliteDBEncryptManagerTest, TheProbeTellsEncryptedOnlyFromNotADatabase)
{
    // A new file is plain: the probe creates it with its table.
    const QString fresh = dir.filePath(QStringLiteral("new.db"));
    EXPECT_FALSE(SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(fresh));
    EXPECT_TRUE(dbtest::readsPlain(fresh));

    // A file that cannot be opened is neither: the error says why.
    platform::Error error;
    EXPECT_FALSE(SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(dir.filePath(QStringLiteral("no/such/dir.db")), &error));
    EXPECT_FALSE(error.domain.isEmpty());

    // Without a connection: the manager's own error.
    EXPECT_FALSE(SqliteDBEncryptManager::databaseEncryptedAlreadyWithDatabase(nullptr, &error));
    EXPECT_EQ(error.domain, SqliteDBEncryptManager::kErrorDomain);
    EXPECT_EQ(error.code, 0);

    // A locked plain file is not taken for an encrypted one.
    dbtest::makePlainDatabase(path);
    DbConnection writer(path);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.beginTransaction());
    DbConnection other(path);
    error = {};
    EXPECT_FALSE(SqliteDBEncryptManager::databaseEncryptedAlreadyWithDatabase(&other, &error));
    EXPECT_EQ(error.code, SQLITE_BUSY);
    ASSERT_TRUE(writer.rollback());
}

TEST_F(SqliteDBEncryptManagerTest, OpenMaybeEncryptoKeysOnlyEncryptedFiles)
{
    dbtest::makePlainDatabase(path);
    {
        DbConnection plain(path);
        ASSERT_TRUE(plain.openMaybeEncrypto());
        auto mode = plain.executeQuery(QStringLiteral("PRAGMA journal_mode"));
        ASSERT_TRUE(mode && mode.value().next());
        EXPECT_EQ(mode.value().text(0), QStringLiteral("delete")) << "a plain file gets no further settings";
    }
    ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(path, passphrase()));
    DbConnection encrypted(path);
    ASSERT_TRUE(encrypted.openMaybeEncrypto());
    auto mode = encrypted.executeQuery(QStringLiteral("PRAGMA journal_mode"));
    ASSERT_TRUE(mode && mode.value().next());
    EXPECT_EQ(mode.value().text(0), QStringLiteral("wal"));
    auto notes = encrypted.executeQuery(QStringLiteral("SELECT count(*) FROM notes"));
    ASSERT_TRUE(notes && notes.value().next());
    EXPECT_EQ(notes.value().int64(0), 2);
}

TEST_F(SqliteDBEncryptManagerTest, OpenMaybeEncryptoWithAWrongPassphraseFailsOnTheFirstRead)
{
    dbtest::makePlainDatabase(path);
    ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(path, "the stored one"));
    DbConnection db(path);
    (void)db.openMaybeEncrypto();
    const platform::Status read = db.executeUpdate(QStringLiteral("SELECT count(*) FROM notes"));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, SQLITE_NOTADB);
}

// Files encrypted in the legacy layout (pages of 1,024 bytes) keep opening by every road a
// database is opened by, and are rewritten once in the current layout by the upgrade.
TEST_F(SqliteDBEncryptManagerTest, AFileOfTheLegacyLayoutKeepsOpeningAndIsConvertedOnce)
{
    const QStringList notes{QStringLiteral("first"), QStringLiteral("second")};
    dbtest::makeLegacyEncryptedDatabase(path, passphrase());
    ASSERT_EQ(dbtest::readNotes(path, passphrase(), SqliteDBEncryptManager::kLegacyCipherPageSize), notes);
    ASSERT_TRUE(dbtest::readNotes(path, passphrase()).isEmpty());

    const auto countThroughQueue = [&] {
        qint64 count = -1;
        auto queue = ZqEncryptoDatabaseQueue::databaseQueueWithPath(path);
        if (queue && queue->isKeyed()) {
            queue->inDatabase([&](DbConnection& db) {
                auto rows = db.executeQuery(QStringLiteral("SELECT count(*) FROM notes"));
                if (rows && rows.value().next())
                    count = rows.value().int64(0);
            });
        }
        return count;
    };
    const auto countThroughOpenMaybeEncrypto = [&] {
        DbConnection db(path);
        if (!db.openMaybeEncrypto())
            return qint64(-1);
        auto rows = db.executeQuery(QStringLiteral("SELECT count(*) FROM notes"));
        return rows && rows.value().next() ? rows.value().int64(0) : qint64(-1);
    };
    EXPECT_EQ(countThroughQueue(), 2);
    EXPECT_EQ(countThroughOpenMaybeEncrypto(), 2);

    ASSERT_TRUE(SqliteDBEncryptManager::upgradeLegacyEncryptedDatabase(path, passphrase()));
    EXPECT_EQ(dbtest::readNotes(path, passphrase()), notes);
    EXPECT_TRUE(dbtest::readNotes(path, passphrase(), SqliteDBEncryptManager::kLegacyCipherPageSize).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("user.db")});
    EXPECT_EQ(countThroughQueue(), 2);
    EXPECT_EQ(countThroughOpenMaybeEncrypto(), 2);

    // A file in the current layout is left alone.
    const QByteArray converted = dbtest::header(path);
    ASSERT_TRUE(SqliteDBEncryptManager::upgradeLegacyEncryptedDatabase(path, passphrase()));
    EXPECT_EQ(dbtest::header(path), converted);
}

// The legacy file stays in its layout with its data whenever it cannot be converted soundly: a
// wrong passphrase, or a connection of this process that still has it open (its next read would
// go to a file replaced under it).
TEST_F(SqliteDBEncryptManagerTest, ALegacyFileThatCannotBeConvertedSoundlyStaysAsItWas)
{
    struct Case {
        const char* name;
        QByteArray upgradePassphrase;
        bool otherConnectionOpen;
        int expectedCode;
    };
    const Case cases[] = {
        {"a wrong passphrase", "another passphrase", false, SQLITE_NOTADB},
        {"another connection open", passphrase(), true, SQLITE_BUSY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        dbtest::makeLegacyEncryptedDatabase(path, passphrase());
        DbConnection other(path);
        if (c.otherConnectionOpen) {
            ASSERT_TRUE(other.open());
            ASSERT_TRUE(other.setKey(passphrase()));
            ASSERT_EQ(other.cipherPageSize(), SqliteDBEncryptManager::kLegacyCipherPageSize);
        }

        const platform::Status upgraded = SqliteDBEncryptManager::upgradeLegacyEncryptedDatabase(path, c.upgradePassphrase);
        ASSERT_FALSE(upgraded);
        EXPECT_EQ(upgraded.error().code, c.expectedCode);
        if (c.otherConnectionOpen) {
            auto rows = other.executeQuery(QStringLiteral("SELECT count(*) FROM notes"));
            ASSERT_TRUE(rows && rows.value().next()) << "the open connection still reads its file";
            EXPECT_EQ(rows.value().int64(0), 2);
        }
        other.close();
        EXPECT_TRUE(dbtest::readNotes(path, passphrase()).isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("user.db")});
        EXPECT_EQ(dbtest::readNotes(path, passphrase(), SqliteDBEncryptManager::kLegacyCipherPageSize).size(), 2);
    }
}

TEST(SqliteDBEncryptManagerDefaults, EachUsersMarkIsKeptBesideTheOthers)
{
    testsupport::TempSandbox sandbox;
    EXPECT_EQ(SqliteDBEncryptManager::dictionaryFromUserDaults(), std::nullopt);
    EXPECT_FALSE(SqliteDBEncryptManager::userDatabaseEncryptedAlready(12));

    SqliteDBEncryptManager::writeUserDatabaseEncrypted(true, 12);
    SqliteDBEncryptManager::writeUserDatabaseEncrypted(false, 13);
    SqliteDBEncryptManager::writeUserDatabaseEncrypted(true, -1);
    EXPECT_TRUE(SqliteDBEncryptManager::userDatabaseEncryptedAlready(12));
    EXPECT_FALSE(SqliteDBEncryptManager::userDatabaseEncryptedAlready(13));
    EXPECT_TRUE(SqliteDBEncryptManager::userDatabaseEncryptedAlready(-1));
    EXPECT_EQ(SqliteDBEncryptManager::dictionaryFromUserDaults(),
              (QVariantMap{{QStringLiteral("UserDatabaseEncrypted_12"), true},
                           {QStringLiteral("UserDatabaseEncrypted_13"), false},
                           {QStringLiteral("UserDatabaseEncrypted_-1"), true}}));
}

TEST(SqliteDBEncryptManagerPaths, TemporaryCopiesSitBesideTheDatabase)
{
    struct Case {
        const char* path;
        const char* temporary;
    };
    const Case cases[] = {
        {"/cache/12/SNS.db", "/cache/12/SNS_encrypte.db"},
        {"/cache/10312.db", "/cache/10312_encrypte.db"},
        {"/cache/plain", "/cache/plain_encrypte"},
        {"/cache/a.b.sqlite", "/cache/a.b_encrypte.sqlite"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.temporary));
}

TEST(SqliteDBEncryptManagerPaths, LeftoverTemporaryCopiesAreCleared)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("12")));
    const QStringList leftovers = {QStringLiteral("10312_encrypte.db"), QStringLiteral("12/SNS_encrypte.db")};
    const QStringList kept = {QStringLiteral("10312.db"), QStringLiteral("12/SNS.db")};
    for (const QString& name : leftovers + kept) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(SqliteDBEncryptManager::cleanEncryptedDatabaseTemporaryPath(dir.filePath(QStringLiteral("none.db"))));
    SqliteDBEncryptManager::clearEncryptedDatabaseTemporary(dir.path());
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
}

} // namespace
