// Golden bytes of every builder of outgoing packets: header and body as they go on the wire.
#include "WireEncoder.h"

#include "im/net/IMCommand.h"
#include "im/net/IMCurrentUser.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/net/IMSequence.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/VirtualClockTest.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using namespace im;

constexpr quint64 kBuilderUid = 1001;

struct BuilderRow {
    const char* name;
    std::function<IMOutPacket(const IMOutPacketCreateManager&)> build;
    quint16 cmd;
    const char* bodyHex; // spaces only for reading
};

QByteArray fromSpacedHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', QByteArray()));
}

// The whole packet the client must send: header (mark, status 0, the user, session 0, command,
// sequence, body length) and body.
QByteArray expectedPacket(quint16 cmd, quint32 seq, const QByteArray& body)
{
    return imtest::packet(imtest::Header{0xD438, 0, kBuilderUid, 0, cmd, seq}, body);
}

const QList<quint64> kTwoPeers = {1002, 1003};

// Bodies in wire order. "0002 6731 0000" is the group prefix "g1", type 0; "0002 7039 0028" the
// public-service prefix "p9", type 40; "e59ca8e7babf" is "在线" in UTF-8.
const BuilderRow kBuilderRows[] = {
    {"logout", [](auto& m) { return m.create_KQ_LOGOUT(); }, KQ_LOGOUT, ""},
    {"change status", [](auto& m) { return m.create_KQ_CHANGE_STATUS(QStringLiteral("在线")); }, KQ_CHANGE_STATUS,
     "0001 0006 e59ca8e7babf"},
    {"keepalive", [](auto& m) { return m.create_KQ_KEEPALIVE(); }, KQ_KEEPALIVE, ""},
    {"msg", [](auto& m) { return m.create_KQ_MSG(0, 1002, QStringLiteral("hi")); }, KQ_MSG,
     "00 00000000000003ea 0002 6869"},
    {"get login info", [](auto& m) { return m.create_KQ_GET_LOGININFO(1001); }, KQ_GET_LOGININFO, "00000000000003e9"},
    {"set apns", [](auto& m) { return m.create_KQ_SET_APNS(QStringLiteral("ab"), 7); }, KQ_SET_APNS, "0002 6162 0007"},
    {"clear apns", [](auto& m) { return m.create_KQ_SET_APNS(QString(), 7); }, KQ_SET_APNS, "0000 0007"},
    // 2026-01-05 09:00 UTC minus 15 days, then 30.
    {"get contact", [](auto& m) { return m.create_KQ_GET_CONTACT(); }, KQ_GET_CONTACT, "6947b710 0000001e"},
    {"verify, no key", [](auto& m) { return m.create_KQ_VERIFY_CHECKCODE(QStringLiteral("sid"), {}, true); },
     KQ_VERIFY_CHECKCODE, "0003 736964"},
    {"verify, key not crypted",
     [](auto& m) { return m.create_KQ_VERIFY_CHECKCODE(QStringLiteral("sid"), "key", false); }, KQ_VERIFY_CHECKCODE,
     "0003 736964"},
    {"verify, key crypted", [](auto& m) { return m.create_KQ_VERIFY_CHECKCODE(QStringLiteral("sid"), "key", true); },
     KQ_VERIFY_CHECKCODE, "0003 736964 00000000 01 0003 6b6579"},
    {"offline, none stored", [](auto& m) { return m.create_KQ_GET_OFFLINEMSG(std::nullopt); }, KQ_GET_OFFLINEMSG, ""},
    {"offline, after 5", [](auto& m) { return m.create_KQ_GET_OFFLINEMSG(5); }, KQ_GET_OFFLINEMSG, "0000000000000005"},
    {"message",
     [](auto& m) {
         return m.create_KQ_MESSAGE(1002, QStringLiteral("s1"), QStringLiteral("k.amr"), 300, QStringLiteral("1001"),
                                    QStringLiteral("k"), QStringLiteral("1500"));
     },
     KQ_MESSAGE,
     "00000000000003ea 0000000000000000 03ef 05 0002 7331 03 00 0005 6b2e616d72 000000000000012c 0000 0004 31303031 "
     "0001 6b 0004 31353030"},
    {"offline ack", [](auto& m) { return m.create_KQ_OFFLINEMSG_ACK(9); }, KQ_OFFLINEMSG_ACK, "0000000000000009"},
    {"nick", [](auto& m) { return m.create_KQ_NICK_NOTIFY(QStringLiteral("Bo")); }, KQ_NICK_NOTIFY, "0002 426f"},
    {"signature", [](auto& m) { return m.create_KQ_PERSONAL_SIGN_NOTIFY(QStringLiteral("x")); },
     KQ_PERSONAL_SIGN_NOTIFY, "0001 78"},
    {"picture", [](auto& m) { return m.create_KQ_PICTURE_NOTIFY(1, 0); }, KQ_PICTURE_NOTIFY, "00000001 00000000"},
    {"offline ack one", [](auto& m) { return m.create_KQ_OFFLINEMSG_ACK_ONE(9); }, KQ_OFFLINEMSG_ACK_ONE,
     "0000000000000009"},
    {"subscribe online", [](auto& m) { return m.create_KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE(kTwoPeers); },
     KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE, "0002 00000000000003ea 00000000000003eb"},
    {"point ack", [](auto& m) { return m.create_KQ_MULTPOINT_MSG_ACK(1002, 7, 9); }, KQ_MULTPOINT_MSG_ACK,
     "00000000000003ea 0000000000000007 0000000000000009"},
    {"point ack one", [](auto& m) { return m.create_KQ_MULTPOINT_MSG_ACK_ONE(1002, 7, 9); }, KQ_MULTPOINT_MSG_ACK_ONE,
     "00000000000003ea 0000000000000007 0000000000000009"},
    {"point list", [](auto& m) { return m.create_KQ_MULTPOINT_GET_LIST({1002}); }, KQ_MULTPOINT_GET_LIST,
     "0001 00000000000003ea"},
    {"group login", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_LOGIN(QStringLiteral("g1"), 0); },
     KQ_GROUP_CMD_C2N_LOGIN, "0002 6731 0000"},
    {"group logout", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_LOGOUT(QStringLiteral("g1"), 0); },
     KQ_GROUP_CMD_C2N_LOGOUT, "0002 6731 0000"},
    {"group start, nothing known",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS(QStringLiteral("g1"), 0, 0, 0); },
     KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS, "0002 6731 0000 0058"},
    {"group start after 12",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS(QStringLiteral("g1"), 0, 80, 12); },
     KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS, "0002 6731 0000 0050 000000000000000c"},
    {"group modify",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO(QStringLiteral("g1"), 0, QStringLiteral("n")); },
     KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO, "0002 6731 0000 0001 6e"},
    {"group dismiss", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_DISMISS(QStringLiteral("g1"), 0); },
     KQ_GROUP_CMD_C2N_DISMISS, "0002 6731 0000"},
    {"group quit", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_QUIT(QStringLiteral("g1"), 0); },
     KQ_GROUP_CMD_C2N_QUIT, "0002 6731 0000"},
    {"group join",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_JOIN(QStringLiteral("g1"), 0, QStringLiteral("hi")); },
     KQ_GROUP_CMD_C2N_JOIN, "0002 6731 0000 0002 6869"},
    {"group add members, then an empty text",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_ADD_MEMBER(QStringLiteral("g1"), 0, {1002}); },
     KQ_GROUP_CMD_C2N_ADD_MEMBER, "0002 6731 0000 0001 00000000000003ea 0000"},
    {"group approve",
     [](auto& m) {
         return m.create_KQ_GROUP_CMD_C2N_APPROVE(QStringLiteral("g1"), 0, 1002, 1, 2, QStringLiteral("ok"));
     },
     KQ_GROUP_CMD_C2N_APPROVE, "0002 6731 0000 00000000000003ea 0001 02 0002 6f6b"},
    {"group remove members, no text",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_REMOVE_MEMBER(QStringLiteral("g1"), 0, {1002}); },
     KQ_GROUP_CMD_C2N_REMOVE_MEMBER, "0002 6731 0000 0001 00000000000003ea"},
    {"group member role",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE(QStringLiteral("g1"), 0, 1, 2, 1, 1002); },
     KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE, "0002 6731 0000 0001 0002 0001 00000000000003ea"},
    {"group text",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_SEND_MSG(QStringLiteral("g1"), 0, 0, QStringLiteral("hi")); },
     KQ_GROUP_CMD_C2N_SEND_MSG, "0002 6731 0000 0000 0002 6869"},
    {"group voice",
     [](auto& m) {
         return m.create_KQ_GROUP_CMD_C2N_SEND_MSG(QStringLiteral("g1"), 0, QStringLiteral("s1"),
                                                   QStringLiteral("k.amr"), 300, QStringLiteral("1001"),
                                                   QStringLiteral("k"), QStringLiteral("1500"));
     },
     KQ_GROUP_CMD_C2N_SEND_MSG,
     "0002 6731 0000 0001 0002 7331 03 00 0005 6b2e616d72 000000000000012c 0000 0004 31303031 0001 6b 0004 31353030"},
    {"group ack", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_ACK_MSG(QStringLiteral("g1"), 0, 5); },
     KQ_GROUP_CMD_C2N_ACK_MSG, "0002 6731 0000 0000000000000005"},
    {"group ack sys", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_ACK_SYSMSG(QStringLiteral("g1"), 0, 5); },
     KQ_GROUP_CMD_C2N_ACK_SYSMSG, "0002 6731 0000 0000000000000005"},
    {"group ack private", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_ACK_PRIVMSG(QStringLiteral("g1"), 0, 5); },
     KQ_GROUP_CMD_C2N_ACK_PRIVMSG, "0002 6731 0000 0000000000000005"},
    {"group ack private sys",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG(QStringLiteral("g1"), 0, 5); },
     KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG, "0002 6731 0000 0000000000000005"},
    {"group ack outsider",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG(QStringLiteral("g1"), 0, 1002, 7, 9); },
     KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG, "0002 6731 0000 00000000000003ea 0000000000000007 0000000000000009"},
    {"group alive check", [](auto& m) { return m.create_KQ_GROUP_CMD_N2C_ALIVE_CHECK(QStringLiteral("g1"), 0); },
     KQ_GROUP_CMD_N2C_ALIVE_CHECK, "0002 6731 0000"},
    {"psp subscribe", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE(QStringLiteral("p9"), 40); },
     KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE, "0002 7039 0028"},
    {"psp unsubscribe", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE(QStringLiteral("p9"), 40); },
     KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE, "0002 7039 0028"},
    {"psp login", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_PSP_LOGIN(QStringLiteral("p9"), 40); },
     KQ_GROUP_CMD_C2N_PSP_LOGIN, "0002 7039 0028"},
    {"psp logout", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_PSP_LOGOUT(QStringLiteral("p9"), 40); },
     KQ_GROUP_CMD_C2N_PSP_LOGOUT, "0002 7039 0028"},
    {"psp start, default count",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(QStringLiteral("p9"), 40, 0); },
     KQ_GROUP_CMD_C2N_PSP_START_RECEIVING, "0002 7039 0028 0058"},
    {"psp reply",
     [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_PSP_REPLYMSG(QStringLiteral("p9"), 40, QStringLiteral("hi")); },
     KQ_GROUP_CMD_C2N_PSP_REPLYMSG, "0002 7039 0028 0002 6869"},
    {"psp ack app", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG(QStringLiteral("p9"), 40, 5); },
     KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG, "0002 7039 0028 0000000000000005"},
    {"psp ack user", [](auto& m) { return m.create_KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG(QStringLiteral("p9"), 40, 5); },
     KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG, "0002 7039 0028 0000000000000005"},
};

class OutPacketBuilderTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        IMCurrentUser::setUidSource([] { return kBuilderUid; });
    }
    void TearDown() override
    {
        IMCurrentUser::setUidSource({});
        VirtualClockTest::TearDown();
    }

    const IMOutPacketCreateManager& factory = IMOutPacketCreateManager::sharedManager();
};

TEST_F(OutPacketBuilderTest, EveryBuilderWritesItsGoldenBytes)
{
    quint32 previousSeq = 0;
    for (const BuilderRow& row : kBuilderRows) {
        SCOPED_TRACE(row.name);
        const IMOutPacket packet = row.build(factory);
        const QByteArray body = fromSpacedHex(row.bodyHex);
        EXPECT_EQ(packet.rawData.toHex(' '), expectedPacket(row.cmd, packet.header.dwSeq, body).toHex(' '));
        EXPECT_EQ(packet.header.wCmd, row.cmd);
        EXPECT_EQ(packet.header.dwLength, quint32(body.size()));
        // Each builder takes a new number, one more than the last.
        EXPECT_EQ(packet.header.dwSeq, previousSeq + 1);
        previousSeq = packet.header.dwSeq;
    }
}

TEST_F(OutPacketBuilderTest, FirstPacketCarriesSequenceOneAndHeaderIsExact)
{
    // Every test runs in a process of its own, so this is the first packet built.
    const IMOutPacket keepalive = factory.create_KQ_KEEPALIVE();
    EXPECT_EQ(keepalive.rawData.toHex(' '),
              fromSpacedHex("0000d438 0000 00000000000003e9 00000000 0011 00000001 00000000").toHex(' '));
    EXPECT_EQ(keepalive.rawData.size(), 28);
}

