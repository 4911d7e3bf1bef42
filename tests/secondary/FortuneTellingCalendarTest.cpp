// The lunar converter: the table regime's dates, the astronomical regime's dates around both of
// its ends and the calendar reform, the telling rows of the three generated tables, the names,
// and two sweeps: every day of 1901 to 2049 against ICU's Chinese calendar, and the astronomical
// regime against the tables over the same years.
#include "secondary/birthday_wishes/helper/FortuneTellingCalendar.h"

#include <QDate>
#include <QTimeZone>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace generated {
#include "LunarTables.inc"
} // namespace generated

namespace {

struct DateCase {
    int year, month, day;
    LunarDate lunar;
};

void expectLunar(const LunarDate& got, const DateCase& c)
{
    const auto text = QStringLiteral("%1-%2-%3").arg(c.year).arg(c.month).arg(c.day).toStdString();
    EXPECT_EQ(got.year, c.lunar.year) << text;
    EXPECT_EQ(got.month, c.lunar.month) << text;
    EXPECT_EQ(got.day, c.lunar.day) << text;
    EXPECT_EQ(got.leap, c.lunar.leap) << text;
}

// ICU's Chinese calendar on a proleptic Gregorian date.
class IcuChineseCalendar {
public:
    IcuChineseCalendar()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"),
                                                       icu::Locale("zh@calendar=chinese"), status));
        EXPECT_TRUE(U_SUCCESS(status));
        const LunarDate year2000 = at(QDate(2000, 6, 1));
        m_yearOffset = year2000.year - 2000;
    }
    LunarDate at(const QDate& date)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar->setTime(static_cast<double>(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch()), status);
        LunarDate lunar;
        lunar.year = m_calendar->get(UCAL_EXTENDED_YEAR, status) - m_yearOffset;
        lunar.month = m_calendar->get(UCAL_MONTH, status) + 1;
        lunar.leap = m_calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
        lunar.day = m_calendar->get(UCAL_DATE, status);
        EXPECT_TRUE(U_SUCCESS(status));
        return lunar;
    }

private:
    std::unique_ptr<icu::Calendar> m_calendar;
    int m_yearOffset = 0;
};

bool sameDate(const LunarDate& a, const LunarDate& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.leap == b.leap;
}

} // namespace

TEST(FortuneTellingCalendarTest, TheTablesPlaceNewYearsLeapMonthsAndYearEnds)
{
    const DateCase cases[] = {
        {2014, 1, 31, {2014, 1, 1, false}},
        {2014, 10, 23, {2014, 9, 30, false}},
        {2014, 10, 24, {2014, 9, 1, true}},
        {2015, 2, 18, {2014, 12, 30, false}},
        {2000, 1, 1, {1999, 11, 25, false}},
        {2017, 7, 23, {2017, 6, 1, true}},
        {2033, 12, 22, {2033, 11, 1, true}},
        {1901, 2, 19, {1901, 1, 1, false}},
        {1901, 1, 1, {1900, 11, 11, false}},
        {2049, 12, 31, {2049, 12, 7, false}},
    };
    for (const DateCase& c : cases)
        expectLunar(FortuneTellingCalendar::lunarDateOfGregorian(c.year, c.month, c.day), c);
}

TEST(FortuneTellingCalendarTest, TheNewMoonsServeBothEndsAndTheCalendarReform)
{
    const DateCase cases[] = {
        {1900, 1, 30, {1899, 12, 30, false}},
        {1900, 1, 31, {1900, 1, 1, false}},
        {2050, 1, 23, {2050, 1, 1, false}},
        {2050, 4, 21, {2050, 3, 1, true}},
        {2050, 5, 21, {2050, 4, 1, false}},
        {2100, 2, 9, {2100, 1, 1, false}},
        // The last Julian day and the first Gregorian one are consecutive lunar days.
        {1582, 10, 4, {1582, 9, 18, false}},
        {1582, 10, 15, {1582, 9, 19, false}},
        // Outside the converter's years a date comes back as it is.
        {2101, 1, 31, {2101, 1, 31, false}},
        {-850, 6, 1, {-850, 6, 1, false}},
    };
    for (const DateCase& c : cases)
        expectLunar(FortuneTellingCalendar::lunarDateOfGregorian(c.year, c.month, c.day), c);
}

