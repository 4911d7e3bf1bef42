// Group messages: logins checked against the members, a message fanned out to the other
// members' points, the history a member fetches when it starts receiving, acknowledgements.
#include "ImServerFixture.h"

namespace {

using namespace Qt::StringLiterals;

// A group push (65344) read by the test side.
struct GroupPush {
    QString gid;
    quint16 type = 0;
    struct Message {
        quint64 id = 0;
        quint16 msgType = 0;
        quint32 time = 0;
        QByteArray block;
    };
    QList<Message> messages;
    bool valid = false; // the body read whole, nothing left over
};

GroupPush readGroupPush(const QByteArray& body)
{
    testwire::Reader reader(body);
    GroupPush push;
    push.gid = QString::fromUtf8(reader.str());
    push.type = reader.u16();
    const quint16 count = reader.u16();
    for (quint16 i = 0; i < count; ++i) {
        GroupPush::Message message;
        message.id = reader.u64();
        message.msgType = reader.u16();
        message.time = reader.u32();
        message.block = reader.str();
        push.messages.append(message);
    }
    push.valid = reader.ok() && reader.atEnd();
    return push;
}

class ImGroupTest : public ImServerTest {
protected:
    std::unique_ptr<ImTestClient> inGroup(quint64 uid, const QByteArray& description = kPhone)
    {
        auto client = loggedIn(uid, description);
        const auto answer = client->request(cmd::GroupLogin, bodies::groupKey(kGroup));
        EXPECT_TRUE(answer && answer->status == 200) << "group login of uid " << uid;
        return client;
    }

    // Sends a text to the group; answers (id, time).
    std::pair<quint64, quint32> sendToGroup(ImTestClient& from, const QByteArray& text)
    {
        const auto answer = from.request(cmd::GroupSend, bodies::groupText(kGroup, text));
        EXPECT_TRUE(answer);
        if (!answer)
            return {};
        EXPECT_EQ(answer->status, 200);
        testwire::Reader reader(answer->body);
        EXPECT_EQ(reader.str(), kGroup.toUtf8());
        EXPECT_EQ(reader.u16(), 0);
        const quint64 id = reader.u64();
        const quint32 time = reader.u32();
        EXPECT_TRUE(reader.ok() && reader.atEnd());
        return {id, time};
    }

    // Starts receiving and answers every message the server then pushes.
    QList<GroupPush::Message> startReceiving(ImTestClient& client, std::optional<quint64> lastId, quint16 count = 80,
                                             int* pushes = nullptr)
    {
        testwire::Body body;
        body.str(kGroup).u16(0).u16(count);
        if (lastId)
            body.u64(*lastId);
        const auto answer = client.request(cmd::GroupStart, body);
        EXPECT_TRUE(answer && answer->status == 200);
        QList<GroupPush::Message> messages;
        int pushCount = 0;
        while (const auto push = client.expect(cmd::GroupMsg, std::nullopt, std::chrono::milliseconds(300))) {
            ++pushCount;
            const GroupPush read = readGroupPush(push->body);
            EXPECT_TRUE(read.valid);
            messages += read.messages;
        }
        if (pushes)
            *pushes = pushCount;
        return messages;
    }
};

TEST_F(ImGroupTest, GroupLoginIsForMembersOnly)
{
    const struct {
        const char* name;
        quint64 uid;
        QString gid;
        quint16 type;
        quint16 status;
    } cases[] = {
        {"a member", kBob, kGroup, 0, 200},
        {"not a member", kErin, kGroup, 0, 403},
        {"the same id with another type", kBob, kGroup, 2, 404},
        {"no such group", kBob, u"g404"_s, 0, 404},
    };
    for (const auto& c : cases) {
        auto client = loggedIn(c.uid);
        const auto answer = client->request(cmd::GroupLogin, bodies::groupKey(c.gid, c.type));
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
        EXPECT_EQ(answer->body, bodies::groupKey(c.gid, c.type)) << c.name << ": the key comes back";
    }
}

TEST_F(ImGroupTest, MessageReachesEveryOtherPointOfTheMembers)
{
    auto alice = inGroup(kAlice);
    auto alicePc = inGroup(kAlice, kPc);
    auto bob = inGroup(kBob);
    auto carol = inGroup(kCarol);
    auto erin = loggedIn(kErin);

    const auto [id, time] = sendToGroup(*alice, "大家好");
    EXPECT_NE(id, 0u);
    for (ImTestClient* member : {alicePc.get(), bob.get(), carol.get()}) {
        const auto pushed = member->expect(cmd::GroupMsg);
        ASSERT_TRUE(pushed) << "uid " << member->uid();
        EXPECT_EQ(pushed->uin, member->uid());
        const GroupPush push = readGroupPush(pushed->body);
        ASSERT_TRUE(push.valid);
        EXPECT_EQ(push.gid, kGroup);
        ASSERT_EQ(push.messages.size(), 1);
        const auto& message = push.messages.first();
        EXPECT_EQ(message.id, id);
        EXPECT_EQ(message.msgType, 0);
        EXPECT_EQ(message.time, time);
        testwire::Reader block(message.block);
        EXPECT_EQ(block.u64(), kAlice);
        EXPECT_EQ(block.u64(), alice->point());
        EXPECT_EQ(block.str(), kPhone);
        EXPECT_EQ(block.str(), "大家好");
        EXPECT_TRUE(block.ok() && block.atEnd());
    }
    EXPECT_TRUE(alice->quietFor(std::chrono::milliseconds(200))) << "no echo to the sending point";
    EXPECT_TRUE(erin->quietFor(std::chrono::milliseconds(1))) << "nothing to a non-member";
}

TEST_F(ImGroupTest, MemberStartingToReceiveGetsWhatItMissed)
{
    auto alice = inGroup(kAlice);
    const quint64 first = sendToGroup(*alice, "one").first;
    const quint64 second = sendToGroup(*alice, "two").first;

    auto dave = inGroup(kDave);
    testwire::Body body;
    body.str(kGroup).u16(0).u16(80);
    const auto answer = dave->request(cmd::GroupStart, body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    testwire::Reader reader(answer->body);
    reader.str();
    reader.u16();
    EXPECT_EQ(reader.u64(), second) << "the group's newest id";
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(reader.u64(), 0u);
    EXPECT_TRUE(reader.ok() && reader.atEnd());
    QList<quint64> ids;
    while (const auto push = dave->expect(cmd::GroupMsg, std::nullopt, std::chrono::milliseconds(300))) {
        const GroupPush read = readGroupPush(push->body);
        EXPECT_TRUE(read.valid);
        for (const auto& message : read.messages)
            ids.append(message.id);
    }
    EXPECT_EQ(ids, (QList<quint64>{first, second}));

    // After the last id it knows: nothing.
    EXPECT_TRUE(startReceiving(*dave, second).isEmpty());
    // Acknowledged, a new login without a known id starts after the acknowledgement.
    dave->send(cmd::GroupAck, testwire::Body().str(kGroup).u16(0).u64(first));
    ASSERT_TRUE(dave->request(cmd::KeepAlive)) << "the acknowledgement has been read";
    auto daveAgain = inGroup(kDave, kPc);
    const auto missed = startReceiving(*daveAgain, std::nullopt);
    ASSERT_EQ(missed.size(), 1);
    EXPECT_EQ(missed.first().id, second);
}

TEST_F(ImGroupTest, HistoryIsTheNewestAskedForInPages)
{
    devserver::im::ImServerOptions options;
    options.pageSize = 2;
    restart(options);
    auto alice = inGroup(kAlice);
    QList<quint64> ids;
    for (int i = 0; i < 5; ++i)
        ids.append(sendToGroup(*alice, QByteArray::number(i)).first);

    auto bob = inGroup(kBob);
    int pushes = 0;
    const auto messages = startReceiving(*bob, std::nullopt, 3, &pushes);
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].id, ids[2]);
    EXPECT_EQ(messages[2].id, ids[4]);
    EXPECT_EQ(pushes, 2);
}

