// The public-service handler against a scripted IM server: the logins after the multipoint
// answer, the account answers and notices, the receipt of account messages into `pspmsg` (once
// each, muted accounts, notices, dropped kinds), the acknowledgements, and the send side with its
// answers and the time-out sweep on the virtual clock in the server's time.
#include "ImHandlerFixture.h"
#include "WavBytes.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/model/PublicSrvInfo.h"
#include "public_service/xml/PublicSrvParser.h"

#include "im/net/IMCommand.h"

#include "message/content/MessageContentMedia.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace im;

// Named: the tests of this folder build as one unit.
namespace psp_msg_net_test {

const QString kNews = u"3000001"_s;
const QString kLibrary = u"3000002"_s;
constexpr quint16 kType = 40;

QString document(int type, const QString& body, quint32 time = 1700000000)
{
    return u"<msg><time>%1</time><type>%2</type><body>%3</body></msg>"_s.arg(time).arg(type).arg(body);
}

QString textDocument(const QString& text)
{
    return document(1, u"<span>%1</span>"_s.arg(text));
}

class PublicSrvMsgNetTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        // The replies to 65142 follow the scripted status, or none while not answering.
        m_moreScript = [this](quint16 cmd, quint32 seq) -> QByteArray {
            if (cmd != KQ_GROUP_CMD_C2N_PSP_REPLYMSG)
                return {};
            lastSendSeq.store(seq);
            if (!answering.load())
                return {};
            return imtest::packet(imtest::Header{.status = answerStatus.load(), .cmd = cmd, .seq = seq},
                                  groupKey(kNews, kType).u64(nextMsgId.fetch_add(1)));
        };
        ImHandlerFixture::SetUp();
        recordEvents({PublicSrvMsgNet::kLoggedOutEvent, PublicSrvMsgNet::kUnsubscribedEvent,
                      PublicSrvMsgNet::kMsgArrivedEvent, PublicSrvMsgNet::kSubscribedEvent,
                      PublicSrvMsgNet::kUnsubscribeFailedEvent, 5020, 5021, 5022, 5023});
    }

    static void storeAccount(const QString& pspid, bool receives)
    {
        PublicSrvInfo info;
        info.pspid = pspid;
        info.type = kType;
        info.name = u"账号 "_s + pspid;
        info.needReceiveMsg = receives;
        ASSERT_TRUE(PublicSrvInfoDao::instance().addRecords(info.convertToDictionary(), info.pspidNumber()));
    }

    static std::shared_ptr<PublicSrvMsgNet> net() { return PublicSrvMsgNet::instance(); }

    // The handler made as at launch, then Alice online.
    void online()
    {
        net();
        goOnline();
    }

    // One 65393/65394 packet of the account.
    struct Msg {
        quint64 id;
        quint32 time;
        QString xml;
    };
    static QByteArray messages(const QString& pspid, const QList<Msg>& list)
    {
        imtest::Body body = groupKey(pspid, kType);
        body.u16(quint16(list.size()));
        for (const Msg& message : list)
            body.u64(message.id).u32(message.time).str(message.xml);
        return body;
    }

    static QList<PublicSrvMsgPtr> rows(const QString& pspid = kNews)
    {
        return PublicSrvDao::instance().getLastPSPMsgs(pspid, 500);
    }

    static QByteArray ack(const QString& pspid, quint64 msgId) { return groupKey(pspid, kType).u64(msgId); }

    PublicSrvMsgPtr sendText(const QString& text, bool reachesServer = true)
    {
        const int before = int(sent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG).size());
        const PublicSrvMsgPtr message = net()->makeTextMessage(kNews, kType, 0, text);
        message->sendMessage();
        drainHandlerQueues();
        if (reachesServer) {
            EXPECT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, before + 1));
        }
        return message;
    }

    static PublicSrvMsgPtr storedRow(const PublicSrvMsg& message) { return PublicSrvDao::instance().msgFor(message.dbId); }

    void applyAnswer(const PublicSrvMsgPtr& message, qint32 expected)
    {
        clock->advance(PublicSrvMsgNet::kAnswerApplyDelay);
        ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == expected; }, 10s));
        drainHandlerQueues();
    }

    // The login information as the server answers 67, its clock `behind` seconds behind ours.
    void answerLoginInfo(qint64 behind)
    {
        const qint64 device = clock->nowMSecsSinceEpoch() / 1000;
        push(KQ_GET_LOGININFO, imtest::Body().u64(kAlice).str("127.0.0.1").u32(quint32(device - 100)).u32(quint32(device - behind)));
    }
};

