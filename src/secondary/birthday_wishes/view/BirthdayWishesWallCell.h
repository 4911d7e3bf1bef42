#pragma once

#include "secondary/birthday_wishes/model/BirthUserListModel.h"

#include "photowall/wall/YbQXViewPhotoWallCell.h"

#include "uikit/UIImage.h"

#include <memory>

class BirthdayWishesWallCell;
class ImageLoadOperation;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;

// A wall record: the card and the screen change its count and wished flag in place, so every
// holder sees the same object.
using BirthUserModelPtr = std::shared_ptr<BirthUserModel>;

// What a card tells whoever holds it (its wall). Main thread.
class BirthdayWishesWallCellDelegate {
public:
    virtual ~BirthdayWishesWallCellDelegate() = default;
    // A tap on the card outside its buttons.
    virtual void didSelectWithUser(BirthdayWishesWallCell* cell, const BirthUserModelPtr& user) = 0;
    virtual void birthdayWishesWallCellSendGift(BirthdayWishesWallCell* cell) = 0;
    virtual void birthdayWishesWallCellSendWish(BirthdayWishesWallCell* cell) = 0;
};

// One birthday user's card: the portrait over the name and the department, the wish count in a
// badge, and either the wish button (not wished yet) or the heart and the gift button (wished).
// The user's own card has the heart and no buttons, and is 40 points shorter. A tap anywhere
// else opens the user's home page. Main thread.
class BirthdayWishesWallCell : public YbQXViewPhotoWallCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("BirthdayWishesWallCell");
    static constexpr int kHeartFrames = 7;
    static constexpr double kHeartSeconds = 2.5;
    static constexpr double kPortraitFadeSeconds = 0.2;

    BirthdayWishesWallCell(const UIImage& imgPortraitBack, const UIImage& imgDefaultAvatar);
    ~BirthdayWishesWallCell() override;

    const BirthUserModelPtr& birthUser() const { return m_birthUser; }
    void setBirthUser(BirthUserModelPtr user) { m_birthUser = std::move(user); }
    // Not owned: the wall that holds the card.
    BirthdayWishesWallCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(BirthdayWishesWallCellDelegate* delegate) { m_delegate = delegate; }

    UIImageView* portraitImage() const { return m_portraitImage; }
    UIImageView* imvHeart() const { return m_imvHeart; }
    UILabel* labWishTimes() const { return m_labWishTimes; }
    UIButton* mBtnSendGift() const { return m_mBtnSendGift; }
    UIButton* btnSendWish() const { return m_btnSendWish; }
    UILabel* nameLbl() const { return m_nameLbl; }
    UILabel* unitLbl() const { return m_unitLbl; }
    UIImageView* cellBackView() const { return m_cellBackView; }
    UIControl* visit2HomePageBtn() const { return m_visit2HomePageBtn; }

    // The count in the badge, sized to it and shown.
    void showWishTimes(quint64 count);
    // The wished state: heart and gift button shown, wish button hidden.
    void showWished();

    void drawPhotoWallCell() override;
    void setImageOfPhotoWallCellToDefault() override;
    void startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion) override;
    void stopLoadingImageOfPhotoWallCell() override;
    bool isLoadedThatImageOfPhotoWallCell() const override;
    void clearImageOfPhotoWallCell() override;
    // Shows the picture in the portrait, fading it in when animated.
    void setPhotoWallCellWithImage(const UIImage& image, bool animated);

private:
    void buildViews();
    bool isOwnCard() const;

    UIImage m_imgPortraitBack;
    UIImage m_imgDefaultAvatar;
    BirthUserModelPtr m_birthUser;
    BirthdayWishesWallCellDelegate* m_delegate = nullptr; // not owned, outlives this
    std::shared_ptr<ImageLoadOperation> m_load;

    // All owned by the card's view, in the order they are stacked (the first lowest).
    UIImageView* m_cellBackView = nullptr;
    UIControl* m_visit2HomePageBtn = nullptr;
    UIImageView* m_portraitBack = nullptr;
    UIImageView* m_portraitImage = nullptr;
    UILabel* m_nameLbl = nullptr;
    UILabel* m_unitLbl = nullptr;
    UILabel* m_labWishTimes = nullptr;
    UIImageView* m_imvHeart = nullptr;
    UIButton* m_mBtnSendGift = nullptr;
    UIButton* m_btnSendWish = nullptr;
};
