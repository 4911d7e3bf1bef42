// The IM login: the session check against the passport's sessions, the point login, and the
// session's own requests; what a connection may send before it is logged in.
#include "ImServerFixture.h"

namespace {

using namespace Qt::StringLiterals;

class ImLoginTest : public ImServerTest {};

TEST_F(ImLoginTest, SessionCheckAcceptsOnlyTheUsersOwnSession)
{
    const struct {
        const char* name;
        QString sid;
        quint64 uin;
        quint16 status;
    } cases[] = {
        {"own session", sidOf(kAlice), kAlice, 200},
        {"another user's session", sidOf(kBob), kAlice, 401},
        {"unknown session", u"sid-9999"_s, kAlice, 401},
        {"empty session", QString(), kAlice, 401},
        {"no user in the header", sidOf(kAlice), 0, 401},
    };
    for (const auto& c : cases) {
        auto client = connected(c.uin);
        const auto answer = client->request(cmd::Verify, testwire::Body().str(c.sid));
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
        testwire::Reader reader(answer->body);
        EXPECT_EQ(reader.u32(), 1u) << c.name << ": the server's version";
        // A refused check leaves the link open for another try.
        const auto keepAlive = client->request(cmd::KeepAlive);
        ASSERT_TRUE(keepAlive) << c.name;
        EXPECT_EQ(keepAlive->status, 200);
    }
}

TEST_F(ImLoginTest, LoginSequenceAsTheClientSendsIt)
{
    auto client = connected(kAlice);
    const quint32 verifySequence = client->send(cmd::Verify, testwire::Body().str(sidOf(kAlice)));
    const auto verified = client->expect(cmd::Verify, verifySequence);
    ASSERT_TRUE(verified);
    ASSERT_EQ(verified->status, 200);
    EXPECT_EQ(verified->uin, kAlice);

    // The point login goes out with the check's sequence number, and is answered with it.
    const quint32 loginSequence = client->send(
        cmd::PointLogin, testwire::Body().u16(1).str(u"在线"_s).u8(1).str(kPhone).u16(5).u32(1001).u8(1),
        verified->sequence);
    const auto login = client->expect(cmd::PointLogin, loginSequence);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
    testwire::Reader points(login->body);
    ASSERT_EQ(points.u16(), 1);
    const quint64 listed = points.u64();
    EXPECT_EQ(points.str(), kPhone);
    const quint64 mine = points.u64();
    EXPECT_TRUE(points.ok() && points.atEnd());
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(listed, mine);

    // What the client writes next without waiting, each answered in turn.
    const quint32 status = client->send(cmd::ChangeStatus, testwire::Body().u16(1).str(u"在线"_s));
    const quint32 apns = client->send(cmd::SetApns, testwire::Body().str(QByteArray()).u16(3));
    const quint32 offline = client->send(cmd::GetOffline);
    for (const quint32 sequence : {status, apns}) {
        const auto answer = client->next();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->sequence, sequence);
        EXPECT_EQ(answer->status, 200);
        EXPECT_TRUE(answer->body.isEmpty());
    }
    // Nothing stored: one last page, empty.
    const auto page = client->next();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->command, cmd::GetOffline);
    EXPECT_EQ(page->sequence, offline);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, QByteArray::fromHex("0000"));

    const auto contacts = client->request(cmd::GetContact, testwire::Body().u32(0).u32(30));
    ASSERT_TRUE(contacts);
    EXPECT_EQ(contacts->status, 200);
    EXPECT_EQ(contacts->body, QByteArray::fromHex("0000"));

    const auto info = client->request(cmd::GetLoginInfo, testwire::Body().u64(kAlice));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 200);
    testwire::Reader infoReader(info->body);
    EXPECT_EQ(infoReader.u64(), kAlice);
    EXPECT_EQ(infoReader.str(), "127.0.0.1");
    const quint32 loginTime = infoReader.u32();
    const quint32 serverTime = infoReader.u32();
    EXPECT_TRUE(infoReader.ok());
    EXPECT_GT(loginTime, 0u);
    EXPECT_GE(serverTime, loginTime);

    const auto heartbeat = client->request(cmd::KeepAlive);
    ASSERT_TRUE(heartbeat);
    EXPECT_EQ(heartbeat->status, 200);
    EXPECT_TRUE(heartbeat->body.isEmpty());
}

TEST_F(ImLoginTest, CommandsBeforeTheLoginAreRefused)
{
    auto client = connected(kAlice);
    for (const quint16 command : {cmd::PointLogin, cmd::Msg, cmd::GetOffline, cmd::GroupLogin}) {
        const auto answer = client->request(command, bodies::msg(kBob, "x"));
        ASSERT_TRUE(answer) << command;
        EXPECT_EQ(answer->status, 401) << command;
    }
    // Acknowledgements are never answered, refused or not.
    client->send(cmd::PointAckOne, bodies::pointAck(kBob, 1, 1));
    EXPECT_TRUE(client->quietFor(std::chrono::milliseconds(200)));

    // Checked but not yet a point: only the point login is let through.
    ASSERT_EQ(client->verify(sidOf(kAlice)), 200);
    const auto early = client->request(cmd::Msg, bodies::msg(kBob, "x"));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->status, 401);
    const auto login = client->loginPoint(kPhone);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 200);
}

TEST_F(ImLoginTest, ARequestForAnotherUserIsRefused)
{
    auto alice = loggedIn(kAlice);
    auto bob = loggedIn(kBob);

    // A header naming Bob on Alice's link sends nothing in Bob's name.
    alice->setUid(kBob);
    const auto forged = alice->request(cmd::Msg, bodies::msg(kCarol, "from bob?"));
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 403);
    const auto recheck = alice->request(cmd::Verify, testwire::Body().str(sidOf(kBob)));
    ASSERT_TRUE(recheck);
    EXPECT_EQ(recheck->status, 403);
    alice->setUid(kAlice);

    const auto info = alice->request(cmd::GetLoginInfo, testwire::Body().u64(kBob));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 403);
    EXPECT_TRUE(info->body.isEmpty());
    EXPECT_TRUE(bob->quietFor(std::chrono::milliseconds(200)));
}

TEST_F(ImLoginTest, LogoutEndsThePointButNotTheLink)
{
    auto client = loggedIn(kAlice);
    const auto logout = client->request(cmd::Logout);
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->status, 200);
    EXPECT_TRUE(client->isConnected());
    const auto after = client->request(cmd::Msg, bodies::msg(kBob, "x"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 401);
    // A new session check and point login make it a point again.
    EXPECT_TRUE(client->logIn(sidOf(kAlice), kPhone));
}

TEST_F(ImLoginTest, CommandsNotServedAreLeftUnanswered)
{
    auto client = loggedIn(kAlice);
    // A word nobody knows (the public-service commands of a server without accounts are
    // ImPublicServiceTest's).
    client->send(4242, QByteArray("??"));
    EXPECT_TRUE(client->quietFor(std::chrono::milliseconds(200)));
    const auto heartbeat = client->request(cmd::KeepAlive);
    ASSERT_TRUE(heartbeat);
    EXPECT_EQ(heartbeat->status, 200);
}

} // namespace
