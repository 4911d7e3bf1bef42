// One-to-one messages between two users: relayed live with the server's time and id, kept
// for the offline fetch until acknowledged, in pages; files, typing notices, refusals and
// recent contacts.
#include "ImServerFixture.h"

#include <QSet>

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;

// A chat text as the client's message markup writes it.
const QByteArray kHello = "你好&<fmt>4278190079:67108864:9:0:Tahoma<fmt>&";

class ImMessageTest : public ImServerTest {
protected:
    // Sends a text and answers its (time, id), expecting success.
    std::pair<quint32, quint64> sendText(ImTestClient& from, quint64 to, const QByteArray& text)
    {
        const auto answer = from.request(cmd::Msg, bodies::msg(to, text));
        EXPECT_TRUE(answer);
        if (!answer)
            return {};
        EXPECT_EQ(answer->status, 200);
        const auto read = bodies::readMessageAnswer(answer->body);
        EXPECT_TRUE(read);
        return read.value_or(std::pair<quint32, quint64>{});
    }

    // What the store still keeps for the client, oldest first.
    QList<quint64> storedAckIds(ImTestClient& client)
    {
        QList<quint64> ids;
        const auto stored = client.fetchOffline();
        EXPECT_TRUE(stored);
        for (const auto& item : stored.value_or(QList<ImTestClient::Stored>{})) {
            const auto message = bodies::readSrvMsg(item.body);
            EXPECT_TRUE(message);
            ids.append(message ? message->ackId : 0);
        }
        // The fetch hands them out newest first.
        std::reverse(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(ImMessageTest, OnlineUsersExchangeMessagesAndAcknowledgeThem)
{
    auto alice = loggedIn(kAlice);
    auto bob = loggedIn(kBob, kPc);

    const auto [time, id] = sendText(*alice, kBob, kHello);
    EXPECT_NE(id, 0u);
    const auto pushed = bob->expect(cmd::SrvMsg);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->status, 200);
    EXPECT_EQ(pushed->uin, kBob);
    const auto message = bodies::readSrvMsg(pushed->body);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type, 0);
    EXPECT_EQ(message->sender, kAlice);
    EXPECT_EQ(message->senderPoint, alice->point());
    EXPECT_EQ(message->time, time);
    EXPECT_EQ(message->ackId, id);
    EXPECT_EQ(message->content, kHello);
    EXPECT_EQ(message->senderDescription, kPhone);

    const auto [replyTime, replyId] = sendText(*bob, kAlice, "好的");
    const auto reply = alice->expect(cmd::SrvMsg);
    ASSERT_TRUE(reply);
    EXPECT_EQ(bodies::readSrvMsg(reply->body)->ackId, replyId);
    EXPECT_GT(replyId, id);

    // Acknowledged one by one, nothing is kept; acknowledgements get no answer.
    bob->send(cmd::PointAckOne, bodies::pointAck(kAlice, alice->point(), id));
    alice->send(cmd::PointAckOne, bodies::pointAck(kBob, bob->point(), replyId));
    EXPECT_TRUE(bob->fetchOffline()->isEmpty());
    EXPECT_TRUE(alice->fetchOffline()->isEmpty());
}

TEST_F(ImMessageTest, ABurstOfMessagesIsAnsweredAndRelayedInOrder)
{
    auto alice = loggedIn(kAlice);
    auto alicePc = loggedIn(kAlice, kPc);
    auto bob = loggedIn(kBob, kPc);

    // One write of 40 requests: the server reads them together and answers them together.
    constexpr int kCount = 40;
    QByteArray burst;
    for (int i = 0; i < kCount; ++i)
        burst += testwire::packet(cmd::Msg, quint32(100 + i), kAlice, bodies::msg(kBob, "n" + QByteArray::number(i)));
    alice->sendRaw(burst);

    QList<quint64> answeredIds;
    for (int i = 0; i < kCount; ++i) {
        const auto answer = alice->next();
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->command, cmd::Msg) << i;
        EXPECT_EQ(answer->sequence, quint32(100 + i)) << i;
        answeredIds.append(bodies::readMessageAnswer(answer->body).value_or(std::pair<quint32, quint64>{}).second);
    }
    for (int i = 0; i < kCount; ++i) {
        const auto pushed = bob->next();
        ASSERT_TRUE(pushed) << i;
        ASSERT_EQ(pushed->command, cmd::SrvMsg) << i;
        const auto message = bodies::readSrvMsg(pushed->body);
        ASSERT_TRUE(message) << i;
        EXPECT_EQ(message->ackId, answeredIds[i]) << i;
        EXPECT_EQ(message->content, "n" + QByteArray::number(i)) << i;
        // The other point's copy of the same message.
        const auto copy = alicePc->next();
        ASSERT_TRUE(copy) << i;
        ASSERT_EQ(copy->command, cmd::OwnMsg) << i;
        testwire::Reader reader(copy->body);
        reader.raw(1 + 8 + 8 + 4);
        EXPECT_EQ(reader.str(), message->content) << i;
    }
    EXPECT_TRUE(std::is_sorted(answeredIds.begin(), answeredIds.end()));
    EXPECT_EQ(storedAckIds(*bob), answeredIds);
}