// --- Logins and account answers ---

TEST_F(PublicSrvMsgNetTest, TheMultipointAnswerLogsEveryStoredAccountInAndLoginsAskForEightyEightMessages)
{
    storeAccount(kNews, true);
    storeAccount(kLibrary, false);
    online();
    // The login sequence's multipoint answer.
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_LOGIN, 2));
    ASSERT_TRUE(waitForSent(KQ_GET_LOGININFO, 1));
    EXPECT_EQ(sent(KQ_GET_LOGININFO).last(), imtest::Body().u64(kAlice).bytes());
    QList<QByteArray> logins = sent(KQ_GROUP_CMD_C2N_PSP_LOGIN);
    std::sort(logins.begin(), logins.end());
    EXPECT_EQ(logins, (QList<QByteArray>{groupKey(kNews, kType), groupKey(kLibrary, kType)}));

    push(KQ_GROUP_CMD_C2N_PSP_LOGIN, groupKey(kNews, kType));
    push(KQ_GROUP_CMD_C2N_PSP_LOGIN, groupKey(kLibrary, kType), 0, 500);
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_START_RECEIVING, 1));
    drainHandlerQueues();
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_START_RECEIVING),
              QList<QByteArray>{groupKey(kNews, kType).u16(PublicSrvMsgNet::kOfflineMsgCount).bytes()});
    EXPECT_EQ(logCount(u"PSP Login :%1  wStatusCode:500 。 fail"_s.arg(kLibrary)), 1);
}

TEST_F(PublicSrvMsgNetTest, AccountAnswersAndNoticesPostTheirEvents)
{
    online();
    struct Case {
        const char* name;
        quint16 cmd;
        quint16 status;
        quint32 event;
        bool logsIn;
    };
    const Case cases[] = {
        {"subscribed", KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE, 200, PublicSrvMsgNet::kSubscribedEvent, true},
        {"subscription refused still logs in", KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE, 500, PublicSrvMsgNet::kSubscribedEvent,
         true},
        {"subscribed elsewhere", KQ_GROUP_CMD_N2C_PSP_NOTIFY_SUBSCRIBE, 200, PublicSrvMsgNet::kSubscribedEvent, true},
        {"unsubscribed", KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE, 200, PublicSrvMsgNet::kUnsubscribedEvent, false},
        {"unsubscribe refused", KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE, 403, PublicSrvMsgNet::kUnsubscribeFailedEvent, false},
        {"unsubscribed elsewhere", KQ_GROUP_CMD_N2C_PSP_NOTIFY_UNSUBSCRIBE, 200, PublicSrvMsgNet::kUnsubscribedEvent,
         false},
        {"logged out", KQ_GROUP_CMD_C2N_PSP_LOGOUT, 200, PublicSrvMsgNet::kLoggedOutEvent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int events = int(this->events(c.event).size());
        const int logins = int(sent(KQ_GROUP_CMD_C2N_PSP_LOGIN).size());
        push(c.cmd, groupKey(kNews, kType), 0, c.status);
        ASSERT_EQ(this->events(c.event).size(), events + 1);
        EXPECT_EQ(this->events(c.event).last().toString(), kNews);
        if (c.logsIn) {
            ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_LOGIN, logins + 1));
            EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_LOGIN).last(), groupKey(kNews, kType).bytes());
        } else {
            EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_LOGIN).size(), logins);
        }
    }
}

// --- Receiving ---

