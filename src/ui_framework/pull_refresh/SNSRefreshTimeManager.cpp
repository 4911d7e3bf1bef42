#include "ui_framework/pull_refresh/SNSRefreshTimeManager.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {

SNSRefreshTimeManager::TimeComponents componentsOf(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    return {local.date().year(), local.date().month(), local.date().day(), local.time().hour(), local.time().minute()};
}

// The date formatter's pattern letter "a" gives these texts; "hh" is the 12-hour clock.
QString twelveHourTime(const QDateTime& local)
{
    const int hour = local.time().hour();
    const QString symbol = platform::localizedString(hour < 12 ? QStringLiteral("CommonMethods_TimeTran_Morning_NoBlank")
                                                               : QStringLiteral("CommonMethods_TimeTran_Afternoon_NoBlank"));
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return symbol + QLatin1Char(' ') + QStringLiteral("%1:%2").arg(twelve, 2, 10, QLatin1Char('0')).arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

QString minutesAgo(int minutes)
{
    return platform::format(platform::localizedString(QStringLiteral("CommonMethods_TimeTran_MinutesAgo")), minutes);
}

} // namespace

void SNSRefreshTimeManager::storeNewsUpdateTime()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(platform::Clock::shared().now(), kUpdateNewsTimeKey);
    // The time is a hint on screen: a failed write costs only the next "last refreshed" line.
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_WARN("news refresh time not written: %@", written.error().localizedDescription());
}

QString SNSRefreshTimeManager::getNewsUpdateTime()
{
    const QVariant stored = platform::UserDefaults::standardUserDefaults().objectForKey(kUpdateNewsTimeKey);
    if (!stored.isValid() || !stored.toDateTime().isValid())
        return QStringLiteral("首次刷新");
    return descriptionOfUpdateTime(stored.toDateTime());
}

QString SNSRefreshTimeManager::descriptionOfUpdateTime(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    const QDateTime now = platform::Clock::shared().now();
    const TimeComponents stored = componentsOf(date);
    const TimeComponents current = componentsOf(now);
    const bool sameDay = stored.year == current.year && stored.month == current.month && stored.day == current.day;
    if (sameDay) {
        if (std::optional<QString> relative = hourCompareOldDateWithNow(stored, current))
            return *relative;
        return QStringLiteral("今天") + twelveHourTime(date.toLocalTime());
    }
    const QDateTime local = date.toLocalTime();
    return local.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("   ") + twelveHourTime(local);
}

std::optional<QString> SNSRefreshTimeManager::hourCompareOldDateWithNow(const TimeComponents& stored,
                                                                        const TimeComponents& now)
{
    if (stored.hour > now.hour || now.hour - stored.hour > 1)
        return std::nullopt;
    if (now.hour - stored.hour == 1) {
        const int minutes = 60 - stored.minute + now.minute;
        if (minutes <= 59)
            return minutesAgo(minutes);
        return std::nullopt;
    }
    if (now.minute < stored.minute)
        return std::nullopt;
    if (now.minute > stored.minute)
        return minutesAgo(now.minute - stored.minute);
    return platform::localizedString(QStringLiteral("CommonMethods_TimeTran_JustNow"));
}
