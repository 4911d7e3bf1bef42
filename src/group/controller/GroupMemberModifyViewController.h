#pragma once

#include "group/controller/AddGroupMemberViewController.h"
#include "group/core/GroupInfo.h"
#include "group/core/GroupMemberInfo.h"

#include "org/view/UserCell.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class UIButton;

// The members of one group as a flat list with their roles. Opened in one of three modes
// (`eShowWindFor`): 0 the list, 1 the list with an editing state for the owner and managers,
// 2 the hand-over of the group to a tapped member. In the editing state additions (from the
// add-members screen) and removals (the rows' delete buttons) are only collected, in a pending
// change set that the screen shows at once; leaving the editing state sends over the IM link
// what the member store does not already agree with. The list is loaded from the server (else
// the store) as soon as the screen is made. Main thread.
class GroupMemberModifyViewController : public ZqBaseViewController,
                                        public UITableViewDataSource,
                                        public UITableViewDelegate,
                                        public UserHeadClickDelegate,
                                        public AddGroupMemberDelegate,
                                        public UIAlertViewDelegate {
public:
    enum Mode : qint32 { kShowList = 0, kManage = 1, kTransfer = 2 };
    enum TableState : qint32 { kNormal = 0, kEditing = 1 };
    static constexpr qreal kRowHeight = 57;
    static constexpr qreal kPanelHeight = 70;
    static constexpr qreal kAddButtonHeight = 44;
    static inline const QString kUserAdd = QStringLiteral("useradd");
    static inline const QString kUserDelete = QStringLiteral("userdelete");

    // A new screen for the group and the current user's member record (may be none); the
    // member load starts at once.
    static GroupMemberModifyViewController* initWithGroupInfo(const GroupInfoPtr& group,
                                                             const GroupMemberInfoPtr& selfMember);
    ~GroupMemberModifyViewController() override;

    qint32 eShowWindFor() const { return m_eShowWindFor; }
    // Set by the opener before the view loads.
    void setEShowWindFor(qint32 mode) { m_eShowWindFor = mode; }
    UITableView* tableView() const { return m_tableView; }
    UIButton* btnAddMember() const { return m_btnAddMember; }
    bool isLoading() const { return m_isLoading; }
    qint32 eTableState() const { return m_eTableState; }
    const QList<GroupMemberInfoPtr>& pendingAdditions() const { return m_useradd; }
    const QList<GroupMemberInfoPtr>& pendingRemovals() const { return m_userdelete; }
    HUDPanelView* proHUD() const { return m_proHUD; }
    const QList<GroupMemberInfoPtr>& aryGroupMember() const { return m_aryGroupMember; }
    const GroupInfoPtr& groupInfo() const { return m_groupInfo; }
    const GroupMemberInfoPtr& selfMemberInfo() const { return m_selfMemberInfo; }
    bool isModifiedMember() const { return m_isModifiedMember; }

    // Roles: 3 the owner, 2 a manager (the owner counts as one too).
    static bool isHost(const GroupMemberInfoPtr& member);
    static bool isManager(const GroupMemberInfoPtr& member);
    static QString showUserGrade(const GroupMemberInfoPtr& member);
    // Whether the current user may remove the member now (editing state only).
    bool canCellItemDeleted(const GroupMemberInfoPtr& member) const;

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;
    void rightHeaderButtonClick(UIButton* button) override;
    void leftHeaderButtonClick(UIButton* button) override;
    void onClose();

    // Switches between the normal and the editing state; leaving the editing state saves.
    void onEnterManageStatus();
    void onAddGroupMember();
    // Applies "useradd" or "userdelete" to the rows and the pending change set.
    void updateMemberResult(const GroupMemberInfoPtr& member, const QString& type);
    // Appends the member unless its uid is listed ("useradd"), or removes every entry of its
    // uid ("userdelete"); whether the list changed.
    static bool updateGroupMemberArray(QList<GroupMemberInfoPtr>& list, const GroupMemberInfoPtr& member,
                                       const QString& type);
    // What a save of the pending change set sends: the uids (each once, in list order) of the
    // additions the member store does not hold and of the removals it does. Reads the store:
    // any thread but the user database's queue.
    struct MemberChanges {
        QList<quint64> additions;
        QList<quint64> removals;
    };
    static MemberChanges changesToSend(const QString& gid, const QList<GroupMemberInfoPtr>& additions,
                                       const QList<GroupMemberInfoPtr>& removals);
    // Sends the pending change set that the member store does not already agree with.
    void doModifyGroupMember();
    void transferGroup(const NSIndexPath& indexPath);
    void showMsg(const QString& text, bool withIndicator, double autoHideDelay);

    // The add-members screen's questions.
    bool answersIsGroupmember() const override { return true; }
    bool isGroupmember(quint64 uid) override;
    bool answersOnChooseLocalUserOK() const override { return true; }
    void onChooseLocalUserOK(AddGroupMemberViewController* screen) override;

    // Rows.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView* tableView,
                                                              const NSIndexPath& indexPath) override;
    void userfaceDidClickWithIndexPath(const NSIndexPath& indexPath) override;
    void deleteButtonDidClickWithIndexPath(const NSIndexPath& indexPath) override;

    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    // The IM link's answers, on the main thread.
    void onReceiveModifyMemberList(const QString& gid, std::int64_t status, const QString& message);
    void onReceiveTransferGroup(const QString& gid, std::int64_t status, const QString& message);
    void onReceiveGroupMembers(std::int64_t status, const QVariantMap& members);

private:
    void startLoad();
    void applyLoaded(std::int64_t code, const QString& hint, const QList<GroupMemberInfoPtr>& members);
    void findSelfMember();
    void handleNotify(const platform::Notification& notification);
    void pushMemberHome(const GroupMemberInfoPtr& member);
    GroupMemberInfoPtr memberAt(const NSIndexPath& indexPath) const;

    qint32 m_eShowWindFor = kShowList;
    QPointer<UITableView> m_tableView;
    QPointer<UIButton> m_btnAddMember;
    bool m_isLoading = false;
    qint32 m_eTableState = kNormal;
    // The pending change set ("useradd", "userdelete").
    QList<GroupMemberInfoPtr> m_useradd;
    QList<GroupMemberInfoPtr> m_userdelete;
    QPointer<HUDPanelView> m_proHUD;
    QList<GroupMemberInfoPtr> m_aryGroupMember;
    GroupInfoPtr m_groupInfo;
    GroupMemberInfoPtr m_selfMemberInfo;
    bool m_isModifiedMember = false;
    QPointer<UIAlertView> m_leaveAlert;
    NotificationObservers m_observers;
    // Cleared when the screen goes, so the load it queued stops early.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};
