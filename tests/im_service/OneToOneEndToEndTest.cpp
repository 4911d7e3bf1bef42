// One-to-one messages end to end: the client under test (Alice, in this process) and the
// headless second client (Bob, a child process) against the stand-in backend's IM server. Text,
// typing and voice go both ways online; messages sent while Alice is offline arrive at her
// login each once, in order, with one notice each; a group's 85 messages sent by Bob while Alice
// is away give her the newest 80 once; a message the server never answers fails after the sweep.
#include "ImClientProcess.h"
#include "ImHandlerFixture.h"
#include "WavBytes.h"

#include "devserver/im/ImServer.h"

#include "im/module/GroupMsgNet.h"
#include "im/module/IMModuleServiceContext.h"
#include "im/module/MsgNet.h"
#include "im/net/IMCommand.h"

#include "group/core/GroupInterface.h"
#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"
#include "message/db/MsgDao.h"
#include "shell/core/InterfaceFactory.h"

#include "testsupport/Wait.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace im;

namespace {

constexpr quint32 kGroupId = 700001;

// Asks the offline store for everything it keeps, whatever this client already holds.
class WholeStoreContext final : public IMServiceContext {
public:
    explicit WholeStoreContext(IMServiceContextPtr inner) : m_inner(std::move(inner)) {}
    bool isLoggedIn() const override { return m_inner->isLoggedIn(); }
    quint16 presenceStatus() const override { return m_inner->presenceStatus(); }
    void setPresenceStatus(quint16 status) override { m_inner->setPresenceStatus(status); }
    bool receivesPushMessages() const override { return m_inner->receivesPushMessages(); }
    QByteArray sessionKeyData() const override { return m_inner->sessionKeyData(); }
    QList<IMGroupLogin> joinedGroups() const override { return m_inner->joinedGroups(); }
    std::optional<quint64> lastOfflineMsgId() const override { return std::nullopt; }

private:
    const IMServiceContextPtr m_inner;
};

class ServerMessageCounter final : public ISubscribeNotify {
public:
    void onMessageArrived(const IMReceivedPacketPtr&) override { count.fetch_add(1); }
    std::atomic<int> count{0};
};

class OneToOneEndToEndTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        m_useScriptedServer = false;
        ImHandlerFixture::SetUp();
        m_accounts->setGroup(kGroup, 0, {kAlice, kBob});
        GroupInterface::registerInterface(InterfaceFactory::factory());
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = kGroupId;
        group->bIsAlreadyJoin = true;
        GroupInterface::singleton()->saveGroupInfo(group);
        m_service->setContext(std::make_shared<IMModuleServiceContext>(m_service->context()));
        recordEvents({MsgDao::kMsgStoredEvent, MsgNet::kChatMsgArrivedEvent, MsgNet::kRecentContactEvent});
    }

    // Bob's headless client, online; another product's app id makes it a second point of Bob's.
    std::unique_ptr<ImClientProcess> startBob(quint32 appId = 0)
    {
        auto bob = std::make_unique<ImClientProcess>(
            ImClientProcess::Options{m_folder.filePath(u"bob%1"_s.arg(appId)), m_imServer->port(), kBob, kBobSid, kUnit,
                                     {u"%1:0"_s.arg(kGroupId)}, false, appId});
        const auto online = bob->command(u"online"_s);
        EXPECT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool()) << bob->errors().toStdString();
        return bob;
    }

    static QStringList aliceTexts()
    {
        QStringList texts;
        for (const ChatMsgPtr& row : MsgDao::instance().getLastFrndMsgs(kBob, 1000))
            texts.prepend(row->text);
        return texts;
    }

    static QStringList textsOf(const QList<QJsonObject>& rows)
    {
        QStringList texts;
        for (const QJsonObject& row : rows)
            texts.append(row.value(u"text"_s).toString());
        return texts;
    }

    static QString plain(const QString& typed) { return ChatMsgProcess::encodeMsg(typed); }

    QString recording(const QString& name, int milliseconds)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(wavbytes::write(path, wavbytes::riff({}, wavbytes::tone(milliseconds * 8, 440))));
        return path;
    }
};

