// The defaults of the message services records send through: a service that is not online.
#include "message/ChatMsgSender.h"
#include "message/GroupMsgSender.h"
#include "message/db/UserTableAccess.h"

#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"

namespace {

// What the IM service does with a send while it is not online.
void failOnServiceQueue(const MsgBasePtr& message)
{
    dispatch_async_counted(im::IMService::instance()->serviceQueue(), [message] {
        message->setSendStatus(MsgBase::Failed);
        message->updateToDb();
    });
}

} // namespace

void ChatMsgSender::asyncSendMessage(const ChatMsgPtr& message)
{
    failOnServiceQueue(message);
}

void GroupMsgSender::asyncSendMessage(const MsgBasePtr& message)
{
    failOnServiceQueue(message);
}

void GroupMsgSender::notifyRecentVtrlGroupMsgArrived(const MsgBasePtr& message)
{
    UserTableAccess::postEvent(kGroupMsgArrivedEvent, QVariant::fromValue(message));
}
