// The friends module against its floors in the same program, on the generated 2,000-student
// university's benchmark user (200100: 2,000 follows, 300 blocked):
// - 100,000 relation queries (is followed, is black-listed, in turn) of random uids on the keyed
//   user database holding those 2,300 rows, against the raw prepared primary-key SELECT on the
//   same file;
// - the login synchronisation of both lists, against the same 78 GETs through a bare
//   QNetworkAccessManager over the same TLS plus raw prepared inserts of the 2,300 rows in one
//   transaction;
// - the store's share of the synchronisation: both tables replaced by the collected lists.
#include "sns/db/SNSDao.h"
#include "sns/internal/RelationLoginSync.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "devserver/core/DevServer.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "EventLoopWait.h"
#include "GeneratedUniversity.h"
#include "RatioMain.h"
#include "RawInserts.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <random>

namespace {

constexpr quint64 kBenchmarkUser = 200100;
constexpr int kQueries = 100000;

struct Environment {
    QTemporaryDir folder;
    std::unique_ptr<benchsupport::GeneratedUniversity> backend;
    QString sid;
    std::shared_ptr<SNSModuleInterfaceInstance> sns;
    QList<QUrl> syncGets;
    QList<YbQXPeopleFollowPtr> follows;
    QList<YbQXPeopleBlackPtr> blocked;
    std::vector<quint64> uids; // kQueries random uids, half of them stored
};

Environment* g_env = nullptr;

std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
}

void BM_RelationQueries(benchmark::State& state)
{
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kQueries; ++i)
            found += (i % 2 == 0 ? g_env->sns->isFollowingIt(g_env->uids[i]) : g_env->sns->isInBlackList(g_env->uids[i])) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["us_per_query"] =
        benchmark::Counter(double(kQueries) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RelationQueries)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawPrimaryKeySelect(benchmark::State& state)
{
    for (auto _ : state) {
        userQueue()->inDatabase([](DbConnection& db) {
            sqlite3_stmt* follow = nullptr;
            sqlite3_stmt* black = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), "select * from followRelation where kivuid = ?", -1, &follow, nullptr);
            sqlite3_prepare_v2(db.sqliteHandle(), "select * from blackRelation where kivuid = ?", -1, &black, nullptr);
            int found = 0;
            for (int i = 0; i < kQueries; ++i) {
                sqlite3_stmt* query = i % 2 == 0 ? follow : black;
                sqlite3_bind_int64(query, 1, static_cast<sqlite3_int64>(g_env->uids[i]));
                found += sqlite3_step(query) == SQLITE_ROW ? 1 : 0;
                sqlite3_reset(query);
            }
            sqlite3_finalize(follow);
            sqlite3_finalize(black);
            benchmark::DoNotOptimize(found);
        });
    }
}
BENCHMARK(BM_RawPrimaryKeySelect)->UseRealTime()->Unit(benchmark::kMillisecond);

// One login synchronisation, the main thread running its hops.
void syncOnce()
{
    g_env->sns->handleNotifyDidLogin();
    sleepInEventLoopUntil([] { return !g_env->sns->loginSync().isRunning() && pendingDispatchCount() == 0; });
}

void BM_LoginSync(benchmark::State& state)
{
    for (auto _ : state)
        syncOnce();
    state.counters["follows"] = double(SNSDao::instance().getFollowUid().size());
}
BENCHMARK(BM_LoginSync)->UseRealTime()->Unit(benchmark::kMillisecond);

void rawRelationRows()
{
    userQueue()->inDatabase([](DbConnection& db) {
        sqlite3_exec(db.sqliteHandle(), "delete from followRelation; delete from blackRelation", nullptr, nullptr, nullptr);
        benchsupport::rawInsertsInOneTransaction(
            db.sqliteHandle(),
            "insert into followRelation (kivuid, nickname, followIt, followMe, sn_wb_uid, ts, extra) values (?, ?, 1, 0, 0, ?, '')",
            int(g_env->follows.size()), [](sqlite3_stmt* insert, int i) {
                const YbQXPeopleFollowPtr& follow = g_env->follows.at(i);
                const QByteArray name = follow->name.toUtf8();
                sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(follow->_id));
                sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(follow->followTime));
            });
        benchsupport::rawInsertsInOneTransaction(
            db.sqliteHandle(),
            "replace into blackRelation (kivuid, nickname, blackIt, blackMe, sn_wb_uid, ts, extra) values (?, '', 1, 0, 0, 0, '')",
            int(g_env->blocked.size()), [](sqlite3_stmt* insert, int i) {
                sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(g_env->blocked.at(i)->_id));
            });
    });
}

