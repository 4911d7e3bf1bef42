// The IM server's codec against bytes written out by hand: the header, the field encodings,
// the framer's cuts and refusals, and the request bodies it reads.
#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/PacketFramer.h"
#include "devserver/im/detail/PacketHeader.h"
#include "devserver/im/detail/ServerBodies.h"
#include "devserver/im/detail/WireReader.h"
#include "devserver/im/detail/WireWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace devserver::im::detail;
using namespace Qt::StringLiterals;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

TEST(WireCodecTest, HeaderIsTwentyEightBigEndianBytes)
{
    PacketHeader header;
    header.status = 200;
    header.uin = 0x0102030405060708;
    header.command = 32;
    header.sequence = 7;
    const QByteArray packet = encodePacket(header, "abc");
    EXPECT_EQ(packet, hex("0000D438 00C8 0102030405060708 00000000 0020 00000007 00000003") + "abc");

    // Packets for one socket are appended to one buffer, each with its own length.
    QByteArray both = "kept";
    appendPacket(both, header, "abc");
    header.sequence = 8;
    appendPacket(both, header, {});
    EXPECT_EQ(both, "kept" + packet + hex("0000D438 00C8 0102030405060708 00000000 0020 00000008 00000000"));

    const PacketHeader read = PacketHeader::read(packet.constData());
    EXPECT_EQ(read.flag, 0xD438u);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.uin, 0x0102030405060708u);
    EXPECT_EQ(read.command, 32);
    EXPECT_EQ(read.sequence, 7u);
    EXPECT_EQ(read.bodyLength, 3u);
}

TEST(WireCodecTest, FieldsAreBigEndianAndStringsCountBytes)
{
    QByteArray out;
    WireWriter(out).u8(0xAB).u16(0x0102).u32(0x03040506).u64(0x0708090A0B0C0D0E).text(QStringLiteral("中a")).text({});
    EXPECT_EQ(out, hex("AB 0102 03040506 0708090A0B0C0D0E 0004 E4B8AD61 0000"));
    // Bytes of the buffer itself, which moves as it grows, are copied whole.
    QByteArray grown = "abcdefgh";
    grown.squeeze();
    WireWriter(grown).raw(grown).bytes(QByteArrayView(grown).first(2));
    EXPECT_EQ(grown, "abcdefghabcdefgh" + hex("0002") + "ab");

    WireReader reader(out);
    EXPECT_EQ(reader.u8(), 0xAB);
    EXPECT_EQ(reader.u16(), 0x0102);
    EXPECT_EQ(reader.u32(), 0x03040506u);
    EXPECT_EQ(reader.u64(), 0x0708090A0B0C0D0Eu);
    EXPECT_EQ(reader.text(), QStringLiteral("中a"));
    EXPECT_EQ(reader.bytes(), QByteArray());
    EXPECT_TRUE(reader.ok());
    EXPECT_TRUE(reader.atEnd());
}

TEST(WireCodecTest, ReaderNeverReadsPastTheEnd)
{
    const struct {
        const char* name;
        QByteArray bytes;
        std::function<void(WireReader&)> read;
    } cases[] = {
        {"u16 from one byte", hex("01"), [](WireReader& r) { r.u16(); }},
        {"u64 from seven bytes", hex("01020304050607"), [](WireReader& r) { r.u64(); }},
        {"string longer than the rest", hex("0005 616263"), [](WireReader& r) { r.bytes(); }},
        {"count alone cut", hex("00"), [](WireReader& r) { r.text(); }},
        {"a read after a failed one", hex("0001"), [](WireReader& r) { r.u32(); r.u8(); }},
    };
    for (const auto& c : cases) {
        WireReader reader(c.bytes);
        c.read(reader);
        EXPECT_FALSE(reader.ok()) << c.name;
    }
}

QByteArray framedPacket(quint16 command, const QByteArray& body, quint32 flag = PacketHeader::kFlag)
{
    PacketHeader header;
    header.flag = flag;
    header.command = command;
    return encodePacket(header, body);
}

// Feeds the chunks one by one and answers what the framer gave: a command word per packet,
// "more" when it waited, "bad-flag" or "too-long" when it refused.
QStringList frame(const QList<QByteArray>& chunks, quint32 cap = 64)
{
    PacketFramer framer(cap);
    QStringList events;
    for (const auto& chunk : chunks) {
        framer.append(chunk);
        for (;;) {
            InPacket packet;
            const auto outcome = framer.next(packet);
            if (outcome == PacketFramer::Outcome::Packet) {
                events << QString::number(packet.header.command) + u':' + QString::fromLatin1(packet.body);
                continue;
            }
            events << (outcome == PacketFramer::Outcome::NeedMore ? u"more"_s
                       : outcome == PacketFramer::Outcome::BadFlag ? u"bad-flag"_s
                                                                    : u"too-long"_s);
            break;
        }
    }
    return events;
}

