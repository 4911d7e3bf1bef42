#include "testsupport/FakeServices.h"

#include "platform/Services.h"

namespace testsupport {

FakeServices::FakeServices()
{
    using platform::Services;
    Services::setReachability(reachability);
    Services::setApplicationLifecycle(applicationLifecycle);
    Services::setIconBadge(iconBadge);
    Services::setPushNotifications(pushNotifications);
    Services::setUrlOpener(urlOpener);
    Services::setAnalytics(analytics);
    Services::setLocalNotifications(localNotifications);
    Services::setPasteboard(pasteboard);
    Services::setMobilePayment(mobilePayment);
    Services::setSecretStore(secretStore);
}

FakeServices::~FakeServices()
{
    platform::Services::reset();
}

} // namespace testsupport
