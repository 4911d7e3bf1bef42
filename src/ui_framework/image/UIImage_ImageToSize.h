#pragma once

// Sizes, crops and proportions: the SDK's image geometry under the framework's names.
#include "foundation_sdk/ui/ZEBImageGeometry.h"

inline UIImage imageScaleToSize(const UIImage& image, const QSizeF& size)
{
    return zeb_imageScaleToSize(image, size);
}
inline UIImage imageScaleWithSameProportion(const UIImage& image, const QSizeF& size)
{
    return zeb_imageScaleWithSameProportion(image, size);
}
inline UIImage imageScaleCut(const UIImage& image, const QSizeF& size)
{
    return zeb_imageScaleCut(image, size);
}
inline UIImage imageCompress(const UIImage& image, qint64 byteLimit)
{
    return zeb_imageCompress(image, byteLimit);
}
