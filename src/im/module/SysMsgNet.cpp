#include "im/module/SysMsgNet.h"
#include "im/module/IMNoticeQueue.h"

#include "im/model/IMGroupContents.h"
#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/db/SysMsgDao.h"
#include "message/db/UserTableAccess.h"
#include "message/sound/SoundMgr.h"

#include "group/core/GroupInterface.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace im {

namespace {

enum RelationType : quint8 { FriendAgreed = 1, FriendRefused = 3, FriendRequest = 65 };

enum GroupSysMsgType : quint16 {
    GroupDismissed = 10001,
    UserQuit = 10004,
    UserAdded = 10005,
    UserRemoved = 10006,
    ToApprove = 10007,
    Approved = 10008,
    AuthorityRoleUpdated = 10009,
};

enum MemberRole : quint16 { AdministratorRole = 8, OwnerRole = 16 };
// The member grade of an administrator.
constexpr quint32 kAdministratorGrade = 2;
constexpr quint16 kSysDiscussionType = 2;

bool isTakenGroupType(quint16 type)
{
    // Groups, class and department groups, discussions; not the unit-wide group (20) nor 1.
    return type == 0 || type == 10 || type == kSysDiscussionType;
}

quint64 currentUid()
{
    return CurUserInfo::instance().qwUid();
}

// The text of the key for a discussion or a group.
QString note(quint16 groupType, const char* discussionKey, const char* groupKey)
{
    return platform::localizedString(QString::fromLatin1(groupType == kSysDiscussionType ? discussionKey : groupKey));
}

QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString noteWithFriends(const QString& text, const QList<quint64>& uids)
{
    QJsonArray friends;
    for (const quint64 uid : uids)
        friends.append(static_cast<qint64>(uid));
    return jsonText(QJsonObject{{QStringLiteral("note"), text}, {QStringLiteral("friends"), friends}});
}

QVariantList userList(const QList<quint64>& uids)
{
    QVariantList users;
    for (const quint64 uid : uids)
        users.append(QVariant::fromValue(uid));
    return users;
}

// Whether the message was stored as a new row (a redelivered copy refreshes its row only).
bool storeIsNew(const SysMsgPtr& message)
{
    const bool existed = SysMsgDao::instance().hasExistSysMsg(*message) != 0;
    return SysMsgDao::instance().saveSysMsg(message) && !existed;
}

// 10004, 10005 and 10006: the user's own note when the notice is about the user alone, else
// the note naming the members.
QString membersNote(quint16 groupType, bool aboutUser, const QList<quint64>& uids, const char* ownDiscussion,
                    const char* ownGroup, const char* othersDiscussion, const char* othersGroup)
{
    if (aboutUser)
        return jsonText(QJsonObject{{QStringLiteral("note"), note(groupType, ownDiscussion, ownGroup)}});
    return noteWithFriends(note(groupType, othersDiscussion, othersGroup), uids);
}

} // namespace

std::shared_ptr<SysMsgNet> SysMsgNet::instance()
{
    // Kept by the IM service's subscription list for the life of the process.
    static const std::shared_ptr<SysMsgNet> handler = [] {
        std::shared_ptr<SysMsgNet> made(new SysMsgNet());
        IMService::instance()->subscribe(made, {KQ_GROUP_CMD_N2C_SYSMSG, KQ_GROUP_CMD_N2C_PRIVSYSMSG,
                                                KQ_GROUP_CMD_N2C_NOTIFY, KQ_GROUP_CMD_N2C_OUSIDER_MSG,
                                                KQ_MULTPOINT_OWN_MSG, KQ_SRV_MSG});
        return made;
    }();
    return handler;
}

void SysMsgNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    const std::weak_ptr<SysMsgNet> weak = weak_from_this();
    dispatch_async_counted(imNoticeQueue(), [weak, packet] {
        if (const auto self = weak.lock())
            self->handle(packet);
    });
}

