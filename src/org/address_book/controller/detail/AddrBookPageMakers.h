#pragma once

#include <QRectF>

class FriendListViewController;
class FriendListViewControllerDelegate;
class GroupListViewControllerDelegate;
class OrgListViewController;
class OrgListViewControllerDelegate;
class UIViewController;

namespace addr_book_detail {

// The address book's pages at a frame. A host given takes over the taps on their people or
// groups; none lets each page open what it opens by itself. A page whose module offers no
// screen is none. Main thread.
FriendListViewController* makeFriendPage(const QRectF& frame, FriendListViewControllerDelegate* host);
OrgListViewController* makeOrgPage(const QRectF& frame, OrgListViewControllerDelegate* host);
UIViewController* makeGroupPage(const QRectF& frame, GroupListViewControllerDelegate* host);

} // namespace addr_book_detail
