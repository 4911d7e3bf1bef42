// The backpack list's pages, merges and events.
#include "backpack/gift/MyBackpackViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BpItemTypeList.h"

#include "app_center/net/AppMsgNet.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "message/AppMsg.h"
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "platform/DispatchQueue.h"

#include <algorithm>

namespace {

// The application type of gifts and arriving items (application 45 or 1064, code "1001").
constexpr quint32 kGiftAppType = 14;

QVariantMap mapOf(const std::any& object)
{
    if (const auto* map = std::any_cast<QVariantMap>(&object))
        return *map;
    if (const auto* value = std::any_cast<QVariant>(&object))
        return value->toMap();
    return {};
}

// Fills each item's type from the cache and keeps those whose type is known. Off the main
// thread: a miss asks the service and waits.
QList<MyItemList> withKnownTypes(QList<MyItemList> items)
{
    QList<MyItemList> kept;
    for (MyItemList& item : items) {
        if (item.itemtype == BpItemTypeList::kFlowerItemType)
            BackpackCache::instance().setFlowerLeftNum(item.pack_num);
        item.bpItemTypeList = BackpackCache::instance().getItemInfoByItemType(item.itemtype);
        if (item.bpItemTypeList)
            kept.append(item);
    }
    return kept;
}

} // namespace

void MyBackpackViewController::handleFirstReFresh()
{
    m_firstLoading = true;
    if (!m_mainTableView || !m_refreshHeaderView)
        return;
    // Past the header's -65 points, so that letting go starts loading.
    m_mainTableView->setContentOffset(QPointF(0, -66));
    m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(m_mainTableView);
}

void MyBackpackViewController::zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView*)
{
    reloadTableViewDataSource();
}

bool MyBackpackViewController::zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView*)
{
    return m_reLoading;
}

void MyBackpackViewController::reloadTableViewDataSource()
{
    if (m_reLoading)
        return;
    m_startIndex = 0;
    m_droppedCount = 0;
    m_reLoading = true;
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    requestUrlHandle();
}

void MyBackpackViewController::requestUrlHandle()
{
    cancelListRequest();
    m_iType = kEveryItemType;
    const std::uint64_t number = m_pageNumber;
    const QPointer<MyBackpackViewController> self(this);
    m_ntrqReceiveMyBackpackList = BackpackNetRequest::netReqMyItemList(
        m_iType, m_startIndex, kPageSize,
        [self, number](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                       const BackpackNetRequest::MyItemPage& page) {
            if (!self || self->m_pageNumber != number)
                return;
            self->m_ntrqReceiveMyBackpackList.reset();
            if (success) {
                self->applyPage(page);
                return;
            }
            if (!error.isEmpty())
                NotifyHUD::presentErrorNotify(error);
            self->requestCallBackFailedWithLoadFlag(0);
        });
    if (!m_ntrqReceiveMyBackpackList)
        requestCallBackFailedWithLoadFlag(0); // no user logged in: nothing was sent
}

void MyBackpackViewController::cancelListRequest()
{
    ++m_pageNumber;
    if (m_ntrqReceiveMyBackpackList)
        m_ntrqReceiveMyBackpackList->cancel();
    m_ntrqReceiveMyBackpackList.reset();
}

void MyBackpackViewController::applyPage(const BackpackNetRequest::MyItemPage& page)
{
    if (page.data.isEmpty()) {
        requestCallBackFailedWithLoadFlag(1);
        return;
    }
    const std::uint64_t number = m_pageNumber;
    const QPointer<MyBackpackViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [self, number, page] {
        QList<MyItemList> kept = withKnownTypes(page.data);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, number, kept, received = page.data.size(),
                                                                 servertime = page.servertime] {
            if (self && self->m_pageNumber == number)
                self->applyKeptItems(kept, received, servertime);
        });
    });
}

