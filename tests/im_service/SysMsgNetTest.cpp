// The system-message handler against a scripted IM server: relation messages (31, 36868) and
// group system messages (65346, 65350, 65352, 65360) into table `sysmsg`, once each, and the
// acknowledgements it writes.
#include "ImHandlerFixture.h"

#include "im/module/SysMsgNet.h"
#include "im/net/IMCommand.h"

#include "message/db/SysMsgDao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace im;

namespace {

class SysMsgNetTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        ImHandlerFixture::SetUp();
        recordEvents({SysMsgNet::kSysMsgArrivedEvent});
        goOnline();
    }

    static QByteArray serverMessage(quint8 type, quint64 sender, quint64 ackId, const QByteArray& content)
    {
        return imtest::Body().u8(type).u64(sender).u64(3).u32(1700000000).u64(ackId).str(content).str("113|a");
    }

    static QByteArray groupMessages(quint16 groupType, quint64 msgId, quint16 type, const QByteArray& block)
    {
        return groupKey(kGroup, groupType).u16(1).u64(msgId).u16(type).u32(1700000000).block(block);
    }

    static QByteArray groupNotice(quint16 type, const QByteArray& block)
    {
        return groupKey().u16(1).u16(type).u32(1700000000).block(block);
    }

    static QList<SysMsgPtr> rows() { return SysMsgDao::instance().getLastSysMsgsCount(100); }

    static QJsonObject approval(const SysMsg& message)
    {
        return QJsonDocument::fromJson(message.approveContent.toUtf8()).object();
    }
};

TEST_F(SysMsgNetTest, RelationMessagesAreStoredOnceByTheirTypesAndSenders)
{
    struct Case {
        const char* name;
        quint16 cmd;
        QByteArray body;
        int rows; // after the case
    };
    const Case cases[] = {
        {"a request", KQ_SRV_MSG, serverMessage(65, kBob, 41, "加个好友"), 1},
        {"the same request again", KQ_SRV_MSG, serverMessage(65, kBob, 41, "加个好友"), 1},
        {"the user's own acceptance", KQ_SRV_MSG, serverMessage(1, kAlice, 42, ""), 1},
        {"an acceptance from Bob", KQ_SRV_MSG, serverMessage(1, kBob, 43, ""), 2},
        {"a chat message", KQ_SRV_MSG, serverMessage(0, kBob, 44, "hi"), 2},
        {"an own copy of an acceptance", KQ_MULTPOINT_OWN_MSG,
         imtest::Body().u8(1).u64(3).u64(kBob).u32(1700000000).str("").str("113|a").u64(1), 2},
        {"an own copy of a refusal", KQ_MULTPOINT_OWN_MSG,
         imtest::Body().u8(3).u64(3).u64(kBob).u32(1700000001).str("no").str("113|a").u64(2), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        push(c.cmd, c.body);
        EXPECT_EQ(rows().size(), c.rows);
        EXPECT_EQ(events(SysMsgNet::kSysMsgArrivedEvent).size(), c.rows);
    }
    const SysMsgPtr own = rows().first();
    EXPECT_EQ(own->type, 3u);
    EXPECT_EQ(own->fromUid, kAlice);
    EXPECT_EQ(own->toUid, kBob);
}

TEST_F(SysMsgNetTest, GroupSystemMessagesAreStoredByTheirTypes)
{
    const QString youJoined = u"你已加入群{GROUP}"_s;
    const QString usersJoined = u"{USER}加入了群{GROUP}"_s;
    struct Case {
        const char* name;
        QByteArray body;
        bool stored;
        QString note;
        QList<qint64> friends;
        bool action;
    };
    const Case cases[] = {
        {"the unit-wide group", groupMessages(20, 1, 10001, {}), false, {}, {}, false},
        {"dissolved", groupMessages(0, 2, 10001, {}), true, u"群{GROUP}已解散"_s, {}, true},
        {"added by the user", groupMessages(0, 3, 10005, imtest::Body().u64(kAlice).ids({kBob})), false, {}, {}, false},
        {"the user added", groupMessages(0, 4, 10005, imtest::Body().u64(kBob).ids({kAlice})), true, youJoined, {}, true},
        {"the user and Bob added", groupMessages(0, 5, 10005, imtest::Body().u64(9).ids({kAlice, kBob})), true,
         usersJoined, {qint64(kAlice), qint64(kBob)}, true},
        {"a join request", groupMessages(0, 6, 10007, imtest::Body().u16(4).str("让我进").ids({kBob})), true, {}, {}, false},
        {"a join request without applicant", groupMessages(0, 7, 10007, imtest::Body().u16(4).str("x").ids({})), false,
         {}, {}, false},
    };
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        push(KQ_GROUP_CMD_N2C_SYSMSG, c.body);
        stored += c.stored ? 1 : 0;
        ASSERT_EQ(rows().size(), stored);
        if (!c.stored)
            continue;
        const SysMsgPtr row = rows().first();
        EXPECT_EQ(row->gid, kGroup);
        EXPECT_EQ(row->fromUid, kGroup.toULongLong());
        EXPECT_EQ(row->isAction, c.action);
        const QJsonObject content = approval(*row);
        if (!c.note.isEmpty()) {
            EXPECT_EQ(content.value(u"note"_s).toString(), c.note);
            QList<qint64> friends;
            for (const QJsonValue& id : content.value(u"friends"_s).toArray())
                friends.append(id.toInteger());
            EXPECT_EQ(friends, c.friends);
        }
    }
    const SysMsgPtr request = rows().first();
    EXPECT_EQ(request->type, 10007u);
    EXPECT_EQ(request->approveType, 4u);
}