TEST_F(ImGroupTest, VoiceFileIsPushedAsAFileBlock)
{
    auto alice = inGroup(kAlice);
    auto bob = inGroup(kBob);
    const QByteArray key = "900150983cd24fb0d6963f7d28e17f72";
    const QByteArray voice = testwire::Body()
                                 .str(kGroup).u16(0).u16(1)
                                 .str(QByteArray("sess")).u8(3).u8(0).str(key + ".amr").u64(4096)
                                 .str(QByteArray()).str(QByteArray("1001")).str(key).str(QByteArray("4700"));
    const auto answer = alice->request(cmd::GroupSend, voice);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);

    const auto pushed = bob->expect(cmd::GroupMsg);
    ASSERT_TRUE(pushed);
    const GroupPush push = readGroupPush(pushed->body);
    ASSERT_TRUE(push.valid);
    ASSERT_EQ(push.messages.size(), 1);
    const auto& message = push.messages.first();
    EXPECT_EQ(message.msgType, 1);
    testwire::Reader block(message.block);
    EXPECT_EQ(block.u64(), kAlice);
    EXPECT_EQ(block.u64(), alice->point());
    EXPECT_EQ(block.str(), kPhone);
    EXPECT_EQ(block.str(), "sess");
    EXPECT_EQ(block.u8(), 3);
    EXPECT_EQ(block.u8(), 0);
    EXPECT_EQ(block.str(), key + ".amr");
    EXPECT_EQ(block.u64(), 4096u);
    EXPECT_EQ(block.str(), QByteArray());
    EXPECT_EQ(block.str(), "1001");
    EXPECT_EQ(block.str(), key);
    EXPECT_EQ(block.str(), "4700");
    EXPECT_TRUE(block.ok() && block.atEnd());
}

TEST_F(ImGroupTest, SendsTheGroupCannotTakeAreRefused)
{
    auto alice = inGroup(kAlice);
    auto bob = inGroup(kBob);
    auto carol = loggedIn(kCarol); // a member, not logged in to the group
    const struct {
        const char* name;
        ImTestClient* from;
        QByteArray body;
        quint16 status;
    } cases[] = {
        {"not logged in to the group", carol.get(), bodies::groupText(kGroup, "x"), 403},
        {"another group", alice.get(), bodies::groupText(u"g2"_s, "x"), 403},
        {"a content type not sent by clients", alice.get(), testwire::Body().str(kGroup).u16(0).u16(4).str(QByteArray("x")), 400},
        {"a block too long for its count", alice.get(), bodies::groupText(kGroup, QByteArray(65500, 'x')), 413},
    };
    for (const auto& c : cases) {
        const auto answer = c.from->request(cmd::GroupSend, c.body);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
    }
    EXPECT_TRUE(bob->quietFor(std::chrono::milliseconds(200)));

    // Out of the group, a point gets its messages no more.
    ASSERT_EQ(bob->request(cmd::GroupLogout, bodies::groupKey(kGroup))->status, 200);
    sendToGroup(*alice, "after bob left");
    EXPECT_TRUE(bob->quietFor(std::chrono::milliseconds(200)));
}

} // namespace
