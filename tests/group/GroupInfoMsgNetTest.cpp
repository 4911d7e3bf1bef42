// Group management over the IM link against the scripted IM server: the requests as they leave,
// the answers' events and texts, the alive check's echo, the removals a dismiss or quit answer
// causes, and the notices that keep the group list store in step.
#include "group/db/GroupInfoDao.h"
#include "group/db/GroupMemberDao.h"
#include "group/net/GroupInfoMsgNet.h"

#include "ImHandlerFixture.h"

#include "im/net/IMCommand.h"

#include "foundation/event/UiNotification.h"

#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;
using namespace im;
using namespace std::chrono_literals;

namespace {

struct Posted {
    quint32 code = 0;
    qint64 status = 0;
    QString message;
    QVariant object;
};

class GroupInfoMsgNetTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        ImHandlerFixture::SetUp();
        goOnline();
        GroupInfoMsgNet::instance(); // after the IM module's handlers, as at launch
        for (const quint32 code : {97u, 2600u, 2601u, 2602u, 2603u, 2604u, 2605u, 2606u, 2608u, 2630u, 2631u, 2633u,
                                   2634u, 2635u, 2650u}) {
            m_observers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this, code](const platform::Notification& note) {
                    if (const UiNotification* event = UiNotification::from(note)) {
                        std::lock_guard lock(m_postedMutex);
                        m_posted.append({code, event->dwStatusCode(), event->strMsg(), event->exData()});
                    }
                }));
        }
    }

    void TearDown() override
    {
        m_observers.clear();
        ImHandlerFixture::TearDown();
    }

    QList<Posted> posted(quint32 code)
    {
        std::lock_guard lock(m_postedMutex);
        QList<Posted> found;
        for (const Posted& event : std::as_const(m_posted)) {
            if (event.code == code)
                found.append(event);
        }
        return found;
    }

    // Writes a packet of a command the fixture's counter does not hear, then waits until an
    // event of that code has been posted once more.
    void answer(quint16 cmd, quint16 status, quint32 event, const QString& gid = kGroup, quint16 type = 0)
    {
        const qsizetype before = posted(event).size();
        m_server->push(imtest::packet(imtest::Header{.status = status, .cmd = cmd, .seq = 0}, groupKey(gid, type)));
        ASSERT_TRUE(testsupport::waitUntil([&] { return posted(event).size() > before; }, 10s)) << cmd;
        drainHandlerQueues();
    }

    static QByteArray notices(const QList<std::pair<quint16, QByteArray>>& list, const QString& gid = kGroup,
                              quint16 groupType = 0)
    {
        imtest::Body body = groupKey(gid, groupType);
        body.u16(quint16(list.size()));
        for (const auto& [type, block] : list)
            body.u16(type).u32(1700000000).block(block);
        return body;
    }

    static GroupInfoPtr storeGroup(const QString& gid, const QString& name)
    {
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = gid.toUInt();
        group->dwType = GroupInfo::kCreatedGroupCategory;
        group->strName = name;
        EXPECT_TRUE(GroupInfoDao::instance().saveGroupInfo(group));
        return group;
    }

    static GroupInfoPtr stored(const QString& gid) { return GroupInfoDao::instance().getGroupInfoByStrGid(gid); }

    std::mutex m_postedMutex;
    QList<Posted> m_posted; // guarded by m_postedMutex
    std::vector<platform::ObserverToken> m_observers;
};

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

