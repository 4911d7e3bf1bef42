#include "foundation_sdk/cache/detail/ZEBPurgeableCache.h"

#include "platform/ApplicationLifecycle.h"

ZEBPurgeableCache::ZEBPurgeableCache(QString name) : m_name(std::move(name)), m_entries(kUnlimited)
{
    m_memoryWarning = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification,
        [this](const platform::Notification&) { removeAllObjects(); });
}

qsizetype ZEBPurgeableCache::countLimit() const
{
    std::lock_guard lock(m_mutex);
    return m_countLimit;
}

void ZEBPurgeableCache::setCountLimit(qsizetype limit)
{
    std::lock_guard lock(m_mutex);
    m_countLimit = limit;
    m_entries.setMaxCost(limit > 0 ? limit : kUnlimited);
}

std::optional<QVariant> ZEBPurgeableCache::objectForKey(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    if (const QVariant* object = m_entries.object(key))
        return *object;
    return std::nullopt;
}

void ZEBPurgeableCache::setObject(const QVariant& object, const QString& key)
{
    std::lock_guard lock(m_mutex);
    m_entries.insert(key, new QVariant(object), 1);
}

void ZEBPurgeableCache::removeObjectForKey(const QString& key)
{
    std::lock_guard lock(m_mutex);
    m_entries.remove(key);
}

void ZEBPurgeableCache::removeAllObjects()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

qsizetype ZEBPurgeableCache::count() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.count();
}
