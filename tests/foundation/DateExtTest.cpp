#include "FoundationTestEnvironment.h"
#include "TestText.h"

#include "foundation/category/DateExt.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace DateExt;

namespace {

QDateTime shanghai(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone("Asia/Shanghai"));
}

class DateExtTest : public FoundationTestEnvironment {
protected:
    void SetUp() override
    {
        FoundationTestEnvironment::SetUp();
        writeResource(utf8("zh-Hans.lproj/Localizable.strings"),
                      "\"CommonMethods_TimeTran_Yesterday\" = \"昨天\";\n");
        // Now: Wednesday 18 March 2026, 10:30 in UTC+8.
        clock->setWallTime(shanghai(2026, 3, 18, 10, 30));
    }
};

} // namespace

TEST_F(DateExtTest, DisplayTexts)
{
    struct Case {
        QDateTime date;
        const char* datestring;
        const char* datestring_;
        const char* dateString1;
        const char* dateString2;
        const char* chatTime;
        const char* recentTime;
        const char* dynamicTime;
    };
    const Case cases[] = {
        // Today at midnight: the time alone.
        {shanghai(2026, 3, 18, 0, 0), "00:00", "00:00", "00:00", "00:00", "00:00", "00:00", "00:00"},
        // Yesterday at 23:59.
        {shanghai(2026, 3, 17, 23, 59), "3月17日 23:59", "3-17 23:59", "昨天", "昨天 23:59", "昨天 23:59", "昨天", "昨天"},
        // The day before yesterday (a Monday): its weekday.
        {shanghai(2026, 3, 16, 8, 5), "3月16日 08:05", "3-16 08:05", "星期一", "星期一 08:05", "星期一 08:05", "星期一",
         "星期一"},
        // Exactly 7 days ago, the same weekday as today: the date.
        {shanghai(2026, 3, 11, 10, 30), "3月11日 10:30", "3-11 10:30", "3月11日", "3月11日 10:30", "03-11  10:30",
         "03-11", "03-11"},
        // Earlier this year.
        {shanghai(2026, 1, 2, 7, 8), "1月2日 07:08", "1-2 07:08", "1月2日", "1月2日 07:08", "01-02  07:08", "01-02",
         "01-02"},
        // Another year.
        {shanghai(2025, 12, 31, 23, 0), "2025年12月31日", "2025-12-31", "2025年12月31日", "2025年12月31日 23:00",
         "2025-12-31  23:00", "2025-12-31", "2025-12-31"},
        // A few minutes ahead: still today.
        {shanghai(2026, 3, 18, 10, 35), "10:35", "10:35", "10:35", "10:35", "10:35", "10:35", "10:35"},
        // Tomorrow: the future columns (one blank in chatTime).
        {shanghai(2026, 3, 19, 9, 0), "3月19日 09:00", "3-19 09:00", "3月19日", "3月19日 09:00", "03-19 09:00", "03-19",
         "03-19 09:00"},
        // Next year.
        {shanghai(2027, 2, 1, 8, 0), "2027年2月1日", "2027-2-1", "2027年2月1日", "2027年2月1日 08:00", "2027-02-01 08:00",
         "2027-02-01", "2027-02-01 08:00"},
    };
    for (const Case& c : cases) {
        const std::string at = c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(datestring(c.date), utf8(c.datestring)) << at;
        EXPECT_EQ(datestring_(c.date), utf8(c.datestring_)) << at;
        EXPECT_EQ(dateString1(c.date), utf8(c.dateString1)) << at;
        EXPECT_EQ(dateString2(c.date), utf8(c.dateString2)) << at;
        EXPECT_EQ(chatTime(c.date), utf8(c.chatTime)) << at;
        EXPECT_EQ(recentTime(c.date), utf8(c.recentTime)) << at;
        EXPECT_EQ(dynamicTime(c.date), utf8(c.dynamicTime)) << at;
    }
}

TEST_F(DateExtTest, LastWeekEndsWhereTheWeekdayComesRound)
{
    clock->setWallTime(shanghai(2026, 3, 18, 23, 30));
    // 6 days and 23 hours ago is last Thursday: its weekday.
    EXPECT_EQ(chatTime(shanghai(2026, 3, 12, 0, 30)), utf8("星期四 00:30"));
    // 7 days ago is last Wednesday, today's weekday: the date.
    EXPECT_EQ(chatTime(shanghai(2026, 3, 11, 23, 30)), utf8("03-11  23:30"));
    // Across the new year, yesterday is still yesterday.
    clock->setWallTime(shanghai(2026, 1, 1, 8, 0));
    EXPECT_EQ(recentTime(shanghai(2025, 12, 31, 20, 0)), utf8("昨天"));
    EXPECT_EQ(recentTime(shanghai(2025, 12, 30, 20, 0)), utf8("星期二"));
}

