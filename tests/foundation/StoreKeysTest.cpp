#include "foundation/db/DbConnection.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "foundation/db/StoreKeys.h"
#include "foundation/db/StoreNotices.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"

#include "DatabaseSetupFixture.h"
#include "DbTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The user's database set-up with an installation key of the test's choosing; the configured
// passphrase is the shipped one, which every store had before it had a key of its own.
class StoreKeysTest : public dbtest::DatabaseSetupFixture {
protected:
    // The cases share a process: each starts with none of the notices another left.
    StoreKeysTest() { (void)StoreNotices::takePending(); }
    ~StoreKeysTest() override { StoreKeys::setInstallationKey({}); }

    static QByteArray shipped() { return SqliteDBEncryptManager::databasePassphrase(); }

    // Keys the stores with this installation key (nothing: the shipped passphrase).
    static void useKey(char fill) { StoreKeys::setInstallationKey(fill ? QByteArray(StoreKeys::kInstallationKeyLength, fill) : QByteArray()); }

    void addNote(const QString& note)
    {
        databases->userDatabaseQueue()->inDatabase([&](DbConnection& db) {
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE IF NOT EXISTS notes (body text)")));
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("INSERT INTO notes VALUES (?)"), {note}));
        });
    }

    QStringList notesThroughTheQueue()
    {
        QStringList notes;
        databases->userDatabaseQueue()->inDatabase([&](DbConnection& db) {
            ASSERT_TRUE(db.executeUpdate(QStringLiteral("CREATE TABLE IF NOT EXISTS notes (body text)")));
            auto rows = db.executeQuery(QStringLiteral("SELECT body FROM notes ORDER BY rowid"));
            ASSERT_TRUE(rows);
            while (rows.value().next())
                notes << rows.value().text(0);
        });
        return notes;
    }

    // A store of today's program: made by a set-up keyed with the shipped passphrase.
    void makeStoreOfTheShippedPassphrase(const QStringList& notes)
    {
        useKey(0);
        ASSERT_TRUE(databases->setupDatabase(context()));
        for (const QString& note : notes)
            addNote(note);
        databases->releaseDatabases();
        ASSERT_EQ(dbtest::readNotes(userPath(), shipped()), notes);
    }

    QStringList keptAside() const
    {
        return QDir(cache.path()).entryList({QStringLiteral("10312.db.nokey-*")}, QDir::Files);
    }
};

} // namespace

TEST_F(StoreKeysTest, AStoreOfTheShippedPassphraseIsRekeyedAtItsUsersSetUpAndNoLongerOpensWithIt)
{
    const QStringList notes = {QStringLiteral("第一条"), QStringLiteral("second")};
    makeStoreOfTheShippedPassphrase(notes);

    useKey('k');
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_EQ(notesThroughTheQueue(), notes);
    addNote(QStringLiteral("after"));
    databases->releaseDatabases();

    EXPECT_EQ(dbtest::readNotes(userPath(), StoreKeys::storeKey()), notes + QStringList{QStringLiteral("after")});
    EXPECT_TRUE(dbtest::readNotes(userPath(), shipped()).isEmpty()) << "the shipped passphrase still opens the store";
    EXPECT_EQ(StoreKeys::keyingOf(userPath()).value(), StoreKeys::Keying::StoreKey);
    EXPECT_FALSE(QFileInfo::exists(SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(userPath())));
    EXPECT_TRUE(keptAside().isEmpty());
}

// The rekey replaces the file only while no connection has it open. Until it can, the store
// keeps working under the shipped passphrase, and the next set-up rekeys it.
TEST_F(StoreKeysTest, AStoreInUseDuringTheSetUpKeepsWorkingAndIsRekeyedByTheNextOne)
{
    makeStoreOfTheShippedPassphrase({QStringLiteral("kept")});
    useKey('k');
    auto earlier = ZqEncryptoDatabaseQueue::databaseQueueWithPath(userPath());
    ASSERT_TRUE(earlier && earlier->isKeyed());

    ASSERT_TRUE(databases->setupDatabase(context()));
    addNote(QStringLiteral("while in use"));
    EXPECT_EQ(dbtest::readNotes(userPath(), shipped()), (QStringList{QStringLiteral("kept"), QStringLiteral("while in use")}));
    earlier.reset();
    databases->releaseDatabases();

    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_EQ(notesThroughTheQueue(), (QStringList{QStringLiteral("kept"), QStringLiteral("while in use")}));
    databases->releaseDatabases();
    EXPECT_TRUE(dbtest::readNotes(userPath(), shipped()).isEmpty());
}

TEST_F(StoreKeysTest, AStoreNoKeyOpensIsKeptAsideWholeTheUserIsToldAndStartsAfresh)
{
    useKey('a');
    ASSERT_TRUE(databases->setupDatabase(context()));
    addNote(QStringLiteral("under the lost key"));
    databases->releaseDatabases();
    const QByteArray lostKey = StoreKeys::storeKey();
    EXPECT_TRUE(StoreNotices::takePending().isEmpty());

    useKey('b'); // the keyring lost the first key and made another
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_TRUE(notesThroughTheQueue().isEmpty());
    addNote(QStringLiteral("afresh"));
    databases->releaseDatabases();

    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(dbtest::readNotes(cache.filePath(aside.first()), lostKey), QStringList{QStringLiteral("under the lost key")});
    EXPECT_EQ(dbtest::readNotes(userPath(), StoreKeys::storeKey()), QStringList{QStringLiteral("afresh")});
    EXPECT_EQ(StoreNotices::takePending(), QList{StoreNotices::Notice::HistorySetAside});
}

