#pragma once

#include "secondary/core/BirthBannerView.h"

#include "foundation/event/NotificationObservers.h"

#include <QPointer>

class UIButton;
class UIImageView;
class UILabel;

// The birthday strip of a home page, 320 × 67 under the header: the banner picture with the
// birthday user's wish count and, by whose page it is, the received-wishes tap area (one's own),
// the send-wish button (another's, not wished yet) or the send-gift area (another's, wished).
// It shows state and reports taps; its owner loads the record, sends the wish and plays the
// count's "+1". Wishes sent elsewhere (the wishes wall, other banners) raise its count through
// two notifications. Main thread.
class BirthBannerViewInstance : public BirthBannerView {
public:
    static constexpr double kWishTimesFadeSeconds = 0.5;
    static constexpr double kAdd1Seconds = 2.5;
    static constexpr int kAdd1Frames = 8;

    explicit BirthBannerViewInstance(const QRectF& frame);
    ~BirthBannerViewInstance() override;

    // Stores the record, shows its count and sets the buttons for whose page it is.
    void setUserData(const QVariantMap& data) override;
    void showLabWishTimes() override;

    UIButton* mBtnSendWish() const override { return m_btnSendWish; }
    UIButton* mBtnSendGift() const override { return m_btnSendGift; }
    UIImageView* mImvSendGiftBg() const override { return m_imvSendGiftBg; }
    UILabel* mLabWishTimes() const override { return m_labWishTimes; }
    UIImageView* mImvAdd1() const override { return m_imvAdd1; }
    UIButton* mBtnReceivedWishes() const { return m_btnReceivedWishes; }

    void receivedWishesClick();
    void sendGiftAction();
    // Disables the wish button until the owner has the reply, then tells the owner.
    void sendWishAction();
    // A wish sent from the wall or another banner: a higher count for this banner's user.
    void blessChangedInBirthdayWishesWall(const platform::Notification& notification);

private:
    void buildWishTimes();
    void buildSendGift();
    void buildSendWish();
    void showWishTimes();
    void showWished();
    void report(int code);

    // All owned by the banner.
    QPointer<UILabel> m_labWishTimes;
    QPointer<UIImageView> m_imvSendGiftBg;
    QPointer<UIButton> m_btnSendGift;
    QPointer<UIButton> m_btnSendWish;
    QPointer<UIImageView> m_imvAdd1;
    QPointer<UIButton> m_btnReceivedWishes;
    NotificationObservers m_observers; // last: its registrations go first
};
