// The one-to-one message handler's receive side: messages stored once each, typing and JSON
// notices, file notices and their tips, recent contacts, and the acknowledgements.
#include "im/module/MsgNet.h"

#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "message/db/UserTableAccess.h"
#include "message/net/CacheImsTransferFileInfo.h"
#include "message/sound/SoundMgr.h"

#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/SafeFileKey.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace im {

namespace {

enum FileNoticeType : quint16 { OfferRequest = 1001, TransferClosed = 1006, OfflineFile = 1007 };
enum TransferFileType : quint8 {
    TransferAnyFile = 0,
    TransferFolderFile = 1,
    TransferPlainFile = 2,
    TransferVoice = 3,
    TransferFolder = 4,
    TransferUnsent = 5,
};
enum TransferResult : quint8 {
    TransferCancelled = 0,
    TransferFinished = 1,
    TransferNetworkError = 2,
    TransferIOError = 3,
    TransferRefused = 4,
    TransferOfflineInstead = 5,
};

quint64 receiverUid()
{
    return CurUserInfo::instance().qwUid();
}

QString tipText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

bool isChatType(quint8 type)
{
    return type == MsgNet::kChatType || type == MsgNet::kOldChatType || type == MsgNet::kPaidChatType;
}

// A chat text that is a voice description names a file by its key: one that cannot be a file
// name is refused.
bool hasUnsafeVoiceKey(const QString& text)
{
    // Only a JSON object names a key, and the JSON reader finds one only where its brace follows
    // nothing but blanks and a byte-order mark: the other texts (nearly all of a fetch) are not
    // parsed.
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
        return c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != QChar::ByteOrderMark;
    });
    if (first == text.cend() || *first != u'{')
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject() || !document.object().contains(QStringLiteral("key")))
        return false;
    return !isSafeFileKey(document.object().value(QStringLiteral("key")).toString());
}

ChatMsgPtr serverMessage(const IMSrvMsg& packet)
{
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = packet.sender_uid;
    message->toUid = receiverUid();
    message->friendUid = message->fromUid;
    message->setTime(packet.send_time);
    message->type = packet.msg_type == MsgNet::kPaidChatType ? MsgNet::kPaidChatType : MsgNet::kChatType;
    message->subType = 1;
    message->text = packet.msg_content.value_or(QString());
    message->multiId = packet.sender_multptid;
    message->multiDesc = packet.sender_login_desc.value_or(QString());
    message->ackId = packet.ackid;
    message->omsId = packet.oms_id;
    message->isSendByMe = CommonMethods::isMySelf(message->fromUid);
    message->notifyNum = message->isSendByMe ? 0 : 1;
    return message;
}

} // namespace

// --- Black list ---

bool MsgNet::isBlackListed(quint64 sender)
{
    if (!zq_fileConfigWeiboEnable(ZqBaseFileConfigManager::shareManager().weiboApiAttributes()))
        return false;
    const auto sns = SNSInterfaceInstance::singleton();
    return sns && sns->isInBlackList(sender);
}

bool MsgNet::droppedByBlackList(quint64 sender, quint64 multiId, quint64 ackId, quint64 omsId)
{
    if (!isBlackListed(sender))
        return false;
    ackMsgWithUidFrom(sender, multiId, ackId, omsId);
    return true;
}

// --- Storing ---

void MsgNet::saveReceived(const QList<ChatMsgPtr>& messages, bool silent)
{
    if (messages.isEmpty())
        return;
    for (const ChatMsgPtr& message : messages)
        ChatMsgProcess::decodeMessageContent(message);
    bool stored = false;
    MsgDao::instance().saveReceivedChatMsgs(messages, [this, &stored](const ChatMsgPtr& message, bool existed) {
        if (existed) {
            // The row was acknowledged already, yet the store delivered it again: its entry is
            // still there, so it is named now or it comes at every login.
            if (message->isAck && message->omsId != 0 && !message->isSendByMe)
                ackOneOfflineMessage(message->omsId);
            return;
        }
        stored = true;
        notifyRecentVtrlChatMsgArrived(message);
    });
    // One sound for the messages stored together: the sound manager lets one through every 2 s
    // anyway, and a hop to the main thread per message of a fetch cost more than storing it.
    if (stored && !silent && !IMService::instance()->isBackgroundNow())
        SoundMgr::instance().playChatMsgSoundAndVibrate();
}

