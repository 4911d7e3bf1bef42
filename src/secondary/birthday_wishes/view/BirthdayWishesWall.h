#pragma once

#include "secondary/birthday_wishes/view/BirthdayWishesWallCell.h"

#include "photowall/wall/YbQXViewPhotoWallBase.h"

#include "uikit/UIImage.h"

#include <QList>

class BirthdayWishesWall;

// What the wall passes on from its cards. Main thread.
class BirthdayWishesWallDelegate {
public:
    virtual ~BirthdayWishesWallDelegate() = default;
    virtual void didSelectWithUser(BirthdayWishesWall* wall, const BirthUserModelPtr& user) = 0;
    virtual void didSendGift(BirthdayWishesWall* wall, BirthdayWishesWallCell* cell) = 0;
    virtual void didSendWish(BirthdayWishesWall* wall, BirthdayWishesWallCell* cell) = 0;
};

// The birthday users of the window as cards 104 points wide on a waterfall of three columns,
// in reply order, its own photo-wall delegate. It never pages; cards more than 200 points off
// screen go back to the reuse queue, and at most 24 portraits load at once. Main thread.
class BirthdayWishesWall : public YbQXViewPhotoWallBase,
                           public YbQXViewPhotoWallBaseDelegate,
                           public BirthdayWishesWallCellDelegate {
public:
    static constexpr int kColumnAmount = 3;
    static constexpr qreal kCellWidth = 104;
    static constexpr qreal kPhotoInterval = 4;
    static constexpr qreal kPhotoMinHeight = 175;
    static constexpr int kPicLoaderAmount = 24;
    static constexpr qreal kRemoveCellBuffer = 200;

    explicit BirthdayWishesWall(const QRectF& frame);

    // Not owned: clear it before the delegate goes.
    BirthdayWishesWallDelegate* wallDelegate() const { return m_wallDelegate; }
    void setWallDelegate(BirthdayWishesWallDelegate* delegate) { m_wallDelegate = delegate; }
    const UIImage& imgPortraitBack() const { return m_imgPortraitBack; }
    const UIImage& imgDefaultAvatar() const { return m_imgDefaultAvatar; }

    // Lays the wall out again with these records.
    void setDataArray(const QList<BirthUserModelPtr>& users);
    // The wall's first record of that user; none when the user is not on the wall.
    BirthUserModelPtr findInArrPhotoInfoWithUid(quint64 uid) const;
    // The card on the wall now that shows that very record (not an equal one); none otherwise.
    BirthdayWishesWallCell* findInVisibleCellWithBirthUser(const BirthUserModelPtr& user) const;

    QString identifierForReusableCellAtIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;
    YbQXViewPhotoWallCell* createWallCellForIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;
    void resetWallCell(YbQXViewPhotoWallBase* wall, YbQXViewPhotoWallCell* cell, qsizetype index) override;
    qreal viewPhotoWallBaseScrollLengthOfRemoveCellBuffer(YbQXViewPhotoWallBase* wall) override;

    void didSelectWithUser(BirthdayWishesWallCell* cell, const BirthUserModelPtr& user) override;
    void birthdayWishesWallCellSendGift(BirthdayWishesWallCell* cell) override;
    void birthdayWishesWallCellSendWish(BirthdayWishesWallCell* cell) override;

private:
    BirthUserModelPtr recordAtIndex(qsizetype index) const;

    UIImage m_imgPortraitBack;
    UIImage m_imgDefaultAvatar;
    BirthdayWishesWallDelegate* m_wallDelegate = nullptr; // not owned
};
