#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace platform {

// Priorities of the process-wide concurrent queues.
enum class QueuePriority { High, Default, Low, Background };

// A queue of blocks, in the manner of the phone platform's dispatch queues.
//
// - The main queue is the GUI thread's event loop (a QCoreApplication must exist).
// - A serial queue is one thread with its own Qt event loop, so sockets and timers created
//   by its blocks live there; blocks run one at a time in the order queued.
// - The global queues share one thread pool; their blocks run concurrently, higher
//   priorities first.
//
// Queues are shared objects: a serial queue lives while anyone holds it; its destruction runs
// what was already queued, then ends its thread.
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    using Block = std::function<void()>;

    virtual ~DispatchQueue() = default;
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    static std::shared_ptr<DispatchQueue> main();
    static std::shared_ptr<DispatchQueue> global(QueuePriority priority = QueuePriority::Default);
    static std::shared_ptr<DispatchQueue> createSerial(const QString& label);

    // The queue whose block runs on the calling thread; the main queue on the GUI thread;
    // nullptr on a thread that belongs to no queue.
    static DispatchQueue* current();

    const QString& label() const { return m_label; }

    // Queues the block and returns at once; the block never runs inside this call.
    virtual void async(Block block) = 0;

    // Runs the block on this queue and returns after it ran. When the caller already runs on
    // this queue the block runs at once instead of deadlocking; a block on a global queue runs
    // on the calling thread, as the platform does.
    virtual void sync(Block block) = 0;

    // Queues the block once the delay has passed on the shared clock (so tests advance it).
    void after(std::chrono::milliseconds delay, Block block);

    // True while the calling thread runs this queue's blocks (always true on the GUI thread for
    // the main queue).
    virtual bool isCurrent() const = 0;

    virtual bool isSerial() const = 0;

    // An object that lives on the queue's thread, for Qt objects that must be created or
    // parented there; nullptr for the global queues, which have no thread of their own.
    virtual QObject* context() const = 0;

protected:
    explicit DispatchQueue(QString label) : m_label(std::move(label)) {}

    // Runs the block with the queue marked as the thread's current queue. Static, because a
    // serial queue released by one of its own blocks is gone before its last blocks run.
    static void runMarked(DispatchQueue* queue, const Block& block);

private:
    QString m_label;
};

using DispatchQueuePtr = std::shared_ptr<DispatchQueue>;

} // namespace platform