ChatMsgPtr MsgNet::plainChatMessage(const IMReceivedPacketPtr& packet, QHash<quint64, bool>& blackListed)
{
    if (packet->header.wCmd != KQ_SRV_MSG)
        return nullptr;
    const auto received = std::dynamic_pointer_cast<IMSrvMsg>(packet);
    if (!received || !isChatType(received->msg_type))
        return nullptr;
    auto answer = blackListed.constFind(received->sender_uid);
    if (answer == blackListed.cend())
        answer = blackListed.insert(received->sender_uid, isBlackListed(received->sender_uid));
    if (answer.value())
        return nullptr;
    ChatMsgPtr message = serverMessage(*received);
    return hasUnsafeVoiceKey(message->text) ? nullptr : message;
}

void MsgNet::onMessagesArrived(const QList<IMReceivedPacketPtr>& packets)
{
    QList<ChatMsgPtr> pending;
    // The friends' store is asked once per sender of the run, not once per message.
    QHash<quint64, bool> blackListed;
    for (const IMReceivedPacketPtr& packet : packets) {
        if (ChatMsgPtr message = plainChatMessage(packet, blackListed)) {
            pending.append(std::move(message));
            continue;
        }
        saveReceived(pending, false);
        pending.clear();
        onMessageArrived(packet);
    }
    saveReceived(pending, false);
}

// --- Packets ---

void MsgNet::onReceiveSrvMsg(const IMSrvMsg& packet)
{
    const quint8 type = packet.msg_type;
    if (!isChatType(type) && type != kTypingType && type != kJsonNoticeType)
        return; // the other handlers' types
    if (droppedByBlackList(packet.sender_uid, packet.sender_multptid, packet.ackid, packet.oms_id))
        return;
    if (isChatType(type)) {
        const ChatMsgPtr message = serverMessage(packet);
        if (hasUnsafeVoiceKey(message->text)) {
            LOG_WARN("message %llu of %llu refused: its voice key is no safe file name", packet.ackid,
                     packet.sender_uid);
            return;
        }
        saveReceived({message}, false);
    } else if (type == kTypingType) {
        const ChatMsgPtr message = serverMessage(packet);
        message->type = kTypingType;
        message->text.clear();
        ackMsgWithUidFrom(packet.sender_uid, packet.sender_multptid, packet.ackid, packet.oms_id);
        UserTableAccess::postEvent(MsgDao::kMsgStoredEvent, QVariant::fromValue(message));
    } else {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(packet.msg_content.value_or(QString()).toUtf8(), &error);
        if (document.isNull()) {
            LOG_WARN("JSON notice of %llu dropped: %@", packet.sender_uid, error.errorString());
            return;
        }
        UserTableAccess::postEvent(kJsonNoticeEvent, document.toVariant());
    }
}

ChatMsgPtr MsgNet::ownMessageFrom(const IMMultpointOwnMsg& packet, quint64 me)
{
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = me;
    message->toUid = packet.receiver_uid;
    message->friendUid = packet.receiver_uid;
    message->setTime(packet.send_time);
    message->subType = 1;
    message->multiId = packet.sender_multptid;
    message->multiDesc = packet.sender_login_desc.value_or(QString());
    message->isAck = true;
    message->isRead = true;
    message->isSendByMe = true;
    message->notifyNum = 0;
    return message;
}

void MsgNet::onReceiveMultpointOwnMsg(const IMMultpointOwnMsg& packet)
{
    if (!isChatType(packet.msg_type))
        return;
    const ChatMsgPtr message = ownMessageFrom(packet, receiverUid());
    message->type = packet.msg_type == kPaidChatType ? kPaidChatType : kChatType;
    message->text = packet.msg_content.value_or(QString());
    if (hasUnsafeVoiceKey(message->text)) {
        LOG_WARN("own message to %llu refused: its voice key is no safe file name", packet.receiver_uid);
        return;
    }
    saveReceived({message}, true);
}

void MsgNet::onReceiveMessageArrive(const IMMessageArrive& packet)
{
    if (packet.msg_type != OfferRequest && packet.msg_type != TransferClosed && packet.msg_type != OfflineFile)
        return;
    if (droppedByBlackList(packet.frd_uid, packet.frd_multpid, packet.msgid, packet.oms_id))
        return;
    if (packet.msg_type == OfferRequest) {
        const auto offer = std::dynamic_pointer_cast<IMMessageOfferRequest>(packet.content);
        const QString session = offer ? offer->session_id.value_or(QString()) : QString();
        if (session.isEmpty() || CacheImsTransferFileInfo::getTransFileInofByTransferID(session))
            return;
        auto info = std::make_shared<ImsTransferFileInfo>();
        info->nFileType = offer->file_type;
        info->nIsCompression = offer->compression;
        info->sFileName = offer->file_name.value_or(QString());
        info->nFileSize = offer->file_size;
        info->sFileHash = offer->file_hash.value_or(QString());
        CacheImsTransferFileInfo::addTransFileInof(session, info);
        return;
    }
    if (const ChatMsgPtr message = fileMessage(packet))
        saveReceived({message}, false);
}

