#include "app_center/msgcell/AppMsgScreenFactory.h"

#include "app_center/msgcell/AppMsgCellHandlerChains.h"
#include "app_center/msgcell/AppMsgViewController.h"

#include "message/ChatMsgProcess.h"

void AppMsgScreenFactory::install()
{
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
