#pragma once

#include "chat/controller/detail/Outbox.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include <QImage>
#include <QList>

#include <functional>
#include <memory>

class MessageStrategy;

namespace chat_detail {

// Queues a send step on "global_serial_queue", keeping the strategy alive until it ran; the
// order of these steps is the order the user sent in.
template <typename Step>
void onSerialQueue(const std::shared_ptr<MessageStrategy>& strategy, Step step)
{
    dispatch_async_counted(global_serial_queue(), [strategy, step = std::move(step)] { step(); });
}

// A list of pictures: every message is built first (so all bubbles show at once, in order),
// then each goes out in turn, the next upload starting once the previous answered. Built on
// "global_serial_queue" like every other send, so a text typed after the pictures were chosen
// comes after them. A picture `build` makes nothing of is skipped.
void sendPictureList(const std::shared_ptr<MessageStrategy>& strategy, const std::shared_ptr<Outbox>& outbox,
                     const QList<QImage>& images, std::function<MsgBasePtr(const QImage&)> build);

} // namespace chat_detail
