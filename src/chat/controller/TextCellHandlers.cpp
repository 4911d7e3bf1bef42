#include "chat/controller/TextCellHandlers.h"

#include "chat/controller/ChatMsgDecorator.h"
#include "chat/view/ChatPlainTextCell.h"

double TypingCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (message && message->type == ChatMsgDecorator::kTypingType)
        return kTypingRowHeight;
    return CellHandler::cellHeightForMessage(message);
}

double PlainTextCellHandler::cellHeightForMessage(const MsgBasePtr& message)
{
    if (const double height = ChatPlainTextCell::cellHeightForMsg(message); height > 0)
        return height;
    return CellHandler::cellHeightForMessage(message);
}
