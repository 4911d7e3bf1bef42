#pragma once

#include <QPointF>

// The share sheet's geometry: its height, where each action's cell sits on its page, and where
// the grid rests once shown. `tall` is a screen taller than the 4-inch phone's (more rows fit);
// `landscape` the status bar lying sideways.
namespace zq_activity_layout {

inline constexpr qreal kCellPitch = 100;

// The grid's height for the number of actions the opener gave (before the availability filter).
int sheetHeight(int givenCount, bool landscape, bool tall);
int cellsPerPage(bool landscape, bool tall);
int pageCount(int availableCount, bool landscape, bool tall);
// The top-left corner of cell `index` in the scroll view's content.
QPointF cellOrigin(int index, bool landscape, bool tall, qreal gridWidth);
// The grid's y once shown over a container of that size.
qreal shownY(bool landscape, int givenCount, bool containerIsNavigation, const QSizeF& container, int height);

} // namespace zq_activity_layout
