#include "ui_framework/controller/UIBaseTabBarController.h"

#include "ui_framework/category/UIViewController_TabBarItem.h"
#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/Error.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"

#include <QFontMetricsF>

namespace {

// The platform's standard system font size, in which the counter's text is measured.
constexpr qreal kSystemFontSize = 14;

// How far the counter sits left of its tab's right edge, beyond its text: a one-digit pill is
// narrower than its text's room, a long one wider.
qreal counterInset(qint64 value)
{
    if (value < 10)
        return 3;
    if (value < 100)
        return -1;
    return -5;
}

} // namespace

UIBaseTabBarController::UIBaseTabBarController() = default;

UIBaseTabBarController::~UIBaseTabBarController()
{
    if (!m_sessionExpiredAlertView)
        return;
    // A shown alert belongs to the alert window; one never shown is ours.
    if (m_sessionExpiredAlertView->isVisible())
        m_sessionExpiredAlertView->setDelegate(nullptr);
    else
        delete m_sessionExpiredAlertView.data();
}

void UIBaseTabBarController::setBadgeValue(qint64 value, qsizetype index)
{
    UITabBar* bar = tabBar();
    const qsizetype tabs = viewControllers().size();
    if (index < 0 || index >= tabs)
        return;
    const qint64 style = badgeViewStyle(viewControllers().at(index));
    // One place per tab, also for tabs added after the first badge was set.
    if (m_badgeViews.size() < tabs)
        m_badgeViews.resize(tabs);

    if (!m_badgeViews.at(index)) {
        UIView* badge = nullptr;
        if (style == BadgeViewStyleDot)
            badge = new UIImageView(QRectF());
        else
            badge = new BadgeView(bar, BadgeViewAlignment::TopRight);
        badge->setUserInteractionEnabled(false);
        m_badgeViews[index] = badge;
    }

    const qsizetype items = std::max<qsizetype>(1, bar->items().size());
    const qreal barWidth = bar->bounds().width();
    const qreal tabRight = barWidth / qreal(items) * qreal(index + 1);
    if (auto* dot = dynamic_cast<UIImageView*>(m_badgeViews.at(index).data())) {
        dot->setImage(ui_framework::detail::skinImageNamed(gIsIOS7OrLater ? QStringLiteral("tabbar_notify_ios7.png")
                                                                          : QStringLiteral("tabbar_notify.png")));
        bar->addSubview(dot);
        dot->setFrame(QRectF(tabRight - kDotSize - kDotMargin, kDotMargin, kDotSize, kDotSize));
        dot->setHidden(value < 1);
        return;
    }
    auto* counter = static_cast<BadgeView*>(m_badgeViews.at(index).data());
    setNotifyNum(counter, value);
    if (value < 1)
        return;
    const qreal textWidth =
        QFontMetricsF(UIFont::boldSystemFontOfSize(kSystemFontSize)).horizontalAdvance(counter->badgeText());
    counter->setBadgePositionAdjustment(QPointF(-((barWidth - tabRight) + textWidth + counterInset(value)), 11));
    counter->layoutIfNeeded();
}

void UIBaseTabBarController::setBadgeValueAtViewController(qint64 value, UIViewController* controller)
{
    if (!controller)
        return;
    UIViewController* tab = controller->navigationController();
    if (!tab)
        tab = controller;
    const qsizetype index = viewControllers().indexOf(tab);
    if (index >= 0)
        setBadgeValue(value, index);
}

UIView* UIBaseTabBarController::badgeViewAtIndex(qsizetype index) const
{
    return index >= 0 && index < m_badgeViews.size() ? m_badgeViews.at(index).data() : nullptr;
}

UIViewController* UIBaseTabBarController::getTopPresentedViewController() const
{
    UIViewController* top = selectedViewController();
    if (auto* navigation = dynamic_cast<UINavigationController*>(top))
        top = navigation->topViewController();
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    return top;
}

void UIBaseTabBarController::registerSessionExpiredNotification()
{
    m_observers.addObserverExt(kSessionExpiredNotification,
                               [this](const platform::Notification& notification) { handleNotify(notification); });
}

void UIBaseTabBarController::unregisterSessionExpiredNotification()
{
    m_observers.removeObserver(kSessionExpiredNotification);
}

void UIBaseTabBarController::handleNotify(const platform::Notification& notification)
{
    const auto* error = std::any_cast<platform::Error>(&notification.object);
    if (!error || error->code != kSessionExpiredCode)
        return;
    // This object outlives the handler (its observers go first), and the pointer is read on the
    // main thread only, where the controller is deleted.
    QPointer<UIBaseTabBarController> self(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [self] {
        if (self)
            self->showSessionExpiredAlert();
    });
}

UIAlertView* UIBaseTabBarController::sessionExpiredAlertView()
{
    if (!m_sessionExpiredAlertView) {
        m_sessionExpiredAlertView = new UIAlertView(
            platform::localizedString(QStringLiteral("Common_msg_Title")),
            platform::localizedString(QStringLiteral("UIBaseTabBarController_session_expired_message")), this,
            platform::localizedString(QStringLiteral("Common_msg_Confirm")));
    }
    return m_sessionExpiredAlertView;
}

void UIBaseTabBarController::showSessionExpiredAlert()
{
    // Showing an alert already on screen leaves it as it is.
    sessionExpiredAlertView()->show();
}
