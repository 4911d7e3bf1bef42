#pragma once

#include "group/controller/TagTableHeaderView.h"
#include "group/core/GroupInfo.h"
#include "group/core/GroupListViewControllerDelegate.h"

#include "org/view/UserCell.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class UIButton;
class UILabel;
class ZqBaseCellHandler;

// The groups and discussions the user has joined, read from the group store, in one section
// per kind (club groups, groups, department groups, class groups, discussions), with a search
// over the store, pull-to-refresh from the server, an empty state with a refresh button and
// the list events kept in step. Embedded as a child screen; without a delegate a row opens the
// group chat and an avatar the settings screen. Store reads, refreshes and searches run off
// the main thread; every field and view is main-thread state. Main thread.
class GroupListViewController : public UIViewController,
                                public UserHeadClickDelegate,
                                public TagTableHeaderViewDelegate,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UISearchBarDelegate,
                                public UISearchDisplayDelegate {
public:
    // Section keys.
    static constexpr quint32 kClubKey = 0;
    static constexpr quint32 kGroupKey = 1;
    static constexpr quint32 kDeptKey = 2;
    static constexpr quint32 kClassKey = 3;
    static constexpr quint32 kDiscussionKey = 5;
    static constexpr int kRefreshButtonTag = 401;
    static constexpr qreal kRowHeight = 57;
    static constexpr qreal kSectionHeaderHeight = 25;

    // The screen with its view built and the first read of the store queued.
    static GroupListViewController* initWithFrame(const QRectF& frame);
    ~GroupListViewController() override;

    GroupListViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; the host clears it (or closes this) before it goes.
    void setDelegate(GroupListViewControllerDelegate* delegate) { m_delegate = delegate; }

    UITableView* tableViewGroup() const { return m_tableViewGroup; }
    const QMap<quint32, QList<GroupInfoPtr>>& uiDataDic() const { return m_uiDataDic; }
    const QMap<QString, TagTableHeaderView*>& dicGroupHeaderCache() const { return m_dicGroupHeaderCache; }
    UIView* ivEmpty() const { return m_ivEmpty; }
    UIButton* refreshButton() const { return m_refreshButton; }
    const QString& selectedGid() const { return m_selectedGid; }
    bool isLoading() const { return m_isLoading; }
    UISearchBar* searchGroupBar() const { return m_searchGroupBar; }
    const QList<GroupInfoPtr>& searchGroupArray() const { return m_searchGroupArray; }
    UISearchDisplayController* searchGroupController() const { return m_searchGroupController.get(); }
    QString searchResultText() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void loadGroupFromDb(std::function<void()> completion);
    void refreshGroupList();
    // The server refresh: the group module's list refresh, whose events change the sections.
    // Runs on a global queue.
    void updateGroupListRequestNet();
    void reloadTable();
    quint32 getGroupCateKeyWithSection(qint64 section) const;
    QString getGroupCateNameWithSection(qint64 section) const;
    // The loaded groups whose name (case-insensitive) or id holds the keyword, in section order;
    // the completion runs on the main queue.
    void searchListWithInfo(const QString& keyword, std::function<void(const QList<GroupInfoPtr>&)> complete);
    void releaseSearchCtrl();
    void actionButton(UIButton* sender);
    void filterContentForSearchText(const QString& text);
    void setSearchResultText(const QString& text);
    // The club groups and the others of a list of display type 1, each in the list's order.
    static void separateArray(const QList<GroupInfoPtr>& groups, QList<GroupInfoPtr>& clubs, QList<GroupInfoPtr>& persons);

    // --- Tables ---
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void userfaceDidClickWithIndexPath(const NSIndexPath& indexPath) override;
    void sectionHeaderView(TagTableHeaderView* header, qint64 section, bool open) override;

    // --- Search bar and display ---
    bool shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text) override;
    void searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller) override;
    bool shouldReloadTableForSearchString(UISearchDisplayController* controller, const QString& searchString) override;
    bool shouldReloadTableForSearchScope(UISearchDisplayController* controller, int searchOption) override;

private:
    GroupListViewController() = default;

    void viewInit();
    // The server refresh for the screen behind `guard`, which may go meanwhile. Global queue.
    static void updateGroupListRequestNetFor(const QPointer<GroupListViewController>& guard);
    void getDicGroupHeaderCatche();
    void buildEmptyState();
    void createSearchCtrl();
    ZqBaseCellHandler* searchCellHandler();
    bool isResultsTable(const UITableView* tableView) const;
    GroupInfoPtr groupAt(const UITableView* tableView, const NSIndexPath& indexPath) const;
    void endRefreshing();
    void pushScreen(UIViewController* screen);

    void handleNotify(const platform::Notification& notification);
    void onReceiveGroupList(std::uint32_t code, std::int64_t status, const QList<GroupInfoPtr>& groups);
    void onReceiveGroupInfo(std::int64_t status, const GroupInfoPtr& group);
    void onReceiveGroupStatus();
    void rescureDismissSubViewControllerWithGroupId(const QString& gid);

    std::unique_ptr<ZqBaseCellHandler> m_searchCellHandler;
    GroupListViewControllerDelegate* m_delegate = nullptr;
    QPointer<UITableView> m_tableViewGroup;
    QMap<quint32, QList<GroupInfoPtr>> m_uiDataDic;
    QMap<QString, TagTableHeaderView*> m_dicGroupHeaderCache; // owned by this screen
    QPointer<UIView> m_ivEmpty;
    QPointer<UIButton> m_refreshButton;
    QString m_selectedGid;
    bool m_isLoading = false;
    QPointer<UISearchBar> m_searchGroupBar;
    QList<GroupInfoPtr> m_searchGroupArray;
    std::unique_ptr<UISearchDisplayController> m_searchGroupController;
    QPointer<UILabel> m_searchResultLabel; // a subview of the results table
    // Each search's number; answers of an older search are dropped.
    std::uint64_t m_searchGeneration = 0;
    // Cleared when the screen goes, so background work it queued stops early.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    NotificationObservers m_observers; // last: removed before the rest goes
};
