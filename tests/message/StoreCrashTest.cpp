// The stores under kill -9. A child (tovane-storewriter) writes through the real message store,
// the key/value store, the in-place encryption or the rekey, and acknowledges each commit on a pipe; the test
// kills it with SIGKILL at a random moment, 20 times, and after each kill opens the file: SQLite's
// integrity check answers ok, the key still opens it, and every write acknowledged before the kill
// is there once. The moments come from a seed that each test prints; TOVANE_CRASH_SEED replays one.
#include "foundation/db/DbConnection.h"
#include "foundation/db/DbResultSet.h"
#include "foundation/db/SqliteDBEncryptManager.h"

#include "testsupport/TempDir.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int kKills = 20;
// How long a child may stay silent before the test gives up on it (ASan on two busy cores).
constexpr int kSilenceMs = 120000;
// SQLite's "not a database": a plain read of an encrypted file.
constexpr int kNotADatabase = 26;
// The installation key the child's rekey is given, as the stores use it (hexadecimal).
constexpr char kInstallationKeyHex[] = "6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b6b";

// The child, running; its lines read as they come. Waits block on the pipe, never spin.
class StoreWriter {
public:
    explicit StoreWriter(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(TOVANE_STOREWRITER), arguments);
    }
    ~StoreWriter()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kSilenceMs);
        }
    }

    // The next line; nothing once the child has ended without one or stayed silent too long.
    std::optional<QByteArray> nextLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(kSilenceMs))
                return std::nullopt;
        }
        return m_process.readLine().trimmed();
    }
    // The lines that come within `milliseconds`; the child keeps running.
    QList<QByteArray> linesWithin(qint64 milliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 0)));
        return wholeLines();
    }
    // Kills it with SIGKILL and answers the lines it wrote before it died.
    QList<QByteArray> kill()
    {
        m_process.kill();
        m_process.waitForFinished(kSilenceMs);
        return wholeLines();
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QList<QByteArray> wholeLines()
    {
        QList<QByteArray> lines;
        while (m_process.canReadLine())
            lines.append(m_process.readLine().trimmed());
        return lines;
    }

    QProcess m_process;
};

// The first two columns of every row, as numbers; a failed query fails the test.
QList<std::pair<qint64, qint64>> numberPairs(DbConnection& db, const QString& sql)
{
    QList<std::pair<qint64, qint64>> rows;
    auto result = db.executeQuery(sql);
    if (!result) {
        ADD_FAILURE() << sql.toStdString() << ": " << result.error().localizedDescription().toStdString();
        return rows;
    }
    while (result.value().next())
        rows.append({result.value().int64(0), result.value().int64(1)});
    EXPECT_TRUE(result.value().status());
    return rows;
}

// Whether the open connection reads its whole file: SQLite's integrity check answers "ok".
testing::AssertionResult isWhole(DbConnection& db)
{
    auto result = db.executeQuery(u"PRAGMA integrity_check"_s);
    if (!result)
        return testing::AssertionFailure() << result.error().localizedDescription().toStdString();
    QStringList answers;
    while (result.value().next())
        answers.append(result.value().text(0));
    if (answers != QStringList{u"ok"_s})
        return testing::AssertionFailure() << answers.join(u"; "_s).toStdString();
    return testing::AssertionSuccess();
}

// Opens the file with the key (by default the one the stores have without a keyring) and checks
// it whole.
testing::AssertionResult opensWholeWithKey(DbConnection& db, const QByteArray& key = SqliteDBEncryptManager::databasePassphrase())
{
    if (platform::Status opened = db.open(); !opened)
        return testing::AssertionFailure() << "not opened: " << opened.error().localizedDescription().toStdString();
    if (platform::Status keyed = db.setKey(key); !keyed)
        return testing::AssertionFailure() << "the key does not open it: " << keyed.error().localizedDescription().toStdString();
    return isWhole(db);
}

// The numbers among a child's lines; any other line but the first "ready" fails the test.
QList<quint64> acknowledgedNumbers(const QList<QByteArray>& lines)
{
    QList<quint64> numbers;
    for (const QByteArray& line : lines) {
        bool isNumber = false;
        const quint64 number = line.toULongLong(&isNumber);
        if (isNumber)
            numbers.append(number);
        else
            ADD_FAILURE() << "the child said: " << line.toStdString();
    }
    return numbers;
}

class StoreCrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bool given = false;
        const quint64 seed = qEnvironmentVariable("TOVANE_CRASH_SEED").toULongLong(&given);
        m_seed = given ? seed : std::random_device()();
        m_random.seed(m_seed);
        std::cout << "kill moments from seed " << m_seed << " (TOVANE_CRASH_SEED=" << m_seed << " replays them)" << std::endl;
        RecordProperty("seed", std::to_string(m_seed));
    }

    qint64 pick(qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(m_random); }

    void checkInterruptedConversion(const QString& mode, const QByteArray& oldKey, const QByteArray& newKey,
                                    const std::function<platform::Status(const QString&)>& convertAgain);

    // Runs the burst `mode` ("messages" or "records") of the child 20 times, killing each run
    // after a random number of acknowledgements and a random moment more, and after each kill
    // checks the user database with `countCopies`: how many copies of each number it holds.
    void killBursts(const QString& mode,
                    const std::function<QHash<quint64, qint64>(DbConnection&)>& countCopies)
    {
        const QString cache = m_folder.filePath(u"Library/Caches"_s);
        QSet<quint64> acknowledged;
        for (int kill = 0; kill < kKills; ++kill) {
            SCOPED_TRACE(testing::Message() << "kill " << kill + 1);
            StoreWriter child({mode, cache, QString::number(quint64(kill) * 1000000 + 1)});
            const std::optional<QByteArray> ready = child.nextLine();
            ASSERT_TRUE(ready && ready->startsWith("ready ")) << child.errors().toStdString();
            const QString path = QString::fromUtf8(ready->mid(6));

            QList<QByteArray> lines;
            for (qint64 wanted = pick(1, 40); lines.size() < wanted;) {
                const std::optional<QByteArray> line = child.nextLine();
                ASSERT_TRUE(line) << child.errors().toStdString();
                lines.append(*line);
            }
            lines += child.linesWithin(pick(0, 20));
            lines += child.kill();
            for (quint64 number : acknowledgedNumbers(lines))
                acknowledged.insert(number);

            DbConnection db(path);
            ASSERT_TRUE(opensWholeWithKey(db));
            const QHash<quint64, qint64> copies = countCopies(db);
            for (quint64 number : std::as_const(acknowledged))
                EXPECT_EQ(copies.value(number), 1) << "acknowledged " << number;
            for (auto it = copies.cbegin(); it != copies.cend(); ++it)
                EXPECT_LE(it.value(), 1) << "stored twice: " << it.key();
        }
        std::cout << kKills << " kills, " << acknowledged.size() << " " << mode.toStdString() << " acknowledged"
                  << std::endl;
    }

    testsupport::TempDir m_folder;
    quint64 m_seed = 0;
    std::mt19937_64 m_random;
};

} // namespace

TEST_F(StoreCrashTest, EveryAcknowledgedMessageIsStoredOnceAfterEachKill)
{
    killBursts(u"messages"_s, [](DbConnection& db) {
        QHash<quint64, qint64> copies;
        for (const auto& [ackId, count] : numberPairs(db, u"SELECT ackid, count(*) FROM msg GROUP BY ackid"_s))
            copies.insert(quint64(ackId), count);
        return copies;
    });
}

TEST_F(StoreCrashTest, EveryAcknowledgedKeyValueRecordIsStoredWholeAfterEachKill)
{
    killBursts(u"records"_s, [](DbConnection& db) {
        // A record is two keys of one owner written together: both are there, or neither.
        QHash<quint64, qint64> copies;
        for (const auto& [owner, keys] : numberPairs(db, u"SELECT pspid, count(*) FROM PublicSrvInfo "
                                                         u"WHERE pspkey IN ('name', 'note') GROUP BY pspid"_s)) {
            EXPECT_EQ(keys, 2) << "record " << owner << " is half there";
            copies.insert(quint64(owner), keys / 2);
        }
        return copies;
    });
}

