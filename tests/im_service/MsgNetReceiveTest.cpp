// The one-to-one message handler's receive side against a scripted IM server: messages stored
// once however often they come (live, from the offline store, again after an acknowledgement),
// the black-list rule, typing and JSON notices, own copies from another point, file notices and
// their tips, recent contacts, the acknowledgements it sends, and work orders.
#include "ImHandlerFixture.h"

#include "im/module/ErpNet.h"
#include "im/module/MsgNet.h"
#include "im/net/IMCommand.h"

#include "message/db/MsgDao.h"
#include "message/sound/SoundPlayer.h"

#include "shell/core/InterfaceFactory.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace im;

namespace {

constexpr quint64 kBobPoint = 77;
constexpr quint64 kCarol = 1003;


class MsgNetReceiveTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        ImHandlerFixture::SetUp();
        SNSInterfaceInstance::registerInterface(InterfaceFactory::factory());
        SoundPlayer::install(m_player);
        CurUserInfo::instance().setBVibra(true);
        CurUserInfo::instance().setBVibraMsg(true);
        recordEvents({MsgDao::kMsgStoredEvent, MsgNet::kChatMsgArrivedEvent, MsgNet::kJsonNoticeEvent,
                      MsgNet::kRecentContactEvent});
        goOnline();
    }

    // A 31 body.
    static QByteArray srvMsg(quint8 type, quint64 ackId, const QByteArray& text, quint64 sender = kBob,
                             quint32 time = 1700000000)
    {
        return imtest::Body().u8(type).u64(sender).u64(kBobPoint).u32(time).u64(ackId).str(text).str("113|bob");
    }

    // A 20481 body of an offered file (1007).
    static QByteArray offlineFile(quint64 msgId, quint8 fileType, const QByteArray& name, const QByteArray& key,
                                  const QByteArray& info, quint64 sender = kBob)
    {
        return imtest::Body().u64(msgId).u32(1700000100).u64(sender).u64(kBobPoint).str("113|bob").u16(1007).u8(5)
            .str("session-1").u8(fileType).u8(0).str(name).u64(5000).str("hash").str(QByteArray::number(sender))
            .str(key).str(info).u64(0);
    }

    // One offline page (206) of stored packets, then the last page (200), which dispatches them.
    void pushOffline(const QList<std::tuple<quint64, quint16, QByteArray>>& items)
    {
        imtest::Body page;
        page.u16(quint16(items.size()));
        for (const auto& [omsId, cmd, body] : items)
            page.u64(omsId).u16(cmd).u16(quint16(body.size())).raw(body);
        m_server->push(imtest::packet(imtest::Header{.status = 206, .cmd = KQ_GET_OFFLINEMSG}, page));
        push(KQ_GET_OFFLINEMSG, imtest::Body().u16(0));
    }

    static QList<ChatMsgPtr> rows(quint64 peer = kBob) { return MsgDao::instance().getLastFrndMsgs(peer, 100); }

    int vibrations() { return settledVibrations(*m_player); }

    const std::shared_ptr<CountingSoundPlayer> m_player = std::make_shared<CountingSoundPlayer>();
};

// --- Storing once ---

TEST_F(MsgNetReceiveTest, ALiveAndAnOfflineCopyMakeOneRowOneSoundAndOneNotice)
{
    push(KQ_SRV_MSG, srvMsg(0, 5001, "一条"));
    pushOffline({{9001, KQ_SRV_MSG, srvMsg(0, 5001, "一条")}});
    pushOffline({{9002, KQ_SRV_MSG, srvMsg(0, 5001, "一条")}});
    const QList<ChatMsgPtr> stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0)->ackId, 5001u);
    EXPECT_EQ(stored.at(0)->omsId, 9002u) << "the newest copy's offline id";
    EXPECT_FALSE(stored.at(0)->isAck);
    EXPECT_EQ(events(MsgDao::kMsgStoredEvent).size(), 1);
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).size(), 1);
    EXPECT_EQ(vibrations(), 1);
    // Not acknowledged yet: the store is not told anything.
    EXPECT_TRUE(sent(KQ_OFFLINEMSG_ACK_ONE).isEmpty());
}

