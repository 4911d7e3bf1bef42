// The relative display texts of DateExt.
#include "foundation/category/DateExt.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"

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
        const Parts y = partsOf(now.addSecs(-kDisplaySecondsPerDay));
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
        return platform::format("%02td:%02td", d.hour, d.minute);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return platform::format("%td月%td日 %02td:%02td", d.month, d.day, d.hour, d.minute);
    default:
        return platform::format("%td年%td月%td日", d.year, d.month, d.day);
    }
}

QString datestring_(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, false)) {
    case Relation::SameDay:
        return platform::format("%02td:%02td", d.hour, d.minute);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return platform::format("%td-%td %02td:%02td", d.month, d.day, d.hour, d.minute);
    default:
        return platform::format("%td-%td-%td", d.year, d.month, d.day);
    }
}

QString dateString1(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return platform::format("%02zd:%02zd", d.hour, d.minute);
    case Relation::Yesterday:
        return yesterdayText();
    case Relation::LastWeek:
        return weekdayName(d.weekday);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return platform::format("%td月%td日", d.month, d.day);
    case Relation::OtherYear:
    case Relation::OtherYearFuture:
        break;
    }
    return platform::format("%td年%td月%td日", d.year, d.month, d.day);
}

QString dateString2(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return platform::format("%02td:%02td", d.hour, d.minute);
    case Relation::Yesterday:
        return platform::format("%@ %02td:%02td", yesterdayText(), d.hour, d.minute);
    case Relation::LastWeek: // the pattern "eee HH:mm" with the Chinese weekday names
        return platform::format("%@ %02td:%02td", weekdayName(d.weekday), d.hour, d.minute);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return platform::format("%td月%td日 %02td:%02td", d.month, d.day, d.hour, d.minute);
    case Relation::OtherYear:
    case Relation::OtherYearFuture:
        break;
    }
    return platform::format("%td年%td月%td日 %02td:%02td", d.year, d.month, d.day, d.hour, d.minute);
}

QString chatTime(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return platform::format("%02zd:%02zd", d.hour, d.minute);
    case Relation::Yesterday:
        return platform::format("%@ %02zd:%02zd", yesterdayText(), d.hour, d.minute);
    case Relation::LastWeek:
        return platform::format("%@ %02zd:%02zd", weekdayName(d.weekday), d.hour, d.minute);
    case Relation::SameYear:
        return platform::format("%02zd-%02zd  %02zd:%02zd", d.month, d.day, d.hour, d.minute);
    case Relation::OtherYear:
        return platform::format("%zd-%02zd-%02zd  %02zd:%02zd", d.year, d.month, d.day, d.hour, d.minute);
    case Relation::SameYearFuture:
        return platform::format("%02zd-%02zd %02zd:%02zd", d.month, d.day, d.hour, d.minute);
    case Relation::OtherYearFuture:
        break;
    }
    return platform::format("%zd-%02zd-%02zd %02zd:%02zd", d.year, d.month, d.day, d.hour, d.minute);
}

QString recentTime(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return platform::format("%02zd:%02zd", d.hour, d.minute);
    case Relation::Yesterday:
        return yesterdayText();
    case Relation::LastWeek:
        return weekdayName(d.weekday);
    case Relation::SameYear:
    case Relation::SameYearFuture:
        return platform::format("%02zd-%02zd", d.month, d.day);
    case Relation::OtherYear:
    case Relation::OtherYearFuture:
        break;
    }
    return platform::format("%zd-%02zd-%02zd", d.year, d.month, d.day);
}

QString dynamicTime(const QDateTime& date)
{
    const Parts d = partsOf(date);
    switch (relationOf(date, d, true)) {
    case Relation::SameDay:
        return platform::format("%02zd:%02zd", d.hour, d.minute);
    case Relation::Yesterday:
        return yesterdayText();
    case Relation::LastWeek:
        return weekdayName(d.weekday);
    case Relation::SameYear:
        return platform::format("%02zd-%02zd", d.month, d.day);
    case Relation::OtherYear:
        return platform::format("%zd-%02zd-%02zd", d.year, d.month, d.day);
    case Relation::SameYearFuture:
        return platform::format("%02zd-%02zd %02zd:%02zd", d.month, d.day, d.hour, d.minute);
    case Relation::OtherYearFuture:
        break;
    }
    return platform::format("%zd-%02zd-%02zd %02zd:%02zd", d.year, d.month, d.day, d.hour, d.minute);
}

} // namespace DateExt
