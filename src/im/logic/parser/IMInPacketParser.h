#pragma once

#include "im/model/IMReceivedPacket.h"
#include "im/net/IMOutPacket.h"

#include <QByteArrayView>

namespace im {

class IMBodyReader;

// Turns one framed incoming packet into the packet object of its command word. Stateless: every
// call builds fresh objects from the packet alone, so it is safe on any thread (the IM service
// calls it on its queue).
//
// Every read is checked against the bytes present. A body that ends before its layout does
// yields nothing and an error line, like an unknown command. A group block or a stored offline
// packet is bounded by its own length: when its content does not read, that element keeps no
// content (an error line says so) and the elements around it are read as usual. Bytes after
// the last field of a layout are ignored; the header's status code is never looked at.
class IMInPacketParser {
public:
    // The packet object, or nullptr for an unknown command or a body that does not read.
    static IMReceivedPacketPtr parse(const IMInPacket& packet);

    // The group content of a block of that content type, or nullptr for a type without a
    // reader or a block that does not read.
    static IMGroupN2CMsgContentPtr parse_IMGroupN2CMsgContent(quint16 type, QByteArrayView block);

private:
    static IMReceivedPacketPtr parseSessionOrMessage(const IMInPacket& packet, bool& known);
    static IMReceivedPacketPtr parseGroupOrPublicService(const IMInPacket& packet, bool& known);

    static IMReceivedPacketPtr parse_KQ_MULTPOINT_LOGIN(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_SRV_STATUS_CHANGED(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_MULTPOINT_GET_LIST(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_IMGetLoginInfo(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_SRV_MSG(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_MULTPOINT_OWN_MSG(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_MESSAGE_ARRIVE(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_GET_CONTACT(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_GET_OFFLINEMSG(const IMInPacket& packet);

    static IMReceivedPacketPtr parse_IMCommonGroupKey(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_IMGroupC2NSendMsg(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_IMGroupN2CMsg(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_GROUP_CMD_N2C_NOTIFY(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_GROUP_CMD_N2C_OUSIDER_MSG(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_GROUP_CMD_C2N_PSP_REPLYMSG(const IMInPacket& packet);
    static IMReceivedPacketPtr parse_KQ_GROUP_CMD_N2C_PSP_MSG(const IMInPacket& packet);

    // Reads the file-transfer content of that type at the reader's position.
    static IMMessageContentPtr parse_IMMessageContent(quint16 type, IMBodyReader& reader);
    // The object of a stored packet inside an offline page (31, 20480 and 20481 only), under a
    // header made for it with the enclosing packet's sequence number.
    static IMReceivedPacketPtr parse_KQ_GET_OFFLINEMSG_Content(quint32 seq, quint16 cmd, QByteArrayView body);
};

} // namespace im
