#include "foundation_sdk/cache/ZEBMemoryCache.h"

#include "foundation_sdk/cache/ZEBCacheContent.h"
#include "foundation_sdk/cache/detail/ZEBPurgeableCache.h"

#include "platform/Clock.h"

namespace {

std::optional<ZEBCacheContent> entryForKey(ZEBPurgeableCache& cache, const QString& key)
{
    const std::optional<QVariant> stored = cache.objectForKey(key);
    if (!stored)
        return std::nullopt;
    return stored->value<ZEBCacheContent>();
}

bool answerNo(platform::Error* error)
{
    if (error)
        *error = {};
    return false;
}

} // namespace

ZEBMemoryCache::ZEBMemoryCache(const QString& nameSpace) : ZEBBaseCache(nameSpace)
{
    cache().setCountLimit(kCountLimit);
}

bool ZEBMemoryCache::hasObjectForKey(const QString& key)
{
    const std::optional<ZEBCacheContent> entry = entryForKey(cache(), key);
    return entry && entry->expires().isValid() && entry->expires() > platform::Clock::shared().now();
}

QVariant ZEBMemoryCache::objectForKey(const QString& key, platform::Error*)
{
    const std::optional<ZEBCacheContent> entry = entryForKey(cache(), key);
    if (!entry)
        return {};
    if (entry->expires().isValid() && entry->expires() < platform::Clock::shared().now()) {
        cache().removeObjectForKey(key);
        return {};
    }
    return entry->object();
}

bool ZEBMemoryCache::setObject(const QVariant& object, const QString& key, platform::Error*)
{
    if (object.metaType() == QMetaType::fromType<ZEBCacheContent>())
        cache().setObject(object, key);
    else
        cache().setObject(QVariant::fromValue(ZEBCacheContent(object, {}, {})), key);
    return true;
}

bool ZEBMemoryCache::setObjectExpiresIn(const QVariant&, const QString&, double, platform::Error*)
{
    return false;
}

bool ZEBMemoryCache::setObjectExpires(const QVariant&, const QString&, const QDateTime&, platform::Error* error)
{
    return answerNo(error);
}

bool ZEBMemoryCache::removeObjectForKey(const QString& key, platform::Error*)
{
    cache().removeObjectForKey(key);
    return true;
}

bool ZEBMemoryCache::removeAllObjectsWithError(platform::Error*)
{
    cache().removeAllObjects();
    return true;
}

bool ZEBMemoryCache::removeExpiredObjectsWithError(platform::Error* error)
{
    return answerNo(error);
}
