#include "lottery/LotteryMsgCellHandler.h"

#include "lottery/LotteryViewController.h"

#include "app_center/msgcell/AppMsgScreen.h"
#include "message/content/MessageContentText.h"
#include "ui_framework/category/UIViewController_Navigation.h"

void LotteryMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentRichText>(message->content)) {
        AppMsgCellHandler::didSelectRow(message);
        return;
    }
    doLottery();
}

void LotteryMsgCellHandler::doLottery()
{
    AppMsgScreen* screen = controller();
    if (!screen || !screen->viewController())
        return;
    zq_pushViewController(screen->viewController(), ZqBaseViewController::create<LotteryViewController>(), true);
}