// A conversion in place (the child's `mode`) of a file of some 1 MB, killed at random moments:
// the file is the old one or the new one, whole, and an old one left converts at the next try.
// The old file reads with `oldKey` (plain when empty), the new one with `newKey`.
void StoreCrashTest::checkInterruptedConversion(const QString& mode, const QByteArray& oldKey, const QByteArray& newKey,
                                                const std::function<platform::Status(const QString&)>& convertAgain)
{
    constexpr qint64 kRows = 1500;
    const QString plainOriginal = m_folder.filePath(u"plain-original.db"_s);
    {
        DbConnection db(plainOriginal);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeStatements(u"CREATE TABLE note (id integer PRIMARY KEY, body text);"_s));
        ASSERT_TRUE(db.beginTransaction());
        for (qint64 row = 1; row <= kRows; ++row)
            ASSERT_TRUE(db.executeUpdate(u"INSERT INTO note (id, body) VALUES (?, ?)"_s,
                                         {row, QString(600, QChar(char16_t(u'a' + row % 26)))}));
        ASSERT_TRUE(db.commit());
    }
    QString original = plainOriginal;
    if (!oldKey.isEmpty()) {
        original = m_folder.filePath(u"original.db"_s);
        ASSERT_TRUE(QFile::copy(plainOriginal, original));
        ASSERT_TRUE(SqliteDBEncryptManager::encryptExistDatabase(original, oldKey));
    }
    const auto rowCount = [](DbConnection& db) -> std::optional<qint64> {
        auto result = db.executeQuery(u"SELECT count(*), 0 FROM note"_s);
        if (!result || !result.value().next())
            return std::nullopt;
        return result.value().int64(0);
    };
    // Whether the file at `path` is the old one, whole; otherwise checks that it is the new one,
    // whole.
    const auto oldElseNew = [&](const QString& path) {
        {
            DbConnection before(path);
            EXPECT_TRUE(before.open());
            if (!oldKey.isEmpty())
                (void)before.setKey(oldKey); // a wrong key shows in the read below
            if (const std::optional<qint64> rows = rowCount(before)) {
                EXPECT_TRUE(isWhole(before));
                EXPECT_EQ(*rows, kRows);
                return true;
            }
            EXPECT_EQ(before.lastErrorCode(), kNotADatabase) << before.lastErrorMessage().toStdString();
        }
        DbConnection after(path);
        EXPECT_TRUE(opensWholeWithKey(after, newKey));
        EXPECT_EQ(rowCount(after), kRows);
        return false;
    };

    // One conversion runs to its end; the kills are spread over its length and a quarter more,
    // so some land after the rename.
    qint64 span = 0;
    {
        const QString path = m_folder.filePath(u"whole.db"_s);
        ASSERT_TRUE(QFile::copy(original, path));
        StoreWriter child({mode, path});
        ASSERT_EQ(child.nextLine(), QByteArray("start")) << child.errors().toStdString();
        QElapsedTimer timer;
        timer.start();
        ASSERT_EQ(child.nextLine(), QByteArray("done")) << child.errors().toStdString();
        span = timer.elapsed();
        EXPECT_FALSE(oldElseNew(path));
    }

    int oldLeft = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill + 1);
        const QString path = m_folder.filePath(u"round-%1.db"_s.arg(kill));
        ASSERT_TRUE(QFile::copy(original, path));
        StoreWriter child({mode, path});
        ASSERT_EQ(child.nextLine(), QByteArray("start")) << child.errors().toStdString();
        QList<QByteArray> lines = child.linesWithin(pick(0, span * 5 / 4));
        lines += child.kill();
        if (!oldElseNew(path)) {
            EXPECT_TRUE(lines.isEmpty() || lines == QList<QByteArray>{"done"}) << lines.join(' ').toStdString();
            continue;
        }
        ++oldLeft;
        EXPECT_TRUE(lines.isEmpty()) << "the child finished, yet the old file is left: " << lines.join(' ').toStdString();
        // The next set-up converts it, whatever the interrupted one left beside it.
        ASSERT_TRUE(convertAgain(path));
        EXPECT_FALSE(oldElseNew(path));
        EXPECT_FALSE(QFile::exists(SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(path)));
    }
    std::cout << mode.toStdString() << ": " << kKills << " kills over " << span << " ms: " << oldLeft
              << " left the old file, " << kKills - oldLeft << " the new one" << std::endl;
}

TEST_F(StoreCrashTest, AnInterruptedEncryptionInPlaceLeavesTheOldFileOrTheNew)
{
    const QByteArray passphrase = SqliteDBEncryptManager::databasePassphrase();
    checkInterruptedConversion(u"encrypt"_s, {}, passphrase, [&](const QString& path) {
        return SqliteDBEncryptManager::encryptExistDatabase(path, passphrase);
    });
}

// The rekey of a store of the shipped passphrase to the installation's key.
TEST_F(StoreCrashTest, AnInterruptedRekeyLeavesTheStoreUnderTheOldKeyOrTheNew)
{
    const QByteArray shipped = SqliteDBEncryptManager::databasePassphrase();
    const QByteArray storeKey = QByteArray(kInstallationKeyHex);
    checkInterruptedConversion(u"rekey"_s, shipped, storeKey, [&](const QString& path) {
        return SqliteDBEncryptManager::rekeyDatabase(path, shipped, storeKey);
    });
}
