// The ranking page's requests and answers.
#include "backpack/ranking/RankingListTableViewController.h"

#include "backpack/core/RankingListInterface.h"
#include "backpack/gift/BackpackStrings.h"
#include "backpack/ranking/RankingListMainTableView.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"
#include "org/tree/TreeNodeKey.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/UserInterface.h"
#include "weibo/WeiboInterfaceInstance.h"

#include "platform/DispatchQueue.h"

void RankingListTableViewController::reloadTableViewDataSource()
{
    if (m_reLoading)
        return;
    m_mainArray->clear();
    m_reLoading = true;
    if (m_mainDelegate)
        m_mainDelegate->lastWeekTipShow(m_mainParamsBean.history);
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    requestUrlHandle();
}

void RankingListTableViewController::cancelRequest()
{
    ++m_requestNumber;
    if (m_ntrqReceiveFlowerRankingList)
        m_ntrqReceiveFlowerRankingList->cancel();
    m_ntrqReceiveFlowerRankingList.reset();
}

void RankingListTableViewController::requestUrlHandle()
{
    cancelRequest();
    m_mainParamsBean.rankMin = m_mainArray->size() + 1;
    const std::optional<QVariant> key = m_filterCondition->getTreeNodeKey();
    m_mainParamsBean.deptId = key && key->canConvert<TreeNodeKey>() ? key->value<TreeNodeKey>().dwDeptId : 0;
    const RankingListMainParamsBean& p = m_mainParamsBean;
    const std::uint64_t number = m_requestNumber;
    const QPointer<RankingListTableViewController> self(this);
    auto answer = [self, number](const RankingListNetRequest::OperationPtr&, const QString& error, bool success,
                                 const QList<RankingListRankBean>& entries) {
        if (self)
            self->requestFinished(number, error, success, entries);
    };
    if (m_rankType == RankingListInterface::kRankTypeFlower) {
        m_ntrqReceiveFlowerRankingList = RankingListNetRequest::netRequestEntpWbRankWithRankType(
            0, p.deptId, p.gender, p.count, p.rankMin, p.rankMax, p.history, std::move(answer));
        if (!m_ntrqReceiveFlowerRankingList)
            requestFinished(number, QString(), false, {}); // nothing was sent (no user logged in)
    } else if (m_rankType == RankingListInterface::kRankTypeSecretLove) {
        const auto sns = SNSInterfaceInstance::singleton();
        if (!sns) {
            requestFinished(number, QString(), false, {}); // the friends module is not part of this build
            return;
        }
        m_ntrqReceiveFlowerRankingList = sns->netReqKivRankSecretLoveWithDeptid(
            std::uint64_t(p.deptId), p.gender, p.count, p.rankMin, p.rankMax, p.history != 0,
            [answer](const RankingListNetRequest::OperationPtr& operation, const QString& error, bool success, const QVariant& result) {
                answer(operation, error, success, result.value<QList<RankingListRankBean>>());
            });
    }
}

void RankingListTableViewController::requestFinished(std::uint64_t number, const QString& error, bool success,
                                                     const QList<RankingListRankBean>& entries)
{
    if (number != m_requestNumber)
        return;
    m_ntrqReceiveFlowerRankingList.reset();
    if (success) {
        const QString key = lastUpdateKey();
        if (m_reLoading && !key.isEmpty()) {
            if (const auto weibo = WeiboInterfaceInstance::singleton())
                weibo->updateLastUpdateTimeForKey(key);
        }
        requestCallBackSuccess(entries);
        return;
    }
    NotifyHUD::presentErrorNotify(YbCommonFunc::stringIsNullOrEmpty(error)
                                      ? appText(QStringLiteral("YbQXWeiboEditorViewController_hub_Msg_NetError"))
                                      : error);
    requestCallBackFailedWithLoadFlag(false);
}

void RankingListTableViewController::requestCallBackSuccess(const QList<RankingListRankBean>& entries)
{
    const std::uint64_t number = m_requestNumber;
    const QPointer<RankingListTableViewController> self(this);
    if (entries.isEmpty()) {
        dispatch_async_counted(platform::DispatchQueue::main(), [self, number] {
            if (self && self->m_requestNumber == number)
                self->requestCallBackFailedWithLoadFlag(true);
        });
        return;
    }
    dispatch_async_counted(global_serial_queue(), [self, number, entries = QList<RankingListRankBean>(entries)]() mutable {
        // Synchronous look-ups: the directory may ask the server.
        const auto users = UserInterface::singleton();
        for (RankingListRankBean& entry : entries) {
            if (!entry.name.isNull() && entry.name.isEmpty() && users) {
                if (const DetailUserInfoPtr user = users->userInfoSyncWithUid(entry.uid, nullptr))
                    entry.name = user->name();
            }
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [self, number, entries] {
            if (self && self->m_requestNumber == number)
                self->applyPage(entries);
        });
    });
}

void RankingListTableViewController::applyPage(const QList<RankingListRankBean>& entries)
{
    const bool firstPage = m_mainParamsBean.rankMin == 1;
    if (firstPage)
        m_mainArray->clear();
    m_mainArray->append(entries);
    if (m_reLoading)
        doneLoadingTableViewData();
    if (m_mainTableView)
        m_mainTableView->reloadData();
    if (firstPage)
        m_firstLoading = false;
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    m_moreLoading = false;
    if (entries.size() < kPageSize) {
        loadMoreViewStateHandle(PagingFooterView::State::NoMore);
        m_moreLoading = true;
    }
}

void RankingListTableViewController::requestCallBackFailedWithLoadFlag(bool empty)
{
    if (m_mainParamsBean.rankMin == 1) {
        m_mainArray->clear();
        if (m_mainTableView)
            m_mainTableView->reloadData();
    }
    if (m_reLoading)
        doneLoadingTableViewData();
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    if (empty && m_mainArray->isEmpty())
        loadMoreViewStateHandle(PagingFooterView::State::NoData);
    m_moreLoading = empty;
}
