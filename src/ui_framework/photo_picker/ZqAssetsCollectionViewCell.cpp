#include "ui_framework/photo_picker/ZqAssetsCollectionViewCell.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionOverlayView.h"

#include "uikit/UIImageView.h"

namespace {

const UIViewAutoresizing kStretching = UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight;

} // namespace

ZqAssetsCollectionViewCell::ZqAssetsCollectionViewCell(const QRectF& frame)
    : UICollectionViewCell(frame)
    , m_imageView(new UIImageView(contentView()->bounds()))
{
    m_imageView->setAutoresizingMask(kStretching);
    contentView()->addSubview(m_imageView);
}

void ZqAssetsCollectionViewCell::setAsset(const ZqAsset& asset)
{
    if (m_asset && *m_asset == asset)
        return;
    m_asset = asset;
    m_imageView->setImage(thumbnailOf(asset));
}

UIImage ZqAssetsCollectionViewCell::thumbnailOf(const ZqAsset& asset)
{
    return asset.adaptiveThumbnail.isNull() ? asset.adaptiveThumbNail() : asset.adaptiveThumbnail;
}

void ZqAssetsCollectionViewCell::setImage(const UIImage& image)
{
    if (m_image.isSameImage(image))
        return;
    m_image = image;
    m_imageView->setImage(image);
}

void ZqAssetsCollectionViewCell::setSelected(bool selected)
{
    UICollectionViewCell::setSelected(selected);
    if (m_asset)
        m_asset->selected = selected;
    if (m_showsOverlayViewWhenSelected)
        showOverlayView(selected);
}

void ZqAssetsCollectionViewCell::showOverlayView(bool show)
{
    if (!show && !m_overlayView)
        return;
    if (!m_overlayView) {
        m_overlayView = new ZqAssetsCollectionOverlayView(contentView()->bounds());
        m_overlayView->setAutoresizingMask(kStretching);
        contentView()->addSubview(m_overlayView);
    }
    m_overlayView->setHidden(!show);
}
