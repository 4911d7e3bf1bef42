#pragma once

#include "im/net/IMPacketHeader.h"

#include <QString>

#include <memory>
#include <optional>

namespace im {

// A text field of a packet: absent when the server's bytes were not valid UTF-8 (or when
// nothing fills it), otherwise the decoded text, possibly empty.
using IMText = std::optional<QString>;

// The common base of the packet and content objects, so handlers can hold any of them and ask
// for the kind they handle (std::dynamic_pointer_cast).
struct IMObject {
    virtual ~IMObject() = default;
};

// A parsed incoming packet: one subclass per body layout, made by IMInPacketParser and handed
// to the handlers subscribed to its command word (IMCommandDispatcher).
struct IMReceivedPacket : IMObject {
    IMPacketHeader header; // of the packet it came from
};

using IMReceivedPacketPtr = std::shared_ptr<IMReceivedPacket>;

// Adopted by the packets that can stand inside an offline-message answer: the offline store
// id of a message fetched from the server's store, 0 for a message received live. The offline
// step of the login sequence sets it when it takes a page in.
struct IMOfflineMsgExtra {
    virtual ~IMOfflineMsgExtra() = default;
    quint64 oms_id = 0;
};

// A group (or, in public-service packets, a service account) and its IM group type.
struct IMGroupKey {
    IMText gid;
    quint16 type = 0;
};

// A sender and the login point it sent from.
struct IMUserPointID {
    quint64 uid = 0;
    quint64 pointid = 0;
};

// Base of the group message contents and of the public-service message contents.
struct IMGroupN2CMsgContent : IMObject {};
using IMGroupN2CMsgContentPtr = std::shared_ptr<IMGroupN2CMsgContent>;

// Base of the file-transfer contents of IMMessageArrive.
struct IMMessageContent : IMObject {};
using IMMessageContentPtr = std::shared_ptr<IMMessageContent>;

} // namespace im