TEST_F(MsgNetReceiveTest, ARedeliveredCopyOfAnAcknowledgedRowIsNamedToTheStoreAtOnce)
{
    pushOffline({{9001, KQ_SRV_MSG, srvMsg(0, 5001, "已读")}});
    MsgNet::ackAllMsgWithUid(kBob);
    ASSERT_TRUE(waitForSent(KQ_OFFLINEMSG_ACK_ONE, 1));
    EXPECT_EQ(sent(KQ_OFFLINEMSG_ACK_ONE).at(0), imtest::Body().u64(9001).bytes()) << "the store's id, not the sender's";
    // The store hands it out once more (its acknowledgement was lost on the way).
    pushOffline({{9001, KQ_SRV_MSG, srvMsg(0, 5001, "已读")}});
    ASSERT_TRUE(waitForSent(KQ_OFFLINEMSG_ACK_ONE, 2));
    EXPECT_EQ(sent(KQ_OFFLINEMSG_ACK_ONE).at(1), imtest::Body().u64(9001).bytes());
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows().at(0)->isAck) << "the redelivery undoes nothing";
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).size(), 1);
}

TEST_F(MsgNetReceiveTest, AnOfflineFetchStoresEachMessageOnceWithItsEventsInDispatchOrder)
{
    push(KQ_SRV_MSG, srvMsg(0, 505, "三"));
    // The store hands the page out newest first: 506, 505 (stored live), 502 again, the typing
    // notice, 502, 501.
    pushOffline({{9001, KQ_SRV_MSG, srvMsg(0, 501, "一")},
                 {9002, KQ_SRV_MSG, srvMsg(0, 502, "二")},
                 {9003, KQ_SRV_MSG, srvMsg(193, 503, "")},
                 {9004, KQ_SRV_MSG, srvMsg(0, 502, "二")},
                 {9005, KQ_SRV_MSG, srvMsg(0, 505, "三")},
                 {9006, KQ_SRV_MSG, srvMsg(0, 506, "四")}});
    QList<quint64> rowIds;
    QHash<quint64, quint64> omsIdByAckId;
    for (const ChatMsgPtr& row : rows()) {
        rowIds.append(row->ackId);
        omsIdByAckId.insert(row->ackId, row->omsId);
    }
    EXPECT_EQ(rowIds, (QList<quint64>{501, 502, 506, 505})) << "newest row first";
    EXPECT_EQ(omsIdByAckId, (QHash<quint64, quint64>{{501, 9001}, {502, 9002}, {505, 9005}, {506, 9006}}))
        << "each row takes the last copy's store id";

    const auto typesAndTexts = [&](quint32 code) {
        QStringList list;
        for (const QVariant& event : events(code)) {
            const ChatMsgPtr message = event.value<ChatMsgPtr>();
            list.append(message->type == MsgNet::kTypingType ? u"typing"_s : message->text);
        }
        return list;
    };
    EXPECT_EQ(typesAndTexts(MsgDao::kMsgStoredEvent), (QStringList{u"三"_s, u"四"_s, u"二"_s, u"typing"_s, u"一"_s}));
    EXPECT_EQ(typesAndTexts(MsgNet::kChatMsgArrivedEvent), (QStringList{u"三"_s, u"四"_s, u"二"_s, u"一"_s}));
    // Only the typing notice is acknowledged on arrival.
    ASSERT_TRUE(waitForSent(KQ_OFFLINEMSG_ACK_ONE, 1));
    drainHandlerQueues();
    EXPECT_EQ(sent(KQ_OFFLINEMSG_ACK_ONE), QList<QByteArray>{imtest::Body().u64(9003).bytes()});
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK), QList<QByteArray>{imtest::Body().u64(kBob).u64(kBobPoint).u64(503).bytes()});
}

