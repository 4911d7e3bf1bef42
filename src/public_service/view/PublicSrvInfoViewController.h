#pragma once

#include "public_service/model/PublicSrvInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/PopTipView.h"
#include "uikit/UITableView.h"

#include "foundation/event/NotificationObservers.h"

#include <QPointer>

class UISwitch;

// One public-service account: its logo, name, badge and follower count, its description, and
// while the user follows it the receive switch, the way into its chat and a "more" menu that
// clears the chat history; a button at the bottom follows or unfollows it (none for a compulsory
// account). Following and unfollowing go over the IM link; the screen learns their outcome from
// the account events (5013, 5002, 5012, 5016) and follows the account's data (5030, 5031).
// Main thread.
class PublicSrvInfoViewController : public ZqBaseViewController,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    private UIAlertViewDelegate {
public:
    static constexpr std::uint32_t kSubscribedEvent = 5013;
    static constexpr std::uint32_t kUnsubscribedEvent = 5002;
    static constexpr std::uint32_t kUnsubscribedElsewhereEvent = 5012;
    static constexpr std::uint32_t kUnsubscribeFailedEvent = 5016;
    static constexpr std::uint32_t kDataRefreshedEvent = 5030;
    static constexpr std::uint32_t kAvatarRefreshedEvent = 5031;
    // The IM group type of the accounts.
    static constexpr std::uint32_t kAccountGroupType = 40;
    static inline const QString kTitle = QStringLiteral("公共号资料");
    static inline const QString kIntroTitle = QStringLiteral("功能介绍");
    static inline const QString kReceiveTitle = QStringLiteral("接收消息");
    static inline const QString kViewMessagesTitle = QStringLiteral("查看消息");
    static inline const QString kClearHistoryTitle = QStringLiteral("清除聊天记录");
    static inline const QString kClearConfirm = QStringLiteral("确认清空消息记录吗？");
    static inline const QString kClearDone = QStringLiteral("清除聊天记录成功");
    static inline const QString kClearFailed = QStringLiteral("清除聊天记录失败");
    static inline const QString kUnsubscribing = QStringLiteral("取消关注中...");
    static inline const QString kUnsubscribeFailed = QStringLiteral("取消关注失败");
    // The object names of the screens an unfollow returns to, and of a chat screen.
    static inline const QString kSearchScreenName = QStringLiteral("PublicAddViewController");
    static inline const QString kListScreenName = QStringLiteral("PublicSrvListViewController");
    static inline const QString kChatScreenName = QStringLiteral("MessageViewController");

    // Made through ZqBaseViewController::create(), as create(info) does.
    PublicSrvInfoViewController() = default;
    static PublicSrvInfoViewController* create(const PublicSrvInfo& info);
    ~PublicSrvInfoViewController() override;

    const PublicSrvInfo& pspInfo() const { return m_pspInfo; }
    void setPspInfo(const PublicSrvInfo& info) { m_pspInfo = info; }

    UITableView* pspTableView() const { return m_pspTableView; }
    UITableView* moreTableView() const { return m_moreTableView; }
    UIButton* footerButton() const { return m_footerButton; }
    UILabel* pspNameLabel() const { return m_pspNameLabel; }
    UILabel* countLabel() const { return m_countLabel; }
    UIImageView* authImageView() const { return m_authImageView; }
    CircleAvatarView* pspAvatarView() const { return m_pspAvatarView; }
    bool isPopTipViewShow() const { return m_isPopTipViewShow; }
    PopTipView* popTipView() const { return m_popTipView; }

    void viewDidLoad() override;
    void rightHeaderButtonClick(UIButton* button) override;
    void onSetting();
    void subscribeButtonClicked();
    void unsubscribeButtonClicked();
    void msgSwitchChange(UISwitch* control);
    // The follower count with a comma between groups of three digits ("1,005").
    static QString convertToSeperateString(qint64 count);

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // Event handlers; main thread.
    void handleSubscribeNotification(const QString& pspid);
    void handleUnsubscribeNotification(const QString& pspid);
    void handleUnsubScribeFailedNotification();
    void handleDataChanged();
    void handleAvatarChanged();

private:
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;
    void initCommonHeaderView();
    void initSubViews();
    void initHeadData();
    void loadAvatar();
    void showFollowButton(bool followed);
    void showCount();
    // Deletes the history with the values of now; the outcome's toast once the store answered.
    void clearHistory();
    void showToast(const QString& text);
    void hidePopTip();

    PublicSrvInfo m_pspInfo;
    QPointer<CircleAvatarView> m_pspAvatarView; // owned by the table header
    QPointer<UILabel> m_pspNameLabel;           // owned by the table header
    QPointer<UILabel> m_countLabel;             // owned by the table header
    QPointer<UIImageView> m_authImageView;      // owned by the table header
    QPointer<UIButton> m_footerButton;          // owned by the table footer
    QPointer<UITableView> m_pspTableView;       // owned by the view
    QPointer<UITableView> m_moreTableView;      // owned by the pop-tip view
    QPointer<PopTipView> m_popTipView;          // owned by the view while shown, else by this screen
    bool m_isPopTipViewShow = false;
    QPointer<UIAlertView> m_clearAlert;         // owned by the alert window while shown
    QPointer<UIAlertView> m_unsubscribeAlert;   // owned by the alert window while shown
    NotificationObservers m_observers;          // last: its registrations go first
};
