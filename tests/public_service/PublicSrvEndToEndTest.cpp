// The public-service accounts end to end: Alice's client against the stand-in backend's IM
// server with two followed accounts, one of them muted. Her offline messages come once each
// after the login, notices and muted messages are acknowledged as the server records it, what
// she writes is answered, refused, lost or never sent, and after the link drops she is logged in
// to her accounts again. The server's acknowledgement marks are read by a second point of hers.
// Her chat's pictures and voice go through the backend's file server before the IM link.
#include "ImHandlerFixture.h"
#include "WavBytes.h"

#include "chat/controller/PublicSrvChatMessageStrategy.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/model/PublicSrvInfo.h"

#include "devserver/im/ImServer.h"
#include "devserver/im/InMemoryPublicAccounts.h"

#include "im/model/IMPublicSrvPackets.h"
#include "im/module/IMInterfaceInstance.h"
#include "im/net/IMCommand.h"
#include "im/net/ISubscribeNotify.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/TrustedCertificates.h"
#include "user/core/CurUserInfo.h"

#include "devserver/core/DevServer.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/Wait.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace im;

// Named: the tests of this folder build as one unit.
namespace psp_end_to_end_test {

const QString kNews = u"3100001"_s;
const QString kMuted = u"3100002"_s;
constexpr quint16 kType = 40;

QByteArray document(int type, const QByteArray& body)
{
    return "<msg><time>1765000000</time><type>" + QByteArray::number(type) + "</type><body>" + body + "</body></msg>";
}

QByteArray text(const QByteArray& words)
{
    return document(1, "<span>" + words + "</span>");
}

class PublicSrvEndToEndTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        m_useScriptedServer = false;
        ImHandlerFixture::SetUp();
        for (const QString& pspid : {kNews, kMuted}) {
            m_publicAccounts->addAccount(pspid);
            m_publicAccounts->setFollowing(kAlice, pspid, true);
        }
        m_imServer->setPublicAccounts(m_publicAccounts);
        storeAccount(kNews, true);
        storeAccount(kMuted, false);
        recordEvents({PublicSrvMsgNet::kMsgArrivedEvent, 5020});
    }

    static void storeAccount(const QString& pspid, bool receives)
    {
        PublicSrvInfo info;
        info.pspid = pspid;
        info.type = kType;
        info.name = pspid;
        info.needReceiveMsg = receives;
        ASSERT_TRUE(PublicSrvInfoDao::instance().addRecords(info.convertToDictionary(), info.pspidNumber()));
    }

    void pushTo(const QString& pspid, quint8 kind, const QByteArray& xml)
    {
        ASSERT_TRUE(m_imServer->pushPublicMessage({pspid, kind, kAlice, 0, xml}).ok());
    }

    // The handler made as at launch, then Alice online and logged into both her accounts (so
    // the server takes what she writes to them); the sweep's timer starts with the handler.
    void online()
    {
        m_handlerMadeMs = clock->nowMSecsSinceEpoch();
        PublicSrvMsgNet::instance();
        // Handed the answers after the handler, so a send's answer is counted once the handler
        // has timed its applying.
        m_service->subscribe(m_replyAnswers, {KQ_GROUP_CMD_C2N_PSP_REPLYMSG});
        m_service->subscribe(m_loginAnswers, {KQ_GROUP_CMD_C2N_PSP_LOGIN});
        goOnline();
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_loginAnswers->count.load() >= 2; }, testsupport::kBackendPatience));
        // The uploads carry the file server's session, which the IM login does not know.
        if (m_fileServer)
            CurUserInfo::instance().setStrSid(m_fileSid);
    }

    // Waits for the server's answers to the next `count` sent messages, then lets their 0.3 s
    // pass.
    [[nodiscard]] bool answersApplied(int count = 1)
    {
        const int expected = m_answersApplied + count;
        if (!testsupport::waitUntil([&] { return m_replyAnswers->count.load() >= expected; },
                                    testsupport::kBackendPatience))
            return false;
        m_answersApplied = expected;
        clock->advance(PublicSrvMsgNet::kAnswerApplyDelay);
        drainHandlerQueues();
        return true;
    }

    // The account's marks on the server, as a second point of Alice's reads them.
    // The server's marks, read by a probe of its own; returns once the server has closed the
    // probe's connection, so that Alice's connections are the program's alone again.
    std::optional<IMPublicSrvC2NStartReceiving> marks(const QString& pspid)
    {
        const qsizetype before = m_imServer->connections().size();
        const auto answer = probeMarks(pspid);
        EXPECT_TRUE(testsupport::waitUntil([&] { return m_imServer->connections().size() == before; }, 10s))
            << "the probe's connection is still open at the server";
        return answer;
    }

    std::optional<IMPublicSrvC2NStartReceiving> probeMarks(const QString& pspid)
    {
        RawImClient probe(m_imServer->port(), kAlice);
        if (!probe.logIn(kAliceSid, u"113|probe|1|1|alice"_s, kUnit))
            return std::nullopt;
        probe.send(KQ_GROUP_CMD_C2N_PSP_LOGIN, groupKey(pspid, kType));
        if (!probe.next(KQ_GROUP_CMD_C2N_PSP_LOGIN))
            return std::nullopt;
        // Asking for no messages: the answer carries the marks alone.
        probe.send(KQ_GROUP_CMD_C2N_PSP_START_RECEIVING, groupKey(pspid, kType).u16(0));
        const auto answer = std::dynamic_pointer_cast<IMPublicSrvC2NStartReceiving>(
            probe.next(KQ_GROUP_CMD_C2N_PSP_START_RECEIVING));
        return answer ? std::optional(*answer) : std::nullopt;
    }

    static int rowCount(const QString& pspid) { return int(PublicSrvDao::instance().getLastPSPMsgs(pspid, 500).size()); }

    int arrivedFor(const QString& pspid)
    {
        int count = 0;
        for (const QVariant& event : events(PublicSrvMsgNet::kMsgArrivedEvent)) {
            const auto record = std::dynamic_pointer_cast<PublicSrvMsg>(event.value<MsgBasePtr>());
            count += record && record->pspid == pspid ? 1 : 0;
        }
        return count;
    }

    PublicSrvMsgPtr sendText(const QString& words)
    {
        const PublicSrvMsgPtr message = PublicSrvMsgNet::instance()->makeTextMessage(kNews, kType, 0, words);
        message->sendMessage();
        drainHandlerQueues();
        return message;
    }

    // Lets the answer come and its 0.3 s pass, then checks the state, shown and stored.
    bool settlesAs(const PublicSrvMsgPtr& message, qint32 state)
    {
        return answersApplied() && message->sendStatus() == state
               && PublicSrvDao::instance().msgFor(message->dbId)->sendStatus() == state;
    }

    // Advances the clock to the sweep's next firing.
    void advanceToNextSweep()
    {
        const qint64 interval = std::chrono::milliseconds(PublicSrvMsgNet::kSweepInterval).count();
        const qint64 since = clock->nowMSecsSinceEpoch() - m_handlerMadeMs;
        clock->advance(std::chrono::milliseconds(interval - since % interval));
        drainHandlerQueues();
    }

    // The backend's file server for the uploads; the IM server stays the fixture's, whose
    // accounts also take the session the uploads carry. Before online().
    void startFileServer()
    {
        devserver::DevServerOptions options;
        options.stateFolder = m_folder.filePath(u"backend"_s);
        auto started = devserver::DevServer::start(options);
        ASSERT_TRUE(started) << started.error().localizedDescription().toStdString();
        m_fileServer = std::move(started).value();
        ASSERT_TRUE(TrustedCertificates::addCACertificatesFromFile(m_fileServer->caCertificateFile()).ok());
        m_fileSid = testsupport::loginSession(*m_fileServer, u"T2001@1001"_s, u"tv200001"_s);
        ASSERT_FALSE(m_fileSid.isEmpty());
        m_accounts->addSession(m_fileSid, kAlice);
        ZqBaseFileConfigManager::shareManager().setShareFileServerURL(m_fileServer->baseUrl().toString());
        // The IM module names the file server to the uploads at the login.
        m_im = std::make_shared<IMInterfaceInstance>();
        m_im->handleNotifyDidLogin();
    }

    // The next upload to the path answers with the status once `stall` of the clock has passed.
    void scriptUpload(const QString& path, int status, std::chrono::milliseconds stall)
    {
        const QJsonObject body = status == 200 ? QJsonObject{{u"result"_s, 200}} : QJsonObject{};
        testsupport::BackendControl(m_fileServer->controlUrl())
            .post(u"/control/script"_s, QJsonObject{{u"path"_s, path},
                                                    {u"status"_s, status},
                                                    {u"body"_s, body},
                                                    {u"stallMs"_s, qint64(stall.count())}});
    }
    // Lets the stalled upload answer. The file server counts the request before its connection
    // times the answer on the clock, so the clock moves only once the answer is timed.
    void releaseStalledUpload(std::chrono::milliseconds stall)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return clock->hasPendingWithin(stall); }, testsupport::kBackendPatience));
        clock->advance(stall);
    }
    int uploads(const QString& path) const
    {
        return testsupport::BackendControl(m_fileServer->controlUrl()).count(path);
    }

    // The account's stored rows, oldest first.
    static QList<PublicSrvMsgPtr> rowsOf(const QString& pspid)
    {
        QList<PublicSrvMsgPtr> rows = PublicSrvDao::instance().getLastPSPMsgs(pspid, 500);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->dbId < b->dbId; });
        return rows;
    }
    static QList<qint32> storedStates(const QString& pspid)
    {
        QList<qint32> states;
        for (const PublicSrvMsgPtr& row : rowsOf(pspid))
            states << row->sendStatus();
        return states;
    }

    // Counts the answers of one command the client was handed.
    class AnswerCounter final : public ISubscribeNotify {
    public:
        void onMessageArrived(const IMReceivedPacketPtr&) override { count.fetch_add(1); }
        std::atomic<int> count{0};
    };

    qint64 m_handlerMadeMs = 0;
    std::shared_ptr<devserver::im::InMemoryPublicAccounts> m_publicAccounts =
        std::make_shared<devserver::im::InMemoryPublicAccounts>();
    std::shared_ptr<AnswerCounter> m_replyAnswers = std::make_shared<AnswerCounter>();
    std::shared_ptr<AnswerCounter> m_loginAnswers = std::make_shared<AnswerCounter>();
    int m_answersApplied = 0;
    std::unique_ptr<devserver::DevServer> m_fileServer;
    std::shared_ptr<IMInterfaceInstance> m_im;
    QString m_fileSid;
    std::shared_ptr<PublicSrvChatMessageStrategy> m_chat = std::make_shared<PublicSrvChatMessageStrategy>(kNews, kType);
};

