#include "foundation_sdk/ui/ZEBImageCompress.h"

#include "foundation_sdk/ui/ImageDrawing.h"
#include "foundation_sdk/ui/ZEBImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullQuality = 0.51F;

struct Sides {
    explicit Sides(const UIImage& image)
        : w(float(image.size().width())), h(float(image.size().height())), max(std::max(w, h)), min(std::min(w, h))
    {
    }
    float ratio() const { return max / min; }
    float w;
    float h;
    float max;
    float min;
};

ZEBImageScenePlan avatar(const UIImage& image, float side)
{
    const Sides s(image);
    return {zeb_imageScaleToSize(image, QSizeF(side, side)), zeb_imageQuality(s.w * s.h / side / side), true};
}

ZEBImageScenePlan weiboOrigin(const UIImage& image)
{
    const Sides s(image);
    constexpr float kSide = 960;
    if (s.min > 0 && s.ratio() >= 4)
        return {image, s.w * s.h > kSide * kSide ? 368640.0F / s.w / s.h : 0.4F, false};
    const float quality = zeb_imageQuality(s.max * s.max / kSide / kSide);
    if (s.max >= kSide)
        return {zeb_imageScaleWithSameProportion(image, QSizeF(kSide, kSide)), quality, false};
    return {image, quality, false};
}

ZEBImageScenePlan weiboThumbnail(const UIImage& image)
{
    const Sides s(image);
    constexpr float kSide = 200;
    const float quality = zeb_imageQuality(s.max * s.max / kSide / kSide);
    if (s.min > 0 && s.ratio() >= 4) {
        const QSizeF cut = s.h >= s.w ? QSizeF(s.w, 3 * s.w) : QSizeF(3 * s.h, s.h);
        return {zeb_imageScaleWithSameProportion(zeb_imageScaleCut(image, cut), QSizeF(198, 198)), quality, false};
    }
    if (s.max >= kSide)
        return {zeb_imageScaleWithSameProportion(image, QSizeF(kSide, kSide)), quality, false};
    return {image, quality, false};
}

ZEBImageScenePlan panorama(const UIImage& image)
{
    constexpr qreal kSide = 2048;
    if (Sides(image).max >= kSide)
        return {zeb_imageScaleWithSameProportion(image, QSizeF(kSide, kSide)), kFullQuality, false};
    return {image, kFullQuality, false};
}

UIImage decodedOrPicture(const UIImage& picture, float quality)
{
    const UIImage decoded = imagedrawing::decodedImage(imagedrawing::jpegData(picture, quality));
    return decoded.isNull() ? picture : decoded;
}

UIImage imageFor(const UIImage& image, qint64 scene)
{
    const std::optional<ZEBImageScenePlan> plan = zeb_scenePlan(image, scene);
    if (!plan)
        return image;
    if (plan->fallsBackToPicture)
        return decodedOrPicture(plan->picture, plan->quality);
    return imagedrawing::decodedImage(imagedrawing::jpegData(plan->picture, plan->quality));
}

QByteArray dataFor(const UIImage& image, qint64 scene)
{
    return zeb_dataWithScaledImageForScenes(image, scene).value_or(QByteArray());
}

} // namespace

float zeb_imageQuality(float ratio)
{
    return ratio < 1 ? kFullQuality * std::sqrt(ratio) : kFullQuality;
}

std::optional<ZEBImageScenePlan> zeb_scenePlan(const UIImage& image, qint64 scene)
{
    switch (scene) {
    case ZEBImageCompressTypeAvatarOrigin:
        return avatar(image, 640);
    case ZEBImageCompressTypeAvatarThumbnail:
        return avatar(image, 140);
    case ZEBImageCompressTypeWeiboAndIMOrigin:
        return weiboOrigin(image);
    case ZEBImageCompressTypeWeiboAndIMThumbnail:
        return weiboThumbnail(image);
    case ZEBImageCompressTypePanorama:
        return panorama(image);
    default:
        return std::nullopt;
    }
}

