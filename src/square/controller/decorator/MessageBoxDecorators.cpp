#include "square/controller/decorator/MessageBoxDecorators.h"

#include "square/cache/SquareCacheManager.h"
#include "square/controller/MyMessageBoxChildViewController.h"
#include "square/controller/handler/MyMessageBoxCellHandlers.h"
#include "square/service/MessageBoxService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "uikit/UITableView.h"

#include "platform/Log.h"

#include <QPointer>

namespace {

constexpr double kBoxFailureSeconds = 1.0;

} // namespace

void MessageBoxDecorator::loadData()
{
    ZqBaseControllerDecorator::loadData();
    load(MessageBoxService::kWayReload);
}

void MessageBoxDecorator::loadMoreData()
{
    ZqBaseControllerDecorator::loadMoreData();
    load(MessageBoxService::kWayLoadMore);
}

void MessageBoxDecorator::load(qint64 wayType)
{
    const std::shared_ptr<MessageBoxService> boxes = service();
    auto* page = dynamic_cast<MyMessageBoxChildViewController*>(controller());
    if (!boxes || !page)
        return;
    const QPointer<MyMessageBoxChildViewController> guard(page);
    const bool reload = wayType == MessageBoxService::kWayReload;
    const auto endAnimation = [guard, reload] {
        if (reload)
            zq_endRefreshing(guard->contentTableView());
        else
            zq_endLoadMore(guard->contentTableView());
    };
    const QVariant list = boxList();
    loadBox(
        *boxes, wayType,
        [this, guard, list, endAnimation](quint64, bool hasMore) {
            if (!guard)
                return;
            if (!guard->hasContentArray())
                guard->setContentArray(list);
            reloadTable(hasMore);
            endAnimation();
        },
        // The page owns this decorator: while the page lives, so does it.
        [this, guard, endAnimation](const QString& message) {
            if (!guard)
                return;
            logFailure(message);
            endAnimation();
            ProgressHUDEx::instance().showMsg(message, kBoxFailureSeconds);
        });
}

void MessageBoxDecorator::reloadTable(bool hasMore)
{
    auto* page = dynamic_cast<MyMessageBoxChildViewController*>(controller());
    if (!page)
        return;
    UITableView* table = page->contentTableView();
    zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                      : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    table->reloadData();
}

// ---- Mentions ----

void AtMessageBoxDecorator::loadBox(MessageBoxService& service, qint64 wayType, ListBlock success, FailureBlock failure)
{
    service.getMentionListWithBusinessType(0, wayType, std::move(success), std::move(failure));
}

QVariant AtMessageBoxDecorator::boxList() const
{
    return message_box_rows::dataOf(SquareCacheManager::instance().mentionArray());
}

void AtMessageBoxDecorator::logFailure(const QString& message) const
{
    LOG_INFO("@列表error = %@", message);
}

// ---- Replies and comments ----

void ReplyMessageBoxDecorator::loadBox(MessageBoxService& service, qint64 wayType, ListBlock success, FailureBlock failure)
{
    service.getCommentAndReplyListWithBusinessType(0, wayType, std::move(success), std::move(failure));
}

QVariant ReplyMessageBoxDecorator::boxList() const
{
    return message_box_rows::dataOf(SquareCacheManager::instance().commentAndreplyArray());
}

void ReplyMessageBoxDecorator::logFailure(const QString& message) const
{
    LOG_INFO("评论列表error = %@", message);
}

// ---- Praise ----

void PraiseMessageBoxDecorator::loadBox(MessageBoxService& service, qint64 wayType, ListBlock success, FailureBlock failure)
{
    service.getPraiseListWithBusinessType(0, wayType, std::move(success), std::move(failure));
}

QVariant PraiseMessageBoxDecorator::boxList() const
{
    return message_box_rows::dataOf(SquareCacheManager::instance().praiseArray());
}

void PraiseMessageBoxDecorator::logFailure(const QString& message) const
{
    LOG_INFO("点赞列表error = %@", message);
}
