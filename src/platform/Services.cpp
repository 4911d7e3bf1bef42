#include "platform/Services.h"

#include "platform/detail/DesktopAnalytics.h"
#include "platform/detail/DesktopApplicationLifecycle.h"
#include "platform/detail/DesktopLocalNotifications.h"
#include "platform/detail/DesktopMobilePayment.h"
#include "platform/detail/DesktopPasteboard.h"
#include "platform/detail/DesktopPushNotifications.h"
#include "platform/detail/DesktopReachability.h"
#include "platform/detail/DesktopSecretStore.h"
#include "platform/detail/DesktopUrlOpener.h"

#include <QCoreApplication>

#include <mutex>

namespace platform {

namespace {

struct ServiceSlots {
    std::mutex mutex;
    bool cleanupRegistered = false; // the fields below are guarded by mutex too
    std::shared_ptr<Reachability> reachability;
    std::shared_ptr<ApplicationLifecycle> applicationLifecycle;
    std::shared_ptr<IconBadge> iconBadge;
    std::shared_ptr<PushNotifications> pushNotifications;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<LocalNotifications> localNotifications;
    std::shared_ptr<Pasteboard> pasteboard;
    std::shared_ptr<MobilePayment> mobilePayment;
    std::shared_ptr<SecretStore> secretStore;
};

ServiceSlots& serviceSlots()
{
    static auto* registry = new ServiceSlots; // reset() empties it while the application goes
    return *registry;
}

// The services hold Qt objects (a tray icon, network information), which must go while the
// application object still exists.
void registerCleanupLocked(ServiceSlots& registry)
{
    if (registry.cleanupRegistered || !QCoreApplication::instance())
        return;
    registry.cleanupRegistered = true;
    qAddPostRoutine([] { Services::reset(); });
}

template<typename Service, typename Desktop>
std::shared_ptr<Service> serviceOrDesktop(std::shared_ptr<Service> ServiceSlots::*slot)
{
    ServiceSlots& registry = serviceSlots();
    {
        std::lock_guard lock(registry.mutex);
        if (registry.*slot)
            return registry.*slot;
    }
    // Made outside the lock: a desktop service may log, and a log sink may ask for a service.
    std::shared_ptr<Service> made = std::make_shared<Desktop>();
    std::lock_guard lock(registry.mutex);
    if (!(registry.*slot)) { // else another thread was first, and `made` goes unused
        registry.*slot = std::move(made);
        registerCleanupLocked(registry);
    }
    return registry.*slot;
}

template<typename Service>
void install(std::shared_ptr<Service> ServiceSlots::*slot, std::shared_ptr<Service> service)
{
    ServiceSlots& registry = serviceSlots();
    std::shared_ptr<Service> previous;
    {
        std::lock_guard lock(registry.mutex);
        previous = std::exchange(registry.*slot, std::move(service));
        registerCleanupLocked(registry);
    }
    // `previous` goes here, outside the lock: its destructor may use other services.
}

} // namespace

std::shared_ptr<Reachability> Services::reachability()
{
    return serviceOrDesktop<Reachability, detail::DesktopReachability>(&ServiceSlots::reachability);
}

std::shared_ptr<ApplicationLifecycle> Services::applicationLifecycle()
{
    return serviceOrDesktop<ApplicationLifecycle, detail::DesktopApplicationLifecycle>(&ServiceSlots::applicationLifecycle);
}

std::shared_ptr<IconBadge> Services::iconBadge()
{
    return serviceOrDesktop<IconBadge, IconBadge>(&ServiceSlots::iconBadge);
}

std::shared_ptr<PushNotifications> Services::pushNotifications()
{
    return serviceOrDesktop<PushNotifications, detail::DesktopPushNotifications>(&ServiceSlots::pushNotifications);
}

std::shared_ptr<UrlOpener> Services::urlOpener()
{
    return serviceOrDesktop<UrlOpener, detail::DesktopUrlOpener>(&ServiceSlots::urlOpener);
}

std::shared_ptr<Analytics> Services::analytics()
{
    return serviceOrDesktop<Analytics, detail::DesktopAnalytics>(&ServiceSlots::analytics);
}

std::shared_ptr<LocalNotifications> Services::localNotifications()
{
    return serviceOrDesktop<LocalNotifications, detail::DesktopLocalNotifications>(&ServiceSlots::localNotifications);
}

std::shared_ptr<Pasteboard> Services::pasteboard()
{
    return serviceOrDesktop<Pasteboard, detail::DesktopPasteboard>(&ServiceSlots::pasteboard);
}

std::shared_ptr<MobilePayment> Services::mobilePayment()
{
    return serviceOrDesktop<MobilePayment, detail::DesktopMobilePayment>(&ServiceSlots::mobilePayment);
}

std::shared_ptr<SecretStore> Services::secretStore()
{
    return serviceOrDesktop<SecretStore, detail::DesktopSecretStore>(&ServiceSlots::secretStore);
}

void Services::setReachability(std::shared_ptr<Reachability> service)
{
    install(&ServiceSlots::reachability, std::move(service));
}

void Services::setApplicationLifecycle(std::shared_ptr<ApplicationLifecycle> service)
{
    install(&ServiceSlots::applicationLifecycle, std::move(service));
}

void Services::setIconBadge(std::shared_ptr<IconBadge> service)
{
    install(&ServiceSlots::iconBadge, std::move(service));
}

void Services::setPushNotifications(std::shared_ptr<PushNotifications> service)
{
    install(&ServiceSlots::pushNotifications, std::move(service));
}

void Services::setUrlOpener(std::shared_ptr<UrlOpener> service)
{
    install(&ServiceSlots::urlOpener, std::move(service));
}

void Services::setAnalytics(std::shared_ptr<Analytics> service)
{
    install(&ServiceSlots::analytics, std::move(service));
}

void Services::setLocalNotifications(std::shared_ptr<LocalNotifications> service)
{
    install(&ServiceSlots::localNotifications, std::move(service));
}

void Services::setPasteboard(std::shared_ptr<Pasteboard> service)
{
    install(&ServiceSlots::pasteboard, std::move(service));
}

void Services::setMobilePayment(std::shared_ptr<MobilePayment> service)
{
    install(&ServiceSlots::mobilePayment, std::move(service));
}

void Services::setSecretStore(std::shared_ptr<SecretStore> service)
{
    install(&ServiceSlots::secretStore, std::move(service));
}

void Services::reset()
{
    ServiceSlots& registry = serviceSlots();
    ServiceSlots gone; // destroyed after the lock is released
    {
        std::lock_guard lock(registry.mutex);
        std::swap(gone.reachability, registry.reachability);
        std::swap(gone.applicationLifecycle, registry.applicationLifecycle);
        std::swap(gone.iconBadge, registry.iconBadge);
        std::swap(gone.pushNotifications, registry.pushNotifications);
        std::swap(gone.urlOpener, registry.urlOpener);
        std::swap(gone.analytics, registry.analytics);
        std::swap(gone.localNotifications, registry.localNotifications);
        std::swap(gone.pasteboard, registry.pasteboard);
        std::swap(gone.mobilePayment, registry.mobilePayment);
        std::swap(gone.secretStore, registry.secretStore);
        registry.cleanupRegistered = false; // a routine runs once; a later application needs its own
    }
}

} // namespace platform
