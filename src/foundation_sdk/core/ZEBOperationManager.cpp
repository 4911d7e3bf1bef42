#include "foundation_sdk/core/ZEBOperationManager.h"

#include "platform/Format.h"
#include "platform/Log.h"

#include <chrono>

namespace {

constexpr int kSerialQueueCount = 1;

} // namespace

ZEBOperationManager& ZEBOperationManager::sharedInstance()
{
    // Lives for the process: blocks may still be queued while statics are destroyed.
    static auto* manager = new ZEBOperationManager;
    return *manager;
}

ZEBOperationManager::ZEBOperationManager()
{
    for (int index = 0; index < kSerialQueueCount; ++index) {
        m_queueSerial.push_back(platform::DispatchQueue::createSerial(
            platform::format(u"%@%d", QStringLiteral("zebFoundation.thread.background_serial_queue."), index)));
    }
}

void ZEBOperationManager::dispatchSyncMainQueue(Block block)
{
    platform::DispatchQueue::main()->sync(std::move(block));
}

void ZEBOperationManager::dispatchAsyncMainQueue(Block block)
{
    platform::DispatchQueue::main()->async(std::move(block));
}

void ZEBOperationManager::dispatchAsyncGlobalQueue(Block block)
{
    platform::DispatchQueue::global()->async(std::move(block));
}

void ZEBOperationManager::dispatchSyncGlobalQueue(Block block)
{
    platform::DispatchQueue::global()->sync(std::move(block));
}

void ZEBOperationManager::dispatchMainQueueAfterDelay(std::uint64_t milliseconds, Block block)
{
    platform::DispatchQueue::main()->after(std::chrono::milliseconds(milliseconds), std::move(block));
}

void ZEBOperationManager::dispatchGlobalQueueAfterDelay(std::uint64_t milliseconds, Block block)
{
    platform::DispatchQueue::global()->after(std::chrono::milliseconds(milliseconds), std::move(block));
}

void ZEBOperationManager::addOperation(const std::shared_ptr<platform::Operation>& operation)
{
    m_backgroundQueque.addOperation(operation);
}

void ZEBOperationManager::addOperations(const std::vector<std::shared_ptr<platform::Operation>>& operations)
{
    m_backgroundQueque.addOperations(operations);
}

void ZEBOperationManager::cancelAllOperation()
{
    m_backgroundQueque.cancelAllOperations();
}

platform::DispatchQueuePtr ZEBOperationManager::serialQueue(int index) const
{
    if (index < 0 || index >= int(m_queueSerial.size())) {
        LOG_ERROR(u"ZEBOperationManager: no serial queue %d, the block is dropped", index);
        return nullptr;
    }
    return m_queueSerial[size_t(index)];
}

void ZEBOperationManager::dispatchAsyncBackgroudQueue(int index, Block block)
{
    if (auto queue = serialQueue(index))
        queue->async(std::move(block));
}

void ZEBOperationManager::dispatchBackGroudQueueAfterDelay(int index, std::uint64_t milliseconds, Block block)
{
    if (auto queue = serialQueue(index))
        queue->after(std::chrono::milliseconds(milliseconds), std::move(block));
}
