#include "org/address_book/controller/detail/AddrBookPageMakers.h"

#include "org/OrgInterfaceInstance.h"
#include "org/controller/OrgListViewController.h"

#include "group/core/GroupInterface.h"

#include "sns/controller/FriendListViewController.h"

#include "shell/core/InterfaceFactory.h"

namespace addr_book_detail {

FriendListViewController* makeFriendPage(const QRectF& frame, FriendListViewControllerDelegate* host)
{
    FriendListViewController* page = FriendListViewController::initWithFrame(frame);
    page->setDelegate(host);
    return page;
}

OrgListViewController* makeOrgPage(const QRectF& frame, OrgListViewControllerDelegate* host)
{
    const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
    if (!org)
        return nullptr;
    OrgListViewController* page = org->createOrgListViewControllerWithFrame(frame);
    page->setDelegate(host);
    return page;
}

UIViewController* makeGroupPage(const QRectF& frame, GroupListViewControllerDelegate* host)
{
    const auto groups = GroupInterface::singleton();
    return groups ? groups->createGroupListViewControllerWithFrame(frame, host) : nullptr;
}

} // namespace addr_book_detail
