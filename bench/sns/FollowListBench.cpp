// The follow list against its floor in the same program, on the generated 2,000-student
// university's benchmark user (200100) after one login synchronisation, its follows cut to the
// newest 1,000, each with a stored profile:
// - one reload of the list (the store read in pages of 50 and one profile per follow, off the
//   main thread, then the rows shown on it) with the user cache warm (after a reload; it holds
//   200 profiles as the application's does) and cold (its memory emptied before each reload),
//   against the raw paged SELECT and raw prepared `info` look-ups of the same rows on the same
//   keyed file;
// - printed once: how many reloads a follow list on screen makes during one login
//   synchronisation.
#include "sns/controller/FollowListViewController.h"
#include "sns/internal/RelationLoginSync.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "user/UserInterfaceInstance.h"
#include "user/cache/UserInfoCache.h"
#include "user/core/CurUserInfo.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"
#include "shell/core/InterfaceFactory.h"

#include "EventLoopWait.h"
#include "GeneratedUniversity.h"
#include "OffscreenByDefault.h"
#include "RatioMain.h"
#include "UserDatabases.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr quint64 kBenchmarkUser = 200100;
constexpr int kFollows = 1000;
constexpr int kPageSize = int(FollowListViewController::kPageSize);

std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
}

// A follow list that counts its reloads.
class CountingFollowList : public FollowListViewController {
public:
    using FollowListViewController::FollowListViewController;
    void reloadTable() override
    {
        ++reloads;
        FollowListViewController::reloadTable();
    }
    int reloads = 0;
};

struct Environment {
    QTemporaryDir folder;
    std::unique_ptr<benchsupport::GeneratedUniversity> backend;
    std::shared_ptr<SNSModuleInterfaceInstance> sns;
    std::shared_ptr<UserInterfaceInstance> users;
    CountingFollowList* list = nullptr; // deleted before the databases close
    int reloadsDuringSync = 0;
};

Environment* g_env = nullptr;

void reloadOnce()
{
    g_env->list->reloadTable();
    settleCountedDispatch();
}

