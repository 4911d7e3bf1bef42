#pragma once

#include "uikit/UIImage.h"

#include <QByteArray>
#include <QSizeF>

// Compression of pictures before they are uploaded or sent, by scene.
enum ImageCompressScene : qint64 {
    ImageCompressSceneAvatarOrignin = 0,
    ImageCompressSceneAvatarThumbnail = 1,
    ImageCompressSceneBlogAndIMOrigin = 2,
    ImageCompressSceneBlogAndIMThumbnail = 3,
    ImageCompressScenePanorama = 4,
};

// The scene's picture: its JPEG data, and that data decoded. Any other scene value gives the
// image unchanged, and no data.
UIImage scaleImageForScenes(const UIImage& image, qint64 scene);
QByteArray dataWithScaledImageForScenes(const UIImage& image, qint64 scene);

// One rule each. The avatar rules answer the image itself when the JPEG does not decode.
UIImage imageCompressForAvatarOrignin(const UIImage& image);
UIImage imageCompressForAvatarThumbnail(const UIImage& image);
UIImage imageCompressForBlogAndIMOrigin(const UIImage& image);
UIImage imageCompressForBlogAndIMThumbnail(const UIImage& image);
UIImage imageCompressForPanorama(const UIImage& image);
QByteArray dataWithImageCompressForAvatarOrignin(const UIImage& image);
QByteArray dataWithImageCompressForAvatarThumbnail(const UIImage& image);
QByteArray dataWithImageCompressForBlogAndIMOrigin(const UIImage& image);
QByteArray dataWithImageCompressForBlogAndIMThumbnail(const UIImage& image);
QByteArray dataWithImageCompressForPanorama(const UIImage& image);

// The list thumbnail: unchanged up to 240 points on the longer side; fitted into 240 x 240 up
// to a side ratio of 3; longer pictures fitted to 70 points across and cut to 70 x 240.
UIImage imageScaleForBlog(const UIImage& image);
// That thumbnail as JPEG at 0.51, also when the picture stays unchanged.
QByteArray dataWithImageScaleForBlog(const UIImage& image);
// JPEG at 0.51 of the picture, decoded (the picture itself when that fails).
UIImage imageCompressForLongImageWithEdgeSame(const UIImage& image);
// The picture stretched to 66 x 198 at the quality of its size ratio, decoded.
UIImage imageCompressForLongImageWithEdge66x198(const UIImage& image);
// The picture when it is less than half the size in both directions, else fitted into it.
UIImage imageMiddlePresent(const UIImage& image, const QSizeF& size);
// The picture's pixels rotated by the angle (radians) about their centre, on a canvas of the
// rotated bounding size, at scale 1.
UIImage rotateImage(const UIImage& image, double angle);
