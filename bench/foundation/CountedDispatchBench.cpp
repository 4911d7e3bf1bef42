// A block handed to a serial queue and waited for, through the counted dispatch and through the
// plain queue hop it wraps; and many threads handing over blocks at once, counted and not.
#include "foundation/dispatch/CountedDispatch.h"

#include "Completion.h"
#include "RatioMain.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

platform::DispatchQueuePtr benchQueue()
{
    static const auto queue = platform::DispatchQueue::createSerial(QStringLiteral("bench.counted"));
    return queue;
}

void BM_CountedHop(benchmark::State& state)
{
    const auto queue = benchQueue();
    Completion completion;
    for (auto _ : state) {
        dispatch_async_counted(queue, [&] { completion.signal(); });
        completion.wait();
    }
}
BENCHMARK(BM_CountedHop);

void BM_PlainHop(benchmark::State& state)
{
    const auto queue = benchQueue();
    Completion completion;
    for (auto _ : state) {
        queue->async([&] { completion.signal(); });
        completion.wait();
    }
}
BENCHMARK(BM_PlainHop);

// 8 submitters, each handing 1,000 empty blocks to the global queue and waiting for them.
template <bool Counted>
void submitters(benchmark::State& state)
{
    constexpr int kBlocks = 1000;
    const auto queue = platform::DispatchQueue::global();
    for (auto _ : state) {
        std::atomic<int> left{kBlocks};
        Completion completion;
        for (int i = 0; i < kBlocks; ++i) {
            auto block = [&] {
                if (--left == 0)
                    completion.signal();
            };
            if constexpr (Counted)
                dispatch_async_counted(queue, block);
            else
                queue->async(block);
        }
        completion.wait();
    }
}

void BM_CountedBurst(benchmark::State& state) { submitters<true>(state); }
void BM_PlainBurst(benchmark::State& state) { submitters<false>(state); }
BENCHMARK(BM_CountedBurst)->Threads(8)->UseRealTime();
BENCHMARK(BM_PlainBurst)->Threads(8)->UseRealTime();

// Starts the global pool's threads, so neither burst pays for making them.
void warmUpGlobalQueue()
{
    constexpr int kBlocks = 256;
    std::atomic<int> left{kBlocks};
    Completion completion;
    for (int i = 0; i < kBlocks; ++i) {
        platform::DispatchQueue::global()->async([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (--left == 0)
                completion.signal();
        });
    }
    completion.wait();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    warmUpGlobalQueue();
    return benchsupport::runWithRatios(argc, argv,
                                       {{"counted vs plain dispatch hop", "BM_CountedHop", "BM_PlainHop"},
                                        {"counted vs plain burst, 8 submitters", "BM_CountedBurst/real_time/threads:8",
                                         "BM_PlainBurst/real_time/threads:8"}});
}
