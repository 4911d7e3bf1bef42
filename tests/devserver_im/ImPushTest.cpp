// What the server pushes of its own accord: server messages and group messages and notices
// from the test controls, live to the user's points and kept for its next login until
// acknowledged; join requests to the group's owner and the owner's approvals.
#include "ImServerFixture.h"

#include "devserver/im/ImGroupContent.h"

namespace {

using namespace Qt::StringLiterals;
using devserver::im::ImGroupPacket;
using devserver::im::ImJoinRequest;
using devserver::im::ImServerMessage;

constexpr quint16 kUsersAdded = 10005, kToApprove = 10007, kApproved = 10008;

class ImPushTest : public ImServerTest {
protected:
    // True when the server sent the client nothing before answering a heartbeat: what it
    // queued for the client before reading it would have come first.
    static bool nothingPushedTo(ImTestClient& client)
    {
        const quint32 sequence = client.send(cmd::KeepAlive);
        const auto first = client.next();
        return first && first->command == cmd::KeepAlive && first->sequence == sequence;
    }

    // Sends an acknowledgement, which is never answered, and waits until the server has read
    // it: packets of one connection are served in order.
    static void acknowledge(ImTestClient& client, quint16 command, const QByteArray& body)
    {
        client.send(command, body);
        ASSERT_TRUE(client.request(cmd::KeepAlive));
    }

    // A server message of type 65 (a relation request) from Carol.
    static ImServerMessage relationRequest(const QByteArray& text)
    {
        return {65, kCarol, 7, "112|Linux|6.1|1.0|tovane", text};
    }

    // Expects the server message pushed or stored: type 65 from Carol with the text; answers
    // its acknowledgement id.
    static quint64 expectRelationRequest(const QByteArray& body, const QByteArray& text)
    {
        const auto message = bodies::readSrvMsg(body);
        EXPECT_TRUE(message);
        if (!message)
            return 0;
        EXPECT_EQ(message->type, 65);
        EXPECT_EQ(message->sender, kCarol);
        EXPECT_EQ(message->senderPoint, 7u);
        EXPECT_EQ(message->content, text);
        EXPECT_NE(message->ackId, 0u);
        return message->ackId;
    }

    // The next push of that command to the client, read.
    static std::optional<bodies::GroupItem> expectGroupItem(ImTestClient& client, quint16 command)
    {
        const auto pushed = client.expect(command);
        if (!pushed)
            return std::nullopt;
        EXPECT_EQ(pushed->status, 200);
        return bodies::readGroupItem(command, pushed->body);
    }

    static QByteArray approval(quint64 applicant, quint8 result, const QByteArray& reason,
                               const QString& gid = kGroup)
    {
        return testwire::Body().str(gid).u16(0).u64(applicant).u16(0).u8(result).str(reason);
    }

    void requestToJoin(quint64 applicant, const QByteArray& message)
    {
        ASSERT_TRUE(server->requestToJoin(ImJoinRequest{applicant, kGroup, 0, 0, message}).ok());
    }
};

TEST_F(ImPushTest, ServerMessageReachesTheUserLiveAndAtLoginUntilAcknowledged)
{
    // Acknowledged by its store id alone, or with everything stored before it.
    for (const quint16 ackCommand : {cmd::OfflineAckOne, cmd::OfflineAck}) {
        SCOPED_TRACE(ackCommand);
        restart({});
        auto alice = loggedIn(kAlice);
        auto bob = loggedIn(kBob);
        ASSERT_TRUE(server->pushServerMessage(kBob, relationRequest("加个好友吧")).ok());
        const auto live = bob->expect(cmd::SrvMsg);
        ASSERT_TRUE(live);
        expectRelationRequest(live->body, "加个好友吧");
        EXPECT_TRUE(nothingPushedTo(*alice));

        // Dave is offline: it reaches him with every offline fetch until acknowledged.
        ASSERT_TRUE(server->pushServerMessage(kDave, relationRequest("你好")).ok());
        quint64 storeId = 0;
        for (int login = 0; login < 2; ++login) {
            auto dave = loggedIn(kDave);
            const auto stored = dave->fetchOffline();
            ASSERT_TRUE(stored);
            ASSERT_EQ(stored->size(), 1) << "login " << login;
            EXPECT_EQ(stored->first().command, cmd::SrvMsg);
            expectRelationRequest(stored->first().body, "你好");
            storeId = stored->first().omsId;
        }
        auto dave = loggedIn(kDave);
        acknowledge(*dave, ackCommand, bodies::offlineAck(storeId));
        EXPECT_TRUE(dave->fetchOffline()->isEmpty());
    }
}

TEST_F(ImPushTest, ServerMessagePushesAreCheckedForForm)
{
    // Kept as its pushed body (33 bytes of fields, the text and the sender's description),
    // whose length an offline item holds in a u16.
    const qsizetype longest = 0xFFFF - 33 - relationRequest({}).senderDescription.size();
    EXPECT_FALSE(server->pushServerMessage(kBob, relationRequest(QByteArray(longest + 1, 'x'))).ok())
        << "too long to keep for the offline fetch";
    ASSERT_TRUE(server->pushServerMessage(kDave, relationRequest(QByteArray(longest, 'x'))).ok());
    const auto stored = loggedIn(kDave)->fetchOffline();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1);
    expectRelationRequest(stored->first().body, QByteArray(longest, 'x'));
    EXPECT_FALSE(server->pushGroupPacket(kBob, {cmd::GroupMsg, kGroup, 0, 0, "x"}).ok())
        << "65344 is the group's own traffic";
    EXPECT_FALSE(server->pushGroupPacket(kBob, {cmd::GroupSysMsg, kGroup, 0, 10004, QByteArray(0x10000, 0)}).ok())
        << "a block past its u16 length";