TEST(WireCodecTest, FramerCutsTheStream)
{
    const QByteArray a = framedPacket(32, "hello");
    const QByteArray b = framedPacket(17, {});
    const struct {
        const char* name;
        QList<QByteArray> chunks;
        QStringList events;
    } cases[] = {
        {"two packets in one read", {a + b}, {u"32:hello"_s, u"17:"_s, u"more"_s}},
        {"a read ending inside the header", {a.first(10), a.mid(10)}, {u"more"_s, u"32:hello"_s, u"more"_s}},
        {"a body in two reads", {a.first(30), a.mid(30) + b}, {u"more"_s, u"32:hello"_s, u"17:"_s, u"more"_s}},
        {"an empty body is whole with its header", {b}, {u"17:"_s, u"more"_s}},
        {"a bad mark after a good packet", {a + framedPacket(32, "x", 0xD439)}, {u"32:hello"_s, u"bad-flag"_s}},
        {"a body above the cap", {framedPacket(32, QByteArray(65, 'x'))}, {u"too-long"_s}},
        {"a body at the cap", {framedPacket(32, QByteArray(64, 'x'))}, {u"32:"_s + QString(64, u'x'), u"more"_s}},
        {"nothing after a refusal", {framedPacket(1, {}, 0), b}, {u"bad-flag"_s, u"bad-flag"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame(c.chunks), c.events) << c.name;
}

TEST(WireCodecTest, RequestBodiesReadWholeOrNotAtAll)
{
    // Each body whole, then cut by one byte: the whole one reads, the cut one does not; a byte
    // more at the end is ignored.
    const struct {
        const char* name;
        QByteArray body;
        std::function<bool(QByteArrayView)> parses;
    } cases[] = {
        {"117 with key data", hex("0003 736964 00000000 01 0002 6B79"),
         [](QByteArrayView b) { return VerifyCheckCodeRequest::parse(b).has_value(); }},
        {"36864 point login", hex("0001 0000 01 0003 313133 0005 000003E9 01"),
         [](QByteArrayView b) { return MultpointLoginRequest::parse(b).has_value(); }},
        {"32 message", hex("00 00000000000003EA 0002 6869"), [](QByteArrayView b) { return MsgRequest::parse(b).has_value(); }},
        {"36869 acknowledgement", QByteArray(24, '\1'), [](QByteArrayView b) { return PointAckRequest::parse(b).has_value(); }},
        {"36878 two users", hex("0002 0000000000000001 0000000000000002"),
         [](QByteArrayView b) { return UserListRequest::parse(b).has_value(); }},
        {"65088 chat", hex("0002 6731 0000 0000 0002 6869"), [](QByteArrayView b) { return GroupSendRequest::parse(b).has_value(); }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.parses(c.body)) << c.name;
        EXPECT_FALSE(c.parses(c.body.chopped(1))) << c.name << " cut";
        EXPECT_TRUE(c.parses(QByteArray(c.body).append('\0'))) << c.name << " with a byte more";
    }
}

TEST(WireCodecTest, OptionalTrailingFieldsAreReadWhenPresent)
{
    // The session check's key data is optional, but once begun it must be whole.
    EXPECT_EQ(VerifyCheckCodeRequest::parse(hex("0003 736964"))->sid, QStringLiteral("sid"));
    EXPECT_FALSE(VerifyCheckCodeRequest::parse(hex("0003 736964 00")).has_value());

    EXPECT_FALSE(GetOfflineMsgRequest::parse({})->after.has_value());
    EXPECT_EQ(GetOfflineMsgRequest::parse(hex("0000000000000009"))->after, 9u);
    EXPECT_FALSE(GetOfflineMsgRequest::parse(hex("0009")).has_value());

    const auto withoutId = GroupStartReceivingRequest::parse(hex("0002 6731 0000 0050"));
    ASSERT_TRUE(withoutId);
    EXPECT_EQ(withoutId->count, 80);
    EXPECT_FALSE(withoutId->lastId.has_value());
    const auto withId = GroupStartReceivingRequest::parse(hex("0002 6731 0000 0050 000000000000002A"));
    ASSERT_TRUE(withId);
    EXPECT_EQ(withId->lastId, 42u);

    // A count the body cannot hold is refused before anything is reserved for it.
    EXPECT_FALSE(UserListRequest::parse(hex("FFFF 0000000000000001")).has_value());
}

TEST(WireCodecTest, ServerMessageBodyLayout)
{
    const ServerBodies::Sender sender{1001, 0x55, "113|x"};
    EXPECT_EQ(ServerBodies::srvMsg(0, sender, 0x11223344, 9, "hi"),
              hex("00 00000000000003E9 0000000000000055 11223344 0000000000000009 0002 6869 0005 3131337C78"));
    StoredGroupMessage message{7, 0, 0x01020304, ServerBodies::groupChatBlock(sender, "yo")};
    EXPECT_EQ(ServerBodies::groupMessages({QStringLiteral("g1"), 2}, {message}),
              hex("0002 6731 0002 0001 0000000000000007 0000 01020304 001B"
                  " 00000000000003E9 0000000000000055 0005 3131337C78 0002 796F"));
}

} // namespace
