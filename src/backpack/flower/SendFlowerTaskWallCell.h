#pragma once

#include "photowall/core/YbQXPeoplePortrait.h"
#include "photowall/wall/YbQXViewPhotoWallCell.h"

#include "uikit/UIImage.h"

#include <QPointer>

#include <memory>

class ImageLoadOperation;
class SendFlowerTaskWallCell;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;

// Hears a card's two taps: on the card, and on its give-flowers button.
class SendFlowerTaskWallCellDelegate {
public:
    virtual ~SendFlowerTaskWallCellDelegate() = default;
    virtual void viewPortraitWallCellDidSelect(SendFlowerTaskWallCell* cell, const YbQXPeoplePortraitPtr& portrait) = 0;
    virtual void viewPortraitWallCellOnSendFlower(SendFlowerTaskWallCell* cell, const YbQXPeoplePortraitPtr& portrait) = 0;
};

// A schoolmate's card on the send-flower wall: the portrait (square for an avatar, 90 × 120
// otherwise) with the not-bound badge, the name and the class, and under them the button that
// gives the person flowers, which the current user's and the robots' cards do not have. The
// whole card is a tap area under its pictures and labels. Main thread.
class SendFlowerTaskWallCell : public YbQXViewPhotoWallCell {
public:
    static inline const QString kIdentifier = QStringLiteral("SendFlowerTaskWallCell");
    static constexpr qreal kPortraitWidth = 90;

    SendFlowerTaskWallCell();
    ~SendFlowerTaskWallCell() override;

    SendFlowerTaskWallCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(SendFlowerTaskWallCellDelegate* delegate) { m_delegate = delegate; } // not owned
    const YbQXPeoplePortraitPtr& peoplePortrait() const { return m_peoplePortrait; }
    void setPeoplePortrait(YbQXPeoplePortraitPtr portrait) { m_peoplePortrait = std::move(portrait); }
    void setImgPortraitBack(const UIImage& image);
    void setImgDefaultAvatar(const UIImage& image) { m_imgDefaultAvatar = image; }

    void drawPhotoWallCell() override;
    void setImageOfPhotoWallCellToDefault() override;
    void clearImageOfPhotoWallCell() override;
    void startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion) override;
    void stopLoadingImageOfPhotoWallCell() override;
    bool isLoadedThatImageOfPhotoWallCell() const override;
    // Shows the picture; animated, the portrait fades in over 0.2 s.
    void setPhotoWallCellWithImage(const UIImage& image, bool animated);

    void onWallCellClick();
    void sendFlowerAction();

    UIControl* visit2HomePageBtn() const { return m_visit2HomePageBtn; }
    UIImageView* portraitImage() const { return m_portraitImage; }
    UIImageView* mask4NotBindUp() const { return m_mask4NotBindUp; }
    UILabel* nameLbl() const { return m_nameLbl; }
    UILabel* unitLbl() const { return m_unitLbl; }
    UIButton* btnSendFlower() const { return m_btnSendFlower; }

private:
    // Whether the person may be given flowers from this card: not the current user, no robot.
    bool acceptsFlowers() const;

    SendFlowerTaskWallCellDelegate* m_delegate = nullptr;
    YbQXPeoplePortraitPtr m_peoplePortrait;
    UIImage m_imgDefaultAvatar;
    // Subviews, owned by the card.
    UIImageView* m_cellBackView = nullptr;
    UIControl* m_visit2HomePageBtn = nullptr;
    UIImageView* m_portraitBack = nullptr;
    UIImageView* m_portraitImage = nullptr;
    UIImageView* m_mask4NotBindUp = nullptr;
    UILabel* m_nameLbl = nullptr;
    UILabel* m_unitLbl = nullptr;
    UIButton* m_btnSendFlower = nullptr;
    std::shared_ptr<ImageLoadOperation> m_load;
};
