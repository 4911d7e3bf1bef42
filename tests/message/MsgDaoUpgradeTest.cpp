// Upgrading the IM module's tables (`recent`, `msg`, and the group and system message tables a
// first-release database lacks) at login from older user databases, each made by the sqlcipher
// tool from an SQL file and checked afterwards by the same tool.
#include "MessageTestEnvironment.h"

#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"
#include "message/db/MsgDao.h"
#include "message/db/RecentDao.h"
#include "message/db/SysMsgDao.h"

#include "im/module/IMInterfaceInstance.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/SqliteDBEncryptManager.h"
#include "shell/core/InterfaceFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kPassphrase = "upgrade-test-passphrase";

// Runs the sqlcipher tool on the database with a script on its standard input (so a key never
// appears on a command line); answers what it printed, or nothing when it failed.
std::optional<QString> sqlcipher(const QString& database, const QByteArray& script)
{
    QProcess tool;
    tool.start(QStringLiteral(TOVANE_SQLCIPHER_SHELL), {u"-bail"_s, database});
    if (!tool.waitForStarted())
        return std::nullopt;
    tool.write(script);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

class MsgDaoUpgradeTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        SqliteDBEncryptManager::setDatabasePassphrase(kPassphrase);
        // The IM module's interface object runs the message table's upgrade.
        IMInterfaceInstance::registerInterface(InterfaceFactory::factory());
        ASSERT_TRUE(InterfaceFactory::factory().imInterface());
    }

    // The user's database file made from a fixture before the login.
    void placeFixture(const char* sqlFile)
    {
        const QString database = QDir(cache.path()).filePath(u"103%1.db"_s.arg(kMe));
        const QString script = QStringLiteral(TOVANE_TEST_DATA_DIR "/") + QString::fromLatin1(sqlFile);
        ASSERT_TRUE(sqlcipher(database, ".read " + script.toUtf8() + "\n")) << sqlFile;
    }

    // What the tool reads from the user's database, keyed, in the encrypted files' page size.
    std::optional<QString> query(const QByteArray& sql) const
    {
        return sqlcipher(m_database, "PRAGMA key = '" + kPassphrase + "';\nPRAGMA cipher_page_size = "
                                         + QByteArray::number(SqliteDBEncryptManager::kCipherPageSize) + ";\n" + sql
                                         + "\n");
    }

    void logInAndRelease()
    {
        ASSERT_TRUE(setUpUserDatabase());
        m_database = userDatabasePath();
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
        m_databasesOpen = false;
    }

    void expectUpgradedInPlace()
    {
        EXPECT_EQ(query("PRAGMA integrity_check;"), u"ok"_s);
        EXPECT_EQ(query("SELECT value FROM paramdef WHERE name='version';"), u"37"_s);
        EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name='msg';"), u"5"_s);
        EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name='groupmsg';"), u"4"_s);
        EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name='sysmsg';"), u"3"_s);
        EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('recent', 'groupmsg', "
                        "'sysmsg');"),
                  u"3"_s);
        const QString columns = query("PRAGMA table_info(recent);").value_or(QString());
        EXPECT_EQ(columns.count(u"|stick|"_s), 1) << columns.toStdString();
        EXPECT_EQ(columns.count(u"|original|"_s), 1) << columns.toStdString();
        const QStringList backups = QDir(cache.path()).entryList({u"*.bak"_s}, QDir::Files);
        EXPECT_TRUE(backups.isEmpty()) << "no reset, no backup: " << backups.join(u' ').toStdString();
    }

    QString m_database;
};

TEST_F(MsgDaoUpgradeTest, FromVersion14TheTableIsMadeAnew)
{
    ASSERT_NO_FATAL_FAILURE(placeFixture("user_v14.sql"));
    ASSERT_NO_FATAL_FAILURE(logInAndRelease());
    expectUpgradedInPlace();
    EXPECT_EQ(query("SELECT count(*) FROM msg;"), u"0"_s);
    const QString columns = query("PRAGMA table_info(msg);").value_or(QString());
    EXPECT_TRUE(columns.contains(u"|appcode|"_s) && columns.contains(u"|sendStatus|"_s)) << columns.toStdString();
    EXPECT_EQ(query("SELECT username FROM rolelist;"), u"O'Neil"_s) << "other tables are untouched";
    EXPECT_EQ(query("SELECT count(*) FROM recent;"), u"0"_s) << "the conversation rows are made anew";
    // The group and system message tables of that time are made anew too.
    for (const QByteArray& table : {QByteArray("groupmsg"), QByteArray("sysmsg")}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(query("SELECT count(*) FROM " + table + ";"), u"0"_s);
        const QString tableColumns = query("PRAGMA table_info(" + table + ");").value_or(QString());
        EXPECT_TRUE(tableColumns.contains(u"|decodemsg|"_s)) << tableColumns.toStdString();
    }

    ASSERT_TRUE(setUpUserDatabase());
    auto group = std::make_shared<GroupMsg>();
    group->strGid = u"500001"_s;
    group->setChatMsg(ChatMsgProcess::encodeMsg(u"升级后"_s), kFriend);
    group->setSendStatus(MsgBase::Sending);
    EXPECT_NE(GroupDao::instance().addGroupMsg(group), 0u);
    EXPECT_EQ(GroupDao::instance().getLastGroupMsg(u"500001"_s)->decodeText, u"升级后"_s);
    auto notice = std::make_shared<SysMsg>();
    notice->type = 1;
    notice->msgId = 9;
    EXPECT_TRUE(SysMsgDao::instance().insertNewSysMsg(notice));
    EXPECT_EQ(SysMsgDao::instance().getLastSysMsg()->msgId, 9u);
}

