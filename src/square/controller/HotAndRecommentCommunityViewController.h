#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIScrollView.h"

class HotCommunityViewController;
class RecommentCommunityViewController;
class UIImageView;

// The community browse: "热门" (hot communities) and "推荐" (recommended ones) on two pages
// under a segment control in the header, switched by the control or a swipe. Each page is made,
// with its own group service, and starts loading the first time it shows; touching the
// selected segment again reloads its page. The header's right button opens the community
// search. Main thread.
class HotAndRecommentCommunityViewController : public ZqBaseViewController,
                                               public CustomSegmentControlDelegate,
                                               public UIScrollViewDelegate {
public:
    static constexpr qint64 kHotPage = 0;
    static constexpr qint64 kRecommentPage = 1;

    ~HotAndRecommentCommunityViewController() override;

    void initNavigationHeader() override;
    void initContentView() override;

    HotCommunityViewController* hotCommunityController();
    RecommentCommunityViewController* recommentCommunityController();
    void showViewAtIndex(qint64 index);

    void changeToIndex(qint64 index) override;
    void doubleClickIndex(qint64 index) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;
    // Opens the community search page.
    void rightHeaderButtonClick(UIButton* button) override;

    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* thumbImageView() const { return m_thumbImageView; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    HotCommunityViewController* existingHotCommunityController() const { return m_hotCommunityController; }
    RecommentCommunityViewController* existingRecommentCommunityController() const { return m_recommentCommunityController; }

private:
    CustomSegmentControl* m_segmentControl = nullptr; // owned by the navigation header
    UIImageView* m_thumbImageView = nullptr;          // owned by the segment control
    UIScrollView* m_contentScrollView = nullptr;      // owned by the view
    HotCommunityViewController* m_hotCommunityController = nullptr;             // a child: owned by this screen
    RecommentCommunityViewController* m_recommentCommunityController = nullptr; // a child: owned by this screen
};