void SysMsgNet::handle(const IMReceivedPacketPtr& packet)
{
    switch (packet->header.wCmd) {
    case KQ_SRV_MSG:
        if (const auto message = std::dynamic_pointer_cast<IMSrvMsg>(packet))
            onReceiveSrvMsg(*message);
        return;
    case KQ_MULTPOINT_OWN_MSG:
        if (const auto message = std::dynamic_pointer_cast<IMMultpointOwnMsg>(packet))
            onReceiveMultpointOwnMsg(*message);
        return;
    case KQ_GROUP_CMD_N2C_SYSMSG:
    case KQ_GROUP_CMD_N2C_PRIVSYSMSG:
        if (const auto messages = std::dynamic_pointer_cast<IMGroupN2CMsg>(packet)) {
            for (const IMGroupN2CMsgDesc& desc : messages->msgs)
                processMsg(messages->gKey, desc.content, desc.msg_id, desc.msg_type, desc.msg_time);
        }
        return;
    case KQ_GROUP_CMD_N2C_NOTIFY:
        if (const auto notices = std::dynamic_pointer_cast<IMGroupN2CNotify>(packet)) {
            for (const IMGroupN2CNotifyDesc& notice : notices->notifies)
                processMsg(notices->gKey, notice.content, 0, notice.notify_type, notice.notify_time);
        }
        return;
    case KQ_GROUP_CMD_N2C_OUSIDER_MSG:
        if (const auto message = std::dynamic_pointer_cast<IMGroupN2COutSiderMsg>(packet))
            processMsg(message->gKey, message->content, message->ack_id, message->msg_type, message->msg_time);
        return;
    default: return;
    }
}

// --- Relation messages ---

void SysMsgNet::onReceiveSrvMsg(const IMSrvMsg& packet)
{
    if (packet.msg_type == FriendAgreed && CommonMethods::isMySelf(packet.sender_uid))
        return;
    if (packet.msg_type != FriendAgreed && packet.msg_type != FriendRefused && packet.msg_type != FriendRequest)
        return;
    auto message = std::make_shared<SysMsg>();
    message->setTime(packet.send_time);
    message->type = packet.msg_type;
    message->fromUid = packet.sender_uid;
    message->toUid = currentUid();
    message->msg = packet.msg_content.value_or(QString());
    message->multiId = packet.sender_multptid;
    message->multiDesc = packet.sender_login_desc.value_or(QString());
    message->ackId = packet.ackid;
    message->omsId = packet.oms_id;
    saveRelationMsg(message);
}

void SysMsgNet::onReceiveMultpointOwnMsg(const IMMultpointOwnMsg& packet)
{
    // The user's own acceptance (1) is never kept.
    if (packet.msg_type != FriendRefused && packet.msg_type != FriendRequest)
        return;
    auto message = std::make_shared<SysMsg>();
    message->setTime(packet.send_time);
    message->type = packet.msg_type;
    message->fromUid = currentUid();
    message->toUid = packet.receiver_uid;
    message->msg = packet.msg_content.value_or(QString());
    message->multiId = packet.sender_multptid;
    message->multiDesc = packet.sender_login_desc.value_or(QString());
    saveRelationMsg(message);
}

void SysMsgNet::saveRelationMsg(const SysMsgPtr& message)
{
    ChatMsgProcess::decodeMessageContent(message);
    if (!storeIsNew(message))
        return;
    if (!IMService::instance()->isBackgroundNow())
        SoundMgr::instance().playSysMsgSoundAndVibrate();
    notifyRecentVtrlGroupSysMsgArrived(message);
}

// --- Group system messages ---

