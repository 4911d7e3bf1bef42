// The lunar converter on every day of its table years (1901 to 2049) and on the days of 1600 to
// 1900 and 2050 to 2100 that its new-moon regime serves, one date per iteration, against ICU's
// Chinese calendar asked for the same dates (set the instant, read year, month, leap flag and
// day).
#include "secondary/birthday_wishes/helper/FortuneTellingCalendar.h"

#include "RatioMain.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct Day {
    int year, month, day;
    double icuMillis; // noon UTC of the same day
};

std::vector<Day> daysOf(const std::vector<std::pair<QDate, QDate>>& spans)
{
    std::vector<Day> days;
    for (const auto& [first, last] : spans) {
        for (QDate date = first; date <= last; date = date.addDays(1))
            days.push_back({date.year(), date.month(), date.day(),
                            double(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch())});
    }
    return days;
}

const std::vector<Day>& tableDays()
{
    static const std::vector<Day> days = daysOf({{QDate(1901, 1, 1), QDate(2049, 12, 31)}});
    return days;
}

// From 1600, so that no Julian date (which ICU's day count would read otherwise) is compared.
const std::vector<Day>& newMoonDays()
{
    static const std::vector<Day> days =
        daysOf({{QDate(1600, 1, 1), QDate(1900, 12, 31)}, {QDate(2050, 1, 1), QDate(2100, 12, 31)}});
    return days;
}

void convert(benchmark::State& state, const std::vector<Day>& days)
{
    size_t at = 0;
    for (auto _ : state) {
        const Day& d = days[at];
        benchmark::DoNotOptimize(FortuneTellingCalendar::lunarDateOfGregorian(d.year, d.month, d.day));
        at = at + 1 == days.size() ? 0 : at + 1;
    }
}

void convertWithIcu(benchmark::State& state, const std::vector<Day>& days)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"), icu::Locale("zh@calendar=chinese"), status));
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU's Chinese calendar is unavailable");
        return;
    }
    size_t at = 0;
    for (auto _ : state) {
        calendar->setTime(days[at].icuMillis, status);
        LunarDate lunar;
        lunar.year = calendar->get(UCAL_EXTENDED_YEAR, status);
        lunar.month = calendar->get(UCAL_MONTH, status) + 1;
        lunar.leap = calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
        lunar.day = calendar->get(UCAL_DATE, status);
        benchmark::DoNotOptimize(lunar);
        at = at + 1 == days.size() ? 0 : at + 1;
    }
}

void BM_TableRegime(benchmark::State& state)
{
    convert(state, tableDays());
}
void BM_IcuTableYears(benchmark::State& state)
{
    convertWithIcu(state, tableDays());
}
void BM_NewMoonRegime(benchmark::State& state)
{
    convert(state, newMoonDays());
}
void BM_IcuNewMoonYears(benchmark::State& state)
{
    convertWithIcu(state, newMoonDays());
}

BENCHMARK(BM_TableRegime);
BENCHMARK(BM_IcuTableYears);
BENCHMARK(BM_NewMoonRegime);
BENCHMARK(BM_IcuNewMoonYears);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWithRatios(
        argc, argv,
        {{"a date of 1901 to 2049 from the year records vs ICU's Chinese calendar", "BM_TableRegime", "BM_IcuTableYears"},
         {"a date of 1600 to 1900 or 2050 to 2100 from the new moons vs ICU's Chinese calendar", "BM_NewMoonRegime",
          "BM_IcuNewMoonYears"}});
}
