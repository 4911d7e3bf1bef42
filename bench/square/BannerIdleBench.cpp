// The square home's banner strip left alone on a shown window: three banners paging every 2 s
// with their 0.3-s slide, for a fixed window of real time, the process's CPU time with the
// painting; against a bare window whose QLabels show the same pictures, scaled once, and slide a
// page the same way on a QVariantAnimation; and against the floor of any Qt window, one widget
// sliding one picture made once.
#include "square/model/SquareScopeRecords.h"
#include "square/view/LifeSquareBannerCell.h"

#include "uikit/UIWindow.h"

#include "IdleCpu.h"
#include "OnePictureFloor.h"
#include "WidgetsRatioMain.h"

#include <QEasingCurve>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr std::chrono::milliseconds kIdleWindow{10'000};
constexpr int kPageWidth = 320;
constexpr int kBannerHeight = int(LifeSquareBannerCell::kBannerHeight);
const QStringList kPictures{QStringLiteral("WelcomeNewStudentBanner.png"), QStringLiteral("UnicomFlowBagActivityBanner.png"),
                            QStringLiteral("news_banner_default.png")};

void reportIdle(benchmark::State& state, double cpu)
{
    state.SetIterationTime(cpu);
    state.counters["percent_of_a_core"] = 100.0 * cpu / std::chrono::duration<double>(kIdleWindow).count();
}

void BM_BannerStripIdle(benchmark::State& state)
{
    UIWindow window{QRectF(0, 0, kPageWidth, 568)};
    window.makeKeyAndVisible();
    auto* cell = ZqBaseTableViewCell::create<LifeSquareBannerCell>(UITableViewCellStyle::Default, QStringLiteral("banner"),
                                                                   qint64(kPictures.size()));
    cell->setFrame(QRectF(0, 64, kPageWidth, kBannerHeight));
    window.addSubview(cell); // owned by the window
    QList<std::shared_ptr<BannerInfo>> banners;
    for (const QString& picture : kPictures) {
        auto banner = std::make_shared<BannerInfo>();
        banner->scopeType = BannerInfo::ScopeTypeWelcome;
        banner->avatar = picture;
        banner->name = QStringLiteral("欢迎新同学");
        banners.append(banner);
    }
    cell->setLifeSquareBannerInfo(banners);
    cell->setBannerScrollStart();
    for (auto _ : state)
        reportIdle(state, benchsupport::cpuSecondsOverIdleWindow(kIdleWindow));
}

// The baseline: the strip's N + 2 pages as QLabels on a clipping strip, the first and the last
// the copies of the last and the first banner, sliding one page every 2 s and jumping back from
// either copy without a visible change.
void BM_BareBannerWindowIdle(benchmark::State& state)
{
    QWidget window;
    window.setGeometry(QRect(0, 0, kPageWidth, 568));
    auto* strip = new QWidget(&window); // clips its pages, as the strip does
    strip->setGeometry(0, 64, kPageWidth, kBannerHeight);
    auto* pages = new QWidget(strip);
    const int count = int(kPictures.size());
    pages->setGeometry(-kPageWidth, 0, kPageWidth * (count + 2), kBannerHeight);
    for (int page = 0; page < count + 2; ++page) {
        const QString& name = kPictures.at((page + count - 1) % count);
        auto* picture = new QLabel(pages);
        picture->setGeometry(page * kPageWidth, 0, kPageWidth, kBannerHeight);
        picture->setPixmap(QPixmap(QStringLiteral(TOVANE_RESOURCES_DIR "/images/") + QString(name).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")))
                               .scaled(picture->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        auto* title = new QLabel(QStringLiteral("欢迎新同学"), picture);
        title->setGeometry(0, kBannerHeight - 20, kPageWidth, 20);
        title->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 128); color: white;"));
        title->setAlignment(Qt::AlignCenter);
    }
    window.show();
    QVariantAnimation slide;
    slide.setDuration(300);
    slide.setEasingCurve(QEasingCurve::OutQuad);
    QObject::connect(&slide, &QVariantAnimation::valueChanged, pages, [pages](const QVariant& x) { pages->move(x.toInt(), 0); });
    QObject::connect(&slide, &QVariantAnimation::finished, pages, [pages, count] {
        if (pages->x() <= -kPageWidth * (count + 1))
            pages->move(-kPageWidth, 0);
    });
    QTimer paging;
    QObject::connect(&paging, &QTimer::timeout, &slide, [&slide, pages] {
        slide.setStartValue(pages->x());
        slide.setEndValue(pages->x() - kPageWidth);
        slide.start();
    });
    paging.start(2000);
    for (auto _ : state)
        reportIdle(state, benchsupport::cpuSecondsOverIdleWindow(kIdleWindow));
}

// The floor: the three pictures side by side as one picture, made once, on one opaque widget of
// the strip's size that slides it a page every 2 s the same way.
void BM_OnePictureBannerFloorIdle(benchmark::State& state)
{
    QWidget window;
    window.setGeometry(QRect(0, 0, kPageWidth, 568));
    const int count = int(kPictures.size());
    QImage pages(kPageWidth * count, kBannerHeight, QImage::Format_RGB32);
    {
        QPainter painter(&pages);
        for (int page = 0; page < count; ++page)
            painter.drawPixmap(QRect(page * kPageWidth, 0, kPageWidth, kBannerHeight),
                               QPixmap(QStringLiteral(TOVANE_RESOURCES_DIR "/images/") +
                                       QString(kPictures.at(page)).replace(QStringLiteral(".png"), QStringLiteral("@2x.png"))));
    }
    auto* strip = new benchsupport::OnePictureStrip(pages, &window);
    strip->setGeometry(0, 64, kPageWidth, kBannerHeight);
    window.show();
    QVariantAnimation slide;
    slide.setDuration(300);
    slide.setEasingCurve(QEasingCurve::OutQuad);
    QObject::connect(&slide, &QVariantAnimation::valueChanged, strip, [strip](const QVariant& x) { strip->setOffset(x.toInt()); });
    QTimer paging;
    QObject::connect(&paging, &QTimer::timeout, &slide, [&slide, strip] {
        slide.setStartValue(strip->offset());
        slide.setEndValue(strip->offset() + kPageWidth);
        slide.start();
    });
    paging.start(2000);
    for (auto _ : state)
        reportIdle(state, benchsupport::cpuSecondsOverIdleWindow(kIdleWindow));
}

} // namespace

BENCHMARK(BM_BannerStripIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBannerWindowIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePictureBannerFloorIdle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchsupport::runWidgetsWithRatios(
        argc, argv,
        {{"the square's banner strip idle for 10 s, CPU time, vs a bare window sliding the same pictures",
          "BM_BannerStripIdle/iterations:1/manual_time", "BM_BareBannerWindowIdle/iterations:1/manual_time"},
         {"over the least a Qt window spends on it: the square's banner strip idle for 10 s vs one widget sliding one picture",
          "BM_BannerStripIdle/iterations:1/manual_time", "BM_OnePictureBannerFloorIdle/iterations:1/manual_time"}});
}