TEST_F(ImMessageTest, MessagesToAnOfflineUserWaitForItsFetch)
{
    auto alice = loggedIn(kAlice);
    QList<quint64> sent;
    for (const QByteArray& text : {QByteArray("one"), QByteArray("two"), QByteArray("three")})
        sent.append(sendText(*alice, kBob, text).second);

    auto bob = loggedIn(kBob);
    const auto stored = bob->fetchOffline();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 3);
    // Newest first.
    QList<quint64> omsIds;
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(stored->at(2 - i).command, cmd::SrvMsg);
        const auto message = bodies::readSrvMsg(stored->at(2 - i).body);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->ackId, sent[i]);
        EXPECT_EQ(message->sender, kAlice);
        omsIds.append(stored->at(2 - i).omsId);
    }
    EXPECT_TRUE(omsIds[0] < omsIds[1] && omsIds[1] < omsIds[2]);

    // The fetch continues after the newest store id the client has.
    const auto later = bob->fetchOffline(omsIds[0]);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->size(), 2);

    bob->send(cmd::OfflineAckOne, bodies::offlineAck(omsIds[1]));
    EXPECT_EQ(storedAckIds(*bob), (QList<quint64>{sent[0], sent[2]}));
    bob->send(cmd::OfflineAck, bodies::offlineAck(omsIds[2]));
    EXPECT_TRUE(storedAckIds(*bob).isEmpty());
}

TEST_F(ImMessageTest, ALiveMessageIsKeptUntilAcknowledged)
{
    auto alice = loggedIn(kAlice);
    auto carol = loggedIn(kCarol);
    auto bob = loggedIn(kBob);
    const quint64 first = sendText(*alice, kBob, "one").second;
    const quint64 fromCarol = sendText(*carol, kBob, "carol").second;
    const quint64 second = sendText(*alice, kBob, "two").second;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(bob->expect(cmd::SrvMsg));

    // Seen but not acknowledged: a later fetch hands them out again.
    EXPECT_EQ(storedAckIds(*bob), (QList<quint64>{first, fromCarol, second}));
    // An acknowledgement takes out only what its sender and point name: another sender's point
    // or id, even one that sent Bob messages, matches nothing.
    const struct {
        const char* name;
        quint16 command;
        quint64 sender;
        quint64 point;
        quint64 ackId;
        QList<quint64> kept;
    } steps[] = {
        {"a point of the sender that sent nothing", cmd::PointAck, kAlice, alice->point() + 100, second,
         {first, fromCarol, second}},
        {"Alice named with Carol's point", cmd::PointAck, kAlice, carol->point(), second, {first, fromCarol, second}},
        {"Alice named with Carol's message", cmd::PointAckOne, kAlice, alice->point(), fromCarol,
         {first, fromCarol, second}},
        {"Alice's point up to her second", cmd::PointAck, kAlice, alice->point(), second, {fromCarol}},
        {"Carol's own message", cmd::PointAckOne, kCarol, carol->point(), fromCarol, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        bob->send(step.command, bodies::pointAck(step.sender, step.point, step.ackId));
        EXPECT_EQ(storedAckIds(*bob), step.kept);
    }
}

TEST_F(ImMessageTest, OfflineMessagesComeInPagesEndedByAnEmptyOne)
{
    devserver::im::ImServerOptions options;
    options.pageSize = 2;
    restart(options);
    auto alice = loggedIn(kAlice);
    for (int i = 0; i < 5; ++i)
        sendText(*alice, kBob, QByteArray::number(i));

    auto bob = loggedIn(kBob);
    int pages = 0;
    const auto stored = bob->fetchOffline(std::nullopt, &pages);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 5);
    EXPECT_EQ(pages, 4) << "three pages of 206 and the empty 200 page";
    // Newest first.
    for (qsizetype i = 0; i < 5; ++i)
        EXPECT_EQ(bodies::readSrvMsg(stored->at(4 - i).body)->content, QByteArray::number(i));
}

