#include "lottery/view/LotteryPrizeView.h"

#include "lottery/LotteryRandom.h"
#include "lottery/controller/LotteryMarketOffer.h"
#include "lottery/net/LotteryRequestNet.h"

#include "experience/core/ExperienceInterfaceInstance.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/image/ImageLoader.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr std::int64_t kPrizeImageSize = 280;
constexpr auto kBurstSpacing = 200ms;
constexpr double kBurstSeconds = 1.25;
constexpr auto kBurstLifetime = 1270ms;
constexpr int kBurstFrames = 16;
constexpr double kClaimFailureSeconds = 2;

const QColor kPrizeTextColor(255, 230, 150);

QString prizeViewText(const QString& key)
{
    return platform::localizedString(key, u"Lottery"_s);
}

// The grade's name by the win's rank; every rank past the tenth is a memento.
QString prizeGradeText(std::uint64_t rank)
{
    static const std::array<const char16_t*, 11> kGradeKeys = {
        u"LotteryTopView_lb_Text_specialAward_NoString", u"LotteryTopView_lb_Text_firstAward_NoString",
        u"LotteryTopView_lb_Text_secondAward_NoString",  u"LotteryTopView_lb_Text_thirdAward_NoString",
        u"LotteryTopView_lb_Text_fourthAward_NoString",  u"LotteryTopView_lb_Text_fifthAward_NoString",
        u"LotteryTopView_lb_Text_sixthAward_NoString",   u"LotteryTopView_lb_Text_seventhAward_NoString",
        u"LotteryTopView_lb_Text_eighthAward_NoString",  u"LotteryTopView_lb_Text_ninthAward_NoString",
        u"LotteryTopView_lb_Text_tenthAward_NoString",
    };
    const QString key = rank < kGradeKeys.size() ? QString::fromUtf16(kGradeKeys[rank])
                                                 : u"LotteryPrizeView_lb_Text_mementoAward_NoString"_s;
    return platform::localizedString(key, u"Message"_s);
}

UILabel* prizeLabel(const QRectF& frame, qreal fontSize)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(kPrizeTextColor);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

UIImageView* prizeImageView(const QRectF& frame, const QString& imageName)
{
    auto* view = new UIImageView(frame);
    view->setImage(UIImage::imageNamed(imageName));
    return view;
}

// r mod n of a fresh random r.
int fireworksRandomBelow(int n)
{
    return static_cast<int>(lottery::random() % static_cast<std::uint32_t>(n));
}

} // namespace

LotteryPrizeView::LotteryPrizeView(const QRectF& frame) : UIView(frame)
{
    const qreal width = frame.width();
    auto* dimming = new UIImageView(QRectF(0, 0, width, frame.height()));
    dimming->setBackgroundColor(Qt::black);
    dimming->setAlpha(0.6);
    addSubview(dimming);
    addSubview(prizeImageView(QRectF(0, 0, 320, 152), u"lottery_fire.png"_s));

    m_rank = prizeLabel(QRectF(0, 0, width, 150), 56);
    addSubview(m_rank);
    addSubview(prizeImageView(QRectF(80, 120, 160, 160), u"lottery_getframe.png"_s));
    m_prize = new UIImageView(QRectF(112, 160, 100, 100));
    addSubview(m_prize);
    m_name = prizeLabel(QRectF(0, 270, width, 80), 26);
    addSubview(m_name);

    m_getButton = new UIButton(UIButtonType::Custom, QRectF(100, 370, 120, 48));
    m_getButton->setTitle(prizeViewText(u"LotteryHistoryViewController_btn_Title_Get"_s), UIControlStateFlag::Normal);
    m_getButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_getButton->setBackgroundImage(UIImage::imageNamed(u"lottery_getbtn1.png"_s), UIControlStateFlag::Normal);
    m_getButton->setBackgroundImage(UIImage::imageNamed(u"lottery_getbtn2.png"_s), UIControlStateFlag::Highlighted);
    m_getButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doCheck(); });
    addSubview(m_getButton);

    fireAnimation();
}

LotteryPrizeView::~LotteryPrizeView()
{
    if (m_verifyOperation)
        m_verifyOperation->cancel();
    if (m_imageOperation)
        m_imageOperation->cancel();
}

