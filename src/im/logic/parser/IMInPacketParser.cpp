#include "im/logic/parser/IMInPacketParser.h"

#include "im/logic/parser/detail/PacketReading.h"
#include "im/model/IMFileTransferContents.h"
#include "im/model/IMMessagePackets.h"
#include "im/model/IMSessionPackets.h"
#include "im/net/IMCommand.h"
#include "im/net/IMCurrentUser.h"

namespace im {

using detail::readPacket;

IMReceivedPacketPtr IMInPacketParser::parse(const IMInPacket& packet)
{
    bool known = false;
    IMReceivedPacketPtr object = parseSessionOrMessage(packet, known);
    if (!known)
        object = parseGroupOrPublicService(packet, known);
    if (!known)
        LOG_INFO("public service recveive unknown cmd ");
    return object;
}

IMReceivedPacketPtr IMInPacketParser::parseSessionOrMessage(const IMInPacket& packet, bool& known)
{
    known = true;
    switch (packet.header.wCmd) {
    case KQ_LOGOUT:
    case KQ_CHANGE_STATUS:
    case KQ_KEEPALIVE:
    case KQ_EXIST_UIN:
    case KQ_SET_APNS:
    // The server answers every presence subscription, at each login and for each peer whose
    // chat opens; the one-to-one handler takes the answer and drops it.
    case KQ_MULTPOINT_SUBSCRIBE_FRDS_ONLINE:
        return readPacket<IMCommonHeader>(packet, [](IMCommonHeader&, IMBodyReader&) {});
    case KQ_GET_APNS:
        return readPacket<IMGetAPNS>(packet, [](IMGetAPNS& o, IMBodyReader& r) {
            o.token = r.readString();
            o.time = r.readUInt32();
        });
    case KQ_VERIFY_CHECKCODE:
        return readPacket<IMVerifyCheckCode>(packet,
                                             [](IMVerifyCheckCode& o, IMBodyReader& r) { o.server_ver = r.readUInt32(); });
    case KQ_GET_LOGININFO:
        return parse_IMGetLoginInfo(packet);
    case KQ_MULTPOINT_LOGIN:
        return parse_KQ_MULTPOINT_LOGIN(packet);
    case KQ_SRV_STATUS_CHANGED:
        return parse_KQ_SRV_STATUS_CHANGED(packet);
    case KQ_SRV_STATUS_CHANGE_EX:
    case KQ_MULTPOINT_GET_LIST:
        return parse_KQ_MULTPOINT_GET_LIST(packet);
    case KQ_SRV_MSG:
        return parse_KQ_SRV_MSG(packet);
    case KQ_MSG:
        return readPacket<IMMsg>(packet, [](IMMsg& o, IMBodyReader& r) {
            o.send_time = r.readUInt32();
            o.msg_id = r.readUInt64();
        });
    case KQ_MULTPOINT_OWN_MSG:
        return parse_KQ_MULTPOINT_OWN_MSG(packet);
    case KQ_MESSAGE:
        return readPacket<IMMessage>(packet, [](IMMessage& o, IMBodyReader& r) {
            o.send_time = r.readUInt32();
            o.msg_id = r.readUInt64();
        });
    case KQ_MESSAGE_ARRIVE:
        return parse_KQ_MESSAGE_ARRIVE(packet);
    case KQ_GET_CONTACT:
        return parse_KQ_GET_CONTACT(packet);
    case KQ_GET_OFFLINEMSG:
        return parse_KQ_GET_OFFLINEMSG(packet);
    case KQ_NICK_NOTIFY:
    case KQ_PERSONAL_SIGN_NOTIFY:
        return readPacket<IMNickNotify>(packet, [](IMNickNotify& o, IMBodyReader& r) {
            o.uid = r.readUInt64();
            o.value = r.readString();
        });
    case KQ_PICTURE_NOTIFY:
        return readPacket<IMPictureNotify>(packet, [](IMPictureNotify& o, IMBodyReader& r) {
            o.frd_uid = r.readUInt64();
            o.is_avatar = r.readUInt32();
            o.sys_avatar = r.readUInt32();
        });
    default:
        known = false;
        return nullptr;
    }
}

IMReceivedPacketPtr IMInPacketParser::parse_IMGetLoginInfo(const IMInPacket& packet)
{
    return readPacket<IMGetLoginInfo>(packet, [](IMGetLoginInfo& o, IMBodyReader& r) {
        o.frd_uid = r.readUInt64();
        o.login_addr = r.readString();
        o.login_time = r.readUInt32();
        o.server_time = r.readUInt32();
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_MULTPOINT_LOGIN(const IMInPacket& packet)
{
    return readPacket<IMMultpointLogin>(packet, [](IMMultpointLogin& o, IMBodyReader& r) {
        o.multipoint_count = r.readUInt16();
        for (quint16 i = 0; i < o.multipoint_count && r.ok(); ++i) {
            IMMultpointLoginDesc point;
            point.multpt_id = r.readUInt64();
            point.multpt_desc = r.readString();
            o.multipoints.append(std::move(point));
        }
        o.my_multpt_id = r.readUInt64();
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_SRV_STATUS_CHANGED(const IMInPacket& packet)
{
    return readPacket<IMMultpointList>(packet, [](IMMultpointList& o, IMBodyReader& r) {
        IMMultpoint presence;
        presence.uid = r.readUInt64();
        presence.status = r.readUInt16();
        presence.stasus_desc = r.readString();
        o.multpoints.append(std::move(presence));
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_MULTPOINT_GET_LIST(const IMInPacket& packet)
{
    return readPacket<IMMultpointList>(packet, [](IMMultpointList& o, IMBodyReader& r) {
        const quint16 count = r.readUInt16();
        for (quint16 i = 0; i < count && r.ok(); ++i) {
            IMMultpoint presence;
            presence.uid = r.readUInt64();
            presence.status = r.readUInt16();
            presence.stasus_desc = r.readString();
            const quint16 points = r.readUInt16();
            presence.multDescs.emplace();
            for (quint16 j = 0; j < points && r.ok(); ++j) {
                IMMultpointDesc point;
                point.multpt_id = r.readUInt64();
                point.login_desc = r.readString();
                presence.multDescs->append(std::move(point));
            }
            o.multpoints.append(std::move(presence));
        }
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_SRV_MSG(const IMInPacket& packet)
{
    return readPacket<IMSrvMsg>(packet, [](IMSrvMsg& o, IMBodyReader& r) {
        o.msg_type = r.readUInt8();
        o.sender_uid = r.readUInt64();
        o.sender_multptid = r.readUInt64();
        o.send_time = r.readUInt32();
        o.ackid = r.readUInt64();
        o.msg_content = r.readString();
        o.sender_login_desc = r.readString();
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_MULTPOINT_OWN_MSG(const IMInPacket& packet)
{
    return readPacket<IMMultpointOwnMsg>(packet, [](IMMultpointOwnMsg& o, IMBodyReader& r) {
        o.msg_type = r.readUInt8();
        o.sender_multptid = r.readUInt64();
        o.receiver_uid = r.readUInt64();
        o.send_time = r.readUInt32();
        o.msg_content = r.readString();
        o.sender_login_desc = r.readString();
        o.msgid = r.readUInt64();
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_MESSAGE_ARRIVE(const IMInPacket& packet)
{
    return readPacket<IMMessageArrive>(packet, [](IMMessageArrive& o, IMBodyReader& r) {
        o.msgid = r.readUInt64();
        o.time = r.readUInt32();
        o.frd_uid = r.readUInt64();
        o.frd_multpid = r.readUInt64();
        o.frd_multpt_desc = r.readString();
        o.msg_type = r.readUInt16();
        o.method = r.readUInt8();
        o.content = parse_IMMessageContent(o.msg_type, r);
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GET_CONTACT(const IMInPacket& packet)
{
    return readPacket<IMContact>(packet, [](IMContact& o, IMBodyReader& r) {
        const quint16 count = r.readUInt16();
        for (quint16 i = 0; i < count && r.ok(); ++i) {
            IMContactDesc contact;
            contact.contact = r.readUInt64();
            contact.time = r.readUInt32();
            o.contacts.append(contact);
        }
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GET_OFFLINEMSG(const IMInPacket& packet)
{
    const quint32 seq = packet.header.dwSeq;
    return readPacket<IMOfflineMsg>(packet, [seq](IMOfflineMsg& o, IMBodyReader& r) {
        const quint16 count = r.readUInt16();
        for (quint16 i = 0; i < count && r.ok(); ++i) {
            IMOfflineMsgDesc item;
            item.msg_id = r.readUInt64();
            item.msg_cmd = r.readUInt16();
            item.msg_content_size = r.readUInt16();
            const QByteArrayView stored = r.readBytes(item.msg_content_size);
            if (!r.ok())
                break;
            item.msg_content = parse_KQ_GET_OFFLINEMSG_Content(seq, item.msg_cmd, stored);
            o.msgs.append(std::move(item));
        }
    });
}

IMReceivedPacketPtr IMInPacketParser::parse_KQ_GET_OFFLINEMSG_Content(quint32 seq, quint16 cmd, QByteArrayView body)
{
    if (cmd != KQ_SRV_MSG && cmd != KQ_MESSAGE && cmd != KQ_MESSAGE_ARRIVE)
        return nullptr;
    IMInPacket stored;
    stored.header.dwFlag = IMPacketHeader::kFlag;
    stored.header.qwUin = IMCurrentUser::uid();
    stored.header.wCmd = cmd;
    stored.header.dwSeq = seq;
    stored.body = body.toByteArray();
    bool known = false;
    return parseSessionOrMessage(stored, known);
}

IMMessageContentPtr IMInPacketParser::parse_IMMessageContent(quint16 type, IMBodyReader& r)
{
    const auto readOffer = [&r](IMMessageFileOffer& o) {
        o.session_id = r.readString();
        o.file_type = r.readUInt8();
        o.compression = r.readUInt8();
        o.file_name = r.readString();
        o.file_size = r.readUInt64();
        o.file_hash = r.readString();
    };
    switch (type) {
    case 1001: { // MESSAGE_TYPE_FILETRANSFER_OFFER_REQUEST
        auto offer = std::make_shared<IMMessageOfferRequest>();
        readOffer(*offer);
        return offer;
    }
    case 1006: { // MESSAGE_TYPE_FILETRANSFER_CLOSE
        auto close = std::make_shared<IMMessageClose>();
        close->session_id = r.readString();
        close->result = r.readUInt8();
        return close;
    }
    case 1007: { // MESSAGE_TYPE_FILETRANSFER_OFFER_OFFLINE_FILE
        auto offer = std::make_shared<IMMessageOfferOfflineFile>();
        readOffer(*offer);
        offer->file_owner = r.readString();
        offer->file_key = r.readString();
        offer->file_info = r.readString();
        offer->compress_size = r.readUInt64();
        return offer;
    }
    default:
        return nullptr;
    }
}

} // namespace im
