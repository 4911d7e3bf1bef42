#pragma once

#include "platform/Analytics.h"
#include "platform/ApplicationLifecycle.h"
#include "platform/IconBadge.h"
#include "platform/LocalNotifications.h"
#include "platform/MobilePayment.h"
#include "platform/Pasteboard.h"
#include "platform/PushNotifications.h"
#include "platform/Reachability.h"
#include "platform/SecretStore.h"
#include "platform/UrlOpener.h"

#include <memory>

namespace platform {

// The one place the app reaches the platform's small services. Each accessor answers the
// service installed with its setter, else the desktop implementation, made on first use and
// kept until the application object goes. Tests install fakes with the setters (see
// testsupport/FakeServices.h) before the code under test first asks. Thread-safe.
//
// The application-state service watches windows from when it is made: the app asks for it
// before showing its first window.
class Services {
public:
    static std::shared_ptr<Reachability> reachability();
    static std::shared_ptr<ApplicationLifecycle> applicationLifecycle();
    static std::shared_ptr<IconBadge> iconBadge();
    static std::shared_ptr<PushNotifications> pushNotifications();
    static std::shared_ptr<UrlOpener> urlOpener();
    static std::shared_ptr<Analytics> analytics();
    static std::shared_ptr<LocalNotifications> localNotifications();
    static std::shared_ptr<Pasteboard> pasteboard();
    static std::shared_ptr<MobilePayment> mobilePayment();
    static std::shared_ptr<SecretStore> secretStore();

    static void setReachability(std::shared_ptr<Reachability> service);
    static void setApplicationLifecycle(std::shared_ptr<ApplicationLifecycle> service);
    static void setIconBadge(std::shared_ptr<IconBadge> service);
    static void setPushNotifications(std::shared_ptr<PushNotifications> service);
    static void setUrlOpener(std::shared_ptr<UrlOpener> service);
    static void setAnalytics(std::shared_ptr<Analytics> service);
    static void setLocalNotifications(std::shared_ptr<LocalNotifications> service);
    static void setPasteboard(std::shared_ptr<Pasteboard> service);
    static void setMobilePayment(std::shared_ptr<MobilePayment> service);
    static void setSecretStore(std::shared_ptr<SecretStore> service);

    // Forgets every service; the next use makes the desktop ones again.
    static void reset();
};

} // namespace platform
