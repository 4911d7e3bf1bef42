#pragma once

#include "message/RecentInfo.h"

#include <QList>

// Operations on the conversation list's rows.

// The unread total shown on the badges: every row's count but the subscription accounts'.
quint64 totalNotifyCount(const QList<RecentInfoPtr>& rows);
// Pinned rows first, the one pinned last on top; then the others, newest message first.
bool recentRowPrecedes(const RecentInfo& a, const RecentInfo& b);
// Sorts the rows in place in the order above.
void sortRecentMessages(QList<RecentInfoPtr>& rows);
// Whether the rows are in that order already.
bool isRecentMessagesSorted(const QList<RecentInfoPtr>& rows);
