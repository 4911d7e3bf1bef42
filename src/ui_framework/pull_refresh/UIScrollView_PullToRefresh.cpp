#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"

#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "uikit/UIScrollView.h"

namespace {

ZqRefreshControl* lastControlAt(UIScrollView* scrollView, ZqRefreshControl::Position position)
{
    const auto& subviews = scrollView->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        auto* control = dynamic_cast<ZqRefreshControl*>(*it);
        if (control && control->position() == position)
            return control;
    }
    return nullptr;
}

} // namespace

ZqRefreshControl* zq_addPullToRefreshWithActionHandler(UIScrollView* scrollView, ZqRefreshControl::ActionHandler handler)
{
    auto* control = new ZqRefreshControl();
    control->setFrame(QRectF(0, -control->height(), scrollView->bounds().width(), control->height()));
    control->setScrollView(scrollView);
    control->setRefreshActionHandler(std::move(handler));
    scrollView->addSubview(control);
    return control;
}

ZqRefreshControl* zq_addPullToLoadMoreWithActionHandler(UIScrollView* scrollView, ZqRefreshControl::ActionHandler handler)
{
    auto* control = new ZqRefreshControl();
    control->setPosition(ZqRefreshControl::PositionBottom);
    control->setFrame(QRectF(0, scrollView->bounds().height(), scrollView->bounds().width(), control->height()));
    auto* content = new ZqRefreshLoadMoreContentView();
    content->setContentMode(UIViewContentMode::Redraw);
    content->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    control->setContainView(content);
    control->setScrollView(scrollView);
    control->setRefreshActionHandler(std::move(handler));
    scrollView->addSubview(control);
    return control;
}

void zq_addPullToRefreshWithActionHandler(UIScrollView* scrollView, ZqRefreshControl::ActionHandler refreshHandler,
                                          ZqRefreshControl::ActionHandler loadMoreHandler)
{
    zq_addPullToRefreshWithActionHandler(scrollView, std::move(refreshHandler));
    zq_addPullToLoadMoreWithActionHandler(scrollView, std::move(loadMoreHandler));
}

ZqRefreshControl* zq_refreshControl(UIScrollView* scrollView)
{
    return lastControlAt(scrollView, ZqRefreshControl::PositionTop);
}

ZqRefreshControl* zq_loadMoreControl(UIScrollView* scrollView)
{
    return lastControlAt(scrollView, ZqRefreshControl::PositionBottom);
}

void zq_beginRefreshing(UIScrollView* scrollView)
{
    if (ZqRefreshControl* control = zq_refreshControl(scrollView))
        control->beginRefreshing();
}

void zq_endRefreshing(UIScrollView* scrollView)
{
    if (ZqRefreshControl* control = zq_refreshControl(scrollView))
        control->endRefreshing();
}

void zq_beginLoadMore(UIScrollView* scrollView)
{
    if (ZqRefreshControl* control = zq_loadMoreControl(scrollView))
        control->beginRefreshing();
}

void zq_endLoadMore(UIScrollView* scrollView)
{
    if (ZqRefreshControl* control = zq_loadMoreControl(scrollView))
        control->endRefreshing();
}

void zq_setLoadMoreFlag(UIScrollView* scrollView, qint64 flag)
{
    ZqRefreshControl* control = zq_loadMoreControl(scrollView);
    if (auto* content = control ? dynamic_cast<ZqRefreshLoadMoreContentView*>(control->containView()) : nullptr)
        content->setLoadMoreFlag(flag);
}
