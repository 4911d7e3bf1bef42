#pragma once

#include "platform/Result.h"

#include <QByteArray>

#include <functional>

namespace platform {

// Registration with the platform's push service, which hands back the device token the IM
// server pushes to. The desktop has no push service: registration always fails there, so the
// token stays empty.
class PushNotifications {
public:
    using RegistrationHandler = std::function<void(const Result<QByteArray>& deviceToken)>;

    virtual ~PushNotifications() = default;

    // Asks for a device token; the handler runs later, on the main queue, with the token or
    // the reason there is none.
    virtual void registerForRemoteNotifications(RegistrationHandler handler) = 0;

    static inline const QString kErrorDomain = QStringLiteral("tovane.platform.push");
    enum ErrorCode { NotAvailable = 1 };
};

} // namespace platform