void MyBackpackViewController::applyKeptItems(const QList<MyItemList>& kept, std::int64_t received, std::uint64_t servertime)
{
    const bool firstPage = m_startIndex == 0;
    if (firstPage)
        m_dataArray.clear();
    m_dataArray.append(kept);
    std::stable_sort(m_dataArray.begin(), m_dataArray.end(),
                     [](const MyItemList& a, const MyItemList& b) { return a.itemid > b.itemid; });
    m_serverTime = servertime;
    endReload();
    if (m_mainTableView)
        m_mainTableView->reloadData();
    if (firstPage)
        m_firstLoading = false;
    // The service counts the items of unknown types too: the next page starts after them.
    m_droppedCount += received - kept.size();
    m_startIndex = m_dataArray.size() + m_droppedCount;
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    m_moreLoading = false;
    // The last page is the one that brought fewer than a page, whatever was kept of it.
    if (received < kPageSize) {
        loadMoreViewStateHandle(PagingFooterView::State::NoMore);
        m_moreLoading = true;
    }
}

void MyBackpackViewController::requestCallBackFailedWithLoadFlag(int flag)
{
    // An empty first page empties the list; a failed one keeps what is shown (its toast has
    // told the person), so a refresh that could not read the service never looks like an empty
    // backpack.
    if (m_startIndex == 0 && flag == 1) {
        m_dataArray.clear();
        if (m_mainTableView)
            m_mainTableView->reloadData();
    }
    endReload();
    if (m_loadMoreView)
        m_loadMoreView->setHidden(true);
    if (m_dataArray.isEmpty())
        loadMoreViewStateHandle(PagingFooterView::State::NoData);
    else if (flag == 0 && m_dataArray.size() % kPageSize != 0)
        loadMoreViewStateHandle(PagingFooterView::State::NoMore);
    m_moreLoading = flag == 1;
}

void MyBackpackViewController::endReload()
{
    if (!m_reLoading)
        return;
    m_reLoading = false;
    if (m_refreshHeaderView && m_mainTableView)
        m_refreshHeaderView->zqRefreshScrollViewDataSourceDidFinishedLoading(m_mainTableView);
}

void MyBackpackViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (!m_mainTableView || scrollView != m_mainTableView)
        return;
    if (m_refreshHeaderView)
        m_refreshHeaderView->zqRefreshScrollViewDidScroll(scrollView);
    if (m_reLoading || m_firstLoading || m_moreLoading)
        return;
    const qreal bottom = scrollView->contentOffset().y() + scrollView->bounds().height() - scrollView->contentInset().bottom;
    // Items of unknown types left out still count towards a full first page.
    const qsizetype counted = m_dataArray.size() + m_droppedCount;
    if (bottom > scrollView->contentSize().height() - kFooterHeight && counted >= kPageSize) {
        m_moreLoading = true;
        loadMoreViewStateHandle(PagingFooterView::State::Loading);
        requestUrlHandle();
    }
}

void MyBackpackViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    ZqBaseViewController::scrollViewDidEndDragging(scrollView, willDecelerate);
    if (m_refreshHeaderView && scrollView == m_mainTableView)
        m_refreshHeaderView->zqRefreshScrollViewDidEndDragging(scrollView);
}

void MyBackpackViewController::datasReturnAndDataRefresh(const QList<BpItemIds>& records)
{
    QList<BpItemIds> held;
    QList<MyItemList> fresh;
    for (const BpItemIds& record : records) {
        const bool isHeld = std::any_of(m_dataArray.cbegin(), m_dataArray.cend(),
                                        [&](const MyItemList& item) { return item.itemid == record.itemid; });
        if (isHeld) {
            held.append(record);
            continue;
        }
        MyItemList item;
        item.itemid = record.itemid;
        item.itemtype = record.itemtype;
        item.del_time = record.del_time;
        item.pack_num = record.amount;
        fresh.append(item);
    }
    if (fresh.isEmpty()) {
        applyMerge(held, {});
        return;
    }
    const QPointer<MyBackpackViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [self, held, fresh] {
        QList<MyItemList> known;
        for (MyItemList item : fresh) {
            item.bpItemTypeList = BackpackCache::instance().getItemInfoByItemType(item.itemtype);
            if (item.bpItemTypeList)
                known.append(item);
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [self, held, known] {
            if (self)
                self->applyMerge(held, known);
        });
    });
}

void MyBackpackViewController::applyMerge(const QList<BpItemIds>& held, const QList<MyItemList>& fresh)
{
    for (const BpItemIds& record : held) {
        for (MyItemList& item : m_dataArray) {
            if (item.itemid == record.itemid)
                item.pack_num = record.amount;
        }
    }
    for (const MyItemList& item : fresh)
        m_dataArray.prepend(item);
    if (m_mainTableView)
        m_mainTableView->reloadData();
}

