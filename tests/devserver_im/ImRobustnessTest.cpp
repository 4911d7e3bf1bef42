// What a broken or hostile peer does to the IM server: a bad mark, an over-long body, a body
// its command cannot carry, random and truncated frames, silence and not reading. Each costs
// only that peer's connection; the others are served and nothing stored is lost.
#include "ImServerFixture.h"

#include "testsupport/VirtualClockTest.h"
#include "testsupport/Wait.h"

#include <QRandomGenerator>

#include <mutex>
#include <set>

namespace {

using namespace Qt::StringLiterals;

class ImRobustnessTest : public ImServerTest {
protected:
    // Alice and Bob exchange a message, and Dave's stored message is still there.
    void expectStillServing(quint64 storedForDave)
    {
        auto alice = loggedIn(kAlice, kPc);
        auto bob = loggedIn(kBob, kPc);
        const auto answer = alice->request(cmd::Msg, bodies::msg(kBob, "still there?"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_TRUE(bob->expect(cmd::SrvMsg));

        auto dave = loggedIn(kDave);
        const auto stored = dave->fetchOffline();
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->size(), 1);
        EXPECT_EQ(bodies::readSrvMsg(stored->first().body)->ackId, storedForDave);
    }

    quint64 storeOneForDave()
    {
        auto carol = loggedIn(kCarol);
        const auto answer = carol->request(cmd::Msg, bodies::msg(kDave, "kept for dave"));
        return bodies::readMessageAnswer(answer.value().body).value().second;
    }
};

TEST_F(ImRobustnessTest, BadInputClosesOnlyItsConnection)
{
    const quint64 stored = storeOneForDave();
    auto bystander = loggedIn(kErin);
    const struct {
        const char* name;
        bool logIn;
        QByteArray bytes;
    } cases[] = {
        {"a bad packet mark", false, testwire::packet(cmd::KeepAlive, 1, kAlice, {}, 0xD439)},
        {"a body past the limit", false,
         testwire::Body().u32(0xD438).u16(0).u64(kAlice).u32(0).u16(cmd::Msg).u32(1).u32(256 * 1024 + 1)},
        {"a whole text packet of 1 MB", true,
         testwire::packet(cmd::Msg, 7, kAlice, bodies::msg(kBob, "big") + QByteArray(1024 * 1024, 'x'))},
        {"a body its command cannot carry", true, testwire::packet(cmd::Msg, 7, kAlice, QByteArray::fromHex("00 00000000000003EA 0009 6869"))},
        {"a session check without its string", false, testwire::packet(cmd::Verify, 1, kAlice, QByteArray::fromHex("00"))},
        {"a subscription listing more ids than it carries", true,
         testwire::packet(cmd::Subscribe, 7, kAlice, testwire::Body().u16(3).u64(kBob))},
        {"a point list request listing more ids than it carries", true,
         testwire::packet(cmd::GetList, 7, kAlice, testwire::Body().u16(0xFFFF).u64(kBob).u64(kCarol))},
        {"an approval cut before its result", true,
         testwire::packet(cmd::GroupApprove, 7, kAlice, testwire::Body().str(kGroup).u16(0).u64(kErin).u16(0))},
        {"an outsider acknowledgement cut short", true,
         testwire::packet(cmd::GroupAckOutsider, 7, kAlice, testwire::Body().str(kGroup).u16(0).u64(kBob))},
        {"a member list announcing more ids than it carries", true,
         testwire::packet(cmd::GroupAddMember, 7, kAlice, testwire::Body().str(kGroup).u16(0).u16(3).u64(kBob))},
        {"a removal without its closing text", true,
         testwire::packet(cmd::GroupRemoveMember, 7, kAlice, testwire::Body().str(kGroup).u16(0).u16(1).u64(kBob))},
        {"a role change cut in its member list", true,
         testwire::packet(cmd::GroupChangeRole, 7, kAlice, testwire::Body().str(kGroup).u16(0).u16(1).u16(16).u16(2).u64(kBob))},
        {"a join without its message", true, testwire::packet(cmd::GroupJoin, 7, kAlice, testwire::Body().str(kGroup).u16(0))},
        {"a change of information without its text", true,
         testwire::packet(cmd::GroupModify, 7, kAlice, testwire::Body().str(kGroup).u16(0))},
        {"a quit without its group type", true, testwire::packet(cmd::GroupQuit, 7, kAlice, testwire::Body().str(kGroup))},
        {"an alive-check echo cut short", true, testwire::packet(cmd::GroupAliveCheck, 7, kAlice, testwire::Body().u16(5))},
        {"a public-service follow without the key's type", true,
         testwire::packet(cmd::PspSubscribe, 7, kAlice, testwire::Body().str(kAccount))},
        {"a public-service start cut before its count", true,
         testwire::packet(cmd::PspStart, 7, kAlice, testwire::Body().str(kAccount).u16(40))},
        {"a public-service reply without its document", true,
         testwire::packet(cmd::PspReply, 7, kAlice, testwire::Body().str(kAccount).u16(40).u16(9).raw("<msg>"))},
        {"a public-service acknowledgement cut short", true,
         testwire::packet(cmd::PspAckUser, 7, kAlice, testwire::Body().str(kAccount).u16(40).u32(1))},
        {"text instead of packets", false, QByteArray("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")},
    };
    for (const auto& c : cases) {
        auto client = c.logIn ? loggedIn(kAlice) : connected(kAlice);
        client->sendRaw(c.bytes);
        EXPECT_TRUE(client->waitForClosed()) << c.name;
    }
    EXPECT_TRUE(bystander->isConnected());
    ASSERT_TRUE(bystander->request(cmd::KeepAlive));
    expectStillServing(stored);
}

TEST_F(ImRobustnessTest, RandomAndTruncatedFramesLeaveTheServerServing)
{
    const quint64 stored = storeOneForDave();
    // Fixed seed: a failure can be replayed.
    QRandomGenerator random(20260105);
    const QList<quint16> commands = {9,     16,    17,    32,    67,    68,    71,    117,   119,   20480, 30001,
                                     30030, 36864, 36867, 36869, 36877, 36878, 65025, 65026, 65027, 65062, 65088,
                                     65089, 65091, 65093, 65095, 65105, 65056, 65057, 65058, 65060, 65061, 65063,
                                     65064, 65281, 65137, 65138, 65139, 65140, 65141,
                                     65142, 65143, 65144, 1,     0xFFFF};
    const auto randomBytes = [&](int size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        return bytes;
    };

    for (int round = 0; round < 60; ++round) {
        // Half the rounds come from a logged-in point, so bodies reach the handlers.
        auto client = round % 2 == 0 ? loggedIn(kErin, "fuzz|" + QByteArray::number(round)) : connected(kErin);
        for (int frame = 0; frame < 20 && client->isConnected(); ++frame) {
            const quint16 command = commands[random.bounded(int(commands.size()))];
            const QByteArray body = randomBytes(random.bounded(48));
            switch (random.bounded(4)) {
            case 0: // a well-formed frame with a random body
                client->send(command, body);
                break;
            case 1: // a frame cut short: the rest never comes
                client->sendRaw(testwire::packet(command, 1, kErin, body).first(random.bounded(28 + int(body.size()) + 1)));
                frame = 20;
                break;
            case 2: // a header announcing more than it sends
                client->sendRaw(testwire::packet(command, 1, kErin, body).first(28) + body.first(body.size() / 2));
                frame = 20;
                break;
            default: // plain noise
                client->sendRaw(randomBytes(1 + random.bounded(64)));
                break;
            }
        }
        client->quietFor(std::chrono::milliseconds(5));
    }
    expectStillServing(stored);
}

TEST_F(ImRobustnessTest, PeerThatStopsReadingIsDropped)
{
    devserver::im::ImServerOptions options;
    options.maxUnsentBytes = 256 * 1024;
    restart(options);
    auto alice = loggedIn(kAlice);
    auto bob = loggedIn(kBob); // never reads from here on
    const QByteArray text(8000, 'x');
    for (int i = 0; i < 2000 && server->connections().size() == 2; ++i)
        alice->send(cmd::Msg, bodies::msg(kBob, text));
    EXPECT_TRUE(testsupport::waitUntil([&] { return server->connections().size() == 1; }))
        << "Bob's connection was not dropped";
    EXPECT_EQ(server->connections().value(0).uid, kAlice);
}

// What the IM server told a kept-message observer, from its queue.
class RecordingObserver final : public devserver::im::ImKeptMessageObserver {
public:
    void kept(quint64 uid, quint64 tag) override
    {
        const std::lock_guard lock(m_lock);
        m_kept.insert({uid, tag});
    }
    void acknowledged(quint64 uid, quint64 tag) override
    {
        const std::lock_guard lock(m_lock);
        m_acknowledged.insert({uid, tag});
    }
    qsizetype keptCount() const
    {
        const std::lock_guard lock(m_lock);
        return qsizetype(m_kept.size());
    }
    qsizetype acknowledgedCount() const
    {
        const std::lock_guard lock(m_lock);
        return qsizetype(m_acknowledged.size());
    }

private:
    mutable std::mutex m_lock;
    std::set<std::pair<quint64, quint64>> m_kept;
    std::set<std::pair<quint64, quint64>> m_acknowledged;
};

// The application messages' paths: tagged server messages told to the observer, live ones,
// own-message copies (36868) and the acknowledgements that take kept messages out.
class ImAppMessageRobustnessTest : public ImRobustnessTest {
protected:
    void SetUp() override
    {
        ImRobustnessTest::SetUp();
        server->setKeptMessageObserver(observer);
    }

