#include "secondary/view/SecondaryListView.h"

#include "secondary/detail/SecondaryTexts.h"
#include "secondary/model/SecondaryModel.h"
#include "secondary/net/SecondaryCache.h"
#include "secondary/view/DealListTableView.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "user/core/CurUserInfo.h"

using namespace Qt::StringLiterals;

SecondaryListView::SecondaryListView(const QRectF& frame) : UIView(frame) {}

void SecondaryListView::viewInitialize()
{
    setBackgroundColor(secondary_detail::marketBackgroundColor());
    m_dealTableView = DealListTableView::CreateTableView(bounds(), m_vcDelegate, this);
    m_dealTableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    addSubview(m_dealTableView);
}

void SecondaryListView::DragViewAndFreshData()
{
    if (m_dealTableView)
        m_dealTableView->DoManualRefresh();
}

QVariantMap SecondaryListView::pageParam(double uptime) const
{
    const CurUserInfo& user = CurUserInfo::instance();
    return {{u"unitid"_s, user.dwUnitId()},
            {u"pagesize"_s, kPageSize},
            {u"uptime"_s, uptime},
            {u"downtime"_s, 0},
            {u"longitude"_s, 0},
            {u"latitude"_s, 0},
            {u"scope"_s, 0},
            {u"uid"_s, m_isPersonalList ? QVariant::fromValue<qulonglong>(user.qwUid()) : QVariant(0)},
            {u"status"_s, m_isPersonalList ? DealItem::kStatusAny : DealItem::kStatusOnSale}};
}

void SecondaryListView::refreshList()
{
    m_bRefresh = true;
    loadWithParam(pageParam(0));
}

void SecondaryListView::loadNextList()
{
    m_bRefresh = false;
    loadWithParam(pageParam(m_arrSecondaryList.isEmpty() ? 0 : m_arrSecondaryList.last().createTime));
}

void SecondaryListView::loadWithParam(const QVariantMap& param)
{
    QPointer<SecondaryListView> guard = this;
    dispatch_async_counted(platform::DispatchQueue::global(), [guard, param] {
        std::optional<QList<DealItem>> page;
        if (const auto manager = SecondaryCache::shareInstance().netManager()) {
            std::optional<platform::Error> error;
            const auto reply = manager->getDealListWithParam(param, &error);
            if (reply && !error && reply->contains(u"data"_s))
                page = SecondaryModel::GetDealListFromDict(reply->value(u"data"_s));
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [guard, page] {
            if (!guard)
                return;
            if (page)
                guard->dealWithData(*page);
            else
                guard->FinishLoading();
        });
    });
}

void SecondaryListView::dealWithData(const QList<DealItem>& deals)
{
    if (m_bRefresh)
        m_arrSecondaryList.clear();
    m_arrSecondaryList.append(deals);
    m_dealTableView->setArrSecondaryList(m_arrSecondaryList);
    ReloadTableData();
    FinishLoading();
    m_dealTableView->setCanLoadMore(deals.size() > kPageSize - 1);
}

void SecondaryListView::ReloadTableData()
{
    if (m_dealTableView)
        m_dealTableView->reloadData();
}

void SecondaryListView::FinishLoading()
{
    if (m_dealTableView)
        m_dealTableView->doneLoadingTableViewData();
}