TEST_F(OneToOneEndToEndTest, TextTypingAndVoiceGoBothWaysOnline)
{
    goOnline();
    const auto bob = startBob();
    ASSERT_TRUE(bob->isRunning());

    // Alice to Bob: a text, then a voice of 3.2 s (sent as it is kept: no file server here).
    const ChatMsgPtr text = MsgNet::instance()->makeTextMessage(u"你好，鲍勃"_s, kBob);
    MsgNet::instance()->asyncSendMessage(text);
    const ChatMsgPtr voice = MsgNet::instance()->makeAudioMessage(recording(u"a.wav"_s, 3200), kBob);
    ASSERT_NE(voice, nullptr);
    MsgNet::instance()->asyncSendMessage(voice);
    QList<QJsonObject> bobRows;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (bobRows = bob->rows(kAlice)).size() >= 2; }, 60s));
    EXPECT_EQ(bobRows.at(0).value(u"text"_s).toString(), text->text);
    EXPECT_EQ(bobRows.at(1).value(u"subType"_s).toInt(), 5);
    const QJsonObject heard = QJsonDocument::fromJson(bobRows.at(1).value(u"text"_s).toString().toUtf8()).object();
    EXPECT_EQ(heard.value(u"duration"_s).toInteger(), 3000);
    // Both answered: sent, once the answers' 0.3 s have passed.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        clock->advance(MsgNet::kAnswerApplyDelay);
        return text->sendStatus() == MsgBase::Sent && voice->sendStatus() == MsgBase::Sent;
    }, 30s));

    // Bob to Alice: a typing notice (an event, no row), a text, a voice.
    ASSERT_TRUE(bob->command(u"typing %1"_s.arg(kAlice)));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (const QVariant& event : events(MsgDao::kMsgStoredEvent)) {
            if (const ChatMsgPtr message = event.value<ChatMsgPtr>(); message && message->type == 193)
                return true;
        }
        return false;
    }, 60s));
    ASSERT_TRUE(bob->command(u"text %1 你好，爱丽丝"_s.arg(kAlice)));
    ASSERT_TRUE(bob->command(u"voice %1 %2"_s.arg(kAlice).arg(recording(u"b.wav"_s, 2500))));
    ASSERT_TRUE(testsupport::waitUntil([&] { return aliceTexts().size() >= 4; }, 60s));
    drainHandlerQueues();
    const QList<ChatMsgPtr> rows = MsgDao::instance().getLastFrndMsgs(kBob, 10);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1)->text, plain(u"你好，爱丽丝"_s));
    EXPECT_EQ(rows.at(0)->subType, 5u);
    EXPECT_EQ(QJsonDocument::fromJson(rows.at(0)->text.toUtf8()).object().value(u"duration"_s).toInteger(), 2000);
}

