// The group message handler against a scripted IM server: the packets it sends (65088 in both
// forms, the acknowledgements), the send states with their answers and the sweep on the
// virtual clock, the receipt of group messages and notices into table `groupmsg`.
#include "ImHandlerFixture.h"

#include "im/module/GroupMsgNet.h"
#include "im/net/IMCommand.h"

#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace im;

namespace {

class GroupMsgNetTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        ImHandlerFixture::SetUp();
        recordEvents({GroupMsgNet::kGroupMsgToChatEvent, GroupMsgNet::kGroupDynamicMsgEvent,
                      GroupMsgSender::kGroupMsgArrivedEvent});
        goOnline();
    }

    // One message of a 65344 packet.
    struct Desc {
        quint64 id;
        quint16 type;
        quint32 time;
        QByteArray block;
    };

    static QByteArray messages(const QString& gid, const QList<Desc>& descs)
    {
        imtest::Body body = groupKey(gid);
        body.u16(quint16(descs.size()));
        for (const Desc& desc : descs)
            body.u64(desc.id).u16(desc.type).u32(desc.time).block(desc.block);
        return body;
    }

    static QByteArray notices(const QList<std::pair<quint16, QByteArray>>& list, quint16 groupType = 0)
    {
        imtest::Body body = groupKey(kGroup, groupType);
        body.u16(quint16(list.size()));
        for (const auto& [type, block] : list)
            body.u16(type).u32(1700000000).block(block);
        return body;
    }

    static QByteArray voiceBlock(const QByteArray& name, quint64 size, const QByteArray& key)
    {
        return imtest::Body().u64(kBob).u64(3).str("113|a").str("session").u8(3).u8(0).str(name).u64(size).str("")
            .str(QByteArray::number(kBob)).str(key).str("4000");
    }

    static QList<GroupMsgPtr> rows(const QString& gid = kGroup)
    {
        return GroupDao::instance().getLastGroupMsgs(gid, 500);
    }

    // The built message, stored and sent (and, when `reachesServer`, received there).
    GroupMsgPtr sendText(const QString& text, bool reachesServer = true)
    {
        const int before = int(sent(KQ_GROUP_CMD_C2N_SEND_MSG).size());
        const GroupMsgPtr message = GroupMsgNet::instance()->makeTextMessage(kGroup, 0, 0, text);
        GroupMsgNet::instance()->asyncSendMessage(message);
        drainHandlerQueues();
        if (reachesServer) {
            EXPECT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_SEND_MSG, before + 1));
        }
        return message;
    }

    static GroupMsgPtr storedRow(const GroupMsg& message)
    {
        return GroupDao::instance().getLastGroupMsgs(message.strGid, 500).value(0);
    }

    // Lets the 0.3-s wait of an answer pass and its row be written.
    void applyAnswer(const GroupMsgPtr& message, qint32 expected)
    {
        clock->advance(GroupMsgNet::kAnswerApplyDelay);
        ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == expected; }, 10s));
        drainHandlerQueues();
    }
};

// --- Sending ---

TEST_F(GroupMsgNetTest, TheTextAndVoiceFormsOf65088CarryTheRecordsFields)
{
    const GroupMsgPtr text = sendText(u"你好"_s);
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_SEND_MSG).at(0),
              groupKey().u16(0).str(text->chatMsg().value()).bytes());

    auto voice = std::make_shared<GroupMsg>();
    voice->strGid = kGroup;
    voice->subType = 5;
    voice->setChatMsg(ChatMsgProcess::encodeAudio(u"k1"_s, kAlice, 4000, 16000), kAlice);
    GroupMsgNet::instance()->asyncSendMessage(voice);
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_SEND_MSG, 2));
    const QByteArray body = sent(KQ_GROUP_CMD_C2N_SEND_MSG).at(1);
    // The session is random: read its length where it stands.
    const QByteArray head = groupKey().u16(1);
    ASSERT_TRUE(body.startsWith(head));
    const int sessionLength = (quint8(body.at(head.size())) << 8) | quint8(body.at(head.size() + 1));
    const QByteArray session = body.mid(head.size() + 2, sessionLength);
    EXPECT_GE(session.size(), 16);
    EXPECT_EQ(body, groupKey().u16(1).str(session).u8(3).u8(0).str("k1.amr").u64(16000).str("")
                        .str(QByteArray::number(kAlice)).str("k1").str("4000").bytes());
}

