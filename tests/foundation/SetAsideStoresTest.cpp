#include "foundation/db/DbConnection.h"
#include "foundation/db/StoreKeys.h"
#include "foundation/db/StoreNotices.h"

#include "DatabaseSetupFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Starts of one installation played on the user's database set-up: a start with the keyring
// keys the stores with its key ('a'); a start without it with the key file's ('b'), which the
// next start with the keyring knows beside its own, the key of the stores set aside meanwhile.
class SetAsideStoresTest : public dbtest::DatabaseSetupFixture {
protected:
    static constexpr char kKeyring = 'a';
    static constexpr char kKeyFile = 'b';

    SetAsideStoresTest() { (void)StoreNotices::takePending(); }
    ~SetAsideStoresTest() override
    {
        databases->releaseDatabases();
        StoreKeys::setInstallationKey({});
        StoreKeys::setKeysOfStoresSetAside({});
    }

    static QByteArray key(char fill) { return QByteArray(StoreKeys::kInstallationKeyLength, fill); }

    // A start's set-up, after the previous start's stores were released as its quit does.
    void start(bool withKeyring)
    {
        databases->releaseDatabases();
        StoreKeys::setInstallationKey(key(withKeyring ? kKeyring : kKeyFile));
        StoreKeys::setKeysOfStoresSetAside(withKeyring ? QList{key(kKeyFile)} : QList<QByteArray>());
        ASSERT_TRUE(databases->setupDatabase(context()));
    }

    void run(const QString& sql, const QVariantList& values)
    {
        databases->userDatabaseQueue()->inDatabase([&](DbConnection& db) { ASSERT_TRUE(db.executeUpdate(sql, values)) << sql.toStdString(); });
    }

    // What the receiver stores of each kind of message, and the conversation row it leaves.
    void receiveChat(const QString& text, qint64 ackId, qint64 time)
    {
        run(QStringLiteral("INSERT INTO msg (uidfrom, uidto, uidfrnd, time, type, msg, ackid, omsid) VALUES (7, 12, 7, ?, 0, ?, ?, 0)"),
            {time, text, ackId});
        leaveConversation(QStringLiteral("7"), 0, text, time);
    }
    void receiveGroupText(const QString& text, qint64 msgId, qint64 time)
    {
        run(QStringLiteral("INSERT INTO groupmsg (msgid, gid, gType, time, type, content) VALUES (?, '301', 0, ?, 0, ?)"), {msgId, time, text});
        leaveConversation(QStringLiteral("301"), 4001, text, time);
    }
    void receiveNotice(const QString& text, qint64 ackId, qint64 time)
    {
        run(QStringLiteral("INSERT INTO sysmsg (time, type, msgid, uidfrom, uidto, ackid, omsid, msg) VALUES (?, 3, 0, 7, 12, ?, 0, ?)"),
            {time, ackId, text});
    }
    void receiveAccountMessage(const QString& text, qint64 msgId, qint64 time)
    {
        run(QStringLiteral("INSERT INTO pspmsg (msgid, gid, gType, time, type, content) VALUES (?, '88', 0, ?, 0, ?)"), {msgId, time, text});
    }
    void leaveConversation(const QString& peer, int type, const QString& detail, qint64 time)
    {
        run(QStringLiteral("DELETE FROM recent WHERE uid=? AND type=?"), {peer, type});
        run(QStringLiteral("INSERT INTO recent (uid, type, time, detail) VALUES (?, ?, ?, ?)"), {peer, type, time, detail});
    }

