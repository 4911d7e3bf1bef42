#include "foundation/category/DateExt.h"

#include "platform/Clock.h"
#include "platform/Format.h"

#include <QLocale>
#include <QTimeZone>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>

namespace DateExt {

namespace {

// The year in which month-and-day dates are built: a leap year, so 29 February exists.
constexpr int kMonthDayYear = 2000;
constexpr std::int64_t kSecondsPerDay = 86400;

icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

UDate toUDate(const QDateTime& date)
{
    return static_cast<UDate>(date.toMSecsSinceEpoch());
}

QDateTime localMidnight(QDate day)
{
    return QDateTime(day, QTime(0, 0), Qt::LocalTime);
}

std::optional<QDateTime> parseDay(const QString& text, Qt::TimeSpec spec)
{
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return QDateTime(day, QTime(0, 0), spec);
}

int compareValues(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Midnight of the day numbered day + f - weekday + `offset` in the date's month, f being the
// calendar's first weekday (1 is Sunday).
QDateTime weekStart(const QDateTime& date, int offset)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
    const int firstWeekday = U_SUCCESS(status) ? static_cast<int>(calendar->getFirstDayOfWeek()) : 1;
    const QDate local = date.toLocalTime().date();
    const int dayNumber = local.day() + firstWeekday - weekday(date) + offset;
    // A day number outside the month moves into the neighbouring month.
    return localMidnight(QDate(local.year(), local.month(), 1).addDays(dayNumber - 1));
}

} // namespace

std::optional<QDateTime> dateFromISOString(const QString& text)
{
    const QDateTime date = QLocale::c().toDateTime(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatAsISODate(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    return platform::format("%02zd-%02zd-%02zdT%02zd:%02zd:%02zd", local.date().year(), local.date().month(),
                            local.date().day(), local.time().hour(), local.time().minute(), local.time().second());
}

QString formatAsString(const QDateTime& date)
{
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium));
    if (!format)
        return QLocale().toString(date.toLocalTime().date(), QLocale::ShortFormat);
    icu::UnicodeString text;
    format->format(toUDate(date), text);
    return fromIcu(text);
}

QDateTime addDays(const QDateTime& date, std::int64_t days)
{
    return date.toLocalTime().addDays(days);
}

std::int64_t daysBetweenDates(const QDateTime& from, const QDateTime& to)
{
    const QDateTime start = from.toLocalTime();
    std::int64_t days = start.date().daysTo(to.toLocalTime().date());
    // Only whole days count: step back when the last day is not complete.
    if (days > 0 && start.addDays(days) > to)
        --days;
    else if (days < 0 && start.addDays(days) < to)
        ++days;
    return days;
}

QDateTime addMonths(const QDateTime& date, std::int64_t months)
{
    return date.toLocalTime().addMonths(static_cast<int>(months));
}

std::optional<QDateTime> dateFromString(const QString& text)
{
    return parseDay(text, Qt::LocalTime);
}

std::optional<QDateTime> dateWithString(const QString& text)
{
    return parseDay(text, Qt::UTC);
}

int year(const QDateTime& date)
{
    return date.toLocalTime().date().year();
}

int month(const QDateTime& date)
{
    return date.toLocalTime().date().month();
}

int day(const QDateTime& date)
{
    return date.toLocalTime().date().day();
}

int hour(const QDateTime& date)
{
    return date.toLocalTime().time().hour();
}

int minute(const QDateTime& date)
{
    return date.toLocalTime().time().minute();
}

int second(const QDateTime& date)
{
    return date.toLocalTime().time().second();
}

int weekday(const QDateTime& date)
{
    return date.toLocalTime().date().dayOfWeek() % 7 + 1; // Qt counts Monday 1 ... Sunday 7
}

std::int64_t daysBetweenToToday(const QDateTime& date)
{
    const QDateTime now = platform::Clock::shared().now();
    return daysBetweenDates(dateWithMonth(month(now), day(now)), dateWithMonth(month(date), day(date)));
}

QString dateString(const QDateTime& date)
{
    return dateStringWithDateFormat(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString dateStringWithDateFormat(const QDateTime& date, const QString& pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(toIcu(pattern), status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString text;
    format.format(toUDate(date), text);
    return fromIcu(text);
}

QString todayDateString()
{
    return todayDateStringWithDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString tomorrowDateString()
{
    return tomorrowDateStringWithDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString todayDateStringWithDateFormat(const QString& pattern)
{
    return dateStringWithDateFormat(dateWithFormatYYYYMMDD(platform::Clock::shared().now()), pattern);
}

QString tomorrowDateStringWithDateFormat(const QString& pattern)
{
    const QDateTime tomorrow = platform::Clock::shared().now().addSecs(kSecondsPerDay);
    return dateStringWithDateFormat(dateWithFormatYYYYMMDD(tomorrow), pattern);
}

QDateTime dateWithYear(int year, int month, int day)
{
    return localMidnight(QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1));
}

QDateTime dateWithMonth(int month, int day)
{
    return dateWithYear(kMonthDayYear, month, day);
}

QDateTime dateWithFormatYYYYMMDD(const QDateTime& date)
{
    return localMidnight(date.toLocalTime().date());
}

std::optional<QDateTime> localTimeZomeDateWithDate(const QDateTime& date)
{
    return dateWithString(dateString(date).left(10));
}

int compareWithoutTime(const QDateTime& date, const QDateTime& other)
{
    const QDate a = date.toLocalTime().date();
    const QDate b = other.toLocalTime().date();
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareWithMonthAndDay(const QDateTime& date, const QDateTime& other)
{
    const int byMonth = compareValues(month(date), month(other));
    return byMonth != 0 ? byMonth : compareValues(day(date), day(other));
}

int compareWithYearAndMonthAndDay(const QDateTime& date, const QDateTime& other)
{
    return compareWithoutTime(date, other);
}

QString timeDiffBeginTime(const QDateTime& begin, const QDateTime& end)
{
    // Whole seconds, truncated toward zero, then their absolute value.
    const std::int64_t seconds = std::llabs(begin.msecsTo(end) / 1000);
    return platform::format("%td天%td小时", seconds / kSecondsPerDay, seconds % kSecondsPerDay / 3600);
}

bool isWeekend(const QDateTime& date)
{
    const int number = weekday(date);
    return number == 1 || number == 7;
}

bool isWeekendNow()
{
    return isWeekend(platform::Clock::shared().now());
}

QDateTime firstDayOfWeekFromDate(const QDateTime& date)
{
    return weekStart(date, 1);
}

QDateTime nextWeekFromDate(const QDateTime& date)
{
    return weekStart(date, 7);
}

QDateTime previousWeekFromDate(const QDateTime& date)
{
    return weekStart(date, -7);
}

} // namespace DateExt
