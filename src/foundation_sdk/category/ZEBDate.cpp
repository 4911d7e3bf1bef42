#include "foundation_sdk/category/ZEBDate.h"

#include "foundation/category/DateExt.h"
#include "platform/Clock.h"

namespace {

constexpr qint64 kSecondsPerWeek = 7 * 24 * 3600;

QDateTime now()
{
    return platform::Clock::shared().now();
}

QDate localDate(const QDateTime& date)
{
    return date.toLocalTime().date();
}

int yearOf(const QDateTime& date)
{
    return localDate(date).year(zeb_currentCalendar());
}

} // namespace

const QCalendar& zeb_currentCalendar()
{
    static const QCalendar calendar(QCalendar::System::Gregorian);
    return calendar;
}

QDateTime zeb_dateWithDaysFromNow(std::int64_t days)
{
    return zeb_dateByAddingDays(now(), days);
}

QDateTime zeb_dateWithDaysBeforeNow(std::int64_t days)
{
    return zeb_dateBySubtractingDays(now(), days);
}

QDateTime zeb_dateTomorrow()
{
    return zeb_dateWithDaysFromNow(1);
}

QDateTime zeb_dateYesterday()
{
    return zeb_dateWithDaysBeforeNow(1);
}

QDateTime zeb_dateWithHoursFromNow(std::int64_t hours)
{
    return now().addSecs(hours * 3600);
}

QDateTime zeb_dateWithHoursBeforeNow(std::int64_t hours)
{
    return now().addSecs(-hours * 3600);
}

QDateTime zeb_dateWithMinutesFromNow(std::int64_t minutes)
{
    return now().addSecs(minutes * 60);
}

QDateTime zeb_dateWithMinutesBeforeNow(std::int64_t minutes)
{
    return now().addSecs(-minutes * 60);
}

QDateTime zeb_dateByAddingDays(const QDateTime& date, std::int64_t days)
{
    return DateExt::addDays(date, days);
}

QDateTime zeb_dateBySubtractingDays(const QDateTime& date, std::int64_t days)
{
    return zeb_dateByAddingDays(date, -days);
}

QDateTime zeb_dateByAddingMonths(const QDateTime& date, std::int64_t months)
{
    return DateExt::addMonths(date, months);
}

QDateTime zeb_dateBySubtractingMonths(const QDateTime& date, std::int64_t months)
{
    return zeb_dateByAddingMonths(date, -months);
}

bool zeb_isEqualToDateIgnoringTime(const QDateTime& date, const QDateTime& other)
{
    return localDate(date) == localDate(other);
}

bool zeb_isToday(const QDateTime& date)
{
    return zeb_isEqualToDateIgnoringTime(date, now());
}

bool zeb_isTomorrow(const QDateTime& date)
{
    return zeb_isEqualToDateIgnoringTime(date, zeb_dateTomorrow());
}

bool zeb_isYesterday(const QDateTime& date)
{
    return zeb_isEqualToDateIgnoringTime(date, zeb_dateYesterday());
}

bool zeb_isSameWeekAsDate(const QDateTime& date, const QDateTime& other)
{
    if (localDate(date).weekNumber() != localDate(other).weekNumber())
        return false;
    return qAbs(date.secsTo(other)) < kSecondsPerWeek;
}

bool zeb_isThisWeek(const QDateTime& date)
{
    return zeb_isSameWeekAsDate(date, now());
}

bool zeb_isNextWeek(const QDateTime& date)
{
    return zeb_isSameWeekAsDate(date, now().addSecs(kSecondsPerWeek));
}

bool zeb_isLastWeek(const QDateTime& date)
{
    return zeb_isSameWeekAsDate(date, now().addSecs(-kSecondsPerWeek));
}

bool zeb_isSameMonthAsDate(const QDateTime& date, const QDateTime& other)
{
    const QCalendar& calendar = zeb_currentCalendar();
    const QDate a = localDate(date);
    const QDate b = localDate(other);
    return a.month(calendar) == b.month(calendar) && a.year(calendar) == b.year(calendar);
}

bool zeb_isThisMonth(const QDateTime& date)
{
    return zeb_isSameMonthAsDate(date, now());
}

bool zeb_isNextMonth(const QDateTime& date)
{
    return zeb_isSameMonthAsDate(date, zeb_dateByAddingMonths(now(), 1));
}

bool zeb_isLastMonth(const QDateTime& date)
{
    return zeb_isSameMonthAsDate(date, zeb_dateBySubtractingMonths(now(), 1));
}

bool zeb_isSameYearAsDate(const QDateTime& date, const QDateTime& other)
{
    return yearOf(date) == yearOf(other);
}

bool zeb_isThisYear(const QDateTime& date)
{
    return zeb_isSameYearAsDate(date, now());
}

bool zeb_isNextYear(const QDateTime& date)
{
    return yearOf(date) == yearOf(now()) + 1;
}

bool zeb_isLastYear(const QDateTime& date)
{
    return yearOf(now()) == yearOf(date) + 1;
}

bool zeb_isEarlierThanDate(const QDateTime& date, const QDateTime& other)
{
    return date < other;
}

bool zeb_isLaterThanDate(const QDateTime& date, const QDateTime& other)
{
    return date > other;
}

QString ZEBDateFormatter::stringFromDate(const QDateTime& date) const
{
    return DateExt::dateStringWithDateFormat(date, m_dateFormat);
}

ZEBDateFormatter zeb_ISO8601DateFormatter()
{
    return ZEBDateFormatter(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSSzzzz"));
}
