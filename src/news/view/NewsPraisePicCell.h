#pragma once

#include "uikit/UICollectionViewCell.h"

class CircleAvatarView;

// One praiser's avatar in the comment page's praise row (26 points) or on the praise list page
// (40 points). Main thread.
class NewsPraisePicCell : public UICollectionViewCell {
public:
    static inline const QString kIdentifier = QStringLiteral("AvatarPicCell");
    enum ShowIn : qint64 { InPraiseRow = 0, InPraiseList = 1 };

    explicit NewsPraisePicCell(const QRectF& frame = QRectF());

    CircleAvatarView* avatarImageView() const { return m_avatarImageView; }
    qint64 avatarShowInView() const { return m_avatarShowInView; }
    // Sizes the avatar for where it shows (an empty frame for an unknown place).
    void setAvatarShowInView(qint64 showIn);
    void avatarPicSetFrame();

private:
    CircleAvatarView* m_avatarImageView = nullptr; // owned by the content view
    qint64 m_avatarShowInView = InPraiseRow;
};
