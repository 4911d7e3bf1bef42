// Framing and parsing of a recorded stream of about 10 MB of mixed server packets, as socket
// reads of 16 KiB, against a bare frame walk of the same reads (buffered, each header and body
// field read once, each text decoded once, nothing kept), and against copying them with memcpy.
#include "RatioMain.h"

#include "im/net/IMCommand.h"
#include "im/net/IMPacketReceiver.h"
#include "im/net/Parser.h"

#include "platform/Log.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <QList>

#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>
#include <numeric>
#include <random>

namespace {

using namespace im;

constexpr qsizetype kStreamBytes = 10 * 1024 * 1024;
constexpr qsizetype kReadBytes = 16 * 1024;

void appendPacket(QByteArray& stream, quint16 cmd, quint32 seq, const QByteArray& body)
{
    IMPacketHeader header;
    header.dwFlag = IMPacketHeader::kFlag;
    header.wStatusCode = kIMStatusSuccess;
    header.qwUin = 1001;
    header.wCmd = cmd;
    header.dwSeq = seq;
    header.dwLength = quint32(body.size());
    header.appendTo(stream);
    stream.append(body);
}

QByteArray groupKey()
{
    QByteArray key;
    Parser::appendNSString(QStringLiteral("g1"), key);
    Parser::appendUInt16(0, key);
    return key;
}

// Messages with texts of 10 to 400 characters (some Chinese), group message pages, offline
// pages, presence changes and heartbeat answers, in a fixed pseudo-random order.
QByteArray recordStream()
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> kind(0, 9), textLength(10, 400);
    QByteArray stream;
    stream.reserve(kStreamBytes + 64 * 1024);
    quint32 seq = 0;
    while (stream.size() < kStreamBytes) {
        ++seq;
        const QString text = QString(textLength(random), seq % 3 ? QChar(u'x') : QChar(0x4F60));
        QByteArray body;
        switch (kind(random)) {
        case 0: case 1: case 2: case 3: // a peer message
            Parser::appendUInt8(0, body);
            Parser::appendUInt64(1002, body);
            Parser::appendUInt64(7, body);
            Parser::appendUInt32(seq, body);
            Parser::appendUInt64(seq, body);
            Parser::appendNSString(text, body);
            Parser::appendNSString(QStringLiteral("113|iPhone|17.0|1.0|tovane"), body);
            appendPacket(stream, KQ_SRV_MSG, 0, body);
            break;
        case 4: case 5: { // a page of five group messages
            body = groupKey();
            Parser::appendUInt16(5, body);
            for (int i = 0; i < 5; ++i) {
                QByteArray chat;
                Parser::appendUInt64(1003, chat);
                Parser::appendUInt64(8, chat);
                Parser::appendNSString(QStringLiteral("112|Linux"), chat);
                Parser::appendNSString(text, chat);
                Parser::appendUInt64(seq * 10 + i, body);
                Parser::appendUInt16(0, body);
                Parser::appendUInt32(seq, body);
                Parser::appendUInt16(quint16(chat.size()), body);
                body.append(chat);
            }
            appendPacket(stream, KQ_GROUP_CMD_N2C_MSG, 0, body);
            break;
        }
        case 6: { // an offline page of three stored messages
            QByteArray stored;
            Parser::appendUInt8(0, stored);
            Parser::appendUInt64(1002, stored);
            Parser::appendUInt64(7, stored);
            Parser::appendUInt32(seq, stored);
            Parser::appendUInt64(seq, stored);
            Parser::appendNSString(text, stored);
            Parser::appendNSString(QStringLiteral("pc"), stored);
            Parser::appendUInt16(3, body);
            for (int i = 0; i < 3; ++i) {
                Parser::appendUInt64(seq * 10 + i, body);
                Parser::appendUInt16(KQ_SRV_MSG, body);
                Parser::appendUInt16(quint16(stored.size()), body);
                body.append(stored);
            }
            appendPacket(stream, KQ_GET_OFFLINEMSG, seq, body);
            break;
        }
        case 7: case 8: // a presence change
            Parser::appendUInt64(1002, body);
            Parser::appendUInt16(1, body);
            Parser::appendNSString(QStringLiteral("在线"), body);
            appendPacket(stream, KQ_SRV_STATUS_CHANGED, 0, body);
            break;
        default: // a heartbeat answer
            appendPacket(stream, KQ_KEEPALIVE, seq, {});
            break;
        }
    }
    return stream;
}

const QList<QByteArray>& recordedReads()
{
    static const QList<QByteArray> reads = [] {
        const QByteArray stream = recordStream();
        QList<QByteArray> cut;
        for (qsizetype at = 0; at < stream.size(); at += kReadBytes)
            cut.append(stream.mid(at, kReadBytes));
        return cut;
    }();
    return reads;
}

qint64 totalBytes(const QList<QByteArray>& reads)
{
    qint64 total = 0;
    for (const QByteArray& read : reads)
        total += read.size();
    return total;
}

