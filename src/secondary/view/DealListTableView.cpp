#include "secondary/view/DealListTableView.h"

#include "secondary/detail/SecondaryTexts.h"
#include "secondary/view/SecondaryDealCell.h"
#include "secondary/view/SecondaryListView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

using namespace Qt::StringLiterals;

namespace {

YbQXRefreshTableHeaderView* makeRefreshHeader(const QRectF& table)
{
    const qreal height = table.height();
    auto* header = new YbQXRefreshTableHeaderView(QRectF(0, -height, table.width(), height),
                                                  UIImage::imageNamed(u"market_arrow.png"_s),
                                                  QRectF(95, height - 56, 18, 37));
    header->setBackgroundColor(Qt::transparent);
    for (auto [label, size] : {std::pair{header->statusLabel(), 12.0}, std::pair{header->lastUpdatedLabel(), 9.0}}) {
        label->setShadowColor(Qt::transparent);
        label->setFont(UIFont::systemFontOfSize(size));
        label->setTextColor(Qt::gray);
    }
    return header;
}

} // namespace

DealListTableView* DealListTableView::CreateTableView(const QRectF& frame, UIViewController* screen,
                                                      SecondaryListView* listView)
{
    auto* table = new DealListTableView(frame);
    table->m_vcDelegate = screen;
    table->m_viewDelegate = listView;
    return table;
}

DealListTableView::DealListTableView(const QRectF& frame)
    : UITableView(frame), m_refreshHeaderView(makeRefreshHeader(frame))
{
    setDataSource(this);
    setDelegate(this);
    setShowsVerticalScrollIndicator(false);
    setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    setBackgroundColor(Qt::transparent);
    m_refreshHeaderView->setDelegate(this);
    addSubview(m_refreshHeaderView);
}

DealListTableView::~DealListTableView()
{
    m_refreshHeaderView->setDelegate(nullptr);
    setDelegate(nullptr);
    setDataSource(nullptr);
}

UIView* DealListTableView::makeFooterView()
{
    auto* footer = new UIView(QRectF(0, 0, 320, kFooterHeight));
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner->setFrame(QRectF(115, 10, 20, 20));
    spinner->startAnimating();
    footer->addSubview(spinner);
    auto* label = new UILabel(QRectF(145, 10, 50, 20));
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(Qt::gray);
    label->setFont(UIFont::systemFontOfSize(12));
    label->setText(secondary_detail::secondaryText(u"Secondary_DealListTableView_load_more"_s));
    footer->addSubview(label);
    return footer;
}

void DealListTableView::setCanLoadMore(bool canLoadMore)
{
    m_canLoadMore = canLoadMore;
    if (!canLoadMore) {
        setTableFooterView(nullptr); // deletes the footer
        return;
    }
    if (!m_footerView)
        m_footerView = makeFooterView();
    m_footerView->setHidden(true);
    setTableFooterView(m_footerView);
}

void DealListTableView::refreshData()
{
    m_isRefreshing = true;
    if (m_viewDelegate)
        m_viewDelegate->refreshList();
}

void DealListTableView::loadMoreData()
{
    m_isLoadingMore = true;
    if (m_footerView)
        m_footerView->setHidden(false);
    if (m_viewDelegate)
        m_viewDelegate->loadNextList();
}

void DealListTableView::doneLoadingTableViewData()
{
    if (m_isRefreshing) {
        m_isRefreshing = false;
        m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(this);
    }
    if (m_isLoadingMore) {
        m_isLoadingMore = false;
        if (m_footerView)
            m_footerView->setHidden(true);
    }
}

void DealListTableView::DoManualRefresh()
{
    m_refreshHeaderView->zqRefreshScrollViewForceScrollToStartLoading(this);
}

int DealListTableView::numberOfRowsInSection(UITableView*, int)
{
    return int(m_deals.size());
}

UITableViewCell* DealListTableView::cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<SecondaryDealCell*>(dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new SecondaryDealCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setVCDelegate(m_vcDelegate);
    }
    cell->setCurItem(m_deals.at(indexPath.row()));
    return cell;
}

qreal DealListTableView::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return SecondaryDealCell::kRowHeight;
}

void DealListTableView::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    deselectRowAtIndexPath(indexPath, false);
}

void DealListTableView::scrollViewDidScroll(UIScrollView*)
{
    m_refreshHeaderView->zqRefreshScrollViewDidScroll(this);
    if (!m_canLoadMore || m_isLoadingMore)
        return;
    const qreal distance = contentSize().height() - bounds().height() - contentOffset().y();
    if (distance < kFooterHeight)
        loadMoreData();
}

void DealListTableView::scrollViewDidEndDragging(UIScrollView*, bool)
{
    m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(this);
}

void DealListTableView::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    refreshData();
}

bool DealListTableView::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_isRefreshing;
}
