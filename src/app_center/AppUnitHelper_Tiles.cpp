#include "app_center/AppUnitHelper.h"

#include "app_center/view/AppUnitKinds.h"

AppUnit* AppUnitHelper::createAppUnit(const AppInfoPtr& app, UIViewController* parentVC)
{
    AppUnit* tile = createConcreteApp(app);
    tile->setAppInfo(app);
    tile->setParentViewController(parentVC);
    tile->setIconUrl(app ? app->iconUrl() : QUrl());
    return tile;
}

AppUnit* AppUnitHelper::createConcreteApp(const AppInfoPtr& app)
{
    AppUnit* tile = nullptr;
    switch (app ? app->type() : AppInfo::TypeModule) {
    case AppInfo::TypeWebPage:
        tile = new NetApp();
        break;
    case AppInfo::TypeSeparate: {
        auto* separate = new SeparateApp();
        separate->appDwonLoadStatus = app->appIsInstalled() ? SeparateApp::Installed : SeparateApp::NotInstalled;
        separate->packageName = app->getPackageName();
        separate->functionName = app->getFunctionName();
        tile = separate;
        break;
    }
    default:
        tile = new ModuleApp();
        break;
    }
    tile->setBadgeValue(app ? qint64(app->unreadCount) : 0);
    return tile;
}
