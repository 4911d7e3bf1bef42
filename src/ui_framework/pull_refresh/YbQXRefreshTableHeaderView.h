#pragma once

#include "ui_framework/pull_refresh/detail/ArrowRefreshParts.h"

#include "uikit/UIView.h"

#include <QDateTime>

#include <memory>

class UIScrollView;
class YbQXRefreshTableHeaderView;

// What the arrow header asks of its screen.
class YbQXRefreshTableHeaderViewDelegate {
public:
    virtual ~YbQXRefreshTableHeaderViewDelegate() = default;
    virtual void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) = 0;
    virtual bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) = 0;
    // When the list last loaded; an invalid time (the default) leaves the line empty.
    virtual QDateTime zqRefreshTableHeaderDataSourceLastUpdated(YbQXRefreshTableHeaderView*) { return {}; }
};

// An older pull-down header placed just above a table: a flipping arrow, a status line and a
// last-updated line. The screen drives it from its own scroll callbacks and reports the end of
// its load; until then the list stays open 60 points. Main thread only.
class YbQXRefreshTableHeaderView : public UIView {
public:
    using State = ui_framework::detail::ArrowRefreshParts::State;
    static constexpr double kTriggerDistance = 65;
    static constexpr double kOpenInset = 60;

    YbQXRefreshTableHeaderView(const QRectF& frame, const UIImage& arrowImage, const QRectF& arrowFrame);
    // With "blueArrow.png" at (25, height - 65, 30, 55).
    explicit YbQXRefreshTableHeaderView(const QRectF& frame);
    // The lists' grey-arrow header: "YbQX_RTH_arrow2.png" with a grey spinner at
    // (95, height - 47, 20, 20), a 12-point status line and a 9-point time line, on clear.
    static YbQXRefreshTableHeaderView* greyArrowHeader(const QRectF& frame);
    ~YbQXRefreshTableHeaderView() override;

    YbQXRefreshTableHeaderViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(YbQXRefreshTableHeaderViewDelegate* delegate) { m_delegate = delegate; }
    State state() const { return m_state; }
    void setState(State state);
    bool isRefreshLoading() const { return m_state == State::Loading; }

    // From the screen's scroll view callbacks.
    void zqRefreshScrollViewDidScroll(UIScrollView* scrollView);
    void zqRefreshScrollViewDidEndDragging(UIScrollView* scrollView);
    void zqRefreshScrollViewDataSourceDidFinishedLoading(UIScrollView* scrollView);
    // Starts a refresh without a pull (nothing while one runs).
    void zqRefreshScrollViewForceScrollToStartLoading(UIScrollView* scrollView);
    // Opens the 60-point top inset.
    void zqRefreshScrollViewDidEndDragging(UIScrollView* scrollView, bool adjustContentInsetWithAnimated);
    void refreshLastUpdatedDate();
    void triggerDelegateRefresh();

    UILabel* lastUpdatedLabel() const { return m_lastUpdated; }
    UILabel* statusLabel() const { return m_parts->statusLabel(); }
    UIImageView* arrowImage() const { return m_parts->arrow(); }
    UIActivityIndicatorView* activityView() const { return m_parts->activityView(); }

private:
    bool delegateIsLoading();

    UILabel* m_lastUpdated; // owned as a subview
    std::unique_ptr<ui_framework::detail::ArrowRefreshParts> m_parts;
    State m_state = State::Normal;
    YbQXRefreshTableHeaderViewDelegate* m_delegate = nullptr;
};
