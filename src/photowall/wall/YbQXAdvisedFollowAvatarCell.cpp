#include "photowall/wall/YbQXAdvisedFollowAvatarCell.h"

#include "uikit/UIImageView.h"

YbQXAdvisedFollowAvatarCell::YbQXAdvisedFollowAvatarCell(const QString& reuseIdentifier, const UIImage& placeholder,
                                                         const UIImage& defaultAvatar)
    : YbQXViewPortraitWallCell(reuseIdentifier, placeholder, defaultAvatar, true)
{
    m_check = new UIImageView();
    m_check->setImage(UIImage::imageNamed(kUncheckedImage));
    addSubview(m_check);
}

void YbQXAdvisedFollowAvatarCell::setChecked(bool checked)
{
    m_checked = checked;
    m_check->setImage(UIImage::imageNamed(checked ? kCheckedImage : kUncheckedImage));
}

void YbQXAdvisedFollowAvatarCell::drawPhotoWallCell()
{
    YbQXViewPortraitWallCell::drawPhotoWallCell();
    constexpr qreal kInset = 4;
    m_check->setFrame(QRectF(frame().width() - kCheckSide - kInset, kInset, kCheckSide, kCheckSide));
}
