#include "square/controller/LifeSquareContainerViewController.h"

#include "square/controller/LifeSquareSubscriptionViewController.h"
#include "square/controller/handler/LifeSquareHomeData.h"
#include "square/core/LifeSquareContract.h"
#include "square/service/MessageBoxService.h"

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/controller/PagedChildren.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/controller/ZqBaseTableViewController.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"

#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The table of a page that has one.
UITableView* tableOf(UIViewController* page)
{
    auto* tablePage = dynamic_cast<ZqBaseTableViewController*>(page);
    return tablePage ? tablePage->contentTableView() : nullptr;
}

void setAnswersScrollToTop(UIViewController* page, bool answers)
{
    if (UITableView* table = tableOf(page))
        table->setScrollsToTop(answers);
}

} // namespace

LifeSquareContainerViewController::~LifeSquareContainerViewController()
{
    m_observers.removeAllObservers();
    if (m_messageBoxservice)
        m_messageBoxservice->stopCheckUnreadCount();
    if (m_lifeSquareViewController)
        m_lifeSquareViewController->setDelegate(nullptr);
}

void LifeSquareContainerViewController::initData()
{
    ZqBaseViewController::initData();
    m_currentIndex = kHomePage;
    // The service posts on the main thread.
    m_observers.addObserverExt(MessageBoxService::kMessageBoxUnreadMessageNumUpdatedNotification,
                               [this](const platform::Notification&) { updateMessageBoxUnreadCount(); });
}

void LifeSquareContainerViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();

    m_titlebarView = ZqBaseView::create<LifeSqureNavgationbarView>(
        QRectF(0, gStatusBarOffset, bounds.width(), gNavigationHeaderHeight - gStatusBarOffset));
    m_titlebarView->segmentControl()->setDelegate(this);
    m_titlebarView->setDelegate(this);
    navigationHeader()->headerView()->addSubview(m_titlebarView);

    UIButton* boxButton = m_titlebarView->messageBoxButton();
    m_messageBoxUnreadView = new BadgeView(boxButton, BadgeViewAlignment::Center);
    m_messageBoxUnreadView->setBadgePositionAdjustment(QPointF(10, -8));
    QFont font = m_messageBoxUnreadView->badgeTextFont();
    font.setPixelSize(11);
    font.setBold(true);
    m_messageBoxUnreadView->setBadgeTextFont(font);
    m_messageBoxUnreadView->setBadgeOverlayColor(QColor());
    m_messageBoxUnreadView->setUserInteractionEnabled(false);

    // The tab bar controller keeps its bar below this view, so the pages take the rest of it.
    m_contentScrollView = new UIScrollView(QRectF(0, gNavigationHeaderHeight, bounds.width(),
                                                  std::max<double>(bounds.height() - gNavigationHeaderHeight, 0)));
    m_contentScrollView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_contentScrollView->setBackgroundColor(QColor(236, 236, 236));
    m_contentScrollView->setContentSize(QSizeF(2 * bounds.width(), 0));
    m_contentScrollView->setPagingEnabled(true);
    m_contentScrollView->setShowsHorizontalScrollIndicator(false);
    m_contentScrollView->setScrollsToTop(false);
    m_contentScrollView->setDelegate(this);
    view()->addSubview(m_contentScrollView);

    showViewAtIndex(kHomePage);
    updateMessageBoxUnreadCount();
}

void LifeSquareContainerViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    m_messageBoxservice = ZqBaseService::create<MessageBoxService>();
    m_messageBoxservice->startCheckUnreadCount();
}

void LifeSquareContainerViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    tellTabBarControllerViewControllerWillApappear(this);
}

void LifeSquareContainerViewController::viewWillDisappear(bool animated)
{
    tellTabBarControllerViewControllerWillDispAppear(this);
    ZqBaseViewController::viewWillDisappear(animated);
}

LifeSquareViewController* LifeSquareContainerViewController::lifeSquareViewController()
{
    if (!m_lifeSquareViewController) {
        UIViewController* page = LifeSquareContract::lifeSquareInterface()->createLifeSquareViewController();
        m_lifeSquareViewController = dynamic_cast<LifeSquareViewController*>(page);
        if (!m_lifeSquareViewController) {
            delete page;
            return nullptr;
        }
        m_lifeSquareViewController->setDelegate(this);
        addPagedChild(this, m_contentScrollView, m_lifeSquareViewController, 0);
    }
    return m_lifeSquareViewController;
}

UIViewController* LifeSquareContainerViewController::lifeSquareSubscripViewController()
{
    if (!m_lifeSquareSubscripViewController) {
        UIViewController* page = LifeSquareContract::lifeSquareInterface()->createLifeSquareSubscriptionController();
        if (page)
            m_lifeSquareSubscripViewController = addPagedChild(this, m_contentScrollView, page, m_contentScrollView->bounds().width());
    }
    return m_lifeSquareSubscripViewController;
}

