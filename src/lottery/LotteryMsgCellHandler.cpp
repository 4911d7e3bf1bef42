#include "lottery/LotteryMsgCellHandler.h"

#include "message/content/MessageContentText.h"

#include "platform/Log.h"

void LotteryMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    if (!message || !std::dynamic_pointer_cast<MessageContentRichText>(message->content)) {
        AppMsgCellHandler::didSelectRow(message);
        return;
    }
    LOG_INFO("the prize draw is not part of this build: the tap on message %@ opens nothing", message->dbId);
}
