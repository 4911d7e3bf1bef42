#pragma once

#include <QImage>

// A photo-sized picture with gradients and fine detail, so a JPEG encoder has real work; the
// same seed gives the same pixels.
inline QImage syntheticPhoto(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x + seed * 31) % 256, (y + x / 7) % 256, ((x ^ y) + seed) % 256);
    }
    return image;
}
