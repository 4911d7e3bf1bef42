#pragma once

// Colour images, tints and stretchable copies: the SDK's colouring under the framework's names.
#include "foundation_sdk/ui/ZEBImageColor.h"

inline UIImage imageWithColor(const QColor& color, const QSizeF& size)
{
    return zeb_imageWithColor(color, size);
}
inline UIImage imageWithTintColor(const UIImage& image, const QColor& color, QPainter::CompositionMode mode)
{
    return zeb_imageWithTintComposition(image, color, mode);
}
inline UIImage imageWithTintColor(const UIImage& image, const QColor& color)
{
    return zeb_imageWithTintColor(image, color);
}
inline UIImage imageWithGradientTintColor(const UIImage& image, const QColor& color)
{
    return zeb_imageWithGradientTintColor(image, color);
}
inline UIImage stretchableImageWithCapInsets(const UIImage& image, UIEdgeInsets capInsets)
{
    return zeb_stretchableImageWithCapInsets(image, capInsets);
}
inline UIImage imageWithColor(const UIImage& image, const QColor& color, const QRectF& rect, qreal level)
{
    return zeb_imageWithColor(image, color, rect, level);
}
