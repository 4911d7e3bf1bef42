#include "secondary/birthday_wishes/helper/FortuneTellingCalendar.h"

#include <cmath>
#include <cstdint>

namespace {

#include "LunarTables.inc"

constexpr int kGregorianMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const char16_t* const kMonthNames[13] = {u"*", u"正", u"二", u"三", u"四", u"五", u"六",
                                         u"七", u"八", u"九", u"十", u"十一", u"腊"};
const char16_t* const kDayNames[31] = {
    u"*",    u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七", u"初八", u"初九", u"初十",
    u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九", u"二十",
    u"廿一", u"廿二", u"廿三", u"廿四", u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十"};

bool isGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Years divisible by 4 are leap years; a negative one when its two lowest bits are set.
bool isJulianLeapYear(int year)
{
    return year >= 0 ? year % 4 == 0 : (year & 3) == 3;
}

int dayOfYear(int month, int day, bool leapYear)
{
    int days = day;
    for (int m = 1; m < month; ++m)
        days += kGregorianMonthDays[m - 1];
    return month > 2 && leapYear ? days + 1 : days;
}

// --- The year records ------------------------------------------------------------------------

int monthLength(std::uint32_t record, int month)
{
    return record & (0x10000u >> month) ? 30 : 29;
}

int leapMonthOfRecord(std::uint32_t record)
{
    return static_cast<int>(record & 0xF);
}

int leapLength(std::uint32_t record)
{
    if (leapMonthOfRecord(record) == 0)
        return 0;
    return record & 0x10000u ? 30 : 29;
}

int lunarYearLength(std::uint32_t record)
{
    int days = 348;
    for (int month = 1; month <= 12; ++month)
        days += monthLength(record, month) - 29;
    return days + leapLength(record);
}

// --- The new moons ---------------------------------------------------------------------------

// The day count of a date: Gregorian from 15 October 1582, Julian before; the ten days between
// do not exist and count 0. Divisions truncate.
int dayCount(int year, int month, int day)
{
    const bool gregorian = year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
    const int y = year - 1;
    if (gregorian)
        return 365 * y + y / 4 - y / 100 + y / 400 + dayOfYear(month, day, isGregorianLeapYear(year));
    if (year == 1582 && month == 10 && day > 4)
        return 0;
    return 365 * y + y / 4 + dayOfYear(month, day, isJulianLeapYear(year)) - 2;
}

double fraction(double value)
{
    return value - std::floor(value);
}

// The day (of the day count, in UTC+8) of new moon `g` counted from the year's first lunation.
int newMoonDay(int year, int g)
{
    constexpr double kPi = 3.1415926535;
    const double T = (year - 1899.5) / 100;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double k0 = std::trunc((year - 1900) * 12.3685);
    const double M = 2 * kPi * fraction(0.08084821133 * k0) + 6.269645042663415 - 5.811946408975001e-7 * T2
                     - 6.056292504247222e-8 * T3 + 0.507984293 * g;
    const double M1 = 2 * kPi * fraction(0.07171366128 * k0) + 5.341149079250743 + 1.8728430070915055e-4 * T2
                      + 2.1572269554033334e-7 * T3 + 6.73377553 * g;
    const double F = 2 * kPi * fraction(0.08519585128 * k0) + 0.3716922988110966 - 2.8846801876137778e-5 * T2
                     - 4.171336912147222e-8 * T3 + 6.818486628 * g;
    const double J = 693595 + 29 * k0 + 28 * g + 0.53058868 * k0 + 1.53058868 * g + 0.75933 - 0.0002172 * T2
                     - 1.55e-7 * T3 - 0.000837 * T + 1.0 / 3 + 0.5 + (0.1734 - 0.000393 * T) * std::sin(M)
                     - 0.4068 * std::sin(M1) + 0.0021 * std::sin(2 * M) + 0.0161 * std::sin(2 * M1)
                     + 0.0104 * std::sin(2 * F) - 0.0074 * std::sin(M - M1) - 0.0051 * std::sin(M + M1);
    return static_cast<int>(std::trunc(J));
}

// The month correction of the calendar reforms before 241.
int monthCorrection(int y)
{
    return (y < 241) - (y < 238) + (y < 24) - (y < 9) + (y < -254) + 2 * (y < -255) - 3 + (y < -721);
}

} // namespace

std::uint32_t FortuneTellingCalendar::yearRecord(int lunarYear)
{
    if (lunarYear < kLunarRecordFirstYear || lunarYear > kLunarRecordLastYear)
        return 0;
    return kLunarYearRecords[lunarYear - kLunarRecordFirstYear];
}

int FortuneTellingCalendar::leapMonthOf(int year)
{
    if (year < kLunarLeapFirstYear || year > kLunarLeapLastYear)
        return 0;
    const char mark = kLunarLeapMonths[year - kLunarLeapFirstYear];
    if (mark >= '1' && mark <= '9')
        return mark - '0';
    if (mark >= 'a' && mark <= 'c')
        return mark - 'a' + 10;
    return 0;
}

int FortuneTellingCalendar::leapMonthSumOf(int year)
{
    if (year < kLunarLeapFirstYear || year > kLunarLeapLastYear)
        return 0;
    return kLunarLeapMonthSums[year >= 0 ? year + 848 : year + 849];
}

LunarDate FortuneTellingCalendar::lunarDateOfGregorian(int year, int month, int day)
{
    if (year >= kTableFirstYear && year <= kTableLastYear)
        return lunarDateFromTables(year, month, day);
    return lunarDateFromNewMoons(year, month, day);
}

LunarDate FortuneTellingCalendar::lunarDateFromTables(int year, int month, int day)
{
    // Day 1 is 1900-01-01; lunar 1900 begins on day 31.
    const int y = year - 1;
    int rest = 365 * year + y / 4 - y / 100 + y / 400 - 693960 + dayOfYear(month, day, isGregorianLeapYear(year)) - 30;
    int lunarYear = kLunarRecordFirstYear;
    int length = 0;
    for (;;) {
        length = lunarYearLength(yearRecord(lunarYear));
        rest -= length;
        if (rest < 1 || lunarYear == kLunarRecordLastYear)
            break;
        ++lunarYear;
    }
    const std::uint32_t record = yearRecord(lunarYear);
    if (rest == 0)
        return {lunarYear, 12, monthLength(record, 12), false};
    if (rest < 0)
        rest += length;

    const int leapMonth = leapMonthOfRecord(record);
    for (int m = 1; m <= 12; ++m) {
        if (rest - monthLength(record, m) <= 0)
            return {lunarYear, m, rest, false};
        rest -= monthLength(record, m);
        if (m == leapMonth) {
            if (rest - leapLength(record) <= 0)
                return {lunarYear, m, rest, true};
            rest -= leapLength(record);
        }
    }
    // Only past the last record's year: its days run on in month 12.
    return {lunarYear, 12, rest + monthLength(record, 12), false};
}

LunarDate FortuneTellingCalendar::lunarDateFromNewMoons(int year, int month, int day)
{
    if (year < kAstronomicalFirstYear || year > kAstronomicalLastYear)
        return {year, month, day, false};
    const int rd = dayCount(year, month, day);

    int lunarDay = 0;
    for (int g = -1; g <= 13; ++g) {
        const int distance = rd - newMoonDay(year, g);
        if (distance >= 0 && distance <= 29)
            lunarDay = distance + 1;
    }

    const double lunation = std::trunc((rd + 310443 - lunarDay) / 29.530588 + 0.5);
    const double position = (lunation + monthCorrection(year) - leapMonthSumOf(year)) / 12;
    const int f = static_cast<int>(std::trunc(fraction(position) * 12 + 1 + 0.5));

    const int previousLeap = leapMonthOf(year - 1);
    const int leap = leapMonthOf(year);
    int lunarMonth = f;
    bool isLeap = false;
    if (month == 1 && day < lunarDay && f == previousLeap) {
        isLeap = true;
    } else if (f == leap) {
        if (month == 1 && leap != 12)
            lunarMonth = f + 1;
        else
            isLeap = true;
    } else if (f < leap) {
        lunarMonth = f + 1;
    } else if (month >= f) {
        lunarMonth = f;
    } else {
        lunarMonth = leap != 0 ? f + 1 : f;
    }
    if (lunarMonth == 13)
        lunarMonth = 1;
    return {lunarMonth > month ? year - 1 : year, lunarMonth, lunarDay, isLeap};
}

LunarDateNames FortuneTellingCalendar::namesOfLunarDate(int month, int day, bool leap)
{
    if (month < 0 || month >= 13 || day < 0 || day >= 31)
        return {};
    return {QString::fromUtf16(kMonthNames[month]), QString::fromUtf16(kDayNames[day]), leap};
}
