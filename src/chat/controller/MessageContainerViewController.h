#pragma once

#include "chat/view/MessageNavgationbarView.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "foundation/event/NotificationObservers.h"

class RecentViewController;
class UIScrollView;

// The chat tab's root screen: a title bar switching between two pages side by side, the
// conversation list and the address book, with the photo-wall and add-friend buttons. The user
// cannot drag between the pages; only the switch (and the new students' guide) moves them.
class MessageContainerViewController : public ZqBaseViewController,
                                       public MessageTitleBarButtonClickDelegate,
                                       public CustomSegmentControlDelegate,
                                       public UIScrollViewDelegate {
public:
    static inline const QString kGuide1DisappearNotification = QStringLiteral("WelcomeNewStudentGuideView1_Disapeear");
    static inline const QString kGuide2DisappearNotification = QStringLiteral("WelcomeNewStudentGuideView2_Disapeear");

    ~MessageContainerViewController() override;

    void viewDidLoad() override;
    // Builds the title bar and the page area with both pages.
    void initContentView() override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The pages, each made once on first access.
    RecentViewController* recentViewController();
    UIViewController* addrBookViewController();
    MessageNavgationbarView* titleBarView() const { return m_titleBarView; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }

    // Hides the keyboard of the page left and makes sure the page shown exists; indexes other
    // than 0 and 1 do nothing.
    void showViewAtIndex(qint64 index);
    // Moves the page area to the page (animated) and shows it.
    void changeToIndex(qint64 index) override;

    void onPhotoWallClick() override;
    void onAddFriendClick() override;

    // Keeps the switch's underline under the page the area is moving to.
    void scrollViewDidScroll(UIScrollView* scrollView) override;

    // The new students' guide hands over to the address book page.
    void handleDisapperGuide1();

private:
    void addObservers();
    void removeobservers();

    RecentViewController* m_recentViewController = nullptr; // a child: owned by this screen
    UIViewController* m_addrBookViewController = nullptr;   // a child: owned by this screen
    MessageNavgationbarView* m_titleBarView = nullptr;      // owned by the navigation header
    UIScrollView* m_contentScrollView = nullptr;            // owned by the view
    NotificationObservers m_observers; // last: removed before the rest goes
};