    // A user nobody knows is pushed nothing, and the server goes on serving.
    ASSERT_TRUE(server->pushServerMessage(9999, relationRequest("nobody")).ok());
    auto bob = loggedIn(kBob);
    EXPECT_TRUE(nothingPushedTo(*bob));
    EXPECT_TRUE(bob->fetchOffline()->isEmpty());
}

TEST_F(ImPushTest, GroupPacketReachesTheUserLiveAndAtLoginUntilAcknowledged)
{
    namespace content = devserver::im::ImGroupContent;
    const QByteArray added = content::usersAdded(kAlice, {kErin});
    // Each kind of group packet, and the acknowledgement that names it by the id it carries.
    const struct {
        quint16 command;
        quint16 msgType;
        QByteArray block;
        quint16 ackCommand;
    } cases[] = {
        {cmd::GroupSysMsg, kUsersAdded, added, cmd::GroupAckSys},
        {cmd::GroupSysMsg, kUsersAdded, added, cmd::GroupAckPrivSys},
        {cmd::GroupPrivSysMsg, kToApprove, content::toApprove(0, "让我进群", {kErin}), cmd::GroupAckPrivSys},
        {cmd::GroupPrivMsg, 0, content::chat(kAlice, 3, "113|x|y|z|w", "悄悄话"), cmd::GroupAckPrivMsg},
        {cmd::GroupNotice, kUsersAdded, added, cmd::GroupAckSys},
        {cmd::GroupOutsider, kApproved, content::approved(0, 1, "欢迎", {kErin}), cmd::GroupAckOutsider},
        {cmd::GroupOutsider, kApproved, content::approved(0, 0, "", {kErin}), cmd::GroupAckSys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " acknowledged by " << c.ackCommand);
        restart({});
        const ImGroupPacket packet{c.command, kGroup, 0, c.msgType, c.block, kAlice, 42};
        auto alice = loggedIn(kAlice);
        auto bob = loggedIn(kBob);
        ASSERT_TRUE(server->pushGroupPacket(kBob, packet).ok());
        const auto live = expectGroupItem(*bob, c.command);
        ASSERT_TRUE(live);
        EXPECT_EQ(live->gid, kGroup);
        EXPECT_EQ(live->msgType, c.msgType);
        EXPECT_EQ(live->block, c.block);
        EXPECT_EQ(live->id == 0, c.command == cmd::GroupNotice) << "only notices carry no id";
        if (c.command == cmd::GroupOutsider) {
            EXPECT_EQ(live->sender, kAlice);
            EXPECT_EQ(live->senderPoint, 42u);
        }
        EXPECT_TRUE(nothingPushedTo(*alice));
        bob.reset();

        // Bob's next logins get it again, until he acknowledges it; another id removes nothing.
        const auto ackBody = [&](quint64 id) {
            testwire::Body body;
            body.str(kGroup).u16(0);
            if (c.ackCommand == cmd::GroupAckOutsider)
                body.u64(kAlice).u64(42);
            return body.u64(id).bytes();
        };
        for (const quint64 ackId : {live->id + 1, live->id}) {
            auto again = loggedIn(kBob);
            const auto kept = expectGroupItem(*again, c.command);
            ASSERT_TRUE(kept) << "kept after an acknowledgement of id " << ackId + 1;
            EXPECT_EQ(kept->id, live->id);
            EXPECT_EQ(kept->block, c.block);
            acknowledge(*again, c.ackCommand, ackBody(ackId));
        }
        auto acknowledged = loggedIn(kBob);
        EXPECT_TRUE(nothingPushedTo(*acknowledged));
    }
}

