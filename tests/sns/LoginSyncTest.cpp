// The login synchronisation against the stand-in backend as 张磊: both lists read whole and
// stored exactly, paging decided by the page as it came, and a failed page, a reply that is no
// list or a logout in the middle leaving both tables with their previous rows.
#include "RelationBackendTest.h"

#include "UserStoreEnvironment.h"

#include "sns/core/SNSInterfaceInstance.h"
#include "sns/internal/RelationLoginSync.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/net/YbNetReqKivBlacklist.h"

#include "foundation/event/NotificationObservers.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/HostileReplies.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString followPage(int page)
{
    return u"/relation_api/idols/uid/100001/page/%1/page_size/30"_s.arg(page);
}

// A follow page of these users, newest first.
QJsonObject followsOf(const QList<qint64>& uids)
{
    QJsonArray idols;
    qint64 ts = 1800000000;
    for (qint64 uid : uids)
        idols.append(QJsonObject{{u"ts"_s, ts--}, {u"user"_s, QJsonObject{{u"uid"_s, uid}, {u"nickname"_s, u"n"_s}}}});
    return QJsonObject{{u"idols"_s, idols}};
}

class LoginSyncTest : public RelationBackendTest {
protected:
    void SetUp() override
    {
        RelationBackendTest::SetUp();
        sns = std::dynamic_pointer_cast<SNSModuleInterfaceInstance>(InterfaceFactory::factory().snsInterface());
        ASSERT_TRUE(sns);
        observers.addObserverExt(SNSInterfaceInstance::notifyNameForFollowListUpdated(),
                                 [this](const platform::Notification&) { ++followUpdates; });
        observers.addObserverExt(SNSInterfaceInstance::notifyNameForBlackListUpdated(),
                                 [this](const platform::Notification&) { ++blackUpdates; });
    }
    void TearDown() override
    {
        sns->handleNotifyWillLogout();
        sns->handleNotifyDidLogout();
        RelationBackendTest::TearDown();
    }
    // The rows of an earlier login.
    void storeEarlierLists()
    {
        storetest::userExecute(u"insert into followRelation values (999, 'old', 1, 0, 0, 5, '')"_s);
        storetest::userExecute(u"insert into blackRelation values (998, '', 1, 0, 0, 0, '')"_s);
    }
    // Logs in and waits until the synchronisation ended.
    void syncAtLogin()
    {
        sns->handleNotifyDidLogin();
        EXPECT_TRUE(testsupport::waitUntil([this] { return !sns->loginSync().isRunning(); }, testsupport::kBackendPatience));
    }
    int warnings(const testsupport::LogRecorder& log, const QString& text)
    {
        int found = 0;
        for (const auto& record : log.records())
            found += record.level == platform::log::Level::Warn && record.message.contains(text) ? 1 : 0;
        return found;
    }

    std::shared_ptr<SNSModuleInterfaceInstance> sns;
    int followUpdates = 0;
    int blackUpdates = 0;
    NotificationObservers observers; // last: removed before the rest goes
};

TEST_F(LoginSyncTest, ZhangLeisFollowsAndBlackListAreStoredExactly)
{
    storeEarlierLists();
    syncAtLogin();
    const QStringList follows = followRows();
    EXPECT_EQ(follows.size(), 61) << "62 follows, uid 0 dropped";
    EXPECT_FALSE(follows.contains(u"999"_s)) << "the earlier rows are replaced";
    EXPECT_TRUE(follows.contains(u"4294967406"_s));
    EXPECT_EQ(storetest::userColumn(u"select count(distinct ts) from followRelation"_s), QStringList{u"61"_s});
    EXPECT_EQ(storetest::userColumn(u"select (max(ts) - min(ts)) / 86400 from followRelation"_s), QStringList{u"60"_s})
        << "a day apart";
    QStringList blocked;
    for (int uid = 100125; uid <= 100154; ++uid)
        blocked.append(QString::number(uid));
    EXPECT_EQ(blackRows(), blocked);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(count(followPage(page)), 1) << page;
    EXPECT_EQ(count(followPage(4)), 0);
    EXPECT_EQ(count(u"/api/blacklist/list"_s), 2) << "30 blocked, then an empty page";
    EXPECT_EQ(sns->loginSync().uiFollowListReqPage(), 3u);
    EXPECT_EQ(sns->loginSync().uiBlackListReqPage(), 1u);
    EXPECT_EQ(followUpdates, 1);
    EXPECT_EQ(blackUpdates, 1);
    EXPECT_TRUE(sns->isInBlackList(100125));
    EXPECT_TRUE(sns->isFollowingIt(4294967406ULL));
    EXPECT_EQ(sns->getFollowUidOfCurrentLogin().size(), 61);
}

