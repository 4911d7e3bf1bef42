#pragma once

#include "sns/controller/FollowListViewControllerDelegate.h"

#include "org/view/UserCell.h"
#include "user/core/DetailUserInfo.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UISearchBar.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <memory>

class UILabel;

// The login user's follow list as stored on the device, embedded in a host at a frame: one
// section of followed users, newest follow first, with the profile's name and signature, a search
// over them, an empty state, and a reload from the store at every follow, black-list or profile
// event. Users a subclass lists apart (`atSelectArray`, such as the recently mentioned ones) are
// kept out of the rows into `arrOftenSelect`, and names shared between those and the rows are told
// apart by their ids. Without a delegate a row opens the chat and an avatar the home page. The
// store and profile reads run on a low-priority background queue; every field and view is
// main-thread state. Main thread.
class FollowListViewController : public UIViewController,
                                 public UserHeadClickDelegate,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UISearchBarDelegate,
                                 public UISearchDisplayDelegate {
public:
    // The follow store is read this many entries at a time.
    static constexpr std::uint64_t kPageSize = 50;
    static constexpr qreal kRowHeight = 57;
    static inline const QString kRowIdentifier = QStringLiteral("Cell");

    explicit FollowListViewController(const QRectF& frame);
    // The list with its view built and the first read of the store queued.
    static FollowListViewController* initWithFrame(const QRectF& frame);
    ~FollowListViewController() override;

    FollowListViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned: the host clears it (or closes this) before it goes.
    void setDelegate(FollowListViewControllerDelegate* delegate) { m_delegate = delegate; }
    UITableView* followTableView() const { return m_followTableView; }
    UISearchBar* searchFollowBar() const { return m_searchFollowBar; }
    UISearchDisplayController* searchController() const { return m_searchController.get(); }
    UIView* emptyView() const { return m_emptyView; }
    // The followed users shown as rows, without those listed apart.
    const QList<DetailUserInfoPtr>& uiDataArray() const { return m_uiDataArray; }
    // Every followed user with a known profile: what the search runs over.
    const QList<DetailUserInfoPtr>& myFriendArray() const { return m_myFriendArray; }
    const QList<DetailUserInfoPtr>& searchFriendsArray() const { return m_searchFriendsArray; }
    // One display record per user listed apart, in their order.
    const QList<DetailUserInfoPtr>& arrOftenSelect() const { return m_arrOftenSelect; }
    const QList<DetailUserInfoPtr>& atSelectArray() const { return m_atSelectArray; }
    // The users to list apart, matched to the follows by user id. Takes effect at the next reload.
    void setAtSelectArray(const QList<DetailUserInfoPtr>& users) { m_atSelectArray = users; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Reads the follow store and the profiles again. Overlapping reloads show only the newest.
    virtual void reloadTable();
    void changeRepeatName();
    void checkIsEmpty();
    // The first row of the user, or no path.
    NSIndexPath pathForUid(quint64 uid) const;
    // The searchable users whose name holds the text, or whose work id or spellings hold it in
    // lower case; none for an empty text.
    QList<DetailUserInfoPtr> searchListWithInfo(const QString& text) const;
    void filterContentForSearchText(const QString& text);
    void registNotificationHandler();
    void unregistNotificationHandler();

    void userfaceDidClickWithIndexPath(const NSIndexPath& indexPath) override;

    // --- Tables ---
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // --- Search bar and display ---
    bool shouldChangeTextInRange(UISearchBar* bar, NSRange range, const QString& text) override;
    void searchBarCancelButtonClicked(UISearchBar* bar) override;
    void searchDisplayControllerWillBeginSearch(UISearchDisplayController* controller) override;
    bool shouldReloadTableForSearchString(UISearchDisplayController* controller, const QString& searchString) override;
    bool shouldReloadTableForSearchScope(UISearchDisplayController* controller, int searchOption) override;

protected:
    // Builds the views, starts observing and loads; a subclass extends it.
    virtual void viewInit();
    bool isResultsTable(const UITableView* tableView) const;
    bool isSearching() const { return m_searchFollowBar && !m_searchFollowBar->text().isEmpty(); }
    // The record of a row of the rows' table (a hit in the results table); none beyond them.
    virtual DetailUserInfoPtr recordAt(UITableView* tableView, const NSIndexPath& indexPath) const;
    // The user a row's avatar names: a hit while searching, else the row's.
    virtual DetailUserInfoPtr avatarRecordAt(const NSIndexPath& indexPath) const;
    // Shows the record in a contact row (name, signature, avatar, delegate and path).
    void fillRow(UserCell* cell, const DetailUserInfoPtr& record, const NSIndexPath& indexPath);

private:
    struct Loaded;
    void buildEmptyState();
    void createSearchCtrl();
    void releaseSearchCtrl();
    // What a reload read on the background queue: the follows in store order with their profiles.
    static Loaded load(const QList<DetailUserInfoPtr>& atSelect);
    void showLoaded(const Loaded& loaded);
    void handleNotify(const platform::Notification& notification);
    void onReceiveBaseInfoChange(quint64 uid);

    QRectF m_frame;
    FollowListViewControllerDelegate* m_delegate = nullptr;
    QPointer<UITableView> m_followTableView;
    QPointer<UISearchBar> m_searchFollowBar;
    std::unique_ptr<UISearchDisplayController> m_searchController;
    QPointer<UILabel> m_searchResultLabel; // a subview of the results table
    QPointer<UIView> m_emptyView;
    QList<DetailUserInfoPtr> m_uiDataArray;
    QList<DetailUserInfoPtr> m_myFriendArray;
    QList<DetailUserInfoPtr> m_searchFriendsArray;
    QList<DetailUserInfoPtr> m_arrOftenSelect;
    QList<DetailUserInfoPtr> m_atSelectArray;
    // Each reload's number; an older reload's answer is dropped.
    std::uint64_t m_reloadGeneration = 0;
    NotificationObservers m_observers; // last: removed before the rest goes
};
