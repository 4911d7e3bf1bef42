#include "chat/controller/detail/Outbox.h"

#include "foundation/dispatch/CountedDispatch.h"

namespace chat_detail {

void Outbox::post(const MsgBasePtr& message)
{
    std::call_once(m_made, [this] { m_queue = platform::DispatchQueue::createSerial(QStringLiteral("chat.outbox")); });
    // The block keeps the outbox, and so its queue, alive: a screen closed meanwhile still
    // sends what it was given, and the queue is let go on its own thread.
    dispatch_async_counted(m_queue, [self = shared_from_this(), message] { message->sendMessageWaiting(); });
}

} // namespace chat_detail