TEST_F(PublicSrvEndToEndTest, OfflineMessagesComeOnceAndAcknowledgementsReachTheServer)
{
    // Waiting while Alice is away: a notice and a video first, then three texts; then three
    // texts to the muted account (the server numbers messages one after another).
    pushTo(kNews, devserver::im::ImPublicMessage::kApplication, document(8, "<app><change part=\"1\"/></app>"));
    pushTo(kNews, devserver::im::ImPublicMessage::kApplication, document(4, "<video src=\"v.mp4\" dura=\"3\"/>"));
    const QByteArray words[] = {"一", "二", "三"};
    for (const QByteArray& each : words)
        pushTo(kNews, devserver::im::ImPublicMessage::kUser, text(each));
    for (const QByteArray& each : words)
        pushTo(kMuted, devserver::im::ImPublicMessage::kUser, text(each));

    online();
    // Logged into both accounts, each asked for its offline messages.
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowCount(kNews) == 3; }, 10s));
    drainHandlerQueues();
    EXPECT_EQ(arrivedFor(kNews), 3);
    EXPECT_EQ(events(5020), QList<QVariant>{kNews});
    EXPECT_EQ(rowCount(kMuted), 0);

    // The server's marks: the notice acknowledged, the video after it not, the texts left for
    // the chat; of the muted account's three only the first.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto news = marks(kNews);
        const auto muted = marks(kMuted);
        return news && news->acked_appmsgid != 0 && muted && muted->acked_usermsgid != 0;
    }, 10s));
    const auto news = marks(kNews).value();
    EXPECT_LT(news.acked_appmsgid, news.last_appmsgid) << "the video is not acknowledged";
    EXPECT_EQ(news.acked_usermsgid, 0u);
    const auto muted = marks(kMuted).value();
    EXPECT_LT(muted.acked_usermsgid, muted.last_usermsgid);
    EXPECT_EQ(muted.acked_usermsgid, muted.last_usermsgid - 2) << "the first of three";

    // A message pushed while online is stored once.
    pushTo(kNews, devserver::im::ImPublicMessage::kUser, text("四"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowCount(kNews) == 4; }, 10s));

    // The link drops; at the re-login every account is logged in again: the unacknowledged
    // texts come again and are not stored twice, and a new push reaches the new link.
    ASSERT_EQ(m_imServer->dropUser(kAlice), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_service->status() == IMService::Connecting; }, 10s));
    // The drop handled (the reconnection timed), then its delay.
    drainServiceQueue();
    clock->advance(IMService::kReconnectDelay);
    ASSERT_TRUE(waitForStatus(IMService::Online));
    pushTo(kNews, devserver::im::ImPublicMessage::kUser, text("五"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowCount(kNews) == 5; }, 10s));
    drainHandlerQueues();
    EXPECT_EQ(arrivedFor(kNews), 5);
    EXPECT_EQ(events(5020).size(), 1);
    EXPECT_EQ(rowCount(kMuted), 0);
}

