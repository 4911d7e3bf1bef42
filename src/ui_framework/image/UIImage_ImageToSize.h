#pragma once

#include "uikit/UIImage.h"

#include <QSizeF>

// Sizes, crops and proportions.

// The image stretched to exactly the size (points), at the image's own scale.
UIImage imageScaleToSize(const UIImage& image, const QSizeF& size);
// The image fitted into the size with its proportions (shrunk or enlarged) at scale 1; the
// image unchanged when it already has that size or a side of 0.
UIImage imageScaleWithSameProportion(const UIImage& image, const QSizeF& size);
// The top-left region of the size (pixels) as a scale-1 image; the image unchanged when it is
// narrower or lower than the size.
UIImage imageScaleCut(const UIImage& image, const QSizeF& size);
// The image decoded from the first JPEG encoding, from quality 1.0 down in steps of 0.02, whose
// length is at most `byteLimit`; the image unchanged when none fits.
UIImage imageCompress(const UIImage& image, qint64 byteLimit);
