#include "square/controller/LifeSquareViewController.h"

#include "square/service/SquareService.h"
#include "square/view/LifeSquareBannerCell.h"
#include "square/view/SearchEmplyCell.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/TovanePullToRefreshView.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/UILabel.h"

#include <QPointer>

#include <algorithm>

using life_square_home::HomeList;

namespace {

constexpr double kHomeRefreshFailureSeconds = 0.5;
// A hot section shows its title row and at most this many items.
constexpr qsizetype kHomeHotItemsShown = 2;
// The tab bar below the search results.
constexpr qreal kHomeTabBarHeight = 49;

} // namespace

LifeSquareViewController::LifeSquareViewController() = default;

LifeSquareViewController::~LifeSquareViewController()
{
    if (m_searchScopeAndPostComponent)
        m_searchScopeAndPostComponent->setDelegate(nullptr);
}

void LifeSquareViewController::initData()
{
    ZqBasePullRefreshTableViewController::initData();
    m_squreService = ZqBaseService::create<SquareService>();
    m_sqInfo = std::make_shared<SquareInfo>();
}

void LifeSquareViewController::initContentView()
{
    ZqBasePullRefreshTableViewController::initContentView();
    UITableView* table = contentTableView();
    // The container's header is above the page, so the table starts at the page's top; it fills
    // the page, which the container's pager makes as tall as the room above the tab bar.
    table->setFrame(view()->bounds());
    table->setContentOffset(QPointF(0, kSearchBarHeight));
    addRefreshHeaderView();
    auto* look = TovanePullToRefreshView::create(TovanePullToRefreshView::TypeCircle);
    look->setBackgroundColor(Qt::transparent);
    zq_refreshControl(table)->setContainView(look);
    m_searchScopeAndPostComponent = std::make_unique<SearchScopeAndPostComponent>(
        this, QRectF(0, 0, view()->bounds().width(), kSearchBarHeight));
    m_searchScopeAndPostComponent->setDelegate(this);
    table->setTableHeaderView(m_searchScopeAndPostComponent->getSearchBarView());
    loadDefaultData();
}

void LifeSquareViewController::viewDidLoad()
{
    ZqBasePullRefreshTableViewController::viewDidLoad();
    const QPointer<LifeSquareViewController> guard(this);
    m_scrollToTopObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kScrollToTopNotification, [guard](const platform::Notification&) {
            if (guard)
                guard->scrollToTop();
        });
}

void LifeSquareViewController::viewWillAppear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewWillAppear(animated);
    platform::NotificationCenter::defaultCenter().post(LifeSquareBannerCell::kBannerStartNotification);
}

void LifeSquareViewController::viewDidDisappear(bool animated)
{
    ZqBasePullRefreshTableViewController::viewDidDisappear(animated);
    if (UITableView* table = contentTableView())
        zq_endRefreshing(table);
    platform::NotificationCenter::defaultCenter().post(LifeSquareBannerCell::kBannerStopNotification);
}

void LifeSquareViewController::loadDefaultData()
{
    m_lifeSqArray = QList<HomeList>();
    if (UITableView* table = contentTableView())
        table->reloadData();
    const QPointer<LifeSquareViewController> guard(this);
    m_squreService->getSquareInfoFromLocalWithSuccussBlock(
        [guard](const std::shared_ptr<SquareInfo>& info) {
            if (!guard)
                return;
            guard->setSqInfo(info);
            guard->setLifeSquareArrayAddObject(info);
            guard->contentTableView()->reloadData();
            zq_beginRefreshing(guard->contentTableView());
        },
        [](const QString&) {});
}

void LifeSquareViewController::loadData()
{
    ZqBasePullRefreshTableViewController::loadData();
    if (!CommonMethods::isNetworkAvaible(true)) {
        zq_endRefreshing(contentTableView());
        return;
    }
    const QPointer<LifeSquareViewController> guard(this);
    m_squreService->getSquareInfoWithSuccussBlock(
        [guard](const std::shared_ptr<SquareInfo>& info) {
            if (!guard || !info)
                return;
            guard->setSqInfo(info);
            guard->setLifeSquareArrayAddObject(info);
            guard->contentTableView()->reloadData();
            zq_endRefreshing(guard->contentTableView());
        },
        [guard](const QString& message) {
            if (guard)
                zq_endRefreshing(guard->contentTableView());
            ProgressHUDEx::instance().showDetailMsg(message, kHomeRefreshFailureSeconds);
        });
}

