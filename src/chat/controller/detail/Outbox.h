#pragma once

#include "message/MsgBase.h"

#include "platform/DispatchQueue.h"

#include <memory>
#include <mutex>

namespace chat_detail {

// The messages of one conversation on their way out. Each reaches the IM link only once the
// uploads of those posted before it have answered, so the peer gets a text typed after a
// picture after that picture, however long its upload takes. The waiting happens on a serial
// queue of the outbox's own, never on "global_serial_queue", where the messages are built.
class Outbox : public std::enable_shared_from_this<Outbox> {
public:
    // Sends the message after those posted before it. Any thread; the order of the posts is
    // the order of the sends.
    void post(const MsgBasePtr& message);

private:
    std::once_flag m_made;
    platform::DispatchQueuePtr m_queue; // made on the first post
};

} // namespace chat_detail