TEST_F(DateExtTest, ParsingAndFixedFormats)
{
    const auto iso = dateFromISOString(utf8("2026-03-18T10:30:05"));
    ASSERT_TRUE(iso);
    EXPECT_EQ(*iso, shanghai(2026, 3, 18, 10, 30, 5));
    EXPECT_FALSE(dateFromISOString(utf8("2026-03-18 10:30:05")));
    EXPECT_EQ(formatAsISODate(*iso), utf8("2026-03-18T10:30:05"));
    EXPECT_EQ(dateString(*iso), utf8("2026-03-18 10:30:05"));
    EXPECT_EQ(dateStringWithDateFormat(*iso, utf8("yyyy年M月d日 EEE")), utf8("2026年3月18日 Wed"));
    EXPECT_EQ(formatAsString(*iso), utf8("Mar 18, 2026"));

    // A day text is midnight in the device's zone, or midnight GMT.
    EXPECT_EQ(dateFromString(utf8("2026-03-18"))->toUTC(), QDateTime(QDate(2026, 3, 17), QTime(16, 0), Qt::UTC));
    EXPECT_EQ(dateWithString(utf8("2026-03-18"))->toUTC(), QDateTime(QDate(2026, 3, 18), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(dateWithString(utf8("18/03/2026")));
    EXPECT_EQ(localTimeZomeDateWithDate(*iso)->toUTC(), QDateTime(QDate(2026, 3, 18), QTime(0, 0), Qt::UTC));

    EXPECT_EQ(todayDateString(), utf8("2026-03-18 00:00:00"));
    EXPECT_EQ(tomorrowDateString(), utf8("2026-03-19 00:00:00"));
    EXPECT_EQ(todayDateStringWithDateFormat(utf8("yyyyMMdd")), utf8("20260318"));
}

TEST_F(DateExtTest, Arithmetic)
{
    const QDateTime now = shanghai(2026, 3, 18, 10, 30);
    EXPECT_EQ(addDays(now, 14), shanghai(2026, 4, 1, 10, 30));
    EXPECT_EQ(addDays(now, -18), shanghai(2026, 2, 28, 10, 30));
    EXPECT_EQ(addMonths(shanghai(2026, 1, 31), 1), shanghai(2026, 2, 28));
    EXPECT_EQ(daysBetweenDates(now, shanghai(2026, 3, 19, 9, 0)), 0); // not yet a whole day
    EXPECT_EQ(daysBetweenDates(now, shanghai(2026, 3, 19, 10, 30)), 1);
    EXPECT_EQ(daysBetweenDates(now, shanghai(2026, 3, 16, 11, 0)), -1);
    EXPECT_EQ(dateWithYear(2026, 2, 30), shanghai(2026, 3, 2)); // days beyond the month carry over
    EXPECT_EQ(dateWithFormatYYYYMMDD(now), shanghai(2026, 3, 18));

    EXPECT_EQ(daysBetweenToToday(shanghai(1990, 3, 20)), 2);
    EXPECT_EQ(daysBetweenToToday(shanghai(1990, 3, 1)), -17);
    EXPECT_EQ(daysBetweenToToday(shanghai(1988, 2, 29)), -18); // 29 February counts

    EXPECT_EQ(timeDiffBeginTime(now, now.addSecs(93600)), utf8("1天2小时"));
    EXPECT_EQ(timeDiffBeginTime(now, now.addSecs(-93600)), utf8("1天2小时"));
    EXPECT_EQ(timeDiffBeginTime(now, now.addSecs(3599)), utf8("0天0小时"));
    EXPECT_EQ(timeDiffBeginTime(now, now.addMSecs(3600999)), utf8("0天1小时"));
}

TEST_F(DateExtTest, ComparisonsComponentsAndWeekends)
{
    EXPECT_EQ(compareWithMonthAndDay(shanghai(1990, 5, 14, 8), shanghai(2016, 5, 14, 20)), 0);
    EXPECT_EQ(compareWithMonthAndDay(shanghai(2016, 5, 13), shanghai(1990, 5, 14)), -1);
    EXPECT_EQ(compareWithMonthAndDay(shanghai(1990, 6, 1), shanghai(2016, 5, 31)), 1);
    EXPECT_EQ(compareWithoutTime(shanghai(2026, 3, 18, 1), shanghai(2026, 3, 18, 23)), 0);
    EXPECT_EQ(compareWithoutTime(shanghai(2026, 3, 17, 23), shanghai(2026, 3, 18, 0)), -1);
    EXPECT_EQ(compareWithYearAndMonthAndDay(shanghai(2027, 1, 1), shanghai(2026, 12, 31)), 1);

    // Components are local: 23:30 UTC is the next day in UTC+8.
    const QDateTime utcLate(QDate(2026, 3, 17), QTime(23, 30, 15), Qt::UTC);
    EXPECT_EQ(day(utcLate), 18);
    EXPECT_EQ(hour(utcLate), 7);
    EXPECT_EQ(minute(utcLate), 30);
    EXPECT_EQ(second(utcLate), 15);
    EXPECT_EQ(year(utcLate) * 100 + month(utcLate), 202603);
    EXPECT_EQ(weekday(utcLate), 4); // Wednesday

    const std::pair<QDateTime, bool> days[] = {
        {shanghai(2026, 3, 21), true},  // Saturday
        {shanghai(2026, 3, 22), true},  // Sunday
        {shanghai(2026, 3, 20), false}, // Friday
        {shanghai(2026, 3, 23), false}, // Monday
    };
    for (const auto& [date, weekend] : days)
        EXPECT_EQ(isWeekend(date), weekend) << date.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(isWeekendNow());
}

TEST_F(DateExtTest, WeekStartsFollowTheirRule)
{
    // en_US weeks start on Sunday (f = 1); Wednesday the 18th has weekday 4.
    const QDateTime wednesday = shanghai(2026, 3, 18, 10, 30);
    EXPECT_EQ(firstDayOfWeekFromDate(wednesday), shanghai(2026, 3, 16));
    EXPECT_EQ(nextWeekFromDate(wednesday), shanghai(2026, 3, 22));
    EXPECT_EQ(previousWeekFromDate(wednesday), shanghai(2026, 3, 8));
    // A day number before the month's first day moves into the month before.
    EXPECT_EQ(firstDayOfWeekFromDate(shanghai(2026, 4, 1)), shanghai(2026, 3, 30));
}
