#include "app_center/msgcell/AppMsgScreenFactory.h"

#include "app_center/msgcell/AppCardMsgCellHandler.h"
#include "app_center/msgcell/AppMsgCell.h"
#include "app_center/msgcell/AppMsgCellHandlerChains.h"
#include "app_center/msgcell/AppMsgViewController.h"
#include "app_center/msgcell/DefaultAppMsgCellHandler.h"

#include "message/ChatMsgProcess.h"

void AppMsgScreenFactory::install()
{
    AppMsgCellHandler::setRichTextRow(
        {&AppMsgCell::cellHeightForMsg, [](const MsgBasePtr& message, UITableView* tableView, AppMsgCellHandler& handler) {
             auto* cell = dynamic_cast<AppMsgCell*>(tableView->dequeueReusableCellWithIdentifier(AppMsgCell::kReuseIdentifier));
             if (!cell)
                 cell = new AppMsgCell(UITableViewCellStyle::Subtitle, AppMsgCell::kReuseIdentifier);
             cell->setDelegate(&handler);
             cell->showMessage(message);
             return static_cast<UITableViewCell*>(cell);
         }});
    AppMsgCellHandlerChains::install(kGenericAppType, [] {
        return std::make_unique<DefaultAppMsgCellHandler>(std::make_unique<AppCardMsgCellHandler>());
    });
    AppMsgCellHandlerChains::install(kBaseRowsAppType, [] { return std::make_unique<AppMsgCellHandler>(); });
    AppMsgScreenMaker::install(std::make_shared<AppMsgScreenFactory>());
}

UIViewController* AppMsgScreenFactory::createAppMsgControllerWithAppId(std::uint32_t appId, const QString& appCode)
{
    const quint32 appType = ChatMsgProcess::appTypeFromAppid(appId, appCode);
    AppMsgViewController* screen = AppMsgViewController::initWithAppId(appId, appCode);
    // A type without a chain leaves the screen without handlers: its rows are the default cell.
    screen->setCellHandler(AppMsgCellHandlerChains::chainForAppType(appType, screen));
    return screen;
}
