#pragma once

#include "platform/DispatchQueue.h"
#include "platform/OperationQueue.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The SDK's process-wide service for background work: one operation queue and one serial
// queue of its own, and short forms that run a block on the main queue, the default global
// queue or that serial queue, at once, synchronously or after a delay in milliseconds.
//
// Blocks handed over here are not counted by the counted dispatch: logout does not wait for
// them. The dispatch operations are static; calling them through sharedInstance() is the same.
class ZEBOperationManager {
public:
    using Block = std::function<void()>;

    static ZEBOperationManager& sharedInstance();

    // On the main thread the block runs at once; elsewhere the caller waits for it to run on
    // the main queue.
    static void dispatchSyncMainQueue(Block block);
    static void dispatchAsyncMainQueue(Block block);
    static void dispatchAsyncGlobalQueue(Block block);
    static void dispatchSyncGlobalQueue(Block block);
    // A delay of 0 still queues the block; it never runs inside the call.
    static void dispatchMainQueueAfterDelay(std::uint64_t milliseconds, Block block);
    static void dispatchGlobalQueueAfterDelay(std::uint64_t milliseconds, Block block);

    void addOperation(const std::shared_ptr<platform::Operation>& operation);
    // Does not wait for the operations to finish.
    void addOperations(const std::vector<std::shared_ptr<platform::Operation>>& operations);
    void cancelAllOperation();

    // Queues the block on the serial queue of that index. There is one serial queue: an index
    // other than 0 is refused (logged, the block dropped).
    void dispatchAsyncBackgroudQueue(int index, Block block);
    void dispatchBackGroudQueueAfterDelay(int index, std::uint64_t milliseconds, Block block);

    const platform::OperationQueue& backgroundQueque() const { return m_backgroundQueque; }

private:
    ZEBOperationManager();
    platform::DispatchQueuePtr serialQueue(int index) const;

    platform::OperationQueue m_backgroundQueque;
    std::vector<platform::DispatchQueuePtr> m_queueSerial;
};
