#include "im/module/ErpNet.h"
#include "im/module/MsgNet.h"

#include "im/net/IMCommand.h"
#include "im/service/IMService.h"

#include "message/content/MessageContentErp.h"
#include "message/db/MsgDao.h"
#include "message/sound/SoundMgr.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Log.h"

namespace im {

std::shared_ptr<ErpNet> ErpNet::instance()
{
    // Kept by the IM service's subscription list for the process.
    static const std::shared_ptr<ErpNet> handler = [] {
        std::shared_ptr<ErpNet> made(new ErpNet());
        IMService::instance()->subscribe(made, {KQ_SRV_MSG});
        return made;
    }();
    return handler;
}

void ErpNet::onMessageArrived(const IMReceivedPacketPtr& packet)
{
    if (packet->header.wCmd != KQ_SRV_MSG)
        return;
    if (const auto message = std::dynamic_pointer_cast<IMSrvMsg>(packet); message && message->msg_type == kErpMsgType)
        onReceiveErpMsg(*message);
}

void ErpNet::onReceiveErpMsg(const IMSrvMsg& packet)
{
    if (CommonMethods::isMySelf(packet.sender_uid))
        return;
    const QString body = packet.msg_content.value_or(QString());
    const std::shared_ptr<MessageContentErp> order = MessageContentErp::parserMessageContent(body);
    if (!order)
        return; // another application's XML message
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = packet.sender_uid;
    message->toUid = CurUserInfo::instance().qwUid();
    message->friendUid = packet.sender_uid;
    message->setTime(packet.send_time);
    message->type = MsgNet::kChatType;
    message->subType = 1;
    // The body stays the text, so the order can be read and its status changed later.
    message->text = body;
    message->decodeText = order->tasktitle;
    message->content = order;
    message->appCode = order->bussid;
    message->multiId = packet.sender_multptid;
    message->multiDesc = packet.sender_login_desc.value_or(QString());
    message->ackId = packet.ackid;
    message->omsId = packet.oms_id;
    message->notifyNum = 1;
    if (!MsgDao::instance().saveErpChatMsg(message)) {
        LOG_WARN("work order %@ could not be stored", order->bussid);
        return;
    }
    if (!IMService::instance()->isBackgroundNow())
        SoundMgr::instance().playChatMsgSoundAndVibrate();
    MsgNet::instance()->notifyRecentVtrlChatMsgArrived(message);
}

} // namespace im
