#pragma once

#include "backpack/core/MyItemList.h"
#include "backpack/gift/GiftBoxViewController.h"
#include "backpack/gift/MyBackpackModelViewControllerDelegate.h"
#include "backpack/gift/MyBackpackTableViewCell.h"
#include "backpack/gift/MyBackpackViewController.h"

#include "foundation/event/NotificationObservers.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIScrollView.h"

#include <QPointer>

#include <cstdint>
#include <functional>

class UIButton;
class UIImageView;

// The backpack screen: my backpack (page 0, the item list) and the gift box (page 1, made when
// first shown) side by side in a two-page pager, switched by the header's two segments or a
// swipe. The points corner at the lower right shows the user's coins and money on page 0. A red
// point on the gift-box segment says a gift arrived that the gift box has not shown yet (the
// flag of GiftRedPoint.h). A tapped item opens the item-use panel over the whole screen.
// Points are fetched on a low-priority global queue (the call waits for the server); the rest
// runs on the main thread.
class BackPackViewController : public ZqBaseViewController,
                               public UIScrollViewDelegate,
                               public CustomSegmentControlDelegate,
                               public MyBackpackTableViewCellDelegate,
                               public MyBackpackModelViewControllerDelegate {
public:
    static constexpr int kGoldLabelTag = 100;
    static constexpr int kZqMoneyLabelTag = 101;
    static constexpr qreal kSegmentWidth = 200;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void prepareDismissViewController() override;

    // The page on view: 0 my backpack, 1 the gift box.
    int currentPage() const { return m_currentPage; }
    void showContentForScollView(int page);

    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    CustomSegmentControl* tabBarView() const { return m_tabBarView; }
    UIImageView* tipImageView() const { return m_tipImageView; }
    UIImageView* tabSelectedView() const { return m_tabSelectedView; }
    UIView* mallView() const { return m_mallView; }
    UIButton* zqMoneyBtn() const { return m_zqMoneyBtn; }
    UIButton* goldBtn() const { return m_goldBtn; }
    MyBackpackViewController* myBackPackController() const { return m_myBackPackController; }
    GiftBoxViewController* giftBoxController() const { return m_giftBoxController; }
    UIViewController* modelViewController() const { return m_modelViewController; }

    // Segments.
    void changeToIndex(qint64 index) override;

    // Pager.
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    // Page 0's items and the item-use panel.
    void photoClickeWithIndex(const MyItemList& item) override;
    void onCloseMyBackpackModelViewController(int code) override;

private:
    void registerNotification();
    void handleNotify(const platform::Notification& notification);
    void notifyChangeSignInUserInfo(std::uint64_t uid);
    void drawTitleViewForUniversities();
    void drawScrollView();
    void drawBottomView();
    void getUserInfo();
    void setUiSmallRedPoint();
    void fadeView();
    void closeModelViewController();

    int m_currentPage = 0;
    QPointF m_preScrollPoint;
    bool m_dismissPrepared = false;
    QPointer<UIScrollView> m_contentScrollView;            // owned by the view
    QPointer<UIView> m_mallView;                           // owned by the view
    QPointer<UIButton> m_zqMoneyBtn;                       // owned by the corner
    QPointer<UIButton> m_goldBtn;                          // owned by the corner
    QPointer<CustomSegmentControl> m_tabBarView;           // owned by the header
    QPointer<UIImageView> m_tipImageView;                  // owned by the segments
    QPointer<UIImageView> m_tabSelectedView;               // owned by the segments
    QPointer<MyBackpackViewController> m_myBackPackController; // a child
    QPointer<GiftBoxViewController> m_giftBoxController;       // a child from its first showing
    QPointer<UIViewController> m_modelViewController;          // a child while open
    NotificationObservers m_observers;                     // last: removed before the rest goes
};
