// The relative display texts of DateExt.
#include "foundation/category/DateExt.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"

#include <array>

namespace DateExt {

namespace {

constexpr std::int64_t kDisplaySecondsPerDay = 86400;
constexpr std::int64_t kDisplaySecondsPerWeek = 604800;

// Where a date falls relative to now, tried in this order.
enum class Relation { SameDay, Yesterday, LastWeek, SameYear, OtherYear, SameYearFuture, OtherYearFuture };

struct Parts {
    int year, month, day, hour, minute, weekday;
};

Parts partsOf(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    return {local.date().year(), local.date().month(), local.date().day(), local.time().hour(), local.time().minute(),
            local.date().dayOfWeek() % 7 + 1};
}

// `recentCases`: whether yesterday and last week are told apart (all texts but datestring and
// datestring_).
Relation relationOf(const QDateTime& date, const Parts& d, bool recentCases)
{
    const QDateTime now = platform::Clock::shared().now();
    const Parts n = partsOf(now);
    if (d.year == n.year && d.month == n.month && d.day == n.day)
        return Relation::SameDay;
    const std::int64_t elapsed = date.secsTo(now);
    const bool future = elapsed < 0;
    if (recentCases && !future) {
        // Yesterday's dates lie less than two days back; only those need the second look-up.
        const Parts y = elapsed < 2 * kDisplaySecondsPerDay ? partsOf(now.addSecs(-kDisplaySecondsPerDay)) : Parts{};
        if (d.year == y.year && d.month == y.month && d.day == y.day)
            return Relation::Yesterday;
        if (elapsed <= kDisplaySecondsPerWeek && d.weekday != n.weekday)
            return Relation::LastWeek;
    }
    if (d.year == n.year)
        return future ? Relation::SameYearFuture : Relation::SameYear;
    return future ? Relation::OtherYearFuture : Relation::OtherYear;
}

QString yesterdayText()
{
    return platform::localizedString(QStringLiteral("CommonMethods_TimeTran_Yesterday"));
}

// The pieces of the texts, built directly (the lists format thousands of rows). The format
// each stands for is given beside it.
QString number(int value) // "%td"
{
    return QString::number(value);
}

QString twoDigits(int value) // "%02td"
{
    return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

QString hourMinute(const Parts& d) // "%02td:%02td"
{
    return twoDigits(d.hour) + QLatin1Char(':') + twoDigits(d.minute);
}

QString paddedMonthDay(const Parts& d) // "%02zd-%02zd"
{
    return twoDigits(d.month) + QLatin1Char('-') + twoDigits(d.day);
}

QString paddedDate(const Parts& d) // "%zd-%02zd-%02zd"
{
    return number(d.year) + QLatin1Char('-') + paddedMonthDay(d);
}

QString chineseMonthDay(const Parts& d) // "%td月%td日"
{
    return number(d.month) + QStringLiteral("月") + number(d.day) + QStringLiteral("日");
}

QString chineseDate(const Parts& d) // "%td年%td月%td日"
{
    return number(d.year) + QStringLiteral("年") + chineseMonthDay(d);
}

QString dashedMonthDay(const Parts& d) // "%td-%td"
{
    return number(d.month) + QLatin1Char('-') + number(d.day);
}

QString dashedDate(const Parts& d) // "%td-%td-%td"
{
    return number(d.year) + QLatin1Char('-') + dashedMonthDay(d);
}

QString weekdayName(int weekday)
{
    static const std::array<QString, 7> names = {
        QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
        QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
    };
    return names[static_cast<size_t>(weekday - 1)];
}

} // namespace

QString datestring(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, false)) {
    case Relation::SameDay:
        return hourMinute(d);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return chineseMonthDay(d) + QLatin1Char(' ') + hourMinute(d);
    default:
        return chineseDate(d);
    }
}

QString datestring_(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, false)) {
    case Relation::SameDay:
        return hourMinute(d);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return dashedMonthDay(d) + QLatin1Char(' ') + hourMinute(d);
    default:
        return dashedDate(d);
    }
}

QString dateString1(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return hourMinute(d);
    case Relation::Yesterday:
        return yesterdayText();
    case Relation::LastWeek:
        return weekdayName(d.weekday);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return chineseMonthDay(d);
    case Relation::OtherYear:
    case Relation::OtherYearFuture:
        break;
    }
    return chineseDate(d);
}

QString dateString2(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return hourMinute(d);
    case Relation::Yesterday:
        return yesterdayText() + QLatin1Char(' ') + hourMinute(d);
    case Relation::LastWeek: // the pattern "eee HH:mm" with the Chinese weekday names
        return weekdayName(d.weekday) + QLatin1Char(' ') + hourMinute(d);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return chineseMonthDay(d) + QLatin1Char(' ') + hourMinute(d);
    case Relation::OtherYear:
    case Relation::OtherYearFuture:
        break;
    }
    return chineseDate(d) + QLatin1Char(' ') + hourMinute(d);
}

QString chatTime(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return hourMinute(d);
    case Relation::Yesterday:
        return yesterdayText() + QLatin1Char(' ') + hourMinute(d);
    case Relation::LastWeek:
        return weekdayName(d.weekday) + QLatin1Char(' ') + hourMinute(d);
    case Relation::SameYear: // two blanks before the time in the past, one in the future
        return paddedMonthDay(d) + QStringLiteral("  ") + hourMinute(d);
    case Relation::OtherYear:
        return paddedDate(d) + QStringLiteral("  ") + hourMinute(d);
    case Relation::SameYearFuture:
        return paddedMonthDay(d) + QLatin1Char(' ') + hourMinute(d);
    case Relation::OtherYearFuture:
        break;
    }
    return paddedDate(d) + QLatin1Char(' ') + hourMinute(d);
}

QString recentTime(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return hourMinute(d);
    case Relation::Yesterday:
        return yesterdayText();
    case Relation::LastWeek:
        return weekdayName(d.weekday);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return paddedMonthDay(d);
    case Relation::OtherYear:
    case Relation::OtherYearFuture:
        break;
    }
    return paddedDate(d);
}

QString dynamicTime(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return hourMinute(d);
    case Relation::Yesterday:
        return yesterdayText();
    case Relation::LastWeek:
        return weekdayName(d.weekday);
    case Relation::SameYear:
        return paddedMonthDay(d);
    case Relation::OtherYear:
        return paddedDate(d);
    case Relation::SameYearFuture:
        return paddedMonthDay(d) + QLatin1Char(' ') + hourMinute(d);
    case Relation::OtherYearFuture:
        break;
    }
    return paddedDate(d) + QLatin1Char(' ') + hourMinute(d);
}

} // namespace DateExt