TEST_F(GroupMsgNetTest, SendStatesFollowTheAnswers)
{
    struct Case {
        const char* name;
        quint16 status;
        quint32 msgTime;
        qint32 state;
    };
    const Case cases[] = {
        {"200 sent, the server's time taken", 200, 1800000000, MsgBase::Sent},
        {"206 failed", 206, 0, MsgBase::Failed},
        {"500 failed, the id still kept", 500, 0, MsgBase::Failed},
    };
    answering = false;
    quint64 msgId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GroupMsgPtr message = sendText(QString::fromLatin1(c.name));
        const quint32 ownTime = message->time();
        EXPECT_EQ(message->sendStatus(), MsgBase::Sending);
        answerSend(lastSendSeq.load(), c.status, ++msgId, c.msgTime);
        // Not yet: the answer shows 0.3 s later.
        EXPECT_EQ(message->sendStatus(), MsgBase::Sending);
        applyAnswer(message, c.state);
        const GroupMsgPtr row = storedRow(*message);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->sendStatus(), c.state);
        EXPECT_EQ(row->qwMsgId, msgId);
        EXPECT_EQ(row->time(), c.msgTime != 0 ? c.msgTime : ownTime);
    }
}

TEST_F(GroupMsgNetTest, ASecondAnswerOfTheSameSequenceIsIgnored)
{
    answering = false;
    const GroupMsgPtr message = sendText(u"一次"_s);
    const quint32 seq = lastSendSeq.load();
    answerSend(seq, 200, 501);
    answerSend(seq, 500, 502);
    applyAnswer(message, MsgBase::Sent);
    clock->advance(1s);
    drainHandlerQueues();
    EXPECT_EQ(storedRow(*message)->sendStatus(), MsgBase::Sent);
    EXPECT_EQ(storedRow(*message)->qwMsgId, 501u);
}

TEST_F(GroupMsgNetTest, WithoutPresenceTheMessageFailsAtOnceAndNothingIsSent)
{
    CurUserInfo::instance().setEnumStatus(0);
    const GroupMsgPtr message = sendText(u"离线"_s, false);
    EXPECT_EQ(message->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(storedRow(*message)->sendStatus(), MsgBase::Failed);
    EXPECT_TRUE(sent(KQ_GROUP_CMD_C2N_SEND_MSG).isEmpty());
}

TEST_F(GroupMsgNetTest, AVoiceWithoutAVoiceDescriptionFailsWithItsRowWritten)
{
    auto voice = std::make_shared<GroupMsg>();
    voice->strGid = kGroup;
    voice->subType = 5;
    voice->setChatMsg(u"not json"_s, kAlice);
    voice->setSendStatus(MsgBase::Sending);
    GroupDao::instance().addGroupMsg(voice);
    GroupMsgNet::instance()->asyncSendMessage(voice);
    drainHandlerQueues();
    EXPECT_EQ(voice->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(storedRow(*voice)->sendStatus(), MsgBase::Failed);
}

TEST_F(GroupMsgNetTest, TheSweepFailsAnUnansweredMessageAndALateAnswerWithinTenMinutesTurnsItSent)
{
    answering = false;
    // Half an interval before the send, so the sweeps come 30 and 90 s after it.
    clock->advance(30s);
    const GroupMsgPtr message = sendText(u"迟到"_s);
    const quint32 seq = lastSendSeq.load();
    clock->advance(59s);
    drainHandlerQueues();
    EXPECT_EQ(message->sendStatus(), MsgBase::Sending);
    clock->advance(31s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == MsgBase::Failed; }, 10s));
    drainHandlerQueues();
    EXPECT_EQ(storedRow(*message)->sendStatus(), MsgBase::Failed);

    clock->advance(5min);
    answerSend(seq, 200, 777);
    applyAnswer(message, MsgBase::Sent);
    EXPECT_EQ(storedRow(*message)->sendStatus(), MsgBase::Sent);
    EXPECT_EQ(storedRow(*message)->qwMsgId, 777u);
}

TEST_F(GroupMsgNetTest, AnAnswerMoreThanTenMinutesAfterTheSweepIsIgnored)
{
    answering = false;
    clock->advance(30s);
    const GroupMsgPtr message = sendText(u"太迟"_s);
    const quint32 seq = lastSendSeq.load();
    clock->advance(90s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == MsgBase::Failed; }, 10s));
    clock->advance(11min);
    drainHandlerQueues();
    answerSend(seq, 200, 778);
    clock->advance(1s);
    drainHandlerQueues();
    EXPECT_EQ(message->sendStatus(), MsgBase::Failed);
}

