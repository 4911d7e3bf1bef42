#include "foundation_sdk/category/ZEBDate.h"

#include "testsupport/VirtualClockTest.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Berlin time, whose clocks go forward at 02:00 on 29 March 2026.
QDateTime berlin(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
}

class ZEBDateTest : public testsupport::VirtualClockTest {
protected:
    void SetUp() override
    {
        VirtualClockTest::SetUp();
        qputenv("TZ", "Europe/Berlin");
        tzset();
        setNow(berlin(2026, 3, 18, 10, 30));
    }

    void setNow(const QDateTime& time) { clock->setWallTime(time); }
};

} // namespace

TEST_F(ZEBDateTest, StrictOrderAndSameDay)
{
    const QDateTime date = berlin(2026, 3, 18, 8);
    EXPECT_FALSE(zeb_isEarlierThanDate(date, date));
    EXPECT_FALSE(zeb_isLaterThanDate(date, date));
    EXPECT_TRUE(zeb_isEarlierThanDate(date, date.addMSecs(1)));
    EXPECT_TRUE(zeb_isLaterThanDate(date.addMSecs(1), date));

    EXPECT_TRUE(zeb_isToday(berlin(2026, 3, 18, 0, 0)));
    EXPECT_TRUE(zeb_isToday(berlin(2026, 3, 18, 23, 59)));
    EXPECT_FALSE(zeb_isToday(berlin(2026, 3, 19, 0, 0)));
    EXPECT_TRUE(zeb_isTomorrow(berlin(2026, 3, 19, 0, 0)));
    EXPECT_TRUE(zeb_isYesterday(berlin(2026, 3, 17, 23, 59)));
}

TEST_F(ZEBDateTest, WeeksMonthsAndYearsAgainstNow)
{
    struct Case {
        const char* what;
        QDateTime now;
        QDateTime date;
        bool (*test)(const QDateTime&);
        bool expected;
    };
    const Case cases[] = {
        {"same week, Monday", berlin(2026, 3, 18), berlin(2026, 3, 16), zeb_isThisWeek, true},
        {"next week", berlin(2026, 3, 18), berlin(2026, 3, 23), zeb_isNextWeek, true},
        {"last week", berlin(2026, 3, 18), berlin(2026, 3, 15), zeb_isLastWeek, true},
        {"8 days ahead is not this week", berlin(2026, 3, 18), berlin(2026, 3, 26), zeb_isThisWeek, false},
        // Week 1 of 2026 and week 1 of 2027 carry the same number a year apart.
        {"same week number a year on", berlin(2026, 1, 1), berlin(2027, 1, 7), zeb_isThisWeek, false},
        {"this month", berlin(2026, 3, 18), berlin(2026, 3, 1), zeb_isThisMonth, true},
        {"next month", berlin(2026, 3, 18), berlin(2026, 4, 30), zeb_isNextMonth, true},
        {"last month on 31 March", berlin(2026, 3, 31), berlin(2026, 2, 28), zeb_isLastMonth, true},
        {"31 March's last month is not March", berlin(2026, 3, 31), berlin(2026, 3, 3), zeb_isLastMonth, false},
        {"this year", berlin(2026, 3, 18), berlin(2026, 12, 31), zeb_isThisYear, true},
        {"next year, 21 months ahead", berlin(2026, 3, 18), berlin(2027, 12, 31), zeb_isNextYear, true},
        {"two years ahead", berlin(2026, 3, 18), berlin(2028, 1, 1), zeb_isNextYear, false},
        {"last year", berlin(2026, 3, 18), berlin(2025, 1, 1), zeb_isLastYear, true},
    };
    for (const Case& c : cases) {
        setNow(c.now);
        EXPECT_EQ(c.test(c.date), c.expected) << c.what;
    }
}

TEST_F(ZEBDateTest, HoursAreSecondsWhileDaysKeepTheWallClock)
{
    setNow(berlin(2026, 3, 28, 12));
    EXPECT_EQ(zeb_dateWithHoursFromNow(24), berlin(2026, 3, 29, 13));
    EXPECT_EQ(zeb_dateWithDaysFromNow(1), berlin(2026, 3, 29, 12));
    EXPECT_EQ(zeb_dateWithDaysFromNow(1).toLocalTime().time(), QTime(12, 0));
    EXPECT_EQ(zeb_dateWithMinutesBeforeNow(90), berlin(2026, 3, 28, 10, 30));
    EXPECT_EQ(zeb_dateWithHoursBeforeNow(2), berlin(2026, 3, 28, 10));
    EXPECT_EQ(zeb_dateWithMinutesFromNow(1), berlin(2026, 3, 28, 12, 1));
    EXPECT_EQ(zeb_dateWithDaysBeforeNow(28), berlin(2026, 2, 28, 12));

    EXPECT_EQ(zeb_dateBySubtractingMonths(berlin(2026, 3, 31), 1), berlin(2026, 2, 28));
    EXPECT_EQ(zeb_dateByAddingMonths(berlin(2026, 1, 31), 13), berlin(2027, 2, 28));
    EXPECT_EQ(zeb_dateBySubtractingDays(berlin(2026, 3, 1), 1), berlin(2026, 2, 28));
}

TEST_F(ZEBDateTest, ISO8601FormatterWritesMillisecondsAndTheZone)
{
    const ZEBDateFormatter formatter = zeb_ISO8601DateFormatter();
    EXPECT_EQ(formatter.dateFormat(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSSzzzz"));
    const QString text = formatter.stringFromDate(berlin(2026, 3, 18, 10, 30).addMSecs(250));
    EXPECT_TRUE(text.startsWith(QStringLiteral("2026-03-18T10:30:00.250"))) << text.toStdString();
    EXPECT_GT(text.size(), QStringLiteral("2026-03-18T10:30:00.250").size()) << "the zone's name follows";
}
