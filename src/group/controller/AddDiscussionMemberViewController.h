#pragma once

#include "group/controller/detail/AddrBookPickerScreen.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include <QList>
#include <QPointer>

// Where people are added to an existing discussion: the create-discussion screen's two tabs
// and strip, with the present members fixed in both pickers and at most 20 members in all.
// Done adds the picks over REST and then over the IM link on a global queue; success reloads
// the settings screen's member grid below and closes this screen. Main thread.
class AddDiscussionMemberViewController : public ZqBaseViewController,
                                          public group_detail::AddrBookPickerScreen {
public:
    static constexpr qsizetype kMaxMembers = 20;

    AddDiscussionMemberViewController() = default;
    ~AddDiscussionMemberViewController() override = default;

    quint32 dwGid() const { return m_dwGid; }
    void setDwGid(quint32 gid) { m_dwGid = gid; }
    const QList<SelectedUserInfoPtr>& arrOriginSelectedUser() const { return m_arrOriginSelectedUser; }
    void setArrOriginSelectedUser(const QList<SelectedUserInfoPtr>& members) { m_arrOriginSelectedUser = members; }
    HUDPanelView* proHUD() const { return m_proHUD; }

    void viewDidLoad() override;
    void initNavigationHeader() override;

    bool isSelectedOnInitData(const SelectedUserInfoPtr& user) override;

    void didClickConfirmBtn(const SelectedUserCollentionPtr& selection) override;
    void showHUD(const QString& text);

protected:
    bool hasRoomFor(qint64 picked) const override;

private:
    void hideHUD(double delay);

    quint32 m_dwGid = 0;
    QList<SelectedUserInfoPtr> m_arrOriginSelectedUser;
    QPointer<HUDPanelView> m_proHUD;
};
