// Ten task rows on a shown window counting 0 -> 100 at once, as the task home screen does after
// its list arrives: the CPU time of the process (every thread) from the drawing to the last row
// at its target, for our count-up (at most 60 ticks a second, each moving as far as the time
// allows) against the 1-ms timer form that ticks once per tenth. The wall time of each count is
// reported too: both should take about one second.
#include "experience/view/TaskCell.h"

#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Timer.h"

#include "WidgetsRatioMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 10;
constexpr qint64 kTarget = 100;

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::shared_ptr<TaskInfo> countingTask()
{
    auto task = std::make_shared<TaskInfo>();
    task->itemCode = QStringLiteral("FLOWER");
    task->itemName = QStringLiteral("送出鲜花");
    task->condition_n = kTarget;
    task->condition_m = kTarget + 1;
    task->awardRatio = 1;
    return task;
}

struct Rows {
    Rows()
    {
        window.makeKeyAndVisible();
        for (int i = 0; i < kRows; ++i) {
            auto* cell = TaskCell::create<TaskCell>(UITableViewCellStyle::Default, QStringLiteral("TaskCell"));
            cell->setFrame(QRectF(0, 80 * i, 320, TaskCell::kHeight));
            window.addSubview(cell);
            cells.push_back(cell);
        }
        QCoreApplication::processEvents();
    }
    UIWindow window;
    std::vector<TaskCell*> cells; // owned by the window
};

// Turns the event loop until `done`, the window repainting as it goes.
template<typename Done>
void runUntil(const Done& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // blocks until the next tick
}

void report(benchmark::State& state, double cpu, qint64 wallMs)
{
    state.SetIterationTime(cpu);
    state.counters["count_seconds"] = double(wallMs) / 1000.0; // the last count's
}

void BM_TaskRowsCountUp(benchmark::State& state)
{
    Rows rows;
    const auto task = countingTask();
    for (auto _ : state) {
        const double cpu = processSeconds();
        QElapsedTimer wall;
        wall.start();
        for (TaskCell* cell : rows.cells)
            cell->drawTaskCellWithTaskInfo(task, 0);
        runUntil([&] {
            for (TaskCell* cell : rows.cells) {
                if (cell->isCounting())
                    return false;
            }
            return true;
        });
        report(state, processSeconds() - cpu, wall.elapsed());
    }
}
BENCHMARK(BM_TaskRowsCountUp)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The baseline: the same rows, each label driven by a repeating timer of 1/(distance x 10) s
// (1 ms for 0 -> 100) that moves it a tenth per tick.
void BM_TaskRowsCountUpEveryMillisecond(benchmark::State& state)
{
    Rows rows;
    const auto task = countingTask();
    std::vector<std::unique_ptr<platform::Timer>> timers(kRows);
    std::vector<qint64> ticksLeft(kRows);
    for (auto _ : state) {
        const double cpu = processSeconds();
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < kRows; ++i) {
            TaskCell* cell = rows.cells[size_t(i)];
            // Drawn as ours is (so the ball rises alike), the label then driven the 1-ms way.
            cell->drawTaskCellWithTaskInfo(task, 0);
            cell->stopCurrentAnimation();
            ticksLeft[size_t(i)] = kTarget * 10;
            timers[size_t(i)] = std::make_unique<platform::Timer>();
            timers[size_t(i)]->start(platform::DispatchQueue::main(), std::chrono::milliseconds(1), true, [&, i, cell] {
                const qint64 left = --ticksLeft[size_t(i)];
                cell->progressLabel()->setText(
                    platform::format("%.0f/%.0f", double(kTarget * 10 - left) / 10.0, double(kTarget + 1)));
                if (left == 0)
                    timers[size_t(i)]->stop();
            });
        }
        runUntil([&] {
            for (const qint64 left : ticksLeft) {
                if (left > 0)
                    return false;
            }
            return true;
        });
        report(state, processSeconds() - cpu, wall.elapsed());
    }
}
BENCHMARK(BM_TaskRowsCountUpEveryMillisecond)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv, {{"ten task rows counting 0 -> 100, CPU time", "BM_TaskRowsCountUp/iterations:3/manual_time",
                     "BM_TaskRowsCountUpEveryMillisecond/iterations:3/manual_time"}});
}