    // `count` tagged application messages for Dave (tags from `firstTag`).
    void pushTagged(int count, quint64 firstTag = 1)
    {
        for (int i = 0; i < count; ++i) {
            devserver::im::ImServerMessage message;
            message.type = 100;
            message.content = R"({"appid":61,"permcode":"6101","bussid":"","msgbody":"n)" + QByteArray::number(i) + R"("})";
            message.tag = firstTag + quint64(i);
            ASSERT_TRUE(server->pushServerMessage(kDave, message).ok());
        }
    }
    qsizetype keptForDave()
    {
        auto dave = loggedIn(kDave, "112|kept|count");
        const auto stored = dave->fetchOffline();
        EXPECT_TRUE(stored);
        return stored ? stored->size() : -1;
    }

    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

TEST_F(ImAppMessageRobustnessTest, GarbledAcknowledgementsTakeNothingOut)
{
    pushTagged(3);
    auto dave = loggedIn(kDave);
    const auto stored = dave->fetchOffline();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 3);
    const auto first = bodies::readSrvMsg(stored->first().body).value();
    EXPECT_EQ(observer->keptCount(), 3);

    const struct {
        const char* name;
        quint16 command;
        QByteArray body;
    } cases[] = {
        {"an acknowledgement by sender and id cut short", cmd::PointAckOne, bodies::pointAck(0, 0, first.ackId).first(12)},
        {"an acknowledgement up to an id without the id", cmd::PointAck, bodies::pointAck(0, first.senderPoint, first.ackId).first(16)},
        {"a store-id acknowledgement cut short", cmd::OfflineAckOne, bodies::offlineAck(stored->first().omsId).first(5)},
        {"an acknowledgement of everything up to nothing", cmd::OfflineAck, QByteArray::fromHex("01")},
        {"a group private acknowledgement without its id", cmd::GroupAckPrivMsg, testwire::Body().str(kGroup).u16(0)},
    };
    for (const auto& c : cases) {
        auto client = loggedIn(kDave, "112|garbled|" + QByteArray(c.name));
        client->sendRaw(testwire::packet(c.command, 7, kDave, c.body));
        EXPECT_TRUE(client->waitForClosed()) << c.name;
        EXPECT_EQ(observer->acknowledgedCount(), 0) << c.name;
    }
    EXPECT_EQ(observer->acknowledgedCount(), 0);
    EXPECT_EQ(keptForDave(), 3);

