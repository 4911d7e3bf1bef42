// The IM link's life cycle against the stand-in backend: when it may connect, where the address
// comes from, the reconnect after 5 s with its lookups, the heartbeat, and the application's
// events.
#include "ImServiceFixture.h"

#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using im::IMService;

namespace {

class IMServiceConnectionTest : public ImServiceFixture {};

TEST_F(IMServiceConnectionTest, ConnectsOnlyOnceAllowedAndWhileAUserIsLoggedIn)
{
    configure(Address::Configured);

    // Logged in, not yet allowed: every way to connect only logs.
    CurUserInfo::instance().setQwUid(kAlice);
    CurUserInfo::instance().setStrSid(kAliceSid);
    m_service->onLogin();
    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Background);
    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Active);
    drainServiceQueue();
    EXPECT_EQ(logCount(QStringLiteral("imservices 不能连接")), 2);
    EXPECT_TRUE(m_imServer->connections().isEmpty());
    EXPECT_EQ(m_service->status(), IMService::Offline);

    // Allowed, nobody logged in: nothing either.
    CurUserInfo::instance().setQwUid(0);
    m_service->setCanConnect(true);
    m_service->onLogin();
    drainServiceQueue();
    EXPECT_TRUE(m_imServer->connections().isEmpty());
    EXPECT_EQ(m_service->status(), IMService::Offline);

    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    EXPECT_EQ(connectionsOf(kAlice).size(), 1);

    // A second login (a second conversation list) leaves the live link as it is.
    m_service->onLogin();
    drainServiceQueue();
    EXPECT_EQ(m_service->status(), IMService::Online);
    EXPECT_EQ(connectionsOf(kAlice).size(), 1);
}

TEST_F(IMServiceConnectionTest, AConfiguredAddressBesideAFileServerNeedsNoLookup)
{
    configure(Address::Configured);
    m_service->prepare();
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    EXPECT_EQ(logCount(QStringLiteral("IMS IP:")), 0);
    EXPECT_EQ(m_service->strHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m_service->nPort(), m_imServer->port());
}

TEST_F(IMServiceConnectionTest, WithoutAConfiguredAddressTheLookupNamesTheServerAndTheFileServer)
{
    configure(Address::LookedUp);
    m_service->prepare();
    drainServiceQueue();
    EXPECT_EQ(logCount(QStringLiteral("IMS IP:")), 1);
    EXPECT_EQ(m_service->nPort(), m_imServer->port());
    EXPECT_EQ(ZqBaseFileConfigManager::shareManager().shareFileServerURL(), QStringLiteral("127.0.0.1:9"));

    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
}

TEST_F(IMServiceConnectionTest, FailedAttemptsAreRetriedEveryFiveSecondsWithLookupsAfterTheFirstAndEveryThird)
{
    // The lookup names a port where nothing listens, so every attempt is refused.
    configure(Address::LookedUp, closedLoopbackPort());
    logInAlice();
    // On loopback the refused connect, and the lookup that follows it, may be over before this
    // thread looks: wait for the first failure's handling, then read what came before the connect.
    ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("imservices socketDidDisconnect")) == 1; }));
    drainServiceQueue();
    const QStringList log = m_log.messages();
    const auto firstConnect = std::find_if(log.cbegin(), log.cend(), [](const QString& line) {
        return line.contains(QStringLiteral("imservices connect: 1"));
    });
    ASSERT_NE(firstConnect, log.cend());
    const auto lookupsBeforeIt = std::count_if(log.cbegin(), firstConnect, [](const QString& line) {
        return line.contains(QStringLiteral("IMS IP:"));
    });
    ASSERT_EQ(lookupsBeforeIt, 1) << "the first connect looks the server up";

    int lookups = 1;
    for (int failure = 1; failure <= 9; ++failure) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("imservices socketDidDisconnect")) == failure; }))
            << "attempt " << failure;
        drainServiceQueue(); // the closed-socket handling, lookup included, has run
        if (failure == 1 || failure % 3 == 0)
            ++lookups;
        EXPECT_EQ(logCount(QStringLiteral("IMS IP:")), lookups) << "after failure " << failure;
        EXPECT_EQ(m_service->status(), IMService::Connecting);

        // Nothing is tried before the 5 s are up.
        clock->advance(4900ms);
        drainServiceQueue();
        EXPECT_EQ(logCount(QStringLiteral("imservices connect: 1")), failure);
        clock->advance(100ms);
        drainServiceQueue();
        EXPECT_EQ(logCount(QStringLiteral("imservices connect: 1")), failure + 1);
    }
}

TEST_F(IMServiceConnectionTest, ADroppedLinkIsLookedUpAgainAtOnceAndReconnectedFiveSecondsLater)
{
    configure(Address::LookedUp);
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    const int lookupsBefore = logCount(QStringLiteral("IMS IP:"));

    ASSERT_EQ(m_imServer->dropUser(kAlice), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_service->status() == IMService::Connecting; }));
    drainServiceQueue();
    EXPECT_EQ(logCount(QStringLiteral("imservices  self updateLBS again")), 1);
    EXPECT_EQ(logCount(QStringLiteral("IMS IP:")), lookupsBefore + 1);
    testsupport::spinFor(200ms);
    EXPECT_TRUE(connectionsOf(kAlice).isEmpty());

    clock->advance(IMService::kReconnectDelay);
    ASSERT_TRUE(waitForStatus(IMService::Online));
    EXPECT_EQ(connectionsOf(kAlice).size(), 1);
}

