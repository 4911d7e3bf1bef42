// The sign-in history with 120 months stored, against its floor in the same program: one
// month saved (the whole file read, changed and rewritten) and one month read, by the history
// cache, vs a bare property-list write through a temporary file and a bare read of the same
// dictionary.
#include "experience/HqCalendarLogic.h"
#include "experience/HqSiginInHistoryCache.h"

#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kMonths = 120;
constexpr std::uint64_t kUser = 100001;

QStringList fullMonth()
{
    QStringList index = HqCalendarLogic::emptySignInIndex();
    for (int day = 1; day <= 28; ++day)
        index[day] = QStringLiteral("1");
    return index;
}

QString monthKey(int month)
{
    return QDate(2016, 1, 1).addMonths(month).toString(QStringLiteral("yyyy-MM"));
}

QVariantMap g_history;
QString g_bareFile;

void BM_HistorySave(benchmark::State& state)
{
    HqSiginInHistoryCache cache(kUser);
    const QStringList index = fullMonth();
    int month = 0;
    for (auto _ : state) {
        const auto saved = cache.saveCache(index, monthKey(month++ % kMonths));
        benchmark::DoNotOptimize(saved.ok());
    }
}
BENCHMARK(BM_HistorySave)->UseRealTime();

void BM_BareSave(benchmark::State& state)
{
    for (auto _ : state) {
        const auto written = platform::PropertyList::writeFile(g_bareFile, g_history, platform::PropertyListFormat::Xml);
        benchmark::DoNotOptimize(written.ok());
    }
}
BENCHMARK(BM_BareSave)->UseRealTime();

void BM_HistoryRead(benchmark::State& state)
{
    HqSiginInHistoryCache cache(kUser);
    int month = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.getCacheForKey(monthKey(month++ % kMonths)));
}
BENCHMARK(BM_HistoryRead)->UseRealTime();

void BM_BareRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::PropertyList::readFile(g_bareFile));
}
BENCHMARK(BM_BareRead)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!platform::Sandbox::setDataRoot(folder.filePath(QStringLiteral("data")))) {
        std::fprintf(stderr, "no sandbox\n");
        return 1;
    }
    HqSiginInHistoryCache cache(kUser);
    for (int month = 0; month < kMonths; ++month) {
        if (!cache.saveCache(fullMonth(), monthKey(month))) {
            std::fprintf(stderr, "the history could not be written\n");
            return 1;
        }
        g_history.insert(monthKey(month), fullMonth());
    }
    g_bareFile = folder.filePath(QStringLiteral("bare.plist"));
    return benchsupport::runWithRatios(argc, argv,
                                       {{"a month saved into 120 vs a bare write of the dictionary",
                                         "BM_HistorySave/real_time", "BM_BareSave/real_time"},
                                        {"a month read from 120 vs a bare read of the dictionary",
                                         "BM_HistoryRead/real_time", "BM_BareRead/real_time"}});
}