TEST_F(MsgNetReceiveTest, ServerMessagesByType)
{
    struct Case {
        const char* name;
        quint8 type;
        QByteArray text;
        int rows;
        quint32 storedType;
        int storedEvents;
    };
    const Case cases[] = {
        {"chat", 0, "你好", 1, 0, 1},
        {"the old chat type is stored as chat", 10, "旧", 1, 0, 1},
        {"paid chat keeps its type", 195, "付费", 1, 195, 1},
        {"typing: an event, no row", 193, "", 0, 0, 1},
        {"a system type is the system handler's", 1, "好友", 0, 0, 0},
        {"an application type is not stored here", 100, "{}", 0, 0, 0},
    };
    quint64 ackId = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = rows().size();
        const qsizetype eventsBefore = events(MsgDao::kMsgStoredEvent).size();
        push(KQ_SRV_MSG, srvMsg(c.type, ++ackId, c.text));
        EXPECT_EQ(rows().size() - before, c.rows);
        EXPECT_EQ(events(MsgDao::kMsgStoredEvent).size() - eventsBefore, c.storedEvents);
        if (c.rows == 1) {
            EXPECT_EQ(rows().at(0)->type, c.storedType);
            EXPECT_EQ(rows().at(0)->text, QString::fromUtf8(c.text));
            EXPECT_EQ(rows().at(0)->friendUid, kBob);
        }
    }
    // The typing notice was acknowledged at once, to its sender's point.
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK, 1));
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK).at(0), imtest::Body().u64(kBob).u64(kBobPoint).u64(6004).bytes());
    const ChatMsgPtr typing = events(MsgDao::kMsgStoredEvent).last().value<ChatMsgPtr>();
    ASSERT_NE(typing, nullptr);
    EXPECT_EQ(typing->type, 193u);
}

TEST_F(MsgNetReceiveTest, AChatTextThatIsAVoiceDescriptionWithAnUnsafeKeyIsRefused)
{
    struct Case {
        const char* name;
        QByteArray text;
        bool stored;
    };
    const Case cases[] = {
        {"a key that is a path", R"({"key":"../x","type":5})", false},
        {"the same after blanks", " \r\n\t{\"key\":\"../x\"}", false},
        // The text's decoding drops the first mark, the JSON reader the second.
        {"the same after two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"key\":\"../x\"}", false},
        {"a key that is a file name", R"({"key":"k123"})", true},
        {"a text that starts with a brace", "{笑}", true},
        {"a description inside a text", R"(看 {"key":"../x"})", true},
    };
    quint64 ackId = 6100;
    quint64 omsId = 9100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Live, and in an offline run beside a plain text, which is stored either way.
        const qsizetype before = rows().size();
        push(KQ_SRV_MSG, srvMsg(0, ++ackId, c.text));
        pushOffline({{++omsId, KQ_SRV_MSG, srvMsg(0, ++ackId, "旁边")}, {++omsId, KQ_SRV_MSG, srvMsg(0, ++ackId, c.text)}});
        EXPECT_EQ(rows().size() - before, c.stored ? 3 : 1);
    }
}

TEST_F(MsgNetReceiveTest, AJsonNoticeIsPostedParsedAndABrokenOneDropped)
{
    push(KQ_SRV_MSG, srvMsg(197, 7001, R"({"kind":"poke","n":2})"));
    push(KQ_SRV_MSG, srvMsg(197, 7002, "{not json"));
    ASSERT_EQ(events(MsgNet::kJsonNoticeEvent).size(), 1);
    EXPECT_EQ(events(MsgNet::kJsonNoticeEvent).at(0).toMap().value(u"kind"_s).toString(), u"poke"_s);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(MsgNetReceiveTest, AnOwnCopyFromAnotherPointIsStoredReadAcknowledgedAndSilent)
{
    const QByteArray copy =
        imtest::Body().u8(0).u64(12).u64(kBob).u32(1700000000).str("在电脑上发的").str("111|pc").u64(888);
    push(KQ_MULTPOINT_OWN_MSG, copy);
    push(KQ_MULTPOINT_OWN_MSG, copy);
    ASSERT_EQ(rows().size(), 1);
    const ChatMsgPtr row = rows().at(0);
    EXPECT_TRUE(row->isSendByMe && row->isAck && row->isRead);
    EXPECT_EQ(row->fromUid, kAlice);
    EXPECT_EQ(row->friendUid, kBob);
    EXPECT_EQ(row->notifyNum, 0u);
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).size(), 1);
    EXPECT_EQ(vibrations(), 0);
}

