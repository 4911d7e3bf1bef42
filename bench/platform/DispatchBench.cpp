// A block handed to another thread and waited for: through our serial queue, and through a
// bare std::thread with a condition-variable hand-off doing the same.
#include "platform/DispatchQueue.h"

#include "Completion.h"
#include "RatioMain.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace {

void BM_SerialQueueHop(benchmark::State& state)
{
    auto queue = platform::DispatchQueue::createSerial(QStringLiteral("bench.serial"));
    Completion completion;
    for (auto _ : state) {
        queue->async([&] { completion.signal(); });
        completion.wait();
    }
}
BENCHMARK(BM_SerialQueueHop);

// The baseline: one worker thread draining a deque of std::function under a mutex.
class BareWorker {
public:
    BareWorker() : m_thread([this] { run(); }) {}
    ~BareWorker()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }
    void post(std::function<void()> block)
    {
        {
            std::lock_guard lock(m_mutex);
            m_blocks.push_back(std::move(block));
        }
        m_cv.notify_one();
    }

private:
    void run()
    {
        for (;;) {
            std::function<void()> block;
            {
                std::unique_lock lock(m_mutex);
                m_cv.wait(lock, [&] { return m_stop || !m_blocks.empty(); });
                if (m_blocks.empty())
                    return;
                block = std::move(m_blocks.front());
                m_blocks.pop_front();
            }
            block();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_blocks;
    bool m_stop = false;
    std::thread m_thread;
};

void BM_BareThreadHop(benchmark::State& state)
{
    BareWorker worker;
    Completion completion;
    for (auto _ : state) {
        worker.post([&] { completion.signal(); });
        completion.wait();
    }
}
BENCHMARK(BM_BareThreadHop);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"serial queue hop vs bare thread hand-off", "BM_SerialQueueHop", "BM_BareThreadHop"}});
}
