#include "secondary/birthday_wishes/view/BirthBannerViewInstance.h"

#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"
#include "secondary/birthday_wishes/helper/BlessChangeNotice.h"

#include "foundation/category/SafeDictionary.h"
#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

using namespace Qt::StringLiterals;

namespace {

const QString kBannerBlessCount = u"blessCount"_s;
const QString kBannerIsBlessed = u"isBlessed"_s;

UIImageView* bannerImage(const QRectF& frame, const QString& image)
{
    auto* view = new UIImageView(frame);
    view->setImage(UIImage::imageNamed(image));
    return view;
}

UIButton* bannerTapArea(const QRectF& frame, bool hidden)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setHidden(hidden);
    return button;
}

std::uint64_t bannerViewerUid()
{
    const auto users = UserInterface::singleton();
    return users ? users->curUserUid() : 0;
}

} // namespace

BirthBannerViewInstance::BirthBannerViewInstance(const QRectF& frame)
    : BirthBannerView(frame)
{
    m_observers.addObserver({BirthdayWishesViewController::kBlessChangedInBirthdayWishesWall,
                             BirthdayWishesViewController::kBlessChangedInBirthBannerView},
                            [this](const platform::Notification& notification) {
                                blessChangedInBirthdayWishesWall(notification);
                            });
    addSubview(bannerImage(QRectF(0, 0, 320, 67), u"birthdatBanner.png"_s));
    buildWishTimes();
    buildSendGift();
    buildSendWish();
}

BirthBannerViewInstance::~BirthBannerViewInstance() = default;

void BirthBannerViewInstance::buildWishTimes()
{
    addSubview(bannerImage(QRectF(0, 17, 72, 33), u"wishBg.png"_s));
    m_btnReceivedWishes = bannerTapArea(QRectF(0, 17, 72, 33), true);
    m_btnReceivedWishes->addTarget(this, UIControlEvent::TouchUpInside,
                                   [this](UIControl*, UIEvent*) { receivedWishesClick(); });
    addSubview(m_btnReceivedWishes);
    m_labWishTimes = new UILabel(QRectF(25, 17, 45, 33));
    m_labWishTimes->setBackgroundColor(Qt::transparent);
    m_labWishTimes->setTextColor(Qt::white);
    m_labWishTimes->setTextAlignment(NSTextAlignment::Center);
    m_labWishTimes->setFont(UIFont::systemFontOfSize(12));
    m_labWishTimes->setText(u"0"_s);
    addSubview(m_labWishTimes);
    m_imvAdd1 = new UIImageView(QRectF(24, 0, 49, 51));
    QList<UIImage> frames;
    for (int frame = 1; frame <= kAdd1Frames; ++frame)
        frames << UIImage::imageNamed(platform::format(u"add1animation%d.png", frame));
    m_imvAdd1->setAnimationImages(frames);
    m_imvAdd1->setAnimationDuration(kAdd1Seconds);
    m_imvAdd1->setAnimationRepeatCount(1);
    addSubview(m_imvAdd1);
}

void BirthBannerViewInstance::buildSendGift()
{
    m_imvSendGiftBg = bannerImage(QRectF(225, 17, 95, 33), u"sendGiftBg.png"_s);
    m_imvSendGiftBg->setHidden(true);
    auto* label = new UILabel(QRectF(25, 0, 70, 33));
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Qt::white);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(UIFont::systemFontOfSize(10));
    label->setText(platform::localizedString(u"BirthBannerView_lab_text_sendGift"_s));
    m_imvSendGiftBg->addSubview(label);
    addSubview(m_imvSendGiftBg);
    m_btnSendGift = bannerTapArea(QRectF(225, 17, 95, 33), true);
    m_btnSendGift->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { sendGiftAction(); });
    addSubview(m_btnSendGift);
}

void BirthBannerViewInstance::buildSendWish()
{
    m_btnSendWish = new UIButton(UIButtonType::Custom, QRectF(254, 20, 56, 27));
    m_btnSendWish->setBackgroundImage(UIImage::imageNamed(u"wishButton_normal.png"_s), UIControlStateFlag::Normal);
    m_btnSendWish->setBackgroundImage(UIImage::imageNamed(u"wishButton_click.png"_s), UIControlStateFlag::Highlighted);
    m_btnSendWish->setTitle(platform::localizedString(u"BirthBannerView_btn_title_sendWish"_s), UIControlStateFlag::Normal);
    m_btnSendWish->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_btnSendWish->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { sendWishAction(); });
    addSubview(m_btnSendWish);
}

void BirthBannerViewInstance::setUserData(const QVariantMap& data)
{
    BirthBannerView::setUserData(data);
    showWishTimes();
    const bool ownPage = curUserID() == bannerViewerUid();
    const bool wished = zq_safeNumberObjectForKey(data, kBannerIsBlessed).toInt() != 0;
    m_btnReceivedWishes->setHidden(!ownPage);
    m_imvSendGiftBg->setHidden(ownPage || !wished);
    m_btnSendGift->setHidden(ownPage || !wished);
    m_btnSendWish->setHidden(ownPage || wished);
}

void BirthBannerViewInstance::showWishTimes()
{
    m_labWishTimes->setText(
        platform::format(u"%llu", zq_safeNumberObjectForKey(userData(), kBannerBlessCount).toULongLong()));
}

void BirthBannerViewInstance::showLabWishTimes()
{
    showWishTimes();
    const QPointer<UILabel> label = m_labWishTimes;
    UIView::animate(kWishTimesFadeSeconds, [label] {
        if (label)
            label->setAlpha(1);
    });
}

void BirthBannerViewInstance::showWished()
{
    m_imvSendGiftBg->setHidden(false);
    m_btnSendGift->setHidden(false);
    m_btnSendWish->setHidden(true);
}

// MARK: taps

void BirthBannerViewInstance::report(int code)
{
    if (BirthBannerViewDelegate* owner = delegate())
        owner->clicked(this, code);
}

void BirthBannerViewInstance::receivedWishesClick()
{
    report(2);
}

void BirthBannerViewInstance::sendGiftAction()
{
    report(0);
}

void BirthBannerViewInstance::sendWishAction()
{
    m_btnSendWish->setEnabled(false);
    report(1);
}

// MARK: wishes sent elsewhere

void BirthBannerViewInstance::blessChangedInBirthdayWishesWall(const platform::Notification& notification)
{
    const QVariantMap change = birthday_wishes::blessChangeOf(notification);
    if (zq_safeNumberObjectForKey(change, u"uid"_s).toULongLong() != curUserID())
        return;
    const quint64 count = zq_safeNumberObjectForKey(change, kBannerBlessCount).toULongLong();
    if (zq_safeNumberObjectForKey(userData(), kBannerBlessCount).toULongLong() >= count)
        return;
    QVariantMap data = userData();
    data.insert(kBannerBlessCount, QVariant::fromValue(count));
    const bool wished = static_cast<qint16>(zq_safeNumberObjectForKey(change, kBannerIsBlessed).toInt()) == 1;
    if (wished)
        data.insert(kBannerIsBlessed, 1);
    BirthBannerView::setUserData(data); // the record only: the buttons change below, the wishes area never
    showWishTimes();
    if (wished)
        showWished();
}
