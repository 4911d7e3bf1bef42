#pragma once
// Value types and constants shared by the views. Geometry is Qt's own: points are QPointF,
// sizes QSizeF, rectangles QRectF and affine transforms QTransform; one point is one logical
// pixel.

#include <QFlags>
#include <QRectF>
#include <QString>

#include <cmath>

// Insets in UIKit's order (top, left, bottom, right).
struct UIEdgeInsets {
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;

    bool operator==(const UIEdgeInsets&) const = default;
    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    QRectF inset(const QRectF& rect) const
    {
        return QRectF(rect.x() + left, rect.y() + top, rect.width() - left - right,
                      rect.height() - top - bottom);
    }
};

// A range of UTF-16 code units, as text ranges are counted in QString.
struct NSRange {
    qsizetype location = 0;
    qsizetype length = 0;

    bool operator==(const NSRange&) const = default;
    qsizetype end() const { return location + length; }
};

inline constexpr qsizetype NSNotFound = -1;

// How a view's content fills its bounds; also the gravity of a layer's contents image.
enum class UIViewContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// The rectangle that content of `contentSize` occupies in `bounds` under `mode`.
QRectF UIContentModeRect(UIViewContentMode mode, const QSizeF& contentSize, const QRectF& bounds);

enum class UIViewAutoresizingFlag {
    None = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};
Q_DECLARE_FLAGS(UIViewAutoresizing, UIViewAutoresizingFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(UIViewAutoresizing)

enum class NSTextAlignment { Left, Center, Right, Justified, Natural };

enum class NSLineBreakMode {
    ByWordWrapping,
    ByCharWrapping,
    ByClipping,
    ByTruncatingHead,
    ByTruncatingTail,
    ByTruncatingMiddle,
};

// The horizontal Qt alignment of a text alignment.
Qt::Alignment NSTextAlignmentToQt(NSTextAlignment alignment);

// Angles in degrees for QTransform, from radians as the views speak them.
inline qreal UIRadiansToDegrees(qreal radians)
{
    return radians * 180.0 / M_PI;
}
