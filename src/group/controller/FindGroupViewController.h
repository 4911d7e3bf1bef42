#pragma once

#include "group/controller/FindGroupSubViewController.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIScrollView.h"

#include <QPointer>

class UIImageView;

// Finding a group on the server: two segments over a paged area holding the number page and
// the keyword page. Main thread.
class FindGroupViewController : public ZqBaseViewController,
                                public CustomSegmentControlDelegate,
                                public UIScrollViewDelegate {
public:
    FindGroupViewController() = default;

    CustomSegmentControl* segmentControl() const { return m_segmentControl; }
    UIImageView* selectImageView() const { return m_selectImageView; }
    UIScrollView* contentScrollView() const { return m_contentScrollView; }
    FindGroupSubViewController* firstViewController() const { return m_firstViewController; }
    FindGroupSubViewController* secondViewController() const { return m_secondViewController; }

    void initNavigationHeader() override;
    void initContentView() override;

    void changeToIndex(qint64 index) override;
    void showViewAtIndex(qint64 index);
    FindGroupSubViewController* createFirstViewController();
    FindGroupSubViewController* createSecondViewController();

    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

private:
    FindGroupSubViewController* createPage(QPointer<FindGroupSubViewController>& page, qint64 type, qreal x);

    QPointer<CustomSegmentControl> m_segmentControl;
    QPointer<UIImageView> m_selectImageView;
    QPointer<UIScrollView> m_contentScrollView;
    QPointer<FindGroupSubViewController> m_firstViewController;  // a child screen
    QPointer<FindGroupSubViewController> m_secondViewController; // a child screen
};
