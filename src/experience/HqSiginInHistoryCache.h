#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <mutex>
#include <optional>

// A user's sign-in history: for each month ("yyyy-MM") its sign-in index, the 33 texts of which
// entry d is "1" when day d was signed ("0" otherwise; entries 0 and 32 are fillers). Kept in a
// property list in the caches folder, <caches>/HqSignInHistoryPermanentStore/<md5 of the
// decimal uid>, never pruned. Cheap to make: the calendar, the sign-in and the more-points
// screens each make their own, and every object on the file shares one lock, so a read and a
// rewrite never interleave. Any thread.
class HqSiginInHistoryCache {
public:
    // Makes the folder and, when there is none, an empty history file.
    explicit HqSiginInHistoryCache(std::uint64_t userID);

    // Stores the month's index, rewriting the whole file atomically. A file that cannot be
    // read (removed, damaged) counts as an empty history, so the next save writes a good one.
    platform::Status saveCache(const QStringList& value, const QString& key);
    // The month's index; nothing for a month never stored or an unreadable file.
    std::optional<QStringList> getCacheForKey(const QString& key) const;
    // Whether today's entry of this month's index is 1; no without this month.
    bool isSiginInToday() const;

    const QString& cachePath() const { return m_cachePath; }
    static QString cachesDirectory();

private:
    QVariantMap readHistory() const;

    std::recursive_mutex& m_cacheLock; // shared by every history object
    QString m_cachePath;
};
