#include "backpack/appmsg/SendFlowerDefaultMsgCellHandler.h"

#include "message/content/MessageContentSendFlowerNormal.h"

void SendFlowerDefaultMsgCellHandler::didSelectRow(const MsgBasePtr& message)
{
    const auto notice = message ? std::dynamic_pointer_cast<MessageContentSendFlowerNormal>(message->content) : nullptr;
    if (notice && notice->type == 2) {
        fallFlower();
        return;
    }
    if (successor())
        successor()->didSelectRow(message);
}