TEST_F(LoginSyncTest, APageOf30AsksForTheNextOneEvenWithAnEntryWithoutUser)
{
    struct Case {
        const char* name;
        QList<qint64> firstPage;
        int stored;
    };
    QList<qint64> thirty;
    for (qint64 uid = 100002; uid < 100032; ++uid)
        thirty.append(uid);
    QList<qint64> withNobody = thirty.mid(0, 29);
    withNobody.append(0);
    for (const Case& c : {Case{"30 follows", thirty, 30}, Case{"29 and uid 0", withNobody, 29}}) {
        script(followPage(1), 200, followsOf(c.firstPage));
        script(followPage(2), 200, followsOf({}));
        const int asked = count(followPage(2));
        syncAtLogin();
        EXPECT_EQ(count(followPage(2)), asked + 1) << c.name;
        EXPECT_EQ(followRows().size(), c.stored) << c.name;
        EXPECT_EQ(blackRows().size(), 30) << c.name << ": the black list follows";
    }
}

TEST_F(LoginSyncTest, AFailedFollowPageKeepsBothTablesAsTheyWere)
{
    storeEarlierLists();
    testsupport::LogRecorder log;
    script(followPage(2), 500, QJsonObject{{u"msg"_s, u"坏了"_s}});
    syncAtLogin();
    EXPECT_EQ(followRows(), QStringList{u"999"_s});
    EXPECT_EQ(blackRows(), QStringList{u"998"_s});
    EXPECT_EQ(warnings(log, u"qxshell reqFollowList fail in page2"_s), 1);
    EXPECT_EQ(count(u"/api/blacklist/list"_s), 0) << "the black list is not asked";
    EXPECT_EQ(followUpdates + blackUpdates, 0);
}

TEST_F(LoginSyncTest, AFailedBlackListPageKeepsTheOldBlackList)
{
    storeEarlierLists();
    testsupport::LogRecorder log;
    script(u"/api/blacklist/list"_s, 500, QJsonObject{{u"msg"_s, u"坏了"_s}});
    syncAtLogin();
    EXPECT_EQ(followRows().size(), 61);
    EXPECT_EQ(blackRows(), QStringList{u"998"_s}) << "blocked senders stay blocked";
    EXPECT_TRUE(sns->isInBlackList(998));
    EXPECT_EQ(warnings(log, u"qxshell reqBlackList fail in page0"_s), 1);
    EXPECT_EQ(followUpdates, 1);
    EXPECT_EQ(blackUpdates, 0);
}

TEST_F(LoginSyncTest, AReplyThatIsNoListKeepsBothTablesAsTheyWere)
{
    struct Route {
        QString path;
        QString listKey;
    };
    for (const Route& route : {Route{followPage(1), u"idols"_s}, Route{u"/api/blacklist/list"_s, u"users"_s}}) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::listUnder(route.listKey))) {
            SCOPED_TRACE(QString(route.path + u": "_s + reply.name).toStdString());
            storetest::userExecute(u"delete from followRelation"_s);
            storetest::userExecute(u"delete from blackRelation"_s);
            storeEarlierLists();
            testsupport::scriptHostileReply(server().controlUrl(), route.path, reply);
            syncAtLogin();
            testsupport::clearScript(server().controlUrl(), route.path);
            if (route.listKey == u"idols"_s)
                EXPECT_EQ(followRows(), QStringList{u"999"_s});
            EXPECT_EQ(blackRows(), QStringList{u"998"_s}) << "blocked senders stay blocked";
        }
    }
    EXPECT_EQ(blackUpdates, 0);
}

TEST_F(LoginSyncTest, ALogoutInTheMiddleCancelsAndAsksNothingMore)
{
    storeEarlierLists();
    control(u"/control/relations"_s, QJsonObject{{u"latencyMs"_s, 400}});
    sns->handleNotifyDidLogin();
    ASSERT_TRUE(testsupport::waitUntil([this] { return sns->loginSync().uiFollowListReqPage() == 1; }));
    sns->handleNotifyWillLogout();
    EXPECT_FALSE(sns->loginSync().isRunning());
    testsupport::spinFor(std::chrono::milliseconds(1200));
    EXPECT_EQ(count(followPage(2)), 0);
    EXPECT_EQ(count(u"/api/blacklist/list"_s), 0);
    EXPECT_EQ(followRows(), QStringList{u"999"_s});
    EXPECT_EQ(blackRows(), QStringList{u"998"_s});
}

} // namespace