void LotteryPrizeView::setLotteryInfo(const Winning& winning)
{
    m_rank->setText(prizeGradeText(winning.rank));
    m_name->setText(winning.prize_name);

    const auto unitId = static_cast<std::int64_t>(CurUserInfo::instance().dwUnitId());
    const QString address =
        LotteryRequestNet::getOnePrizeImage(static_cast<std::int64_t>(winning.prize_id), unitId, kPrizeImageSize);
    LOG_INFO(" 奖品地址：%@", address);
    if (m_imageOperation)
        m_imageOperation->cancel();
    QPointer<UIImageView> target = m_prize;
    m_imageOperation = ImageLoader::sharedManager().loadImageWithURL(
        QUrl(address), {}, {},
        [target](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
            if (target && finished && !image.isNull())
                target->setImage(image);
        });

    m_prizeNum = static_cast<std::int64_t>(winning.prize_id);
    if (winning.flag >= 1 && winning.flag <= 3)
        m_lotteryType = static_cast<int>(winning.flag);
}

void LotteryPrizeView::doCheck()
{
    switch (m_lotteryType) {
    case 1:
        showClaimAlert(prizeViewText(u"LotteryPrizeView_alert_Msg_WaitForSend"_s));
        break;
    case 2:
        if (const auto points = ExperienceInterfaceInstance::experienceInterface(); points && m_viewController) {
            if (UIViewController* screen = points->getScoreViewController())
                zq_pushViewController(m_viewController, screen, true);
        }
        close();
        break;
    case 3:
        showClaimAlert(platform::format(u"获得:%@"_s, m_name->text()));
        break;
    default:
        // A win of a type this view cannot take still has to let the user go on.
        close();
        break;
    }
}

void LotteryPrizeView::showClaimAlert(const QString& message)
{
    auto* alert = new UIAlertView(QString(), message, this, platform::localizedString(u"Common_msg_Confirm"_s));
    alert->setTag(kAlertTag);
    alert->show();
}

void LotteryPrizeView::clickedButtonAtIndex(UIAlertView*, int)
{
    sendClaim();
}

void LotteryPrizeView::sendClaim()
{
    if (m_verifyOperation) {
        m_verifyOperation->cancel();
        m_verifyOperation.reset();
    }
    // Started, kept and cancelled on the main thread only. The view stays (and takes no
    // second press) until the service answers.
    QPointer<LotteryPrizeView> guard = this;
    m_verifyOperation = LotteryRequestNet::getLotteryVerify(
        m_prizeNum, QString(), QString(),
        [guard](const LotteryRequestNet::OperationPtr&, const QString& message, bool success, const QVariant&) {
            if (guard)
                guard->claimAnswered(success, message);
        });
    m_getButton->setEnabled(!m_verifyOperation); // nobody logged in: no answer will come
}

void LotteryPrizeView::claimAnswered(bool success, const QString& message)
{
    m_verifyOperation.reset();
    if (success) {
        close();
        return;
    }
    if (!message.isEmpty())
        ProgressHUDEx::instance().showDetailMsg(message, kClaimFailureSeconds);
    m_getButton->setEnabled(true);
}

void LotteryPrizeView::fireAnimation()
{
    std::array<int, 4> quadrants = {1, 2, 3, 4};
    std::shuffle(quadrants.begin(), quadrants.end(), lottery::UniformRandomBits());
    for (std::size_t i = 0; i < quadrants.size(); ++i) {
        const int quadrant = quadrants[i];
        const qreal x = (quadrant == 1 || quadrant == 3 ? 50 : 160) + fireworksRandomBelow(110);
        const qreal y = (quadrant <= 2 ? 50 : 200) + fireworksRandomBelow(190);
        QPointer<LotteryPrizeView> guard = this;
        platform::DispatchQueue::main()->after(kBurstSpacing * static_cast<int>(i), [guard, point = QPointF(x, y)] {
            if (guard)
                guard->showAnimationWithCenterPoint(point);
        });
    }
}

void LotteryPrizeView::showAnimationWithCenterPoint(const QPointF& point)
{
    auto* burst = new UIImageView(QRectF(point.x() - 50, point.y() - 50, 100, 100));
    QList<UIImage> frames;
    for (int frame = 1; frame <= kBurstFrames; ++frame)
        frames.append(UIImage::imageNamed(platform::format(u"z1_000%d.png"_s, frame)));
    burst->setAnimationImages(frames);
    burst->setAnimationDuration(kBurstSeconds);
    burst->setAnimationRepeatCount(1);
    addSubview(burst);
    burst->startAnimating();
    QPointer<UIImageView> guard = burst;
    platform::DispatchQueue::main()->after(kBurstLifetime, [this, guard] {
        if (guard)
            deleteView(guard); // the burst is this view's child: alive means this view is too
    });
}

void LotteryPrizeView::deleteView(UIView* view)
{
    view->removeFromSuperview();
    view->deleteLater();
}

void LotteryPrizeView::doCancel()
{
    if (m_viewController)
        lottery::offerPrizeOnMarket(m_viewController, m_name->text(), m_prizeNum);
    close();
}

void LotteryPrizeView::close()
{
    removeFromSuperview();
    deleteLater();
}