// --- File notices ---

TEST_F(MsgNetReceiveTest, OfferedFilesBecomeMessagesByTheirType)
{
    struct Case {
        const char* name;
        quint8 fileType;
        QByteArray name8;
        QByteArray key;
        QByteArray info;
        bool stored;
        quint32 subType;
        qint64 typeInText;
        qint64 duration;
    };
    const Case cases[] = {
        {"a voice of 3000 ms", 3, "V.AMR", "voicekey1", "3000", true, 5, 5, 3000},
        {"a voice whose length is no number", 3, "v.amr", "voicekey2", "3s\"}", true, 5, 5, 0},
        {"a folder", 4, "Docs", "folderkey", "", true, 7, 1, 0},
        {"a file", 2, "a\"b.txt", "filekey", "x", true, 4, 4, 0},
        {"a key that is no file name", 3, "v.amr", "../x", "3000", false, 0, 0, 0},
        {"no file name", 2, "", "emptyname", "", false, 0, 0, 0},
        {"type 5 is never offered", 5, "x", "t5", "", false, 0, 0, 0},
    };
    quint64 msgId = 8000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = rows().size();
        push(KQ_MESSAGE_ARRIVE, offlineFile(++msgId, c.fileType, c.name8, c.key, c.info));
        ASSERT_EQ(rows().size() - before, c.stored ? 1 : 0);
        if (!c.stored)
            continue;
        const ChatMsgPtr row = rows().at(0);
        EXPECT_EQ(row->subType, c.subType);
        EXPECT_EQ(row->ackId, msgId);
        const QJsonObject text = QJsonDocument::fromJson(row->text.toUtf8()).object();
        EXPECT_EQ(text.value(u"type"_s).toInteger(), c.typeInText);
        EXPECT_EQ(text.value(u"duration"_s).toInteger(), c.duration);
        EXPECT_EQ(text.value(u"filename"_s).toString(), QString::fromUtf8(c.name8).toLower());
        EXPECT_EQ(text.value(u"key"_s).toString(), QString::fromUtf8(c.key));
        EXPECT_EQ(text.value(u"length"_s).toInteger(), 5000);
    }
    EXPECT_GE(logCount(u"no safe file name"_s), 1);
}

TEST_F(MsgNetReceiveTest, AFinishedTransferFromAnotherPointLeavesATipOnlyWithItsOffer)
{
    const auto offer = [](const QByteArray& session) {
        return imtest::Body().u64(1).u32(1700000000).u64(kBob).u64(kBobPoint).str("111|pc").u16(1001).u8(5)
            .str(session).u8(2).u8(0).str("报告.doc").u64(100).str("h");
    };
    const auto close = [](quint64 msgId, const QByteArray& session, quint8 result) {
        return imtest::Body().u64(msgId).u32(1700000001).u64(kBob).u64(kBobPoint).str("111|pc").u16(1006).u8(5)
            .str(session).u8(result);
    };
    push(KQ_MESSAGE_ARRIVE, offer("s1"));
    push(KQ_MESSAGE_ARRIVE, close(11, "s1", 2)); // a failure: nothing, the offer kept
    EXPECT_TRUE(rows().isEmpty());
    push(KQ_MESSAGE_ARRIVE, close(12, "s1", 1));
    push(KQ_MESSAGE_ARRIVE, close(13, "s1", 1)); // its offer is gone
    push(KQ_MESSAGE_ARRIVE, close(14, "unknown", 1));
    ASSERT_EQ(rows().size(), 1);
    const ChatMsgPtr tip = rows().at(0);
    EXPECT_TRUE(tip->isSendByMe);
    EXPECT_EQ(tip->fromUid, kAlice);
    EXPECT_EQ(tip->toUid, kBob);
    EXPECT_EQ(tip->multiId, 0u);
    EXPECT_TRUE(tip->text.contains(u"报告.doc"_s));
    EXPECT_TRUE(tip->text.contains(u"发送完成"_s));
}

