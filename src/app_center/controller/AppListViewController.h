#pragma once

#include "app_center/core/ApplicationCenterService.h"
#include "app_center/view/AppUnitKinds.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "platform/Timer.h"

#include <memory>

class HUDPanelView;
class UIImageView;
class UILabel;

// The application centre: the applications of the user's unit in one grid per menu type, each
// tile with its unread count. It shows the stored list at once, then the platform's; the
// header's right button loads the platform's again with fresh icons. After a separate
// application's install link was handed over it checks every 3 seconds whether the program
// is installed, for as long as the screen lives. Main thread.
class AppListViewController : public ZqBaseTableViewController, public SeparateAppDelegate {
public:
    static constexpr std::chrono::milliseconds kInstallCheckInterval{3000};

    std::shared_ptr<ApplicationCenterService> service();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initNavigationHeader() override;
    // Refresh: ignored without network or while one runs.
    void rightHeaderButtonClick(UIButton* button) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // Starts the download and, once its install link was handed over, the install check.
    bool downloadApp(const AppInfoPtr& appInfo, qint32 appDwonLoadStatus, const QString& packageName) override;

    const ApplicationCenterService::SectionList& appInfoArray() const { return m_appInfoArray; }
    UITableView* appTableView() const { return contentTableView(); }
    UIView* emptyView() const { return m_emptyView; }
    UIImageView* loadingImageView() const { return m_loadingImageView; }
    UILabel* emptyLabel() const { return m_emptyLabel; }
    bool isUpdateUI() const { return m_isUpdateUI; }
    qint32 appDwonLoadStatus() const { return m_appDwonLoadStatus; }
    bool isCheckingInstall() const { return m_timer.isActive(); }

private:
    AppListViewController() = default;
    friend class ZqBaseViewController;

    void createEmptyView();
    HUDPanelView* progressHUD();
    void beginUpdateUI();
    void finishedUpdateUI();
    void checkIsEmpty();
    void updateUIByAppSection();
    void updateUIByAppSectionFromNet();
    // Shows these sections in the table, or the empty state.
    void showSections(const ApplicationCenterService::SectionList& sections);
    void clearIconImageCache();
    void onDetectionInstall();

    std::shared_ptr<ApplicationCenterService> m_service;
    ApplicationCenterService::SectionList m_appInfoArray;
    HUDPanelView* m_progressHUD = nullptr;   // owned by the view
    UIView* m_emptyView = nullptr;           // owned by the view
    UIImageView* m_loadingImageView = nullptr; // owned by the empty view
    UILabel* m_emptyLabel = nullptr;         // owned by the empty view
    bool m_isUpdateUI = false;
    bool m_isFirstLoad = false;
    AppInfoPtr m_curLoadAppInfo;
    qint32 m_appDwonLoadStatus = SeparateApp::NotInstalled;
    QString m_packageName;
    // Destroyed with the screen, so no check runs after it.
    platform::Timer m_timer;
};