UIImage zeb_scaleImageForScenes(const UIImage& image, qint64 scene)
{
    return imageFor(image, scene);
}

std::optional<QByteArray> zeb_dataWithScaledImageForScenes(const UIImage& image, qint64 scene)
{
    const std::optional<ZEBImageScenePlan> plan = zeb_scenePlan(image, scene);
    if (!plan)
        return std::nullopt;
    return imagedrawing::jpegData(plan->picture, plan->quality);
}

UIImage zeb_ZEBImageCompressTypeAvatarOrigin(const UIImage& image)
{
    return imageFor(image, ZEBImageCompressTypeAvatarOrigin);
}

UIImage zeb_ZEBImageCompressTypeAvatarThumbnail(const UIImage& image)
{
    return imageFor(image, ZEBImageCompressTypeAvatarThumbnail);
}

UIImage zeb_ZEBImageCompressTypeWeiboAndIMOrigin(const UIImage& image)
{
    return imageFor(image, ZEBImageCompressTypeWeiboAndIMOrigin);
}

UIImage zeb_ZEBImageCompressTypeWeiboAndIMThumbnail(const UIImage& image)
{
    return imageFor(image, ZEBImageCompressTypeWeiboAndIMThumbnail);
}

UIImage zeb_imageCompressForPanorama(const UIImage& image)
{
    return imageFor(image, ZEBImageCompressTypePanorama);
}

QByteArray dataWithZEBImageCompressTypeAvatarOrigin(const UIImage& image)
{
    return dataFor(image, ZEBImageCompressTypeAvatarOrigin);
}

QByteArray dataWithZEBImageCompressTypeAvatarThumbnail(const UIImage& image)
{
    return dataFor(image, ZEBImageCompressTypeAvatarThumbnail);
}

QByteArray dataWithZEBImageCompressTypeWeiboAndIMOrigin(const UIImage& image)
{
    return dataFor(image, ZEBImageCompressTypeWeiboAndIMOrigin);
}

QByteArray dataWithZEBImageCompressTypeWeiboAndIMThumbnail(const UIImage& image)
{
    return dataFor(image, ZEBImageCompressTypeWeiboAndIMThumbnail);
}

QByteArray zeb_dataWithImageCompressForPanorama(const UIImage& image)
{
    return dataFor(image, ZEBImageCompressTypePanorama);
}

UIImage zeb_imageScaleForBlog(const UIImage& image)
{
    const Sides s(image);
    constexpr float kSide = 240;
    if (s.min <= 0 || s.max <= kSide)
        return image;
    if (s.ratio() <= 3)
        return zeb_imageScaleWithSameProportion(image, QSizeF(kSide, kSide));
    const UIImage fitted = zeb_imageScaleWithSameProportion(image, QSizeF(70, s.max * 70 / s.min));
    return zeb_imageScaleCut(fitted, QSizeF(70, kSide));
}

QByteArray dataWithImageScaleForBlog(const UIImage& image)
{
    return imagedrawing::jpegData(zeb_imageScaleForBlog(image), kFullQuality);
}

UIImage zeb_imageCompressForLongImageWithEdgeSame(const UIImage& image)
{
    return decodedOrPicture(image, kFullQuality);
}

UIImage zeb_imageCompressForLongImageWithEdge66x198(const UIImage& image)
{
    const Sides s(image);
    const QByteArray data = imagedrawing::jpegData(zeb_imageScaleToSize(image, QSizeF(66, 198)), zeb_imageQuality(s.w * s.h / 66 / 198));
    const UIImage decoded = imagedrawing::decodedImage(data);
    return decoded.isNull() ? image : decoded;
}

UIImage zeb_imageMiddlePresent(const UIImage& image, const QSizeF& box)
{
    const QSizeF size = image.size();
    if (size.width() < box.width() / 2 && size.height() < box.height() / 2)
        return image;
    return zeb_imageScaleWithSameProportion(image, box);
}
