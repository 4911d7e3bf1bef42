#pragma once

#include "backpack/core/RankingListMainParamsBean.h"
#include "backpack/core/RankingListNetRequest.h"
#include "backpack/ranking/RankingListMainTableView.h"
#include "backpack/ranking/RankingListTableViewDelegate.h"
#include "backpack/view/PagingFooterView.h"

#include "foundation/event/NotificationObservers.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UILabel.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <cstdint>
#include <memory>


// What a ranking page tells the ranking home.
class RankingListTableViewControllerDelegate {
public:
    virtual ~RankingListTableViewControllerDelegate() = default;
    // A refresh of the page started for the week `history` (0 this week, 1 the week before).
    virtual void lastWeekTipShow(std::int64_t history) = 0;
};

// One page of the ranking home: the flower (rank type 0) or secret-love (1) ranking as photo
// tiles, loaded 20 places at a time under a pull-to-refresh header, with a footer that says
// whether more is loading or nothing more exists. A tile opens the user's home page; a secret
// love announced by the friends module adds 1 to its user's count at once. At most one ranking
// request runs. Entries without a name are completed from the user directory on
// "global_serial_queue" before they are shown. Main thread.
class RankingListTableViewController : public ZqBaseViewController,
                                       public RankingListTableViewDelegate,
                                       public YbQXRefreshTableHeaderViewDelegate {
public:
    static constexpr std::int64_t kPageSize = 20;
    static constexpr qreal kFooterHeight = PagingFooterView::kHeight;
    static inline const QString kFlowerLastUpdateKey = QStringLiteral("recordRankListFlowerLastUpdateTime");
    static inline const QString kSecretLastUpdateKey = QStringLiteral("recordRankListSecretLastUpdateTime");

    RankingListTableViewController();
    ~RankingListTableViewController() override;

    // Set by the home before the view loads.
    std::int64_t rankType() const { return m_rankType; }
    void setRankType(std::int64_t rankType) { m_rankType = rankType; }
    QRectF mainRect() const { return m_mainRect; }
    void setMainRect(const QRectF& rect) { m_mainRect = rect; }
    const RankingListMainParamsBean& mainParamsBean() const { return m_mainParamsBean; }
    void setMainParamsBean(const RankingListMainParamsBean& params) { m_mainParamsBean = params; }
    // Not owned: the home, which owns this page.
    RankingListTableViewControllerDelegate* mainDelegate() const { return m_mainDelegate; }
    void setMainDelegate(RankingListTableViewControllerDelegate* delegate) { m_mainDelegate = delegate; }
    // The organisation choice, shared with the home and the filter (a choice made in the
    // filter stays even when the filter is left without confirming).
    const std::shared_ptr<YbQXPhotoWallFilterCondition>& filterCondition() const { return m_filterCondition; }
    void setFilterCondition(std::shared_ptr<YbQXPhotoWallFilterCondition> condition)
    {
        m_filterCondition = condition ? std::move(condition) : std::make_shared<YbQXPhotoWallFilterCondition>();
    }

    RankingListMainTableView* mainTableView() const { return m_mainTableView; }
    const QList<RankingListRankBean>& mainArray() const { return *m_mainArray; }
    bool isFirstLoading() const { return m_firstLoading; }
    bool isReLoading() const { return m_reLoading; }
    bool isMoreLoading() const { return m_moreLoading; }
    YbQXRefreshTableHeaderView* refreshHeaderView() const { return m_refreshHeaderView; }
    UIView* loadMoreView() const { return m_loadMoreView; }
    UILabel* loadMoreLabel() const { return m_loadMoreView ? m_loadMoreView->label() : nullptr; }
    bool hasRequestInFlight() const { return m_ntrqReceiveFlowerRankingList != nullptr; }

    void viewDidLoad() override;

    // A reload from the first place with the header showing its refresh (also after a filter).
    void handleFirstReFresh();
    // A reload from the first place, as a pull on the header starts it.
    void reloadTableViewDataSource();
    void doneLoadingTableViewData();
    void loadMoreViewStateHandle(PagingFooterView::State state);

    // RankingListTableViewDelegate.
    void handleSingleTapWithIndex(std::int64_t index) override;
    void rankingListScrollViewDidScroll(RankingListMainTableView* tableView) override;
    void rankingListScrollViewDidEndDragging(RankingListMainTableView* tableView, bool willDecelerate) override;

    // YbQXRefreshTableHeaderViewDelegate.
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;
    QDateTime zqRefreshTableHeaderDataSourceLastUpdated(YbQXRefreshTableHeaderView* header) override;

private:
    void createHeaderRefreshTool();
    void initLoadMoreView();
    void requestUrlHandle();
    // The answer of the request numbered `number` (older answers are dropped).
    void requestFinished(std::uint64_t number, const QString& error, bool success, const QList<RankingListRankBean>& entries);
    void requestCallBackSuccess(const QList<RankingListRankBean>& entries);
    void applyPage(const QList<RankingListRankBean>& entries);
    void requestCallBackFailedWithLoadFlag(bool empty);
    void cancelRequest();
    void receivesSecrectLoveNotification(const platform::Notification& notification);
    // The rank type's last-update key; empty for another type.
    QString lastUpdateKey() const;

    std::int64_t m_rankType = 0;
    QRectF m_mainRect;
    RankingListMainParamsBean m_mainParamsBean;
    RankingListTableViewControllerDelegate* m_mainDelegate = nullptr;
    std::shared_ptr<YbQXPhotoWallFilterCondition> m_filterCondition = std::make_shared<YbQXPhotoWallFilterCondition>();
    // Shared with the table as its list.
    std::shared_ptr<QList<RankingListRankBean>> m_mainArray = std::make_shared<QList<RankingListRankBean>>();
    bool m_firstLoading = false;
    bool m_reLoading = false;
    bool m_moreLoading = false;
    std::uint64_t m_requestNumber = 0; // each request's number, so a replaced one is ignored
    RankingListNetRequest::OperationPtr m_ntrqReceiveFlowerRankingList;
    QPointer<RankingListMainTableView> m_mainTableView;         // owned by the view
    QPointer<YbQXRefreshTableHeaderView> m_refreshHeaderView;   // owned by the table
    QPointer<PagingFooterView> m_loadMoreView;                  // owned by the table
    NotificationObservers m_observers;                          // last: removed before the rest goes
};
