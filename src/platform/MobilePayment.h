#pragma once

#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace platform {

// The mobile-payment service's kit. Its own app answers a payment or an authorisation by opening
// one of our URLs; the kit reads the result from that URL and hands its result dictionary to the
// callback given here. The desktop has no payment service: it says so in the log and hands the
// callback {"available": false}. Main thread.
class MobilePayment {
public:
    using ResultCallback = std::function<void(const QVariantMap& result)>;

    virtual ~MobilePayment() = default;

    // The URL that carries the result of a payment.
    virtual void processPaymentResult(const QUrl& url, ResultCallback callback) = 0;
    // The URL that carries the result of an authorisation.
    virtual void processAuthResult(const QUrl& url, ResultCallback callback) = 0;
};

} // namespace platform
