#pragma once

#include "uikit/UIView.h"

class RefreshFooterView;
class UIActivityIndicatorView;
class UILabel;

// What the state footer tells its screen; both optional.
class RefreshFooterViewDelegate {
public:
    virtual ~RefreshFooterViewDelegate() = default;
    virtual void loadMoreData(RefreshFooterView*) {}
    virtual void loadDefaultData(RefreshFooterView*) {}
};

// A table footer switched by number: 2 "上拉，加载更多", 3 and 4 "加载中..." with a spinner
// (asking the delegate for more, or for the default data), 5 "已经到底了～"; any other number
// (1 at creation) hides it at zero height. Main thread only.
class RefreshFooterView : public UIView {
public:
    enum LoadState : qint32 { StateNone = 1, StatePullToLoad = 2, StateLoadingMore = 3, StateLoadingDefault = 4, StateAtEnd = 5 };

    explicit RefreshFooterView(const QRectF& frame);

    RefreshFooterViewDelegate* delegate() const { return m_delegate; }
    // Not owned; clear it before the delegate goes.
    void setDelegate(RefreshFooterViewDelegate* delegate) { m_delegate = delegate; }
    void refreshFootViewWithState(qint32 state);
    qint32 getFooterViewState() const { return m_loadState; }

    UILabel* titleLable() const { return m_titleLabel; }
    UIActivityIndicatorView* activityView() const { return m_activityView; }

private:
    void showText(const QString& text, bool besideSpinner, bool spinning);

    RefreshFooterViewDelegate* m_delegate = nullptr;
    UILabel* m_titleLabel;                   // owned as a subview
    UIActivityIndicatorView* m_activityView; // owned as a subview
    qint32 m_loadState = StateNone;
};