void BM_ReloadWarmCache(benchmark::State& state)
{
    reloadOnce();
    for (auto _ : state)
        reloadOnce();
    state.counters["rows"] = double(g_env->list->uiDataArray().size());
}
BENCHMARK(BM_ReloadWarmCache)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReloadColdCache(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        g_env->users->infoCache()->clearMemory();
        state.ResumeTiming();
        reloadOnce();
    }
    state.counters["rows"] = double(g_env->list->uiDataArray().size());
}
BENCHMARK(BM_ReloadColdCache)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawPagedSelectAndInfoLookups(benchmark::State& state)
{
    for (auto _ : state) {
        userQueue()->inDatabase([](DbConnection& db) {
            sqlite3_stmt* page = nullptr;
            sqlite3_stmt* info = nullptr;
            sqlite3_prepare_v2(db.sqliteHandle(), "select kivuid, nickname from followRelation order by ts desc limit ? offset ?",
                               -1, &page, nullptr);
            sqlite3_prepare_v2(db.sqliteHandle(), "select * from info where uid = ?", -1, &info, nullptr);
            std::vector<sqlite3_int64> uids;
            for (int offset = 0;; offset += kPageSize) {
                sqlite3_bind_int(page, 1, kPageSize);
                sqlite3_bind_int(page, 2, offset);
                int read = 0;
                while (sqlite3_step(page) == SQLITE_ROW) {
                    uids.push_back(sqlite3_column_int64(page, 0));
                    benchmark::DoNotOptimize(sqlite3_column_text(page, 1));
                    ++read;
                }
                sqlite3_reset(page);
                if (read != kPageSize)
                    break;
            }
            int profiles = 0;
            for (const sqlite3_int64 uid : uids) {
                sqlite3_bind_int64(info, 1, uid);
                profiles += sqlite3_step(info) == SQLITE_ROW ? 1 : 0;
                sqlite3_reset(info);
            }
            sqlite3_finalize(page);
            sqlite3_finalize(info);
            benchmark::DoNotOptimize(profiles);
        });
    }
}
BENCHMARK(BM_RawPagedSelectAndInfoLookups)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps the newest follows and gives each a stored profile; answers the follows left and the
// profiles stored for them.
std::pair<int, int> cutFollowsAndStoreProfiles()
{
    std::pair<int, int> counts{-1, -1};
    userQueue()->inDatabase([&counts](DbConnection& db) {
        sqlite3* handle = db.sqliteHandle();
        const QByteArray cut = "delete from followRelation where kivuid not in "
                               "(select kivuid from followRelation order by ts desc limit "
                               + QByteArray::number(kFollows) + ")";
        sqlite3_exec(handle, cut.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(handle,
                     "insert or ignore into info (uid, username, notename, nickname, spell1, spell2, studentid, workid, signature) "
                     "select kivuid, nickname, '', nickname, '', '', '', '', '' from followRelation",
                     nullptr, nullptr, nullptr);
        const auto count = [handle](const char* sql) {
            sqlite3_stmt* query = nullptr;
            sqlite3_prepare_v2(handle, sql, -1, &query, nullptr);
            const int found = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
            sqlite3_finalize(query);
            return found;
        };
        counts = {count("select count(*) from followRelation"),
                  count("select count(*) from followRelation where kivuid in (select uid from info)")};
    });
    return counts;
}

bool setUp(Environment& env)
{
    env.backend = benchsupport::GeneratedUniversity::start(
        env.folder.path(), {QStringLiteral("--students"), QStringLiteral("2000"), QStringLiteral("--staff"), QStringLiteral("450")});
    if (!env.backend)
        return false;
    const QString sid = env.backend->signIn(QStringLiteral("T2100@1001"), QStringLiteral("tv200100"));
    if (sid.isEmpty())
        return false;
    CurUserInfo& me = CurUserInfo::instance();
    me.setQwUid(kBenchmarkUser);
    me.setDwUnitId(1001);
    me.setUserType(1);
    me.setStrSid(sid);
    InterfaceFactory& registry = InterfaceFactory::factory();
    UserInterfaceInstance::registerInterface(registry);
    SNSModuleInterfaceInstance::registerInterface(registry);
    env.sns = std::dynamic_pointer_cast<SNSModuleInterfaceInstance>(registry.snsInterface());
    env.users = UserInterfaceInstance::singleton();
    if (!env.sns || !env.users || !benchsupport::setUpUserDatabases(env.folder.filePath(QStringLiteral("cache")), kBenchmarkUser))
        return false;
    env.users->handleNotifyDidLogin();
    if (!env.users->infoCache())
        return false;

    // A follow list on screen while one login synchronisation runs.
    env.list = new CountingFollowList(QRectF(0, 0, 320, 504));
    (void)env.list->view();
    settleCountedDispatch();
    const int before = env.list->reloads;
    env.sns->handleNotifyDidLogin();
    sleepInEventLoopUntil([&env] { return !env.sns->loginSync().isRunning() && pendingDispatchCount() == 0; });
    env.reloadsDuringSync = env.list->reloads - before;

    const auto [follows, profiles] = cutFollowsAndStoreProfiles();
    reloadOnce();
    std::printf("follow list: %d reloads during one login sync; %d follows, %d with a stored profile, %lld rows shown\n",
                env.reloadsDuringSync, follows, profiles, static_cast<long long>(env.list->uiDataArray().size()));
    return follows == kFollows && profiles == kFollows && env.list->uiDataArray().size() == kFollows;
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    Environment env;
    g_env = &env;
    if (!setUp(env)) {
        std::fprintf(stderr, "the follow-list environment could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"reloading 1,000 follows, warm user cache, vs the raw paged SELECT and info look-ups",
          "BM_ReloadWarmCache/real_time", "BM_RawPagedSelectAndInfoLookups/real_time"},
         {"reloading 1,000 follows, cold user cache, vs the raw paged SELECT and info look-ups",
          "BM_ReloadColdCache/real_time", "BM_RawPagedSelectAndInfoLookups/real_time"}});
    delete env.list;
    settleCountedDispatch();
    env.sns->handleNotifyWillLogout();
    env.sns->handleNotifyDidLogout();
    env.users->handleNotifyDidLogout();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    return status;
}
