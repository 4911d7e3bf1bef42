#pragma once

#include "uikit/UIGeometry.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSizeF>

#include <functional>

class QPainter;
class UIImage;

// The renderings of avatar circles, shared by every avatar view (main thread only): a list shows
// the same picture in many rows, and a scaled picture clipped to an antialiased circle costs more
// to draw than all the rest of a row. At most kKeptBytes of them are kept, the least recently
// used going first.
namespace rendered_circles {

inline constexpr qsizetype kKeptBytes = 512 * 1024;

// A picture as the circle draws it.
struct Picture {
    qint64 pixels = 0; // the decoded image's key; 0 for none
    QSizeF size;
    UIEdgeInsets capInsets;
    int resizingMode = 0;

    static Picture of(const UIImage& image);
    bool operator==(const Picture&) const = default;
};

// Everything a rendering's pixels depend on.
struct Look {
    Picture picture;
    Picture edge;
    qint64 edgeStyle = 0;
    UIEdgeInsets contentEdge;
    double borderWidth = 0;
    QRgb borderColor = 0;
    QRgb innerColor = 0;
    int contentMode = 0;
    QSizeF size;  // the view's, in points
    qreal scale = 1; // device pixels per point
    QPoint phase; // where the view's corner lies inside a device pixel, in quarters of one

    bool operator==(const Look&) const = default;
};

// The rendering of `look`: made by `paint` when none is kept, `paint` drawing the view's bounds
// from their corner at the origin, in points. nullptr when it is too large to keep.
const QImage* rendering(const Look& look, const std::function<void(QPainter&)>& paint);

// Lets go of every rendering kept.
void releaseAll();

} // namespace rendered_circles
