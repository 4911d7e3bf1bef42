// Per-row helpers of the lists: the relative time texts of conversation rows and chat time rows,
// against a bare Qt formatting of the same instants; and the pinyin initials used to sort and
// index directory names, against a per-character upper-casing of the same names.
#include "foundation/category/DateExt.h"
#include "foundation/common_framework/YbPinyinCommonFunc.h"

#include "platform/Clock.h"
#include "platform/VirtualClock.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kDateCount = 10000;
constexpr int kNameCount = 100000;

// Instants spread over the last year before a fixed now, so every display case occurs.
const std::vector<QDateTime>& sampleDates()
{
    static const std::vector<QDateTime> dates = [] {
        const QDateTime now(QDate(2026, 3, 18), QTime(10, 30), Qt::UTC);
        platform::Clock::setShared(std::make_shared<platform::VirtualClock>(now));
        QRandomGenerator random(7);
        std::vector<QDateTime> list;
        list.reserve(kDateCount);
        for (int i = 0; i < kDateCount; ++i)
            list.push_back(now.addSecs(-static_cast<qint64>(random.bounded(366 * 86400))));
        return list;
    }();
    return dates;
}

// Names of two or three common ideographs, some with a Latin letter or a digit.
const std::vector<QString>& sampleNames()
{
    static const std::vector<QString> names = [] {
        QRandomGenerator random(11);
        std::vector<QString> list;
        list.reserve(kNameCount);
        for (int i = 0; i < kNameCount; ++i) {
            QString name;
            const int length = 2 + static_cast<int>(random.bounded(2));
            for (int c = 0; c < length; ++c)
                name += QChar(static_cast<char16_t>(0x4E00 + random.bounded(0x5200)));
            if (i % 10 == 0)
                name += QLatin1Char('a' + static_cast<char>(i % 26));
            if (i % 17 == 0)
                name += QLatin1Char('0' + static_cast<char>(i % 10));
            list.push_back(name);
        }
        return list;
    }();
    return names;
}

// Runs `text` on every sample date, each iteration.
template<typename DateText>
void textOfEveryDate(benchmark::State& state, DateText text)
{
    const auto& dates = sampleDates();
    for (auto _ : state) {
        for (const QDateTime& date : dates)
            benchmark::DoNotOptimize(text(date));
    }
    state.SetItemsProcessed(state.iterations() * kDateCount);
}

// Runs `map` on every sample name, each iteration; a name's characters count as its items.
template<typename NameMap>
void mapEveryName(benchmark::State& state, NameMap map)
{
    const auto& names = sampleNames();
    qint64 characters = 0;
    for (const QString& name : names)
        characters += name.size();
    for (auto _ : state) {
        for (const QString& name : names)
            benchmark::DoNotOptimize(map(name));
    }
    state.SetItemsProcessed(state.iterations() * characters);
}

void BM_ChatTime(benchmark::State& state)
{
    textOfEveryDate(state, [](const QDateTime& date) { return DateExt::chatTime(date); });
}
BENCHMARK(BM_ChatTime)->Unit(benchmark::kMillisecond);

void BM_RecentTime(benchmark::State& state)
{
    textOfEveryDate(state, [](const QDateTime& date) { return DateExt::recentTime(date); });
}
BENCHMARK(BM_RecentTime)->Unit(benchmark::kMillisecond);

// The baseline: the same instants written "MM-dd HH:mm" by Qt, with no case analysis.
void BM_QtFormatting(benchmark::State& state)
{
    const QLocale c = QLocale::c();
    const QString pattern = QStringLiteral("MM-dd HH:mm");
    textOfEveryDate(state, [&](const QDateTime& date) { return c.toString(date.toLocalTime(), pattern); });
}
BENCHMARK(BM_QtFormatting)->Unit(benchmark::kMillisecond);

void BM_PinyinInitials(benchmark::State& state)
{
    mapEveryName(state, [](const QString& name) { return YbPinyinCommonFunc::getFisrtPYLetterOfAllCharacters(name, '#'); });
}
BENCHMARK(BM_PinyinInitials)->Unit(benchmark::kMillisecond);

// The baseline: one pass over the same names that maps every character (upper case).
void BM_UpperCasing(benchmark::State& state)
{
    mapEveryName(state, [](const QString& name) { return name.toUpper(); });
}
BENCHMARK(BM_UpperCasing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TZ", "Asia/Shanghai");
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"chatTime vs Qt date formatting", "BM_ChatTime", "BM_QtFormatting"},
                                        {"recentTime vs Qt date formatting", "BM_RecentTime", "BM_QtFormatting"},
                                        {"pinyin initials vs upper-casing", "BM_PinyinInitials", "BM_UpperCasing"}});
}