TEST_F(PublicSrvEndToEndTest, SendsAreAnsweredLostOrNeverSent)
{
    online();

    const PublicSrvMsgPtr answered = sendText(u"你好"_s);
    EXPECT_EQ(answered->sendStatus(), MsgBase::Sending);
    EXPECT_TRUE(settlesAs(answered, MsgBase::Sent));

    // Refused: the server's 500 fails it 0.3 s after the answer.
    m_imServer->scriptStatus(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, 500, 1);
    const PublicSrvMsgPtr refused = sendText(u"拒绝"_s);
    EXPECT_TRUE(settlesAs(refused, MsgBase::Failed));

    // Lost: failed at the first check that finds it more than 60 s old.
    m_imServer->setAnswering(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, false);
    const PublicSrvMsgPtr lost = sendText(u"丢失"_s);
    const qint64 sentAtMs = clock->nowMSecsSinceEpoch();
    advanceToNextSweep();
    while (clock->nowMSecsSinceEpoch() - sentAtMs <= 60'000) {
        EXPECT_EQ(lost->sendStatus(), MsgBase::Sending);
        advanceToNextSweep();
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return lost->sendStatus() == MsgBase::Failed; }, 10s));
    drainHandlerQueues();
    EXPECT_EQ(PublicSrvDao::instance().msgFor(lost->dbId)->sendStatus(), MsgBase::Failed);
    m_imServer->setAnswering(KQ_GROUP_CMD_C2N_PSP_REPLYMSG, true);

    // Offline: failed at once, still stored.
    CurUserInfo::instance().setEnumStatus(0);
    const PublicSrvMsgPtr offline = sendText(u"离线"_s);
    EXPECT_EQ(offline->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(PublicSrvDao::instance().msgFor(offline->dbId)->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(arrivedFor(kNews), 4);
}

TEST_F(PublicSrvEndToEndTest, ThreePicturesShowAtOnceAndGoOutInTheirOrderOneUploadAfterAnother)
{
    startFileServer();
    online();
    const QString uploadPath = u"/ops/upload_rest.php"_s;
    const QList<QImage> pictures = [] {
        QList<QImage> images;
        for (const QColor& colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
            QImage image(80, 60, QImage::Format_RGB32);
            image.fill(colour);
            images << image;
        }
        return images;
    }();
    QStringList keys;
    for (const QImage& image : pictures)
        keys << ChatMsgProcess::writeSendingPictureFile(image).value_or(QString());

    // Each upload answers a second of the clock after it came, the second one failing; a text
    // typed after the pictures waits for them.
    scriptUpload(uploadPath, 200, 1000ms);
    m_chat->sendPictureMessages(pictures);
    m_chat->sendMessage(u"之后"_s);

    ASSERT_TRUE(testsupport::waitUntil([&] { return rowCount(kNews) == 4 && uploads(uploadPath) == 1; },
                                       testsupport::kBackendPatience));
    drainHandlerQueues();
    QStringList storedKeys;
    for (const PublicSrvMsgPtr& row : rowsOf(kNews).first(3)) {
        const auto picture = std::dynamic_pointer_cast<MessageContentPicture>(row->content);
        storedKeys << (picture ? picture->pictureKey : QString());
    }
    EXPECT_EQ(storedKeys, keys) << "shown in the order picked";
    EXPECT_EQ(storedStates(kNews), QList<qint32>(4, MsgBase::Sending)) << "all shown at once, before any upload answered";
    EXPECT_EQ(arrivedFor(kNews), 4);

    // The first upload answers: the first picture goes out and is answered while the second
    // uploads (the answer's 0.3 s is less than the upload's second).
    scriptUpload(uploadPath, 500, 1000ms);
    releaseStalledUpload(1000ms);
    ASSERT_TRUE(answersApplied());
    ASSERT_TRUE(testsupport::waitUntil([&] { return uploads(uploadPath) == 2; }, testsupport::kBackendPatience));
    EXPECT_EQ(storedStates(kNews), (QList<qint32>{MsgBase::Sent, MsgBase::Sending, MsgBase::Sending, MsgBase::Sending}));

    // The second upload fails: only that picture fails, and the third still uploads.
    scriptUpload(uploadPath, 200, 1000ms);
    releaseStalledUpload(1000ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uploads(uploadPath) == 3; }, testsupport::kBackendPatience));
    drainHandlerQueues();
    EXPECT_EQ(storedStates(kNews), (QList<qint32>{MsgBase::Sent, MsgBase::Failed, MsgBase::Sending, MsgBase::Sending}));

    // The third goes out, then the text.
    releaseStalledUpload(1000ms);
    ASSERT_TRUE(answersApplied(2));
    EXPECT_EQ(storedStates(kNews), (QList<qint32>{MsgBase::Sent, MsgBase::Failed, MsgBase::Sent, MsgBase::Sent}));
    EXPECT_EQ(uploads(uploadPath), 3);
    EXPECT_EQ(rowsOf(kNews).at(3)->decodeText, u"之后"_s);
}

