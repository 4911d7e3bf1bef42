#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BpItemIds.h"
#include "backpack/core/MyItemList.h"
#include "backpack/gift/MyBackpackModelViewControllerDelegate.h"
#include "backpack/gift/MyBackpackTableViewCell.h"
#include "backpack/gift/SendGiftViewController.h"
#include "backpack/view/PagingFooterView.h"

#include "foundation/event/NotificationObservers.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <cstdint>

// The items of the current user's backpack, three to a row, largest item id first, loaded 20 at
// a time: pulled down it loads again from the first item, scrolled to the end it asks for the
// next page. Type 0 sits in the backpack container, hands tapped items to `cellDelegate` and
// keeps its counts in step with flowers sent, gifts given, prize draws and arriving items; type
// 1 is the return-gift screen for `uid`. An item whose type neither the cache nor the service
// knows is never held. Item types are looked up on a global queue (a miss asks the service and
// waits); the list is touched on the main thread only. Main thread.
class MyBackpackViewController : public ZqBaseViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public YbQXRefreshTableHeaderViewDelegate,
                                 public MyBackpackTableViewCellDelegate,
                                 public SendGiftViewControllerDelegate {
public:
    static constexpr std::int64_t kPageSize = 20;
    static constexpr std::int64_t kEveryItemType = 1;
    static constexpr qreal kFooterHeight = PagingFooterView::kHeight;
    static inline const QString kCellIdentifier = QStringLiteral("identifier");
    static inline const QString kSendGiftSuccessNotification = QStringLiteral("GiftNotify_sendGiftSuccess");
    static inline const QString kFlowersSentNotification = QStringLiteral("SendFlowerNotify_personSendFlowerInfoUpdated");
    static inline const QString kLotteryLeftNotification = QStringLiteral("LotteryViewController_Leave_FlashCount");

    ~MyBackpackViewController() override;

    // Set before the view loads.
    std::int64_t type = 0;
    std::uint64_t uid = 0;
    MyBackpackTableViewCellDelegate* cellDelegate = nullptr;          // not owned: the container
    MyBackpackModelViewControllerDelegate* modelDelegate = nullptr;   // not owned: the container

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // A reload from the first item, as if the user had pulled the list down.
    void handleFirstReFresh();
    void reloadTableViewDataSource();

    const QList<MyItemList>& dataArray() const { return m_dataArray; }
    UITableView* mainTableView() const { return m_mainTableView; }
    UIView* loadMoreView() const { return m_loadMoreView; }
    UILabel* loadMoreLabel() const { return m_loadMoreView ? m_loadMoreView->label() : nullptr; }
    bool isReLoading() const { return m_reLoading; }
    std::uint64_t serverTime() const { return m_serverTime; }

    // Applies item-id records: held items take the new counts, unknown ones are looked up and
    // put in front (the last new record first).
    void datasReturnAndDataRefresh(const QList<BpItemIds>& records);

    // Table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    // Header.
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;

    void photoClickeWithIndex(const MyItemList& item) override;
    // The send-gift overlay of the return-gift screen closed: it goes, and so does this screen.
    bool onCloseSendGiftViewController() override;
    SendGiftViewController* sendGiftViewController() const { return m_sendGiftViewController; }

private:
    void buildRefreshHeader();
    void buildLoadMoreView();
    void loadMoreViewStateHandle(PagingFooterView::State state);
    void requestUrlHandle();
    void cancelListRequest();
    void applyPage(const BackpackNetRequest::MyItemPage& page);
    void applyKeptItems(const QList<MyItemList>& kept, std::int64_t received, std::uint64_t servertime);
    // flag 0: failed, 1: empty.
    void requestCallBackFailedWithLoadFlag(int flag);
    void endReload();
    void applyMerge(const QList<BpItemIds>& held, const QList<MyItemList>& fresh);

    void registerNotification();
    void handleNotify_personUseFlowerInfoUpdated(const QVariantMap& info);
    void handleNotify_sendGiftSuccess(const QVariantMap& reply);
    void handleNotify_lotteryCountUpdated();
    void handleNotify(const platform::Notification& notification);

    QList<MyItemList> m_dataArray;
    bool m_firstLoading = false;
    bool m_reLoading = false;
    bool m_moreLoading = false;
    std::int64_t m_iType = kEveryItemType;
    std::int64_t m_startIndex = 0;
    // Items of unknown types left out since the first page: the service still counts them.
    std::int64_t m_droppedCount = 0;
    std::uint64_t m_serverTime = 0;
    std::uint64_t m_pageNumber = 0; // each page request's number, so a replaced one is ignored
    BackpackNetRequest::OperationPtr m_ntrqReceiveMyBackpackList;
    QPointer<UITableView> m_mainTableView;                    // owned by the view
    QPointer<YbQXRefreshTableHeaderView> m_refreshHeaderView; // owned by the table
    QPointer<PagingFooterView> m_loadMoreView;                // owned by the table
    QPointer<SendGiftViewController> m_sendGiftViewController; // a child while open
    NotificationObservers m_observers;                        // last: removed before the rest goes
};
