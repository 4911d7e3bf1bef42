#pragma once

#include "uikit/UIImage.h"

#include <QColor>
#include <QPointF>

// Shadows and one-colour masks of pictures.

// The image on a larger canvas with a shadow (offset, blur; no colour: black); the image itself
// when offset and blur are all 0. Scale 1.
UIImage imageWithShadow(const UIImage& image, const QColor& color, const QPointF& offset, qreal blur);
// The image's shape filled with `fillColor`, with a shadow, on a canvas 10 points larger (a
// 5-point margin).
UIImage maskWithColor(const UIImage& image, const QColor& fillColor, const QColor& shadowColor, const QPointF& offset,
                      qreal blur);
// The same with a black shadow, no offset and no blur.
UIImage maskWithColor(const UIImage& image, const QColor& fillColor);
