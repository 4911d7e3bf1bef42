#pragma once

#include <QCalendar>
#include <QDateTime>
#include <QString>

#include <cstdint>

// Dates relative to now, calendar arithmetic and comparisons. Components (year, month, day,
// week of the year) are read in the device's time zone with the kept calendar; "now" is the
// shared clock's. Hour and minute offsets are plain seconds, day and month offsets calendar
// steps (a day later keeps the wall-clock time across a daylight-saving change). Any thread.

// The Gregorian calendar of the device's time zone, kept for the process.
const QCalendar& zeb_currentCalendar();

QDateTime zeb_dateWithDaysFromNow(std::int64_t days);
QDateTime zeb_dateWithDaysBeforeNow(std::int64_t days);
QDateTime zeb_dateTomorrow();
QDateTime zeb_dateYesterday();
QDateTime zeb_dateWithHoursFromNow(std::int64_t hours);
QDateTime zeb_dateWithHoursBeforeNow(std::int64_t hours);
QDateTime zeb_dateWithMinutesFromNow(std::int64_t minutes);
QDateTime zeb_dateWithMinutesBeforeNow(std::int64_t minutes);

QDateTime zeb_dateByAddingDays(const QDateTime& date, std::int64_t days);
QDateTime zeb_dateBySubtractingDays(const QDateTime& date, std::int64_t days);
// A month on from 31 March is the last day of April, as the calendar steps.
QDateTime zeb_dateByAddingMonths(const QDateTime& date, std::int64_t months);
QDateTime zeb_dateBySubtractingMonths(const QDateTime& date, std::int64_t months);

bool zeb_isEqualToDateIgnoringTime(const QDateTime& date, const QDateTime& other);
bool zeb_isToday(const QDateTime& date);
bool zeb_isTomorrow(const QDateTime& date);
bool zeb_isYesterday(const QDateTime& date);

// Equal ISO week numbers and less than seven days apart, so the same week number of two years
// is not the same week.
bool zeb_isSameWeekAsDate(const QDateTime& date, const QDateTime& other);
bool zeb_isThisWeek(const QDateTime& date);
bool zeb_isNextWeek(const QDateTime& date);
bool zeb_isLastWeek(const QDateTime& date);

bool zeb_isSameMonthAsDate(const QDateTime& date, const QDateTime& other);
bool zeb_isThisMonth(const QDateTime& date);
bool zeb_isNextMonth(const QDateTime& date);
bool zeb_isLastMonth(const QDateTime& date);

bool zeb_isSameYearAsDate(const QDateTime& date, const QDateTime& other);
bool zeb_isThisYear(const QDateTime& date);
// Any date of the coming calendar year, however far ahead.
bool zeb_isNextYear(const QDateTime& date);
bool zeb_isLastYear(const QDateTime& date);

// Strictly before or after: equal dates are neither.
bool zeb_isEarlierThanDate(const QDateTime& date, const QDateTime& other);
bool zeb_isLaterThanDate(const QDateTime& date, const QDateTime& other);

// A date formatter with a Unicode date pattern, the device's locale and time zone.
class ZEBDateFormatter {
public:
    explicit ZEBDateFormatter(QString dateFormat) : m_dateFormat(std::move(dateFormat)) {}

    const QString& dateFormat() const { return m_dateFormat; }
    QString stringFromDate(const QDateTime& date) const;

private:
    QString m_dateFormat;
};

// A new formatter on every call: "yyyy-MM-dd'T'HH:mm:ss.SSSzzzz".
ZEBDateFormatter zeb_ISO8601DateFormatter();
