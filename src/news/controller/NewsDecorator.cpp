#include "news/controller/NewsDecorator.h"

#include "news/controller/NewsViewController.h"
#include "news/db/NewsCacheManager.h"
#include "news/service/NewsService.h"

#include "foundation/category/CommonMethods.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/SNSRefreshTimeManager.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"

#include "uikit/UITableView.h"

#include <QPointer>

namespace {

// Ends the pull-down animation. Stopped first: a refresh that ends at once (no network) would
// otherwise leave the header's reveal scroll running past the close, and the list open.
void endRefreshing(UITableView* table)
{
    table->setContentOffset(table->contentOffset(), false);
    zq_endRefreshing(table);
}

} // namespace

NewsDecorator::~NewsDecorator() = default;

void NewsDecorator::showFailure(const QString& message)
{
    // A cancelled request has no text and shows nothing.
    if (!message.isEmpty())
        ProgressHUDEx::instance().showDetailMsg(message, kFailureTextSeconds);
}

NewsViewController* NewsDecorator::screen() const
{
    return dynamic_cast<NewsViewController*>(controller());
}

void NewsDecorator::viewDidLoad()
{
    ZqBaseControllerDecorator::viewDidLoad();
    NewsViewController* list = screen();
    if (!list)
        return;
    list->addRefreshHeaderView();
    auto* look = TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircleAndTime);
    zq_refreshControl(list->contentTableView())->setContainView(look);
    list->addLoadMoreFooterView();
    list->setNewsArray(NewsCacheManager::instance().newsInfoCache());
    QPointer<NewsViewController> guard(list);
    m_loadMoreToken = platform::NotificationCenter::defaultCenter().addObserver(kLoadMoreNewsNotification,
                                                                                 [guard](const platform::Notification&) {
                                                                                     if (guard)
                                                                                         guard->loadMoreData();
                                                                                 });
}

void NewsDecorator::viewDidDisappear(bool animated)
{
    ZqBaseControllerDecorator::viewDidDisappear(animated);
    if (NewsViewController* list = screen())
        endRefreshing(list->contentTableView());
}

void NewsDecorator::initNavigationHeader()
{
    ZqBaseControllerDecorator::initNavigationHeader();
    if (NewsViewController* list = screen())
        list->navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("News_lb_Title_Normal")));
}

void NewsDecorator::initServiceData()
{
    ZqBaseControllerDecorator::initServiceData();
    m_newsService = ZqBaseService::create<NewsService>();
    loadDefaultData();
    if (NewsViewController* list = screen())
        zq_beginRefreshing(list->contentTableView());
}

void NewsDecorator::loadDefaultData()
{
    QPointer<NewsViewController> guard(screen());
    m_newsService->getNewsListByGetServiceMsgWayType(
        NewsService::WayTypeStored,
        [guard](bool) {
            if (guard)
                guard->contentTableView()->reloadData();
        },
        {});
}

void NewsDecorator::loadData()
{
    ZqBaseControllerDecorator::loadData();
    NewsViewController* list = screen();
    if (!list || !m_newsService)
        return;
    UITableView* table = list->contentTableView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        endRefreshing(table);
        return;
    }
    zq_setLoadMoreFlag(table, ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    list->setPagingEnded(false);
    QPointer<NewsViewController> guard(list);
    m_newsService->getNewsListByGetServiceMsgWayType(
        NewsService::WayTypeLatest,
        [guard](bool) {
            if (!guard)
                return;
            SNSRefreshTimeManager::storeNewsUpdateTime();
            guard->contentTableView()->reloadData();
            endRefreshing(guard->contentTableView());
        },
        [guard](const QString& message) {
            if (!guard)
                return;
            endRefreshing(guard->contentTableView());
            showFailure(message);
        });
}

void NewsDecorator::loadMoreData()
{
    ZqBaseControllerDecorator::loadMoreData();
    NewsViewController* list = screen();
    if (!list || !m_newsService)
        return;
    UITableView* table = list->contentTableView();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(table);
        return;
    }
    QPointer<NewsViewController> guard(list);
    m_newsService->getNewsListByGetServiceMsgWayType(
        NewsService::WayTypeMore,
        [guard](bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                              : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
            guard->setPagingEnded(!hasMore);
            // A short last page still brought items, and the held-back item now shows.
            table->reloadData();
            zq_endLoadMore(table);
        },
        [guard](const QString& message) {
            if (!guard)
                return;
            zq_endLoadMore(guard->contentTableView());
            showFailure(message);
        });
}
