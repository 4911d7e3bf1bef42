#pragma once

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"

// What the square's paged lists do around each page they ask: whether a load may start, how it
// ends and what the footer shows after it. Main thread.
namespace paged_load {

// Ends the pull-down refresh of a first page or the pull-up load of a next one.
inline void end(UIScrollView* table, bool firstPage)
{
    if (firstPage)
        zq_endRefreshing(table);
    else
        zq_endLoadMore(table);
}

// False, with the network message shown and the running pull ended, while offline.
inline bool mayStart(UIScrollView* table, bool firstPage)
{
    if (CommonMethods::isNetworkAvaible(true))
        return true;
    end(table, firstPage);
    return false;
}

// The footer triggers again while more may follow, and shows its no-more text otherwise.
inline void setHasMore(UIScrollView* table, bool hasMore)
{
    zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                      : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

} // namespace paged_load