TEST_F(OutPacketBuilderTest, MultipointLoginCarriesTheGivenSequenceAndLeavesTheCounter)
{
    const IMOutPacket login = factory.create_KQ_MULTPOINT_LOGIN(77, 1, QStringLiteral("在线"),
                                                               QStringLiteral("iPhone"), 5001);
    const QByteArray body = fromSpacedHex("0001 0006 e59ca8e7babf 01 0006 6950686f6e65 0005 00001389 01");
    EXPECT_EQ(login.rawData.toHex(' '), expectedPacket(KQ_MULTPOINT_LOGIN, 77, body).toHex(' '));
    EXPECT_EQ(factory.create_KQ_KEEPALIVE().header.dwSeq, 1u);
}

TEST_F(OutPacketBuilderTest, LookupRequestIsTheTwentyLittleEndianBytes)
{
    EXPECT_EQ(factory.create_IMLBSOutPacket().rawData.toHex(' '),
              fromSpacedHex("4d3d2d1d 0200 00000000 0700 00000001 00000000").toHex(' '));
    // It takes no IM sequence number.
    EXPECT_EQ(factory.create_KQ_KEEPALIVE().header.dwSeq, 1u);
}

TEST_F(OutPacketBuilderTest, TextsAreCountedInUtf8Bytes)
{
    // "你好" is two characters and six bytes.
    const IMOutPacket packet = factory.create_KQ_NICK_NOTIFY(QStringLiteral("你好"));
    EXPECT_EQ(packet.rawData.mid(28).toHex(' '), fromSpacedHex("0006 e4bda0e5a5bd").toHex(' '));
}