// --- Black list ---

class MsgNetBlackListTest : public MsgNetReceiveTest {
protected:
    void SetUp() override
    {
        m_microblogEnabled = true;
        MsgNetReceiveTest::SetUp();
        SNSInterfaceInstance::singleton()->setBlackList({kCarol});
    }
};

TEST_F(MsgNetBlackListTest, ABlackListedSendersMessagesAreAcknowledgedAndDropped)
{
    push(KQ_SRV_MSG, srvMsg(0, 9101, "走开", kCarol));
    push(KQ_MESSAGE_ARRIVE, offlineFile(9102, 2, "f.txt", "k9102", "", kCarol));
    // One run of the fetch with both senders; handed out newest first: 9903, 9902, 9901.
    pushOffline({{9901, KQ_SRV_MSG, srvMsg(0, 9103, "离线的", kCarol)},
                 {9902, KQ_SRV_MSG, srvMsg(0, 9105, "离线你好", kBob)},
                 {9903, KQ_SRV_MSG, srvMsg(0, 9106, "又来", kCarol)}});
    push(KQ_SRV_MSG, srvMsg(0, 9104, "你好", kBob));
    EXPECT_TRUE(rows(kCarol).isEmpty());
    EXPECT_EQ(rows(kBob).size(), 2);
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).size(), 2);
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK, 4));
    const auto carolAck = [](quint64 ackId) { return imtest::Body().u64(kCarol).u64(kBobPoint).u64(ackId).bytes(); };
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK), (QList<QByteArray>{carolAck(9101), carolAck(9102), carolAck(9106), carolAck(9103)}));
    ASSERT_TRUE(waitForSent(KQ_OFFLINEMSG_ACK_ONE, 2));
    EXPECT_EQ(sent(KQ_OFFLINEMSG_ACK_ONE), (QList<QByteArray>{imtest::Body().u64(9903).bytes(), imtest::Body().u64(9901).bytes()}));
}

TEST_F(MsgNetReceiveTest, WithTheMicroblogSectionOffABlackListedSenderIsStored)
{
    SNSInterfaceInstance::singleton()->setBlackList({kCarol});
    push(KQ_SRV_MSG, srvMsg(0, 9201, "照收", kCarol));
    EXPECT_EQ(rows(kCarol).size(), 1);
    EXPECT_TRUE(sent(KQ_MULTPOINT_MSG_ACK).isEmpty());
}

// --- Acknowledgements and contacts ---

TEST_F(MsgNetReceiveTest, TheBatchAcknowledgementNamesEachOfflineIdAndTheNewestLiveOne)
{
    push(KQ_SRV_MSG, srvMsg(0, 301, "一", kBob, 1700000001));
    push(KQ_SRV_MSG, srvMsg(0, 302, "二", kBob, 1700000002));
    pushOffline({{9004, KQ_SRV_MSG, srvMsg(0, 300, "零", kBob, 1700000000)}});
    push(KQ_SRV_MSG, srvMsg(0, 303, "三", kBob, 1700000003));
    MsgNet::ackAllMsgWithUid(kBob);
    ASSERT_TRUE(waitForSent(KQ_MULTPOINT_MSG_ACK, 1));
    drainHandlerQueues();
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK), QList<QByteArray>{imtest::Body().u64(kBob).u64(kBobPoint).u64(303).bytes()});
    EXPECT_EQ(sent(KQ_OFFLINEMSG_ACK_ONE), QList<QByteArray>{imtest::Body().u64(9004).bytes()});
    for (const ChatMsgPtr& row : rows())
        EXPECT_TRUE(row->isAck && row->isRead);
    // Nothing left to acknowledge: nothing sent.
    MsgNet::ackAllMsgWithUid(kBob);
    MsgNet::ackAllMsgWithUid(0);
    drainHandlerQueues();
    EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK).size(), 1);
}

