// The group management requests, the subscription and the answers.
#include "group/net/GroupInfoMsgNet.h"

#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "foundation/category/JsonExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QVariantMap>

using namespace im;

namespace {

QString textOf(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

// Builds the packet on the IM service queue and writes it; the send result is not awaited.
void sendOnServiceQueue(std::function<IMOutPacket(const IMOutPacketCreateManager&)> build)
{
    const auto service = IMService::instance();
    dispatch_async_counted(service->serviceQueue(), [service, build = std::move(build)] {
        service->sendIMOutPacket(build(IMOutPacketCreateManager::sharedManager()));
    });
}

struct StatusText {
    quint16 status;
    const char* key; // a key of the string table, or a fixed text when `literal`
    bool literal = false;
};

// The text of an answer's status from its table, else the fallback key's.
QString textOfStatus(std::initializer_list<StatusText> table, quint16 status, const char* fallback)
{
    for (const StatusText& entry : table) {
        if (entry.status == status)
            return entry.literal ? QString::fromUtf8(entry.key) : textOf(entry.key);
    }
    return textOf(fallback);
}

QString joinText(quint16 status)
{
    return textOfStatus({{200, "GroupMsgNet_notif_Msg_WaitApproval"},
                         {201, "GroupMsgNet_notif_Msg_JoinGroupSucceed"},
                         {202, "GroupMsgNet_notif_Msg_RequestSucceedWaitApproval"},
                         {302, "GroupMsgNet_joinedThisGroup"},
                         {403, "GroupMsgNet_banned_group_or_existing"},
                         {404, "GroupMsgNet_no_group_or_deleted"}},
                        status, "GroupMsgNet_notif_Msg_JoinGroupFailed");
}

QString addMemberText(quint16 status)
{
    return textOfStatus({{200, "添加群成员成功", true},
                         {201, "添加群成员成功", true},
                         {401, "GroupMsgNet_notif_Msg_NoLogin"},
                         {403, "GroupMsgNet_notif_Msg_UserAlreadyIn"},
                         {404, "GroupMsgNet_notif_Msg_NoUser"},
                         {409, "GroupMsgNet_notif_Msg_MembersIsLimit"}},
                        status, "GroupMsgNet_notif_Msg_FailedInviteJoin");
}

QString removeMemberText(quint16 status)
{
    return textOfStatus({{200, "移除群成员成功", true},
                         {401, "GroupMsgNet_notif_Msg_NoLogin"},
                         {403, "GroupMsgNet_notif_Msg_RemoveMenberFailed"},
                         {404, "GroupMsgNet_notif_Msg_NoCompetenceRemove"},
                         {405, "GroupMsgNet_notif_Msg_RequestParameterWrong"},
                         {500, "GroupMsgNet_notif_Msg_ExecutFailed"}},
                        status, "GroupMsgNet_notif_Msg_RemoveMenberFailed");
}

QString transferText(quint16 status)
{
    return textOfStatus({{200, "转让群成功", true},
                         {401, "GroupMsgNet_notif_Msg_NoLogin"},
                         {403, "GroupMsgNet_notif_Msg_NoCompetence"},
                         {404, "GroupMsgNet_notif_Msg_UserNotIn"},
                         {405, "GroupMsgNet_notif_Msg_RequestParameterWrong"},
                         {406, "GroupMsgNet_notif_Msg_UserGroupLimit"},
                         {409, "GroupMsgNet_notif_Msg_UserCantHaveGroup"},
                         {500, "GroupMsgNet_notif_Msg_ServerError"}},
                        status, "GroupMsgNet_notif_Msg_TransferGroupFailed");
}

} // namespace

std::shared_ptr<GroupInfoMsgNet> GroupInfoMsgNet::instance()
{
    // Kept by the IM service's subscription list for the process.
    static const std::shared_ptr<GroupInfoMsgNet> handler = [] {
        std::shared_ptr<GroupInfoMsgNet> made(new GroupInfoMsgNet());
        made->start();
        return made;
    }();
    return handler;
}

void GroupInfoMsgNet::start()
{
    // Two group command words without a name of their own.
    constexpr quint16 kUnnamedGroupCmd1 = 65096;
    constexpr quint16 kUnnamedGroupCmd2 = 65097;
    // The protocol's subscription; several of these words have no handler here.
    IMService::instance()->subscribe(shared_from_this(),
                                     {KQ_GROUP_CMD_C2N_LOGIN,
                                      KQ_GROUP_CMD_C2N_LOGOUT,
                                      KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO,
                                      KQ_GROUP_CMD_C2N_DISMISS,
                                      KQ_GROUP_CMD_C2N_QUIT,
                                      KQ_GROUP_CMD_C2N_JOIN,
                                      KQ_GROUP_CMD_C2N_ADD_MEMBER,
                                      KQ_GROUP_CMD_C2N_APPROVE,
                                      KQ_GROUP_CMD_C2N_REMOVE_MEMBER,
                                      KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE,
                                      KQ_GROUP_CMD_C2N_ACK_MSG,
                                      KQ_GROUP_CMD_N2C_ALIVE_CHECK,
                                      KQ_GROUP_CMD_N2C_MSG,
                                      KQ_GROUP_CMD_C2N_SEND_SYSMSG,
                                      KQ_GROUP_CMD_C2N_ACK_SYSMSG,
                                      KQ_GROUP_CMD_C2N_SEND_PRIVMSG,
                                      KQ_GROUP_CMD_C2N_ACK_PRIVMSG,
                                      KQ_GROUP_CMD_C2N_SEND_PRIVSYSMSG,
                                      KQ_GROUP_CMD_C2N_ACK_PRIVSYSMSG,
                                      kUnnamedGroupCmd1,
                                      kUnnamedGroupCmd2,
                                      KQ_GROUP_CMD_C2N_ACK_OUTSIDER_MSG,
                                      KQ_GROUP_CMD_N2C_SYSMSG,
                                      KQ_GROUP_CMD_N2C_PRIVMSG,
                                      KQ_GROUP_CMD_N2C_PRIVSYSMSG,
                                      KQ_GROUP_CMD_N2C_NOTIFY,
                                      KQ_GROUP_CMD_N2C_OUSIDER_MSG});
}

// --- Requests ---

void GroupInfoMsgNet::loginGroup(const QString& gid, qint32 type)
{
    IMService::instance()->loginGroup(gid, static_cast<quint16>(type));
}

void GroupInfoMsgNet::joinGroup(const QString& gid, qint32 type, const QString& authMsg)
{
    sendOnServiceQueue([gid, type, authMsg](const IMOutPacketCreateManager& packets) {
        return packets.create_KQ_GROUP_CMD_C2N_JOIN(gid, static_cast<quint16>(type), authMsg);
    });
}

void GroupInfoMsgNet::confirmGroupMember(const QString& gid, qint32 type, quint64 uid, quint16 reqType, quint8 agree,
                                         const QString& msg)
{
    sendOnServiceQueue([gid, type, uid, reqType, agree, msg](const IMOutPacketCreateManager& packets) {
        return packets.create_KQ_GROUP_CMD_C2N_APPROVE(gid, static_cast<quint16>(type), uid, reqType, agree, msg);
    });
}

void GroupInfoMsgNet::addGroupMember(quint32 gid, qint32 type, const QList<quint64>& uids)
{
    sendOnServiceQueue([gid, type, uids](const IMOutPacketCreateManager& packets) {
        return packets.create_KQ_GROUP_CMD_C2N_ADD_MEMBER(QString::number(gid), static_cast<quint16>(type), uids);
    });
}

void GroupInfoMsgNet::removeGroupMember(quint32 gid, qint32 type, const QList<quint64>& uids)
{
    sendOnServiceQueue([gid, type, uids](const IMOutPacketCreateManager& packets) {
        return packets.create_KQ_GROUP_CMD_C2N_REMOVE_MEMBER(QString::number(gid), static_cast<quint16>(type), uids);
    });
}

void GroupInfoMsgNet::transferGroup(quint32 gid, qint32 type, quint64 uid)
{
    sendOnServiceQueue([gid, type, uid](const IMOutPacketCreateManager& packets) {
        return packets.create_KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE(QString::number(gid), static_cast<quint16>(type), 1,
                                                                  kOwnerRole, 1, uid);
    });
}

QString GroupInfoMsgNet::modifyText(quint32 gid, const QString& name, quint32 imgId, const QString& desc,
                                    const QString& notice, qint64 joinPerm, quint32 viewPerm)
{
    QVariantMap change{{QStringLiteral("gid"), gid}};
    if (!name.isEmpty())
        change.insert(QStringLiteral("gname"), name);
    if (!desc.isEmpty())
        change.insert(QStringLiteral("introduction"), desc);
    if (!notice.isEmpty())
        change.insert(QStringLiteral("notice"), notice);
    if (imgId != kUnchanged)
        change.insert(QStringLiteral("img"), imgId);
    if (joinPerm != kUnchanged)
        change.insert(QStringLiteral("joinperm"), joinPerm);
    if (viewPerm != kUnchanged)
        change.insert(QStringLiteral("viewperm"), viewPerm);
    return JSONRepresentationExt(change);
}

void GroupInfoMsgNet::modiGroup(quint32 gid, qint32 type, const QString& name, quint32 imgId, const QString& desc,
                                const QString& notice, qint64 joinPerm, quint32 viewPerm)
{
    sendOnServiceQueue([=](const IMOutPacketCreateManager& packets) {
        return packets.create_KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO(
            QString::number(gid), static_cast<quint16>(type),
            modifyText(gid, name, imgId, desc, notice, joinPerm, viewPerm));
    });
}

void GroupInfoMsgNet::quitGroup(quint32 gid, qint32 type)
{
    sendOnServiceQueue([gid, type](const IMOutPacketCreateManager& packets) {
        return packets.create_KQ_GROUP_CMD_C2N_QUIT(QString::number(gid), static_cast<quint16>(type));
    });
}

void GroupInfoMsgNet::delGroup(quint32 gid, qint32 type)
{
    sendOnServiceQueue([gid, type](const IMOutPacketCreateManager& packets) {
        return packets.create_KQ_GROUP_CMD_C2N_DISMISS(QString::number(gid), static_cast<quint16>(type));
    });
}

// --- Incoming packets ---

void GroupInfoMsgNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    const quint16 cmd = packet->header.wCmd;
    if (const auto notices = std::dynamic_pointer_cast<IMGroupN2CMsg>(packet)) {
        if (cmd != KQ_GROUP_CMD_N2C_SYSMSG && cmd != KQ_GROUP_CMD_N2C_PRIVSYSMSG)
            return; // group chat messages are the message handler's
        for (const IMGroupN2CMsgDesc& desc : notices->msgs)
            processMsg(cmd, notices->gKey, desc.content, desc.msg_id, desc.msg_type);
        return;
    }
    if (const auto notify = std::dynamic_pointer_cast<IMGroupN2CNotify>(packet)) {
        for (const IMGroupN2CNotifyDesc& desc : notify->notifies)
            processMsg(cmd, notify->gKey, desc.content, 0, desc.notify_type);
        return;
    }
    if (const auto outsider = std::dynamic_pointer_cast<IMGroupN2COutSiderMsg>(packet)) {
        processMsg(cmd, outsider->gKey, outsider->content, outsider->ack_id, outsider->msg_type);
        return;
    }
    const auto answer = std::dynamic_pointer_cast<IMCommonGroupKey>(packet);
    if (!answer)
        return;
    const quint16 status = packet->header.wStatusCode;
    switch (cmd) {
    case KQ_GROUP_CMD_C2N_LOGIN:
        // Posted whatever the status: the waiting screen decides by it.
        recvAnswerWithText(*answer, kLoginAnswerEvent, textOf("GroupMsgNet_notif_Msg_GroupLoginSucceed"));
        break;
    case KQ_GROUP_CMD_C2N_MODIFY_GROUP_INFO:
        // A change that went through arrives as a change notice.
        if (status != 200)
            recvAnswerWithText(*answer, kModifyFailedEvent,
                               textOf("GroupMsgNet_notif_Msg_GroupInformationChangeFailed"));
        break;
    case KQ_GROUP_CMD_C2N_DISMISS:
        recvRemoval(*answer, kDismissAnswerEvent, "GroupMsgNet_notif_Msg_DissolveGroupFailed");
        break;
    case KQ_GROUP_CMD_C2N_QUIT:
        recvRemoval(*answer, kQuitAnswerEvent, "GroupMsgNet_notif_Msg_QuitGroupFailed");
        break;
    case KQ_GROUP_CMD_C2N_JOIN:
        recvJoinGroup(*answer);
        break;
    case KQ_GROUP_CMD_C2N_ADD_MEMBER:
        recvAnswerWithText(*answer, kAddMemberAnswerEvent, addMemberText(status));
        break;
    case KQ_GROUP_CMD_C2N_REMOVE_MEMBER:
        recvAnswerWithText(*answer, kRemoveMemberAnswerEvent, removeMemberText(status));
        break;
    case KQ_GROUP_CMD_C2N_CHANGE_MEMBER_ROLE:
        recvAnswerWithText(*answer, kTransferAnswerEvent, transferText(status));
        break;
    case KQ_GROUP_CMD_N2C_ALIVE_CHECK:
        recvAliveCheck(*answer);
        break;
    default:
        break; // the logout and approve answers and the words subscribed for others
    }
}

