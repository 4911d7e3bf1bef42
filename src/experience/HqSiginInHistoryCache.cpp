#include "experience/HqSiginInHistoryCache.h"

#include "foundation/category/StringExt.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::recursive_mutex& historyLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace

HqSiginInHistoryCache::HqSiginInHistoryCache(std::uint64_t userID) : m_cacheLock(historyLock())
{
    const QString folder = cachesDirectory() + QStringLiteral("/HqSignInHistoryPermanentStore");
    m_cachePath = folder + u'/' + md5String32(QString::number(userID));
    std::lock_guard lock(m_cacheLock);
    if (!QDir().mkpath(folder))
        LOG_WARN("the sign-in history folder %@ cannot be made", folder);
    if (!QFileInfo::exists(m_cachePath)) {
        const platform::Status written =
            platform::PropertyList::writeFile(m_cachePath, QVariantMap(), platform::PropertyListFormat::Xml);
        if (!written)
            LOG_WARN("the sign-in history %@ cannot be made: %@", m_cachePath, written.error().localizedDescription());
    }
}

QString HqSiginInHistoryCache::cachesDirectory()
{
    return platform::Sandbox::cachesDirectory();
}

QVariantMap HqSiginInHistoryCache::readHistory() const
{
    const auto history = platform::PropertyList::readFile(m_cachePath);
    if (!history || history.value().typeId() != QMetaType::QVariantMap) {
        LOG_WARN("the sign-in history %@ does not read; it starts again empty", m_cachePath);
        return {};
    }
    return history.value().toMap();
}

platform::Status HqSiginInHistoryCache::saveCache(const QStringList& value, const QString& key)
{
    std::lock_guard lock(m_cacheLock);
    QVariantMap history = readHistory();
    history.insert(key, value);
    return platform::PropertyList::writeFile(m_cachePath, history, platform::PropertyListFormat::Xml);
}

std::optional<QStringList> HqSiginInHistoryCache::getCacheForKey(const QString& key) const
{
    std::lock_guard lock(m_cacheLock);
    const QVariantMap history = readHistory();
    if (!history.contains(key))
        return std::nullopt;
    return history.value(key).toStringList();
}

bool HqSiginInHistoryCache::isSiginInToday() const
{
    const QDate today = platform::Clock::shared().now().toLocalTime().date();
    const auto month = getCacheForKey(today.toString(QStringLiteral("yyyy-MM")));
    return month && today.day() < month->size() && month->at(today.day()).toInt() == 1;
}
