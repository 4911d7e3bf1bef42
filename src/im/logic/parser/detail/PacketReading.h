#pragma once

#include "im/model/IMReceivedPacket.h"
#include "im/net/IMBodyReader.h"
#include "im/net/IMOutPacket.h"

#include "platform/Log.h"

#include <memory>

namespace im::detail {

// Logs a body, block or stored packet that ended before its layout did.
void logUnreadable(const char* what, quint16 type, qsizetype size);

// Makes a packet object of type T for the packet, fills it from the body with `fill` and
// answers it, or nullptr (with a log line) when the body ends before the layout.
template<typename T, typename Fill>
IMReceivedPacketPtr readPacket(const IMInPacket& packet, Fill&& fill)
{
    auto object = std::make_shared<T>();
    object->header = packet.header;
    IMBodyReader reader(packet.body);
    fill(*object, reader);
    if (!reader.ok()) {
        logUnreadable("packet", packet.header.wCmd, packet.body.size());
        return nullptr;
    }
    return object;
}

// The same for the typed content of a block: fills a T from the block alone.
template<typename T, typename Fill>
std::shared_ptr<T> readBlock(const char* what, quint16 type, QByteArrayView block, Fill&& fill)
{
    auto object = std::make_shared<T>();
    IMBodyReader reader(block);
    fill(*object, reader);
    if (!reader.ok()) {
        logUnreadable(what, type, block.size());
        return nullptr;
    }
    return object;
}

// String gid, u16 type.
IMGroupKey readGroupKey(IMBodyReader& reader);
// u64 uid, u64 pointid.
IMUserPointID readUserPointID(IMBodyReader& reader);

} // namespace im::detail
