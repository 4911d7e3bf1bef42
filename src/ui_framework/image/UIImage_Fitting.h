#pragma once

#include "uikit/UIImage.h"

#include <QRectF>
#include <QSizeF>

// Pictures fitted into or filling a size.

// The image drawn into `rect` of a canvas of `size` (at the screen's scale of 2).
UIImage imageWithImage(const UIImage& image, const QSizeF& size, const QRectF& rect);
// Shrunk to fit inside the size, proportions kept; a picture already inside it is copied.
UIImage imageWithImageScaledToFitToSize(const UIImage& image, const QSizeF& size);
// Scaled to cover the size, proportions kept, the overflowing axis centred; a picture already
// inside it is copied.
UIImage imageWithImageScaledToFillToSize(const UIImage& image, const QSizeF& size);
