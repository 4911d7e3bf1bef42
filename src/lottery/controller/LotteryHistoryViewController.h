#pragma once

#include "lottery/model/LotteryLog.h"

#include "foundation/event/NotificationObservers.h"
#include "foundation/network/HTTPRequestOperation.h"
#include "ui_framework/controller/UserModuleViewController.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <cstdint>

class UIActivityIndicatorView;
class UIButton;
class UILabel;

// One user's winnings, twenty at a time in the order the service sends them: pulled down it
// loads again from the first record, scrolled near its end it asks for the next page. The own
// history shows each prize's delivery state with its action (the prize service's chat, the
// earn-points screen, the offer on the second-hand market); another user's shows the prize and
// the draw time of the last seven days only.
//
// Main thread: requests are started, kept and cancelled here and their replies come back here;
// a page is merged after a pass through "global_serial_queue", so it comes after work already
// queued there.
class LotteryHistoryViewController : public UserModuleViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public YbQXRefreshTableHeaderViewDelegate {
public:
    static constexpr std::int64_t kPageSize = 20;
    static constexpr qreal kRowHeight = 80;
    static constexpr qreal kFooterHeight = 45;
    // Another user's history covers these last days.
    static constexpr std::uint32_t kOtherUserDays = 7;
    // The prize service's account, whose chat the service button opens.
    static constexpr std::uint64_t kPrizeServiceUid = 118069;
    static constexpr std::int64_t kPictureSize = 128;
    static inline const QString kCellIdentifier = QStringLiteral("Cell");
    // The elements of a row, found again by these tags when a cell is reused.
    enum RowTag {
        kPrizeImageTag = 100,
        kNameTag = 101,
        kTimeTag = 102,
        kStateTag = 103,
        kServiceTag = 104,
        kGetTag = 105,
        kSaleTag = 106,
        kContactTag = 107,
    };
    // The footer's states.
    enum LoadMoreState { kLoading = 0, kNoData = 1, kNoMoreData = 2 };

    // The history of the user, made with the screen base's build order; the caller pushes it.
    static LotteryHistoryViewController* initWithUserID(std::uint64_t userId);
    ~LotteryHistoryViewController() override;

    void viewDidLoad() override;

    // Deletes the record on the service and, once it is gone, the row `delIndex` names. No
    // gesture of this screen starts it.
    void requestDelLotteryWithID(std::uint64_t dwLogId);
    void setDelIndex(std::int64_t row) { m_delIndex = row; }

    // Loads again from the first record, as after a pull.
    void handleFirstReFresh();
    void reloadTableViewDataSource();

    // The row actions.
    void link();
    void doCheck(UIButton* button);
    void doSale(UIButton* button);

    // Table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

    // Header.
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;

    // The state, for the screen's views and for tests.
    std::uint64_t curUserID() const { return m_cur_userID; }
    bool openSelf() const { return m_openSelf; }
    std::int64_t total() const { return m_total; }
    std::int64_t start() const { return m_start; }
    std::int64_t delIndex() const { return m_delIndex; }
    const QList<LotteryLog>& arrDataSource() const { return m_arrDataSource; }
    bool firstLoading() const { return m_firstLoading; }
    bool bReLoading() const { return m_bReLoading; }
    bool moreLoading() const { return m_moreLoading; }
    UITableView* tableView() const { return m_tableView; }
    YbQXRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    UIView* loadMoreView() const { return m_loadMoreView; }
    UILabel* loadMoreLabel() const { return m_loadMoreLabel; }
    UIActivityIndicatorView* loadMoreIndicator() const { return m_loadMoreIndicator; }
    UILabel* noLotteryHistoryLabel() const { return m_noLotteryHistoryLabel; }
    const HTTPRequestOperation::Ptr& netOperation() const { return m_netOperation; }

private:
    LotteryHistoryViewController() = default;
    friend class ZqBaseViewController; // create()

    void createHeaderRefreshTool();
    void createNoHistoryLabel();
    void initLoadMoreView();
    void loadMoreViewStateHandle(int state);
    void loadMoreScrollViewDidScroll(UIScrollView* scrollView);
    void requestUrlHandle();
    void requestCallBackSuccess(const QList<LotteryLog>& records, std::int64_t total);
    void appendPage(const QList<LotteryLog>& records);
    void requestCallBackFailedWithLoadFlag(bool noMoreRecords);
    void doneLoadingTableViewData();
    void setUpLoading();
    void cancelRequest();
    void getLotteryMessage(UITableViewCell* cell, const LotteryLog& record);
    UITableViewCell* makeCell();
    // The record of the row a button sits in; none when the row has gone.
    const LotteryLog* recordOfButton(UIButton* button) const;

    std::uint64_t m_cur_userID = 0;
    bool m_openSelf = false;
    std::int64_t m_total = 0;
    std::int64_t m_start = 0;
    QList<LotteryLog> m_arrDataSource;
    std::int64_t m_delIndex = -1;
    bool m_firstLoading = false;
    bool m_bReLoading = false;
    bool m_moreLoading = false;
    // Each list request's number: a page merging after a newer request started is dropped.
    std::uint64_t m_requestNumber = 0;
    QPointer<UITableView> m_tableView;                        // owned by the view
    QPointer<YbQXRefreshTableHeaderView> m_refreshHeaderView; // owned by the table
    QPointer<UIView> m_loadMoreView;                          // owned by the table, once the first page came
    UILabel* m_loadMoreLabel = nullptr;                       // owned by the footer, like the indicator
    UIActivityIndicatorView* m_loadMoreIndicator = nullptr;
    QPointer<UILabel> m_noLotteryHistoryLabel;                // owned by the view
    HTTPRequestOperation::Ptr m_netOperation;                 // the running page or delete request
    NotificationObservers m_observers;                        // last: removed before the rest goes
};
