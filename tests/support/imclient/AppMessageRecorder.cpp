#include "AppMessageRecorder.h"

#include "im/model/IMMessagePackets.h"
#include "im/net/IMCommand.h"
#include "im/service/IMService.h"

#include "message/AppMsg.h"

namespace {

constexpr quint8 kJsonAppMsgType = 100;
constexpr quint8 kXmlAppMsgType = 101;
constexpr quint8 kOtherAppMsgType = 200; // read as a JSON body

} // namespace

std::shared_ptr<AppMessageRecorder> AppMessageRecorder::subscribe()
{
    std::shared_ptr<AppMessageRecorder> recorder(new AppMessageRecorder());
    im::IMService::instance()->subscribe(recorder, {im::KQ_SRV_MSG});
    return recorder;
}

void AppMessageRecorder::onMessageArrived(const im::IMReceivedPacketPtr& packet)
{
    const auto message = std::dynamic_pointer_cast<im::IMSrvMsg>(packet);
    if (!message)
        return;
    const quint8 type = message->msg_type;
    if (type != kJsonAppMsgType && type != kXmlAppMsgType && type != kOtherAppMsgType)
        return;
    const QString content = message->msg_content.value_or(QString());
    const AppMsgPtr parsed = type == kXmlAppMsgType ? AppMsg::parseAppMsgFromChatXMLMsg(content)
                                                    : AppMsg::parseAppMsgFromChatMsg(content);
    if (!parsed)
        return;
    const QJsonObject received{{QStringLiteral("appid"), qint64(parsed->dwAppId)},
                               {QStringLiteral("code"), parsed->sAppCode},
                               {QStringLiteral("bussid"), parsed->sBussId},
                               {QStringLiteral("sender"), QString::number(message->sender_uid)},
                               {QStringLiteral("type"), qint64(type)},
                               {QStringLiteral("body"), parsed->sMsgBody},
                               {QStringLiteral("ackId"), QString::number(message->ackid)}};
    const QMutexLocker locked(&m_lock);
    m_received.append(received);
}

QList<QJsonObject> AppMessageRecorder::messagesOf(quint32 appId, const QString& appCode) const
{
    const QMutexLocker locked(&m_lock);
    QList<QJsonObject> found;
    for (const QJsonObject& received : m_received) {
        if (received.value(QStringLiteral("appid")).toInteger() == appId && received.value(QStringLiteral("code")).toString() == appCode)
            found.append(received);
    }
    return found;
}