ChatMsgPtr MsgNet::fileMessage(const IMMessageArrive& packet) const
{
    auto message = std::make_shared<ChatMsg>();
    message->setTime(packet.time);
    message->type = kChatType;
    message->subType = 1;
    message->multiDesc = packet.frd_multpt_desc.value_or(QString());
    message->ackId = packet.msgid;
    message->omsId = packet.oms_id;

    if (packet.msg_type == TransferClosed) {
        const auto close = std::dynamic_pointer_cast<IMMessageClose>(packet.content);
        if (!close || close->result != TransferFinished)
            return nullptr;
        const QString session = close->session_id.value_or(QString());
        const ImsTransferFileInfoPtr info = CacheImsTransferFileInfo::getTransFileInofByTransferID(session);
        CacheImsTransferFileInfo::removeTransFileInof(session);
        if (!info)
            return nullptr;
        // The user's own other point finished sending: a tip from the user to it.
        message->fromUid = receiverUid();
        message->toUid = packet.frd_uid;
        message->friendUid = packet.frd_uid;
        message->multiId = 0;
        message->text = platform::format(tipText("MsgNet_tip_Msg_PCSite"),
                                         makeTransFileMsgWithFileType(static_cast<quint8>(info->nFileType),
                                                                      info->sFileName, close->result));
    } else {
        const auto offer = std::dynamic_pointer_cast<IMMessageOfferOfflineFile>(packet.content);
        if (!offer || offer->file_type == TransferUnsent)
            return nullptr;
        const QString name = offer->file_name.value_or(QString()).toLower();
        if (name.isEmpty())
            return nullptr;
        const QString key = offer->file_key.value_or(QString());
        // The key becomes the file's name in the cache.
        if (!isSafeFileKey(key)) {
            LOG_WARN("file message %llu refused: its key is no safe file name", packet.msgid);
            return nullptr;
        }
        bool isNumber = false;
        const qint64 duration =
            offer->file_type == TransferVoice ? offer->file_info.value_or(QString()).trimmed().toLongLong(&isNumber) : 0;
        // Written by a JSON writer: the peer's texts can hold quotes without breaking it.
        const QJsonObject fields{
            {QStringLiteral("key"), key},
            {QStringLiteral("type"), static_cast<qint64>(convertMsgSubTypeFromFileType(true, offer->file_type))},
            {QStringLiteral("filename"), name},
            {QStringLiteral("owner"), offer->file_owner.value_or(QString())},
            {QStringLiteral("duration"), isNumber ? duration : 0},
            {QStringLiteral("length"), static_cast<qint64>(offer->file_size)},
        };
        message->fromUid = packet.frd_uid;
        message->toUid = receiverUid();
        message->friendUid = packet.frd_uid;
        message->multiId = packet.frd_multpid;
        message->text = QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact));
        setMsgSubTypeAndDownLoadFile(true, offer->file_type, *message);
    }
    message->isSendByMe = CommonMethods::isMySelf(message->fromUid);
    message->notifyNum = message->isSendByMe ? 0 : 1;
    if (message->toUid != receiverUid())
        message->friendUid = message->toUid;
    else
        message->friendUid = message->fromUid;
    return message;
}

void MsgNet::onReceiveConcact(const IMContact& packet)
{
    QVariantList contacts;
    for (const IMContactDesc& desc : packet.contacts)
        contacts.append(QVariant::fromValue<quint64>(desc.contact));
    UserTableAccess::postEvent(kRecentContactEvent, contacts);
}

void MsgNet::asyncGetRecentContact()
{
    IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GET_CONTACT());
}

// --- Texts of file notices ---

QString MsgNet::getFileMessages(quint8 result, const QString& typeStr, const QString& fileName)
{
    const char* key = "MsgNet_tip_Msg_Finish";
    switch (result) {
    case TransferCancelled: key = "MsgNet_tip_Msg_Cancel"; break;
    case TransferNetworkError: key = "MsgNet_tip_Msg_NetworkError"; break;
    case TransferIOError: key = "MsgNet_tip_Msg_IOError"; break;
    case TransferRefused: key = "MsgNet_tip_Msg_Refused"; break;
    case TransferOfflineInstead: key = "MsgNet_tip_Msg_OfflineInstead"; break;
    default: break;
    }
    return platform::format(tipText(key), typeStr, fileName);
}

