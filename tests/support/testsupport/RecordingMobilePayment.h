#pragma once

#include "platform/MobilePayment.h"

#include <QList>

namespace testsupport {

// Records the results handed to the payment kit, with their callbacks, for a test to answer.
class RecordingMobilePayment final : public platform::MobilePayment {
public:
    enum class Kind { Payment, Authorisation };
    struct Handed {
        Kind kind;
        QUrl url;
        ResultCallback callback;
    };

    void processPaymentResult(const QUrl& url, ResultCallback callback) override
    {
        handed.append({Kind::Payment, url, std::move(callback)});
    }
    void processAuthResult(const QUrl& url, ResultCallback callback) override
    {
        handed.append({Kind::Authorisation, url, std::move(callback)});
    }

    QList<Handed> handed; // main thread
};

} // namespace testsupport
