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

// The sections of the 30 applications, counted; whether all came back.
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
    return shown == kApplications;
}

bool prepare()
{
    static Environment environment;
    g_env = &environment;
    if (!g_env->start())
        return false;

    // The menu and its types, fetched once without latency.
    std::optional<ApplicationCenterService::AppInfoList> menu;
    std::optional<ApplicationCenterService::AppTypeList> types;
    runOffTheMainThread([&] {
        menu = AppRequestNet::instance()->getAppInfoArrayWithError(nullptr);
        types = AppRequestNet::instance()->getAppTypeInfoArrayWithError(nullptr);
    });
    if (!menu || !types || menu->size() != kApplications)
        return false;
    g_env->apps = *menu;
    g_env->types = *types;
    const QJsonObject set = g_env->backend->postControl(QStringLiteral("/control/platform"),
                                                        {{QStringLiteral("latencyMs"), kLatencyMs}});
    if (set.value(QStringLiteral("latencyMs")).toInt(-1) != kLatencyMs)
        return false;
    bool built = false;
    g_env->countGets = g_env->backend->requestsDuring([&] { built = buildSections(); });
    return built && g_env->countGets.size() == 2 * kApplications;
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
    if (!prepare()) {
        std::fprintf(stderr, "the backend, the sign-in or the first sections failed\n");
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