void SysMsgNet::processMsg(const IMGroupKey& key, const IMGroupN2CMsgContentPtr& content, quint64 msgId,
                           quint16 msgType, quint32 msgTime)
{
    if (!isTakenGroupType(key.type))
        return;
    const quint16 groupType = key.type;
    const quint64 me = currentUid();
    const auto save = [&](const QString& approveContent, quint32 approveType, bool isAction) {
        saveSysMsgAndRecentInfo(key, msgId, msgType, msgTime, approveContent, approveType, isAction);
    };
    switch (msgType) {
    case GroupDismissed:
        save(jsonText(QJsonObject{{QStringLiteral("note"), note(groupType, "GroupMsgNet_notif_Msg_DiscussionDissovle",
                                                               "GroupMsgNet_notif_Msg_GroupDissovle")}}),
             0, true);
        return;
    case UserQuit: {
        const auto quit = std::dynamic_pointer_cast<IMGroupN2CMsgUserQuit>(content);
        if (!quit)
            return;
        save(membersNote(groupType, quit->uids.contains(me), quit->uids, "GroupMsgNet_notif_Msg_YouHaveQuitDiscussion",
                         "GroupMsgNet_notif_Msg_YouHaveQuitGroup", "GroupMsgNet_notif_Msg_UserHasQuitDiscussion",
                         "GroupMsgNet_notif_Msg_UserHasQuitGroup"),
             0, true);
        return;
    }
    case UserAdded:
    case UserRemoved: {
        const auto change = std::dynamic_pointer_cast<IMGroupN2CMsgUserAdded>(content);
        // The user's own doing needs no notice.
        if (!change || change->op_uid == me)
            return;
        const bool aboutUser = change->uids.isEmpty() || (change->uids.size() == 1 && change->uids.first() == me);
        const QString text =
            msgType == UserAdded
                ? membersNote(groupType, aboutUser, change->uids, "GroupMsgNet_notif_Msg_YouHaveJionDiscussion",
                              "GroupMsgNet_notif_Msg_YouHaveJoinGroup", "GroupMsgNet_notif_Msg_UserHasJoinDiscussion",
                              "GroupMsgNet_notif_Msg_UserHasJoinGroup")
                : membersNote(groupType, aboutUser, change->uids, "GroupMsgNet_notif_Msg_YouHadRemovedDiscussion",
                              "GroupMsgNet_notif_Msg_YouHadRemovedGroup", "GroupMsgNet_notif_Msg_UserHadRemovedDiscussion",
                              "GroupMsgNet_notif_Msg_UserHadRemovedGroup");
        save(text, 0, true);
        return;
    }
    case ToApprove: {
        const auto request = std::dynamic_pointer_cast<IMGroupN2CMsgToApprove>(content);
        if (!request || request->uids.isEmpty())
            return;
        save(GroupMsg::makeApproveMsg(request->approval_msg.value_or(QString()), static_cast<qint16>(request->approval_type),
                                      userList(request->uids)),
             request->approval_type, false);
        return;
    }
    case Approved: {
        const auto result = std::dynamic_pointer_cast<IMGroupN2CMsgApproved>(content);
        if (!result || result->uids.isEmpty())
            return;
        save(GroupMsg::makeApproveMsg(result->approval_reason.value_or(QString()), static_cast<qint16>(result->approval_type),
                                      userList(result->uids), static_cast<qint16>(result->approval_result)),
             result->approval_type, false);
        return;
    }
    case AuthorityRoleUpdated:
        onAuthorityRoleUpdated(key, content, msgId, msgType, msgTime);
        return;
    default:
        // Hand-overs and group information changes are not kept here.
        return;
    }
}

void SysMsgNet::onAuthorityRoleUpdated(const IMGroupKey& key, const IMGroupN2CMsgContentPtr& content, quint64 msgId,
                                       quint16 msgType, quint32 msgTime)
{
    const auto update = std::dynamic_pointer_cast<IMGroupN2CMsgAuthorityRoleUpdated>(content);
    if (!update)
        return;
    const quint64 me = currentUid();
    QList<quint16> roles;
    for (const IMGroupN2CMsgAuthorityRoleUpdatedDesc& entry : update->roles) {
        if (entry.uids.contains(me))
            roles.append(entry.role);
    }
    if (update->op_uid == me)
        return;
    const QString gid = key.gid.value_or(QString());
    QJsonObject noteObject;
    for (const quint16 role : std::as_const(roles)) {
        if (role == AdministratorRole) {
            noteObject.insert(QStringLiteral("note"), platform::localizedString(QStringLiteral("GroupMsgNet_notif_Msg_YouHadBeenAdministor")));
        } else if (role == OwnerRole) {
            noteObject.insert(QStringLiteral("note"), platform::localizedString(QStringLiteral("GroupMsgNet_notif_Msg_YouHadBeenMaster")));
        } else if (role == 1 || role == 2 || role == 4) {
            const auto groups = GroupInterface::singleton();
            const GroupMemberInfoPtr member = groups ? groups->getGroupMemberByID(gid, me) : nullptr;
            if (member && member->dwGrade == kAdministratorGrade)
                noteObject.insert(QStringLiteral("note"),
                                  platform::localizedString(QStringLiteral("GroupMsgNet_notif_Msg_YouHadBeenCancelAdministor")));
        }
        saveSysMsgAndRecentInfo(key, msgId, msgType, msgTime, jsonText(noteObject), 0, true);
    }
}

void SysMsgNet::saveSysMsgAndRecentInfo(const IMGroupKey& key, quint64 msgId, quint16 msgType, quint32 msgTime,
                                        const QString& approveContent, quint32 approveType, bool isAction)
{
    auto message = std::make_shared<SysMsg>();
    message->setTime(msgTime);
    message->type = msgType;
    message->msgId = msgId;
    message->gid = key.gid.value_or(QString());
    message->gType = key.type;
    message->fromUid = message->gid.toULongLong();
    message->approveContent = approveContent;
    message->approveType = approveType;
    message->isAction = isAction;
    ChatMsgProcess::decodeMessageContent(message);
    if (!storeIsNew(message))
        return;
    SoundMgr::instance().playSysMsgSoundAndVibrate();
    notifyRecentVtrlGroupSysMsgArrived(message);
}

