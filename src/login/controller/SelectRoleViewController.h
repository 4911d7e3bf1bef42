#pragma once

#include "user/core/RoleInfo.h"

#include "platform/NotificationCenter.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"

#include <QPointer>

#include <functional>

class CommonHeaderView;
class HUDPanelView;
class SelectRoleViewController;
class UiNotification;

// What the identity choice reports to the screen that pushed it.
class SelectRoleDelegate {
public:
    virtual ~SelectRoleDelegate() = default;
    // The screen has popped itself because the user closed it.
    virtual void dismissSelectRoleViewController(SelectRoleViewController* screen) = 0;
    // The user tapped an identity; the screen stays until the delegate removes it.
    virtual void pickRole(SelectRoleViewController* screen, const RoleInfo& role) = 0;
    // Whether the row of the identity carries the current-unit mark.
    virtual bool shouldShowAsCurrentByRole(SelectRoleViewController* screen, const RoleInfo& role) = 0;
    // A refresh after an identity was created found this new identity.
    virtual void createRole(SelectRoleViewController* screen, const RoleInfo& role) = 0;
    // The screen has popped itself because the user chose identity verification.
    virtual void gotoVerifyIndentifyAfterDismissSelectRoleViewController(SelectRoleViewController* screen) = 0;
};

// The screen on which a user with several identities (a user id in one unit each) picks the one
// to enter with. It shows the current user's identities at once, refreshes them from the server
// as soon as it opens, and offers identity verification when there are none. Main thread; only
// the refresh request runs on a global queue.
class SelectRoleViewController : public UIViewController, private UITableViewDataSource, private UITableViewDelegate {
public:
    // The event of a newly created identity.
    static constexpr std::uint32_t kCreateRoleEvent = 1107;
    static constexpr qreal kRowHeight = 57;

    SelectRoleViewController();
    ~SelectRoleViewController() override;

    SelectRoleDelegate* delegate() const { return m_delegate; }
    void setDelegate(SelectRoleDelegate* delegate) { m_delegate = delegate; } // not owned

    QList<RoleInfo> rolesList() const { return m_arrRole; }
    static bool hasNoRoleOnCurUser();
    void reloadRoleListData();
    bool isRoleRefreshing() const { return m_bIsRoleRefreshing; }
    qint64 nCurSelect() const { return m_nCurSelect; }
    UITableView* tableView() const { return m_tableView; }
    CommonHeaderView* commonHeaderView() const { return m_commonHeaderView; }

    void loadView() override;
    void viewDidLoad() override;

    void loadData();
    void onRefresh();
    void actionRight();
    void onClose();
    void handleNotify(const platform::Notification& notification);
    // Refreshes the identities; `complete` receives the list from before the refresh.
    void execRefreshWithComplete(std::function<void(const QList<RoleInfo>& previous)> complete);
    void onReceiveRoleInfo(const UiNotification& event);
    void showHub(const QString& text);
    // The first identity of `refreshed` that shares neither unit id nor user id with any of
    // `previous` (with no previous identity, the first one).
    static std::optional<RoleInfo> newRoleAfterCreation(const QList<RoleInfo>& previous, const QList<RoleInfo>& refreshed);

private:
    int numberOfRowsInSection(UITableView* table, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& path) override;
    void onCreateUnitEnd(const QList<RoleInfo>& previous);
    void popThen(std::function<void(SelectRoleViewController*)> tellDelegate);

    SelectRoleDelegate* m_delegate = nullptr;
    QList<RoleInfo> m_arrRole;
    bool m_bIsRoleRefreshing = false;
    qint64 m_nCurSelect = -1;
    CommonHeaderView* m_commonHeaderView = nullptr; // owned by the view
    UITableView* m_tableView = nullptr;             // owned by the view
    HUDPanelView* m_loadingView = nullptr;          // owned by the view, made on first use
    platform::ObserverToken m_createRoleToken;
};
