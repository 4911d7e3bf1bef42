#pragma once

#include <QString>

#include <cstdint>

// A Gregorian date's place in the Chinese lunar calendar.
struct LunarDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..30
    bool leap = false; // the month is the year's intercalary month
};

// The names of a lunar month and day ("正" and "初一"); both empty for a month past 12 or a day
// past 30.
struct LunarDateNames {
    QString monthName;
    QString dayName;
    bool leap = false;
};

// The Chinese-calendar converter. Gregorian years 1901 to 2049 read the year records (month
// lengths and leap month of each lunar year); years -849 to 1900 and 2050 to 2100 compute the new
// moons of the year and place the month with the leap-month tables; dates outside come back
// unchanged. Dates before 15 October 1582 are Julian ones. Plain arithmetic without allocation,
// stateless, any thread. The tables are generated from ICU's Chinese calendar at build time.
class FortuneTellingCalendar {
public:
    static constexpr int kTableFirstYear = 1901;
    static constexpr int kTableLastYear = 2049;
    static constexpr int kAstronomicalFirstYear = -849;
    static constexpr int kAstronomicalLastYear = 2100;

    static LunarDate lunarDateOfGregorian(int year, int month, int day);
    static LunarDateNames namesOfLunarDate(int month, int day, bool leap);

    // The two regimes on their own, for comparing them: the year records serve Gregorian 1901
    // to 2049 only; the new moons serve -849 to 2100 and give other dates back unchanged.
    static LunarDate lunarDateFromTables(int year, int month, int day);
    static LunarDate lunarDateFromNewMoons(int year, int month, int day);

    // The tables: the 17-bit record of lunar years 1900..2049 (0 outside); the leap month of
    // years -849..2199 (0 for none and outside); the running count of leap months up to and
    // including a year, years -1 and 0 sharing one entry (0 outside).
    static std::uint32_t yearRecord(int lunarYear);
    static int leapMonthOf(int year);
    static int leapMonthSumOf(int year);
};
