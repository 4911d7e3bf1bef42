// The relative display texts of DateExt.
#include "foundation/category/DateExt.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"

#include <QTimeZone>

#include <array>
#include <chrono>
#include <optional>

namespace DateExt {

namespace {

constexpr std::int64_t kDisplaySecondsPerDay = 86400;
constexpr std::int64_t kDisplaySecondsPerWeek = 604800;

// Where a date falls relative to now, tried in this order.
enum class Relation { SameDay, Yesterday, LastWeek, SameYear, OtherYear, SameYearFuture, OtherYearFuture };

struct Parts {
    int year, month, day, hour, minute, weekday;
};

// The device's time zone, looked up again when TZ changes (tests set it) and at most a minute
// after the last look-up (the machine's zone may change while the program runs). A local
// QDateTime converts through the C library, which without TZ stats the time-zone file on every
// conversion; the lists and chats format a time for each of their rows. Per thread: any thread
// formats.
const QTimeZone& localZone()
{
    struct Cached {
        QByteArray tz;
        std::chrono::steady_clock::time_point lookedUp;
        QTimeZone zone;
    };
    thread_local std::optional<Cached> cached;
    const QByteArray tz = qgetenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    if (!cached || cached->tz != tz || now - cached->lookedUp > std::chrono::minutes(1))
        cached = Cached{tz, now, QTimeZone::systemTimeZone()};
    return cached->zone;
}

QDateTime inLocalZone(const QDateTime& date)
{
    const QTimeZone& zone = localZone();
    return zone.isValid() ? date.toTimeZone(zone) : date.toLocalTime();
}

Parts partsOf(const QDateTime& date)
{
    const QDateTime local = inLocalZone(date);
    return {local.date().year(), local.date().month(), local.date().day(), local.time().hour(), local.time().minute(),
            local.date().dayOfWeek() % 7 + 1};
}

// `recentCases`: whether yesterday and last week are told apart (all texts but datestring and
// datestring_).
Relation relationOf(const QDateTime& date, const Parts& d, bool recentCases)
{
    const QDateTime now = inLocalZone(QDateTime::fromMSecsSinceEpoch(platform::Clock::shared().nowMSecsSinceEpoch(), QTimeZone::utc()));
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

// How a text writes a calendar day: "3月12日" and "2026年3月12日", "3-12" and "2026-3-12", or
// "03-12" and "2026-03-12".
enum class Family { Chinese, Dashed, Padded };

// Whether the time follows the day, and after how many blanks.
enum class Time { Omitted, Blank, TwoBlanks };

// How one display text reads. Every text shows today's dates as the bare time; yesterday's
// (its localized word) and the last week's (the weekday's name) only where `recentCases`
// holds, else they count as this year's. Other dates show the day of this year or the full
// date, in the text's family. The times say what follows each.
struct Style {
    bool recentCases;
    Family family;
    Time recent; // yesterday and last week
    Time sameYear;
    Time otherYear;
    Time sameYearFuture;
    Time otherYearFuture;
};

namespace displayStyles {

using enum Family;
using enum Time;

//                           recent cases, family, recent,  same year, other year, same year and other year in the future
constexpr Style datestring{false, Chinese, Omitted, Blank, Omitted, Blank, Omitted};
constexpr Style datestring_{false, Dashed, Omitted, Blank, Omitted, Blank, Omitted};
constexpr Style dateString1{true, Chinese, Omitted, Omitted, Omitted, Omitted, Omitted};
constexpr Style dateString2{true, Chinese, Blank, Blank, Blank, Blank, Blank};
// Two blanks before the time in the past, one in the future.
constexpr Style chatTime{true, Padded, Blank, TwoBlanks, TwoBlanks, Blank, Blank};
constexpr Style recentTime{true, Padded, Omitted, Omitted, Omitted, Omitted, Omitted};
constexpr Style dynamicTime{true, Padded, Omitted, Omitted, Omitted, Blank, Blank};

} // namespace displayStyles

// The day in the family's writing, with its year or without.
QString dayText(Family family, bool withYear, const Parts& d)
{
    switch (family) {
    case Family::Chinese:
        return withYear ? chineseDate(d) : chineseMonthDay(d);
    case Family::Dashed:
        return withYear ? dashedDate(d) : dashedMonthDay(d);
    case Family::Padded:
        break;
    }
    return withYear ? paddedDate(d) : paddedMonthDay(d);
}

QString displayText(const QDateTime& date, const Style& style)
{
    const Parts d = partsOf(date);
    QString day;
    Time time = Time::Omitted;
    switch (relationOf(date, d, style.recentCases)) {
    case Relation::SameDay:
        return hourMinute(d);
    case Relation::Yesterday:
        day = yesterdayText();
        time = style.recent;
        break;
    case Relation::LastWeek: // the pattern "eee" with the Chinese weekday names
        day = weekdayName(d.weekday);
        time = style.recent;
        break;
    case Relation::SameYear:
        day = dayText(style.family, false, d);
        time = style.sameYear;
        break;
    case Relation::OtherYear:
        day = dayText(style.family, true, d);
        time = style.otherYear;
        break;
    case Relation::SameYearFuture:
        day = dayText(style.family, false, d);
        time = style.sameYearFuture;
        break;
    case Relation::OtherYearFuture:
        day = dayText(style.family, true, d);
        time = style.otherYearFuture;
        break;
    }
    switch (time) {
    case Time::Omitted:
        return day;
    case Time::Blank:
        return day + QLatin1Char(' ') + hourMinute(d);
    case Time::TwoBlanks:
        break;
    }
    return day + QStringLiteral("  ") + hourMinute(d);
}

} // namespace

QString datestring(const QDateTime& date)
{
    return displayText(date, displayStyles::datestring);
}

QString datestring_(const QDateTime& date)
{
    return displayText(date, displayStyles::datestring_);
}

QString dateString1(const QDateTime& date)
{
    return displayText(date, displayStyles::dateString1);
}

QString dateString2(const QDateTime& date)
{
    return displayText(date, displayStyles::dateString2);
}

QString chatTime(const QDateTime& date)
{
    return displayText(date, displayStyles::chatTime);
}

QString recentTime(const QDateTime& date)
{
    return displayText(date, displayStyles::recentTime);
}

QString dynamicTime(const QDateTime& date)
{
    return displayText(date, displayStyles::dynamicTime);
}

} // namespace DateExt
