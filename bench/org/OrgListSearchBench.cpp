// One keystroke in the organisation list's search over the synced 30,000-student university,
// from the key to the result rows shown (the search on the low-priority queue, the hand-over to
// the main thread, the results table reloaded, laid out and painted), against the store query
// alone on the calling thread: the difference is what the screen adds. Keys of 1 to 4
// characters (Chinese, pinyin, digits); p50 and p95 per key in milliseconds.
#include "EventLoopWait.h"
#include "OffscreenByDefault.h"
#include "SearchKeyTimes.h"
#include "SeededTeacher.h"

#include "org/controller/OrgListViewController.h"

#include "platform/Bundle.h"

#include "RatioMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kStudents = 30000;
constexpr int kStaff = 2000;

void BM_SearchKeyToRowsShown(benchmark::State& state)
{
    auto* screen = OrgListViewController::createWithFrame(QRectF(QPointF(0, 0), QSizeF(orgbench::kSearchScreen)));
    settleCountedDispatch(); // the first tree build
    screen->searchController()->setActive(true, false);
    orgbench::timeKeysToRowsShown(
        state, orgbench::kSearchKeys, screen->searchOrgBar(), screen->searchController()->searchResultsTableView(),
        // The results of this key: the list is emptied as the key comes, and filled once.
        [&] { return std::function<bool()>([&] { return !screen->searchResultArray().isEmpty(); }); },
        [&] { return screen->searchResultArray().size(); });
    screen->searchController()->setActive(false, false);
    screen->onClose();
    delete screen;
    settleCountedDispatch();
}
BENCHMARK(BM_SearchKeyToRowsShown)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StoreSearchAlone(benchmark::State& state)
{
    orgbench::timeStoreQueryAlone(state, orgbench::kSearchKeys);
}
BENCHMARK(BM_StoreSearchAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    orgbench::SyncedUniversity university;
    if (!orgbench::startSynced(university, kStudents, kStaff, orgbench::cachedUsers)) {
        std::fprintf(stderr, "the synced university could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"one search key over 30,000 students, key to rows shown vs the store query alone",
          "BM_SearchKeyToRowsShown/real_time", "BM_StoreSearchAlone/real_time"}});
    orgbench::tearDown();
    return status;
}
