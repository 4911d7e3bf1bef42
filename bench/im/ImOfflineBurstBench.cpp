// An offline burst of 5,000 one-to-one messages: the answer's pages (206 ... 206, then the last
// page) as socket reads of 16 KiB, framed, parsed, collected and dispatched to a subscribed
// handler as the IM service does, against the same reads framed and parsed without dispatch.
#include "RatioMain.h"

#include "im/net/IMCommand.h"
#include "im/net/IMCommandDispatcher.h"
#include "im/net/IMPacketReceiver.h"
#include "im/net/Parser.h"
#include "im/service/detail/IMOfflineMsgsCache.h"

#include "platform/Log.h"

#include <QByteArray>
#include <QList>

#include <benchmark/benchmark.h>

namespace {

using namespace im;

constexpr int kMessages = 5000;
constexpr int kPageSize = 20;
constexpr qsizetype kReadBytes = 16 * 1024;

void appendPage(QByteArray& stream, quint16 status, const QByteArray& body)
{
    IMPacketHeader header;
    header.dwFlag = IMPacketHeader::kFlag;
    header.wStatusCode = status;
    header.qwUin = 1001;
    header.wCmd = KQ_GET_OFFLINEMSG;
    header.dwSeq = 7;
    header.dwLength = quint32(body.size());
    header.appendTo(stream);
    stream.append(body);
}

// Pages of 20 stored messages with texts of 30 to 120 characters, then an empty last page.
QList<QByteArray> recordedReads()
{
    QByteArray stream;
    for (int first = 0; first < kMessages; first += kPageSize) {
        QByteArray page;
        Parser::appendUInt16(kPageSize, page);
        for (int i = first; i < first + kPageSize; ++i) {
            QByteArray stored;
            Parser::appendUInt8(0, stored);
            Parser::appendUInt64(1002, stored);
            Parser::appendUInt64(7, stored);
            Parser::appendUInt32(quint32(1700000000 + i), stored);
            Parser::appendUInt64(quint64(i + 1), stored);
            Parser::appendNSString(QString(30 + i % 91, i % 2 ? QChar(u'x') : QChar(0x4F60)), stored);
            Parser::appendNSString(QStringLiteral("113|iPhone|17.0|1.0|tovane"), stored);
            Parser::appendUInt64(quint64(i + 1), page);
            Parser::appendUInt16(KQ_SRV_MSG, page);
            Parser::appendUInt16(quint16(stored.size()), page);
            page.append(stored);
        }
        appendPage(stream, kIMStatusPartial, page);
    }
    QByteArray last;
    Parser::appendUInt16(0, last);
    appendPage(stream, kIMStatusSuccess, last);

    QList<QByteArray> reads;
    for (qsizetype at = 0; at < stream.size(); at += kReadBytes)
        reads.append(stream.mid(at, kReadBytes));
    return reads;
}

const QList<QByteArray>& reads()
{
    static const QList<QByteArray> recorded = recordedReads();
    return recorded;
}

class CountingHandler final : public ISubscribeNotify {
public:
    void onMessageArrived(const IMReceivedPacketPtr& packet) override { sum += packet->header.wCmd; }
    quint64 sum = 0;
};

void BM_OfflineBurstDispatched(benchmark::State& state)
{
    auto handler = std::make_shared<CountingHandler>();
    IMCommandDispatcher dispatcher;
    dispatcher.subscribe(handler, {KQ_SRV_MSG});
    for (auto _ : state) {
        IMPacketReceiver receiver;
        IMOfflineMsgsCache cache;
        qint64 dispatched = 0;
        const auto filter = [&](const IMReceivedPacketPtr& packet) {
            const auto page = std::static_pointer_cast<IMOfflineMsg>(packet);
            if (const auto messages = cache.take(*page)) {
                for (const IMReceivedPacketPtr& message : *messages)
                    dispatched += dispatcher.dispatchIMInPacket(message) ? 1 : 0;
            }
        };
        for (const QByteArray& read : reads()) {
            if (!receiver.receive(read, filter).ok()) {
                state.SkipWithError("the recorded pages did not frame");
                return;
            }
        }
        if (dispatched != kMessages) {
            state.SkipWithError("not every message was dispatched");
            return;
        }
    }
    benchmark::DoNotOptimize(handler->sum);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_OfflineBurstDispatched)->Unit(benchmark::kMillisecond);

void BM_OfflineBurstFramedAndParsed(benchmark::State& state)
{
    for (auto _ : state) {
        IMPacketReceiver receiver;
        qint64 pages = 0;
        for (const QByteArray& read : reads()) {
            if (!receiver.receive(read, [&pages](const IMReceivedPacketPtr&) { ++pages; }).ok()) {
                state.SkipWithError("the recorded pages did not frame");
                return;
            }
        }
        benchmark::DoNotOptimize(pages);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_OfflineBurstFramedAndParsed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"IM offline burst of 5,000 messages dispatched vs framed and parsed only",
                                         "BM_OfflineBurstDispatched", "BM_OfflineBurstFramedAndParsed"}});
}
