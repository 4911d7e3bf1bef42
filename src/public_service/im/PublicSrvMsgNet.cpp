// The public-service handler's core: its subscriptions, the account operations, the
// acknowledgements and the dispatch of the account answers and notices.
#include "public_service/im/PublicSrvMsgNet.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/manager/PublicSrvManager.h"

#include "im/net/IMCommand.h"
#include "im/net/IMOutPacketCreateManager.h"
#include "im/service/IMService.h"

#include "message/db/UserTableAccess.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

using namespace im;

namespace {

constexpr quint16 kAccountType = PublicSrvImLink::kPublicServiceGroupType;

void postAccountEvent(std::uint32_t code, std::int64_t status, const QString& pspid)
{
    UiNotification event = UiNotification::initWithCode(code, status);
    event.setExData(pspid);
    event.postNotification();
}

void sendPacket(const IMOutPacket& packet)
{
    // A packet the link refuses while it is down is not retried: logins come again at the next
    // IM login, acknowledgements at the next opening of the chat.
    IMService::instance()->sendIMOutPacket(packet);
}

// An empty account id is refused by every acknowledgement of an account.
bool isLegalPspid(const QString& pspid)
{
    if (!pspid.isEmpty())
        return true;
    LOG_ERROR("PSP Error : pspid is illegality");
    return false;
}

} // namespace

std::shared_ptr<PublicSrvMsgNet> PublicSrvMsgNet::instance()
{
    // Kept by the IM service's subscription list and the account manager for the process.
    static const std::shared_ptr<PublicSrvMsgNet> handler = [] {
        std::shared_ptr<PublicSrvMsgNet> made(new PublicSrvMsgNet());
        made->start();
        return made;
    }();
    return handler;
}

void PublicSrvMsgNet::start()
{
    IMService::instance()->subscribe(
        shared_from_this(),
        {KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE, KQ_MULTPOINT_LOGIN, KQ_GET_LOGININFO, KQ_GROUP_CMD_C2N_PSP_LOGIN,
         KQ_GROUP_CMD_C2N_PSP_LOGOUT, KQ_GROUP_CMD_C2N_PSP_START_RECEIVING, KQ_GROUP_CMD_C2N_PSP_REPLYMSG,
         KQ_GROUP_CMD_N2C_PSP_MSG, KQ_GROUP_CMD_N2C_PSP_MSG_USER, KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE,
         KQ_GROUP_CMD_N2C_PSP_NOTIFY_SUBSCRIBE, KQ_GROUP_CMD_N2C_PSP_NOTIFY_UNSUBSCRIBE});
    const std::weak_ptr<PublicSrvMsgNet> weak = weak_from_this();
    // The timer only queues the sweep; the first one runs a whole interval after launch.
    m_timer.start(platform::DispatchQueue::main(), kSweepInterval, true, [weak] {
        if (const auto self = weak.lock())
            self->handleTimer();
    });
    platform::NotificationCenter::defaultCenter().addObserver<PublicSrvMsgNet>(
        platform::ApplicationLifecycle::kWillTerminateNotification, weak,
        [](PublicSrvMsgNet& self, const platform::Notification&) { self.onAppTerminate(); });
}

quint32 PublicSrvMsgNet::serverNowSeconds() const
{
    const qint64 device = platform::Clock::shared().nowMSecsSinceEpoch() / 1000;
    return static_cast<quint32>(device - m_distanceTime.load());
}

// --- Account operations ---

void PublicSrvMsgNet::loginPublicService(const QString& pspid, std::uint32_t type)
{
    sendPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_C2N_PSP_LOGIN(pspid, quint16(type)));
}

void PublicSrvMsgNet::logoutPublicService(const QString& pspid, std::uint32_t type)
{
    sendPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_C2N_PSP_LOGOUT(pspid, quint16(type)));
}

void PublicSrvMsgNet::subscribePublicService(const QString& pspid, std::uint32_t type)
{
    sendPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE(pspid, quint16(type)));
}

