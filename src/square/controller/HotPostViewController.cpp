#include "square/controller/HotPostViewController.h"

#include "square/cache/SquareCacheManager.h"
#include "square/service/PostService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Log.h"

#include <QPointer>

#include <any>

namespace {

constexpr double kFailureSeconds = 1.0;

void showFailure(const QString& text)
{
    ProgressHUDEx::instance().showMsg(text, kFailureSeconds);
}

} // namespace

HotPostViewController* HotPostViewController::create()
{
    auto* page = ZqBaseViewController::create<HotPostViewController>();
    auto service = ZqBaseService::create<PostService>();
    auto handler = std::make_unique<HotPostCellHandler>(page, nullptr);
    handler->setPostService(service);
    page->setPostService(std::move(service));
    page->setCellHandler(std::move(handler));
    return page;
}

void HotPostViewController::initContentView()
{
    PostBaseViewController::initContentView();
    contentTableView()->setFrame(view()->bounds());
    refreshTableView();
}

void HotPostViewController::refreshTableView()
{
    zq_beginRefreshing(contentTableView());
}

void HotPostViewController::loadData()
{
    PostBaseViewController::loadData();
    UITableView* table = contentTableView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(table);
        return;
    }
    const QPointer<HotPostViewController> guard(this);
    postService()->getLatestHotPostList(
        [guard] {
            if (!guard)
                return;
            if (!guard->m_contentArray)
                guard->m_contentArray = SquareCacheManager::instance().hotPostArray();
            UITableView* table = guard->contentTableView();
            zq_setLoadMoreFlag(table, guard->m_contentArray->count() < kPageSize ? ZqRefreshLoadMoreContentView::LoadMoreNoMoreData
                                                                                : ZqRefreshLoadMoreContentView::LoadMoreAvailable);
            table->reloadData();
            zq_endRefreshing(table);
        },
        [guard](const QString& text) {
            LOG_INFO("获取最新热帖error = %@", text);
            showFailure(text);
            if (guard)
                zq_endRefreshing(guard->contentTableView());
        });
}

void HotPostViewController::loadMoreData()
{
    PostBaseViewController::loadMoreData();
    UITableView* table = contentTableView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(table);
        return;
    }
    const QPointer<HotPostViewController> guard(this);
    postService()->getHotPostListMore(
        [guard](bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                              : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
            table->reloadData();
            zq_endLoadMore(table);
        },
        [guard](const QString& text) {
            LOG_INFO("获取更多热帖error = %@", text);
            if (guard)
                zq_endLoadMore(guard->contentTableView());
            showFailure(text);
        });
}

void HotPostViewController::reloadTable(const platform::Notification& note)
{
    const quint64* postId = std::any_cast<quint64>(&note.object);
    if (!postId || !m_contentArray)
        return;
    const QList<std::shared_ptr<HotPostWithComment>>& rows = m_contentArray->getAllObjects();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows.at(row) && rows.at(row)->post && rows.at(row)->post->postId == *postId) {
            contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(int(row), 0)}, UITableViewRowAnimation::None);
            return;
        }
    }
}

void HotPostViewController::deletePost(const platform::Notification&)
{
    contentTableView()->reloadData();
}

int HotPostViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (!m_contentArray || !cellHandler())
        return 0;
    return int(cellHandler()->numberOfRowsInSection(tableView, section, tableData()));
}

qreal HotPostViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, tableData()) : 0;
}

UITableViewCell* HotPostViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, tableData())
                         : PostBaseViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void HotPostViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, tableData());
}
