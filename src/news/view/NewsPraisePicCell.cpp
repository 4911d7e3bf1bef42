#include "news/view/NewsPraisePicCell.h"

#include "ui_framework/view/CircleAvatarView.h"

NewsPraisePicCell::NewsPraisePicCell(const QRectF& frame)
    : UICollectionViewCell(frame)
{
    m_avatarImageView = new CircleAvatarView(QRectF());
    contentView()->addSubview(m_avatarImageView);
    avatarPicSetFrame();
}

void NewsPraisePicCell::setAvatarShowInView(qint64 showIn)
{
    m_avatarShowInView = showIn;
    avatarPicSetFrame();
}

void NewsPraisePicCell::avatarPicSetFrame()
{
    switch (m_avatarShowInView) {
    case InPraiseRow:
        m_avatarImageView->setFrame(QRectF(0, 0, 26, 26));
        break;
    case InPraiseList:
        m_avatarImageView->setFrame(QRectF(0, 0, 40, 40));
        break;
    default:
        m_avatarImageView->setFrame(QRectF());
        break;
    }
}
