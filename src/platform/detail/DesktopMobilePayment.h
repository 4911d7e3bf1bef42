#pragma once

#include "platform/MobilePayment.h"

namespace platform::detail {

// No payment service on the desktop: each result is logged and answered as not available.
class DesktopMobilePayment final : public MobilePayment {
public:
    void processPaymentResult(const QUrl& url, ResultCallback callback) override;
    void processAuthResult(const QUrl& url, ResultCallback callback) override;
};

} // namespace platform::detail
