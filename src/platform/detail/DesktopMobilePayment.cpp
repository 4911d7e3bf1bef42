#include "platform/detail/DesktopMobilePayment.h"

#include "platform/Log.h"

namespace platform::detail {

namespace {

void answerNotAvailable(const char* kind, const QUrl& url, const MobilePayment::ResultCallback& callback)
{
    // The URL's query carries the payment's details: only its host is logged.
    LOG_INFO("mobile payment: no payment service on this desktop for the %@ result from %@", QString::fromLatin1(kind),
             url.host());
    if (callback)
        callback({{QStringLiteral("available"), false}});
}

} // namespace

void DesktopMobilePayment::processPaymentResult(const QUrl& url, ResultCallback callback)
{
    answerNotAvailable("payment", url, callback);
}

void DesktopMobilePayment::processAuthResult(const QUrl& url, ResultCallback callback)
{
    answerNotAvailable("authorisation", url, callback);
}

} // namespace platform::detail
