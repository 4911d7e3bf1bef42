#pragma once

#include "im/model/IMMessagePackets.h"
#include "im/net/ISubscribeNotify.h"

#include <memory>

namespace im {

// Work orders on the IM link: a server message (31) of type 101 from another user whose body
// is a task reminder is stored as a one-to-one chat message (type 0, the business id as its
// application code, the task title as its display text) in place of the stored reminder of the
// same business; it plays the message sound (not in the background) and tells the
// conversation list (1900).
//
// A process-wide handler made on the main thread at launch, after the other IM handlers; its
// packets come on "IMService.queue".
class ErpNet final : public ISubscribeNotify, public std::enable_shared_from_this<ErpNet> {
public:
    static constexpr quint8 kErpMsgType = 101;

    static std::shared_ptr<ErpNet> instance();

    void onMessageArrived(const IMReceivedPacketPtr& packet) override;
    void onReceiveErpMsg(const IMSrvMsg& packet);

private:
    ErpNet() = default;
};

} // namespace im
