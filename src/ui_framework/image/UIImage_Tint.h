#pragma once

#include "uikit/UIGeometry.h"
#include "uikit/UIImage.h"

#include <QColor>
#include <QPainter>
#include <QSizeF>

// Colour images, tints and stretchable copies.

// A context of the size at the screen's scale filled with the colour.
UIImage imageWithColor(const QColor& color, const QSizeF& size);
// The image's shape in the colour, drawn over it with `mode` and then kept inside the image's
// own transparency; no colour (an invalid QColor) answers the image unchanged.
UIImage imageWithTintColor(const UIImage& image, const QColor& color, QPainter::CompositionMode mode);
// A flat tint of the image's shape.
UIImage imageWithTintColor(const UIImage& image, const QColor& color);
// A tint that keeps the image's shading.
UIImage imageWithGradientTintColor(const UIImage& image, const QColor& color);
// A stretchable copy; when bottom and right are both 0 they become height - top - 1 and
// width - left - 1, so only the one row and column after the caps stretch.
UIImage stretchableImageWithCapInsets(const UIImage& image, UIEdgeInsets capInsets);
// The image with `rect` (points) painted over in the colour at alpha `level`, only where the
// image has ink; the result keeps the image's scale.
UIImage imageWithColor(const UIImage& image, const QColor& color, const QRectF& rect, qreal level);
