// The birthday dates on the virtual clock in a fixed time zone: the five-day window and its
// words (both text forms, across New Year, unknown and unreadable birthdays), the year of the
// latest birthday, and the lunar text.
#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"

#include "platform/Bundle.h"
#include "platform/VirtualClock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

class BirthdayDatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        platform::Clock::setShared(clock);
    }
    void TearDown() override
    {
        platform::Clock::setShared(nullptr);
        platform::Bundle::setMainResourcePath({});
    }

    void setToday(int year, int month, int day, int hour = 9)
    {
        clock->setWallTime(QDateTime(QDate(year, month, day), QTime(hour, 0)));
    }
    static QString text(const char* key) { return platform::localizedString(QString::fromLatin1(key)); }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
};

} // namespace

TEST_F(BirthdayDatesTest, TheWindowNamesTheFiveDaysAroundToday)
{
    const QString beforeYesterday = text("BirthdayWishesHelper_the_day_before_yesterday");
    const QString afterTomorrow = text("BirthdayWishesHelper_acquired");
    ASSERT_EQ(beforeYesterday, u"前天"_s);
    const struct {
        QDate today;
        QString birthday;
        QString word;
    } cases[] = {
        {QDate(2026, 3, 10), u"03-08"_s, beforeYesterday},
        {QDate(2026, 3, 10), u"3-8"_s, beforeYesterday},
        {QDate(2026, 3, 6), u"03-08"_s, afterTomorrow},
        {QDate(2026, 3, 6), u"3-8"_s, afterTomorrow},
        {QDate(2026, 3, 11), u"03-08"_s, QString()},
        {QDate(2026, 3, 11), u"3-8"_s, QString()},
        {QDate(2026, 3, 8), u"1990-03-08"_s, text("BirthdayWishesHelper_today")},
        {QDate(2026, 3, 9), u"1990-03-08"_s, text("BirthdayWishesHelper_yesterday")},
        {QDate(2026, 3, 7), u"1990-03-08"_s, text("BirthdayWishesHelper_tomorrow")},
        {QDate(2026, 3, 5), u"1990-03-08"_s, QString()},
        // Across New Year: the later year's birthday and the earlier year's.
        {QDate(2026, 12, 30), u"2001-01-01"_s, afterTomorrow},
        {QDate(2027, 1, 1), u"12-30"_s, beforeYesterday},
        {QDate(2027, 1, 1), u"1999-12-31"_s, text("BirthdayWishesHelper_yesterday")},
        // 29 February falls on 1 March in a common year.
        {QDate(2027, 3, 1), u"2000-02-29"_s, text("BirthdayWishesHelper_today")},
        {QDate(2028, 2, 29), u"2-29"_s, text("BirthdayWishesHelper_today")},
        // Unknown and unreadable birthdays.
        {QDate(2026, 3, 8), QString(), QString()},
        {QDate(2026, 3, 8), u""_s, QString()},
        {QDate(2026, 3, 8), u"0000-00-00"_s, QString()},
        {QDate(2026, 3, 8), u"00-00"_s, QString()},
        {QDate(2026, 3, 8), u"生日"_s, QString()},
        {QDate(2026, 3, 8), u"13-08"_s, QString()},
        {QDate(2026, 3, 8), u"2026-03-32"_s, QString()},
        {QDate(2026, 3, 8), u"3-8-1"_s, QString()},
    };
    for (const auto& c : cases) {
        setToday(c.today.year(), c.today.month(), c.today.day());
        const auto label = QString(c.today.toString(Qt::ISODate) + u" "_s + c.birthday).toStdString();
        EXPECT_EQ(BirthdayWishesHelper::birthdayString(c.birthday), c.word) << label;
        EXPECT_EQ(BirthdayWishesHelper::isBirthdayRange5(c.birthday), !c.word.isEmpty()) << label;
    }
}

TEST_F(BirthdayDatesTest, TheWindowFollowsTheLocalDay)
{
    // 23:30 on 5 March in China is still 5 March, though it is 6 March nowhere near.
    clock->setWallTime(QDateTime(QDate(2026, 3, 5), QTime(15, 30), Qt::UTC));
    EXPECT_EQ(BirthdayWishesHelper::birthdayString(u"03-08"_s), QString());
    clock->setWallTime(QDateTime(QDate(2026, 3, 5), QTime(16, 30), Qt::UTC));
    EXPECT_EQ(BirthdayWishesHelper::birthdayString(u"03-08"_s), text("BirthdayWishesHelper_acquired"));
}

TEST_F(BirthdayDatesTest, TheLatestBirthdayCountsUpToTwoDaysAhead)
{
    const struct {
        QString birthday;
        QDate day;
        int year;
    } cases[] = {
        {u"01-01"_s, QDate(2014, 12, 30), 2015},
        {u"1990-01-01"_s, QDate(2014, 12, 30), 2015},
        {u"12-25"_s, QDate(2015, 3, 1), 2014},
        {u"03-03"_s, QDate(2015, 3, 1), 2015},
        {u"03-04"_s, QDate(2015, 3, 1), 2014},
        {u"01-02"_s, QDate(2014, 12, 30), 2014},
        {u"12-31"_s, QDate(2014, 12, 30), 2014},
        {u"0000-00-00"_s, QDate(2015, 3, 1), 2015},
        {u""_s, QDate(2015, 3, 1), 2015},
        {u"不知道"_s, QDate(2015, 3, 1), 2015},
        // 29 February on 1 March of a common year, so two days before it already count.
        {u"02-29"_s, QDate(2015, 2, 27), 2015},
        {u"02-29"_s, QDate(2015, 2, 26), 2014},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BirthdayWishesHelper::birthdayLastYear(c.birthday, QDateTime(c.day, QTime(10, 0))), c.year)
            << c.birthday.toStdString() << " " << c.day.toString(Qt::ISODate).toStdString();
}

TEST_F(BirthdayDatesTest, TheLunarTextPutsTheLeapMarkBeforeTheNamedMonthAndDay)
{
    const QString format = text("BirthdayWishesHelper_x_month_x");
    const QString leap = text("BirthdayWishesHelper_leep");
    ASSERT_EQ(format, u"%@月%@"_s);
    const struct {
        QDate date;
        QString text;
    } cases[] = {
        {QDate(2014, 10, 24), leap + u"九月初一"_s},
        {QDate(2015, 2, 18), u"腊月三十"_s},
        {QDate(2014, 1, 31), u"正月初一"_s},
        {QDate(2050, 4, 21), leap + u"三月初一"_s},
        // Beyond the converter: the Gregorian day 31 has no name.
        {QDate(2101, 1, 31), u"月"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BirthdayWishesHelper::getLunarStringWithDate(QDateTime(c.date, QTime(20, 0))), c.text)
            << c.date.toString(Qt::ISODate).toStdString();
}