TEST_F(ImMessageTest, TypingNoticeIsRelayedButNeverKept)
{
    auto alice = loggedIn(kAlice);
    const auto toOffline = alice->request(cmd::Msg, bodies::msg(kBob, {}, 193));
    ASSERT_TRUE(toOffline);
    EXPECT_EQ(toOffline->status, 200);

    auto bob = loggedIn(kBob);
    auto alicePc = loggedIn(kAlice, kPc);
    ASSERT_EQ(alice->request(cmd::Msg, bodies::msg(kBob, {}, 193))->status, 200);
    const auto notice = bob->expect(cmd::SrvMsg);
    ASSERT_TRUE(notice);
    EXPECT_EQ(bodies::readSrvMsg(notice->body)->type, 193);
    EXPECT_TRUE(bob->fetchOffline()->isEmpty());
    EXPECT_TRUE(alicePc->quietFor(std::chrono::milliseconds(200))) << "no copy of a typing notice";
}

TEST_F(ImMessageTest, MessagesTheServerCannotTakeAreRefused)
{
    auto alice = loggedIn(kAlice);
    const struct {
        const char* name;
        quint64 peer;
        QByteArray text;
        quint16 status;
    } cases[] = {
        {"no peer", 0, "x", 400},
        {"oneself", kAlice, "x", 400},
        {"an unknown user", 99, "x", 404},
        {"too long to keep for the fetch", kBob, QByteArray(65535, 'x'), 413},
    };
    for (const auto& c : cases) {
        const auto answer = alice->request(cmd::Msg, bodies::msg(c.peer, c.text));
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
        const auto read = bodies::readMessageAnswer(answer->body);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->second, 0u) << c.name << ": no message id";
    }
    auto bob = loggedIn(kBob);
    EXPECT_TRUE(bob->fetchOffline()->isEmpty());
}

TEST_F(ImMessageTest, FileMessageArrivesAsAnOfferedFile)
{
    auto alice = loggedIn(kAlice);
    auto bob = loggedIn(kBob);
    const QByteArray key = "0cc175b9c0f1b6a831c399e269772661";
    const QByteArray voice = testwire::Body()
                                 .u64(kBob).u64(0).u16(1007).u8(5)
                                 .str(QByteArray("sessionx")).u8(3).u8(0).str(key + ".amr").u64(2048)
                                 .str(QByteArray()).str(QByteArray("1001")).str(key).str(QByteArray("3000"));
    const auto answer = alice->request(cmd::Message, voice);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    const auto [time, id] = bodies::readMessageAnswer(answer->body).value();

    const auto arrived = bob->expect(cmd::MessageArrive);
    ASSERT_TRUE(arrived);
    testwire::Reader reader(arrived->body);
    EXPECT_EQ(reader.u64(), id);
    EXPECT_EQ(reader.u32(), time);
    EXPECT_EQ(reader.u64(), kAlice);
    EXPECT_EQ(reader.u64(), alice->point());
    EXPECT_EQ(reader.str(), kPhone);
    EXPECT_EQ(reader.u16(), 1007);
    EXPECT_EQ(reader.u8(), 5);
    EXPECT_EQ(reader.str(), "sessionx");
    EXPECT_EQ(reader.u8(), 3);
    EXPECT_EQ(reader.u8(), 0);
    EXPECT_EQ(reader.str(), key + ".amr");
    EXPECT_EQ(reader.u64(), 2048u);
    EXPECT_EQ(reader.str(), QByteArray());
    EXPECT_EQ(reader.str(), "1001");
    EXPECT_EQ(reader.str(), key);
    EXPECT_EQ(reader.str(), "3000");
    EXPECT_EQ(reader.u64(), 0u) << "compressed size";
    EXPECT_TRUE(reader.ok() && reader.atEnd());

    // Kept like a text, under its own command word.
    const auto stored = bob->fetchOffline();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1);
    EXPECT_EQ(stored->at(0).command, cmd::MessageArrive);
    EXPECT_EQ(stored->at(0).body, arrived->body);

    // Only files already on the file server travel this way.
    const auto offer = alice->request(cmd::Message, testwire::Body().u64(kBob).u64(0).u16(1001).u8(5));
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->status, 400);
}

TEST_F(ImMessageTest, RecentContactsAreThoseMessagedLately)
{
    auto alice = loggedIn(kAlice);
    auto carol = loggedIn(kCarol);
    const quint32 time = sendText(*alice, kBob, "hi").first;
    sendText(*carol, kAlice, "hey");

    const auto readContacts = [&](quint32 since, quint32 count) {
        QSet<quint64> uids;
        const auto answer = alice->request(cmd::GetContact, testwire::Body().u32(since).u32(count));
        EXPECT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        testwire::Reader reader(answer->body);
        const quint16 n = reader.u16();
        for (quint16 i = 0; i < n; ++i) {
            uids.insert(reader.u64());
            EXPECT_GE(reader.u32(), time);
        }
        EXPECT_TRUE(reader.ok());
        return uids;
    };
    EXPECT_EQ(readContacts(0, 30), (QSet<quint64>{kBob, kCarol}));
    EXPECT_EQ(readContacts(0, 1).size(), 1);
    EXPECT_TRUE(readContacts(time + 3600, 30).isEmpty());
}

} // namespace
