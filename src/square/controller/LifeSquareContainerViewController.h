#pragma once

#include "square/controller/LifeSquareViewController.h"
#include "square/view/LifeSqureNavgationbarView.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UIScrollView.h"

#include <memory>

class BadgeView;
class MessageBoxService;

// The square tab's root screen: under its title bar, two pages side by side in a paging area,
// the square home and the subscribed posts. It owns the square's one message-box service, whose
// unread check runs from the container's start until it goes; the total unread count shows on
// the title bar's message-box button and as the square tab's badge. Main thread.
class LifeSquareContainerViewController : public ZqBaseViewController,
                                          public CustomSegmentControlDelegate,
                                          public LifeSquareTitlebarButtonClickDelegate,
                                          public ChangeNavgationbarOriginDelegate,
                                          public UIScrollViewDelegate {
public:
    static inline const QString kSubscriptionScrollToTopNotification =
        QStringLiteral("LifeSquareSubscriptionViewScrollToTop");
    static constexpr qint64 kHomePage = 0;
    static constexpr qint64 kSubscriptionPage = 1;
    // How long the pages take to cover the title bar, or to move back below it.
    static constexpr double kNavgationbarAnimationSeconds = 0.1;

    ~LifeSquareContainerViewController() override;

    // Starts on the home page and follows the unread counts.
    void initData() override;
    // The title bar, its badge and the paging area with the home page.
    void initContentView() override;
    // Makes the message-box service and starts its unread check.
    void initServiceData() override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The pages, each made on first access. The subscribed posts page is none while the square's
    // interface builds none.
    LifeSquareViewController* lifeSquareViewController();
    UIViewController* lifeSquareSubscripViewController();
    // The subscribed posts page if it was made, without making it.
    UIViewController* existingLifeSquareSubscripViewController() const { return m_lifeSquareSubscripViewController; }
    // Makes sure the page exists and that only its table answers the status bar's tap; other
    // indexes do nothing.
    void showViewAtIndex(qint64 index);
    // Reloads the page on screen; the module interface calls it when the tab is selected again.
    virtual void refreshView();

    void onMyTeamBtnClick() override;
    // Opens the message boxes with the container's own service.
    void onMessageBoxBtnClick() override;
    // Moves the paging area to the page touched (animated) and shows it.
    void changeToIndex(qint64 index) override;
    // Asks the page on screen to scroll its list to the top.
    void doubleClickIndex(qint64 index) override;
    // While the home's search is active the pages cover the title bar.
    void setNavgationbarHidden() override;
    void setNavgationbarDisplay() override;
    // The total unread count on the message-box button and on the square tab.
    void updateMessageBoxUnreadCount();

    // The underline follows the paging; a drag shows the nearest segment as selected; the
    // page where a drag settles becomes current.
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    qint64 currentIndex() const { return m_currentIndex; }
    LifeSqureNavgationbarView* titlebarView() const { return m_titlebarView; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    BadgeView* messageBoxUnreadView() const { return m_messageBoxUnreadView; }
    // None before the view has loaded.
    const std::shared_ptr<MessageBoxService>& messageBoxservice() const { return m_messageBoxservice; }

private:
    void moveContentScrollViewTo(double y);

    qint64 m_currentIndex = kHomePage;
    LifeSquareViewController* m_lifeSquareViewController = nullptr; // a child: owned by this screen
    UIViewController* m_lifeSquareSubscripViewController = nullptr; // a child: owned by this screen
    LifeSqureNavgationbarView* m_titlebarView = nullptr;          // owned by the navigation header
    UIScrollView* m_contentScrollView = nullptr;                   // owned by the view
    BadgeView* m_messageBoxUnreadView = nullptr;                   // owned by the message-box button
    std::shared_ptr<MessageBoxService> m_messageBoxservice;
    NotificationObservers m_observers; // last: removed before the rest goes
};