TEST(FortuneTellingCalendarTest, TheGeneratedTablesHoldTheirTellingRows)
{
    const struct {
        int year;
        std::uint32_t record;
    } records[] = {{1900, 0x04BD8}, {1901, 0x04AE0}, {2000, 0x0C960}, {2014, 0x055D9},
                   {2017, 0x15176}, {2020, 0x07954}, {2033, 0x04BDB}, {2049, 0x0ADA0}};
    for (const auto& row : records)
        EXPECT_EQ(FortuneTellingCalendar::yearRecord(row.year), row.record) << row.year;
    EXPECT_EQ(FortuneTellingCalendar::yearRecord(1899), 0u);
    EXPECT_EQ(FortuneTellingCalendar::yearRecord(2050), 0u);

    const struct {
        int year;
        int leapMonth;
    } leaps[] = {{1900, 8}, {2014, 9}, {2033, 11}, {2034, 0}, {2050, 3}, {2052, 8}, {2100, 0}, {2199, 6}, {2200, 0}};
    for (const auto& row : leaps)
        EXPECT_EQ(FortuneTellingCalendar::leapMonthOf(row.year), row.leapMonth) << row.year;
    EXPECT_EQ(std::size(generated::kLunarLeapMonths) - 1, 3049u);
    for (int year = 1900; year <= 2049; ++year)
        EXPECT_EQ(FortuneTellingCalendar::leapMonthOf(year), int(FortuneTellingCalendar::yearRecord(year) & 0xF)) << year;

    EXPECT_EQ(std::size(generated::kLunarLeapMonthSums), 3048u);
    EXPECT_EQ(generated::kLunarLeapMonthSums[0], 0);
    EXPECT_EQ(generated::kLunarLeapMonthSums[3047], 1121);
    const struct {
        int year;
        int sum;
    } sums[] = {{-1, 311}, {0, 311}, {1900, 1011}, {2000, 1047}, {2100, 1084}, {2199, 1121}};
    for (const auto& row : sums)
        EXPECT_EQ(FortuneTellingCalendar::leapMonthSumOf(row.year), row.sum) << row.year;
    // The running count rises by one after each year with a leap month.
    for (int year = 1; year <= 2199; ++year)
        EXPECT_EQ(FortuneTellingCalendar::leapMonthSumOf(year) - FortuneTellingCalendar::leapMonthSumOf(year - 1),
                  FortuneTellingCalendar::leapMonthOf(year) != 0 ? 1 : 0)
            << year;
}

TEST(FortuneTellingCalendarTest, NamesComeFromTheTablesAndNothingPastTheirEnds)
{
    const struct {
        int month, day;
        bool leap;
        QString monthName, dayName;
        bool namedLeap;
    } cases[] = {
        {1, 1, false, u"正"_s, u"初一"_s, false},   {9, 1, true, u"九"_s, u"初一"_s, true},
        {12, 30, false, u"腊"_s, u"三十"_s, false}, {11, 20, false, u"十一"_s, u"二十"_s, false},
        {10, 21, false, u"十"_s, u"廿一"_s, false}, {0, 0, false, u"*"_s, u"*"_s, false},
        {13, 1, true, QString(), QString(), false}, {1, 31, true, QString(), QString(), false},
    };
    for (const auto& c : cases) {
        const LunarDateNames names = FortuneTellingCalendar::namesOfLunarDate(c.month, c.day, c.leap);
        EXPECT_EQ(names.monthName, c.monthName) << c.month << "/" << c.day;
        EXPECT_EQ(names.dayName, c.dayName) << c.month << "/" << c.day;
        EXPECT_EQ(names.leap, c.namedLeap) << c.month << "/" << c.day;
    }
}

TEST(FortuneTellingCalendarTest, EveryDayOfTheTableYearsIsIcusOutsideTheOverriddenYears)
{
    const std::set<int> overridden(std::begin(generated::kLunarRecordOverrideYears),
                                   std::end(generated::kLunarRecordOverrideYears));
    IcuChineseCalendar icu;
    int compared = 0;
    int differing = 0;
    for (QDate date(1901, 1, 1); date <= QDate(2049, 12, 31); date = date.addDays(1)) {
        const LunarDate ours = FortuneTellingCalendar::lunarDateOfGregorian(date.year(), date.month(), date.day());
        if (overridden.count(ours.year))
            continue;
        ++compared;
        const LunarDate theirs = icu.at(date);
        if (!sameDate(ours, theirs) && ++differing <= 5)
            ADD_FAILURE() << date.toString(Qt::ISODate).toStdString() << ": " << ours.year << "-" << ours.month << "-"
                          << ours.day << (ours.leap ? " leap" : "") << " vs ICU " << theirs.year << "-" << theirs.month
                          << "-" << theirs.day << (theirs.leap ? " leap" : "");
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, 54000);
}

TEST(FortuneTellingCalendarTest, TheNewMoonsStartAtMostADozenMonthsADayAwayFromTheTables)
{
    // A month whose first day differs shows as a day where only one regime starts it. The year
    // whose record is not ICU's is left out: there the new moons follow ICU.
    const std::set<int> overridden(std::begin(generated::kLunarRecordOverrideYears),
                                   std::end(generated::kLunarRecordOverrideYears));
    std::set<std::tuple<int, int, bool>> shiftedMonths;
    for (QDate date(1901, 1, 1); date <= QDate(2049, 12, 31); date = date.addDays(1)) {
        const LunarDate tables = FortuneTellingCalendar::lunarDateFromTables(date.year(), date.month(), date.day());
        const LunarDate moons = FortuneTellingCalendar::lunarDateFromNewMoons(date.year(), date.month(), date.day());
        if (sameDate(tables, moons) || overridden.count(tables.year))
            continue;
        EXPECT_TRUE(std::abs(tables.day - moons.day) == 1 || tables.day == 1 || moons.day == 1)
            << "a day early or late: " << date.toString(Qt::ISODate).toStdString();
        if (moons.day == 1)
            shiftedMonths.insert({moons.year, moons.month, moons.leap});
        else if (tables.day == 1)
            shiftedMonths.insert({tables.year, tables.month, tables.leap});
    }
    EXPECT_GT(shiftedMonths.size(), 0u);
    EXPECT_LE(shiftedMonths.size(), 12u);
}