// --- Receiving ---

TEST_F(GroupMsgNetTest, AnEightyMessagePacketStoresEachMessageOnceAndRecordsTheLastId)
{
    // The second message is stored already.
    auto stored = std::make_shared<GroupMsg>();
    stored->strGid = kGroup;
    stored->qwMsgId = 1002;
    stored->setTime(2000);
    stored->setChatMsg(u"旧"_s, kBob);
    GroupDao::instance().addGroupMsg(stored);
    const int storedEvents = int(events(GroupMsgNet::kGroupMsgToChatEvent).size());

    QList<Desc> descs;
    for (quint64 i = 1; i <= 80; ++i)
        descs.append({1000 + i, 0, quint32(1999 + i), chatBlock(kBob, "消息 " + QByteArray::number(i))});
    push(KQ_GROUP_CMD_N2C_MSG, messages(kGroup, descs));

    const QList<GroupMsgPtr> all = rows();
    EXPECT_EQ(all.size(), 80);
    EXPECT_EQ(events(GroupMsgNet::kGroupMsgToChatEvent).size() - storedEvents, 79);
    const QList<QVariant> news = events(GroupMsgSender::kGroupMsgArrivedEvent);
    ASSERT_EQ(news.size(), 1);
    const auto last = std::dynamic_pointer_cast<GroupMsg>(news.first().value<MsgBasePtr>());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->qwMsgId, 1080u);
    EXPECT_EQ(last->notifyNum, 79u);
    EXPECT_EQ(m_service->groupMsgIdDic().value(kGroup), 1080u);

    // The same packet again stores nothing and posts nothing, the last id kept.
    push(KQ_GROUP_CMD_N2C_MSG, messages(kGroup, descs));
    EXPECT_EQ(rows().size(), 80);
    EXPECT_EQ(events(GroupMsgSender::kGroupMsgArrivedEvent).size(), 1);
}

TEST_F(GroupMsgNetTest, AMutedGroupIsAcknowledgedPerMessageAndNothingStored)
{
    CurUserInfo::instance().setIsRecvGroupMsg(false, kGroup);
    const QList<Desc> descs{{11, 0, 100, chatBlock(kBob, "a")}, {12, 0, 101, chatBlock(kBob, "b")}};
    push(KQ_GROUP_CMD_N2C_MSG, messages(kGroup, descs));
    push(KQ_GROUP_CMD_N2C_PRIVMSG, messages(kGroup, {{13, 0, 102, chatBlock(kBob, "c")}}));
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_ACK_MSG, 2));
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_ACK_PRIVMSG, 1));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_ACK_MSG),
              (QList<QByteArray>{groupKey().u64(11).bytes(), groupKey().u64(12).bytes()}));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_ACK_PRIVMSG), QList<QByteArray>{groupKey().u64(13).bytes()});
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(m_service->groupMsgIdDic().value(kGroup), 13u);
}

TEST_F(GroupMsgNetTest, ContentTypesAndVoiceFilesAreTakenByTheirRules)
{
    struct Case {
        const char* name;
        quint16 type;
        QByteArray block;
        bool stored;
        quint32 subType;
    };
    const Case cases[] = {
        {"chat", 0, chatBlock(kBob, "你好"), true, 1},
        {"empty chat", 0, chatBlock(kBob, ""), false, 0},
        {"chat without sender", 0, chatBlock(0, "x"), false, 0},
        {"type 3", 3, chatBlock(kBob, "x"), false, 0},
        {"application message", 100, chatBlock(kBob, "x"), false, 0},
        {"voice of 17 bytes", 1, voiceBlock("k17.amr", 17, "k17"), true, 5},
        {"voice of 16 bytes", 1, voiceBlock("k16.amr", 16, "k16"), false, 0},
        {"voice not amr", 1, voiceBlock("k.wav", 400, "kwav"), false, 0},
        {"voice key with a path", 1, voiceBlock("x.amr", 400, "../x"), false, 0},
    };
    quint64 id = 0;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString gid = QString::number(800000 + ++n);
        push(KQ_GROUP_CMD_N2C_MSG, messages(gid, {{++id, c.type, 100, c.block}}));
        const QList<GroupMsgPtr> found = rows(gid);
        ASSERT_EQ(found.size(), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(found.first()->subType, c.subType);
        }
        // Stored or not, the id is the group's last.
        EXPECT_EQ(m_service->groupMsgIdDic().value(gid), id);
    }
    EXPECT_EQ(logCount(u"refused: its key is no safe file name"_s), 1);
}

