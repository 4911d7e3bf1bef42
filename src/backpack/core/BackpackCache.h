#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BpItemTypeList.h"

#include <QHash>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class BackpackRequestOperationManager;

// The process-wide backpack state: the item-type catalogue (type number to its record), the
// current user's flower count and the item service's one request manager.
//
// The catalogue is read from `bpitemtypelist` the first time it is used and brought up to date
// from the service by update time; it is only added to and lives across logouts. It is reached
// from the main thread and from background queues, under one lock; a look-up that misses asks
// the service and waits, so it is answered off the main thread only.
class BackpackCache {
public:
    static BackpackCache& instance();

    // Login makes the manager (unless one exists), logout drops it, which cancels its requests.
    void createNetRequestmanager();
    void deleteNetRequestmanager();
    // Nothing before a login and after a logout. Any thread.
    std::shared_ptr<BackpackRequestOperationManager> netRequestmanager() const;
    void setNetRequestmanager(std::shared_ptr<BackpackRequestOperationManager> manager);

    // Loads the catalogue from the table unless it is loaded, then starts a refresh. Main thread.
    void initCache();
    // Asks the service for the types changed since the newest stored one, on
    // "global_serial_queue"; the answer goes into the catalogue and then, on a global queue, into
    // the table. A refresh cancels the request of the one before. Any thread.
    void netRequestItemType();
    // The type's record: from memory, else fetched from the service (with every type changed
    // since the newest stored one) and stored. Nothing when the service does not know it, the
    // fetch failed, or it is not in memory on the main thread, which never waits for the
    // network. Any thread.
    BpItemTypeListPtr getItemInfoByItemType(std::int64_t itemType);

    // The user's flowers (item type 20000); negative while not learned. Any thread.
    std::int64_t flowerLeftNum() const { return m_flowerLeftNum.load(); }
    void setFlowerLeftNum(std::int64_t count) { m_flowerLeftNum.store(count); }
    // Adds to a learned count; a count not learned stays so.
    void addFlowerLeftNum(std::int64_t count);

    // The running refresh's request, held so that the next refresh cancels it.
    BackpackNetRequest::OperationPtr hoUpItemType() const;

private:
    BackpackCache() = default;

    // Reads the table the first time a user database is open.
    void loadCatalogueOnce();
    void putTypes(const QList<BpItemTypeList>& types);
    void holdRefresh(BackpackNetRequest::OperationPtr operation);

    std::atomic<std::int64_t> m_flowerLeftNum{-1};
    mutable std::mutex m_mutex;
    std::shared_ptr<BackpackRequestOperationManager> m_manager; // guarded by m_mutex
    QHash<std::int64_t, BpItemTypeListPtr> m_itemTypeDict;     // guarded by m_mutex
    bool m_catalogueLoaded = false;                             // guarded by m_mutex
    BackpackNetRequest::OperationPtr m_hoUpItemType;            // guarded by m_mutex
};
