#include "weibo/controller/editor/detail/WeiboEditorPictures.h"

#include "platform/Log.h"

#include <QImageReader>

#include <algorithm>

namespace weibo_editor_detail {

namespace {

bool is3dPicture(const PickAssetPtr& picture)
{
    return picture->is3dPicture == 1;
}

} // namespace

QList<PickAssetPtr> keptForCameraPhoto(const QList<PickAssetPtr>& pictures)
{
    QList<PickAssetPtr> kept;
    for (const PickAssetPtr& picture : pictures) {
        if (picture->asset || !is3dPicture(picture))
            kept.append(picture);
    }
    return kept;
}

QList<PickAssetPtr> keptForAlbumPick(const QList<PickAssetPtr>& pictures)
{
    QList<PickAssetPtr> kept;
    for (const PickAssetPtr& picture : pictures) {
        if (!picture->asset && !is3dPicture(picture))
            kept.append(picture);
    }
    return kept;
}

QList<ZqAsset> preselectedAssets(const QList<PickAssetPtr>& pictures)
{
    QList<ZqAsset> assets;
    for (const PickAssetPtr& picture : pictures) {
        if (picture->asset && !is3dPicture(picture))
            assets.append(*picture->asset);
    }
    return assets;
}

quint64 albumPickMaximum(const QList<PickAssetPtr>& pictures, qsizetype most)
{
    const auto counted = std::count_if(pictures.cbegin(), pictures.cend(),
                                       [](const PickAssetPtr& picture) { return !is3dPicture(picture); });
    const qsizetype maximum = most - counted + preselectedAssets(pictures).size();
    return static_cast<quint64>(std::max<qsizetype>(maximum, 0));
}

PickAssetPtr pickAssetOfLibraryAsset(const ZqAsset& asset, const QSize& fullScreenPixels)
{
    auto picture = std::make_shared<PickAsset>();
    picture->asset = asset;
    picture->url = asset.url.toString();
    picture->thumbImg = asset.adaptiveThumbNail();
    QImageReader reader(asset.url.toLocalFile());
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    if (size.isValid() && (size.width() > fullScreenPixels.width() || size.height() > fullScreenPixels.height())) {
        QSize fitted = size.scaled(fullScreenPixels, Qt::KeepAspectRatio);
        // The reader scales before it turns the picture upright.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            fitted.transpose();
        reader.setScaledSize(fitted);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        LOG_WARN("相册图片无法读取, 已略过: %@", asset.url.toString());
        return nullptr;
    }
    picture->fullScreenImg = UIImage(image);
    picture->is3dPicture = 0;
    return picture;
}

} // namespace weibo_editor_detail
