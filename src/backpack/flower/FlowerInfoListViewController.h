#pragma once

#include "backpack/core/PersonFlowerList.h"
#include "backpack/flower/FlowerListPager.h"

#include "foundation/event/NotificationObservers.h"
#include "ui_framework/pull_refresh/YbQXRefreshTableHeaderView.h"

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <cstdint>
#include <memory>

class UITableViewCell;

// A list of people with their numbers of flowers: the givers of a user's flowers (list type 0,
// in the server's order) or the people the current user gave flowers to (list type 1), 20 rows
// a page under a pull-down header. A row opens that person's home page. The sent list reloads
// itself whenever the current user gives flowers anywhere in the application. Set the list
// type and the user before the view loads. Main thread.
class FlowerInfoListViewController : public UIViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public YbQXRefreshTableHeaderViewDelegate {
public:
    static constexpr qreal kRowHeight = 64;
    static inline const QString kCellIdentifier = QStringLiteral("Cell");
    // The subviews of a row, found again by their tags when it is reused.
    enum RowTag { kBackgroundTag = 0, kAvatarTag = 1, kNameTag = 2, kCountTag = 3, kCountBackgroundTag = 4, kArrowTag = 5 };

    FlowerInfoListViewController();
    ~FlowerInfoListViewController() override;

    std::uint64_t flowerInfoType() const { return m_flowerInfoType; }
    void setFlowerInfoType(std::uint64_t type) { m_flowerInfoType = type; }
    // Whose received flowers are listed; the sent list is always the current user's.
    std::uint64_t qwUid() const { return m_qwUid; }
    void setQwUid(std::uint64_t uid) { m_qwUid = uid; }

    void viewDidLoad() override;

    // A reload as if the list were pulled down (nothing while one runs).
    void refreshData();
    void handleNotify_personSendFlowerInfoUpdated();

    const QList<PersonFlowerList>& flowerInfoArray() const { return m_flowerInfoArray; }
    // The paging state; none before the view loads.
    const FlowerListPager* pager() const { return m_pager.get(); }
    UITableView* tableView() const { return m_tableView; }

    // YbQXRefreshTableHeaderViewDelegate.
    void zqRefreshTableHeaderDidTriggerRefresh(YbQXRefreshTableHeaderView* header) override;
    bool zqRefreshTableHeaderDataSourceIsLoading(YbQXRefreshTableHeaderView* header) override;

    // The table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) override;

private:
    static UITableViewCell* makeCell();
    static void fillCell(UITableViewCell* cell, const PersonFlowerList& row);
    void removeNotification();

    std::uint64_t m_flowerInfoType = PersonFlowerList::kReceivedList;
    std::uint64_t m_qwUid = 0;
    QList<PersonFlowerList> m_flowerInfoArray;
    std::shared_ptr<FlowerListPager> m_pager; // made when the view loads, with the list type
    QPointer<UITableView> m_tableView; // owned by the view
    NotificationObservers m_observers; // last: removed before the rest goes
};
