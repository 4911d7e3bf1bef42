#pragma once

#include "platform/Reachability.h"

#include <QNetworkInformation>
#include <QObject>

#include <atomic>

namespace platform::detail {

// Reachability from Qt's network information. Where no backend loads (a container, a CI
// machine) the network counts as reachable over Wi-Fi, so the app still tries its servers and
// learns of an outage from the requests themselves.
class DesktopReachability final : public QObject, public Reachability {
public:
    // An empty backend name takes the best one available.
    explicit DesktopReachability(const QString& backendName = {});

    NetworkStatus currentReachabilityStatus() const override { return m_status.load(); }

    // What Qt's view of the network means here: disconnected is not reachable, a mobile
    // medium is WWAN, every other connection (and an unknown one) counts as Wi-Fi.
    static NetworkStatus statusFor(QNetworkInformation::Reachability reachability,
                                   QNetworkInformation::TransportMedium medium);

    // Takes a new status and posts the change when it differs. Main thread.
    void update(NetworkStatus status);

private:
    void connectBackend(const QString& backendName);

    std::atomic<NetworkStatus> m_status{NetworkStatus::ReachableViaWiFi};
};

} // namespace platform::detail