// A start without the keyring keys the stores with a key of its own and sets the keyring's store
// aside; the next start with the keyring takes it back, and sets aside the store made meanwhile,
// which a start with that key takes back in turn. Nothing is lost either way.
TEST_F(StoreKeysTest, AStoreSetAsideComesBackAtTheFirstSetUpWhoseKeyOpensIt)
{
    struct Start {
        const char* name;
        char key;
        QString noteAdded;
        QStringList notesFound; // before the note is added
    };
    const QString ofKeyring = QStringLiteral("with the keyring");
    const QString ofFile = QStringLiteral("without it");
    const Start starts[] = {
        {"with the keyring", 'a', ofKeyring, {}},
        {"without it", 'b', ofFile, {}},
        {"with the keyring again", 'a', ofKeyring + QStringLiteral(" again"), {ofKeyring}},
        {"without it again", 'b', {}, {ofFile}},
        {"with the keyring once more", 'a', {}, {ofKeyring, ofKeyring + QStringLiteral(" again")}},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        useKey(start.key);
        ASSERT_TRUE(databases->setupDatabase(context()));
        EXPECT_EQ(notesThroughTheQueue(), start.notesFound);
        if (!start.noteAdded.isEmpty())
            addNote(start.noteAdded);
        databases->releaseDatabases();
        const bool first = start.key == 'a' && start.notesFound.isEmpty();
        EXPECT_EQ(keptAside().size(), first ? 0 : 1) << keptAside().join(u' ').toStdString();
        // The second start finds nothing its key opens; each later one takes its store back.
        const QList<StoreNotices::Notice> told = first ? QList<StoreNotices::Notice>()
            : start.notesFound.isEmpty()                ? QList{StoreNotices::Notice::HistorySetAside}
                                                        : QList{StoreNotices::Notice::HistoryTakenBack};
        EXPECT_EQ(StoreNotices::takePending(), told);
    }
    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(dbtest::readNotes(cache.filePath(aside.first()), QByteArray(StoreKeys::kInstallationKeyLength, 'b').toHex()),
              QStringList{ofFile});
}

// A store that another connection holds is not moved: that connection would go on with the moved
// file but look its log up by the old name, in the log of the store made in its place.
TEST_F(StoreKeysTest, AStoreInUseIsNotMovedAsideWhateverItsKey)
{
    useKey('a');
    ASSERT_TRUE(databases->setupDatabase(context()));
    addNote(QStringLiteral("in use"));
    const auto holder = databases->userDatabaseQueue();
    useKey('b');
    StoreKeys::bringToStoreKey(userPath());
    EXPECT_TRUE(keptAside().isEmpty());
    EXPECT_TRUE(StoreNotices::takePending().isEmpty()) << "the user was told of a move that did not happen";
    EXPECT_EQ(dbtest::readNotes(userPath(), QByteArray(StoreKeys::kInstallationKeyLength, 'a').toHex()), QStringList{QStringLiteral("in use")});
}

TEST_F(StoreKeysTest, TellsWhichKeyOpensAFile)
{
    const QString plain = cache.filePath(QStringLiteral("plain.db"));
    dbtest::makePlainDatabase(plain);
    const QString ofShipped = cache.filePath(QStringLiteral("shipped.db"));
    dbtest::exportEncrypted(plain, {}, ofShipped, shipped(), SqliteDBEncryptManager::kCipherPageSize);
    const QString ofKey = cache.filePath(QStringLiteral("key.db"));
    dbtest::exportEncrypted(plain, {}, ofKey, QByteArray(StoreKeys::kInstallationKeyLength, 'k').toHex(),
                            SqliteDBEncryptManager::kCipherPageSize);
    const QString ofOther = cache.filePath(QStringLiteral("other.db"));
    dbtest::exportEncrypted(plain, {}, ofOther, "another key", SqliteDBEncryptManager::kCipherPageSize);

    using Keying = StoreKeys::Keying;
    struct Row {
        const char* name;
        char key; // the installation key's fill; 0 for none (no keyring)
        QString path;
        Keying expected;
    };
    const Row rows[] = {
        {"no file", 'k', cache.filePath(QStringLiteral("missing.db")), Keying::Plain},
        {"a plain file", 'k', plain, Keying::Plain},
        {"the installation key's file", 'k', ofKey, Keying::StoreKey},
        {"a file of the shipped passphrase", 'k', ofShipped, Keying::FormerPassphrase},
        {"a file of another key", 'k', ofOther, Keying::NoKey},
        {"without a keyring, the shipped passphrase is the key", 0, ofShipped, Keying::StoreKey},
        {"without a keyring, the installation key's file", 0, ofKey, Keying::NoKey},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        useKey(row.key);
        const auto keying = StoreKeys::keyingOf(row.path);
        ASSERT_TRUE(keying);
        EXPECT_EQ(keying.value(), row.expected);
    }
    EXPECT_FALSE(QFileInfo::exists(cache.filePath(QStringLiteral("missing.db")))) << "asking made a file";
}
