#pragma once

#include "sns/core/FriendGroupInfo.h"
#include "sns/core/FriendSearchResultInfo.h"
#include "sns/view/FriendListSectionHeaderView.h"

#include "org/view/UserCell.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>

#include <atomic>
#include <memory>

class UIButton;
class UILabel;
class ZqBaseCellHandler;

// The host of the friend list that chooses a friend itself: a tap on a friend row or a found
// friend hands over the friend's id in place of opening the chat. An avatar tap is taken over
// only by a host that answers it (`answersDidSelectedUserface`). Main thread.
class FriendListViewControllerDelegate {
public:
    virtual ~FriendListViewControllerDelegate() = default;
    virtual void friendListViewControllerDidSelectedRow(quint64 uid) = 0;
    virtual bool answersDidSelectedUserface() const { return false; }
    virtual void friendListViewControllerDidSelectedUserface(quint64 /*uid*/) {}
};

// The login user's friends by friend group, embedded in a host page at a frame: one section per
// group, closed at first, whose header opens and closes it and whose long press offers the group
// manager; a search over the stored friends; pull-to-refresh from the friend service; an empty
// state with a refresh button; and the friend, group and profile events kept in step. The host
// may replace the table's header (the address book puts its search and categories there).
// Without a delegate a row opens the chat and an avatar the home page. Store reads, refreshes
// and searches run off the main thread; every field and view is main-thread state. Main thread.
class FriendListViewController : public UIViewController,
                                 public UserHeadClickDelegate,
                                 public FriendListSectionHeaderViewDelegate,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UISearchBarDelegate,
                                 public UISearchDisplayDelegate {
public:
    static constexpr int kRefreshButtonTag = 401;
    static constexpr int kAdvisedFollowButtonTag = 400;
    static constexpr qreal kRowHeight = 57;
    static constexpr qreal kSectionHeaderHeight = 44;
    static inline const QString kFriendRowIdentifier = QStringLiteral("FriendCell");
    // The text style of a friend row's second line: the signature.
    static constexpr qint64 kSignatureStyle = 1;
    // The silent refresh after a list read from the store.
    static constexpr std::chrono::milliseconds kLaterRefreshDelay{5000};

    explicit FriendListViewController(const QRectF& frame);
    // The list with its view built and the first read of the store queued.
    static FriendListViewController* initWithFrame(const QRectF& frame);
    ~FriendListViewController() override;

    FriendListViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned: the host clears it (or closes this) before it goes.
    void setDelegate(FriendListViewControllerDelegate* delegate) { m_delegate = delegate; }
    // Made with the view.
    UITableView* friendTableView();
    UISearchBar* searchFriendBar() const { return m_searchFriendBar; }
    UISearchDisplayController* searchFriendController() const { return m_searchFriendController.get(); }
    const QList<FriendGroupInfoPtr>& uiDataArray() const { return m_uiDataArray; }
    // The hits of the last search that answered; empty while one runs.
    const QList<FriendSearchResultInfoPtr>& searchFriendsArray() const { return m_searchFriendsArray; }
    // The empty state, shown when no group holds anybody: over the list while the list keeps its
    // own search bar, else under the host's header as the table's footer (emptyFooterView).
    UIView* emptyView() const { return m_emptyView; }
    UIView* emptyFooterView() const { return m_emptyFooterView; }
    bool isEmpty() const { return m_isEmpty; }
    bool isLoading() const { return m_isLoading; }
    // Whether the section shows its rows.
    bool isSectionExpanded(int section) const { return m_dicFriendHeaderCache.value(section, false); }
    // The line the results table shows while searching or after a search found nobody; empty
    // over hits.
    QString searchResultText() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void registNotificationHandler();
    void unregistNotificationHandler();
    // Copies the list in memory, shows the empty state or the table, and reloads it.
    void reloadTable();
    // The first row of the user, or no path.
    NSIndexPath pathForUid(quint64 uid) const;
    // The server refresh: the friend service's group list, then the store read again. Runs on a
    // background queue.
    void getFriendRequestNet();
    void loadFromDbFinished();
    // The empty state's buttons: refresh (tag 401) and advised follow (tag 400); nothing without
    // the network.
    void actionButton(UIButton* sender);
    void filterContentForSearchText(const QString& searchText);

    // --- Section headers and rows ---
    void clickSectionHeader(FriendListSectionHeaderView* header) override;
    void clickSubgroup() override;
    void userfaceDidClickWithIndexPath(const NSIndexPath& indexPath) override;

    // --- Tables ---
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // --- Search bar and display ---
    bool shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text) override;
    void searchBarCancelButtonClicked(UISearchBar* bar) override;
    void searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller) override;
    bool shouldReloadTableForSearchString(UISearchDisplayController* controller, const QString& searchString) override;
    bool shouldReloadTableForSearchScope(UISearchDisplayController* controller, int searchOption) override;

protected:
    // Builds the views and starts observing; a subclass extends it.
    virtual void viewInit();
    // The user of a friend-table row; 0 outside the groups.
    quint64 uidAt(const NSIndexPath& indexPath) const;
    bool isResultsTable(const UITableView* tableView) const;
    // The user of a found friend at the row; 0 beyond the hits.
    quint64 hitUidAt(int row) const;
    bool isSearching() const { return m_searchFriendBar && !m_searchFriendBar->text().isEmpty(); }
    void pushScreen(UIViewController* screen);

private:
    void initData();
    void buildEmptyState();
    // The line and the two buttons of the empty state, in a view of that frame.
    UIView* makeEmptyState(const QRectF& frame);
    void createSearchCtrl();
    void releaseSearchCtrl();
    void checkIsEmpty();
    void beginRefreshing();
    void endRefreshing();
    // The server refresh for the list behind `guard`, which may go meanwhile. Background queue.
    static void getFriendRequestNetFor(const QPointer<FriendListViewController>& guard,
                                       const std::shared_ptr<std::atomic<bool>>& alive);
    ZqBaseCellHandler* searchCellHandler();

    void handleNotify(const platform::Notification& notification);
    void onUserChanged(quint64 uid);
    void onProfilesChanged(const QVariant& profiles);

    QRectF m_frame;
    FriendListViewControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<ZqBaseCellHandler> m_searchCellHandler;
    QPointer<UITableView> m_tableView; // owned by the view
    QList<FriendGroupInfoPtr> m_uiDataArray;
    // The open state of each section index shown so far: kept for the list's life, so it belongs
    // to the index, whichever group the section shows after a reload. (The table owns the header
    // views themselves and makes them again at every reload.)
    QHash<int, bool> m_dicFriendHeaderCache;
    QPointer<UIView> m_emptyView;       // owned by the view
    QPointer<UIView> m_emptyFooterView; // owned by the table while it is its footer
    bool m_isEmpty = false;
    QPointer<UISearchBar> m_searchFriendBar;
    QList<FriendSearchResultInfoPtr> m_searchFriendsArray;
    std::unique_ptr<UISearchDisplayController> m_searchFriendController;
    QPointer<UILabel> m_searchResultLabel; // a subview of the results table
    // Each search's number; answers of an older search are dropped.
    std::uint64_t m_searchGeneration = 0;
    bool m_isLoading = false;
    // Cleared when the list goes, so background work it queued stops early.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    NotificationObservers m_observers; // last: removed before the rest goes
};
