// What the service says on a new link: the login sequence as the backend sees it, the offline
// pages until online (and the modules told on the main thread), the recent-contact pages, and
// the pending-request count that the logout waits for.
#include "ImServiceFixture.h"
#include "ScriptedImServer.h"
#include "WireEncoder.h"

#include "im/model/IMMessagePackets.h"
#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/detail/CurUserIMServiceContext.h"

#include "shell/AppLifecycleManager.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace im;

namespace {

// A context with joined groups, otherwise the default's answers.
class GroupsContext final : public IMServiceContext {
public:
    explicit GroupsContext(QList<IMGroupLogin> groups) : m_groups(std::move(groups)) {}
    bool isLoggedIn() const override { return m_user.isLoggedIn(); }
    quint16 presenceStatus() const override { return m_user.presenceStatus(); }
    void setPresenceStatus(quint16 status) override { m_user.setPresenceStatus(status); }
    bool receivesPushMessages() const override { return pushes; }
    QByteArray sessionKeyData() const override { return {}; }
    QList<IMGroupLogin> joinedGroups() const override { return m_groups; }
    std::optional<quint64> lastOfflineMsgId() const override { return std::nullopt; }

    bool pushes = true;

private:
    CurUserIMServiceContext m_user;
    QList<IMGroupLogin> m_groups;
};

// Records what reaches it, in order, with the service's state at that moment.
class RecordingHandler final : public ISubscribeNotify {
public:
    explicit RecordingHandler(const IMService& service) : m_service(service) {}
    void onMessageArrived(const IMReceivedPacketPtr& packet) override
    {
        std::lock_guard lock(mutex);
        packets.append(packet);
        statuses.append(m_service.status());
    }
    QStringList texts()
    {
        std::lock_guard lock(mutex);
        QStringList out;
        for (const auto& packet : packets) {
            if (const auto message = std::dynamic_pointer_cast<IMSrvMsg>(packet))
                out << message->msg_content.value_or(QString());
        }
        return out;
    }

    std::mutex mutex;
    QList<IMReceivedPacketPtr> packets;
    QList<quint8> statuses;

private:
    const IMService& m_service;
};

// A module interface that notes where the online event reached it.
class OnlineModule final : public BaseInterface {
public:
    void handleNotifyIMServiceStatusOnline() override
    {
        ++calls;
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    std::atomic<int> calls{0};
    std::atomic<bool> onMainThread{false};
};

class ModuleRegistry final : public InterfaceFactory {};

class IMServiceLoginSequenceTest : public ImServiceFixture {};

TEST_F(IMServiceLoginSequenceTest, TheBackendSeesTheLoginSequenceInOrder)
{
    m_accounts->setGroup(QStringLiteral("77"), 0, {kAlice});
    m_accounts->setGroup(QStringLiteral("78"), 10, {kBob}); // Alice is not a member: refused
    configure(Address::Configured);
    m_service->setContext(std::make_shared<GroupsContext>(
        QList<IMGroupLogin>{{QStringLiteral("77"), 0}, {QStringLiteral("78"), 10}}));
    m_service->setGroupMsgIdDic({{QStringLiteral("77"), 4242}});
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));

    // The start-receiving requests follow the group logins' answers.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return connectionsOf(kAlice).value(0).commands.count(KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS) == 2;
    }));
    const QList<quint16> expected{KQ_VERIFY_CHECKCODE, KQ_MULTPOINT_LOGIN, KQ_CHANGE_STATUS, KQ_SET_APNS,
                                  KQ_GROUP_CMD_C2N_LOGIN, KQ_GROUP_CMD_C2N_LOGIN, KQ_GET_OFFLINEMSG, KQ_GROUP_CMD_C2N_LOGIN};
    const QList<quint16> seen = connectionsOf(kAlice).first().commands;
    EXPECT_EQ(seen.mid(0, expected.size()), expected);
    EXPECT_TRUE(m_log.contains(platform::log::Level::Error, QStringLiteral("login group:78  wStatusCode:403 。 fail")));
    EXPECT_EQ(m_service->context()->presenceStatus(), 1) << "the device login makes an offline user online";
    EXPECT_EQ(connectionsOf(kAlice).first().status, 1);
    EXPECT_EQ(m_service->backgroundTaskCount(), 0) << "the push token's answer came";
}

