#include "square/model/RelativeTimeText.h"

#include "platform/Clock.h"
#include "platform/Format.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// A time this far ahead of the device's clock is shown as a full date rather than as "刚刚".
constexpr qint64 kFutureToleranceSeconds = 30;

// "h:mm" on the 12-hour clock, without a day-half marker.
QString twelveHourTime(const QDateTime& time)
{
    const int hour = time.time().hour() % 12;
    return platform::format("%d:%@", hour == 0 ? 12 : hour, time.toString(u"mm"_s));
}

} // namespace

QString relativeTimeText(double milliseconds)
{
    return relativeTimeText(milliseconds, platform::Clock::shared().now().toLocalTime());
}

QString relativeTimeText(double milliseconds, const QDateTime& now)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), now.timeZone());
    const QString fullDate = time.toString(u"yyyy年M月d日"_s);
    if (time.secsTo(now) < -kFutureToleranceSeconds)
        return fullDate;
    if (time.date().year() < now.date().year())
        return fullDate;

    // The calendar's difference, larger units taken out first.
    qint64 years = 0, months = 0, days = 0, hours = 0, minutes = 0;
    if (time <= now) {
        years = now.date().year() - time.date().year();
        if (time.addYears(int(years)) > now)
            --years;
        const QDateTime afterYears = time.addYears(int(years));
        months = (now.date().year() - afterYears.date().year()) * 12 + now.date().month() - afterYears.date().month();
        if (afterYears.addMonths(int(months)) > now)
            --months;
        const QDateTime afterMonths = afterYears.addMonths(int(months));
        days = afterMonths.date().daysTo(now.date());
        if (afterMonths.addDays(days) > now)
            --days;
        const qint64 seconds = afterMonths.addDays(days).secsTo(now);
        hours = seconds / 3600;
        minutes = seconds % 3600 / 60;
    }
    if (years > 0 || months >= 1 || days >= 2)
        return time.toString(u"M月d日"_s);
    if (days == 1) {
        // By calendar dates, so it holds across the end of a month.
        const bool dayBeforeYesterday = time.date().daysTo(now.date()) == 2;
        return (dayBeforeYesterday ? u"前天 "_s : u"昨天 "_s) + twelveHourTime(time);
    }
    if (hours >= 1 && hours <= 23)
        return platform::format("%ld小时前", hours);
    if (minutes >= 1 && minutes <= 59)
        return platform::format("%ld分钟前", minutes);
    return u"刚刚"_s;
}
