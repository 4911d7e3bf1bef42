#pragma once

#include "platform/NotificationCenter.h"

#include <QCache>
#include <QString>
#include <QVariant>

#include <limits>
#include <mutex>
#include <optional>

// The in-memory cache the caches keep their entries in: a named map that holds at most its
// count limit (dropping the least recently used beyond it) and lets go of everything when the
// application is warned about memory. Safe from any thread.
class ZEBPurgeableCache {
public:
    explicit ZEBPurgeableCache(QString name);

    const QString& name() const { return m_name; }
    // 0 for no limit.
    qsizetype countLimit() const;
    void setCountLimit(qsizetype limit);

    std::optional<QVariant> objectForKey(const QString& key) const;
    void setObject(const QVariant& object, const QString& key);
    void removeObjectForKey(const QString& key);
    void removeAllObjects();
    qsizetype count() const;

private:
    static constexpr qsizetype kUnlimited = std::numeric_limits<int>::max();

    const QString m_name;
    mutable std::mutex m_mutex;
    // Reading marks an entry as recently used, so it is mutable.
    mutable QCache<QString, QVariant> m_entries; // guarded by m_mutex
    qsizetype m_countLimit = 0; // guarded by m_mutex
    platform::ObserverToken m_memoryWarning;
};
