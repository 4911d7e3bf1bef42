// The show-off card's flower flight over a scrolling task home, offscreen: the time of each frame
// (the table moved a step, the window drawn) through the flight's five seconds, against the same
// scroll without the card. The figure is the median frame; both should stay within a 60 Hz frame
// (16.7 ms). The run fails when a flower is still in the view tree after its flight.
#include "experience/controller/FlauntViewController.h"
#include "experience/controller/TaskHomeScreen.h"
#include "experience/model/FlauntInfo.h"
#include "experience/model/TaskInfo.h"
#include "experience/view/TaskCellHandler.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

#include "WidgetsRatioMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kTasks = 12;
constexpr qint64 kFrameMs = 16;
constexpr qint64 kFlightMs = qint64(FlauntViewController::kFlightSeconds * 1000) + 300;

TaskInfoList tasks()
{
    TaskInfoList list;
    for (int i = 0; i < kTasks; ++i) {
        auto task = std::make_shared<TaskInfo>();
        task->itemCode = QStringLiteral("FLOWER");
        task->itemName = QStringLiteral("送出鲜花");
        task->condition_n = i;
        task->condition_m = kTasks;
        task->experience = 10;
        task->awardRatio = 1;
        list.append(task);
    }
    return list;
}

// The task home's table as the screen serves it: its handler chain over today's tasks.
class TaskHome : public UITableViewDataSource, public UITableViewDelegate {
public:
    TaskHome()
    {
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        screen = new UIViewController;
        auto* navigation = new UINavigationController(screen);
        navigation->setNavigationBarHidden(true);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        handler = TaskHomeScreen::cellHandlerChain(screen);
        table = new UITableView(screen->view()->bounds());
        table->setDataSource(this);
        table->setDelegate(this);
        screen->view()->addSubview(table);
        table->reloadData();
        window.layoutIfNeeded();
    }

    int numberOfRowsInSection(UITableView* tableView, int section) override
    {
        return int(handler->numberOfRowsInSection(tableView, section, data()));
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return handler->cellForRowAtIndexPath(tableView, indexPath, data());
    }
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return handler->heightForRowAtIndexPath(tableView, indexPath, data());
    }

    // One frame: the table a step further down (back to the top past its end), the window drawn.
    double frameMs(int frame)
    {
        QElapsedTimer timer;
        timer.start();
        const double range = std::max(0.0, table->contentSize().height() - table->bounds().height());
        const double step = 6.0 * frame;
        table->setContentOffset(QPointF(0, range > 0 ? std::fmod(step, range) : 0), false);
        QCoreApplication::processEvents();
        (void)window.grab();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    QVariant data() const { return QVariant::fromValue(list); }

    UIWindow window;
    UIViewController* screen = nullptr; // owned by the navigation controller
    UITableView* table = nullptr;       // owned by the screen's view
    std::unique_ptr<ZqBaseCellHandler> handler;
    TaskInfoList list = tasks();
};

// The card laid over the task home as the show-off button lays it.
FlauntViewController* cover(TaskHome& home)
{
    auto info = std::make_shared<FlauntInfo>();
    info->level = 7;
    info->summary = QStringLiteral("今天完成了全部任务，继续保持！");
    info->range = 87;
    auto* card = ZqBaseViewController::create<FlauntViewController>();
    card->setFlauntInfo(std::move(info));
    card->setCutScreenBlock([](const QRectF&) { return UIImage(); });
    home.screen->addChildViewController(card);
    card->view()->setFrame(home.screen->view()->bounds());
    home.screen->view()->addSubview(card->view());
    card->didMoveToParentViewController(home.screen);
    return card;
}

// Frames for the flight's length, one every 16 ms of the wall clock; the median frame.
double medianFrameMs(TaskHome& home)
{
    std::vector<double> frames;
    QElapsedTimer flight;
    flight.start();
    for (int frame = 0; flight.elapsed() < kFlightMs; ++frame) {
        QElapsedTimer tick;
        tick.start();
        frames.push_back(home.frameMs(frame));
        while (tick.elapsed() < kFrameMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(kFrameMs - tick.elapsed()));
    }
    std::nth_element(frames.begin(), frames.begin() + qsizetype(frames.size() / 2), frames.end());
    return frames[frames.size() / 2];
}

void report(benchmark::State& state, double medianMs)
{
    state.SetIterationTime(medianMs / 1000.0);
    state.counters["median_frame_ms"] = medianMs;
}

void BM_ScrollUnderTheFlowerFlight(benchmark::State& state)
{
    TaskHome home;
    for (auto _ : state) {
        FlauntViewController* card = cover(home);
        const double median = medianFrameMs(home);
        if (!card->flowers().isEmpty()) {
            state.SkipWithError("a flower is still in the view tree after its flight");
            return;
        }
        card->closeSelf();
        QCoreApplication::processEvents();
        report(state, median);
    }
}
BENCHMARK(BM_ScrollUnderTheFlowerFlight)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The baseline: the same scroll for as long, no card over it.
void BM_ScrollAlone(benchmark::State& state)
{
    TaskHome home;
    for (auto _ : state)
        report(state, medianFrameMs(home));
}
BENCHMARK(BM_ScrollAlone)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv, {{"median frame of the task home scrolled under the flower flight",
                      "BM_ScrollUnderTheFlowerFlight/iterations:2/manual_time", "BM_ScrollAlone/iterations:2/manual_time"}});
}
