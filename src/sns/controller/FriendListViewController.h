#pragma once

#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QPointer>
#include <QRectF>

class FriendListViewController;

// The host of the friend list that chooses a friend itself: a tap on a friend row hands over
// the friend's id in place of opening the chat. Main thread.
class FriendListViewControllerDelegate {
public:
    virtual ~FriendListViewControllerDelegate() = default;
    virtual void friendListViewControllerDidSelectedRow(quint64 uid) = 0;
};

// The login user's friends by friend group, embedded in a host page at a frame; the host may
// replace the table's header (the address book puts its search and categories there). The
// friend store comes with the friends module; until then the list holds no one. Main thread.
class FriendListViewController : public UIViewController, public UITableViewDataSource {
public:
    explicit FriendListViewController(const QRectF& frame);
    static FriendListViewController* initWithFrame(const QRectF& frame) { return new FriendListViewController(frame); }

    FriendListViewControllerDelegate* delegate() const { return m_delegate; }
    // Not owned: the host outlives the list.
    void setDelegate(FriendListViewControllerDelegate* delegate) { m_delegate = delegate; }
    // Made with the view.
    UITableView* friendTableView();

    void loadView() override;

    int numberOfRowsInSection(UITableView*, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;

private:
    QRectF m_frame;
    FriendListViewControllerDelegate* m_delegate = nullptr;
    QPointer<UITableView> m_tableView; // owned by the view
};
