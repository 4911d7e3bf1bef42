#pragma once

#include "org/address_book/model/AddrBookCategoryInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>

#include <memory>

class AddrBookSearchComponent;
class FriendListViewController;
class UiNotification;
class ZqBaseCellHandler;

// The address-book page, the second page of the chat tab: the search bar, the category rows
// (groups, public accounts, fans with the newest follower, school) and a small header above the
// login user's friend list. Everything above the friends is the friend table's header, so it
// scrolls away with the list. The rows are rebuilt when application messages arrive (1905), so
// a new follower shows up in the fans row. Made with create() by the chat tab's container; main
// thread.
class AddrBookMainViewController : public ZqBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr std::uint32_t kAppMsgStoredEvent = 1905;
    static constexpr qreal kHeaderStripHeight = 29;

    AddrBookMainViewController();
    ~AddrBookMainViewController() override;

    void viewDidLoad() override;
    void viewInit();
    void dataInit();
    // Sizes the category table to its rows and installs the header again on the friend table.
    void layoutView();
    // Gives up the keyboard when the search bar holds it.
    void hideKeyboard();
    void handleNotify(const UiNotification& notification);

    UITableView* categoryTableView() const { return m_categoryTableView; }
    const QList<AddrBookCategoryInfoPtr>& categoryArr() const { return m_categoryArr; }
    ZqBaseCellHandler* cellHandler() const { return m_cellHandler.get(); }
    UIView* myAttentionHeader() const { return m_myAttentionHeader; }
    UIView* tableHeaderView() const { return m_tableHeaderView; }
    AddrBookSearchComponent* searchComponent() const { return m_searchComponent.get(); }
    FriendListViewController* friendListViewController() const { return m_friendListViewController; }

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    QPointer<UITableView> m_categoryTableView; // owned by the combined header
    QList<AddrBookCategoryInfoPtr> m_categoryArr;
    std::unique_ptr<ZqBaseCellHandler> m_cellHandler;
    QPointer<UIView> m_myAttentionHeader;      // owned by the combined header
    QPointer<UIView> m_tableHeaderView;        // owned by the friend table
    std::unique_ptr<AddrBookSearchComponent> m_searchComponent;
    FriendListViewController* m_friendListViewController = nullptr; // a child: owned by this screen
    // Lives as long as this screen; loads and events hold it weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    NotificationObservers m_observers; // last: removed before the rest goes
};
