// The followed list's synchronisation at login on the stand-in backend's benchmark platform
// (the demo teacher follows the 300 generated accounts beside the demo's own), every platform
// route answering after a fixed 20 ms: the manager's run (the list, then one info request per
// account, one after the other, the store written over and the caches filled, then the
// compulsory list) against its floor, the same requests fetched in turn through a bare
// QNetworkAccessManager over loopback TLS. The ratio is the synchronisation's own cost on top of
// the round trips it must wait for.
#include "public_service/manager/PublicSrvManager.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "GeneratedUniversity.h"
#include "OffTheMainThread.h"
#include "RatioMain.h"
#include "UserDatabases.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kLatencyMs = 20;
// The generated accounts are all followed; the list is at least that long.
constexpr int kLeastFollowed = benchsupport::GeneratedUniversity::kBenchmarkPublicAccounts;

struct Environment : benchsupport::SeededTeacherDemo {
    QList<QUrl> syncGets; // the synchronisation's requests, in order
};

Environment* g_env = nullptr;

// One whole synchronisation; whether every followed account came back and was stored.
bool synchronize()
{
    const auto manager = PublicSrvManager::instance();
    runOffTheMainThread([&] { manager->synchronizePublicListFromNetWorkAndLogin(); });
    return manager->synchronizeStatus() == PublicSrvManager::Synchronized
           && manager->getPublicListFromLocalized().size() > kLeastFollowed;
}

bool prepare()
{
    static Environment environment;
    g_env = &environment;
    if (!g_env->start())
        return false;
    if (!benchsupport::setUpUserDatabases(g_env->folder.filePath(QStringLiteral("cache")),
                                            benchsupport::GeneratedUniversity::kSeededTeacher))
        return false;
    PublicSrvManager::instance()->createNetRequestmanager();

    const QJsonObject set = g_env->backend->postControl(QStringLiteral("/control/psp/platform"),
                                                        {{QStringLiteral("latencyMs"), kLatencyMs}});
    if (set.value(QStringLiteral("latencyMs")).toInt(-1) != kLatencyMs)
        return false;
    bool synchronized = false;
    g_env->syncGets = g_env->backend->requestsDuring([&] { synchronized = synchronize(); });
    return synchronized && g_env->syncGets.size() > kLeastFollowed;
}

void BM_FollowedListSynchronisation(benchmark::State& state)
{
    for (auto _ : state) {
        if (!synchronize()) {
            state.SkipWithError("the followed list did not come whole");
            return;
        }
    }
}
BENCHMARK(BM_FollowedListSynchronisation)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareSynchronisationGets(benchmark::State& state)
{
    QNetworkAccessManager network;
    for (auto _ : state)
        g_env->backend->fetchBare(network, g_env->syncGets, g_env->sid);
}
BENCHMARK(BM_BareSynchronisationGets)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int result = 1;
    if (prepare()) {
        std::printf("followed accounts: %lld, requests per synchronisation: %lld\n",
                    static_cast<long long>(PublicSrvManager::instance()->getPublicListFromLocalized().size()),
                    static_cast<long long>(g_env->syncGets.size()));
        result = benchsupport::runWithRatios(
            argc, argv,
            {{"the followed list's synchronisation of 300+ accounts at 20 ms vs its bare sequential GETs",
              "BM_FollowedListSynchronisation/iterations:3/real_time", "BM_BareSynchronisationGets/iterations:3/real_time"}});
    } else {
        std::fprintf(stderr, "the backend, the sign-in, the databases or the first synchronisation failed\n");
    }
    // Closed and stopped while the application still runs: the queues' threads answer their last
    // blocks only then.
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    g_env->backend.reset();
    return result;
}
