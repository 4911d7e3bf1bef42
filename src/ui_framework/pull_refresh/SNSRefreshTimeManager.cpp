#include "ui_framework/pull_refresh/SNSRefreshTimeManager.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {

SNSRefreshTimeManager::TimeComponents componentsOf(const QDateTime& local)
{
    return {local.date().year(), local.date().month(), local.date().day(), local.time().hour(), local.time().minute()};
}

// Appends `value` zero-padded to `width` (2 or 4) digits: the lists word many times at once, and
// composing by hand costs a fraction of a formatter's pattern parse.
void appendDigits(QString& text, int value, int width)
{
    for (int divisor = width == 4 ? 1000 : 10; divisor > 0; divisor /= 10)
        text += QChar(u'0' + value / divisor % 10);
}

// The date formatter's pattern letter "a" gives these texts; "hh" is the 12-hour clock.
void appendTwelveHourTime(QString& text, const QTime& time)
{
    const int hour = time.hour();
    text += platform::localizedString(hour < 12 ? QStringLiteral("CommonMethods_TimeTran_Morning_NoBlank")
                                                : QStringLiteral("CommonMethods_TimeTran_Afternoon_NoBlank"));
    text += QLatin1Char(' ');
    appendDigits(text, hour % 12 == 0 ? 12 : hour % 12, 2);
    text += QLatin1Char(':');
    appendDigits(text, time.minute(), 2);
}

// "yyyy/MM/dd" of the local date; a year past four digits (or before the first) keeps the
// formatter's form.
void appendDate(QString& text, const QDate& date)
{
    if (date.year() < 1 || date.year() > 9999) {
        text += date.toString(QStringLiteral("yyyy/MM/dd"));
        return;
    }
    appendDigits(text, date.year(), 4);
    text += QLatin1Char('/');
    appendDigits(text, date.month(), 2);
    text += QLatin1Char('/');
    appendDigits(text, date.day(), 2);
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
    const QDateTime local = date.toLocalTime();
    const TimeComponents stored = componentsOf(local);
    const TimeComponents current = componentsOf(platform::Clock::shared().now().toLocalTime());
    const bool sameDay = stored.year == current.year && stored.month == current.month && stored.day == current.day;
    QString text;
    text.reserve(24);
    if (sameDay) {
        if (std::optional<QString> relative = hourCompareOldDateWithNow(stored, current))
            return *relative;
        text += QStringLiteral("今天");
    } else {
        appendDate(text, local.date());
        text += QStringLiteral("   ");
    }
    appendTwelveHourTime(text, local.time());
    return text;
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
