#include "app_center/msgcell/DefaultAppMsgCellHandler.h"

#include "app_center/AppUnitHelper.h"
#include "app_center/core/AppMsgLinks.h"
#include "app_center/msgcell/AppMsgScreen.h"

#include "message/AppMsg.h"
#include "message/content/MessageContentAppMsg.h"

#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"

#include "platform/Log.h"

DefaultAppMsgCellHandler::~DefaultAppMsgCellHandler() = default;

void DefaultAppMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentAppMsg>(message->content)) {
        if (successor())
            successor()->didSelectRow(message);
        return;
    }
    AppMsgScreen* screen = controller();
    const AppInfoPtr app = screen ? screen->appInfo() : nullptr;
    if (!app)
        return;
    if (!app->bussUrl.isEmpty())
        openBusinessPage(*app, message);
    else if (app->isSeparateApp())
        openSeparateApp(app);
}

void DefaultAppMsgCellHandler::openBusinessPage(const AppInfo& app, const MsgBasePtr& message)
{
    const std::shared_ptr<AppMsg> parsed = AppMsg::parseAppMsgFromChatMsg(message->text);
    const QUrl url = AppMsgLinks::businessUrl(app.bussUrl, parsed ? parsed->sBussId : QString());
    if (!url.isValid()) {
        // The address itself carries the session: it is not written down.
        LOG_WARN("the business address of application %@/%@ is no web address", app.dwAppId, app.code);
        return;
    }
    pushFromController(ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(url));
}

void DefaultAppMsgCellHandler::openSeparateApp(const AppInfoPtr& app)
{
    AppMsgScreen* screen = controller();
    m_separateApp.reset(AppUnitHelper::createAppUnit(app, screen ? screen->viewController() : nullptr));
    if (auto* separate = dynamic_cast<SeparateApp*>(m_separateApp.get()))
        separate->delegate = this;
    m_separateApp->openApp();
}

bool DefaultAppMsgCellHandler::downloadApp(const AppInfoPtr& appInfo, qint32, const QString&)
{
    AppUnitHelper::downloadSeparateApp(appInfo, {});
    return true;
}
