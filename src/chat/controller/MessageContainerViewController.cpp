#include "chat/controller/MessageContainerViewController.h"

#include "chat/ChatScreens.h"
#include "chat/controller/RecentViewController.h"

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"

void MessageContainerViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    m_recentViewController = ChatScreens::makeRecentViewController();
    addChildViewController(m_recentViewController);
    const QRectF bounds = view()->bounds();
    UIView* list = m_recentViewController->view();
    list->setFrame(bounds.adjusted(0, gNavigationHeaderHeight, 0, 0));
    list->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(list);
    m_recentViewController->didMoveToParentViewController(this);
}

void MessageContainerViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("RecentListView_lb_Title_Normal")));
}

void MessageContainerViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void MessageContainerViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBaseViewController::viewWillDisappear(animated);
}
