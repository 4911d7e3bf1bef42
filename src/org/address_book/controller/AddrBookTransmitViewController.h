#pragma once

#include "org/address_book/controller/detail/AddrBookPages.h"
#include "org/address_book/view/AddrBookHeaderView.h"
#include "org/controller/OrgListViewController.h"

#include "group/core/GroupListViewControllerDelegate.h"
#include "sns/controller/FollowListViewControllerDelegate.h"
#include "sns/controller/FriendListViewController.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include <QPointer>

#include <functional>

// The picker of one receiver for something another screen sends on: a person from the friends
// or the school's organisation, or a group, on three pages behind a segment bar. It only reports
// the choice through the block its creator set (choosing oneself is refused with a message);
// confirming, sending and closing are the creator's. It may report several choices in turn.
// Main thread.
class AddrBookTransmitViewController : public ZqBaseViewController,
                                       public CustomSegmentControlDelegate,
                                       public AddrBookHeaderViewDelegate,
                                       public FriendListViewControllerDelegate,
                                       public FollowListViewControllerDelegate,
                                       public OrgListViewControllerDelegate,
                                       public GroupListViewControllerDelegate {
public:
    enum SelectType : qint64 { Friends = 0, Organisation = 1, Groups = 2 };
    static constexpr double kSelectSelfMessageSeconds = 1.0;

    using UserCompleteBlock = std::function<void(quint64 uid)>;
    using GroupCompleteBlock = std::function<void(const GroupInfoPtr& group)>;

    ~AddrBookTransmitViewController() override;

    void setAddrBookTransmitUserCompleteBlock(UserCompleteBlock block) { m_userCompleteBlock = std::move(block); }
    void setAddrBookTransmitGroupCompleteBlock(GroupCompleteBlock block) { m_groupCompleteBlock = std::move(block); }

    qint64 selectType() const { return m_selectType; }
    CustomSegmentControl* tabBarView() const { return m_pages.tabBarView(); }
    UIImageView* selectImageView() const { return m_pages.selectImageView(); }
    UIView* addrBookPanel() const { return m_pages.contentView(); }
    UIViewController* friendListViewController() const { return m_pages.page(Friends); }
    OrgListViewController* orgListViewController() const { return m_orgListViewController; }
    UIViewController* groupListViewController() const { return m_pages.page(Groups); }
    UIViewController* currentViewController() const { return m_pages.currentViewController(); }

    void viewDidLoad() override;
    void removeObjectsBeforeClose() override;

    void changeToIndex(qint64 index) override;
    void onAddrBookHeadButtonClicked(qint64 index) override;

    // A person chosen on any page: refused when it is the login user, else reported.
    void friendListViewControllerDidSelectedRow(quint64 uid) override;
    void followListViewControllerDidSelectedRow(quint64 uid) override;
    bool answersDidSelectedLeafWithUid() const override { return true; }
    void orgListViewDidSelectedLeafWithUid(std::uint64_t uid) override;
    // A group chosen on the group page or in its search: reported.
    bool answersDidSelectedRowWithGroupInfo() const override { return true; }
    void groupListViewDidSelectedRowWithGroupInfo(const GroupInfoPtr& group) override;

private:
    void detachPages();

    UserCompleteBlock m_userCompleteBlock;
    GroupCompleteBlock m_groupCompleteBlock;
    qint64 m_selectType = Friends;
    addr_book_detail::AddrBookPages m_pages;
    QPointer<FriendListViewController> m_friendListViewController; // one of the pages
    QPointer<OrgListViewController> m_orgListViewController;       // one of the pages
};
