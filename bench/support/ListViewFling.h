#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QSize>

#include <benchmark/benchmark.h>

#include <functional>

namespace benchsupport {

// A QListView of the screen's size, borderless, scrolled by pixels, with no scroll bars shown:
// the baseline of the table scrolling benchmarks.
inline void prepareListView(QListView& view, QAbstractItemModel* model, QAbstractItemDelegate* delegate, QSize screen)
{
    view.setFrameShape(QFrame::NoFrame);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setModel(model);
    view.setItemDelegate(delegate);
    view.resize(screen);
    view.show();
    view.doItemsLayout();
}

// The timed loop of a scroll: each iteration (one frame) runs `eachFrame`, moves `step` pixels
// further down (back to the top past the end) and paints the view at two pixels per point.
inline void scrollListViewPerFrame(benchmark::State& state, QListView& view, QSize screen, int step,
                                   const std::function<void()>& eachFrame = {})
{
    QScrollBar* bar = view.verticalScrollBar();
    QImage image(screen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    int offset = 0;
    for (auto _ : state) {
        if (eachFrame)
            eachFrame();
        offset = offset + step > bar->maximum() ? 0 : offset + step;
        bar->setValue(offset);
        QPainter painter(&image);
        view.render(&painter);
    }
}

} // namespace benchsupport