    QStringList texts(const QString& sql)
    {
        QStringList found;
        databases->userDatabaseQueue()->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(sql);
            ASSERT_TRUE(rows) << sql.toStdString();
            while (rows.value().next())
                found << rows.value().text(0);
        });
        return found;
    }
    QStringList chats() { return texts(QStringLiteral("SELECT msg FROM msg ORDER BY time")); }
    QStringList groupTexts() { return texts(QStringLiteral("SELECT content FROM groupmsg ORDER BY time")); }
    QStringList notices() { return texts(QStringLiteral("SELECT msg FROM sysmsg ORDER BY time")); }
    QStringList accountMessages() { return texts(QStringLiteral("SELECT content FROM pspmsg ORDER BY time")); }
    QStringList conversations() { return texts(QStringLiteral("SELECT uid || ':' || type || ':' || detail FROM recent ORDER BY uid")); }

    QStringList keptAside() const { return QDir(cache.path()).entryList({QStringLiteral("10312.db.nokey-*")}, QDir::Files); }
};

} // namespace

// What a start without the keyring received comes into the keyring's history when the keyring
// returns, each message once, however often the two kinds of start follow each other.
TEST_F(SetAsideStoresTest, WhatAStartWithoutTheKeyringReceivedIsInTheHistoryWhenTheKeyringReturnsEachMessageOnce)
{
    using L = QStringList;
    ASSERT_NO_FATAL_FAILURE(start(true));
    receiveChat(QStringLiteral("keyring chat"), 1001, 100);
    receiveGroupText(QStringLiteral("keyring group"), 5001, 101);
    receiveNotice(QStringLiteral("keyring notice"), 2001, 102);

    ASSERT_NO_FATAL_FAILURE(start(false));
    EXPECT_TRUE(chats().isEmpty());
    receiveChat(QStringLiteral("keyless chat"), 1002, 200);
    receiveChat(QStringLiteral("keyless chat never acknowledged"), 0, 201);
    receiveGroupText(QStringLiteral("keyless group"), 5002, 202);
    receiveNotice(QStringLiteral("keyless notice"), 2002, 203);
    receiveAccountMessage(QStringLiteral("keyless account"), 7002, 204);
    ASSERT_EQ(keptAside().size(), 1);

    ASSERT_NO_FATAL_FAILURE(start(true));
    EXPECT_EQ(StoreNotices::takePending(), (QList{StoreNotices::Notice::HistorySetAside, StoreNotices::Notice::HistoryTakenBack}));
    const L chatsAfterFirstReturn{QStringLiteral("keyring chat"), QStringLiteral("keyless chat"), QStringLiteral("keyless chat never acknowledged")};
    EXPECT_EQ(chats(), chatsAfterFirstReturn);
    EXPECT_EQ(groupTexts(), (L{QStringLiteral("keyring group"), QStringLiteral("keyless group")}));
    EXPECT_EQ(notices(), (L{QStringLiteral("keyring notice"), QStringLiteral("keyless notice")}));
    EXPECT_EQ(accountMessages(), L{QStringLiteral("keyless account")});
    // A conversation shows its latest message, from whichever start it came.
    EXPECT_EQ(conversations(), (L{QStringLiteral("301:4001:keyless group"), QStringLiteral("7:0:keyless chat never acknowledged")}));
    EXPECT_TRUE(keptAside().isEmpty()) << keptAside().join(u' ').toStdString();

    // Another start without the keyring, which receives one message again (the server sends it
    // to a start that did not acknowledge it) and a new one; the keyring's return merges them
    // beside what it merged before, doubling nothing.
    receiveChat(QStringLiteral("keyring chat again"), 1003, 300);
    ASSERT_NO_FATAL_FAILURE(start(false));
    receiveChat(QStringLiteral("keyring chat again"), 1003, 300);
    receiveGroupText(QStringLiteral("second keyless group"), 5004, 400);
    ASSERT_NO_FATAL_FAILURE(start(true));
    EXPECT_EQ(chats(), chatsAfterFirstReturn + L{QStringLiteral("keyring chat again")});
    EXPECT_EQ(groupTexts(), (L{QStringLiteral("keyring group"), QStringLiteral("keyless group"), QStringLiteral("second keyless group")}));
    EXPECT_EQ(notices(), (L{QStringLiteral("keyring notice"), QStringLiteral("keyless notice")}));
    EXPECT_EQ(conversations(), (L{QStringLiteral("301:4001:second keyless group"), QStringLiteral("7:0:keyring chat again")}));
    EXPECT_TRUE(keptAside().isEmpty());
}

