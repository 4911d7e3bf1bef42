#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIScrollView.h"

#include <QPointer>

class MyAllGroupViewController;
class MyManageGroupViewController;
class UIImageView;

// "我的群体": the user's communities and teams on two pages, "全部" and "我管理的", switched by
// a segment control or a swipe. Each page is made and loads the first time it shows, and keeps
// its content from then on. The plus button offers to create a team or a community. Main thread.
class MyGroupViewController : public ZqBaseViewController,
                              public CustomSegmentControlDelegate,
                              public UIScrollViewDelegate,
                              public UIActionSheetDelegate {
public:
    static inline const QString kTitle = QStringLiteral("我的群体");
    static constexpr qint64 kAllPage = 0;
    static constexpr qint64 kManagePage = 1;
    static constexpr qreal kSegmentHeight = 44;

    ~MyGroupViewController() override;

    void initNavigationHeader() override;
    void initContentView() override;

    // Made on first use, with their row chains.
    MyAllGroupViewController* allGroupViewController();
    MyManageGroupViewController* manageGroupViewController();
    // Makes sure the page of the index exists; other indexes do nothing.
    void showViewAtIndex(qint64 index);

    void changeToIndex(qint64 index) override;
    void doubleClickIndex(qint64) override {}
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    // The create sheet: "创建小组", "创建团体", "取消".
    void rightHeaderButtonClick(UIButton* button) override;
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;

    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* thumbImageView() const { return m_thumbImageView; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    // The pages made so far; none before.
    MyAllGroupViewController* existingAllGroupViewController() const { return m_allGroupViewController; }
    MyManageGroupViewController* existingManageGroupViewController() const { return m_manageGroupViewController; }
    UIActionSheet* actionSheet() const { return m_sheet; }

private:
    void createSegmentControl();
    void createContentScrollView();

    CustomSegmentControl* m_segmentControl = nullptr;                  // owned by the view
    UIImageView* m_thumbImageView = nullptr;                           // owned by the segment control
    UIScrollView* m_contentScrollView = nullptr;                       // owned by the view
    MyAllGroupViewController* m_allGroupViewController = nullptr;       // a child: owned by this screen
    MyManageGroupViewController* m_manageGroupViewController = nullptr; // a child: owned by this screen
    QPointer<UIActionSheet> m_sheet; // owned by the alert window while shown
};
