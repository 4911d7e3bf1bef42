// Framing of the received byte stream: whole packets in arrival order however the stream is
// cut, and a stream that cannot go on (bad mark, over-long body) reported to its owner.
#include "WireEncoder.h"

#include "im/model/IMMessagePackets.h"
#include "im/model/IMSessionPackets.h"
#include "im/net/IMCommand.h"
#include "im/net/IMPacketReceiver.h"

#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace im;
using imtest::Body;

// A stream of mixed packets: messages with texts of varying length, empty answers, contact
// pages and a command nobody parses (dropped, the packets behind it read on).
struct RecordedStream {
    QByteArray bytes;
    QList<quint32> parsedSeqs; // the sequence numbers the receiver must hand on, in order
};

RecordedStream mixedStream(int packets, std::mt19937& random)
{
    RecordedStream stream;
    std::uniform_int_distribution<int> kind(0, 3), length(0, 300);
    for (int i = 0; i < packets; ++i) {
        const quint32 seq = quint32(i + 1);
        switch (kind(random)) {
        case 0:
            stream.bytes += imtest::packet(KQ_SRV_MSG, seq,
                                           Body().u8(0).u64(1002).u64(7).u32(seq).u64(seq)
                                               .str(QByteArray(length(random), 'x')).str("pc"));
            break;
        case 1:
            stream.bytes += imtest::packet(KQ_KEEPALIVE, seq, {});
            break;
        case 2:
            stream.bytes += imtest::packet(KQ_GET_CONTACT, seq, Body().u16(2).u64(1002).u32(1).u64(1003).u32(2));
            break;
        case 3:
            stream.bytes += imtest::packet(KQ_MULTPOINT_MSG_ACK, seq, Body().u64(1));
            continue; // not handed on
        }
        stream.parsedSeqs.append(seq);
    }
    return stream;
}

QList<quint32> feed(IMPacketReceiver& receiver, const QList<QByteArray>& reads, bool* failed = nullptr)
{
    QList<quint32> seqs;
    for (const QByteArray& read : reads) {
        const auto status = receiver.receive(read, [&seqs](const IMReceivedPacketPtr& packet) {
            seqs.append(packet->header.dwSeq);
        });
        if (!status.ok() && failed)
            *failed = true;
    }
    return seqs;
}

// The framing logs every incomplete body and every dropped packet; only the recorder hears them.
struct QuietConsole {
    QuietConsole() { platform::log::removeAllSinks(); }
};

class PacketFramingTest : public ::testing::Test {
protected:
    QuietConsole quiet; // before the recorder, whose sink must stay
    testsupport::LogRecorder log;
};

TEST_F(PacketFramingTest, RandomSplitsAndMergesYieldEveryPacketOnceInOrder)
{
    std::mt19937 random(20260105);
    const RecordedStream stream = mixedStream(400, random);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Reads of 1 byte up to several packets at once.
        std::uniform_int_distribution<qsizetype> readLength(1, round % 2 ? 40 : 2000);
        QList<QByteArray> reads;
        for (qsizetype at = 0; at < stream.bytes.size();) {
            const qsizetype n = qMin(readLength(random), stream.bytes.size() - at);
            reads.append(stream.bytes.mid(at, n));
            at += n;
        }
        IMPacketReceiver receiver;
        bool failed = false;
        EXPECT_EQ(feed(receiver, reads, &failed), stream.parsedSeqs);
        EXPECT_FALSE(failed);
        EXPECT_EQ(receiver.bufferedBytes(), 0);
    }
}

TEST_F(PacketFramingTest, PacketArrivingInPiecesIsHandledOnceAfterItsLastByte)
{
    const QByteArray packet = imtest::packet(KQ_MSG, 9, Body().u32(1).u64(2));
    IMPacketReceiver receiver;
    // Inside the header: nothing logged, nothing handed on.
    EXPECT_TRUE(feed(receiver, {packet.first(10)}).isEmpty());
    EXPECT_FALSE(log.contains(QStringLiteral("包体未完整")));
    // Header whole, body not: logged as incomplete at each read.
    EXPECT_TRUE(feed(receiver, {packet.mid(10, 20)}).isEmpty());
    EXPECT_TRUE(feed(receiver, {packet.mid(30, 5)}).isEmpty());
    EXPECT_EQ(log.messages().filter(QStringLiteral("[NORMAL] 包体未完整[已收=7, 总长=12]")).size(), 1);
    EXPECT_EQ(feed(receiver, {packet.mid(35)}), QList<quint32>{9});
}

