#include "chat/controller/MessageContainerViewController.h"

#include "chat/ChatScreens.h"
#include "chat/controller/MessageContainerNeighbours.h"
#include "chat/controller/RecentViewController.h"

#include "ui_framework/controller/CustomTabViewControllerDelegate.h"
#include "ui_framework/controller/PagedChildren.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include "platform/NotificationCenter.h"

#include <algorithm>

namespace {

// A page leaving the screen gives up its keyboard.
void hideKeyboard(UIViewController* page)
{
    if (page && page->isViewLoaded())
        page->view()->endEditing(true);
}

void push(UIViewController* from, UIViewController* screen)
{
    if (!screen)
        return;
    if (UINavigationController* navigation = from->navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

} // namespace

MessageContainerViewController::~MessageContainerViewController()
{
    removeobservers();
}

void MessageContainerViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    addObservers();
}

void MessageContainerViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();

    // The bar fills the header below the status bar.
    m_titleBarView = ZqBaseView::create<MessageNavgationbarView>(
        QRectF(0, gStatusBarOffset, bounds.width(), gNavigationHeaderHeight - gStatusBarOffset));
    m_titleBarView->setDelegate(this);
    m_titleBarView->segmentControl()->setDelegate(this);
    navigationHeader()->headerView()->addSubview(m_titleBarView);
    // A button whose screen no module provides yet is not offered at all.
    const MessageContainerNeighbours& neighbours = MessageContainerNeighbours::installed();
    m_titleBarView->photoWallButton()->setHidden(!neighbours.makePhotoWall);
    m_titleBarView->addFriendButton()->setHidden(!neighbours.makeAddFriend);

    // The tab bar controller keeps its bar below this view, so the pages take the rest of it.
    m_contentScrollView = new UIScrollView(QRectF(0, gNavigationHeaderHeight, bounds.width(),
                                                  std::max<double>(bounds.height() - gNavigationHeaderHeight, 0)));
    m_contentScrollView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_contentScrollView->setBackgroundColor(QColor(236, 236, 236));
    m_contentScrollView->setDelegate(this);
    m_contentScrollView->setShowsVerticalScrollIndicator(false);
    m_contentScrollView->setScrollEnabled(false);
    m_contentScrollView->setPagingEnabled(true);
    m_contentScrollView->setScrollsToTop(false);
    m_contentScrollView->setContentSize(QSizeF(2 * bounds.width(), 0));
    view()->addSubview(m_contentScrollView);

    showViewAtIndex(0);
    addrBookViewController();
}

RecentViewController* MessageContainerViewController::recentViewController()
{
    if (!m_recentViewController) {
        m_recentViewController = ChatScreens::makeRecentViewController();
        addPagedChild(this, m_contentScrollView, m_recentViewController, 0);
    }
    return m_recentViewController;
}

UIViewController* MessageContainerViewController::addrBookViewController()
{
    if (!m_addrBookViewController) {
        const auto& make = MessageContainerNeighbours::installed().makeAddrBookPage;
        UIViewController* page = make ? make() : nullptr;
        // Until the address book comes, its page stays empty.
        if (!page)
            page = ZqBaseViewController::create<ZqBaseViewController>();
        m_addrBookViewController = addPagedChild(this, m_contentScrollView, page, m_contentScrollView->bounds().width());
    }
    return m_addrBookViewController;
}

void MessageContainerViewController::showViewAtIndex(qint64 index)
{
    if (index == 1) {
        hideKeyboard(m_recentViewController);
        addrBookViewController();
    } else if (index == 0) {
        hideKeyboard(m_addrBookViewController);
        recentViewController();
    }
}

void MessageContainerViewController::changeToIndex(qint64 index)
{
    m_contentScrollView->setContentOffset(QPointF(double(index) * m_contentScrollView->bounds().width(), 0), true);
    showViewAtIndex(index);
}

void MessageContainerViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (scrollView != m_contentScrollView || scrollView->contentSize().width() <= 0)
        return;
    UIImageView* thumb = m_titleBarView->thumbImageView();
    QRectF frame = thumb->frame();
    frame.moveLeft(scrollView->contentOffset().x() / scrollView->contentSize().width()
                   * m_titleBarView->segmentControl()->frame().width());
    thumb->setFrame(frame);
}

void MessageContainerViewController::onPhotoWallClick()
{
    const auto& make = MessageContainerNeighbours::installed().makePhotoWall;
    // A waterfall of the schoolmates' pictures.
    push(this, make ? make(0, 1) : nullptr);
}

void MessageContainerViewController::onAddFriendClick()
{
    const auto& make = MessageContainerNeighbours::installed().makeAddFriend;
    push(this, make ? make() : nullptr);
}

void MessageContainerViewController::handleDisapperGuide1()
{
    changeToIndex(1);
    m_titleBarView->segmentControl()->setSelectIndex(1);
    platform::NotificationCenter::defaultCenter().post(kGuide2DisappearNotification);
}

void MessageContainerViewController::addObservers()
{
    // The guide posts from the main thread, where it lives.
    m_observers.addObserverExt(kGuide1DisappearNotification, [this](const platform::Notification&) { handleDisapperGuide1(); });
}

void MessageContainerViewController::removeobservers()
{
    m_observers.removeAllObservers();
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
