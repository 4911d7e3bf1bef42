#pragma once

#include "im/model/IMReceivedPacket.h"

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
};

} // namespace im
