#include "devserver/im/detail/RecentContacts.h"

#include <algorithm>

namespace devserver::im::detail {

void RecentContacts::record(quint64 a, quint64 b, quint32 time)
{
    const Pair pair{a, b, time};
    if (m_last == pair)
        return;
    m_last = pair;
    m_byUser[a][b] = time;
    m_byUser[b][a] = time;
}

QList<RecentContacts::Entry> RecentContacts::since(quint64 uid, quint32 since, int count) const
{
    QList<Entry> entries;
    const auto& contacts = m_byUser.value(uid);
    for (auto it = contacts.cbegin(); it != contacts.cend(); ++it) {
        if (it.value() >= since)
            entries.append({it.key(), it.value()});
    }
    // Newest first; the uid breaks ties so the order does not depend on the hash.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time > b.time : a.uid < b.uid;
    });
    if (entries.size() > count)
        entries.resize(qMax(count, 0));
    return entries;
}

} // namespace devserver::im::detail
