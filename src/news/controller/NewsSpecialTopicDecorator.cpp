#include "news/controller/NewsSpecialTopicDecorator.h"

#include "news/controller/NewsDecorator.h"
#include "news/controller/NewsViewController.h"
#include "news/db/NewsCacheManager.h"
#include "news/service/NewsService.h"
#include "news/view/NewsSpecialTopicHeaderView.h"

#include "foundation/category/CommonMethods.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"

#include "uikit/UITableView.h"

#include <QPointer>

NewsSpecialTopicDecorator::NewsSpecialTopicDecorator(UIViewController* controller,
                                                     std::unique_ptr<ZqBaseControllerDecorator> nextDecorator, QString topicId)
    : ZqBaseControllerDecorator(controller, std::move(nextDecorator))
    , m_topicId(std::move(topicId))
{
}

NewsSpecialTopicDecorator::~NewsSpecialTopicDecorator() = default;

NewsViewController* NewsSpecialTopicDecorator::screen() const
{
    return dynamic_cast<NewsViewController*>(controller());
}

void NewsSpecialTopicDecorator::viewDidLoad()
{
    ZqBaseControllerDecorator::viewDidLoad();
    NewsViewController* list = screen();
    if (!list)
        return;
    list->addLoadMoreFooterView();
    m_headerView = ZqBaseView::create<NewsSpecialTopicHeaderView>(QRectF(0, 0, gScreenWidth, NewsSpecialTopicHeaderView::kHeight));
    list->contentTableView()->setTableHeaderView(m_headerView);
    list->setNewsArray(NewsCacheManager::instance().topicNewsCache());
    QPointer<NewsViewController> guard(list);
    m_loadMoreToken = platform::NotificationCenter::defaultCenter().addObserver(NewsDecorator::kLoadMoreNewsNotification,
                                                                                 [guard](const platform::Notification&) {
                                                                                     if (guard)
                                                                                         guard->loadMoreData();
                                                                                 });
}

void NewsSpecialTopicDecorator::initNavigationHeader()
{
    ZqBaseControllerDecorator::initNavigationHeader();
    if (NewsViewController* list = screen()) {
        list->navigationHeader()->setupLeftButtonWithDefaultImage();
        list->navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("News_Special_Topic")));
    }
}

void NewsSpecialTopicDecorator::initContentView()
{
    ZqBaseControllerDecorator::initContentView();
    m_newsService = ZqBaseService::create<NewsService>();
    loadDefaultData();
    loadData();
}

void NewsSpecialTopicDecorator::showPage(const std::shared_ptr<TopicInfo>& head)
{
    if (m_headerView && head)
        m_headerView->drawHeaderViewWithData(head);
    if (NewsViewController* list = screen())
        list->contentTableView()->reloadData();
}

void NewsSpecialTopicDecorator::loadDefaultData()
{
    QPointer<NewsViewController> guard(screen());
    m_newsService->getTopicNewsListWithTopicId(
        m_topicId, NewsService::WayTypeStored,
        [this, guard](const std::shared_ptr<TopicInfo>& head, bool) {
            if (guard)
                showPage(head);
        },
        {});
}

void NewsSpecialTopicDecorator::loadData()
{
    ZqBaseControllerDecorator::loadData();
    if (!m_newsService || !CommonMethods::isNetworkAvaible(true))
        return;
    QPointer<NewsViewController> guard(screen());
    m_newsService->getTopicNewsListWithTopicId(
        m_topicId, NewsService::WayTypeLatest,
        [this, guard](const std::shared_ptr<TopicInfo>& head, bool) {
            if (guard)
                showPage(head);
        },
        [guard](const QString& message) {
            if (guard)
                NewsDecorator::showFailure(message);
        });
}

void NewsSpecialTopicDecorator::loadMoreData()
{
    ZqBaseControllerDecorator::loadMoreData();
    NewsViewController* list = screen();
    if (!list || !m_newsService)
        return;
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(list->contentTableView());
        return;
    }
    QPointer<NewsViewController> guard(list);
    m_newsService->getTopicNewsListWithTopicId(
        m_topicId, NewsService::WayTypeMore,
        [guard](const std::shared_ptr<TopicInfo>&, bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            zq_setLoadMoreFlag(table, hasMore ? ZqRefreshLoadMoreContentView::LoadMoreAvailable
                                              : ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
            guard->setPagingEnded(!hasMore);
            table->reloadData();
            zq_endLoadMore(table);
        },
        [guard](const QString& message) {
            if (!guard)
                return;
            zq_endLoadMore(guard->contentTableView());
            NewsDecorator::showFailure(message);
        });
}
