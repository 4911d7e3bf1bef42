#pragma once

#include "shell/browser/ZqActivity.h"

#include "uikit/UIScrollView.h"
#include "uikit/UIView.h"

#include <QList>
#include <QPointer>

class UIButton;
class UIImageView;
class ZqActivityPageControl;

// The share sheet's grid: the available actions as paged cells of icon and title, the page
// dots and the cancel button.
class ZqActivityView : public UIView, public UIScrollViewDelegate {
public:
    ZqActivityView(const QRectF& frame, const QList<ZqActivityPtr>& activities, ZqActivityViewController* sheet);
    ~ZqActivityView() override;

    // Keeps the available ones, in order.
    void setActivities(const QList<ZqActivityPtr>& activities);
    const QList<ZqActivityPtr>& activities() const { return m_activities; }
    UIView* viewForActivity(const ZqActivity& activity, int index, qreal x, qreal y);
    UIScrollView* scrollView() const { return m_scrollView; }
    ZqActivityPageControl* pageControl() const { return m_pageControl; }
    UIButton* cancelButton() const { return m_cancelButton; }
    // The cells, in the order of the available actions.
    const QList<UIView*>& cells() const { return m_cells; }

    void buttonPressed(int tag);
    void cancelButtonPressed();
    void pageControlValueChanged();
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;
    void layoutSubviews() override;

private:
    bool isLandscape() const;
    void placeCells(bool landscape);
    void updatePaging(bool landscape);

    QList<ZqActivityPtr> m_activities;
    QPointer<QObject> m_activityViewController; // the sheet that owns this view
    UIImageView* m_backgroundImageView;  // subviews, owned by this view
    UIScrollView* m_scrollView;
    ZqActivityPageControl* m_pageControl;
    UIButton* m_cancelButton;
    QList<UIView*> m_cells; // subviews of the scroll view
};
