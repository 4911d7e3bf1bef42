// What the service says on the link itself: the login sequence after every connect (session
// check, device login, presence, push token, group logins, offline messages until online), the
// heartbeat, the push token, the joining of recent-contact pages, and the filter that takes
// these answers before the handlers see the rest.
#include "im/service/IMService.h"

#include "im/model/IMGroupPackets.h"
#include "im/model/IMMessagePackets.h"
#include "im/model/IMSessionPackets.h"
#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/Log.h"

namespace im {

namespace {

const IMOutPacketCreateManager& builders()
{
    return IMOutPacketCreateManager::sharedManager();
}

} // namespace

bool IMService::isHandledNow(quint16 cmd) const
{
    if (!m_loggingOut.load())
        return true;
    return cmd == KQ_SET_APNS || cmd == KQ_LOGOUT || cmd == KQ_KEEPALIVE;
}

void IMService::filterIMInPacket(const IMReceivedPacketPtr& packet)
{
    if (!isHandledNow(packet->header.wCmd)) {
        LOG_INFO("imservices logging out: packet %d dropped", packet->header.wCmd);
        return;
    }
    switch (packet->header.wCmd) {
    case KQ_LOGOUT: return receive_KQ_LOGOUT(packet);
    case KQ_KEEPALIVE: LOG_INFO("KQ_KEEPALIVE %d", packet->header.wStatusCode); return;
    case KQ_SET_APNS: return receive_KQ_SET_APNS(packet);
    case KQ_GET_CONTACT: return receive_KQ_GET_CONTACT(packet);
    case KQ_VERIFY_CHECKCODE: return receive_KQ_VERIFY_CHECKCODE(packet);
    case KQ_GET_OFFLINEMSG: return receive_KQ_GET_OFFLINEMSG(packet);
    case KQ_MULTPOINT_LOGIN:
        receive_KQ_MULTPOINT_LOGIN(packet);
        return dispatchIMInPacket(packet);
    case KQ_GROUP_CMD_C2N_LOGIN:
        receive_KQ_GROUP_CMD_C2N_LOGIN(packet);
        return dispatchIMInPacket(packet);
    case KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS: return; // the answer only confirms the request
    default: return dispatchIMInPacket(packet);
    }
}

void IMService::dispatchIMInPacket(const IMReceivedPacketPtr& packet)
{
    m_dispatcher.dispatchIMInPacket(packet);
}

void IMService::send_KQ_VERIFY_CHECKCODE()
{
    const bool crypted = zq_fileConfigIMSMessageCrypted(ZqBaseFileConfigManager::shareManager().imsApiAttributes());
    sendIMOutPacket(builders().create_KQ_VERIFY_CHECKCODE(CurUserInfo::instance().strSid(),
                                                          context()->sessionKeyData(), crypted));
}

void IMService::receive_KQ_VERIFY_CHECKCODE(const IMReceivedPacketPtr& packet)
{
    LOG_INFO("验证SID, 验证结果＝%d", packet->header.wStatusCode);
    // A refused session stays connected in state 1 until the link drops.
    if (packet->header.wStatusCode == kIMStatusSuccess)
        send_KQ_MULTPOINT_LOGIN(packet->header.dwSeq);
}

void IMService::send_KQ_MULTPOINT_LOGIN(quint32 seq)
{
    const IMServiceContextPtr user = context();
    if (user->presenceStatus() == 0)
        user->setPresenceStatus(1);
    const quint16 presence = user->presenceStatus();
    const QVariantMap& product = ZqBaseFileConfigManager::shareManager().productConfigAttributes();
    sendIMOutPacket(builders().create_KQ_MULTPOINT_LOGIN(seq, presence, ZqBaseFileConfigManager::statusDesc(presence),
                                                         zq_fileConfigProductMutiPointDescription(product),
                                                         CurUserInfo::instance().dwUnitId()));
}

void IMService::receive_KQ_MULTPOINT_LOGIN(const IMReceivedPacketPtr& packet)
{
    const IMServiceContextPtr user = context();
    if (packet->header.wStatusCode != kIMStatusSuccess) {
        LOG_INFO("多点登录失败：%i", packet->header.wStatusCode);
        user->setPresenceStatus(0);
        return;
    }
    LOG_INFO("多点登录成功");
    sendIMOutPacket(builders().create_KQ_CHANGE_STATUS(ZqBaseFileConfigManager::statusDesc(user->presenceStatus())));
    send_KQ_SET_APNS(pushToken());
    for (const IMGroupLogin& group : user->joinedGroups())
        send_KQ_GROUP_CMD_C2N_LOGIN(group.gid, group.type);
    // Queued behind this block, so it is written after the offline request.
    loginUnitGroup(CurUserInfo::instance().dwUnitId());
    send_KQ_GET_OFFLINEMSG();
}

void IMService::send_KQ_GET_OFFLINEMSG()
{
    sendIMOutPacket(builders().create_KQ_GET_OFFLINEMSG(context()->lastOfflineMsgId()));
}

void IMService::receive_KQ_GET_OFFLINEMSG(const IMReceivedPacketPtr& packet)
{
    const auto page = std::dynamic_pointer_cast<IMOfflineMsg>(packet);
    if (!page)
        return;
    const quint16 status = page->header.wStatusCode;
    LOG_INFO("离线消息返回码=%u, count=%tu", status, page->msgs.size());
    // Any other status than the last page's leaves the collected pages for the next last page;
    // the state stays 1.
    if (const auto messages = m_offlineMsgsCache.take(*page)) {
        // Together, so that a handler can store a run of them at once.
        m_dispatcher.dispatchIMInPackets(*messages);
        goOnline();
    }
}

void IMService::goOnline()
{
    setStatus(Online);
    std::function<void()> handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_onlineHandler;
    }
    if (handler)
        handler();
}