TEST_F(IMServiceLoginSequenceTest, ARefusedSessionStaysConnectedInState1)
{
    configure(Address::Configured);
    CurUserInfo::instance().setQwUid(kAlice);
    CurUserInfo::instance().setStrSid(QStringLiteral("not-a-session"));
    m_service->setCanConnect(true);
    m_service->onLogin();
    ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("验证SID, 验证结果＝401")) == 1; }));
    testsupport::spinFor(200ms);
    EXPECT_EQ(m_service->status(), IMService::Connecting);
    EXPECT_TRUE(m_service->isConnected());
    EXPECT_EQ(connectionsOf(kAlice).size(), 0) << "the server knows no user on the link";
    EXPECT_EQ(m_imServer->connections().size(), 1);
}

TEST_F(IMServiceLoginSequenceTest, OfflinePagesReachTheHandlersLastReceivedFirstBeforeOnlineAndEveryModuleIsToldOnTheMainThread)
{
    devserver::im::ImServerOptions options;
    options.pageSize = 20;
    configure(Address::Configured, std::nullopt, options);

    auto registry = std::make_unique<ModuleRegistry>();
    auto first = std::make_shared<OnlineModule>();
    auto second = std::make_shared<OnlineModule>();
    registry->registerCreator(QStringLiteral("first"), [first] { return first; });
    registry->registerCreator(QStringLiteral("second"), [second] { return second; });
    registry->interfaceFor(QStringLiteral("first"));
    registry->interfaceFor(QStringLiteral("second"));
    ASSERT_TRUE(InterfaceFactory::installFactory(std::move(registry)));
    AppLifecycleManager::instance();
    m_service->setOnlineHandler([] { AppLifecycleManager::instance().handleNotifyIMServiceStatusOnline(); });

    auto handler = std::make_shared<RecordingHandler>(*m_service);
    m_service->subscribe(handler, {KQ_SRV_MSG});

    // 45 messages wait for Alice: pages of 20, 20 and 5, then the last page.
    auto bob = connectBob();
    ASSERT_TRUE(bob);
    QStringList sent;
    for (int i = 1; i <= 45; ++i) {
        sent << QStringLiteral("离线 %1").arg(i);
        bob->send(KQ_MSG, imtest::Body().u8(0).u64(kAlice).str(sent.last()));
        ASSERT_TRUE(bob->next(KQ_MSG));
    }

    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    // The backend hands the fetch out newest first; the handlers get the last received first,
    // which is the order they were sent in.
    EXPECT_EQ(handler->texts(), sent);
    EXPECT_EQ(handler->statuses, QList<quint8>(45, IMService::Connecting)) << "every message came before online";
    EXPECT_EQ(logCount(QStringLiteral("离线消息返回码=206")), 3);
    EXPECT_EQ(logCount(QStringLiteral("离线消息返回码=200, count=0")), 1);
    for (const auto& packet : handler->packets)
        EXPECT_NE(std::dynamic_pointer_cast<IMSrvMsg>(packet)->oms_id, 0u);

    ASSERT_TRUE(testsupport::waitUntil([&] { return first->calls == 1 && second->calls == 1; }));
    EXPECT_TRUE(first->onMainThread);
    EXPECT_TRUE(second->onMainThread);
}

// The scripted server's answers to the login sequence, with the offline pages given.
QByteArray answerLogin(quint16 cmd, quint32 seq, const QList<QByteArray>& offlinePages)
{
    switch (cmd) {
    case KQ_VERIFY_CHECKCODE: return imtest::packet(cmd, seq, imtest::Body().u32(1));
    case KQ_MULTPOINT_LOGIN: return imtest::packet(cmd, seq, imtest::Body().u16(0).u64(9));
    case KQ_GET_OFFLINEMSG: {
        QByteArray pages;
        for (qsizetype i = 0; i < offlinePages.size(); ++i) {
            imtest::Header header;
            header.status = i + 1 == offlinePages.size() ? 200 : 206;
            header.cmd = cmd;
            header.seq = seq;
            pages += imtest::packet(header, offlinePages.at(i));
        }
        return pages;
    }
    default: return {};
    }
}

// The body of a one-to-one message from 1002 with that store id and text.
QByteArray serverMessageBody(quint64 storeId, const QByteArray& text)
{
    return imtest::Body().u8(0).u64(1002).u64(3).u32(1000).u64(storeId).str(text).str("113|a|b|c|d");
}

// An offline page of one-to-one messages with the given store ids and texts.
QByteArray offlinePage(const QList<std::pair<quint64, QByteArray>>& messages)
{
    imtest::Body page;
    page.u16(quint16(messages.size()));
    for (const auto& [storeId, text] : messages) {
        const QByteArray stored = serverMessageBody(storeId, text);
        page.u64(storeId).u16(KQ_SRV_MSG).u16(quint16(stored.size())).raw(stored);
    }
    return page;
}

