#pragma once

#include "platform/Reachability.h"

#include <atomic>

namespace testsupport {

// Reachability a test sets; a change posts the notification as the desktop one does.
class FakeReachability final : public platform::Reachability {
public:
    explicit FakeReachability(platform::NetworkStatus status = platform::NetworkStatus::ReachableViaWiFi)
        : m_status(status)
    {
    }

    platform::NetworkStatus currentReachabilityStatus() const override { return m_status.load(); }

    // Posts the change notification when the status differs.
    void setStatus(platform::NetworkStatus status)
    {
        if (m_status.exchange(status) != status)
            postChange();
    }

private:
    std::atomic<platform::NetworkStatus> m_status;
};

} // namespace testsupport
