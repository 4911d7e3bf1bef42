// The draw history's pages, its refresh and the deletion of a record.
#include "lottery/controller/LotteryHistoryViewController.h"

#include "lottery/net/LotteryRequestNet.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/DeviceExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "uikit/UILabel.h"

#include "platform/DispatchQueue.h"

using namespace std::chrono_literals;

namespace {

// The header closes in 0.3 s; the empty-history notice waits for it.
constexpr auto kHeaderCloseDelay = 300ms;
// Past the header's 65 points, so that letting go starts a refresh.
constexpr qreal kPullOffset = -66;
constexpr double kDeleteFailureSeconds = 2;

} // namespace

void LotteryHistoryViewController::handleFirstReFresh()
{
    m_firstLoading = true;
    if (!m_tableView || !m_refreshHeaderView)
        return;
    m_tableView->setContentOffset(QPointF(0, kPullOffset));
    m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(m_tableView);
}

void LotteryHistoryViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    reloadTableViewDataSource();
}

bool LotteryHistoryViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_bReLoading;
}

void LotteryHistoryViewController::reloadTableViewDataSource()
{
    if (m_noLotteryHistoryLabel)
        m_noLotteryHistoryLabel->setHidden(true);
    if (m_bReLoading)
        return;
    m_bReLoading = true;
    m_start = 0;
    m_total = 0;
    m_arrDataSource.clear();
    if (m_tableView)
        m_tableView->reloadData();
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    requestUrlHandle();
}

void LotteryHistoryViewController::requestUrlHandle()
{
    const QPointer<LotteryHistoryViewController> self(this);
    if (!CommonMethods::isNetworkAvaible(true)) {
        // On a later turn: the header opens itself after its refresh starts, on this turn.
        dispatch_async_counted(platform::DispatchQueue::main(), [self] {
            if (!self)
                return;
            if (self->m_refreshHeaderView && self->m_tableView)
                self->m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(self->m_tableView);
            self->m_bReLoading = false;
        });
        return;
    }
    cancelRequest();
    const std::uint64_t number = m_requestNumber;
    auto block = [self, number](const HTTPRequestOperation::Ptr&, const QString&, bool success,
                                const std::optional<LotteryWinningLogs>& logs) {
        if (!self || self->m_requestNumber != number)
            return;
        self->m_netOperation.reset();
        if (!success)
            self->requestCallBackFailedWithLoadFlag(false); // the failure's message is not shown
        else if (!logs)
            self->requestCallBackFailedWithLoadFlag(true);
        else
            self->requestCallBackSuccess(logs->prize, logs->total.toLongLong());
    };
    // The request verbs never block: started and kept here, on the main thread.
    m_netOperation = m_openSelf ? LotteryRequestNet::getCurUserWinningLogWithStart(m_start, kPageSize, std::move(block))
                                : LotteryRequestNet::getWinningLogWithUid(m_cur_userID, m_start, kPageSize,
                                                                          kOtherUserDays, std::move(block));
    if (!m_netOperation) { // nobody logged in: nothing was sent, and no block comes
        dispatch_async_counted(platform::DispatchQueue::main(), [self, number] {
            if (self && self->m_requestNumber == number)
                self->requestCallBackFailedWithLoadFlag(false);
        });
    }
}

void LotteryHistoryViewController::cancelRequest()
{
    ++m_requestNumber;
    if (m_netOperation)
        m_netOperation->cancel();
    m_netOperation.reset();
}

void LotteryHistoryViewController::requestCallBackSuccess(const QList<LotteryLog>& records, std::int64_t total)
{
    m_total = total;
    if (records.isEmpty()) {
        requestCallBackFailedWithLoadFlag(true);
        return;
    }
    const std::uint64_t number = m_requestNumber;
    const QPointer<LotteryHistoryViewController> self(this);
    // After the work queued on the shared serial queue, then back here.
    dispatch_async_counted(global_serial_queue(), [self, number, records] {
        dispatch_async_counted(platform::DispatchQueue::main(), [self, number, records] {
            if (self && self->m_requestNumber == number)
                self->appendPage(records);
        });
    });
}