void BM_ImFrameAndParse(benchmark::State& state)
{
    const QList<QByteArray>& reads = recordedReads();
    for (auto _ : state) {
        IMPacketReceiver receiver;
        qint64 packets = 0;
        const auto count = [&packets](const IMReceivedPacketPtr&) { ++packets; };
        for (const QByteArray& read : reads) {
            if (!receiver.receive(read, count).ok()) {
                state.SkipWithError("the recorded stream did not frame");
                return;
            }
        }
        benchmark::DoNotOptimize(packets);
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(reads));
}
BENCHMARK(BM_ImFrameAndParse)->Unit(benchmark::kMillisecond);

// The floor of what framing and parsing must do: reads appended to one buffer, whole frames cut
// from it, and every field of the five kinds of packet in the stream read once in order, the
// texts decoded to QString; no packet objects, no checks beyond the lengths the walk needs.
class BareFrameWalk {
public:
    // Returns the fields and texts read, so the compiler keeps the work.
    qint64 walk(const QByteArray& read)
    {
        m_buffer.append(read);
        qint64 seen = 0;
        qsizetype at = 0;
        while (m_buffer.size() - at >= IMPacketHeader::kLength) {
            const auto* header = reinterpret_cast<const uchar*>(m_buffer.constData()) + at;
            const quint16 cmd = qFromBigEndian<quint16>(header + 18);
            const quint32 length = qFromBigEndian<quint32>(header + 24);
            if (m_buffer.size() - at - IMPacketHeader::kLength < qsizetype(length))
                break;
            m_at = header;
            seen += inOrder({number<quint32>(), number<quint16>(), number<quint64>(), number<quint32>(),
                             number<quint16>(), number<quint32>(), number<quint32>()});
            seen += body(cmd);
            at += IMPacketHeader::kLength + length;
        }
        m_buffer.remove(0, at);
        return seen;
    }

private:
    // Fields read as qint64, so a braced list of them (read left to right) can be summed.
    template<typename T>
    qint64 number()
    {
        const T value = qFromBigEndian<T>(m_at);
        m_at += sizeof(T);
        return qint64(value);
    }
    qint64 text()
    {
        const auto bytes = quint16(number<quint16>());
        const QString decoded = QString::fromUtf8(reinterpret_cast<const char*>(m_at), bytes);
        m_at += bytes;
        return decoded.size();
    }
    static qint64 inOrder(std::initializer_list<qint64> fields) { return std::accumulate(fields.begin(), fields.end(), qint64(0)); }
    // type, peer, point, time, message id, text, description
    qint64 peerMessage()
    {
        return inOrder({number<quint8>(), number<quint64>(), number<quint64>(), number<quint32>(), number<quint64>(),
                        text(), text()});
    }

    qint64 body(quint16 cmd)
    {
        qint64 seen = 0;
        switch (cmd) {
        case KQ_SRV_MSG:
            return peerMessage();
        case KQ_GROUP_CMD_N2C_MSG: // key, page of (id, flags, seq, length, sender, point, device, text)
            seen = inOrder({text(), number<quint16>()});
            for (auto n = number<quint16>(); n > 0; --n)
                seen += inOrder({number<quint64>(), number<quint16>(), number<quint32>(), number<quint16>(),
                                 number<quint64>(), number<quint64>(), text(), text()});
            return seen;
        case KQ_GET_OFFLINEMSG: // page of (id, command, length, stored message)
            for (auto n = number<quint16>(); n > 0; --n)
                seen += inOrder({number<quint64>(), number<quint16>(), number<quint16>(), peerMessage()});
            return seen;
        case KQ_SRV_STATUS_CHANGED: // user, status, status text
            return inOrder({number<quint64>(), number<quint16>(), text()});
        default:
            return 0;
        }
    }

    QByteArray m_buffer;
    const uchar* m_at = nullptr;
};

void BM_BareFrameWalk(benchmark::State& state)
{
    const QList<QByteArray>& reads = recordedReads();
    for (auto _ : state) {
        BareFrameWalk walk;
        qint64 seen = 0;
        for (const QByteArray& read : reads)
            seen += walk.walk(read);
        benchmark::DoNotOptimize(seen);
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(reads));
}
BENCHMARK(BM_BareFrameWalk)->Unit(benchmark::kMillisecond);

void BM_MemcpyReads(benchmark::State& state)
{
    const QList<QByteArray>& reads = recordedReads();
    QByteArray destination(totalBytes(reads), Qt::Uninitialized);
    for (auto _ : state) {
        char* out = destination.data();
        for (const QByteArray& read : reads) {
            std::memcpy(out, read.constData(), size_t(read.size()));
            out += read.size();
        }
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(reads));
}
BENCHMARK(BM_MemcpyReads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Incomplete bodies at read boundaries are logged at info level; the figures leave logging out.
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"IM framing and parsing of a 10 MB stream vs a bare frame walk",
                                         "BM_ImFrameAndParse", "BM_BareFrameWalk"},
                                        {"IM framing and parsing of a 10 MB stream vs memcpy", "BM_ImFrameAndParse",
                                         "BM_MemcpyReads"}});
}
