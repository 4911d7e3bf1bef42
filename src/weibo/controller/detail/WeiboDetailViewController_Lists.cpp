// The detail page's loads: the topic's counts, the three lists and their paging, the read count,
// the list switch and "ReloadWeibo".
#include "weibo/controller/detail/WeiboDetailViewController.h"

#include "weibo/net/WeiboNet.h"
#include "weibo/view/WeiboBottomView.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

using namespace Qt::StringLiterals;

qsizetype WeiboDetailViewController::loadedCount(ListKind kind) const
{
    if (!m_detailCache)
        return 0;
    switch (kind) {
    case Forwards:
        return m_detailCache->arrweiboTopic.size();
    case Comments:
        return m_detailCache->arrWeiboReply.size();
    case Praisers:
        return m_detailCache->arrWeiboUser.size();
    }
    return 0;
}

qint64 WeiboDetailViewController::totalOf(ListKind kind) const
{
    if (!m_weiboTopic)
        return 0;
    switch (kind) {
    case Forwards:
        return m_weiboTopic->forwards;
    case Comments:
        return m_weiboTopic->replys;
    case Praisers:
        return m_weiboTopic->praises;
    }
    return 0;
}

void WeiboDetailViewController::setTotalOf(ListKind kind, qint64 total)
{
    if (!m_weiboTopic)
        return;
    switch (kind) {
    case Forwards:
        m_weiboTopic->forwards = total;
        break;
    case Comments:
        m_weiboTopic->replys = total;
        break;
    case Praisers:
        m_weiboTopic->praises = total;
        break;
    }
}

qint64 WeiboDetailViewController::lastSortId(ListKind kind) const
{
    if (loadedCount(kind) == 0)
        return 0;
    switch (kind) {
    case Forwards:
        return m_detailCache->arrweiboTopic.last()->sortId;
    case Comments:
        return m_detailCache->arrWeiboReply.last()->sortId;
    case Praisers:
        return m_detailCache->arrWeiboUser.last()->sortId;
    }
    return 0;
}

void WeiboDetailViewController::clearList(ListKind kind)
{
    if (!m_detailCache)
        return;
    switch (kind) {
    case Forwards:
        m_detailCache->arrweiboTopic.clear();
        break;
    case Comments:
        m_detailCache->arrWeiboReply.clear();
        break;
    case Praisers:
        m_detailCache->arrWeiboUser.clear();
        break;
    }
}

bool WeiboDetailViewController::isListLoading(ListKind kind) const
{
    const auto& request = m_lists[kind].request;
    return request && !request->isCancelled() && !request->isFinished();
}

void WeiboDetailViewController::cancelListRequests()
{
    for (ListState& list : m_lists) {
        if (list.request) {
            list.request->cancel();
            list.request.reset();
        }
    }
}

void WeiboDetailViewController::reloadListSection(UITableViewRowAnimation animation)
{
    if (m_mainTableView)
        m_mainTableView->reloadSections({1}, animation);
}

void WeiboDetailViewController::ntrqGetWeiboDetail(const YbQXEntpWeiboV2TopicPtr& topic, bool bRefresh)
{
    if (!CommonMethods::isNetworkAvaible(true) || !topic)
        return;
    const QPointer<WeiboDetailViewController> guard(this);
    // Not kept: the counts reach the page's cache whether or not the page still shows.
    WeiboSourceInterface::getDetailTopicWithTid(
        topic->tid, [guard, bRefresh](const auto&, const QString& errorText, bool success, const QVariant&) {
            if (!guard)
                return;
            WeiboDetailViewController& page = *guard;
            if (!success) {
                page.ntrqErrorOp(errorText);
                return;
            }
            if (bRefresh) {
                for (const ListKind kind : {Comments, Forwards, Praisers}) {
                    if (page.totalOf(kind) == page.loadedCount(kind))
                        continue;
                    // The running page's answer redraws the list.
                    if (page.isListLoading(kind))
                        return;
                    page.loadList(kind, true);
                }
                // The read count on its way answers for this refresh too.
                if (page.m_ntrqGlancesCount)
                    return;
                page.ntrqGlancesCountOp();
            }
            page.reloadListSection(UITableViewRowAnimation::None);
            if (page.m_bottomButtonsView)
                page.m_bottomButtonsView->setPraised(page.m_weiboTopic->praised != 0);
            if (page.m_refreshHeaderView)
                page.m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(page.m_mainTableView);
        });
}

void WeiboDetailViewController::ntrqCommentsOp(bool fromFirstPage)
{
    loadList(Comments, fromFirstPage);
}

void WeiboDetailViewController::ntrqForwardsOp(bool fromFirstPage)
{
    loadList(Forwards, fromFirstPage);
}

void WeiboDetailViewController::ntrqPraiseListOp(bool fromFirstPage)
{
    loadList(Praisers, fromFirstPage);
}

