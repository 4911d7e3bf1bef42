#pragma once

#include "platform/Installable.h"

#include <QString>
#include <QVariant>

#include <functional>

// The campus-card payment kit: another firm's library on the phone, which the browser's script
// bridge starts a payment with. The desktop has none: its kit answers every payment with
// kNotAvailable. Tests install a fake. Main thread.
class CampusCardPaymentKit : public platform::Installable<CampusCardPaymentKit> {
public:
    // The result of a payment: the kit's code, its error text (may be null) and its result value.
    using ResultCallback = std::function<void(int code, const QString& errorText, const QVariant& result)>;

    static constexpr int kNotAvailable = -1;

    virtual ~CampusCardPaymentKit() = default;

    virtual QString versionName() const;
    // Starts a payment of the order (JSON text; null when the page gave none); the result comes
    // later, on the main queue.
    virtual void startPayment(const QString& orderText, ResultCallback result);
};
