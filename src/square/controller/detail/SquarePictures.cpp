#include "square/controller/detail/SquarePictures.h"

#include "ui_framework/image/UIImage_Compress.h"

#include <QImageReader>

namespace square_detail {

UIImage sceneSizedPicture(const UIImage& photo)
{
    return scaleImageForScenes(photo, ImageCompressSceneBlogAndIMOrigin);
}

UIImage albumPicture(const ZqAsset& asset)
{
    QImageReader reader(asset.url.toLocalFile());
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    return photo.isNull() ? UIImage() : sceneSizedPicture(UIImage(photo));
}

} // namespace square_detail
