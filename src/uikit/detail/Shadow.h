#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace detail {

// A layer's shadow: the alpha of `source` (drawn at `origin`, in the painter's coordinates)
// blurred by `radius` points, tinted and moved by `offset`.
void paintShadow(QPainter& painter, const QImage& source, const QPointF& origin, const QColor& color,
                 qreal opacity, const QSizeF& offset, qreal radius);
void paintShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, qreal opacity,
                 const QSizeF& offset, qreal radius);

} // namespace detail
