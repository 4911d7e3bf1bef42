// A secret-love ranking page's refresh of 20 nameless places, from the reload to the rows shown,
// with the names completed on "global_serial_queue" from a user directory that knows all 20
// (a warm store) against one that must ask its server for each, the server answering every
// look-up 50 ms late. The friends module's ranking answers at once on the main queue, so the
// figure is the page's own work plus the names' wait.
#include "backpack/core/RankingListInterface.h"
#include "backpack/ranking/RankingListTableViewController.h"

#include "shell/core/InterfaceFactory.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "DelayedDirectory.h"
#include "RatioMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kPlaces = 20;
constexpr std::uint64_t kFirstUid = 5000001;

// The friends module's secret-love ranking: one page of 20 places without names, answered on
// the main queue.
class InstantSecretLove final : public SNSInterfaceInstance {
public:
    std::shared_ptr<HTTPRequestOperation> netReqKivRankSecretLoveWithDeptid(std::uint64_t, std::int64_t, std::int64_t, std::int64_t,
                                                                           std::int64_t, bool, OperationBlock block) override
    {
        QList<RankingListRankBean> page;
        for (int i = 0; i < kPlaces; ++i) {
            RankingListRankBean entry; // its name the empty text, as the secret-love decoder leaves it
            entry.uid = kFirstUid + std::uint64_t(i);
            entry.rank = i + 1;
            entry.total = 90 - i;
            page.append(entry);
        }
        platform::DispatchQueue::main()->async([block, page] { block(nullptr, QString(), true, QVariant::fromValue(page)); });
        return nullptr;
    }
};

std::shared_ptr<DelayedDirectory>& directory()
{
    static auto* made = new std::shared_ptr<DelayedDirectory>(std::make_shared<DelayedDirectory>(kFirstUid));
    return *made;
}

bool settledAndNamed(const RankingListTableViewController& page)
{
    if (page.isReLoading() || page.hasRequestInFlight() || page.mainArray().size() != kPlaces)
        return false;
    return std::all_of(page.mainArray().begin(), page.mainArray().end(),
                       [](const RankingListRankBean& entry) { return !entry.name.isEmpty(); });
}

void waitForPage(const RankingListTableViewController& page)
{
    while (!settledAndNamed(page))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void timeRefresh(benchmark::State& state, bool warm)
{
    directory()->setWarm(true);
    UIWindow window(QRectF(0, 0, 320, 568));
    window.makeKeyAndVisible();
    auto* page = ZqBaseViewController::create<RankingListTableViewController>();
    page->setRankType(RankingListInterface::kRankTypeSecretLove);
    page->setMainRect(QRectF(0, 0, 320, 568));
    // The first load (fonts, pictures, the table's first cells) stays out of the figure.
    window.setRootViewController(page);
    waitForPage(*page);
    directory()->setWarm(warm);
    for (auto _ : state) {
        page->reloadTableViewDataSource();
        waitForPage(*page);
    }
    directory()->setWarm(true);
    window.setRootViewController(nullptr);
    state.counters["names"] = kPlaces;
}

void BM_TwentyNamesWarm(benchmark::State& state)
{
    timeRefresh(state, true);
}
BENCHMARK(BM_TwentyNamesWarm)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TwentyNamesMissing(benchmark::State& state)
{
    timeRefresh(state, false);
}
BENCHMARK(BM_TwentyNamesMissing)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    auto& registry = InterfaceFactory::factory();
    const auto secretLove = std::make_shared<InstantSecretLove>();
    registry.registerCreator(InterfaceFactory::kSnsInterface, [secretLove] { return secretLove; });
    registry.registerCreator(InterfaceFactory::kUserInterface, [] { return directory(); });
    return benchsupport::runWithRatios(
        argc, argv, {{"20 names completed from a warm store vs 20 missing at 50 ms latency", "BM_TwentyNamesWarm/real_time",
                      "BM_TwentyNamesMissing/real_time"}});
}
