#include "chat/controller/RecentMessages.h"

#include <algorithm>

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
    const bool aPinned = a.stickTime != 0;
    const bool bPinned = b.stickTime != 0;
    if (aPinned && bPinned)
        return a.stickTime > b.stickTime;
    if (aPinned != bPinned)
        return aPinned;
    return a.dwTime.load() > b.dwTime.load();
}

void sortRecentMessages(QList<RecentInfoPtr>& rows)
{
    // Stable, so rows that compare equal keep the order they had (the stored order on loading).
    std::stable_sort(rows.begin(), rows.end(), [](const RecentInfoPtr& a, const RecentInfoPtr& b) { return recentRowPrecedes(*a, *b); });
}
