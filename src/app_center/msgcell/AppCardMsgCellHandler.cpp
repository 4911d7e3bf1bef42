#include "app_center/msgcell/AppCardMsgCellHandler.h"

#include "app_center/AppUnitHelper.h"
#include "app_center/msgcell/AppCardMsgCell.h"
#include "app_center/core/AppMsgLinks.h"
#include "app_center/msgcell/AppMsgScreen.h"

#include "message/ChatMsg.h"
#include "message/content/MessageContentAppCard.h"

#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"

#include "ui_framework/alert/SimpleAlertController.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/category/OtherUnit.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UITableView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

namespace {

std::shared_ptr<MessageContentAppCard> cardOf(const MsgBasePtr& message)
{
    return message ? std::dynamic_pointer_cast<MessageContentAppCard>(message->content) : nullptr;
}

QString cardText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

AppCardMsgCellHandler::~AppCardMsgCellHandler() = default;

double AppCardMsgCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (cardOf(message))
        return kCardRowHeight;
    return successor() ? successor()->cellHeightForMessage(message) : 0;
}

UITableViewCell* AppCardMsgCellHandler::cellRowForMessage(const MsgBasePtr& message, UITableView* tableView)
{
    const auto card = cardOf(message);
    if (!card)
        return successor() ? successor()->cellRowForMessage(message, tableView) : nullptr;
    auto* cell = dynamic_cast<AppCardMsgCell*>(tableView->dequeueReusableCellWithIdentifier(AppCardMsgCell::kReuseIdentifier));
    if (!cell)
        cell = new AppCardMsgCell(UITableViewCellStyle::Default, AppCardMsgCell::kReuseIdentifier);
    cell->showMessageWithTitle(card->title, card->summary);
    const auto chat = std::dynamic_pointer_cast<ChatMsg>(message);
    cell->showIconOfApp(chat ? chat->appId : 0, chat ? chat->appCode : QString());
    return cell;
}

void AppCardMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    if (cardOf(message))
        detailButtonClickAtUrl(message);
    else if (successor())
        successor()->didSelectRow(message);
}

void AppCardMsgCellHandler::detailButtonClickAtUrl(const MsgBasePtr& message)
{
    const auto chat = std::dynamic_pointer_cast<ChatMsg>(message);
    if (!chat)
        return;
    const std::weak_ptr<AppCardMsgCellHandler*> life = m_life;
    const quint32 appId = chat->appId;
    const QString appCode = chat->appCode;
    // The look-up may ask the platform and wait for its answer.
    dispatch_async_counted(platform::DispatchQueue::global(), [life, appId, appCode] {
        AppInfoPtr app = AppUnitHelper::getAppInfoByID(appId, appCode);
        dispatch_async_counted(platform::DispatchQueue::main(), [life, app = std::move(app), appId, appCode] {
            const auto handler = life.lock();
            if (!handler)
                return;
            if (app)
                (*handler)->openApp(app);
            else
                LOG_INFO("no record of the card's application %@/%@", appId, appCode);
        });
    });
}

void AppCardMsgCellHandler::openApp(const AppInfoPtr& app)
{
    if (!app->isSeparateApp()) {
        openWebApp(*app);
        return;
    }
    const QString packageName = app->getPackageName();
    if (OtherUnit::isInstalledApplication(packageName)) {
        const QUrl handOver = AppUnitHelper::handOverUrl(packageName, app->getFunctionName(), true);
        if (handOver.isValid())
            platform::Services::urlOpener()->openURL(handOver);
        else
            LOG_WARN("no hand-over address for the application %@/%@", app->dwAppId, app->code);
        return;
    }
    SimpleAlertController::create()->openUserYesOrNoChoiceAlert(
        cardText("Common_msg_Title"), platform::format(cardText("SeparateApp_alert_Msg_DownloadNow"), app->name),
        cardText("SeparateApp_alert_Btn_Cancel"), cardText("Common_msg_Cancel"), {},
        [app](const QVariant&) { AppUnitHelper::downloadSeparateApp(app, {}); }, {});
}

void AppCardMsgCellHandler::openWebApp(const AppInfo& app)
{
    AppMsgScreen* screen = controller();
    UIViewController* host = screen ? screen->viewController() : nullptr;
    if (!host)
        return;
    const QUrl url = AppMsgLinks::webUrl(AppUnitHelper::fillWebAppUrl(app.bussUrl));
    if (!url.isValid()) {
        // The address carries the session: it is not written down.
        LOG_WARN("the business address of application %@/%@ is no web address", app.dwAppId, app.code);
        return;
    }
    ZqWebViewController* browser = ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(url);
    // Laid over the list under the header, whose back button still leaves the screen.
    double top = 0;
    if (auto* base = dynamic_cast<ZqBaseViewController*>(host); base && base->navigationHeader())
        top = base->navigationHeader()->headerView()->frame().bottom();
    host->addChildViewController(browser);
    host->view()->addSubview(browser->view());
    const QRectF bounds = host->view()->bounds();
    browser->view()->setFrame(QRectF(0, top, bounds.width(), bounds.height() - top));
    browser->didMoveToParentViewController(host);
}
