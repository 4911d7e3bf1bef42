// The public-service handler's receive side: the messages accounts push (65393, 65394), stored
// once each, and their notices turned into account events.
#include "public_service/im/PublicSrvMsgNet.h"

#include "public_service/db/PublicSrvDao.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/model/PublicSrvMsgProcess.h"
#include "public_service/xml/PublicSrvParser.h"

#include "im/model/IMPublicSrvContents.h"

#include "message/sound/SoundMgr.h"

#include "foundation/event/UiNotification.h"

#include "platform/Log.h"

using namespace im;

namespace {

// A notice's parts 1 to 4: data, avatar, withdrawal, menu.
constexpr quint64 kLastNoticePart = 4;

} // namespace

void PublicSrvMsgNet::onRecvPublicSrvMsg(const IMPublicSrvN2CMsg& packet, quint8 ackType)
{
    const QString pspid = packet.gKey.gid.value_or(QString());
    if (packet.msgs.isEmpty())
        return;
    if (!PublicSrvManager::instance()->isReceiveMsgWithPSPid(pspid)) {
        // The account is muted: its first message acknowledged stands for the whole packet.
        ackWithKind(pspid, packet.msgs.first().msg_id, ackType);
        return;
    }
    // The packet's new messages are stored in one transaction, then announced in order.
    QList<PublicSrvMsgPtr> received;
    for (const IMPublicSrvN2CMsgDesc& desc : packet.msgs) {
        const IMGroupN2CMsgContentPtr content = PublicSrvParser::parsePSPXml(desc.msg_data.value_or(QString()));
        if (const auto notice = std::dynamic_pointer_cast<IMGroupN2CPSPMsgNotification>(content)) {
            // Acknowledged at once as an application message, whatever the packet's kind.
            ackWithKind(pspid, desc.msg_id, kAppMsgAck);
            if (notice->changeTpye >= 1 && notice->changeTpye <= kLastNoticePart) {
                UiNotification event = UiNotification::initWithCode(
                    kFirstNoticeEvent + static_cast<std::uint32_t>(notice->changeTpye - 1), 200);
                event.setExData(pspid);
                event.postNotification();
            }
            continue;
        }
        const PublicSrvMsgPtr record = recordOf(content, pspid, desc, ackType);
        // Video, multimedia and what does not parse: dropped, and not acknowledged.
        if (!record)
            continue;
        PublicSrvMsgProcess::decodePublicMessageContent(record);
        received.append(record);
    }
    // Left unacknowledged until the chat or the conversation list acknowledges them.
    for (const PublicSrvMsgPtr& record : PublicSrvDao::instance().addNewPSPMsgs(received)) {
        notifyRecentVtrlPSPMsgArrived(record);
        SoundMgr::instance().playChatMsgSoundAndVibrate();
    }
}

PublicSrvMsgPtr PublicSrvMsgNet::recordOf(const IMGroupN2CMsgContentPtr& content, const QString& pspid,
                                          const IMPublicSrvN2CMsgDesc& desc, quint8 ackType)
{
    if (!content)
        return nullptr;
    auto record = std::make_shared<PublicSrvMsg>();
    record->pspid = pspid;
    record->msgid = desc.msg_id;
    // The packet's time, not the document's.
    record->setTime(desc.msg_time);
    record->ackType = ackType;
    record->type = 0;
    const quint64 sender = PublicSrvMsg::accountUid(pspid);
    record->setChatMsg(desc.msg_data.value_or(QString()), sender);

    if (const auto text = std::dynamic_pointer_cast<IMGroupN2CPSPMsgText>(content)) {
        record->subType = 1;
        for (const QString& part : text->spanText)
            record->msgdata.append(part);
    } else if (const auto picture = std::dynamic_pointer_cast<IMGroupN2CPSPMsgImg>(content)) {
        record->subType = 3;
        record->msgdata.append(picture->picSrc.value_or(QString()));
    } else if (const auto voice = std::dynamic_pointer_cast<IMGroupN2CPSPMsgAudio>(content)) {
        record->subType = 5;
        const QString payload = PublicSrvMsgProcess::encodePSPAudio(
            voice->audioArc.value_or(QString()), static_cast<std::uint64_t>(pspid.toLongLong()),
            static_cast<std::uint32_t>(voice->dura.value_or(QString()).toInt()), 0);
        record->setChatMsg(payload, sender);
    } else if (const auto articles = std::dynamic_pointer_cast<IMGroupN2CPSPMsgContents>(content)) {
        record->subType = 8;
        for (IMGroupN2CPSPMsgContentsDesc item : articles->items) {
            item.time = desc.msg_time;
            record->msgdata.append(item);
        }
    } else {
        return nullptr;
    }
    return record;
}
