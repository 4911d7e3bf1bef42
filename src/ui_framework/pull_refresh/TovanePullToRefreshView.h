#pragma once

#include "ui_framework/pull_refresh/ZqRefreshControlContainViewDelegate.h"
#include "ui_framework/view/ZqBaseView.h"

#include "uikit/CAAnimation.h"

#include <memory>

class UIImageView;
class UILabel;

// The application's look of a pull-to-refresh control: a circle picture that turns while the
// list refreshes and, in the news style, a line saying when the list was last refreshed.
class TovanePullToRefreshView : public ZqBaseView, public ZqRefreshControlContainViewDelegate {
public:
    enum ContentViewType : qint64 { TypeCircle = 0, TypeCircleAndTime = 1 };

    // A view of the given type with its subviews in place (the control sizes the view itself).
    static TovanePullToRefreshView* create(qint64 contentViewType);

    qint64 contentViewType() const { return m_type; }
    UIImageView* circleImageView() const { return m_circleImageView; }
    // The time line; none for the circle-only type.
    UILabel* timeLable() const { return m_timeLabel; }
    const std::shared_ptr<CABasicAnimation>& animation() const { return m_animation; }

    // Shows "last refreshed" with the stored news refresh time worded relative to now.
    void setLastRefreshTime();

    void zq_refreshControl(ZqRefreshControl* control, double draggedOffset, double progress) override;
    void zq_refreshControlWillTriggerRefresh(ZqRefreshControl* control) override;
    void zq_refreshControlWillFinishRefresh(ZqRefreshControl* control) override;

protected:
    explicit TovanePullToRefreshView(qint64 contentViewType);
    void initSubViews() override;

private:
    qint64 m_type;
    UIImageView* m_circleImageView = nullptr; // owned as a subview
    UILabel* m_timeLabel = nullptr;           // owned as a subview
    std::shared_ptr<CABasicAnimation> m_animation;
};