QString MsgNet::getVoiceMessages(quint8 result)
{
    switch (result) {
    case TransferCancelled: return tipText("MsgNet_tip_Msg_Voice_Cancel");
    case TransferNetworkError:
    case TransferIOError: return tipText("MsgNet_tip_Msg_Voice_NetworkError");
    case TransferRefused: return tipText("MsgNet_tip_Msg_Voice_Refused");
    case TransferOfflineInstead: return tipText("MsgNet_tip_Msg_Voice_OfflineInstead");
    default: return tipText("MsgNet_tip_Msg_Voice_Finish");
    }
}

QString MsgNet::makeTransFileMsgWithFileType(quint8 fileType, const QString& fileName, quint8 result)
{
    switch (fileType) {
    case TransferAnyFile:
    case TransferPlainFile: return getFileMessages(result, tipText("MsgNet_tip_Msg_File"), fileName);
    case TransferFolderFile:
    case TransferFolder: return getFileMessages(result, tipText("MsgNet_tip_Msg_Folder"), fileName);
    case TransferVoice: return getVoiceMessages(result);
    default: return QString();
    }
}

quint32 MsgNet::convertMsgSubTypeFromFileType(bool isFile, quint8 fileType)
{
    if (!isFile)
        return 1;
    switch (fileType) {
    case TransferPlainFile: return 4;
    case TransferVoice: return 5;
    case TransferUnsent: return 6;
    default: return 1;
    }
}

void MsgNet::setMsgSubTypeAndDownLoadFile(bool isFile, quint8 fileType, ChatMsg& message)
{
    message.subType = 1;
    if (!isFile)
        return;
    switch (fileType) {
    case TransferPlainFile: message.subType = 4; break;
    case TransferVoice: message.subType = 5; break;
    case TransferFolder: message.subType = 7; break;
    default: break;
    }
}

// --- Acknowledgements ---

bool MsgNet::ackOneOnlineMessage(const ChatMsg& message)
{
    return IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_MULTPOINT_MSG_ACK_ONE(
        message.fromUid, message.multiId, message.ackId));
}

bool MsgNet::ackAllOnlineMessage(const ChatMsg& message)
{
    return IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_MULTPOINT_MSG_ACK(
        message.fromUid, message.multiId, message.ackId));
}

bool MsgNet::ackOneOfflineMessage(quint64 omsId)
{
    return IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_OFFLINEMSG_ACK_ONE(omsId));
}

bool MsgNet::ackHeadlineMessage(const ChatMsg& message)
{
    return IMService::instance()->sendIMOutPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_C2N_ACK_MSG(
        message.multiDesc, static_cast<quint16>(message.multiId), message.omsId));
}

void MsgNet::ackMsgWithUidFrom(quint64 fromUid, quint64 multiId, quint64 ackId, quint64 omsId)
{
    const auto service = IMService::instance();
    IMOutPacketCreateManager& packets = IMOutPacketCreateManager::sharedManager();
    if (ackId != 0 && fromUid != receiverUid())
        service->sendIMOutPacket(packets.create_KQ_MULTPOINT_MSG_ACK(fromUid, multiId, ackId));
    if (omsId != 0)
        service->sendIMOutPacket(packets.create_KQ_OFFLINEMSG_ACK_ONE(omsId));
}

void MsgNet::ackMsg(const ChatMsgPtr& message)
{
    if (!message)
        return;
    ackOneOnlineMessage(*message);
    message->isAck = true;
    message->isRead = true;
    MsgDao::instance().ackMsg(*message);
}

void MsgNet::netAckMsgWithUid(quint64 uid)
{
    const QList<ChatMsgPtr> rows = MsgDao::instance().getUnAckMsgWithUid(uid);
    for (const ChatMsgPtr& row : rows) {
        if (row->omsId != 0)
            ackOneOfflineMessage(row->omsId);
    }
    for (const ChatMsgPtr& row : rows) {
        if (row->ackId != 0) {
            ackAllOnlineMessage(*row);
            break;
        }
    }
}

void MsgNet::ackAllMsgWithUid(quint64 uid)
{
    if (uid == 0)
        return;
    netAckMsgWithUid(uid);
    MsgDao::instance().setFriendChatMsgAckRead(uid);
}

} // namespace im
