#pragma once

#include "ui_framework/pull_refresh/detail/ArrowRefreshParts.h"

#include "uikit/UIView.h"

#include <memory>

class UIScrollView;
class YbQXRefreshTableFooterView;

// What the arrow footer asks of its screen; both optional.
class YbQXRefreshTableFooterDelegate {
public:
    virtual ~YbQXRefreshTableFooterDelegate() = default;
    virtual bool zqRefreshTableFooterDataSourceIsLoading(YbQXRefreshTableFooterView*) { return false; }
    virtual void zqRefreshTableFooterDidTriggerRefresh(YbQXRefreshTableFooterView*) {}
};

// The pull-up twin of the arrow header, for loading the next page by pulling beyond the end.
// Main thread only.
class YbQXRefreshTableFooterView : public UIView {
public:
    using State = ui_framework::detail::ArrowRefreshParts::State;

    YbQXRefreshTableFooterView(const QRectF& frame, const QString& arrowImageName, const QRectF& arrowFrame);
    // With "blueUpArrow.png" at (25, height - 65, 30, 55).
    explicit YbQXRefreshTableFooterView(const QRectF& frame);
    ~YbQXRefreshTableFooterView() override;

    YbQXRefreshTableFooterDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(YbQXRefreshTableFooterDelegate* delegate) { m_delegate = delegate; }
    State state() const { return m_state; }
    void setState(State state);

    void zqRefreshScrollViewDidScroll(UIScrollView* scrollView);
    void zqRefreshScrollViewDidEndDragging(UIScrollView* scrollView);
    void zqRefreshScrollViewDataSourceDidFinishedLoading(UIScrollView* scrollView);

    UILabel* statusLabel() const { return m_parts->statusLabel(); }
    UIImageView* arrowImage() const { return m_parts->arrow(); }
    UIActivityIndicatorView* activityView() const { return m_parts->activityView(); }

private:
    bool delegateIsLoading();
    // The bottom edge of what the list shows, in content coordinates.
    static double visibleBottom(UIScrollView* scrollView);

    std::unique_ptr<ui_framework::detail::ArrowRefreshParts> m_parts;
    State m_state = State::Normal;
    YbQXRefreshTableFooterDelegate* m_delegate = nullptr;
};