void BM_BareGetsAndRawInserts(benchmark::State& state)
{
    QNetworkAccessManager network;
    for (auto _ : state) {
        // The relation headers, and the black list's one cookie.
        g_env->backend->fetchBare(network, g_env->syncGets, g_env->sid,
                                  {{"WEIBO-API-KEY", "local-weibo-key"},
                                   {"WEIBO-API-SECRET", "local-weibo-secret"},
                                   {"CLOUD-ID", "1"},
                                   {"WEM-SID", g_env->sid.toUtf8()},
                                   {"Cookie", "PHPSESSID=" + g_env->sid.toUtf8()}});
        rawRelationRows();
    }
}
BENCHMARK(BM_BareGetsAndRawInserts)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SyncStore(benchmark::State& state)
{
    for (auto _ : state) {
        SNSModuleInterfaceInstance::replaceFollowItRelation(g_env->follows);
        SNSModuleInterfaceInstance::replaceItInBlackListRelation(g_env->blocked);
    }
}
BENCHMARK(BM_SyncStore)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawStore(benchmark::State& state)
{
    for (auto _ : state)
        rawRelationRows();
}
BENCHMARK(BM_RawStore)->UseRealTime()->Unit(benchmark::kMillisecond);

bool setUp(Environment& env)
{
    env.backend = benchsupport::GeneratedUniversity::start(
        env.folder.path(), {QStringLiteral("--students"), QStringLiteral("2000"), QStringLiteral("--staff"), QStringLiteral("450")});
    if (!env.backend)
        return false;
    env.sid = env.backend->signIn(QStringLiteral("T2100@1001"), QStringLiteral("tv200100"));
    if (env.sid.isEmpty())
        return false;
    CurUserInfo& me = CurUserInfo::instance();
    me.setQwUid(kBenchmarkUser);
    me.setDwUnitId(1001);
    me.setUserType(1);
    me.setStrSid(env.sid);
    InterfaceFactory& registry = InterfaceFactory::factory();
    SNSModuleInterfaceInstance::registerInterface(registry);
    env.sns = std::dynamic_pointer_cast<SNSModuleInterfaceInstance>(registry.snsInterface());
    if (!env.sns || !benchsupport::setUpUserDatabases(env.folder.filePath(QStringLiteral("cache")), kBenchmarkUser))
        return false;

    // One synchronisation to learn its GETs and the lists it stores.
    env.syncGets = env.backend->requestsDuring(syncOnce);
    for (const DetailUserInfoPtr& user : SNSDao::instance().getFollowWithOffset(0, 100000)) {
        auto follow = std::make_shared<YbQXPeopleFollow>();
        follow->_id = user->qwUid;
        follow->name = user->strNickName;
        env.follows.append(follow);
    }
    userQueue()->inDatabase([&env](DbConnection& db) {
        auto rows = db.executeQuery(QStringLiteral("select kivuid from blackRelation"));
        while (rows && rows.value().next()) {
            auto black = std::make_shared<YbQXPeopleBlack>();
            black->_id = static_cast<quint64>(rows.value().int64(0));
            env.blocked.append(black);
        }
    });
    std::mt19937_64 random(7);
    for (int i = 0; i < kQueries; ++i) {
        const bool stored = random() % 2 == 0;
        const bool follow = i % 2 == 0;
        if (stored && follow)
            env.uids.push_back(env.follows.at(qsizetype(random() % env.follows.size()))->_id);
        else if (stored)
            env.uids.push_back(env.blocked.at(qsizetype(random() % env.blocked.size()))->_id);
        else
            env.uids.push_back(5000000 + random() % 1000000);
    }
    std::printf("sync: %lld GETs, %lld follows and %lld blocked stored\n", static_cast<long long>(env.syncGets.size()),
                static_cast<long long>(env.follows.size()), static_cast<long long>(env.blocked.size()));
    return env.follows.size() == 2000 && env.blocked.size() == 300;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Environment env;
    g_env = &env;
    if (!setUp(env)) {
        std::fprintf(stderr, "the relation environment could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"100,000 relation queries vs the raw prepared primary-key SELECT", "BM_RelationQueries/real_time",
          "BM_RawPrimaryKeySelect/real_time"},
         {"login sync of 2,000 follows and 300 blocked vs the same GETs plus raw inserts", "BM_LoginSync/real_time",
          "BM_BareGetsAndRawInserts/real_time"},
         {"the sync's table swap vs raw inserts in one transaction", "BM_SyncStore/real_time", "BM_RawStore/real_time"}});
    env.sns->handleNotifyWillLogout();
    env.sns->handleNotifyDidLogout();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
