#pragma once

#include <QHash>
#include <QList>

namespace devserver::im::detail {

// Whom each user last exchanged one-to-one messages with, and when. Not thread-safe: it lives
// on the IM server's queue.
class RecentContacts {
public:
    struct Entry {
        quint64 uid = 0;
        quint32 time = 0;
    };

    // Both users become each other's recent contact at that time.
    void record(quint64 a, quint64 b, quint32 time);
    // The user's contacts at or after `since`, newest first, at most `count`.
    QList<Entry> since(quint64 uid, quint32 since, int count) const;

private:
    QHash<quint64, QHash<quint64, quint32>> m_byUser;
};

} // namespace devserver::im::detail