TEST_F(OutPacketBuilderTest, OverlongTextIsCutOnACharacterBoundaryToFitItsCount)
{
    testsupport::LogRecorder log;
    // 21,846 three-byte characters: 65,538 bytes, one character too many.
    const QString text(21846, QChar(0x4E2D));
    const IMOutPacket packet = factory.create_KQ_NICK_NOTIFY(text);
    const QByteArray body = packet.rawData.mid(28);
    const int count = (quint8(body[0]) << 8) | quint8(body[1]);
    EXPECT_EQ(count, 65535);
    EXPECT_EQ(body.size(), 2 + count);
    EXPECT_EQ(QString::fromUtf8(body.mid(2)), QString(21845, QChar(0x4E2D)));
    EXPECT_TRUE(log.contains(platform::log::Level::Warn, QStringLiteral("is cut to 65535")));
}

TEST_F(OutPacketBuilderTest, OverlongIdListIsCutToFitItsCount)
{
    testsupport::LogRecorder log;
    const QList<quint64> uids(70000, 1);
    const IMOutPacket packet = factory.create_KQ_MULTPOINT_GET_LIST(uids);
    EXPECT_EQ(packet.header.dwLength, 2u + 65535u * 8u);
    EXPECT_EQ(packet.rawData.mid(28, 2).toHex(), "ffff");
    EXPECT_TRUE(log.contains(platform::log::Level::Warn, QStringLiteral("70000 ids")));
}

TEST(IMSequenceTest, ThreadsBuildingAtOnceGetDistinctNumbers)
{
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::vector<quint32>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&taken, t] {
            for (int i = 0; i < kEach; ++i)
                taken[t].push_back(IMOutPacketCreateManager::sharedManager().create_KQ_KEEPALIVE().header.dwSeq);
        });
    for (auto& thread : threads)
        thread.join();
    QSet<quint32> all;
    for (const auto& numbers : taken)
        for (quint32 seq : numbers)
            all.insert(seq);
    EXPECT_EQ(all.size(), kThreads * kEach);
    EXPECT_TRUE(all.contains(1));
    EXPECT_TRUE(all.contains(kThreads * kEach));
}

} // namespace
