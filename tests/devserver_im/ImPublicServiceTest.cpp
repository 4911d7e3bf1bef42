// The public-service accounts on the IM link, the IM server alone with accounts held in
// memory: who may log in, follows and unfollows and how the user's other points hear of them,
// the kept messages by acknowledgement kind, acknowledgements, pushes, replies and menu answers.
#include "ImServerFixture.h"
#include "TestPublicWire.h"

namespace {

using namespace Qt::StringLiterals;
using devserver::im::ImPublicMessage;

QByteArray textDocument(const QByteArray& text)
{
    return "<msg><time>1765000000</time><type>1</type><body><span>" + text + "</span></body></msg>";
}

class ImPublicServiceTest : public ImServerTest {
protected:
    static inline const QString kOther = u"3000002"_s; // nobody follows it yet
    static inline const QString kCompulsory = u"3000003"_s;

    void SetUp() override
    {
        ImServerTest::SetUp();
        publicAccounts->addAccount(kOther);
        publicAccounts->addAccount(kCompulsory, true);
        publicAccounts->setMenuEventAnswer(kAccount, u"BALANCE"_s, textDocument("余额 52.30 元"));
    }

    // A point of the user logged in to the account.
    std::unique_ptr<ImTestClient> inAccount(quint64 uid, const QByteArray& description = kPhone)
    {
        auto client = loggedIn(uid, description);
        const auto answer = client->request(cmd::PspLogin, pspwire::key(kAccount));
        EXPECT_EQ(answer.value_or(TestPacket()).status, 200);
        return client;
    }

    void pushMessage(quint64 recipient, quint8 ackKind, const QByteArray& text)
    {
        ASSERT_TRUE(server->pushPublicMessage({kAccount, ackKind, recipient, 0, textDocument(text)}).ok());
    }