TEST_F(OneToOneEndToEndTest, MessagesSentWhileTheReceiverIsOfflineArriveAtItsLoginOnceInOrder)
{
    const auto bob = startBob();
    // The server draws message ids and store ids from one start; typing notices take message ids
    // only, so that no text's store id equals another's message id and an acknowledgement naming
    // the wrong kind of id takes nothing out.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(bob->command(u"typing %1"_s.arg(kAlice)));
    QStringList expected;
    for (int i = 1; i <= 12; ++i) {
        ASSERT_TRUE(bob->command(u"text %1 离线第%2条"_s.arg(kAlice).arg(i)));
        expected.append(plain(u"离线第%1条"_s.arg(i)));
    }
    // The newest from a second point of Bob's: the acknowledgement "up to the newest" names that
    // point, so only the offline store's own ids take the first point's copies out.
    const auto bobElsewhere = startBob(2);
    ASSERT_TRUE(bobElsewhere->command(u"text %1 另一端的一条"_s.arg(kAlice)));
    expected.append(plain(u"另一端的一条"_s));
    // Every one answered by the server before Alice comes.
    const auto allSent = [](ImClientProcess& point, qsizetype count) {
        const QList<QJsonObject> sentRows = point.rows(kAlice);
        return sentRows.size() >= count
               && std::all_of(sentRows.cbegin(), sentRows.cend(),
                              [](const QJsonObject& row) { return row.value(u"sendStatus"_s).toInt() == MsgBase::Sent; });
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return allSent(*bob, 12) && allSent(*bobElsewhere, 1); }, 60s));

    goOnline();
    ASSERT_TRUE(testsupport::waitUntil([&] { return aliceTexts().size() >= expected.size(); }, 60s));
    drainHandlerQueues();
    EXPECT_EQ(aliceTexts(), expected);
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).size(), expected.size());

    // Read and acknowledged (the chat opened); a second login asking for the whole store, as a
    // fresh install would, is handed no stored copy.
    MsgNet::ackAllMsgWithUid(kBob);
    // The server answers a connection's requests in order: once the recent contacts come, it has
    // taken the acknowledgements sent before them.
    MsgNet::instance()->asyncGetRecentContact();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !events(MsgNet::kRecentContactEvent).isEmpty(); }, 30s));
    m_service->disconnectService();
    ASSERT_TRUE(waitForStatus(IMService::Offline));
    m_service->setContext(std::make_shared<WholeStoreContext>(m_service->context()));
    const auto delivered = std::make_shared<ServerMessageCounter>();
    m_service->subscribe(delivered, {KQ_SRV_MSG});
    m_service->onLogin();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    drainHandlerQueues();
    EXPECT_EQ(delivered->count.load(), 0);
    ASSERT_TRUE(bob->command(u"text %1 又一条"_s.arg(kAlice)));
    expected.append(plain(u"又一条"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] { return aliceTexts().size() >= expected.size(); }, 60s));
    drainHandlerQueues();
    EXPECT_EQ(aliceTexts(), expected);
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).size(), expected.size());
}

TEST_F(OneToOneEndToEndTest, AGroupsEightyFiveMessagesGiveAnAbsentMemberTheNewestEightyOnce)
{
    const auto bob = startBob();
    QStringList expected;
    for (int i = 1; i <= 85; ++i) {
        ASSERT_TRUE(bob->command(u"group-text %1 0 第%2条"_s.arg(kGroup).arg(i)));
        if (i > 85 - IMService::kGroupOfflineMsgCount)
            expected.append(plain(u"第%1条"_s.arg(i)));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<QJsonObject> sentRows = bob->groupRows(kGroup);
        return sentRows.size() == 85 && sentRows.last().value(u"sendStatus"_s).toInt() == MsgBase::Sent;
    }, 60s));
    const auto groupTexts = [] {
        QStringList texts;
        for (const GroupMsgPtr& row : GroupDao::instance().getLastGroupMsgs(kGroup, 500))
            texts.prepend(row->chatMsg().value_or(QString()));
        return texts;
    };

    goOnline();
    ASSERT_TRUE(testsupport::waitUntil([&] { return groupTexts().size() >= expected.size(); }, 60s));
    drainHandlerQueues();
    EXPECT_EQ(groupTexts(), expected);

    m_service->disconnectService();
    ASSERT_TRUE(waitForStatus(IMService::Offline));
    m_service->onLogin();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    ASSERT_TRUE(bob->command(u"group-text %1 0 第86条"_s.arg(kGroup)));
    expected.append(plain(u"第86条"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] { return groupTexts().size() >= expected.size(); }, 60s));
    drainHandlerQueues();
    EXPECT_EQ(groupTexts(), expected);
}

TEST_F(OneToOneEndToEndTest, AMessageTheServerNeverAnswersFailsAfterTheSweep)
{
    goOnline();
    m_imServer->setAnswering(KQ_MSG, false);
    const ChatMsgPtr message = MsgNet::instance()->makeTextMessage(u"无人应答"_s, kBob);
    MsgNet::instance()->asyncSendMessage(message);
    drainHandlerQueues();
    clock->advance(60s);
    drainHandlerQueues();
    EXPECT_EQ(message->sendStatus(), MsgBase::Sending) << "the first sweep, 60 s after its time";
    clock->advance(60s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == MsgBase::Failed; }, 30s));
    drainHandlerQueues();
    EXPECT_EQ(MsgDao::instance().msgFor(message->dbId)->sendStatus(), MsgBase::Failed);
    m_imServer->setAnswering(KQ_MSG, true);
}

} // namespace
