// The region database's look-ups on a generated file of 30,000 high schools and 3,884 regions
// (34 provinces of 10 cities, the first of 20; 10 districts a city), each against the same
// statements prepared once through the bare SQLite C API on the same file:
// - the school search for typed texts of 1, 2 and 4 characters, the matching records built, vs
//   the same LIKE stepped through its rows (p50 and p95 per call);
// - the full place names of 20 district codes vs the 60 single-row look-ups they stand for;
// - the region picker opening the province of 20 cities and then its first city, queries, nodes
//   and visible rows, vs the two bare prepared queries stepped through their rows.
#include "PerTextTimes.h"

#include "register/core/RegionDao.h"
#include "register/core/RegionPickerRows.h"

#include "foundation/db/DbConnection.h"
#include "foundation/db/DbQueue.h"

#include "BarePlaceNameLookups.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kProvinces = 34;
constexpr int kCitiesPerProvince = 10;
constexpr int kCitiesOfTheFirstProvince = 20; // the one the picker opens
constexpr int kDistrictsPerCity = 10;
constexpr int kSchools = 30000;

// Typed texts by their length: 1, 2 and 4 characters.
const QStringList kTyped[] = {
    {QStringLiteral("一"), QStringLiteral("州"), QStringLiteral("市")},
    {QStringLiteral("第一"), QStringLiteral("实验"), QStringLiteral("中学")},
    {QStringLiteral("第十一中"), QStringLiteral("外国语学"), QStringLiteral("实验学校")},
};

const QStringList& typedTexts(const benchmark::State& state)
{
    return kTyped[state.range(0) == 1 ? 0 : state.range(0) == 2 ? 1 : 2];
}

const QStringList kPlaceNames{QStringLiteral("江"), QStringLiteral("州"), QStringLiteral("山"), QStringLiteral("阳"),
                              QStringLiteral("安"), QStringLiteral("平"), QStringLiteral("南"), QStringLiteral("宁")};
const QStringList kOrdinals{QStringLiteral("第一"), QStringLiteral("第二"), QStringLiteral("第三"), QStringLiteral("第四"),
                            QStringLiteral("第五"), QStringLiteral("第六"), QStringLiteral("第七"), QStringLiteral("第八"),
                            QStringLiteral("第九"), QStringLiteral("第十"), QStringLiteral("第十一"), QStringLiteral("第十二")};
const QStringList kKinds{QStringLiteral("中学"), QStringLiteral("高级中学"), QStringLiteral("实验学校"),
                         QStringLiteral("外国语学校")};

struct Environment {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<RegionDao> regions;
    std::shared_ptr<DbQueue> raw; // a second connection for the baselines
    QStringList districtCodes;
};

Environment* g_env = nullptr;

QString regionName(int index)
{
    return kPlaceNames.at(index % kPlaceNames.size()) + kPlaceNames.at((index / kPlaceNames.size()) % kPlaceNames.size());
}

// The file as the application ships it, grown: the three tables, 30,000 schools named after
// their region, an ordinal and a kind.
bool generate(Environment& env)
{
    env.path = QDir(env.dir.path()).filePath(RegionDao::kDatabaseName);
    auto queue = DbQueue::databaseQueueWithPath(env.path);
    if (!queue)
        return false;
    bool stored = true;
    queue->inDatabase([&](DbConnection& db) {
        stored = bool(db.executeStatements(QStringLiteral(
            "CREATE TABLE administrative_regions_item (code TEXT PRIMARY KEY, level INTEGER NOT NULL, name TEXT NOT NULL,"
            " suffix TEXT NOT NULL DEFAULT '');"
            "CREATE TABLE school_items (school_code TEXT NOT NULL, school_name TEXT NOT NULL);"
            "CREATE TABLE university_college (UNITCODE TEXT NOT NULL, UNITNAME TEXT NOT NULL);")));
    });
    const auto insert = [&stored](DbConnection& db, const char* sql, const QVariantList& values) {
        if (!db.executeUpdate(QString::fromLatin1(sql), values))
            stored = false;
    };
    const auto done = queue->inTransaction([&](DbConnection& db, bool&) {
        const char* region = "INSERT INTO administrative_regions_item VALUES (?, ?, ?, ?)";
        for (int p = 1; p <= kProvinces; ++p) {
            insert(db, region, {QStringLiteral("%1").arg(p * 10000 + 100000), 1, regionName(p), QStringLiteral("省")});
            for (int c = 1; c <= (p == 1 ? kCitiesOfTheFirstProvince : kCitiesPerProvince); ++c) {
                const int city = p * 10000 + 100000 + c * 100;
                insert(db, region, {QString::number(city), 2, regionName(p * 31 + c), QStringLiteral("市")});
                for (int d = 1; d <= kDistrictsPerCity; ++d) {
                    insert(db, region, {QString::number(city + d), 3, regionName(p * 97 + c * 7 + d), QStringLiteral("区")});
                    if (env.districtCodes.size() < 20 && d == c)
                        env.districtCodes << QString::number(city + d);
                }
            }
        }
        for (int s = 0; s < kSchools; ++s) {
            const QString name = regionName(s % 3400) + kOrdinals.at(s % kOrdinals.size())
                + kKinds.at((s / kOrdinals.size()) % kKinds.size());
            insert(db, "INSERT INTO school_items VALUES (?, ?)", {QString::number(10000000 + s), name});
        }
    });
    queue->close();
    return done && stored && env.districtCodes.size() == 20;
}