void IMService::receive_KQ_GET_CONTACT(const IMReceivedPacketPtr& packet)
{
    const auto page = std::dynamic_pointer_cast<IMContact>(packet);
    if (!page)
        return;
    const quint16 status = page->header.wStatusCode;
    LOG_INFO("最近联系人返回码=%u, count=%tu", status, page->contacts.size());
    if (status == kIMStatusPartial) {
        m_contactCache.append(page->contacts);
    } else if (status == kIMStatusSuccess) {
        m_contactCache.append(page->contacts);
        page->contacts = std::exchange(m_contactCache, {});
        dispatchIMInPacket(page);
    }
}

QString IMService::pushToken() const
{
    return context()->receivesPushMessages() ? ZqBaseFileConfigManager::shareManager().deviceTokenString()
                                             : QStringLiteral("");
}

void IMService::setApns(const QString& token)
{
    queueCounted([token](IMService& service) { service.send_KQ_SET_APNS(token); });
}

void IMService::send_KQ_SET_APNS(const QString& token)
{
    const quint64 apnsId = zq_fileConfigProductAPNSID(ZqBaseFileConfigManager::shareManager().productConfigAttributes());
    if (sendIMOutPacket(builders().create_KQ_SET_APNS(token, quint16(apnsId))))
        takePendingRequest("_setApns");
}

void IMService::receive_KQ_SET_APNS(const IMReceivedPacketPtr& packet)
{
    LOG_INFO("onSetApns: return code:%d, date:%@", packet->header.wStatusCode,
             platform::Clock::shared().now().toString(Qt::ISODate));
    releasePendingRequest("onSetApns");
}

void IMService::send_KQ_LOGOUT()
{
    queueCounted([](IMService& service) { service.writeLogout(); });
}

void IMService::writeLogout()
{
    if (sendIMOutPacket(builders().create_KQ_LOGOUT()))
        takePendingRequest("logoutIMS");
}

void IMService::receive_KQ_LOGOUT(const IMReceivedPacketPtr&)
{
    releasePendingRequest("onLogoutIMS");
}

void IMService::loginGroups(const QList<IMGroupLogin>& groups)
{
    for (const IMGroupLogin& group : groups)
        loginGroup(group.gid, group.type);
}

void IMService::loginGroup(const QString& gid, quint16 type)
{
    queueCounted([gid, type](IMService& service) { service.send_KQ_GROUP_CMD_C2N_LOGIN(gid, type); });
}

void IMService::loginUnitGroup(quint32 unitId)
{
    LOG_INFO("登录单位群");
    loginGroup(QStringLiteral("%1-u").arg(unitId), 20);
}

void IMService::send_KQ_GROUP_CMD_C2N_LOGIN(const QString& gid, quint16 type)
{
    sendIMOutPacket(builders().create_KQ_GROUP_CMD_C2N_LOGIN(gid, type));
}

void IMService::receive_KQ_GROUP_CMD_C2N_LOGIN(const IMReceivedPacketPtr& packet)
{
    const auto answer = std::dynamic_pointer_cast<IMCommonGroupKey>(packet);
    if (!answer)
        return;
    const QString gid = answer->gKey.gid.value_or(QString());
    if (answer->header.wStatusCode != kIMStatusSuccess) {
        LOG_ERROR("login group:%@  wStatusCode:%i 。 fail", gid, answer->header.wStatusCode);
        return;
    }
    const quint64 lastMsgId = groupMsgIdDic().value(gid, 0);
    sendIMOutPacket(builders().create_KQ_GROUP_CMD_C2N_START_RECEIVING_MSGS(gid, answer->gKey.type,
                                                                            kGroupOfflineMsgCount, lastMsgId));
}

void IMService::send_KQ_KEEPALIVE()
{
    sendIMOutPacket(builders().create_KQ_KEEPALIVE());
}

} // namespace im
