#include "platform/DispatchQueue.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <array>
#include <deque>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

#include <pthread.h>

namespace platform {

namespace {

thread_local DispatchQueue* t_currentQueue = nullptr;

bool onGuiThread()
{
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Tells when a queue's native thread has let go of Qt's per-thread data. QThread::wait() returns
// once the thread's loop has finished, before the native thread runs its thread-specific
// destructors, one of which frees that data; a process that exits in between (Qt deletes that
// destructor's key among the exit's handlers) leaks it. Our key's destructor runs after Qt's: a
// thread's destructors run in the order of their keys, and ours is made once Qt's exists.
class NativeThreadExit {
public:
    // On the queue's own thread, as it starts.
    static void arm(const std::shared_ptr<NativeThreadExit>& exit)
    {
        {
            std::lock_guard lock(exit->m_mutex);
            exit->m_armed = true;
        }
        (void)pthread_setspecific(key(), new std::shared_ptr<NativeThreadExit>(exit));
    }

    // Returns once the native thread has run its thread-specific destructors, or at once when it
    // never started.
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_exited.wait(lock, [this] { return !m_armed || m_done; });
    }

private:
    static pthread_key_t key()
    {
        static const pthread_key_t made = [] {
            pthread_key_t key{};
            (void)pthread_key_create(&key, &NativeThreadExit::threadExited);
            return key;
        }();
        return made;
    }

    static void threadExited(void* value)
    {
        const std::unique_ptr<std::shared_ptr<NativeThreadExit>> held(static_cast<std::shared_ptr<NativeThreadExit>*>(value));
        NativeThreadExit& exit = **held;
        std::lock_guard lock(exit.m_mutex);
        exit.m_done = true;
        exit.m_exited.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_exited;
    bool m_armed = false; // guarded by m_mutex
    bool m_done = false;  // guarded by m_mutex
};

class MainQueue final : public DispatchQueue {
public:
    MainQueue() : DispatchQueue(QStringLiteral("main")) {}

    void async(Block block) override
    {
        auto* app = QCoreApplication::instance();
        if (!app) {
            std::fprintf(stderr, "dispatch: no application object, a block for the main queue was dropped\n");
            return;
        }
        QMetaObject::invokeMethod(app, [this, block = std::move(block)] { runMarked(this, block); },
                                  Qt::QueuedConnection);
    }

    void sync(Block block) override
    {
        if (isCurrent()) {
            block();
            return;
        }
        auto* app = QCoreApplication::instance();
        if (!app) {
            std::fprintf(stderr, "dispatch: no application object, a synchronous block for the main queue was dropped\n");
            return;
        }
        QMetaObject::invokeMethod(app, [this, &block] { runMarked(this, block); },
                                  Qt::BlockingQueuedConnection);
    }

    bool isCurrent() const override { return onGuiThread(); }
    bool isSerial() const override { return true; }
    QObject* context() const override { return QCoreApplication::instance(); }
};

// The blocks wait in a list of our own rather than as Qt events, so that a queue released at
// any time (even after the application object is gone) still runs everything it was given:
// the thread drains the list once its event loop has ended.
class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(const QString& label)
        : DispatchQueue(label)
        , m_thread(new QueueThread(this, std::make_shared<NativeThreadExit>()))
        , m_context(new QObject)
    {
        m_thread->setObjectName(label);
        m_context->moveToThread(m_thread);
        m_thread->setWakeTarget(m_context);
        m_thread->start();
    }

    ~SerialQueue() override
    {
        m_thread->quit();
        if (QThread::currentThread() == m_thread) {
            // The last holder was one of our own blocks: the thread cannot wait for itself. It
            // drains what is left, and its creator's thread reclaims it once it has finished.
            m_thread->detach();
            QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
            return;
        }
        m_thread->wait();
        delete m_thread;
    }

    void async(Block block) override { m_thread->push(std::move(block)); }

    void sync(Block block) override
    {
        if (isCurrent()) {
            block();
            return;
        }
        // The waiter is told after the lock is released, so it wakes to a free mutex instead of
        // sleeping again on it; the shared state outlives a waiter that has already returned.
        struct Completion {
            std::mutex mutex;
            std::condition_variable ran;
            bool done = false;
        };
        const auto completion = std::make_shared<Completion>();
        m_thread->push([completion, &block] {
            block();
            {
                std::lock_guard lock(completion->mutex);
                completion->done = true;
            }
            completion->ran.notify_one();
        });
        std::unique_lock lock(completion->mutex);
        completion->ran.wait(lock, [&] { return completion->done; });
    }

    bool isCurrent() const override { return QThread::currentThread() == m_thread; }
    bool isSerial() const override { return true; }
    QObject* context() const override { return m_context; }

private:
    class QueueThread final : public QThread {
    public:
        QueueThread(DispatchQueue* queue, std::shared_ptr<NativeThreadExit> nativeExit)
            : m_queue(queue), m_nativeExit(std::move(nativeExit))
        {
        }
        // Whoever deletes it (the queue's end, or the creator's thread once a queue released by
        // its own block has finished) waits for the native thread to let go of Qt's data.
        ~QueueThread() override { m_nativeExit->wait(); }

        void push(Block block)
        {
            bool wake = false;
            {
                std::lock_guard lock(m_mutex);
                m_blocks.push_back(std::move(block));
                wake = !std::exchange(m_wakePosted, true);
            }
            if (wake)
                QMetaObject::invokeMethod(m_wakeTarget, [this] { drain(); }, Qt::QueuedConnection);
        }

        // Called on the queue's own thread when the queue object goes away underneath it.
        void detach()
        {
            std::lock_guard lock(m_mutex);
            m_queue = nullptr;
        }

        void setWakeTarget(QObject* target) { m_wakeTarget = target; }

    protected:
        void run() override
        {
            // Socket and timer callbacks between blocks run on this thread too, so it belongs to
            // this queue for its whole life.
            t_currentQueue = m_queue;
            NativeThreadExit::arm(m_nativeExit);
            exec();
            drain();
            delete m_wakeTarget;
            t_currentQueue = nullptr;
        }

    private:
        void drain()
        {
            for (;;) {
                std::deque<Block> batch;
                DispatchQueue* queue;
                {
                    std::lock_guard lock(m_mutex);
                    m_wakePosted = false;
                    batch.swap(m_blocks);
                    queue = m_queue;
                }
                if (batch.empty())
                    return;
                for (const Block& block : batch)
                    runMarked(queue, block);
            }
        }

        std::mutex m_mutex;
        std::deque<Block> m_blocks;      // guarded by m_mutex
        bool m_wakePosted = false;       // guarded by m_mutex
        DispatchQueue* m_queue;          // guarded by m_mutex; null once the queue is gone
        QObject* m_wakeTarget = nullptr; // owned; lives on this thread
        std::shared_ptr<NativeThreadExit> m_nativeExit;
    };

    QueueThread* m_thread; // owned; deleted once its loop has ended
    QObject* m_context;    // owned by the thread's wake-up target, lives on the thread
};

// The process-wide pool behind the global queues. Blocks may wait for the network or for each
// other, as the platform's global queues allow, so the pool grows well past the core count.
QThreadPool& globalPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(64, QThread::idealThreadCount() * 4));
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *pool;
}

