#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace benchsupport {

// A wall's card rectangles and its content height, taken once from a laid-out wall: where the
// plain baseline of a wall benchmark puts its cards.
struct CardRects {
    QList<QRectF> cards;
    qreal contentHeight = 0;
};

// The baseline of the wall benchmarks: a borderless QScrollArea of the screen's size without
// scroll bars, its content as tall as the wall, one plain widget made ahead at each card's
// rectangle; `fill` gives the card at that index its children.
inline std::unique_ptr<QScrollArea> makePlainCardWall(QSize screen, const CardRects& rects,
                                                      const std::function<void(QWidget* card, qsizetype index)>& fill)
{
    auto area = std::make_unique<QScrollArea>();
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->resize(screen);
    auto* content = new QWidget;
    content->resize(screen.width(), int(rects.contentHeight));
    for (qsizetype i = 0; i < rects.cards.size(); ++i) {
        auto* card = new QWidget(content);
        card->setGeometry(rects.cards[i].toRect());
        fill(card, i);
    }
    area->setWidget(content);
    area->show();
    return area;
}

// The timed loop of a first layout: each iteration times `layOut` making and laying out a view;
// `settle` (what its layout left to answer) and taking the view down are not timed.
template <typename LayOut>
void firstLayoutPerIteration(benchmark::State& state, LayOut layOut, const std::function<void()>& settle = {})
{
    for (auto _ : state) {
        auto view = layOut();
        benchmark::DoNotOptimize(view.get());
        state.PauseTiming();
        if (settle)
            settle();
        view.reset();
        state.ResumeTiming();
    }
}

// How a fling's frame paints.
enum class FramePaint {
    // The view rendered whole into an image at two pixels per point: the painting alone.
    Render,
    // One turn of the event loop, as a frame of the application runs: the work posted to the
    // main thread, timers, and the shown window's repaint of what changed into its backing store.
    EventLoop,
};

// The timed loop of a fling: each iteration (one frame) moves `step` points further down (back
// to the top past `end`) through `scrollTo`, then paints as `paint` says.
inline void flingPerFrame(benchmark::State& state, QWidget& view, QSize screen, qreal end, int step,
                          const std::function<void(qreal offset)>& scrollTo, FramePaint paint = FramePaint::Render)
{
    QImage image(screen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    qreal offset = 0;
    for (auto _ : state) {
        offset = offset + step > end ? 0 : offset + step;
        scrollTo(offset);
        if (paint == FramePaint::EventLoop) {
            QCoreApplication::processEvents();
            continue;
        }
        QPainter painter(&image);
        view.render(&painter);
    }
}

// The same loop over the plain baseline, scrolled by its bar.
inline void flingPlainCardWall(benchmark::State& state, QScrollArea& area, QSize screen, int step,
                               FramePaint paint = FramePaint::Render)
{
    QScrollBar* bar = area.verticalScrollBar();
    flingPerFrame(state, area, screen, bar->maximum(), step, [bar](qreal offset) { bar->setValue(int(offset)); }, paint);
}

} // namespace benchsupport
