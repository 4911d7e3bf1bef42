#pragma once

#include <QCache>
#include <QString>

#include <memory>

// A key -> object cache with an optional cost per entry, for data that lives on one thread;
// the least recently used entries go first when the total cost passes the limit. No locking.
template <typename T>
class ZqMainThreadCache {
public:
    explicit ZqMainThreadCache(qsizetype totalCostLimit = 100) : m_cache(totalCostLimit) {}

    std::shared_ptr<T> objectForKey(const QString& key) const
    {
        const auto* entry = m_cache.object(key);
        return entry ? *entry : nullptr;
    }
    void setObject(std::shared_ptr<T> object, const QString& key) { setObject(std::move(object), key, 0); }
    void setObject(std::shared_ptr<T> object, const QString& key, qsizetype cost)
    {
        if (!object) {
            removeObjectForKey(key);
            return;
        }
        m_cache.insert(key, new std::shared_ptr<T>(std::move(object)), cost);
    }
    void removeObjectForKey(const QString& key) { m_cache.remove(key); }
    void removeAllObjects() { m_cache.clear(); }

private:
    mutable QCache<QString, std::shared_ptr<T>> m_cache;
};