TEST_F(PacketFramingTest, EmptyBodyIsWholeWithItsHeader)
{
    IMPacketReceiver receiver;
    EXPECT_EQ(feed(receiver, {imtest::packet(KQ_KEEPALIVE, 3, {})}), QList<quint32>{3});
}

TEST_F(PacketFramingTest, BadMarkEndsTheStreamUntilReset)
{
    const QByteArray good = imtest::packet(KQ_KEEPALIVE, 1, {});
    imtest::Header badHeader;
    badHeader.flag = 0xD439;
    const QByteArray bad = imtest::packet(badHeader, {});

    IMPacketReceiver receiver;
    QList<quint32> seqs;
    const auto collect = [&seqs](const IMReceivedPacketPtr& packet) { seqs.append(packet->header.dwSeq); };
    // The packet before the bad one is handed on; the bad one and the good one behind it not.
    const auto status = receiver.receive(good + bad + imtest::packet(KQ_KEEPALIVE, 2, {}), collect);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().domain, IMPacketReceiver::kErrorDomain);
    EXPECT_EQ(status.error().code, IMPacketReceiver::BadMark);
    EXPECT_EQ(seqs, QList<quint32>{1});
    EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("[ERROR] 包头标识[=54329]出错。")));
    // The stream stays refused: nothing more is framed or held.
    EXPECT_FALSE(receiver.receive(imtest::packet(KQ_KEEPALIVE, 3, {}), collect).ok());
    EXPECT_EQ(receiver.bufferedBytes(), 0);
    EXPECT_EQ(seqs, QList<quint32>{1});
    // A new connection starts afresh.
    receiver.reset();
    EXPECT_TRUE(receiver.receive(imtest::packet(KQ_KEEPALIVE, 4, {}), collect).ok());
    EXPECT_EQ(seqs, (QList<quint32>{1, 4}));
}

TEST_F(PacketFramingTest, BodyAboveTheCapEndsTheStreamWithoutWaitingForIt)
{
    IMPacketReceiver receiver(1024);
    // A header announcing 4 GB, with a few body bytes behind it.
    const QByteArray header = imtest::packet(KQ_SRV_MSG, 1, {}).first(24) + QByteArray::fromHex("ffffffff") + "abc";
    const auto status = receiver.receive(header, [](const IMReceivedPacketPtr&) { ADD_FAILURE(); });
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, IMPacketReceiver::BodyTooLong);
    EXPECT_EQ(receiver.bufferedBytes(), 0);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("above the cap of 1024")));

    // A body exactly at the cap is fine.
    IMPacketReceiver atCap(1024);
    const QByteArray contacts = Body().u16(85).raw(QByteArray(85 * 12, '\0')).raw(QByteArray(1024 - 2 - 85 * 12, '\0'));
    ASSERT_EQ(contacts.size(), 1024);
    QList<quint32> seqs = feed(atCap, {imtest::packet(KQ_GET_CONTACT, 5, contacts)});
    EXPECT_EQ(seqs, QList<quint32>{5});
}

TEST_F(PacketFramingTest, TruncatedBodyIsDroppedAndThePacketsBehindItRead)
{
    // The header's length is honest, but the body is shorter than its command's layout.
    const QByteArray shortMessage = imtest::packet(KQ_SRV_MSG, 1, Body().u8(0).u64(1002));
    IMPacketReceiver receiver;
    EXPECT_EQ(feed(receiver, {shortMessage + imtest::packet(KQ_KEEPALIVE, 2, {})}), QList<quint32>{2});
    EXPECT_TRUE(log.contains(platform::log::Level::Error, QStringLiteral("dispatch fail 31")));
}

TEST_F(PacketFramingTest, HandlerThatResetsTheReceiverEndsThePass)
{
    IMPacketReceiver receiver;
    QList<quint32> seqs;
    const QByteArray two = imtest::packet(KQ_KEEPALIVE, 1, {}) + imtest::packet(KQ_KEEPALIVE, 2, {});
    const auto status = receiver.receive(two, [&](const IMReceivedPacketPtr& packet) {
        seqs.append(packet->header.dwSeq);
        receiver.reset(); // the connection was closed from inside a handler
    });
    EXPECT_TRUE(status.ok());
    EXPECT_EQ(seqs, QList<quint32>{1});
    EXPECT_EQ(receiver.bufferedBytes(), 0);
}

} // namespace