void BM_SchoolSearch(benchmark::State& state)
{
    orgbench::timeEachText(state, typedTexts(state), [](const QString& typed) {
        return g_env->regions->getHighSchoolResultWithInputString(typed).size();
    });
}
BENCHMARK(BM_SchoolSearch)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SchoolSearchBareLike(benchmark::State& state)
{
    g_env->raw->inDatabase([&](DbConnection& db) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db.sqliteHandle(), "SELECT * FROM school_items WHERE school_name LIKE ? ESCAPE '/'", -1,
                           &statement, nullptr);
        orgbench::timeEachText(state, typedTexts(state), [statement](const QString& typed) {
            const QByteArray pattern = (u'%' + typed + u'%').toUtf8();
            sqlite3_bind_text(statement, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
            qsizetype rows = 0;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
                ++rows;
            }
            sqlite3_reset(statement);
            return rows;
        });
        sqlite3_finalize(statement);
    });
}
BENCHMARK(BM_SchoolSearchBareLike)->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FullPlaceNames(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& code : g_env->districtCodes)
            benchmark::DoNotOptimize(g_env->regions->getFullSectionNameWithCode(code));
    }
}
BENCHMARK(BM_FullPlaceNames)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FullPlaceNamesBareLookups(benchmark::State& state)
{
    benchsupport::stepBarePlaceNameLookups(state, *g_env->raw, g_env->districtCodes);
}
BENCHMARK(BM_FullPlaceNamesBareLookups)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PickerOpensProvinceAndCity(benchmark::State& state)
{
    const RegionDao& regions = *g_env->regions;
    const RegionPickerRows::ChildLoader loader = [&regions](const QNNode& parent) {
        return parent.level == 1 ? regions.getCityDataWithCode(parent.code) : regions.getRegionDataWithCode(parent.code);
    };
    const QList<QNSectionDataModel> provinces = regions.getProvinceData();
    for (auto _ : state) {
        state.PauseTiming();
        RegionPickerRows rows(loader); // children are read on first opening: a fresh tree each time
        rows.initialDatasWithArray(provinces);
        state.ResumeTiming();
        rows.handleCellAddOrDeleteWithNode(0);
        rows.handleCellAddOrDeleteWithNode(1);
        if (rows.datas().size() != provinces.size() + kCitiesOfTheFirstProvince + kDistrictsPerCity)
            state.SkipWithError("the picker did not open the province and its city");
    }
}
BENCHMARK(BM_PickerOpensProvinceAndCity)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PickerBareQueries(benchmark::State& state)
{
    g_env->raw->inDatabase([&](DbConnection& db) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db.sqliteHandle(),
                           "SELECT code, level, name, suffix FROM administrative_regions_item"
                           " WHERE level = ? AND code LIKE ? || '%' ESCAPE '\\'",
                           -1, &statement, nullptr);
        const auto step = [statement](int level, const char* prefix) {
            sqlite3_bind_int(statement, 1, level);
            sqlite3_bind_text(statement, 2, prefix, -1, SQLITE_STATIC);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(statement, 2));
                benchmark::DoNotOptimize(sqlite3_column_text(statement, 3));
            }
            sqlite3_reset(statement);
        };
        for (auto _ : state) {
            step(2, "11");
            step(3, "1101");
        }
        sqlite3_finalize(statement);
    });
}
BENCHMARK(BM_PickerBareQueries)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Environment env;
    if (!env.dir.isValid() || !generate(env)) {
        std::fprintf(stderr, "the generated region database could not be written\n");
        return 1;
    }
    env.regions = std::make_unique<RegionDao>(env.path);
    env.raw = DbQueue::databaseQueueWithPath(env.path);
    g_env = &env;
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"school search, 1 character, records built, vs the bare prepared LIKE", "BM_SchoolSearch/1/real_time",
          "BM_SchoolSearchBareLike/1/real_time"},
         {"school search, 2 characters", "BM_SchoolSearch/2/real_time", "BM_SchoolSearchBareLike/2/real_time"},
         {"school search, 4 characters", "BM_SchoolSearch/4/real_time", "BM_SchoolSearchBareLike/4/real_time"},
         {"full place names of 20 codes vs 60 bare prepared look-ups", "BM_FullPlaceNames/real_time",
          "BM_FullPlaceNamesBareLookups/real_time"},
         {"picker opening a province of 20 cities and one city vs the two bare prepared queries",
          "BM_PickerOpensProvinceAndCity/real_time", "BM_PickerBareQueries/real_time"}});
    g_env = nullptr;
    return status;
}
