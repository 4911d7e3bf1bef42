#include "backpack/flower/FlowerListPager.h"

#include "backpack/gift/BackpackStrings.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/UserInterface.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"

#include "platform/DispatchQueue.h"

FlowerListPager::FlowerListPager(Options options, std::function<qsizetype()> heldRows, RowsSink sink)
    : m_options(options), m_heldRows(std::move(heldRows)), m_sink(std::move(sink))
{
}

FlowerListPager::~FlowerListPager()
{
    cancelRequest();
}

void FlowerListPager::attach(UITableView* table, const QSizeF& basis, YbQXRefreshTableHeaderViewDelegate* headerDelegate)
{
    m_table = table;
    const qreal height = basis.height();
    const qreal width = basis.width();
    m_refreshHeaderView = YbQXRefreshTableHeaderView::greyArrowHeader(QRectF(0, 10 - height, width, height));
    m_refreshHeaderView->setDelegate(headerDelegate);
    table->addSubview(m_refreshHeaderView);
}

void FlowerListPager::detach()
{
    cancelRequest();
    if (m_refreshHeaderView)
        m_refreshHeaderView->setDelegate(nullptr);
}

void FlowerListPager::refreshData()
{
    if (m_refreshHeaderView && m_table)
        m_refreshHeaderView->zqRefreshScrollViewForceScrollToStartLoading(m_table);
}

void FlowerListPager::refreshTriggered()
{
    if (m_refreshLoading)
        return;
    m_pageStart = 0;
    m_refreshLoading = true;
    m_finishLoadAllData = false;
    netRequestPersonFlowerList();
}

void FlowerListPager::scrolled(UIScrollView* scrollView)
{
    if (m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidScroll(scrollView);
    if (m_finishLoadAllData || m_refreshLoading || m_firstLoading || m_moreLoading)
        return;
    const qreal reach = scrollView->contentOffset().y() + scrollView->bounds().height() - scrollView->contentInset().bottom;
    if (reach <= scrollView->contentSize().height() - PagingFooterView::kHeight)
        return;
    if (m_heldRows() < kPageSize)
        return;
    m_moreLoading = true;
    loadMoreViewStateHandle(PagingFooterView::State::Loading);
    netRequestPersonFlowerList();
}

void FlowerListPager::endedDragging(UIScrollView* scrollView)
{
    if (m_refreshHeaderView && scrollView->contentOffset().y() < 0)
        m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(scrollView);
}

void FlowerListPager::stopRequest()
{
    if (!m_hoFlowerInfo)
        return;
    cancelRequest();
    requestComplete();
}

void FlowerListPager::initLoadMoreView()
{
    m_loadMoreView = new PagingFooterView({.textColor = Qt::black,
                                           .indicatorStyle = UIActivityIndicatorViewStyle::Gray,
                                           .noDataText = backpackText(QStringLiteral("RankingListPhotoView_msg_no_data")),
                                           .noMoreText = {},
                                           .noDataLabelX = m_options.noDataLabelX});
    m_table->setTableFooterView(m_loadMoreView);
}

void FlowerListPager::loadMoreViewStateHandle(PagingFooterView::State state)
{
    if (!m_table)
        return;
    if (!m_loadMoreView)
        initLoadMoreView();
    m_loadMoreView->showState(state);
}

void FlowerListPager::cancelRequest()
{
    ++m_generation;
    if (m_hoFlowerInfo)
        m_hoFlowerInfo->cancel();
    m_hoFlowerInfo.reset();
}

void FlowerListPager::netRequestPersonFlowerList()
{
    cancelRequest();
    const std::uint64_t generation = m_generation;
    const std::weak_ptr<FlowerListPager> weakSelf = weak_from_this();
    m_hoFlowerInfo = BackpackNetRequest::netReqFlowerListWithPageStart(
        std::int64_t(m_pageStart), kPageSize, m_qwUid, m_options.flowerInfoType, m_options.orderByCount,
        [weakSelf, generation](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                               const QList<PersonFlowerList>& rows) {
            const auto self = weakSelf.lock();
            if (!self || generation != self->m_generation)
                return;
            self->m_hoFlowerInfo.reset();
            if (!success) {
                if (!error.isEmpty())
                    NotifyHUD::presentErrorNotify(error);
                self->requestComplete();
                return;
            }
            self->nameRows(rows, generation);
        });
    // Nobody logged in: nothing was sent and no block will come.
    if (!m_hoFlowerInfo)
        requestComplete();
}

void FlowerListPager::nameRows(QList<PersonFlowerList> rows, std::uint64_t generation)
{
    const std::weak_ptr<FlowerListPager> weakSelf = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weakSelf, generation, rows = std::move(rows)]() mutable {
        // Synchronous look-ups: a user the store lacks is asked of the server.
        if (const auto users = UserInterface::singleton()) {
            for (PersonFlowerList& row : rows) {
                if (const DetailUserInfoPtr user = users->userInfoSyncWithUid(row.qwUid, nullptr))
                    row.name = user->name();
            }
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [weakSelf, generation, rows] {
            const auto self = weakSelf.lock();
            if (self && generation == self->m_generation)
                self->applyRows(rows);
        });
    });
}

void FlowerListPager::applyRows(const QList<PersonFlowerList>& rows)
{
    const qsizetype held = m_sink(rows, m_refreshLoading);
    if (rows.size() < kPageSize)
        m_finishLoadAllData = true;
    m_pageStart = std::uint64_t(held);
    requestComplete();
}

void FlowerListPager::requestComplete()
{
    m_moreLoading = false;
    if (m_finishLoadAllData) {
        if (m_heldRows() > 0) {
            if (m_table)
                m_table->setTableFooterView(nullptr); // deletes the loading row
        } else {
            loadMoreViewStateHandle(PagingFooterView::State::NoData);
        }
    } else if (m_loadMoreView && !m_loadMoreView->isHidden()) {
        m_loadMoreView->setHidden(true);
    }
    if (m_table)
        m_table->reloadData();
    if (m_refreshLoading)
        completendRefresh();
}

void FlowerListPager::completendRefresh()
{
    m_refreshLoading = false;
    m_firstLoading = false;
    if (m_refreshHeaderView && m_table)
        m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(m_table);
}