TEST_F(ImPushTest, JoinRequestReachesTheOwnerLiveOrAtLogin)
{
    auto alice = loggedIn(kAlice);
    auto bob = loggedIn(kBob);
    requestToJoin(kErin, "我想加入");
    const auto live = expectGroupItem(*alice, cmd::GroupPrivSysMsg);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->gid, kGroup);
    EXPECT_EQ(live->msgType, kToApprove);
    EXPECT_EQ(live->block, testwire::Body().u16(0).str(QByteArrayLiteral("我想加入")).u16(1).u64(kErin).bytes());
    EXPECT_TRUE(nothingPushedTo(*bob)) << "only the owner decides";
    alice.reset();

    // Offline, the owner finds it at the next login, until acknowledged.
    requestToJoin(kErin, "再问一次");
    auto again = loggedIn(kAlice);
    const auto first = expectGroupItem(*again, cmd::GroupPrivSysMsg);
    const auto second = expectGroupItem(*again, cmd::GroupPrivSysMsg);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->id, live->id);
    EXPECT_EQ(second->block, testwire::Body().u16(0).str(QByteArrayLiteral("再问一次")).u16(1).u64(kErin).bytes());
    for (const quint64 id : {first->id, second->id})
        acknowledge(*again, cmd::GroupAckPrivSys, testwire::Body().str(kGroup).u16(0).u64(id));
    auto acknowledged = loggedIn(kAlice);
    EXPECT_TRUE(nothingPushedTo(*acknowledged));

    // A member, or a group nobody knows, asks nothing of anyone.
    ASSERT_TRUE(server->requestToJoin({kBob, kGroup, 0, 0, "我已经在了"}).ok());
    ASSERT_TRUE(server->requestToJoin({kErin, u"nowhere"_s, 0, 0, ""}).ok());
    EXPECT_TRUE(nothingPushedTo(*acknowledged));
}

TEST_F(ImPushTest, ApprovalPushesTheResultAndAnAgreementAddsTheMember)
{
    for (const quint8 result : {quint8(1), quint8(0)}) {
        const bool agreed = result == 1;
        SCOPED_TRACE(agreed ? "agreed" : "refused");
        restart({});
        auto alice = loggedIn(kAlice);
        auto bob = loggedIn(kBob);
        auto erin = loggedIn(kErin);
        EXPECT_EQ(erin->request(cmd::GroupLogin, bodies::groupKey(kGroup))->status, 403);
        requestToJoin(kErin, "我想加入");
        ASSERT_TRUE(alice->expect(cmd::GroupPrivSysMsg));

        const auto answer = alice->request(cmd::GroupApprove, approval(kErin, result, "看你的了"));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, bodies::groupKey(kGroup));

        // The result comes to the applicant from the owner's point.
        const auto decided = expectGroupItem(*erin, cmd::GroupOutsider);
        ASSERT_TRUE(decided);
        EXPECT_EQ(decided->msgType, kApproved);
        EXPECT_EQ(decided->block, testwire::Body().u16(0).u8(result).str(QByteArrayLiteral("看你的了")).u16(1).u64(kErin).bytes());
        EXPECT_EQ(decided->sender, kAlice);
        EXPECT_EQ(decided->senderPoint, alice->point());
        EXPECT_NE(decided->id, 0u);

        // An agreement tells every member, the new one and the owner included, who joined.
        const QByteArray added = testwire::Body().u64(kAlice).u16(1).u64(kErin);
        for (ImTestClient* member : {alice.get(), bob.get(), erin.get()}) {
            if (!agreed) {
                EXPECT_TRUE(nothingPushedTo(*member)) << "uid " << member->uid();
                continue;
            }
            const auto notice = expectGroupItem(*member, cmd::GroupNotice);
            ASSERT_TRUE(notice) << "uid " << member->uid();
            EXPECT_EQ(notice->msgType, kUsersAdded);
            EXPECT_EQ(notice->block, added);
        }
        EXPECT_EQ(erin->request(cmd::GroupLogin, bodies::groupKey(kGroup))->status, agreed ? 200 : 403);
        // Decided once: the request waits no more.
        EXPECT_EQ(alice->request(cmd::GroupApprove, approval(kErin, result, ""))->status, 404);
    }
}

TEST_F(ImPushTest, ApprovalIsRefusedUnlessTheOwnerDecidesAWaitingRequest)
{
    auto alice = loggedIn(kAlice);
    auto bob = loggedIn(kBob);
    requestToJoin(kErin, "");
    ASSERT_TRUE(alice->expect(cmd::GroupPrivSysMsg));
    const struct {
        const char* name;
        ImTestClient* from;
        QByteArray body;
        quint16 status;
    } cases[] = {
        {"a member who is not the owner", bob.get(), approval(kErin, 1, ""), 403},
        {"a group nobody knows", alice.get(), approval(kErin, 1, "", u"g9"_s), 404},
        {"nobody asked", alice.get(), approval(kDave, 1, ""), 404},
        {"a result other than agree or refuse", alice.get(), approval(kErin, 2, ""), 400},
    };
    for (const auto& c : cases) {
        const auto answer = c.from->request(cmd::GroupApprove, c.body);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
    }
    // None of them decided the request: the owner still can.
    EXPECT_EQ(alice->request(cmd::GroupApprove, approval(kErin, 1, ""))->status, 200);
    auto erin = loggedIn(kErin);
    EXPECT_EQ(erin->request(cmd::GroupLogin, bodies::groupKey(kGroup))->status, 200);
}

} // namespace
