#include "ui_framework/picker/ImagePickerCell.h"

#include "ui_framework/picker/CircleButton.h"

#include "uikit/UIImageView.h"

ImagePickerCell::ImagePickerCell(const QRectF& frame) : UICollectionViewCell(frame)
{
    m_imageView = new UIImageView(contentView()->bounds());
    m_imageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    contentView()->addSubview(m_imageView);
    m_circleButton = new CircleButton(
        QRectF(contentView()->bounds().width() - 32, 0, CircleButton::kSide, CircleButton::kSide));
    m_circleButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin);
    m_imageView->addSubview(m_circleButton);
}

void ImagePickerCell::setChoosed(bool choosed)
{
    m_choosed = choosed;
    m_circleButton->setChoosed(choosed);
}

void ImagePickerCell::setIndex(quint64 index)
{
    m_index = index;
    m_circleButton->setIndex(index);
}

void ImagePickerCell::setImage(const UIImage& image)
{
    m_imageView->setImage(image);
}

void ImagePickerCell::setAsset(const ZqAsset& asset)
{
    if (m_asset && *m_asset == asset)
        return;
    m_asset = asset;
    setImage(asset.adaptiveThumbnail.isNull() ? asset.adaptiveThumbNail() : asset.adaptiveThumbnail);
}