// The same message pushed live.
QByteArray serverMessage(quint64 storeId, const QByteArray& text)
{
    return imtest::packet(KQ_SRV_MSG, 0, serverMessageBody(storeId, text));
}

TEST_F(IMServiceLoginSequenceTest, MessagesOfTheLastOfflinePageAreDeliveredToo)
{
    ScriptedImServer server([](quint16 cmd, quint32 seq) {
        return answerLogin(cmd, seq, {offlinePage({{1, "A"}, {2, "B"}}), offlinePage({{3, "C"}, {4, "D"}}),
                                      offlinePage({{5, "E"}, {6, "F"}})});
    });
    configure(Address::Configured, server.port());
    auto handler = std::make_shared<RecordingHandler>(*m_service);
    m_service->subscribe(handler, {KQ_SRV_MSG});
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    EXPECT_EQ(handler->texts(), QStringLiteral("F E D C B A").split(u' '));
}

TEST_F(IMServiceLoginSequenceTest, ASingleLastPageMakesTheLinkOnlineAtOnce)
{
    ScriptedImServer server([](quint16 cmd, quint32 seq) { return answerLogin(cmd, seq, {offlinePage({})}); });
    configure(Address::Configured, server.port());
    auto handler = std::make_shared<RecordingHandler>(*m_service);
    m_service->subscribe(handler, {KQ_SRV_MSG});
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    EXPECT_TRUE(handler->texts().isEmpty());
}

TEST_F(IMServiceLoginSequenceTest, RecentContactPagesReachTheHandlersAsOnePacket)
{
    ScriptedImServer server([](quint16 cmd, quint32 seq) {
        if (cmd != KQ_GET_CONTACT)
            return answerLogin(cmd, seq, {offlinePage({})});
        imtest::Header partial{.status = 206, .cmd = cmd, .seq = seq};
        imtest::Header last{.status = 200, .cmd = cmd, .seq = seq};
        return QByteArray(imtest::packet(partial, imtest::Body().u16(2).u64(11).u32(1).u64(12).u32(2))
                          + imtest::packet(last, imtest::Body().u16(1).u64(13).u32(3)));
    });
    configure(Address::Configured, server.port());
    auto handler = std::make_shared<RecordingHandler>(*m_service);
    m_service->subscribe(handler, {KQ_GET_CONTACT});
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    ASSERT_TRUE(m_service->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GET_CONTACT()));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard lock(handler->mutex);
        return !handler->packets.isEmpty();
    }));
    drainServiceQueue();
    std::lock_guard lock(handler->mutex);
    ASSERT_EQ(handler->packets.size(), 1);
    const auto contacts = std::dynamic_pointer_cast<IMContact>(handler->packets.first());
    ASSERT_TRUE(contacts);
    QList<quint64> uids;
    for (const IMContactDesc& contact : contacts->contacts)
        uids << contact.contact;
    EXPECT_EQ(uids, (QList<quint64>{11, 12, 13}));
}

TEST_F(IMServiceLoginSequenceTest, ABadPacketMarkDropsTheLinkAndItIsMadeAnew)
{
    ScriptedImServer server([](quint16 cmd, quint32 seq) { return answerLogin(cmd, seq, {offlinePage({})}); });
    configure(Address::Configured, server.port());
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));

    imtest::Header broken;
    broken.flag = 0xBEEF;
    broken.cmd = KQ_SRV_MSG;
    server.push(imtest::packet(broken, imtest::Body().u8(0)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("imservices socketDidDisconnect")) == 1; }));
    drainServiceQueue(); // the retry is scheduled before the clock moves
    EXPECT_EQ(m_service->status(), IMService::Connecting);
    clock->advance(IMService::kReconnectDelay);
    ASSERT_TRUE(waitForStatus(IMService::Online));
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(IMServiceLoginSequenceTest, TheLogoutCountsThePushTokenUntilItsAnswerAndNeverGoesBelowZero)
{
    auto tokens = std::make_shared<std::atomic<int>>(0);
    ScriptedImServer server([tokens](quint16 cmd, quint32 seq) {
        // The push token of the logout (the second one) gets no answer.
        if (cmd == KQ_SET_APNS)
            return ++*tokens == 1 ? imtest::packet(cmd, seq, {}) : QByteArray();
        return answerLogin(cmd, seq, {offlinePage({})});
    });
    configure(Address::Configured, server.port());
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_service->backgroundTaskCount() == 0; }));

    // A logout packet nobody sent: the count stays at 0.
    server.push(imtest::packet(KQ_LOGOUT, 0, {}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("onLogoutIMS : no request pending")) == 1; }));
    EXPECT_EQ(m_service->backgroundTaskCount(), 0);

    platform::NotificationCenter::defaultCenter().post(QStringLiteral("nf_before_logout"));
    EXPECT_GE(m_service->backgroundTaskCount(), 1) << "counted from the notification on";
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.commands().count(KQ_SET_APNS) == 2; }));
    drainServiceQueue();
    EXPECT_EQ(m_service->backgroundTaskCount(), 1) << "the unanswered empty token";

    // The logout's wait gives up after its limit; then the link closes and the count is 0.
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(m_service->waitForPendingRequests());
    EXPECT_GE(waited.elapsed(), 4900);
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("nf_after_logout"));
    ASSERT_TRUE(waitForStatus(IMService::Offline));
    drainServiceQueue();
    EXPECT_EQ(m_service->backgroundTaskCount(), 0);
    EXPECT_TRUE(m_service->waitForPendingRequests());
}

