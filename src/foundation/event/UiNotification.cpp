#include "foundation/event/UiNotification.h"

#include "platform/Format.h"

UiNotification UiNotification::initWithCode(std::uint32_t typeCode, std::int64_t statusCode)
{
    UiNotification event;
    event.setDwTypeCode(typeCode);
    event.setDwStatusCode(statusCode);
    return event;
}

UiNotification UiNotification::notifyWithStatus(std::int64_t statusCode, const QString& message)
{
    UiNotification event;
    event.setDwStatusCode(statusCode);
    event.setStrMsg(message);
    return event;
}

void UiNotification::setOtherInfo(const QVariant& object, const QString& key)
{
    if (object.isValid())
        m_dicResult.insert(key, object);
    else
        m_dicResult.remove(key);
}

QString UiNotification::notificationName() const
{
    return platform::format(u"%tu", m_dwTypeCode);
}

void UiNotification::postNotification() const
{
    platform::NotificationCenter::defaultCenter().post(notificationName(), *this);
}

const UiNotification* UiNotification::from(const platform::Notification& notification)
{
    return std::any_cast<UiNotification>(&notification.object);
}
