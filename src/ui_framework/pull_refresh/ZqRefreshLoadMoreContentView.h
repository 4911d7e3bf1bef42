#pragma once

#include "ui_framework/pull_refresh/ZqRefreshControlContainViewDelegate.h"

#include "uikit/UIView.h"

class UIActivityIndicatorView;
class UILabel;

// The look of a load-more control: one line telling the user to pull, to let go, or that there
// is nothing more, and a spinner while the next page loads. The screen sets loadMoreFlag after
// each page; with it set, letting go loads nothing.
class ZqRefreshLoadMoreContentView : public UIView, public ZqRefreshControlContainViewDelegate {
public:
    enum LoadMoreFlag : qint64 { LoadMoreAvailable = 0, LoadMoreNoMoreData = 1 };

    explicit ZqRefreshLoadMoreContentView(const QRectF& frame = QRectF());

    qint64 loadMoreFlag() const { return m_loadMoreFlag; }
    void setLoadMoreFlag(qint64 flag) { m_loadMoreFlag = flag; }
    UIActivityIndicatorView* activityView() const { return m_activityView; }
    // Made on first read; it stays centred whenever its text changes.
    UILabel* messageLabel();

    // Spinner on (text hidden) or off.
    void showActivityIndicatorView(bool show);

    void zq_refreshControl(ZqRefreshControl* control, double draggedOffset, double progress) override;
    bool zq_refreshControlCanTriggered(ZqRefreshControl* control) override;
    void zq_refreshControlWillTriggerRefresh(ZqRefreshControl* control) override;
    void zq_refreshControlWillFinishRefresh(ZqRefreshControl* control) override;

    void layoutSubviews() override;

private:
    void setMessage(const QString& text);

    UIActivityIndicatorView* m_activityView; // owned as a subview
    UILabel* m_messageLabel = nullptr;       // owned as a subview
    qint64 m_loadMoreFlag = LoadMoreAvailable;
};
