// The IM server's test controls: the list of connections with each point's push token,
// dropping a user's connections, and a command left unanswered.
#include "ImServerFixture.h"

#include "testsupport/Wait.h"

namespace {

using devserver::im::ImConnectionInfo;

class ImControlsTest : public ImServerTest {};

TEST_F(ImControlsTest, ConnectionsAreListedWithWhoIsOnThem)
{
    auto anonymous = connected(kBob);
    auto alice = loggedIn(kAlice);
    ASSERT_TRUE(testsupport::waitUntil([&] { return server->connections().size() == 2; }));

    const auto infos = server->connections();
    EXPECT_EQ(infos[0].stage, ImConnectionInfo::Stage::Connected);
    EXPECT_EQ(infos[0].uid, 0u);
    EXPECT_EQ(infos[1].stage, ImConnectionInfo::Stage::LoggedIn);
    EXPECT_EQ(infos[1].uid, kAlice);
    EXPECT_EQ(infos[1].point, alice->point());
    EXPECT_EQ(infos[1].pointDescription, QString::fromUtf8(kPhone));
    EXPECT_EQ(infos[1].status, 1);
    EXPECT_TRUE(infos[1].peer.startsWith(QStringLiteral("127.0.0.1:")));
    EXPECT_LT(infos[0].id, infos[1].id);

    anonymous.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return server->connections().size() == 1; }));
}

TEST_F(ImControlsTest, EachPointsPushTokenIsListed)
{
    auto phone = loggedIn(kAlice, kPhone);
    auto pc = loggedIn(kAlice, kPc);
    ASSERT_EQ(phone->request(cmd::SetApns, testwire::Body().str(QByteArrayLiteral("a1b2c3d4")).u16(7))->status, 200);
    ASSERT_EQ(pc->request(cmd::SetApns, testwire::Body().str(QByteArrayLiteral("e5f6")).u16(7))->status, 200);
    const auto tokens = [&] {
        QStringList listed;
        for (const auto& info : server->connections())
            listed.append(info.pushToken);
        return listed;
    };
    EXPECT_EQ(tokens(), QStringList({QStringLiteral("a1b2c3d4"), QStringLiteral("e5f6")}));

    // An empty token clears it; a point that logs out no longer has one.
    ASSERT_EQ(phone->request(cmd::SetApns, testwire::Body().str(QByteArrayLiteral("")).u16(7))->status, 200);
    ASSERT_EQ(pc->request(cmd::Logout)->status, 200);
    EXPECT_EQ(tokens(), QStringList({QString(), QString()}));
}

TEST_F(ImControlsTest, DroppingAUserClosesEachOfItsConnections)
{
    auto alicePhone = loggedIn(kAlice, kPhone);
    auto alicePc = loggedIn(kAlice, kPc);
    auto bob = loggedIn(kBob);

    EXPECT_EQ(server->dropUser(kAlice), 2);
    EXPECT_TRUE(alicePhone->waitForClosed());
    EXPECT_TRUE(alicePc->waitForClosed());
    EXPECT_TRUE(bob->isConnected());
    ASSERT_TRUE(bob->request(cmd::KeepAlive));
    EXPECT_EQ(server->dropUser(9999), 0);

    // The user's messages wait for it as for anyone offline.
    ASSERT_EQ(bob->request(cmd::Msg, bodies::msg(kAlice, "are you there?"))->status, 200);
    auto aliceAgain = loggedIn(kAlice);
    EXPECT_EQ(aliceAgain->fetchOffline()->size(), 1);
}

TEST_F(ImControlsTest, UnansweredCommandIsDroppedUntilAnsweredAgain)
{
    auto alice = loggedIn(kAlice);
    auto bob = loggedIn(kBob);
    server->setAnswering(cmd::Msg, false);
    EXPECT_EQ(server->unansweredCommands(), QList<quint16>{cmd::Msg});

    alice->send(cmd::Msg, bodies::msg(kBob, "lost"));
    EXPECT_TRUE(alice->quietFor(std::chrono::milliseconds(300)));
    EXPECT_TRUE(bob->quietFor(std::chrono::milliseconds(1)));
    EXPECT_TRUE(bob->fetchOffline()->isEmpty()) << "a dropped request has no effect";

    server->setAnswering(cmd::Msg, true);
    EXPECT_TRUE(server->unansweredCommands().isEmpty());
    ASSERT_EQ(alice->request(cmd::Msg, bodies::msg(kBob, "found"))->status, 200);
    const auto pushed = bob->expect(cmd::SrvMsg);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(bodies::readSrvMsg(pushed->body)->content, "found");
}

} // namespace