TEST_F(GroupInfoMsgNetTest, EachAnswerPostsItsEventWithTheTextOfItsStatus)
{
    struct Case {
        quint16 cmd;
        quint16 status;
        quint32 event;
        QString text;
    };
    const Case cases[] = {
        {KQ_GROUP_CMD_C2N_ADD_MEMBER, 200, 2603, u"添加群成员成功"_s},
        {KQ_GROUP_CMD_C2N_ADD_MEMBER, 201, 2603, u"添加群成员成功"_s},
        {KQ_GROUP_CMD_C2N_ADD_MEMBER, 409, 2603, text("GroupMsgNet_notif_Msg_MembersIsLimit")},
        {KQ_GROUP_CMD_C2N_ADD_MEMBER, 500, 2603, text("GroupMsgNet_notif_Msg_FailedInviteJoin")},
        {KQ_GROUP_CMD_C2N_REMOVE_MEMBER, 200, 2604, u"移除群成员成功"_s},
        {KQ_GROUP_CMD_C2N_REMOVE_MEMBER, 404, 2604, text("GroupMsgNet_notif_Msg_NoCompetenceRemove")},
        {KQ_GROUP_CMD_C2N_REMOVE_MEMBER, 402, 2604, text("GroupMsgNet_notif_Msg_RemoveMenberFailed")},
        {KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE, 200, 2606, u"转让群成功"_s},
        {KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE, 406, 2606, text("GroupMsgNet_notif_Msg_UserGroupLimit")},
        {KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE, 407, 2606, text("GroupMsgNet_notif_Msg_TransferGroupFailed")},
        {KQ_GROUP_CMD_C2N_JOIN, 302, 2605, text("GroupMsgNet_joinedThisGroup")},
        {KQ_GROUP_CMD_C2N_JOIN, 404, 2605, text("GroupMsgNet_no_group_or_deleted")},
        {KQ_GROUP_CMD_C2N_JOIN, 418, 2605, text("GroupMsgNet_notif_Msg_JoinGroupFailed")},
        {KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO, 403, 2600, text("GroupMsgNet_notif_Msg_GroupInformationChangeFailed")},
        {KQ_GROUP_CMD_C2N_LOGIN, 500, 2650, text("GroupMsgNet_notif_Msg_GroupLoginSucceed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cmd << " " << c.status);
        ASSERT_FALSE(c.text.isEmpty());
        answer(c.cmd, c.status, c.event);
        const Posted last = posted(c.event).last();
        EXPECT_EQ(last.status, c.status);
        EXPECT_EQ(last.message, c.text);
        EXPECT_EQ(last.object.toString(), kGroup);
    }
    // A modify that went through posts nothing: the change comes as a notice.
    m_server->push(imtest::packet(imtest::Header{.status = 200, .cmd = KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO, .seq = 0},
                                  groupKey()));
    answer(KQ_GROUP_CMD_C2N_ADD_MEMBER, 200, 2603); // a later answer: the modify's has been handled
    EXPECT_EQ(posted(2600).size(), 1);
    EXPECT_TRUE(stored(kGroup) == nullptr) << "a join answer other than 201 stores nothing";
}

TEST_F(GroupInfoMsgNetTest, RequestsLeaveInTheirLayouts)
{
    GroupInfoMsgNet& net = *GroupInfoMsgNet::instance();
    net.transferGroup(700001, 0, kBob);
    net.modiGroup(700001, 0, {}, GroupInfoMsgNet::kUnchanged, {}, {}, GroupInfoMsgNet::kUnchanged,
                  GroupInfoMsgNet::kUnchanged);
    net.modiGroup(700001, 0, u"新名"_s, 3, u"介绍"_s, u"公告"_s, 1, 0);
    net.joinGroup(kGroup, 0, u"我是新同学"_s);
    net.quitGroup(700001, 0);
    net.delGroup(700001, 0);
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_DISMISS, 1));

    // A hand-over is one role entry, role 16, for one member.
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE),
              QList<QByteArray>{groupKey().u16(1).u16(16).u16(1).u64(kBob).bytes()});
    // The modify text is the key and one JSON string.
    const auto changeOf = [](const QByteArray& body) {
        const QByteArray prefix = groupKey().bytes();
        EXPECT_TRUE(body.startsWith(prefix));
        return QJsonDocument::fromJson(body.mid(prefix.size() + 2)).object();
    };
    const QList<QByteArray> modified = sent(KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO);
    ASSERT_EQ(modified.size(), 2);
    EXPECT_EQ(changeOf(modified[0]), (QJsonObject{{u"gid"_s, 700001}})) << "no change but the id";
    EXPECT_EQ(changeOf(modified[1]),
              (QJsonObject{{u"gid"_s, 700001}, {u"gname"_s, u"新名"_s}, {u"introduction"_s, u"介绍"_s},
                           {u"notice"_s, u"公告"_s}, {u"img"_s, 3}, {u"joinperm"_s, 1}, {u"viewperm"_s, 0}}));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_JOIN), QList<QByteArray>{groupKey().str(u"我是新同学"_s).bytes()});
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_QUIT), QList<QByteArray>{groupKey().bytes()});
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_DISMISS), QList<QByteArray>{groupKey().bytes()});
}

TEST_F(GroupInfoMsgNetTest, TheAliveCheckIsEchoed)
{
    m_server->push(imtest::packet(imtest::Header{.status = 200, .cmd = KQ_GROUP_CMD_N2C_ALIVE_CHECK, .seq = 0},
                                  groupKey(u"700009"_s, 2)));
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_N2C_ALIVE_CHECK, 1));
    EXPECT_EQ(sent(KQ_GROUP_CMD_N2C_ALIVE_CHECK).first(), groupKey(u"700009"_s, 2).bytes());
}