TEST_F(MsgDaoUpgradeTest, FromVersion16RowsTakeTheirTypesAndSummariesWithBoundKeys)
{
    ASSERT_NO_FATAL_FAILURE(placeFixture("user_v16.sql"));
    ASSERT_NO_FATAL_FAILURE(logInAndRelease());
    expectUpgradedInPlace();
    EXPECT_EQ(query("SELECT type || '|' || uid || '|' || detail FROM recent ORDER BY time DESC;"),
              u"4000|3000002|O'Neil's newest\n4001|5-u|校园'头条'"_s)
        << "the application row is gone";
    EXPECT_EQ(query("SELECT gid || '|' || decodemsg FROM groupmsg;"), u"5-u|校园'头条'"_s)
        << "a group table of version 15 or later keeps its rows";

    ASSERT_TRUE(setUpUserDatabase());
    const QList<RecentInfoPtr> rows = RecentDao::instance().getAllRecentInfo();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->dwType, 4000u);
    EXPECT_EQ(rows[0]->stickTime, 0u);
}

TEST_F(MsgDaoUpgradeTest, FromVersion18JsonApplicationMessagesGo)
{
    ASSERT_NO_FATAL_FAILURE(placeFixture("user_v18.sql"));
    ASSERT_NO_FATAL_FAILURE(logInAndRelease());
    expectUpgradedInPlace();
    EXPECT_EQ(query("SELECT group_concat(type, ',') FROM (SELECT type FROM msg ORDER BY id);"), u"0,195,101,0"_s);
    // Friends' rows are summarised from their newest message, texts bound as they are.
    EXPECT_EQ(query("SELECT uid || '|' || detail || '|' || original FROM recent WHERE type=4000 ORDER BY uid;"),
              u"3000002|[|[\n3000003|it's'); DROP TABLE recent; --|it's'); DROP TABLE recent; "
              u"--&<fmt>4278190079:67108864:9:0:Tahoma<fmt>&"_s);
    EXPECT_EQ(query("SELECT count(*) FROM recent WHERE type=4003;"), u"0"_s);
    EXPECT_EQ(query("SELECT detail FROM recent WHERE uid='5-u';"), u"公告"_s);
    EXPECT_EQ(query("SELECT msg FROM msg WHERE type=195;"), u"["_s);

    ASSERT_TRUE(setUpUserDatabase());
    const ChatMsgPtr kept = MsgDao::instance().getLastFrndMsgs(kFriend, 5).last();
    EXPECT_EQ(kept->decodeText, u"it's [a] test"_s) << "the row reader decodes old rows";
    EXPECT_TRUE(kept->isRead);
    EXPECT_EQ(kept->omsId, 70u);
}

TEST_F(MsgDaoUpgradeTest, AFirstReleaseDatabaseGetsTheTableWithNoReset)
{
    ASSERT_NO_FATAL_FAILURE(placeFixture("user_wave1_v17.sql"));
    ASSERT_NO_FATAL_FAILURE(logInAndRelease());
    expectUpgradedInPlace();
    EXPECT_EQ(query("SELECT count(*) FROM msg;"), u"0"_s);
    EXPECT_EQ(query("SELECT username FROM rolelist;"), u"[张] O'Neil"_s);

    ASSERT_TRUE(setUpUserDatabase());
    ASSERT_TRUE(MsgDao::instance().addChatMsg(received(u"第一条"_s, 1)));
    auto row = RecentInfo::initWithChatMsg(*received(u"第一条"_s, 1));
    RecentDao::instance().saveRecentInfo(*row);
    EXPECT_EQ(RecentDao::instance().getAllRecentInfo().size(), 1);
}

TEST_F(MsgDaoUpgradeTest, AFreshTemplateRunsNoStepAndAnEmptyBatchCommits)
{
    EXPECT_TRUE(MsgDao::dbUpdateTo15(15).isEmpty());
    for (const QStringList& steps : {GroupDao::dbUpdate(15), SysMsgDao::dbUpdate(26)}) {
        for (const QString& statement : steps)
            EXPECT_FALSE(statement.startsWith(u"DROP"_s)) << statement.toStdString();
    }
    EXPECT_TRUE(MsgDao::dbUpdateTo19(19).isEmpty());
    EXPECT_EQ(MsgDao::dbUpdateTo15(14).size(), 4);
    EXPECT_EQ(MsgDao::dbUpdateTo19(18), QStringList{u"delete from msg where type=100"_s});
    ASSERT_NO_FATAL_FAILURE(logInAndRelease());
    EXPECT_EQ(query("PRAGMA integrity_check;"), u"ok"_s);
    EXPECT_EQ(query("SELECT value FROM paramdef WHERE name='version';"), u"37"_s);
    ASSERT_TRUE(setUpUserDatabase());
    EXPECT_TRUE(MsgDao::instance().databaseUpdateDao(26)) << "nothing to do commits";
    EXPECT_TRUE(RecentDao::instance().databaseUpdateDao(26));
}

} // namespace
