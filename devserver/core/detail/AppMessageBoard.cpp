#include "devserver/core/detail/AppMessageBoard.h"

namespace devserver::detail {

quint64 AppMessageBoard::name(quint64 uid, quint32 appid, const QString& code)
{
    const std::lock_guard lock(m_lock);
    const quint64 tag = ++m_lastTag;
    m_named.emplace(tag, Named{uid, appid, code, false});
    return tag;
}

void AppMessageBoard::forget(quint64 tag)
{
    const std::lock_guard lock(m_lock);
    m_named.erase(tag);
}

void AppMessageBoard::kept(quint64 uid, quint64 tag)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_named.find(tag);
    // Only the user it was named for counts it, once.
    if (found == m_named.end() || found->second.uid != uid || found->second.kept)
        return;
    found->second.kept = true;
    ++m_unacknowledged[uid][AppKey{found->second.appid, found->second.code}];
}

void AppMessageBoard::acknowledged(quint64 uid, quint64 tag)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_named.find(tag);
    if (found == m_named.end() || found->second.uid != uid)
        return;
    if (found->second.kept) {
        auto& apps = m_unacknowledged[uid];
        const auto count = apps.find(AppKey{found->second.appid, found->second.code});
        if (count != apps.end() && --count->second == 0)
            apps.erase(count);
        if (apps.empty())
            m_unacknowledged.erase(uid);
    }
    m_named.erase(found);
}

QHash<QString, qint64> AppMessageBoard::counts(quint64 uid, quint32 appid, const QStringList& codes) const
{
    const std::lock_guard lock(m_lock);
    QHash<QString, qint64> answer;
    const auto apps = m_unacknowledged.find(uid);
    for (const QString& code : codes) {
        qint64 count = 0;
        if (apps != m_unacknowledged.end()) {
            const auto found = apps->second.find(AppKey{appid, code});
            if (found != apps->second.end())
                count = found->second;
        }
        answer.insert(code, count);
    }
    return answer;
}

} // namespace devserver::detail
