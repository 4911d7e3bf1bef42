#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The time of the last successful news refresh, kept in the user defaults under
// "updatenewstime", and the wording of such a time relative to now that every list's
// "last refreshed" line uses. Main thread only; "now" is the shared clock's.
class SNSRefreshTimeManager {
public:
    struct TimeComponents {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
    };

    // Stores now and writes the defaults through.
    static void storeNewsUpdateTime();
    // "首次刷新" when nothing is stored, else the stored time worded relative to now.
    static QString getNewsUpdateTime();
    // Just now, N minutes ago (within the last hour of the same day), "今天" with the time for
    // another time today, the full date and time for any other day; empty for no date.
    static QString descriptionOfUpdateTime(const QDateTime& date);
    // The relative wording of a time on today's date, or nothing when it is not within the
    // last hour (seconds are ignored).
    static std::optional<QString> hourCompareOldDateWithNow(const TimeComponents& stored, const TimeComponents& now);

    static inline const QString kUpdateNewsTimeKey = QStringLiteral("updatenewstime");
};
