#include "square/controller/SearchCommunityByCategoryResultViewController.h"

#include "square/controller/detail/PagedLoad.h"
#include "square/controller/handler/SearchCommunityResultCellHandlers.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/CommonMethods.h"

#include <QPointer>

SearchCommunityByCategoryResultViewController* SearchCommunityByCategoryResultViewController::createWithCategoryInfo(
    const std::shared_ptr<CategoryInfo>& category)
{
    auto* screen = ZqBaseViewController::create<SearchCommunityByCategoryResultViewController>();
    screen->setCellHandler(std::make_unique<SearchCategoryCommmunityResultCellHandler>(screen, nullptr));
    screen->setCategoryInfo(category);
    return screen;
}

void SearchCommunityByCategoryResultViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void SearchCommunityByCategoryResultViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    addLoadMoreFooterView();
}

void SearchCommunityByCategoryResultViewController::viewDidLoad()
{
    ZqBasePullRefreshTableViewController::viewDidLoad();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(m_categoryInfo ? m_categoryInfo->name : QString());
    loadCategoryCommunityData();
}

void SearchCommunityByCategoryResultViewController::loadCategoryCommunityData()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    m_dataArray.emplace();
    contentTableView()->reloadData();
    const QPointer<SearchCommunityByCategoryResultViewController> guard(this);
    m_groupService->getSearchCommunityWithCategoryId(
        m_categoryInfo ? m_categoryInfo->categoryId : 0, GroupService::kWayReload,
        [guard](const QList<std::shared_ptr<CommunityDetailInfo>>& list, bool hasMore) {
            if (!guard)
                return;
            paged_load::setHasMore(guard->contentTableView(), hasMore);
            guard->m_dataArray = list;
            guard->contentTableView()->reloadData();
        },
        [](const QString& message) { ProgressHUDEx::instance().showMsg(message, false, kFailureSeconds); });
}

void SearchCommunityByCategoryResultViewController::loadMoreData()
{
    ZqBasePullRefreshTableViewController::loadMoreData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endLoadMore(contentTableView());
        return;
    }
    const QPointer<SearchCommunityByCategoryResultViewController> guard(this);
    m_groupService->getSearchCommunityWithCategoryId(
        m_categoryInfo ? m_categoryInfo->categoryId : 0, GroupService::kWayMore,
        [guard](const QList<std::shared_ptr<CommunityDetailInfo>>& list, bool hasMore) {
            if (!guard)
                return;
            UITableView* table = guard->contentTableView();
            if (!guard->m_dataArray)
                guard->m_dataArray.emplace();
            guard->m_dataArray->append(list);
            paged_load::setHasMore(table, hasMore);
            table->reloadData();
            zq_endLoadMore(table);
        },
        [guard](const QString& message) {
            if (guard)
                zq_endLoadMore(guard->contentTableView());
            ProgressHUDEx::instance().showMsg(message, false, kFailureSeconds);
        });
}

QVariant SearchCommunityByCategoryResultViewController::rows() const
{
    return QVariant::fromValue(SearchCommunityRows{{}, m_dataArray.value_or(QList<std::shared_ptr<CommunityDetailInfo>>())});
}

int SearchCommunityByCategoryResultViewController::numberOfSectionsInTableView(UITableView*)
{
    return m_dataArray ? 1 : 0;
}

int SearchCommunityByCategoryResultViewController::numberOfRowsInSection(UITableView* tableView, int section)
{
    return cellHandler() ? int(cellHandler()->numberOfRowsInSection(tableView, section, rows())) : 0;
}

qreal SearchCommunityByCategoryResultViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    return cellHandler() ? cellHandler()->heightForRowAtIndexPath(tableView, indexPath, rows()) : 0;
}

UITableViewCell* SearchCommunityByCategoryResultViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                                      const NSIndexPath& indexPath)
{
    if (ZqBaseCellHandler* handler = cellHandler())
        return handler->cellForRowAtIndexPath(tableView, indexPath, rows());
    return ZqBasePullRefreshTableViewController::cellForRowAtIndexPath(tableView, indexPath);
}

void SearchCommunityByCategoryResultViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (ZqBaseCellHandler* handler = cellHandler())
        handler->didSelectRowAtIndexPath(tableView, indexPath, rows());
}
