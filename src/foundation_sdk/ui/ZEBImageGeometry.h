#pragma once

#include "uikit/UIImage.h"

#include <QSizeF>

#include <cstdint>

// The geometric operations pictures are prepared with (the screen framework's image helpers
// are these). Sizes are points, except the cut, which takes pixels of the bitmap. Each draws
// into a transparent bitmap of its own (ImageDrawing.h) and keeps no state; any thread.

// Redrawn at (w × factor, h × factor) points, at the screen's scale.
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
// Decoded from the first JPEG encoding, from quality 1.0 down in steps of 0.02, whose length
// is at most the limit; the image itself when none fits.
UIImage zeb_imageCompress(const UIImage& image, std::int64_t imageFileSize);
// Rotated about its centre by `angle` radians into the bounding box of the turned bitmap, at
// scale 1.
UIImage zeb_rotateImage(const UIImage& image, double angle);
