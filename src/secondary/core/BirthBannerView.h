#pragma once

#include "uikit/UIView.h"

#include <QVariantMap>

#include <cstdint>

class BirthBannerView;
class UIButton;
class UIImageView;
class UILabel;

// What a birthday banner tells its owner.
class BirthBannerViewDelegate {
public:
    virtual ~BirthBannerViewDelegate() = default;
    // A tap on the banner: 0 a feature not open yet, 1 send a wish (the banner has disabled its
    // wish button), 2 the wishes received.
    virtual void clicked(BirthBannerView* banner, int code) = 0;
};

// The birthday banner of a home page as its owner drives it: the page owner, the birthday
// record, and the parts the owner changes once a wish was sent. The birthday module makes it.
// Main thread.
class BirthBannerView : public UIView {
public:
    static constexpr qreal kHeight = 67;

    using UIView::UIView;

    std::uint64_t curUserID() const { return m_curUserID; }
    void setCurUserID(std::uint64_t uid) { m_curUserID = uid; }
    const QVariantMap& userData() const { return m_userData; }
    virtual void setUserData(const QVariantMap& data) { m_userData = data; }
    BirthBannerViewDelegate* delegate() const { return m_delegate; }
    // Not owned; the owner clears it before it goes.
    void setDelegate(BirthBannerViewDelegate* delegate) { m_delegate = delegate; }

    virtual UIButton* mBtnSendWish() const = 0;
    virtual UIButton* mBtnSendGift() const = 0;
    virtual UIImageView* mImvSendGiftBg() const = 0;
    virtual UILabel* mLabWishTimes() const = 0;
    virtual UIImageView* mImvAdd1() const = 0;
    // Shows the wish count again after the "+1".
    virtual void showLabWishTimes() = 0;

private:
    std::uint64_t m_curUserID = 0;
    QVariantMap m_userData;
    BirthBannerViewDelegate* m_delegate = nullptr; // not owned
};
