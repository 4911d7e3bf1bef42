#pragma once

#include "foundation_sdk/cache/ZEBCacheProtocol.h"

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include <QString>

#include <memory>
#include <mutex>

class ZEBPurgeableCache;

inline const QString kZEBCacheErrorDomain = QStringLiteral("zeb.foundation.cache");
// An operation a cache kind does not provide.
constexpr qint64 kZEBCacheErrorNotImplemented = -1;

// The base of every cache kind: its namespace, a serial queue and an in-memory cache made on
// first use, and the application's memory-warning, termination and background events, which
// reach the three handlers (empty here) while the cache lives.
//
// The interface's operations are the subclasses' to provide: here each is a soft assertion that
// answers false or nothing with an error of code kZEBCacheErrorNotImplemented.
class ZEBBaseCache : public ZEBCacheProtocol {
public:
    // An empty namespace is "Default".
    explicit ZEBBaseCache(const QString& nameSpace = {});
    ~ZEBBaseCache() override;
    ZEBBaseCache(const ZEBBaseCache&) = delete;
    ZEBBaseCache& operator=(const ZEBBaseCache&) = delete;

    const QString& name() const { return m_name; }
    // The class's name, which names its in-memory cache.
    virtual QString className() const { return QStringLiteral("ZEBBaseCache"); }

    // "zeb.foundation.<name>", made on first use (any thread).
    platform::DispatchQueuePtr ioQueue();
    // "<class name>:zeb.foundation.<name>", made on first use (any thread).
    ZEBPurgeableCache& cache();

    bool hasObjectForKey(const QString& key) override;
    QVariant objectForKey(const QString& key, platform::Error* error = nullptr) override;
    bool setObject(const QVariant& object, const QString& key, platform::Error* error = nullptr) override;
    bool setObjectExpiresIn(const QVariant& object, const QString& key, double expiresIn,
                            platform::Error* error = nullptr) override;
    bool setObjectExpires(const QVariant& object, const QString& key, const QDateTime& expires,
                          platform::Error* error = nullptr) override;
    bool removeObjectForKey(const QString& key, platform::Error* error = nullptr) override;
    bool removeAllObjectsWithError(platform::Error* error = nullptr) override;
    bool removeExpiredObjectsWithError(platform::Error* error = nullptr) override;

    // Does nothing; trimming is left to the kinds that store.
    virtual void trimToDate(const QDateTime& date, platform::Error* error = nullptr);

protected:
    // Called on the posting thread of the application event.
    virtual void handleReceiveMemoryWarning() {}
    virtual void handleWillTerminate() {}
    virtual void handleWillEnterBackground() {}

    // The soft assertion and error of an operation this kind does not provide.
    static void missingOperation(const char* operation, platform::Error* error);

private:
    const QString m_name;
    std::once_flag m_ioQueueOnce;
    platform::DispatchQueuePtr m_ioQueue;
    std::once_flag m_cacheOnce;
    std::unique_ptr<ZEBPurgeableCache> m_cache;
    // Last, so the events stop before the rest goes.
    platform::ObserverToken m_memoryWarning;
    platform::ObserverToken m_willTerminate;
    platform::ObserverToken m_didEnterBackground;
};
