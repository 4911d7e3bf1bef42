#include "chat/controller/RecentMessages.h"

#include <algorithm>
#include <vector>

namespace {

// What a row sorts by, read once: a row's time is an observed value behind a lock, and a list
// of thousands of rows would otherwise read it twice per comparison.
struct SortKey {
    quint32 stick;
    quint32 time;
};

SortKey sortKeyOf(const RecentInfo& row)
{
    return {row.stickTime, row.dwTime.load()};
}

bool precedes(const SortKey& a, const SortKey& b)
{
    const bool aPinned = a.stick != 0;
    const bool bPinned = b.stick != 0;
    if (aPinned && bPinned)
        return a.stick > b.stick;
    if (aPinned != bPinned)
        return aPinned;
    return a.time > b.time;
}

} // namespace

quint64 totalNotifyCount(const QList<RecentInfoPtr>& rows)
{
    quint64 total = 0;
    for (const RecentInfoPtr& row : rows)
        if (row->dwType != RecentInfo::PublicServiceRow)
            total += row->uNofityNum;
    return total;
}

bool recentRowPrecedes(const RecentInfo& a, const RecentInfo& b)
{
    return precedes(sortKeyOf(a), sortKeyOf(b));
}

void sortRecentMessages(QList<RecentInfoPtr>& rows)
{
    struct Keyed {
        SortKey key;
        RecentInfoPtr row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(rows.size()));
    for (RecentInfoPtr& row : rows)
        keyed.push_back({sortKeyOf(*row), std::move(row)});
    // Stable, so rows that compare equal keep the order they had (the stored order on loading).
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return precedes(a.key, b.key); });
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i] = std::move(keyed[size_t(i)].row);
}

bool isRecentMessagesSorted(const QList<RecentInfoPtr>& rows)
{
    if (rows.isEmpty())
        return true;
    SortKey previous = sortKeyOf(*rows.first());
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const SortKey current = sortKeyOf(*rows.at(i));
        if (precedes(current, previous))
            return false;
        previous = current;
    }
    return true;
}
