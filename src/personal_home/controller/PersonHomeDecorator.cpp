#include "personal_home/controller/PersonHomeDecorator.h"

#include "personal_home/controller/PersonHomeViewController.h"

#include "backpack/core/BackPackInterface.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/NotificationCenter.h"

namespace {

constexpr qint64 kReplyOk = 200;

// Runs the birthday module's blocking call off the main queue and hands its reply to the
// decorator's page on the main queue, while the page lives.
void askBirthday(PersonHomeViewController* page,
                 std::function<std::optional<QVariantMap>(BirthdayWishesInterface&)> call,
                 std::function<void(PersonHomeDecorator&, const std::optional<QVariantMap>&)> answer)
{
    const auto birthday = BirthdayWishesInterface::birthdayWishesInterface();
    if (!page || !birthday)
        return;
    QPointer<PersonHomeViewController> guard(page);
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low),
                           [guard = std::move(guard), birthday, call = std::move(call), answer = std::move(answer)]() mutable {
                               std::optional<QVariantMap> reply = call(*birthday);
                               dispatch_async_counted(platform::DispatchQueue::main(),
                                                      [guard = std::move(guard), answer = std::move(answer),
                                                       reply = std::move(reply)] {
                                                          auto* decorator = guard ? dynamic_cast<PersonHomeDecorator*>(
                                                                                        guard->decoratorController())
                                                                                  : nullptr;
                                                          if (decorator)
                                                              answer(*decorator, reply);
                                                      });
                           });
}

void postBlessChanged(const QVariant& uid, const QVariant& blessCount, const QVariant& isBlessed)
{
    platform::NotificationCenter::defaultCenter().post(
        PersonHomeDecorator::kBlessChangedNotification,
        std::any(QVariantMap{{QStringLiteral("uid"), uid}, {QStringLiteral("blessCount"), blessCount},
                             {QStringLiteral("isBlessed"), isBlessed}}));
}

} // namespace

PersonHomeDecorator::~PersonHomeDecorator()
{
    if (m_banner)
        m_banner->setDelegate(nullptr);
}

PersonHomeViewController* PersonHomeDecorator::page() const
{
    return dynamic_cast<PersonHomeViewController*>(controller());
}

void PersonHomeDecorator::gotoFlowerMessageSetViewController()
{
    UIViewController* page = controller();
    const auto backpack = BackPackInterface::backPackInterface();
    if (!page || !backpack)
        return;
    if (UIViewController* flowers = backpack->createFlowersManageViewControllerForSelecteOtherTab(kFlowerMessageTab))
        zq_pushViewController(page, flowers, true);
}

void PersonHomeDecorator::updateBirthdayBanner()
{
    PersonHomeViewController* home = page();
    if (!home)
        return;
    const QVariantMap parameters{{QStringLiteral("uid"), QVariant::fromValue<quint64>(home->uid())}};
    askBirthday(
        home, [parameters](BirthdayWishesInterface& birthday) { return birthday.getBirthUserInfo(parameters); },
        [](PersonHomeDecorator& decorator, const std::optional<QVariantMap>& reply) { decorator.birthdayArrived(reply); });
}

void PersonHomeDecorator::birthdayArrived(const std::optional<QVariantMap>& reply)
{
    PersonHomeViewController* home = page();
    if (!home)
        return;
    const bool hasBirthday = reply && reply->value(QStringLiteral("code")).toLongLong() == kReplyOk
                             && reply->value(QStringLiteral("data")).typeId() == QMetaType::QVariantMap;
    if (!hasBirthday) {
        if (const QPointer<BirthBannerView> banner = std::exchange(m_banner, {})) {
            banner->removeFromSuperview();
            banner->deleteLater();
        }
        home->showBirthBanner(false);
        return;
    }
    if (!m_banner) {
        const auto birthday = BirthdayWishesInterface::birthdayWishesInterface();
        m_banner = birthday ? birthday->createBirthBannerView(QRectF(0, gNavigationHeaderHeight, 320, BirthBannerView::kHeight))
                            : nullptr;
        if (!m_banner)
            return;
        m_banner->setDelegate(this);
        home->view()->addSubview(m_banner);
        home->showBirthBanner(true);
    }
    const QVariantMap data = reply->value(QStringLiteral("data")).toMap();
    m_banner->setCurUserID(home->uid());
    m_banner->setUserData(data);
    postBlessChanged(reply->value(QStringLiteral("uid")), data.value(QStringLiteral("blessCount")),
                     data.value(QStringLiteral("isBlessed")));
}

void PersonHomeDecorator::clicked(BirthBannerView* banner, int code)
{
    if (code == 0) {
        ProgressHUDExt::instance().show(true, kNotOpenText);
        return;
    }
    if (code == 2) {
        const auto birthday = BirthdayWishesInterface::birthdayWishesInterface();
        UIViewController* wishes = birthday ? birthday->createReceivedWishesViewController() : nullptr;
        if (wishes && controller())
            zq_pushViewController(controller(), wishes, true);
        return;
    }
    if (code != 1 || !banner)
        return;
    const QVariantMap parameters{{QStringLiteral("uid"), QVariant::fromValue<quint64>(banner->curUserID())}};
    askBirthday(
        page(), [parameters](BirthdayWishesInterface& birthday) { return birthday.execBless(parameters); },
        [](PersonHomeDecorator& decorator, const std::optional<QVariantMap>& reply) { decorator.wishAnswered(reply); });
}

void PersonHomeDecorator::wishAnswered(const std::optional<QVariantMap>& reply)
{
    const QPointer<BirthBannerView> banner = m_banner;
    if (!banner)
        return;
    banner->mBtnSendWish()->setEnabled(true);
    if (!reply) {
        ProgressHUDExt::instance().show(true, kWishFailedText);
        return;
    }
    if (reply->value(QStringLiteral("code")).toLongLong() != kReplyOk) {
        ProgressHUDExt::instance().show(true, reply->value(QStringLiteral("message")).toString());
        return;
    }
    QVariantMap data = banner->userData();
    data.insert(QStringLiteral("blessCount"), reply->value(QStringLiteral("blessCount")));
    data.insert(QStringLiteral("isBlessed"), 1);
    // The record only: the old count fades out, and the new one shows after the "+1".
    banner->BirthBannerView::setUserData(data);
    banner->mImvSendGiftBg()->setHidden(false);
    banner->mBtnSendGift()->setHidden(false);
    banner->mBtnSendWish()->setHidden(true);
    UIView::animate(
        kWishTimesFadeSeconds, [banner] { banner->mLabWishTimes()->setAlpha(0); },
        [banner](bool) {
            if (!banner)
                return;
            banner->mImvAdd1()->startAnimating();
            dispatch_after_counted(platform::DispatchQueue::main(), kWishTimesBackDelay, [banner] {
                if (banner)
                    banner->showLabWishTimes();
            });
        });
    postBlessChanged(reply->value(QStringLiteral("uid")), reply->value(QStringLiteral("blessCount")), 1);
}
