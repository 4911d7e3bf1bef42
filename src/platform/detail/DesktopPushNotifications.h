#pragma once

#include "platform/PushNotifications.h"

namespace platform::detail {

// No push service on the desktop: every registration fails, so the device token stays empty.
class DesktopPushNotifications final : public PushNotifications {
public:
    void registerForRemoteNotifications(RegistrationHandler handler) override;
};

} // namespace platform::detail
