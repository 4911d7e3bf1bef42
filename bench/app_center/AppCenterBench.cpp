// The application list's sections with unread counts on the stand-in backend's benchmark
// platform (30 applications, each of its own id, with count addresses), every application
// route answering after a fixed 20 ms: the section builder (one count-address request and one
// count request per id, one after the other, on a worker thread as the list screen runs it)
// against the same 60 addresses fetched in turn through a bare QNetworkAccessManager over
// loopback TLS. The ratio is the builder's own cost on top of the requests it must wait for.
#include "app_center/AppRequestNet.h"
#include "app_center/core/ApplicationCenterService.h"
#include "app_center/model/AppInfo.h"
#include "app_center/model/AppSection.h"
#include "app_center/model/AppTypeInfo.h"
#include "app_center/model/CurLocalAppList.h"

#include "GeneratedUniversity.h"
#include "OffTheMainThread.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

namespace {

constexpr int kApplications = 30;
constexpr int kLatencyMs = 20;

struct Environment : benchsupport::SeededTeacherDemo {
    ApplicationCenterService::AppInfoList apps;
    ApplicationCenterService::AppTypeList types;
    QList<QUrl> countGets; // the builder's requests, in order
};

Environment* g_env = nullptr;

// The sections of the 30 applications, counted, with the program's own records beside them;
// whether all came back.
bool buildSections()
{
    ApplicationCenterService::SectionList sections;
    runOffTheMainThread([&] {
        sections = std::make_shared<ApplicationCenterService>()->makeUpAppSectionListForUIByAppInfoArray(g_env->apps,
                                                                                                          g_env->types, true);
    });
    qsizetype shown = 0;
    for (const auto& section : sections)
        shown += section->appInfoArray.size();
    return shown == kApplications + CurLocalAppList::instance().getAllLocalAppInfos().size();
}

// Empty when ready, else what failed.
const char* prepare()
{
    static Environment environment;
    g_env = &environment;
    if (!g_env->start())
        return "the backend or the sign-in failed";

    // The menu and its types, fetched once without latency.
    std::optional<ApplicationCenterService::AppInfoList> menu;
    std::optional<ApplicationCenterService::AppTypeList> types;
    runOffTheMainThread([&] {
        menu = AppRequestNet::instance()->getAppInfoArrayWithError(nullptr);
        types = AppRequestNet::instance()->getAppTypeInfoArrayWithError(nullptr);
    });
    if (!menu || !types)
        return "the application menu or its types did not come";
    if (menu->size() != kApplications)
        return "the benchmark platform's menu does not list its 30 applications";
    g_env->apps = *menu;
    g_env->types = *types;
    const QJsonObject set = g_env->backend->postControl(QStringLiteral("/control/platform"),
                                                        {{QStringLiteral("latencyMs"), kLatencyMs}});
    if (set.value(QStringLiteral("latencyMs")).toInt(-1) != kLatencyMs)
        return "the backend took no latency";
    bool built = false;
    g_env->countGets = g_env->backend->requestsDuring([&] { built = buildSections(); });
    if (!built)
        return "the first sections did not come";
    if (g_env->countGets.size() != 2 * kApplications)
        return "the first sections did not make one count-address and one count request per application";
    return nullptr;
}

void BM_SectionsWithCounts(benchmark::State& state)
{
    for (auto _ : state) {
        if (!buildSections()) {
            state.SkipWithError("the sections did not come");
            return;
        }
    }
}
BENCHMARK(BM_SectionsWithCounts)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareCountGets(benchmark::State& state)
{
    QNetworkAccessManager network;
    for (auto _ : state)
        g_env->backend->fetchBare(network, g_env->countGets, g_env->sid);
}
BENCHMARK(BM_BareCountGets)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const char* failure = prepare()) {
        std::fprintf(stderr, "%s\n", failure);
        // As below: the backend stops while the application still runs.
        g_env->backend.reset();
        return 1;
    }
    const int result = benchsupport::runWithRatios(
        argc, argv,
        {{"sections with unread counts of 30 application ids at 20 ms vs their 60 bare sequential GETs",
          "BM_SectionsWithCounts/real_time", "BM_BareCountGets/real_time"}});
    // Stopped while the application still runs: the backend's threads answer their last blocks
    // only then.
    g_env->backend.reset();
    return result;
}
