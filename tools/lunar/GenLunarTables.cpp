// Writes the Chinese-calendar tables of the lunar converter as a C++ include file:
// - kLunarYearRecords: one 17-bit record for each lunar year 1900..2049 (bits 15..4 the lengths
//   of months 1..12, a set bit for 30 days; bits 3..0 the leap month; bit 16 the leap month's
//   length);
// - kLunarLeapMonths: one character for each lunar year -849..2199 ("0" none, "1".."9", "a".."c"
//   the leap month);
// - kLunarLeapMonthSums: the running count of leap months from -849 up to and including each
//   year, years -1 and 0 sharing one entry (3,048 entries).
//
// The month lengths and leap months come from ICU's Chinese calendar, walked month by month
// over Julian day numbers. Two short lists keep the converter's own values where they differ
// from ICU's (the running count is computed after them):
// - kLeapOverrides: ICU's modern rules give the years before year 0 two leap months more than
//   the converter's historical count, which the astronomical regime's month positions are
//   calibrated to (311 leap months up to year 0); its first two are dropped. Year 2199 keeps
//   leap month 6 where ICU has 5.
// - kRecordOverrides: lunar 2033 keeps the month lengths 0x04BDB where ICU gives 0x04AFB.
//
// Usage: GenLunarTables OUTPUT_FILE
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/uclean.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFirstYear = -849;
constexpr int kLastYear = 2199;
constexpr int kFirstRecordYear = 1900;
constexpr int kLastRecordYear = 2049;
constexpr int kSumEntries = 3048;

struct LeapOverride {
    int year;
    int leapMonth; // 0 for none
};
constexpr LeapOverride kLeapOverrides[] = {{-842, 0}, {-840, 0}, {2199, 6}};

struct RecordOverride {
    int year;
    std::uint32_t record;
};
constexpr RecordOverride kRecordOverrides[] = {{2033, 0x04BDB}};

// Julian day number of a proleptic Gregorian date (astronomical year numbering).
std::int64_t julianDay(std::int64_t y, int m, int d)
{
    const std::int64_t a = (14 - m) / 12;
    const std::int64_t yy = y + 4800 - a;
    const std::int64_t mm = m + 12 * a - 3;
    const std::int64_t floorDiv4 = yy >= 0 ? yy / 4 : -((-yy + 3) / 4);
    const std::int64_t floorDiv100 = yy >= 0 ? yy / 100 : -((-yy + 99) / 100);
    const std::int64_t floorDiv400 = yy >= 0 ? yy / 400 : -((-yy + 399) / 400);
    return d + (153 * mm + 2) / 5 + 365 * yy + floorDiv4 - floorDiv100 + floorDiv400 - 32045;
}

struct LunarDay {
    int extendedYear;
    int month; // 1..12
    bool leap;
    int day;
};

class ChineseCalendar {
public:
    bool open()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"),
                                                       icu::Locale("zh@calendar=chinese"), status));
        if (U_FAILURE(status) || !m_calendar) {
            std::fprintf(stderr, "GenLunarTables: ICU's Chinese calendar is unavailable: %s\n", u_errorName(status));
            return false;
        }
        return true;
    }

    // The lunar date of the Julian day (read at noon, UTC).
    bool at(std::int64_t jd, LunarDay& out)
    {
        constexpr std::int64_t kUnixEpochJd = 2440588;
        constexpr double kDayMs = 86400000.0;
        UErrorCode status = U_ZERO_ERROR;
        m_calendar->setTime(static_cast<double>(jd - kUnixEpochJd) * kDayMs + kDayMs / 2, status);
        out.extendedYear = m_calendar->get(UCAL_EXTENDED_YEAR, status);
        out.month = m_calendar->get(UCAL_MONTH, status) + 1;
        out.leap = m_calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
        out.day = m_calendar->get(UCAL_DATE, status);
        if (U_FAILURE(status)) {
            std::fprintf(stderr, "GenLunarTables: ICU failed on Julian day %lld: %s\n", static_cast<long long>(jd),
                         u_errorName(status));
            return false;
        }
        return true;
    }

private:
    std::unique_ptr<icu::Calendar> m_calendar;
};

struct Year {
    int monthLength[13] = {}; // by month 1..12
    int leapMonth = 0;
    int leapLength = 0;
};