void GroupInfoMsgNet::recvAnswerWithText(const IMCommonGroupKey& answer, quint32 event, const QString& text)
{
    notificationToUI(gidOf(answer.gKey), text, event, answer.header.wStatusCode);
}

void GroupInfoMsgNet::recvJoinGroup(const IMCommonGroupKey& answer)
{
    const quint16 status = answer.header.wStatusCode;
    const QString text = joinText(status);
    if (status == 201)
        updateSelfListWithGroupKey(answer.gKey, text);
    recvAnswerWithText(answer, kJoinAnswerEvent, text);
}

void GroupInfoMsgNet::recvRemoval(const IMCommonGroupKey& answer, quint32 event, const char* textKey)
{
    const quint16 status = answer.header.wStatusCode;
    recvAnswerWithText(answer, event, textOf(textKey));
    // A refused dismiss or quit keeps the group; 404 says it is gone already. Removals the
    // server decides on its own arrive as notices.
    if (status == 200 || status == 404)
        delGroup(gidOf(answer.gKey), answer.gKey.type);
    else
        LOG_INFO("group %@: the server refused to let it go (%@); it is kept", gidOf(answer.gKey), status);
}

void GroupInfoMsgNet::recvAliveCheck(const IMCommonGroupKey& check)
{
    IMService::instance()->sendIMOutPacket(
        IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_N2C_ALIVE_CHECK(gidOf(check.gKey), check.gKey.type));
}

QString GroupInfoMsgNet::gidOf(const IMGroupKey& key)
{
    return key.gid.value_or(QString());
}

void GroupInfoMsgNet::notificationToUI(const QVariant& object, const QString& message, quint32 type, qint64 status)
{
    UiNotification notification;
    notification.setStrMsg(message);
    notification.setExData(object);
    notification.setDwTypeCode(type);
    notification.setDwStatusCode(status);
    notification.postNotification();
}
