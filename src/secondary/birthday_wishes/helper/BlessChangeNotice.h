#pragma once

#include "platform/NotificationCenter.h"

#include <QVariantMap>

#include <any>

namespace birthday_wishes {

// The values {"uid", "blessCount", "isBlessed"} of a wish's notice. The wishes wall posts them in
// the information dictionary, a home page's banner owner as the notification's payload; either
// is read.
inline QVariantMap blessChangeOf(const platform::Notification& notification)
{
    if (!notification.userInfo.isEmpty())
        return notification.userInfo;
    const auto* payload = std::any_cast<QVariantMap>(&notification.object);
    return payload ? *payload : QVariantMap();
}

} // namespace birthday_wishes
