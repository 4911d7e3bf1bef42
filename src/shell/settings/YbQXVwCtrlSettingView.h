#pragma once

#include "shell/settings/SettingsTableViewController.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UIActionSheet.h"

#include "platform/NotificationCenter.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>

class UIButton;

// The settings screen that the me tab's settings button pushes: the user's own home page, the
// general settings, the update check with the running version, the about screen, the version
// history, and the logout button below the rows. Main thread.
//
// While it exists it shows the logout overlay when the IM server reports that the account signed
// in on another device (event 1109); the logout itself is the login module's, which answers that
// event once for the whole application.
class YbQXVwCtrlSettingView : public SettingsTableViewController, private UIActionSheetDelegate {
public:
    // Row tags.
    enum Tag : int { kPeopleHome = 502, kGeneral = 503, kUpdate = 506, kAbout = 508, kVersion = 509 };

    YbQXVwCtrlSettingView();
    ~YbQXVwCtrlSettingView() override;

    const QList<QList<int>>& arrTag() const { return m_arrTag; }
    void setSettingCell();
    // Refreshes the current user's profile (memory, table, server) in the background, then the
    // rows; without a profile nothing changes.
    void requestCurrentUserInfo();
    static QString makeTitleWithTag(int tag);
    void didSelectCellWithTypeTag(int tag);
    // The logout button: asks first, in an action sheet.
    void loginOut();
    // The overlay while the logout runs; none before.
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }
    UIButton* logoutButton() const { return m_logoutButton; }
    // The logout question while it is shown.
    UIActionSheet* logoutSheet() const { return m_logoutSheet; }

    // Whether the stored version of the last update check is newer than the running one.
    static bool hasNewerRelease(std::int64_t storedVersion, std::int64_t runningVersion);
    // The update row's right-hand text: "v", the short version, a blank, the build as shown.
    static QString updateRowVersionText(const QString& shortVersion, const QString& build);

    void loadView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    QString titleForHeaderInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    void clickedButtonAtIndex(UIActionSheet* actionSheet, int buttonIndex) override;
    void onForceLogout();
    void showLogoutOverlay();
    void addNewVersionMark(UIView* row);

    QList<QList<int>> m_arrTag;
    QPointer<HUDPanelView> m_maskViewLoad; // owned by the view
    UIButton* m_logoutButton = nullptr;    // owned by the table's footer
    QPointer<UIActionSheet> m_logoutSheet; // owned by the alert window while shown
    platform::ObserverToken m_forceLogoutToken;
};
