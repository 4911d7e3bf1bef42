#pragma once

#include "uikit/UIImage.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>

#include <functional>

// The drawing contexts the SDK's image helpers (and through them the screen framework's) draw
// into: a transparent bitmap of a size in points at a scale (pixels per point), painted in
// points.
namespace imagedrawing {

// The screen's scale (2); "device-scale" contexts use it.
qreal screenScale();

// Draws into a fresh transparent context and answers it as an image of that scale; a null
// image for an empty size.
UIImage drawImage(const QSizeF& points, qreal scale, const std::function<void(QPainter&)>& draw);

// Draws an image stretched into a rectangle (points), smoothly.
void drawStretched(QPainter& painter, const UIImage& image, const QRectF& rect);

// JPEG bytes at a quality from 0 to 1; empty when the image cannot be encoded.
QByteArray jpegData(const UIImage& image, double quality);
// The image decoded from JPEG (or any) bytes at scale 1; null when they do not decode.
UIImage decodedImage(const QByteArray& data);

} // namespace imagedrawing
