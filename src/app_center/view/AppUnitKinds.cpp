#include "app_center/view/AppUnitKinds.h"

#include "app_center/AppUnitHelper.h"
#include "app_center/model/CurModuleAppConfig.h"

#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"

#include "user/core/CurUserInfo.h"

#include "ui_framework/alert/SimpleAlertController.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"
#include "foundation/category/OtherUnit.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"


namespace {

QString tileText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

bool NetApp::openApp()
{
    if (!AppUnit::openApp())
        return false;
    if (!appInfo() || appInfo()->url.isEmpty() || !CommonMethods::isNetworkAvaible(true))
        return false;
    const QUrl url(AppUnitHelper::fillWebAppUrl(appInfo()->url));
    pushFromParent(ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(url));
    return true;
}

bool ModuleApp::openApp()
{
    if (!AppUnit::openApp())
        return false;
    pushFromParent(CurModuleAppConfig::instance().createOpenViewController(appInfo() ? appInfo()->packetName : QString()));
    return true;
}

bool SeparateApp::openApp()
{
    if (!AppUnit::openApp())
        return false;
    if (OtherUnit::isInstalledApplication(packageName))
        appDwonLoadStatus = Installed;
    else if (appDwonLoadStatus != Downloading)
        appDwonLoadStatus = NotInstalled;

    switch (appDwonLoadStatus) {
    case Installed:
        if (CurUserInfo::instance().isJobNumber()) {
            // A job-number login hands nothing over; the user decides whether to open anyway.
            // The question keeps what it opens: the tile may be rebuilt while it is up.
            SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
                QStringLiteral("提示"), tileText("SeparateApp_hud_Msg_Account"), tileText("Common_msg_Confirm"), tileText("Common_msg_Cancel"),
                {},
                [package = packageName, function = functionName, name = appInfo() ? appInfo()->name : QString()](const QVariant&) {
                    openWithHandOver(package, function, name, false);
                },
                {});
        } else {
            openWithHandOver(packageName, functionName, appInfo() ? appInfo()->name : QString(), true);
        }
        break;
    case Downloading:
        ProgressHUDExt::instance().show(true, tileText("SeparateApp_hud_Msg_Downloading"));
        break;
    default:
        askForDownloadApp();
        break;
    }
    return false;
}

void SeparateApp::askForDownloadApp()
{
    // The list may rebuild its tiles while the offer is up (a badge refresh replaces them), so
    // the offer keeps what it hands over rather than the tile. The delegate is the screen or
    // handler showing the tiles, which the modal offer keeps in place.
    SeparateAppDelegate* handler = delegate;
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        tileText("Common_msg_Title"),
        platform::format(tileText("SeparateApp_alert_Msg_DownloadNow"), appInfo() ? appInfo()->name : QString()),
        tileText("SeparateApp_alert_Btn_Cancel"), tileText("Common_msg_Cancel"), {},
        [handler, app = appInfo(), status = appDwonLoadStatus, package = packageName](const QVariant&) {
            if (handler)
                handler->downloadApp(app, status, package);
        },
        {});
}

void SeparateApp::openWithHandOver(const QString& package, const QString& function, const QString& name, bool full)
{
    const QUrl url = AppUnitHelper::handOverUrl(package, function, full);
    if (!url.isValid()) {
        LOG_WARN("no hand-over address for the application %@", name);
        return;
    }
    platform::Services::urlOpener()->openURL(url);
}
