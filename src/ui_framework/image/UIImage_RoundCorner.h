#pragma once

#include "uikit/UIImage.h"

// Alpha and rounded corners.

// Whether the bitmap has an alpha channel.
bool hasAlpha(const UIImage& image);
// The image when it has alpha; otherwise a premultiplied-alpha copy of the same pixels and scale.
UIImage imageWithAlpha(const UIImage& image);
// The image clipped to a rounded rectangle inset by `borderSize` points on every side whose
// corners have the radius `cornerSize` points; the same pixel size and scale.
UIImage roundedCornerImage(const UIImage& image, int cornerSize, int borderSize);
// A canvas of width x height (scale 1) clipped to a rounded rectangle of the radius, with the
// image drawn at its size at the origin.
UIImage imageWithRadius(const UIImage& image, float radius, float width, float height);
