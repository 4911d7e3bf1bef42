// The group message handler's receive side: group messages stored once each, the last id per
// group, the acknowledgements.
#include "im/module/GroupMsgNet.h"

#include "im/model/IMGroupContents.h"
#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"
#include "message/db/UserTableAccess.h"
#include "message/sound/SoundMgr.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/SafeFileKey.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

namespace im {

namespace {

enum GroupContentType : quint16 { Chat = 0, VoiceFile = 1, Headline = 2, SharedFile = 4 };

// The voice form of a group file message: an AMR recording.
constexpr quint8 kVoiceFileType = 3;
// A voice file of this size or less holds no recording.
constexpr quint64 kEmptyVoiceFileSize = 16;

// A received message's fields that every content type shares.
GroupMsgPtr receivedMessage(const IMGroupN2CMsg& packet, const IMGroupN2CMsgDesc& desc, quint64 sender)
{
    auto message = std::make_shared<GroupMsg>();
    message->strGid = packet.gKey.gid.value_or(QString());
    message->wGType = packet.gKey.type;
    message->qwMsgId = desc.msg_id;
    message->setTime(desc.msg_time);
    message->type = desc.msg_type;
    message->fromUid = sender;
    message->isSendByMe = CommonMethods::isMySelf(sender);
    // The user's own messages from another point are seen already.
    message->isAck = message->isSendByMe;
    message->isRead = message->isSendByMe;
    message->notifyNum = message->isSendByMe ? 0 : 1;
    return message;
}

GroupMsgPtr chatMessage(const IMGroupN2CMsg& packet, const IMGroupN2CMsgDesc& desc)
{
    const auto chat = std::dynamic_pointer_cast<IMGroupN2CMsgChat>(desc.content);
    if (!chat || chat->content.value_or(QString()).isEmpty() || chat->sender_ptid.uid == 0)
        return nullptr;
    GroupMsgPtr message = receivedMessage(packet, desc, chat->sender_ptid.uid);
    message->setChatMsg(*chat->content, chat->sender_ptid.uid);
    if (desc.msg_type == Headline && !message->setHeadLine(*chat->content, chat->sender_ptid.uid))
        return nullptr;
    return message;
}

GroupMsgPtr voiceMessage(const IMGroupN2CMsg& packet, const IMGroupN2CMsgDesc& desc)
{
    const auto file = std::dynamic_pointer_cast<IMGroupN2CMsgFile>(desc.content);
    if (!file || file->sender_ptid.uid == 0 || !file->filename.value_or(QString()).contains(QStringLiteral(".amr"))
        || file->filetype != kVoiceFileType || !file->filekey || !file->fileowner
        || file->filesize <= kEmptyVoiceFileSize)
        return nullptr;
    // The key becomes the voice's file names.
    if (!isSafeFileKey(*file->filekey)) {
        LOG_WARN("group voice message %llu refused: its key is no safe file name", desc.msg_id);
        return nullptr;
    }
    const QString voice = ChatMsgProcess::encodeAudio(*file->filekey, file->fileowner->toULongLong(),
                                                      file->autio_duration.value_or(QString()).toUInt(), file->filesize);
    LOG_INFO("收到群文件消息:%@", voice);
    GroupMsgPtr message = receivedMessage(packet, desc, file->sender_ptid.uid);
    message->type = 0;
    message->subType = 5;
    message->setChatMsg(voice, file->sender_ptid.uid);
    return message;
}

GroupMsgPtr sharedFileMessage(const IMGroupN2CMsg& packet, const IMGroupN2CMsgDesc& desc)
{
    const auto file = std::dynamic_pointer_cast<IMGroupN2CMsgShareFile>(desc.content);
    if (!file)
        return nullptr;
    const QString note = platform::format(platform::localizedString(QStringLiteral("GroupMsgNet_notif_Msg_UploadGroupShareFile")),
                                          file->filename.value_or(QString()));
    if (note.isEmpty())
        return nullptr;
    GroupMsgPtr message = receivedMessage(packet, desc, file->sender_ptid.uid);
    message->setChatMsg(note, file->sender_ptid.uid);
    return message;
}

} // namespace

GroupMsgPtr GroupMsgNet::dispatchGroupN2CMsgDesc(const IMGroupN2CMsgDesc& desc, const IMGroupN2CMsg& packet) const
{
    switch (desc.msg_type) {
    case Chat:
    case Headline: return chatMessage(packet, desc);
    case VoiceFile: return voiceMessage(packet, desc);
    case SharedFile: return sharedFileMessage(packet, desc);
    default:
        // Application messages (100) are the application-message handler's; the rest is not
        // shown in a group chat.
        return nullptr;
    }
}

void GroupMsgNet::onRecvGroupMsg(const IMGroupN2CMsg& packet, bool isPrivate)
{
    if (packet.msgs.isEmpty())
        return;
    const QString gid = packet.gKey.gid.value_or(QString());
    if (CurUserInfo::instance().isRecvGroupMsg(gid)) {
        QList<quint64> ids;
        for (const IMGroupN2CMsgDesc& desc : packet.msgs)
            ids.append(desc.msg_id);
        const QSet<QString> stored = GroupDao::instance().isGroupMsgsExist(ids, packet.msgs.first().msg_time);
        QList<GroupMsgPtr> built;
        quint64 news = 0;
        for (const IMGroupN2CMsgDesc& desc : packet.msgs) {
            if (stored.contains(QString::number(desc.msg_id)))
                continue;
            if (GroupMsgPtr message = dispatchGroupN2CMsgDesc(desc, packet)) {
                news += message->notifyNum;
                built.append(std::move(message));
            }
        }
        if (!built.isEmpty()) {
            GroupDao::instance().addGroupMsgs(built);
            for (const GroupMsgPtr& message : std::as_const(built)) {
                ChatMsgProcess::decodeMessageContent(message);
                UserTableAccess::postEvent(kGroupMsgToChatEvent, QVariant::fromValue(message));
            }
            built.last()->notifyNum = news;
            notifyRecentVtrlGroupMsgArrived(built.last());
            SoundMgr::instance().playGroupMsgSoundAndVibrate();
        }
    } else if (isPrivate) {
        ackPrivateGroupMsg(packet);
    } else {
        ackPublicGroupMsg(packet);
    }
    if (const quint64 lastId = packet.msgs.last().msg_id; lastId != 0)
        IMService::instance()->setGroupMsgId(gid, lastId);
}

void GroupMsgNet::ackPublicGroupMsg(const IMGroupN2CMsg& packet)
{
    ackGroupMsgs(packet, false);
}

void GroupMsgNet::ackPrivateGroupMsg(const IMGroupN2CMsg& packet)
{
    ackGroupMsgs(packet, true);
}

void GroupMsgNet::ackGroupMsgs(const IMGroupN2CMsg& packet, bool isPrivate)
{
    const QString gid = packet.gKey.gid.value_or(QString());
    const auto service = IMService::instance();
    IMOutPacketCreateManager& packets = IMOutPacketCreateManager::sharedManager();
    for (const IMGroupN2CMsgDesc& desc : packet.msgs) {
        service->setGroupMsgId(gid, desc.msg_id);
        service->sendIMOutPacket(isPrivate ? packets.create_KQ_GROUP_CMD_C2N_ACK_PRIVMSG(gid, packet.gKey.type, desc.msg_id)
                                           : packets.create_KQ_GROUP_CMD_C2N_ACK_MSG(gid, packet.gKey.type, desc.msg_id));
    }
}

void GroupMsgNet::ackGroupMsgWithoutDB(const GroupMsg& message)
{
    IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_C2N_ACK_MSG(
        message.strGid, message.wGType, message.qwMsgId));
}

void GroupMsgNet::ackGroupMsg(const GroupMsgPtr& message)
{
    ackGroupMsgWithoutDB(*message);
    message->isAck = true;
    message->isRead = true;
    GroupDao::instance().ackMsg(*message);
}

void GroupMsgNet::AckGroupMsgWithGid(const QString& gid)
{
    if (gid.isEmpty())
        return;
    const GroupMsgPtr newest = GroupDao::instance().getMaxGroupMsgByGid(gid);
    if (!newest || newest->isAck)
        return;
    ackGroupMsgWithoutDB(*newest);
    GroupDao::instance().setAllMsgAck(gid);
}

} // namespace im
