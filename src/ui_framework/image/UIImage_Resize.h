#pragma once

#include "uikit/UIImage.h"

#include <QSizeF>

// Proportional resizes of photos; the results are upright at scale 1.

// The longer side becomes `longEdge` (the width of a landscape picture, else the height).
UIImage resizedImage(const UIImage& image, float longEdge);
// The shorter side becomes `shortEdge` (the width of a portrait picture, else the height).
UIImage resizedImageByShortEdge(const UIImage& image, float shortEdge);
// The image's bitmap drawn over a context of the size at the screen's scale.
UIImage reSizeImageToSize(const UIImage& image, const QSizeF& size);
