#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIScrollView.h"

#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QString>

#include <memory>

class BadgeView;
class MessageBoxService;
class MyMessageBoxChildViewController;
class UIImageView;

// "我的消息": the three message boxes side by side on a paging strip under a three-part switch
// ("赞", "回复", "@我") with an unread badge on each part. It opens on the first box with
// unread messages; a page is made (and loads, which marks its box read) the first time it is
// shown, and a tap on the selected part reloads it. The badges follow the service's counts.
// Main thread.
class MyMessageBoxViewController : public ZqBaseViewController,
                                   public CustomSegmentControlDelegate,
                                   public UIScrollViewDelegate {
public:
    enum PageIndex : qint64 { kPraisePage = 0, kReplyPage = 1, kAtPage = 2 };
    static constexpr qint64 kPageCount = 3;
    static constexpr qreal kSegmentHeight = 44;

    explicit MyMessageBoxViewController(std::shared_ptr<MessageBoxService> service);
    ~MyMessageBoxViewController() override;

    void initNavigationHeader() override;
    // The switch, the strip and the badges; then the first page and the count observer.
    void initContentView() override;

    void createSegmentControl();
    void createContentScrollView();
    void addBadgeView();
    // Sets the badges and shows the first box with unread messages (praise, replies, mentions).
    void refreshUnreadCount();
    // The badges only.
    void handleNotification();
    // "" for 0, the number up to 99, "99+" above.
    static QString getBadgeTextWithNum(qint64 count);

    void changeToIndex(qint64 index) override;
    void doubleClickIndex(qint64 index) override;
    // Makes the page on its first showing; empties its badge when its box has nothing unread.
    void showViewAtIndex(qint64 index);

    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    const std::shared_ptr<MessageBoxService>& messageBoxservice() const { return m_messageBoxservice; }
    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* thumbImageView() const { return m_thumbImageView; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    BadgeView* badgeViewAtIndex(qint64 index) const;
    // The page, made on first read; none for another index.
    MyMessageBoxChildViewController* pageAtIndex(qint64 index);
    // The page if it was made.
    MyMessageBoxChildViewController* existingPageAtIndex(qint64 index) const;

private:
    void setBadges();
    quint64 unreadCountOfPage(qint64 index) const;
    MyMessageBoxChildViewController* createPage(qint64 index);

    std::shared_ptr<MessageBoxService> m_messageBoxservice;
    CustomSegmentControl* m_segmentControl = nullptr; // owned by the view
    UIImageView* m_thumbImageView = nullptr;          // owned by the switch
    QPointer<UIScrollView> m_contentScrollView;       // owned by the view
    BadgeView* m_badgeViews[kPageCount] = {};         // owned by the switch's buttons
    MyMessageBoxChildViewController* m_pages[kPageCount] = {}; // owned as child controllers
    platform::ObserverToken m_unreadObserver;
};