TEST_F(MsgNetReceiveTest, SingleAcknowledgementsByTheirRules)
{
    struct Case {
        const char* name;
        quint64 from;
        quint64 ackId;
        quint64 omsId;
        QList<QByteArray> onlineAcks;
        QList<QByteArray> offlineAcks;
    };
    const QByteArray marker = imtest::Body().u64(1).bytes();
    const Case cases[] = {
        {"a peer's live and offline ids", kBob, 41, 42, {imtest::Body().u64(kBob).u64(kBobPoint).u64(41).bytes()},
         {imtest::Body().u64(42).bytes()}},
        {"the user's own: only the offline id", kAlice, 43, 44, {}, {imtest::Body().u64(44).bytes()}},
        {"no ids: nothing", kBob, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype online = sent(KQ_MULTPOINT_MSG_ACK).size();
        const qsizetype offline = sent(KQ_OFFLINEMSG_ACK_ONE).size();
        MsgNet::ackMsgWithUidFrom(c.from, kBobPoint, c.ackId, c.omsId);
        // A marker after them, so that all of them have reached the server.
        MsgNet::ackOneOfflineMessage(1);
        ASSERT_TRUE(waitForSent(KQ_OFFLINEMSG_ACK_ONE, int(offline + c.offlineAcks.size()) + 1));
        EXPECT_EQ(sent(KQ_MULTPOINT_MSG_ACK).mid(online), c.onlineAcks);
        EXPECT_EQ(sent(KQ_OFFLINEMSG_ACK_ONE).mid(offline), c.offlineAcks + QList<QByteArray>{marker});
    }
}

TEST_F(MsgNetReceiveTest, RecentContactsArePostedInAnswerOrder)
{
    push(KQ_GET_CONTACT, imtest::Body().u16(2).u64(kCarol).u32(1).u64(kBob).u32(2));
    ASSERT_EQ(events(MsgNet::kRecentContactEvent).size(), 1);
    const QVariantList contacts = events(MsgNet::kRecentContactEvent).at(0).toList();
    ASSERT_EQ(contacts.size(), 2);
    EXPECT_EQ(contacts.at(0).toULongLong(), kCarol);
    EXPECT_EQ(contacts.at(1).toULongLong(), kBob);
}

// --- Work orders ---

TEST_F(MsgNetReceiveTest, AWorkOrderReplacesTheStoredOneOfItsBusiness)
{
    const auto order = [](const QByteArray& title, int status) -> QByteArray {
        return QByteArray("<msg><body bussid=\"B-7\"><app business=\"ERP_TASK\"><taskid>T1</taskid>"
                          "<projectid>3</projectid><tasktitle>")
               + title + "</tasktitle><type>1</type><status>" + QByteArray::number(status) + "</status></app></body></msg>";
    };
    push(KQ_SRV_MSG, srvMsg(ErpNet::kErpMsgType, 501, order("修路灯", 0)));
    push(KQ_SRV_MSG, srvMsg(ErpNet::kErpMsgType, 502, order("修路灯（已派）", 1)));
    push(KQ_SRV_MSG, srvMsg(ErpNet::kErpMsgType, 503, "<msg><body bussid=\"B-8\"><app business=\"OTHER\"/></body></msg>"));
    const QList<ChatMsgPtr> stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0)->appCode, u"B-7"_s);
    EXPECT_EQ(stored.at(0)->type, 0u);
    EXPECT_TRUE(stored.at(0)->text.contains(u"（已派）"_s));
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).size(), 2);
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).last().value<ChatMsgPtr>()->decodeText, u"修路灯（已派）"_s);
}

} // namespace
