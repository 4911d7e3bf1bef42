#pragma once

// Bundle images read without the named-image cache, and plain redraws: the SDK's under the
// framework's names.
#include "foundation_sdk/ui/ZEBImageGeometry.h"
#include "foundation_sdk/ui/ZEBImageResources.h"

inline UIImage imageFileNamed(const QString& name)
{
    return zeb_imageFileNamed(name);
}
inline UIImage imageWithFile(const QString& name)
{
    return zeb_imageWithFile(name);
}
inline UIImage scaleImage(const UIImage& image, float factor)
{
    return zeb_scaleImage(image, factor);
}
inline UIImage reSizeImage(const UIImage& image, const QSizeF& size)
{
    return zeb_reSizeImage(image, size);
}
// reSizeImage() of the receiver.
inline UIImage imageWithSize(const UIImage& image, const QSizeF& size)
{
    return zeb_reSizeImage(image, size);
}