void LifeSquareViewController::refreshView()
{
    if (UITableView* table = contentTableView())
        zq_beginRefreshing(table);
}

void LifeSquareViewController::scrollToTop()
{
    if (UITableView* table = contentTableView())
        table->setContentOffset(QPointF(0, 0), true);
}

void LifeSquareViewController::setSqInfo(std::shared_ptr<SquareInfo> info)
{
    // No stored copy keeps the empty record the page started with.
    if (info)
        m_sqInfo = std::move(info);
}

void LifeSquareViewController::setLifeSquareArrayAddObject(const std::shared_ptr<SquareInfo>& info)
{
    if (!info)
        return;
    QList<HomeList> lists;
    if (!info->banners.isEmpty())
        lists << HomeList::Banners;
    if (!info->posts.isEmpty())
        lists << HomeList::Posts;
    if (!info->communities.isEmpty())
        lists << HomeList::Communities;
    if (!info->teams.isEmpty())
        lists << HomeList::Teams;
    m_lifeSqArray = lists;
}

qsizetype LifeSquareViewController::itemCountOfSection(int section) const
{
    switch (m_lifeSqArray->at(section)) {
    case HomeList::Banners:
        return m_sqInfo->banners.size();
    case HomeList::Posts:
        return m_sqInfo->posts.size();
    case HomeList::Communities:
        return m_sqInfo->communities.size();
    case HomeList::Teams:
        return m_sqInfo->teams.size();
    }
    return 0;
}

int LifeSquareViewController::numberOfSectionsInTableView(UITableView*)
{
    if (!m_lifeSqArray)
        return 0;
    return m_lifeSqArray->isEmpty() ? 1 : int(m_lifeSqArray->size());
}

int LifeSquareViewController::numberOfRowsInSection(UITableView*, int section)
{
    if (!m_lifeSqArray || section < 0 || section >= std::max<qsizetype>(m_lifeSqArray->size(), 1))
        return 0;
    if (isShowingEmptyRow())
        return 1;
    if (m_lifeSqArray->at(section) == HomeList::Banners)
        return 1;
    return int(std::min(itemCountOfSection(section), kHomeHotItemsShown) + 1);
}

qreal LifeSquareViewController::heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (isShowingEmptyRow())
        return tableView->frame().height();
    if (indexPath.section() == 0 && !m_sqInfo->banners.isEmpty())
        return LifeSquareBannerCell::kBannerHeight;
    return indexPath.row() == 0 ? kTitleRowHeight : kItemRowHeight;
}

UITableViewCell* LifeSquareViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (!isShowingEmptyRow() && cellHandler())
        return cellHandler()->cellForRowAtIndexPath(tableView, indexPath, life_square_home::dataOf(m_sqInfo));
    auto* cell = life_square_home::reusedOrNew<SearchEmplyCell>(tableView, kEmptyCellIdentifier);
    cell->tipLabel()->setText(kEmptyTip);
    return cell;
}

void LifeSquareViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    if (cellHandler())
        cellHandler()->didSelectRowAtIndexPath(tableView, indexPath, life_square_home::dataOf(m_sqInfo));
}

void LifeSquareViewController::searchScopeAndPostWillBeginSearch()
{
    if (m_delegate)
        m_delegate->setNavgationbarHidden();
}

void LifeSquareViewController::searchScopeAndPostDidEndSearch()
{
    if (m_delegate)
        m_delegate->setNavgationbarDisplay();
}

void LifeSquareViewController::willShowSearchResultsTableView()
{
    const qreal top = gNavigationHeaderHeight - gStatusBarOffset;
    m_searchScopeAndPostComponent->changeSearchDisplayControllerFrame(
        QRectF(0, top, gScreenWidth, gScreenHeight - gNavigationHeaderHeight - kHomeTabBarHeight));
}