    // A well-formed one still works on a new connection, and each message is told once.
    auto acker = loggedIn(kDave, "112|acker");
    const auto newest = std::max_element(stored->cbegin(), stored->cend(),
                                         [](const auto& a, const auto& b) { return a.omsId < b.omsId; });
    acker->send(cmd::OfflineAck, bodies::offlineAck(newest->omsId));
    ASSERT_TRUE(acker->request(cmd::KeepAlive));
    EXPECT_EQ(observer->acknowledgedCount(), 3);
    EXPECT_EQ(keptForDave(), 0);
}

TEST_F(ImAppMessageRobustnessTest, AbruptClosesDuringPushesLoseNothingKept)
{
    const quint64 storedForDave = storeOneForDave();
    // Points that vanish while a burst, live messages and copies are on their way to them.
    for (int round = 0; round < 5; ++round) {
        auto phone = loggedIn(kDave, kPhone);
        auto pc = loggedIn(kDave, kPc);
        pushTagged(40, 1 + quint64(round) * 40);
        devserver::im::ImServerMessage live;
        live.type = 100;
        live.live = true;
        live.content = "live";
        live.tag = 999999; // never told: not kept
        ASSERT_TRUE(server->pushServerMessage(kDave, live).ok());
        devserver::im::ImOwnMessageCopy copy;
        copy.senderPoint = phone->point();
        copy.receiver = kAlice;
        copy.content = R"({"appid":61})";
        ASSERT_TRUE(server->pushOwnMessageCopy(kDave, copy).ok());
        // Half read a little first; then both go without a word.
        if (round % 2 == 0) {
            EXPECT_TRUE(pc->expect(cmd::SrvMsg));
        }
        phone.reset();
        pc.reset();
    }
    auto dave = loggedIn(kDave);
    const auto stored = dave->fetchOffline();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 1 + 5 * 40);
    EXPECT_EQ(observer->keptCount(), 5 * 40);
    EXPECT_EQ(observer->acknowledgedCount(), 0);