void PublicSrvMsgNet::unsubscribePublicService(const QString& pspid, std::uint32_t type)
{
    dispatch_async_counted(IMService::instance()->serviceQueue(), [pspid, type] {
        sendPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE(pspid, quint16(type)));
    });
}

void PublicSrvMsgNet::send_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(const QString& pspid, std::uint32_t type,
                                                                 quint16 offlineMsgNum)
{
    sendPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(pspid, quint16(type),
                                                                                               offlineMsgNum));
}

// --- Acknowledgements ---

void PublicSrvMsgNet::ackWithKind(const QString& pspid, quint64 msgId, quint8 ackType)
{
    const IMOutPacketCreateManager& packets = IMOutPacketCreateManager::sharedManager();
    switch (ackType) {
    case kAppMsgAck:
        sendPacket(packets.create_KQ_GROUP_CMD_C2N_PSP_ACK_APPMSG(pspid, kAccountType, msgId));
        return;
    case kUserMsgAck:
        sendPacket(packets.create_KQ_GROUP_CMD_C2N_PSP_ACK_USERMSG(pspid, kAccountType, msgId));
        return;
    default:
        return;
    }
}

void PublicSrvMsgNet::ackPSPMsgWithoutDB(const PublicSrvMsg& message)
{
    ackWithKind(message.pspid, message.msgid, message.ackType);
}

void PublicSrvMsgNet::ackPSPMsg(PublicSrvMsg& message, bool isRead)
{
    ackPSPMsgWithoutDB(message);
    message.isAck = true;
    message.isRead = isRead;
    PublicSrvDao::instance().ackPSPMsg(message, isRead);
}

void PublicSrvMsgNet::ackPSPMsgWithPspid(const QString& pspid)
{
    if (!isLegalPspid(pspid))
        return;
    PublicSrvDao& store = PublicSrvDao::instance();
    const PublicSrvMsgPtr newest = store.getMaxPSPMsgByPspid(pspid);
    if (!newest || newest->isAck) {
        LOG_INFO("PSP : get max pspmsg is nil or is acked");
        return;
    }
    ackPSPMsgWithoutDB(*newest);
    store.setAllMsgAck(pspid);
}

void PublicSrvMsgNet::netAckPSPMsgWithPspid(const QString& pspid)
{
    if (!isLegalPspid(pspid))
        return;
    if (const PublicSrvMsgPtr newest = PublicSrvDao::instance().getMaxPSPMsgByPspid(pspid))
        ackPSPMsgWithoutDB(*newest);
    else
        LOG_INFO("PSP INFO : pspmsg is acked!");
}

void PublicSrvMsgNet::ackPSPMsgWithMsgid(qint64 rowId)
{
    const QList<PublicSrvMsgPtr> found = PublicSrvDao::instance().getPSPMsgWithMsgid(rowId);
    if (found.size() != 1)
        return;
    if (const PublicSrvMsgPtr& message = found.first())
        ackPSPMsg(*message, message->isRead);
}

void PublicSrvMsgNet::notifyRecentVtrlPSPMsgArrived(const PublicSrvMsgPtr& message)
{
    UserTableAccess::postEvent(kMsgArrivedEvent, QVariant::fromValue(MsgBasePtr(message)));
}

// --- Account answers and notices ---

void PublicSrvMsgNet::onSubscribePublicSrv(const IMCommonGroupKey& answer)
{
    const QString pspid = answer.gKey.gid.value_or(QString());
    // Whatever the status: the account is logged in and its record fetched again.
    loginPublicService(pspid, kAccountType);
    postAccountEvent(kSubscribedEvent, answer.header.wStatusCode, pspid);
}

void PublicSrvMsgNet::onUnsubscribePublicSrv(const IMCommonGroupKey& answer)
{
    const quint16 status = answer.header.wStatusCode;
    postAccountEvent(status == kIMStatusSuccess ? kUnsubscribedEvent : kUnsubscribeFailedEvent, status,
              answer.gKey.gid.value_or(QString()));
}

