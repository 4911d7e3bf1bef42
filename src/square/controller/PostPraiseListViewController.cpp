#include "square/controller/PostPraiseListViewController.h"

#include "square/controller/detail/PagedLoad.h"
#include "square/service/PostService.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshControl.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"

#include <QPointer>

namespace {

bool praiseListNoMoreShown(UITableView* table)
{
    ZqRefreshControl* control = zq_loadMoreControl(table);
    const auto* footer = control ? dynamic_cast<ZqRefreshLoadMoreContentView*>(control->containView()) : nullptr;
    return footer && footer->loadMoreFlag() == ZqRefreshLoadMoreContentView::LoadMoreNoMoreData;
}

} // namespace

PostPraiseListViewController::PostPraiseListViewController()
    : m_praiseArray(std::make_shared<SquareCacheList<PraiseInfo>>())
{
}

PostPraiseListViewController::~PostPraiseListViewController() = default;

void PostPraiseListViewController::setPraiseArray(const QList<std::shared_ptr<PraiseInfo>>& praises)
{
    auto list = std::make_shared<SquareCacheList<PraiseInfo>>();
    list->addObjectsFromArray(praises);
    m_praiseArray = std::move(list);
}

void PostPraiseListViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_postService = ZqBaseService::create<PostService>();
}

void PostPraiseListViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    contentTableView()->setBackgroundColor(QColor(QStringLiteral("#F9F9F9")));
    addLoadMoreFooterView();
}

void PostPraiseListViewController::initNavigationHeader()
{
    ZqBasePullRefreshTableViewController::initNavigationHeader();
    navigationHeader()->setupTitle(
        platform::localizedString(QStringLiteral("PostPraiseListViewController_commonHeader_title_PostPraiseList")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void PostPraiseListViewController::initServiceData()
{
    ZqBasePullRefreshTableViewController::initServiceData();
    const QPointer<PostPraiseListViewController> guard(this);
    // A failed first page leaves the praises the screen was given.
    m_postService->getPraiseListByPostID(
        m_postID,
        [guard] {
            if (!guard)
                return;
            guard->m_firstPageLoaded = true;
            guard->m_praiseArray = SquareCacheManager::instance().postPraiseArrayForId(guard->m_postID);
            guard->contentTableView()->reloadData();
        },
        {});
}

void PostPraiseListViewController::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    UITableView* table = contentTableView();
    if (!m_firstPageLoaded || m_pageLoading || praiseListNoMoreShown(table)) {
        zq_endLoadMore(table);
        return;
    }
    m_pageLoading = true;
    const QPointer<PostPraiseListViewController> guard(this);
    // Every answered page ends the footer's loading; a short page (an empty one included) is
    // the last, after which the footer asks no more.
    m_postService->getPraiseListMoreByPostID(
        m_postID,
        [guard](bool hasMore) {
            if (!guard)
                return;
            guard->m_pageLoading = false;
            UITableView* table = guard->contentTableView();
            paged_load::setHasMore(table, hasMore);
            table->reloadData();
            zq_endLoadMore(table);
        },
        [guard](const QString&) {
            if (!guard)
                return;
            guard->m_pageLoading = false;
            zq_endLoadMore(guard->contentTableView());
        });
}

int PostPraiseListViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, QVariant::fromValue(m_praiseArray))) : 0;
}

qreal PostPraiseListViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(m_praiseArray)) : 0;
}

UITableViewCell* PostPraiseListViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell =
        cellHandler() ? cellHandler()->cellForRowAtIndexPath(tableView, indexPath, QVariant::fromValue(m_praiseArray)) : nullptr;
    return cell ? cell : ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void PostPraiseListViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, QVariant::fromValue(m_praiseArray));
}
