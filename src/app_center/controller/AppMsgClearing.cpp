#include "app_center/controller/AppMsgClearing.h"

#include "message/db/MsgDao.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIViewController.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QPointer>

namespace app_msg_clearing {

namespace {

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

QString appDisplayName(const AppInfoPtr& appInfo)
{
    return appInfo ? appInfo->name : text("AppMsgViewController_lb_Title_UnknowApp");
}

void confirmAndClear(const AppInfoPtr& appInfo, UIViewController* screen)
{
    if (!appInfo)
        return;
    const QString name = appDisplayName(appInfo);
    const QPointer<UIViewController> guard(screen);
    const quint32 appId = appInfo->dwAppId;
    const QString appCode = appInfo->code;
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        text("AppSettingViewController_lb_Title_ClearMsg"),
        platform::format(text("AppSettingViewController_alert_Msg_SureClearMsg"), name),
        text("AppSettingViewController_alert_Btn_Sure"), text("Common_msg_Cancel"), {},
        [guard, name, appId, appCode](const QVariant&) {
            dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [guard, name, appId, appCode] {
                // The store's answer decides the toast: a refused deletion kept the messages.
                const bool cleared = MsgDao::instance().deleteAllAppMsgWithAppId(appId, appCode);
                dispatch_async_counted(platform::DispatchQueue::main(), [guard, name, cleared] {
                    if (!guard)
                        return;
                    const QString result = platform::format(text("AppSettingViewController_alert_Msg_ClearMsg_Result"), name,
                                                            text(cleared ? "Common_msg_Success" : "Common_msg_Failed"));
                    if (cleared)
                        NotifyHUD::presentCorrectNotify(result);
                    else
                        NotifyHUD::presentErrorNotify(result);
                });
            });
        },
        {});
}

} // namespace app_msg_clearing