void SysMsgNet::notifyRecentVtrlGroupSysMsgArrived(const SysMsgPtr& message)
{
    UserTableAccess::postEvent(kSysMsgArrivedEvent, QVariant::fromValue(message));
}

// --- Acknowledgements ---

void SysMsgNet::netAckAllSysMsg()
{
    for (const SysMsgPtr& message : SysMsgDao::instance().getAllUnackSysMsg()) {
        if (ChatMsgProcess::isSysMsg(message->type))
            ackSystemMessage(message, true);
        else if (ChatMsgProcess::isGroupSysMsg(message->type))
            netAckGroupSysMsg(*message);
    }
}

void SysMsgNet::ackSystemMessage(const SysMsgPtr& message, bool allFlag)
{
    if (!message || message->isAck)
        return;
    const auto service = IMService::instance();
    IMOutPacketCreateManager& packets = IMOutPacketCreateManager::sharedManager();
    if (message->ackId != 0 && !CommonMethods::isMySelf(message->fromUid)) {
        service->sendIMOutPacket(allFlag ? packets.create_KQ_MULTPOINT_MSG_ACK(message->fromUid, message->multiId, message->ackId)
                                         : packets.create_KQ_MULTPOINT_MSG_ACK_ONE(message->fromUid, message->multiId,
                                                                                   message->ackId));
    }
    if (message->omsId != 0)
        service->sendIMOutPacket(allFlag ? packets.create_KQ_OFFLINEMSG_ACK(message->omsId)
                                         : packets.create_KQ_OFFLINEMSG_ACK_ONE(message->omsId));
}

bool SysMsgNet::netAckGroupSysMsg(const SysMsg& message)
{
    if (!ChatMsgProcess::isGroupSysMsg(message.type))
        return false;
    if (message.isAck)
        return true;
    const quint16 type = static_cast<quint16>(message.gType);
    // The row does not say which command brought it: each of them is acknowledged.
    ackGroupSysMsg(KQ_GROUP_CMD_N2C_SYSMSG, message.gid, type, 0, 0, message.msgId);
    ackGroupSysMsg(KQ_GROUP_CMD_N2C_PRIVSYSMSG, message.gid, type, 0, 0, message.msgId);
    ackGroupSysMsg(KQ_GROUP_CMD_N2C_NOTIFY, message.gid, type, message.fromUid, message.multiId, message.ackId);
    ackGroupSysMsg(KQ_GROUP_CMD_N2C_OUSIDER_MSG, message.gid, type, message.fromUid, message.multiId, message.ackId);
    return true;
}

void SysMsgNet::ackGroupSysMsg(quint16 cmd, const QString& gid, quint16 type, quint64 frdUid, quint64 frdMultPtId,
                               quint64 msgAckId)
{
    IMOutPacketCreateManager& packets = IMOutPacketCreateManager::sharedManager();
    switch (cmd) {
    case KQ_GROUP_CMD_N2C_SYSMSG:
        IMService::instance()->sendIMOutPacket(packets.create_KQ_GROUP_CMD_C2N_ACK_SYSMSG(gid, type, msgAckId));
        return;
    case KQ_GROUP_CMD_N2C_PRIVSYSMSG:
        IMService::instance()->sendIMOutPacket(packets.create_KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG(gid, type, msgAckId));
        return;
    case KQ_GROUP_CMD_N2C_NOTIFY:
    case KQ_GROUP_CMD_N2C_OUSIDER_MSG:
        IMService::instance()->sendIMOutPacket(
            packets.create_KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG(gid, type, frdUid, frdMultPtId, msgAckId));
        return;
    default: return;
    }
}

void SysMsgNet::ackGroupSysMsg(const SysMsgPtr& message, bool isRead)
{
    if (!message || !netAckGroupSysMsg(*message))
        return;
    message->isAck = true;
    SysMsgDao::instance().setSysMsgAcked(message->dbId);
    if (message->isRead != isRead) {
        message->isRead = isRead;
        SysMsgDao::instance().setSysMsgRead(message->dbId, isRead);
    }
}

} // namespace im
