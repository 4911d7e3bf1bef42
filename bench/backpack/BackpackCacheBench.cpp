// The backpack's item-type store and cache against their floors in the same program:
// - `addRecord` of 500 types into the emptied keyed user database (an existence check and an
//   insert per row, in one transaction), against raw prepared inserts of the same rows in one
//   transaction on the same file;
// - a look-up that finds its type in memory, against one that misses and fetches the types
//   synchronously from a loopback item service answering after 50 ms.
#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackDao.h"
#include "backpack/core/BackpackRequestOperationManager.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "OffTheMainThread.h"
#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr quint64 kUser = 3000042;
constexpr int kTypes = 500;
constexpr int kHits = 10000;
constexpr std::int64_t kKnownType = 30001;
constexpr std::int64_t kUnknownType = 99999;

struct Environment {
    QTemporaryDir folder;
    QList<BpItemTypeList> types;
    loopback_http::LoopbackHttpServer service;
};

Environment* g_env = nullptr;

void inUserDatabase(const std::function<void(DbConnection&)>& block)
{
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue()->inDatabase(block);
}

void emptyTable()
{
    inUserDatabase([](DbConnection& db) { sqlite3_exec(db.sqliteHandle(), "DELETE FROM bpitemtypelist", nullptr, nullptr, nullptr); });
}

void BM_AddRecord(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable();
        state.ResumeTiming();
        benchmark::DoNotOptimize(BackpackDao::instance().addRecord(g_env->types));
    }
}
BENCHMARK(BM_AddRecord)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyTable();
        state.ResumeTiming();
        inUserDatabase([](DbConnection& db) {
            benchsupport::rawInsertsInOneTransaction(
                db.sqliteHandle(),
                "INSERT INTO bpitemtypelist(itemtype,monopoly,save_time,icontime,iconurl,title,desc,thankmsg,givemsg,"
                "updatetime,jsonstr) values(?,?,?,?,?,?,?,?,?,?,?)",
                kTypes, [](sqlite3_stmt* insert, int i) {
                    const BpItemTypeList& type = g_env->types.at(i);
                    const QByteArray icon = type.iconurl.toUtf8();
                    const QByteArray title = type.title.toUtf8();
                    const QByteArray desc = type.desc.toUtf8();
                    const QByteArray give = type.givemsg.toUtf8();
                    const QByteArray json = type.jsonstr.toUtf8();
                    sqlite3_bind_int64(insert, 1, type.itemtype);
                    sqlite3_bind_int64(insert, 2, type.monopoly);
                    sqlite3_bind_int64(insert, 3, type.save_time);
                    sqlite3_bind_int64(insert, 4, static_cast<sqlite3_int64>(type.icontime));
                    sqlite3_bind_text(insert, 5, icon.constData(), int(icon.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(insert, 6, title.constData(), int(title.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(insert, 7, desc.constData(), int(desc.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_text(insert, 8, "", 0, SQLITE_STATIC);
                    sqlite3_bind_text(insert, 9, give.constData(), int(give.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int64(insert, 10, static_cast<sqlite3_int64>(type.updatetime));
                    sqlite3_bind_text(insert, 11, json.constData(), int(json.size()), SQLITE_TRANSIENT);
                });
        });
    }
}
BENCHMARK(BM_RawInserts)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LookUpHits(benchmark::State& state)
{
    for (auto _ : state) {
        runOffTheMainThread([] {
            for (int i = 0; i < kHits; ++i)
                benchmark::DoNotOptimize(BackpackCache::instance().getItemInfoByItemType(kKnownType));
        });
    }
    state.counters["us_per_hit"] =
        benchmark::Counter(double(kHits) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LookUpHits)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LookUpMiss(benchmark::State& state)
{
    for (auto _ : state)
        runOffTheMainThread([] { benchmark::DoNotOptimize(BackpackCache::instance().getItemInfoByItemType(kUnknownType)); });
}
BENCHMARK(BM_LookUpMiss)->UseRealTime()->Unit(benchmark::kMillisecond);

bool setUp(Environment& env)
{
    CurUserInfo::instance().setQwUid(kUser);
    CurUserInfo::instance().setStrSid(QStringLiteral("bench"));
    BackPackInterface::registerInterface(InterfaceFactory::factory());
    (void)InterfaceFactory::factory().backPackInterface();
    if (!benchsupport::setUpUserDatabases(env.folder.filePath(QStringLiteral("cache")), kUser))
        return false;
    QJsonArray types;
    for (int i = 0; i < kTypes; ++i) {
        types.append(QJsonObject{{QStringLiteral("itemtype"), qint64(kKnownType + i)},
                                 {QStringLiteral("monopoly"), i % 7 == 0 ? 1 : 0},
                                 {QStringLiteral("updatetime"), qint64(1765000000000000 + i)},
                                 {QStringLiteral("iconurl"), QStringLiteral("https://items/itemc/icon?itemtype=%1&size=ICONSIZE").arg(i)},
                                 {QStringLiteral("title"), QStringLiteral("礼物%1").arg(i)},
                                 {QStringLiteral("desc"), QStringLiteral("一件送给朋友的礼物")},
                                 {QStringLiteral("thankmsg"), QJsonArray{QStringLiteral("谢谢你的礼物"), QStringLiteral("太喜欢了")}},
                                 {QStringLiteral("givemsg"), QStringLiteral("送你一份心意")}});
    }
    env.types = BpItemTypeList::deCodeJsonOfDict(types.toVariantList());
    // The item service answers every type list after 50 ms with nothing new.
    env.service.setFallback([](const loopback_http::HttpRequest&) {
        return loopback_http::HttpResponse::json(QJsonObject{{QStringLiteral("data"), QJsonArray()}})
            .setDelay(std::chrono::milliseconds(50), loopback_http::HttpResponse::DelayClock::RealTime);
    });
    if (!env.service.listen())
        return false;
    BackpackCache::instance().setNetRequestmanager(std::make_shared<BackpackRequestOperationManager>(env.service.baseUrl()));
    if (!BackpackDao::instance().addRecord(env.types))
        return false;
    // The first use reads the stored types into memory.
    return BackpackCache::instance().getItemInfoByItemType(kKnownType) != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Environment env;
    g_env = &env;
    if (!setUp(env)) {
        std::fprintf(stderr, "the backpack environment could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"addRecord of 500 types vs raw prepared inserts in one transaction", "BM_AddRecord/real_time",
          "BM_RawInserts/real_time"},
         {"10,000 look-up hits vs one miss at 50 ms latency", "BM_LookUpHits/real_time", "BM_LookUpMiss/real_time"}});
    BackpackCache::instance().deleteNetRequestmanager();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