TEST_F(PublicSrvMsgNetTest, EachKindOfMessageIsStoredOnceWithItsFields)
{
    storeAccount(kNews, true);
    online();
    const QString articles = document(5, u"<contents><item href=\"h1\"><title>T1</title><picurl>p1</picurl>"
                                          "<summary>s1</summary></item><item href=\"h2\"><title>T2</title></item></contents>"_s);
    const QList<Msg> list{
        {11, 1800000001, textDocument(u"你好"_s)},
        {12, 1800000002, document(2, u"<img src=\"https://img.example/1.jpg\"/>"_s)},
        {13, 1800000003, document(3, u"<audio src=\"https://v.example/a.amr\" dura=\"4\"/>"_s)},
        {14, 1800000004, articles},
    };
    push(KQ_GROUP_CMD_N2C_PSP_MSG_USER, messages(kNews, list));

    QList<PublicSrvMsgPtr> stored = rows();
    ASSERT_EQ(stored.size(), 4);
    std::reverse(stored.begin(), stored.end());
    const quint32 subTypes[] = {1, 3, 5, 8};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const PublicSrvMsg& row = *stored.at(i);
        EXPECT_EQ(row.msgid, list.at(i).id);
        EXPECT_EQ(row.time(), list.at(i).time) << "the packet's time, not the document's";
        EXPECT_EQ(row.subType, subTypes[i]);
        EXPECT_EQ(row.ackType, PublicSrvMsgNet::kUserMsgAck);
        EXPECT_FALSE(row.isAck);
        EXPECT_EQ(row.chatUid(), 3000001u);
    }
    EXPECT_EQ(stored.at(0)->chatMsg(), list.at(0).xml);
    const QJsonObject voice = QJsonDocument::fromJson(stored.at(2)->chatMsg().value_or(QString()).toUtf8()).object();
    EXPECT_EQ(voice.value(u"url"_s).toString(), u"https://v.example/a.amr"_s);
    EXPECT_EQ(voice.value(u"duration"_s).toInteger(), 4);
    EXPECT_EQ(voice.value(u"owner"_s).toString(), kNews);
    EXPECT_NE(std::dynamic_pointer_cast<MessageContentPublicSrvAudio>(stored.at(2)->content), nullptr);

    const QList<QVariant> arrived = events(PublicSrvMsgNet::kMsgArrivedEvent);
    ASSERT_EQ(arrived.size(), 4);
    // The announced articles carry the message's time.
    const auto announced = std::dynamic_pointer_cast<PublicSrvMsg>(arrived.last().value<MsgBasePtr>());
    ASSERT_NE(announced, nullptr);
    EXPECT_EQ(announced->msgid, 14u);
    ASSERT_EQ(announced->msgdata.size(), 2);
    const auto& first = std::get<IMGroupN2CPSPMsgContentsDesc>(announced->msgdata.at(0));
    EXPECT_EQ(first.title, u"T1"_s);
    EXPECT_EQ(first.time, 1800000004u);
    // Nothing is acknowledged on arrival: the chat or the conversation list does it.
    EXPECT_TRUE(sent(KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG).isEmpty());

    // Delivered again (one new message among them): only the new one is stored and announced.
    push(KQ_GROUP_CMD_N2C_PSP_MSG_USER, messages(kNews, list + QList<Msg>{{15, 1800000005, textDocument(u"新"_s)}}));
    EXPECT_EQ(rows().size(), 5);
    EXPECT_EQ(events(PublicSrvMsgNet::kMsgArrivedEvent).size(), 5);
}

TEST_F(PublicSrvMsgNetTest, TheSameIdsOfAnotherAccountAreItsOwnMessages)
{
    online();
    const QList<Msg> list{{21, 1800000001, textDocument(u"同一条"_s)}};
    push(KQ_GROUP_CMD_N2C_PSP_MSG, messages(kNews, list));
    push(KQ_GROUP_CMD_N2C_PSP_MSG, messages(kLibrary, list));
    EXPECT_EQ(rows(kNews).size(), 1);
    EXPECT_EQ(rows(kLibrary).size(), 1);
}

