#pragma once

#include "ui_framework/pull_refresh/ZqRefreshControlContainViewDelegate.h"

#include "uikit/UIView.h"

class UIActivityIndicatorView;

// The default look of a refresh control: a thin circle that closes clockwise from the top as
// the user pulls, and a spinner in its place while the list refreshes.
class ZqCircleContentView : public UIView, public ZqRefreshControlContainViewDelegate {
public:
    enum State : qint64 { StateInitial = 0, StateRefreshing = 1, StateFinished = 2 };

    explicit ZqCircleContentView(const QRectF& frame = QRectF());

    State state() const { return m_state; }
    double progress() const { return m_progress; }
    // Redraws only when the value changes.
    void setProgress(double progress);
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size) { m_contentSize = size; }
    QColor circleTintColor() const { return m_tintColor; }
    void setCircleTintColor(const QColor& color) { m_tintColor = color; }
    UIActivityIndicatorView* activityView() const { return m_activityView; }

    // Spinner on (circle hidden) or off.
    void showActivityIndicatorView(bool show);

    void zq_refreshControl(ZqRefreshControl* control, double draggedOffset, double progress) override;
    void zq_refreshControlWillTriggerRefresh(ZqRefreshControl* control) override;
    void zq_refreshControlWillFinishRefresh(ZqRefreshControl* control) override;

    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    UIActivityIndicatorView* m_activityView; // owned as a subview
    State m_state = StateInitial;
    double m_progress = 0;
    QSizeF m_contentSize;
    QColor m_tintColor;
};
