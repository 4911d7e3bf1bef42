#pragma once

#include "platform/DispatchQueue.h"
#include "platform/Error.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class ZEBLocalCache;
class ZEBMemoryCache;

// Which caches an operation reaches: the bit kZEBCacheOptionLocal selects the local cache; the
// forms without options pass kZEBCacheOptionsDefault.
using ZEBCacheOptions = quint32;
constexpr ZEBCacheOptions kZEBCacheOptionLocal = 1;
constexpr ZEBCacheOptions kZEBCacheOptionsDefault = 3;

// The cache that answered a look-up.
enum class ZEBCacheType { None = 0, Memory = 1, Local = 2 };

inline const QString kZEBCacheManagerErrorDomain = QStringLiteral("zeb.foundation.cachemanager");
constexpr qint64 kZEBCacheManagerNotFound = -1011;

// A memory cache and a local cache (a ZEBFileCache unless set) behind one object. The memory
// cache fronts the local one: what the manager writes to the local cache goes into the memory
// cache too, and what it removes from the local cache leaves both, so the look-up, which asks
// the memory cache first, never answers what the local cache no longer holds. The synchronous
// reads ask the local cache only.
//
// The synchronous operations run on the calling thread. The asynchronous ones do the same work
// one at a time on the manager's serial queue ("zeb.foundation.ZEBCacheManager.Operation") and
// post their block, with the error of a write or removal that failed, to the completion queue
// (the main queue unless set) in the order they ran. Trimming to a date is not supported: with
// the local bit it fails with kZEBCacheErrorNotImplemented.
//
// Asynchronous operations need the manager held by a shared_ptr; a manager gone before its
// work ran does nothing and calls no block.
class ZEBCacheManager : public std::enable_shared_from_this<ZEBCacheManager> {
public:
    using ObjectBlock = std::function<void(const std::shared_ptr<ZEBCacheManager>& manager, const QString& key,
                                           const QVariant& object, ZEBCacheType type,
                                           const std::optional<platform::Error>& error)>;
    using Block = std::function<void(const std::shared_ptr<ZEBCacheManager>& manager,
                                     const std::optional<platform::Error>& error)>;

    // The root path is the local cache's disk path; the caches directory when empty.
    explicit ZEBCacheManager(const QString& nameSpace = {}, const QString& rootPath = {});
    ~ZEBCacheManager();
    ZEBCacheManager(const ZEBCacheManager&) = delete;
    ZEBCacheManager& operator=(const ZEBCacheManager&) = delete;

    // One manager for the process, of the namespace "Default".
    static std::shared_ptr<ZEBCacheManager> sharedInstance();

    const std::shared_ptr<ZEBMemoryCache>& memoryCache() const { return m_memoryCache; }
    const std::shared_ptr<ZEBLocalCache>& localCache() const { return m_localCache; }
    void setLocalCache(std::shared_ptr<ZEBLocalCache> cache) { m_localCache = std::move(cache); }
    const platform::DispatchQueuePtr& asyncOperationQueue() const { return m_asyncOperationQueue; }
    platform::DispatchQueuePtr completionQueue() const;
    // None restores the main queue.
    void setCompletionQueue(platform::DispatchQueuePtr queue);
    // Held for callers; no operation applies it yet.
    double maxCacheAge() const { return m_maxCacheAge; }
    void setMaxCacheAge(double seconds) { m_maxCacheAge = seconds; }

    // Without the local bit: false or nothing, asking no cache.
    bool hasObjectForKey(const QString& key, ZEBCacheOptions options = kZEBCacheOptionsDefault);
    QVariant objectForKey(const QString& key, ZEBCacheOptions options = kZEBCacheOptionsDefault,
                          platform::Error* error = nullptr);
    // With the local bit, what the local cache answered (a failed write leaves no memory copy
    // either); true without it, changing nothing.
    bool setObject(const QVariant& object, const QString& key, ZEBCacheOptions options = kZEBCacheOptionsDefault,
                   platform::Error* error = nullptr);
    bool removeObjectForKey(const QString& key, ZEBCacheOptions options = kZEBCacheOptionsDefault,
                            platform::Error* error = nullptr);
    bool removeAllObjectsWithOptions(ZEBCacheOptions options = kZEBCacheOptionsDefault,
                                     platform::Error* error = nullptr);
    // With the local bit, false with kZEBCacheErrorNotImplemented; true without it.
    bool trimToDate(const QDateTime& date, ZEBCacheOptions options = kZEBCacheOptionsDefault,
                    platform::Error* error = nullptr);

    // The memory cache, then the local cache; the error kZEBCacheManagerNotFound when neither
    // holds the key.
    void objectForKey(const QString& key, ObjectBlock completion);
    // The synchronous operations' work, on the queue. An object block gets the key with type
    // None and, on success, no error (and the object set); on failure no object and the error.
    // A plain block gets the error of a failure, or none.
    void setObject(const QVariant& object, const QString& key, ZEBCacheOptions options, ObjectBlock completion);
    void setObject(const QVariant& object, const QString& key, ObjectBlock completion);
    void removeObjectForKey(const QString& key, ZEBCacheOptions options, ObjectBlock completion);
    void removeObjectForKey(const QString& key, ObjectBlock completion);
    void trimToDate(const QDateTime& date, ZEBCacheOptions options, Block completion);
    void trimToDate(const QDateTime& date, Block completion);
    void removeAllObjectsWithOptions(ZEBCacheOptions options, Block completion);
    void removeAllObjectsWithCompletion(Block completion);

private:
    // Runs `work` on the operation queue while the manager lives.
    void runAsync(std::function<void(const std::shared_ptr<ZEBCacheManager>&)> work);
    void report(const ObjectBlock& completion, const QString& key, const QVariant& object, ZEBCacheType type,
                const std::optional<platform::Error>& error);
    void report(const Block& completion, const std::optional<platform::Error>& error);

    std::shared_ptr<ZEBMemoryCache> m_memoryCache;
    std::shared_ptr<ZEBLocalCache> m_localCache;
    platform::DispatchQueuePtr m_asyncOperationQueue;
    mutable std::mutex m_completionQueueMutex;
    platform::DispatchQueuePtr m_completionQueue; // guarded by m_completionQueueMutex
    double m_maxCacheAge = 0;
};
