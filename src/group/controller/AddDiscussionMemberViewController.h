#pragma once

#include "group/controller/detail/AddrBookPicker.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include <QList>
#include <QPointer>

// Where people are added to an existing discussion: the create-discussion screen's two tabs
// and strip, with the present members fixed in both pickers and at most 20 members in all.
// Done adds the picks over REST and then over the IM link on a global queue; success reloads
// the settings screen's member grid below and closes this screen. Main thread.
class AddDiscussionMemberViewController : public ZqBaseViewController,
                                          public OrgListForSelectDelegate,
                                          public FriendListForSelectDelegate,
                                          public SelectUserAvatarCollectionViewDelegate,
                                          public CustomSegmentControlDelegate {
public:
    static constexpr qsizetype kMaxMembers = 20;

    AddDiscussionMemberViewController() = default;
    ~AddDiscussionMemberViewController() override;

    FriendListForSelectViewController* friendListForSelectViewController() const { return m_picker.friendPicker(); }
    OrgListForSelectViewController* orgListForSelectViewController() const { return m_picker.orgPicker(); }
    quint32 dwGid() const { return m_dwGid; }
    void setDwGid(quint32 gid) { m_dwGid = gid; }
    const QList<SelectedUserInfoPtr>& arrOriginSelectedUser() const { return m_arrOriginSelectedUser; }
    void setArrOriginSelectedUser(const QList<SelectedUserInfoPtr>& members) { m_arrOriginSelectedUser = members; }
    qint64 selectType() const { return m_selectType; }
    UIViewController* currentViewController() const { return m_picker.current(); }
    HUDPanelView* proHUD() const { return m_proHUD; }
    SelectUserAvatarCollectionView* selectUserCollectionView() const { return m_picker.strip(); }

    void viewDidLoad() override;
    void initNavigationHeader() override;

    bool answersIsSelectedOnInitData() const override { return true; }
    bool isSelectedOnInitData(const SelectedUserInfoPtr& user) override;
    bool answersIsSelected() const override { return true; }
    bool isSelected(const SelectedUserInfoPtr& user) override;
    bool answersIsSelectedBeforeSelectOneUser() const override { return true; }
    bool isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& user) override;

    void didClickConfirmBtn(const SelectedUserCollentionPtr& selection) override;
    void changeToIndex(qint64 index) override;
    void onAddrBookHeadButtonClicked(qint64 index);
    void showHUD(const QString& text);

private:
    void hideHUD(double delay);

    quint32 m_dwGid = 0;
    QList<SelectedUserInfoPtr> m_arrOriginSelectedUser;
    qint64 m_selectType = 0;
    group_detail::AddrBookPicker m_picker;
    QPointer<HUDPanelView> m_proHUD;
};