TEST_F(PublicSrvMsgNetTest, AMutedAccountAcknowledgesOnlyTheFirstMessageOfAPacketAndStoresNone)
{
    storeAccount(kLibrary, false);
    online();
    const QList<Msg> list{{31, 1, textDocument(u"a"_s)}, {32, 2, textDocument(u"b"_s)}, {33, 3, textDocument(u"c"_s)}};
    push(KQ_GROUP_CMD_N2C_PSP_MSG, messages(kLibrary, list));
    push(KQ_GROUP_CMD_N2C_PSP_MSG_USER, messages(kLibrary, {{34, 4, textDocument(u"d"_s)}}));
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG, 1));
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG, 1));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG), QList<QByteArray>{ack(kLibrary, 31)});
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG), QList<QByteArray>{ack(kLibrary, 34)});
    EXPECT_TRUE(rows(kLibrary).isEmpty());
    EXPECT_TRUE(events(PublicSrvMsgNet::kMsgArrivedEvent).isEmpty());
}

TEST_F(PublicSrvMsgNetTest, NoticesAreAcknowledgedAtOnceAndOtherKindsAreDropped)
{
    online();
    struct Case {
        const char* name;
        QString xml;
        std::optional<quint32> event;
        bool acknowledged;
    };
    const auto notice = [](int part) { return document(8, u"<app><change part=\"%1\"/></app>"_s.arg(part)); };
    const Case cases[] = {
        {"data changed", notice(1), 5020, true},
        {"avatar changed", notice(2), 5021, true},
        {"withdrawn", notice(3), 5022, true},
        {"menu changed", notice(4), 5023, true},
        {"an unknown part", notice(5), std::nullopt, true},
        {"video", document(4, u"<video src=\"v.mp4\" dura=\"30\" img=\"p.jpg\"/>"_s), std::nullopt, false},
        {"multimedia", document(7, u"<multimedia href=\"h\"><title>t</title></multimedia>"_s), std::nullopt, false},
        {"a menu event", document(6, u"<app/>"_s), std::nullopt, false},
        {"no XML", u"not xml"_s, std::nullopt, false},
    };
    quint64 id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int acks = int(sent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG).size());
        const int posted = c.event ? int(events(*c.event).size()) : 0;
        // Under the user messages' command: a notice is still acknowledged as an application message.
        push(KQ_GROUP_CMD_N2C_PSP_MSG_USER, messages(kNews, {{++id, 5, c.xml}}));
        if (c.acknowledged) {
            ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG, acks + 1));
            EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG).last(), ack(kNews, id));
        } else {
            EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG).size(), acks);
        }
        if (c.event) {
            ASSERT_EQ(events(*c.event).size(), posted + 1);
            EXPECT_EQ(events(*c.event).last().toString(), kNews);
        }
    }
    EXPECT_TRUE(sent(KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG).isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(events(PublicSrvMsgNet::kMsgArrivedEvent).isEmpty());
}

// --- Acknowledgements ---

TEST_F(PublicSrvMsgNetTest, TheChatAcknowledgesTheNewestMessageOnceAndTheRowAgain)
{
    online();
    push(KQ_GROUP_CMD_N2C_PSP_MSG, messages(kNews, {{41, 10, textDocument(u"a"_s)}, {42, 11, textDocument(u"b"_s)}}));

    PublicSrvMsgNet::ackPSPMsgWithPspid(kNews);
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG, 1));
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG), QList<QByteArray>{ack(kNews, 42)});
    EXPECT_EQ(PublicSrvDao::instance().getUnAckMsgCountWithPspid(kNews), 0);

    // Acknowledged already: the chat sends nothing, the conversation row sends it again.
    PublicSrvMsgNet::ackPSPMsgWithPspid(kNews);
    PublicSrvMsgNet::netAckPSPMsgWithPspid(kNews);
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG, 2));
    drainHandlerQueues();
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG), (QList<QByteArray>{ack(kNews, 42), ack(kNews, 42)}));
}

