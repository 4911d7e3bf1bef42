#include "chat/controller/RecentNetWorkStatusDecorator.h"

#include "chat/controller/RecentNetworkFailedController.h"
#include "chat/controller/RecentViewController.h"

#include "ui_framework/category/UIView_Motion.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/DispatchQueue.h"
#include "platform/Services.h"

RecentNetWorkStatusDecorator::RecentNetWorkStatusDecorator(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous)
    : RecentDecorator(controller, std::move(previous))
{
}

RecentNetWorkStatusDecorator::~RecentNetWorkStatusDecorator()
{
    m_observations.clear();
    // A view that no other view holds is still ours.
    for (UIView* view : {static_cast<UIView*>(m_failedView.data()), static_cast<UIView*>(m_failedLabel.data()),
                         static_cast<UIView*>(m_connectingImageView.data())})
        if (view && !view->superview())
            delete view;
}

bool RecentNetWorkStatusDecorator::internetReachable()
{
    return platform::Services::reachability()->isReachable();
}

void RecentNetWorkStatusDecorator::registerNotification()
{
    const std::weak_ptr<RecentNetWorkStatusDecorator> weak = std::static_pointer_cast<RecentNetWorkStatusDecorator>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    m_observations.push_back(center.addObserver(platform::Reachability::kReachabilityChangedNotification,
                                                [weak](const platform::Notification& notification) {
                                                    if (auto self = weak.lock())
                                                        self->reachabilityChanged(notification);
                                                }));
    m_observations.push_back(center.addObserver(platform::ApplicationLifecycle::kWillEnterForegroundNotification,
                                                [weak](const platform::Notification&) {
                                                    if (auto self = weak.lock())
                                                        self->appEnterForeground();
                                                }));
    // The service changes its state on its own queue: the change is applied on the main one.
    m_observations.push_back(center.addObserver(im::IMService::kStatusChangedNotification, [weak](const platform::Notification& notification) {
        const quint8 oldStatus = quint8(notification.userInfo.value(QStringLiteral("old")).toUInt());
        const quint8 newStatus = quint8(notification.userInfo.value(QStringLiteral("new")).toUInt());
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, oldStatus, newStatus] {
            if (auto self = weak.lock())
                self->imServiceStatusChanged(oldStatus, newStatus);
        });
    }));
}

void RecentNetWorkStatusDecorator::viewDidLoad()
{
    RecentDecorator::viewDidLoad();
    if (!m_failedView) {
        m_failedView = new RecentNetworkFailedCell(UITableViewCellStyle::Default, QString());
        m_failedView->setBackgroundColor(Qt::transparent);
        m_failedView->setAccessoryType(UITableViewCellAccessoryType::None);
        m_failedView->setDelegate(this);
    }
    if (!m_failedLabel) {
        m_failedLabel = new UILabel(QRectF(15, gStatusBarOffset, 60, 44));
        m_failedLabel->setTextAlignment(NSTextAlignment::Left);
        m_failedLabel->setText(kStateText);
        m_failedLabel->setFont(UIFont::systemFontOfSize(12));
        m_failedLabel->setTextColor(Qt::white);
        m_failedLabel->setBackgroundColor(Qt::transparent);
    }
    if (!m_connectingImageView) {
        m_connectingImageView = new UIImageView(QRectF(25, gStatusBarOffset + 10, 22, 22));
        m_connectingImageView->setImage(UIImage::imageNamed(QStringLiteral("chat_net_circle.png")));
    }
    applyCurrentState();
}

void RecentNetWorkStatusDecorator::viewWillAppear(bool animated)
{
    RecentDecorator::viewWillAppear(animated);
    applyCurrentState();
}

void RecentNetWorkStatusDecorator::appEnterForeground()
{
    applyCurrentState();
}

void RecentNetWorkStatusDecorator::applyCurrentState()
{
    updateIMServiceStatusView(im::IMService::instance()->status(), internetReachable());
}

void RecentNetWorkStatusDecorator::reachabilityChanged(const platform::Notification& notification)
{
    // The monitor that changed tells its own state; another object means the platform's.
    bool reachable = internetReachable();
    if (const auto* monitor = std::any_cast<std::shared_ptr<platform::Reachability>>(&notification.object); monitor && *monitor)
        reachable = (*monitor)->isReachable();
    updateIMServiceStatusView(im::IMService::instance()->status(), reachable);
}

void RecentNetWorkStatusDecorator::imServiceStatusChanged(quint8 oldStatus, quint8 newStatus)
{
    if (oldStatus != newStatus)
        updateIMServiceStatusView(newStatus, internetReachable());
}

void RecentNetWorkStatusDecorator::updateIMServiceStatusView(quint8 status, bool isNetworkReachable)
{
    // Views are made when the list's view loads; nothing to apply before.
    if (!m_failedView)
        return;
    if (!isNetworkReachable) {
        if (m_connectingImageView) {
            m_connectingImageView->removeFromSuperview();
            stopRotate(m_connectingImageView);
        }
        if (RecentViewController* list = controller())
            list->addTableHeaderView(m_failedView);
        m_failedViewShown = true;
        return;
    }
    if (RecentViewController* list = controller(); m_failedViewShown && list)
        list->removeTableHeaderView(m_failedView);
    m_failedViewShown = false;
    if (m_failedLabel)
        m_failedLabel->removeFromSuperview();
    if (!m_connectingImageView)
        return;
    if (status == im::IMService::Online) {
        m_connectingImageView->removeFromSuperview();
        stopRotate(m_connectingImageView);
    } else {
        startRotate(m_connectingImageView);
    }
}

void RecentNetWorkStatusDecorator::networkFailedCellClick()
{
    UINavigationController* navigation = controller() ? controller()->navigationController() : nullptr;
    if (!navigation)
        return;
    auto* help = ZqBaseViewController::create<RecentNetworkFailedController>();
    help->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(help, true);
}
