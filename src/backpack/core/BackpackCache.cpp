#include "backpack/core/BackpackCache.h"

#include "backpack/core/BackpackDao.h"
#include "backpack/core/BackpackRequestOperationManager.h"

#include "foundation/db/UserDatabaseCalls.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <utility>

BackpackCache& BackpackCache::instance()
{
    static BackpackCache cache;
    return cache;
}

void BackpackCache::createNetRequestmanager()
{
    std::lock_guard lock(m_mutex);
    if (!m_manager)
        m_manager = std::make_shared<BackpackRequestOperationManager>(BackpackRequestOperationManager::configuredBaseURL());
}

void BackpackCache::deleteNetRequestmanager()
{
    setNetRequestmanager(nullptr);
}

std::shared_ptr<BackpackRequestOperationManager> BackpackCache::netRequestmanager() const
{
    std::lock_guard lock(m_mutex);
    return m_manager;
}

void BackpackCache::setNetRequestmanager(std::shared_ptr<BackpackRequestOperationManager> manager)
{
    std::shared_ptr<BackpackRequestOperationManager> previous;
    {
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_manager, std::move(manager));
    }
    // Destroyed outside the lock: it cancels its requests, whose owners may ask for it.
}

void BackpackCache::initCache()
{
    loadCatalogueOnce();
    netRequestItemType();
}

void BackpackCache::netRequestItemType()
{
    if (const auto running = hoUpItemType())
        running->cancel();
    dispatch_async_counted(global_serial_queue(), [this] {
        const std::uint64_t since = BackpackDao::instance().getItemMaxTime();
        holdRefresh(BackpackNetRequest::netReqItemTypeList(
            since, [this](const BackpackNetRequest::OperationPtr&, const QString&, bool success,
                          const QList<BpItemTypeList>& types) {
                if (!success || types.isEmpty())
                    return;
                putTypes(types);
                dispatch_async_counted(platform::DispatchQueue::global(),
                                       [types] { (void)BackpackDao::instance().addRecord(types); });
            }));
    });
}

BpItemTypeListPtr BackpackCache::getItemInfoByItemType(std::int64_t itemType)
{
    loadCatalogueOnce();
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_itemTypeDict.constFind(itemType); found != m_itemTypeDict.constEnd())
            return found.value();
    }
    if (platform::DispatchQueue::main()->isCurrent()) {
        LOG_ERROR("item type %@ is not in memory: the main thread does not wait for the service", itemType);
        return nullptr;
    }
    const auto fetched = BackpackNetRequest::netReqItemTypeListBySync(BackpackDao::instance().getItemMaxTime());
    if (!fetched || fetched->isEmpty())
        return nullptr;
    (void)BackpackDao::instance().addRecord(*fetched);
    putTypes(*fetched);
    std::lock_guard lock(m_mutex);
    return m_itemTypeDict.value(itemType);
}

void BackpackCache::addFlowerLeftNum(std::int64_t count)
{
    std::int64_t known = m_flowerLeftNum.load();
    while (known >= 0 && !m_flowerLeftNum.compare_exchange_weak(known, known + count)) {
    }
}

BackpackNetRequest::OperationPtr BackpackCache::hoUpItemType() const
{
    std::lock_guard lock(m_mutex);
    return m_hoUpItemType;
}

void BackpackCache::loadCatalogueOnce()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_catalogueLoaded)
            return;
    }
    // Before a login there is no table to read: the next use tries again.
    if (!user_db::currentUserQueue())
        return;
    const auto stored = BackpackDao::instance().getAllItemTypeListOnMainThread();
    std::lock_guard lock(m_mutex);
    if (m_catalogueLoaded)
        return;
    m_catalogueLoaded = true;
    // What a refresh or a look-up put in meanwhile is newer than the table.
    for (auto row = stored.constBegin(); row != stored.constEnd(); ++row) {
        if (!m_itemTypeDict.contains(row.key()))
            m_itemTypeDict.insert(row.key(), row.value());
    }
}

void BackpackCache::putTypes(const QList<BpItemTypeList>& types)
{
    std::lock_guard lock(m_mutex);
    for (const BpItemTypeList& type : types)
        m_itemTypeDict.insert(type.itemtype, std::make_shared<const BpItemTypeList>(type));
}

void BackpackCache::holdRefresh(BackpackNetRequest::OperationPtr operation)
{
    BackpackNetRequest::OperationPtr previous;
    {
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_hoUpItemType, std::move(operation));
    }
    // A refresh queued behind another starts after it: the one before is cancelled here.
    if (previous)
        previous->cancel();
}