TEST_F(PublicSrvMsgNetTest, AnAccountWithoutReceivedMessagesIsNeverAcknowledged)
{
    online();
    // Only a message the user wrote (server id 0).
    const PublicSrvMsgPtr written = net()->makeTextMessage(kNews, kType, 0, u"我写的"_s);
    drainHandlerQueues();
    ASSERT_NE(written->dbId, 0u);
    for (const QString& pspid : {kNews, kLibrary, QString()}) {
        PublicSrvMsgNet::ackPSPMsgWithPspid(pspid);
        PublicSrvMsgNet::netAckPSPMsgWithPspid(pspid);
    }
    drainHandlerQueues();
    EXPECT_TRUE(sent(KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG).isEmpty());
    EXPECT_TRUE(sent(KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG).isEmpty());
    EXPECT_EQ(logCount(u"PSP Error : pspid is illegality"_s), 2);
}

// --- Sending ---

TEST_F(PublicSrvMsgNetTest, AWrittenTextIsStoredAnnouncedAndSentAsItsDocument)
{
    online();
    const PublicSrvMsgPtr message = sendText(u"你好 & 再见"_s);
    EXPECT_NE(message->dbId, 0u);
    EXPECT_EQ(message->pspType, 1u);
    EXPECT_TRUE(message->isSendByMe);
    EXPECT_EQ(message->fromUid, kAlice);
    ASSERT_EQ(events(PublicSrvMsgNet::kMsgArrivedEvent).size(), 1);
    const QString document = message->chatMsg().value();
    EXPECT_TRUE(document.contains(u"<span>你好 &amp; 再见</span>"_s)) << document.toStdString();
    EXPECT_EQ(sent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG).at(0), groupKey(kNews, kType).str(document).bytes());
}

TEST_F(PublicSrvMsgNetTest, SendStatesFollowTheAnswersAQuarterSecondLater)
{
    online();
    struct Case {
        const char* name;
        quint16 status;
        qint32 state;
    };
    const Case cases[] = {{"200 sent", 200, MsgBase::Sent}, {"500 failed", 500, MsgBase::Failed}};
    answering = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PublicSrvMsgPtr message = sendText(QString::fromLatin1(c.name));
        push(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, groupKey(kNews, kType).u64(9), lastSendSeq.load(), c.status);
        EXPECT_EQ(message->sendStatus(), MsgBase::Sending) << "not before the delay";
        EXPECT_EQ(net()->getCacheMessage(message->dbId), message);
        applyAnswer(message, c.state);
        EXPECT_EQ(storedRow(*message)->sendStatus(), c.state);
        // The live object is kept 5 s more.
        EXPECT_EQ(net()->getCacheMessage(message->dbId), message);
        clock->advance(PublicSrvMsgNet::kLiveObjectKeep);
        ASSERT_TRUE(testsupport::waitUntil([&] { return net()->getCacheMessage(message->dbId) == nullptr; }, 10s));
    }
}

TEST_F(PublicSrvMsgNetTest, OfflineOrLoggedOutTheMessageFailsAtOnce)
{
    online();
    CurUserInfo::instance().setEnumStatus(0);
    const PublicSrvMsgPtr message = sendText(u"离线"_s, false);
    EXPECT_EQ(message->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(storedRow(*message)->sendStatus(), MsgBase::Failed);
    EXPECT_TRUE(sent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG).isEmpty());
    EXPECT_EQ(events(PublicSrvMsgNet::kMsgArrivedEvent).size(), 1) << "still stored and shown";
}

TEST_F(PublicSrvMsgNetTest, TheSweepFailsASilentMessageOnceItIsMoreThanAMinuteOldInTheServersTime)
{
    online();
    // The device clock runs 60 s ahead of the server's.
    answerLoginInfo(60);
    EXPECT_EQ(net()->distanceTime(), 60);
    answering = false;
    // Half an interval before the send, so the sweeps come 30 and 90 s after it.
    clock->advance(30s);
    const PublicSrvMsgPtr message = sendText(u"没有回答"_s);
    EXPECT_EQ(qint64(message->time()), clock->nowMSecsSinceEpoch() / 1000 - 60) << "timed by the server's clock";
    clock->advance(30s);
    drainHandlerQueues();
    EXPECT_EQ(message->sendStatus(), MsgBase::Sending) << "30 s old, whatever the clocks' distance";
    clock->advance(60s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == MsgBase::Failed; }, 10s));
    drainHandlerQueues();
    EXPECT_EQ(storedRow(*message)->sendStatus(), MsgBase::Failed);
}