void LifeSquareContainerViewController::showViewAtIndex(qint64 index)
{
    if (index == kSubscriptionPage) {
        setAnswersScrollToTop(m_lifeSquareViewController, false);
        if (UIViewController* page = lifeSquareSubscripViewController()) {
            setAnswersScrollToTop(page, true);
            page->viewDidAppear(false);
        }
    } else if (index == kHomePage) {
        if (m_lifeSquareSubscripViewController) {
            if (auto* posts = dynamic_cast<LifeSquareSubscriptionViewController*>(m_lifeSquareSubscripViewController)) {
                posts->hideFirstCommentInputView();
                posts->hideSecondCommentInputView();
            }
            setAnswersScrollToTop(m_lifeSquareSubscripViewController, false);
            m_lifeSquareSubscripViewController->viewDidDisappear(false);
        }
        setAnswersScrollToTop(lifeSquareViewController(), true);
    }
}

void LifeSquareContainerViewController::refreshView()
{
    if (m_currentIndex == kHomePage) {
        if (LifeSquareViewController* home = lifeSquareViewController())
            home->refreshView();
    } else if (m_currentIndex == kSubscriptionPage) {
        if (auto* posts = dynamic_cast<LifeSquareSubscriptionViewController*>(m_lifeSquareSubscripViewController))
            posts->refreshView();
        else if (UITableView* table = tableOf(m_lifeSquareSubscripViewController))
            zq_beginRefreshing(table);
    }
}

void LifeSquareContainerViewController::onMyTeamBtnClick()
{
    life_square_home::pushScreen(this, LifeSquareContract::lifeSquareInterface()->createMyTeamAndCommunityViewController());
}

void LifeSquareContainerViewController::onMessageBoxBtnClick()
{
    life_square_home::pushScreen(
        this, LifeSquareContract::lifeSquareInterface()->createMyMessageBoxViewControllerWithMessageBoxService(
                  m_messageBoxservice));
}

void LifeSquareContainerViewController::changeToIndex(qint64 index)
{
    m_contentScrollView->setContentOffset(QPointF(double(index) * m_contentScrollView->bounds().width(), 0), true);
    m_currentIndex = index;
    showViewAtIndex(index);
}

void LifeSquareContainerViewController::doubleClickIndex(qint64 index)
{
    if (index == kHomePage)
        platform::NotificationCenter::defaultCenter().post(LifeSquareViewController::kScrollToTopNotification);
    else if (index == kSubscriptionPage)
        platform::NotificationCenter::defaultCenter().post(kSubscriptionScrollToTopNotification);
}

void LifeSquareContainerViewController::moveContentScrollViewTo(double y)
{
    UIView::animate(kNavgationbarAnimationSeconds, [this, y] {
        QRectF frame = m_contentScrollView->frame();
        frame.moveTop(y);
        m_contentScrollView->setFrame(frame);
    });
}

void LifeSquareContainerViewController::setNavgationbarHidden()
{
    moveContentScrollViewTo(gStatusBarOffset);
}

void LifeSquareContainerViewController::setNavgationbarDisplay()
{
    moveContentScrollViewTo(gNavigationHeaderHeight);
}

void LifeSquareContainerViewController::updateMessageBoxUnreadCount()
{
    const quint64 total = m_messageBoxservice ? m_messageBoxservice->getUnreadTotalNum() : 0;
    const qint64 shown = qint64(std::min<quint64>(total, std::numeric_limits<qint64>::max()));
    setNotifyNum(m_messageBoxUnreadView, shown);
    if (auto* tabs = dynamic_cast<UIBaseTabBarController*>(tabBarController()))
        tabs->setBadgeValueAtViewController(shown, this);
}

void LifeSquareContainerViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView != m_contentScrollView || scrollView->contentSize().width() <= 0 || scrollView->bounds().width() <= 0)
        return;
    const double offset = scrollView->contentOffset().x();
    UIImageView* thumb = m_titlebarView->thumbImageView();
    QRectF frame = thumb->frame();
    frame.moveLeft(offset / scrollView->contentSize().width() * m_titlebarView->segmentControl()->frame().width());
    thumb->setFrame(frame);
    if (scrollView->isDragging())
        m_titlebarView->segmentControl()->setSelectIndex(std::lround(offset / scrollView->bounds().width()));
}

void LifeSquareContainerViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView != m_contentScrollView || scrollView->bounds().width() <= 0)
        return;
    const auto page = qint64(std::trunc(scrollView->contentOffset().x() / scrollView->bounds().width()));
    m_currentIndex = page;
    // The switch shows the page the paging settled on: a flick that lets go before the middle
    // still pages, and a switch left on the other segment would take the next touch on the
    // page left behind for a touch on the selected one.
    m_titlebarView->segmentControl()->setSelectIndex(page);
    showViewAtIndex(page);
}
