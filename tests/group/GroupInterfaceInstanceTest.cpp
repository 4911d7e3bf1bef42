// The group module's interface object: the refresh of the four joined lists against the
// stand-in backend (what it stores, announces, logs into and turns on; a reply that is no list
// keeps the store), the hourly gate of the
// online refresh on the virtual clock, refreshes serialised, and a refresh asked on the IM
// service's queue moved off it.
#include "group/GroupInterfaceInstance.h"
#include "group/db/GroupInfoDao.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "GeneratedUniversity.h"
#include "GroupBackend.h"
#include "GroupStoreEnvironment.h"

#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/HostileReplies.h"
#include "testsupport/Wait.h"

#include "platform/NotificationCenter.h"
#include "platform/VirtualClock.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct ListEvent {
    quint32 code = 0;
    QList<GroupInfoPtr> groups;
    bool onServiceQueue = false;
};

class GroupInterfaceInstanceTest : public GroupStoreEnvironment {
protected:
    void SetUp() override
    {
        platform::Clock::setShared(clock);
        GroupStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        ASSERT_TRUE(backend.started());
        groups = std::dynamic_pointer_cast<GroupInterfaceInstance>(InterfaceFactory::factory().groupInterface());
        ASSERT_TRUE(groups);
        const auto serviceQueue = im::IMService::instance()->serviceQueue();
        for (const quint32 code : {2608u, 2630u, 2631u, 2632u, 2633u}) {
            m_observers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this, code, serviceQueue](const platform::Notification& note) {
                    if (const UiNotification* event = UiNotification::from(note)) {
                        std::lock_guard lock(m_postedMutex);
                        m_posted.append({code, event->exData().value<QList<GroupInfoPtr>>(),
                                         platform::DispatchQueue::current() == serviceQueue.get()});
                    }
                }));
        }
    }

    void TearDown() override
    {
        settle();
        m_observers.clear();
        GroupInfoRequestNet::instance().deleteNetRequestmanager();
        GroupStoreEnvironment::TearDown();
        platform::Clock::setShared(nullptr);
    }

    void signIn(const QString& account, const QString& password, quint64 uid)
    {
        ASSERT_TRUE(backend.signIn(account, password, uid));
        groups->createNetRequestmanager();
    }

    // Waits until every counted block (refreshes, setting changes on the main queue) has run.
    static void settle() { ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, 60s)); }

    void refresh()
    {
        testsupport::StandInBackendTest::inBackground([this] { groups->updateGroup(); });
        settle();
    }

    QList<ListEvent> posted()
    {
        std::lock_guard lock(m_postedMutex);
        return m_posted;
    }
    QList<quint32> codes()
    {
        QList<quint32> found;
        for (const ListEvent& event : posted())
            found.append(event.code);
        return found;
    }
    QStringList removedKeys()
    {
        QStringList keys;
        for (const ListEvent& event : posted()) {
            if (event.code == 2608) {
                for (const GroupInfoPtr& group : event.groups)
                    keys.append(u"%1/%2"_s.arg(group->stringGid()).arg(group->dwType));
            }
        }
        keys.sort();
        return keys;
    }

    static GroupInfoPtr group(quint32 gid, quint32 category)
    {
        auto made = std::make_shared<GroupInfo>();
        made->dwGid = gid;
        made->dwType = category;
        made->strName = u"群%1"_s.arg(gid);
        return made;
    }
    static QJsonObject item(quint32 gid, quint32 category)
    {
        return QJsonObject{{u"gid"_s, qint64(gid)}, {u"category"_s, qint64(category)}, {u"gname"_s, u"群%1"_s.arg(gid)}};
    }
    static QStringList keysOf(const QList<GroupInfoPtr>& list)
    {
        QStringList keys;
        for (const GroupInfoPtr& each : list)
            keys.append(u"%1/%2"_s.arg(each->stringGid()).arg(each->dwType));
        keys.sort();
        return keys;
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    GroupBackend backend;
    std::shared_ptr<GroupInterfaceInstance> groups;
    std::mutex m_postedMutex;
    QList<ListEvent> m_posted; // guarded by m_postedMutex
    std::vector<platform::ObserverToken> m_observers;
};

} // namespace

