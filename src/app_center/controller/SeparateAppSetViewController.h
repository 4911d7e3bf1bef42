#pragma once

#include "app_center/view/AppUnitKinds.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "platform/Timer.h"

#include <chrono>
#include <memory>

class ImageLoadOperation;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;

// The settings of a separately installed application: its icon, name and installed mark with a
// button that opens it (or offers the download), a fixed introduction, and a button clearing
// its stored messages (only for a known application). After a download was handed over it
// checks every 3 seconds whether the program is installed, until it is or the screen goes.
// Main thread.
class SeparateAppSetViewController : public ZqBaseViewController, public SeparateAppDelegate {
public:
    static constexpr std::chrono::milliseconds kInstallCheckInterval{3000};
    // The hexadecimal colours of the installed mark's label.
    static constexpr const char* kInstalledColour = "#29A957";
    static constexpr const char* kNotInstalledColour = "#909090";

    ~SeparateAppSetViewController() override;

    const AppInfoPtr& appInfo() const { return m_appInfo; }
    // Call before the view loads: the blocks are built from it once.
    void setAppInfo(const AppInfoPtr& appInfo) { m_appInfo = appInfo; }

    void viewDidLoad() override;
    void initNavigationHeader() override;

    void drawAppNameView();
    void drawAppIntroView();
    void onClose();
    void onClearMsg();
    void onOpenApp();
    void handleSingleFingerEvent(UIGestureRecognizer* recognizer);
    // Starts the download and, once its install link was handed over, the install check.
    bool downloadApp(const AppInfoPtr& appInfo, qint32 appDwonLoadStatus, const QString& packageName) override;
    void onDetectionInstall();

    UIView* contentView() const { return m_contentView; }
    UIImageView* appNameImgView() const { return m_appNameImgView; }
    UIImageView* appIntroImgView() const { return m_appIntroImgView; }
    UIImageView* isSetupImgView() const { return m_isSetupImgView; }
    UILabel* isSetupLabel() const { return m_isSetupLabel; }
    UILabel* introLabel() const { return m_introLabel; }
    UIButton* openButton() const { return m_openButton; }
    // None without a record.
    UIButton* clearButton() const { return m_clearButton; }
    qint32 appDwonLoadStatus() const { return m_appDwonLoadStatus; }
    bool isCheckingInstall() const { return m_downloadAppTimer.isActive(); }

private:
    SeparateAppSetViewController() = default;
    friend class ZqBaseViewController;

    void showInstalledMark(bool installed);

    AppInfoPtr m_appInfo;
    UIView* m_contentView = nullptr;        // owned by the view
    UIImageView* m_appNameImgView = nullptr;  // owned by the content view
    UIImageView* m_appIntroImgView = nullptr; // owned by the content view
    UIImageView* m_isSetupImgView = nullptr;  // owned by the name block
    UILabel* m_isSetupLabel = nullptr;        // owned by the name block
    UILabel* m_introLabel = nullptr;          // owned by the introduction block
    UIButton* m_openButton = nullptr;         // owned by the name block
    UIButton* m_clearButton = nullptr;        // owned by the content view
    qint32 m_appDwonLoadStatus = SeparateApp::NotInstalled;
    QString m_packageName;
    std::unique_ptr<AppUnit> m_appUnit; // the tile that last opened the application
    std::shared_ptr<ImageLoadOperation> m_iconLoad;
    // Destroyed with the screen, so no check runs after it.
    platform::Timer m_downloadAppTimer;
};
