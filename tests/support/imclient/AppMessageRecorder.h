#pragma once

#include "im/net/ISubscribeNotify.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>

#include <memory>

// The application messages that reached the headless client's IM link (31 of types 100 and 200
// with a JSON body, 101 with an XML body), in arrival order, each as the link gave it: the
// client stores none of them and acknowledges none, so the server offers them again after a
// reconnection and they are recorded again.
//
// Packets come on "IMService.queue"; the commands read the record on the main thread.
class AppMessageRecorder final : public im::ISubscribeNotify {
public:
    // Made and subscribed to the IM service; kept by its subscription list.
    static std::shared_ptr<AppMessageRecorder> subscribe();

    void onMessageArrived(const im::IMReceivedPacketPtr& packet) override;

    // Those of the application so far: {"appid", "code", "bussid", "sender" (a uid text),
    // "type", "body" (the "msgbody" text), "ackId"}.
    QList<QJsonObject> messagesOf(quint32 appId, const QString& appCode) const;

private:
    AppMessageRecorder() = default;

    mutable QMutex m_lock;
    QList<QJsonObject> m_received; // guarded by m_lock
};