TEST_F(GroupInterfaceInstanceTest, EachAnsweredListReplacesItsKindAndAnnouncesTheDifference)
{
    signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid);
    GroupInfoDao& store = GroupInfoDao::instance();
    // Kept, category changed on the server, gone; a discussion; a department group.
    ASSERT_TRUE(store.saveAllGroupInfo({group(900001, 2), group(900003, 2), group(900009, 2), group(910001, 3842),
                                        group(9500001, 4)}));
    ASSERT_EQ(keysOf(store.getGroupListByDispType(GroupInfo::kDispDeptGroup)), QStringList{u"9500001/4"_s});
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwLastUid(user.qwUid()); // the settings are the signed-in user's
    for (const QString& gid : {u"900001"_s, u"900002"_s, u"900003"_s})
        user.setIsRecvGroupMsg(false, gid);

    const QJsonArray listed{item(900001, 2), item(900003, 1), item(900002, 3840)};
    backend.script(u"/group/list"_s, 200, QJsonObject{{u"total"_s, 3}, {u"data"_s, listed}});
    backend.script(u"/discussion/list"_s, 200, QJsonObject{{u"groups"_s, QJsonArray()}});
    backend.script(u"/group/deptgroups"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    refresh();

    // The groups' list as the server has it; a 3840 group is stored but shown under no kind.
    EXPECT_EQ(keysOf(store.getGroupListByDispType(GroupInfo::kDispGroup)), (QStringList{u"900001/2"_s, u"900003/1"_s}));
    ASSERT_TRUE(store.getGroupInfoByStrGid(u"900002"_s));
    // An empty answered list wipes its kind; a failed one keeps it and posts nothing.
    EXPECT_TRUE(store.getGroupListByDispType(GroupInfo::kDispDiscussion).isEmpty());
    EXPECT_EQ(keysOf(store.getGroupListByDispType(GroupInfo::kDispDeptGroup)), QStringList{u"9500001/4"_s});
    EXPECT_FALSE(codes().contains(2631u));
    ASSERT_EQ(codes().count(2630u), 1);
    EXPECT_EQ(keysOf(posted()[codes().indexOf(2630u)].groups), (QStringList{u"900001/2"_s, u"900002/3840"_s, u"900003/1"_s}));
    EXPECT_TRUE(posted()[codes().indexOf(2633u)].groups.isEmpty());
    // A category change counts as removed and added; what is gone is announced once.
    EXPECT_EQ(removedKeys(), (QStringList{u"900003/2"_s, u"900009/2"_s, u"910001/3842"_s}));
    EXPECT_FALSE(user.isRecvGroupMsg(u"900001"_s)) << "a kept group's setting stays";
    EXPECT_TRUE(user.isRecvGroupMsg(u"900003"_s));
    EXPECT_TRUE(user.isRecvGroupMsg(u"900002"_s));

    // The same answer again: the 3840 group is added every time, never removed.
    user.setIsRecvGroupMsg(false, u"900002"_s);
    user.setIsRecvGroupMsg(false, u"900003"_s);
    backend.script(u"/group/list"_s, 200, QJsonObject{{u"total"_s, 3}, {u"data"_s, listed}});
    refresh();
    EXPECT_TRUE(user.isRecvGroupMsg(u"900002"_s));
    EXPECT_FALSE(user.isRecvGroupMsg(u"900003"_s));
    EXPECT_FALSE(removedKeys().contains(u"900002/3840"_s));
}

TEST_F(GroupInterfaceInstanceTest, TheOnlineRefreshRunsAtMostHourlyEitherWay)
{
    signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid);
    const auto online = [this] {
        const qsizetype before = codes().count(2630u);
        groups->handleNotifyIMServiceStatusOnline();
        settle();
        return codes().count(2630u) > before;
    };
    EXPECT_EQ(groups->getLastUpdateTime(), 0.0);
    EXPECT_TRUE(online()) << "never refreshed";
    const double first = groups->getLastUpdateTime();
    EXPECT_EQ(first, double(clock->now().toMSecsSinceEpoch()) / 1000.0);
    clock->advance(3599s);
    EXPECT_FALSE(online()) << "within the hour";
    clock->advance(1s);
    EXPECT_TRUE(online()) << "an hour on";
    // The clock set back by more than an hour also allows it.
    groups->saveUpdateTime(double(clock->now().toMSecsSinceEpoch()) / 1000.0 + 3601);
    EXPECT_TRUE(online());
}

