#include "foundation_sdk/cache/ZEBBaseCache.h"

#include "foundation_sdk/cache/detail/ZEBPurgeableCache.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Format.h"
#include "platform/SoftAssert.h"

namespace {

const QString kPrefix = QStringLiteral("zeb.foundation");

} // namespace

ZEBBaseCache::ZEBBaseCache(const QString& nameSpace)
    : m_name(nameSpace.isEmpty() ? QStringLiteral("Default") : nameSpace)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    m_memoryWarning = center.addObserver(platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification,
                                         [this](const platform::Notification&) { handleReceiveMemoryWarning(); });
    m_willTerminate = center.addObserver(platform::ApplicationLifecycle::kWillTerminateNotification,
                                         [this](const platform::Notification&) { handleWillTerminate(); });
    m_didEnterBackground = center.addObserver(platform::ApplicationLifecycle::kDidEnterBackgroundNotification,
                                              [this](const platform::Notification&) { handleWillEnterBackground(); });
}

ZEBBaseCache::~ZEBBaseCache() = default;

platform::DispatchQueuePtr ZEBBaseCache::ioQueue()
{
    std::call_once(m_ioQueueOnce, [this] {
        m_ioQueue = platform::DispatchQueue::createSerial(platform::format(u"%@.%@", kPrefix, m_name));
    });
    return m_ioQueue;
}

ZEBPurgeableCache& ZEBBaseCache::cache()
{
    std::call_once(m_cacheOnce, [this] {
        m_cache = std::make_unique<ZEBPurgeableCache>(platform::format(u"%@:%@.%@", className(), kPrefix, m_name));
    });
    return *m_cache;
}

void ZEBBaseCache::missingOperation(const char* operation, platform::Error* error)
{
    const QString reason = platform::format(u"你必须在子类中重写方法 %@", QString::fromLatin1(operation));
    TV_ASSERT(!"a cache kind calls an operation it does not provide");
    if (error)
        *error = platform::Error::make(kZEBCacheErrorDomain, kZEBCacheErrorNotImplemented, reason);
}

bool ZEBBaseCache::hasObjectForKey(const QString&)
{
    missingOperation("hasObjectForKey:", nullptr);
    return false;
}

QVariant ZEBBaseCache::objectForKey(const QString&, platform::Error* error)
{
    missingOperation("objectForKey:error:", error);
    return {};
}

bool ZEBBaseCache::setObject(const QVariant&, const QString&, platform::Error* error)
{
    missingOperation("setObject:forKey:error:", error);
    return false;
}

bool ZEBBaseCache::setObjectExpiresIn(const QVariant&, const QString&, double, platform::Error* error)
{
    missingOperation("setObject:forKey:expiresIn:error:", error);
    return false;
}

bool ZEBBaseCache::setObjectExpires(const QVariant&, const QString&, const QDateTime&, platform::Error* error)
{
    missingOperation("setObject:forKey:expires:error:", error);
    return false;
}

bool ZEBBaseCache::removeObjectForKey(const QString&, platform::Error* error)
{
    missingOperation("removeObjectForKey:error:", error);
    return false;
}

bool ZEBBaseCache::removeAllObjectsWithError(platform::Error* error)
{
    missingOperation("removeAllObjectsWithError:", error);
    return false;
}

bool ZEBBaseCache::removeExpiredObjectsWithError(platform::Error* error)
{
    missingOperation("removeExpiredObjectsWithError:", error);
    return false;
}

void ZEBBaseCache::trimToDate(const QDateTime&, platform::Error*) {}
