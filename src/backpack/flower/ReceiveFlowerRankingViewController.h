#pragma once

#include "backpack/core/RankingListRequestResultBean.h"
#include "backpack/flower/FlowerListPager.h"
#include "backpack/ranking/RankingListMainTableView.h"
#include "backpack/ranking/RankingListTableViewDelegate.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

// The ranking of the people who gave a user flowers, the most generous first, as the ranking
// tiles, 20 givers a page under a pull-down header. Embedded in flower management for the
// current user without a title; opened from another user's home page with a title bar naming
// that user. A tile opens the giver's home page, stopping a running load first. Set the user,
// the title flag and the name before the view loads. Main thread.
class ReceiveFlowerRankingViewController : public ZqBaseViewController,
                                           public RankingListTableViewDelegate,
                                           public YbQXRefreshTableHeaderViewDelegate {
public:
    static constexpr qreal kNoDataLabelX = 60;
    static inline const QString kTitleKey = QStringLiteral("FlowersManageViewController_title_FlowerContribution");

    ReceiveFlowerRankingViewController();
    ~ReceiveFlowerRankingViewController() override;

    std::uint64_t qwUid() const { return m_qwUid; }
    void setQwUid(std::uint64_t uid) { m_qwUid = uid; }
    bool bShowTitle() const { return m_showTitle; }
    void setBShowTitle(bool show) { m_showTitle = show; }
    const QString& uidName() const { return m_uidName; }
    void setUidName(const QString& name) { m_uidName = name; }

    void viewDidLoad() override;

    // A reload as if the ranking were pulled down (nothing while one runs).
    void refreshData();

    const QList<RankingListRankBean>& flowerInfoArray() const { return *m_flowerInfoArray; }
    RankingListMainTableView* mainTableView() const { return m_mainTableView; }
    // The paging state; none before the view loads.
    const FlowerListPager* pager() const { return m_pager.get(); }

    // YbQXRefreshTableHeaderViewDelegate.
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;

    // RankingListTableViewDelegate.
    void rankingListScrollViewDidScroll(RankingListMainTableView* tableView) override;
    void rankingListScrollViewDidEndDragging(RankingListMainTableView* tableView, bool willDecelerate) override;
    void handleSingleTapWithIndex(std::int64_t index) override;

private:
    std::uint64_t m_qwUid = 0;
    bool m_showTitle = false;
    QString m_uidName;
    // Shared with the ranking table as its list.
    const std::shared_ptr<QList<RankingListRankBean>> m_flowerInfoArray = std::make_shared<QList<RankingListRankBean>>();
    std::shared_ptr<FlowerListPager> m_pager;       // made when the view loads
    QPointer<RankingListMainTableView> m_mainTableView; // owned by the view
};