TEST_F(GroupInterfaceInstanceTest, TwoRefreshesAtOnceRunOneAfterTheOther)
{
    signIn(u"T2010@1001"_s, u"tv200010"_s, generated_university::kStaffIn250);
    std::thread other([this] { groups->updateGroup(); });
    testsupport::StandInBackendTest::inBackground([this] { groups->updateGroup(); });
    other.join();
    settle();
    const QList<quint32> all = codes();
    QList<quint32> lists;
    for (const quint32 code : all) {
        if (code != 2608)
            lists.append(code);
    }
    ASSERT_FALSE(lists.isEmpty());
    ASSERT_EQ(lists.size() % 2, 0);
    const QList<quint32> once = lists.mid(0, lists.size() / 2);
    EXPECT_EQ(once.first(), 2630u);
    EXPECT_EQ(lists.mid(lists.size() / 2), once) << "the second refresh starts after the first ends";
}

TEST_F(GroupInterfaceInstanceTest, ARefreshAskedOnTheServiceQueueMovesOffIt)
{
    signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid);
    bool postedBeforeReturn = true;
    im::IMService::instance()->serviceQueue()->sync([&] {
        groups->updateGroup();
        postedBeforeReturn = !posted().isEmpty();
    });
    EXPECT_FALSE(postedBeforeReturn) << "it returned before any request";
    settle();
    ASSERT_TRUE(codes().contains(2630u));
    for (const ListEvent& event : posted())
        EXPECT_FALSE(event.onServiceQueue);
}

TEST_F(GroupInterfaceInstanceTest, AReplyThatIsNoListKeepsTheKindStored)
{
    signIn(u"T2001@1001"_s, u"tv200001"_s, testsupport::kSeedTeacherUid);
    GroupInfoDao& store = GroupInfoDao::instance();
    struct Route {
        QString path;
        testsupport::ListEnvelope envelope;
        qint32 dispType;
        quint32 event;
        GroupInfoPtr stored;
    };
    const Route routes[] = {
        {u"/group/list"_s, testsupport::countedListUnder(u"data"_s), GroupInfo::kDispGroup, 2630, group(900001, 2)},
        {u"/discussion/list"_s, testsupport::listUnder(u"groups"_s), GroupInfo::kDispDiscussion, 2633,
         group(910001, GroupInfo::kDiscussionCategory)},
        {u"/group/deptgroups"_s, testsupport::listUnder(u"groups"_s), GroupInfo::kDispDeptGroup, 2631, group(9500001, 4)},
        {u"/group/classgroups"_s, testsupport::listUnder(u"groups"_s), GroupInfo::kDispClassGroup, 2632,
         group(9600001, 5)},
    };
    const QUrl control = backend.server().controlUrl();
    for (const Route& route : routes) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(route.envelope)) {
            SCOPED_TRACE(QString(route.path + u": "_s + reply.name).toStdString());
            store.removeAllGroupInfoListIsalreadyJoin(true, route.dispType);
            ASSERT_TRUE(store.saveAllGroupInfo({route.stored}));
            testsupport::scriptHostileReply(control, route.path, reply);
            const qsizetype announcedBefore = codes().count(route.event);
            refresh();
            testsupport::clearScript(control, route.path);
            EXPECT_EQ(keysOf(store.getGroupListByDispType(route.dispType)), keysOf({route.stored}));
            EXPECT_EQ(codes().count(route.event), announcedBefore) << "a failed list is not announced";
        }
    }

    // The list's own shape with no entries is an answer: it empties the kind.
    backend.script(u"/group/list"_s, 200, QJsonObject{{u"total"_s, 0}, {u"data"_s, QJsonArray()}});
    refresh();
    EXPECT_TRUE(store.getGroupListByDispType(GroupInfo::kDispGroup).isEmpty());
}
