// Framing and parsing of a recorded stream of about 10 MB of mixed server packets, as socket
// reads of 16 KiB, against copying the same reads with memcpy.
#include "RatioMain.h"

#include "im/net/IMCommand.h"
#include "im/net/IMPacketReceiver.h"
#include "im/net/Parser.h"

#include "platform/Log.h"

#include <QByteArray>
#include <QList>

#include <benchmark/benchmark.h>

#include <cstring>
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
                                       {{"IM framing and parsing of a 10 MB stream vs memcpy", "BM_ImFrameAndParse",
                                         "BM_MemcpyReads"}});
}
