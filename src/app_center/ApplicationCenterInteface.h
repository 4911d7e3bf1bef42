#pragma once

#include "app_center/model/AppInfo.h"

#include "foundation/foundation_framework/RequestResult.h"

#include "shell/core/BaseInterface.h"

#include <QString>

#include <cstdint>
#include <memory>

class InterfaceFactory;
class UIViewController;

// The application centre's interface object: the tables' upgrade, application look-ups and
// the newest release of this program for the update check.
class ApplicationCenterInteface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The newest release for the running version's number, with the product's office-platform
    // application id and product code from the configuration (AppRequestNet::getAppUpdateInfo).
    // Synchronous: call it from a background queue only.
    virtual std::shared_ptr<RequestResult> getAppUpdateInfoWithCurVer(std::int64_t curVer);
    // The address of the application's 64-pixel icon.
    virtual QString getAppIconURL(std::uint32_t appId, const QString& code);
    // The application's name and record, from the store, else from the platform (then stored);
    // nothing for an application neither has. Synchronous: call them from a background queue.
    virtual QString getAppName(std::uint32_t appId, const QString& code);
    virtual AppInfoPtr getAppInfoByID(std::uint32_t appId, const QString& code);

    // The centre's screens; the caller owns what it gets. The message screen of one application
    // comes from the maker its library installs (AppMsgScreenMaker), none without it. The
    // settings screen is the general one.
    virtual UIViewController* createAppMsgControllerWithAppId(std::uint32_t appId, const QString& appCode);
    virtual UIViewController* createAppSettingControllerWithAppInfo(const AppInfoPtr& appInfo);
    virtual UIViewController* createAppListController();

    // The application tables' upgrade (AppDao::databaseUpdateDao).
    bool databaseUpdate(std::int64_t localVersion) override;
};
