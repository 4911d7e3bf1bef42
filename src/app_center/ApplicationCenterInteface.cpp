#include "app_center/ApplicationCenterInteface.h"

#include "app_center/AppMsgScreenMaker.h"
#include "app_center/AppRequestNet.h"
#include "app_center/AppUnitHelper.h"
#include "app_center/core/ApplicationCenterService.h"
#include "app_center/db/AppDao.h"
#include "app_center/controller/AppListViewController.h"
#include "app_center/controller/AppSettingViewController.h"
#include "app_center/detail/AppMsgNetAcknowledger.h"
#include "app_center/detail/CommunityGroupInstall.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

void ApplicationCenterInteface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kApplicationCenterInteface,
                                    [] { return std::make_shared<ApplicationCenterInteface>(); });
    ApplicationCenterService::setCommunityGroupInstaller(&app_center::installCommunityGroup);
    // The application messages the lower modules' screens show (the new-follower notices the
    // address book clears, the friend recommendations) are acknowledged over the IM link here.
    AppMsgAcknowledger::install(std::make_shared<AppMsgNetAcknowledger>());
}

std::shared_ptr<RequestResult> ApplicationCenterInteface::getAppUpdateInfoWithCurVer(std::int64_t curVer)
{
    const QVariantMap& product = ZqBaseFileConfigManager::shareManager().productConfigAttributes();
    return AppRequestNet::getAppUpdateInfo(static_cast<std::uint32_t>(zq_fileConfigProductKivAppID(product)),
                                           zq_fileConfigProductAppCode(product).toString(), curVer);
}

QString ApplicationCenterInteface::getAppIconURL(std::uint32_t appId, const QString& code)
{
    return AppRequestNet::instance()->getAppIcon(appId, code, 1);
}

QString ApplicationCenterInteface::getAppName(std::uint32_t appId, const QString& code)
{
    const AppInfoPtr app = AppUnitHelper::getAppInfoByID(appId, code);
    return app ? app->name : QString();
}

AppInfoPtr ApplicationCenterInteface::getAppInfoByID(std::uint32_t appId, const QString& code)
{
    return AppUnitHelper::getAppInfoByID(appId, code);
}

bool ApplicationCenterInteface::databaseUpdate(std::int64_t localVersion)
{
    return AppDao::instance().databaseUpdateDao(localVersion);
}

UIViewController* ApplicationCenterInteface::createAppMsgControllerWithAppId(std::uint32_t appId, const QString& appCode)
{
    UIViewController* screen = AppMsgScreenMaker::current()->createAppMsgControllerWithAppId(appId, appCode);
    if (!screen)
        LOG_WARN("no message screen for the application %@/%@ in this build", appId, appCode);
    return screen;
}

UIViewController* ApplicationCenterInteface::createAppSettingControllerWithAppInfo(const AppInfoPtr& appInfo)
{
    auto* screen = ZqBaseViewController::create<AppSettingViewController>();
    screen->setAppInfo(appInfo);
    return screen;
}

UIViewController* ApplicationCenterInteface::createAppListController()
{
    return ZqBaseViewController::create<AppListViewController>();
}
