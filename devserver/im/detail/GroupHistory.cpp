#include "devserver/im/detail/GroupHistory.h"

#include <algorithm>

namespace devserver::im::detail {

void GroupHistory::append(const GroupKey& key, StoredGroupMessage message)
{
    m_groups[key].messages.push_back(std::move(message));
}

QList<StoredGroupMessage> GroupHistory::newest(const GroupKey& key, quint64 after, int count) const
{
    QList<StoredGroupMessage> messages;
    const auto found = m_groups.constFind(key);
    if (found == m_groups.cend() || count <= 0)
        return messages;
    const auto& stored = found->messages;
    auto first = std::upper_bound(stored.begin(), stored.end(), after,
                                  [](quint64 id, const StoredGroupMessage& message) { return id < message.id; });
    if (stored.end() - first > count)
        first = stored.end() - count;
    std::copy(first, stored.end(), std::back_inserter(messages));
    return messages;
}

quint64 GroupHistory::lastId(const GroupKey& key) const
{
    const auto found = m_groups.constFind(key);
    return found == m_groups.cend() || found->messages.empty() ? 0 : found->messages.back().id;
}

void GroupHistory::acknowledge(const GroupKey& key, quint64 uid, quint64 msgId)
{
    quint64& acknowledged = m_groups[key].acknowledged[uid];
    acknowledged = qMax(acknowledged, msgId);
}

quint64 GroupHistory::acknowledged(const GroupKey& key, quint64 uid) const
{
    const auto found = m_groups.constFind(key);
    return found == m_groups.cend() ? 0 : found->acknowledged.value(uid);
}

} // namespace devserver::im::detail