TEST_F(GroupInfoMsgNetTest, ARefusedDismissKeepsTheGroupAndAnAnsweredQuitRemovesIt)
{
    storeGroup(kGroup, u"读书会"_s);
    auto member = std::make_shared<GroupMemberInfo>();
    member->dwGid = 700001;
    member->qwUid = kAlice;
    ASSERT_TRUE(GroupMemberDao::instance().saveAllGroupMember({member}, kGroup, true));

    answer(KQ_GROUP_CMD_C2N_DISMISS, 403, 2601);
    EXPECT_EQ(posted(2601).last().status, 403);
    ASSERT_TRUE(stored(kGroup));
    EXPECT_EQ(stored(kGroup)->dwType, GroupInfo::kCreatedGroupCategory) << "a refused dismiss keeps the group";
    EXPECT_TRUE(GroupMemberDao::instance().getGroupMemberByID(kGroup, kAlice));
    EXPECT_TRUE(posted(2608).isEmpty());
    EXPECT_TRUE(posted(2630).isEmpty());

    answer(KQ_GROUP_CMD_C2N_QUIT, 200, 2602);
    EXPECT_EQ(stored(kGroup)->dwType, GroupInfo::kRemovedCategory);
    EXPECT_FALSE(GroupMemberDao::instance().getGroupMemberByID(kGroup, kAlice));
    ASSERT_EQ(posted(2630).size(), 1);
    EXPECT_TRUE(posted(2630).first().object.value<QList<GroupInfoPtr>>().isEmpty());
    ASSERT_EQ(posted(2608).size(), 1);
    const auto removed = posted(2608).first().object.value<QList<GroupInfoPtr>>();
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.first()->strName, u"读书会"_s);

    // The server's "gone already" removes too; a group removed already is not removed twice.
    storeGroup(u"700002"_s, u"摄影"_s);
    answer(KQ_GROUP_CMD_C2N_DISMISS, 404, 2601, u"700002"_s);
    answer(KQ_GROUP_CMD_C2N_QUIT, 200, 2602);
    EXPECT_EQ(stored(u"700002"_s)->dwType, GroupInfo::kRemovedCategory);
    EXPECT_EQ(posted(2608).size(), 2);
}

TEST_F(GroupInfoMsgNetTest, NoticesKeepTheGroupListInStep)
{
    storeGroup(kGroup, u"读书会"_s);
    const QByteArray upload = imtest::Body().u64(kBob).u64(3).str("pc").str("{\"fid\":12,\"name\":\"a.txt\"}").bytes();
    push(KQ_GROUP_CMD_N2C_NOTIFY,
         notices({{10003, R"({"gid":700001,"gname":"读书会二","joinperm":1,"membernum":9})"}, {97, upload}}));
    const GroupInfoPtr changed = stored(kGroup);
    EXPECT_EQ(changed->strName, u"读书会二"_s);
    EXPECT_EQ(changed->dwJoinPerm, 1u);
    EXPECT_EQ(changed->dwMemberNum, 9u);
    ASSERT_EQ(posted(2635).size(), 1);
    EXPECT_EQ(posted(2635).first().message, text("GroupMsgNet_notif_Msg_GroupInformationChanged"));
    EXPECT_EQ(posted(2635).first().object.value<GroupInfoPtr>()->strName, u"读书会二"_s);
    ASSERT_EQ(posted(97).size(), 1);
    EXPECT_EQ(posted(97).first().object.toMap().value(u"name"_s).toString(), u"a.txt"_s);

    // A change of a group the store lacks is stored from the notice alone; a video group's is not.
    push(KQ_GROUP_CMD_N2C_NOTIFY, notices({{10003, R"({"gid":700005,"gname":"新群","category":2})"},
                                           {10003, R"({"gid":700006,"gname":"直播","videotype":1})"}},
                                          u"700005"_s));
    ASSERT_TRUE(stored(u"700005"_s));
    EXPECT_EQ(stored(u"700005"_s)->strName, u"新群"_s);
    EXPECT_FALSE(stored(u"700006"_s));

    // Notices of a group of another IM type change nothing here.
    push(KQ_GROUP_CMD_N2C_NOTIFY, notices({{10001, {}}}, kGroup, 1));
    EXPECT_EQ(stored(kGroup)->dwType, GroupInfo::kCreatedGroupCategory);

    // Dismissed: removed with its list event and 2608.
    push(KQ_GROUP_CMD_N2C_NOTIFY, notices({{10001, {}}}));
    EXPECT_EQ(stored(kGroup)->dwType, GroupInfo::kRemovedCategory);
    EXPECT_EQ(posted(2608).size(), 1);

    // The user quit from another point: removed the same way.
    storeGroup(u"700002"_s, u"摄影"_s);
    push(KQ_GROUP_CMD_N2C_NOTIFY, notices({{10004, imtest::Body().ids({kBob, kAlice}).bytes()}}, u"700002"_s));
    EXPECT_EQ(stored(u"700002"_s)->dwType, GroupInfo::kRemovedCategory);
    EXPECT_EQ(posted(2608).size(), 2);
}
