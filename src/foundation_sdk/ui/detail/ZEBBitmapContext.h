#pragma once

#include "uikit/UIImage.h"

#include <QImage>
#include <QPainter>
#include <QSizeF>

#include <optional>

// A transparent off-screen bitmap of a size in points at a scale, drawn in points: what every
// image operation draws into. A size under one pixel gives a null image.
class ZEBBitmapContext {
public:
    ZEBBitmapContext(const QSizeF& size, qreal scale);
    ~ZEBBitmapContext();
    ZEBBitmapContext(const ZEBBitmapContext&) = delete;
    ZEBBitmapContext& operator=(const ZEBBitmapContext&) = delete;

    QPainter& painter() { return *m_painter; }
    // Draws the image stretched into the rectangle (points).
    void draw(const UIImage& image, const QRectF& rect);
    // Ends the drawing; the context draws nothing more.
    UIImage image();

private:
    QImage m_bitmap;
    qreal m_scale;
    std::optional<QPainter> m_painter;
};
