#include "im/module/IMSendingCache.h"

namespace im {

void IMSendingCache::insert(quint32 seq, const MsgBasePtr& message)
{
    std::lock_guard lock(m_mutex);
    m_entries.insert(seq, Entry{message, 0});
}

MsgBasePtr IMSendingCache::take(quint32 seq)
{
    std::lock_guard lock(m_mutex);
    return m_entries.take(seq).message;
}

QList<MsgBasePtr> IMSendingCache::sweep(qint64 nowMs)
{
    const qint64 timeoutMs = std::chrono::milliseconds(kAnswerTimeout).count();
    const qint64 keepMs = std::chrono::milliseconds(kLateAnswerKeep).count();
    QList<MsgBasePtr> failed;
    std::lock_guard lock(m_mutex);
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (entry->sweptAtMs != 0) {
            if (nowMs - entry->sweptAtMs >= keepMs) {
                entry = m_entries.erase(entry);
                continue;
            }
        } else if (nowMs - qint64(entry->message->time()) * 1000 > timeoutMs) {
            entry->sweptAtMs = nowMs;
            failed.append(entry->message);
        }
        ++entry;
    }
    return failed;
}

QList<MsgBasePtr> IMSendingCache::waiting() const
{
    QList<MsgBasePtr> messages;
    std::lock_guard lock(m_mutex);
    for (const Entry& entry : m_entries) {
        if (entry.sweptAtMs == 0)
            messages.append(entry.message);
    }
    return messages;
}

bool IMSendingCache::contains(quint32 seq) const
{
    std::lock_guard lock(m_mutex);
    return m_entries.contains(seq);
}

} // namespace im