TEST_F(GroupMsgNetTest, NoticesMakeAtMostOneRowByTheirType)
{
    const QByteArray me = QByteArray::number(kAlice);
    struct Case {
        const char* name;
        QList<std::pair<quint16, QByteArray>> notices;
        bool row;
        quint32 type;
        QString title;
    };
    const auto role = [](quint16 value, quint64 uid) {
        return imtest::Body().u64(kBob).u16(1).u16(value).ids({uid}).bytes();
    };
    const Case cases[] = {
        {"two notices, the first counts", {{10003, "x"}, {10003, "y"}}, true, 0, {}},
        {"owner role", {{10009, role(16, kBob)}}, false, 0, {}},
        {"role 4 without text", {{10009, role(4, kBob)}}, true, 10009, {}},
        {"the user made administrator", {{10009, role(8, kAlice)}}, true, 10009, u"你成为了管理员"_s},
        {"the user added", {{10005, imtest::Body().u64(kBob).ids({kAlice}).bytes()}}, false, 0, {}},
        {"users quit", {{10004, imtest::Body().ids({}).bytes()}}, false, 0, {}},
        {"notice changed", {{10003, "{\"notice\":\"n\"}"}}, false, 0, {}},
        {"name changed", {{10003, "{\"gid\":1,\"gname\":\"新名\"}"}}, true, 0, u"群名称已修改为“新名”"_s},
        {"name change cut short", {{10003, "{\"gname\":\"x"}}, false, 0, {}},
        {"members removed", {{10006, imtest::Body().u64(kBob).ids({kBob}).bytes()}}, false, 0, {}},
    };
    int rowsSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        push(KQ_GROUP_CMD_N2C_NOTIFY, notices(c.notices));
        const QList<GroupMsgPtr> all = rows();
        ASSERT_EQ(all.size(), rowsSoFar + (c.row ? 1 : 0));
        ASSERT_EQ(events(GroupMsgNet::kGroupDynamicMsgEvent).size(), all.size());
        if (!c.row)
            continue;
        ++rowsSoFar;
        const GroupMsgPtr row = all.first();
        EXPECT_EQ(row->subType, 11u);
        EXPECT_EQ(row->type, c.type);
        EXPECT_EQ(row->qwMsgId, 0u);
        EXPECT_FALSE(row->isAck);
        const QJsonObject text = QJsonDocument::fromJson(row->text.toUtf8()).object();
        const QString shown = text.value(u"title"_s).toString() + text.value(u"content"_s).toString();
        EXPECT_EQ(shown, c.title);
    }
}

TEST_F(GroupMsgNetTest, AcknowledgingAGroupSendsNothingWhenItsNewestRowIsAcknowledged)
{
    const auto store = [](quint64 msgId, bool acked) {
        auto row = std::make_shared<GroupMsg>();
        row->strGid = kGroup;
        row->qwMsgId = msgId;
        row->isAck = acked;
        row->isRead = acked;
        row->setChatMsg(u"x"_s, kBob);
        GroupDao::instance().addGroupMsg(row);
    };
    store(1, false);
    store(2, true);
    GroupMsgNet::AckGroupMsgWithGid(kGroup);
    // A marker behind it: once it arrived, anything before it has too.
    auto marker = std::make_shared<GroupMsg>();
    marker->strGid = u"marker"_s;
    marker->qwMsgId = 99;
    GroupMsgNet::ackGroupMsgWithoutDB(*marker);
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_ACK_MSG, 1));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_ACK_MSG), QList<QByteArray>{groupKey(u"marker"_s).u64(99).bytes()});
    EXPECT_EQ(GroupDao::instance().getUnReadMsgCountWithGid(kGroup), 1);

    store(3, false);
    GroupMsgNet::AckGroupMsgWithGid(kGroup);
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_ACK_MSG, 2));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_ACK_MSG).at(1), groupKey().u64(3).bytes());
    EXPECT_EQ(GroupDao::instance().getUnReadMsgCountWithGid(kGroup), 0);
}

} // namespace
