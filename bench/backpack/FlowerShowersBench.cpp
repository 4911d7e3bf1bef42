// Five flower showers over a table scrolled offscreen, against the same scroll without them.
// Each iteration is one frame: the shared (virtual) clock moves 16 ms, which drops and moves the
// falling images, the table moves one step, and the window is drawn at two pixels per point.
// The showers start a second apart; the frames run until 10 s after the last shower's last drop
// plus a margin, so the "images_left" counter (images still in flight 10 s after the last drop,
// which falls at most 10 s) shows whether every image went. "median_ms" and "p95_ms" are the
// frame times; a frame must stay within 16.7 ms.
#include "backpack/core/ImagesFalling.h"

#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include "platform/Clock.h"
#include "platform/VirtualClock.h"

#include "WidgetsRatioMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 200;
constexpr int kStep = 6;
constexpr auto kFrame = std::chrono::milliseconds(16);
constexpr int kShowers = 5;
constexpr int kShowerGapFrames = 63;               // about a second
constexpr int kDropFrames = 315;                   // 50 drops 0.1 s apart: about 5 s
constexpr int kLongestFallFrames = 630;            // 10 s
constexpr int kFrames = (kShowers - 1) * kShowerGapFrames + kDropFrames + kLongestFallFrames + 10;

class TextRows : public UITableViewDataSource {
public:
    int numberOfRowsInSection(UITableView*, int) override { return kRows; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell)
            cell = new UITableViewCell(UITableViewCellStyle::Default, QStringLiteral("row"));
        cell->textLabel()->setText(QStringLiteral("第%1条消息：今天下午三点在图书馆见").arg(indexPath.row() + 1));
        return cell;
    }
};

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, std::size_t(share * double(values.size()))));
}

// Runs kFrames frames with or without the showers; the iteration's time is the frames' own.
void scrollFrames(benchmark::State& state, bool withShowers)
{
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::Clock::setShared(clock);
    std::vector<double> frameMs;
    double imagesLeft = 0;
    for (auto _ : state) {
        UIWindow window(QRectF(0, 0, 320, 568));
        window.makeKeyAndVisible();
        TextRows rows;
        auto* table = new UITableView(window.bounds());
        table->setDataSource(&rows);
        window.addSubview(table);
        table->reloadData();
        table->layoutIfNeeded();
        std::array<ImagesFalling, kShowers> showers;
        for (ImagesFalling& shower : showers) {
            shower.setSuperView(&window);
            shower.setImageNames({QStringLiteral("falling_flower1.png"), QStringLiteral("falling_flower2.png"),
                                  QStringLiteral("falling_flower3.png")});
        }
        QImage image(640, 1136, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        const qreal end = kRows * table->rowHeight() - 568;
        qreal offset = 0;
        const int lastDropFrame = (kShowers - 1) * kShowerGapFrames + kDropFrames;
        for (int frame = 0; frame < kFrames; ++frame) {
            QElapsedTimer timer;
            timer.start();
            if (withShowers && frame % kShowerGapFrames == 0 && frame / kShowerGapFrames < kShowers)
                showers.at(std::size_t(frame / kShowerGapFrames)).startFalling();
            clock->advance(kFrame);
            offset = offset + kStep > end ? 0 : offset + kStep;
            table->setContentOffset(QPointF(0, offset));
            table->layoutIfNeeded();
            QPainter painter(&image);
            window.render(&painter);
            painter.end();
            // What the main queue was handed this frame (the landed images' removal) runs, as the
            // application's event loop runs it between frames.
            QCoreApplication::processEvents();
            frameMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (frame == lastDropFrame + kLongestFallFrames + 1) {
                imagesLeft = 0;
                for (const ImagesFalling& shower : showers)
                    imagesLeft += double(shower.imagesInFlight());
            }
        }
    }
    state.counters["median_ms"] = percentile(frameMs, 0.5);
    state.counters["p95_ms"] = percentile(frameMs, 0.95);
    state.counters["images_left"] = imagesLeft;
    state.counters["frames"] = double(kFrames);
    platform::Clock::setShared(nullptr);
}

void BM_ScrollWithFiveShowers(benchmark::State& state)
{
    scrollFrames(state, true);
}

void BM_ScrollWithoutShowers(benchmark::State& state)
{
    scrollFrames(state, false);
}

} // namespace

BENCHMARK(BM_ScrollWithFiveShowers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScrollWithoutShowers)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"a table scrolled under five flower showers vs the same scroll alone", "BM_ScrollWithFiveShowers/iterations:3",
          "BM_ScrollWithoutShowers/iterations:3"}});
}