// Under load the handlers may be far behind the socket when the logout begins: what arrives from
// then on is dropped undecoded (the server keeps it for the next login), so the link can close
// at once. The logout's own answer still counts; the next login reads everything again.
TEST_F(IMServiceLoginSequenceTest, WhatArrivesOnceTheLogoutHasBegunIsDroppedUndecodedUntilTheNextLogin)
{
    auto tokens = std::make_shared<std::atomic<int>>(0);
    ScriptedImServer server([tokens](quint16 cmd, quint32 seq) {
        if (cmd != KQ_SET_APNS)
            return answerLogin(cmd, seq, {offlinePage({})});
        // The logout's empty token is the second: two messages come just before its answer.
        const QByteArray answer = imtest::packet(cmd, seq, {});
        return ++*tokens == 2 ? serverMessage(2, "B") + serverMessage(3, "C") + answer : answer;
    });
    configure(Address::Configured, server.port());
    auto handler = std::make_shared<RecordingHandler>(*m_service);
    m_service->subscribe(handler, {KQ_SRV_MSG});
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    server.push(serverMessage(1, "A"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !handler->texts().isEmpty(); }));

    platform::NotificationCenter::defaultCenter().post(QStringLiteral("nf_before_logout"));
    EXPECT_TRUE(m_service->waitForPendingRequests()) << "the empty token's answer is read";
    drainServiceQueue();
    EXPECT_EQ(handler->texts(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(logCount(QStringLiteral("imservices logging out: packet %1 dropped").arg(KQ_SRV_MSG)), 2);

    platform::NotificationCenter::defaultCenter().post(QStringLiteral("nf_after_logout"));
    ASSERT_TRUE(waitForStatus(IMService::Offline));
    m_service->onLogin();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    server.push(serverMessage(4, "D"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return handler->texts().size() == 2; }));
    EXPECT_EQ(handler->texts(), QStringLiteral("A D").split(u' '));
}

TEST_F(IMServiceLoginSequenceTest, TheLogoutWaitEndsWhenThePushTokenIsAnswered)
{
    configure(Address::Configured);
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("nf_before_logout"));
    EXPECT_TRUE(m_service->waitForPendingRequests());
    EXPECT_EQ(connectionsOf(kAlice).first().commands.count(KQ_SET_APNS), 2);
}

class PushTokenTest : public ImServiceFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PushTokenTest, ThePushTokenFollowsThePushSwitchAtLoginAndInTheBackground)
{
    const bool pushes = GetParam();
    // The token text, then the product's push id.
    const QByteArray expected = imtest::Body().str(pushes ? QByteArray("device-token") : QByteArray()).u16(7);
    ScriptedImServer server([](quint16 cmd, quint32 seq) { return answerLogin(cmd, seq, {offlinePage({})}); });
    configure(Address::Configured, server.port());
    ZqBaseFileConfigManager::shareManager().setDeviceTokenString(QStringLiteral("device-token"));
    auto context = std::make_shared<GroupsContext>(QList<IMGroupLogin>{});
    context->pushes = pushes;
    m_service->setContext(context);
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Background);
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.bodiesOf(KQ_SET_APNS).size() == 2; }));
    EXPECT_EQ(server.bodiesOf(KQ_SET_APNS), (QList<QByteArray>{expected, expected}));
    // A user without joined groups: presence, token, offline messages, then the unit group.
    EXPECT_EQ(server.commands().mid(0, 6),
              (QList<quint16>{KQ_VERIFY_CHECKCODE, KQ_MULTPOINT_LOGIN, KQ_CHANGE_STATUS, KQ_SET_APNS, KQ_GET_OFFLINEMSG,
                              KQ_GROUP_CMD_C2N_LOGIN}));
}

INSTANTIATE_TEST_SUITE_P(PushSwitch, PushTokenTest, ::testing::Bool());

} // namespace
