#pragma once

#include "group/controller/detail/AddrBookPicker.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QPointer>

#include <cstdint>

class AddGroupMemberViewController;
class UIImageView;

// The opener of the add-members screen that keeps the additions itself (the member management
// screen). Both operations are optional: `answers...` says whether the opener implements it.
class AddGroupMemberDelegate {
public:
    virtual ~AddGroupMemberDelegate() = default;
    // Whether the user belongs to the group already (such users cannot be picked).
    virtual bool answersIsGroupmember() const { return false; }
    virtual bool isGroupmember(quint64 /*uid*/) { return false; }
    // Takes over the screen's `aryCheckedUser`; the opener closes the screen.
    virtual bool answersOnChooseLocalUserOK() const { return false; }
    virtual void onChooseLocalUserOK(AddGroupMemberViewController* /*screen*/) {}
};

// Where the user picks people to add to one group, from two tabs (friends, the school's
// organisation) that share one selection kept in the strip at the bottom. With a delegate the
// picks are handed back to it and nothing is sent from here; without one (right after a group
// was created) Done sends the add request over the IM link, and a successful answer (2603 of
// this group) replaces the screen with the group's chat. Main thread.
class AddGroupMemberViewController : public ZqBaseViewController,
                                     public OrgListForSelectDelegate,
                                     public FriendListForSelectDelegate,
                                     public SelectUserAvatarCollectionViewDelegate,
                                     public CustomSegmentControlDelegate {
public:
    AddGroupMemberViewController() = default;
    ~AddGroupMemberViewController() override;

    const QList<quint64>& aryCheckedUser() const { return m_aryCheckedUser; }
    AddGroupMemberDelegate* delegate() const { return m_delegate; }
    // Not owned, and cleared by the opener when it goes first.
    void setDelegate(AddGroupMemberDelegate* delegate) { m_delegate = delegate; }
    quint32 dwGid() const { return m_dwGid; }
    void setDwGid(quint32 gid) { m_dwGid = gid; }
    OrgListForSelectViewController* orgListForSelectViewController() const { return m_picker.orgPicker(); }
    FriendListForSelectViewController* friendListForSelectViewController() const { return m_picker.friendPicker(); }
    UIScrollView* addrBookPanel() const { return m_picker.panel(); }
    qint64 selectType() const { return m_selectType; }
    UIViewController* currentViewController() const { return m_picker.current(); }
    SelectUserAvatarCollectionView* selectUserCollectionView() const { return m_picker.strip(); }
    CustomSegmentControl* tabBarView() const { return m_picker.tabs(); }
    UIImageView* selectImageView() const { return m_picker.marker(); }
    HUDPanelView* proHUD() const { return m_proHUD; }

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;

    // The pickers' questions.
    bool answersIsSelectedOnInitData() const override { return true; }
    bool isSelectedOnInitData(const SelectedUserInfoPtr& user) override;
    bool answersIsSelected() const override { return true; }
    bool isSelected(const SelectedUserInfoPtr& user) override;
    bool answersIsSelectedBeforeSelectOneUser() const override { return true; }
    bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& user) override;

    void didClickConfirmBtn(const SelectedUserCollentionPtr& selection) override;
    void changeToIndex(qint64 index) override;
    void onAddrBookHeadButtonClicked(qint64 index);

    void showMsg(const QString& text, bool withIndicator, double autoHideDelay);

private:
    void handleNotify(const platform::Notification& notification);
    void onReceiveAddMemberList(const QString& gid, std::int64_t status, const QString& message);

    QList<quint64> m_aryCheckedUser;
    AddGroupMemberDelegate* m_delegate = nullptr;
    quint32 m_dwGid = 0;
    qint64 m_selectType = 0;
    group_detail::AddrBookPicker m_picker;
    QPointer<HUDPanelView> m_proHUD;
    NotificationObservers m_observers;
};
