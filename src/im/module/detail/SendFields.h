#pragma once

#include "platform/Clock.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What the one-to-one and group senders share in building their packets.
namespace im::send_fields {

// The shared clock in whole seconds since 1970 (the fraction dropped).
inline quint32 nowSeconds()
{
    return static_cast<quint32>(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
}

// A voice description's value as the packet's text: texts as they are, numbers in decimal.
inline QString voiceField(const QJsonObject& voice, const QString& name)
{
    const QJsonValue value = voice.value(name);
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}

} // namespace im::send_fields