void LotteryHistoryViewController::appendPage(const QList<LotteryLog>& records)
{
    if (m_start == 0)
        m_arrDataSource.clear();
    m_arrDataSource.append(records);
    if (m_bReLoading)
        doneLoadingTableViewData();
    if (m_tableView)
        m_tableView->reloadData();
    if (m_start == 0) {
        m_firstLoading = false;
        initLoadMoreView();
    }
    m_start += records.size();
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    m_moreLoading = false;
    if (m_arrDataSource.size() >= m_total) {
        loadMoreViewStateHandle(kNoMoreData);
        m_moreLoading = true;
    }
}

void LotteryHistoryViewController::requestCallBackFailedWithLoadFlag(bool noMoreRecords)
{
    if (m_start == 0) {
        m_arrDataSource.clear();
        if (m_tableView)
            m_tableView->reloadData();
    }
    if (m_bReLoading)
        doneLoadingTableViewData();
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    if (noMoreRecords && m_arrDataSource.isEmpty())
        loadMoreViewStateHandle(kNoData);
    m_moreLoading = noMoreRecords;
}

void LotteryHistoryViewController::doneLoadingTableViewData()
{
    if (m_refreshHeaderView && m_tableView)
        m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(m_tableView);
    const QPointer<LotteryHistoryViewController> self(this);
    dispatch_after_counted(platform::DispatchQueue::main(), kHeaderCloseDelay, [self] {
        if (self)
            self->setUpLoading();
    });
}

void LotteryHistoryViewController::setUpLoading()
{
    m_bReLoading = false;
    if (m_noLotteryHistoryLabel && isNetWorkAble() && m_arrDataSource.isEmpty())
        m_noLotteryHistoryLabel->setHidden(false);
}

void LotteryHistoryViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    UserModuleViewController::scrollViewDidScroll(scrollView);
    if (!m_tableView || scrollView != m_tableView)
        return;
    if (m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidScroll(scrollView);
    loadMoreScrollViewDidScroll(scrollView);
}

void LotteryHistoryViewController::loadMoreScrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_bReLoading || m_firstLoading)
        return;
    const qreal bottom = scrollView->contentOffset().y() + scrollView->bounds().height() - scrollView->contentInset().bottom;
    if (bottom > scrollView->contentSize().height() - kFooterHeight && !m_moreLoading && m_arrDataSource.size() < m_total) {
        m_moreLoading = true;
        loadMoreViewStateHandle(kLoading);
        requestUrlHandle();
    }
}

void LotteryHistoryViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    UserModuleViewController::scrollViewDidEndDragging(scrollView, willDecelerate);
    if (m_refreshHeaderView && scrollView == m_tableView)
        m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(scrollView);
}

void LotteryHistoryViewController::requestDelLotteryWithID(std::uint64_t dwLogId)
{
    cancelRequest();
    const std::uint64_t number = m_requestNumber;
    const QPointer<LotteryHistoryViewController> self(this);
    m_netOperation = LotteryRequestNet::deleteWinningLog(
        dwLogId, [self, number](const HTTPRequestOperation::Ptr&, const QString& message, bool success, const QVariant&) {
            if (!self || self->m_requestNumber != number)
                return;
            self->m_netOperation.reset();
            if (!success) {
                ProgressHUDEx::instance().showDetailMsg(message, kDeleteFailureSeconds);
                return;
            }
            const std::int64_t row = self->m_delIndex;
            if (row < 0 || row >= self->m_arrDataSource.size())
                return;
            self->m_arrDataSource.removeAt(row);
            if (self->m_tableView)
                self->m_tableView->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(int(row), 0)},
                                                          UITableViewRowAnimation::Fade);
            self->m_delIndex = -1;
        });
}