    // Starts receiving with `count` and answers the marks and the messages (at most `expected`).
    std::pair<pspwire::Marks, QList<pspwire::Message>> startReceiving(ImTestClient& client, quint16 count, int expected)
    {
        const auto answer = client.request(cmd::PspStart, pspwire::start(kAccount, count));
        EXPECT_TRUE(answer && answer->status == 200);
        const auto marks = pspwire::readStartAnswer(answer.value_or(TestPacket()).body);
        EXPECT_TRUE(marks);
        return {marks.value_or(pspwire::Marks()), pspwire::receive(client, expected)};
    }
};

TEST_F(ImPublicServiceTest, FollowsAndLoginsAnswerTheirStatuses)
{
    auto alice = loggedIn(kAlice);
    auto carol = loggedIn(kCarol);
    const struct {
        const char* name;
        ImTestClient* client;
        quint16 command;
        QByteArray body;
        quint16 status;
    } cases[] = {
        {"a follower logs in", alice.get(), cmd::PspLogin, pspwire::key(kAccount), 200},
        {"anyone logs in to a compulsory account", carol.get(), cmd::PspLogin, pspwire::key(kCompulsory), 200},
        {"someone else may not log in", carol.get(), cmd::PspLogin, pspwire::key(kAccount), 403},
        {"no such account", alice.get(), cmd::PspLogin, pspwire::key(u"999"_s), 404},
        {"a key of another type", alice.get(), cmd::PspLogin, pspwire::key(kAccount, 0), 400},
        {"follow", carol.get(), cmd::PspSubscribe, pspwire::key(kAccount), 200},
        {"then log in", carol.get(), cmd::PspLogin, pspwire::key(kAccount), 200},
        {"follow again", carol.get(), cmd::PspSubscribe, pspwire::key(kAccount), 200},
        {"follow no such account", carol.get(), cmd::PspSubscribe, pspwire::key(u"999"_s), 404},
        {"the compulsory account cannot be left", carol.get(), cmd::PspUnsubscribe, pspwire::key(kCompulsory), 403},
        {"unfollow", carol.get(), cmd::PspUnsubscribe, pspwire::key(kAccount), 200},
        {"no login after", carol.get(), cmd::PspLogin, pspwire::key(kAccount), 403},
        {"log out", alice.get(), cmd::PspLogout, pspwire::key(kAccount), 200},
    };
    for (const auto& c : cases) {
        const auto answer = c.client->request(c.command, c.body);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
        EXPECT_EQ(answer->body, c.body) << c.name << ": the answer carries the key alone";
    }
    // Starting to receive needs the login.
    EXPECT_EQ(alice->request(cmd::PspStart, pspwire::start(kAccount, 88))->status, 403);
}

TEST_F(ImPublicServiceTest, KeptMessagesComeByKindUntilAcknowledged)
{
    // The account's history for every follower, and messages to Alice alone of both kinds.
    for (int i = 0; i < 5; ++i)
        pushMessage(0, ImPublicMessage::kApplication, "history " + QByteArray::number(i));
    for (int i = 0; i < 40; ++i)
        pushMessage(kAlice, i % 10 < 5 ? ImPublicMessage::kApplication : ImPublicMessage::kUser, "alice " + QByteArray::number(i));
    pushMessage(kBob, ImPublicMessage::kUser, "bob's own");

    auto alice = inAccount(kAlice);
    const auto [marks, messages] = startReceiving(*alice, 88, 45);
    ASSERT_EQ(messages.size(), 45);
    EXPECT_TRUE(alice->quietFor(std::chrono::milliseconds(100))) << "more than Alice's messages";
    for (qsizetype i = 1; i < messages.size(); ++i)
        EXPECT_LT(messages[i - 1].id, messages[i].id) << "oldest first";
    EXPECT_TRUE(messages.first().document.contains("history 0"));
    EXPECT_TRUE(messages.last().document.contains("alice 39"));
    for (qsizetype i = 5; i < messages.size(); ++i) {
        const quint16 expected = (i - 5) % 10 < 5 ? cmd::PspAppMsg : cmd::PspUserMsg;
        EXPECT_EQ(messages[i].command, expected) << "message " << i;
    }
    EXPECT_EQ(marks.lastApplication, messages[39].id);
    EXPECT_EQ(marks.lastUser, messages[44].id);
    EXPECT_EQ(marks.ackedApplication, 0u);

    // At most the count asked: the newest.
    const auto [again, newest] = startReceiving(*alice, 10, 10);
    ASSERT_EQ(newest.size(), 10);
    EXPECT_EQ(newest.first().id, messages[35].id);

    // An acknowledgement covers everything up to its id, whichever kind: the client
    // acknowledges an account's newest message only.
    alice->send(cmd::PspAckApp, pspwire::ack(kAccount, messages[39].id));
    const auto [afterFirst, rest] = startReceiving(*alice, 88, 5);
    ASSERT_EQ(rest.size(), 5);
    EXPECT_EQ(rest.first().id, messages[40].id);
    EXPECT_EQ(afterFirst.ackedApplication, messages[39].id);
    alice->send(cmd::PspAckUser, pspwire::ack(kAccount, messages[44].id));
    const auto [afterAll, none] = startReceiving(*alice, 88, 0);
    EXPECT_EQ(afterAll.ackedUser, messages[44].id);
    EXPECT_TRUE(alice->quietFor(std::chrono::milliseconds(100)));

    // Bob still gets the history, and his own.
    auto bob = inAccount(kBob);
    EXPECT_EQ(startReceiving(*bob, 88, 6).second.size(), 6);
}

TEST_F(ImPublicServiceTest, PushesReachThePointsLoggedInToTheAccount)
{
    auto alicePhone = inAccount(kAlice);
    auto alicePc = loggedIn(kAlice, kPc); // not logged in to the account
    auto bob = inAccount(kBob);

    pushMessage(0, ImPublicMessage::kApplication, "to every follower");
    for (ImTestClient* client : {alicePhone.get(), bob.get()}) {
        const auto pushed = pspwire::receive(*client, 1);
        ASSERT_EQ(pushed.size(), 1);
        EXPECT_EQ(pushed[0].command, cmd::PspAppMsg);
        EXPECT_EQ(pushed[0].pspid, kAccount);
        EXPECT_TRUE(pushed[0].document.contains("to every follower"));
    }
    pushMessage(kBob, ImPublicMessage::kUser, "to bob");
    const auto toBob = pspwire::receive(*bob, 1);
    ASSERT_EQ(toBob.size(), 1);
    EXPECT_EQ(toBob[0].command, cmd::PspUserMsg);
    EXPECT_TRUE(alicePhone->quietFor(std::chrono::milliseconds(150)));
    EXPECT_TRUE(alicePc->quietFor(std::chrono::milliseconds(50)));

    // A message the wire cannot carry is refused at once.
    EXPECT_FALSE(server->pushPublicMessage({kAccount, 0, 0, 0, QByteArray(70000, 'x')}).ok());
    EXPECT_FALSE(server->pushPublicMessage({kAccount, 2, 0, 0, textDocument("x")}).ok());
}

TEST_F(ImPublicServiceTest, RepliesGetAnIdAndMenuEventsTheirAnswer)
{
    auto carol = loggedIn(kCarol);
    const auto refused = carol->request(cmd::PspReply, pspwire::reply(kAccount, textDocument("hi")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    EXPECT_EQ(pspwire::readReplyAnswer(refused->body), 0u);

    auto alice = inAccount(kAlice);
    const struct {
        const char* name;
        QByteArray document;
        quint16 status;
        bool answered;
    } cases[] = {
        {"a text", textDocument("你好 &amp; 再见"), 200, false},
        {"a menu event with an answer", pspwire::menuEvent(u"BALANCE"_s), 200, true},
        {"a menu event without one", pspwire::menuEvent(u"NOTHING"_s), 200, false},
        {"no document", "<msg><type>1", 400, false},
        {"a document without a type", "<msg><time>1</time></msg>", 400, false},
    };
    quint64 lastId = 0;
    for (const auto& c : cases) {
        const auto answer = alice->request(cmd::PspReply, pspwire::reply(kAccount, c.document));
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
        const auto id = pspwire::readReplyAnswer(answer->body);
        ASSERT_TRUE(id) << c.name;
        if (c.status == 200) {
            EXPECT_GT(*id, lastId) << c.name;
            lastId = *id;
        } else {
            EXPECT_EQ(*id, 0u) << c.name;
        }
        if (c.answered) {
            const auto pushed = pspwire::receive(*alice, 1);
            ASSERT_EQ(pushed.size(), 1) << c.name;
            EXPECT_EQ(pushed[0].command, cmd::PspUserMsg);
            EXPECT_TRUE(pushed[0].document.contains("52.30"));
        } else {
            EXPECT_TRUE(alice->quietFor(std::chrono::milliseconds(50))) << c.name;
        }
    }
}

TEST_F(ImPublicServiceTest, AFollowIsToldToTheUsersOtherPoints)
{
    auto phone = loggedIn(kCarol, kPhone);
    auto pc = loggedIn(kCarol, kPc);
    ASSERT_EQ(phone->request(cmd::PspSubscribe, pspwire::key(kOther))->status, 200);
    const auto told = pc->expect(cmd::PspSubscribed);
    ASSERT_TRUE(told);
    EXPECT_EQ(pspwire::readKey(told->body), kOther);
    ASSERT_EQ(pc->request(cmd::PspLogin, pspwire::key(kOther))->status, 200);

    ASSERT_EQ(phone->request(cmd::PspUnsubscribe, pspwire::key(kOther))->status, 200);
    EXPECT_TRUE(pc->expect(cmd::PspUnsubscribed));
    // Unfollowed, the account pushes nothing more to the points logged in to it.
    ASSERT_TRUE(server->pushPublicMessage({kOther, 0, 0, 0, textDocument("gone")}).ok());
    EXPECT_TRUE(pc->quietFor(std::chrono::milliseconds(150)));
    EXPECT_TRUE(phone->quietFor(std::chrono::milliseconds(10))) << "the point that followed is not told";

    // Made elsewhere (the test controls), every point hears of it.
    server->notifyPublicSubscription(kCarol, kOther, true);
    EXPECT_TRUE(phone->expect(cmd::PspSubscribed));
    EXPECT_TRUE(pc->expect(cmd::PspSubscribed));
}

TEST_F(ImPublicServiceTest, WithoutPublicAccountsTheCommandsAreNotServed)
{
    restart({});
    server->setPublicAccounts(nullptr);
    auto alice = loggedIn(kAlice);
    alice->send(cmd::PspLogin, pspwire::key(kAccount));
    EXPECT_TRUE(alice->quietFor(std::chrono::milliseconds(200)));
    EXPECT_TRUE(alice->request(cmd::KeepAlive)) << "the connection stays";
}

} // namespace
