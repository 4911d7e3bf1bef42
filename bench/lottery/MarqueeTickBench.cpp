// The winners marquee's scroll tick over 20 winners, in its one-line and its two-line form,
// against moving the same number of bare QWidgets, of the same sizes, 2 points left the same way
// (one that has left on the left goes in again after the rightmost). Each marquee loads its
// winners once from a loopback TLS lottery host and is shown in a window; the marquee's own
// timer runs on a virtual clock that never moves, so only the benchmark ticks it. The ticks have
// run long enough before timing for the strip to hold its steady set of cells, which it then
// recycles. Each iteration is one tick; the screen's paint is not part of it.
// Idle, the two-line form on its window ticks every 0.1 s as the draw screen shows it, for a
// fixed window of real time: the process's CPU time with the painting, against a bare window of
// the same size whose QLabels show the same texts over the same pictures and move the same way,
// and against the floor of any Qt window, one widget moving one picture made once.
#include "LotteryHostsConfig.h"

#include "lottery/controller/LotteryTopViewController.h"
#include "lottery/net/LotteryCache.h"

#include "foundation/network/TrustedCertificates.h"
#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/TestCertificateAuthority.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/Sandbox.h"
#include "platform/VirtualClock.h"

#include "EventLoopWait.h"
#include "IdleCpu.h"
#include "OnePictureFloor.h"
#include "WidgetsRatioMain.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kWinners = 20;
constexpr int kWarmUpTicks = 2000; // 4,000 points: every winner has come by at least once
constexpr int kStep = 2;
constexpr int kRecycleGap = 10;
constexpr std::chrono::milliseconds kIdleWindow{10'000};

QJsonObject marqueeReply()
{
    QJsonArray prize;
    for (int uid = 1; uid <= kWinners; ++uid)
        prize.append(QJsonObject{{QStringLiteral("id"), uid},
                                 {QStringLiteral("uid"), 100000 + uid},
                                 {QStringLiteral("user_name"), QStringLiteral("获奖同学%1").arg(uid)},
                                 {QStringLiteral("prize_id"), 200 + uid},
                                 {QStringLiteral("prize_name"), uid % 3 == 0 ? QStringLiteral("蓝牙音箱") : QStringLiteral("保温杯")},
                                 {QStringLiteral("rank"), 1 + uid % 4},
                                 {QStringLiteral("create_dt"), 1'765'000'000 + uid * 3600}});
    return {{QStringLiteral("total"), kWinners}, {QStringLiteral("prize"), prize}};
}

QByteArray avatarPng()
{
    QImage image(52, 52, QImage::Format_ARGB32);
    image.fill(QColor(90, 140, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The lottery host on loopback TLS, a data root and a configuration of their own, a user with a
// session and the lottery's request manager; made once, on first use.
struct LotteryHost {
    QTemporaryDir root;
    loopback_http::TestCertificateAuthority authority = loopback_http::TestCertificateAuthority::create();
    std::unique_ptr<loopback_http::LoopbackHttpServer> server;
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();

    bool start()
    {
        if (!root.isValid() || !platform::Sandbox::setDataRoot(root.filePath(QStringLiteral("data"))) || !authority.isValid())
            return false;
        platform::Clock::setShared(clock);
        TrustedCertificates::addCACertificates({authority.caCertificate()});
        loopback_http::LoopbackHttpServer::Options options;
        options.keepRequestLog = false;
        options.tls = authority.serverConfiguration();
        server = std::make_unique<loopback_http::LoopbackHttpServer>(options);
        server->route("GET", QStringLiteral("/api/log/marquee"),
                      [](const loopback_http::HttpRequest&) { return loopback_http::HttpResponse::json(marqueeReply()); });
        // Every other request is a winner's avatar: one small picture, which the image cache
        // then keeps, as the application's has its winners' faces.
        server->setFallback([png = avatarPng()](const loopback_http::HttpRequest&) {
            return loopback_http::HttpResponse::bytes(png, "image/png");
        });
        if (!server->listen())
            return false;
        const QString address = QStringLiteral("127.0.0.1:%1").arg(server->port());
        if (!useOfficePlatformHosts(root.path(), {{QStringLiteral("point"), address}},
                                    {{QStringLiteral("point"), address}, {QStringLiteral("main"), address}}))
            return false;
        CurUserInfo::instance().setQwUid(100001);
        CurUserInfo::instance().setDwUnitId(1001);
        CurUserInfo::instance().setStrSid(QStringLiteral("bench"));
        LotteryCache::shareInstance().createNetRequestmanager();
        return true;
    }
};

void lotteryHostOrAbort()
{
    static LotteryHost* host = [] {
        auto* started = new LotteryHost; // lives as long as the process
        if (!started->start()) {
            std::fprintf(stderr, "the lottery host could not be started\n");
            std::abort();
        }
        return started;
    }();
    (void)host;
}

// A marquee of one form in a window as a screen hosts it, its winners loaded and the strip run
// into its steady state.
struct ShownMarquee {
    UIWindow window{QRectF(0, 0, 320, 568)};
    UIViewController* host = new UIViewController; // owned by the window as its root
    LotteryTopViewController* marquee = nullptr;   // a child of the host

    explicit ShownMarquee(LotteryTopViewController* (*make)())
    {
        window.setRootViewController(host);
        window.makeKeyAndVisible();
        // The draw screen's picture under the strip, as the two-line form's host has it: the idle
        // cases paint it again wherever the strip moves (the ticks paint nothing).
        auto* screenBackground = new UIImageView(QRectF(0, 0, 320, 568));
        screenBackground->setImage(UIImage::imageNamed(QStringLiteral("lottery_bg.png")));
        host->view()->addSubview(screenBackground);
        marquee = make();
        marquee->setFartherDelegate(host);
        host->addChildViewController(marquee);
        host->view()->addSubview(marquee->view());
        marquee->didMoveToParentViewController(host);
        marquee->beginAppearanceTransition(true, false);
        marquee->endAppearanceTransition();
        sleepInEventLoopUntil([this] { return marquee->arrDataSoruce().size() == kWinners && marquee->hasTimer(); });
        for (int i = 0; i < kWarmUpTicks; ++i)
            marquee->handleTimer();
    }
    QList<QRectF> cellFrames() const
    {
        QList<QRectF> frames;
        for (UIView* child : marquee->view()->subviews())
            if (dynamic_cast<LotteryTopCellView*>(child))
                frames.append(child->frame());
        return frames;
    }
};

ShownMarquee& shown(bool singleLine)
{
    lotteryHostOrAbort();
    static ShownMarquee* oneLine = nullptr;
    static ShownMarquee* twoLines = nullptr;
    ShownMarquee*& form = singleLine ? oneLine : twoLines;
    if (!form) // lives as long as the process, like its window
        form = new ShownMarquee(singleLine ? &LotteryTopViewController::initSingleLottery : &LotteryTopViewController::initTwoLottery);
    return *form;
}

void marqueeTicks(benchmark::State& state, bool singleLine)
{
    LotteryTopViewController* marquee = shown(singleLine).marquee;
    for (auto _ : state)
        marquee->handleTimer();
    state.counters["cells"] = double(shown(singleLine).cellFrames().size());
}

// One tick of the bare strip: every cell moves kStep to the left, and a cell gone past the left
// edge comes back after the rightmost, as the marquee recycles its cells.
template<typename Cell>
void stepBareStrip(const std::vector<Cell*>& cells)
{
    int right = 0;
    for (Cell* cell : cells) {
        cell->move(cell->x() - kStep, cell->y());
        right = std::max(right, cell->geometry().right() + 1);
    }
    for (Cell* cell : cells) {
        if (cell->geometry().right() < 0) {
            cell->move(right + kRecycleGap, cell->y());
            right = cell->geometry().right() + 1;
        }
    }
}

// The baseline: bare QWidgets in a strip of the marquee's size, at the marquee's cells' frames.
void bareWidgetTicks(benchmark::State& state, bool singleLine)
{
    const ShownMarquee& marquee = shown(singleLine);
    QWidget strip;
    strip.setGeometry(marquee.marquee->view()->frame().toRect());
    std::vector<QWidget*> cells; // owned by the strip
    for (const QRectF& frame : marquee.cellFrames()) {
        auto* cell = new QWidget(&strip);
        cell->setGeometry(frame.toRect());
        cells.push_back(cell);
    }
    strip.show();
    for (auto _ : state)
        stepBareStrip(cells);
    state.counters["cells"] = double(cells.size());
}

void BM_OneLineMarqueeTick(benchmark::State& state)
{
    marqueeTicks(state, true);
}
void BM_OneLineBareWidgetsTick(benchmark::State& state)
{
    bareWidgetTicks(state, true);
}
void BM_TwoLineMarqueeTick(benchmark::State& state)
{
    marqueeTicks(state, false);
}
void BM_TwoLineBareWidgetsTick(benchmark::State& state)
{
    bareWidgetTicks(state, false);
}

// The marquee's own cadence on real time: its timer waits on the virtual clock, which never moves.
void runTicking(const std::function<void()>& tick, benchmark::State& state)
{
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, tick);
    ticker.start(LotteryTopViewController::kTickMilliseconds);
    for (auto _ : state) {
        const double cpu = benchsupport::cpuSecondsOverIdleWindow(kIdleWindow);
        state.SetIterationTime(cpu);
        state.counters["percent_of_a_core"] = 100.0 * cpu / std::chrono::duration<double>(kIdleWindow).count();
    }
}

void BM_TwoLineMarqueeIdle(benchmark::State& state)
{
    LotteryTopViewController* marquee = shown(false).marquee;
    runTicking([marquee] { marquee->handleTimer(); }, state);
}

// The baseline: a bare window of the screen's size, the screen's and the strip's pictures scaled
// once, and one QLabel of each cell's texts at its frame, moved and recycled as the cells are.
void BM_TwoLineBareWindowIdle(benchmark::State& state)
{
    const ShownMarquee& marquee = shown(false);
    QWidget window;
    window.setGeometry(QRect(0, 0, 320, 568));
    auto* screenBackground = new QLabel(&window);
    screenBackground->setGeometry(window.rect());
    screenBackground->setPixmap(QPixmap(QStringLiteral(TOVANE_RESOURCES_DIR "/images/lottery_bg@2x.png"))
                                    .scaled(window.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    auto* background = new QLabel(&window);
    const QRect strip = marquee.marquee->view()->frame().toRect();
    background->setGeometry(strip);
    background->setPixmap(QPixmap(QStringLiteral(TOVANE_RESOURCES_DIR "/images/lottery_showbg@2x.png"))
                              .scaled(strip.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    std::vector<QLabel*> cells; // owned by the window
    for (const QRectF& frame : marquee.cellFrames()) {
        auto* cell = new QLabel(QStringLiteral("获奖同学12 抽中了 保温杯"), &window);
        cell->setGeometry(frame.toRect());
        cells.push_back(cell);
    }
    window.show();
    runTicking(
        [&cells] { stepBareStrip(cells); },
        state);
}

// The floor: the strip's picture with a line of winners drawn on it once, twice the strip's
// width, on one opaque widget of the strip's size that moves it 2 points a tick.
void BM_OnePictureMarqueeFloorIdle(benchmark::State& state)
{
    const QRect strip = shown(false).marquee->view()->frame().toRect();
    QWidget window;
    window.setGeometry(QRect(0, 0, 320, 568));
    QImage line(strip.width() * 2, strip.height(), QImage::Format_RGB32);
    {
        QPainter painter(&line);
        painter.drawPixmap(line.rect(), QPixmap(QStringLiteral(TOVANE_RESOURCES_DIR "/images/lottery_showbg@2x.png")));
        painter.setPen(Qt::white);
        for (int x = 0; x < line.width(); x += 160)
            painter.drawText(QRect(x, 0, 160, strip.height()), Qt::AlignCenter, QStringLiteral("获奖同学12 保温杯"));
    }
    auto* moving = new benchsupport::OnePictureStrip(line, &window);
    moving->setGeometry(strip);
    window.show();
    runTicking([moving] { moving->setOffset(moving->offset() + kStep); }, state);
}

} // namespace

BENCHMARK(BM_OneLineMarqueeTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneLineBareWidgetsTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoLineMarqueeTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoLineBareWidgetsTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoLineMarqueeIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoLineBareWindowIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePictureMarqueeFloorIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"a one-line marquee tick over 20 winners vs moving its cells as bare QWidgets", "BM_OneLineMarqueeTick",
          "BM_OneLineBareWidgetsTick"},
         {"a two-line marquee tick over 20 winners vs moving its cells as bare QWidgets", "BM_TwoLineMarqueeTick",
          "BM_TwoLineBareWidgetsTick"},
         {"the draw screen's marquee idle for 10 s, CPU time, vs a bare window moving the same labels",
          "BM_TwoLineMarqueeIdle/iterations:1/manual_time", "BM_TwoLineBareWindowIdle/iterations:1/manual_time"},
         {"over the least a Qt window spends on it: the draw screen's marquee idle for 10 s vs one widget moving one picture",
          "BM_TwoLineMarqueeIdle/iterations:1/manual_time", "BM_OnePictureMarqueeFloorIdle/iterations:1/manual_time"}},
        [] { LotteryCache::shareInstance().deleteNetRequestmanager(); });
}