char leapDigit(int month)
{
    return month < 10 ? static_cast<char>('0' + month) : static_cast<char>('a' + month - 10);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    ChineseCalendar calendar;
    if (!calendar.open())
        return 1;

    // The lunar year that begins in Gregorian 2000 (on 5 February) is numbered 2000.
    LunarDay probe{};
    if (!calendar.at(julianDay(2000, 6, 1), probe))
        return 1;
    const int yearOffset = probe.extendedYear - 2000;

    // Walk the months from one that starts before lunar year kFirstYear to one after kLastYear.
    std::map<int, Year> years;
    LunarDay day{};
    std::int64_t jd = julianDay(kFirstYear - 1, 6, 1);
    if (!calendar.at(jd, day))
        return 1;
    jd -= day.day - 1;
    for (;;) {
        if (!calendar.at(jd, day))
            return 1;
        LunarDay next{};
        if (!calendar.at(jd + 29, next))
            return 1;
        const int length = next.day == 1 ? 29 : 30;
        const int year = day.extendedYear - yearOffset;
        if (year > kLastYear)
            break;
        Year& record = years[year];
        if (day.leap) {
            record.leapMonth = day.month;
            record.leapLength = length;
        } else {
            record.monthLength[day.month] = length;
        }
        jd += length;
    }

    std::vector<int> leapMonths;
    for (int year = kFirstYear; year <= kLastYear; ++year)
        leapMonths.push_back(years[year].leapMonth);
    for (const LeapOverride& override : kLeapOverrides)
        leapMonths[override.year - kFirstYear] = override.leapMonth;

    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated by tools/lunar/GenLunarTables from ICU %s's Chinese calendar. Do not edit.\n\n",
                 U_ICU_VERSION);
    std::fprintf(out, "inline constexpr int kLunarRecordFirstYear = %d;\n", kFirstRecordYear);
    std::fprintf(out, "inline constexpr int kLunarRecordLastYear = %d;\n", kLastRecordYear);
    std::fprintf(out, "inline constexpr std::uint32_t kLunarYearRecords[%d] = {", kLastRecordYear - kFirstRecordYear + 1);
    for (int year = kFirstRecordYear; year <= kLastRecordYear; ++year) {
        const Year& record = years[year];
        std::uint32_t bits = 0;
        for (int month = 1; month <= 12; ++month) {
            if (record.monthLength[month] == 30)
                bits |= 1u << (16 - month);
        }
        bits |= static_cast<std::uint32_t>(record.leapMonth);
        if (record.leapMonth != 0 && record.leapLength == 30)
            bits |= 1u << 16;
        for (const RecordOverride& override : kRecordOverrides) {
            if (override.year == year)
                bits = override.record;
        }
        std::fprintf(out, "%s0x%05X,", (year - kFirstRecordYear) % 10 == 0 ? "\n    " : " ", bits);
    }
    std::fprintf(out, "\n};\n");
    std::fprintf(out, "// The lunar years whose record is not ICU's.\n");
    std::fprintf(out, "inline constexpr int kLunarRecordOverrideYears[] = {");
    for (const RecordOverride& override : kRecordOverrides)
        std::fprintf(out, "%d,", override.year);
    std::fprintf(out, "};\n\n");

    std::fprintf(out, "inline constexpr int kLunarLeapFirstYear = %d;\n", kFirstYear);
    std::fprintf(out, "inline constexpr int kLunarLeapLastYear = %d;\n", kLastYear);
    std::string leapText;
    for (int month : leapMonths)
        leapText.push_back(leapDigit(month));
    std::fprintf(out, "inline constexpr char kLunarLeapMonths[%zu] =", leapText.size() + 1);
    for (size_t at = 0; at < leapText.size(); at += 100)
        std::fprintf(out, "\n    \"%s\"", leapText.substr(at, 100).c_str());
    std::fprintf(out, ";\n\n");

    std::vector<int> sums(kSumEntries, 0);
    int running = 0;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        running += leapMonths[year - kFirstYear] != 0 ? 1 : 0;
        sums[year >= 0 ? year + 848 : year + 849] = running;
    }
    std::fprintf(out, "inline constexpr std::int16_t kLunarLeapMonthSums[%d] = {", kSumEntries);
    for (int at = 0; at < kSumEntries; ++at)
        std::fprintf(out, "%s%d,", at % 16 == 0 ? "\n    " : " ", sums[at]);
    std::fprintf(out, "\n};\n");

    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    u_cleanup();
    return 0;
}
