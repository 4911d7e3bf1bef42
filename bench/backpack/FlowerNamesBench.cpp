// A flower list's refresh of one page of 20 givers, from the pull to the named rows shown: the
// item service (on loopback) answers the page at once, and the 20 names are looked up one after
// another on a global queue from a user directory that knows all 20 (a warm store) against one
// that must ask its server for each, the server answering every look-up 50 ms late. The givers'
// ranking pages through the same pager, so the figure is both screens' naming cost.
#include "backpack/core/BackpackCache.h"
#include "backpack/core/BackpackRequestOperationManager.h"
#include "backpack/core/PersonFlowerList.h"
#include "backpack/flower/FlowerInfoListViewController.h"
#include "backpack/flower/FlowerListPager.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "DelayedDirectory.h"
#include "EventLoopWait.h"
#include "RatioMain.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kGivers = 20;
constexpr std::uint64_t kUser = 3000042;
constexpr std::uint64_t kFirstGiver = 5000001;

std::shared_ptr<DelayedDirectory>& directory()
{
    static auto* made = new std::shared_ptr<DelayedDirectory>(std::make_shared<DelayedDirectory>(kFirstGiver));
    return *made;
}

bool settledAndNamed(const FlowerInfoListViewController& list)
{
    const FlowerListPager* pager = list.pager();
    if (!pager || pager->hasRequest() || pager->bRefreshLoading() || list.flowerInfoArray().size() != kGivers)
        return false;
    return std::all_of(list.flowerInfoArray().begin(), list.flowerInfoArray().end(),
                       [](const PersonFlowerList& row) { return !row.name.isEmpty(); });
}

void timeRefresh(benchmark::State& state, bool warm)
{
    directory()->setWarm(true);
    UIWindow window(QRectF(0, 0, 320, 568));
    window.makeKeyAndVisible();
    auto* list = new FlowerInfoListViewController;
    list->setFlowerInfoType(PersonFlowerList::kReceivedList);
    list->setQwUid(kUser);
    // The first load (fonts, pictures, the table's first cells) stays out of the figure.
    window.setRootViewController(list);
    sleepInEventLoopUntil([list] { return settledAndNamed(*list); });
    directory()->setWarm(warm);
    for (auto _ : state) {
        list->refreshData();
        sleepInEventLoopUntil([list] { return settledAndNamed(*list); });
    }
    directory()->setWarm(true);
    window.setRootViewController(nullptr);
    state.counters["names"] = kGivers;
}

void BM_TwentyGiversNamedWarm(benchmark::State& state)
{
    timeRefresh(state, true);
}
BENCHMARK(BM_TwentyGiversNamedWarm)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TwentyGiversNamedMissing(benchmark::State& state)
{
    timeRefresh(state, false);
}
BENCHMARK(BM_TwentyGiversNamedMissing)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    CurUserInfo::instance().setQwUid(kUser);
    CurUserInfo::instance().setStrSid(QStringLiteral("bench"));
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [] { return directory(); });

    // The item service: one page of 20 givers, newest first, for every request.
    loopback_http::LoopbackHttpServer service;
    QJsonArray givers;
    for (int i = 0; i < kGivers; ++i)
        givers.append(QJsonObject{{QStringLiteral("fuid"), qint64(kFirstGiver) + i}, {QStringLiteral("count"), 1 + i % 3}});
    service.route("POST", QStringLiteral("/flowerc/flowerinforecv"), [givers](const loopback_http::HttpRequest&) {
        return loopback_http::HttpResponse::json(QJsonObject{{QStringLiteral("data"), givers}, {QStringLiteral("flowertotal"), 40}});
    });
    if (!service.listen()) {
        std::fprintf(stderr, "the item service could not listen: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    BackpackCache::instance().setNetRequestmanager(std::make_shared<BackpackRequestOperationManager>(service.baseUrl()));
    const int status = benchsupport::runWithRatios(
        argc, argv, {{"a flower list's 20 givers named from a warm store vs 20 missing at 50 ms latency",
                      "BM_TwentyGiversNamedWarm/real_time", "BM_TwentyGiversNamedMissing/real_time"}});
    BackpackCache::instance().deleteNetRequestmanager();
    return status;
}
