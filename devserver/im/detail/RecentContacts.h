#pragma once

#include <QHash>
#include <QList>

#include <optional>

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
    struct Pair {
        quint64 a = 0;
        quint64 b = 0;
        quint32 time = 0;
        bool operator==(const Pair&) const = default;
    };

    QHash<quint64, QHash<quint64, quint32>> m_byUser;
    // What the last record() wrote: a conversation's messages within one second record the
    // same again, which then costs no lookups.
    std::optional<Pair> m_last;
};

} // namespace devserver::im::detail
