#pragma once

#include "im/model/IMReceivedPacket.h"

#include <QList>

namespace im {

// A handler of IM commands: it subscribes to command words (IMCommandDispatcher) and receives
// every parsed packet of those words.
class ISubscribeNotify {
public:
    virtual ~ISubscribeNotify() = default;

    // Runs on "IMService.queue", one packet at a time, in arrival order. Every handler of a
    // command gets the same object, one after another in subscription order; a handler that
    // blocks holds up the whole link.
    virtual void onMessageArrived(const IMReceivedPacketPtr& packet) = 0;

    // Packets of one command that came together (a run of an offline fetch), in arrival order;
    // one by one unless the handler takes a run at once (to store it in one transaction).
    virtual void onMessagesArrived(const QList<IMReceivedPacketPtr>& packets)
    {
        for (const IMReceivedPacketPtr& packet : packets)
            onMessageArrived(packet);
    }
};

} // namespace im
