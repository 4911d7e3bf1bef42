// Gzip of a 10 MB body: the SDK's compression with its growing buffer against one deflate call
// into a buffer of deflateBound's size (the floor; both give the same bytes).
#include "foundation_sdk/category/ZEBDataGzip.h"

#include "RatioMain.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <zlib.h>

namespace {

const QByteArray& body()
{
    static const QByteArray bytes = [] {
        static const char* const words[] = {"campus ", "message ", "\xe6\xb6\x88\xe6\x81\xaf ", "42 ", "{\"id\":"};
        QRandomGenerator random(11);
        QByteArray data;
        data.reserve(10 * 1024 * 1024);
        while (data.size() < 10 * 1024 * 1024)
            data += words[random.bounded(5)];
        return data;
    }();
    return bytes;
}

void BM_ZEBGzip(benchmark::State& state)
{
    for (auto _ : state) {
        const auto compressed = zeb_dataByGZipCompressing(body());
        if (!compressed)
            state.SkipWithError("compression failed");
        benchmark::DoNotOptimize(compressed.value().data());
    }
}

void BM_OneShotDeflate(benchmark::State& state)
{
    for (auto _ : state) {
        z_stream stream{};
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
        QByteArray out(qsizetype(deflateBound(&stream, uLong(body().size()))), Qt::Uninitialized);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body().constData()));
        stream.avail_in = uInt(body().size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
            state.SkipWithError("deflate failed");
        out.resize(qsizetype(stream.total_out));
        deflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_ZEBGzip)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_OneShotDeflate)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWithRatios(argc, argv, {{"gzip of 10 MB, SDK vs one-shot deflate", "BM_ZEBGzip/iterations:10/repeats:3",
                                                     "BM_OneShotDeflate/iterations:10/repeats:3"}});
}