TEST_F(SysMsgNetTest, TheSameNoticeAsMessageAndAsNoticeGivesTwoRowsAndRoleChangesOneEach)
{
    const QByteArray quit = imtest::Body().ids({kBob});
    push(KQ_GROUP_CMD_N2C_SYSMSG, groupMessages(0, 8, 10004, quit));
    push(KQ_GROUP_CMD_N2C_NOTIFY, groupNotice(10004, quit));
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows().at(0)->msgId + rows().at(1)->msgId, 8u);

    const QByteArray roles = imtest::Body().u64(kBob).u16(2).u16(8).ids({kAlice}).u16(16).ids({kAlice});
    push(KQ_GROUP_CMD_N2C_NOTIFY, groupNotice(10009, roles));
    const QList<SysMsgPtr> all = rows();
    ASSERT_EQ(all.size(), 4);
    QStringList notes;
    for (const SysMsgPtr& row : all) {
        if (row->type == 10009)
            notes.prepend(approval(*row).value(u"note"_s).toString());
    }
    EXPECT_EQ(notes, (QStringList{u"你已成为群{GROUP}的管理员"_s, u"你已成为群{GROUP}的群主"_s}));
}

TEST_F(SysMsgNetTest, AcknowledgingAllWritesEveryCommandOfAGroupMessageAndTheSendersOfARelation)
{
    push(KQ_GROUP_CMD_N2C_SYSMSG, groupMessages(0, 21, 10001, {}));
    push(KQ_SRV_MSG, serverMessage(65, kBob, 51, "加个好友"));
    SysMsgNet::netAckAllSysMsg();
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG, 2));
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK, 1));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_ACK_SYSMSG), QList<QByteArray>{groupKey().u64(21).bytes()});
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG), QList<QByteArray>{groupKey().u64(21).bytes()});
    const QByteArray outsider = groupKey().u64(kGroup.toULongLong()).u64(0).u64(0);
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG), (QList<QByteArray>{outsider, outsider}));
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK), QList<QByteArray>{imtest::Body().u64(kBob).u64(3).u64(51).bytes()});
    // A live message has no offline store entry to acknowledge.
    EXPECT_TRUE(sent(KQ_OFFLINEMSG_ACK).isEmpty());
}

} // namespace
