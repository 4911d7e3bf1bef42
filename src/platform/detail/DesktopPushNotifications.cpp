#include "platform/detail/DesktopPushNotifications.h"

#include "platform/DispatchQueue.h"

namespace platform::detail {

void DesktopPushNotifications::registerForRemoteNotifications(RegistrationHandler handler)
{
    if (!handler)
        return;
    DispatchQueue::main()->async([handler = std::move(handler)] {
        handler(Error::make(kErrorDomain, NotAvailable,
                            QStringLiteral("Remote notifications are not available on this platform.")));
    });
}

} // namespace platform::detail
