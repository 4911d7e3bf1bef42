#pragma once

#include "ui_framework/pull_refresh/ZqRefreshControl.h"

class UIScrollView;

// Pull-to-refresh and pull-up load-more on any scroll view. Each control is a subview of the
// scroll view (which owns it); the screen's action starts its request, and when the request
// answers, whether it succeeded or not, the screen ends the refresh. Main thread only.

// A top control (filling-circle look) that runs `handler` when a pull past 50 points is let go.
ZqRefreshControl* zq_addPullToRefreshWithActionHandler(UIScrollView* scrollView, ZqRefreshControl::ActionHandler handler);
// A bottom control (text and spinner look) kept just below the content.
ZqRefreshControl* zq_addPullToLoadMoreWithActionHandler(UIScrollView* scrollView, ZqRefreshControl::ActionHandler handler);
void zq_addPullToRefreshWithActionHandler(UIScrollView* scrollView, ZqRefreshControl::ActionHandler refreshHandler,
                                          ZqRefreshControl::ActionHandler loadMoreHandler);

// The controls last added to the scroll view; none when it has none.
ZqRefreshControl* zq_refreshControl(UIScrollView* scrollView);
ZqRefreshControl* zq_loadMoreControl(UIScrollView* scrollView);

void zq_beginRefreshing(UIScrollView* scrollView);
void zq_endRefreshing(UIScrollView* scrollView);
void zq_beginLoadMore(UIScrollView* scrollView);
void zq_endLoadMore(UIScrollView* scrollView);
// Whether a pull up still loads (a ZqRefreshLoadMoreContentView::LoadMoreFlag), on the bottom
// control's text-and-spinner look; nothing for another look or none.
void zq_setLoadMoreFlag(UIScrollView* scrollView, qint64 flag);
