#pragma once

#include "uikit/UIImage.h"

#include <QSizeF>

#include <cstdint>

// The geometric operations pictures are prepared with. Sizes are points, except the cut, which
// takes pixels of the bitmap. Each draws into a transparent bitmap of its own and keeps no
// state; any thread.

// Redrawn at (w × factor, h × factor) points, at the screen's scale (1 on a scale-1 screen).
UIImage zeb_scaleImage(const UIImage& image, float factor);
// A picture of `size` at the screen's scale with the image drawn inside a transparent 1-point
// border.
UIImage zeb_reSizeImage(const UIImage& image, const QSizeF& size);
// Stretched to exactly `size` points, at the image's own scale (1 on a scale-1 screen).
UIImage zeb_imageScaleToSize(const UIImage& image, const QSizeF& size);
// Fitted into the box with its aspect kept, larger or smaller, at scale 1; the image itself
// when it has the box's size or a side of 0.
UIImage zeb_imageScaleWithSameProportion(const UIImage& image, const QSizeF& box);
// The top-left region of `size` pixels at scale 1; the image itself when it is smaller.
UIImage zeb_imageScaleCut(const UIImage& image, const QSizeF& size);
// Re-encoded as JPEG at the highest of the qualities 1.0, 0.98, ... 0 whose bytes fit the
// limit, and decoded; the image itself when none fits.
UIImage zeb_imageCompress(const UIImage& image, std::int64_t imageFileSize);
// Rotated about its centre by `angle` radians into the bounding box of the turned bitmap, at
// scale 1.
UIImage zeb_rotateImage(const UIImage& image, double angle);

// JPEG bytes at quality round(q × 100) (q clamped to 0 … 1); empty when encoding fails.
QByteArray zeb_jpegData(const UIImage& image, float quality);
// The decoded JPEG at scale 1; a null image when it does not decode.
UIImage zeb_imageWithJpegData(const QByteArray& data);
