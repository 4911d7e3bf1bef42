// The MD5 that describes a shared-disk upload: a 200 MB file read in 64-KiB pieces on a worker
// of the global queue (the calling thread waits for the answer), against OpenSSL's MD5 over the
// same bytes already in memory. The ratio is what reading the file and the hop to the worker
// cost on top of the digest itself.
#include "group/share/ShareFileDigest.h"

#include "platform/DispatchQueue.h"

#include "RatioMain.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdio>
#include <future>
#include <memory>

namespace {

constexpr qint64 kFileSize = 200LL * 1024 * 1024;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};

Fixture* fixture = nullptr;

bool makeFixture()
{
    static Fixture made;
    if (!made.dir.isValid())
        return false;
    made.path = made.dir.filePath(QStringLiteral("upload.bin"));
    made.bytes.resize(kFileSize);
    quint32 state = 2463534242u;
    for (qint64 i = 0; i < kFileSize; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        made.bytes[i] = static_cast<char>(state);
    }
    QFile file(made.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(made.bytes) != made.bytes.size())
        return false;
    fixture = &made;
    return true;
}

void BM_UploadDigestOnWorker(benchmark::State& state)
{
    for (auto _ : state) {
        std::promise<std::optional<QString>> answer;
        platform::DispatchQueue::global()->async([&answer] { answer.set_value(share_digest::md5OfFile(fixture->path)); });
        const std::optional<QString> digest = answer.get_future().get();
        if (!digest) {
            state.SkipWithError("the file could not be read");
            return;
        }
        benchmark::DoNotOptimize(digest->size());
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_UploadDigestOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenSslMd5InMemory(benchmark::State& state)
{
    for (auto _ : state) {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(fixture->bytes.constData(), static_cast<size_t>(fixture->bytes.size()), md, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(md);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_OpenSslMd5InMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (!makeFixture()) {
        std::fprintf(stderr, "the 200 MB file could not be written\n");
        return 1;
    }
    return benchsupport::runWithRatios(
        argc, argv,
        {{"upload MD5 of 200 MB in 64-KiB reads on a worker vs OpenSSL MD5 of the bytes in memory",
          "BM_UploadDigestOnWorker/real_time", "BM_OpenSslMd5InMemory/real_time"}});
}