void PublicSrvMsgNet::onReceivePublicSrvLogin(const IMCommonGroupKey& answer)
{
    const QString pspid = answer.gKey.gid.value_or(QString());
    if (answer.header.wStatusCode != kIMStatusSuccess) {
        LOG_ERROR("PSP Login :%@  wStatusCode:%i 。 fail", pspid, int(answer.header.wStatusCode));
        return;
    }
    send_KQ_GROUP_CMD_C2N_PSP_START_RECEIVING(pspid, answer.gKey.type, kOfflineMsgCount);
}

void PublicSrvMsgNet::onMultpointLogin()
{
    const std::weak_ptr<PublicSrvMsgNet> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [weak] {
        const auto self = weak.lock();
        if (!self)
            return;
        sendPacket(IMOutPacketCreateManager::sharedManager().create_KQ_GET_LOGININFO(CurUserInfo::instance().qwUid()));
        for (const PublicSrvInfo& account : PublicSrvManager::instance()->getPublicListFromLocalized())
            self->loginPublicService(account.pspid, kAccountType);
    });
}

void PublicSrvMsgNet::setDistanceTimeWithLoginInfo(const IMGetLoginInfo& info)
{
    const qint64 device = platform::Clock::shared().nowMSecsSinceEpoch() / 1000;
    m_distanceTime.store(static_cast<qint32>(device - qint64(info.server_time)));
}

void PublicSrvMsgNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    const quint16 cmd = packet->header.wCmd;
    const auto keyed = std::dynamic_pointer_cast<IMCommonGroupKey>(packet);
    switch (cmd) {
    case KQ_GROUP_CMD_C2N_PSP_SUBSCRIBE:
    case KQ_GROUP_CMD_N2C_PSP_NOTIFY_SUBSCRIBE:
        if (keyed)
            onSubscribePublicSrv(*keyed);
        return;
    case KQ_GROUP_CMD_C2N_PSP_UNSUBSCRIBE:
        if (keyed)
            onUnsubscribePublicSrv(*keyed);
        return;
    case KQ_GROUP_CMD_N2C_PSP_NOTIFY_UNSUBSCRIBE:
        if (keyed)
            postAccountEvent(kUnsubscribedEvent, keyed->header.wStatusCode, keyed->gKey.gid.value_or(QString()));
        return;
    case KQ_GROUP_CMD_C2N_PSP_LOGOUT:
        if (keyed)
            postAccountEvent(kLoggedOutEvent, keyed->header.wStatusCode, keyed->gKey.gid.value_or(QString()));
        return;
    case KQ_GROUP_CMD_C2N_PSP_LOGIN:
        if (keyed)
            onReceivePublicSrvLogin(*keyed);
        return;
    case KQ_MULTPOINT_LOGIN:
        onMultpointLogin();
        return;
    case KQ_GET_LOGININFO:
        if (const auto info = std::dynamic_pointer_cast<IMGetLoginInfo>(packet))
            setDistanceTimeWithLoginInfo(*info);
        return;
    case KQ_GROUP_CMD_C2N_PSP_START_RECEIVING:
        return;
    case KQ_GROUP_CMD_C2N_PSP_REPLYMSG:
        if (const auto answer = std::dynamic_pointer_cast<IMPublicSrvC2NReplyMsg>(packet))
            onSendPSPMsg(*answer);
        return;
    case KQ_GROUP_CMD_N2C_PSP_MSG:
    case KQ_GROUP_CMD_N2C_PSP_MSG_USER:
        if (const auto messages = std::dynamic_pointer_cast<IMPublicSrvN2CMsg>(packet))
            onRecvPublicSrvMsg(*messages, cmd == KQ_GROUP_CMD_N2C_PSP_MSG ? kAppMsgAck : kUserMsgAck);
        return;
    default:
        LOG_WARN("PSP :recveive unknown cmd");
        return;
    }
}
