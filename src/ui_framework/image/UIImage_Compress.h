#pragma once

// Compression of pictures before they are uploaded or sent, by scene: the SDK's upload scenes
// under the framework's names.
#include "foundation_sdk/ui/ZEBImageCompress.h"
#include "foundation_sdk/ui/ZEBImageGeometry.h"

enum ImageCompressScene : qint64 {
    ImageCompressSceneAvatarOrignin = ZEBImageCompressTypeAvatarOrigin,
    ImageCompressSceneAvatarThumbnail = ZEBImageCompressTypeAvatarThumbnail,
    ImageCompressSceneBlogAndIMOrigin = ZEBImageCompressTypeWeiboAndIMOrigin,
    ImageCompressSceneBlogAndIMThumbnail = ZEBImageCompressTypeWeiboAndIMThumbnail,
    ImageCompressScenePanorama = ZEBImageCompressTypePanorama,
};

// The scene's picture: its JPEG data, and that data decoded. Any other scene value gives the
// image unchanged, and no data.
inline UIImage scaleImageForScenes(const UIImage& image, qint64 scene)
{
    return zeb_scaleImageForScenes(image, scene);
}
inline QByteArray dataWithScaledImageForScenes(const UIImage& image, qint64 scene)
{
    return zeb_dataWithScaledImageForScenes(image, scene).value_or(QByteArray());
}

// One rule each. The avatar rules answer the image itself when the JPEG does not decode.
inline UIImage imageCompressForAvatarOrignin(const UIImage& image) { return zeb_ZEBImageCompressTypeAvatarOrigin(image); }
inline UIImage imageCompressForAvatarThumbnail(const UIImage& image) { return zeb_ZEBImageCompressTypeAvatarThumbnail(image); }
inline UIImage imageCompressForBlogAndIMOrigin(const UIImage& image) { return zeb_ZEBImageCompressTypeWeiboAndIMOrigin(image); }
inline UIImage imageCompressForBlogAndIMThumbnail(const UIImage& image) { return zeb_ZEBImageCompressTypeWeiboAndIMThumbnail(image); }
inline UIImage imageCompressForPanorama(const UIImage& image) { return zeb_imageCompressForPanorama(image); }
inline QByteArray dataWithImageCompressForAvatarOrignin(const UIImage& image) { return dataWithZEBImageCompressTypeAvatarOrigin(image); }
inline QByteArray dataWithImageCompressForAvatarThumbnail(const UIImage& image) { return dataWithZEBImageCompressTypeAvatarThumbnail(image); }
inline QByteArray dataWithImageCompressForBlogAndIMOrigin(const UIImage& image) { return dataWithZEBImageCompressTypeWeiboAndIMOrigin(image); }
inline QByteArray dataWithImageCompressForBlogAndIMThumbnail(const UIImage& image) { return dataWithZEBImageCompressTypeWeiboAndIMThumbnail(image); }
inline QByteArray dataWithImageCompressForPanorama(const UIImage& image) { return zeb_dataWithImageCompressForPanorama(image); }

// The list thumbnail: unchanged up to 240 points on the longer side; fitted into 240 x 240 up
// to a side ratio of 3; longer pictures fitted to 70 points across and cut to 70 x 240.
inline UIImage imageScaleForBlog(const UIImage& image) { return zeb_imageScaleForBlog(image); }
// dataWithImageScaleForBlog (that thumbnail as JPEG at 0.51) is the SDK's own name.
// JPEG at 0.51 of the picture, decoded (the picture itself when that fails).
inline UIImage imageCompressForLongImageWithEdgeSame(const UIImage& image) { return zeb_imageCompressForLongImageWithEdgeSame(image); }
// The picture stretched to 66 x 198 at the quality of its size ratio, decoded.
inline UIImage imageCompressForLongImageWithEdge66x198(const UIImage& image) { return zeb_imageCompressForLongImageWithEdge66x198(image); }
// The picture when it is less than half the size in both directions, else fitted into it.
inline UIImage imageMiddlePresent(const UIImage& image, const QSizeF& size) { return zeb_imageMiddlePresent(image, size); }
// The picture's pixels rotated by the angle (radians) about their centre, on a canvas of the
// rotated bounding size, at scale 1.
inline UIImage rotateImage(const UIImage& image, double angle) { return zeb_rotateImage(image, angle); }