// The merge is one transaction and the file goes only after it: a merge that fails merges
// nothing and keeps the file, and a file found again after its merge (the removal cut short)
// is merged again without doubling a message.
TEST_F(SetAsideStoresTest, AMergeCutShortKeepsTheStoreAsideAndTheNextMergesItWhole)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    receiveChat(QStringLiteral("keyring chat"), 1001, 100);
    ASSERT_NO_FATAL_FAILURE(start(false));
    receiveChat(QStringLiteral("keyless chat"), 1002, 200);
    receiveGroupText(QStringLiteral("keyless group"), 5002, 202);

    // The keyring's store, set aside now, has lost its conversations' table: when it is back,
    // the messages merged before that table are rolled back with it.
    databases->releaseDatabases();
    ASSERT_EQ(keptAside().size(), 1);
    {
        DbConnection keyring(cache.filePath(keptAside().first()));
        ASSERT_TRUE(keyring.open());
        ASSERT_TRUE(keyring.setKey(key(kKeyring).toHex()));
        ASSERT_TRUE(keyring.executeUpdate(QStringLiteral("DROP TABLE recent")));
    }
    ASSERT_NO_FATAL_FAILURE(start(true));
    EXPECT_EQ(chats(), QStringList{QStringLiteral("keyring chat")});
    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = cache.filePath(aside.first());
    const QString copy = cache.filePath(QStringLiteral("copy-of-aside"));
    ASSERT_TRUE(QFile::copy(asidePath, copy));

    // With the table back the next set-up merges it whole. Then its file turns up again, as
    // after a crash between the merge and the removal, and the set-up after merges nothing twice.
    run(QStringLiteral("CREATE TABLE recent (rid integer NOT NULL PRIMARY KEY AUTOINCREMENT,\"time\" integer NOT NULL DEFAULT 0,"
                       "type integer NOT NULL,uid text NOT NULL,detail text,appid integer NOT NULL DEFAULT 0,appcode Varchar,"
                       "localtime integer,original text,stick integer)"),
        {});
    const QStringList merged{QStringLiteral("keyring chat"), QStringLiteral("keyless chat")};
    ASSERT_NO_FATAL_FAILURE(start(true));
    EXPECT_EQ(chats(), merged);
    EXPECT_EQ(groupTexts(), QStringList{QStringLiteral("keyless group")});
    EXPECT_TRUE(keptAside().isEmpty());

    databases->releaseDatabases();
    ASSERT_TRUE(QFile::rename(copy, asidePath));
    ASSERT_NO_FATAL_FAILURE(start(true));
    EXPECT_EQ(chats(), merged);
    EXPECT_EQ(groupTexts(), QStringList{QStringLiteral("keyless group")});
    EXPECT_EQ(conversations(), (QStringList{QStringLiteral("301:4001:keyless group"), QStringLiteral("7:0:keyless chat")}));
    EXPECT_TRUE(keptAside().isEmpty());
}

// A store set aside that no key of this start opens stays as it is, for a start with its key.
TEST_F(SetAsideStoresTest, AStoreSetAsideThatNoKeyOfTheStartOpensStaysAside)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    receiveChat(QStringLiteral("keyring chat"), 1001, 100);
    ASSERT_NO_FATAL_FAILURE(start(false));
    receiveChat(QStringLiteral("keyless chat"), 1002, 200);

    // The keyring returns, but the key file is gone: the keyless store cannot be read.
    databases->releaseDatabases();
    StoreKeys::setInstallationKey(key(kKeyring));
    StoreKeys::setKeysOfStoresSetAside({});
    ASSERT_TRUE(databases->setupDatabase(context()));
    EXPECT_EQ(chats(), QStringList{QStringLiteral("keyring chat")});
    ASSERT_EQ(keptAside().size(), 1);
    const QString asidePath = cache.filePath(keptAside().first());
    EXPECT_EQ(StoreKeys::keyingOf(asidePath).value(), StoreKeys::Keying::NoKey);
}