    // Every point's acknowledgement after the closes is told exactly once per message.
    for (const auto& item : *stored) {
        const auto message = bodies::readSrvMsg(item.body).value();
        if (message.ackId != storedForDave)
            dave->send(cmd::PointAckOne, bodies::pointAck(0, message.senderPoint, message.ackId));
    }
    ASSERT_TRUE(dave->request(cmd::KeepAlive));
    EXPECT_EQ(observer->acknowledgedCount(), 5 * 40);
    dave.reset();
    expectStillServing(storedForDave);
}

// The idle limit runs on the shared clock: a virtual one here.
class ImIdleTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        accounts->addSession(u"sid-1"_s, 1);
        devserver::im::ImServerOptions options;
        options.idleLimit = std::chrono::seconds(300);
        auto started = devserver::im::ImServer::start(options, accounts);
        ASSERT_TRUE(started.ok());
        server = std::move(started).value();
    }
    void TearDown() override
    {
        server.reset();
        VirtualClockTest::TearDown();
    }

    std::unique_ptr<ImTestClient> loggedIn(const QByteArray& description)
    {
        auto client = std::make_unique<ImTestClient>(1);
        EXPECT_TRUE(client->connectTo(server->port()));
        EXPECT_TRUE(client->logIn(u"sid-1"_s, description));
        return client;
    }

    std::shared_ptr<devserver::im::InMemoryImAccounts> accounts = std::make_shared<devserver::im::InMemoryImAccounts>();
    std::unique_ptr<devserver::im::ImServer> server;
};

TEST_F(ImIdleTest, LimitMustLieAboveTheHeartbeat)
{
    devserver::im::ImServerOptions options;
    options.idleLimit = std::chrono::seconds(240);
    EXPECT_FALSE(devserver::im::ImServer::start(options, accounts).ok());
}

TEST_F(ImIdleTest, SilentConnectionIsClosedAtTheLimit)
{
    auto client = loggedIn("113|a|b|c|d");
    clock->advance(std::chrono::seconds(270));
    EXPECT_TRUE(client->isConnected());
    clock->advance(std::chrono::seconds(60));
    EXPECT_TRUE(client->waitForClosed());
}

TEST_F(ImIdleTest, HeartbeatsKeepAPointOpenButNotAReplacedOne)
{
    auto older = loggedIn("113|a|b|c|d");
    auto newer = loggedIn("113|a|b|c|d");
    ASSERT_TRUE(older->expect(cmd::ExistUin));
    clock->advance(std::chrono::seconds(240));
    // Both answered, but only the live point's heartbeat counts.
    ASSERT_TRUE(older->request(cmd::KeepAlive));
    ASSERT_TRUE(newer->request(cmd::KeepAlive));
    clock->advance(std::chrono::seconds(240));
    EXPECT_TRUE(older->waitForClosed()) << "a replaced point's heartbeats kept it open";
    EXPECT_TRUE(newer->isConnected());
    ASSERT_TRUE(newer->request(cmd::KeepAlive));
    clock->advance(std::chrono::seconds(240));
    EXPECT_TRUE(newer->isConnected());
}

} // namespace