TEST_F(PublicSrvMsgNetTest, AMenuTapLeavesNoRowAndStillSendsItsEvent)
{
    online();
    answering = false;
    const PublicSrvMsgPtr event = net()->makeEventMessage(kNews, kType, 0, u"click"_s, u"KEY_1"_s);
    event->sendMessage();
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, 1));
    drainHandlerQueues();
    EXPECT_EQ(event->dbId, 0u);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(events(PublicSrvMsgNet::kMsgArrivedEvent).isEmpty());
    const QString sentDocument = QString::fromUtf8(sent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG).at(0));
    EXPECT_TRUE(sentDocument.contains(u"<type>6</type>"_s));
    EXPECT_TRUE(sentDocument.contains(u"KEY_1"_s));
    push(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, groupKey(kNews, kType).u64(9), lastSendSeq.load(), 200);
    applyAnswer(event, MsgBase::Sent);
}

TEST_F(PublicSrvMsgNetTest, ARecordingGoesOutInWholeSecondsAsAVoiceDocument)
{
    online();
    const QString wav = m_folder.filePath(u"rec.wav"_s);
    ASSERT_TRUE(wavbytes::write(wav, wavbytes::riff(wavbytes::Layout{}, wavbytes::tone(2900 * 8, 440))));
    const PublicSrvMsgPtr voice = net()->makeAudioMessage(kNews, kType, wav);
    ASSERT_NE(voice, nullptr);
    drainHandlerQueues();
    EXPECT_EQ(voice->type, 1u);
    EXPECT_EQ(voice->subType, 5u);
    EXPECT_TRUE(voice->isPlayed);
    const QJsonObject fields = QJsonDocument::fromJson(voice->chatMsg().value_or(QString()).toUtf8()).object();
    EXPECT_EQ(fields.value(u"duration"_s).toInteger(), 2);
    EXPECT_EQ(fields.value(u"owner"_s).toString(), QString::number(kAlice));
    EXPECT_GT(fields.value(u"length"_s).toInteger(), 0);
    EXPECT_EQ(storedRow(*voice)->subType, 5u);

    // As the file server's key came back: the document is written at the send.
    voice->updateKey(u"server-key"_s);
    net()->asyncSendMessage(voice);
    ASSERT_TRUE(waitForSent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, 1));
    const QString sentBody = QString::fromUtf8(sent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG).at(0));
    EXPECT_TRUE(sentBody.contains(u"<type>3</type>"_s)) << sentBody.toStdString();
    EXPECT_TRUE(sentBody.contains(u"server-key"_s));

    EXPECT_EQ(net()->makeAudioMessage(kNews, kType, m_folder.filePath(u"missing.wav"_s)), nullptr);
}

TEST_F(PublicSrvMsgNetTest, AVoiceWithoutItsFileFailsAtOnceWithItsRowWritten)
{
    online();
    auto voice = std::make_shared<PublicSrvMsg>();
    voice->pspid = kNews;
    voice->type = 1;
    voice->subType = 5;
    voice->setChatMsg(u"{\"key\":\"no-such-file\",\"owner\":1001,\"duration\":2,\"length\":10}"_s, kAlice);
    voice->content = MessageContentPublicSrvAudio::parserMessageContent(voice->chatMsg().value());
    PublicSrvDao::instance().addPSPMsg(voice);
    voice->sendMessage();
    drainHandlerQueues();
    EXPECT_EQ(voice->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(storedRow(*voice)->sendStatus(), MsgBase::Failed);
    EXPECT_TRUE(sent(KQ_GROUP_CMD_C2N_PSP_REPLYMSG).isEmpty());
}

} // namespace psp_msg_net_test