void MyBackpackViewController::registerNotification()
{
    // Each handler runs on the posting thread and moves its work to the main queue; the
    // observers go before the screen does.
    const QPointer<MyBackpackViewController> self(this);
    auto onMain = [self](auto work) {
        dispatch_async_counted(platform::DispatchQueue::main(), [self, work] {
            if (self)
                work(*self);
        });
    };
    m_observers.addObserverExt(kFlowersSentNotification, [onMain](const platform::Notification& notification) {
        onMain([info = mapOf(notification.object)](MyBackpackViewController& screen) {
            screen.handleNotify_personUseFlowerInfoUpdated(info);
        });
    });
    m_observers.addObserverExt(kSendGiftSuccessNotification, [onMain](const platform::Notification& notification) {
        onMain([reply = mapOf(notification.object)](MyBackpackViewController& screen) {
            screen.handleNotify_sendGiftSuccess(reply);
        });
    });
    m_observers.addObserverExt(kLotteryLeftNotification, [onMain](const platform::Notification&) {
        onMain([](MyBackpackViewController& screen) { screen.handleNotify_lotteryCountUpdated(); });
    });
    // Removing the observers waits for a running handler, and they go before the rest of the
    // screen, so this handler may use the screen on the posting thread.
    m_observers.addObserverExt(QString::number(AppMsgNet::kAppMsgArrivedEvent),
                               [this](const platform::Notification& notification) { handleNotify(notification); });
}

void MyBackpackViewController::handleNotify_personUseFlowerInfoUpdated(const QVariantMap& info)
{
    if (modelDelegate)
        modelDelegate->onCloseMyBackpackModelViewController(0);
    m_serverTime = safeObjectForKey(info, QStringLiteral("servertime")).toULongLong();
    QList<BpItemIds> records;
    const QVariant ids = safeObjectForKey(info, QStringLiteral("itemids"));
    if (ids.canConvert<QList<BpItemIds>>())
        records = ids.value<QList<BpItemIds>>();
    datasReturnAndDataRefresh(records);
}

void MyBackpackViewController::handleNotify_sendGiftSuccess(const QVariantMap& reply)
{
    if (modelDelegate)
        modelDelegate->onCloseMyBackpackModelViewController(0);
    const std::int64_t itemId = safeObjectForKey(reply, QStringLiteral("itemid")).toLongLong();
    for (MyItemList& item : m_dataArray) {
        if (item.itemid == itemId)
            item.pack_num = safeObjectForKey(reply, QStringLiteral("itemid_num")).toLongLong();
    }
    if (m_mainTableView)
        m_mainTableView->reloadData();
}

void MyBackpackViewController::handleNotify_lotteryCountUpdated()
{
    if (modelDelegate)
        modelDelegate->onCloseMyBackpackModelViewController(1);
}

void MyBackpackViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event || event->dwTypeCode() != AppMsgNet::kAppMsgArrivedEvent)
        return;
    const ChatMsgPtr message = event->exData().value<ChatMsgPtr>();
    if (!message || ChatMsgProcess::appTypeFromAppid(message->appId, message->appCode) != kGiftAppType)
        return;
    const auto notice = AppMsg::parseAppMsgFromChatMsg(message->text);
    const auto body = notice ? ChatMsgProcess::dictionaryWithAppMsg(notice->sMsgBody) : std::nullopt;
    if (!body)
        return;
    const QPointer<MyBackpackViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [self, body = *body] {
        if (!self)
            return;
        self->m_serverTime = safeObjectForKey(body, QStringLiteral("servertime")).toULongLong();
        const std::int64_t itemType = safeObjectForKey(body, QStringLiteral("itemtype")).toLongLong();
        QList<BpItemIds> records;
        const QVariant ids = safeObjectForKey(body, QStringLiteral("itemids"));
        for (const QVariant& entry : ids.toList()) {
            const QVariantMap fields = entry.toMap();
            BpItemIds record = BpItemIds::fromDictionary(fields);
            record.itemtype = itemType;
            records.append(record);
        }
        if (!records.isEmpty())
            self->datasReturnAndDataRefresh(records);
        if (self->m_loadMoreView && !self->m_loadMoreView->isHidden())
            self->m_loadMoreView->setHidden(true);
        if (self->m_mainTableView)
            self->m_mainTableView->reloadData();
    });
}
