#include "foundation_sdk/db/ZEBDBQueue.h"

#include "foundation_sdk/db/ZEBDBQueueManager.h"

#include "platform/SoftAssert.h"

ZEBDBQueue::ZEBDBQueue(QString filePath)
    : m_dbFilePath(std::move(filePath))
    , m_queue(platform::DispatchQueue::createSerial(QStringLiteral("zebFoundation.db.background_serial_queue")))
{
}

void ZEBDBQueue::inDatabase(const Block& block) const
{
    // Waiting on its own queue would never return: run the nested block in place.
    if (!TV_ASSERT(!m_queue->isCurrent())) {
        block();
        return;
    }
    const auto db = ZEBDBQueueManager::singleton().dbByFilePath(m_dbFilePath);
    m_queue->sync([&] {
        db->enterQueueBlock();
        block();
        db->leaveQueueBlock();
    });
}

void ZEBDBQueue::inTransaction(const TransactionBlock& block) const
{
    inDatabase([this, &block] { runTransaction(block); });
}

void ZEBDBQueue::inDatabaseOnMainThread(const Block& block) const
{
    block();
}

void ZEBDBQueue::inTransactionOnMainThread(const TransactionBlock& block) const
{
    runTransaction(block);
}

void ZEBDBQueue::runTransaction(const TransactionBlock& block) const
{
    const auto db = ZEBDBQueueManager::singleton().dbByFilePath(m_dbFilePath);
    bool shouldRollback = false;
    db->beginTransaction();
    block(&shouldRollback);
    if (shouldRollback)
        db->rollback();
    else
        db->commit();
}
