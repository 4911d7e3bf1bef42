#include "shell/browser/CampusCardPaymentKit.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

QString CampusCardPaymentKit::versionName() const
{
    return QStringLiteral("desktop-unavailable");
}

void CampusCardPaymentKit::startPayment(const QString& /*orderText*/, ResultCallback result)
{
    LOG_INFO("campus-card payment: no payment kit on this system");
    platform::DispatchQueue::main()->async([result = std::move(result)] {
        if (result)
            result(kNotAvailable, QStringLiteral("not available"), QVariant());
    });
}