TEST_F(PublicSrvEndToEndTest, AVoiceOfTwoPointNineSecondsGoesOutThroughTheFileServerAsTwoSeconds)
{
    startFileServer();
    online();
    const QString wav = m_folder.filePath(u"voice.wav"_s);
    ASSERT_TRUE(wavbytes::write(wav, wavbytes::riff(wavbytes::Layout{}, wavbytes::tone(2900 * 8, 440))));

    m_chat->sendAudioMessage(wav);
    ASSERT_TRUE(answersApplied());
    ASSERT_EQ(storedStates(kNews), QList<qint32>{MsgBase::Sent});
    EXPECT_EQ(uploads(u"/ofs/upload_c_rest.php"_s), 1);
    const PublicSrvMsgPtr voice = rowsOf(kNews).at(0);
    EXPECT_EQ(voice->type, 1u);
    EXPECT_EQ(voice->subType, 5u);
    const QJsonObject fields = QJsonDocument::fromJson(voice->chatMsg().value_or(QString()).toUtf8()).object();
    EXPECT_EQ(fields.value(u"duration"_s).toInteger(), 2);
    EXPECT_FALSE(fields.value(u"key"_s).toString().isEmpty());
}

TEST_F(PublicSrvEndToEndTest, AMenuTapGoesToTheAccountAndOnlyItsAnswerShows)
{
    m_publicAccounts->setMenuEventAnswer(kNews, u"BALANCE"_s, text("余额"));
    online();

    m_chat->sendEventMessage(u"click"_s, u"BALANCE"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return rowCount(kNews) == 1; }, 10s));
    drainHandlerQueues();
    const PublicSrvMsgPtr answer = rowsOf(kNews).at(0);
    EXPECT_FALSE(answer->isSendByMe);
    EXPECT_EQ(answer->decodeText, u"余额"_s);
    EXPECT_EQ(arrivedFor(kNews), 1) << "the tap itself is neither stored nor shown";
    EXPECT_TRUE(answersApplied()) << "the tap was answered";
}

TEST(PublicSrvChatMessageStrategyTest, UnsentTextIsKeptPerAccount)
{
    const auto news = std::make_shared<PublicSrvChatMessageStrategy>(kNews, kType);
    const auto muted = std::make_shared<PublicSrvChatMessageStrategy>(kMuted, kType);
    news->setInputHistoryContent(u"草稿"_s);
    EXPECT_EQ(news->getInputHistoryContent(), u"草稿"_s);
    EXPECT_EQ(muted->getInputHistoryContent(), std::nullopt) << "not offered in another account's chat";
    news->setInputHistoryContent(QString());
    EXPECT_EQ(news->getInputHistoryContent(), std::nullopt);
}

} // namespace psp_end_to_end_test
