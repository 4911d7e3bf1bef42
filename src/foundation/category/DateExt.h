#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// Operations on dates (absolute instants): parsing and formatting with fixed patterns, calendar
// arithmetic and comparisons, and the relative display texts beside messages, conversation rows
// and feed entries. Unless an operation names the Gregorian calendar or GMT, components are
// taken in the device's time zone, and formatting uses the device's locale. Weekday numbers
// are the platform's: 1 is Sunday, 7 is Saturday. "Now" is the shared clock's. Stateless; any
// thread.
namespace DateExt {

// --- Date functions ---

// "yyyy-MM-dd'T'HH:mm:ss" in the device time zone; nothing when the text does not match.
std::optional<QDateTime> dateFromISOString(const QString& text);
// "%02zd-%02zd-%02zdT%02zd:%02zd:%02zd" of the local components.
QString formatAsISODate(const QDateTime& date);
// The locale's medium date style, without the time.
QString formatAsString(const QDateTime& date);
QDateTime addDays(const QDateTime& date, std::int64_t days);
// Whole days from `from` to `to` (negative when `to` is earlier).
std::int64_t daysBetweenDates(const QDateTime& from, const QDateTime& to);
QDateTime addMonths(const QDateTime& date, std::int64_t months);
// "yyyy-MM-dd" at midnight in the device time zone; nothing when the text does not match.
std::optional<QDateTime> dateFromString(const QString& text);
// "yyyy-MM-dd" at midnight GMT; nothing when the text does not match.
std::optional<QDateTime> dateWithString(const QString& text);

// --- General operations ---

int year(const QDateTime& date);
int month(const QDateTime& date);
int day(const QDateTime& date);
int hour(const QDateTime& date);
int minute(const QDateTime& date);
int second(const QDateTime& date);
// 1 (Sunday) to 7 (Saturday).
int weekday(const QDateTime& date);

// Days from today's month and day to the date's month and day, both taken in one leap year
// (so 29 February counts); negative when the date's month and day come earlier in the year.
std::int64_t daysBetweenToToday(const QDateTime& date);
// The date with "yyyy-MM-dd HH:mm:ss".
QString dateString(const QDateTime& date);
// The date with a Unicode date pattern ("yyyy-MM-dd", "MM月dd日 HH:mm", ...).
QString dateStringWithDateFormat(const QDateTime& date, const QString& pattern);
QString todayDateString();
QString tomorrowDateString();
// Today at 00:00:00, formatted with the pattern.
QString todayDateStringWithDateFormat(const QString& pattern);
// 86,400 s from now, at 00:00:00, formatted with the pattern.
QString tomorrowDateStringWithDateFormat(const QString& pattern);
// That day at 00:00 in the device time zone.
QDateTime dateWithYear(int year, int month, int day);
// That month and day at 00:00 of the one leap year the month-and-day operations use.
QDateTime dateWithMonth(int month, int day);
// The date's calendar day at 00:00:00.
QDateTime dateWithFormatYYYYMMDD(const QDateTime& date);
// The date's calendar day ("yyyy-MM-dd" of its dateString()) at midnight GMT.
std::optional<QDateTime> localTimeZomeDateWithDate(const QDateTime& date);
// -1, 0 or 1 as `date` comes earlier than, on the same day as, or later than `other`.
int compareWithoutTime(const QDateTime& date, const QDateTime& other);
// The same over month and day only (birthdays).
int compareWithMonthAndDay(const QDateTime& date, const QDateTime& other);
int compareWithYearAndMonthAndDay(const QDateTime& date, const QDateTime& other);
// "%td天%td小时": whole days and hours of |end - begin|.
QString timeDiffBeginTime(const QDateTime& begin, const QDateTime& end);
bool isWeekend(const QDateTime& date);
bool isWeekendNow();
// Midnight of the day day + f - weekday + 1 (f the calendar's first weekday), and the same
// a week later and a week earlier.
QDateTime firstDayOfWeekFromDate(const QDateTime& date);
QDateTime nextWeekFromDate(const QDateTime& date);
QDateTime previousWeekFromDate(const QDateTime& date);

// --- Display texts relative to now ---

// Microblog cells and drafts: "HH:mm" today, else month, day and time this year, else the date.
QString datestring(const QDateTime& date);
QString datestring_(const QDateTime& date);
// Time rows between chat messages.
QString dateString1(const QDateTime& date);
QString dateString2(const QDateTime& date);
QString chatTime(const QDateTime& date);
// Conversation-list rows.
QString recentTime(const QDateTime& date);
// A friend's latest activity.
QString dynamicTime(const QDateTime& date);

} // namespace DateExt
