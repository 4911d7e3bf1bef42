#include "ui_framework/image/UIImage_Compress.h"

#include "ui_framework/detail/ImageCompressRule.h"
#include "ui_framework/image/ImageDrawing.h"
#include "ui_framework/image/UIImage_ImageToSize.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

using uiframework::detail::ImageCompressRule;

constexpr double kBaseQuality = 0.51;

// 0.51 x sqrt(r) below a ratio of 1, else 0.51; the ratio in single precision as the rules
// compute it.
double qualityByRatio(float ratio)
{
    return ratio < 1.0f ? kBaseQuality * double(std::sqrt(ratio)) : kBaseQuality;
}

qreal longerSide(const QSizeF& size)
{
    return std::max(size.width(), size.height());
}

qreal shorterSide(const QSizeF& size)
{
    return std::min(size.width(), size.height());
}

ImageCompressRule avatarRule(const UIImage& image, qreal edge)
{
    const QSizeF size = image.size();
    const float ratio = float(size.width() * size.height() / (edge * edge));
    return {imageScaleToSize(image, QSizeF(edge, edge)), qualityByRatio(ratio)};
}

ImageCompressRule blogOriginRule(const UIImage& image)
{
    const QSizeF size = image.size();
    const qreal longer = longerSide(size);
    const float ratio = float(std::pow(longer / 960.0, 2));
    if (shorterSide(size) > 0 && longer / shorterSide(size) >= 4) {
        const qreal area = size.width() * size.height();
        return {image, area > 921600 ? 368640.0 / area : 0.4};
    }
    if (longer >= 960)
        return {imageScaleWithSameProportion(image, QSizeF(960, 960)), qualityByRatio(ratio)};
    return {image, qualityByRatio(ratio)};
}

ImageCompressRule blogThumbnailRule(const UIImage& image)
{
    const QSizeF size = image.size();
    const qreal longer = longerSide(size);
    const float ratio = float(std::pow(longer / 200.0, 2));
    if (shorterSide(size) > 0 && longer / shorterSide(size) >= 4) {
        const bool landscape = size.width() > size.height();
        const QSizeF region = landscape ? QSizeF(3 * size.height(), size.height()) : QSizeF(size.width(), 3 * size.width());
        return {imageScaleWithSameProportion(imageScaleCut(image, region), QSizeF(198, 198)), qualityByRatio(ratio)};
    }
    if (longer >= 200)
        return {imageScaleWithSameProportion(image, QSizeF(200, 200)), qualityByRatio(ratio)};
    return {image, qualityByRatio(ratio)};
}

ImageCompressRule panoramaRule(const UIImage& image)
{
    if (longerSide(image.size()) >= 2048)
        return {imageScaleWithSameProportion(image, QSizeF(2048, 2048)), kBaseQuality};
    return {image, kBaseQuality};
}

QByteArray ruleData(const UIImage& image, qint64 scene)
{
    const auto rule = uiframework::detail::imageCompressRuleForScene(image, scene);
    return rule ? imagedrawing::jpegData(rule->scaled, rule->quality) : QByteArray();
}

// The rule's JPEG decoded; `fallback` when it does not decode.
UIImage ruleImage(const UIImage& image, qint64 scene, const UIImage& fallback)
{
    const UIImage decoded = imagedrawing::decodedImage(ruleData(image, scene));
    return decoded.isNull() ? fallback : decoded;
}

} // namespace

namespace uiframework::detail {

std::optional<ImageCompressRule> imageCompressRuleForScene(const UIImage& image, qint64 scene)
{
    switch (scene) {
    case ImageCompressSceneAvatarOrignin:
        return avatarRule(image, 640);
    case ImageCompressSceneAvatarThumbnail:
        return avatarRule(image, 140);
    case ImageCompressSceneBlogAndIMOrigin:
        return blogOriginRule(image);
    case ImageCompressSceneBlogAndIMThumbnail:
        return blogThumbnailRule(image);
    case ImageCompressScenePanorama:
        return panoramaRule(image);
    default:
        return std::nullopt;
    }
}

} // namespace uiframework::detail

UIImage scaleImageForScenes(const UIImage& image, qint64 scene)
{
    if (scene < ImageCompressSceneAvatarOrignin || scene > ImageCompressScenePanorama)
        return image;
    return ruleImage(image, scene, scene <= ImageCompressSceneAvatarThumbnail ? image : UIImage());
}

