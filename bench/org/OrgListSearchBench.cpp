// One keystroke in the organisation list's search over the synced 30,000-student university,
// from the key to the result rows shown (the search on the low-priority queue, the hand-over to
// the main thread, the results table reloaded, laid out and painted), against the store query
// alone on the calling thread: the difference is what the screen adds. Keys of 1 to 4
// characters (Chinese, pinyin, digits); p50 and p95 per key in milliseconds.
#include "PerTextTimes.h"
#include "SeededTeacher.h"

#include "org/controller/OrgListViewController.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"

#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include "RatioMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kStudents = 30000;
constexpr int kStaff = 2000;
const QSize kScreen(320, 568);

// Each text is one key more than the one before it, as typed.
const QStringList kKeys{QStringLiteral("张"),   QStringLiteral("张子"), QStringLiteral("张子涵"), QStringLiteral("z"),
                        QStringLiteral("zh"),   QStringLiteral("zha"),  QStringLiteral("zhan"),   QStringLiteral("2"),
                        QStringLiteral("20"),   QStringLiteral("202"),  QStringLiteral("2021"),   QStringLiteral("李")};

void settle()
{
    while (pendingDispatchCount() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_SearchKeyToRowsShown(benchmark::State& state)
{
    auto* screen = OrgListViewController::createWithFrame(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    settle(); // the first tree build
    UISearchBar* bar = screen->searchOrgBar();
    screen->searchController()->setActive(true, false);
    UITableView* results = screen->searchController()->searchResultsTableView();
    results->setFrame(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    bool answered = true;
    orgbench::timeEachText(state, kKeys, [&](const QString& text) {
        bar->setText(text);
        bar->searchField()->sendActionsForControlEvents(UIControlEvent::EditingChanged);
        // The results of this key: the list is emptied as the key comes, and filled once.
        QElapsedTimer patience;
        patience.start();
        while (screen->searchResultArray().isEmpty() && answered) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            answered = patience.elapsed() < 30000;
        }
        results->layoutIfNeeded();
        QPainter painter(&image);
        results->render(&painter);
        return screen->searchResultArray().size();
    });
    if (!answered)
        state.SkipWithError("a key had no results within 30 s");
    screen->searchController()->setActive(false, false);
    screen->onClose();
    delete screen;
    settle();
}
BENCHMARK(BM_SearchKeyToRowsShown)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StoreSearchAlone(benchmark::State& state)
{
    orgbench::timeStoreQueryAlone(state, kKeys);
}
BENCHMARK(BM_StoreSearchAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
