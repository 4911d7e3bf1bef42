#include "square/controller/LifeSquareSubscriptionViewController.h"

#include "square/cache/SquareCacheManager.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "square/service/PostService.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Log.h"

#include <QPointer>

#include <any>

namespace {

void showFailureSubscribed(const QString& text)
{
    ProgressHUDEx::instance().showDetailMsg(text, LifeSquareSubscriptionViewController::kFailureSeconds);
}

} // namespace

// The scroll-to-top observation ends with its token.
LifeSquareSubscriptionViewController::~LifeSquareSubscriptionViewController() = default;

void LifeSquareSubscriptionViewController::initData()
{
    PostBaseViewController::initData();
    setPostService(ZqBaseService::create<PostService>());
}

void LifeSquareSubscriptionViewController::viewDidLoad()
{
    PostBaseViewController::viewDidLoad();
    const QPointer<LifeSquareSubscriptionViewController> guard(this);
    m_scrollToTopObserver = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareContainerViewController::kSubscriptionScrollToTopNotification, [guard](const platform::Notification&) {
            if (guard)
                guard->scrollToTop();
        });
}

void LifeSquareSubscriptionViewController::initContentView()
{
    PostBaseViewController::initContentView();
    // The table fills the page, which the container's pager makes as tall as the room above
    // the tab bar.
    contentTableView()->setFrame(view()->bounds());
    loadDefaultData();
}

void LifeSquareSubscriptionViewController::viewDidDisappear(bool animated)
{
    PostBaseViewController::viewDidDisappear(animated);
    zq_endRefreshing(contentTableView());
}

void LifeSquareSubscriptionViewController::takeCachedList()
{
    if (!m_contentArray)
        m_contentArray = SquareCacheManager::instance().subScribePostArray();
}

void LifeSquareSubscriptionViewController::loadDefaultData()
{
    const QPointer<LifeSquareSubscriptionViewController> guard(this);
    postService()->getSubscribePostListFromDB(
        [guard] {
            if (!guard)
                return;
            guard->takeCachedList();
            guard->contentTableView()->reloadData();
            guard->refreshView();
        },
        [](const QString&) {});
}

void LifeSquareSubscriptionViewController::refreshView()
{
    zq_beginRefreshing(contentTableView());
}

void LifeSquareSubscriptionViewController::scrollToTop()
{
    contentTableView()->setContentOffset(QPointF(0, 0), true);
}

void LifeSquareSubscriptionViewController::loadData()
{
    PostBaseViewController::loadData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(contentTableView());
        return;
    }
    const QPointer<LifeSquareSubscriptionViewController> guard(this);
    postService()->getLatestSubscribePostList(
        [guard] {
            if (!guard)
                return;
            guard->takeCachedList();
            UITableView* table = guard->contentTableView();
            zq_setLoadMoreFlag(table, ZqRefreshLoadMoreContentView::LoadMoreAvailable);
            zq_endRefreshing(table);
            table->reloadData();
        },
        [guard](const QString& text) {
            if (guard)
                zq_endRefreshing(guard->contentTableView());
            showFailureSubscribed(text);
        });
}

void LifeSquareSubscriptionViewController::loadMoreData()
{
    PostBaseViewController::loadMoreData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(contentTableView());
        return;
    }
    const QPointer<LifeSquareSubscriptionViewController> guard(this);
    postService()->getSubscribePostListMore(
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
            if (guard)
                zq_endLoadMore(guard->contentTableView());
            showFailureSubscribed(text);
        });
}

void LifeSquareSubscriptionViewController::reloadTable(const platform::Notification& note)
{
    const quint64* id = std::any_cast<quint64>(&note.object);
    if (!id || !m_contentArray)
        return;
    const QList<std::shared_ptr<PostWithComment>> rows = m_contentArray->getAllObjects();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const std::shared_ptr<PostInfo> post = rows.at(row) ? rows.at(row)->postInfo : nullptr;
        if (!post)
            continue;
        if (post->postId == *id) {
            contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(int(row), 0)}, UITableViewRowAnimation::None);
            return;
        }
        if (post->scope && post->scope->scopeId == *id) {
            contentTableView()->reloadData();
            return;
        }
    }
}

void LifeSquareSubscriptionViewController::deletePost(const platform::Notification&)
{
    contentTableView()->reloadData();
}

int LifeSquareSubscriptionViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    if (!m_contentArray || !cellHandler())
        return 0;
    return int(cellHandler()->numberOfRowsInSection(tableView, section, tableData()));
}

qreal LifeSquareSubscriptionViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, tableData()) : 0;
}

UITableViewCell* LifeSquareSubscriptionViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                             const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, tableData())
                         : PostBaseViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void LifeSquareSubscriptionViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler() && m_contentArray && m_contentArray->count() > 0)
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, tableData());
}
