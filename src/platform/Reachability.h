#pragma once

#include <QString>

#include <memory>

namespace platform {

// The routes to the internet, with the phone platform's values (stored and compared as numbers).
enum class NetworkStatus { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

// Whether the internet can be reached, and by which route. Reads are thread-safe. A change is
// posted on NotificationCenter::defaultCenter() as kReachabilityChangedNotification, with the
// monitor (a std::shared_ptr<Reachability>) as object and the status number under "status".
class Reachability : public std::enable_shared_from_this<Reachability> {
public:
    static inline const QString kReachabilityChangedNotification = QStringLiteral("kReachabilityChangedNotification");
    static inline const QString kStatusKey = QStringLiteral("status");

    virtual ~Reachability() = default;

    virtual NetworkStatus currentReachabilityStatus() const = 0;

    bool isReachable() const { return currentReachabilityStatus() != NetworkStatus::NotReachable; }
    bool isReachableViaWiFi() const { return currentReachabilityStatus() == NetworkStatus::ReachableViaWiFi; }
    bool isReachableViaWWAN() const { return currentReachabilityStatus() == NetworkStatus::ReachableViaWWAN; }

protected:
    Reachability() = default;
    // Posts the change notification on the calling thread.
    void postChange();
};

} // namespace platform
