#pragma once

#include "square/controller/HotPostAndTeamPages.h"
#include "square/controller/SearchTeamAndPostComponent.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIScrollView.h"

#include <memory>

class HotPostViewController;
class HotTeamViewController;
class UIImageView;

// The square's browse of posts and teams: "热帖" (the hot posts) and "小组" (hot teams and the
// categories) on two pages under a segment control in the header, switched by the control or a
// swipe; touching the selected segment reloads its page. It opens on either page and makes each
// page the first time it shows. The search button lays the search bar over the header. Main
// thread.
class HotPostAndTeamViewController : public ZqBaseViewController,
                                     public HotPostAndTeamPages,
                                     public CustomSegmentControlDelegate,
                                     public UIScrollViewDelegate,
                                     public SearchScopeAndPostDelegate {
public:
    explicit HotPostAndTeamViewController(qint64 showIndex);
    static HotPostAndTeamViewController* initWithShowIndex(qint64 showIndex);
    ~HotPostAndTeamViewController() override;

    void initNavigationHeader() override;
    void initContentView() override;

    HotPostViewController* hotPostViewController();
    HotTeamViewController* hotTeamViewController();
    // 1: the hot posts' comment inputs close, the teams page is made; 0: the posts page is made.
    void showViewAtIndex(qint64 index);

    // Selects the segment and shows its page (the hot posts' empty row asks for the teams).
    void changeIndex(qint64 index) override;
    void changeToIndex(qint64 index) override;
    void doubleClickIndex(qint64 index) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

    // The search bar over the header, with the keyboard; the comment inputs stop following the
    // keyboard meanwhile.
    void rightHeaderButtonClick(UIButton* button) override;
    void searchScopeAndPostDidEndSearch() override;

    qint64 currentSelectedIndex() const { return m_currentSelectedIndex; }
    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* thumbImageView() const { return m_thumbImageView; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    SearchTeamAndPostComponent* searchTeamAndPostComponent() const { return m_searchTeamAndPostComponent.get(); }
    HotPostViewController* existingHotPostViewController() const { return m_hotPostViewController; }
    HotTeamViewController* existingHotTeamViewController() const { return m_hotTeamViewController; }

private:
    qint64 m_currentSelectedIndex = kHotPostsPage;
    CustomSegmentControl* m_segmentControl = nullptr;            // owned by the navigation header
    UIImageView* m_thumbImageView = nullptr;                     // owned by the segment control
    UIScrollView* m_contentScrollView = nullptr;                 // owned by the view
    HotPostViewController* m_hotPostViewController = nullptr;    // a child: owned by this screen
    HotTeamViewController* m_hotTeamViewController = nullptr;    // a child: owned by this screen
    std::unique_ptr<SearchTeamAndPostComponent> m_searchTeamAndPostComponent;
};
