// The microblog's services on the main thread: a fragment of 100 reads written by the reading
// statistics (template copy, open, one transaction) against 100 raw inserts in one transaction,
// and 10,000 refresh-time texts, alone and with read-count texts, against a cached QLocale
// formatter.
#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/service/StatsWeibo.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"
#include "RawInserts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_FragmentOfAHundredReads(benchmark::State& state)
{
    const auto stats = StatsWeibo::createSingleton();
    for (auto _ : state) {
        for (quint64 tid = 1; tid <= 100; ++tid)
            stats->addWeiboReadingCount({tid});
        state.PauseTiming();
        QDir(StatsWeibo::getDirPathOfReadingCount()).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FragmentOfAHundredReads)->Unit(benchmark::kMillisecond);

void BM_RawHundredInserts(benchmark::State& state)
{
    QTemporaryDir folder;
    const QByteArray path = QDir(folder.path()).filePath(QStringLiteral("raw.f")).toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_exec(db, "create table if not exists qxReadingRec (weiboId integer)", nullptr, nullptr, nullptr);
        benchsupport::rawInsertsInOneTransaction(db, "insert into qxReadingRec (weiboId) values (?)", 100,
                                                 [](sqlite3_stmt* insert, int i) { sqlite3_bind_int64(insert, 1, i); });
        sqlite3_close(db);
        state.PauseTiming();
        QFile::remove(QString::fromUtf8(path));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawHundredInserts)->Unit(benchmark::kMillisecond);

constexpr int kTexts = 10000;

// 10,000 times a second apart from a day ago, so every text is the full-date form that the
// formatter below also writes. Made before the timing: a local time's arithmetic costs as much
// as the text itself.
const QList<QDateTime>& dayOldTimes()
{
    static const QList<QDateTime> times = [] {
        const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
        QList<QDateTime> made;
        for (int i = 0; i < kTexts; ++i)
            made.append(dayAgo.addSecs(i));
        return made;
    }();
    return times;
}

void BM_TimeTexts(benchmark::State& state)
{
    const QList<QDateTime>& seen = dayOldTimes();
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < kTexts; ++i)
            length += WeiboInterfaceInstance::descriptionOfUpdateTime(seen.at(i)).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_TimeTexts)->Unit(benchmark::kMillisecond);

void BM_CachedLocaleTimeFormatter(benchmark::State& state)
{
    const QList<QDateTime>& seen = dayOldTimes();
    const QLocale locale;
    const QString format = QStringLiteral("yyyy/MM/dd   a hh:mm");
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < kTexts; ++i)
            length += locale.toString(seen.at(i), format).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_CachedLocaleTimeFormatter)->Unit(benchmark::kMillisecond);

void BM_TimeAndReadCountTexts(benchmark::State& state)
{
    const QList<QDateTime>& seen = dayOldTimes();
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < kTexts; ++i) {
            length += WeiboInterfaceInstance::descriptionOfUpdateTime(seen.at(i)).size();
            length += WeiboInterfaceInstance::getGlancesStringNumber(quint64(i) * 7).size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_TimeAndReadCountTexts)->Unit(benchmark::kMillisecond);

void BM_CachedLocaleFormatter(benchmark::State& state)
{
    const QList<QDateTime>& seen = dayOldTimes();
    const QLocale locale;
    const QString format = QStringLiteral("yyyy/MM/dd   a hh:mm");
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < kTexts; ++i) {
            length += locale.toString(seen.at(i), format).size();
            length += QString::number(quint64(i) * 7).size();
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_CachedLocaleFormatter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QTemporaryDir sandbox;
    if (!sandbox.isValid() || !platform::Sandbox::setDataRoot(sandbox.path()))
        return 1;
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(100001);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"a fragment of 100 reads (template copy, open, one transaction) vs 100 raw inserts", "BM_FragmentOfAHundredReads",
          "BM_RawHundredInserts"},
         {"10,000 refresh-time texts vs a cached QLocale formatter", "BM_TimeTexts", "BM_CachedLocaleTimeFormatter"},
         {"10,000 refresh-time and read-count texts vs a cached QLocale formatter", "BM_TimeAndReadCountTexts",
          "BM_CachedLocaleFormatter"}});
}
