#pragma once

#include "uikit/UIImage.h"

#include <QByteArray>
#include <QSizeF>

#include <optional>

// Pictures prepared for their upload scene: scaled to the scene's size and JPEG-encoded at a
// quality worked out from the picture's size (the screen framework's scene helpers are these). The image forms answer the decoded JPEG, so the
// picture shows the compression; the data forms the JPEG bytes. Any thread.
enum ZEBImageCompressType : qint64 {
    ZEBImageCompressTypeAvatarOrigin = 0,
    ZEBImageCompressTypeAvatarThumbnail = 1,
    ZEBImageCompressTypeWeiboAndIMOrigin = 2,
    ZEBImageCompressTypeWeiboAndIMThumbnail = 3,
    ZEBImageCompressTypePanorama = 4,
};

// 0.51 × √r below a ratio of 1 to the scene's reference size, else 0.51 (32-bit float).
float zeb_imageQuality(float ratio);

// What a scene encodes: the picture after its geometry, the quality, and whether the image
// form answers the picture itself when the JPEG does not decode (the avatar scenes) or nothing.
struct ZEBImageScenePlan {
    UIImage picture;
    float quality = 0;
    bool fallsBackToPicture = false;
};
// Nothing for a code of no scene.
std::optional<ZEBImageScenePlan> zeb_scenePlan(const UIImage& image, qint64 scene);

// By scene code: any other code answers the image itself, or no data.
UIImage zeb_scaleImageForScenes(const UIImage& image, qint64 scene);
std::optional<QByteArray> zeb_dataWithScaledImageForScenes(const UIImage& image, qint64 scene);

UIImage zeb_ZEBImageCompressTypeAvatarOrigin(const UIImage& image);
UIImage zeb_ZEBImageCompressTypeAvatarThumbnail(const UIImage& image);
UIImage zeb_ZEBImageCompressTypeWeiboAndIMOrigin(const UIImage& image);
UIImage zeb_ZEBImageCompressTypeWeiboAndIMThumbnail(const UIImage& image);
UIImage zeb_imageCompressForPanorama(const UIImage& image);
QByteArray dataWithZEBImageCompressTypeAvatarOrigin(const UIImage& image);
QByteArray dataWithZEBImageCompressTypeAvatarThumbnail(const UIImage& image);
QByteArray dataWithZEBImageCompressTypeWeiboAndIMOrigin(const UIImage& image);
QByteArray dataWithZEBImageCompressTypeWeiboAndIMThumbnail(const UIImage& image);
QByteArray zeb_dataWithImageCompressForPanorama(const UIImage& image);

// Blog pictures: small ones unchanged, others fitted into 240 × 240, long ones (a side ratio
// above 3) 70 wide and cut to 240 high. The data form encodes that at 0.51.
UIImage zeb_imageScaleForBlog(const UIImage& image);
QByteArray dataWithImageScaleForBlog(const UIImage& image);

// Long pictures: as they are at 0.51, or redrawn to 66 × 198; the picture itself when the JPEG
// does not decode.
UIImage zeb_imageCompressForLongImageWithEdgeSame(const UIImage& image);
UIImage zeb_imageCompressForLongImageWithEdge66x198(const UIImage& image);

// A preview: unchanged while under half the box each way, else fitted into it.
UIImage zeb_imageMiddlePresent(const UIImage& image, const QSizeF& box);
