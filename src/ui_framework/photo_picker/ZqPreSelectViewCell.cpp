#include "ui_framework/photo_picker/ZqPreSelectViewCell.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionViewCell.h"

#include "uikit/CALayer.h"
#include "uikit/UIImageView.h"

ZqPreSelectViewCell::ZqPreSelectViewCell(const QRectF& frame)
    : UICollectionViewCell(frame)
    , m_imageView(new UIImageView(contentView()->bounds()))
{
    m_imageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_imageView->layer()->setCornerRadius(3);
    m_imageView->setClipsToBounds(true);
    m_imageView->setBackgroundColor(Qt::white);
    contentView()->addSubview(m_imageView);
}

void ZqPreSelectViewCell::setAsset(const ZqAsset& asset)
{
    if (m_asset && *m_asset == asset)
        return;
    m_asset = asset;
    m_imageView->setImage(ZqAssetsCollectionViewCell::thumbnailOf(asset));
}