class GlobalQueue final : public DispatchQueue {
public:
    GlobalQueue(const QString& label, int poolPriority)
        : DispatchQueue(label)
        , m_poolPriority(poolPriority)
    {
    }

    void async(Block block) override
    {
        globalPool().start([this, block = std::move(block)] { runMarked(this, block); }, m_poolPriority);
    }

    void sync(Block block) override { runMarked(this, block); }

    bool isCurrent() const override { return t_currentQueue == this; }
    bool isSerial() const override { return false; }
    QObject* context() const override { return nullptr; }

private:
    int m_poolPriority;
};

} // namespace

void DispatchQueue::runMarked(DispatchQueue* queue, const Block& block)
{
    DispatchQueue* previous = t_currentQueue;
    t_currentQueue = queue;
    block();
    t_currentQueue = previous;
}

// The main and global queues are never destroyed, like the pool: a pool thread may still run a
// block that posts to them while the process's statics are being destroyed at exit.
std::shared_ptr<DispatchQueue> DispatchQueue::main()
{
    static const auto* const queue = new std::shared_ptr<DispatchQueue>(std::make_shared<MainQueue>());
    return *queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::global(QueuePriority priority)
{
    static const auto* const queues = new std::array<std::shared_ptr<DispatchQueue>, 4>{
        std::make_shared<GlobalQueue>(QStringLiteral("global.high"), 3),
        std::make_shared<GlobalQueue>(QStringLiteral("global.default"), 2),
        std::make_shared<GlobalQueue>(QStringLiteral("global.low"), 1),
        std::make_shared<GlobalQueue>(QStringLiteral("global.background"), 0),
    };
    return (*queues)[static_cast<size_t>(priority)];
}

std::shared_ptr<DispatchQueue> DispatchQueue::createSerial(const QString& label)
{
    return std::make_shared<SerialQueue>(label);
}

DispatchQueue* DispatchQueue::current()
{
    if (t_currentQueue)
        return t_currentQueue;
    if (onGuiThread())
        return main().get();
    return nullptr;
}

void DispatchQueue::after(std::chrono::milliseconds delay, Block block)
{
    Clock::sharedPtr()->schedule(shared_from_this(), delay, std::move(block));
}

} // namespace platform
