// The group and public-service commands of the incoming packet parser.
#include "im/logic/parser/IMInPacketParser.h"

#include "im/logic/parser/detail/PacketReading.h"
#include "im/model/IMGroupPackets.h"
#include "im/model/IMPublicSrvPackets.h"
#include "im/net/IMCommand.h"

namespace im {

using detail::readGroupKey;
using detail::readPacket;

IMReceivedPacketPtr IMInPacketParser::parseGroupOrPublicService(const IMInPacket& packet, bool& known)
{
    known = true;
    switch (packet.header.wCmd) {
    case KQ_GROUP_CMD_C2N_LOGIN:
    case KQ_GROUP_CMD_C2N_LOGOUT:
    case KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO:
    case KQ_GROUP_CMD_C2N_DISMISS:
    case KQ_GROUP_CMD_C2N_QUIT:
    case KQ_GROUP_CMD_C2N_JOIN:
    case KQ_GROUP_CMD_C2N_ADD_MEMBER:
    case KQ_GROUP_CMD_C2N_APPROVE:
    case KQ_GROUP_CMD_C2N_REMOVE_MEMBER:
    case KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE:
    case KQ_GROUP_CMD_N2C_ALIVE_CHECK:
    // The answer to a subscription is read in the format of the subscription notice.
    case KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE:
    case KQ_GROUP_CMD_N2C_PSP_NOTIFY_SUBSCRIBE:
    case KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE:
    case KQ_GROUP_CMD_C2N_PSP_LOGIN:
    case KQ_GROUP_CMD_C2N_PSP_LOGOUT:
    case KQ_GROUP_CMD_N2C_PSP_NOTIFY_UNSUBSCRIBE:
        return parse_IMCommonGroupKey(packet);
    case KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS:
        return parse_KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS(packet);
    case KQ_GROUP_CMD_C2N_SEND_MSG:
    case KQ_GROUP_CMD_C2N_SEND_SYSMSG:
    case KQ_GROUP_CMD_C2N_SEND_PRIVMSG:
    case KQ_GROUP_CMD_C2N_SEND_PRIVSYSMSG:
        return parse_IMGroupC2NSendMsg(packet);
    case KQ_GROUP_CMD_N2C_MSG:
    case KQ_GROUP_CMD_N2C_SYSMSG:
    case KQ_GROUP_CMD_N2C_PRIVMSG:
    case KQ_GROUP_CMD_N2C_PRIVSYSMSG:
        return parse_IMGroupN2CMsg(packet);
    case KQ_GROUP_CMD_N2C_NOTIFY:
        return parse_KQ_GROUP_CMD_N2C_NOTIFY(packet);
    case KQ_GROUP_CMD_N2C_OUSIDER_MSG:
        return parse_KQ_GROUP_CMD_N2C_OUSIDER_MSG(packet);
    case KQ_GROUP_CMD_C2N_PSP_START_RECEIVING:
        return parse_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(packet);
    case KQ_GROUP_CMD_C2N_PSP_REPLYMSG:
        return parse_KQ_GROUP_CMD_C2N_PSP_REPLYMSG(packet);
    case KQ_GROUP_CMD_N2C_PSP_MSG:
    case KQ_GROUP_CMD_N2C_PSP_MSG_USER:
        return parse_KQ_GROUP_CMD_N2C_PSP_MSG(packet);
    default:
        known = false;
        return nullptr;
    }
}

IMReceivedPacketPtr IMInPacketParser::parse_IMCommonGroupKey(const IMInPacket& packet)
{
    return readPacket<IMCommonGroupKey>(packet, [](IMCommonGroupKey& o, IMBodyReader& r) { o.gKey = readGroupKey(r); });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS(const IMInPacket& packet)
{
    return readPacket<IMGroupC2NStartReceivingMsg>(packet, [](IMGroupC2NStartReceivingMsg& o, IMBodyReader& r) {
        o.gKey = readGroupKey(r);
        for (quint64* id : {&o.last_msgid, &o.last_sysmsgid, &o.last_privmsgid, &o.last_privsysmsgid, &o.acked_msgid,
                            &o.acked_sysmsgid, &o.acked_privmsgid, &o.acked_privsysmsgid, &o.mobile_acked_msgid,
                            &o.mobile_acked_sysmsgid, &o.mobile_acked_privmsgid, &o.mobile_acked_privsysmsgid})
            *id = r.readUInt64();
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_IMGroupC2NSendMsg(const IMInPacket& packet)
{
    return readPacket<IMGroupC2NSendMsg>(packet, [](IMGroupC2NSendMsg& o, IMBodyReader& r) {
        o.gKey = readGroupKey(r);
        o.msg_id = r.readUInt64();
        o.msg_time = r.readUInt32();
    });
}

// Each element ends with its block; the next begins right after it, whether or not the
// block's type has a reader.
IMReceivedPacketPtr IMInPacketParser::parse_IMGroupN2CMsg(const IMInPacket& packet)
{
    return readPacket<IMGroupN2CMsg>(packet, [](IMGroupN2CMsg& o, IMBodyReader& r) {
        o.gKey = readGroupKey(r);
        const quint16 count = r.readUInt16();
        for (quint16 i = 0; i < count && r.ok(); ++i) {
            IMGroupN2CMsgDesc message;
            message.msg_id = r.readUInt64();
            message.msg_type = r.readUInt16();
            message.msg_time = r.readUInt32();
            const QByteArrayView block = r.readBlock();
            if (!r.ok())
                break;
            message.content = parse_IMGroupN2CMsgContent(message.msg_type, block);
            o.msgs.append(std::move(message));
        }
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GROUP_CMD_N2C_NOTIFY(const IMInPacket& packet)
{
    return readPacket<IMGroupN2CNotify>(packet, [](IMGroupN2CNotify& o, IMBodyReader& r) {
        o.gKey = readGroupKey(r);
        const quint16 count = r.readUInt16();
        for (quint16 i = 0; i < count && r.ok(); ++i) {
            IMGroupN2CNotifyDesc notice;
            notice.notify_type = r.readUInt16();
            notice.notify_time = r.readUInt32();
            const QByteArrayView block = r.readBlock();
            if (!r.ok())
                break;
            notice.content = parse_IMGroupN2CMsgContent(notice.notify_type, block);
            o.notifies.append(std::move(notice));
        }
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GROUP_CMD_N2C_OUSIDER_MSG(const IMInPacket& packet)
{
    return readPacket<IMGroupN2COutSiderMsg>(packet, [](IMGroupN2COutSiderMsg& o, IMBodyReader& r) {
        o.gKey = readGroupKey(r);
        o.frd_uid = r.readUInt64();
        o.frd_multptid = r.readUInt64();
        o.ack_id = r.readUInt64();
        o.msg_type = r.readUInt16();
        o.msg_time = r.readUInt32();
        const QByteArrayView block = r.readBlock();
        if (r.ok())
            o.content = parse_IMGroupN2CMsgContent(o.msg_type, block);
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(const IMInPacket& packet)
{
    return readPacket<IMPublicSrvC2NStartReceiving>(packet, [](IMPublicSrvC2NStartReceiving& o, IMBodyReader& r) {
        o.gKey = readGroupKey(r);
        o.last_appmsgid = r.readUInt64();
        o.last_usermsgid = r.readUInt64();
        o.acked_appmsgid = r.readUInt64();
        o.acked_usermsgid = r.readUInt64();
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GROUP_CMD_C2N_PSP_REPLYMSG(const IMInPacket& packet)
{
    return readPacket<IMPublicSrvC2NReplyMsg>(packet, [](IMPublicSrvC2NReplyMsg& o, IMBodyReader& r) {
        o.gKey = readGroupKey(r);
        o.msg_id = r.readUInt64();
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GROUP_CMD_N2C_PSP_MSG(const IMInPacket& packet)
{
    return readPacket<IMPublicSrvN2CMsg>(packet, [](IMPublicSrvN2CMsg& o, IMBodyReader& r) {
        o.gKey = readGroupKey(r);
        o.count = r.readUInt16();
        for (quint16 i = 0; i < o.count && r.ok(); ++i) {
            IMPublicSrvN2CMsgDesc message;
            message.msg_id = r.readUInt64();
            message.msg_time = r.readUInt32();
            message.msg_data = r.readString();
            o.msgs.append(std::move(message));
        }
    });
}

} // namespace im
