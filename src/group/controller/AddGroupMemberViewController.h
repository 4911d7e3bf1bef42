#pragma once

#include "group/controller/detail/AddrBookPickerScreen.h"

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
                                     public group_detail::AddrBookPickerScreen {
public:
    AddGroupMemberViewController() = default;
    ~AddGroupMemberViewController() override;

    const QList<quint64>& aryCheckedUser() const { return m_aryCheckedUser; }
    AddGroupMemberDelegate* delegate() const { return m_delegate; }
    // Not owned, and cleared by the opener when it goes first.
    void setDelegate(AddGroupMemberDelegate* delegate) { m_delegate = delegate; }
    quint32 dwGid() const { return m_dwGid; }
    void setDwGid(quint32 gid) { m_dwGid = gid; }
    HUDPanelView* proHUD() const { return m_proHUD; }

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;

    // The pickers' questions.
    bool isSelectedOnInitData(const SelectedUserInfoPtr& user) override;

    void didClickConfirmBtn(const SelectedUserCollentionPtr& selection) override;

    void showMsg(const QString& text, bool withIndicator, double autoHideDelay);

protected:
    bool hasRoomFor(qint64 picked) const override;

private:
    void handleNotify(const platform::Notification& notification);
    void onReceiveAddMemberList(const QString& gid, std::int64_t status, const QString& message);

    QList<quint64> m_aryCheckedUser;
    AddGroupMemberDelegate* m_delegate = nullptr;
    quint32 m_dwGid = 0;
    QPointer<HUDPanelView> m_proHUD;
    NotificationObservers m_observers;
};
