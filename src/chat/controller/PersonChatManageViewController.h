#pragma once

#include "group/view/ManageUserAvatarCollectionView.h"

#include "org/core/SelectedUserCollention.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITableView.h"

#include <QPointer>

#include <cstdint>

// The settings of a one-to-one chat: the peer's avatar with the button that starts a discussion,
// the peer's home page, following and the black list, the local and roaming history and the
// clearing of the local history. The relation flags come from the friends module's local lists
// and follow its events (2205 to 2208), so a row's title and its tap always match. Main thread.
class PersonChatManageViewController : public ZqBaseViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       private UIAlertViewDelegate,
                                       private ManageUserAvatarCollectionViewDelegate {
public:
    // Row tags.
    enum Tag : int {
        kNone = 0, kAvatar = 500, kPeopleHome = 501, kFollow = 503, kBlackList = 504, kClearHistory = 505,
        kHistory = 507, kRoaming = 508,
    };
    // Confirmation alert tags.
    enum AlertTag : int { kAlertStopFollowing = 201, kAlertToBlackList = 202, kAlertClearHistory = 203 };

    // Made through ZqBaseViewController::create(), as initWithUid() does.
    PersonChatManageViewController() = default;
    static PersonChatManageViewController* initWithUid(std::uint64_t uid);
    ~PersonChatManageViewController() override;

    std::uint64_t qwUid() const { return m_qwUid; }
    // Another id starts the relation query and makes the peer's selection anew; the same id
    // changes nothing.
    void setQwUid(std::uint64_t uid);
    bool isMyFriend() const { return m_isMyFriend; }
    bool isInMyBlack() const { return m_isInMyBlack; }
    const SelectedUserInfoPtr& selUserInfo() const { return m_selUserInfo; }
    UITableView* tableView() const { return m_tableView; }

    void loadView() override;
    void viewDidLoad() override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    static int getTagFromIndexPath(const NSIndexPath& indexPath);
    QString makeTitleWithTag(int tag) const;
    void didSelectCellWithTypeTag(int tag);

    void onClickUserAvatarButton(int tag) override;
    void pushViewController(UIViewController* screen, bool animated) override;
    void onAddFriend();
    void onDeleteFriend();
    void onToBlackFriend();
    void onRemoveBlackFriend();
    void onClearHistory();
    void onHistoryClick();
    void onMessageRoamClick();
    void didAddFriend();
    void didDeleteFriend();
    void didToBlackFriend();
    void didRemoveBlackFriend();
    void didClearHistory();

    // Reads the two flags again and reloads the table when either changed.
    void reloadTable();
    void onClose();

    // The alert asking to confirm, while one shows.
    UIAlertView* confirmAlert() const { return m_confirmAlert; }

private:
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;
    void handleNotify(const platform::Notification& notification);
    // Reads the flags off the main thread and hands them to `apply` on it.
    void queryRelation(bool onlyOnChange);
    void showConfirmAlert(int tag, const QString& messageKey, const QString& cancelKey, const QString& confirmKey);
    void changeBlackList(int mode);
    void push(UIViewController* screen);

    std::uint64_t m_qwUid = 0;
    bool m_isMyFriend = false;
    bool m_isInMyBlack = false;
    SelectedUserInfoPtr m_selUserInfo;
    UITableView* m_tableView = nullptr;              // owned by the root view
    QPointer<UIAlertView> m_confirmAlert;            // owned by the alert window while shown
    NotificationObservers m_observers;               // last: goes before the rest
};