void WeiboDetailViewController::loadList(ListKind kind, bool fromFirstPage)
{
    if (!CommonMethods::isNetworkAvaible(false) || !m_weiboTopic)
        return;
    refreshFooterView(RefreshFooterView::StateLoadingMore);
    const quint64 idMax = fromFirstPage ? 0 : quint64(lastSortId(kind));
    const QPointer<WeiboDetailViewController> guard(this);
    auto block = [guard, kind](const WeiboSourceInterface::OperationPtr& operation, const QString& errorText, bool success,
                               const QVariant& result) {
        if (!guard)
            return;
        // A first page started meanwhile owns the member now.
        if (guard->m_lists[kind].request == operation)
            guard->m_lists[kind].request.reset();
        guard->listAnswered(kind, errorText, success, result);
    };
    using Load = WeiboSourceInterface::OperationPtr (*)(quint64, quint64, quint64, WeiboSourceInterface::OperationBlock);
    static constexpr std::array<Load, 3> kLoads{&WeiboSourceInterface::getForwardListWithTid,
                                                &WeiboSourceInterface::getCommentListWithTid,
                                                &WeiboSourceInterface::getPraiseListWithTid};
    m_lists[kind].request = kLoads[kind](m_weiboTopic->tid, idMax, kPageSize, std::move(block));
}

void WeiboDetailViewController::listAnswered(ListKind kind, const QString& errorText, bool success, const QVariant& result)
{
    refreshFooterView(RefreshFooterView::StateNone);
    if (success) {
        m_lists[kind].haveLoaded = true;
        // The block gets the cache's whole list; none when the cache has left the stack.
        if (!result.isValid() || loadedCount(kind) == 0) {
            clearList(kind);
            setTotalOf(kind, 0);
        }
        reloadListSection();
    } else {
        ntrqErrorOp(errorText);
    }
    if (kind == Comments) {
        const QPointer<WeiboDetailViewController> guard(this);
        dispatch_async_counted(platform::DispatchQueue::main(), [guard] {
            if (guard)
                guard->scrollToCommentsIfAsked();
        });
    }
    if (m_mainTableView && m_refreshHeaderView && (success || kind != Praisers))
        m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(m_mainTableView);
}

void WeiboDetailViewController::scrollToCommentsIfAsked()
{
    if (!m_needScrollToShowComments || loadedCount(Comments) == 0 || !m_mainTableView)
        return;
    m_needScrollToShowComments = false;
    m_mainTableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1), UITableViewScrollPosition::Top, true);
}

void WeiboDetailViewController::ntrqGlancesCountOp()
{
    if (!m_weiboTopic)
        return;
    const QPointer<WeiboDetailViewController> guard(this);
    m_ntrqGlancesCount = WeiboNet::netGlancesGetWithTidArray(
        {m_weiboTopic->tid}, [guard](const auto&, const QString&, bool success, const QVariant& result) {
            if (!guard)
                return;
            guard->m_ntrqGlancesCount.reset();
            if (!success)
                return;
            // The tallys answer an array; any other shape holds no entry.
            if (result.typeId() != QMetaType::QVariantList || result.toList().isEmpty())
                return;
            const QVariant glances = result.toList().first().toMap().value(u"glances"_s);
            if (!glances.isValid() || glances.isNull() || !glances.canConvert<qint64>())
                return;
            const qint64 value = glances.toLongLong();
            if (value == guard->m_weiboTopic->glances)
                return;
            guard->m_weiboTopic->glances = value;
            if (guard->m_mainTableView)
                guard->m_mainTableView->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimation::Fade);
        });
}

void WeiboDetailViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    ZqBaseViewController::scrollViewDidEndDragging(scrollView, willDecelerate);
    if (!CommonMethods::isNetworkAvaible(false)) {
        reloadListSection();
        return;
    }
    if (m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(scrollView);
    const double offset = scrollView->contentOffset().y();
    const double contentHeight = scrollView->contentSize().height();
    const double frameHeight = scrollView->frame().height();
    const bool pastEnd = contentHeight >= frameHeight ? offset > contentHeight - frameHeight + kPullPastEnd
                                                      : offset - m_oldContentOffset > kPullPastEnd;
    if (pastEnd)
        triggerNetwork(m_detailCache);
}

void WeiboDetailViewController::triggerNetwork(const TopicDetailCachePtr& cache)
{
    if (!cache)
        return;
    const auto kind = ListKind(m_currentSelectType);
    if (totalOf(kind) > loadedCount(kind) && !isListLoading(kind))
        loadList(kind, false);
}

void WeiboDetailViewController::didChangeForwardCategoryAction()
{
    switchList(Forwards);
}

void WeiboDetailViewController::didChangeCommentCategoryAction()
{
    switchList(Comments);
}

void WeiboDetailViewController::didChangePraiseCategoryAction()
{
    switchList(Praisers);
}

void WeiboDetailViewController::switchList(ListKind kind)
{
    m_currentSelectType = kind;
    if (!m_lists[kind].haveLoaded)
        loadList(kind, true);
    reloadListSection();
}

void WeiboDetailViewController::handleNotify(const platform::Notification& notification)
{
    // A topic's deletion comes with an object, for the timelines.
    if (notification.name != WeiboSourceInterface::kReloadWeiboNotification || notification.object.has_value())
        return;
    reloadListSection();
    if (!m_weiboTopic)
        return;
    if (m_weiboTopic->replys > loadedCount(Comments))
        loadList(Comments, true);
    if (m_weiboTopic->forwards > loadedCount(Forwards))
        loadList(Forwards, true);
    if (m_bottomButtonsView)
        m_bottomButtonsView->setPraised(m_weiboTopic->praised != 0);
}
