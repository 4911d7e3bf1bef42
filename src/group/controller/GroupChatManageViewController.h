#pragma once

#include "group/core/GroupInfo.h"
#include "group/core/GroupMemberInfo.h"
#include "group/view/ManageUserAvatarCollectionView.h"

#include "org/core/SelectedUserCollention.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/SettingCell.h"

#include "foundation/event/NotificationObservers.h"

#include "platform/Clock.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UITableView.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <memory>

class HUDPanelView;
class RequestResult;

// The settings and information screen of one group or discussion: its rows in a grouped table
// by mode (normal or look-only), kind and the user's role, the member grid of a discussion and
// the quit or disband button under the table. It loads the group when it is made (store or
// server by kind), refreshes it from the header's button and follows the group's record and
// member events (2635, 2634) for its own group only. Its rows open the group's screens and
// editors, and its footer quits or disbands the group; the answers to those requests (2600-2602)
// come back as events for its own group. Main thread.
class GroupChatManageViewController : public ZqBaseViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public SettingCellDelegate,
                                      public ManageUserAvatarCollectionViewDelegate,
                                      public UIAlertViewDelegate,
                                      public UIActionSheetDelegate {
public:
    // Row tags.
    enum Tag : int {
        kMsgSwitch = 501, kHistory = 502, kGoChat = 503, kRoaming = 504, kMembers = 505, kFooter = 506,
        kNumber = 507, kOwner = 508, kNotice = 509, kIntroduction = 510, kTransfer = 511, kJoinPerm = 512,
        kMemberGrid = 513, kName = 514, kClearHistory = 515, kGroupFiles = 516,
    };
    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kFooterHeight = 54;
    // Alert tags.
    enum AlertTag : int { kAlertDisband = 202, kAlertQuit = 203, kAlertClearHistory = 204 };
    // How long a disband or quit may wait for its answer before the screen gives up.
    static constexpr std::chrono::seconds kAnswerTimeout{55};
    static constexpr double kMessageSeconds = 1.5;
    static constexpr double kWaitingSeconds = 60;
    // Input limits of the editors: a discussion's topic, a group's notice and introduction.
    static constexpr qsizetype kTopicLimit = 250;
    static constexpr qsizetype kNoticeLimit = 255;

    // Made through initWithGroupId(), which starts the first load at once.
    GroupChatManageViewController() = default;
    static GroupChatManageViewController* initWithGroupId(const QString& gid, qint32 dispType, bool isOnlyLookInfo);
    ~GroupChatManageViewController() override;

    const GroupInfoPtr& groupInfo() const { return m_groupInfo; }
    bool isEditStatus() const { return m_isEditStatus; }
    void setIsEditStatus(bool edit) { m_isEditStatus = edit; }
    UITableView* tableView() const { return m_tableView; }
    const QMap<int, QList<int>>& dicTagDisp() const { return m_dicTagDisp; }
    const QList<GroupMemberInfoPtr>& aryGroupMember() const { return m_aryGroupMember; }
    const QList<SelectedUserInfoPtr>& arySelectedUserInfos() const { return m_arySelectedUserInfos; }
    const SelectedUserCollentionPtr& selUserCollection() const { return m_selUserCollection; }
    const QString& strGid() const { return m_strGid; }
    qint32 dispType() const { return m_dispType; }
    bool isOnlyLookInfo() const { return m_isOnlyLookInfo; }
    bool isLoading() const { return m_isLoading; }
    const GroupMemberInfoPtr& currentUserGroupInfo() const { return m_currentUserGroupInfo; }
    HUDPanelView* proHUD() const { return m_proHUD; }
    UIButton* footerButton() const { return m_footerButton; }

    bool isCreator() const;
    bool hasManageGrade() const;
    int groupType2ManageUserAvatarType() const;

    void loadView() override;
    void viewDidLoad() override;
    void rightHeaderButtonClick(UIButton* button) override;

    void reloadTable();
    void reloadAvatarCollectionView(bool editStatus);
    static void notifyGetGroupInfo(const GroupInfoPtr& group);
    void actionRight();
    void onClose();

    void getSelectedUserList();
    void initTagArray();
    // The row tag at the index path; 0 (no row) outside the sections' lists.
    int tagAtIndexPath(const NSIndexPath& indexPath) const;
    QString makeTitleWithTag(int tag) const;
    QString getGroupNotice() const;
    static QString getJoinPermDesc(quint32 joinPerm);
    QString footerTitle() const;
    // Whether the quit or disband button shows under the table.
    bool footerShown() const;

    // --- Actions (GroupChatManageViewController_Actions.cpp) ---
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    // The action of a row's tag.
    void didSelectCellWithTag(int tag);
    void switchDidClick(SettingCell* cell, CustomUISwitch* cellSwitch) override;
    void onClickUserAvatarButton(int tag) override;
    void pushViewController(UIViewController* screen, bool animated) override;
    void actionBtnCell();
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;
    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;
    void onMessageRoamClick();
    // The address of the server-side history page on this host with this session id.
    QString roamingPageAddress(const QString& host, const QString& sid) const;
    void onMemberList();
    // The group's files screen, pushed on the navigation controller itself.
    void onOpenShare();
    void onTransferGroup();
    void onEditNotice();
    void onEditIntroduction();
    void onClearHistory();
    void didClearHistory();
    void setIdentityVerify();
    void modiGroupIdentityVerifyWithIndex(int index);
    void quitDiscussion();
    void errorMsgOnClose();
    void onReceiveEditGroupError(const QString& gid, std::int64_t status);
    void onReceiveQuitGroup(std::uint32_t code, const QString& gid, std::int64_t status, const QString& message);
    // Whether a disband or quit waits for its answer.
    bool isWaitingForAnswer() const { return m_answerTimeout != 0; }
    UIAlertView* confirmAlert() const { return m_confirmAlert; }
    UIActionSheet* joinPermSheet() const { return m_joinPermSheet; }

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    void showHUD(const QString& text);
    void showMsg(const QString& text, double autoHideDelay);
    void hideHud();
    void hideHud(double afterDelay);

    // What a load found (internal to the loads).
    struct Loaded;

private:

    void startFirstLoad();
    void observeAnswers();
    void showConfirmAlert(int tag, const QString& title, const QString& message);
    void armAnswerTimeout();
    void withdrawAnswerTimeout();
    // Opens the editor of the notice (or a discussion's topic) or the introduction.
    void openEditor(int tag, const QString& current, qsizetype limit);
    void applyLoaded(const Loaded& loaded, bool reportFailure);
    void handleNotify(const platform::Notification& notification);
    void onGroupInfoChanged(std::int64_t status, const GroupInfoPtr& group);
    void onGroupMembersChanged(std::int64_t status, const QVariantMap& changed);
    void setTableFooterView(bool shown);

    GroupInfoPtr m_groupInfo;
    bool m_isEditStatus = false;
    UITableView* m_tableView = nullptr; // owned by the view
    QMap<int, QList<int>> m_dicTagDisp;
    HUDPanelView* m_proHUD = nullptr; // owned by the view
    QList<GroupMemberInfoPtr> m_aryGroupMember;
    QList<SelectedUserInfoPtr> m_arySelectedUserInfos;
    SelectedUserCollentionPtr m_selUserCollection;
    QString m_strGid;
    qint32 m_dispType = 0;
    bool m_isOnlyLookInfo = false;
    bool m_isLoading = false;
    GroupMemberInfoPtr m_currentUserGroupInfo;
    UIButton* m_footerButton = nullptr; // owned by the table's footer view

    NotificationObservers m_observers;
    QPointer<UIAlertView> m_confirmAlert;     // owned by the alert window while shown
    QPointer<UIActionSheet> m_joinPermSheet;  // owned by the alert window while shown
    platform::Clock::TimerId m_answerTimeout = 0;
    platform::Clock::TimerId m_closeLater = 0;
    // Cleared when the screen goes, so background work it queued stops early.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};