TEST_F(IMServiceConnectionTest, TheHeartbeatRunsEvery240SecondsConnectedOrNot)
{
    configure(Address::Configured);
    // Before any connection the heartbeat only fails to send.
    clock->advance(IMService::kHeartbeatInterval);
    drainServiceQueue();
    EXPECT_EQ(logCount(QStringLiteral("imservices sendIMOutPacket fail (not connected)")), 1);

    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    clock->advance(IMService::kHeartbeatInterval);
    ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("KQ_KEEPALIVE 200")) == 1; }));
    clock->advance(IMService::kHeartbeatInterval);
    ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("KQ_KEEPALIVE 200")) == 2; }));
    EXPECT_EQ(connectionsOf(kAlice).first().commands.count(im::KQ_KEEPALIVE), 2);
}

TEST_F(IMServiceConnectionTest, ADropInTheBackgroundWaitsForTheForeground)
{
    configure(Address::Configured);
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));

    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Background);
    ASSERT_EQ(m_imServer->dropUser(kAlice), 1);
    ASSERT_TRUE(waitForStatus(IMService::Offline));
    clock->advance(IMService::kReconnectDelay * 3);
    drainServiceQueue();
    EXPECT_TRUE(connectionsOf(kAlice).isEmpty());

    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Active);
    ASSERT_TRUE(waitForStatus(IMService::Online));
}

TEST_F(IMServiceConnectionTest, RegainedReachabilityReplacesAWorkingLinkAndALostOneRetries)
{
    configure(Address::Configured);
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    const quint64 first = connectionsOf(kAlice).first().id;

    m_services.reachability->setStatus(platform::NetworkStatus::ReachableViaWWAN);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto now = connectionsOf(kAlice);
        return now.size() == 1 && now.first().id != first && m_service->status() == IMService::Online;
    }));

    // Lost: the socket closes as a dropped link, which is tried again.
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("imservices socketDidDisconnect")) == 1; }));
    drainServiceQueue(); // the retry is scheduled before the clock moves
    EXPECT_EQ(m_service->status(), IMService::Connecting);
    clock->advance(IMService::kReconnectDelay);
    ASSERT_TRUE(waitForStatus(IMService::Online));
}

TEST_F(IMServiceConnectionTest, DisconnectServiceClosesWithoutRetryAndLeavesAClosedLinkAlone)
{
    configure(Address::Configured);
    m_service->disconnectService();
    drainServiceQueue();
    // Only the request is logged, not a disconnect.
    EXPECT_EQ(logCount(QStringLiteral("imservices disconnect")), logCount(QStringLiteral("imservices disconnectService")));

    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    m_service->disconnectService();
    ASSERT_TRUE(waitForStatus(IMService::Offline));
    EXPECT_FALSE(m_service->isConnected());
    clock->advance(IMService::kReconnectDelay * 2);
    drainServiceQueue();
    EXPECT_EQ(m_service->status(), IMService::Offline);
    EXPECT_EQ(logCount(QStringLiteral("imservices socketDidDisconnect")), 0);
}

TEST_F(IMServiceConnectionTest, AfterLogoutTheLinkStaysClosedUntilTheNextLogin)
{
    configure(Address::Configured);
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));

    platform::NotificationCenter::defaultCenter().post(QStringLiteral("nf_after_logout"));
    ASSERT_TRUE(waitForStatus(IMService::Offline));
    CurUserInfo::instance().setQwUid(0);
    m_services.reachability->setStatus(platform::NetworkStatus::ReachableViaWWAN);
    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Background);
    m_services.applicationLifecycle->setApplicationState(platform::ApplicationState::Active);
    clock->advance(IMService::kReconnectDelay * 2);
    drainServiceQueue();
    testsupport::spinFor(200ms);
    EXPECT_TRUE(connectionsOf(kAlice).isEmpty());
    EXPECT_EQ(m_service->status(), IMService::Offline);

    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
}

TEST_F(IMServiceConnectionTest, ALogoutDropsTheRetryOfALinkThatHadDropped)
{
    configure(Address::Configured);
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    ASSERT_EQ(m_imServer->dropUser(kAlice), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return logCount(QStringLiteral("imservices socketDidDisconnect")) == 1; }));
    drainServiceQueue(); // the retry waits on the clock
    const int attempts = logCount(QStringLiteral("imservices connect: "));

    // The user is still set after a logout, until the next login begins.
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("nf_after_logout"));
    ASSERT_TRUE(waitForStatus(IMService::Offline));
    clock->advance(IMService::kReconnectDelay * 2);
    drainServiceQueue();
    EXPECT_EQ(logCount(QStringLiteral("imservices connect: ")), attempts) << "the logged-out user is not connected again";
    EXPECT_EQ(m_service->status(), IMService::Offline);
}

TEST_F(IMServiceConnectionTest, APacketSentWhileTheLinkIsClosedIsRefused)
{
    configure(Address::Configured);
    EXPECT_FALSE(m_service->sendIMOutPacket(im::IMOutPacketCreateManager::sharedManager().create_KQ_KEEPALIVE()));
    EXPECT_EQ(logCount(QStringLiteral("imservices sendIMOutPacket fail (not connected)")), 1);
}

} // namespace