QByteArray dataWithScaledImageForScenes(const UIImage& image, qint64 scene)
{
    return ruleData(image, scene);
}

UIImage imageCompressForAvatarOrignin(const UIImage& image)
{
    return ruleImage(image, ImageCompressSceneAvatarOrignin, image);
}

UIImage imageCompressForAvatarThumbnail(const UIImage& image)
{
    return ruleImage(image, ImageCompressSceneAvatarThumbnail, image);
}

UIImage imageCompressForBlogAndIMOrigin(const UIImage& image)
{
    return ruleImage(image, ImageCompressSceneBlogAndIMOrigin, UIImage());
}

UIImage imageCompressForBlogAndIMThumbnail(const UIImage& image)
{
    return ruleImage(image, ImageCompressSceneBlogAndIMThumbnail, UIImage());
}

UIImage imageCompressForPanorama(const UIImage& image)
{
    return ruleImage(image, ImageCompressScenePanorama, UIImage());
}

QByteArray dataWithImageCompressForAvatarOrignin(const UIImage& image)
{
    return ruleData(image, ImageCompressSceneAvatarOrignin);
}

QByteArray dataWithImageCompressForAvatarThumbnail(const UIImage& image)
{
    return ruleData(image, ImageCompressSceneAvatarThumbnail);
}

QByteArray dataWithImageCompressForBlogAndIMOrigin(const UIImage& image)
{
    return ruleData(image, ImageCompressSceneBlogAndIMOrigin);
}

QByteArray dataWithImageCompressForBlogAndIMThumbnail(const UIImage& image)
{
    return ruleData(image, ImageCompressSceneBlogAndIMThumbnail);
}

QByteArray dataWithImageCompressForPanorama(const UIImage& image)
{
    return ruleData(image, ImageCompressScenePanorama);
}

UIImage imageScaleForBlog(const UIImage& image)
{
    const QSizeF size = image.size();
    if (shorterSide(size) == 0 || longerSide(size) <= 240)
        return image;
    const qreal sideRatio = longerSide(size) / shorterSide(size);
    if (sideRatio <= 3)
        return imageScaleWithSameProportion(image, QSizeF(240, 240));
    const UIImage narrow = imageScaleWithSameProportion(image, QSizeF(70, longerSide(size) * 70 / shorterSide(size)));
    return imageScaleCut(narrow, QSizeF(70, 240));
}

QByteArray dataWithImageScaleForBlog(const UIImage& image)
{
    return imagedrawing::jpegData(imageScaleForBlog(image), kBaseQuality);
}

UIImage imageCompressForLongImageWithEdgeSame(const UIImage& image)
{
    const UIImage decoded = imagedrawing::decodedImage(imagedrawing::jpegData(image, kBaseQuality));
    return decoded.isNull() ? image : decoded;
}

UIImage imageCompressForLongImageWithEdge66x198(const UIImage& image)
{
    const QSizeF size = image.size();
    const float ratio = float(size.width() * size.height() / (66.0 * 198.0));
    const UIImage stretched = imageScaleToSize(image, QSizeF(66, 198));
    const UIImage decoded = imagedrawing::decodedImage(imagedrawing::jpegData(stretched, qualityByRatio(ratio)));
    return decoded.isNull() ? image : decoded;
}

UIImage imageMiddlePresent(const UIImage& image, const QSizeF& size)
{
    if (image.size().width() < size.width() / 2 && image.size().height() < size.height() / 2)
        return image;
    return imageScaleWithSameProportion(image, size);
}

UIImage rotateImage(const UIImage& image, double angle)
{
    if (image.isNull())
        return image;
    const QSizeF pixels(image.image().size());
    const QRectF rotated = QTransform().rotateRadians(angle).mapRect(QRectF(QPointF(0, 0), pixels));
    return imagedrawing::drawImage(rotated.size(), 1.0, [&](QPainter& painter) {
        painter.translate(rotated.width() / 2, rotated.height() / 2);
        painter.rotate(qRadiansToDegrees(angle));
        imagedrawing::drawStretched(painter, image, QRectF(QPointF(-pixels.width() / 2, -pixels.height() / 2), pixels));
    });
}
